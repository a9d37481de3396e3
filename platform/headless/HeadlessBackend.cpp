// Headless backend set-up: the one place its services are created and installed.
#include "headless/Headless.h"

#include "platform/Heap.h"
#include "platform/Launch.h"
#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace headless {

// mSystem is built from *mClock, so mClock has to be declared before it in the class; the order in
// this list does not decide. The hooks below capture this, so the object must stay at one address
// while they are set.
Backend::Backend(const Options& options)
    : mOptions(options), mWindow(std::make_unique<HeadlessWindow>()), mInput(std::make_unique<HeadlessInput>()),
      mClock(std::make_unique<HeadlessClock>()), mSystem(std::make_unique<HeadlessSystem>(*mClock))
{
    mClock->SetStep(options.step);
    mSystem->SetBoxAnswer(options.boxAnswer);
    mSystem->SetLogFilePath(options.logPath);
    mWindow->SetInput(mInput.get());
    mWindow->SetPumpHook([this] { BeforePeek(); });
    mClock->SetFrameHook([this] { OnFrameEnded(); });
    mSystem->SetLogHook([this](const std::string& text) { OnLogLine(text); });
    // By default a failing script ends the process with status 3, without running destructors.
    mScriptFailure = [](const std::string& error) {
        platform::WriteStderr(error + "\n");
        platform::ExitNow(3);
    };
    if (options.displayWidth > 0 && options.displayHeight > 0) {
        Display display;
        display.desktop = platform::Bounds { 0, 0, options.displayWidth, options.displayHeight };
        display.usable = display.desktop;
        mWindow->SetDisplay(display);
    }
    if (options.audio)
        mAudio = platform::NullAudioDevice::Create();
}

Backend::~Backend() { Uninstall(); }

