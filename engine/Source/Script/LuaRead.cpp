/*
 * Reads typed values out of Lua tables for the data loaders, leaving the output alone when the
 * type is wrong so that the caller's default stands. Array readers push one entry through
 * PushEntry, convert it and pop it. Keyed readers fetch the field under a LuaStackGuard and pass
 * it to the overload that takes a value.
 */
#include "Script/LuaRead.h"

namespace Ravelin {

namespace {

// Pushes t[i] raw; false (nothing pushed) when t is not a table or there is no room.
bool PushEntry(const LuaObject& table, int i, const char* where)
{
    if (!table.IsTable() || !LuaCheckStack(table.GetState(), 1, where))
        return false;
    lua_rawgeti(table.GetState(), table.GetIndex(), i);
    return true;
}

} // namespace

std::string LuaFileName(lua_State* state)
{
    // Calls lua_checkstack directly, so a full stack gives the placeholder without an error
    // report.
    if (!state || !lua_checkstack(state, 1))
        return "(script)";
    lua_getfield(state, LUA_REGISTRYINDEX, kLuaFileKey);
    // The text is copied before the pop, after which Lua may collect the string. A number under
    // this key counts as no name.
    std::string name = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "(script)";
    lua_pop(state, 1);
    return name;
}

bool ReadEntry(const LuaObject& table, int i, double& out)
{
    if (!PushEntry(table, i, "ReadEntry"))
        return false;
    lua_State* state = table.GetState();
    const bool number = lua_isnumber(state, -1) != 0;
    if (number)
        out = static_cast<double>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return number;
}

bool ReadEntry(const LuaObject& table, int i, float& out)
{
    double value = 0;
    if (!ReadEntry(table, i, value))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadEntry(const LuaObject& table, int i, std::string& out)
{
    if (!PushEntry(table, i, "ReadEntry"))
        return false;
    lua_State* state = table.GetState();
    const bool text = lua_isstring(state, -1) != 0;
    if (text) {
        std::size_t length = 0;
        const char* chars = lua_tolstring(state, -1, &length); // converts a number in place: it is ours
        out.assign(chars ? chars : "", chars ? length : 0);
    }
    lua_pop(state, 1);
    return text;
}

int EntryType(const LuaObject& table, int i)
{
    // LUA_TNONE means the entry could not be read at all; a missing entry in a real table gives
    // LUA_TNIL.
    if (!PushEntry(table, i, "EntryType"))
        return LUA_TNONE;
    lua_State* state = table.GetState();
    const int type = lua_type(state, -1);
    lua_pop(state, 1);
    return type;
}

bool ReadReal(const LuaObject& value, float& out)
{
    if (!value.IsNumber())
        return false;
    out = value.GetNumber();
    return true;
}

bool ReadReal(const LuaObject& table, const std::string& key, float& out)
{
    // Declared before the handle so that it is destroyed after it: the handle leaves its own slot
    // in place, and the guard then drops it.
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return ReadReal(field, out);
}

bool ReadString(const LuaObject& value, std::string& out)
{
    if (!value.IsString())
        return false;
    out = value.GetString();
    return true;
}

bool ReadString(const LuaObject& table, const std::string& key, std::string& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return ReadString(field, out);
}

bool ReadFlag(const LuaObject& value, bool& out)
{
    // Goes through an integer, so 0.5 truncates to 0 and clears the flag, while -1 sets it. NaN
    // fails and leaves out unchanged.
    long long number = 0;
    if (!ReadInteger(value, number))
        return false;
    out = number != 0;
    return true;
}

bool ReadFlag(const LuaObject& table, const std::string& key, bool& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return ReadFlag(field, out);
}

} // namespace Ravelin
