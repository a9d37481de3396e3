#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

enum class BoxAnswer { Ok = 1, Cancel = 2 };

// Process-level services: the error box, the time of day, the log file, processor affinity.
class System {
public:
    virtual ~System() = default;
    // A modal OK/Cancel error box. Without a display the text goes to stderr and the
    // configured answer is returned.
    virtual BoxAnswer ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    virtual TimeOfDay LocalTime() = 0;
    // Path of the log file the user asked for, empty when none.
    virtual std::string LogFilePath() = 0;
    // Best effort: binds the calling thread to the processors in the mask and returns the
    // mask it had (0 when it could not be read).
    virtual std::uint64_t SetThreadAffinity(std::uint64_t mask) = 0;
};

// These work with or without a backend installed.
[[noreturn]] void ExitNow(int status);   // ends the process at once, no clean-up
void Trap();                             // raises the debugger trap
// The box through the installed backend, else stderr and Cancel.
BoxAnswer ShowErrorBox(const std::string& caption, const std::string& text);
TimeOfDay LocalTime();
void WriteStderr(const std::string& text);

} // namespace platform
