// The intro through the whole game on the headless backend: a new player's Play runs clip 1,
// which ends by itself when its last picture has run out and starts level 1 behind its tasks
// window; the next start's Play goes to the map. Two fresh folders give the same pictures.
#include "Scenes/ClipSceneParts.h"

#include "support/Picture.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// What follows the first `from` in the log, empty when there is none.
std::string After(const std::string& log, const std::string& from)
{
    const std::size_t at = log.find(from);
    return at == std::string::npos ? std::string() : log.substr(at + from.size());
}

} // namespace

TEST(ClipRun, TheIntroEndsIntoLevelOneAndIsSeenOnlyOnce)
{
    const fs::path scripts = testsupport::SourceDir() / "tests/clips";
    if (!fs::exists(testsupport::BuildDir() / "media/scene_1.anim"))
        GTEST_SKIP() << "the demo data is built by `make` into build/media";
    testsupport::ProgramFolder program("clip-run");
    const fs::path here = program.Path();
    auto run = [&](const std::string& script, const std::string& data, const std::string& log) {
        // The runs share this process: the chimney's angle, which lives for a program's whole
        // run, starts each one at 0.
        ClipAngles::ResetForTests();
        return testsupport::RunProgram({ "--display", "1024x768", "--frames", "12000", "--draw", "shots", "--no-audio",
            "--data-home", (here / data).string(), "--input", (scripts / script).string(), "--log",
            (here / log).string() });
    };
    const char* const shots[] = { "intro-caption.png", "intro-fading.png" };

    ASSERT_EQ(run("intro_ends.script", "data1", "first.log"), 0);
    for (const char* shot : shots)
        fs::rename(here / shot, here / (std::string("1-") + shot));
    const std::string first = testsupport::ReadText(here / "first.log");
    const std::string clip = After(first, "clip 1");
    EXPECT_NE(After(clip, "SetCurrent 3"), "") << first;
    const std::string ended = After(clip, "window 1 shown");
    EXPECT_NE(After(ended, "Load level lev01.lev"), "") << "level 1 starts behind its tasks window";
    EXPECT_NE(ended.find("SetCurrent 0"), std::string::npos);
    EXPECT_EQ(ended.find("SetCurrent 2"), std::string::npos) << "not back to the menu";

    ASSERT_EQ(run("intro_ends.script", "data2", "second.log"), 0);
    for (const char* shot : shots) {
        testsupport::Picture a, b;
        ASSERT_TRUE(a.Load(here / (std::string("1-") + shot))) << shot;
        ASSERT_TRUE(b.Load(here / shot)) << shot;
        EXPECT_TRUE(a.rgb == b.rgb) << shot << " differs between fresh folders";
    }
    testsupport::Picture caption, fading;
    ASSERT_TRUE(caption.Load(here / "intro-caption.png"));
    ASSERT_TRUE(fading.Load(here / "intro-fading.png"));
    EXPECT_FALSE(caption.rgb == fading.rgb) << "the picture fades";

    ASSERT_EQ(run("returning.script", "data1", "returning.log"), 0);
    const std::string returning = testsupport::ReadText(here / "returning.log");
    EXPECT_NE(After(returning, "SetCurrent 2").find("SetCurrent 1"), std::string::npos) << returning;
    EXPECT_EQ(returning.find("clip 1"), std::string::npos) << "the intro is seen once";
}
