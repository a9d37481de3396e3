// The field page through the headless runner: Tab twice opens it, two clicks draw the two
// routes, W drops a mark under the pointer, G changes the ground style. Two runs write the
// same bytes.
#include "FieldPage.h"
#include "DemoMain.h"
#include "headless/Headless.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so two missing files would
// compare equal. Binary mode keeps the bytes exact for the run-to-run comparison.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels of a colour, within a small tolerance.
int CountColour(const fs::path& png, std::uint32_t argb)
{
    int w = 0, h = 0, n = 0;
    // The final 3 makes the decoder deliver RGB whatever the file holds, so the loop can step
    // three bytes per pixel; n only receives the file's own channel count. A picture that fails to
    // decode returns -1, which also fails the callers' lower bound.
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    if (pixels == nullptr)
        return -1;
    // The alpha byte is dropped: kWalkColour 0xFFFFE040 becomes 255, 224, 64, and green then
    // matches from 216 to 232.
    const int r = int(argb >> 16 & 255), g = int(argb >> 8 & 255), b = int(argb & 255);
    int count = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + std::size_t(i) * 3;
        if (std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8)
            ++count;
    }
    stbi_image_free(pixels);
    return count;
}

class FieldRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown still runs; resetting the null
        // folder pointer is harmless.
        ASSERT_FALSE(testsupport::SourceDir().empty());
        ASSERT_TRUE(fs::exists(testsupport::BuildDir() / "media/obj1.jpg")) << "the demo-data target makes build/media";
        folder = std::make_unique<testsupport::ProgramFolder>("field-run");
    }
    void TearDown() override { folder.reset(); }
    // The field page alone in the demo program's frame, on the headless backend.
    static int FieldPageMain()
    {
        std::vector<std::unique_ptr<DemoPage>> pages;
        pages.push_back(std::make_unique<FieldPage>());
        return RunDemoPages(std::move(pages));
    }
    int Run(std::vector<std::string> args) { return testsupport::RunProgram(std::move(args), &FieldPageMain); }
    std::unique_ptr<testsupport::ProgramFolder> folder;
};

} // namespace

TEST_F(FieldRun, ClicksKeysAndTheSameFramesEveryRun)
{
    // The unnamed stream closes at the end of this statement, so the script is complete before the
    // first run. With 64 by 24 cells starting at y 40, (32, 172) is cell (0, 5), (96, 652) is (1,
    // 25) and (160, 196) is (2, 6).
    std::ofstream("script.txt") << "# From the top floor's first cell to the bottom floor.\n"
                                   "10 move 32 172\n11 press left\n12 release left\n"
                                   "14 move 96 652\n15 press left\n16 release left\n"
                                   "# Over the top of the rope: its run lights up; W drops a mark there.\n"
                                   "18 move 160 196\n20 keydown 87\n21 keyup 87\n"
                                   "# G: the next ground style.\n"
                                   "32 keydown 71\n33 keyup 71\n";
    for (const char* run : {"1", "2"}) {
        SCOPED_TRACE(run);
        // Frame 30 comes after both clicks and the mark but before G at 32; frame 38 shows the
        // rebuilt field.
        ASSERT_EQ(Run({"--frames", "40", "--step", "0.05", "--input", "script.txt", "--log", std::string("run") + run + ".log",
                      "--shot", std::string("30:paths") + run + ".png", "--shot", std::string("38:style") + run + ".png"}),
            0);
    }
    EXPECT_FALSE(fs::exists("Assert.txt"));
    const std::string paths = ReadAll("paths1.png");
    // Without this check, two absent screenshots would pass the comparison below.
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths, ReadAll("paths2.png"));
    EXPECT_EQ(ReadAll("style1.png"), ReadAll("style2.png"));
    // Guards against G having no visible effect, since equal runs alone would not show that.
    EXPECT_NE(paths, ReadAll("style1.png"));
    // Both routes are on screen, in their own colours.
    EXPECT_GT(CountColour("paths1.png", FieldPage::kWalkColour), 100);
    EXPECT_GT(CountColour("paths1.png", FieldPage::kLadderColour), 100);
    const std::string log = ReadAll("run1.log");
    EXPECT_EQ(log.find("File not load"), std::string::npos);
    EXPECT_EQ(log.find("is NULL"), std::string::npos);
    EXPECT_NE(log.find("ffff"), std::string::npos);
}
