#pragma once
// Temporary map (the screen "Map"): a list of the levels with their results and a Play button
// for the selected one, a line naming a level that could not be loaded (until the next click),
// the reached level, the map money and a way back to the menu. Play arms the story clip of its
// level, then opens the continue window for a saved level, else the start window. It has none
// of the world map's items, boards, hints or shop.
#include "Main/PlaceholderScreen.h"

#include <cstdint>

namespace Ravelin {
class GuiContainer;
class GuiList;
}

class PlaceholderMap : public PlaceholderScreen {
public:
    static constexpr int kLevels = 67;

    PlaceholderMap();

    void Load() override;
    // The menu music, unless it already plays; the results as they stand.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // A story clip before a level: it plays while the profile's last clip is below belowClip.
    struct StoryGate {
        std::int32_t levelIndex; // 0-based
        std::int32_t belowClip;
        std::int32_t level;      // started when the clip ends
        std::int32_t clip;
    };
    // Null for a level without a clip.
    static const StoryGate* FindStoryGate(std::int32_t levelIndex);

    // What a level button does: arms the level's story clip (or none), selects level n, then
    // opens the continue window when a level is saved, else the start window.
    void ChooseLevel(std::uint16_t n);

    // The level the list's selection names, 1-based.
    std::uint16_t SelectedLevel() const;

    Ravelin::GuiContainer* mControls = nullptr; // owned by the GUI manager
    Ravelin::GuiList* mLevelList = nullptr;     // owned by mControls

private:
    void ShowValues();
};
