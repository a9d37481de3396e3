/*
 * Runs the map's upgrade shop: it reads the slots from a Lua data file, prices them from the cost
 * table, sells upgrades against the purse and draws the result. A slot's position in the item list
 * ties everything together, since it gives the cost code, the button name and the caption name.
 * Load builds the items and must come before use. RefreshButtons derives each slot's points and
 * state from the cost table and the profile, Update handles locks, hover hints and clicks, and
 * Draw turns the states into frames and button flags. Two separate locks, one for the tutorial and
 * one for a purchase, share the one gui.
 */
#include "Map/MapShopGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "Game/AchievementSystem.h"
#include "Game/Education.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/TableCost.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiGeometry.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Util/GameSound.h"
#include "Main/Main.h"
#include "Map/Map.h"
#include "Map/MapHints.h"
#include "MapSettings.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/AniMeshContainer.h"
#include "Util/HintManager.h"

#include <algorithm>
#include <cstdint>

namespace {

// Ties a slot to its record in the cost table (code) and to the middle part of its hover hint's
// name (name). Two slots may share a name, as 130 and 131 do, and then they share their hints too.
struct Slot {
    std::uint8_t code;
    const char* name;
};

// Slot order is the order of "MapShopData" and of the gui's buttons.
constexpr Slot kSlots[MapShopGui::kSlotCount] = {
    { 132, "Gardener" }, { 10, "Storehouse" }, { 130, "ShopBox" }, { 17, "Shop" },
    { 131, "ShopBox" }, { 50, "OilB" }, { 133, "Boy" }, { 30, "Juicer" },
    { 34, "TomatoB" }, { 26, "Mill" }, { 46, "Bakery" }, { 62, "Packing" },
    { 134, "Fairy" }, { 58, "DoughB" }, { 42, "Confectionery" }, { 66, "FriedPotatoes" },
    { 38, "Roaster" }, { 54, "SandwichB" }, { 5, "Garden" }, { 14, "Waterwell" },
    { 1, "Rope" }, { 138, "Cage" },
};

// Must stay the position of code 1 in kSlots: the hover hint's name is chosen by this index, while
// the rope's price and caption go by the code.
constexpr int kRopeSlot = 20;
constexpr std::uint8_t kRopeCode = 1;
// The first price shown, carried on to slots that set none of their own.
constexpr std::int64_t kFirstPrice = 111;

// Widening char by char is enough here because to_string yields only ASCII digits and a minus
// sign.
std::u16string Decimal(std::int64_t value)
{
    std::u16string text;
    for (char c : std::to_string(value))
        text += char16_t(c);
    return text;
}

Ravelin::AnimatedSprite* AnimatedFrom(Ravelin::SpriteManager* sprites, const char* table)
{
    return sprites != nullptr ? sprites->CreateAnimatedSpriteFromFile(MapShopGui::kDataFile, table) : nullptr;
}

// The frame, clamped to the sprite's last one; -1 when it has none.
int Clamped(const Ravelin::AnimatedSprite* sprite, int frame)
{
    // The empty case has to leave first: with no frames the upper bound below would be -1, and
    // std::clamp needs a lower bound no greater than the upper one.
    if (sprite == nullptr || sprite->GetFrameCount() == 0)
        return -1;
    return std::clamp(frame, 0, int(sprite->GetFrameCount()) - 1);
}

// A frame number out of range is not skipped but drawn as the nearest one, so with 4 frames both 7
// and 3 draw frame 3. Nothing is drawn only when the sprite is null or has no frames.
void DrawFrame(Ravelin::AnimatedSprite* sprite, int frame, float x, float y)
{
    const int f = Clamped(sprite, frame);
    if (f >= 0)
        sprite->DrawFrameAt(Ravelin::Vector2(x, y), std::uint16_t(f));
}

EducationManager* Tutorials()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->mTutorial : nullptr;
}

} // namespace

MapShopGui::MapShopGui() = default;

// The items are held by raw pointers that belong to this object, so they and the arrow are
// released here.
MapShopGui::~MapShopGui()
{
    ClearItems();
    DeleteAniMeshContainer(mHintArrow);
}

void MapShopGui::ClearItems()
{
    for (MapShopItem* item : mItems)
        delete item;
    mItems.clear();
}

