#pragma once
// The world map (screen "Map" of Main): the valley between levels with its sky, rivers, pond,
// mill, animals, butterflies and scenery items, one level button per level with its cup, the
// hover hints, the progress boards, the upgrade shop and the way back to the menu.
#include "Game/Blank.h"
#include "Game/BlankContainer.h"
#include "Map/MapProgress.h"
#include "MapSettings.h"
#include "Scenes/FlyBody.h"
#include "Util/AnimatedObject.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct lua_State;

namespace Ravelin {
class AnimatedSprite;
class GuiContainer;
class Mesh;
class ParticleSystem;
class Sprite;
} // namespace Ravelin

class MapShopGui;
class ProgressBoardList;
struct CostEntry;

// How a scenery item appears and goes.
enum MapItemEffect : std::uint32_t {
    EFFECT_BLINK = 0,
    EFFECT_WIPE = 1,
    EFFECT_FADE = 2,
};

// What an item adds to the map besides its picture.
enum MapItemFunction : std::uint16_t {
    FUNCTION_NONE = 0,
    FUNCTION_MILL = 2,
    FUNCTION_WHEEL_TINTED = 3,
    FUNCTION_WHEEL = 4,
    FUNCTION_ANIMALS = 5,
};

// One scenery picture of the map; frame mIndex of the item icons.
class MapItem {
public:
    static constexpr Ravelin::Real kDefaultTimeEffect = 1.5707964f;

    virtual ~MapItem() = default;
    // From the table at `index` of the stack; an absent or non-number key keeps its default.
    virtual void Load(lua_State* state, int index);

    // An open item is shown; an animating one is on its way in (open) or out (closed).
    bool IsHidden() const { return mOpen == 0 && mAnimating == 0; }

    std::uint32_t mEffect = EFFECT_BLINK;
    std::uint8_t mAnimating = 0;
    Ravelin::Real mTime = 0;
    Ravelin::Real mTimeEffect = kDefaultTimeEffect;
    Ravelin::Vector2 mPos;
    std::uint8_t mOpen = 0;
    std::uint16_t mIndex = 0;
    std::uint16_t mAddFunctional = FUNCTION_NONE;
    Ravelin::Real mZ = 0;
};

enum MapButtonState : int {
    BUTTON_LOCKED = 0,
    BUTTON_NEXT = 1,
    BUTTON_NORMAL_CUP = 2,
    BUTTON_GOLD_CUP = 3,
    BUTTON_SILVER_CUP = 4,
    BUTTON_NEEDS_UPGRADES = 5,
};

enum MapMouseState : int {
    MOUSE_NONE = 0,
    MOUSE_HOVER = 1,
    MOUSE_PRESSED = 2,
    MOUSE_CLICKED = 3,
};

// The creation counter of the level buttons and the id of the button holding the press (-1 none).
extern int gMapButtonCounter;
extern int gMapPressedButtonId;

// One level button of the map: button b stands for level b + 1.
class MapButton {
public:
    // Frames of one button type in the button icons: one per MapButtonState.
    static constexpr int kFramesPerType = 6;

    MapButton();
    virtual ~MapButton() = default;
    // "Pos" and "Type" of the table at `index` of the stack.
    virtual void Load(lua_State* state, int index);
    // The mouse state from the cursor (1024x768) and the left button; `disabled` while a game
    // window is open. The first button under a held mouse captures the press; only a release
    // over the capturing button clicks; any release frees the capture.
    void UpdateMouse(bool disabled);
    // The hit rectangle {x + 5, y + 10, x + 30, y + 40}, edges in.
    bool IsHit(const Ravelin::Vector2& mouse) const;
    int GetFrame() const { return kFramesPerType * mType + mState; }

    int mId = 0;
    std::uint8_t mVisible = 1;
    int mType = 0;
    Ravelin::Vector2 mPos;
    int mState = BUTTON_LOCKED;
    int mMouseState = MOUSE_NONE;
};

// A level's required upgrade is met: its price entry is bought and at least at that level.
// An id without an entry is not met.
bool IsUpgradeMet(const MapShopUpgrade& upgrade);
// Every requirement of the level (0-based) is met.
bool AreLevelUpgradesMet(const MapSettings& settings, std::uint32_t levelIndex);
// The map-shop stars that still stand between the entry and `upgrade`: the purchase while it is
// not bought, then each level above its own up to `upgrade`.
std::int64_t UpgradePriceLeft(const CostEntry& entry, std::int32_t upgrade);
// What the level's (0-based) requirements still cost together in the map shop.
std::int64_t LevelUpgradesPrice(const MapSettings& settings, std::uint32_t levelIndex);

