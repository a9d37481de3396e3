/*
 * Runs the level map: loads pictures, items, level buttons, animals, water and effects, then steps
 * and draws them. Progress comes from GameInfo: InitButtons turns it into button states,
 * OnLevelReached and OpenReachedItems into open or closed scenery. In Update a click goes from
 * MapButton::UpdateMouse through GetClickedButton to ClickButton, which opens the shop or a level
 * window. LoadButtons must precede LoadEffects, which makes effects per button, and the settings
 * must be loaded before InitButtons checks upgrades. An open shop takes over the picture and most
 * of Update.
 */
#include "Map/Map.h"

#include "App/InputManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/CompeteBoard.h"
#include "GUI/ContinueLevelGui.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/AchievementSystem.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/TableCost.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Log/Assert.h"
#include "Main/GameSound.h"
#include "Util/GameSound.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/ClipPlayer.h"
#include "Scenes/FlyBody.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Util/AniMeshContainer.h"
#include "Util/Random.h"
#include "platform/System.h"

#if __has_include("Map/MapShopGui.h")
#include "Map/MapShopGui.h"
// Set when the shop's header is found, so the map builds without it too; ShopOpen is then false
// and OpenShop does nothing.
#define MAP_HAS_SHOP 1
#endif
#if __has_include("Map/MapHints.h")
#include "Map/MapHints.h"
// The same for the hints: without the header no hint data is loaded and no hints are updated.
#define MAP_HAS_HINTS 1
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include <lua.hpp>

// Source of the button ids. It runs on from map to map, so an id tells buttons apart but is not an
// index into mButtons.
int gMapButtonCounter = 0;
// Id of the button that holds the mouse press, -1 when none does. The buttons share it so that a
// press dragged onto another button does not press that one too.
int gMapPressedButtonId = -1;

namespace {

constexpr const char* kMapFile = "map.lua";

GameGuiManager* Windows()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->GetGameGuiManager() : nullptr;
}

bool WindowOpen()
{
    GameGuiManager* windows = Windows();
    return windows != nullptr && windows->GetCurrentId() != GMT_NONE;
}

// The number of levels won, which is also the index of the next button to play: 5 means that 0 to
// 4 are won and 5 is next. Without a GameInfo it is 0.
std::uint16_t Reached()
{
    GameInfo* info = GameInfo::getSingletonPtr();
    return info != nullptr ? info->GetReachedLevel() : 0;
}

// True opens the whole map: InitButtons then locks no button and DrawButtons drops the next-level
// effect. False without a profile.
bool FinalClipStarted()
{
    Profile* profile = Profile::getSingletonPtr();
    return profile != nullptr && profile->mLastClip == 5;
}

void ReadVector(const Ravelin::LuaObject& table, const char* key, Ravelin::Vector2& out)
{
    Ravelin::LuaStackGuard guard(table.GetState());
    Ravelin::LuaObject field = table.GetField(key);
    field.GetFloats2(out.x, out.y);
}

// Every table entry of the global array, in order.
template <class Visit>
void ForEachGlobalTable(lua_State* state, const char* global, Visit&& visit)
{
    Ravelin::LuaStackGuard guard(state);
    Ravelin::LuaObject list = Ravelin::LuaGetGlobal(state, global);
    // A missing table is logged and leaves the map without those entries instead of stopping the
    // load.
    if (!list.IsTable()) {
        GameLog("Map: no table %s", global);
        return;
    }
    const int count = int(lua_objlen(state, list.GetIndex()));
    // Lua arrays count from 1, so the bound is inclusive.
    for (int i = 1; i <= count; ++i)
        Ravelin::ReadEntryTable(list, i, [&](Ravelin::LuaObject& entry) { visit(entry); });
}

// The system's clock moves first, because the emitters get both the step and the new total time.
// Inactive emitters are stepped too; DrawEffect leaves them out.
void UpdateEffect(Ravelin::ParticleSystem* system, Ravelin::Real dt)
{
    if (system == nullptr)
        return;
    system->mTime += dt;
    for (Ravelin::BaseParticleSystem* emitter : system->mEmitters)
        if (emitter != nullptr)
            emitter->Update(dt, system->mTime);
}

void DrawEffect(Ravelin::ParticleSystem* system, const Ravelin::Vector2& at)
{
    if (system == nullptr)
        return;
    for (Ravelin::BaseParticleSystem* emitter : system->mEmitters)
        if (emitter != nullptr && emitter->IsActive())
            emitter->Draw(at);
}

void DrawIconFrame(Ravelin::AnimatedSprite* sprite, int frame, const Ravelin::Vector2& at)
{
    // The test for no frames must come before the clamp, whose upper bound would otherwise be -1,
    // below its lower bound. An index past the end shows the last picture: frame 9 of a 6-frame
    // sprite draws frame 5.
    if (sprite == nullptr || sprite->GetFrameCount() == 0)
        return;
    const int last = int(sprite->GetFrameCount()) - 1;
    const int f = std::clamp(frame, 0, last);
    sprite->DrawFrame(std::uint16_t(f), int(at.x), int(at.y));
}

void ClearChildren(Ravelin::GuiContainer* container)
{
    if (container == nullptr)
        return;
    for (Ravelin::GuiElement* child : container->mChildren)
        if (child != nullptr)
            child->ResetMouse();
}

// The story gates of buttons 2..47, by b - 2; 0 = none, else the row of kGates + 1.
constexpr MapStoryGate kGates[4] = { { 1, 3, 2 }, { 2, 10, 3 }, { 3, 22, 4 }, { 4, 48, 5 } };
// Buttons 2, 9, 21 and 47 have the entries 1 to 4, at indexes 0, 7, 19 and 45. The middle number
// of their rows in kGates is the button plus one: 3, 10, 22 and 48. A new gate needs both a row
// and an entry here.
constexpr std::uint8_t kGateTable[46] = {
    1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4,
};

} // namespace

// ---- helpers of the map ---------------------------------------------------------------