// Returns 0 for an index outside the slots; no slot uses that code, and RefreshButtons takes it as
// "not for sale".
std::uint8_t MapShopGui::IndexToId(int index)
{
    if (index < 0 || index >= kSlotCount) {
        GameLog("Unknow index! - %i", index);
        return 0;
    }
    return kSlots[index].code;
}

// The result can be used as a slot index in every case, because an unknown code is logged and
// answered with slot 0.
int MapShopGui::IdToIndex(int code)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (kSlots[i].code == code)
            return i;
    GameLog("Unknow id! - %i", code);
    return 0;
}

// An unknown code gives back the message itself as the name, so the result is never empty.
std::string MapShopGui::GetBuildingName(int code)
{
    for (const Slot& slot : kSlots)
        if (slot.code == code)
            return slot.name;
    GameLog("Name not found ! (MapShopGui)");
    return "Name not found ! (MapShopGui)";
}

// Points are part of the name, so each step of an upgrade has a hint of its own: slot 7 with 2
// points asks for "HintJuicer2", the rope with 1 point for "RopeUpgradeHint1". The index must lie
// within mItems.
std::string MapShopGui::HoverHintName(std::size_t i) const
{
    const MapShopItem* item = mItems[i];
    if (int(i) == kRopeSlot)
        return "RopeUpgradeHint" + std::to_string(item->mPoints);
    return "Hint" + GetBuildingName(IndexToId(int(i))) + std::to_string(item->mPoints);
}

// The target passed on is the level the next purchase would reach. A bought record at level 1 asks
// for level 2; one not yet bought asks for the level it already has, as its first purchase does
// not raise the level.
std::int64_t MapShopGui::NextPrice(std::size_t i) const
{
    const TableCost* table = TableCost::getSingletonPtr();
    CostEntry entry;
    if (table == nullptr || !table->GetCost(IndexToId(int(i)), entry))
        return 0;
    return UpgradePriceLeft(entry, entry.bought != 0 ? std::int32_t(entry.level) + 1 : std::int32_t(entry.level));
}

// Called every frame while a hint is wanted, so the text is refreshed each time but the log is
// written only when the number changes.
void MapShopGui::FillStarsMissing(const std::string& hintName, std::int64_t price)
{
    Main* main = Main::getSingletonPtr();
    Hint* hint = main != nullptr && main->mHintManager != nullptr ? main->mHintManager->Find(hintName) : nullptr;
    if (hint == nullptr || hint->mTexts.count("starsMissing") == 0)
        return;
    const std::int64_t missing = MapHints::FillStarsMissing(*hint, price);
    const auto logged = mStarsLogged.find(hintName);
    if (logged != mStarsLogged.end() && logged->second == missing)
        return;
    // Zero is stored as well, though it is not logged. A run of 5, 0, 5 missing stars therefore
    // logs the second 5 again.
    mStarsLogged[hintName] = missing;
    if (missing > 0)
        GameLog("MapShopGui hint %s: %lld stars missing", hintName.c_str(), static_cast<long long>(missing));
}

// Settings given to the shop directly win over those of the map screen. The result is null when
// neither exists, and callers have to check for it.
const MapSettings* MapShopGui::Settings() const
{
    if (mSettings != nullptr)
        return mSettings;
    Main* main = Main::getSingletonPtr();
    const Map* map = main != nullptr ? dynamic_cast<const Map*>(main->Find("Map")) : nullptr;
    return map != nullptr ? &map->mMapSettings : nullptr;
}

// The reached level is used directly as the index of the next level's settings. Without settings
// or a profile nothing counts as lacking, so the arrow stands still.
bool MapShopGui::NextLevelLacksUpgrade() const
{
    const GameInfo* info = GameInfo::getSingletonPtr();
    const MapSettings* settings = Settings();
    if (settings == nullptr || info == nullptr)
        return false;
    return !AreLevelUpgradesMet(*settings, info->GetReachedLevel());
}

// True only while a tutorial is present, enabled, active and runnable, and its current event has a
// start time; -1 marks an event without one, which leaves the shop usable. The order of the tests
// matters, as the event is read only from a runnable tutorial.
bool MapShopGui::TutorialHoldsInput()
{
    const EducationManager* tutorials = Tutorials();
    if (tutorials == nullptr || tutorials->mEducation == nullptr || tutorials->mEnabled == 0
        || tutorials->mEducation->mActive == 0 || !tutorials->mEducation->IsRunnable())
        return false;
    return tutorials->mEducation->GetCurrentEvent().startTime != -1;
}

