/*
 * Runs whole applications on the headless backend and checks the window, activation, cursor,
 * input, device switching, frame rate and the single-instance managers. A test installs a backend
 * with a number of frames and a clock step, may add scripted events, and then calls Run on a
 * ProbeApp. Its onUpdate callback runs inside the loop, where the managers exist and messages can
 * be sent to the live window; what remains is checked after Run returns. The backend is declared
 * before the application, so that it outlives it. Time is virtual, which makes frame counts and
 * rates exact.
 */
#include "AppHarness.h"

#include "support/AssertCatcher.h"
#include "support/ScratchDir.h"

#include "Log/LogManager.h"

#include "platform/Platform.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using apptest::Frames;
using apptest::Headless;
using apptest::ProbeApp;
using headless::ScriptEvent;
using Kind = headless::ScriptEvent::Kind;

namespace {

// What a and b mean depends on the kind: a position for Move, the amount for Wheel, the key for
// KeyDown, and 0 or 1 in a for Focus.
ScriptEvent Event(int frame, Kind kind, int a = 0, int b = 0)
{
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.a = a;
    e.b = b;
    return e;
}

} // namespace

TEST(WindowPlacement, CentredInTheUsableAreaOrShrunkToFourByThree)
{
    struct Case {
        platform::Bounds usable;
        int clientW, clientH, x, y;
    };
    // The frame adds 8 to the width and 34 to the height of the client area.
    const platform::Decorations frame { 4, 30, 4, 4 };
    // In the first case the outer window is 1032 x 802, so x = (1920 - 1032) / 2 = 444 and y = 40
    // + (1040 - 802) / 2 = 159. In the second, 700 - 34 leaves 666 for the client height, and four
    // by three makes the width 888. In the fourth the width is the limit: 768 - 8 = 760 gives a
    // height of 570.
    const Case cases[] = {
        { { 0, 40, 1920, 1040 }, 1024, 768, 444, 159 },
        { { 0, 0, 1024, 700 }, 888, 666, 64, 0 },
        { { 1920, 0, 1280, 1024 }, 1024, 768, 2044, 111 },
        { { 0, 0, 768, 1280 }, 760, 570, 0, 338 },
        { { 0, 0, 5, 5 }, 1, 1, -2, -15 }, // never below 1 x 1
    };
    for (const Case& c : cases) {
        // Through the whole start-up, as the window ends up on the virtual desktop.
        Headless h(Frames(1));
        headless::Display display;
        display.usable = c.usable;
        display.decorations = frame;
        h.backend.Window().SetDisplay(display);
        ProbeApp app;
        app.Run("Brindlewick", true);
        // Client is the inner area, while Placement includes the frame, so size and position are
        // read from different calls.
        const platform::Bounds client = h.backend.Window().Client();
        EXPECT_EQ(client.w, c.clientW) << c.usable.w << "x" << c.usable.h;
        EXPECT_EQ(client.h, c.clientH) << c.usable.w << "x" << c.usable.h;
        EXPECT_EQ(h.backend.Window().Placement().x, c.x) << c.usable.w << "x" << c.usable.h;
        EXPECT_EQ(h.backend.Window().Placement().y, c.y) << c.usable.w << "x" << c.usable.h;
    }
}

TEST(WindowPlacement, WithoutUsableBoundsTheDesktopIsUsed)
{
    Headless h(Frames(1));
    headless::Display display;
    display.desktop = { 0, 0, 1280, 800 };
    display.hasUsable = false;
    h.backend.Window().SetDisplay(display);
    ProbeApp app;
    app.Run("Brindlewick", true);
    // No frame is set here, so the window is centred by its client size: (1280 - 1024) / 2 = 128
    // and (800 - 768) / 2 = 16.
    EXPECT_EQ(h.backend.Window().Placement(), (platform::Bounds { 128, 16, 1024, 768 }));
}