void SeedFromTime()
{
    const platform::TimeOfDay t = platform::LocalTime();
    // The seed is the second of the day: 01:02:03 gives 3600 + 120 + 3 = 3723. Calls within the
    // same second pass the same seed.
    Ravelin::SRand(std::uint32_t(t.hour) * 3600u + std::uint32_t(t.minute) * 60u + std::uint32_t(t.second));
}

// Button 9 reads kGateTable[7], which is 2, and returns kGates[1]. The range test keeps button - 2
// inside the 46 entries; a button without a gate gives null.
const MapStoryGate* FindStoryGate(int button)
{
    if (button < 2 || button > 47)
        return nullptr;
    const std::uint8_t row = kGateTable[button - 2];
    return row == 0 ? nullptr : &kGates[row - 1];
}

bool IsUpgradeMet(const MapShopUpgrade& upgrade)
{
    TableCost* costs = TableCost::getSingletonPtr();
    CostEntry entry;
    // The cast to uint8_t would wrap an id outside 0..255 onto another item, so such an id is
    // refused first. An unknown id, or no TableCost, counts as not met.
    if (costs == nullptr || upgrade.id < 0 || upgrade.id > 255 || !costs->GetCost(std::uint8_t(upgrade.id), entry))
        return false;
    // An upgrade of 0 asks just for the purchase, so the level alone would not do.
    return entry.bought != 0 && int(entry.level) >= upgrade.upgrade;
}

// A level with no shop items passes, as the loop finds nothing unmet.
bool AreLevelUpgradesMet(const MapSettings& settings, std::uint32_t levelIndex)
{
    const MapSettingItem& item = settings.GetItem(levelIndex);
    for (std::size_t i = 0; i < item.shopItems.size(); ++i)
        if (!IsUpgradeMet(item.shopItems[i]))
            return false;
    return true;
}

// prices[0] is the purchase and prices[k] the step to level k. With prices 100, 200, 300 and
// upgrade 2, an unbought item at level 0 still costs 600 and one bought at level 1 costs 300.
// Levels past the end of the list add nothing.
std::int64_t UpgradePriceLeft(const CostEntry& entry, std::int32_t upgrade)
{
    std::int64_t price = 0;
    if (entry.bought == 0 && !entry.prices.empty())
        price += entry.prices[0].first;
    for (std::int64_t k = std::int64_t(entry.level) + 1; k <= upgrade && std::size_t(k) < entry.prices.size(); ++k)
        price += entry.prices[std::size_t(k)].first;
    return price;
}

std::int64_t LevelUpgradesPrice(const MapSettings& settings, std::uint32_t levelIndex)
{
    const TableCost* costs = TableCost::getSingletonPtr();
    const MapSettingItem& item = settings.GetItem(levelIndex);
    std::int64_t price = 0;
    for (std::size_t i = 0; i < item.shopItems.size(); ++i) {
        const MapShopUpgrade& upgrade = item.shopItems[i];
        CostEntry entry;
        // Unlike in IsUpgradeMet, an unknown item is passed over here, so a price of 0 does not
        // prove that the upgrades are met.
        if (costs != nullptr && upgrade.id >= 0 && upgrade.id <= 255 && costs->GetCost(std::uint8_t(upgrade.id), entry))
            price += UpgradePriceLeft(entry, upgrade.upgrade);
    }
    return price;
}

void MapItem::Load(lua_State* state, int index)
{
    Ravelin::LuaObject table(state, index);
    Ravelin::LuaStackGuard guard(state);
    // Read into a wider local first and stored on success alone, cut to 16 bits.
    std::uint32_t effect = mEffect;
    if (Ravelin::ReadInteger(table, "Effect", effect))
        mEffect = effect & 0xFFFFu;
    Ravelin::ReadReal(table, "TimeEffect", mTimeEffect);
    ReadVector(table, "Pos", mPos);
    float draw = 0;
    // Draw is a number used as a switch: above 0 the item starts open, otherwise closed. If it
    // cannot be read, mOpen keeps its value.
    if (Ravelin::ReadReal(table, "Draw", draw))
        mOpen = draw > 0 ? 1 : 0;
    Ravelin::ReadInteger(table, "AddFunctional", mAddFunctional);
    Ravelin::ReadReal(table, "Z", mZ);
}

MapButton::MapButton()
    : mId(gMapButtonCounter++)
{
}

void MapButton::Load(lua_State* state, int index)
{
    Ravelin::LuaObject table(state, index);
    Ravelin::LuaStackGuard guard(state);
    ReadVector(table, "Pos", mPos);
    Ravelin::ReadInteger(table, "Type", mType);
}

// The sensitive area is 25 by 30 pixels, edges included: a button at (100, 200) reacts from 105 to
// 130 across and from 210 to 240 down. It stays put when DrawButtons draws a pressed button 5
// pixels lower, so that shift cannot lose the mouse.
bool MapButton::IsHit(const Ravelin::Vector2& mouse) const
{
    return mouse.x >= mPos.x + 5 && mouse.x <= mPos.x + 30 && mouse.y >= mPos.y + 10 && mouse.y <= mPos.y + 40;
}

// The first button to see the mouse down over it takes gMapPressedButtonId, and a click needs the
// release over that same button. CLICKED lasts for one call, because the id is cleared with it;
// Map::Update therefore has to look for clicks in the same frame.
void MapButton::UpdateMouse(bool disabled)
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    const bool down = input != nullptr && input->mLeftButton != 0;
    const bool hit = input != nullptr && IsHit(Ravelin::GuiMousePosition());
    if (hit && !disabled) {
        if (down) {
            // A press already held elsewhere stays there, and this button reports MOUSE_NONE
            // although the mouse is over it.
            if (gMapPressedButtonId == -1)
                gMapPressedButtonId = mId;
            mMouseState = gMapPressedButtonId == mId ? MOUSE_PRESSED : MOUSE_NONE;
        } else if (gMapPressedButtonId == mId) {
            mMouseState = MOUSE_CLICKED;
            gMapPressedButtonId = -1;
        } else {
            mMouseState = MOUSE_HOVER;
        }
        return;
    }
    // Released outside, or while disabled: the holder gives the press up without a click. Without
    // this no other button could take a press again.
    if (!down && gMapPressedButtonId == mId)
        gMapPressedButtonId = -1;
    mMouseState = MOUSE_NONE;
}

