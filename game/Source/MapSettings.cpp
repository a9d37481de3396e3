/*
 * Runs the level settings script and turns its MapSettings list into mItems, one item per level
 * table, for lookup by index. A script error does not stop the load: whatever was defined before
 * it is still read. Load appends to mItems without clearing it, so a second call would add the
 * levels again.
 */
#include "MapSettings.h"

#include "Game/GameLog.h"
#include "Game/TableCost.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <limits>

namespace {

constexpr const char* kSettingsFile = "MapSettings.lua";

// The global stays as it was unless it is a number.
void ReadGlobalInteger(Ravelin::LuaScript& script, const char* name, std::int32_t& out)
{
    // Declared before the value, so it is destroyed after it, when the value is no longer in use.
    Ravelin::LuaStackGuard guard(script.GetState());
    Ravelin::LuaObject value = script.GetGlobal(name);
    Ravelin::ReadInteger(value, out);
}

MapSettingItem ReadItem(const Ravelin::LuaObject& entry, std::int32_t level)
{
    MapSettingItem item;
    Ravelin::ReadInteger(entry, "sceneryItem", item.sceneryItem);
    Ravelin::LuaStackGuard guard(entry.GetState());
    Ravelin::LuaObject shopItems = entry.GetField("shopItems");
    Ravelin::ForEachTable(shopItems, [&](Ravelin::LuaObject& shopItem) {
        MapShopUpgrade upgrade;
        Ravelin::ReadInteger(shopItem, "id", upgrade.id);
        Ravelin::ReadInteger(shopItem, "upgrade", upgrade.upgrade);
        // A kind the price table does not know could never be bought, and would keep the level
        // closed for good.
        const auto& costs = _GetTableCost()->GetEntries();
        // The range is tested before the cast because the cast wraps: 257 would become 1 and could
        // pass for a known price code.
        if (upgrade.id < 0 || upgrade.id > std::numeric_limits<std::uint8_t>::max()
            || costs.count(static_cast<std::uint8_t>(upgrade.id)) == 0) {
            GameLog("%s: level %d asks for unknown shop item %d, ignored", kSettingsFile, static_cast<int>(level),
                static_cast<int>(upgrade.id));
            // Leaves only the lambda, so the level's other shop items are still read.
            return;
        }
        item.shopItems.push_back(upgrade);
    });
    return item;
}

} // namespace

MapSettings::MapSettings() = default;

MapSettings::~MapSettings() = default;

void MapSettings::Load()
{
    Ravelin::LuaScript script;
    if (script.DoFile(kSettingsFile))
        GameLog("%s has an error; the settings defined before it are used", kSettingsFile);
    ReadGlobalInteger(script, "ProgressStartLevel", mProgressStartLevel);
    ReadGlobalInteger(script, "ProgressSwapLevel", mProgressSwapLevel);

    lua_State* state = script.GetState();
    Ravelin::LuaStackGuard guard(state);
    Ravelin::LuaObject list = script.GetGlobal("MapSettings");
    if (!list.IsTable()) {
        GameLog("%s: MapSettings is not a table, no level settings", kSettingsFile);
        return;
    }
    // Levels in list order; an entry that is not a table is passed over, so the ones after it
    // move up one level.
    for (int index = 1;; ++index) {
        if (std::size_t(index) > Ravelin::DataLimits::kMaxListEntries) {
            Ravelin::DataLimits::LogClamped(kSettingsFile, "MapSettings", Ravelin::DataLimits::kMaxListEntries);
            break;
        }
        // The first nil ends the list: with entries 1, 2 and 4 set, entry 4 is not read.
        const int type = Ravelin::EntryType(list, index);
        if (type == LUA_TNIL || type == LUA_TNONE)
            break;
        Ravelin::ReadEntryTable(list, index, [&](Ravelin::LuaObject& entry) {
            // The level number for the log is taken before the push, so with two items stored the
            // next is level 3.
            mItems.push_back(ReadItem(entry, static_cast<std::int32_t>(mItems.size() + 1)));
        });
    }
}

const MapSettingItem& MapSettings::GetItem(std::uint32_t index) const
{
    // Static, because the caller receives a reference that must outlive the call.
    static const MapSettingItem kNone;
    if (index >= mItems.size()) {
        GameLog("Trying to get wrong level while loading map settings!");
        return kNone;
    }
    return mItems[index];
}
