// Sound inside the running application on the headless platform: focus changes, the
// runner's mixing in game time, no device, and rings fed in step with the mix.
#include "SoundFixtures.h"

#include "App/Application.h"
#include "Log/LogManager.h"
#include "Sound/SoundManager.h"
#include "headless/Headless.h"
#include "platform/WindowBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace Ravelin;
using namespace soundtest;

namespace {

// Must be built before Run, because the constructor sends the log to its own dialog and the tests
// later search those lines. Init sets two different levels, so a test can tell an effect level
// from a music level that was restored in its place.
class VolumeApp : public Application {
public:
    VolumeApp() { LogManager::getSingleton().mLogWindow = &log; }
    // This body runs before the log member is destroyed, so the log manager is not left with a
    // pointer to a dead dialog.
    ~VolumeApp() override { LogManager::getSingleton().mLogWindow = nullptr; }
    bool Init() override
    {
        // Type 0 is the effect level and type 1 the music level; neither is zero, so the silence
        // of a pause stands out.
        SoundManager::getSingleton().SetVolume(0.5f, 0);
        SoundManager::getSingleton().SetVolume(0.25f, 1);
        return true;
    }
    bool Logged(const std::string& text) const
    {
        for (const auto& line : log.lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    LogDialog log;
};

struct Levels {
    float effect, music;
};

} // namespace

TEST(SoundApp, FocusLostTwiceAndGainedTwicePausesAndResumesOnce)
{
    FileSearchSetAside aside;
    headless::Options options;
    options.frames = 8;
    headless::Backend backend(options);
    std::vector<Levels> levels;
    // The levels are recorded before anything is posted, so messages posted in frame 2 show their
    // effect from frame 3 on. The captures are references, so levels must outlive the backend's
    // use of the listener.
    backend.AddFrameListener([&](int frame) {
        SoundManager& sound = SoundManager::getSingleton();
        levels.push_back({ sound.GetEffectVolume(), sound.GetMusicVolume() });
        // The platform's own order: activate-app 0 comes before the focus is killed.
        if (frame == 2) {
            backend.Window().Post(platform::FocusLostMessages());
            backend.Window().Post(platform::FocusLostMessages());
        }
        if (frame == 5) {
            backend.Window().Post(platform::FocusGainedMessages(platform::HitClient));
            backend.Window().Post(platform::FocusGainedMessages(platform::HitClient));
        }
    });
    backend.Install();
    {
        VolumeApp app;
        app.Run("Brindlewick", true);
    }
    backend.Uninstall();
    // Must hold before the indexing below. Frames count from 1, so frame n lies at levels[n - 1].
    ASSERT_EQ(levels.size(), 8u);
    for (int frame : { 1, 2 })
        EXPECT_FLOAT_EQ(levels[frame - 1].effect, 0.5f) << frame;
    for (int frame : { 3, 4, 5 }) {
        EXPECT_EQ(levels[frame - 1].effect, 0.0f) << frame;
        EXPECT_EQ(levels[frame - 1].music, 0.0f) << frame;
    }
    // A second pause would have saved the zeros, and the resume would restore silence.
    for (int frame : { 6, 7, 8 }) {
        EXPECT_FLOAT_EQ(levels[frame - 1].effect, 0.5f) << frame;
        EXPECT_FLOAT_EQ(levels[frame - 1].music, 0.25f) << frame;
    }
}

// Runs the same application with and without a device. A missing device must still give exit code
// 0, a log line and no audio object.
TEST(SoundApp, TheRunnerMixesEachFrameStepAndRunsWithoutADevice)
{
    FileSearchSetAside aside;
    for (bool audio : { true, false }) {
        headless::Options options;
        options.frames = 30;
        options.step = 0.02;
        options.audio = audio;
        headless::Backend backend(options);
        backend.Install();
        bool device = false;
        bool logged = false;
        {
            VolumeApp app;
            EXPECT_EQ(app.Run("Brindlewick", true), 0);
            // Both values are taken while app still exists, since the captured lines belong to it;
            // they are compared after the backend is uninstalled.
            device = SoundManager::getSingleton().HasDevice();
            logged = app.Logged("Error DirectSoundCreate8");
        }
        backend.Uninstall();
        EXPECT_EQ(device, audio);
        EXPECT_EQ(logged, !audio);
        // A step of 0.02 s at 44100 Hz is 882 frames, so 30 steps mix exactly 26460. The count
        // follows game time, not how long the test ran.
        if (audio)
            EXPECT_EQ(backend.Audio()->FramesMixed(), 30u * 882u);
        else
            EXPECT_EQ(backend.Audio(), nullptr);
    }
}

TEST(SoundApp, TheHeadlessDeviceFeedsRingsInStepWithItsMix)
{
    // No thread: a mix of several seconds at once still hears every lap whole.
    const std::string file = OggFile(60000, 2);
    const auto pcm = DecodeAll(file);
    auto dev = platform::NullAudioDevice::Create();
    SoundManager manager(dev.get(), false);
    manager.AddEntry({ "music", file, 1.0, 1.0, 1.0, {}, {} });
    manager.SetVolume(1, 1);
    ASSERT_EQ(manager.Get("music")->Play(true), 0);
    // The mix is 180000 stereo frames, more than five times the ring of 32768. Nothing here calls
    // UpdateStreams, so the ring has to be refilled from inside Mix or old data would be heard
    // again.
    const auto out = dev->Mix(3 * 60000);
    // Both arrays hold interleaved samples. One lap is 120000 of them, so sample 120000 must equal
    // pcm[0] again.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], pcm[i % pcm.size()]) << i;
}

namespace {

// RunMain is given a plain function pointer, which can capture nothing, so the path reaches
// PlayOneEffect through this global. It must be set before the run.
std::string gEffectFile;

// Plays one effect at full level from its first frame.
int PlayOneEffect()
{
    class App : public Application {
        bool Init() override
        {
            SoundManager& sound = SoundManager::getSingleton();
            sound.AddEntry({ "fx", gEffectFile, 0.0, 1.0, 1.0, {}, {} });
            sound.SetVolume(1, 0);
            // Play returns the channel it took. The first play of a fresh sound takes channel 0,
            // and any other result makes Init report failure.
            return sound.Get("fx")->Play(false) == 0;
        }
    } app;
    return app.Run("Brindlewick", true);
}

bool ParseArgs(std::vector<const char*> args, headless::Options& options, std::string& error)
{
    // Arguments are parsed as from main, where the first one is the program's name. The vector is
    // a copy, so the caller's list stays as it was.
    args.insert(args.begin(), "brindlewick-headless");
    return headless::ParseOptions(int(args.size()), args.data(), options, error);
}

} // namespace

TEST(SoundRunner, WavOptionAndNoAudio)
{
    headless::Options o;
    std::string error;
    ASSERT_TRUE(ParseArgs({ "--frames", "3", "--wav", "out.wav" }, o, error)) << error;
    EXPECT_EQ(o.wavPath, "out.wav");
    EXPECT_TRUE(o.audio);
    // The same options object is used again, so this parse must succeed and turn audio off
    // although an earlier one stored a wav path in it.
    ASSERT_TRUE(ParseArgs({ "--frames", "3", "--no-audio" }, o, error)) << error;
    EXPECT_FALSE(o.audio);
    // The option stands last with no path after it, and the error has to name it.
    EXPECT_FALSE(ParseArgs({ "--frames", "3", "--wav" }, o, error));
    EXPECT_NE(error.find("--wav"), std::string::npos) << error;
    // A recording needs a mix, so asking for one without audio is refused, with the option named
    // in the error.
    EXPECT_FALSE(ParseArgs({ "--frames", "3", "--no-audio", "--wav", "x.wav" }, o, error));
    EXPECT_NE(error.find("--wav"), std::string::npos) << error;
}

TEST(SoundRunner, WavHoldsWhatWasMixedInGameTime)
{
    gEffectFile = OggFile(5000, 1);
    const auto pcm = AsStereo(DecodeAll(gEffectFile), 1);
    ASSERT_FALSE(pcm.empty());
    const std::string wav = (ScratchDir() / "runner.wav").string();
    {
        FileSearchSetAside aside;
        const char* argv[] = { "brindlewick-headless", "--frames", "20", "--wav", wav.c_str() };
        EXPECT_EQ(headless::RunMain(5, argv, &PlayOneEffect), 0);
    }

    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is a 44 byte header and 20 steps of 735 stereo frames, which is 44100 / 60, at 4
    // bytes a frame: 58844 bytes. The check also keeps the size arithmetic below from going under
    // zero.
    ASSERT_EQ(bytes.size(), 44u + 20u * 735u * 4u);
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    // The effect, started before the first frame, is heard whole from the first sample.
    ASSERT_TRUE(std::equal(pcm.begin(), pcm.end(), samples.begin()));
    // The effect fills 10000 of the 29400 samples; the 19400 after it must be silence.
    EXPECT_TRUE(AllZero(samples.data() + pcm.size(), samples.size() - pcm.size()));
}