// ---- the screen --------------------------------------------------------------------------

Map::Map()
{
    // The map's butterflies take fright at the mouse whenever they sit.
    mButterflies.mInteractive = 1;
    // The boards are also published through gProgressBoards, which does not own them.
    mBoards = new ProgressBoardList();
    gProgressBoards = mBoards;
}

Map::~Map()
{
    for (MapItem* item : mItems)
        delete item;
    mItems.clear();
    // mDrawItems holds the same pointers as mItems, so it is emptied without a second delete.
    mDrawItems.clear();
    for (MapButton* button : mButtons)
        delete button;
    mButtons.clear();
    // Another map may have published its own boards since; that pointer must stay.
    if (gProgressBoards == mBoards)
        gProgressBoards = nullptr;
    delete mBoards;
    mBoards = nullptr;
    // The manager that made the effects deletes them. If it is already gone there is nobody to
    // ask, and the effects are left alone; the sprites below are handled in the same way.
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr()) {
        for (auto& list : mCupEffects)
            for (CupEffect& effect : list)
                particles->DeleteParticleSystem(effect.second);
        particles->DeleteParticleSystem(mNextLevelEffect);
    }
    DeleteAnimatedObjects(mAnimals);
    FlyBody::ClearList(mButterflies);
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        Ravelin::NullSprite* owned[] = { mBackground, mSky, mButtonSelection, mCupSelection, mButtonIcons, mItemIcons,
                                         mMillSails[0], mMillSails[1], mMillSails[2], mWheel, mRivers[0], mRivers[1],
                                         mRivers[2], mRivers[3], mPond };
        for (Ravelin::NullSprite* sprite : owned)
            if (sprite != nullptr)
                sprites->DeleteSprite(sprite);
    }
}

void Map::Load()
{
    // 1. The shop, the one child.
#ifdef MAP_HAS_SHOP
    mShop = new MapShopGui();
    Add("MapShopGui", mShop, true);
    // The shop starts closed; an enabled shop would make Update and Draw handle it in place of the
    // map.
    mShop->SetEnabled(false);
#endif
    LoadAll();

    // 2. Pictures and the menu buttons.
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mBackground = sprites.CreateSpriteFromFile(kMapFile, "background");
    mSky = sprites.CreateAnimatedSpriteFromFile(kMapFile, "sky");
    mItemIcons = sprites.CreateAnimatedSpriteFromFile(kMapFile, "item_icons");
    mButtonIcons = sprites.CreateAnimatedSpriteFromFile(kMapFile, "button_icons");
    mButtonSelection = sprites.CreateSpriteFromFile(kMapFile, "button_selection");
    mCupSelection = sprites.CreateSpriteFromFile(kMapFile, "cup_selection");
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mMenuButtons = gui.CreateContainer(kMapFile, "menu_buttons", &gui);
    // The menu buttons stay off until SetEnabled(true), which Main::SetCurrent calls after Init.
    SetMenuButtonsDisabled(true);

    // 3.-4. Items and buttons.
    LoadItems();
    LoadButtons();

    // 5. Butterflies.
    FlyBody::LoadList(mButterflies, "map_fly.lua", "Butterfly1", "Path1", 0.25f);
    FlyBody::LoadList(mButterflies, "map_fly.lua", "Butterfly1", "Path2", 0.25f);
    FlyBody::LoadList(mButterflies, "map_fly.lua", "Butterfly2", "Path3", 0.3f);
    FlyBody::LoadList(mButterflies, "map_fly.lua", "Butterfly3", "Path4", 0.4f);

    // 6. The buttons' effects.
    LoadEffects();

    // 7. Mill sails and the water wheel: clamped texture coordinates, so a turning texture
    // leaves no repeated corners. Alpha blending, not additive: the pictures are painted wood
    // and canvas, and added onto the map the wheel turns into a glowing yellow ring and the
    // sails' spars vanish into white.
    static const float kSails[3][8] = {
        { 474, 366, 511, 369, 484, 404, 514, 397 },
        { 527, 338, 578, 342, 531, 397, 580, 390 },
        { 560, 362, 597, 365, 570, 400, 600, 393 },
    };
    for (int s = 0; s < 3; ++s) {
        mMillSails[s] = sprites.CreateMesh("mill01.png", 64, 64);
        if (mMillSails[s] == nullptr)
            continue;
        mMillSails[s]->mRenderData.mAddress = Ravelin::ADDRESS_CLAMP;
        mMillSails[s]->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        // Corner v sits at column v % 2, row v / 2: top left, top right, bottom left, bottom
        // right. For v = 3 that is column 1, row 1, with x and y from entries 6 and 7. These are
        // screen positions, so the sails are drawn at offset 0, 0.
        for (int v = 0; v < 4; ++v)
            if (Ravelin::Vertex* vertex = mMillSails[s]->GetVertex(std::uint16_t(v % 2), std::uint16_t(v / 2))) {
                vertex->x = kSails[s][v * 2];
                vertex->y = kSails[s][v * 2 + 1];
            }
    }
    mWheel = sprites.CreateMesh("map_whell.png", 64, 64);
    if (mWheel != nullptr) {
        mWheel->mRenderData.mAddress = Ravelin::ADDRESS_CLAMP;
        mWheel->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    }

    // 8. Animals.
    LoadAnimatedObjects("map_animal.lua", "AllObjects", mAnimals);

    // 9. Water.
    LoadWater();

    // 10. Settings and boards.
    mMapSettings.Load();
    mBoards->Load();
    mBoards->Reset();

    // 11. Hint data.
#ifdef MAP_HAS_HINTS
    LoadHintData();
#endif
}

