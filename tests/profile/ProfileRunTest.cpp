// Three starts of the whole game on one data folder, driven by the scripts beside this file:
// the first makes a player and changes her options, the second starts in her settings, the
// third finds the player list damaged.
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

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const fs::path& path)
    {
        int n = 0;
        unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &n, 3);
        if (pixels == nullptr)
            return false;
        rgb.assign(pixels, pixels + std::size_t(width) * height * 3);
        stbi_image_free(pixels);
        return true;
    }
    std::vector<unsigned char> Region(int x0, int y0, int x1, int y1) const
    {
        std::vector<unsigned char> out;
        for (int y = y0; y < y1; ++y)
            out.insert(out.end(), rgb.begin() + (std::size_t(y) * width + x0) * 3, rgb.begin() + (std::size_t(y) * width + x1) * 3);
        return out;
    }
};

// The greeting, the player list inside the player window, and the pointer's first place.
constexpr int kGreeting[4] = { 256, 236, 768, 268 };
constexpr int kList[4] = { 292, 264, 472, 404 };
constexpr int kPointer[4] = { 100, 100, 164, 164 };

std::vector<unsigned char> Region(const Picture& p, const int* r) { return p.Region(r[0], r[1], r[2], r[3]); }

} // namespace

TEST(ProfileRun, APlayerHerOptionsTheNextStartAndADamagedList)
{
    const fs::path scripts = testsupport::SourceDir() / "tests/profile";
    if (!fs::exists(testsupport::BuildDir() / "media/demo_window_frame.png"))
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
    const std::string first = ReadText(program.Path() / "first_run.script.log");
    EXPECT_EQ(first.find("DLL Name:"), std::string::npos) << first;
    EXPECT_NE(first.find("LoadSettings defaults: music"), std::string::npos);
    for (const char* name : { "Users.dat", "Save0b.dat", "Save0_1.dat", "Save0_2.dat", "Save0_3.dat", "Save0_5.dat" })
        EXPECT_TRUE(fs::exists(data / "brindlewick" / name)) << name;
    EXPECT_FALSE(fs::exists(data / "brindlewick/Save0_4.dat")) << "only a level writes it";

    ASSERT_EQ(run("second_run.script", "1920x1080"), 0);
    const std::string second = ReadText(program.Path() / "second_run.script.log");
    EXPECT_NE(second.find("LoadSettings Save0_1.dat: music 0.30 sound 0.70 tutorial 1 windowed 1 cursor 0"),
        std::string::npos)
        << second;
    EXPECT_EQ(second.find("window 8 shown"), std::string::npos) << "there is a player";
    Picture firstMenu, secondMenu, secondMoved;
    ASSERT_TRUE(firstMenu.Load(program.Path() / "first_menu.png"));
    ASSERT_TRUE(secondMenu.Load(program.Path() / "second_menu.png"));
    ASSERT_TRUE(secondMoved.Load(program.Path() / "second_moved.png"));
    EXPECT_EQ(secondMenu.width, 1024) << "a window, not the 1920 x 1080 desktop";
    EXPECT_EQ(secondMenu.height, 768);
    EXPECT_EQ(Region(secondMenu, kGreeting), Region(firstMenu, kGreeting)) << "the same greeting";
    EXPECT_EQ(Region(secondMenu, kPointer), Region(secondMoved, kPointer)) << "no cursor drawn under the pointer";

    // One byte of the list changed.
    std::string bytes = ReadText(users);
    ASSERT_GT(bytes.size(), 20u);
    bytes[18] = char(bytes[18] ^ 0x01);
    std::ofstream(users, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(run("third_run.script", "1024x768"), 0);
    const std::string third = ReadText(program.Path() / "third_run.script.log");
    EXPECT_NE(third.find("Profile: Users.dat is damaged (checksum"), std::string::npos) << third;
    EXPECT_NE(third.find("kept as Users.dat.bad1"), std::string::npos);
    EXPECT_EQ(ReadText(data / "brindlewick/Users.dat.bad1"), bytes);
    Picture firstPlayers, thirdPlayers;
    ASSERT_TRUE(firstPlayers.Load(program.Path() / "first_players.png"));
    ASSERT_TRUE(thirdPlayers.Load(program.Path() / "third_players.png"));
    EXPECT_EQ(Region(thirdPlayers, kList), Region(firstPlayers, kList)) << "an empty list, as on the first start";
}
