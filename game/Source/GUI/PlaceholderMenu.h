#pragma once
#include "Main/PlaceholderScreen.h"

#include <cstdint>

namespace Ravelin {
class GuiButton;
class GuiContainer;
class GuiText;
}

// The placeholder main menu with three stand-ins for what the real menu and the level will
// do: an about button that opens the about window while no window is open, a clock that runs
// only while no window holds the input, and a counter of clicks that are not locked.
class PlaceholderMenu : public PlaceholderScreen {
public:
    PlaceholderMenu();

    // The background and caption, then the controls of "placeholder_menu.gui".
    void Load() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // The controls take the mouse only while the menu is the current screen.
    void SetEnabled(bool enabled) override;

    Ravelin::Real GetClock() const { return mClock; }
    int GetCount() const { return mCount; }

    Ravelin::GuiContainer* mControls = nullptr; // owned by the GUI manager

private:
    void ShowValues();

    Ravelin::Real mClock = 0;
    int mCount = 0;
    Ravelin::GuiText* mClockCaption = nullptr;
    Ravelin::GuiButton* mCounter = nullptr;
};
