// The runner's script language: what each line parses to, the errors with their line numbers,
// and when the runner applies events against frames and log lines.
#include "headless/Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using headless::ParseScript;
using headless::Script;
using headless::ScriptEvent;
using headless::ScriptReader;
using headless::ScriptRunner;
using headless::ScriptStep;
using Kind = ScriptEvent::Kind;
using Type = ScriptStep::Type;

namespace {

// One line per step, nested bodies indented: "E<line> +3 Press" / "W<line> \"text\" 60" …
void Describe(const std::vector<ScriptStep>& steps, const std::string& indent, std::string& out)
{
    static const char* kinds[] = { "Move", "Press", "Release", "Wheel", "KeyDown", "KeyUp", "Focus", "Close", "Shot" };
    for (const ScriptStep& s : steps) {
        out += indent;
        switch (s.type) {
        case Type::Event:
            out += "E" + std::to_string(s.line) + " " + (s.event.relative ? "+" : "") + std::to_string(s.event.frame) + " "
                + kinds[int(s.event.kind)];
            if (s.event.kind == Kind::Shot)
                out += " " + s.event.path;
            break;
        case Type::Wait:
            out += "W" + std::to_string(s.line) + " \"" + s.text + "\" " + std::to_string(s.maxFrames);
            break;
        case Type::RepeatUntil:
            out += "R" + std::to_string(s.line) + " \"" + s.text + "\" " + std::to_string(s.maxFrames);
            break;
        case Type::On:
            out += "O" + std::to_string(s.line) + " \"" + s.text + "\"";
            break;
        }
        out += "\n";
        Describe(s.body, indent + "  ", out);
    }
}

std::string Describe(const std::string& text)
{
    Script script;
    std::string error;
    if (!ParseScript(text, "s.txt", script, error))
        return "error " + error;
    std::string out;
    Describe(script.steps, "", out);
    return out;
}

// Runs a script for `frames` frames. `log` holds the lines written while each frame runs; the
// result lists "<frame>:<script line>" for every event applied, in order.
struct Outcome {
    std::string events;
    std::string error;
};

Outcome Play(ScriptRunner& runner, int frames, const std::multimap<int, std::string>& log, const std::vector<int>& only)
{
    Outcome out;
    for (int frame = 1; frame <= frames; ++frame) {
        // Frames the caller skips stand for frames a loader ended between two looks.
        if (only.empty() || std::find(only.begin(), only.end(), frame) != only.end()) {
            for (const ScriptEvent& e : runner.Due(frame))
                out.events += std::to_string(frame) + ":" + std::to_string(e.line) + " ";
        }
        auto [from, to] = log.equal_range(frame);
        for (auto it = from; it != to; ++it)
            runner.AddLogLine(frame, it->second);
    }
    out.error = runner.Error();
    return out;
}

// Plays the script parsed whole and again read step by step as the run reaches it (as the
// runner program does): both must apply the same events.
Outcome RunScript(const std::string& text, int frames, const std::multimap<int, std::string>& log, std::vector<int> only = {})
{
    Script script;
    std::string error;
    if (!ParseScript(text, "s.txt", script, error))
        return { "", "parse " + error };
    ScriptRunner parsed(std::move(script), "s.txt");
    const Outcome out = Play(parsed, frames, log, only);
    ScriptRunner read(ScriptReader(text, "s.txt"));
    const Outcome readOut = Play(read, frames, log, only);
    EXPECT_EQ(readOut.events, out.events) << text;
    EXPECT_EQ(readOut.error, out.error) << text;
    return out;
}

} // namespace

