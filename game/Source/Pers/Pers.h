#pragma once
// Temporary character base: the fields and operations the level objects drive (activation,
// cells, busy flag, dream, carried goods, walks, orders, upgrades and the price entry), the
// shop's buyer fields, and the click that hands the HUD to the character's home. It has no
// animation sets, skeleton, hover mark, path preview, upgrade effect or record of its own yet;
// subclasses that save register themselves.
#include "Entity/AccessPoint.h"
#include "Entity/Clickable.h"
#include "Game/SaveLoad.h"
#include "Game/TableCost.h"
#include "Util/Types.h"

#include <cstdint>

class Entity;

// Class codes of the characters, kept in the clickable type byte.
enum PersType : std::uint8_t {
    PERS_GARDENER = 132,
    PERS_BOY = 133,
    PERS_FAIRY = 134,
    PERS_BUYER = 135,
    PERS_THIEF = 136,
};

class Pers : public Clickable, public Saveable {
public:
    Pers() = default;
    ~Pers() override = default;

    // The HUD shows the home's panel; nothing without a home.
    void ChangeGui() override;
    void OnGuiEvent() override;
    // The box x - 32 .. x + 32, y - 64 .. y + 32 around the feet, edges inside.
    bool OnHover(const Ravelin::Vector2& point) override;
    // A click on a worker selects its home with the worker's tab (panel mode 3).
    bool OnClick() override;

    // Into or out of play: clickable, first-walk flag and in-play byte follow `on`; carried
    // goods and the dream clear; switching on also resets the upgrade level.
    virtual void SetActive(bool on);
    // Buys one level up to the map shop's level: false, level kept at that cap, above it.
    virtual bool ShowUpgradeEffect();
    virtual void SetIJ(std::int32_t i, std::int32_t j);
    virtual void GetIJ(std::int32_t& i, std::int32_t& j) const;
    virtual bool IsBusy() const { return false; }
    virtual void SetFrameIndexDream(std::int32_t frame) { mDreamFrame = frame; }
    virtual std::int32_t GetFrameIndexDream() const { return mDreamFrame; }
    // Sends the character to a point; false when it cannot go there.
    virtual bool GoTo(const AccessPoint& target, std::int32_t mode);
    // An order from a level object or the manager: the shop's 1 catches the goods thrown and 2
    // sends a refused buyer away; a worker's 0 is its building's door opening.
    virtual void OnCommand(std::int32_t) {}
    virtual void PlayIdle(Ravelin::Real) {}
    virtual bool Update(Ravelin::Real) { return true; }
    virtual void DrawDream() {}
    virtual void Draw() {}

    // The in-level price of the next level, clamped to the last pair; 0 without prices.
    std::uint16_t GetNextUpgradeCost() const;
    std::uint16_t GetObjBuyCount() const { return mObjBuyCount; }

    CostEntry mCost;                  // keyed by the class code
    std::uint16_t mUpgradeLevel = 0;
    Ravelin::Vector2 mPos;            // the feet, in the 1024 x 768 space
    Entity* mHome = nullptr;          // a worker's building or garden
    AccessPoint mTarget;              // where it was last sent
    std::uint8_t mDirection = 0;      // 0 left, 1 right, 2 up, 3 down
    std::uint8_t mInPlay = 0;
    std::int32_t mDreamFrame = -1;    // thought bubble frame (a buyer's: the goods wanted), -1 none
    std::uint8_t mBusy = 0;
    GoodsType mCarriedGoods = 0;
    Ravelin::Real mAnimSpeed = 1;
    Ravelin::Real mWalkSpeed = 1;
    // A worker's first walk after activation; a buyer's lock against the shop's recount.
    std::uint8_t mArrival = 0;
    std::uint16_t mObjBuyCount = 0;   // shop cells reserved for a buyer
    std::int32_t mWantedCount = 1;    // how many items a buyer takes
    std::uint8_t mLevelCode = 0;      // the code the level file asked for it with
    std::uint8_t mClicked = 0;
};