bool Backend::LoadScript(std::string& error)
{
    if (mOptions.inputPath.empty())
        return true;
    // A folder opens here too and reads as an empty script, so it is refused by name.
    std::error_code ec;
    std::ifstream in(mOptions.inputPath, std::ios::binary);
    if (!in || std::filesystem::is_directory(mOptions.inputPath, ec)) {
        error = "brindlewick-headless: cannot read input script \"" + mOptions.inputPath + "\"";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The whole text is checked now; the run parses each top-level step when it gets there
    // (a whole-game script parsed at once held some 47 MB for most of the run).
    ScriptReader reader(std::move(text).str(), mOptions.inputPath);
    if (!reader.Check()) {
        error = reader.Error();
        return false;
    }
    std::lock_guard<std::mutex> guard(mScriptLock);
    mScriptName = mOptions.inputPath;
    mScript = std::make_unique<ScriptRunner>(std::move(reader));
    return true;
}

void Backend::SetScript(Script script, const std::string& name)
{
    std::lock_guard<std::mutex> guard(mScriptLock);
    mScriptName = name;
    mScript = std::make_unique<ScriptRunner>(std::move(script), name);
}

void Backend::SetScript(const std::vector<ScriptEvent>& events)
{
    Script script;
    for (const ScriptEvent& e : events) {
        ScriptStep step;
        step.event = e;
        step.line = e.line;
        script.steps.push_back(step);
    }
    SetScript(std::move(script));
}

// Listeners run before the lock is taken, so one that sets a new script does not deadlock. Code
// that gets here while already holding mScriptLock would. The line is credited to the frame in
// progress, one past the last ended.
void Backend::OnLogLine(const std::string& text)
{
    for (auto& listener : mLogListeners)
        listener(text);
    std::lock_guard<std::mutex> guard(mScriptLock);
    if (mScript)
        mScript->AddLogLine(mFramesEnded.load() + 1, text);
}

// Tells whether a frame has to be drawn at all. Shots from the options match one exact frame.
// Script shots match from their frame on: one recorded for frame 5 after it has ended still makes
// frame 6 draw, and stays listed until OnFrameEnded takes it.
bool Backend::Rasterised(int frame)
{
    if (mOptions.draw == Options::Draw::All || mDrawEveryFrame.load())
        return true;
    for (const Options::Shot& shot : mOptions.shots) {
        if (shot.frame == frame)
            return true;
    }
    std::lock_guard<std::mutex> guard(mShotLock);
    for (const Options::Shot& shot : mScriptShots) {
        if (shot.frame <= frame)
            return true;
    }
    return false;
}

void Backend::SetRasterising(bool on)
{
    if (auto* device = dynamic_cast<platform::HeadlessGraphicsDevice*>(platform::Get().graphics))
        device->SetRasterising(on);
}

void Backend::Install()
{
    platform::Services& s = platform::Get();
    s.window = mWindow.get();
    s.input = mInput.get();
    s.clock = mClock.get();
    s.system = mSystem.get();
    // The software rasteriser on the virtual clock: present never sleeps.
    platform::InstallSoftwareDevice(1024, 768, false);
    // Must follow InstallSoftwareDevice, as the device is looked up through Get(). Before any
    // frame has ended, the question is about frame 1.
    SetRasterising(Rasterised(mFramesEnded.load() + 1));
    if (!mOptions.dataHome.empty())
        platform::SetUserDataFolder(mOptions.dataHome);
    platform::SetStartFullscreen(mOptions.fullscreen);
    platform::SetStartLevelFile(mOptions.levelFile);
    s.audio = mAudio.get();
    mInstalled = true;
}

// A second call does nothing, so RunMain can uninstall by hand and the destructor can call it
// again.
void Backend::Uninstall()
{
    if (!mInstalled)
        return;
    // Empties the whole table, audio included, so Get() no longer leads to objects this backend
    // owns and may soon destroy.
    platform::Get() = platform::Services();
    platform::UninstallSoftwareDevice();
    platform::SetStartFullscreen(false);
    platform::SetStartLevelFile("");
    if (!mOptions.dataHome.empty())
        platform::SetUserDataFolder(std::string());
    mInstalled = false;
}

// Events of frame n are applied at the first peek after frame n - 1 ended, so the frame
// samples them and their messages are handled before it runs.
void Backend::BeforePeek()
{
    const int frame = mFramesEnded + 1;
    // Only the first peek of a frame gets through: with 4 frames ended, it sets mAppliedFrame to 5
    // and later peeks return here until frame 5 ends.
    if (mAppliedFrame >= frame)
        return;
    // Set before the listeners run, so a peek made inside one of them returns at the check above
    // instead of recursing.
    mAppliedFrame = frame;
    for (const auto& listener : mPumpListeners)
        listener();
    std::vector<ScriptEvent> due;
    std::string failure;
    {
        std::lock_guard<std::mutex> guard(mScriptLock);
        if (!mScript)
            return;
        due = mScript->Due(frame);
        if (mScript->Failed()) {
            failure = mScript->Error();
            mScript.reset();
        }
    }
    // Applied with the lock released, since a failing command takes mScriptLock again in Apply.
    // Events that Due returned alongside a failure take effect before it is reported.
    for (const ScriptEvent& e : due)
        Apply(e, frame);
    if (!failure.empty() && mScriptFailure)
        mScriptFailure(failure);
}

void Backend::Apply(const ScriptEvent& e, int frame)
{
    using Kind = ScriptEvent::Kind;
    switch (e.kind) {
    case Kind::Move:
        mInput->MoveTo(e.a, e.b);
        if (mWindow->IsFocused())
            mWindow->RefreshCursor();
        break;
    case Kind::Press:
    case Kind::Release:
        mInput->SetButton(static_cast<platform::MouseButton>(e.a), e.kind == Kind::Press);
        break;
    case Kind::Wheel:
        mInput->Wheel(e.a);
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        mInput->SetKey(e.a, e.kind == Kind::KeyDown, e.unit);
        break;
    case Kind::Focus:
        mWindow->SetFocus(e.a != 0);
        break;
    case Kind::Close:
        mWindow->RequestClose();
        break;
    case Kind::Command: {
        // Stands as the reason when no handler is set; a handler can replace it. The report then
        // reads like run.txt:12: do save: no handler for commands.
        std::string error = "no handler for commands";
        if (!mCommands || !mCommands(e.path, error)) {
            const std::string failure = mScriptName + ":" + std::to_string(e.line) + ": do " + e.path + ": " + error;
            {
                std::lock_guard<std::mutex> guard(mScriptLock);
                mScript.reset();
            }
            if (mScriptFailure)
                mScriptFailure(failure);
        }
        break;
    }
    case Kind::Shot: {
        {
            std::lock_guard<std::mutex> guard(mShotLock);
            mScriptShots.push_back({ frame, e.path });
        }
        // Whether this frame is drawn was settled before the shot was known, so drawing is
        // switched on here.
        SetRasterising(true);
        break;
    }
    }
}

void Backend::OnFrameEnded()
{
    // Sound moves with game time: each frame mixes its own virtual step.
    if (mAudio)
        mAudio->MixSeconds(mOptions.step);
    // Counted before the listeners run, so they and the shots see the number of the frame just
    // finished, starting at 1.
    const int ended = ++mFramesEnded;
    for (auto& listener : mFrameListeners)
        listener(ended);
    std::vector<std::string> paths;
    for (const Options::Shot& shot : mOptions.shots) {
        if (shot.frame == ended)
            paths.push_back(shot.path);
    }
    {
        // A shot asked for in a frame a loader had already ended is taken at the next end.
        std::lock_guard<std::mutex> guard(mShotLock);
        // Paths are collected under the lock and the images written after it is released. Each
        // script shot is removed here, so it is tried once.
        for (auto it = mScriptShots.begin(); it != mScriptShots.end();) {
            if (it->frame <= ended) {
                paths.push_back(it->path);
                it = mScriptShots.erase(it);
            } else {
                ++it;
            }
        }
    }
    auto* device = dynamic_cast<platform::HeadlessGraphicsDevice*>(platform::Get().graphics);
    for (const std::string& path : paths) {
        if (device == nullptr || !device->SaveBackBufferPng(path))
            platform::WriteStderr("brindlewick-headless: cannot write the shot \"" + path + "\"\n");
    }
    // Comes after the finished shots are removed, so they do not keep drawing switched on for the
    // next frame.
    SetRasterising(Rasterised(ended + 1));
    // The run ends through the same path as the user closing the window.
    if (mOptions.frames > 0 && ended == mOptions.frames)
        mWindow->RequestClose();
}

// Runs one headless session and returns its status: 2 when the options, data folder, script or
// recording cannot be set up, 0 for help, otherwise what entry returned. These checks come before
// Install, so a failed start leaves the service table untouched.
int RunMain(int argc, const char* const* argv, int (*entry)(), Backend::CommandHandler commands,
    std::function<void()> everyFrame)
{
    platform::SetUpHeap();
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        platform::WriteStderr(error + "\n");
        return 2;
    }
    if (options.help) {
        std::fwrite(HelpText(), 1, std::strlen(HelpText()), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (!options.dataHome.empty()) {
        std::error_code ec;
        // An absolute path does not move if the working directory changes later: a/../b given in
        // /tmp ends up as /tmp/b. The Backend is built afterwards, so Install sees the final form.
        std::filesystem::path home = std::filesystem::absolute(options.dataHome, ec);
        if (!ec)
            std::filesystem::create_directories(home, ec);
        if (ec || !std::filesystem::is_directory(home)) {
            platform::WriteStderr("brindlewick-headless: cannot make the data folder \"" + options.dataHome + "\"\n");
            return 2;
        }
        options.dataHome = home.lexically_normal().string();
    }
    Backend backend(options);
    backend.SetCommandHandler(std::move(commands));
    if (everyFrame)
        backend.AddPumpListener(std::move(everyFrame));
    if (!backend.LoadScript(error)) {
        platform::WriteStderr(error + "\n");
        return 2;
    }
    if (!options.wavPath.empty() && !backend.Audio()->RecordTo(options.wavPath)) {
        platform::WriteStderr("brindlewick-headless: cannot write \"" + options.wavPath + "\"\n");
        return 2;
    }
    backend.Install();
    int result = entry();
    backend.Uninstall();
    return result;
}

} // namespace headless
