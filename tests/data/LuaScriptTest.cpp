#include "DataFixture.h"
#include "support/AssertCatcher.h"

#include "Script/LuaScript.h"

#include <vector>

using namespace Ravelin;
using datatest::DataTest;

namespace {

// Real Lua 5.1 bytecode, made by the library itself.
std::string Precompiled()
{
    LuaScript maker;
    lua_State* L = maker.GetState();
    EXPECT_EQ(luaL_dostring(L, "return string.dump(function() Injected = 1 end)"), 0);
    size_t length = 0;
    const char* bytes = lua_tolstring(L, -1, &length);
    return std::string(bytes, length);
}

} // namespace

using DoFile = DataTest;

TEST_F(DoFile, ResultsLogAndGlobals)
{
    struct Case {
        const char* what;
        std::string file;        // written under media/ when not empty
        std::string content;
        std::string name;        // passed to DoFile
        bool expected;
        std::string logged;      // a log line must contain this, when not empty
        const char* global;      // a global that must be a table afterwards, when set
    };
    const std::vector<Case> cases = {
        { "a missing file is logged and gives false", "", "", "NoFile.lua", false, "File not load: nofile.lua",
            nullptr },
        { "a syntax error gives true and names file and line", "bad.lua", "A = {}\nB = = 2\n", "bad.lua", true,
            "Lua error: bad.lua:2:", nullptr },
        { "a run error keeps what was defined before it", "late.lua", "A = { 1 }\nerror('boom')\n", "late.lua", true,
            "Lua error: late.lua:2: boom", "A" },
        { "a precompiled chunk is refused", "pre.lua", Precompiled(), "pre.lua", true,
            "Lua error: pre.lua: precompiled chunks are refused", nullptr },
        { "a chunk that runs gives false", "ok.lua", "Good = { 1, 2 }\nreturn 1, 2, 3\n", "ok.lua", false, "", "Good" },
        { "the name is lower-cased before the search", "config.cfg", "Config = {}\n", "Config.CFG", false, "",
            "Config" },
    };
    mFiles->AddPath("media");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.file.empty())
            Write("media/" + c.file, c.content);
        mLogLines.lines.clear();
        LuaScript script;
        lua_State* L = script.GetState();
        lua_pushnumber(L, 42);   // something of the caller's on the stack
        const int top = lua_gettop(L);

        EXPECT_EQ(script.DoFile(c.name, false), c.expected);
        EXPECT_EQ(lua_gettop(L), top);
        if (!c.logged.empty())
            EXPECT_TRUE(Logged(c.logged)) << AllLogLines();
        else
            EXPECT_TRUE(mLogLines.lines.empty()) << AllLogLines();
        if (c.global) {
            LuaObject global = script.GetGlobal(c.global);
            EXPECT_TRUE(global.IsTable());
        }
        LuaObject injected = script.GetGlobal("Injected");
        EXPECT_TRUE(injected.IsNil());
    }
}

TEST_F(DoFile, MissingFileReportsWhenAsked)
{
    LuaScript script;
    EXPECT_ASSERT_MESSAGE(script.DoFile("Missing.LUA", true), "File not load: missing.lua");
}

TEST_F(DoFile, LaterFileInTheSameScriptSeesEarlierGlobals)
{
    Write("first.lua", "Base = 2\n");
    Write("second.lua", "Derived = { Value = Base * 3 }\n");
    LuaScript script;
    EXPECT_FALSE(script.DoFile("first.lua"));
    EXPECT_FALSE(script.DoFile("second.lua"));
    LuaObject derived = script.GetGlobal("Derived");
    float value = 0;
    EXPECT_TRUE(ReadReal(derived, "Value", value));
    EXPECT_EQ(value, 6.0f);
}

TEST_F(DoFile, StandardLibrariesAreOpen)
{
    Write("libs.lua", "T = { string.format('%02d', 7), math.floor(2.5), table.concat({ 'a', 'b' }) }\n");
    LuaScript script;
    ASSERT_FALSE(script.DoFile("libs.lua"));
    LuaObject t = script.GetGlobal("T");
    std::vector<std::string> values;
    ForEachValue(t, [&](LuaObject& v) { values.push_back(v.GetString()); });
    EXPECT_EQ(values, std::vector<std::string>({ "07", "2", "ab" }));
}

