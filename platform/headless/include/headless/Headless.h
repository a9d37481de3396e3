#pragma once
// The headless backend: no display, scripted input, a virtual clock. Used by
// brindlewick-headless and by the tests.
#include "headless/Script.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/NullAudio.h"
#include "platform/System.h"
#include "platform/WindowBase.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace headless {

// The runner's command line. Later options get a field here and a branch in ParseOptions.
struct Options {
    int frames = 0;            // close after this many frames; 0 runs until the window closes
    double step = 1.0 / 60.0;  // virtual seconds per frame
    std::string inputPath;     // --input: the event script
    std::string logPath;       // --log: the log file
    platform::BoxAnswer boxAnswer = platform::BoxAnswer::Cancel; // --message-box
    // --shot FRAME:FILE.png, repeatable: the back buffer after that frame.
    struct Shot {
        int frame = 0;
        std::string path;
    };
    std::vector<Shot> shots;
    int displayWidth = 0;      // --display WxH: the virtual desktop; 0 keeps the default
    int displayHeight = 0;
    bool fullscreen = false;   // --fullscreen: the program starts full screen
    std::string levelFile;     // --level FILE: a level file in place of the main menu
    std::string wavPath;       // --wav: everything mixed, as a 44.1 kHz 16-bit stereo WAV
    bool audio = true;         // --no-audio clears it: set up with no audio device
    // --draw all|shots: with shots only the frames a shot names are rasterised; the others
    // are updated and submitted as ever, and the device drops their batches.
    enum class Draw { All, Shots };
    Draw draw = Draw::All;
    std::string dataHome;      // --data-home: the per-user data folder, instead of the environment's
    bool help = false;         // --help: print the options and run nothing
};

// The option list --help prints.
const char* HelpText();

// Parses brindlewick-headless's arguments (argv[0] is the program). On an error returns false
// and sets one line naming the offending option. --help anywhere wins over everything else.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

// The virtual desktop the window lives on.
struct Display {
    platform::Bounds desktop { 0, 0, 1920, 1080 };
    platform::Bounds usable { 0, 0, 1920, 1080 };
    bool hasUsable = true;
    platform::Decorations decorations {};
};

class HeadlessInput;

// Records everything a real window would show.
class HeadlessWindow : public platform::WindowBase {
public:
    bool Create(const std::string& titleUtf8, int x, int y, int clientW, int clientH, platform::WindowProc proc) override;
    std::string LastError() const override { return mError; }
    bool IsCreated() const override { return mCreated; }
    void Show() override;
    void Destroy() override;
    void SetPlacement(int x, int y, int w, int h) override;
    void SetFullscreen(bool fullscreen) override;
    void Minimise() override { mMinimised = true; }
    platform::Bounds DesktopBounds() const override { return mDisplay.desktop; }
    platform::Bounds UsableBounds() const override { return mDisplay.hasUsable ? mDisplay.usable : mDisplay.desktop; }
    platform::Decorations GetDecorations() const override { return mDisplay.decorations; }
    platform::Bounds ClientRect() const override;
    void ShowSystemCursor(bool show) override { mCursorShown = show; }
    void RefreshCursor() override;

    // Set-up and what the script does.
    void SetDisplay(const Display& display) { mDisplay = display; }
    const Display& GetDisplay() const { return mDisplay; }
    void FailCreation(std::string reason) { mCreateFailure = std::move(reason); }
    void SetFocus(bool focused);
    void SetPumpHook(std::function<void()> hook) { mPumpHook = std::move(hook); }
    const std::function<void()>& GetPumpHook() const { return mPumpHook; }
    void SetInput(HeadlessInput* input) { mInput = input; }

    // What was recorded.
    const std::string& Title() const { return mTitle; }
    platform::Bounds Placement() const { return mPlacement; }
    // The client rectangle as placed, minimised or not.
    platform::Bounds Client() const;
    bool IsShown() const { return mShown; }
    bool IsFullscreen() const { return mFullscreen; }
    bool IsMinimised() const { return mMinimised; }
    bool IsFocused() const { return mFocused; }
    bool IsCursorShown() const { return mCursorShown; }
    bool WasDestroyed() const { return mDestroyed; }

protected:
    void Pump() override
    {
        if (mPumpHook)
            mPumpHook();
    }

private:
    platform::HitTest PointerHit() const;

