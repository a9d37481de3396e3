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

// The answer of the single-instance test. Unavailable: no lock could be taken (the reason is
// given); the caller runs as the first instance.
enum class InstanceClaim { First, Second, Unavailable };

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
    // Single instance. The first caller keeps the claim for the life of the process and
    // restores and raises its window when a later start asks; a later start has asked the
    // first one by the time Second is returned. Without a real desktop every caller is first.
    virtual InstanceClaim ClaimSingleInstance(std::string& error)
    {
        error.clear();
        return InstanceClaim::First;
    }
    // Every line the engine logs, from whichever thread logs it, whether or not a log file is
    // open. The headless runner's scripts wait on these; a desktop ignores them.
    virtual void OnLogLine(const std::string& text) { (void)text; }
};

// These work with or without a backend installed.
[[noreturn]] void ExitNow(int status);   // ends the process at once, no clean-up
void Trap();                             // raises the debugger trap
// The box through the installed backend, else stderr and Cancel.
BoxAnswer ShowErrorBox(const std::string& caption, const std::string& text);
TimeOfDay LocalTime();
void WriteStderr(const std::string& text);

// The per-user data folder, without a trailing slash: $XDG_DATA_HOME when it is absolute,
// else $HOME/.local/share. False when neither gives a folder.
bool UserDataFolder(std::string& out);
// Where a report file (Assert.txt, VopDump.dmp) is written, as an absolute path: in the game's
// own folder of the user's data folder (made when missing), else, when there is none, in the
// current folder.
std::string ReportPath(const std::string& name);
// The headless runner's --data-home: from now on UserDataFolder answers this folder (an
// absolute path) instead of reading the environment; empty reads the environment again.
void SetUserDataFolder(const std::string& folder);

} // namespace platform
