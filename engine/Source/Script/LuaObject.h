#pragma once
#include <lua.hpp>

#include <string>

namespace Ravelin {

// Makes room for n more values on the stack. Lua 5.1 guarantees only a few free slots and does
// not check pushes, so every push is preceded by this; on failure it reports
// "lua_checkstack failed (<where>)" and returns false.
bool LuaCheckStack(lua_State* state, int n, const char* where);

// A handle to one value on the Lua stack. The handle does not own the value; when it ends it
// lowers the stack top to its own index, dropping whatever was pushed after it, so a reader
// scope ends with the stack where it began. It never raises the top (that would push nils).
// Movable, not copyable: a moved-from handle leaves the stack alone.
class LuaObject {
public:
    LuaObject(lua_State* state, int index);
    static LuaObject FromTop(lua_State* state);
    ~LuaObject();
    LuaObject(LuaObject&& other) noexcept;
    LuaObject(const LuaObject&) = delete;
    LuaObject& operator=(const LuaObject&) = delete;
    // Not assignable: releasing the old value would drop the new one, which lies above it.
    LuaObject& operator=(LuaObject&&) = delete;

    bool IsValid() const { return mState != nullptr; }
    bool IsNil() const;
    bool IsTable() const;
    // A number, or a string Lua converts to one.
    bool IsNumber() const;
    // Lua's own test: a string or a number.
    bool IsString() const;

    // The value as a number, 0 when it is not convertible.
    float GetNumber() const;
    double GetDouble() const;
    // The string with its length, empty when IsString fails. A number is converted in place,
    // so never use this on a key during lua_next.
    std::string GetString() const;

    // Pushes t[key], read raw and case-sensitive, and returns its handle. A missing key, or a
    // value that is not a table, gives nil.
    LuaObject GetField(const std::string& key) const;

    // t[1]..t[n] read raw; all written and true only when every one is a number, otherwise
    // nothing is written. The stack is unchanged.
    bool GetFloats2(float& a, float& b) const;
    bool GetFloats3(float& a, float& b, float& c) const;
    bool GetFloats4(float& a, float& b, float& c, float& d) const;
    bool GetFloats5(float& a, float& b, float& c, float& d, float& e) const;
    bool GetFloats6(float& a, float& b, float& c, float& d, float& e, float& f) const;
    bool GetFloats9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h, float& i) const;

    lua_State* GetState() const { return mState; }
    int GetIndex() const { return mIndex; }

private:
    bool GetFloats(float* const* out, int count, const char* where) const;

    lua_State* mState;
    int mIndex;
};

// Pushes the global of that name, read raw from the globals table, and returns its handle.
// The one way loaders reach the tables a data script defined.
LuaObject LuaGetGlobal(lua_State* state, const std::string& name);

// The registry field where LuaScript::DoFile keeps the name of the file it ran.
inline constexpr const char* kLuaFileKey = "Ravelin.file";

} // namespace Ravelin