    Display mDisplay;
    std::string mCreateFailure;
    std::string mError;
    std::string mTitle;
    platform::Bounds mPlacement;
    bool mCreated = false;
    bool mShown = false;
    bool mFullscreen = false;
    // Set by the main thread's messages while a loader reads the client size.
    std::atomic<bool> mMinimised { false };
    bool mFocused = false;
    bool mCursorShown = true;
    bool mDestroyed = false;
    std::function<void()> mPumpHook;
    HeadlessInput* mInput = nullptr;
};

class HeadlessInput : public platform::Input {
public:
    void GetKeyState(std::uint8_t keys[256]) override;
    platform::MouseState ReadMouse() override;
    void GetPointer(int& x, int& y) override
    {
        x = mX;
        y = mY;
    }

    char16_t TypedUnit(int virtualKey) const override
    {
        return virtualKey > 0 && virtualKey < 256 ? mTyped[virtualKey] : 0;
    }

    // Scripted input. A lock key toggles its 0x01 bit on each press. A press (up to down) types
    // `unit` in the next sampled frame; with kUsTable, letters and digits type as on a US
    // keyboard with the Shift and Caps Lock state of the moment, other keys nothing.
    static constexpr int kUsTable = ScriptEvent::kUsTable;
    void SetKey(int code, bool down, int unit = kUsTable);
    // What the built-in US table types for a key with this key state, 0 for nothing.
    static char16_t UsUnit(int code, const std::uint8_t keys[256]);
    void SetButton(platform::MouseButton button, bool down);
    void MoveTo(int x, int y)
    {
        mX = x;
        mY = y;
    }
    // 120 units a notch, positive away from the user.
    void Wheel(int units) { mWheel += units; }

private:
    std::uint8_t mKeys[256] = {};
    char16_t mPendingTyped[256] = {};
    char16_t mTyped[256] = {};
    std::uint8_t mButtons[4] = {};
    int mX = 0;
    int mY = 0;
    int mWheel = 0;
};

// Virtual time: nanosecond ticks that move by the step at each frame end and by Sleep.
class HeadlessClock : public platform::Clock {
public:
    static constexpr std::int64_t kFrequency = 1000000000;

    std::int64_t Counter() override { return mCounter.load(); }
    std::int64_t Frequency() override { return kFrequency; }
    void Sleep(double seconds) override;
    void PaceFrame() override {}
    void FrameEnded() override;

    void SetStep(double seconds);
    void SetCounter(std::int64_t ticks) { mCounter = ticks; }
    void Advance(double seconds);
    double Elapsed() const { return double(mCounter.load()) / double(kFrequency); }
    void SetFrameHook(std::function<void()> hook) { mFrameHook = std::move(hook); }

private:
    // Read by every thread that logs (the time of day), moved by whichever thread presents.
    std::atomic<std::int64_t> mCounter { 0 };
    std::int64_t mStepTicks = kFrequency / 60;
    std::function<void()> mFrameHook;
};

class HeadlessSystem : public platform::System {
public:
    explicit HeadlessSystem(const HeadlessClock& clock) : mClock(clock) {}

    // Writes the box to stderr and answers as configured.
    platform::BoxAnswer ShowErrorBox(const std::string& caption, const std::string& text) override;
    // The virtual time of day: the start time plus the virtual time elapsed.
    platform::TimeOfDay LocalTime() override;
    std::string LogFilePath() override { return mLogPath; }
    // Recorded, never applied.
    std::uint64_t SetThreadAffinity(std::uint64_t mask) override;
    // Hands every log line to the hook (the runner's script watches them); any thread.
    void OnLogLine(const std::string& text) override
    {
        if (mLogHook)
            mLogHook(text);
    }
    void SetLogHook(std::function<void(const std::string&)> hook) { mLogHook = std::move(hook); }
    const std::function<void(const std::string&)>& GetLogHook() const { return mLogHook; }

    void SetBoxAnswer(platform::BoxAnswer answer) { mAnswer = answer; }
    void SetStartTime(platform::TimeOfDay start) { mStart = start; }
    void SetLogFilePath(std::string path) { mLogPath = std::move(path); }
    // The calling thread's recorded processors.
    std::uint64_t Affinity() const;
    int BoxesShown() const { return mBoxes; }

private:
    const HeadlessClock& mClock;
    platform::BoxAnswer mAnswer = platform::BoxAnswer::Cancel;
    platform::TimeOfDay mStart {};
    std::string mLogPath;
    // Per thread, as the kernel keeps it; a thread never set reads as all eight processors.
    mutable std::mutex mAffinityLock;
    std::map<std::thread::id, std::uint64_t> mAffinity;
    int mBoxes = 0;
    std::function<void(const std::string&)> mLogHook;
};

