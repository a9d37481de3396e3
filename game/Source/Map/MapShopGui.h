#pragma once
// The world map's upgrade shop: 22 slots, one per price record of the table of costs, where the
// player spends the map money on permanent upgrades. Opened by the map's "MAP_SHOP" button or a
// click on a next level that lacks an upgrade, closed by "MAP_SHOP_OK"; the first visit at reached
// level 2 runs the shop's tutorial.
#include "Game/Blank.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <string>

namespace Ravelin {
class AnimatedSprite;
class GuiContainer;
class Sprite;
}

class AniMeshContainer;
class MapSettings;

enum ShopItemState : std::int32_t {
    SHOP_BUYABLE = 0,     // nothing bought yet, the price affordable
    SHOP_TOO_DEAR = 1,    // the next price above the map money
    SHOP_UPGRADABLE = 2,  // some points bought, the next affordable
    SHOP_COMPLETE = 3,    // every point bought
    SHOP_UNAVAILABLE = 4, // not offered yet, or no price record
};

// One slot of "MapShopData".
struct MapShopItem {
    virtual ~MapShopItem() = default;

    std::int32_t mState = SHOP_UNAVAILABLE;
    Ravelin::Vector2 mPos;        // top-left of the slot's frame
    std::uint16_t mIndex = 0;     // first frame of the slot in the icons
    std::uint16_t mMaxPoints = 0; // points the slot can get
    std::uint16_t mPoints = 0;    // points bought
};

class MapShopGui : public Blank {
public:
    static constexpr int kSlotCount = 22;
    static constexpr const char* kDataFile = "mapshop.lua";

    MapShopGui();
    ~MapShopGui() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real dt) override;
    void Draw() override;
    void SetEnabled(bool en) override;

    // Every slot's points, state and price caption from the price table and the map money.
    void RefreshButtons();
    // Buys the next point of slot i; nothing without a price record or past the top level.
    void Buy(std::size_t i);

    // Slot -> price code; outside 0..21 logs "Unknow index! - %i" and gives 0.
    static std::uint8_t IndexToId(int index);
    // Price code -> slot; another code logs "Unknow id! - %i" and gives 0.
    static int IdToIndex(int code);
    // The slot's name in hint names; another code logs and gives "Name not found ! (MapShopGui)".
    static std::string GetBuildingName(int code);
    // The hover hint of slot i at its current points ("HintMill0", "RopeUpgradeHint2").
    std::string HoverHintName(std::size_t i) const;

    // What the next point of slot i costs; 0 without a price record.
    std::int64_t NextPrice(std::size_t i) const;

    // The level requirements: mSettings when set, else those of the screen "Map".
    const MapSettings* Settings() const;
    // True when some requirement of the level the player reached next is not met.
    bool NextLevelLacksUpgrade() const;
    // The tutorial holds the shop: a script runs, its step is timed, the tutorial is switched on.
    static bool TutorialHoldsInput();

    Ravelin::SafeVector<MapShopItem*> mItems { "MapShopGui::mItems" }; // owned
    Ravelin::Sprite* mBackground = nullptr;        // sprites stay with SpriteManager
    Ravelin::Sprite* mCheck = nullptr;
    Ravelin::GuiContainer* mGui = nullptr;         // owned by GuiManager
    Ravelin::AnimatedSprite* mIcons = nullptr;
    Ravelin::AnimatedSprite* mMounts = nullptr;
    Ravelin::AnimatedSprite* mDots = nullptr;
    Ravelin::AnimatedSprite* mStars = nullptr;
    Ravelin::Sprite* mEmpty = nullptr;
    AniMeshContainer* mHintArrow = nullptr;        // owned
    std::string mRopeTexts[4];
    std::uint16_t mMountSize[2] = { 0, 0 };
    std::uint8_t mGuiLocked = 0;
    // Set while the tutorial, not a purchase, holds mGui disabled: only that lock is lifted by
    // the tutorial's end.
    std::uint8_t mTutorialLocked = 0;
    // Settings of the shop's own, for a shop without a map; null: the map's.
    const MapSettings* mSettings = nullptr;

private:
    void ClearItems();
    // Fills the hint's stars-missing line for that price and logs what it says when that changes.
    void FillStarsMissing(const std::string& hintName, std::int64_t price);

    // The count logged last for each hint by FillStarsMissing: the tutorial's tip and the slot
    // under the pointer are filled in the same frame, so one remembered hint would log both anew
    // every frame.
    std::map<std::string, std::int64_t> mStarsLogged;
};
