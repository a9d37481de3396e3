// The runner's command line: the contract for checks made from outside (scripts: script/).
#include "headless/Headless.h"

#include <cerrno>
#include <cstdlib>

namespace headless {

namespace {

// Callers bring the range: 1 to 1000000000 for frame numbers, 1 to 16384 for each side of the
// display.
bool ParseInt(const std::string& text, long min, long max, int& out) { return ParseWholeNumber(text, min, max, out); }

// Converts the entire text to a finite number and writes out just on success, so a caller's
// default survives a bad value. Text left over after the number fails it: "0.5s" stops at the s.
bool ParseDouble(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so a value left by an earlier call
    // would reject a good number.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // NaN is the one value that differs from itself, hence the self-comparison. "inf" converts
    // without setting errno and is caught by the 1e9 limit instead.
    if (errno != 0 || *end != '\0' || !(value == value) || value > 1e9 || value < -1e9)
        return false;
    out = value;
    return true;
}

} // namespace

const char* HelpText()
{
    return "Usage: brindlewick-headless --frames N [options]\n"
           "Runs the game with no display, on a virtual clock.\n"
           "  --frames N              close the window after N frames (required)\n"
           "  --step S                virtual seconds per frame (default 1/60)\n"
           "  --input F               an input script (events, +N steps, wait, repeat until, on, shot)\n"
           "  --log F                 the engine's log file\n"
           "  --shot FRAME:FILE.png   the back buffer after that frame; repeatable\n"
           "  --draw all|shots        rasterise every frame (default) or only the frames shots name\n"
           "  --data-home DIR         the per-user data folder (made if missing)\n"
           "  --display WxH           the virtual desktop (default 1920x1080)\n"
           "  --fullscreen            the program starts full screen\n"
           "  --level FILE            a level file in place of the main menu, saving nothing\n"
           "  --wav F                 everything mixed, as a 44.1 kHz 16-bit stereo WAV file\n"
           "  --no-audio              no audio device, as without a sound card\n"
           "  --message-box ok|cancel how an assertion's box is answered (default cancel)\n"
           "  --help                  this list\n"
           "Exit status: the program's; 2 for a bad option or script line; 3 when a script's\n"
           "wait or repeat runs out of frames.\n";
}

// Fills a local Options and copies it to out at the end, so a failed parse sets error and leaves
// out as it was. A single-valued option given twice keeps its last value, while each --shot adds
// to the list.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error)
{
    Options options;
    // Help is looked for before anything else is parsed, so it wins over a bad option on either
    // side of it and needs no --frames. It also wins where it stands in a value's place, as in
    // "--log --help".
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help") {
            out = Options();
            out.help = true;
            return true;
        }
    }
    bool haveFrames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop's own ++i then
        // lands on the next option. The argument is taken whatever it looks like: "--log --wav"
        // makes "--wav" the log path.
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
            // A negative number has already reached options.step when the second test rejects it;
            // that does no harm because the local options are dropped on return. Zero is allowed.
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
            // The first colon is the split, so a path may hold more of them: "120:C:/a.png" is
            // frame 120 and path "C:/a.png".
            const std::size_t colon = v.find(':');
            Options::Shot shot;
            // The last test refuses an empty path: in "5:" the colon is at 1 and the size is 2.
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
            // "1024x768" splits at index 4 into 1024 and 768.
            const std::size_t x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 1, 16384, options.displayWidth) ||
                !ParseInt(v.substr(x + 1), 1, 16384, options.displayHeight)) {
                error = "brindlewick-headless: --display must be WIDTHxHEIGHT, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--level") {
            if (!value(options.levelFile))
                return false;
        } else if (arg == "--draw") {
            if (!value(v))
                return false;
            if (v == "all")
                options.draw = Options::Draw::All;
            else if (v == "shots")
                options.draw = Options::Draw::Shots;
            else {
                error = "brindlewick-headless: --draw must be all or shots, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--data-home") {
            if (!value(options.dataHome))
                return false;
            // An empty argument still counts as present for value(), so it needs a test of its
            // own.
            if (options.dataHome.empty()) {
                error = "brindlewick-headless: --data-home needs a folder";
                return false;
            }
        } else {
            error = "brindlewick-headless: unknown option \"" + arg + "\"";
            return false;
        }
    }
    if (!haveFrames) {
        error = "brindlewick-headless: --frames N is required";
        return false;
    }
    // Checked after the loop because the two options may come in either order.
    if (!options.audio && !options.wavPath.empty()) {
        error = "brindlewick-headless: --wav needs the audio device, so not with --no-audio";
        return false;
    }
    out = options;
    return true;
}

} // namespace headless