// mItems keeps the order of the table, because the settings, kRockItem and kTreeItem address items
// by that position; mDrawItems holds the same pointers in drawing order. Both lists are appended
// to, so a second call would double the items.
void Map::LoadItems()
{
    Ravelin::LuaScript script;
    script.DoFile(kMapFile, true);
    ForEachGlobalTable(script.GetState(), "items", [this](Ravelin::LuaObject& entry) {
        auto* item = new MapItem();
        item->Load(entry.GetState(), entry.GetIndex());
        mItems.push_back(item);
        mDrawItems.push_back(item);
    });
    // A larger mZ comes first and so lies underneath; the stable sort keeps the table's order
    // among equal values.
    std::stable_sort(mDrawItems.begin(), mDrawItems.end(), [](const MapItem* a, const MapItem* b) { return a->mZ > b->mZ; });
    // mIndex is the position in the table, not the one in drawing order, since DrawItems uses it
    // as the frame of mItemIcons.
    for (std::size_t i = 0; i < mItems.size(); ++i)
        mItems[i]->mIndex = std::uint16_t(i);
}

// A button's position in the table is its level index for InitButtons, ClickButton and the effect
// lists, so reordering the table reassigns levels.
void Map::LoadButtons()
{
    Ravelin::LuaScript script;
    script.DoFile(kMapFile, true);
    ForEachGlobalTable(script.GetState(), "buttons", [this](Ravelin::LuaObject& entry) {
        auto* button = new MapButton();
        button->Load(entry.GetState(), entry.GetIndex());
        mButtons.push_back(button);
    });
}

// Makes one gold and one silver entry per button, at the button's own index, so the buttons must
// be loaded. Without a particle manager the lists stay empty, which is why Update and DrawButtons
// compare the index with their size.
void Map::LoadEffects()
{
    Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr();
    SeedFromTime();
    for (auto& list : mCupEffects)
        list.clear();
    if (particles == nullptr)
        return;
    for (std::size_t b = 0; b < mButtons.size(); ++b) {
        // The start delay, 0 to 0.95 s in steps of 0.05, spreads the first bursts over the
        // buttons. Gold and silver can share it, as a button shows at most one of the two.
        const Ravelin::Real r = Ravelin::Real(Ravelin::Rand() % 20) / 20.0f;
        mCupEffects[0].emplace_back(r, particles->CreateParticleSystem("goldcupbuttonparticle.particle", "GoldCupButtonParticle"));
        mCupEffects[1].emplace_back(r, particles->CreateParticleSystem("silvercupbuttonparticle.particle", "SilverCupButtonParticle"));
        // Drawn with the button's position as offset: placed over the cup.
        for (auto& list : mCupEffects)
            if (list.back().second != nullptr)
                list.back().second->SetPosition(Ravelin::Vector2(18, 16));
    }
    mNextLevelEffect = particles->CreateParticleSystem("nextlevel.particle", "nextLevel");
    if (mNextLevelEffect != nullptr)
        mNextLevelEffect->SetPosition(Ravelin::Vector2(23, 30));
}

void Map::LoadWater()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    // Per river, rows of {left x, y, right x, y} laid along the background's river beds. The
    // third river ends inside the pond's rectangle, which is drawn over it, so the waters join.
    struct Strip {
        int rows;
        float p[7][4];
    };
    // Neighbouring rivers share an edge so that no gap shows: the second starts with the two
    // points the first ends with, (875, 392) and (989, 432), in swapped order, and the third
    // starts with the second's last row. The fourth begins at y = 496, the pond's lower edge. A
    // shared point has to be changed in both places.
    static const Strip kRivers[4] = {
        { 4, { { 879, 295, 881, 340 }, { 933, 301, 911, 341 }, { 999, 349, 917, 348 }, { 989, 432, 875, 392 } } },
        { 4, { { 875, 392, 989, 432 }, { 760, 420, 800, 470 }, { 640, 440, 660, 500 }, { 520, 470, 530, 520 } } },
        { 4, { { 520, 470, 530, 520 }, { 455, 462, 462, 512 }, { 410, 446, 414, 494 }, { 380, 436, 380, 466 } } },
        { 3, { { 140, 496, 300, 496 }, { 130, 600, 290, 610 }, { 120, 768, 280, 768 } } },
    };
    static const char* const kNames[4] = { "river_1", "river_2", "river_3", "river_4" };
    for (int r = 0; r < 4; ++r) {
        mRivers[r] = sprites.CreateMeshFromFile(kMapFile, kNames[r]);
        if (mRivers[r] == nullptr)
            continue;
        // rows limits the loop to the filled part of p; the fourth river has 3 rows where the
        // others have 4.
        for (int row = 0; row < kRivers[r].rows; ++row)
            for (int c = 0; c < 2; ++c)
                if (Ravelin::Vertex* v = mRivers[r]->GetVertex(std::uint16_t(c), std::uint16_t(row))) {
                    v->x = kRivers[r].p[row][c * 2];
                    v->y = kRivers[r].p[row][c * 2 + 1];
                }
    }
    mPond = sprites.CreateMeshFromFile(kMapFile, "pond");
    if (mPond != nullptr) {
        // Same corner order as for the mill sails: column i % 2, row i / 2.
        static const float kCorners[4][2] = { { 48, 402 }, { 408, 402 }, { 48, 496 }, { 408, 496 } };
        for (int i = 0; i < 4; ++i)
            if (Ravelin::Vertex* v = mPond->GetVertex(std::uint16_t(i % 2), std::uint16_t(i / 2))) {
                v->x = kCorners[i][0];
                v->y = kCorners[i][1];
            }
    }
}

