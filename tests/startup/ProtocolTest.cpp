// The loading-thread protocol, shutdown during and after loads, and whole headless runs of the
// game start-up (their frames are kept in test-work/startup-shots).
#include "App/Application.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Main/GameApplication.h"
#include "Main/GameEntry.h"
#include "Main/Loading.h"
#include "Main/LoadingScreens.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"
#include "gamecore/GameTestSupport.h"
#include "headless/Headless.h"
#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"
#include "support/RecordingDevice.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

TEST(LoadingProtocol, FlagsContextAndJoin)
{
    headless::Backend backend;
    backend.Install();
    testsupport::RecordingDevice device;
    platform::Get().graphics = &device;
    Ravelin::TimerManager timer; // pins the main thread and keeps the mask it had

    std::atomic<bool> ran { false };
    std::atomic<std::uint8_t> loadingSeen { 0 };
    std::thread::id loaderId;
    std::uint64_t loaderAffinity = 0;
    const std::thread::id mainId = std::this_thread::get_id();
    RunLoadingThread([&] {
        loadingSeen = gIsLoading.load();
        loaderId = std::this_thread::get_id();
        loaderAffinity = backend.System().Affinity();
        AcquireLoaderBusy();
        EXPECT_EQ(gLoaderBusy.load(), 1);
        ran = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(loadingSeen.load(), 1);
    EXPECT_NE(loaderId, mainId);
    EXPECT_EQ(gIsLoading.load(), 0);
    EXPECT_EQ(gLoaderBusy.load(), 0);
    // The main thread gives the context up, the loader takes and releases it, the main
    // thread takes it back.
    std::vector<testsupport::CallKind> context;
    for (testsupport::CallKind k : device.calls)
        if (k == testsupport::CallKind::ReleaseContext || k == testsupport::CallKind::AcquireContext)
            context.push_back(k);
    using K = testsupport::CallKind;
    EXPECT_EQ(context, (std::vector<K> { K::ReleaseContext, K::AcquireContext, K::ReleaseContext, K::AcquireContext }));
    // The loader got the processors back that the timer took from the main thread, which
    // stays pinned.
    EXPECT_EQ(loaderAffinity, timer.mSavedAffinity);
    EXPECT_EQ(backend.System().Affinity(), 1u);
    platform::Get().graphics = nullptr;
}

TEST(LoadingProtocol, LoaderBusyWaitsForTheHolder)
{
    gLoaderBusy.store(1);
    std::atomic<bool> got { false };
    std::thread second([&] {
        AcquireLoaderBusy();
        got = true;
    });
    std::this_thread::yield();
    EXPECT_FALSE(got.load());
    gLoaderBusy.store(0);
    second.join();
    EXPECT_TRUE(got.load());
    EXPECT_EQ(gLoaderBusy.load(), 1);
    gLoaderBusy.store(0);
}

TEST(LoadingProtocol, AltEnterIsRefusedWhileLoading)
{
    GameApplication app;
    ASSERT_FALSE(app.IsWindowed());
    gIsLoading.store(1);
    app.ToggleWindowMode();
    EXPECT_FALSE(app.IsWindowed());
    gIsLoading.store(0);
    gLoaderBusy.store(1);
    app.ToggleWindowMode();
    EXPECT_FALSE(app.IsWindowed());
    gLoaderBusy.store(0);
}

TEST(LoadingProtocolDeathTest, ClosingDuringALoadEndsAtOnceWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GameApplication app;
            Profile profile;
            gIsLoading.store(1);
            app.OnDestroy();
            // Not reached: nothing is saved.
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---- whole runs

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool Load(const fs::path& path)
    {
        int n = 0;
        unsigned char* p = stbi_load(path.string().c_str(), &w, &h, &n, 3);
        if (p == nullptr)
            return false;
        rgb.assign(p, p + std::size_t(w) * h * 3);
        stbi_image_free(p);
        return true;
    }
    bool Black(int x, int y) const
    {
        const unsigned char* p = &rgb[(std::size_t(y) * w + x) * 3];
        return p[0] < 8 && p[1] < 8 && p[2] < 8;
    }
    int Sum(int x, int y) const
    {
        const unsigned char* p = &rgb[(std::size_t(y) * w + x) * 3];
        return p[0] + p[1] + p[2];
    }
};

// The game from the project folder, as `make run` starts it, its frames kept for people too.
class GameRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        work = fs::current_path();
        shots = work / "startup-shots";
        fs::create_directories(shots);
        if (!fs::exists(fs::path(source) / "build/media/logo1.jpg"))
            GTEST_SKIP() << "the demo data is built by `make` into build/media";
        fs::current_path(source);
        Profile::sSaveAllCalls = 0;
    }
    void TearDown() override
    {
        if (!work.empty())
            fs::current_path(work);
    }
    int Run(std::vector<std::string> args, const std::string& script)
    {
        // Each test its own script: ctest runs these tests side by side.
        const fs::path input =
            shots / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".input.txt");
        std::ofstream(input) << script;
        args.insert(args.begin(), { "--display", "1280x720", "--input", input.string() });
        return testsupport::RunProgram(std::move(args));
    }
    fs::path work;
    fs::path shots;
};

} // namespace

