// The input script's text form: one line each, events at a frame or after the mark, waits on
// the log, and blocks closed by "end".
#include "headless/Script.h"

#include "platform/Input.h"

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <utility>

#include <utf8.h>

namespace headless {

// Leaves out untouched unless it returns true, so a caller's default survives a refused text.
bool ParseWholeNumber(const std::string& text, long min, long max, int& out)
{
    // Without this test an empty text would pass as 0 where the range allows it: strtol reads
    // nothing and leaves end on the closing zero byte.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure here.
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    // The test on end refuses trailing characters: "12x" stops at the x.
    if (errno != 0 || *end != '\0' || value < min || value > max)
        return false;
    out = static_cast<int>(value);
    return true;
}

namespace {

// Fits a 32-bit int, which is what a step's frame and maxFrames are stored in.
constexpr long kMaxFrame = 1000000000;
// Blocks inside blocks: deep enough for any script, shallow enough for any stack.
constexpr std::size_t kMaxDepth = 32;
// A reader lets go of the text it has read in pieces of at least this much.
constexpr std::size_t kLetGoBytes = 256 << 10;

// "U+0416" (hex, one UTF-16 unit), "none", or a single UTF-8 character (its first UTF-16 unit,
// as a one-unit buffer would keep it).
bool ParseTypedUnit(const std::string& text, int& unit)
{
    if (text == "none") {
        unit = 0;
        return true;
    }
    // A lone "U" or "u" is too short for this form and is read below as the typed character
    // itself.
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        const std::string digits = text.substr(2);
        // Checked before strtol, which would also take a sign or a "0x" prefix. Four hex digits
        // are the most that one UTF-16 unit holds.
        if (digits.size() > 4 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        unit = int(std::strtol(digits.c_str(), nullptr, 16));
        // U+0000 is refused because 0 already means that nothing is typed; "none" is the way to
        // ask for that.
        return unit > 0;
    }
    auto it = text.begin();
    std::uint32_t code = 0;
    try {
        // Throws on malformed or cut-off UTF-8 and also on an empty text, so an empty quoted word
        // ends in the catch.
        code = utf8::next(it, text.end());
    } catch (const utf8::exception&) {
        return false;
    }
    // Anything left after the first character means the text held more than one.
    if (it != text.end() || code == 0)
        return false;
    // Above 0xFFFF the high surrogate is kept: for U+1F600, 0xF600 >> 10 is 0x3D, which gives
    // 0xD83D.
    unit = int(code <= 0xFFFF ? code : 0xD800 + ((code - 0x10000) >> 10));
    return true;
}

// The quoted flag outlives the quotes themselves, so the parser can insist on quotes for log texts
// and refuse them around keywords and frame limits.
struct Word {
    std::string text;
    bool quoted = false;
};

// Splits a line into words. A word in double quotes keeps its spaces and '#'; inside it \" is a
// quote and \\ a backslash. Outside quotes '#' starts a comment.
bool SplitWords(const std::string& line, std::vector<Word>& words, std::string& what)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        Word word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays as written, so "a\b" keeps its
                // backslash. The bounds test covers a backslash that ends the line.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    d = line[i++];
                word.text += d;
            }
            if (!closed) {
                what = "a quoted text has no closing quote";
                return false;
            }
            // Refuses "a"b and "a""b", which would otherwise split into two words with no space
            // between them.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                what = "a quoted text must end its word";
                return false;
            }
        } else {
            // The first character is no blank, quote or '#', so at least one is taken and the
            // outer loop moves on. A '#' also ends the word: 4#note gives the word 4 and then a
            // comment.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"'
                   && line[i] != '#')
                word.text += line[i++];
            if (i < line.size() && line[i] == '"') {
                what = "a quote inside a word";
                return false;
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The event in w[first...]; false with the reason.
bool ParseEvent(const std::vector<Word>& w, std::size_t first, ScriptEvent& e, std::string& what)
{
    // first is 0 for a bare shot and 1 after a frame or +N. This test also keeps the argument
    // count below from wrapping under zero.
    if (w.size() <= first) {
        what = "missing event";
        return false;
    }
    const std::string& kind = w[first].text;
    const std::size_t args = w.size() - first - 1;
    auto arg = [&](std::size_t n) -> const std::string& { return w[first + 1 + n].text; };
    // The count is part of each branch's condition, so a known event with the wrong number of
    // arguments, such as "move 3", drops through to the malformed message at the end.
    auto want = [&](std::size_t n) { return args == n; };
    if (kind == "move" && want(2)) {
        e.kind = ScriptEvent::Kind::Move;
        if (!ParseWholeNumber(arg(0), -100000, 100000, e.a) || !ParseWholeNumber(arg(1), -100000, 100000, e.b)) {
            what = "move needs two whole numbers";
            return false;
        }
    } else if ((kind == "press" || kind == "release") && want(1)) {
        e.kind = kind == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
        if (arg(0) == "left")
            e.a = platform::MouseLeft;
        else if (arg(0) == "right")
            e.a = platform::MouseRight;
        else if (arg(0) == "middle")
            e.a = platform::MouseMiddle;
        else {
            what = kind + " needs left, right or middle, not \"" + arg(0) + "\"";
            return false;
        }
    } else if (kind == "wheel" && want(1)) {
        e.kind = ScriptEvent::Kind::Wheel;
        if (!ParseWholeNumber(arg(0), -120000, 120000, e.a)) {
            what = "wheel needs a whole number of units, 120 a notch";
            return false;
        }
    } else if ((kind == "keydown" && (want(1) || want(2))) || (kind == "keyup" && want(1))) {
        e.kind = kind == "keydown" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
        if (!ParseWholeNumber(arg(0), 1, 255, e.a)) {
            what = kind + " needs a virtual-key code 1..255";
            return false;
        }
        // With one argument e.unit keeps its default, kUsTable, and the built-in table decides
        // what is typed.
        if (args == 2 && !ParseTypedUnit(arg(1), e.unit)) {
            what = "keydown's typed unit must be U+XXXX, one character or none, not \"" + arg(1) + "\"";
            return false;
        }
    } else if (kind == "focus" && want(1)) {
        e.kind = ScriptEvent::Kind::Focus;
        if (arg(0) != "0" && arg(0) != "1") {
            what = "focus needs 0 or 1";
            return false;
        }
        e.a = arg(0) == "1";
    } else if (kind == "close" && want(0)) {
        e.kind = ScriptEvent::Kind::Close;
    } else if (kind == "shot" && want(1)) {
        e.kind = ScriptEvent::Kind::Shot;
        e.path = arg(0);
        if (e.path.empty()) {
            what = "shot needs a file name";
            return false;
        }
    } else if (kind == "do" && args >= 1) {
        // The program's own command: the runner passes its words on and knows none of them.
        e.kind = ScriptEvent::Kind::Command;
        // Words are joined by one space and their quotes are gone: do say "a b" gives the path
        // "say a b", the same as without quotes.
        for (std::size_t n = 0; n < args; ++n)
            e.path += (n == 0 ? "" : " ") + arg(n);
    } else {
        what = "malformed event \"" + kind + "\" with " + std::to_string(args) + " arguments";
        return false;
    }
    return true;
}

bool ParseLogText(const Word& word, std::string& text, std::string& what)
{
    if (!word.quoted || word.text.empty()) {
        what = "the log text must be in double quotes and not empty";
        return false;
    }
    text = word.text;
    return true;
}

// The limit must stand unquoted and be at least 1, so a wait or repeat cannot be written without a
// bound.
bool ParseMaxFrames(const Word& word, int& max, std::string& what)
{
    if (word.quoted || !ParseWholeNumber(word.text, 1, kMaxFrame, max)) {
        what = "the most frames to wait must be a whole number above 0, not \"" + word.text + "\"";
        return false;
    }
    return true;
}

} // namespace

