/*
 * Opens, polls and closes one sliding panel. SetEnabled starts the slide-in, Update advances it
 * and waits for OK, and OK only starts the hide. Later updates carry the slide on until the panel
 * has faded, then hand control back to the manager.
 */
#include "GUI/DemoWindow.h"

#include "GUI/GameGuiManager.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiManager.h"
#include "Sound/SoundManager.h"

namespace {

void PlayClick()
{
    Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return;
    if (Ravelin::Sound* sound = sounds->Get("click_button"))
        sound->Play(false);
}

} // namespace

DemoWindow::DemoWindow(GameGuiManager& manager)
    : mManager(manager)
{
}

void DemoWindow::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer("DemoWindow", "demo_window.gui");
    gui.AddContainer(mContainer, &gui);
    mContainer->SetDisabled(true);
    mVisible = false;
}

void DemoWindow::Init()
{
    // This sets mVisible even though nothing is open; the manager's Init calls SetEnabled(false)
    // right afterwards, which clears it.
    Update(0);
}

bool DemoWindow::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    // Zero opacity counts only while hiding, so it cannot close the window in another state.
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mVisible = false;
        mManager.SetCurrent(GMT_NONE);
        // Going on from here would set mVisible again on a closed panel.
        return true;
    }
    mVisible = true;
    if (mDecided)
        return true;
    Ravelin::GuiElement* clicked = Ravelin::GuiManager::getSingleton().GetMessage();
    if (clicked != nullptr && clicked->mName == "DEMO_OK") {
        PlayClick();
        mDecided = true;
        mContainer->Hide();
    }
    return true;
}

void DemoWindow::Draw()
{
    if (mVisible && mContainer != nullptr)
        mContainer->Draw();
}

void DemoWindow::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (mContainer == nullptr)
        return;
    if (enabled) {
        // Still true from the last OK; left so, a reopened window would ignore its button.
        mDecided = false;
        mContainer->SetDisabled(false);
        mContainer->Show();
        mVisible = true;
    } else {
        mContainer->SetDisabled(true);
        mVisible = false;
    }
}
