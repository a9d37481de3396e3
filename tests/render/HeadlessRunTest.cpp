// The whole program on the headless backend, as brindlewick-headless runs it.
#include "DemoMain.h"
#include "headless/Headless.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a caller that compares two files has
// to check for that.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program from the project folder, as `make run` does; false when the demo data is
// not built there.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        // Kept before the skip and the change of folder, since TearDown runs after a skip too. An
        // empty path there means SetUp stopped earlier and there is no folder to go back to.
        work = fs::current_path();
        if (!fs::exists(fs::path(source) / "build/media/arrow.png"))
            GTEST_SKIP() << "the demo data is built by `make` into build/media";
        fs::current_path(source);
    }
    void TearDown() override
    {
        if (!work.empty())
            fs::current_path(work);
    }
    int Run(std::vector<std::string> args)
    {
        // The demonstration pages: the program these checks draw.
        return testsupport::RunProgram(std::move(args), &DemoMain);
    }
    // The folder the test started in. The program runs in the project folder, so the tests hand it
    // full paths built on this one.
    fs::path work;
};

} // namespace

TEST(RunnerOptions, ShotsDisplayAndFullScreen)
{
    const char* good[] = { "x", "--frames", "3", "--shot", "2:a.png", "--shot", "3:b.png", "--display", "1920x1080",
                           "--fullscreen" };
    headless::Options options;
    std::string error;
    ASSERT_TRUE(headless::ParseOptions(10, good, options, error)) << error;
    ASSERT_EQ(options.shots.size(), 2u);
    EXPECT_EQ(options.shots[1].frame, 3);
    EXPECT_EQ(options.shots[1].path, "b.png");
    EXPECT_EQ(options.displayWidth, 1920);
    EXPECT_EQ(options.displayHeight, 1080);
    EXPECT_TRUE(options.fullscreen);
    // Refused in turn: frame 0, no colon, a frame that is not a number, an empty path. The message
    // has to name the option.
    for (const char* bad : { "0:a.png", "2", "x:a.png", "2:" }) {
        const char* argv[] = { "x", "--frames", "3", "--shot", bad };
        EXPECT_FALSE(headless::ParseOptions(5, argv, options, error)) << bad;
        EXPECT_NE(error.find("--shot"), std::string::npos);
    }
    // No height part, a zero width, letters, and an x with nothing after it.
    for (const char* bad : { "1920", "0x10", "axb", "1920x" }) {
        const char* argv[] = { "x", "--frames", "3", "--display", bad };
        EXPECT_FALSE(headless::ParseOptions(5, argv, options, error)) << bad;
    }
}

TEST_F(HeadlessRun, SameShotsEveryRunAndWideMarginsInFullScreen)
{
    const fs::path a = work / "run-a.png";
    const fs::path b = work / "run-b.png";
    const fs::path log = work / "run.log";
    ASSERT_EQ(Run({ "--frames", "4", "--display", "1920x1080", "--fullscreen", "--shot", "3:" + a.string(), "--log",
                    log.string() }),
              0);
    ASSERT_EQ(Run({ "--frames", "4", "--display", "1920x1080", "--fullscreen", "--shot", "3:" + b.string() }), 0);
    const std::string first = ReadAll(a);
    // Two missing files would compare as equal, so emptiness is ruled out first.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, ReadAll(b));

    int w = 0, h = 0, n = 0;
    // Three channels are asked for whatever the file holds, so the step per pixel is 3 and does
    // not depend on n.
    unsigned char* pixels = stbi_load(a.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    auto black = [&](int x, int y) {
        const unsigned char* p = pixels + (std::size_t(y) * w + x) * 3;
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    // At 1080 rows the 4:3 picture is 1440 wide and runs from column 240 to 1679, so 239 and 1680
    // are the margin columns nearest to it.
    for (int y : { 0, 540, 1079 }) {
        EXPECT_TRUE(black(239, y));
        EXPECT_TRUE(black(1680, y));
        EXPECT_FALSE(black(1500, y));
    }
    stbi_image_free(pixels);

    const std::string text = ReadAll(log);
    const std::size_t start = text.find("Engine Version 0.1");
    const std::size_t mem = text.find("  Mem: ");
    // npos is the largest value, so a missing memory line would pass the order check below; both
    // positions are therefore tested on their own.
    EXPECT_NE(start, std::string::npos);
    EXPECT_NE(mem, std::string::npos);
    EXPECT_LT(start, mem);
    EXPECT_NE(text.find("  Description: "), std::string::npos);
    EXPECT_EQ(text.find("DLL Name:"), std::string::npos);
}

TEST_F(HeadlessRun, AltEnterSwitchesToALetterboxedFullScreen)
{
    const fs::path script = work / "alt-enter.txt";
    {
        // The inner block closes the stream, so the script is written out before the program opens
        // it.
        std::ofstream out(script);
        // Each line is a frame number, an event and its values. Key 18 is still held when 13 goes
        // down, and the move at frame 4 comes before the shot at frame 5.
        out << "2 keydown 18\n2 keydown 13\n3 keyup 13\n3 keyup 18\n4 move 960 540\n";
    }
    const fs::path shot = work / "alt-enter.png";
    const fs::path log = work / "alt-enter.log";
    // There is no --fullscreen here: the switch has to come from the keys.
    ASSERT_EQ(Run({ "--frames", "6", "--display", "1920x1080", "--input", script.string(), "--shot",
                    "5:" + shot.string(), "--log", log.string() }),
              0);
    EXPECT_NE(ReadAll(log).find("fdshfj 1920 x 1080"), std::string::npos);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 1920);
    // Packed as 0xRRGGBB without alpha, so black is 0.
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (std::size_t(y) * w + x) * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    EXPECT_EQ(at(100, 540), 0);
    EXPECT_EQ(at(1800, 540), 0);
    // The marker's dark frame sits under the pointer's logical place.
    EXPECT_NE(at(944, 524), at(944, 500));
    stbi_image_free(pixels);
}
