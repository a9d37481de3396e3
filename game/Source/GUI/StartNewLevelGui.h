#pragma once
// Window 12: asks whether to start a level. OK plays the story clip armed for the level, or
// opens the new-character window and starts the level; Cancel leaves the player on the map.
// The chosen action runs one drawn frame after the slide-out has ended.
#include "GUI/SlideWindow.h"

#include <cstdint>

class StartNewLevelGui : public SlideWindow {
public:
    explicit StartNewLevelGui(GameGuiManager& manager);

    // The panel; then a pending action learns that a frame has been drawn since the slide-out.
    void Draw() override;

    // Set by the map before it opens the window: the level, 0-based, and the story clip to
    // play first (2..5), -1 for none.
    std::int32_t mLevelIndex = 0;
    bool mStartChosen = false;
    std::int32_t mStoryClip = -1;
    // 0 nothing pending; 2 the slide-out has ended and one more frame must be drawn; 1 that
    // frame has been drawn and the action may run.
    std::int32_t mDrawWait = 0;

protected:
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    // Repeated each update until a frame has been drawn since; then the chosen action.
    void OnSlidOut() override;

private:
    void Carry();
};