// Owns the headless services and puts them into platform::Get().
class Backend {
public:
    explicit Backend(const Options& options = Options());
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Reads the --input script, if any. False with one line on a bad file.
    bool LoadScript(std::string& error);
    void SetScript(Script script, const std::string& name = "script");
    // A script of plain events only.
    void SetScript(const std::vector<ScriptEvent>& events);
    // What happens when a wait or repeat of the script runs out of frames: by default the line
    // goes to stderr and the process ends with status 3.
    void SetScriptFailureHandler(std::function<void(const std::string& error)> handler)
    {
        mScriptFailure = std::move(handler);
    }

    // Runs a script's `do` line on the thread that reads the window's messages, before the
    // frame it belongs to: true when done, false with one line saying why not. A `do` line
    // with no handler, or one the handler refuses, fails the script as a wait that runs out does.
    using CommandHandler = std::function<bool(const std::string& command, std::string& error)>;
    void SetCommandHandler(CommandHandler handler) { mCommands = std::move(handler); }

    // Installs every service into platform::Get(); Uninstall empties it again.
    void Install();
    void Uninstall();

    HeadlessWindow& Window() { return *mWindow; }
    HeadlessInput& Input() { return *mInput; }
    HeadlessClock& Clock() { return *mClock; }
    HeadlessSystem& System() { return *mSystem; }
    // Null when set up without one.
    platform::NullAudioDevice* Audio() { return mAudio.get(); }
    const Options& GetOptions() const { return mOptions; }

    int FramesEnded() const { return mFramesEnded; }
    // Called after each frame ends, with its number (the first frame is 1).
    void AddFrameListener(std::function<void(int frame)> listener) { mFrameListeners.push_back(std::move(listener)); }
    // Called once a frame on the thread that reads the window's messages, before it reads
    // them: where a harness may act on the game as a message handler would.
    void AddPumpListener(std::function<void()> listener) { mPumpListeners.push_back(std::move(listener)); }
    // Called with every log line, from the thread that wrote it. Add listeners before Install.
    void AddLogListener(std::function<void(const std::string&)> listener) { mLogListeners.push_back(std::move(listener)); }
    // Rasterises every frame from the next one on, whatever --draw says (or stops doing so):
    // for benchmarks that play undrawn to a point and draw from there. Any thread.
    void SetDrawEveryFrame(bool on) { mDrawEveryFrame.store(on); }

private:
    void BeforePeek();
    void OnFrameEnded();
    void Apply(const ScriptEvent& event, int frame);
    void OnLogLine(const std::string& text);
    // Whether frame n is rasterised: always with --draw all, else when a shot names it.
    bool Rasterised(int frame);
    void SetRasterising(bool on);

    Options mOptions;
    std::unique_ptr<HeadlessWindow> mWindow;
    std::unique_ptr<HeadlessInput> mInput;
    std::unique_ptr<HeadlessClock> mClock;
    std::unique_ptr<HeadlessSystem> mSystem;
    std::unique_ptr<platform::NullAudioDevice> mAudio;
    // The script runs on the thread that reads messages; log lines come from any thread.
    std::mutex mScriptLock;
    std::unique_ptr<ScriptRunner> mScript;
    std::string mScriptName;
    std::function<void(const std::string&)> mScriptFailure;
    CommandHandler mCommands;
    // Shots the script asked for, taken after their frame (whichever thread ends it).
    std::mutex mShotLock;
    std::vector<Options::Shot> mScriptShots;
    std::atomic<int> mFramesEnded { 0 };
    int mAppliedFrame = 0;
    bool mInstalled = false;
    std::vector<std::function<void(int)>> mFrameListeners;
    std::vector<std::function<void()>> mPumpListeners;
    std::vector<std::function<void(const std::string&)>> mLogListeners;
    std::atomic<bool> mDrawEveryFrame { false };
};

// brindlewick-headless: parses the options, sets up the backend, runs the entry and returns
// its result; 2 for a bad command line or script.
// `commands` runs the script's `do` lines (none when empty); `everyFrame`, when given, runs once
// a frame as a pump listener does.
int RunMain(int argc, const char* const* argv, int (*entry)(), Backend::CommandHandler commands = {},
    std::function<void()> everyFrame = {});

} // namespace headless