// May run again: the old arrow and items are released before new ones are made. The closing
// RefreshButtons needs both the items and the gui in place.
void MapShopGui::Load()
{
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    DeleteAniMeshContainer(mHintArrow);
    mHintArrow = new AniMeshContainer();
    LoadHintArrow(mHintArrow);
    if (sprites != nullptr) {
        mBackground = sprites->CreateSpriteFromFile(kDataFile, "background");
        mCheck = sprites->CreateSpriteFromFile(kDataFile, "check");
    }
    if (Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr())
        mGui = gui->CreateContainer(kDataFile, "gui", gui);
    mIcons = AnimatedFrom(sprites, "icons");
    mMounts = AnimatedFrom(sprites, "mounts");
    mDots = AnimatedFrom(sprites, "dots");
    mStars = AnimatedFrom(sprites, "stars");
    if (sprites != nullptr) {
        mEmpty = sprites->CreateSprite("empty");
        if (mEmpty != nullptr)
            mEmpty->SetColour(0, 0, 0, 0.3f);
    }

    ClearItems();
    {
        // The script lives only in this block, so everything needed from it is copied into members
        // before the block ends.
        Ravelin::LuaScript script;
        script.DoFile(kDataFile, true);
        lua_State* state = script.GetState();
        Ravelin::LuaStackGuard guard(state);
        // The order is fixed by Update, which picks the caption from mRopeTexts by the rope's
        // level, 0 to 3.
        static const char* const kRopeKeys[4] = { "RopeText", "RopeLadderText", "WoodenLadderText", "TeleportText" };
        for (int k = 0; k < 4; ++k) {
            Ravelin::LuaStackGuard one(state);
            Ravelin::LuaObject value = script.GetGlobal(kRopeKeys[k]);
            if (value.IsString())
                Ravelin::ReadString(value, mRopeTexts[k]);
        }
        Ravelin::LuaObject data = script.GetGlobal("MapShopData");
        // Items are appended in table order, and that position becomes the slot index. Reordering
        // the data without kSlots would sell one building under another's picture.
        Ravelin::ForEachTable(data, [this](Ravelin::LuaObject& entry) {
            auto* item = new MapShopItem();
            {
                // The guard takes the "Pos" value off the Lua stack again before the other fields
                // of the entry are read.
                Ravelin::LuaStackGuard one(entry.GetState());
                Ravelin::LuaObject pos = entry.GetField("Pos");
                pos.GetFloats2(item->mPos.x, item->mPos.y);
            }
            Ravelin::ReadInteger(entry, "Index", item->mIndex);
            Ravelin::ReadInteger(entry, "MaxPoints", item->mMaxPoints);
            mItems.push_back(item);
        }, "MapShopData");
    }
    // Slots past the last priced one are kept, but IndexToId gives them code 0, so they stay
    // unavailable and are not drawn.
    if (mItems.size() > std::size_t(kSlotCount))
        GameLog("%s: %u slots, the shop prices %d", kDataFile, unsigned(mItems.size()), kSlotCount);
    // The first mount frame stands for all of them; Draw uses its size to centre the icons and the
    // check mark.
    if (mMounts != nullptr && mMounts->GetFrameCount() > 0) {
        const Ravelin::Rect frame = mMounts->GetFrame(0);
        mMountSize[0] = Ravelin::NumberToInteger<std::uint16_t>(frame.right - frame.left, 0);
        mMountSize[1] = Ravelin::NumberToInteger<std::uint16_t>(frame.bottom - frame.top, 0);
    }
    RefreshButtons();
}

// Captions count from 1 while slots and buttons count from 0, so slot 0 has "CAPTION_1" and
// "button0". They stay hidden until Draw shows those of the available slots.
void MapShopGui::Init()
{
    if (mGui != nullptr)
        for (std::size_t b = 0; b < mItems.size(); ++b)
            if (Ravelin::GuiElement* caption = mGui->GetElement("CAPTION_" + std::to_string(b + 1)))
                caption->mVisible = false;
    RefreshButtons();
    SetEnabled(false);
}

