#pragma once
// Temporary level statistics window (window 2): the level, its time, the cup and whether the
// time is a new best. "To the map" books the level and returns to the map; "Replay" does the
// same and starts the level again. It has no stars, bonus or achievements pages.
#include "GUI/StandInWindow.h"

#include <cstdint>

class LevelWonStandIn : public StandInWindow {
public:
    explicit LevelWonStandIn(GameGuiManager& manager) : StandInWindow(manager, "StandInLevelWon") {}

    std::int32_t GetCup() const { return mCup; }
    bool IsNewBest() const { return mNewBest; }

    void OnOpen() override;
    void Carry(const std::string& choice) override;

protected:
    bool IsChoice(const std::string& name) const override
    {
        return name == "STANDIN_TO_MAP" || name == "STANDIN_REPLAY";
    }

private:
    std::uint16_t mLevel = 1;
    std::int32_t mCup = 0;
    bool mNewBest = false;
};
