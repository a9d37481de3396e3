/*
 * Process-wide helpers that work with or without an installed backend: the error box and local
 * time go through Get().system when it is set, and otherwise to stderr and the C library.
 */
#include "platform/Platform.h"
#include "platform/System.h"

#include <csignal>
#include <ctime>
#include <unistd.h>

namespace platform {

Services& Get()
{
    static Services services;
    return services;
}

void ExitNow(int status)
{
    // Skips atexit handlers and static destructors.
    _exit(status);
}

void Trap()
{
    std::raise(SIGTRAP);
}

void WriteStderr(const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // A write may take just part of the text, so the rest is sent again until a call fails.
        ssize_t n = write(2, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

BoxAnswer ShowErrorBox(const std::string& caption, const std::string& text)
{
    if (System* s = Get().system)
        return s->ShowErrorBox(caption, text);
    WriteStderr(caption + "\n" + text + "\n");
    return BoxAnswer::Cancel;
}

TimeOfDay LocalTime()
{
    if (System* s = Get().system)
        return s->LocalTime();
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    return TimeOfDay { tm.tm_hour, tm.tm_min, tm.tm_sec };
}

} // namespace platform