TEST(ScriptParse, LinesBecomeStepsWithTheirLineNumbers)
{
    const struct {
        const char* text;
        const char* steps;
    } cases[] = {
        { "5 move 1 2\n+3 press left\n+0 release left\n", "E1 5 Move\nE2 +3 Press\nE3 +0 Release\n" },
        { "wait \"SetCurrent 2\" 1800\n", "W1 \"SetCurrent 2\" 1800\n" },
        { "wait \"a # b \\\"c\\\" \\\\\" 5 # comment\n", "W1 \"a # b \"c\" \\\" 5\n" },
        { "shot menu.png\n+2 shot \"two words.png\"\n7 shot x.png\n", "E1 +0 Shot menu.png\nE2 +2 Shot two words.png\nE3 7 Shot x.png\n" },
        { "on \"window 12 shown\"\n  +1 keydown 13\n  +1 keyup 13\nend\n",
          "O1 \"window 12 shown\"\n  E2 +1 KeyDown\n  E3 +1 KeyUp\n" },
        { "repeat until \"open\" 600\n+10 press left\nwait \"click\" 5\nrepeat until \"x\" 9\n+1 move 0 0\nend\nend\n2 close\n",
          "R1 \"open\" 600\n  E2 +10 Press\n  W3 \"click\" 5\n  R4 \"x\" 9\n    E5 +1 Move\nE8 2 Close\n" },
        { "# only a comment\n\n   \t\n", "" },
        { "3 close\n+1 close\n2 close\n", "error s.txt:3: frame 2 comes after frame 3" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.text), c.steps) << c.text;
}

TEST(ScriptParse, ErrorsNameTheLine)
{
    const struct {
        const char* text;
        const char* prefix;
    } cases[] = {
        { "wait SetCurrent 60\n", "s.txt:1:" },          // text not quoted
        { "wait \"\" 60\n", "s.txt:1:" },                 // empty text matches everything
        { "wait \"x\"\n", "s.txt:1:" },
        { "wait \"x\" 0\n", "s.txt:1:" },
        { "wait \"x\" \"60\"\n", "s.txt:1:" },
        { "1 close\nwait \"x 60\n", "s.txt:2:" },        // no closing quote
        { "wait \"x\"y 60\n", "s.txt:1:" },
        { "1 mo\"ve 1 1\n", "s.txt:1:" },
        { "repeat \"x\" 60\nend\n", "s.txt:1:" },        // no until
        { "repeat until \"x\" 60\n+1 close\n", "s.txt:1:" }, // the block that has no end
        { "1 close\n\nend\n", "s.txt:3:" },
        { "end now\n", "s.txt:1:" },
        { "repeat until \"x\" 9\non \"y\"\nend\nend\n", "s.txt:2:" }, // on inside a block
        { "on \"y\"\n5 close\nend\n", "s.txt:2:" },      // frame numbers inside a block
        { "on \"y\" 5\nend\n", "s.txt:1:" },
        { "+x close\n", "s.txt:1:" },
        { "+-1 close\n", "s.txt:1:" },
        { "+2\n", "s.txt:1:" },
        { "shot\n", "s.txt:1:" },
        { "+1 shot \"\"\n", "s.txt:1:" },
        { "+1 jump\n", "s.txt:1:" },
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.txt", script, error)) << c.text;
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << c.text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // Deep nesting is refused, not recursed into.
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "repeat until \"x\" 9\n";
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(deep, "s.txt", script, error));
    EXPECT_EQ(error.rfind("s.txt:33:", 0), 0u) << error;
}

TEST(ScriptRunner, EventsFollowTheMarkThatWaitsMove)
{
    const struct {
        const char* what;
        const char* text;
        std::multimap<int, std::string> log;
        const char* events;
    } cases[] = {
        { "absolute and relative steps", "2 move 1 1\n+3 press left\n+0 release left\n6 close\n", {}, "2:1 5:2 5:3 6:4 " },
        { "relative from the start", "+0 move 1 1\n+4 close\n", {}, "1:1 5:2 " },
        { "a wait marks the frame after the line",
          "wait \"menu up\" 100\n+0 press left\n+2 release left\n", { { 7, "Main: menu up now" } }, "8:2 10:3 " },
        { "a wait sees only lines after the step before it",
          "+3 move 1 1\nwait \"A\" 20\n+1 close\n", { { 1, "A" }, { 6, "A again" } }, "3:1 8:3 " },
        { "two waits take two lines", "wait \"tick\" 50\nwait \"tick\" 50\n+0 close\n",
          { { 2, "tick" }, { 2, "tick" }, { 9, "tick" } }, "3:3 " },
        { "a line logged at the start counts for a first wait", "wait \"boot\" 10\n+0 close\n", { { 1, "boot" } }, "2:2 " },
        { "repeat checks its text after each pass",
          "repeat until \"open\" 100\n+2 press left\n+1 release left\nend\n+1 close\n", { { 9, "window open" } },
          "2:2 3:3 5:2 6:3 8:2 9:3 11:2 12:3 12:5 " },
        { "a handler runs after each appearance",
          "on \"ding\"\n+1 press left\nend\n+20 close\n", { { 3, "ding" }, { 10, "ding dong" } }, "5:2 12:2 20:4 " },
        { "a handler reached late misses earlier lines",
          "+5 move 0 0\non \"ding\"\n+0 press left\nend\n", { { 3, "ding" }, { 7, "ding" } }, "5:1 8:3 " },
        { "appearances during a run queue up",
          "on \"ding\"\n+2 press left\nend\n", { { 1, "ding" }, { 2, "ding" } }, "4:2 5:2 " },
        { "a shot after a wait is taken at the mark", "wait \"up\" 30\nshot a.png\n", { { 4, "up" } }, "5:2 " },
    };
    for (const auto& c : cases) {
        const Outcome out = RunScript(c.text, 30, c.log);
        EXPECT_EQ(out.events, c.events) << c.what;
        EXPECT_EQ(out.error, "") << c.what;
    }
}

