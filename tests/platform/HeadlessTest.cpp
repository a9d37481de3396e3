/*
 * Checks that a program can run without a screen, from the command line and input script down to
 * the virtual clock, system, input and drawing services. Options and script text are parsed first.
 * A backend then installs its services behind platform::Get(), and the program drains window
 * messages and reports each frame's end to the clock. Time moves only when a test ends a frame,
 * sleeps or advances the clock, and the system's time of day follows that same clock, so results
 * can be compared exactly. The installed services are shared by the whole process, so they must be
 * gone again when a backend ends.
 */
#include "headless/Headless.h"

#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"
#include "platform/System.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

using headless::Options;
using headless::ParseOptions;
using headless::ScriptEvent;

namespace {

// The script's top-level events, in order.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& events, std::string& error)
{
    headless::Script script;
    // A script that fails to parse leaves events as they were; only error tells what happened.
    if (!headless::ParseScript(text, name, script, error))
        return false;
    events.clear();
    for (const headless::ScriptStep& step : script.steps) {
        // Other kinds of step, such as commands, are skipped, so an index into events counts input
        // events alone.
        if (step.type == headless::ScriptStep::Type::Event)
            events.push_back(step.event);
    }
    return true;
}

// Puts a program name in front, as argv has one. args is a copy, so the case tables of the callers
// stay unchanged.
bool Parse(std::vector<const char*> args, Options& options, std::string& error)
{
    args.insert(args.begin(), "brindlewick-headless");
    return ParseOptions(int(args.size()), args.data(), options, error);
}

} // namespace

TEST(HeadlessOptions, AcceptsTheDocumentedSet)
{
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({ "--frames", "120", "--step", "0.016", "--input", "in.txt", "--log", "out.log", "--message-box", "ok" }, o, error)) << error;
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.step, 0.016);
    EXPECT_EQ(o.inputPath, "in.txt");
    EXPECT_EQ(o.logPath, "out.log");
    EXPECT_EQ(o.boxAnswer, platform::BoxAnswer::Ok);

    // A fresh Options, so the Ok answer parsed above cannot hide the default. A step of 0 is
    // accepted here, while a negative one is refused in the next test.
    Options defaults;
    ASSERT_TRUE(Parse({ "--frames", "1", "--step", "0" }, defaults, error)) << error;
    EXPECT_EQ(defaults.boxAnswer, platform::BoxAnswer::Cancel);
    EXPECT_EQ(defaults.step, 0.0);
}

TEST(HeadlessOptions, RejectsBadCommandLinesWithOneLineNamingTheProblem)
{
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // Besides unknown options these cover numbers with trailing characters ("12x"), an option
    // whose value is missing at the end of the line, and a line without --frames, which has no
    // default to fall back on.
    const Case cases[] = {
        { { "--frames", "10", "--fast" }, "--fast" },
        { { "--frames", "0" }, "--frames" },
        { { "--frames", "-3" }, "--frames" },
        { { "--frames", "12x" }, "--frames" },
        { { "--frames", "5", "--step", "-0.1" }, "--step" },
        { { "--frames", "5", "--step", "abc" }, "--step" },
        { { "--frames", "5", "--message-box", "maybe" }, "--message-box" },
        { { "--frames", "5", "--log" }, "--log" },
        { { "--step", "0.1" }, "--frames" },
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The message must fit on one line, so it may not contain a line break even at its end.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(HeadlessScript, ParsesEventsAndComments)
{
    const std::string text = "# warm-up\n"
                             "1 move 10 20   # pointer in\n"
                             "\n"
                             "2 press left\n"
                             "2 keydown 65\n"
                             "3 wheel -240\n"
                             "3 release middle\n"
                             "4 focus 0\n"
                             "9 close\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "in.txt", events, error)) << error;
    // Nine lines give seven events: the comment line and the blank one add none, and a trailing
    // comment is cut off its line.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Move);
    EXPECT_EQ(events[0].a, 10);
    EXPECT_EQ(events[0].b, 20);
    // Skipped lines still count, so the move on the second line reports 2 although it is the first
    // event.
    EXPECT_EQ(events[0].line, 2);
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::Press);
    EXPECT_EQ(events[1].a, platform::MouseLeft);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::KeyDown);
    EXPECT_EQ(events[2].a, 65);
    EXPECT_EQ(events[3].a, -240);
    EXPECT_EQ(events[4].a, platform::MouseMiddle);
    EXPECT_EQ(events[5].kind, ScriptEvent::Kind::Focus);
    EXPECT_EQ(events[5].a, 0);
    EXPECT_EQ(events[6].kind, ScriptEvent::Kind::Close);
    EXPECT_EQ(events[6].frame, 9);
}

