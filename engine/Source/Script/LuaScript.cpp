#include "Script/LuaScript.h"

#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "File/FileSysManager.h"
#include "Log/Assert.h"
#include "Log/LogManager.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace Ravelin {

namespace {

std::atomic<LuaScript::NewStateHook> gNewStateHook { nullptr };

void LogLine(const std::string& text)
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("%s", text.c_str());
}

// The globals of a fresh state (the libraries), kept in its registry under this key.
constexpr const char* kBaselineKey = "Ravelin.baseline";

void KeepBaseline(lua_State* state)
{
    lua_newtable(state);
    lua_pushnil(state);
    while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -4);
    }
    lua_setfield(state, LUA_REGISTRYINDEX, kBaselineKey);
}

// Puts the globals back as the fresh state had them: everything a script defined goes, a
// library global it replaced or removed comes back, and so does a plain globals table.
void RestoreBaseline(lua_State* state)
{
    lua_settop(state, 0);
    lua_getfield(state, LUA_REGISTRYINDEX, kBaselineKey); // 1
    // Existing fields may be cleared or changed during a traversal; none is added.
    lua_pushnil(state);
    while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
        lua_pushvalue(state, -2);
        lua_rawget(state, 1);
        if (!lua_rawequal(state, -1, -2)) {
            lua_pushvalue(state, -3);
            lua_insert(state, -2);
            lua_rawset(state, LUA_GLOBALSINDEX);
        } else {
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    }
    lua_pushnil(state);
    while (lua_next(state, 1) != 0) {
        lua_pushvalue(state, -2);
        lua_rawget(state, LUA_GLOBALSINDEX);
        const bool missing = lua_isnil(state, -1);
        lua_pop(state, 1);
        if (missing) {
            lua_pushvalue(state, -2);
            lua_insert(state, -2);
            lua_rawset(state, LUA_GLOBALSINDEX);
        } else {
            lua_pop(state, 1);
        }
    }
    lua_pushnil(state);
    lua_setmetatable(state, LUA_GLOBALSINDEX);
    lua_settop(state, 0);
}

// The compiled chunks a reusable state has run, by file name: { bytes, function }, kept in its
// registry. A loader runs the same data file for every instance of a thing (a plant's file a
// hundred times in one level), and compiling is most of what a data file costs. A kept chunk
// is used again only for the very same bytes, with the globals as its environment, as a new
// compile of them would have; its sources take at most kChunkBytes, past which they all go.
constexpr const char* kChunksKey = "Ravelin.chunks";
constexpr const char* kChunkBytesKey = "Ravelin.chunkbytes";
constexpr double kChunkBytes = 2u << 20;

// Pushes the file's compiled chunk, or the compile error's message; the load's status.
int LoadKeptChunk(lua_State* state, const std::string& name, const char* chunkName, const FileData& file)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kChunksKey);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_setfield(state, LUA_REGISTRYINDEX, kChunksKey);
    }
    const int chunks = lua_gettop(state);
    lua_pushlstring(state, name.data(), name.size());
    lua_rawget(state, chunks);
    if (lua_istable(state, -1)) {
        lua_rawgeti(state, -1, 1);
        std::size_t length = 0;
        const char* bytes = lua_tolstring(state, -1, &length);
        if (bytes != nullptr && length == file.size && std::memcmp(bytes, file.data, length) == 0) {
            lua_rawgeti(state, -2, 2);
            lua_pushvalue(state, LUA_GLOBALSINDEX);
            lua_setfenv(state, -2);
            lua_replace(state, chunks);
            lua_settop(state, chunks);
            return 0;
        }
    }
    lua_settop(state, chunks);
    const int status = luaL_loadbuffer(state, file.data, file.size, chunkName);
    if (status == 0) {
        lua_getfield(state, LUA_REGISTRYINDEX, kChunkBytesKey);
        double kept = lua_tonumber(state, -1) + double(file.size);
        lua_pop(state, 1);
        if (kept > kChunkBytes) {
            // All go at once: a new table for the chunks from here on.
            lua_newtable(state);
            lua_replace(state, chunks);
            lua_pushvalue(state, chunks);
            lua_setfield(state, LUA_REGISTRYINDEX, kChunksKey);
            kept = double(file.size);
        }
        lua_pushnumber(state, kept);
        lua_setfield(state, LUA_REGISTRYINDEX, kChunkBytesKey);
        lua_pushlstring(state, name.data(), name.size());
        lua_createtable(state, 2, 0);
        lua_pushlstring(state, file.data, file.size);
        lua_rawseti(state, -2, 1);
        lua_pushvalue(state, -3);
        lua_rawseti(state, -2, 2);
        lua_rawset(state, chunks);
    }
    lua_replace(state, chunks);
    lua_settop(state, chunks);
    return status;
}

