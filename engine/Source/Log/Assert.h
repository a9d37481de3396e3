#pragma once
#include <string>

namespace Ravelin {

// Builds the report, writes Assert.txt (where platform::ReportPath puts it; stderr then says
// where), shows the OK/Cancel box. Cancel ends the process with status -1; OK returns 1 and
// the caller traps. Callable from any thread.
int AssertDialog(const char* module, const char* path, const std::string& message, long line);

// The report text exactly as the box and Assert.txt show it.
std::string FormatAssertReport(const char* module, const char* path, const std::string& message, long line);

// Test seam: when set, AssertDialog hands the report to the hook instead of the file and the
// box. The hook is expected not to return (the test support throws).
using AssertHook = int (*)(const char* module, const char* path, const std::string& message, long line);
void SetAssertHook(AssertHook hook);
AssertHook GetAssertHook();

// The debugger trap that follows an answered report.
void AssertTrap();

} // namespace Ravelin

#define RAVELIN_REPORT_AT(module, path, line, msg)                                   \
    do {                                                                             \
        if (::Ravelin::AssertDialog((module), (path), (msg), (line)) == 1)          \
            ::Ravelin::AssertTrap();                                                 \
    } while (0)

// Engine reports name "Ravelin.dll", game reports "Game.exe"; both pass the source path.
#define RV_ERROR(msg) RAVELIN_REPORT_AT("Ravelin.dll", __FILE__, __LINE__, msg)
#define RV_ASSERT(cond, msg)                                                         \
    do {                                                                             \
        if (!(cond))                                                                 \
            RV_ERROR(msg);                                                           \
    } while (0)
#define GAME_ERROR(msg) RAVELIN_REPORT_AT("Game.exe", __FILE__, __LINE__, msg)
#define GAME_ASSERT(cond, msg)                                                       \
    do {                                                                             \
        if (!(cond))                                                                 \
            GAME_ERROR(msg);                                                         \
    } while (0)
