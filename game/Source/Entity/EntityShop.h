#pragma once
#include "Entity/Entity.h"
#include "Entity/StoreCellManager.h"
#include "util/Array.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
}
class Pers;
class PersAnimatedManager;
class PersCorrectionTable;

// The level's sales counter (type 17): a shop building with two display boxes of goods cells in
// front of it, the left one always there, the right one once bought on the map, and the hero
// between them who serves the buyers. Cells 4r, 4r + 1 are row r of the left box, 4r + 2, 4r + 3
// row r of the right box; a box at level k has rows 0 .. k open.
class EntityShop : public Entity {
public:
    static constexpr std::int32_t kColumns = 4;
    static constexpr std::int32_t kRows = 3;
    static constexpr std::int32_t kHeroSet = 154;
    static constexpr std::uint8_t kNoBuyer = 255;

    EntityShop();
    ~EntityShop() override;

    using Entity::Load;
    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    bool Upgrade() override;
    bool IsEmpty(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    bool Steal(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    bool GetAccessPoint(AccessPoint* out, std::uint8_t code) override;

    void ChangeGui() override;
    void OnGuiEvent() override;
    bool OnHover(const Ravelin::Vector2& point) override;
    bool OnClick() override;

    // The sale fields, the cells, the hero's animation and the current buyer's id. The shop's
    // level is not in the record: it follows from the saved hero speed.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    void UpdateEnabledCells();
    bool UpgradeLeftBox();
    bool UpgradeRightBox();

    // The selling half.
    bool IsEmptyForBuyers() const;
    bool UpdateDreamBuyers(std::uint16_t id, bool advance, Pers* buyer);
    bool RecalcStandBuyers(Pers* buyer, std::uint8_t id);
    bool GoTobb(Pers* buyer, std::uint8_t id);
    std::uint32_t ChooseSide(std::uint8_t id);
    std::uint32_t CountBuyerGoodsLeft(std::uint8_t id);
    std::uint32_t CountBuyerGoodsRight(std::uint8_t id);
    std::uint32_t PickBuyerGoodsLeft(std::uint8_t id);
    std::uint32_t PickBuyerGoodsRight(std::uint8_t id);
    void DrawHero();

    static bool IsLeftCell(std::uint32_t n) { return n % kColumns < kColumns / 2; }
    // The upgrade level that a hero speed belongs to, -1 for none of the five.
    static std::int32_t LevelOfSpeed(Ravelin::Real speed);
    static Ravelin::Real SpeedOfLevel(std::uint16_t level);

    StoreCellManager mCells;
    Ravelin::AnimatedSprite* mShop = nullptr; // the sprites are owned by SpriteManager
    Ravelin::AnimatedSprite* mBack = nullptr;
    Ravelin::AnimatedSprite* mMainBox = nullptr;
    Ravelin::AnimatedSprite* mLockDoor = nullptr;
    Ravelin::AnimatedSprite* mFoundation = nullptr;
    Ravelin::Array<Ravelin::Vector2> mShopOffsets;
    Ravelin::Array<Ravelin::Vector2> mBackOffsets;
    Ravelin::Vector2 mLeftBoxOffset;
    Ravelin::Vector2 mRightBoxOffset;
    CostEntry mLeftBoxCost;
    CostEntry mRightBoxCost;
    std::uint16_t mLeftBoxLevel = 0;
    std::uint16_t mRightBoxLevel = 0;
    PersCorrectionTable* mHeroCorrection = nullptr; // owned
    PersAnimatedManager* mHero = nullptr;           // owned
    Ravelin::Vector2 mHeroPos;
    std::int32_t mSaleState = 5;
    std::uint32_t mCountInHand = 0;
    std::uint8_t mCurrentBuyerId = kNoBuyer;
    Pers* mCurrentBuyer = nullptr;
    std::uint8_t mBusy = 0;
    GoodsType mGoodsInHand = 0;
    std::int32_t mHandBone = -1;
    Ravelin::Real mHeroSpeed = 1;
    std::uint32_t mIStartFindCellToBuyers = 0;

private:
    void Sell();
    bool Lit(std::int32_t state) const { return mHover == state || mPressed == state; }
    void SetBoxButton(std::uint16_t level, const CostEntry& cost);
};