TEST(HeadlessScript, RejectsBadLinesNamingTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        { "1 move 10\n", "in.txt:1:" },
        { "1 move a b\n", "in.txt:1:" },
        { "1 close\n0 close\n", "in.txt:2:" },
        { "1 press top\n", "in.txt:1:" },
        { "1 focus 2\n", "in.txt:1:" },
        { "1 jump\n", "in.txt:1:" },
        { "x close\n", "in.txt:1:" },
        { "1 keydown 300\n", "in.txt:1:" },
        { "1 keydown 65 U+12345\n", "in.txt:1:" },
        { "1 keydown 65 ab\n", "in.txt:1:" },
        { "1 keyup 65 a\n", "in.txt:1:" },
        { "1 keydown 65 a b\n", "in.txt:1:" },
        { "1 close now\n", "in.txt:1:" },
        { "# fine\n5 close\n3 close\n", "in.txt:3:" },
        { "2\n", "in.txt:1:" },
        { "1 do\n", "in.txt:1:" },
    };
    for (const auto& [text, prefix] : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseScript(text, "in.txt", events, error)) << text;
        // rfind from position 0 matches only at the start, so the message must open with the file
        // name and the line number.
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << text << " -> " << error;
    }
}

// A `do` line hands its words to the program's handler before its frame; one the handler
// refuses, or any with no handler, fails the script naming the line and the reason.
TEST(HeadlessBackend, DoLinesRunThroughTheCommandHandler)
{
    // The two spaces in the first command are deliberate: the handler receives the words joined by
    // a single space, "store 84".
    const char* const text = "1 do store  84\n2 do refuse\n3 do store 85\n";
    for (const bool withHandler : { true, false }) {
        headless::Backend backend;
        std::vector<std::string> commands;
        std::string failure;
        if (withHandler)
            backend.SetCommandHandler([&commands](const std::string& command, std::string& error) {
                // Recorded before the answer, so a refused command is in the list as well. "store
                // 85" is missing from the expected list because nothing runs after the refusal.
                commands.push_back(command);
                // Set for accepted commands too, which shows that the text counts only when the
                // handler returns false.
                error = "not here";
                return command != "refuse";
            });
        // Only records the failure, so the frame loop below keeps going. A second failure would
        // overwrite the text, so the expected message also shows that none followed.
        backend.SetScriptFailureHandler([&failure](const std::string& error) { failure = error; });
        headless::Script script;
        std::string error;
        ASSERT_TRUE(headless::ParseScript(text, "in.txt", script, error)) << error;
        backend.SetScript(std::move(script), "in.txt");
        backend.Install();
        platform::Message message;
        for (int frame = 1; frame <= 3; ++frame) {
            // Empties the queue as a program's loop does before FrameEnded moves on to the next
            // frame. Three rounds reach the frame of the script's last line.
            while (backend.Window().PeekMessage(message)) {
            }
            backend.Clock().FrameEnded();
        }
        backend.Uninstall();
        if (withHandler) {
            EXPECT_EQ(commands, (std::vector<std::string> { "store 84", "refuse" }));
            EXPECT_EQ(failure, "in.txt:2: do refuse: not here");
        } else {
            EXPECT_EQ(failure, "in.txt:1: do store 84: no handler for commands");
        }
    }
}

TEST(HeadlessBackend, InstallsItsServicesAndUninstallsThem)
{
    {
        headless::Backend backend;
        backend.Install();
        const platform::Services& s = platform::Get();
        EXPECT_EQ(s.window, &backend.Window());
        EXPECT_EQ(s.input, &backend.Input());
        EXPECT_EQ(s.clock, &backend.Clock());
        EXPECT_EQ(s.system, &backend.System());
        EXPECT_NE(s.graphics, nullptr); // the software rasteriser
        EXPECT_NE(s.audio, nullptr);
        EXPECT_EQ(s.audio, backend.Audio());
    }
    // The backend went out of scope without an explicit Uninstall, so its destructor has to clear
    // the pointers or they would dangle.
    EXPECT_EQ(platform::Get().window, nullptr);
    EXPECT_EQ(platform::Get().graphics, nullptr);
    EXPECT_EQ(platform::Get().clock, nullptr);
}

