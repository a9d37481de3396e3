/*
 * Picks the one hint bubble the world map shows in a frame, fills it with the data of a level and
 * asks the hint manager to show it. Load reads the icon, offset, title and bar tables from Lua
 * into the map's own members, and has to run before the lookups. Each frame Map::UpdateHints
 * copies the button states, Choose turns them into a hint name, position and level, and Fill
 * writes the texts and pictures before Show is called. The title and icon lookups go through one
 * static upgrade table, which the map's own getters share.
 */
#include "Map/MapHints.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/TableCost.h"
#include "Log/Assert.h"
#include "Main/Main.h"
#include "Map/Map.h"
#include "Map/MapShopGui.h"
#include "MapSettings.h"
#include "Profile.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Util/HintManager.h"

#include <algorithm>
#include <cstdio>

namespace {

// Ties an upgrade code to positions in the loaded lists: title indexes the hint titles, firstIcon
// indexes both the icon frames and the hint offsets. Reordering those lists in the data means
// changing these numbers too.
struct UpgradeRow {
    std::int32_t code;
    std::int32_t title; // -1: the rope's title follows the level
    std::int32_t firstIcon;
};

// An upgrade's icons lie in a row from firstIcon: code 10 starts at 12 and the next row at 16, so
// its upgrades 0 to 3 use 12 to 15. Codes 130 and 131 share their icons but not their titles.
// Titles 20 to 23 are missing here because the row with title -1 picks them by level.
constexpr UpgradeRow kUpgrades[] = {
    { 132, 0, 0 }, { 133, 1, 3 }, { 134, 2, 6 }, { 130, 3, 9 }, { 131, 4, 9 }, { 10, 5, 12 },
    { 26, 6, 16 }, { 50, 7, 19 }, { 62, 8, 22 }, { 30, 9, 25 }, { 42, 10, 28 }, { 34, 11, 31 },
    { 46, 12, 34 }, { 38, 13, 37 }, { 54, 14, 40 }, { 66, 15, 43 }, { 58, 16, 46 }, { 5, 17, 49 },
    { 17, 18, 54 }, { 14, 19, 59 }, { 1, -1, 62 }, { 138, 24, 66 },
};

const UpgradeRow* FindUpgrade(std::int32_t code)
{
    for (const UpgradeRow& row : kUpgrades)
        if (row.code == code)
            return &row;
    return nullptr;
}

// Widening char by char is enough because std::to_string gives only ASCII digits and a minus sign
// for an integer.
std::u16string Decimal(std::int64_t value)
{
    std::u16string text;
    for (char c : std::to_string(value))
        text += char16_t(c);
    return text;
}

// Without a locale manager the result is an empty string, so callers need no check of their own.
std::u16string Localised(const std::string& key)
{
    const Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr();
    return locale != nullptr ? locale->getStringByNameAsUtf16(key) : std::u16string();
}

// {left, top, right, bottom} from every table entry of the list; others skipped.
void ReadRects(const Ravelin::LuaObject& list, Ravelin::SafeVector<Ravelin::Rect>& out, const char* key, bool log)
{
    Ravelin::ForEachTable(list, [&](Ravelin::LuaObject& entry) {
        Ravelin::Rect r;
        entry.GetFloats4(r.left, r.top, r.right, r.bottom);
        if (log)
            GameLog("%g %g %g %g", double(r.left), double(r.top), double(r.right), double(r.bottom));
        out.push_back(r);
    }, key);
}

} // namespace

// Gives -1 for an unknown code; the icon lookups turn that into entry 0 rather than failing.
std::int32_t MapHints::FirstIconIndex(std::int32_t code)
{
    const UpgradeRow* row = FindUpgrade(code);
    return row != nullptr ? row->firstIcon : -1;
}

// The result works on the map's own tables and so must not outlive the map. The cast lets this one
// function serve both LoadHintData, which fills the tables of a non-const map, and the const
// getters.
MapHints MapHints::Of(const Map& map)
{
    // The tables are only read through a map given as const.
    Map& m = const_cast<Map&>(map);
    return MapHints({ m.mIconFrames, m.mHintDeltas, m.mHintTitles, m.mStuffMarkRect, m.mHintUpgradeRects });
}

