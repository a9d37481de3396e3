/*
 * Runs its own sliding panel: Load creates it disabled, SetEnabled shows it with the current
 * settings, and Update moves the slide, passes slider changes on and looks for the OK click. OK
 * applies the boxes, saves and starts hiding the panel. Later updates wait for the panel to fade
 * out and then switch windows. The flags mDecided and mShown carry this progress between calls and
 * are set again at each opening.
 */
#include "GUI/OptionsStandIn.h"

#include "App/Application.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiSlider.h"
#include "Main/GameApplication.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"

#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

// Stays silent when there is no sound manager or it has no such sound.
void PlayClick()
{
    GameSoundManager* sounds = GameSoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return;
    if (GameSound* sound = sounds->Get("click_button"))
        sound->Play(false);
}

EducationManager* Tutorial()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->mTutorial : nullptr;
}

} // namespace

OptionsStandIn::OptionsStandIn(GameGuiManager& manager)
    : mManager(manager)
{
}

void OptionsStandIn::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mPanel = new SlideGuiContainer("StandinOptions", "standin_options.gui");
    // The panel is registered with the GUI manager, which must exist by now and owns it from here
    // on, so this class never deletes it.
    gui.AddContainer(mPanel, &gui);
    // A control that is absent or of another type is left null, and the code below then passes it
    // over.
    mMusic = dynamic_cast<Ravelin::GuiSlider*>(mPanel->GetElement("OPT_MUSIC_SLIDER"));
    mSound = dynamic_cast<Ravelin::GuiSlider*>(mPanel->GetElement("OPT_SOUND_SLIDER"));
    mTutorial = dynamic_cast<Ravelin::GuiCheckBox*>(mPanel->GetElement("OPT_EDUCATION_CHECKBOX"));
    mFullScreen = dynamic_cast<Ravelin::GuiCheckBox*>(mPanel->GetElement("OPT_FULLSCREEN_CHECKBOX"));
    mPrettyCursor = dynamic_cast<Ravelin::GuiCheckBox*>(mPanel->GetElement("OPT_PRETTYCURSOR_CHECKBOX"));
    // The panel stays disabled until SetEnabled opens the window.
    mPanel->SetDisabled(true);
}

void OptionsStandIn::Init()
{
    Update(0);
    if (mPanel == nullptr)
        return;
    if (EducationManager* tutorial = Tutorial(); tutorial != nullptr && mTutorial != nullptr)
        mTutorial->mChecked = tutorial->mEnabled != 0;
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
        if (mMusic != nullptr)
            mMusic->SetValue(sounds->GetMusicVolume());
        if (mSound != nullptr)
            mSound->SetValue(sounds->GetEffectVolume());
    }
}

// Discards box changes that an earlier opening left on the controls and shows what is in force
// now.
void OptionsStandIn::TakeCurrentSettings()
{
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
        if (mMusic != nullptr)
            mMusic->SetValue(sounds->GetMusicVolume());
        if (mSound != nullptr)
            mSound->SetValue(sounds->GetEffectVolume());
    }
    if (EducationManager* tutorial = Tutorial(); tutorial != nullptr && mTutorial != nullptr)
        mTutorial->mChecked = tutorial->mEnabled != 0;
    if (mFullScreen != nullptr) {
        const GameApplication* application = gGameApplication.load();
        // Ticked means not windowed. It is also ticked when there is no application to ask.
        mFullScreen->mChecked = application != nullptr ? !application->IsWindowed() : true;
    }
    if (mPrettyCursor != nullptr)
        mPrettyCursor->mChecked = gPrettyCursor.load() != 0;
}

void OptionsStandIn::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    // Reset on opening and on closing alike, so whoever wants the pause menu next has to set the
    // flag after enabling the window.
    mReturnToMenu = false;
    if (mPanel == nullptr)
        return;
    mPanel->SetDisabled(!enabled);
    if (!enabled)
        return;
    // Without this the window would ignore OK the second time it is opened, as the flag is still
    // set from the first.
    mDecided = false;
    mPanel->Show();
    mShown = true;
    TakeCurrentSettings();
}

// The boxes are written to the running game first and the profile is saved last, so that the save
// comes after all the changes.
void OptionsStandIn::ApplyAndSave()
{
    if (EducationManager* tutorial = Tutorial(); tutorial != nullptr && mTutorial != nullptr)
        tutorial->mEnabled = mTutorial->mChecked ? 1 : 0;
    if (GameApplication* application = gGameApplication.load(); application != nullptr && mFullScreen != nullptr) {
        // Unticking the box in full screen gives windowed true against IsWindowed false, which
        // asks for a reset. Equal values leave the device untouched.
        const bool windowed = !mFullScreen->mChecked;
        // Not while a loader holds the device, and not when nothing changes.
        if (windowed != application->IsWindowed() && gIsLoading.load() == 0 && gLoaderBusy.load() == 0)
            application->ResetDevice(windowed);
    }
    // This store comes before the cursor manager and the window refresh, which have to work with
    // the new choice.
    if (mPrettyCursor != nullptr)
        gPrettyCursor.store(mPrettyCursor->mChecked ? 1 : 0);
    if (Ravelin::CursorManager* cursor = Ravelin::CursorManager::getSingletonPtr())
        cursor->mSystemCursorAllowed = gPrettyCursor.load() == 0;
    // The pointer is put back where it is, so the new cursor shows at once.
    if (platform::Window* window = platform::Get().window)
        window->RefreshCursor();
    if (Profile* profile = Profile::getSingletonPtr())
        profile->SaveSettings();
}

bool OptionsStandIn::Update(Ravelin::Real eltime)
{
    if (mPanel == nullptr)
        return true;
    mPanel->UpdateSlide(eltime);
    // Both conditions are needed to recognise the end of the slide-out: the panel must be hiding
    // and must have faded out completely.
    if (mPanel->GetState() == SlideGuiContainer::STATE_HIDING && mPanel->GetOpacity() <= 0) {
        mPanel->SetDisabled(true);
        mShown = false;
        // The flag is read before SetCurrent runs, so its reset in SetEnabled during the switch
        // does not affect the window chosen.
        mManager.SetCurrent(mReturnToMenu ? GMT_GAME_MENU : GMT_NONE);
        return true;
    }
    mShown = true;
    GameSoundManager* sounds = GameSoundManager::getSingletonPtr();
    // The sliders act at once: each keeps the value applied last.
    if (mMusic != nullptr && mMusic->GetValue() != mMusic->mLastSetValue) {
        // Remembering the value sends each change once. While the slider rests, the comparison
        // above finds nothing to do.
        mMusic->mLastSetValue = mMusic->GetValue();
        if (sounds != nullptr)
            sounds->SetVolume(mMusic->GetValue(), 1);
    }
    if (mSound != nullptr && mSound->GetValue() != mSound->mLastSetValue) {
        mSound->mLastSetValue = mSound->GetValue();
        if (sounds != nullptr)
            sounds->SetVolume(mSound->GetValue(), 0);
    }
    // During the slide-out the sliders still act, but clicks are no longer read, so a second press
    // of OK cannot apply and save again.
    if (mDecided)
        return true;
    const Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked != nullptr && clicked->mName == "OPT_OK_BUTTON") {
        PlayClick();
        // The settings take effect at the click, while the panel is still visible. Hiding it only
        // delays the change of window.
        ApplyAndSave();
        mDecided = true;
        mPanel->Hide();
    }
    return true;
}

void OptionsStandIn::Draw()
{
    // Nothing is drawn once the slide-out has finished and cleared mShown.
    if (mShown && mPanel != nullptr)
        mPanel->Draw();
}