namespace {

// What the program saw of the platform when RunMain started it.
struct Seen {
    int runs = 0;
    std::string dataFolder;
    bool rasterising = false;
};
// Global because RunMain takes a plain function, which cannot carry captured state.
Seen gSeen;

// Returns 7 so that a run which got this far can be told from RunMain's own results, 0 after help
// and 2 after a refused command line.
int Probe()
{
    ++gSeen.runs;
    platform::UserDataFolder(gSeen.dataFolder);
    // Stays false when there is no graphics service or when it is another kind of device.
    if (auto* device = dynamic_cast<platform::SoftwareDevice*>(platform::Get().graphics))
        gSeen.rasterising = device->IsRasterising();
    return 7;
}

int RunProbe(std::vector<const char*> args)
{
    args.insert(args.begin(), "brindlewick-headless");
    // Reset before each run, so runs being 0 afterwards means the probe was not called in this
    // run.
    gSeen = Seen();
    return headless::RunMain(int(args.size()), args.data(), &Probe);
}

} // namespace

TEST(HeadlessRunMain, DataHomeHelpAndDrawing)
{
    testsupport::ScratchDir scratch("data-home");
    const std::string folder = (scratch.Path() / "made/on/demand").string();
    std::string environment;
    // The environment may or may not name a data folder, so its answer is kept and compared with
    // the answer after the run instead of being assumed.
    const bool haveEnvironment = platform::UserDataFolder(environment);

    // The folder is made, answers for the run and is forgotten after it.
    EXPECT_EQ(RunProbe({ "--frames", "1", "--no-audio", "--data-home", folder.c_str() }), 7);
    EXPECT_EQ(gSeen.runs, 1);
    EXPECT_EQ(gSeen.dataFolder, folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::string after;
    const bool haveAfter = platform::UserDataFolder(after);
    EXPECT_EQ(haveAfter, haveEnvironment);
    EXPECT_EQ(after, haveEnvironment ? environment : std::string());
    EXPECT_TRUE(gSeen.rasterising) << "--draw all draws the first frame";

    // A folder that cannot be made is refused before anything runs.
    const std::string file = (scratch.Path() / "plain-file").string();
    // A plain file cannot have a folder below it, so creating "plain-file/below" must fail.
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(RunProbe({ "--frames", "1", "--no-audio", "--data-home", (file + "/below").c_str() }), 2);
    EXPECT_EQ(gSeen.runs, 0);

    // --help wins over everything and runs nothing.
    EXPECT_EQ(RunProbe({ "--bogus", "--help" }), 0);
    EXPECT_EQ(gSeen.runs, 0);

    // With --draw shots the device starts dropping unless the first frame is shot.
    EXPECT_EQ(RunProbe({ "--frames", "1", "--no-audio", "--draw", "shots" }), 7);
    EXPECT_FALSE(gSeen.rasterising);
    const std::string png = (scratch.Path() / "one.png").string();
    // A shot is given as frame:path, here frame 1. That makes the first frame one to draw, so the
    // device starts out rasterising.
    const std::string shot = "1:" + png;
    EXPECT_EQ(RunProbe({ "--frames", "1", "--no-audio", "--draw", "shots", "--shot", shot.c_str() }), 7);
    EXPECT_TRUE(gSeen.rasterising);
}

TEST(SoftwareDevice, DropsClearsAndBatchesWhileNotRasterising)
{
    platform::SoftwareDevice device(4, 4);
    // Four corners that cover the whole 4x4 picture in opaque red, so a drawn batch must change
    // the pixel checked below.
    const platform::Vertex quad[4] = {
        { 0, 0, 0.5f, 0xFFFF0000u, 0, 0 }, { 4, 0, 0.5f, 0xFFFF0000u, 0, 0 }, { 4, 4, 0.5f, 0xFFFF0000u, 0, 0 },
        { 0, 4, 0.5f, 0xFFFF0000u, 0, 0 },
    };
    platform::DrawBatch batch;
    batch.vertices = quad;
    batch.vertexCount = 4;
    device.Clear(0x00123456u);
    device.SetRasterising(false);
    device.Draw(batch);
    device.Clear(0x00000000u);
    // Index 5 is column 1 of row 1 in a picture four pixels wide. It keeps the colour of the clear
    // made while rasterising, so both the red batch and the later black clear were dropped. The
    // alpha given as 00 reads back as FF.
    EXPECT_EQ(device.ReadBackBuffer()[5], 0xFF123456u);
    // A target made and drawn into meanwhile is dropped too, but it is made.
    auto target = device.CreateRenderTarget(2, 2);
    ASSERT_NE(target, nullptr);
    device.SetRasterising(true);
    // The same batch as before now lands, so it was the switch that dropped it and not the batch
    // itself.
    device.Draw(batch);
    EXPECT_EQ(device.ReadBackBuffer()[5], 0xFFFF0000u);
}

TEST(HeadlessClock, StepsAtFrameEndAndOnSleepOnly)
{
    headless::HeadlessClock clock;
    clock.SetStep(0.25);
    EXPECT_EQ(clock.Counter(), 0);
    // Pacing must not move virtual time; only the end of the frame adds the step.
    clock.PaceFrame();
    EXPECT_EQ(clock.Counter(), 0);
    clock.FrameEnded();
    // A step of 0.25 s is a quarter of the ticks in one second.
    EXPECT_EQ(clock.Counter(), clock.Frequency() / 4);
    clock.Sleep(0.5);
    // The 0.25 s of the frame and the 0.5 s of sleep add up to 0.75. The negative sleep after it
    // is ignored, so time cannot run backwards.
    EXPECT_DOUBLE_EQ(clock.Elapsed(), 0.75);
    clock.Sleep(-1);
    EXPECT_DOUBLE_EQ(clock.Elapsed(), 0.75);
}

// Loading threads stamp their log lines with the virtual time of day while the main thread
// ends frames; a race here shows under ThreadSanitizer.
TEST(HeadlessClock, TimeOfDayIsReadWhileAnotherThreadEndsFrames)
{
    headless::HeadlessClock clock;
    headless::HeadlessSystem system(clock);
    // 2000 frames of one second stay well below the 86400 seconds of a day, so the time of day
    // does not wrap and the reader may demand that it never falls.
    clock.SetStep(1.0);
    std::atomic<bool> done { false };
    std::thread reader([&] {
        int last = 0;
        while (!done.load()) {
            const platform::TimeOfDay t = system.LocalTime();
            const int now = t.hour * 3600 + t.minute * 60 + t.second;
            EXPECT_GE(now, last);
            last = now;
        }
    });
    for (int i = 0; i < 2000; ++i)
        clock.FrameEnded();
    // Set only after the last frame. The join then keeps the clock and system alive until the
    // reader has stopped using them.
    done.store(true);
    reader.join();
    EXPECT_EQ(system.LocalTime().minute, 33); // 2000 s = 00:33:20
}

TEST(HeadlessSystem, VirtualTimeOfDayAffinityAndBox)
{
    headless::HeadlessClock clock;
    headless::HeadlessSystem system(clock);
    platform::TimeOfDay t = system.LocalTime();
    // Packs hours, minutes and seconds into one number to compare them at once: 12:34:56 would be
    // 123456.
    EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 0);

    system.SetStartTime({ 23, 59, 58 });
    // 23:59:58 plus 3.5 s is 1.5 s past midnight; the day is dropped and the half second cut off.
    clock.Advance(3.5);
    t = system.LocalTime();
    EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 1); // 00:00:01 the next day

    const std::uint64_t before = system.Affinity();
    // Setting a mask returns the previous one, so a caller can put it back.
    EXPECT_EQ(system.SetThreadAffinity(1), before);
    EXPECT_EQ(system.Affinity(), 1u);

    EXPECT_EQ(system.ShowErrorBox("caption", "text"), platform::BoxAnswer::Cancel);
    system.SetBoxAnswer(platform::BoxAnswer::Ok);
    EXPECT_EQ(system.ShowErrorBox("caption", "text"), platform::BoxAnswer::Ok);
    // The count covers both boxes, whatever the answer was.
    EXPECT_EQ(system.BoxesShown(), 2);
}

