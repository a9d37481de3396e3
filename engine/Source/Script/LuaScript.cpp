#include "Script/LuaScript.h"

#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "File/FileSysManager.h"
#include "Log/Assert.h"
#include "Log/LogManager.h"

#include <atomic>

namespace Ravelin {

namespace {

std::atomic<LuaScript::NewStateHook> gNewStateHook { nullptr };

void LogLine(const std::string& text)
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("%s", text.c_str());
}

} // namespace

LuaScript::LuaScript()
{
    mState = luaL_newstate();
    if (!mState) {
        RV_ERROR("Error Initializing luan");
        return;
    }
    luaL_openlibs(mState);
    mOwns = true;
    if (NewStateHook hook = gNewStateHook.load())
        hook(mState);
}

void LuaScript::SetNewStateHook(NewStateHook hook) { gNewStateHook.store(hook); }

LuaScript::LuaScript(lua_State* borrowed) : mState(borrowed), mOwns(false) {}

LuaScript::~LuaScript()
{
    if (mOwns && mState)
        lua_close(mState);
}

bool LuaScript::DoFile(const std::string& fileName, bool assertIfMissing)
{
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
    if (!LuaCheckStack(mState, 2, "LuaScript::DoFile"))
        return true;
    // Readers name the file in their log lines.
    lua_pushlstring(mState, name.data(), name.size());
    lua_setfield(mState, LUA_REGISTRYINDEX, kLuaFileKey);
    // "@name" makes Lua's messages read "name:line: ...".
    const std::string chunkName = "@" + name;
    int status = luaL_loadbuffer(mState, file.data, file.size, chunkName.c_str());
    if (status == 0)
        status = lua_pcall(mState, 0, LUA_MULTRET, 0);
    if (status != 0) {
        const char* message = lua_tostring(mState, -1);
        LogLine(std::string("Lua error: ") + (message ? message : "(error object is not a string)"));
    }
    // A data script's results, or its error message, are of no further use.
    lua_settop(mState, top);
    return status != 0;
}

} // namespace Ravelin