void Map::Init()
{
    // 1. The menu music, unless it plays already.
    Main* main = Main::getSingletonPtr();
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr(); main != nullptr && sounds != nullptr) {
        GameSound* music = sounds->Get("MainMenu");
        // Comparing with mCurrentMusic keeps the tune from starting again when the player comes
        // from a screen that already plays it.
        if (music != nullptr && main->mCurrentMusic != music) {
            sounds->StopMusic();
            main->mCurrentMusic = music;
            music->Play(true);
        }
    }
    // 2.-3. The shop hides itself; the buttons from the results.
    InitAll();
    // The states are worked out on each Init, because levels may have been won since the map was
    // last shown.
    InitButtons();
    // 4. The three animals by the rocks stand while the rocks stand.
    if (mAnimals.size() >= 3 && mItems.size() > kRockItem) {
        if (mItems[kRockItem]->mOpen != 0) {
            HideAnimatedObjects(mAnimals);
        } else {
            // A hidden animal comes back at the start of its animation; a visible one runs on
            // undisturbed.
            for (std::size_t i = 0; i < 3; ++i)
                if (mAnimals[i]->mVisible == 0) {
                    mAnimals[i]->Show();
                    mAnimals[i]->mTime = 0;
                    mAnimals[i]->mFrame = 0;
                }
        }
    }
    // What whole-game checks read: each level's button.
    std::string states;
    // One character per button in level order, so character n of the list, counted from 0, belongs
    // to button n.
    for (std::size_t b = 0; b < mButtons.size(); ++b)
        states += char('0' + mButtons[b]->mState);
    GameLog("Map buttons: %s", states.c_str());
}

// With 5 levels reached, buttons 0 to 4 take the cup of their result, button 5 becomes BUTTON_NEXT
// or BUTTON_NEEDS_UPGRADES and the rest are locked. Once the final clip has started, each button
// takes the first branch, whatever the reached level.
void Map::InitButtons()
{
    GameInfo* info = GameInfo::getSingletonPtr();
    const int reached = Reached();
    const bool finished = FinalClipStarted();
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
        MapButton* button = mButtons[i];
        const int b = int(i);
        if (b < reached || finished) {
            // LEVEL_PASS_NONE matches no cup and leaves the button's state as it was.
            const LevelPassType pass = info != nullptr ? info->GetLevelPass(b) : LEVEL_PASS_NONE;
            if (pass == LEVEL_PASS_NORMAL)
                button->mState = BUTTON_NORMAL_CUP;
            else if (pass == LEVEL_PASS_SILVER)
                button->mState = BUTTON_SILVER_CUP;
            else if (pass == LEVEL_PASS_GOLD)
                button->mState = BUTTON_GOLD_CUP;
        } else if (b == reached) {
            button->mState = AreLevelUpgradesMet(mMapSettings, std::uint32_t(b)) ? BUTTON_NEXT : BUTTON_NEEDS_UPGRADES;
        } else {
            button->mState = BUTTON_LOCKED;
        }
    }
}

void Map::SetMenuButtonsDisabled(bool disabled)
{
    // Recorded even without a container, because Update compares it with the window state and
    // would otherwise call this again in each frame while the two differ.
    mMenuDisabled = disabled;
    if (mMenuButtons == nullptr)
        return;
    mMenuButtons->SetDisabled(disabled);
    // Hover and press states from before the change must not stay behind on the buttons.
    ClearChildren(mMenuButtons);
}

void Map::SetEnabled(bool enabled)
{
    if (mMenuButtons != nullptr)
        SetMenuButtonsDisabled(!enabled);
    Blank::SetEnabled(enabled);
}

// Returns false just after the switch to the main menu, so that UpdateMainFrame runs the new
// screen in the same frame; the other ways out return true. Order matters: mouse states are
// renewed before clicks are looked up, and item functions see mAnimating before step 15 can end
// the animation.
bool Map::Update(Ravelin::Real dt)
{
    GameInfo* info = GameInfo::getSingletonPtr();
    const std::uint16_t reached = Reached();
    UpdateLoadError();

    // 1. The shop opens from two won levels.
    if (mMenuButtons != nullptr)
        if (Ravelin::GuiElement* shop = mMenuButtons->GetElement("MAP_SHOP"))
            shop->mDisabled = reached < 2;

    // 2. Every level gold.
    if (info != nullptr) {
        bool allGold = true;
        for (int i = 0; i < kLevelCount && allGold; ++i)
            allGold = info->GetLevelPass(i) == LEVEL_PASS_GOLD;
        if (allGold)
            if (AchievementSystem* achievements = _GetAchievementSystem())
                achievements->AddProgress(12, 1);
    }

    // 3.-4. The board and the next-level effect run also under the shop.
    mBoards->Update(dt);
    UpdateEffect(mNextLevelEffect, dt);

    // 5. The shop covers the map.
    if (ShopOpen()) {
        UpdateList(dt);
        return true;
    }

    // 6. Sky.
    if (mSky != nullptr)
        mSky->Update(dt);

    // 7. The menu buttons rest while a game window is open.
    const bool windowOpen = WindowOpen();
    // A map that is not enabled has its buttons off through SetEnabled, so the window state must
    // not turn them on again here.
    if (windowOpen != mMenuDisabled && IsEnabled())
        SetMenuButtonsDisabled(windowOpen);

    // 8. Level buttons.
    SeedFromTime();
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
        // An open window is passed as disabled, so a click inside it does not also press a level
        // button behind it.
        mButtons[i]->UpdateMouse(windowOpen);
        if (mButtons[i]->mState == BUTTON_GOLD_CUP && i < mCupEffects[0].size())
            UpdateCupEffect(mCupEffects[0][i], i, dt);
        else if (mButtons[i]->mState == BUTTON_SILVER_CUP && i < mCupEffects[1].size())
            UpdateCupEffect(mCupEffects[1][i], i, dt);
    }
    const int clicked = GetClickedButton();
    // True means that ClickButton chose the shop over a level window, and the rest of the map's
    // frame is dropped.
    if (clicked >= 0 && ClickButton(clicked))
        return true;

    // 9. Hints.
#ifdef MAP_HAS_HINTS
    if (!windowOpen)
        UpdateHints();
