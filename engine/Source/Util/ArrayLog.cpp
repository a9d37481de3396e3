#include "util/Array.h"

#include "platform/Files.h"

#include <mutex>

namespace Ravelin {

namespace {
// Each line is written whole under one lock, so threads never interleave.
std::mutex gLock;
platform::OutputFile gFile;
} // namespace

bool OpenArrayLog(const std::string& path)
{
    std::lock_guard<std::mutex> guard(gLock);
    return gFile.Create(path);
}

void CloseArrayLog()
{
    std::lock_guard<std::mutex> guard(gLock);
    gFile.Close();
}

void FormatArrayLog(const std::string& line)
{
    std::lock_guard<std::mutex> guard(gLock);
    if (gFile.IsOpen())
        gFile.Write(line + "\n");
}

} // namespace Ravelin
