#pragma once
// Temporary storehouse window (window 0): a plain panel over the dimmed screen that lists the
// goods in the storehouse and can take one out (the shop will take it later), buy the next crop
// into it, and close. It has no sale or buy pages, no copies of the cells, no marks, no commit
// and no pictures of the shelves yet.
#include "Game/Blank.h"
#include "Game/TableCost.h"

#include <cstdint>

class GameGuiManager;
namespace Ravelin {
class GuiContainer;
class GuiText;
class Sprite;
}

class StorehouseStandIn : public Blank {
public:
    explicit StorehouseStandIn(GameGuiManager& manager);

    // The panel "StorehouseStandIn" of storehouse_standin.gui, disabled, and the dimming.
    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // The crop the next purchase buys: 84 .. 88 in turn.
    GoodsType NextCrop() const { return GoodsType(GOODS_CARROT + mNextCrop); }

    Ravelin::GuiContainer* mPanel = nullptr; // owned by the GUI manager
    Ravelin::GuiText* mList = nullptr;
    Ravelin::Sprite* mDim = nullptr;         // owned by SpriteManager

private:
    void ShowGoods();

    GameGuiManager& mManager;
    std::uint8_t mNextCrop = 0;
};
