#pragma once
// Temporary map (the screen "Map"): a button per level built in code with its result, the
// reached level, the map money and a way back to the menu. A level button continues a saved
// level or starts it. It has none of the world map's items, boards, hints or shop.
#include "Main/PlaceholderScreen.h"

#include <cstdint>

namespace Ravelin {
class GuiContainer;
}

class PlaceholderMap : public PlaceholderScreen {
public:
    static constexpr int kLevels = 3;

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

    Ravelin::GuiContainer* mControls = nullptr; // owned by the GUI manager

private:
    void ShowValues();
};
