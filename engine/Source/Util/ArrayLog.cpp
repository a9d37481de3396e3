#include "util/Array.h"

#include <cstdio>
#include <mutex>

namespace Ravelin {

void FormatArrayLog(const std::string& line)
{
    // Each line is formatted whole and written under one lock, so threads never interleave.
    static std::mutex lock;
    char buffer[8192];
    int n = std::snprintf(buffer, sizeof buffer, "%s\n", line.c_str());
    if (n < 0)
        return;
    size_t length = std::min(static_cast<size_t>(n), sizeof buffer - 1);
    std::lock_guard<std::mutex> guard(lock);
    if (std::FILE* f = std::fopen("Array.log", "a+")) {
        std::fwrite(buffer, 1, length, f);
        std::fclose(f);
    }
}

} // namespace Ravelin
