#pragma once
#include "Game/Blank.h"

class GameGuiManager;
class SlideGuiContainer;

// A stand-in game window under the about id, built the way every sliding window is: the panel
// slides in when the window opens, OK slides it out, and the window closes once the slide-out
// has ended.
class DemoWindow : public Blank {
public:
    explicit DemoWindow(GameGuiManager& manager);

    // The panel from "demo_window.gui", registered with the GUI manager and disabled.
    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    bool mVisible = false;
    // OK was chosen and the slide-out runs: further clicks choose nothing.
    bool mDecided = false;

private:
    GameGuiManager& mManager;
};