#endif

    // 10.-13. Sky again, butterflies, item functions, animals.
    if (mSky != nullptr)
        mSky->Update(dt);
    for (FlyBody* body : mButterflies.mBodies)
        if (body != nullptr)
            body->Update(dt);
    for (MapItem* item : mItems)
        if (item->mAddFunctional != FUNCTION_NONE)
            UpdateItemFunction(item->mAddFunctional, item->mOpen != 0, item->mAnimating != 0, dt);
    for (AnimatedObject* animal : mAnimals)
        if (animal != nullptr)
            animal->Update(dt);

    // 14. Water.
    for (Ravelin::Mesh* river : mRivers)
        if (river != nullptr)
            for (std::uint16_t r = 0; r < river->GetRows(); ++r)
                for (std::uint16_t c = 0; c < river->GetColumns(); ++c)
                    river->OffsetVertexUV(r, c, 0, -0.01f * dt);
    // At 0.006 per second the pond's texture takes about 167 s to move by its own height; the
    // rivers, at 0.01, take 100 s.
    if (mPond != nullptr)
        for (std::uint16_t r = 0; r < mPond->GetRows(); ++r)
            for (std::uint16_t c = 0; c < mPond->GetColumns(); ++c)
                mPond->OffsetVertexUV(r, c, 0, -0.006f * dt);

    // 15. Item animations.
    for (MapItem* item : mDrawItems) {
        if (item->mAnimating == 0)
            continue;
        // At the end mTime is pinned to mTimeEffect, so it does not run past the animation's
        // length. The negated comparisons also end an animation whose times are not numbers.
        item->mTime += dt;
        // An animation of no length (or none at all) is over at once.
        if (!(item->mTimeEffect > 0) || !(item->mTime <= item->mTimeEffect)) {
            item->mAnimating = 0;
            item->mTime = item->mTimeEffect;
        }
    }

    // 16. The menu buttons' click.
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* message = gui != nullptr ? gui->GetMessage() : nullptr;
    // Comparing the element found by name with the message itself turns away a button of the same
    // name from another container.
    if (message != nullptr && mMenuButtons != nullptr && mMenuButtons->GetElement(message->mName) == message) {
        if (message->mName == "MAP_SHOP") {
            PlayGameSound("click_button");
            OpenShop();
        } else if (message->mName == "MAP_MENU") {
            PlayGameSound("click_button");
            SetMenuButtonsDisabled(true);
            GameLog("MAP_MENU");
            if (Main* main = Main::getSingletonPtr())
                main->SetCurrent(SCREEN_MAINMENU);
            return false;
        }
    }
    return true;
}

bool Map::ShopOpen() const
{
#ifdef MAP_HAS_SHOP
    return mShop != nullptr && mShop->IsEnabled();
#else
    return false;
#endif
}

void Map::OpenShop()
{
#ifdef MAP_HAS_SHOP
    if (mShop != nullptr)
        mShop->SetEnabled(true);
#endif
}

// effect.first is a countdown. While it is 0 or more the effect rests; below 0 the burst is
// stepped until none of its emitters is active, and then a restart and a new delay prepare the
// next one.
void Map::UpdateCupEffect(CupEffect& effect, std::size_t index, Ravelin::Real dt)
{
    effect.first -= dt;
    if (effect.first >= 0 || effect.second == nullptr)
        return;
    UpdateEffect(effect.second, dt);
    for (Ravelin::BaseParticleSystem* emitter : effect.second->mEmitters)
        if (emitter != nullptr && emitter->IsActive())
            return;
    // The burst is over: the next one in 2 to 3 seconds, sooner for later buttons.
    effect.second->Restart();
    // index / 2 is a whole-number division. Button 0 divides by 60 and waits 2 to 2.98 s; button
    // 10 divides by 360 and waits 2 to 2.16 s.
    effect.first = Ravelin::Real(Ravelin::Rand() % 60) / (60.0f * Ravelin::Real(index / 2 + 1)) + 2.0f;
}

// Locked buttons get mouse states like the others, so they are sorted out here. -1 means no click.
int Map::GetClickedButton() const
{
    for (std::size_t i = 0; i < mButtons.size(); ++i)
        if (mButtons[i]->mMouseState == MOUSE_CLICKED && mButtons[i]->mState != BUTTON_LOCKED)
            return int(i);
    return -1;
}

// Returns true when the next level still lacks upgrades and the shop was asked for, false when it
// went on to a level window. It expects a button that is not locked, as GetClickedButton gives.
bool Map::ClickButton(int b)
{
    PlayGameSound("click_button");
    gMapLevelClicked.store(1);
    const int reached = Reached();
    // Checked anew and not taken from the button's state, which InitButtons set when the map was
    // entered; upgrades may have been bought since.
    if (b == reached && !AreLevelUpgradesMet(mMapSettings, std::uint32_t(b))) {
        OpenShop();
        return true;
    }
    Profile* profile = Profile::getSingletonPtr();
    const MapStoryGate* gate = FindStoryGate(b);
    // Without a profile the value is -1, which lies below the limit of each gate, so a gate's clip
    // then counts as due.
    const int lastClip = profile != nullptr ? profile->mLastClip : -1;
    int storyClip = -1;
    if (gate != nullptr && lastClip < gate->belowClip) {
        storyClip = gate->clip;
        if (ClipPlayer* clips = ClipPlayer::getSingletonPtr())
            clips->mNextLevel = gate->level;
    }
    GameGuiManager* windows = Windows();
    // The cast gives null when the window set holds another type under this id, as a test's own
    // set may; the click then goes on without it.
    auto* start = windows != nullptr ? dynamic_cast<StartNewLevelGui*>(windows->Get(GMT_START_LEVEL)) : nullptr;
    // Written on each click that gets this far, -1 included, so that a clip chosen by an earlier
    // click does not stay behind.
    if (start != nullptr)
        start->mStoryClip = storyClip;
    if (profile != nullptr)
        profile->mSelectedLevel = b;
    // A negative number means that there is no saved level. With one, the continue window opens in
    // place of the start window.
    const bool saved = profile != nullptr && profile->GetSavedLevelNumber() >= 0;
    if (!saved) {
        GameLog("_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) %i", b);
        if (start != nullptr)
            start->mLevelIndex = b;
        if (windows != nullptr)
            windows->SetCurrent(GMT_START_LEVEL);
    } else {
        if (windows != nullptr)
            if (auto* resume = dynamic_cast<ContinueLevelGui*>(windows->Get(GMT_CONTINUE_LEVEL)))
                resume->mLevelIndex = b;
        if (windows != nullptr)
            windows->SetCurrent(GMT_CONTINUE_LEVEL);
    }
    return false;
}