void MapShopGui::SetEnabled(bool en)
{
    // Has to come before the base class call, which changes the state it is compared with.
    if (en != IsEnabled())
        GameLog("MapShopGui %s", en ? "opened" : "closed");
    Blank::SetEnabled(en);
    // Called by the map before the shop is loaded.
    if (mGui == nullptr)
        return;
    mGui->SetDisabled(!en);
    // The gui has just been set to the wanted state, so locks from an earlier opening are dropped.
    // A lock left over would make Update enable the gui again after it was closed.
    mTutorialLocked = 0;
    mGuiLocked = 0;

    EducationManager* tutorials = Tutorials();
    if (tutorials == nullptr)
        return;
    const GameInfo* info = GameInfo::getSingletonPtr();
    CostEntry rope;
    const TableCost* table = TableCost::getSingletonPtr();
    // The record is read only if the table has one; without a table or record the rope counts as
    // not bought.
    const bool ropeBought = table != nullptr && table->GetCost(kRopeCode, rope) && rope.bought != 0;
    // The shop lesson runs only on opening, at reached level 2 and with the rope still unbought.
    // Every other call, closing included, clears the running tutorial.
    if (en && info != nullptr && info->GetReachedLevel() == 2 && !ropeBought)
        tutorials->Start("Educationshop.lua", SCREEN_MAP, false);
    else
        tutorials->Clear();
    // Looked up after Start or Clear, since those may have changed which lesson is present.
    if (tutorials->mEducation != nullptr) {
        tutorials->mEducation->mActive = en ? 1 : 0;
        if (!en)
            if (Main* main = Main::getSingletonPtr(); main != nullptr && main->mHintManager != nullptr)
                main->mHintManager->HideCurrent();
    }
}

// Recomputes every slot from the cost table, the reached level and the purse, so it must run after
// any of them changes. It writes only item states and button texts; showing, hiding and disabling
// the buttons is left to Draw.
void MapShopGui::RefreshButtons()
{
    const GameInfo* info = GameInfo::getSingletonPtr();
    const TableCost* table = TableCost::getSingletonPtr();
    const std::int64_t money = info != nullptr ? info->GetMoney() : 0;
    const std::uint16_t reached = info != nullptr ? info->GetReachedLevel() : 0;
    std::int64_t price = kFirstPrice;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        MapShopItem* item = mItems[i];
        CostEntry entry;
        const std::uint8_t code = IndexToId(int(i));
        const bool known = code != 0 && table != nullptr && table->GetCost(code, entry);
        // The order of the test matters: the record's fields mean something only when the lookup
        // succeeded.
        if (!known || entry.openLevel > reached) {
            item->mPoints = 0;
            item->mState = SHOP_UNAVAILABLE;
        } else if (entry.bought != 0) {
            // For a bought record the next price sits at level + 1, as entry 0 was the first
            // purchase. At level 1 the price shown is prices[2].
            const std::size_t next = std::size_t(entry.level) + 1;
            if (next < entry.prices.size())
                price = entry.prices[next].first;
            // The first purchase counts as a point: a bought record at level 0 has 1 point, at
            // level 2 it has 3. When this would pass the slot's maximum, the points keep their
            // earlier value.
            if (next <= item->mMaxPoints)
                item->mPoints = std::uint16_t(next);
            // At the record's top nothing more can be bought, whatever the slot's points say.
            if (item->mPoints == item->mMaxPoints || entry.level >= entry.maxLevel)
                item->mState = SHOP_COMPLETE;
            else
                item->mState = item->mPoints != 0 ? SHOP_UPGRADABLE : SHOP_BUYABLE;
        } else {
            item->mPoints = 0;
            item->mState = SHOP_BUYABLE;
            if (!entry.prices.empty())
                price = entry.prices[0].first;
        }
        if (mGui != nullptr)
            if (auto* button = dynamic_cast<Ravelin::GuiButton*>(mGui->GetElement("button" + std::to_string(i))))
                button->SetText(Decimal(price));
        // Done last because it needs the slot's final price. A price equal to the purse is still
        // affordable: 300 against 300 stays buyable, 301 does not. Complete and unavailable slots
        // keep their state, since they have nothing to sell.
        if (item->mState != SHOP_COMPLETE && item->mState != SHOP_UNAVAILABLE && price > money)
            item->mState = SHOP_TOO_DEAR;
    }
}

