#include "FuzzWorld.h"

#include "File/FileSysManager.h"
#include "Log/Assert.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "Util/Random.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <cstdlib>

namespace fuzz {

namespace {

int ThrowingHook(const char*, const char*, const std::string& message, long)
{
    throw AssertRaised { message };
}

// A data script is Lua: it may loop or grow without end. Each state gets a budget of
// instructions and of memory; past either the script fails with a Lua error, as a damaged one.
constexpr int kInstructionStep = 1000;
constexpr long kInstructionBudget = 2000000;
constexpr std::size_t kMemoryBudget = 64u << 20;

// One budget for every state: scripts run one at a time, and the memory is what all live
// states hold together. Each new state starts its instruction count again.
struct Budget {
    long instructions = 0;
    std::size_t bytes = 0;
};
Budget gBudget;

void CountHook(lua_State* state, lua_Debug*)
{
    gBudget.instructions += kInstructionStep;
    if (gBudget.instructions > kInstructionBudget)
        luaL_error(state, "instruction budget spent");
}

void* BudgetAlloc(void*, void* block, std::size_t oldSize, std::size_t newSize)
{
    // Blocks made before a state was bounded are counted off as they go; never below zero.
    const std::size_t freed = block ? std::min(oldSize, gBudget.bytes) : 0;
    if (newSize == 0) {
        gBudget.bytes -= freed;
        std::free(block);
        return nullptr;
    }
    if (newSize > oldSize && gBudget.bytes - freed + newSize > kMemoryBudget)
        return nullptr; // Lua raises its memory error
    void* grown = std::realloc(block, newSize);
    if (grown)
        gBudget.bytes = gBudget.bytes - freed + newSize;
    return grown;
}

void Bound(lua_State* state)
{
    gBudget.instructions = 0;
    lua_setallocf(state, &BudgetAlloc, nullptr);
    lua_sethook(state, &CountHook, LUA_MASKCOUNT, kInstructionStep);
}

// The scratch folder lies under the system's temporary folder ($TMPDIR, else /tmp), named
// by the process. The world lives to the end of the process, so the folder is
// removed at exit, which is how libFuzzer ends a run.
std::filesystem::path gScratch;

void RemoveScratch()
{
    std::error_code ec;
    std::filesystem::remove_all(gScratch, ec);
}

} // namespace

World::World() : DrawHarness("brindlewick-fuzz", true, std::filesystem::temp_directory_path())
{
    gScratch = dir;
    std::atexit(&RemoveScratch);
    Ravelin::SetAssertHook(&ThrowingHook);
    Ravelin::LuaScript::SetNewStateHook(&Bound);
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
    // Files read before are kept by the engine as long as it runs; each input is a new file.
    world.skeletons->ForgetFiles();
    if (Ravelin::FileSysManager* files = Ravelin::FileSysManager::getSingletonPtr())
        files->ForgetListings();
    if (Ravelin::TextureManager* textures = Ravelin::TextureManager::getSingletonPtr())
        textures->ForgetReleased();
    std::ofstream out(world.dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool IsDataScript(const std::uint8_t* data, std::size_t size)
{
    // Precompiled chunks are refused by the loader itself; nothing more to try there.
    return size == 0 || data[0] != 0x1B;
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