// Keeps the order of the map's buttons, because Choose uses the position in this list as the
// 0-based level index.
std::vector<MapHintButton> MapHintButtons(const Map& map)
{
    std::vector<MapHintButton> buttons;
    buttons.reserve(map.mButtons.size());
    for (const MapButton* b : map.mButtons)
        buttons.push_back(MapHintButton { b->mPos, b->mState, b->mMouseState });
    return buttons;
}

void MapHints::Load() const
{
    auto& iconFrames = mTables.iconFrames;
    auto& hintDeltas = mTables.hintDeltas;
    auto& titles = mTables.titles;
    auto& stuffMarkRect = mTables.stuffMarkRect;
    auto& upgradeRects = mTables.upgradeRects;
    // The readers below only append, so without clearing first a second Load would double the
    // lists and break lookups by position.
    iconFrames.clear();
    hintDeltas.clear();
    titles.clear();
    upgradeRects.clear();
    stuffMarkRect = Ravelin::Rect();

    // Both files run in the same Lua state, so the globals of either can be read below; a global
    // set by both keeps the value from the second file.
    Ravelin::LuaScript script;
    script.DoFile(MapShopGui::kDataFile, true);
    script.DoFile("maphint.lua", true);
    lua_State* state = script.GetState();
    Ravelin::LuaStackGuard guard(state);
    {
        Ravelin::LuaStackGuard one(state);
        Ravelin::LuaObject icons = script.GetGlobal("icons");
        if (icons.IsTable()) {
            Ravelin::LuaObject animation = icons.GetField("Animation");
            if (animation.IsTable()) {
                Ravelin::LuaObject frames = animation.GetField("FramesList");
                ReadRects(frames, iconFrames, "FramesList", false);
            }
        }
    }
    {
        Ravelin::LuaStackGuard one(state);
        Ravelin::LuaObject list = script.GetGlobal("mapHintDeltas");
        // Offset k belongs to icon frame k, since both lists are read with the same firstIcon +
        // upgrade index.
        Ravelin::ForEachTable(list, [&hintDeltas](Ravelin::LuaObject& entry) {
            Ravelin::Vector2 d;
            entry.GetFloats2(d.x, d.y);
            hintDeltas.push_back(d);
        }, "mapHintDeltas");
    }
    {
        Ravelin::LuaStackGuard one(state);
        Ravelin::LuaObject list = script.GetGlobal("mapHintTitles");
        Ravelin::ForEachValue(list, [&titles](Ravelin::LuaObject& value) {
            std::string key;
            // A value that is not a string is skipped without leaving a gap, so the title numbers
            // in kUpgrades count only the strings kept.
            if (value.IsString() && Ravelin::ReadString(value, key))
                titles.push_back(key);
        }, "mapHintTitles");
    }
    {
        Ravelin::LuaStackGuard one(state);
        Ravelin::LuaObject mark = script.GetGlobal("StuffMarkRect");
        mark.GetFloats4(stuffMarkRect.left, stuffMarkRect.top, stuffMarkRect.right, stuffMarkRect.bottom);
    }
    {
        Ravelin::LuaStackGuard one(state);
        Ravelin::LuaObject lists = script.GetGlobal("HintUpgradeRects");
        Ravelin::ForEachTable(lists, [&upgradeRects](Ravelin::LuaObject& entry) {
            std::int32_t n = 0;
            Ravelin::ReadInteger(entry, "maxUpgrades", n);
            // Lists are keyed by their number of bar pictures, and entries with the same
            // maxUpgrades append to one list. Fill looks up maxLevel + 1 here, because levels
            // count from 0.
            Ravelin::SafeVector<Ravelin::Rect>& rects = upgradeRects[n];
            Ravelin::LuaStackGuard two(entry.GetState());
            Ravelin::LuaObject data = entry.GetField("data");
            ReadRects(data, rects, "data", true);
        }, "HintUpgradeRects");
    }
}

