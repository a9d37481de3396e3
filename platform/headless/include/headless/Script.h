#pragma once
// The runner's input scripts: the parser (one function, so anything can feed it text) and the
// runner that turns a parsed script, the frame count and the log into input events.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace headless {

// One input event of a script, applied before the frame it belongs to runs.
struct ScriptEvent {
    enum class Kind : std::uint8_t { Move, Press, Release, Wheel, KeyDown, KeyUp, Focus, Close, Shot, Command };
    // Absolute: the frame number. Relative ("+N"): frames after the mark.
    int frame = 1;
    Kind kind = Kind::Close;
    int a = 0; // x, button, wheel units (120 a notch), key code, focus flag
    int b = 0; // y
    // A key-down's typed unit: kUsTable lets the built-in US table decide, 0 types nothing.
    int unit = kUsTable;
    static constexpr int kUsTable = -1;
    int line = 0;
    bool relative = false;
    std::string path {}; // a shot's PNG file; a command's words, one space apart
};

// One line of a script with what it holds: an event, a wait, or a block with its body. The
// fields are ordered to pack: a long script holds a few hundred thousand of these.
struct ScriptStep {
    enum class Type : std::uint8_t { Event, Wait, RepeatUntil, On };
    ScriptEvent event;               // Event
    std::string text;                // Wait, RepeatUntil, On: the log text looked for
    std::vector<ScriptStep> body;    // RepeatUntil, On
    int maxFrames = 0;               // Wait, RepeatUntil: frames allowed before the script fails
    int line = 0;
    Type type = Type::Event;
};

struct Script {
    std::vector<ScriptStep> steps;
};

// A whole decimal number in [min, max], nothing else in the text.
bool ParseWholeNumber(const std::string& text, long min, long max, int& out);

// Reads a script's top-level steps one at a time, each with its whole body, so that a long
// script can be held as its text and parsed as a run reaches it. Absolute frames at the top
// level must not go backwards; blocks close with "end"; "on" blocks stand at the top level only.
class ScriptReader {
public:
    ScriptReader(std::string text, std::string name);

    // The next top-level step; false at the end of the text or on an error.
    bool Next(ScriptStep& out);
    // Reads the rest of the text without keeping it and starts again where it was: false with
    // Error() on the first error.
    bool Check();
    // One line "<name>:<line>: <what>"; empty while the text reads well.
    const std::string& Error() const { return mError; }
    const std::string& Name() const { return mName; }

private:
    bool Fail(int line, const std::string& what);

    std::string mText;
    std::string mName;
    std::size_t mPos = 0;
    int mLine = 0;
    int mLastFrame = 0;
    bool mChecking = false;
    std::string mError;
};

// Parses a whole script (as ScriptReader reads it). On an error returns false with one line
// "<name>:<line>: <what>".
bool ParseScript(const std::string& text, const std::string& name, Script& out, std::string& error);

// Runs a parsed script against the frames and the log. The mark starts at 0; every event moves
// it to the frame it was applied in, a wait to the frame after the log line it found. Log lines
// are fed in the order they were written, each with the frame that was running then. Lines
// that no pending wait, repeat or handler can still read are let go after each Due, so a long
// run keeps only the lines since the oldest of those, and the steps not yet passed. Not
// thread-safe: the owner serialises the calls.
class ScriptRunner {
public:
    ScriptRunner() = default;
    ScriptRunner(Script script, std::string name);
    // Top-level steps are read from the text as the main sequence reaches them and let go once
    // passed, so a run holds little of a long script; the caller checks the text first (an
    // error met on the way fails the run with the reader's line).
    explicit ScriptRunner(ScriptReader reader);
    // Its cursors point into its own steps.
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // A log line written while `frame` was running (the first frame is 1).
    void AddLogLine(int frame, const std::string& text);
    // Called once before `frame` runs (frames only go up): the events due now, in script order.
    // Events due in frames already past (skipped while a loader presented) are due now.
    std::vector<ScriptEvent> Due(int frame);

    // A wait or repeat ran past its frames: Due returns nothing more.
    bool Failed() const { return !mError.empty(); }
    // One line, "<name>:<line>: …", naming the script line that failed.
    const std::string& Error() const { return mError; }
    // The main sequence has run to its end (handlers may still fire).
    bool Finished() const;
    // Log lines and top-level steps still held.
    std::size_t HeldLines() const { return mLog.size(); }
    std::size_t HeldSteps() const { return mTop.size(); }

private:
    struct Logged {
        int frame;
        std::string text;
    };
    struct Level {
        const std::vector<ScriptStep>* steps;   // null: the top level
        std::size_t next = 0;
        // The repeat that owns this body (null for the top level and handler bodies).
        const ScriptStep* repeat = nullptr;
        std::size_t repeatWatch = 0;   // where the repeat's watch for its text began
        int repeatStart = 0;           // the frame the repeat began in
        int iterationStart = 0;        // the frame the current pass began in
    };
    struct Cursor {
        std::vector<Level> levels;
        int mark = 0;
        std::size_t watch = 0;         // first log line a wait reached next may match
        bool waiting = false;          // the current step is a wait already begun
        int waitStart = 0;
        int resumeFrame = 0;           // an empty pass of a repeat waits for the next frame
    };
    struct Match {
        std::size_t line;
        int frame;
    };
    struct Handler {
        std::unique_ptr<ScriptStep> owned;
        const ScriptStep* step;
        std::size_t scanned;           // log lines already looked at
        std::deque<Match> queued;      // lines that matched, waiting for the body to finish
        bool running = false;
        Cursor cursor;
    };

    // Runs a cursor as far as it goes in this frame; false when the script failed.
    bool Advance(Cursor& cursor, int frame, std::vector<ScriptEvent>& due, bool topLevel);
    bool Find(const std::string& text, std::size_t from, std::size_t& found) const;
    void Fail(int line, const std::string& what);
    // Line numbers count every line fed since the start; the held ones begin at mFirstLine.
    std::size_t LogEnd() const { return mFirstLine + mLog.size(); }
    const Logged& Line(std::size_t n) const { return mLog[n - mFirstLine]; }
    // Lets go of the lines before the first one a cursor or handler may still read, and of
    // the top-level steps the main sequence has passed.
    void DropReadLines();
    // Whether the level has a step n, reading top-level steps from the reader as far as that.
    bool Has(const Level& level, std::size_t n);
    const ScriptStep& At(const Level& level, std::size_t n) const;

    // The top level's steps not yet passed; the first mFirstStep are gone.
    std::deque<ScriptStep> mTop;
    std::size_t mFirstStep = 0;
    std::unique_ptr<ScriptReader> mReader;   // null once every top-level step is in mTop
    std::string mName;
    std::deque<Logged> mLog;
    std::size_t mFirstLine = 0;
    Cursor mMain;
    std::deque<Handler> mHandlers;
    std::string mError;
};

} // namespace headless