// States of finished scripts, per thread: making one with all the libraries costs more than
// most data files take to run. Not used while a new-state hook is set, so every hooked script
// starts from its own fresh state.
struct StatePool {
    static constexpr std::size_t kKept = 4;
    std::vector<lua_State*> free;
    ~StatePool()
    {
        for (lua_State* state : free)
            lua_close(state);
    }
};

thread_local StatePool tPool;

} // namespace

LuaScript::LuaScript()
{
    mOwns = true;
    if (gNewStateHook.load() == nullptr && !tPool.free.empty()) {
        mState = tPool.free.back();
        tPool.free.pop_back();
        mPooled = true;
        return;
    }
    mState = luaL_newstate();
    if (!mState) {
        mOwns = false;
        RV_ERROR("Error Initializing luan");
        return;
    }
    luaL_openlibs(mState);
    if (NewStateHook hook = gNewStateHook.load()) {
        hook(mState);
        return;
    }
    KeepBaseline(mState);
    mPooled = true;
}

void LuaScript::SetNewStateHook(NewStateHook hook) { gNewStateHook.store(hook); }

LuaScript::LuaScript(lua_State* borrowed) : mState(borrowed), mOwns(false) {}

LuaScript::~LuaScript()
{
    if (!mOwns || !mState)
        return;
    if (mPooled && tPool.free.size() < StatePool::kKept) {
        RestoreBaseline(mState);
        tPool.free.push_back(mState);
        return;
    }
    lua_close(mState);
}

bool LuaScript::DoFile(const std::string& fileName, bool assertIfMissing)
{
    mRanCleanly = false;
    const std::string name = DataFileKey(fileName);
    FileData file;
    if (!FileSysManager::getSingleton().FindFileData(file, "rb", name)) {
        if (assertIfMissing)
            RV_ERROR("File not load: " + name);
        else if (LogManager* log = LogManager::getSingletonPtr())
            log->Log("File not load: %s", name.c_str());
        return false;
    }
    if (!mState)
        return true;

    // Lua 5.1 runs bytecode unverified; a crafted precompiled file could corrupt memory.
    if (file.size > 0 && static_cast<unsigned char>(file.data[0]) == 0x1B) {
        LogLine("Lua error: " + name + ": precompiled chunks are refused");
        return true;
    }

    const int top = lua_gettop(mState);
    if (!LuaCheckStack(mState, 6, "LuaScript::DoFile"))
        return true;
    // Readers name the file in their log lines.
    lua_pushlstring(mState, name.data(), name.size());
    lua_setfield(mState, LUA_REGISTRYINDEX, kLuaFileKey);
    // "@name" makes Lua's messages read "name:line: ...".
    const std::string chunkName = "@" + name;
    int status = mPooled ? LoadKeptChunk(mState, name, chunkName.c_str(), file)
                         : luaL_loadbuffer(mState, file.data, file.size, chunkName.c_str());
    if (status == 0)
        status = lua_pcall(mState, 0, LUA_MULTRET, 0);
    if (status != 0) {
        const char* message = lua_tostring(mState, -1);
        LogLine(std::string("Lua error: ") + (message ? message : "(error object is not a string)"));
    }
    // A data script's results, or its error message, are of no further use.
    lua_settop(mState, top);
    mRanCleanly = status == 0 && file.size > 0;
    return status != 0;
}

} // namespace Ravelin
