// The about window in the whole game on the headless backend: the main menu's about button
// opens it, the screen dims behind it, OK closes it, and the menu's buttons take no click while
// it is open. The achievements window from the menu's Achievements button.
#include "Main/GameEntry.h"
#include "headless/Headless.h"

#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A patch of the farmhouse roof, away from everything that moves and left of the about panel.
constexpr int kBackdrop[4] = { 150, 190, 220, 230 };

// Logos skipped by four clicks; the menu is current well before frame 140. The pointer parks in
// the top right corner before every screenshot so the drawn cursor covers nothing compared.
const char* const kScript =
    "1 move 100 100\n"
    "2 press left\n3 release left\n5 press left\n6 release left\n"
    "8 press left\n9 release left\n11 press left\n12 release left\n"
    "130 move 1000 20\n"
    "140 move 512 580\n150 press left\n151 release left\n"        // about
    "152 move 1000 20\n"
    "190 move 512 430\n192 press left\n193 release left\n"        // Play, under the panel
    "194 move 1000 20\n"
    "210 move 512 628\n212 press left\n213 release left\n"        // OK
    "214 move 1000 20\n"
    "254 move 1000 20\n";

// One player, "Ann" (id 0), so the menu opens no player window of its own.
void WriteOnePlayer(const fs::path& dataHome)
{
    static const unsigned char kUsers[] = { 0x6D, 0x03, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0x41, 0,
        0x6E, 0, 0x6E, 0, 0, 0, 0, 0, 0x92, 0x01, 0, 0, 0, 0, 0, 0 };
    fs::create_directories(dataHome / "brindlewick");
    std::ofstream(dataHome / "brindlewick/Users.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(kUsers), sizeof kUsers);
}

} // namespace

TEST(WindowRun, AboutWindowOnTheMainMenu)
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    if (!fs::exists(fs::path(source) / "build/media/about_window.png"))
        GTEST_SKIP() << "the demo data is built by `make` into build/media";
    // A folder of this run's own: the cases also run together in one process beside this one.
    testsupport::ScratchDir scratch("window-run");
    const fs::path work = scratch.Path();
    std::ofstream(work / "script.txt") << kScript;
    WriteOnePlayer(work / "data");

    struct Shot {
        const char* name;
        int frame;
    };
    const Shot shots[] = { { "before", 145 }, { "midslide", 156 }, { "rest1", 185 }, { "rest2", 205 },
        { "midout", 218 }, { "after", 245 } };
    std::vector<std::string> args = { "--display", "1024x768", "--frames", "270", "--input",
        (work / "script.txt").string(), "--log", (work / "run.log").string(), "--no-audio" };
    for (const Shot& s : shots) {
        args.push_back("--shot");
        args.push_back(std::to_string(s.frame) + ":" + (work / (std::string(s.name) + ".png")).string());
    }
    const fs::path previous = fs::current_path();
    fs::current_path(source); // the game runs from the project folder
    args.insert(args.end(), { "--data-home", (work / "data").string() });
    const int status = testsupport::RunProgram(args);
    fs::current_path(previous);
    ASSERT_EQ(status, 0);

    const std::string log = testsupport::ReadText(work / "run.log");
    EXPECT_EQ(log.find("DLL Name:"), std::string::npos) << "an assertion was reported";
    // The windows load on the loading thread after the loading screen, before the screens.
    const std::size_t loadingScreen = log.find("Create Texture: main_load_bg.jpg");
    const std::size_t window = log.find("Create Texture: about_window.png");
    const std::size_t menu = log.find("Create Texture: menu_background.png");
    ASSERT_NE(window, std::string::npos);
    EXPECT_LT(loadingScreen, window);
    EXPECT_LT(window, menu);
    EXPECT_NE(log.find("SetMessages MAINMENU_ABOUT"), std::string::npos);
    EXPECT_NE(log.find("AboutGui::SetEnabled"), std::string::npos);
    EXPECT_NE(log.find("SetMessages ABOUT_OK_BUTTON"), std::string::npos);
    // The menu's buttons are disabled while the panel is open: the click on Play reached nothing.
    EXPECT_EQ(log.find("SetMessages MAINMENU_PLAY"), std::string::npos);
    EXPECT_EQ(log.find("not found"), std::string::npos) << "every sound and image is there";

    testsupport::Picture p[6];
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(p[i].Load(work / (std::string(shots[i].name) + ".png"))) << shots[i].name;
    const testsupport::Picture &before = p[0], &midslide = p[1], &rest1 = p[2], &rest2 = p[3], &midout = p[4], &after = p[5];
    auto region = [](const testsupport::Picture& pic, const int* r) { return pic.Region(r); };
    auto bright = [](const testsupport::Picture& pic, const int* r) { return pic.Brightness(r); };

    // The screen dims behind the panel: to 60 % at rest; mid-slide (the panel passing over the
    // patch) it is neither the menu nor the rest.
    const double open = bright(rest1, kBackdrop) / bright(before, kBackdrop);
    EXPECT_NEAR(open, 0.6, 0.02);
    EXPECT_NE(region(midslide, kBackdrop), region(before, kBackdrop));
    EXPECT_NE(region(midslide, kBackdrop), region(rest1, kBackdrop));
    const double leaving = bright(midout, kBackdrop) / bright(before, kBackdrop);
    EXPECT_GT(leaving, open + 0.05);
    EXPECT_NEAR(bright(after, kBackdrop), bright(before, kBackdrop), 0.5);
    // The panel at rest does not move.
    EXPECT_EQ(region(rest1, kBackdrop), region(rest2, kBackdrop));
}

