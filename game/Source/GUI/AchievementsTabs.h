#pragma once
#include <cstdint>

// What other windows ask of the achievements window (window 6): which of its tabs to show
// when it opens. Tab 1 lists the achievements completed so far.
class AchievementsTabs {
public:
    virtual ~AchievementsTabs() = default;
    virtual void SelectTab(std::uint32_t tab) = 0;
};
