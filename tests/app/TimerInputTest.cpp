/*
 * Checks the frame timer and the input manager against a headless backend whose counter, processor
 * masks and input events are set by hand. Timer tests move the counter and read the step and the
 * total after each update. Input tests script events by frame number, run a probe application for
 * a fixed number of frames and sample the manager in its update callback, so an event for frame 2
 * shows in the second sample.
 */
#include "AppHarness.h"

#include "support/AssertCatcher.h"

#include "Log/LogManager.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <thread>

using apptest::Frames;
using apptest::Headless;
using apptest::ProbeApp;
using headless::ScriptEvent;
using Kind = headless::ScriptEvent::Kind;

namespace {

// The meaning of `a` depends on the kind: a button, a key code, a wheel amount or a focus flag. A
// move also needs `b`, which the caller fills in.
ScriptEvent Event(int frame, Kind kind, int a = 0)
{
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.a = a;
    return e;
}

} // namespace

TEST(Timer, StepsFromTheCounter)
{
    Headless h;
    headless::HeadlessClock& clock = h.backend.Clock();
    const std::int64_t second = clock.Frequency();
    // A start away from zero shows that the total counts from the restart and not from the raw
    // counter.
    clock.SetCounter(10 * second);
    Ravelin::TimerManager timer;
    EXPECT_EQ(h.backend.System().Affinity(), 1u); // pinned to the first processor
    timer.Restart();

    struct Step {
        std::int64_t counter;
        float delta;
        float total;
    };
    // The rows run in order on one timer. Going back to 10 s also returns the total to 0, so it is
    // the distance from the restart and not a sum of steps. The last step is 15 - 10 = 5 and not
    // 4.75, so the backward reading became the new reference.
    const Step steps[] = {
        { 10 * second, 0.0f, 0.0f },               // same tick
        { 10 * second + second / 4, 0.25f, 0.25f },
        { 10 * second + second / 4, 0.0f, 0.25f }, // same tick again
        { 10 * second, 0.0f, 0.0f },               // backwards: a still frame, never negative
        { 15 * second, 5.0f, 5.0f },               // a stall: one large step, no clamp
    };
    for (const Step& s : steps) {
        clock.SetCounter(s.counter);
        timer.Update();
        EXPECT_FLOAT_EQ(timer.mDeltaTime, s.delta) << s.counter;
        EXPECT_FLOAT_EQ(timer.mTotalTime, s.total) << s.counter;
    }
    timer.Restart();
    EXPECT_EQ(timer.mDeltaTime, 0.0f);
    EXPECT_EQ(timer.mTotalTime, 0.0f);
    clock.Advance(0.5);
    timer.Update();
    // After one update since the restart the total is that single step, with nothing left from the
    // 5 seconds before.
    EXPECT_FLOAT_EQ(timer.mTotalTime, timer.mDeltaTime);
}

