#pragma once
// Window 12: asks whether to start a level. OK plays the story clip armed for the level, or
// opens the new-character window and starts the level; Cancel leaves the player on the map.
// The chosen action runs one drawn frame after the slide-out has ended.
#include "Game/Blank.h"

#include <cstdint>

class GameGuiManager;
class SlideGuiContainer;

class StartNewLevelGui : public Blank {
public:
    explicit StartNewLevelGui(GameGuiManager& manager);

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    // Set by the map before it opens the window: the level, 0-based, and the story clip to
    // play first (2..5), -1 for none.
    std::int32_t mLevelIndex = 0;
    bool mStartChosen = false;
    std::int32_t mStoryClip = -1;
    bool mVisible = false;
    // 0 nothing pending; 2 the slide-out has ended and one more frame must be drawn; 1 that
    // frame has been drawn and the action may run.
    std::int32_t mDrawWait = 0;

private:
    // The chosen action, once the slide-out has ended and a frame has been drawn since.
    void Carry();

    GameGuiManager& mManager;
};