ScriptReader::ScriptReader(std::string text, std::string name) : mText(std::move(text)), mName(std::move(name)) {}

// Moving to the end of the text makes every later Next return false, so the first error is the one
// that stays. The constant false lets callers write "return Fail(...)".
bool ScriptReader::Fail(int line, const std::string& what)
{
    mError = mName + ":" + std::to_string(line) + ": " + what;
    mPos = mText.size();
    return false;
}

// Reads lines until one top-level step is complete; a block counts as complete at its own "end".
// out is written only when this returns true, and after false Error() tells a failure from the end
// of the text.
bool ScriptReader::Next(ScriptStep& out)
{
    // The text already read goes once it is over half of what is held (and not while Check
    // reads ahead): a run holds the part of a long script still to come.
    if (!mChecking && mPos >= kLetGoBytes && mPos > mText.size() / 2) {
        // Waiting for more than half keeps each copy smaller than the part just read, so the
        // copying stays in proportion to the text. mLine is not touched, so line numbers still
        // count from the start.
        mText = mText.substr(mPos);
        mPos = 0;
    }
    // Blocks still open, innermost last; each collects its body until its "end".
    std::vector<ScriptStep> open;
    while (mPos < mText.size()) {
        // A last line without a newline makes find return npos, which min turns into the text's
        // size.
        const std::size_t end = std::min(mText.find('\n', mPos), mText.size());
        const std::string line = mText.substr(mPos, end - mPos);
        mPos = std::min(end + 1, mText.size());
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // an editor shows.
        const int number = ++mLine;
        std::string what;
        auto fail = [&](const std::string& reason) { return Fail(number, reason); };
        std::vector<Word> w;
        if (!SplitWords(line, w, what))
            return fail(what);
        if (w.empty())
            continue;

        ScriptStep step;
        step.line = number;
        // A quoted first word becomes an empty head, so "end" in quotes is no keyword and is
        // refused further down as a frame number.
        const std::string& head = w[0].quoted ? std::string() : w[0].text;
        if (head == "end") {
            if (w.size() != 1)
                return fail("end stands alone on its line");
            if (open.empty())
                return fail("end without a block to close");
            ScriptStep done = std::move(open.back());
            open.pop_back();
            done.body.shrink_to_fit();
            // Closing the outermost block completes a top-level step; an inner one becomes a step
            // in its parent's body, at the place where it closed.
            if (open.empty()) {
                out = std::move(done);
                return true;
            }
            open.back().body.push_back(std::move(done));
            continue;
        }
        if (head == "wait") {
            step.type = ScriptStep::Type::Wait;
            if (w.size() != 3)
                return fail("wait needs \"<log text>\" and the most frames to wait");
            if (!ParseLogText(w[1], step.text, what) || !ParseMaxFrames(w[2], step.maxFrames, what))
                return fail(what);
        } else if (head == "repeat" || head == "on") {
            // Tested before the push: with 32 blocks open, a 33rd is refused. Steps own their
            // bodies, so even destroying one recurses as deep as the nesting.
            if (open.size() >= kMaxDepth)
                return fail("blocks nest " + std::to_string(kMaxDepth) + " deep at most");
            if (head == "repeat") {
                step.type = ScriptStep::Type::RepeatUntil;
                if (w.size() != 4 || w[1].quoted || w[1].text != "until")
                    return fail("repeat needs until \"<log text>\" and the most frames to repeat");
                if (!ParseLogText(w[2], step.text, what) || !ParseMaxFrames(w[3], step.maxFrames, what))
                    return fail(what);
            } else {
                step.type = ScriptStep::Type::On;
                // A repeat may stand inside an on block, but an on block may stand in neither
                // kind.
                if (!open.empty())
                    return fail("on blocks stand at the top level, not inside another block");
                if (w.size() != 2)
                    return fail("on needs \"<log text>\" only");
                if (!ParseLogText(w[1], step.text, what))
                    return fail(what);
            }
            // The step keeps the line it opened on, which is the line reported if its "end" never
            // comes.
            open.push_back(std::move(step));
            continue;
        } else {
            step.type = ScriptStep::Type::Event;
            ScriptEvent& e = step.event;
            e.line = number;
            std::size_t first = 1;
            if (head == "shot") {
                // A bare shot is taken after the mark's frame.
                e.relative = true;
                e.frame = 0;
                // The line has no frame word, so the event's own words begin at the first one.
                first = 0;
            } else if (!head.empty() && head[0] == '+') {
                e.relative = true;
                if (!ParseWholeNumber(head.substr(1), 0, kMaxFrame, e.frame))
                    return fail("+N needs a whole number of frames, 0 or more, not \"" + head + "\"");
            } else {
                // Relative frames let a body run more than once; a fixed frame number would
                // already be past on a second pass.
                if (!open.empty())
                    return fail("a block holds +N lines, not frame numbers like \"" + w[0].text + "\"");
                if (!ParseWholeNumber(head, 1, kMaxFrame, e.frame))
                    return fail("the frame must be a whole number above 0, not \"" + w[0].text + "\"");
                // Equal frames are allowed, so several events can share one. Only absolute lines
                // are compared: 10, +5, 12 is accepted, while 10, 9 is not.
                if (e.frame < mLastFrame)
                    return fail("frame " + head + " comes after frame " + std::to_string(mLastFrame));
                mLastFrame = e.frame;
            }
            if (!ParseEvent(w, first, e, what))
                return fail(what);
        }
        if (open.empty()) {
            out = std::move(step);
            return true;
        }
        open.back().body.push_back(std::move(step));
    }
    // With several blocks open, the innermost is the one named.
    if (!open.empty())
        return Fail(open.back().line, "this block has no end");
    return false;
}