// The level is 0-based and matters only for the row whose title is -1: level index 13 gives title
// 22, while code 26 gives title 6 on every level. An unknown code gives "ops", which
// GetUpgradeTitle then looks up like any other key.
std::string MapHints::GetUpgradeTitleKey(std::int32_t code, std::int32_t level) const
{
    const UpgradeRow* row = FindUpgrade(code);
    if (row == nullptr)
        return "ops";
    std::int32_t title = row->title;
    if (title < 0) {
        switch (level) {
        case 2: title = 20; break;
        case 8: title = 21; break;
        case 13: title = 22; break;
        case 23: title = 23; break;
        default: title = 20 + level; break;
        }
    }
    // Only the rope's title can fall outside the list; the data decide, the game goes on.
    if (title < 0 || std::size_t(title) >= mTables.titles.size()) {
        GameLog("Map hints: no title %d for upgrade %d, \"ops\" shown", int(title), int(code));
        return "ops";
    }
    return mTables.titles[std::size_t(title)];
}

std::u16string MapHints::GetUpgradeTitle(std::int32_t code, std::int32_t level) const
{
    return Localised(GetUpgradeTitleKey(code, level));
}

Ravelin::Rect MapHints::GetUpgradeIconRect(std::int32_t code, std::int32_t upgrade) const
{
    const std::int32_t first = FirstIconIndex(code);
    // The upgrade counts from 0 within the code's own frames: code 26 starts at 16, so upgrade 2
    // is frame 18. An unknown code shows frame 0.
    return mTables.iconFrames[first < 0 ? 0 : std::size_t(first + upgrade)];
}

Ravelin::Vector2 MapHints::GetUpgradeIconPos(std::int32_t code, std::int32_t upgrade) const
{
    const std::int32_t first = FirstIconIndex(code);
    return mTables.hintDeltas[first < 0 ? 0 : std::size_t(first + upgrade)];
}

// Pads each part to two digits and carries nothing over: 3 and 7 give "03:07", while 75 seconds
// stay "75". Two 32-bit numbers, the colon and the end mark need at most 22 chars, so the buffer
// is large enough.
std::u16string MapHints::FormatTime(std::uint32_t minutes, std::uint32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u", unsigned(minutes), unsigned(seconds));
    std::u16string out;
    for (const char* c = text; *c != 0; ++c)
        out += char16_t(*c);
    return out;
}

std::u16string MapHints::StarsMissingText(std::int64_t missing)
{
    std::u16string text = Localised("HINT_STARS_MISSING");
    // Only the first "%d" is replaced, and a translation without one is shown as it is. Plain
    // replacement keeps the translated text from being used as a printf format.
    if (const std::size_t at = text.find(u"%d"); at != std::u16string::npos)
        text.replace(at, 2, Decimal(missing));
    return text;
}

std::int64_t MapHints::FillStarsMissing(Hint& hint, std::int64_t price)
{
    const GameInfo* info = GameInfo::getSingletonPtr();
    // A price of 12 with 5 stars in hand leaves 7 missing; having more than the price gives 0, not
    // a negative number. Without a GameInfo the whole price counts as missing.
    const std::int64_t missing = std::max<std::int64_t>(0, price - (info != nullptr ? info->GetMoney() : 0));
    // An empty text shows the entry's caption.
    hint.SetDataText("starsMissing", missing > 0 ? StarsMissingText(missing) : std::u16string());
    return missing;
}

