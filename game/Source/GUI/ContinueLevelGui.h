#pragma once
// Window 13: offered instead of the start window when a level in progress is saved. OK
// continues the saved level; Cancel deletes the save at once and leaves the player on the map.
#include "GUI/SlideWindow.h"

#include <cstdint>

class ContinueLevelGui : public SlideWindow {
public:
    explicit ContinueLevelGui(GameGuiManager& manager);

    bool mContinueChosen = false;
    // Set by the map before it opens the window: the saved level, 0-based.
    std::int32_t mLevelIndex = 0;

protected:
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;
};
