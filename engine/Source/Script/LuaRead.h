#pragma once
#include "Script/LuaObject.h"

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

// Walks a table with lua_next and hands every value to visit(LuaObject&), in Lua's traversal
// order (array order for an array constructor). The value, and anything the visitor left, is
// popped after each step; the key is never touched. Not a table: nothing happens.
template <class Visit>
void ForEachValue(const LuaObject& list, Visit&& visit)
{
    lua_State* state = list.GetState();
    if (!list.IsTable())
        return;
    if (!LuaCheckStack(state, 2, "ForEachValue"))
        return;
    const int keyIndex = lua_gettop(state) + 1;
    lua_pushnil(state);
    while (lua_next(state, list.GetIndex()) != 0) {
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
void ForEachTable(const LuaObject& list, Visit&& visit)
{
    ForEachValue(list, [&visit](LuaObject& value) {
        if (value.IsTable())
            visit(value);
    });
}

} // namespace Ravelin
