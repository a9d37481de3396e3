/*
 * Reads values from a Lua state through handles to stack slots. LuaGetGlobal and GetField push a
 * value and return its handle, whose destructor drops whatever lies above that slot. Handles must
 * therefore end in reverse order of creation, as nested scopes do. A handle with a null state
 * reads as nil, zero or empty text instead of calling Lua.
 */
#include "Script/LuaObject.h"

#include "Log/Assert.h"

namespace Ravelin {

bool LuaCheckStack(lua_State* state, int n, const char* where)
{
    if (lua_checkstack(state, n))
        return true;
    RV_ERROR(std::string("lua_checkstack failed (") + where + ")");
    return false;
}

LuaObject::LuaObject(lua_State* state, int index) : mState(state), mIndex(index)
{
    // Stored absolute, so later pushes do not move what the handle stands for.
    if (mState && mIndex < 0 && mIndex > LUA_REGISTRYINDEX)
        mIndex = lua_gettop(mState) + mIndex + 1;
    // Index 0 (the top of an empty stack) stands for no value at all.
    if (mIndex == 0)
        mState = nullptr;
}

LuaObject LuaObject::FromTop(lua_State* state)
{
    return LuaObject(state, state ? lua_gettop(state) : 0);
}

LuaObject::~LuaObject()
{
    // The handle's own value stays on the stack; an outer handle or a LuaStackGuard removes it.
    // Pseudo-indices are negative and fail the middle test, as they name no height to cut to.
    if (mState && mIndex > 0 && lua_gettop(mState) > mIndex)
        lua_settop(mState, mIndex);
}

LuaObject::LuaObject(LuaObject&& other) noexcept : mState(other.mState), mIndex(other.mIndex)
{
    // Emptied so that the source's destructor does not cut the stack under the new handle.
    other.mState = nullptr;
    other.mIndex = 0;
}

bool LuaObject::IsNil() const { return !mState || lua_isnil(mState, mIndex); }
bool LuaObject::IsTable() const { return mState && lua_istable(mState, mIndex); }
bool LuaObject::IsNumber() const { return mState && lua_isnumber(mState, mIndex); }
bool LuaObject::IsString() const { return mState && lua_isstring(mState, mIndex); }

float LuaObject::GetNumber() const { return static_cast<float>(GetDouble()); }

double LuaObject::GetDouble() const { return mState ? static_cast<double>(lua_tonumber(mState, mIndex)) : 0.0; }

std::string LuaObject::GetString() const
{
    if (!IsString())
        return std::string();
    std::size_t length = 0;
    const char* text = lua_tolstring(mState, mIndex, &length);
    // Built with the length, so text containing NUL bytes is copied whole.
    return text ? std::string(text, length) : std::string();
}

LuaObject LuaObject::GetField(const std::string& key) const
{
    if (!mState)
        return LuaObject(nullptr, 0);
    // A raw get on anything but a table is undefined in Lua 5.1; such a field is simply nil.
    if (!lua_istable(mState, mIndex)) {
        if (!LuaCheckStack(mState, 1, "LuaObject::GetField"))
            return LuaObject(nullptr, 0);
        // A nil is pushed so that the returned handle has a slot of its own, just as for a missing
        // key. Only a null state or a full stack gives an invalid handle.
        lua_pushnil(mState);
        return FromTop(mState);
    }
    if (!LuaCheckStack(mState, 2, "LuaObject::GetField"))
        return LuaObject(nullptr, 0);
    lua_pushlstring(mState, key.data(), key.size());
    // Replaces the key with the value, so one slot remains in use. mIndex is absolute and still
    // names the table after the key was pushed.
    lua_rawget(mState, mIndex);
    return FromTop(mState);
}

bool LuaObject::GetFloats(float* const* out, int count, const char* where) const
{
    if (!IsTable() || !LuaCheckStack(mState, 1, where))
        return false;
    // Nine is the largest count the callers below pass; a longer reader needs a larger array.
    // Values wait here until all are read, so {1, 2, "x"} read as three floats changes no output.
    float values[9];
    for (int i = 0; i < count; ++i) {
        // Lua arrays start at 1, so values[0] comes from t[1].
        lua_rawgeti(mState, mIndex, i + 1);
        const bool number = lua_isnumber(mState, -1) != 0;
        if (number)
            values[i] = static_cast<float>(lua_tonumber(mState, -1));
        // Popped before the test, so the early return leaves the stack level too.
        lua_pop(mState, 1);
        if (!number)
            return false;
    }
    for (int i = 0; i < count; ++i)
        *out[i] = values[i];
    return true;
}

bool LuaObject::GetFloats2(float& a, float& b) const
{
    float* out[] = { &a, &b };
    return GetFloats(out, 2, "LuaObject::GetFloats2");
}

bool LuaObject::GetFloats3(float& a, float& b, float& c) const
{
    float* out[] = { &a, &b, &c };
    return GetFloats(out, 3, "LuaObject::GetFloats3");
}

bool LuaObject::GetFloats4(float& a, float& b, float& c, float& d) const
{
    float* out[] = { &a, &b, &c, &d };
    return GetFloats(out, 4, "LuaObject::GetFloats4");
}

bool LuaObject::GetFloats5(float& a, float& b, float& c, float& d, float& e) const
{
    float* out[] = { &a, &b, &c, &d, &e };
    return GetFloats(out, 5, "LuaObject::GetFloats5");
}

bool LuaObject::GetFloats6(float& a, float& b, float& c, float& d, float& e, float& f) const
{
    float* out[] = { &a, &b, &c, &d, &e, &f };
    return GetFloats(out, 6, "LuaObject::GetFloats6");
}

bool LuaObject::GetFloats9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h,
    float& i) const
{
    float* out[] = { &a, &b, &c, &d, &e, &f, &g, &h, &i };
    return GetFloats(out, 9, "LuaObject::GetFloats9");
}

LuaObject LuaGetGlobal(lua_State* state, const std::string& name)
{
    if (!state || !LuaCheckStack(state, 2, "LuaGetGlobal"))
        return LuaObject(nullptr, 0);
    lua_pushlstring(state, name.data(), name.size());
    // The raw read bypasses any metatable on the globals table. An undefined name gives a valid
    // handle to nil.
    lua_rawget(state, LUA_GLOBALSINDEX);
    return LuaObject::FromTop(state);
}

} // namespace Ravelin