// Performs one purchase: the first one sets the bought flag and leaves the level alone, later ones
// raise the level by one. The price is not compared with the purse here; that is done by
// RefreshButtons, whose "too dear" state makes Draw disable the button.
void MapShopGui::Buy(std::size_t i)
{
    TableCost* table = TableCost::getSingletonPtr();
    GameInfo* info = GameInfo::getSingletonPtr();
    CostEntry* record = table != nullptr ? table->FindCost(IndexToId(int(i))) : nullptr;
    if (record == nullptr || info == nullptr)
        return;
    std::int64_t price = 0;
    if (record->bought == 0) {
        // Leaves before the record is touched, so a slot without prices is not marked as bought.
        if (record->prices.empty())
            return;
        record->bought = 1;
        price = record->prices[0].first;
    } else {
        const std::size_t next = std::size_t(record->level) + 1;
        // Both limits are checked, as the price list may be shorter than the top level; either one
        // ends the purchase with record and purse unchanged.
        if (next > record->maxLevel || next >= record->prices.size()) {
            GameLog("MapShopGui: %s is at its top level", GetBuildingName(IndexToId(int(i))).c_str());
            return;
        }
        price = record->prices[next].first;
        record->level = std::uint16_t(next);
    }
    // Counted in 64 bits and held between 0 and INT32_MAX before it is narrowed: 500 less 300
    // leaves 200, and a price above the purse leaves 0 instead of a negative sum.
    const std::int64_t left = std::max<std::int64_t>(0, std::int64_t(info->GetMoney()) - price);
    info->SetMoney(std::int32_t(std::min<std::int64_t>(left, INT32_MAX)));
    GameLog("MapShopGui bought %s: level %u, money %d", GetBuildingName(IndexToId(int(i))).c_str(),
        unsigned(record->level), int(info->GetMoney()));

    // Looks at the whole cost table, not just the slot bought, so one record below its top level
    // is enough to hold back the achievement.
    bool allTop = true;
    for (const auto& [code, entry] : table->GetEntries())
        if (entry.level < entry.maxLevel)
            allTop = false;
    if (allTop)
        if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
            achievements->AddProgress(0, 1);

    // Blocks further clicks until Update finds that the reward window is not the current one. That
    // test comes before the click handling, so the lock lasts at least until the next frame.
    mGuiLocked = 1;
    if (mGui != nullptr)
        mGui->SetDisabled(true);
    RefreshButtons();
}