TEST(Application, RunOpensTheWindowRunsTheFramesAndClosesThroughTheClosePath)
{
    Headless h(Frames(5));
    ProbeApp app;
    EXPECT_EQ(app.GetTitle(), "Window");
    EXPECT_EQ(app.Run("Brindlewick", true), 0);
    const headless::HeadlessWindow& w = h.backend.Window();
    EXPECT_EQ(w.Title(), "Brindlewick");
    EXPECT_EQ(app.updates, 5);
    EXPECT_EQ(app.renders, 5);
    // Running out of frames closes the window the regular way, so OnDestroy runs, and runs once.
    EXPECT_EQ(app.destroys, 1);
    EXPECT_TRUE(w.WasDestroyed());
    EXPECT_FALSE(app.IsRunning());
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_FALSE(w.IsFullscreen());
    // The main thread is pinned to the first processor while the timer exists, then restored.
    EXPECT_EQ(h.backend.System().Affinity(), 1u);
}

TEST(Application, DestroyingRestoresTheAffinity)
{
    Headless h(Frames(1));
    const std::uint64_t before = h.backend.System().Affinity();
    {
        ProbeApp app;
        app.Run("Brindlewick", true);
    }
    EXPECT_EQ(h.backend.System().Affinity(), before);
}

namespace {

// Records the processors of the thread that creates it: a real backend makes its graphics
// device, and the driver its threads, right there.
class AffinityWindow : public headless::HeadlessWindow {
public:
    explicit AffinityWindow(headless::HeadlessSystem& system) : mSystem(system) {}
    // The mask is read before the call is passed on, while the window does not exist yet.
    bool Create(const std::string& title, int x, int y, int w, int h, platform::WindowProc proc) override
    {
        createdOn = mSystem.Affinity();
        return HeadlessWindow::Create(title, x, y, w, h, proc);
    }
    std::uint64_t createdOn = 0;

private:
    headless::HeadlessSystem& mSystem;
};

} // namespace

TEST(Application, TheWindowIsMadeUnpinnedAndTheLoopRunsPinned)
{
    Headless h;
    headless::HeadlessSystem& system = h.backend.System();
    // A mask of four processors differs from the pinned value 1, so the check can tell the two
    // states apart.
    system.SetThreadAffinity(0x0F);
    AffinityWindow window(system);
    // The window has to be replaced before the application is made, so that Run creates this one.
    platform::Get().window = &window;
    std::uint64_t inLoop = 0;
    {
        ProbeApp app;
        app.onUpdate = [&](ProbeApp&, int) {
            inLoop = system.Affinity();
            return false;
        };
        EXPECT_EQ(app.Run("Brindlewick", true), 0);
    }
    // The replacement is a local object, so the backend's own window is put back before it goes
    // out of scope.
    platform::Get().window = &h.backend.Window();
    EXPECT_EQ(window.createdOn, 0x0Fu);
    EXPECT_EQ(inLoop, 1u);
    EXPECT_EQ(system.Affinity(), 0x0Fu);
}

TEST(Application, ScriptedCloseEndsTheLoopBeforeItsFrame)
{
    Headless h(Frames(100));
    h.backend.SetScript({ Event(3, Kind::Close) });
    ProbeApp app;
    EXPECT_EQ(app.Run("Brindlewick", true), 0);
    // The close is handled before frame 3 is updated, so two updates have run.
    EXPECT_EQ(app.updates, 2);
    EXPECT_EQ(app.destroys, 1);
}

TEST(Application, UpdateFalseOnTheFirstFrameEndsRunWithoutRendering)
{
    Headless h(Frames(10));
    ProbeApp app;
    // Update decides whether its own frame is drawn: false ends the loop before Render, so there
    // is one update and no render.
    app.onUpdate = [](ProbeApp&, int) { return false; };
    EXPECT_EQ(app.Run("Brindlewick", true), 0);
    EXPECT_EQ(app.updates, 1);
    EXPECT_EQ(app.renders, 0);
    EXPECT_FALSE(app.IsRunning());
}

