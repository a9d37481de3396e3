/*
 * The controls are filled from the running game each time the window opens. From then on Update
 * sends slider changes straight to the sound manager, while the three boxes are only read when OK
 * is pressed. OK applies them, saves the profile and starts the slide-out, and the end of the
 * slide-out chooses the next window. Closing therefore comes last, after the settings are already
 * in force.
 */
#include "GUI/Options.h"

#include "App/Application.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/Education.h"
#include "Game/GameLog.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiSlider.h"
#include "Main/GameApplication.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"
#include "Sound/SoundManager.h"
#include "Util/GameSound.h"

#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

// Null while there is no Main or it has no tutorial, so callers test the result before using it.
EducationManager* Tutorial()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->mTutorial : nullptr;
}

// The music slider drives type 1 (the music volume and every stream's group volume), the
// effect slider type 0; the sound manager locks both against its streaming thread.
constexpr int kEffects = 0;
constexpr int kMusic = 1;

} // namespace

Options::Options(GameGuiManager& manager)
    : SlideWindow(manager, "Options", "options.gui")
{
}

void Options::OnLoad()
{
    // An element that is missing or of another type becomes null here, which is why the later code
    // tests the pointer of a control before using it.
    mMusic = dynamic_cast<Ravelin::GuiSlider*>(mContainer->GetElement("OPT_MUSIC_SLIDER"));
    mSound = dynamic_cast<Ravelin::GuiSlider*>(mContainer->GetElement("OPT_SOUND_SLIDER"));
    mTutorial = dynamic_cast<Ravelin::GuiCheckBox*>(mContainer->GetElement("OPT_EDUCATION_CHECKBOX"));
    mFullScreen = dynamic_cast<Ravelin::GuiCheckBox*>(mContainer->GetElement("OPT_FULLSCREEN_CHECKBOX"));
    mPrettyCursor = dynamic_cast<Ravelin::GuiCheckBox*>(mContainer->GetElement("OPT_PRETTYCURSOR_CHECKBOX"));
}

void Options::Init()
{
    SlideWindow::Init();
    if (mContainer == nullptr)
        return;
    if (EducationManager* tutorial = Tutorial(); tutorial != nullptr && mTutorial != nullptr)
        mTutorial->mChecked = tutorial->mEnabled != 0;
    if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr()) {
        if (mMusic != nullptr)
            mMusic->SetValue(sounds->GetMusicVolume());
        if (mSound != nullptr)
            mSound->SetValue(sounds->GetEffectVolume());
    }
}

// Overwrites what the controls held from an earlier opening, so they start from the values in
// force now.
void Options::TakeCurrentSettings()
{
    if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr()) {
        if (mMusic != nullptr)
            mMusic->SetValue(sounds->GetMusicVolume());
        if (mSound != nullptr)
            mSound->SetValue(sounds->GetEffectVolume());
    }
    if (EducationManager* tutorial = Tutorial(); tutorial != nullptr && mTutorial != nullptr)
        mTutorial->mChecked = tutorial->mEnabled != 0;
    if (mFullScreen != nullptr) {
        const GameApplication* application = gGameApplication.load();
        // The box means the opposite of the windowed flag. Without an application it is shown
        // ticked.
        mFullScreen->mChecked = application != nullptr ? !application->IsWindowed() : true;
    }
    if (mPrettyCursor != nullptr)
        mPrettyCursor->mChecked = gPrettyCursor.load() != 0;
}

void Options::OnEnable(bool on)
{
    // Cleared for closing as well as for opening, so a request to return to the pause menu has to
    // be made after the window was enabled.
    mReturnToMenu = false;
    if (on && mContainer != nullptr)
        TakeCurrentSettings();
}

void Options::ApplySliders()
{
    Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
    // Each slider keeps the value applied last, so an untouched one sets nothing.
    if (mMusic != nullptr && mMusic->GetValue() != mMusic->mLastSetValue) {
        // Noting the value makes the next update find no difference: a move from 0.5 to 0.6 sends
        // 0.6 once, not on every frame.
        mMusic->mLastSetValue = mMusic->GetValue();
        if (sounds != nullptr)
            sounds->SetVolume(mMusic->GetValue(), kMusic);
    }
    if (mSound != nullptr && mSound->GetValue() != mSound->mLastSetValue) {
        mSound->mLastSetValue = mSound->GetValue();
        if (sounds != nullptr)
            sounds->SetVolume(mSound->GetValue(), kEffects);
    }
}

bool Options::Update(Ravelin::Real eltime)
{
    // A disabled window leaves the volumes alone, although its base class is still updated.
    if (mContainer != nullptr && IsEnabled())
        ApplySliders();
    return SlideWindow::Update(eltime);
}

void Options::ApplyAndSave()
{
    if (EducationManager* tutorial = Tutorial(); tutorial != nullptr && mTutorial != nullptr)
        tutorial->mEnabled = mTutorial->mChecked ? 1 : 0;
    if (GameApplication* application = gGameApplication.load(); application != nullptr && mFullScreen != nullptr) {
        // With the box ticked while the game runs in a window, windowed is false and IsWindowed is
        // true, so the two differ and a reset is due. If a loader is busy the change is skipped
        // and not tried again later.
        const bool windowed = !mFullScreen->mChecked;
        // The device is reset only for a change, never while a loader holds it.
        if (windowed != application->IsWindowed() && gIsLoading.load() == 0 && gLoaderBusy.load() == 0)
            application->ResetDevice(windowed);
    }
    // The new choice must be stored before the cursor manager and the window are brought up to
    // date, as the lines below read it back from this global.
    if (mPrettyCursor != nullptr)
        gPrettyCursor.store(mPrettyCursor->mChecked ? 1 : 0);
    // The system cursor is allowed exactly when the decorative one is off. Reading the global
    // instead of the box makes this hold for a panel without the box too.
    if (Ravelin::CursorManager* cursor = Ravelin::CursorManager::getSingletonPtr())
        cursor->mSystemCursorAllowed = gPrettyCursor.load() == 0;
    // The window sends its cursor notification again, so the new cursor shows at once.
    if (platform::Window* window = platform::Get().window)
        window->RefreshCursor();
    // The windowed flag saved is the application's after the attempt, not the box: a reset
    // may have been refused.
    if (Profile* profile = Profile::getSingletonPtr())
        profile->SaveSettings();
    // Whole-game scripts read what each control left.
    const GameApplication* application = gGameApplication.load();
    // A volume of -1.00 in the log means that the panel has no such slider.
    GameLog("Options: music %.2f sound %.2f tutorial %u full screen %u cursor %u",
        double(mMusic != nullptr ? mMusic->GetValue() : -1), double(mSound != nullptr ? mSound->GetValue() : -1),
        unsigned(mTutorial != nullptr && mTutorial->mChecked),
        unsigned(application != nullptr && !application->IsWindowed()), unsigned(gPrettyCursor.load() != 0));
}

void Options::OnMessage(const std::string& name)
{
    if (name != "OPT_OK_BUTTON")
        return;
    PlayGameSound("click_button");
    ApplyAndSave();
    StartHide();
}

void Options::OnSlidOut()
{
    // The target is chosen before SetCurrent is entered, so OnEnable clearing the flag during the
    // switch cannot change it.
    mManager.SetCurrent(mReturnToMenu ? GMT_GAME_MENU : GMT_NONE);
}
