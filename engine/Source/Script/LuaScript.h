#pragma once
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"

#include <string>

namespace Ravelin {

// One Lua state with the standard libraries. A data script only builds global tables; nothing
// of ours is registered with Lua. Loaders make a script per load; running further files in the
// same script is allowed, and each then sees the globals of the earlier ones. A finished
// script's state is kept for the next script on the same thread with its globals put back as
// the libraries left them, so a new script never sees an earlier one's tables.
// One state belongs to one thread.
class LuaScript {
public:
    LuaScript();
    // Wraps a state made elsewhere; it is not closed here.
    explicit LuaScript(lua_State* borrowed);
    ~LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // Runs the data file (name lower-cased, found through FileSysManager). True only when the
    // file was found but failed to load or to run; the error is logged as "Lua error: %s".
    // A missing file is reported, or only logged, as assertIfMissing says, and gives false.
    // The stack top is the same afterwards.
    bool DoFile(const std::string& fileName, bool assertIfMissing = true);
    // The last DoFile found a non-empty file and ran it without an error, logging nothing: a
    // reader may then take more than one thing from that run instead of running it again.
    bool RanCleanly() const { return mRanCleanly; }

    LuaObject GetGlobal(const std::string& name) const { return LuaGetGlobal(mState, name); }
    lua_State* GetState() const { return mState; }

    // Test seam: when set, called with every state a LuaScript makes, after its libraries are
    // open (the fuzz targets bound a script's time and memory there).
    using NewStateHook = void (*)(lua_State* state);
    static void SetNewStateHook(NewStateHook hook);

private:
    lua_State* mState = nullptr;
    bool mOwns = false;
    bool mPooled = false; // made with the libraries' globals kept, so it can be reused
    bool mRanCleanly = false;
};

} // namespace Ravelin