TEST(Application, InitFalseEndsRunBeforeAnyFrame)
{
    struct NoInit : ProbeApp {
        // A refusal here is a regular end, not a failure: Run returns 0 without one update.
        bool Init() override { return false; }
    };
    Headless h(Frames(10));
    NoInit app;
    EXPECT_EQ(app.Run("Brindlewick", true), 0);
    EXPECT_EQ(app.updates, 0);
}

TEST(Application, FullScreenCoversTheDesktop)
{
    Headless h(Frames(1));
    ProbeApp app;
    app.Run("Brindlewick", false);
    EXPECT_TRUE(h.backend.Window().IsFullscreen());
    EXPECT_EQ(h.backend.Window().Placement(), h.backend.Window().DesktopBounds());
}

TEST(Application, ActivationMessages)
{
    // Message sequences sent to a running application, and what they leave behind.
    using MT = platform::MessageType;
    // The last two fields are the state expected after all messages of the case were sent.
    struct Case {
        const char* name;
        bool windowed;
        std::vector<std::pair<MT, int>> messages;
        bool active, minimised;
    };
    // Losing the application's activation minimises the window in full screen, but not in windowed
    // mode. KillFocus alone makes the application inactive and leaves the window up. In the last
    // case ActivateApp 0 is the sole loss, and coming back makes the application active without
    // undoing the minimising. An ActivateApp value of 2 changes nothing.
    const Case cases[] = {
        { "focus lost in full screen", false, { { MT::ActivateApp, 0 }, { MT::Activate, 0 }, { MT::KillFocus, 0 } }, false, true },
        { "focus lost in a window", true, { { MT::ActivateApp, 0 }, { MT::Activate, 0 }, { MT::KillFocus, 0 } }, false, false },
        { "activate-app 1 while active", false, { { MT::ActivateApp, 1 } }, true, false },
        { "kill focus alone", false, { { MT::KillFocus, 0 } }, false, false },
        { "other activate-app values", false, { { MT::ActivateApp, 2 } }, true, false },
        { "lost, then back", false, { { MT::ActivateApp, 0 }, { MT::ActivateApp, 1 }, { MT::Activate, 1 } }, true, true },
    };
    for (const Case& c : cases) {
        Headless h(Frames(1));
        ProbeApp app;
        app.onUpdate = [&](ProbeApp& a, int) {
            // Each case starts with a new application that is active by its first frame, so the
            // messages are what changes the state.
            EXPECT_TRUE(a.IsActive()) << c.name;
            for (const auto& [type, w] : c.messages)
                h.backend.Window().SendMessage(type, w, 0);
            EXPECT_EQ(a.IsActive(), c.active) << c.name;
            EXPECT_EQ(h.backend.Window().IsMinimised(), c.minimised) << c.name;
            // A minimised window reports an empty client area, which drawing code would see as a
            // width of 0.
            EXPECT_EQ(h.backend.Window().ClientRect().w == 0, c.minimised) << c.name;
            return true;
        };
        app.Run("Brindlewick", c.windowed);
        EXPECT_EQ(app.updates, 1);
    }
}

TEST(Application, ActivateInFullScreenPlacesTheWindowAgain)
{
    Headless h(Frames(1));
    ProbeApp app;
    app.onUpdate = [&](ProbeApp&, int) {
        // Moved away by hand first, since the window already covers the desktop and a second
        // placement would otherwise not show.
        h.backend.Window().SetPlacement(5, 5, 10, 10);
        h.backend.Window().SendMessage(platform::MessageType::Activate, 1, 0);
        EXPECT_EQ(h.backend.Window().Placement(), h.backend.Window().DesktopBounds());
        return true;
    };
    app.Run("Brindlewick", false);
}