// Update calls this for each item with a function, drawn or not, so closed and still items have
// their effect as well.
void Map::UpdateItemFunction(std::uint16_t function, bool open, bool animating, Ravelin::Real dt)
{
    switch (function) {
    case FUNCTION_MILL:
        for (Ravelin::Mesh* sail : mMillSails)
            if (sail != nullptr)
                RotateMeshUV(sail, dt, 1.0f, 0.5f, 0.5f);
        // Hides the animals at positions 6 to 8 of mAnimals while the mill's item opens; the order
        // of that list must fit these numbers.
        if (open && animating)
            for (std::size_t i = 6; i <= 8; ++i)
                HideAnimatedObject(i, mAnimals);
        break;
    case FUNCTION_WHEEL:
        // The wheel turns against the sails and at half their rate, -0.5 to 1.0.
        // FUNCTION_WHEEL_TINTED has no case here, so the wheel it draws is turned by an item with
        // FUNCTION_WHEEL.
        if ((!open || animating) && mWheel != nullptr)
            RotateMeshUV(mWheel, dt, -0.5f, 0.5f, 0.5f);
        break;
    case FUNCTION_ANIMALS:
        // The animals wait until the item is closed and its animation is over.
        if (!open && !animating)
            ShowAnimatedObjects(mAnimals);
        break;
    default:
        break;
    }
}

// colour is the one DrawItems worked out for the item, alpha included, so the mill and the tinted
// wheel blink or fade together with their item.
void Map::DrawItemFunction(std::uint16_t function, bool open, const Ravelin::Colour& colour)
{
    switch (function) {
    case FUNCTION_MILL:
        for (Ravelin::Mesh* sail : mMillSails)
            if (sail != nullptr) {
                sail->SetColour(colour);
                sail->DrawAll(0, 0);
            }
        break;
    case FUNCTION_WHEEL_TINTED:
        if (mWheel != nullptr) {
            mWheel->SetColour(colour);
            mWheel->DrawAll(117, 290);
        }
        break;
    case FUNCTION_WHEEL:
        // DrawItems leaves out an item that is closed and still, so this case draws the wheel just
        // while its item is closing. White undoes a tint left by the case above, as both use the
        // same mesh.
        if (!open && mWheel != nullptr) {
            mWheel->SetColour(Ravelin::Colour(1, 1, 1, 1));
            mWheel->DrawAll(117, 290);
        }
        break;
    default:
        break;
    }
}

// Painted from back to front: the water lies under the background, the butterflies above the level
// buttons, and the menu, the boards and the error text come last. An open shop replaces the whole
// picture, error text included.
void Map::Draw()
{
    if (ShopOpen()) {
        DrawList();
        return;
    }
    if (mSky != nullptr)
        mSky->DrawTrack();
    for (Ravelin::Mesh* river : mRivers)
        if (river != nullptr)
            river->DrawAll(0, 0);
    if (mPond != nullptr)
        mPond->DrawAll(0, 0);
    if (mBackground != nullptr)
        mBackground->Draw(int(mBackground->mX), int(mBackground->mY));
    DrawItems();
    for (AnimatedObject* animal : mAnimals)
        if (animal != nullptr)
            animal->Draw();
    DrawButtons();
    FlyBody::Draw(mButterflies);
    if (mMenuButtons != nullptr)
        mMenuButtons->Draw();
    mBoards->Draw();
    DrawLoadError();
}

void Map::DrawItems()
{
    if (mItemIcons == nullptr)
        return;
    for (MapItem* item : mDrawItems) {
        // A closing item stays visible until its animation ends and then drops out here.
        if (item->mOpen == 0 && item->mAnimating == 0)
            continue;
        Ravelin::Colour c(1, 1, 1, 1);
        // An animation of no length counts as finished.
        const Ravelin::Real progress =
            item->mTimeEffect > 0 ? std::clamp(item->mTime / item->mTimeEffect, Ravelin::Real(0), Ravelin::Real(1)) : 1;
        bool plain = true;
        switch (item->mEffect) {
        case EFFECT_BLINK:
            c = mItemIcons->mColour;
            // |sin(8t)| rises from 0 to 1 and falls back within pi / 8, about 0.39 s, so the item
            // blinks some 2.5 times a second.
            if (item->mAnimating != 0)
                c.a = std::fabs(std::sin(8 * item->mTime));
            break;
        case EFFECT_WIPE:
            // Cut away from the top while the animation runs; a still item draws whole.
            if (item->mAnimating != 0) {
                plain = false;
                // With no frames, the count less 1 below would wrap to a huge size_t and let the
                // index through.
                if (mItemIcons->GetFrameCount() > 0) {
                    const std::uint16_t frame = std::uint16_t(std::min<std::size_t>(item->mIndex, mItemIcons->GetFrameCount() - 1));
                    const Ravelin::Rect source = mItemIcons->GetFrame(frame);
                    const Ravelin::Real w = source.right - source.left;
                    const Ravelin::Real h = source.bottom - source.top;
                    // With a height of 100 and a progress of 0.25 the clip starts 25 pixels below
                    // the top, so the lower 75 pixels are drawn.
                    const Ravelin::Rect clip(item->mPos.x, item->mPos.y + h * progress, item->mPos.x + w, item->mPos.y + h);
                    Ravelin::ClipAndDrawSprite(source, clip, mItemIcons, item->mPos.x, item->mPos.y);
                }
            }
            break;
        case EFFECT_FADE:
            c = mItemIcons->mColour;
            // A quarter of the way through, an opening item has alpha 0.25 and a closing one 0.75.
            if (item->mAnimating != 0)
                c.a = item->mOpen != 0 ? progress : 1 - progress;
            else
                c.a = 1;
            break;
        default:
            break;
        }
        if (plain) {
            mItemIcons->SetColour(c);
            DrawIconFrame(mItemIcons, item->mIndex, item->mPos);
        }
        if (item->mAddFunctional != FUNCTION_NONE)
            DrawItemFunction(item->mAddFunctional, item->mOpen != 0, c);
        // The items share one icon sprite, and blink and fade start from its mColour, so a colour
        // left by one item would carry over to the next.
        mItemIcons->SetColour(Ravelin::Colour(1, 1, 1, 1));
    }
}

