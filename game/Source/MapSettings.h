#pragma once
#include "util/SafeVector.h"

#include <cstdint>

// One map-shop kind a level needs, at an upgrade level.
struct MapShopUpgrade {
    std::int32_t id = 0;      // a price-table code
    std::int32_t upgrade = 1; // the bought level it needs; 0 = bought at all
};

// What the world map needs to know about one level.
struct MapSettingItem {
    std::int32_t sceneryItem = -1; // map item that changes when the level is reached; -1 none
    Ravelin::SafeVector<MapShopUpgrade> shopItems{"shopItems"};
};

// Per-level map settings from mapsettings.lua. The "newCharacter" tables of the same file are
// the new-character window's to read.
class MapSettings {
public:
    // Level at which the map's progress boards start, and at which they swap.
    static constexpr std::int32_t kDefaultProgressLevel = 20;

    MapSettings();
    ~MapSettings();

    // Appends one item per level table of "MapSettings" (mapsettings.lua must exist).
    void Load();
    // A level index outside the file gives an item that asks for nothing, and a log line: its
    // callers index it by progress data, which a short file must not turn into a stop.
    const MapSettingItem& GetItem(std::uint32_t index) const;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(mItems.size()); }

    std::int32_t mProgressStartLevel = kDefaultProgressLevel;
    std::int32_t mProgressSwapLevel = kDefaultProgressLevel;
    Ravelin::SafeVector<MapSettingItem> mItems{"mItems"};
};
