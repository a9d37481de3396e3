/*
 * Runs two loader threads side by side and counts wrong results in a shared atomic. Each round
 * runs a good script, then a broken one in the same state, sums the good one's table and looks up
 * a text.
 */
#include "DataFixture.h"

#include "Script/LuaScript.h"
#include "Script/locale_manager.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace Ravelin;
using datatest::DataTest;

using DataThreads = DataTest;

// Two loaders at once, each with its own Lua state, sharing the file search, the log and the
// text table, as the loading threads do.
TEST_F(DataThreads, TwoThreadsLoadAndRunScriptsAtOnce)
{
    Write("media/one.lua", "One = {} for i = 1, 100 do One[i] = { i, i * 2 } end\n");
    Write("media/two.lua", "Two = {} for i = 1, 100 do Two[i] = { i * 3, i } end\n");
    Write("media/broken.lua", "Broken = (\n");
    Write("media/strings.xml", "<root><s><text>k</text><translate>v</translate></s></root>");
    mFiles->AddPath("media");
    LocaleManager locale;
    ASSERT_TRUE(locale.Load("strings.xml"));

    std::atomic<int> failures { 0 };
    auto loader = [&](const std::string& file, const std::string& global, float factor) {
        for (int round = 0; round < 40; ++round) {
            LuaScript script;
            // DoFile gives true for a script error, so the good file must give false and the
            // broken one true.
            if (script.DoFile(file) || !script.DoFile("broken.lua"))
                ++failures;
            float sum = 0;
            LuaObject list = script.GetGlobal(global);
            ForEachTable(list, [&](LuaObject& pair) {
                float a = 0, b = 0;
                if (pair.GetFloats2(a, b))
                    sum += a + b;
            });
            // Pairs add up to 3i or 4i and 1 to 100 sum to 5050, giving 15150 or 20200, both exact
            // in a float.
            if (sum != factor * 5050)
                ++failures;
            if (locale.getStringByNameAsUtf16("k") != u"v")
                ++failures;
        }
    };
    std::thread first(loader, "One.lua", "One", 3.0f);
    std::thread second(loader, "two.lua", "Two", 4.0f);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(Logged("Lua error: broken.lua:2:")) << AllLogLines();
}