TEST(ScriptRunner, RunsOutOfFramesNamingTheLine)
{
    const struct {
        const char* text;
        std::multimap<int, std::string> log;
        const char* events;
        const char* error;
    } cases[] = {
        { "+1 move 1 1\nwait \"never\" 5\n+0 close\n", {}, "1:1 ",
          "s.txt:2: no log line containing \"never\" within 5 frames" },
        { "# waits\n\nrepeat until \"gone\" 4\n+1 press left\nend\n", {}, "1:4 2:4 3:4 4:4 ",
          "s.txt:3: no log line containing \"gone\" within 4 frames of repeating" },
        // A handler's wait fails the run too.
        { "on \"ding\"\nwait \"dong\" 3\nend\n", { { 2, "ding" } }, "",
          "s.txt:2: no log line containing \"dong\" within 3 frames" },
    };
    for (const auto& c : cases) {
        const Outcome out = RunScript(c.text, 30, c.log);
        EXPECT_EQ(out.events, c.events) << c.text;
        EXPECT_EQ(out.error, c.error) << c.text;
    }
    // Found on the last frame allowed: no failure.
    EXPECT_EQ(RunScript("wait \"x\" 5\n+0 close\n", 30, { { 5, "x" } }).error, "");
    EXPECT_NE(RunScript("wait \"x\" 5\n+0 close\n", 30, { { 6, "x" } }).error, "");
}

TEST(ScriptRunner, EmptyPassesAndSkippedFramesNeverBunchEvents)
{
    // A repeat whose pass takes no frame runs once a frame instead of forever.
    Outcome out = RunScript("repeat until \"x\" 100\n+0 move 1 1\nend\n", 4, {});
    EXPECT_EQ(out.events, "1:2 2:2 3:2 4:2 ");
    out = RunScript("repeat until \"x\" 100\nend\n+0 close\n", 10, { { 3, "x" } });
    EXPECT_EQ(out.events, "4:3 ");
    // Frames a loader ended unseen: what was due fires at the next look, and the steps after it
    // keep their spacing from there.
    out = RunScript("+2 keydown 65\n+1 keyup 65\n+1 close\n", 20, {}, { 1, 10, 11, 12 });
    EXPECT_EQ(out.events, "10:1 11:2 12:3 ");
}

TEST(ScriptRunner, LetsGoOfLinesNoStepCanReadAndStillFindsTheirText)
{
    // Fifty lines of chatter a frame round the lines the script waits for; a handler whose
    // appearances queue, a wait on a line logged in the frame of the step before it, and a
    // repeat whose text comes in the middle of a long pass.
    const std::string text = "on \"D\"\n+30 keydown 65\nend\n"
                             "wait \"A\" 500\n+0 press left\nwait \"B\" 500\n+0 release left\n"
                             "repeat until \"C\" 2000\n+100 move 1 1\nend\n+0 close\n";
    const std::map<int, std::string> marked = { { 50, "A up" }, { 51, "B up" }, { 60, "D" }, { 70, "D" }, { 120, "C" } };
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "s.txt", script, error)) << error;
    ScriptRunner runner(std::move(script), "s.txt");
    std::string events;
    std::size_t mostHeld = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        for (const ScriptEvent& e : runner.Due(frame))
            events += std::to_string(frame) + ":" + std::to_string(e.line) + " ";
        mostHeld = std::max(mostHeld, runner.HeldLines());
        for (int i = 0; i < 50; ++i) {
            runner.AddLogLine(frame, "chatter " + std::to_string(i));
            if (i == 25 && marked.count(frame))
                runner.AddLogLine(frame, marked.at(frame));
        }
    }
    EXPECT_EQ(events, "51:5 52:7 91:2 101:2 152:9 152:11 ");
    EXPECT_EQ(runner.Error(), "");
    EXPECT_TRUE(runner.Finished());
    // The repeat's pass holds what it may still read (100 frames of it); once only the handler
    // is left, it holds nothing it has looked at.
    EXPECT_LE(mostHeld, 101u * 51u);
    EXPECT_GE(mostHeld, 90u * 50u);
    runner.Due(401);
    EXPECT_EQ(runner.HeldLines(), 0u);
    // The main sequence has passed every step; the handler, which still fired after it passed
    // the "on" line, keeps its own.
    EXPECT_EQ(runner.HeldSteps(), 0u);
}