// Returns false only in the frame in which the OK button closes the shop, otherwise true. Locks
// are settled first, then the hints, then the click; the purse text comes after the click so that
// a purchase shows at once.
bool MapShopGui::Update(Ravelin::Real dt)
{
    Main* main = Main::getSingletonPtr();
    // 1. The tutorial's timed steps hold the shop; only this lock is lifted when they end.
    if (mGui != nullptr) {
        if (TutorialHoldsInput()) {
            // The gui is disabled once, when the hold begins, and the flag remembers that this
            // lock did it.
            if (mTutorialLocked == 0) {
                mGui->SetDisabled(true);
                mTutorialLocked = 1;
            }
        } else if (mTutorialLocked != 0) {
            mTutorialLocked = 0;
            // If a purchase lock is still on, the gui stays disabled, and the block below enables
            // it when that lock ends.
            if (mGuiLocked == 0)
                mGui->SetDisabled(false);
        }
    }

    // 2. The purchase lock holds while the reward pop-up is open; the hover hints wait too.
    const GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    // With no window manager, no reward can be open, so the lock is lifted and hints are shown.
    if (windows == nullptr || windows->GetCurrentId() != GMT_REWARD) {
        if (mGuiLocked != 0) {
            mGuiLocked = 0;
            if (mGui != nullptr && mTutorialLocked == 0)
                mGui->SetDisabled(false);
        }
        HintManager* hints = main != nullptr ? main->mHintManager : nullptr;
        const Ravelin::Vector2 mouse = Ravelin::GuiMousePosition();
        for (std::size_t i = 0; i < mItems.size() && hints != nullptr; ++i) {
            const MapShopItem* item = mItems[i];
            // Hints describe the next purchase, so slots that are closed or already at full points
            // have none.
            if (item->mState == SHOP_UNAVAILABLE || item->mPoints == item->mMaxPoints)
                continue;
            // The hover area is 150 wide and 113 high, and the hint is placed at its centre: for a
            // slot at (100, 200) it spans y 203 to 316, and the hint goes to (175, 259.5).
            const Ravelin::Rect box(item->mPos.x, item->mPos.y + 3, item->mPos.x + 150, item->mPos.y + 116);
            if (Ravelin::PointInRect(mouse, box)) {
                // The text is filled in before the hint is requested, so it already has this
                // frame's number when shown.
                FillStarsMissing(HoverHintName(i), NextPrice(i));
                hints->Show(HoverHintName(i), 1, Ravelin::Vector2(item->mPos.x + 75, item->mPos.y + 59.5f));
            }
        }
    }

    // The tutorial's tips that point at what the next level needs say what the purse lacks.
    if (const EducationManager* tutorials = Tutorials();
        tutorials != nullptr && tutorials->mEducation != nullptr && tutorials->mEducation->IsRunnable()) {
        // Here the price covers everything the next level requires, whereas a hovered slot counts
        // only its own next step.
        const GameInfo* info = GameInfo::getSingletonPtr();
        const MapSettings* settings = Settings();
        if (info != nullptr && settings != nullptr)
            FillStarsMissing(tutorials->mEducation->GetCurrentEvent().hintName,
                             LevelUpgradesPrice(*settings, info->GetReachedLevel()));
    }

    // 3. The rope's caption names what its next point buys.
    if (mGui != nullptr)
        if (auto* caption = dynamic_cast<Ravelin::GuiText*>(mGui->GetElement("CAPTION_21"))) {
            CostEntry rope;
            const TableCost* table = TableCost::getSingletonPtr();
            if (table != nullptr && table->GetCost(kRopeCode, rope)) {
                if (rope.bought == 0)
                    caption->mCaption = mRopeTexts[0];
                else if (rope.level <= 3)
                    caption->mCaption = mRopeTexts[rope.level];
                else
                    GameLog("!!! Ошибка индекса MapShopGui::SetEnabled(bool en) ");
            }
        }

    // 4. The click of this frame.
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    // Finding the name is not enough: the pointers must match too, so an element of the same name
    // in another window is not taken for one of the shop's.
    if (clicked != nullptr && mGui != nullptr && mGui->GetElement(clicked->mName) == clicked) {
        if (clicked->mName == "MAP_SHOP_OK") {
            PlayGameSound("click_button");
            if (main != nullptr)
                if (Blank* map = main->Find("Map"))
                    map->Init();
            // The map's Init has run by now, and the rest of the frame, purse and arrow included,
            // is skipped.
            SetEnabled(false);
            return false;
        }
        for (std::size_t i = 0; i < mItems.size(); ++i)
            if (clicked->mName == "button" + std::to_string(i)) {
                PlayGameSound("click_button");
                Buy(i);
                break;
            }
    }

    // 5. The purse.
    if (mGui != nullptr)
        if (auto* purse = dynamic_cast<Ravelin::GuiText*>(mGui->GetElement("MAP_SHOP_MONEY"))) {
            const GameInfo* info = GameInfo::getSingletonPtr();
            purse->mText = Decimal(info != nullptr ? info->GetMoney() : 0);
        }

    // 6. The arrow moves while the next level still lacks something.
    if (NextLevelLacksUpgrade())
        UpdateAniMeshContainer(mHintArrow, dt);
    return true;
}

