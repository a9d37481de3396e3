#pragma once
#include "Script/LuaObject.h"
#include "Util/DataLimits.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <utility>

// The reading rules every data loader follows, kept in one place so all file kinds agree:
// keys are raw and case-sensitive; a value of the wrong type keeps the reader's default.
namespace Ravelin {

// Truncation toward zero. NaN keeps the fallback; values beyond the type's range clamp to it
// (the plain conversion would be undefined).
template <std::integral T>
T NumberToInteger(double value, T fallback)
{
    if (std::isnan(value))
        return fallback;
    constexpr T lowest = std::numeric_limits<T>::min();
    constexpr T highest = std::numeric_limits<T>::max();
    if (value <= static_cast<double>(lowest))
        return lowest;
    if (value >= static_cast<double>(highest))
        return highest;
    return static_cast<T>(std::trunc(value));
}

// Sets the stack top back to where it was when made (never raising it): readers that push
// temporary values leave the stack as they found it.
class LuaStackGuard {
public:
    explicit LuaStackGuard(lua_State* state) : mState(state), mTop(state ? lua_gettop(state) : 0) {}
    ~LuaStackGuard()
    {
        if (mState && lua_gettop(mState) > mTop)
            lua_settop(mState, mTop);
    }
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

private:
    lua_State* mState;
    int mTop;
};

// A number only when the value passes IsNumber.
bool ReadReal(const LuaObject& value, float& out);
bool ReadReal(const LuaObject& table, const std::string& key, float& out);

template <std::integral T>
bool ReadInteger(const LuaObject& value, T& out)
{
    if (!value.IsNumber() || std::isnan(value.GetDouble()))
        return false;
    out = NumberToInteger<T>(value.GetDouble(), out);
    return true;
}

template <std::integral T>
bool ReadInteger(const LuaObject& table, const std::string& key, T& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return ReadInteger(field, out);
}

// A string or a number, as Lua's own string test allows.
bool ReadString(const LuaObject& value, std::string& out);
bool ReadString(const LuaObject& table, const std::string& key, std::string& out);

// The field readers above and below keep the stack unchanged.

// Flags are numbers: non-zero (after truncation) is set. A Lua boolean is not a number and
// leaves the default.
bool ReadFlag(const LuaObject& value, bool& out);
bool ReadFlag(const LuaObject& table, const std::string& key, bool& out);

// The data file a script state last ran (as LuaScript::DoFile names it), for log lines;
// "(script)" when the state ran none.
std::string LuaFileName(lua_State* state);

// Array entries, one at a time: t[i] is read raw (after making room for it), converted and
// popped before the call returns, so a loop over a list keeps the stack where it was. False,
// with out untouched, when t is not a table or the entry is missing or of another kind.
bool ReadEntry(const LuaObject& table, int i, float& out);
bool ReadEntry(const LuaObject& table, int i, double& out);
// A string or a number, as Lua's own string test allows.
bool ReadEntry(const LuaObject& table, int i, std::string& out);
// The Lua type of t[i] (LUA_TNONE when t is not a table or the stack is full).
int EntryType(const LuaObject& table, int i);

// Hands t[i] to visit(LuaObject&) when it is a table; the entry, and anything the visitor left,
// is popped afterwards. False when it is not a table.
template <class Visit>
bool ReadEntryTable(const LuaObject& table, int i, Visit&& visit)
{
    lua_State* state = table.GetState();
    if (!table.IsTable() || !LuaCheckStack(state, 1, "ReadEntryTable"))
        return false;
    const int top = lua_gettop(state);
    lua_rawgeti(state, table.GetIndex(), i);
    bool visited = false;
    if (lua_istable(state, -1)) {
        LuaObject entry(state, top + 1);
        visit(entry);
        visited = true;
    }
    lua_settop(state, top);
    return visited;
}

// Walks a table with lua_next and hands every value to visit(LuaObject&), in Lua's traversal
// order (array order for an array constructor). The value, and anything the visitor left, is
// popped after each step; the key is never touched. Not a table: nothing happens. At most
// DataLimits::kMaxListEntries values are visited; a longer list is logged as clamped under key.
template <class Visit>
void ForEachValue(const LuaObject& list, Visit&& visit, const char* key = "list")
{
    lua_State* state = list.GetState();
    if (!list.IsTable())
        return;
    if (!LuaCheckStack(state, 2, "ForEachValue"))
        return;
    const int keyIndex = lua_gettop(state) + 1;
    std::size_t visited = 0;
    lua_pushnil(state);
    while (lua_next(state, list.GetIndex()) != 0) {
        if (visited == DataLimits::kMaxListEntries) {
            lua_settop(state, keyIndex - 1);
            DataLimits::LogClamped(LuaFileName(state), key, DataLimits::kMaxListEntries);
            return;
        }
        ++visited;
        {
            LuaObject value(state, keyIndex + 1);
            visit(value);
        }
        lua_settop(state, keyIndex);
        if (!LuaCheckStack(state, 2, "ForEachValue")) {
            lua_settop(state, keyIndex - 1);
            return;
        }
    }
}

// The list readers' walk: values that are not tables are skipped.
template <class Visit>
void ForEachTable(const LuaObject& list, Visit&& visit, const char* key = "list")
{
    ForEachValue(
        list,
        [&visit](LuaObject& value) {
            if (value.IsTable())
                visit(value);
        },
        key);
}

} // namespace Ravelin