TEST(Application, SetCursorRule)
{
    // allowed x enabled x active x client: the arrow hides only over the client area of the
    // active window when the system cursor is not both allowed and enabled.
    Headless h(Frames(1));
    ProbeApp app;
    app.onUpdate = [&](ProbeApp& a, int) {
        headless::HeadlessWindow& w = h.backend.Window();
        // Each of the four bits is one condition, so the sixteen rounds go through every
        // combination.
        for (int bits = 0; bits < 16; ++bits) {
            const bool allowed = bits & 1, enabled = bits & 2, active = bits & 4, client = bits & 8;
            a.Cursor().mSystemCursorAllowed = allowed;
            a.Cursor().mSystemCursorEnabled = enabled;
            // Activation is sent as a message because the application keeps that state itself; the
            // two cursor flags can be set directly.
            w.SendMessage(platform::MessageType::ActivateApp, active ? 1 : 0, 0);
            EXPECT_EQ(a.IsActive(), active);
            const long result = w.SendMessage(platform::MessageType::SetCursor, client ? platform::HitClient : platform::HitNonClient, 0);
            const bool hidden = active && client && !(allowed && enabled);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(w.IsCursorShown(), !hidden) << bits;
            // The manager's flag must agree with the window's arrow in every round, since both
            // describe the same state.
            EXPECT_EQ(a.Cursor().mSystemCursorHidden, hidden) << bits;
        }
        // A changed rule applies at once through a refresh at the pointer.
        w.SendMessage(platform::MessageType::ActivateApp, 1, 0);
        a.Cursor().mSystemCursorAllowed = true;
        a.Cursor().mSystemCursorEnabled = true;
        // A refresh judges the place under the pointer, so the pointer is first put over the
        // client area, which fills the desktop in full screen.
        h.backend.Input().MoveTo(10, 10);
        w.RefreshCursor();
        return true;
    };
    app.Run("Brindlewick", false);
    EXPECT_TRUE(h.backend.Window().IsCursorShown());
}

TEST(Application, RefreshCursorHidesTheArrowAtOnce)
{
    Headless h(Frames(3));
    ProbeApp app;
    app.onUpdate = [&](ProbeApp& a, int frame) {
        if (frame == 1) {
            EXPECT_TRUE(h.backend.Window().IsCursorShown());
            a.Cursor().mSystemCursorAllowed = false;
            h.backend.Input().MoveTo(100, 100);
            // Changing the flag does not by itself touch the arrow; the refresh makes the window
            // ask again.
            h.backend.Window().RefreshCursor();
        } else {
            // The arrow stays hidden in later frames without another refresh.
            EXPECT_FALSE(h.backend.Window().IsCursorShown()) << frame;
        }
        return true;
    };
    app.Run("Brindlewick", false);
}

TEST(Application, SetHardwareCursorWithoutASpriteChangesNothing)
{
    Headless h(Frames(1));
    {
        ProbeApp app;
        app.onUpdate = [&](ProbeApp& a, int) {
            // With no sprite set the call has nothing to show, so the system arrow must stay
            // visible.
            a.Cursor().SetHardwareCursor();
            EXPECT_EQ(a.Cursor().mCursorSprite, nullptr);
            EXPECT_TRUE(h.backend.Window().IsCursorShown());
            EXPECT_EQ(Ravelin::gCursorReady.load(), 1);
            return true;
        };
        app.Run("Brindlewick", false);
    }
    // The flag is 1 while the application runs and must be back at 0 once it is destroyed, or it
    // would claim a cursor that is gone.
    EXPECT_EQ(Ravelin::gCursorReady.load(), 0);
}

