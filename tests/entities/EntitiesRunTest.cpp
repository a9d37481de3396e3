// The entities test level (tests/levels/entities) in the whole game on the headless backend: a
// production building lit under the pointer, orders through its sub-panel, a cancel from its row,
// upgrades, and the level kept and brought back.
#include "Entity/EntityType.h"
#include "support/ProfileFixture.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Mean brightness of a rectangle of a PNG, 0..255; -1 when it cannot be read.
double Brightness(const fs::path& path, int x0, int y0, int x1, int y1)
{
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &n, 3);
    if (pixels == nullptr)
        return -1;
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c)
                sum += pixels[(std::size_t(y) * w + x) * 3 + c];
    stbi_image_free(pixels);
    return sum / double((x1 - x0) * (y1 - y0) * 3);
}

// Logos skipped by clicks; the level is up well before frame 290. The mill's door is at (320, 328),
// its picture over 71..391 x 154..350, its order row at (200, 346) in slots of 23; the building
// sub-panel's buttons at y 712-752.
const char* const kScript =
    "1 move 100 100\n2 press left\n3 release left\n5 press left\n6 release left\n"
    "8 press left\n9 release left\n11 press left\n12 release left\n"
    "290 move 600 600\n"
    "300 move 260 290\n"                                           // hover the mill
    "310 press left\n311 release left\n"                           // select it
    "320 move 494 732\n322 press left\n323 release left\n"         // order 98
    "330 move 944 732\n332 press left\n333 release left\n"         // upgrade to 1
    "340 move 644 732\n342 press left\n343 release left\n"         // order 99
    "350 move 644 732\n352 press left\n353 release left\n"         // order 99 again (100 is locked)
    "360 move 600 600\n"
    "370 move 234 358\n372 press left\n373 release left\n"         // cancel the second icon
    "380 move 260 290\n382 press left\n383 release left\n"         // the mill again
    "390 move 944 732\n392 press left\n393 release left\n"         // upgrade to 2
    "400 move 600 600\n"
    "420 do save\n"                                                // keep the level
    "430 move 760 290\n432 press left\n433 release left\n"         // the juicer
    "434 move 494 732\n436 press left\n437 release left\n"         // order 89
    "440 keydown 84\n441 keyup 84\n"                               // T
    "450 do load\n";                                               // bring it back

} // namespace

TEST(EntitiesRun, OrdersUpgradesAndARestoredLevel)
{
    const fs::path build = testsupport::BuildDir();
    const fs::path level = build / "test-levels/entities/lev30.lev";
    if (!fs::exists(build / "media/mill1.building") || !fs::exists(level))
        GTEST_SKIP() << "the demo data and the test levels are built by `make` into build/";
    testsupport::ProgramFolder folder("entities-run");
    std::ofstream("script.txt") << kScript;
    // The mill raised by two levels in the map shop, so both its upgrades can be bought.
    testsupport::HomeSpec spec;
    spec.tutorial = 0;
    spec.bought = { { ENTITY_MILL, 2 } };
    std::string error;
    ASSERT_TRUE(testsupport::WriteDataHome(folder.Path() / "data", spec, error)) << error;
    const int status = testsupport::RunProgram({ "--display", "1024x768", "--frames", "760", "--input", "script.txt",
        "--log", "run.log", "--no-audio", "--draw", "shots", "--data-home", (folder.Path() / "data").string(), "--level",
        level.string(), "--shot", "295:before.png", "--shot",
        "305:hovered.png", "--shot", "365:three.png", "--shot", "376:cancelled.png" });
    ASSERT_EQ(status, 0);

    const std::string log = ReadAll("run.log");
    EXPECT_EQ(log.find("DLL Name:"), std::string::npos) << "an assertion was reported";
    EXPECT_NE(log.find("Load level " + level.string()), std::string::npos);
    for (const char* click : { "SetMessages BUILDING_TASK1", "SetMessages BUILDING_UPGRADE", "SetMessages BUILDING_TASK2" })
        EXPECT_NE(log.find(click), std::string::npos) << click;
    EXPECT_NE(log.find("Command save:"), std::string::npos);
    EXPECT_NE(log.find("Command load: LoadAll true"), std::string::npos);
    EXPECT_EQ(log.find("Command load: LoadAll false"), std::string::npos);

    // Hovered, the mill is drawn a second time, lighter.
    EXPECT_GT(Brightness("hovered.png", 200, 270, 300, 320), Brightness("before.png", 200, 270, 300, 320) + 5);
    // Three orders fill the row's first three slots; after the cancel the third slot is empty
    // again (the order that was third moved up).
    const double thirdWithOrder = Brightness("three.png", 250, 350, 266, 366);
    const double thirdEmpty = Brightness("cancelled.png", 250, 350, 266, 366);
    EXPECT_NE(thirdWithOrder, thirdEmpty);
}