// Runs Next over the rest of the text and drops each step. After an error the position is not
// restored: the reader stays at the end and yields nothing more.
bool ScriptReader::Check()
{
    const std::size_t pos = mPos;
    const int line = mLine;
    const int lastFrame = mLastFrame;
    // Keeps Next from cutting the front off mText, which would make the saved position point at
    // the wrong place.
    mChecking = true;
    ScriptStep step;
    while (Next(step)) {
    }
    mChecking = false;
    if (!mError.empty())
        return false;
    mPos = pos;
    mLine = line;
    // Without this the second reading would compare its first frames with the script's last one
    // and refuse them as going backwards.
    mLastFrame = lastFrame;
    return true;
}

// On failure out keeps what it held, and the steps read before the error are discarded; on success
// error is left alone.
bool ParseScript(const std::string& text, const std::string& name, Script& out, std::string& error)
{
    ScriptReader reader(text, name);
    std::vector<ScriptStep> top;
    ScriptStep step;
    // Next assigns the whole step, so reusing the moved-from one carries nothing over.
    while (reader.Next(step))
        top.push_back(std::move(step));
    if (!reader.Error().empty()) {
        error = reader.Error();
        return false;
    }
    // The parse grew the list by doubling; the run keeps it to the end.
    top.shrink_to_fit();
    out.steps = std::move(top);
    return true;
}

} // namespace headless