MapHintChoice MapHints::Choose(const std::vector<MapHintButton>& buttons, std::uint16_t reached, bool levelClicked,
                               const MapSettings& settings) const
{
    MapHintChoice choice;
    // A hovered stone tells about its own level, the start hint included.
    bool hovered = false;
    // All buttons are checked before the start hint is considered, so a hover anywhere on an
    // unlocked button suppresses it.
    for (const MapHintButton& b : buttons)
        hovered = hovered || (b.state != kButtonLocked && b.mouseState == kMouseHover);
    if (reached <= 1 && !levelClicked && !hovered) {
        // The reached level serves as the button index, so 0 points at the first button and 1 at
        // the second. If there is no such button, the choice stays empty, and the loop below is
        // not tried.
        if (reached < buttons.size()) {
            choice.kind = MapHintChoice::START;
            choice.name = "StartGameHint";
            choice.pos = Ravelin::Vector2(buttons[reached].pos.x + 22, buttons[reached].pos.y + 30);
            choice.level = reached;
        }
        return choice;
    }
    // The first match in list order wins. With button 4 needing upgrades, hovering button 1 shows
    // the hover hint of 1, but hovering button 6 still shows the requirement of 4.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const MapHintButton& b = buttons[i];
        const bool needs = b.state == kButtonNeedsUpgrades;
        const bool hover = b.state != kButtonLocked && b.mouseState == kMouseHover;
        if (!needs && !hover)
            continue;
        const std::int32_t n = std::int32_t(settings.GetItem(std::uint32_t(i)).shopItems.size());
        choice.level = std::int32_t(i);
        choice.requirements = n;
        choice.pos = Ravelin::Vector2(b.pos.x + 22, b.pos.y + 30);
        if (needs) {
            choice.kind = MapHintChoice::REQUIREMENT;
            // The name carries the number of requirements, for example "BuyStuffMapHintCross2", so
            // a hint must exist for each count the settings use; Update reports an error
            // otherwise.
            choice.filled = "BuyStuffMapHintCross" + std::to_string(n);
            choice.name = choice.filled;
            // Here the hint shown differs from the one filled, and it sits at a fixed place
            // instead of at the button. Update therefore writes the missing stars into both.
            if (reached == 2) {
                choice.name = "_shintEdu_1";
                choice.pos = Ravelin::Vector2(845, 610);
            }
        } else {
            choice.kind = MapHintChoice::HOVER;
            choice.filled = n > 0 ? "BuyStuffMapHint" + std::to_string(n) : "NormalMapHint";
            choice.name = choice.filled;
        }
        return choice;
    }
    return choice;
}

void MapHints::Fill(Hint& hint, std::int32_t level, const MapSettings& settings, bool basicOnly) const
{
    hint.SetDataText("levelNum", Decimal(level + 1));
    TimeScoreItem best;
    if (const GameInfo* info = GameInfo::getSingletonPtr())
        best = info->GetBestTime(level);
    // The same row the level's task window shows. A built-in row's time is one nobody has made
    // yet: it carries no name.
    hint.SetDataText("bestTimeValue", FormatTime(best.minutes, best.seconds));
    hint.SetDataText("bestTimeUserName", best.name.empty() ? Localised("MAP_HINT_NOBODY") : best.name);
    if (basicOnly)
        return;
    const TableCost* table = TableCost::getSingletonPtr();
    const MapSettingItem& item = settings.GetItem(std::uint32_t(level));
    // The hint's fields are numbered from 1, so requirement 0 fills "stuff1", "stuffname1" and the
    // rest of that slot.
    for (std::size_t j = 0; j < item.shopItems.size(); ++j) {
        const MapShopUpgrade& req = item.shopItems[j];
        const std::string k = std::to_string(j + 1);
        CostEntry e;
        // The range is tested before the cast, since an id such as 260 would otherwise wrap to 4
        // and fetch another upgrade's entry. When the lookup fails, a default entry is used.
        if (table == nullptr || req.id < 0 || req.id > 255 || !table->GetCost(std::uint8_t(req.id), e))
            e = CostEntry();
        hint.SetDataImageRect("stuff" + k, GetUpgradeIconRect(req.id, req.upgrade));
        hint.SetDataImageOffset("stuff" + k, GetUpgradeIconPos(req.id, req.upgrade));
        // With maxLevel 3 the list for 4 pictures is taken, and upgrade 2 picks its third one. If
        // the data have no such picture, that is logged and the bar is not set.
        auto list = mTables.upgradeRects.find(int(e.maxLevel) + 1);
        if (list == mTables.upgradeRects.end() || req.upgrade < 0 || std::size_t(req.upgrade) >= list->second.size())
            GameLog("Map hints: no upgrade bar %d of %d for level %d", int(req.upgrade), int(e.maxLevel) + 1, int(level));
        else
            hint.SetDataImageRect("upgradeRect" + k, list->second[std::size_t(req.upgrade)]);
        hint.SetDataText("stuffname" + k, GetUpgradeTitle(req.id, level));
        // The mark is written for unmet requirements too, as an empty rectangle, because the same
        // hint object is filled again for other levels with the same count.
        hint.SetDataImageRect("stuffMark" + k, IsUpgradeMet(req) ? mTables.stuffMarkRect : Ravelin::Rect());
    }
}