TEST_F(GameRun, LogosLoadingBarMenuAndWindowedFrame)
{
    // At 20 frames a second: logo 1 at full alpha by 2.5 s; a click shows logo 2, fully there
    // 2.5 s later; three more clicks skip logos 3 and 4 and end the logos; the main load runs
    // (five frames per 0.2 s step); the menu follows; then Alt+Enter.
    const std::string script =
        "52 press left\n53 release left\n"
        "106 press left\n107 release left\n108 press left\n109 release left\n110 press left\n111 release left\n"
        "155 move 640 360\n"
        "165 keydown 18\n165 keydown 13\n166 keyup 13\n166 keyup 18\n";
    const fs::path log = shots / "game.log";
    ASSERT_EQ(Run({ "--frames", "175", "--step", "0.05", "--log", log.string(), "--shot",
                    "50:" + (shots / "logo1.png").string(), "--shot", "104:" + (shots / "logo2.png").string(), "--shot",
                    "131:" + (shots / "loading-bar.png").string(), "--shot", "160:" + (shots / "menu.png").string(),
                    "--shot", "172:" + (shots / "windowed.png").string() },
                  script),
              0);
    const std::string text = ReadAll(log);
    EXPECT_NE(text.find("SetCurrent 2"), std::string::npos);
    EXPECT_EQ(text.find("DLL Name:"), std::string::npos) << text;
    EXPECT_EQ(Profile::sSaveAllCalls.load(), 1) << "saved once, at the close after the logos";

    Pixels logo1, logo2, bar, menu, windowed;
    ASSERT_TRUE(logo1.Load(shots / "logo1.png"));
    ASSERT_TRUE(logo2.Load(shots / "logo2.png"));
    ASSERT_TRUE(bar.Load(shots / "loading-bar.png"));
    ASSERT_TRUE(menu.Load(shots / "menu.png"));
    ASSERT_TRUE(windowed.Load(shots / "windowed.png"));
    // Full screen and pillar-boxed: no borders during the logos, borders after them.
    EXPECT_TRUE(logo1.Black(80, 400));
    EXPECT_FALSE(logo1.Black(640, 400));
    EXPECT_NE(logo1.rgb, logo2.rgb);
    EXPECT_FALSE(bar.Black(80, 400));
    EXPECT_FALSE(menu.Black(80, 400));
    EXPECT_FALSE(menu.Black(1200, 400));
    // The windowed frame is the picture alone.
    EXPECT_EQ(windowed.w, 1024);
    EXPECT_EQ(windowed.h, 768);
}

TEST_F(GameRun, ClosingDuringTheLogosSavesNothing)
{
    ASSERT_EQ(Run({ "--frames", "10", "--step", "0.05" }, ""), 0);
    EXPECT_EQ(Profile::sSaveAllCalls.load(), 0);
}

TEST_F(GameRun, ClicksSkipEveryLogo)
{
    // Four clicks end the logos: the menu is there long before one logo would have ended.
    const fs::path log = shots / "no-logos.log";
    ASSERT_EQ(Run({ "--frames", "60", "--step", "0.05", "--log", log.string() },
                  "1 press left\n2 release left\n3 press left\n4 release left\n5 press left\n6 release left\n7 press left\n"
                  "8 release left\n"),
              0);
    EXPECT_NE(ReadAll(log).find("SetCurrent 2"), std::string::npos);
}

TEST_F(GameRun, ScriptsWaitOnTheLogInsteadOfFrameNumbers)
{
    // Clicks until the menu is current, a shot of it drawn only for that frame, then a close:
    // the run ends at the menu, however many frames the logos and the load took.
    const fs::path log = shots / "waited.log";
    const fs::path menu = shots / "menu-waited.png";
    fs::remove(menu);
    const std::string script = "repeat until \"SetCurrent 2\" 2000\n"
                               "  +10 press left\n"
                               "  +1 release left\n"
                               "end\n"
                               "shot " + menu.string() + "\n"
                               "+1 close\n";
    ASSERT_EQ(Run({ "--frames", "5000", "--log", log.string(), "--draw", "shots" }, script), 0);
    const std::string text = ReadAll(log);
    const std::size_t current = text.find("SetCurrent 2");
    ASSERT_NE(current, std::string::npos);
    // Clicks skip the 16 s of logos, and the close followed the menu within a few frames.
    EXPECT_LT(text.substr(current - 10, 8), "00:00:10") << text.substr(current - 10, 8);
    EXPECT_EQ(text.find("SetCurrent", current + 1), std::string::npos);
    Pixels shot;
    ASSERT_TRUE(shot.Load(menu));
    EXPECT_FALSE(shot.Black(shot.w / 2, shot.h / 2)) << "the menu's frame was rasterised";
}

