#pragma once
// Temporary map (the screen "Map"): a list of the levels with their results and a Play button
// for the selected one, a line naming a level that could not be loaded (until the next click),
// the reached level, the map money and a way back to the menu. Play continues a saved level or
// starts it. It has none of the world map's items, boards, hints or shop.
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

    // What a level button does: selects level n, then continues it when it is saved, else
    // starts it.
    void ChooseLevel(std::uint16_t n);

    // The level the list's selection names, 1-based.
    std::uint16_t SelectedLevel() const;

    Ravelin::GuiContainer* mControls = nullptr; // owned by the GUI manager
    Ravelin::GuiList* mLevelList = nullptr;     // owned by mControls

private:
    void ShowValues();
};
