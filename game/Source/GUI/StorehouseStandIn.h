#pragma once
// Temporary storehouse window (window 0): a plain panel over the dimmed screen that lists the
// goods in the storehouse and can move one onto the shop's shelves, buy the next crop into it,
// and close. It has no sale or buy pages, no copies of the cells, no marks, no commit
// and no pictures of the shelves yet; its page is 1 once "SH_BUY" has been clicked since it opened.
#include "Game/Blank.h"
#include "Game/TableCost.h"
#include "GUI/StorehouseWindow.h"

#include <cstdint>

class GameGuiManager;
class StoreCellManager;
namespace Ravelin {
class GuiContainer;
class GuiText;
class Sprite;
}

class StorehouseStandIn : public Blank, public StorehouseWindow {
public:
    explicit StorehouseStandIn(GameGuiManager& manager);

    // The panel "StorehouseStandIn" of storehouse_standin.gui, disabled, and the dimming.
    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // Moves one of the lowest-coded goods onto the shop's shelves: false, nothing moved, when
    // the storehouse is empty or the shop has no free cell. Without a shop it is only taken out.
    static bool TakeToShop(StoreCellManager& store, StoreCellManager* shop);

    // The crop the next purchase buys: 84 .. 88 in turn.
    GoodsType NextCrop() const { return GoodsType(GOODS_CARROT + mNextCrop); }
    std::uint8_t GetPage() const override { return mPage; }

    Ravelin::GuiContainer* mPanel = nullptr; // owned by the GUI manager
    Ravelin::GuiText* mList = nullptr;
    Ravelin::Sprite* mDim = nullptr;         // owned by SpriteManager

private:
    void ShowGoods();

    GameGuiManager& mManager;
    std::uint8_t mNextCrop = 0;
    std::uint8_t mPage = 0;
};
