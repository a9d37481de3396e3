#pragma once
// The storehouse window (window 0): the sale page moves goods from the storehouse onto the
// shop's shelves, the buy page buys goods for the level's money into free storehouse cells.
// Both pages work on copies of the real cells; only OK (or OK of the question shown when a page
// with marks is left) brings the marks into the level, Cancel forgets them.
#include "Entity/StoreCellManager.h"
#include "Game/Blank.h"
#include "Game/TableCost.h"
#include "GUI/StorehouseWindow.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <list>
#include <map>

class EntityShop;
class EntityStorehouse;
class GameGuiManager;
namespace Ravelin {
class AnimatedSprite;
class Font;
class GuiContainer;
class ParticleSystem;
class Sprite;
}

class StoreHouseGUI : public Blank, public StorehouseWindow {
public:
    static constexpr int kRowButtons = 12;

    explicit StoreHouseGUI(GameGuiManager& manager);
    ~StoreHouseGUI() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool on) override;

    std::uint8_t GetPage() const override { return mPage; }
    bool HasMarks() const override { return mPage == 1 ? HasMarkedStoreCells() : HasMarkedShopCells(); }

    void LayoutTitles();
    void DrawBuy();  // the sale page (page 0)
    void DrawSale(); // the buy page (page 1)

    void UpdateButtons();
    void RefreshOkCancel();
    void RefreshRowButtons();

    void PutOneOnSale(int n);
    bool PutAllOnSale(int n);
    void BuyOne(int n);
    bool CommitSale();
    void RevertSale();
    bool CommitBuy();
    void RevertBuy();
    void RecountSaleTotal();
    void RecountBuyTotal();

    bool HasFreeShopCell() const;
    bool HasFreeStoreCell() const;
    bool HasMarkedShopCells() const;
    bool HasMarkedStoreCells() const;
    bool GetStoredKind(int n, GoodsType& code) const;
    bool GetBuyableKind(int n, GoodsType& code) const;

    // The tutorial holds the window on level 1 while one of its timed steps runs (and on level
    // 21 while one is active): OK, Cancel and the rows are disabled.
    bool TutorialHoldsButtons() const;
    // The tutorial's storehouse tips are showing: the window is dimmed under the hint.
    bool TutorialDims() const;
    // Where a shelf place of the shop copy is drawn and hit: the box's position plus its offset.
    Ravelin::Vector2 ShopCellPos(std::int32_t index) const;

    // Copies the cells and clears the flag of every cell with goods, so that a set flag on goods
    // marks what this opening added.
    static void CopyCells(const StoreCellManager& cells, Ravelin::SafeVector<StoreCell>& copy);

    bool mShopLeftBox = false;
    Ravelin::Sprite* mDimSprite = nullptr; // sprites, fonts and panels belong to their managers
    Ravelin::GuiContainer* mStoreShop = nullptr;
    Ravelin::GuiContainer* mSaleWin = nullptr;
    Ravelin::GuiContainer* mBuyWin = nullptr;
    std::uint8_t mPage = 0;
    Ravelin::SafeVector<Ravelin::Sprite*> mBoards { "StoreHouseGUI::mBoards" };
    Ravelin::Sprite* mMoneyIcon = nullptr;
    Ravelin::SafeVector<Ravelin::Sprite*> mShop { "StoreHouseGUI::mShop" };
    Ravelin::SafeVector<Ravelin::Sprite*> mShopBoxLeft { "StoreHouseGUI::mShopBoxLeft" };
    Ravelin::SafeVector<Ravelin::Sprite*> mShopBoxRight { "StoreHouseGUI::mShopBoxRight" };
    Ravelin::Sprite* mLockBoxShop = nullptr;
    Ravelin::Sprite* mFoundationStoreShop = nullptr;
    Ravelin::Sprite* mStoreHouseMain = nullptr;
    Ravelin::SafeVector<Ravelin::Sprite*> mStoreHouseUp { "StoreHouseGUI::mStoreHouseUp" };
    Ravelin::SafeVector<Ravelin::Sprite*> mStoreHouseDown { "StoreHouseGUI::mStoreHouseDown" };
    Ravelin::AnimatedSprite* mStoreHouseDoors = nullptr;
    Ravelin::Sprite* mLockBuyPage = nullptr;
    Ravelin::Vector2 mStorePos;
    Ravelin::AnimatedSprite* mRowIcons = nullptr;
    Ravelin::AnimatedSprite* mStoreIcons = nullptr;
    Ravelin::AnimatedSprite* mStoreIconsNew = nullptr;
    Ravelin::AnimatedSprite* mShopIcons = nullptr;
    Ravelin::AnimatedSprite* mShopIconsNew = nullptr;
    Ravelin::Sprite* mShopMark = nullptr;
    Ravelin::Sprite* mStoreMark = nullptr;
    Ravelin::Sprite* mConstWindowShop = nullptr;
    Ravelin::Sprite* mConstWindowStore = nullptr;
    std::list<Ravelin::ParticleSystem*>* mShopLeftGlows = nullptr; // owned
    std::list<Ravelin::ParticleSystem*>* mShopRightGlows = nullptr;
    std::list<Ravelin::ParticleSystem*>* mStoreGlows = nullptr;
    Ravelin::ParticleSystem* mShopGlowTemplate = nullptr; // templates belong to ParticleManager
    Ravelin::ParticleSystem* mShopGlow = nullptr;
    Ravelin::ParticleSystem* mStoreGlowTemplate = nullptr;
    Ravelin::ParticleSystem* mStoreGlow = nullptr;
    Ravelin::Sprite* mShovel = nullptr;
    Ravelin::Sprite* mStone = nullptr;
    Ravelin::Sprite* mFlowers[5][4] = {};
    std::int32_t mSaleTotal = 0;
    std::int32_t mBuyTotal = 0;
    Ravelin::Font* mTotalFont = nullptr;
    Ravelin::Font* mRowFont = nullptr;
    Ravelin::SafeVector<Ravelin::Vector2> mBoxOffset { "StoreHouseGUI::mBoxOffset" };
    Ravelin::SafeVector<Ravelin::Vector2> mLockBoxOffset { "StoreHouseGUI::mLockBoxOffset" };
    EntityStorehouse* mStorehouse = nullptr;
    EntityShop* mShopEntity = nullptr;
    std::map<GoodsType, std::int32_t> mStoredGoods;
    // Entries for mStoredGoods made at load, one per goods kind a level can hold, so counting
    // the store again after a purchase or sale takes no memory.
    std::vector<StoreCellManager::GoodsCounts::node_type> mSpareGoods;
    std::map<GoodsType, std::int32_t> mBuyableGoods;
    Ravelin::SafeVector<StoreCell> mStoreCells { "StoreHouseGUI::mStoreCells" };
    Ravelin::SafeVector<StoreCell> mShopCells { "StoreHouseGUI::mShopCells" };
    std::int32_t mHoverCell = -1;
    Ravelin::Rect mTitleShopRect;
    Ravelin::Rect mTitleStorehouseRect;
    Ravelin::Vector2 mTabPressOffset { 0, 5 };
    bool mWaitRelease = false;
    // The hovered index of the last update, so a glow stops when the mouse leaves its mark.
    std::int32_t mLastHoverCell = -1;
    // Where row 1's one-button stood when the rows were first laid out (once mRowHomeKnown).
    Ravelin::Real mRowHomeX = 0;
    bool mRowHomeKnown = false;
    // Set when the window opened without a shop or a storehouse: the next update closes it.
    bool mMissingEntities = false;
    // Set by OK or Cancel: the window takes no more messages until it closes.
    bool mClosing = false;

private:
    void RebuildStoreCopy();
    void RebuildShopCopy();
    // Stops the running glows at once; the next list update removes them.
    void StopGlows();
    void ChangePage(std::uint8_t page);

    GameGuiManager& mManager;
    // The list a running glow was started into, so it is only touched while it is still there.
    std::list<Ravelin::ParticleSystem*>* mShopGlowList = nullptr;
};
