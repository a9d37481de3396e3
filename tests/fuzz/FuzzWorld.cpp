#include "FuzzWorld.h"

#include "Log/Assert.h"
#include "Script/LuaScript.h"
#include "Util/Random.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>

namespace fuzz {

namespace {

int ThrowingHook(const char*, const char*, const std::string& message, long)
{
    throw AssertRaised { message };
}

} // namespace

World::World() : DrawHarness("fuzz", true)
{
    Ravelin::SetAssertHook(&ThrowingHook);
    timer = std::make_unique<Ravelin::TimerManager>();
    locale = std::make_unique<Ravelin::LocaleManager>();
    input = std::make_unique<Ravelin::InputManager>(nullptr);
    gui = std::make_unique<Ravelin::GuiManager>();
    fonts = std::make_unique<Ravelin::FontManager>();
    particles = std::make_unique<Ravelin::ParticleManager>();
    skeletons = std::make_unique<Ravelin::SkeletonManager>();
    WriteImage("fuzz.tga", 64, 64);
    Ravelin::SRand(1);
}

World::~World()
{
    skeletons.reset();
    particles.reset();
    fonts.reset();
    gui.reset();
    input.reset();
    locale.reset();
    timer.reset();
}

World& GetWorld()
{
    static World* world = new World(); // kept to the end: libFuzzer may exit from anywhere
    return *world;
}

void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    World& world = GetWorld();
    world.logLines.lines.clear();
    std::ofstream out(world.dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool IsDataScript(const std::uint8_t* data, std::size_t size)
{
    static const std::set<std::string> kRefused = { "while", "repeat", "for", "function", "string", "rep",
        "load", "loadstring", "loadfile", "dofile", "require", "io", "os", "debug", "coroutine", "setmetatable",
        "getmetatable", "rawset", "rawget", "collectgarbage", "pcall", "xpcall", "table", "select", "unpack",
        "_G", "getfenv", "setfenv", "newproxy", "module", "package", "math", "error", "print", "tostring" };
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t i = 0;
    while (i < size) {
        const char c = text[i];
        const char next = i + 1 < size ? text[i + 1] : 0;
        // Bytecode, method calls, concatenation (which doubles a string per line) and long
        // strings or comments.
        if (c == '\x1b' || c == ':' || (c == '.' && next == '.') || (c == '[' && (next == '[' || next == '=')))
            return false;
        if (c == '-' && next == '-') {
            while (i < size && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            ++i;
            while (i < size && text[i] != c && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const std::size_t start = i;
            while (i < size && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
                ++i;
            if (kRefused.count(std::string(text + start, i - start)))
                return false;
            continue;
        }
        ++i;
    }
    return true;
}

std::vector<std::string> TableNames(const std::string& file)
{
    std::vector<std::string> names;
    Guarded([&] {
        // A fresh state holds only the standard libraries; what else is a table came from the file.
        Ravelin::LuaScript clean;
        Ravelin::LuaScript script;
        script.DoFile(file, false);
        lua_State* L = script.GetState();
        lua_State* C = clean.GetState();
        if (!L || !C)
            return;
        lua_pushnil(L);
        while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
                std::size_t length = 0;
                const char* key = lua_tolstring(L, -2, &length);
                const std::string name(key, length);
                lua_getfield(C, LUA_GLOBALSINDEX, name.c_str());
                if (lua_isnil(C, -1))
                    names.push_back(name);
                lua_pop(C, 1);
            }
            lua_pop(L, 1);
        }
    });
    std::sort(names.begin(), names.end());
    if (names.size() > 16)
        names.resize(16);
    return names;
}

} // namespace fuzz