// The story clip a level button arms, when the last clip seen is below `belowClip`.
struct MapStoryGate {
    int belowClip = 0;
    int level = 0; // started after the clip, 1-based
    int clip = 0;  // the start window's story clip number
};
// The gate of button b, or null.
const MapStoryGate* FindStoryGate(int button);

// Seeds the engine's generator with the seconds of the day of the local clock.
void SeedFromTime();

class Map : public Blank, public BlankContainer, public MapProgress {
public:
    static constexpr std::size_t kRequiredItems = 30;
    static constexpr std::uint16_t kTreeItem = 28;
    static constexpr std::uint16_t kRockItem = 29;

    Map();
    ~Map() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real dt) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // MapProgress.
    void ResetItems() override;
    void OpenReachedItems() override;
    void SaveBoards(SaveWriter& file) override;
    bool LoadBoards(SaveReader* file) override;
    void OnLevelReached(std::uint16_t reached) override;

    // Item `index` of the file order; an index past the items is an assertion.
    MapItem* GetItem(std::size_t index);
    // The first clicked button that is not locked, or -1.
    int GetClickedButton() const;
    // The button states from the level results and the requirements.
    void InitButtons();

    // Map hints (MapHints.cpp): the hint tables (the last step of Load), the hint of the
    // frame (while no game window is open), and the upgrade language the shop shares.
    void LoadHintData();
    void UpdateHints();
    std::u16string GetUpgradeTitle(int code, int levelIndex) const;
    Ravelin::Rect GetUpgradeIconRect(int code, int upgrade) const;
    Ravelin::Vector2 GetUpgradeIconPos(int code, int upgrade) const;

    MapShopGui* mShop = nullptr; // a child: owned by the child list
    Ravelin::Sprite* mBackground = nullptr;
    Ravelin::AnimatedSprite* mSky = nullptr;
    Ravelin::Sprite* mButtonSelection = nullptr;
    Ravelin::Sprite* mCupSelection = nullptr;
    Ravelin::AnimatedSprite* mButtonIcons = nullptr;
    Ravelin::AnimatedSprite* mItemIcons = nullptr;
    Ravelin::SafeVector<MapItem*> mItems{"mItems"};
    Ravelin::SafeVector<MapItem*> mDrawItems{"mDrawItems"};
    Ravelin::SafeVector<MapButton*> mButtons{"mButtons"};
    FlyBodyList mButterflies; // each body points back to it
    Ravelin::Mesh* mMillSails[3] = { nullptr, nullptr, nullptr };
    Ravelin::Mesh* mWheel = nullptr;
    AnimatedObjectList mAnimals{"mAnimals"};
    Ravelin::Mesh* mRivers[4] = { nullptr, nullptr, nullptr, nullptr };
    Ravelin::Mesh* mPond = nullptr;
    Ravelin::GuiContainer* mMenuButtons = nullptr; // owned by GuiManager
    MapSettings mMapSettings;
    ProgressBoardList* mBoards = nullptr; // owned; also gProgressBoards

    // Per button, {seconds to the next burst, effect}: index 0 gold, 1 silver.
    using CupEffect = std::pair<Ravelin::Real, Ravelin::ParticleSystem*>;
    std::vector<CupEffect> mCupEffects[2];
    Ravelin::ParticleSystem* mNextLevelEffect = nullptr;

    // Hint data (read by LoadHintData).
    Ravelin::SafeVector<Ravelin::Rect> mIconFrames{"mIconFrames"};
    Ravelin::SafeVector<Ravelin::Vector2> mHintDeltas{"mHintDeltas"};
    Ravelin::SafeVector<std::string> mHintTitles{"mHintTitles"};
    Ravelin::Rect mStuffMarkRect;
    std::map<int, Ravelin::SafeVector<Ravelin::Rect>> mHintUpgradeRects;
    // The hint the map asked for last frame (empty: none) and the stars it said were missing,
    // logged when either changes.
    std::string mShownHint;
    std::int64_t mShownStarsMissing = 0;

    // The shop covers the map while it is enabled.
    bool ShopOpen() const;
    void OpenShop();

private:
    void DrawItems();
    void DrawButtons();
    void UpdateButtons(Ravelin::Real dt);
    // Returns true when the click opened the shop (the rest of the frame is skipped).
    bool ClickButton(int b);
    void UpdateItemFunction(std::uint16_t function, bool open, bool animating, Ravelin::Real dt);
    void DrawItemFunction(std::uint16_t function, bool open, const Ravelin::Colour& colour);
    void UpdateCupEffect(CupEffect& effect, std::size_t index, Ravelin::Real dt);
    void SetMenuButtonsDisabled(bool disabled);
    void LoadItems();
    void LoadButtons();
    void LoadEffects();
    void LoadWater();
    void UpdateLoadError();
    void DrawLoadError();

    bool mMenuDisabled = true;
};