TEST(WindowRun, ThePanelPictureBodyIsOpaque)
{
    // Whatever lies under the open panel must not show through its parchment.
    const fs::path frame = testsupport::BuildDir() / "media/window_frame.png";
    if (!fs::exists(frame))
        GTEST_SKIP() << "the demo data is built by `make` into build/media";
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(frame.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(rgba, nullptr);
    int seeThrough = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            seeThrough += rgba[(std::size_t(y) * w + x) * 4 + 3] != 255;
    stbi_image_free(rgba);
    EXPECT_EQ(seeThrough, 0) << "pixels inside the outer ring that are not opaque";
}

TEST(WindowRun, AchievementsWindowOnTheMainMenu)
{
    // The menu's Achievements button, the wheel over the list, the completed tab and OK.
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    if (!fs::exists(fs::path(source) / "build/media/achiev_parts.png"))
        GTEST_SKIP() << "the demo data is built by `make` into build/media";
    // A folder of this run's own: the cases also run together in one process beside this one.
    testsupport::ScratchDir scratch("achievements-run");
    const fs::path work = scratch.Path();
    std::ofstream(work / "script.txt") << "1 move 100 100\n"
                                          "2 press left\n3 release left\n5 press left\n6 release left\n"
                                          "8 press left\n9 release left\n11 press left\n12 release left\n"
                                          "130 move 512 480\n140 press left\n141 release left\n" // achievements
                                          "142 move 500 400\n"
                                          "190 wheel -120\n191 wheel -120\n"                      // over the list
                                          "200 move 480 170\n202 press left\n203 release left\n"  // "Completed"
                                          "204 move 1000 20\n"
                                          "240 move 512 652\n250 press left\n251 release left\n"  // OK
                                          "252 move 1000 20\n";
    WriteOnePlayer(work / "data");
    std::vector<std::string> args = { "--display", "1024x768", "--frames", "290", "--input",
        (work / "script.txt").string(), "--log", (work / "run.log").string(), "--no-audio" };
    const char* const names[] = { "top", "scrolled", "completed", "closed" };
    const int frames[] = { 185, 198, 230, 285 };
    for (int i = 0; i < 4; ++i) {
        args.push_back("--shot");
        args.push_back(std::to_string(frames[i]) + ":" + (work / (std::string(names[i]) + ".png")).string());
    }
    args.insert(args.end(), { "--data-home", (work / "data").string() });
    const fs::path previous = fs::current_path();
    fs::current_path(source);
    const int status = testsupport::RunProgram(args);
    fs::current_path(previous);
    ASSERT_EQ(status, 0);

    const std::string log = testsupport::ReadText(work / "run.log");
    EXPECT_EQ(log.find("DLL Name:"), std::string::npos) << "an assertion was reported";
    EXPECT_EQ(log.find("not found"), std::string::npos) << "every sound and image is there";
    EXPECT_EQ(log.find("GetDataSource"), std::string::npos) << "every tile has its achievement";
    const std::size_t opened = log.find("AchievementSystemGui::SetEnabled");
    const std::size_t ok = log.find("SetMessages ACHIEV_OK_BUTTON");
    ASSERT_NE(opened, std::string::npos);
    ASSERT_NE(ok, std::string::npos);
    EXPECT_NE(log.find("window 16 shown", ok), std::string::npos) << "closed after OK";

    testsupport::Picture p[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(p[i].Load(work / (std::string(names[i]) + ".png"))) << names[i];
    const int list[4] = { 260, 215, 760, 620 };
    const int tabs[4] = { 226, 158, 756, 194 };
    EXPECT_NE(p[0].Region(list), p[1].Region(list)) << "the wheel scrolled the list";
    EXPECT_EQ(p[0].Region(tabs), p[1].Region(tabs));
    EXPECT_NE(p[1].Region(tabs), p[2].Region(tabs)) << "another tab is raised";
    EXPECT_NE(p[2].Region(list), p[3].Region(list)) << "the window has gone";
}