TEST(ScriptRunner, AQueuedAppearanceStillReadsTheLinesAfterIt)
{
    // Two appearances in one frame: the first body's wait passes the line it waits for, which
    // the second body, starting after its own appearance, must still find.
    const Outcome out
        = RunScript("on \"D\"\nwait \"B\" 50\n+5 press left\nend\n", 80, { { 1, "D" }, { 1, "D" }, { 1, "B" } });
    EXPECT_EQ(out.events, "7:3 7:3 ");
    EXPECT_EQ(out.error, "");
}

TEST(ScriptReader, ALongScriptIsHeldOnlyAsFarAsTheRunHasGot)
{
    // Two thousand top-level blocks of some 200 bytes each, well past the text the reader lets
    // go at a time, each waiting on the line its last click brings.
    std::string text;
    std::multimap<int, std::string> log;
    for (int i = 0; i < 2000; ++i) {
        text += "repeat until \"step " + std::to_string(i) + " done\" 50\n";
        for (int k = 0; k < 8; ++k)
            text += "  +1 press left\n  +1 release left\n";
        text += "end\n";
        log.emplace(16 * i + 8, "step " + std::to_string(i) + " done");
    }
    text += "+1 close\n";
    ScriptReader reader(text, "long.txt");
    ASSERT_TRUE(reader.Check()) << reader.Error();
    ScriptRunner runner(std::move(reader));
    Outcome out;
    std::size_t mostSteps = 0;
    for (int frame = 1; frame <= 33000; ++frame) {
        for (const ScriptEvent& e : runner.Due(frame))
            out.events += std::to_string(frame) + ":" + std::to_string(e.line) + " ";
        mostSteps = std::max(mostSteps, runner.HeldSteps());
        auto [from, to] = log.equal_range(frame);
        for (auto it = from; it != to; ++it)
            runner.AddLogLine(frame, it->second);
    }
    EXPECT_EQ(runner.Error(), "");
    EXPECT_TRUE(runner.Finished());
    EXPECT_LE(mostSteps, 2u);
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "long.txt", script, error)) << error;
    ScriptRunner parsed(std::move(script), "long.txt");
    EXPECT_EQ(Play(parsed, 33000, log, {}).events, out.events);
}

TEST(ScriptReader, AnErrorMetOnTheWayFailsTheRunAtItsLine)
{
    const std::string text = "+1 press left\n+1 release left\n+5 jump\n+1 close\n";
    ScriptReader checked(text, "s.txt");
    EXPECT_FALSE(checked.Check());
    EXPECT_EQ(checked.Error(), "s.txt:3: malformed event \"jump\" with 0 arguments");
    // Unchecked, the run applies what comes before the bad line and then stops with its error;
    // as with a wait that runs out, the frame it fails in applies nothing.
    ScriptRunner runner(ScriptReader(text, "s.txt"));
    const Outcome out = Play(runner, 10, {}, {});
    EXPECT_EQ(out.events, "1:1 ");
    EXPECT_EQ(out.error, "s.txt:3: malformed event \"jump\" with 0 arguments");
    EXPECT_TRUE(runner.Failed());
    // A check that passes starts the reader again at its first line.
    ScriptReader good("+2 close\n", "s.txt");
    ASSERT_TRUE(good.Check());
    ScriptRunner again(std::move(good));
    EXPECT_EQ(Play(again, 5, {}, {}).events, "2:1 ");
}