TEST_F(DoFile, EachScriptStartsWithTheLibrariesAlone)
{
    // A script that leaves everything it can behind.
    Write("messy.lua", "Mine = { 1 }\nprint = nil\nstring = 5\n_G[1] = true\n"
                       "setmetatable(_G, { __index = function() return 1 end })\n");
    Write("check.lua", "Check = { getmetatable(_G) == nil, type(print), type(string), Mine == nil, rawget(_G, 1) == nil,"
                       " string.format('%d', 3) }\n");
    lua_State* used = nullptr;
    {
        LuaScript messy;
        used = messy.GetState();
        ASSERT_FALSE(messy.DoFile("messy.lua"));
        lua_pushnumber(used, 1); // left on its stack
    }
    LuaScript next;
    // The state is taken again on this thread, as the next load of a loader would take it.
    EXPECT_EQ(next.GetState(), used);
    EXPECT_EQ(lua_gettop(next.GetState()), 0);
    LuaObject mine = next.GetGlobal("Mine");
    EXPECT_TRUE(mine.IsNil());
    ASSERT_FALSE(next.DoFile("check.lua"));
    LuaObject check = next.GetGlobal("Check");
    std::vector<std::string> values;
    ForEachValue(check, [&](LuaObject& v) {
        values.push_back(lua_isboolean(v.GetState(), v.GetIndex()) ? (lua_toboolean(v.GetState(), v.GetIndex()) ? "yes" : "no")
                                                                   : v.GetString());
    });
    EXPECT_EQ(values, std::vector<std::string>({ "yes", "function", "table", "yes", "yes", "3" }));

    // Two scripts alive at once have two states.
    LuaScript other;
    EXPECT_NE(other.GetState(), next.GetState());
}

TEST_F(DoFile, AFileRunAgainGivesWhatAFreshCompileWould)
{
    // The same file in one script after another on this thread: each run builds new tables,
    // in the globals even when the chunk moved its own environment elsewhere last time, and a
    // file rewritten in between runs as it now reads.
    Write("again.lua", "Count = { n = 1 }\nSeen = (Seen or 0) + 1\nsetfenv(1, {})\nHidden = 1\n");
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        LuaScript script;
        ASSERT_FALSE(script.DoFile("again.lua"));
        lua_State* L = script.GetState();
        LuaObject count = script.GetGlobal("Count");
        int n = 0;
        EXPECT_TRUE(ReadInteger(count, "n", n));
        EXPECT_EQ(n, 1);
        LuaObject seen = script.GetGlobal("Seen");
        EXPECT_EQ(seen.GetDouble(), 1.0);
        EXPECT_TRUE(script.GetGlobal("Hidden").IsNil());
        // What a caller does with the tables stays with this run.
        lua_getglobal(L, "Count");
        lua_pushnumber(L, 5);
        lua_setfield(L, -2, "n");
        lua_pop(L, 1);
    }
    Write("again.lua", "Count = { n = 2 }\n");
    LuaScript script;
    ASSERT_FALSE(script.DoFile("again.lua"));
    int n = 0;
    EXPECT_TRUE(ReadInteger(script.GetGlobal("Count"), "n", n));
    EXPECT_EQ(n, 2);
    // A compile error is reported every time.
    Write("again.lua", "Count = = 3\n");
    for (int run = 0; run < 2; ++run) {
        mLogLines.lines.clear();
        LuaScript broken;
        EXPECT_TRUE(broken.DoFile("again.lua"));
        EXPECT_TRUE(Logged("Lua error: again.lua:1:")) << AllLogLines();
    }
}

TEST_F(DoFile, ALibraryChangedByOneScriptIsNotSeenByTheNext)
{
    // Each change to what the libraries hold; the next script on this thread finds them as a
    // fresh state has them.
    Write("look.lua", "Pristine = string.Mine == nil and math.pi > 3.1 and ('abc'):len() == 3\n"
                      "  and package.loaded.mine == nil and getmetatable(math) == nil\n"
                      "  and getmetatable(io.stdout).__index.write ~= nil and table.insert ~= nil\n");
    for (const char* change : { "string.Mine = { 1 }", "math.pi = 3", "getmetatable('').__index = { len = function() return 9 end }",
             "package.loaded.mine = true", "setmetatable(math, {})", "getmetatable(io.stdout).__index.write = nil",
             "table.insert = nil" }) {
        SCOPED_TRACE(change);
        Write("change.lua", std::string(change) + "\n");
        {
            LuaScript script;
            ASSERT_FALSE(script.DoFile("change.lua"));
        }
        LuaScript next;
        ASSERT_FALSE(next.DoFile("look.lua"));
        LuaObject pristine = next.GetGlobal("Pristine");
        EXPECT_TRUE(lua_toboolean(pristine.GetState(), pristine.GetIndex()));
    }
}
