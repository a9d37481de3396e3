/*
 * Holds the debug-run flag in an atomic and the level path behind a mutex, handing out a copy so
 * readers keep no reference to shared text.
 */
#include "Game/DebugRun.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> gDebugRun { false };
std::mutex gFileLock;
std::string gFile;
} // namespace

bool IsDebugRun()
{
    return gDebugRun.load();
}

void SetDebugRun(bool on)
{
    gDebugRun.store(on);
}

std::string DebugLevelFile()
{
    std::lock_guard<std::mutex> guard(gFileLock);
    return gFile;
}

void SetDebugLevelFile(const std::string& path)
{
    std::lock_guard<std::mutex> guard(gFileLock);
    gFile = path;
}
