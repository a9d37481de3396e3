/*
 * Reads a Lua list into a two-level map, from animation name to numeric key to placement numbers,
 * and answers lookups in it. Loading adds to what the map already holds and never replaces an
 * entry. The lookup gives null for an unknown animation and for an unknown key alike.
 */
#include "Pers/PersCorrectionTable.h"

#include "Game/GameLog.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

namespace {

float NumberField(lua_State* state, int table, const char* key)
{
    Ravelin::LuaStackGuard guard(state);
    lua_pushstring(state, key);
    lua_rawget(state, table);
    // The type test comes first because lua_tonumber would also accept a string that looks like a
    // number; here such a string counts as 0.
    return lua_type(state, -1) == LUA_TNUMBER ? float(lua_tonumber(state, -1)) : 0.0f;
}

} // namespace

void PersCorrectionTable::Load(const std::string& file, const std::string& table)
{
    if (file.empty()) {
        GameLog("Error loading file! file - %s", file.c_str());
        return;
    }
    Ravelin::LuaScript script;
    script.DoFile(file);
    lua_State* state = script.GetState();
    Ravelin::LuaObject list = script.GetGlobal(table);
    // Eight slots cover the deepest point of the loops: the outer key and entry, name and data,
    // the inner key and item, the id, and one value inside NumberField.
    if (!list.IsTable() || !Ravelin::LuaCheckStack(state, 8, "PersCorrectionTable::Load"))
        return;
    const int listIndex = list.GetIndex();
    lua_pushnil(state);
    while (lua_next(state, listIndex) != 0) {
        // An absolute index keeps pointing at the entry while more values are pushed above it.
        const int entry = lua_gettop(state);
        if (lua_type(state, entry) == LUA_TTABLE) {
            lua_pushstring(state, "name");
            lua_rawget(state, entry);
            const bool named = lua_type(state, -1) == LUA_TSTRING;
            const std::string name = named ? lua_tostring(state, -1) : "";
            lua_pushstring(state, "data");
            lua_rawget(state, entry);
            const int data = lua_gettop(state);
            // A name already in the map keeps its first data, whether it came from this list or an
            // earlier Load. Repeated ids within one entry behave the same, as emplace does not
            // overwrite.
            if (named && mTable.count(name) == 0) {
                std::map<std::int32_t, PersCorrection>& entries = mTable[name];
                if (lua_type(state, data) == LUA_TTABLE) {
                    lua_pushnil(state);
                    while (lua_next(state, data) != 0) {
                        const int item = lua_gettop(state);
                        if (lua_type(state, item) == LUA_TTABLE) {
                            lua_pushstring(state, "id");
                            lua_rawget(state, item);
                            if (lua_type(state, -1) == LUA_TNUMBER) {
                                const auto key = Ravelin::NumberToInteger<std::int32_t>(lua_tonumber(state, -1), 0);
                                PersCorrection c;
                                c.angle = NumberField(state, item, "angle");
                                c.sX = NumberField(state, item, "sX");
                                c.sY = NumberField(state, item, "sY");
                                c.pX = NumberField(state, item, "pX");
                                c.pY = NumberField(state, item, "pY");
                                entries.emplace(key, c);
                            }
                        }
                        // Removes the item and whatever was pushed above it, leaving the inner key
                        // for lua_next.
                        lua_settop(state, item - 1);
                    }
                }
            }
        }
        lua_settop(state, entry - 1);
    }
}

const PersCorrection* PersCorrectionTable::Find(const std::string& animation, std::int32_t key) const
{
    auto found = mTable.find(animation);
    if (found == mTable.end())
        return nullptr;
    // The result points into the map; adding other entries does not move it.
    auto entry = found->second.find(key);
    return entry == found->second.end() ? nullptr : &entry->second;
}
