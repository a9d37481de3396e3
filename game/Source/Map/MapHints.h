#pragma once
// The world map's hint bubbles: which hint the map asks for in a frame (the start hint, the next
// level's requirement hint, a hovered level's hint), where, and what it writes into it; and the
// upgrade titles, icons and bars the hints show, read once from mapshop.lua and maphint.lua.
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Hint;
class Map;
class MapSettings;

// The five hint tables wherever they are kept: the map keeps them as its own members.
struct MapHintTables {
    Ravelin::SafeVector<Ravelin::Rect>& iconFrames;
    Ravelin::SafeVector<Ravelin::Vector2>& hintDeltas;
    Ravelin::SafeVector<std::string>& titles;
    Ravelin::Rect& stuffMarkRect;
    std::map<int, Ravelin::SafeVector<Ravelin::Rect>>& upgradeRects;
};

// The tables with storage of their own, for code that has no map.
struct MapHintData {
    MapHintTables Tables() { return { mIconFrames, mHintDeltas, mHintTitles, mStuffMarkRect, mHintUpgradeRects }; }

    Ravelin::SafeVector<Ravelin::Rect> mIconFrames { "mIconFrames" };
    Ravelin::SafeVector<Ravelin::Vector2> mHintDeltas { "mHintDeltas" };
    Ravelin::SafeVector<std::string> mHintTitles { "mHintTitles" };
    Ravelin::Rect mStuffMarkRect;
    std::map<int, Ravelin::SafeVector<Ravelin::Rect>> mHintUpgradeRects;
};

// What the hints read of one level button.
struct MapHintButton {
    Ravelin::Vector2 pos;
    std::int32_t state = 0;      // the button's state (0 locked ... 5 needs upgrades)
    std::int32_t mouseState = 0; // the mouse over it (1 hover)
};

// The hint the map asks for this frame.
struct MapHintChoice {
    enum Kind { NONE, START, REQUIREMENT, HOVER };
    Kind kind = NONE;
    std::string name;        // the hint shown
    std::string filled;      // the hint whose data are filled (the requirement hint under "_shintEdu_1")
    Ravelin::Vector2 pos;
    std::int32_t level = -1; // level index the data describe
    std::int32_t requirements = 0;
    std::int64_t starsMissing = 0; // what the purse lacks for the requirements (requirement hint)
};

// The hints' rules over one set of tables.
class MapHints {
public:
    explicit MapHints(MapHintTables tables) : mTables(tables) {}
    // The map's own tables.
    static MapHints Of(const Map& map);

    static constexpr std::int32_t kButtonLocked = 0;
    static constexpr std::int32_t kButtonNeedsUpgrades = 5;
    static constexpr std::int32_t kMouseHover = 1;

    // Into the tables, from one Lua state: mapshop.lua, then maphint.lua.
    void Load() const;

    // The title of the upgrade `code` in a hint of level index L; a code outside the table, or a
    // rope title beyond the titles, reads "ops".
    std::u16string GetUpgradeTitle(std::int32_t code, std::int32_t level) const;
    Ravelin::Rect GetUpgradeIconRect(std::int32_t code, std::int32_t upgrade) const;
    Ravelin::Vector2 GetUpgradeIconPos(std::int32_t code, std::int32_t upgrade) const;

    // The key of the title (before the locale) and whether the code is in the table.
    std::string GetUpgradeTitleKey(std::int32_t code, std::int32_t level) const;
    // First icon index of the code; -1 outside the table.
    static std::int32_t FirstIconIndex(std::int32_t code);

    // Which hint, by the rules of the map; no hint manager needed.
    MapHintChoice Choose(const std::vector<MapHintButton>& buttons, std::uint16_t reached, bool levelClicked,
                         const MapSettings& settings) const;
    // Writes level i's number, best time, holder and (unless `basicOnly`) its requirements into
    // the hint.
    void Fill(Hint& hint, std::int32_t level, const MapSettings& settings, bool basicOnly) const;
    // The frame's request: Choose, the "... not found" checks, Fill, HintManager::Show. Nothing while
    // a game window is open. Returns the choice requested (kind NONE when nothing was).
    MapHintChoice Update(const std::vector<MapHintButton>& buttons, const MapSettings& settings) const;

    // The hint's text entry "starsMissing" (if it has one): its own caption while the purse pays
    // `price`, else how many stars are missing and how they are earned. Returns the stars missing.
    static std::int64_t FillStarsMissing(Hint& hint, std::int64_t price);
    // "HINT_STARS_MISSING" of strings.xml with the number in place of its "%d".
    static std::u16string StarsMissingText(std::int64_t missing);

    // "03:07"; minutes above 99 keep all their digits.
    static std::u16string FormatTime(std::uint32_t minutes, std::uint32_t seconds);

    MapHintTables mTables;
};

// The map's level buttons as the hints read them.
std::vector<MapHintButton> MapHintButtons(const Map& map);
