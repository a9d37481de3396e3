// The runner's command line and input scripts: the contract for checks made from outside.
#include "headless/Headless.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include <utf8.h>

namespace headless {

namespace {

bool ParseInt(const std::string& text, long min, long max, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !(value == value) || value > 1e9 || value < -1e9)
        return false;
    out = value;
    return true;
}

// "U+0416" (hex, one UTF-16 unit), "none", or a single UTF-8 character (its first UTF-16 unit,
// as a one-unit buffer would keep it).
bool ParseTypedUnit(const std::string& text, int& unit)
{
    if (text == "none") {
        unit = 0;
        return true;
    }
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        const std::string digits = text.substr(2);
        if (digits.size() > 4 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        unit = int(std::strtol(digits.c_str(), nullptr, 16));
        return unit > 0;
    }
    auto it = text.begin();
    std::uint32_t code = 0;
    try {
        code = utf8::next(it, text.end());
    } catch (const utf8::exception&) {
        return false;
    }
    if (it != text.end() || code == 0)
        return false;
    unit = int(code <= 0xFFFF ? code : 0xD800 + ((code - 0x10000) >> 10));
    return true;
}

} // namespace

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error)
{
    Options options;
    bool haveFrames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "brindlewick-headless: " + arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--frames") {
            if (!value(v))
                return false;
            if (!ParseInt(v, 1, 1000000000, options.frames)) {
                error = "brindlewick-headless: --frames must be a whole number above 0, not \"" + v + "\"";
                return false;
            }
            haveFrames = true;
        } else if (arg == "--step") {
            if (!value(v))
                return false;
            if (!ParseDouble(v, options.step) || options.step < 0) {
                error = "brindlewick-headless: --step must be a number of seconds, 0 or more, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--input") {
            if (!value(options.inputPath))
                return false;
        } else if (arg == "--log") {
            if (!value(options.logPath))
                return false;
        } else if (arg == "--wav") {
            if (!value(options.wavPath))
                return false;
        } else if (arg == "--no-audio") {
            options.audio = false;
        } else if (arg == "--message-box") {
            if (!value(v))
                return false;
            if (v == "ok")
                options.boxAnswer = platform::BoxAnswer::Ok;
            else if (v == "cancel")
                options.boxAnswer = platform::BoxAnswer::Cancel;
            else {
                error = "brindlewick-headless: --message-box must be ok or cancel, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--shot") {
            if (!value(v))
                return false;
            const std::size_t colon = v.find(':');
            Options::Shot shot;
            if (colon == std::string::npos || !ParseInt(v.substr(0, colon), 1, 1000000000, shot.frame) ||
                colon + 1 >= v.size()) {
                error = "brindlewick-headless: --shot must be FRAME:FILE.png, not \"" + v + "\"";
                return false;
            }
            shot.path = v.substr(colon + 1);
            options.shots.push_back(shot);
        } else if (arg == "--display") {
            if (!value(v))
                return false;
            const std::size_t x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 1, 16384, options.displayWidth) ||
                !ParseInt(v.substr(x + 1), 1, 16384, options.displayHeight)) {
                error = "brindlewick-headless: --display must be WIDTHxHEIGHT, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--level-demo") {
            if (!value(options.levelDemo))
                return false;
        } else {
            error = "brindlewick-headless: unknown option \"" + arg + "\"";
            return false;
        }
    }
    if (!haveFrames) {
        error = "brindlewick-headless: --frames N is required";
        return false;
    }
    if (!options.audio && !options.wavPath.empty()) {
        error = "brindlewick-headless: --wav needs the audio device, so not with --no-audio";
        return false;
    }
    out = options;
    return true;
}

bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& out, std::string& error)
{
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        if (std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;

        ScriptEvent e;
        e.line = number;
        if (!ParseInt(w[0], 1, 1000000000, e.frame))
            return fail("the frame must be a whole number above 0, not \"" + w[0] + "\"");
        if (e.frame < lastFrame)
            return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
        if (w.size() < 2)
            return fail("missing event");
        const std::string& kind = w[1];
        std::size_t args = w.size() - 2;
        auto want = [&](std::size_t n) { return args == n; };
        if (kind == "move" && want(2)) {
            e.kind = ScriptEvent::Kind::Move;
            if (!ParseInt(w[2], -100000, 100000, e.a) || !ParseInt(w[3], -100000, 100000, e.b))
                return fail("move needs two whole numbers");
        } else if ((kind == "press" || kind == "release") && want(1)) {
            e.kind = kind == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
            if (w[2] == "left")
                e.a = platform::MouseLeft;
            else if (w[2] == "right")
                e.a = platform::MouseRight;
            else if (w[2] == "middle")
                e.a = platform::MouseMiddle;
            else
                return fail(kind + " needs left, right or middle, not \"" + w[2] + "\"");
        } else if (kind == "wheel" && want(1)) {
            e.kind = ScriptEvent::Kind::Wheel;
            if (!ParseInt(w[2], -120000, 120000, e.a))
                return fail("wheel needs a whole number of units, 120 a notch");
        } else if ((kind == "keydown" && (want(1) || want(2))) || (kind == "keyup" && want(1))) {
            e.kind = kind == "keydown" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
            if (!ParseInt(w[2], 1, 255, e.a))
                return fail(kind + " needs a virtual-key code 1..255");
            if (args == 2 && !ParseTypedUnit(w[3], e.unit))
                return fail("keydown's typed unit must be U+XXXX, one character or none, not \"" + w[3] + "\"");
        } else if (kind == "focus" && want(1)) {
            e.kind = ScriptEvent::Kind::Focus;
            if (w[2] != "0" && w[2] != "1")
                return fail("focus needs 0 or 1");
            e.a = w[2] == "1";
        } else if (kind == "close" && want(0)) {
            e.kind = ScriptEvent::Kind::Close;
        } else {
            return fail("malformed event \"" + kind + "\" with " + std::to_string(args) + " arguments");
        }
        lastFrame = e.frame;
        events.push_back(e);
    }
    out = std::move(events);
    return true;
}

} // namespace headless