// ---- the level loading screen on a test loader

namespace {

class FixedDisplay : public Ravelin::DisplayQuery {
public:
    bool DesktopSize(int& width, int& height) override
    {
        width = 1024;
        height = 768;
        return true;
    }
    bool ClientSize(int& width, int& height) override
    {
        width = 1024;
        height = 768;
        return true;
    }
};

} // namespace

TEST_F(GameRun, LevelLoadingScreenScenesAndClosingAnimation)
{
    headless::Options options;
    options.step = 0.05; // five frames per 0.2 s step
    headless::Backend backend(options);
    backend.Install();
    gamecore_test::LogCapture log;
    Ravelin::FileSysManager files;
    files.AddPath("media");
    files.AddPath("build/media");
    FixedDisplay display;
    Ravelin::RenderSystem renderer(platform::Get().graphics, &display, 1024, 768, true);
    Ravelin::SpriteManager sprites;
    Ravelin::TimerManager timer;
    auto* device = dynamic_cast<platform::HeadlessGraphicsDevice*>(platform::Get().graphics);
    ASSERT_NE(device, nullptr);

    std::vector<int> frames;
    backend.AddFrameListener([&](int frame) { frames.push_back(frame); });

    Ravelin::SRand(2024);
    gLoadingVariantsShown.clear();
    std::vector<std::uint32_t> variants;
    for (int load = 0; load < 4; ++load) {
        int lastStepFrame = 0;
        RunLoadingThread([&] {
            LevelLoadingScreen screen;
            AcquireLoaderBusy();
            screen.DrawProgress(0);
            variants.push_back(gLoadingVariant);
            screen.DrawProgress(0.02f);
            for (int step = 1; step <= 7; ++step)
                screen.DrawProgress(0.02f + 0.98f * float(step) / 8);
            if (load < 3)
                device->SaveBackBufferPng((shots / ("level-scene-" + std::to_string(load) + ".png")).string());
            lastStepFrame = backend.FramesEnded();
            screen.DrawProgress(1.0f);
            if (load == 0)
                device->SaveBackBufferPng((shots / "level-closing.png").string());
        });
        if (load == 0) {
            // Eight 0.2 s steps of five frames, then the closing animation runs on past the
            // last step.
            EXPECT_GE(lastStepFrame, 8 * 5);
            EXPECT_GT(backend.FramesEnded() - lastStepFrame, 8) << "the petals fall after the bar is full";
        }
    }
    ASSERT_EQ(variants.size(), 4u);
    std::vector<std::uint32_t> firstThree(variants.begin(), variants.begin() + 3);
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(firstThree, (std::vector<std::uint32_t> { 0, 1, 2 }));
    EXPECT_EQ(std::count(gLoadingVariantsShown.begin(), gLoadingVariantsShown.end(), true), 1) << "a fresh cycle";
    EXPECT_FALSE(log.Contains("cut off")) << "the petals end on their own";
    EXPECT_FALSE(log.Contains("DLL Name:"));

    Pixels a, b, c;
    ASSERT_TRUE(a.Load(shots / "level-scene-0.png"));
    ASSERT_TRUE(b.Load(shots / "level-scene-1.png"));
    ASSERT_TRUE(c.Load(shots / "level-scene-2.png"));
    EXPECT_NE(a.rgb, b.rgb);
    EXPECT_NE(b.rgb, c.rgb);
    EXPECT_NE(a.rgb, c.rgb);
}

TEST_F(GameRun, ClosingDuringTheMainLoadEndsTheProcessWithZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Four clicks end the logos by frame 8; the load's frames follow; the run's close request
    // at frame 20 arrives while the loader draws, and the process ends at once. A close after
    // the load would return from the run instead.
    const std::string clicks = "1 press left\n2 release left\n3 press left\n4 release left\n5 press left\n"
                               "6 release left\n7 press left\n8 release left\n";
    EXPECT_EXIT(Run({ "--frames", "20", "--step", "0.05" }, clicks), ::testing::ExitedWithCode(0), "");
}