void Map::DrawButtons()
{
    const int reached = Reached();
    const bool finished = FinalClipStarted();
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
        const MapButton* button = mButtons[i];
        if (button->mVisible == 0)
            continue;
        const bool locked = button->mState == BUTTON_LOCKED;
        const bool pressed = button->mMouseState == MOUSE_PRESSED && !locked;
        const bool highlighted = (button->mMouseState == MOUSE_HOVER || button->mMouseState == MOUSE_PRESSED) && !locked;
        const Ravelin::Vector2 at(button->mPos.x, button->mPos.y + (pressed ? 5.0f : 0.0f));
        // Drawn before the icon, so this effect lies beneath it; the cup effects come after the
        // icon and lie on top.
        if (int(i) == reached && !finished)
            DrawEffect(mNextLevelEffect, at);
        DrawIconFrame(mButtonIcons, button->GetFrame(), at);
        // BUTTON_NORMAL_CUP is not counted here and is highlighted with mButtonSelection, like a
        // button without a cup.
        const bool cup = button->mState == BUTTON_GOLD_CUP || button->mState == BUTTON_SILVER_CUP;
        if (button->mState == BUTTON_GOLD_CUP && i < mCupEffects[0].size())
            DrawEffect(mCupEffects[0][i].second, at);
        else if (button->mState == BUTTON_SILVER_CUP && i < mCupEffects[1].size())
            DrawEffect(mCupEffects[1][i].second, at);
        if (highlighted)
            if (Ravelin::Sprite* selection = cup ? mCupSelection : mButtonSelection)
                selection->Draw(int(at.x), int(at.y));
    }
}

// A wrong index is reported and gives null, so callers have to test the result.
MapItem* Map::GetItem(std::size_t index)
{
    if (index >= mItems.size()) {
        RAVELIN_REPORT_AT("Game.exe", __FILE__, __LINE__, "Wrong map item index!");
        return nullptr;
    }
    return mItems[index];
}

// The scenery before the first win: everything closed except the rocks and the tree, which start
// open and are closed by progress.
void Map::ResetItems()
{
    for (MapItem* item : mItems) {
        item->mTime = 0;
        item->mOpen = 0;
        item->mAnimating = 0;
    }
    for (std::size_t index : { std::size_t(kRockItem), std::size_t(kTreeItem) })
        if (MapItem* item = GetItem(index)) {
            item->mOpen = 1;
            item->mAnimating = 0;
        }
}

// Gives the scenery of the won levels its final state at once, without animation. Items of later
// levels are not touched, so a full rebuild needs ResetItems first. A negative sceneryItem means
// that the level has none.
void Map::OpenReachedItems()
{
    // The won levels: the next level's item opens when it is won.
    const std::uint32_t reached = Reached();
    for (std::uint32_t level = 0; level < reached; ++level) {
        const std::int32_t scenery = mMapSettings.GetItem(level).sceneryItem;
        if (scenery < 0)
            continue;
        if (MapItem* item = GetItem(std::size_t(scenery))) {
            item->mTime = 0;
            item->mAnimating = 0;
            item->mOpen = (scenery == kTreeItem || scenery == kRockItem) ? 0 : 1;
        }
    }
}

// reached is the count after the win, so the level just won is reached - 1: for 5, the settings of
// level 4 name the item. At 0 nothing has been won, and the boards stay as they are too.
void Map::OnLevelReached(std::uint16_t reached)
{
    if (reached == 0)
        return;
    const std::int32_t scenery = mMapSettings.GetItem(std::uint32_t(reached - 1)).sceneryItem;
    if (scenery >= 0)
        if (MapItem* item = GetItem(std::size_t(scenery))) {
            item->mTime = 0;
            // Flipping suits both kinds of item: the rocks and the tree go from open to closed,
            // the others from closed to open. A second call for the same win would flip the item
            // back, so a win must be reported once.
            item->mOpen = item->mOpen != 0 ? 0 : 1;
            item->mAnimating = item->mAnimating != 0 ? 0 : 1;
        }
    // The board of the new reached level: the old one hidden, the new one shown and advanced once.
    mBoards->Advance(reached, mMapSettings.mProgressStartLevel, mMapSettings.mProgressSwapLevel);
}

void Map::SaveBoards(SaveWriter& file)
{
    mBoards->Save(file);
}

bool Map::LoadBoards(SaveReader* file)
{
    // Having no reader is not an error: the boards start afresh and the result is true.
    if (file == nullptr) {
        mBoards->Reset();
        return true;
    }
    return mBoards->Load(*file);
}

void Map::UpdateLoadError()
{
    // A level that could not be loaded is named until the next click.
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    // Update calls this ahead of its shop test, so a click clears the message even while the shop
    // covers the map. Level 0 stands for no error.
    if (input != nullptr && input->LeftClicked())
        if (Game* game = Game::getSingletonPtr(); game != nullptr && game->mLoadErrorLevel != 0)
            game->mLoadErrorLevel = 0;
}

void Map::DrawLoadError()
{
    Game* game = Game::getSingletonPtr();
    if (game == nullptr || game->mLoadErrorLevel == 0)
        return;
    Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr();
    Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr();
    if (locale == nullptr || fonts == nullptr)
        return;
    std::u16string text = locale->getStringByNameAsUtf16("LEVEL_LOAD_ERROR");
    const std::string number = std::to_string(game->mLoadErrorLevel);
    // The first %d, two characters long, gives way to the number: level 12 puts in u"12". Its
    // digits are plain ASCII, so each char widens directly to UTF-16. A text without %d is drawn
    // as it stands.
    if (const std::size_t at = text.find(u"%d"); at != std::u16string::npos)
        text.replace(at, 2, std::u16string(number.begin(), number.end()));
    if (Ravelin::Font* font = fonts->GetFont("font01.fnt"))
        font->DrawLine(Ravelin::Rect(0, 700, 1024, 740), text, Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_VCENTER,
                       Ravelin::Colour(1, 0.9f, 0.6f, 1), 1.0f);
}
