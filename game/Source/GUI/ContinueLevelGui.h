#pragma once
// Window 13: offered instead of the start window when a level in progress is saved. OK
// continues the saved level; Cancel deletes the save at once and leaves the player on the map.
#include "Game/Blank.h"

#include <cstdint>

class GameGuiManager;
class SlideGuiContainer;

class ContinueLevelGui : public Blank {
public:
    explicit ContinueLevelGui(GameGuiManager& manager);

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    bool mContinueChosen = false;
    bool mVisible = false;
    // Set by the map before it opens the window: the saved level, 0-based.
    std::int32_t mLevelIndex = 0;

private:
    GameGuiManager& mManager;
};
