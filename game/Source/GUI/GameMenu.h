#pragma once
// Window 3, the pause menu of a level: continue, map, main menu, restart and settings. Map and
// main menu save the level in progress before the question window asks; restart asks without
// saving; settings opens the options window, which comes back here.
#include "GUI/SlideWindow.h"

class GameMenu : public SlideWindow {
public:
    explicit GameMenu(GameGuiManager& manager);

    // The menu stays as it is until it is opened.
    void Init() override {}

    // A button other than continue was chosen.
    bool mChoice = false;
    // The settings button was chosen.
    bool mSettings = false;

protected:
    void OnLoad() override;
    // Clears the choice; opening takes the HUD's input first.
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;
};
