// Headless backend set-up: the one place its services are created and installed.
#include "headless/Headless.h"

#include "platform/Launch.h"
#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace headless {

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
    std::vector<ScriptEvent> events;
    if (!ParseScript(text.str(), mOptions.inputPath, events, error))
        return false;
    SetScript(std::move(events));
    return true;
}

void Backend::SetScript(std::vector<ScriptEvent> events)
{
    mScript = std::move(events);
    mNextEvent = 0;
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
    platform::SetStartFullscreen(mOptions.fullscreen);
    platform::SetStartDemo(mOptions.demo);
    platform::SetStartLevelDemo(mOptions.levelDemo);
    s.audio = mAudio.get();
    mInstalled = true;
}

void Backend::Uninstall()
{
    if (!mInstalled)
        return;
    platform::Get() = platform::Services();
    platform::UninstallSoftwareDevice();
    platform::SetStartFullscreen(false);
    platform::SetStartDemo(false);
    platform::SetStartLevelDemo("");
    mInstalled = false;
}

// Events of frame n are applied at the first peek after frame n - 1 ended, so the frame
// samples them and their messages are handled before it runs.
void Backend::BeforePeek()
{
    const int frame = mFramesEnded + 1;
    if (mAppliedFrame >= frame)
        return;
    mAppliedFrame = frame;
    while (mNextEvent < mScript.size() && mScript[mNextEvent].frame <= frame)
        Apply(mScript[mNextEvent++]);
}

void Backend::Apply(const ScriptEvent& e)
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
    }
}

void Backend::OnFrameEnded()
{
    // Sound moves with game time: each frame mixes its own virtual step.
    if (mAudio)
        mAudio->MixSeconds(mOptions.step);
    const int ended = ++mFramesEnded;
    for (auto& listener : mFrameListeners)
        listener(ended);
    for (const Options::Shot& shot : mOptions.shots) {
        if (shot.frame != ended)
            continue;
        auto* device = dynamic_cast<platform::HeadlessGraphicsDevice*>(platform::Get().graphics);
        if (device == nullptr || !device->SaveBackBufferPng(shot.path))
            platform::WriteStderr("brindlewick-headless: cannot write the shot \"" + shot.path + "\"\n");
    }
    // The run ends through the same path as the user closing the window.
    if (mOptions.frames > 0 && ended == mOptions.frames)
        mWindow->RequestClose();
}

int RunMain(int argc, const char* const* argv, int (*entry)())
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        platform::WriteStderr(error + "\n");
        return 2;
    }
    Backend backend(options);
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
