/*
 * Turns a failed check into one report text and delivers it. A set hook gets the report's parts
 * and nothing else happens. Otherwise the same text goes to the report file, stderr, the log and
 * the error box, in that order. The box comes last because Cancel there ends the process, and by
 * then the other places already hold the report.
 */
#include "Log/Assert.h"

#include "Log/LogManager.h"
#include "Util/StringConv.h"

#include "platform/Files.h"
#include "platform/System.h"

#include <atomic>

namespace Ravelin {

namespace {
std::atomic<AssertHook> gAssertHook { nullptr };
}

void SetAssertHook(AssertHook hook) { gAssertHook.store(hook); }
AssertHook GetAssertHook() { return gAssertHook.load(); }

std::string FormatAssertReport(const char* module, const char* path, const std::string& message, long line)
{
    return std::string("DLL Name:\n  ") + module + "\n\nDeSrciption:\n  " + message + "\n\nFile:\n  " + path
        + "\n\nLine:\n  " + LongToString(line);
}

int AssertDialog(const char* module, const char* path, const std::string& message, long line)
{
    // Loaded once into a local, so a hook removed by another thread between test and call cannot
    // leave a null to call.
    if (AssertHook hook = gAssertHook.load())
        return hook(module, path, message, line);

    const std::string report = FormatAssertReport(module, path, message, line);
    // Replaces the previous report; an unwritable folder is skipped without notice.
    const std::string reportPath = platform::ReportPath("Assert.txt");
    bool written = false;
    {
        platform::OutputFile file;
        if (file.Create(reportPath))
            written = file.Write(report + "\n");
    }
    platform::WriteStderr(report + "\n");
    if (written)
        platform::WriteStderr("Report written to " + reportPath + "\n");
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("%s", report.c_str());

    // Any answer but Cancel returns 1, the value on which the report macros trap.
    if (platform::ShowErrorBox("ERROR NOTIFICATION...", report) == platform::BoxAnswer::Cancel)
        platform::ExitNow(-1);
    return 1;
}

void AssertTrap() { platform::Trap(); }

} // namespace Ravelin
