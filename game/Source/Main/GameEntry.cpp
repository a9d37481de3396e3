/*
 * Starts the program and takes it down again in a fixed order. The crash handler comes first, then
 * the search folders and strings, the claim to be the single instance, the profile with its window
 * mode, and last the application's main loop. The profile and the global application pointer are
 * set before Run and cleared after it, because code inside the run reaches both through globals.
 */
#include "Main/GameEntry.h"

#include "File/FileData.h"
#include "Game/GameLog.h"
#include "Main/GameApplication.h"
#include "Main/StartupGlobals.h"
#include "Main/TextConvert.h"
#include "Profile.h"
#include "Render/ImageFile.h"
#include "Script/locale_manager.h"

#include "platform/CrashHandler.h"
#include "platform/Launch.h"
#include "platform/Platform.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace {

// The window icon, drawn by the data generator; a missing one leaves the default.
void SetWindowIcon()
{
    platform::Window* window = platform::Get().window;
    Ravelin::FileData data;
    Ravelin::ArgbImage icon;
    if (window == nullptr || !Ravelin::ReadImageFile("icon.png", data) || !Ravelin::DecodeImageArgb(data, 256, icon))
        return;
    window->SetIcon(int(icon.width), int(icon.height), icon.pixels.data());
}

} // namespace

int BrindlewickMain()
{
    // No fault ends the process without its report.
    platform::InstallCrashHandler();

    GameApplication application;
    application.Configure();
    // The title comes from the string table, so Configure must have run first.
    const std::string title =
        ConvertWideToAnsi(Ravelin::LocaleManager::getSingleton().getStringByNameAsUtf16("game_name"));

    // A second start brings the first one forward and leaves.
    if (platform::System* system = platform::Get().system) {
        std::string error;
        const platform::InstanceClaim claim = system->ClaimSingleInstance(error);
        // This leaves before a profile is created or a window opened, so a second start touches
        // neither.
        if (claim == platform::InstanceClaim::Second)
            return 0;
        if (claim == platform::InstanceClaim::Unavailable)
            GameLog("Single instance: %s; running as the first instance", error.c_str());
    }

    Profile* profile = new Profile();
    // Full screen is the starting value; loading the settings may replace it before Run reads it.
    profile->mWindowed = 0;
    profile->LoadUsers(false);
    profile->LoadSettings(false);

    gGameApplication.store(&application);
    SetWindowIcon();
    const int result = application.Run(title, profile->mWindowed != 0);

    // Only now may the profile go, as OnDestroy still saves through it during the run. The
    // application is destroyed last, on return.
    profile->mUsers.clear();
    delete profile;
    gGameApplication.store(nullptr);
    return result;
}