TEST(Application, InactiveFramesReadNoInput)
{
    Headless h(Frames(4));
    // Key, button and pointer are set in frame 1 and never released. Focus is lost in frame 2,
    // together with a wheel turn of 360, and comes back in frame 4.
    h.backend.SetScript({ Event(1, Kind::Move, 30, 40), Event(1, Kind::KeyDown, 'Q'), Event(1, Kind::Press, platform::MouseLeft),
        Event(1, Kind::Wheel, 120), Event(2, Kind::Wheel, 360), Event(2, Kind::Focus, 0), Event(4, Kind::Focus, 1) });
    ProbeApp app;
    app.onUpdate = [](ProbeApp& a, int frame) {
        const Ravelin::InputManager& in = a.Input();
        if (frame == 2 || frame == 3) {
            EXPECT_FALSE(a.IsActive());
            // The key is still down in the script, yet current and previous states both read 0, so
            // a key held while the focus is lost does not appear stuck.
            for (int i = 0; i < 256; ++i) {
                EXPECT_EQ(in.mKeys[i], 0) << i;
                EXPECT_EQ(in.mPrevKeys[i], 0) << i;
            }
            // Joining the four button states with a bitwise or checks them together: one set
            // button makes the result non-zero.
            EXPECT_EQ(in.mLeftButton | in.mRightButton | in.mPrevLeftButton | in.mPrevRightButton, 0);
            EXPECT_EQ(in.mMousePos, Ravelin::Vector2());
            EXPECT_EQ(in.mWheel, 0);
        } else {
            EXPECT_TRUE(a.IsActive()) << frame;
            // In frame 4 the key reads as held again without a new press, so the state is taken
            // afresh from the device and not rebuilt from events.
            EXPECT_EQ(in.mKeys[int('Q')], platform::kHeld) << frame;
            EXPECT_EQ(in.mMousePos, Ravelin::Vector2(30, 40)) << frame;
            // Turns made while inactive are not reported afterwards.
            EXPECT_EQ(in.mWheel, frame == 1 ? 120 : 0) << frame;
        }
        return true;
    };
    app.Run("Brindlewick", true);
    EXPECT_EQ(app.updates, 4);
}

TEST(Application, ResetDeviceIsDroppedWhileALoaderIsBusy)
{
    Headless h(Frames(1));
    ProbeApp app;
    app.onUpdate = [&](ProbeApp& a, int) {
        // Stands in for a loader at work; it has to be cleared again before the second call, or
        // that one would be dropped too.
        gLoaderBusy.store(1);
        a.ResetDevice(false); // dropped: no switch
        gLoaderBusy.store(0);
        // The flag is already clear here and the mode has not changed: a dropped request is lost,
        // not carried out later.
        EXPECT_TRUE(a.IsWindowed());
        EXPECT_FALSE(h.backend.Window().IsFullscreen());
        a.ResetDevice(false); // now it switches, window and renderer together
        EXPECT_FALSE(a.IsWindowed());
        EXPECT_TRUE(h.backend.Window().IsFullscreen());
        return true;
    };
    app.Run("Brindlewick", true);
}

TEST(Application, ResetDeviceToTheCurrentModeDoesNothing)
{
    Headless h(Frames(1));
    ProbeApp app;
    app.onUpdate = [&](ProbeApp& a, int) {
        // A placement that start-up would not choose shows whether the window was placed again.
        h.backend.Window().SetPlacement(5, 5, 10, 10);
        // The clock is virtual, so a pause would show up as a changed counter.
        const std::int64_t before = h.backend.Clock().Counter();
        a.ResetDevice(true);
        // Not placed again and no pause after a switch.
        EXPECT_EQ(h.backend.Window().Placement(), (platform::Bounds { 5, 5, 10, 10 }));
        EXPECT_EQ(h.backend.Clock().Counter(), before);
        EXPECT_TRUE(a.IsWindowed());
        return true;
    };
    app.Run("Brindlewick", true);
}

TEST(Application, FrameReportsMissingManagers)
{
    Headless h;
    ProbeApp app;
    // The managers are not made by the constructor, so a frame without Run stops at the first one
    // it needs.
    EXPECT_ASSERT_MESSAGE(app.Frame(), "mInputManager==NULL");
}

TEST(Application, FpsOverASecondOfFiftyHertzSteps)
{
    // The virtual clock moves as a frame ends, so frame n sees (n - 1) steps: frame 52 is the
    // first past one second, 52 frames in 1.02 s.
    Headless h(Frames(60, 0.02));
    ProbeApp app;
    app.onUpdate = [](ProbeApp& a, int frame) {
        if (frame < 52) {
            EXPECT_EQ(a.GetFpsText(), "") << frame;
        } else {
            // 52 frames in 1.02 s are 50.98 per second, and the fraction is cut off. The value
            // then holds up to frame 60, since the next measurement is due a second later.
            EXPECT_EQ(a.GetFps(), 50) << frame;
            EXPECT_EQ(a.GetFpsText(), "Fps: 50") << frame;
        }
        return true;
    };
    app.Run("Brindlewick", true);
    EXPECT_EQ(app.updates, 60);
}

