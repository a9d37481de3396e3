/*
 * Carries a panel from slide-in to slide-out and keeps the choice back until the panel has gone.
 * SetEnabled starts the slide-in, Update advances it and passes clicks to OnMessage, and Choose or
 * StartHide turns it round. Once the opacity has reached 0, Update calls OnSlidOut in place of
 * reading clicks. Before Load there is no panel, and the methods then leave it alone.
 */
#include "GUI/SlideWindow.h"

#include "GUI/GameGuiManager.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Util/GameSound.h"

SlideWindow::SlideWindow(GameGuiManager& manager, std::string table, std::string file)
    : mManager(manager), mTable(std::move(table)), mFile(std::move(file))
{
}

void SlideWindow::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer(mTable, mFile);
    gui.AddContainer(mContainer, &gui);
    mContainer->SetDisabled(true);
    OnLoad();
}

void SlideWindow::Init()
{
    Update(0);
}

bool SlideWindow::IsHiding() const
{
    return mContainer != nullptr && mContainer->GetState() == SlideGuiContainer::STATE_HIDING;
}

bool SlideWindow::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    if (IsHiding() && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mVisible = false;
        // Repeated on every further update while the panel stays hidden, so an override must bear
        // several calls. StartNewLevelGui relies on this to wait for a drawn frame.
        OnSlidOut();
        return true;
    }
    mVisible = true;
    if (IsHiding())
        return true;
    if (Ravelin::GuiElement* clicked = Ravelin::GuiManager::getSingleton().GetMessage())
        OnMessage(clicked->mName);
    return true;
}

void SlideWindow::Draw()
{
    if (mVisible && mContainer != nullptr)
        mContainer->Draw();
}

void SlideWindow::SetEnabled(bool on)
{
    OnEnable(on);
    Blank::SetEnabled(on);
    if (mContainer == nullptr)
        return;
    mContainer->SetDisabled(!on);
    mVisible = false;
    if (on) {
        mContainer->Show();
        mVisible = true;
    }
}

void SlideWindow::Choose()
{
    PlayGameSound("click_button");
    StartHide();
}

void SlideWindow::StartHide()
{
    if (mContainer != nullptr)
        mContainer->Hide();
}