TEST(HeadlessInput, KeysButtonsLocksAndWheel)
{
    headless::HeadlessInput input;
    std::uint8_t keys[256];
    input.SetKey('A', true);
    input.SetKey(platform::vk::Capital, true);
    input.SetKey(platform::vk::Capital, true); // auto-repeat does not toggle again
    input.SetButton(platform::MouseRight, true);
    input.GetKeyState(keys);
    EXPECT_EQ(keys[int('A')], platform::kHeld);
    // Held and toggled are separate flags: the first follows the key, the second changes with each
    // fresh press and survives the release.
    EXPECT_EQ(keys[platform::vk::Capital], platform::kHeld | platform::kToggled);
    // A mouse button shows up among the key states too, and again in ReadMouse below.
    EXPECT_EQ(keys[platform::vk::RButton], platform::kHeld);

    input.SetKey(platform::vk::Capital, false);
    input.SetKey('A', false);
    input.GetKeyState(keys);
    EXPECT_EQ(keys[int('A')], 0);
    EXPECT_EQ(keys[platform::vk::Capital], platform::kToggled); // still on
    // The second full press turns the lock off, so after this release neither flag is left.
    input.SetKey(platform::vk::Capital, true);
    input.SetKey(platform::vk::Capital, false);
    input.GetKeyState(keys);
    EXPECT_EQ(keys[platform::vk::Capital], 0);

    input.Wheel(240);
    input.Wheel(-360);
    platform::MouseState m = input.ReadMouse();
    // Wheel movement adds up between reads: 240 - 360 = -120. Reading takes it away, so the next
    // read gives 0, while a held button stays.
    EXPECT_EQ(m.wheel, -120);
    EXPECT_EQ(m.buttons[platform::MouseRight], platform::kHeld);
    EXPECT_EQ(input.ReadMouse().wheel, 0);
}