TEST(Application, FpsIsMeasuredAfreshAfterATimerRestart)
{
    Headless h(Frames(100, 0.02));
    ProbeApp app;
    int changedAt = 0;
    app.onUpdate = [&](ProbeApp& a, int frame) {
        if (frame == 60) {
            // The total starts again from 0, below the last measurement at about 1 s.
            a.Timer().Restart();
            // With 0.04 s per frame the rate becomes 25, a text that the earlier frames cannot
            // have produced.
            h.backend.Clock().SetStep(0.04);
        }
        if (changedAt == 0 && a.GetFpsText() == "Fps: 25")
            changedAt = frame;
        return true;
    };
    app.Run("Brindlewick", true);
    // A frozen measurement would wait for the total to pass the old one plus a second.
    EXPECT_GT(changedAt, 60);
    // A fresh measurement takes a little over a second of 0.04 s steps and comes around frame 86.
    // Waiting for the old time plus one second would take about 51 frames, past frame 110, so the
    // limit of 95 separates the two.
    EXPECT_LT(changedAt, 95);
}

TEST(ApplicationDeathTest, NoWindowReportsAndExits255)
{
    testsupport::InScratchDir dir("bw-app-nowindow");
    // Set before the exit test, because its body runs in a child process that must write its
    // report where this process can read it.
    platform::SetUserDataFolder(dir.Path().string());
    // The expected text is a regular expression matched against the error output, so the
    // parentheses of the message are escaped.
    EXPECT_EXIT(
        {
            Headless h(Frames(1));
            h.backend.Window().FailCreation("no display here");
            ProbeApp app;
            app.Run("Brindlewick", true);
        },
        ::testing::ExitedWithCode(255), "Unable to create the window: no display here \\(Application::CreateAppWindow\\)");
    platform::SetUserDataFolder("");
    std::ifstream in(dir.Path() / "brindlewick/Assert.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The headings are compared letter for letter, so the spelling of this one is part of the
    // report's expected format.
    EXPECT_NE(text.str().find("DeSrciption:\n  Unable to create the window: no display here (Application::CreateAppWindow)"), std::string::npos);
    // The source path is expected relative to the project and with forward slashes, whatever
    // folder the build ran in.
    EXPECT_NE(text.str().find("File:\n  Source/App/Application.cpp"), std::string::npos) << text.str();
}

TEST(Managers, SecondInstanceIsRefused)
{
    Headless h;
    Ravelin::LogManager log;
    Ravelin::TimerManager timer;
    // The first instance is still alive here, and that is what the constructor of the second one
    // reports.
    EXPECT_ASSERT_MESSAGE(Ravelin::TimerManager second, "Only one instance of this class is permitted.");
    Ravelin::InputManager input(&h.backend.Window());
    EXPECT_ASSERT_MESSAGE(Ravelin::InputManager again(&h.backend.Window()), "Only one instance of this class is permitted.");
}

// No application exists here, so each accessor finds a null pointer. This also needs the managers
// of earlier tests in the same process to have cleared theirs on destruction.
TEST(Managers, AccessorsNameTheirClass)
{
    EXPECT_ASSERT_MESSAGE(Ravelin::TimerManager::getSingleton(), "TimerManager::mSingleton==NULL");
    EXPECT_ASSERT_MESSAGE(Ravelin::InputManager::getSingleton(), "InputManager::mSingleton==NULL");
    EXPECT_ASSERT_MESSAGE(Ravelin::CursorManager::getSingleton(), "CursorManager::mSingleton==NULL");
    EXPECT_ASSERT_MESSAGE(Ravelin::LogManager::getSingleton(), "LogManager::mSingleton==NULL");
}
