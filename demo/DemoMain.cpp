/*
 * Builds a DemoApplication over either its own pages or the caller's and sends both through one
 * helper that installs the crash handler, configures, runs and returns the exit value.
 */
#include "DemoMain.h"

#include "DemoApplication.h"

#include "platform/CrashHandler.h"
#include "platform/Launch.h"

namespace {

int Run(DemoApplication& application)
{
    // No fault ends the process without its report.
    platform::InstallCrashHandler();
    application.Configure();
    return application.Run("Brindlewick", !platform::StartFullscreen());
}

} // namespace

int DemoMain()
{
    DemoApplication application;
    return Run(application);
}

int RunDemoPages(std::vector<std::unique_ptr<DemoPage>> pages)
{
    DemoApplication application(std::move(pages));
    return Run(application);
}