TEST(Input, SampledOncePerFrame)
{
    // Each case scripts some input and reads one value from the input manager every frame.
    using Read = int (*)(const Ravelin::InputManager&);
    struct Case {
        const char* name;
        std::vector<ScriptEvent> script;
        Read read;
        // One expected value per frame; its length also sets how many frames the case runs.
        std::vector<int> perFrame;
    };
    // The packed values put the current state in the higher digits and the previous one in the
    // last. For the right button, 1280 is 0x80 * 10 with no previous press, 1281 is held in both,
    // and 1 is the release frame, where the previous state alone is set. The key case scales both
    // to 0 or 1, giving 10, 11, 11, 1. In the focus case the loss at frame 3 clears the button, so
    // its return at frame 5 counts as a fresh press.
    const Case cases[] = {
        { "a held button is one click", { Event(2, Kind::Press, platform::MouseLeft), Event(5, Kind::Release, platform::MouseLeft) },
            [](const Ravelin::InputManager& in) { return int(in.LeftClicked()); }, { 0, 1, 0, 0, 0, 0 } },
        { "right button bytes", { Event(1, Kind::Press, platform::MouseRight), Event(3, Kind::Release, platform::MouseRight) },
            [](const Ravelin::InputManager& in) { return in.mRightButton * 10 + in.mPrevRightButton / 0x80; }, { 1280, 1281, 1, 0, 0, 0 } },
        { "a held key is in both arrays from its second frame", { Event(2, Kind::KeyDown, 'K'), Event(5, Kind::KeyUp, 'K') },
            [](const Ravelin::InputManager& in) { return in.mKeys[int('K')] / 0x80 * 10 + in.mPrevKeys[int('K')] / 0x80; }, { 0, 10, 11, 11, 1, 0 } },
        { "a button held across a focus loss is a new click",
            { Event(1, Kind::Press, platform::MouseLeft), Event(3, Kind::Focus, 0), Event(5, Kind::Focus, 1) },
            [](const Ravelin::InputManager& in) { return int(in.LeftClicked()); }, { 1, 0, 0, 0, 1, 0 } },
        { "two notches read 240", { Event(2, Kind::Wheel, 240), Event(4, Kind::Wheel, -120) },
            [](const Ravelin::InputManager& in) { return int(in.mWheel); }, { 0, 240, 0, -120, 0, 0 } },
        { "the mouse button shows in the key state", { Event(2, Kind::Press, platform::MouseLeft) },
            [](const Ravelin::InputManager& in) { return int(in.mKeys[platform::vk::LButton]); }, { 0, 0x80, 0x80, 0x80, 0x80, 0x80 } },
    };
    for (const Case& c : cases) {
        // A new backend and application for each case, so no held button or key carries over into
        // the next.
        Headless h(Frames(int(c.perFrame.size())));
        h.backend.SetScript(c.script);
        ProbeApp app;
        std::vector<int> got;
        app.onUpdate = [&](ProbeApp& a, int) {
            got.push_back(c.read(a.Input()));
            return true;
        };
        app.Run("Brindlewick", true);
        EXPECT_EQ(got, c.perFrame) << c.name;
    }
}

TEST(Input, PositionIsInClientPixelsAndMayLeaveTheWindow)
{
    Headless h(Frames(3));
    ScriptEvent a = Event(1, Kind::Move);
    a.a = 12;
    a.b = 700;
    ScriptEvent b = Event(2, Kind::Move);
    b.a = -5;
    b.b = 2000;
    h.backend.SetScript({ a, b });
    ProbeApp app;
    std::vector<Ravelin::Vector2> got;
    app.onUpdate = [&](ProbeApp& p, int) {
        got.push_back(p.Input().mMousePos);
        return true;
    };
    app.Run("Brindlewick", true);
    // The third frame has no event and repeats the second position, so the position persists
    // between moves. Neither -5 nor 2000 is clamped.
    EXPECT_EQ(got, (std::vector<Ravelin::Vector2> { { 12, 700 }, { -5, 2000 }, { -5, 2000 } }));
}

TEST(Input, CreationLogsAndNeedsAnInputService)
{
    Headless h;
    Ravelin::LogManager log;
    {
        // The scope ends this manager before the input service is taken away below.
        Ravelin::InputManager input(&h.backend.Window());
        EXPECT_EQ(input.mWindow, &h.backend.Window());
        EXPECT_FALSE(input.mRelativeMouse);
    }
    platform::Get().input = nullptr;
    EXPECT_ASSERT_MESSAGE(Ravelin::InputManager none(&h.backend.Window()), "Unable to initialise DirectInput.");
}

TEST(Timer, ThreadsStartedAfterThePinRunOnTheEarlierProcessors)
{
    Headless h;
    auto& system = h.backend.System();
    // Set before the timer exists, so that there is an earlier mask, processors 0 to 3, for the
    // unpinning to bring back.
    system.SetThreadAffinity(0x0F);
    Ravelin::TimerManager timer;
    EXPECT_EQ(system.Affinity(), 1u);
    std::uint64_t unpinned = 0, repinned = 0;
    // The backend keeps each thread's processors, as the kernel does; a new one starts with all.
    std::thread worker([&] {
        system.SetThreadAffinity(1); // what it inherits from the pinned main thread
        Ravelin::TimerManager::UnpinCallingThread();
        // Read inside the worker, because the mask belongs to the calling thread; the main thread
        // would see its own.
        unpinned = system.Affinity();
        Ravelin::TimerManager::RepinCallingThread();
        repinned = system.Affinity();
    });
    // Joining first makes the worker's writes to the two plain variables visible here.
    worker.join();
    EXPECT_EQ(unpinned, 0x0Fu);
    EXPECT_EQ(repinned, 1u);
    EXPECT_EQ(system.Affinity(), 1u); // the main thread stays pinned
}
