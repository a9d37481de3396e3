#pragma once
// Temporary level tasks window (window 1): "Level n", each goal's count beside its goods icon
// and the gold and silver times, with OK. OK gives the HUD its input back and the window closes
// once it has slid out. It has no bonus amounts, best time, buyer portraits or hints yet.
#include "Game/Blank.h"

class GameGuiManager;
class SlideGuiContainer;

class TaskLevelStandIn : public Blank {
public:
    explicit TaskLevelStandIn(GameGuiManager& manager);

    // The panel of table "StandInTaskLevel" in standin_windows.gui, registered and disabled.
    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // Opening slides the panel in and locks the HUD as the game windows do.
    void SetEnabled(bool enabled) override;

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    bool mVisible = false;
    // OK was chosen and the slide-out runs: further clicks choose nothing.
    bool mDecided = false;

private:
    void ShowTexts();

    GameGuiManager& mManager;
};
