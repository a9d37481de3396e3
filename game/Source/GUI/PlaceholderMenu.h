#pragma once
#include "GUI/TextButton.h"
#include "Main/PlaceholderScreen.h"

#include <cstdint>

namespace Ravelin {
class GuiButton;
class GuiContainer;
class GuiText;
}

// The placeholder main menu with stand-ins for what the real menu and the level will do: Play
// (the intro clip for a new player, else the map), the about, options and exit buttons that
// open their windows while no window is open, a greeting of the current player that opens the
// player window, the player window while there is no player yet, a clock that runs only while no window holds the input,
// and a counter of clicks that are not locked.
class PlaceholderMenu : public PlaceholderScreen {
public:
    PlaceholderMenu();

    // The background and caption, then the controls of "placeholder_menu.gui"; last the player
    // list and the current player's files (on the main loading thread).
    void Load() override;
    // The menu music, unless it already plays.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // The controls take the mouse only while the menu is the current screen.
    void SetEnabled(bool enabled) override;

    Ravelin::Real GetClock() const { return mClock; }
    int GetCount() const { return mCount; }

    Ravelin::GuiContainer* mControls = nullptr; // owned by the GUI manager
    // The greeting, underlined: a click on it opens the player window. Its rectangle, font and
    // colours are globals of "placeholder_menu.gui".
    TextButton mUserLink;

private:
    void ShowValues();
    void LoadUserLink();
    // The greeting of the current player as the link's text, its underline as long as the text.
    void ShowGreeting();
    // What Play leads to: the intro clip while the player has seen no clip, else the map.
    void Play();

    Ravelin::Real mClock = 0;
    int mCount = 0;
    Ravelin::GuiText* mClockCaption = nullptr;
    Ravelin::GuiText* mHello = nullptr; // hidden; its caption key begins the greeting
    Ravelin::GuiButton* mCounter = nullptr;
};