TEST(HeadlessScript, KeyDownsCarryAnOptionalTypedUnit)
{
    const std::string text = "1 keydown 65\n"
                             "1 keydown 186 U+0436\n"
                             "1 keydown 66 \xD0\x96\n"
                             "1 keydown 67 none\n"
                             "1 keydown 68 \xF0\x9F\x98\x80\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "in.txt", events, error)) << error;
    ASSERT_EQ(events.size(), 5u);
    // No third word means the US table decides what is typed. That differs from the 0 which "none"
    // gives, a press that types nothing.
    EXPECT_EQ(events[0].unit, ScriptEvent::kUsTable);
    EXPECT_EQ(events[1].unit, 0x436);
    // The UTF-8 bytes D0 96 carry the bits 0x10 and 0x16: 0x10 * 64 + 0x16 = 0x416.
    EXPECT_EQ(events[2].unit, 0x416);
    EXPECT_EQ(events[3].unit, 0);
    // U+1F600 needs two UTF-16 units: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits are 0x3D,
    // and 0xD800 + 0x3D = 0xD83D.
    EXPECT_EQ(events[4].unit, 0xD83D); // the first unit, as a one-unit buffer keeps it
}

TEST(HeadlessInput, PressesTypeThroughTheUsTableOrTheirScriptedUnit)
{
    namespace vk = platform::vk;
    headless::HeadlessInput input;
    std::uint8_t keys[256];
    // One press as a program sees it: key down, read the states, ask for the unit. The release at
    // the end matters, because a second press of a key still held types nothing.
    auto type = [&](int code, int unit = headless::HeadlessInput::kUsTable) {
        input.SetKey(code, true, unit);
        input.GetKeyState(keys);
        const char16_t typed = input.TypedUnit(code);
        input.SetKey(code, false);
        return typed;
    };
    EXPECT_EQ(type('A'), u'a');
    EXPECT_EQ(type('7'), u'7');
    EXPECT_EQ(type(vk::Space), 0);
    // Without a scripted unit this key gives 0; the next line brings its own unit and gets exactly
    // that. 'Q' with unit 0 shows that a scripted unit also overrides a letter of the table.
    EXPECT_EQ(type(vk::Oem1), 0);
    EXPECT_EQ(type(vk::Oem1, 0x436), u'\u0436');
    EXPECT_EQ(type('Q', 0), 0);

    input.SetKey(vk::Shift, true);
    EXPECT_EQ(type('A'), u'A');
    EXPECT_EQ(type('7'), u'&');
    input.SetKey(vk::Capital, true); // Caps Lock on while Shift is held: lower case again
    input.SetKey(vk::Capital, false);
    EXPECT_EQ(type('B'), u'b');
    input.SetKey(vk::Shift, false);
    // Caps Lock is still on, so without Shift the letter is upper case. It stays on for the 'Z'
    // below.
    EXPECT_EQ(type('B'), u'B');
    EXPECT_EQ(type('2'), u'2'); // Caps Lock leaves digits alone

    // The unit belongs to the frame of the press only, and a held key types nothing more.
    input.SetKey('Z', true);
    input.GetKeyState(keys);
    EXPECT_EQ(input.TypedUnit('Z'), u'Z');
    input.SetKey('Z', true);
    input.GetKeyState(keys);
    EXPECT_EQ(input.TypedUnit('Z'), 0);
}
