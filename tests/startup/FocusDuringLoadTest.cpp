// The focus lost while a loader runs, on the whole program's mixed sound (--wav): once the
// focus is back the game is heard, a later loss and return leave it heard, and the options'
// OK saves the volumes the player had, not the silence of a pause.
#include "support/Picture.h"
#include "support/ProfileFixture.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kStep = "0.02"; // seconds a frame
// Stereo 16-bit samples a frame of kStep mixes at 44.1 kHz.
constexpr std::size_t kSamplesPerFrame = 2 * 882;
constexpr int kLoud = 200;  // a playing track peaks far above this in a second
constexpr int kQuiet = 2;   // a paused one is exactly silent

// The whole lead-in of both scripts: the menu's Play, the first stone and the start window's
// OK; a level run goes on with its load, a menu run stops before (it loses the focus earlier).
const char* const kToLevel = "wait \"SetCurrent 2\" 1800\n"
                             "+10 move 512 430\n+2 press left\n+2 release left\n"
                             "wait \"SetCurrent 1\" 600\n"
                             "+60 move 40 715\n+10 press left\n+2 release left\n"
                             "wait \"window 12 shown\" 60\n"
                             "+30 move 432 440\n+2 press left\n+2 release left\n";

// After the load, with the focus still away: 120 frames, then back for 300, away for 60 and
// back for 300; the frames counted from the end of the run below depend on these.
const char* const kFocusDance = "+120 focus 1\n+300 focus 0\n+60 focus 1\n";

struct Case {
    const char* name;
    std::string script;
    // Frames of the fixed tail after the last 300 frames with the focus back.
    int tail;
    // The game counts as active after the main load, whatever the focus did: heard at once.
    bool heardRightAfterTheLoad;
};

std::vector<std::int16_t> ReadWav(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44)
        return {};
    std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

// The loudest sample of the frames [from, to) counted back from the end of the run.
int PeakFromEnd(const std::vector<std::int16_t>& samples, int from, int to)
{
    const std::size_t frames = samples.size() / kSamplesPerFrame;
    if (std::size_t(to) > frames)
        return -1;
    int peak = 0;
    for (std::size_t i = (frames - std::size_t(to)) * kSamplesPerFrame; i < (frames - std::size_t(from)) * kSamplesPerFrame; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

float ReadF32(const std::string& bytes, std::size_t at)
{
    float value = 0;
    if (bytes.size() >= at + 4)
        std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

} // namespace

TEST(FocusDuringLoad, TheSoundComesBackWithTheFocusAndTheVolumesAreKept)
{
    if (!fs::exists(testsupport::BuildDir() / "media/window_frame.png"))
        GTEST_SKIP() << "the demo data is built by `make` into build/media";
    const Case cases[] = {
        // The loss during a level's load: the tasks window is up when it ends; after the dance
        // its OK, the HUD's Menu, the pause window's Settings and the options' OK.
        { "a level load",
            std::string(kToLevel) + "wait \"Load level lev01.lev\" 900\n+1 focus 0\nwait \"SetCurrent 0\" 900\n"
                + kFocusDance
                + "+300 move 512 532\n+2 press left\n+2 release left\n+60 move 968 22\n+2 press left\n+2 release left\n"
                  "+60 move 440 436\n+2 press left\n+2 release left\n+60 move 512 496\n+2 press left\n+2 release left\n"
                  "+60 close\n",
            256, false },
        // The loss during the main load: the menu comes up; after the dance its Options and OK.
        { "the main load",
            std::string("wait \"Create Texture: main_load_bg.jpg\" 1800\n+1 focus 0\nwait \"SetCurrent 2\" 1800\n")
                + kFocusDance + "+300 move 512 530\n+2 press left\n+2 release left\n+60 move 512 496\n+2 press left\n"
                                "+2 release left\n+60 close\n",
            128, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ProgramFolder folder("focus-load");
        const fs::path home = folder.Path() / "data";
        testsupport::HomeSpec spec;
        spec.lastClip = 0;
        spec.tutorial = 0;
        std::string error;
        ASSERT_TRUE(testsupport::WriteDataHome(home, spec, error)) << error;
        const fs::path settings = home / "brindlewick/Save0_1.dat";
        const std::string before = testsupport::ReadText(settings);
        std::ofstream(folder.Path() / "focus.script") << c.script;
        const fs::path log = folder.Path() / "run.log";
        ASSERT_EQ(testsupport::RunProgram({ "--display", "1024x768", "--step", kStep, "--frames", "20000", "--draw",
                      "shots", "--input", (folder.Path() / "focus.script").string(), "--log", log.string(), "--wav",
                      (folder.Path() / "run.wav").string(), "--data-home", home.string() }),
            0);
        const std::string text = testsupport::ReadText(log);
        EXPECT_NE(text.find("window 5 shown"), std::string::npos) << "the options never opened";

        const std::vector<std::int16_t> samples = ReadWav(folder.Path() / "run.wav");
        // Each stretch without its first and last 20 frames, where the focus changes.
        auto peak = [&](int start, int length) {
            return PeakFromEnd(samples, c.tail + start + 20, c.tail + start + length - 20);
        };
        const int lastReturn = peak(0, 300), secondLoss = peak(300, 60), firstReturn = peak(360, 300),
                  afterLoad = peak(660, 120);
        EXPECT_GT(firstReturn, kLoud) << "silent after the focus came back";
        EXPECT_LT(secondLoss, kQuiet) << "heard while the focus was away";
        EXPECT_GT(lastReturn, kLoud) << "silent after a second loss and return";
        if (c.heardRightAfterTheLoad)
            EXPECT_GT(afterLoad, kLoud) << "silent after the load that counts as active";
        else
            EXPECT_LT(afterLoad, kQuiet) << "heard although the focus went away during the load";

        // The options' OK wrote the volumes the player had (the home's 0.7), not a pause's 0.
        const std::string after = testsupport::ReadText(settings);
        ASSERT_GE(before.size(), 12u);
        EXPECT_FLOAT_EQ(ReadF32(after, 4), ReadF32(before, 4)) << "the effects' volume";
        EXPECT_FLOAT_EQ(ReadF32(after, 8), ReadF32(before, 8)) << "the music's volume";
        EXPECT_FLOAT_EQ(ReadF32(before, 8), 0.7f);
    }
}
