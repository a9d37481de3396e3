// Four starts of the whole game on one data folder, driven by the scripts beside this file:
// the first makes a player and changes her options, the second starts in her settings, the
// third finds the player list damaged and makes a player, as does a fourth without any list.
#include "support/Picture.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The greeting, the name entry of the first-run name window, and the pointer's first place.
constexpr int kGreeting[4] = { 256, 236, 768, 268 };
constexpr int kEntry[4] = { 300, 300, 740, 420 };
constexpr int kPointer[4] = { 100, 100, 164, 164 };

} // namespace

TEST(ProfileRun, APlayerHerOptionsTheNextStartAndADamagedOrMissingList)
{
    const fs::path scripts = testsupport::SourceDir() / "tests/profile";
    if (!fs::exists(testsupport::BuildDir() / "media/window_frame.png"))
        GTEST_SKIP() << "the demo data is built by `make` into build/media";
    testsupport::ProgramFolder program("profile-run");
    const fs::path data = program.Path() / "data";
    const fs::path users = data / "brindlewick/Users.dat";
    auto run = [&](const std::string& script, const std::string& display) {
        return testsupport::RunProgram({ "--display", display, "--frames", "4000", "--draw", "shots", "--no-audio",
            "--data-home", data.string(), "--input", (scripts / script).string(), "--log",
            (program.Path() / (script + ".log")).string() });
    };

    ASSERT_EQ(run("first_run.script", "1024x768"), 0);
    const std::string first = testsupport::ReadText(program.Path() / "first_run.script.log");
    EXPECT_EQ(first.find("DLL Name:"), std::string::npos) << first;
    EXPECT_NE(first.find("LoadSettings defaults: music"), std::string::npos);
    for (const char* name : { "Users.dat", "Save0b.dat", "Save0_1.dat", "Save0_2.dat", "Save0_3.dat", "Save0_5.dat" })
        EXPECT_TRUE(fs::exists(data / "brindlewick" / name)) << name;
    EXPECT_FALSE(fs::exists(data / "brindlewick/Save0_4.dat")) << "only a level writes it";

    ASSERT_EQ(run("second_run.script", "1920x1080"), 0);
    const std::string second = testsupport::ReadText(program.Path() / "second_run.script.log");
    EXPECT_NE(second.find("LoadSettings Save0_1.dat: music 0.30 sound 0.70 tutorial 1 windowed 1 cursor 0"),
        std::string::npos)
        << second;
    EXPECT_EQ(second.find("window 9 shown"), std::string::npos) << "there is a player";
    testsupport::Picture firstMenu, secondMenu, secondMoved;
    ASSERT_TRUE(firstMenu.Load(program.Path() / "first_menu.png"));
    ASSERT_TRUE(secondMenu.Load(program.Path() / "second_menu.png"));
    ASSERT_TRUE(secondMoved.Load(program.Path() / "second_moved.png"));
    EXPECT_EQ(secondMenu.width, 1024) << "a window, not the 1920 x 1080 desktop";
    EXPECT_EQ(secondMenu.height, 768);
    EXPECT_EQ(secondMenu.Region(kGreeting), firstMenu.Region(kGreeting)) << "the same greeting";
    EXPECT_EQ(secondMenu.Region(kPointer), secondMoved.Region(kPointer)) << "no cursor drawn under the pointer";

    // Every file of the first player, as the first two starts left them.
    auto playerFiles = [&](int id) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(data / "brindlewick")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Save" + std::to_string(id) + "_", 0) == 0)
                files[name] = testsupport::ReadText(entry.path());
        }
        return files;
    };
    const auto ann = playerFiles(0);
    ASSERT_EQ(ann.size(), 4u);

    // One byte of the list changed.
    std::string bytes = testsupport::ReadText(users);
    ASSERT_GT(bytes.size(), 20u);
    bytes[18] = char(bytes[18] ^ 0x01);
    std::ofstream(users, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(run("third_run.script", "1024x768"), 0);
    const std::string third = testsupport::ReadText(program.Path() / "third_run.script.log");
    EXPECT_NE(third.find("Profile: Users.dat is damaged (checksum"), std::string::npos) << third;
    EXPECT_NE(third.find("kept as Users.dat.bad1"), std::string::npos);
    EXPECT_EQ(testsupport::ReadText(data / "brindlewick/Users.dat.bad1"), bytes);
    testsupport::Picture firstPlayers, thirdPlayers;
    ASSERT_TRUE(firstPlayers.Load(program.Path() / "first_players.png"));
    ASSERT_TRUE(thirdPlayers.Load(program.Path() / "third_players.png"));
    EXPECT_EQ(thirdPlayers.Region(kEntry), firstPlayers.Region(kEntry)) << "the first-run form, as on the first start";
    // The new player takes an id no file uses; the first player's files are as they were.
    EXPECT_TRUE(playerFiles(0) == ann) << "the new player took the first player's files";
    const auto cy = playerFiles(1);
    EXPECT_EQ(cy.count("Save1_5.dat"), 1u) << "the new player is player 1";

    // Without any list: the next new player passes both.
    fs::remove(users);
    ASSERT_EQ(run("third_run.script", "1024x768"), 0);
    EXPECT_TRUE(playerFiles(0) == ann) << "the first player's files changed";
    EXPECT_TRUE(playerFiles(1) == cy) << "the second player's files changed";
    EXPECT_EQ(playerFiles(2).count("Save2_5.dat"), 1u) << "the new player is player 2";
}