// Returns an empty choice while a game window is open or when the hint manager is absent.
// Otherwise the data are filled in before Show, and a hint missing from the manager is reported
// and not shown.
MapHintChoice MapHints::Update(const std::vector<MapHintButton>& buttons, const MapSettings& settings) const
{
    Main* main = Main::getSingletonPtr();
    if (main == nullptr || main->mHintManager == nullptr)
        return {};
    if (const GameGuiManager* windows = main->GetGameGuiManager(); windows != nullptr && windows->GetCurrentId() != GMT_NONE)
        return {};
    const GameInfo* info = GameInfo::getSingletonPtr();
    const std::uint16_t reached = info != nullptr ? info->GetReachedLevel() : 0;
    MapHintChoice choice = Choose(buttons, reached, gMapLevelClicked != 0, settings);
    HintManager& hints = *main->mHintManager;
    switch (choice.kind) {
    case MapHintChoice::NONE:
        return choice;
    case MapHintChoice::START:
        break;
    case MapHintChoice::REQUIREMENT:
    case MapHintChoice::HOVER: {
        Hint* filled = hints.Find(choice.filled);
        if (filled == nullptr) {
            GAME_ERROR(choice.filled == "NormalMapHint" ? "NormalMapHint not found" : "BuyStuffMapHint not found");
            return {};
        }
        Fill(*filled, choice.level, settings, choice.filled == "NormalMapHint");
        // The next level's hint says what its upgrades lack, in whichever bubble stands for it.
        if (choice.kind == MapHintChoice::REQUIREMENT) {
            const std::int64_t price = LevelUpgradesPrice(settings, std::uint32_t(choice.level));
            choice.starsMissing = FillStarsMissing(*filled, price);
            // Only the star text goes into the substitute bubble; the level, time and upgrade
            // fields are written to the filled hint alone.
            if (choice.name != choice.filled)
                if (Hint* shown = hints.Find(choice.name))
                    FillStarsMissing(*shown, price);
        }
        break;
    }
    }
    hints.Show(choice.name, 1, choice.pos);
    return choice;
}

// The map's side: its tables, its frame's request and the upgrade language the shop shares.

void Map::LoadHintData()
{
    MapHints::Of(*this).Load();
}

// Runs the hint request on each call but logs only when the hint name or the missing stars differ
// from the last call, which keeps a steady hint from flooding the log.
void Map::UpdateHints()
{
    const MapHintChoice choice = MapHints::Of(*this).Update(MapHintButtons(*this), mMapSettings);
    const std::string shown = choice.kind == MapHintChoice::NONE ? std::string() : choice.name;
    if (shown == mShownHint && choice.starsMissing == mShownStarsMissing)
        return;
    mShownHint = shown;
    mShownStarsMissing = choice.starsMissing;
    if (shown.empty())
        GameLog("Map hint: none");
    else if (choice.starsMissing > 0)
        GameLog("Map hint: %s for level %d, %lld stars missing", shown.c_str(), int(choice.level) + 1,
                static_cast<long long>(choice.starsMissing));
    else
        GameLog("Map hint: %s for level %d", shown.c_str(), int(choice.level) + 1);
}

// levelIndex is 0-based. This and the two icon getters below read the tables filled by
// LoadHintData, so they need it to have run first.
std::u16string Map::GetUpgradeTitle(int code, int levelIndex) const
{
    return MapHints::Of(*this).GetUpgradeTitle(code, levelIndex);
}

Ravelin::Rect Map::GetUpgradeIconRect(int code, int upgrade) const
{
    return MapHints::Of(*this).GetUpgradeIconRect(code, upgrade);
}

Ravelin::Vector2 Map::GetUpgradeIconPos(int code, int upgrade) const
{
    return MapHints::Of(*this).GetUpgradeIconPos(code, upgrade);
}