// Paints from back to front: background, slots, gui, arrows, then the dimming. It also sets the
// visible and disabled flags of captions and buttons, so a new slot state reaches the gui only
// when this runs.
void MapShopGui::Draw()
{
    if (mBackground != nullptr)
        mBackground->Draw(0, 0);
    const float w = mMountSize[0];
    const float h = mMountSize[1];
    for (std::size_t b = 0; b < mItems.size(); ++b) {
        const MapShopItem* item = mItems[b];
        const float x = item->mPos.x;
        const float y = item->mPos.y;
        Ravelin::GuiElement* caption = mGui != nullptr ? mGui->GetElement("CAPTION_" + std::to_string(b + 1)) : nullptr;
        Ravelin::GuiElement* button = mGui != nullptr ? mGui->GetElement("button" + std::to_string(b)) : nullptr;
        if (caption != nullptr)
            caption->mVisible = true;
        // Frame numbers for the sprite sheets. Dots come in pairs, with the empty one at `dot` and
        // the filled one at `dot + 1`.
        int mount = 0, dot = 0, plate = 0;
        switch (item->mState) {
        case SHOP_BUYABLE:
        case SHOP_UPGRADABLE:
            mount = 1, dot = 2, plate = 1;
            if (button != nullptr)
                button->mDisabled = false, button->mVisible = true;
            break;
        case SHOP_COMPLETE:
            // The plate value is not used for a complete slot, which gets the check mark instead
            // of the stars.
            mount = 2, dot = 2, plate = -1;
            if (button != nullptr)
                button->mVisible = false;
            break;
        case SHOP_TOO_DEAR:
            mount = 0, dot = 0, plate = 0;
            if (button != nullptr)
                button->mDisabled = true, button->mVisible = true;
            break;
        default:
            if (caption != nullptr)
                caption->mVisible = false;
            if (button != nullptr)
                button->mVisible = false, button->mDisabled = true;
            // Skips all drawing for the slot, so an unavailable one shows only the background.
            continue;
        }
        DrawFrame(mMounts, mount, x, y);

        const float ix = x + w / 2 - 60;
        const float iy = y + h / 2 - 40;
        if (mIcons != nullptr) {
            // Not bought yet: the first picture at half opacity. After that each point moves one
            // frame on, so index 4 with 3 points draws frame 6.
            if (item->mPoints == 0) {
                mIcons->SetColour(1, 1, 1, 0.5f);
                DrawFrame(mIcons, item->mIndex, ix, iy);
            } else {
                mIcons->SetColour(1, 1, 1, 1);
                DrawFrame(mIcons, item->mIndex + item->mPoints - 1, ix, iy);
            }
            // The colour belongs to the sprite shared by all slots, so it is put back to full
            // before anything else draws with it.
            mIcons->SetColour(1, 1, 1, 1);
        }

        // Dots are stacked upwards, 13 apart, around a middle that depends on their number: with 3
        // points they lie at y + 84.5, 71.5 and 58.5. The filled ones are then drawn over the
        // lowest places.
        for (int k = 0; k < item->mMaxPoints; ++k)
            DrawFrame(mDots, dot, x + 125, y + 65 + 6.5f * item->mMaxPoints - 13.0f * k);
        for (int k = 0; k < item->mPoints && k < item->mMaxPoints; ++k)
            DrawFrame(mDots, dot + 1, x + 125, y + 65 + 6.5f * item->mMaxPoints - 13.0f * k);

        if (item->mState == SHOP_COMPLETE) {
            if (mCheck != nullptr)
                mCheck->Draw(int(x + mMountSize[0] / 2), int(y + 132));
        } else {
            DrawFrame(mStars, plate, x + 10, y + 113);
        }
    }
    if (mGui != nullptr)
        mGui->Draw();

    // The arrow points at each slot the next level still needs.
    const GameInfo* info = GameInfo::getSingletonPtr();
    const MapSettings* settings = Settings();
    if (settings != nullptr && info != nullptr && mHintArrow != nullptr) {
        // Fetched anew each frame, so the arrows follow the reached level, and one disappears as
        // soon as its upgrade is met.
        const MapSettingItem& next = settings->GetItem(info->GetReachedLevel());
        for (const MapShopUpgrade& upgrade : next.shopItems) {
            if (IsUpgradeMet(upgrade))
                continue;
            const int k = IdToIndex(upgrade.id);
            // Six slots to a row, 153 apart across and 154 down: slot 8 is column 2, row 1, at
            // (403, 272). The last two slots stand two columns further right, which adds 306, so
            // slot 20 lands at (709, 580).
            const int column = k % 6;
            const int row = k / 6;
            Ravelin::Vector2 anchor;
            if (k < 20)
                anchor = Ravelin::Vector2(97.0f + 153 * column, 118.0f + 154 * row);
            else if (k < kSlotCount)
                anchor = Ravelin::Vector2(403.0f + 153 * column, 118.0f + 154 * row);
            else
                GameLog("!!! Ошибка index>=22");
            DrawAniMeshContainerAt(mHintArrow, anchor);
        }
    }

    // Drawn last so that the translucent black from Load darkens the whole 1024 by 768 screen, gui
    // and arrows included, while the tutorial holds the input.
    if (mTutorialLocked != 0 && mEmpty != nullptr)
        mEmpty->DrawScale(0, 0, 1024, 768);
}
