#include "Log/LogManager.h"

#include "platform/Platform.h"
#include "platform/System.h"

#include "util/Array.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(LogManager, "Ravelin.dll")

void OutputDialog::SetValue(const std::string& name, const std::string& value)
{
    mValues[name] = value;
    mLines.clear();
    for (const auto& [key, text] : mValues)
        mLines.push_back(key + " = " + text);
}

LogManager::LogManager()
{
    // The log file exists only when the user asked for one; the named arrays' log then goes
    // beside it.
    if (platform::System* system = platform::Get().system) {
        std::string path = system->LogFilePath();
        if (!path.empty()) {
            OpenStream("log.log", path);
            mArrayLogOpen = OpenArrayLog((std::filesystem::path(path).parent_path() / "Array.log").string());
        }
    }
}

LogManager::~LogManager()
{
    if (mArrayLogOpen)
        CloseArrayLog();
}

bool LogManager::OpenStream(const std::string& name, const std::string& path)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    auto stream = std::make_unique<platform::OutputFile>();
    if (!stream->Create(path))
        return false;
    mStreams[name] = std::move(stream);
    return true;
}

void LogManager::Log(const char* format, ...)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return;
    // Kept per thread, so a line that fits the storage of the one before costs no allocation
    // (a line logged while this one is handed on gets its own).
    thread_local std::string line;
    thread_local bool busy = false;
    if (busy) {
        LogStringLocked(buffer);
        return;
    }
    busy = true;
    line.assign(buffer);
    LogStringLocked(line);
    busy = false;
}

void LogManager::LogString(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    LogStringLocked(text);
}

void LogManager::LogStringLocked(const std::string& text)
{
    if (mLogWindow) {
        mLogWindow->lines.push_back(text);
        mLogWindow->selected = mLogWindow->lines.size() - 1;
        ++mLogWindow->count;
    }
    auto it = mStreams.find("log.log");
    if (it != mStreams.end())
        WriteLine(*it->second, text);
    if (platform::System* system = platform::Get().system)
        system->OnLogLine(text);
}

void LogManager::WriteLine(platform::OutputFile& stream, const std::string& text)
{
    platform::TimeOfDay t = platform::LocalTime();
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d: ", t.hour % 100, t.minute % 100, t.second % 100);
    // One write a line: nothing waits in a buffer.
    stream.Write(stamp + text + '\n');
}

} // namespace Ravelin
