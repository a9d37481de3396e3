// The sound manager: audio lists, volumes, pause and resume, no device, and the thread.
#include "SoundFixtures.h"

#include "File/FileSysManager.h"
#include "Sound/SoundManager.h"
#include "platform/Audio.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Ravelin;
using namespace soundtest;
using platform::NullAudioDevice;

namespace {

// Counts opens and closes of a headless device; can refuse to open.
class CountingDevice : public platform::AudioDevice {
public:
    // Counts the attempt even when it refuses, and gives a reason that the manager is expected to
    // put in its log line.
    bool Open(std::string& reason) override
    {
        ++opens;
        if (refuse) {
            reason = "no card here";
            return false;
        }
        return true;
    }
    void Close() override { ++closes; }
    // Buffers come from the inner headless device, so a test can mix through it and hear what the
    // manager's sounds play. Opening and closing are counted here and not passed on.
    std::unique_ptr<platform::AudioBuffer> CreateBuffer(const platform::PcmFormat& f, uint32_t b, platform::BufferKind k) override
    {
        return mixer->CreateBuffer(f, b, k);
    }
    std::unique_ptr<NullAudioDevice> mixer = NullAudioDevice::Create();
    int opens = 0, closes = 0;
    bool refuse = false;
};

// Writing the same name again replaces the earlier list, which lets a loop reuse one file name.
std::string WriteList(const std::string& name, const std::string& text)
{
    return WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// A list of our fixture files under the given table name.
std::string Entry(const std::string& fields)
{
    // The trailing comma lets entries be joined one after another inside the list's table.
    return "  { " + fields + " },\n";
}

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

} // namespace

// Loads one list whose entries differ in a single point or a few, so that each default and limit
// shows in the sound it made. The two values at the end that are not tables must be passed over
// without stopping the load.
TEST(SoundList, EntriesAreReadWithTheirDefaults)
{
    CapturedLog log;
    auto dev = NullAudioDevice::Create();
    SoundManager manager(dev.get(), false);
    const std::string effect = Quoted(OggFile(3000, 1));
    const std::string music = Quoted(OggFile(9000, 2));
    const std::string list = WriteList("list.audio",
        "testlist = {\n" + Entry("Name = 'two', File = " + effect + ", Type = 2, Volume = 1")
            + Entry("Name = 'nocache', File = " + effect + ", Cache = 0, Volume = 1")
            + Entry("Name = 'many', File = " + effect + ", Cache = 70000, Volume = 1")
            + Entry("Name = 'mute', File = " + effect)
            + Entry("Name = 'words', File = " + effect + ", Volume = 'loud', Cache = 'three', Type = 'music'")
            + Entry("Name = 'tuned', File = " + effect + ", Volume = 0.5, Frequency = 0.5, Pan = 2")
            + Entry("Name = 'song', File = " + music + ", Type = 1, Volume = 1")
            + Entry("Name = 'song2', File = " + music + ", Type = 1.0, Volume = 1")
            + "  'not a table', 42,\n}\n");
    manager.LoadScript("testlist", list);

    Sound* two = manager.Get("two");
    ASSERT_NE(two, nullptr);
    // Type 2 is not a stream type and ends up as an effect.
    EXPECT_EQ(two->GetType(), 0);
    EXPECT_EQ(two->GetChannelCount(), 1);
    // A cache of 0 still gives one channel, or the sound could never play.
    EXPECT_EQ(manager.Get("nocache")->GetChannelCount(), 1);
    // 70000 - 65536 = 4464.
    EXPECT_EQ(manager.Get("many")->GetChannelCount(), 4464);   // kept to 16 bits
    // Text where a number is expected counts as absent: the type becomes 0, the cache 1 and the
    // volume 0.
    EXPECT_EQ(manager.Get("words")->GetType(), 0);
    EXPECT_EQ(manager.Get("words")->GetChannelCount(), 1);
    EXPECT_EQ(manager.Get("words")->GetChannelVolume(0), 0.0f);

    // Without Volume the channel level stays 0: silent whatever the manager's level.
    Sound* mute = manager.Get("mute");
    EXPECT_EQ(mute->GetChannelVolume(0), 0.0f);
    // The manager's level is raised to full first, so the silence below can come from nothing but
    // the channel level.
    manager.SetVolume(1, 0);
    ASSERT_EQ(mute->Play(false), 0);
    const auto out = dev->Mix(1000);
    EXPECT_TRUE(AllZero(out.data(), out.size()));

    Sound* tuned = manager.Get("tuned");
    EXPECT_FLOAT_EQ(tuned->GetChannelVolume(0), 0.5f);
    // Half of the file's 44100 Hz. The pan of 2 in the next check is cut to 1, which is 10000 at
    // the buffer.
    EXPECT_EQ(tuned->GetBuffer(0)->GetFrequency(), 22050u);
    EXPECT_EQ(tuned->GetBuffer(0)->GetPan(), 10000);

    const auto streams = manager.GetStreams();
    // Type 1 and type 1.0 both make streams, and they are returned in the order of the list.
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0], manager.Get("song"));
    EXPECT_EQ(streams[1], manager.Get("song2"));
    EXPECT_TRUE(streams[0]->IsStreaming());

    EXPECT_TRUE(log.Contains("Load Sound: tuned"));
    EXPECT_TRUE(log.Contains(list + ",testlist"));
    // An unknown name gives null and a log line, not an assertion.
    EXPECT_EQ(manager.Get("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("File not found: nothing"));
}

TEST(SoundList, BrokenListsAndEntries)
{
    CapturedLog log;
    auto dev = NullAudioDevice::Create();
    SoundManager manager(dev.get(), false);
    // The constructor itself tries to load this list, so the log has to be captured before the
    // manager is made.
    EXPECT_TRUE(log.Contains("File not load: audiolist.audio"));   // none in the test folder

    const std::string effect = Quoted(OggFile(3000, 1));
    // A name that holds a number and a name the file does not define are both skipped without
    // adding a sound.
    manager.LoadScript("notatable", WriteList("scalar.audio", "notatable = 5\n"));
    manager.LoadScript("missing", WriteList("other.audio", "something = {}\n"));
    EXPECT_TRUE(manager.GetStreams().empty());

    struct Case {
        std::string entry, message;
    };
    // Each entry is loaded in a list of its own, so one failure cannot hide another. A missing
    // name and an empty one give the same message. The first case relies on the list loaded just
    // before the loop.
    const Case cases[] = {
        { Entry("Name = 'first', File = " + effect + ", Volume = 1"), "File with the name first already exists. (SoundManager::Add)" },
        { Entry("File = " + effect), "Name='' (SoundManager::ReadScript)" },
        { Entry("Name = '', File = " + effect), "Name='' (SoundManager::ReadScript)" },
        { Entry("Name = 'nofile'"), "file='' (SoundManager::ReadScript)" },
    };
    manager.LoadScript("dup", WriteList("first.audio", "dup = {\n" + Entry("Name = 'first', File = " + effect) + "}\n"));
    for (const Case& c : cases) {
        const std::string file = WriteList("broken.audio", "broken = {\n" + c.entry + "}\n");
        EXPECT_ASSERT_MESSAGE(manager.LoadScript("broken", file), c.message);
    }
    // A second list shares the first's names.
    EXPECT_NE(manager.Get("first"), nullptr);
}

TEST(SoundManagerVolume, SetVolumeByType)
{
    auto dev = NullAudioDevice::Create();
    SoundManager manager(dev.get(), false);
    // The cache of 2 gives two buffers, so the checks below can see that a level reaches every
    // channel and not just the first.
    manager.AddEntry({ "fx", OggFile(3000, 1), 0.0, 2.0, 1.0, {}, {} });
    manager.AddEntry({ "music", OggFile(9000, 2), 1.0, 1.0, 1.0, {}, {} });
    Sound* fx = manager.Get("fx");
    Sound* music = manager.Get("music");
    EXPECT_FLOAT_EQ(fx->GetGroupVolume(), 1.0f);   // the entry's own volume until the manager's is set

    manager.SetVolume(0.5f, 0);
    EXPECT_FLOAT_EQ(manager.GetEffectVolume(), 0.5f);
    EXPECT_FLOAT_EQ(fx->GetGroupVolume(), 0.5f);
    EXPECT_FLOAT_EQ(music->GetGroupVolume(), 1.0f);
    // Channel level 1 times group level 0.5 is 0.5, which the volume scale turns into -512
    // hundredths of a decibel.
    EXPECT_EQ(fx->GetBuffer(0)->GetVolume(), -512);
    EXPECT_EQ(fx->GetBuffer(1)->GetVolume(), -512);

    manager.SetVolume(0.25f, 1);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.25f);
    // Each type has its own level: setting the music leaves the effect at 0.5, just as setting the
    // effect left the music at 1.
    EXPECT_FLOAT_EQ(music->GetGroupVolume(), 0.25f);
    EXPECT_FLOAT_EQ(fx->GetGroupVolume(), 0.5f);

    music->Play(true);
    manager.StopMusic();
    EXPECT_FALSE(music->IsPlaying());
}

TEST(SoundManagerVolume, PauseSilencesAndResumeRestores)
{
    auto dev = NullAudioDevice::Create();
    SoundManager manager(dev.get(), false);
    // Both files are long and played in a loop, so silence during the pause cannot come from a
    // sound that has ended.
    manager.AddEntry({ "fx", OggFile(200000, 1), 0.0, 1.0, 1.0, {}, {} });
    manager.AddEntry({ "music", OggFile(100000, 2, 44100, 2), 1.0, 1.0, 1.0, {}, {} });
    Sound* fx = manager.Get("fx");
    Sound* music = manager.Get("music");

    // Resume with nothing saved changes nothing.
    manager.SetVolume(0.5f, 0);
    manager.SetVolume(0.25f, 1);
    manager.Resume();
    EXPECT_FLOAT_EQ(manager.GetEffectVolume(), 0.5f);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.25f);

    fx->Play(true);
    music->Play(true);
    // Shows that something is audible before the pause; without it the zero check below could pass
    // for the wrong reason.
    auto heard = dev->Mix(100);
    EXPECT_FALSE(AllZero(heard.data(), heard.size()));
    // The buffers' own levels are kept as well, since a resume has to reach them and not just the
    // numbers the manager reports.
    const int32_t fxDb = fx->GetBuffer(0)->GetVolume();
    const int32_t musicDb = music->GetBuffer(0)->GetVolume();

    manager.Pause();
    EXPECT_EQ(manager.GetEffectVolume(), 0.0f);
    EXPECT_EQ(manager.GetMusicVolume(), 0.0f);
    // Taken after the pause. Mixing 2205 frames moves the play cursor on, which would normally
    // call for a refill, yet at level zero the stream must write nothing.
    const uint32_t written = music->GetTotalWritten();
    heard = dev->Mix(2205);
    manager.UpdateStreams();
    EXPECT_TRUE(AllZero(heard.data(), heard.size()));
    EXPECT_EQ(music->GetTotalWritten(), written);

    manager.Resume();
    EXPECT_FLOAT_EQ(manager.GetEffectVolume(), 0.5f);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.25f);
    EXPECT_EQ(fx->GetBuffer(0)->GetVolume(), fxDb);
    EXPECT_EQ(music->GetBuffer(0)->GetVolume(), musicDb);
    heard = dev->Mix(100);
    EXPECT_FALSE(AllZero(heard.data(), heard.size()));
    // Saved levels are spent: a second Resume does nothing.
    manager.SetVolume(0.1f, 0);
    manager.Resume();
    EXPECT_FLOAT_EQ(manager.GetEffectVolume(), 0.1f);
}

TEST(SoundManagerDevice, NoDeviceIsSilentAndHarmless)
{
    // Asking for the manager before one exists must assert. This holds only while no other manager
    // is alive, so it comes before the first one is made.
    EXPECT_ASSERT_MESSAGE(SoundManager::getSingleton(), "SoundManager::mSingleton==NULL");
    {
        CapturedLog log;
        // With no device the manager still becomes the singleton and takes every call, but it
        // registers no sounds: the entry added below cannot be found afterwards.
        SoundManager manager(nullptr);
        EXPECT_FALSE(manager.HasDevice());
        EXPECT_TRUE(log.Contains("Error DirectSoundCreate8"));
        manager.LoadScript("audiolist", "audiolist.audio");
        manager.AddEntry({ "fx", OggFile(3000, 1), 0.0, 1.0, 1.0, {}, {} });
        EXPECT_EQ(manager.Get("fx"), nullptr);
        manager.SetVolume(0.25f, 0);
        manager.SetVolume(0.7f, 1);
        // Levels are stored even when there is nothing to apply them to, so settings survive a
        // machine without sound.
        EXPECT_FLOAT_EQ(manager.GetEffectVolume(), 0.25f);
        EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.7f);
        manager.Pause();
        manager.Resume();
        manager.StopMusic();
        manager.UpdateStreams();
        EXPECT_TRUE(manager.GetStreams().empty());
    }
    CountingDevice refusing;
    refusing.refuse = true;
    {
        CapturedLog log;
        SoundManager manager(&refusing);
        EXPECT_FALSE(manager.HasDevice());
        EXPECT_TRUE(log.Contains("Error DirectSoundCreate8: no card here"));
    }
    // An open that failed has nothing to close.
    EXPECT_EQ(refusing.closes, 0);

    // A working device is opened by the manager and closed after its sounds are gone.
    CountingDevice working;
    {
        SoundManager manager(&working);
        EXPECT_EQ(working.opens, 1);
        manager.AddEntry({ "music", OggFile(9000, 2), 1.0, 1.0, 1.0, {}, {} });
        manager.Get("music")->Play(true);
    }
    EXPECT_EQ(working.closes, 1);
    // The music was still playing when the manager went away. Silence in 100 stereo frames, or 200
    // samples, shows that its buffer left the mix.
    EXPECT_TRUE(AllZero(working.mixer->Mix(100).data(), 200));
}

// Drives the manager from the main thread while three others mix and stream. What is heard is not
// checked; the test is that no call deadlocks or crashes and that the stream list ends up right.
TEST(SoundManagerThread, MainThreadCallsWhileTheThreadStreams)
{
    auto dev = NullAudioDevice::Create();
    SoundManager manager(dev.get(), true);
    manager.AddEntry({ "music", OggFile(40000, 2), 1.0, 1.0, 1.0, {}, {} });
    manager.AddEntry({ "fx", OggFile(3000, 1), 0.0, 3.0, 1.0, {}, {} });
    // Atomic because the main thread writes it while both helper threads read it.
    std::atomic<bool> done { false };
    // The output side and a second streamer keep the locks busy; the manager's own thread
    // runs as well.
    std::thread mixer([&] {
        while (!done)
            dev->Mix(512);
    });
    std::thread streamer([&] {
        while (!done)
            manager.UpdateStreams();
    });
    Sound* music = manager.Get("music");
    Sound* fx = manager.Get("fx");
    for (int i = 0; i < 400; ++i) {
        // Every third play is a one-shot, so the loop flag keeps changing and the ring has to be
        // refilled while the other threads use it.
        music->Play(i % 3 != 0);
        fx->Play(false);
        manager.SetVolume(float(i % 10) / 10.0f, 1);
        music->SetVolume(0.8f, 1.0f, 1.0f);
        // Pause falls on remainder 0 and resume on remainder 3, so volume changes, plays and stops
        // also land between the two.
        if (i % 7 == 0)
            manager.Pause();
        if (i % 7 == 3)
            manager.Resume();
        if (i % 5 == 0)
            music->Stop();
        // Adds a stream while the other threads are walking the list of streams.
        if (i == 200)
            manager.AddEntry({ "late", OggFile(9000, 2), 1.0, 1.0, 1.0, {}, {} });
    }
    // Set before the joins, or the helper loops would never end. The joins must come before the
    // manager and the device are destroyed, since the threads hold references to both.
    done = true;
    mixer.join();
    streamer.join();
    // The music and the late entry; the effect is not a stream.
    EXPECT_EQ(manager.GetStreams().size(), 2u);
}

TEST(SoundDemoData, BothListsLoadAndTheMusicLoopsCleanly)
{
    // The demo lists and music lie outside the test folder. Without this variable they cannot be
    // found, so the test is skipped and not failed.
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    if (source == nullptr)
        GTEST_SKIP() << "run through CTest to find the demo data";
    // CTest runs us in build/test-work; the generated data lies in build/media.
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    // When no build folder is given, the parent of the working folder stands in for it:
    // build/test-work gives build.
    const std::string buildDir = build ? build : std::filesystem::current_path().parent_path().string();
    // The paths go to the program-wide file search, which lets the lists and the decoder below
    // open files by bare name.
    Ravelin::FileSysManager::getSingleton().AddPath(std::string(source) + "/media");
    Ravelin::FileSysManager::getSingleton().AddPath(buildDir + "/media");

    CapturedLog log;
    auto dev = NullAudioDevice::Create();
    SoundManager manager(dev.get(), false);
    manager.LoadScript("audiolist1", "audiolist1.audio");
    struct Want {
        const char* name;
        int type;
        int channels;
        double minSeconds, maxSeconds;
    };
    // Lengths are given as ranges, so the generated tunes may be retimed within them without
    // breaking the test.
    const Want wants[] = {
        { "click_button", 0, 1, 0.01, 0.5 },
        { "upgrade", 0, 1, 0.2, 2.0 },
        { "MainMenu", 1, 2, 10, 20 },
        { "Track1", 1, 2, 20, 40 },
        { "Track2", 1, 2, 20, 40 },
        { "Track3", 1, 2, 20, 40 },
    };
    for (const Want& w : wants) {
        EXPECT_TRUE(log.Contains(std::string("Load Sound: ") + w.name)) << w.name;
        Sound* s = manager.Get(w.name);
        ASSERT_NE(s, nullptr) << w.name;
        ASSERT_TRUE(s->IsUsable()) << w.name;
        EXPECT_EQ(s->GetType(), w.type) << w.name;
        EXPECT_GT(s->GetChannelVolume(0), 0.0f) << w.name;
        EXPECT_EQ(s->GetBuffer(0)->Format().channels, w.channels) << w.name;
        EXPECT_EQ(s->GetBuffer(0)->Format().rate, 44100u) << w.name;
        // Size in bytes over 2 bytes a sample, the channels and the rate: a stereo tune of 3528000
        // bytes lasts 20 seconds.
        const double seconds = s->GetPCMSize() / (2.0 * w.channels * 44100.0);
        EXPECT_GE(seconds, w.minSeconds) << w.name;
        EXPECT_LE(seconds, w.maxSeconds) << w.name;
    }
    EXPECT_EQ(manager.Get("click_button")->GetChannelCount(), 3);

    // No click at the seam: the step from the last frame to the first is no bigger than the
    // biggest step inside the tune.
    for (const char* file : { "mainmenu.ogg", "track1.ogg", "track2.ogg", "track3.ogg" }) {
        const auto pcm = DecodeAll(file);
        // The seam check reads the first and the last stereo frame, so an empty decode has to stop
        // here.
        ASSERT_GT(pcm.size(), 4u) << file;
        for (size_t c = 0; c < 2; ++c) {
            int inside = 0;
            // Samples are interleaved, so the previous one of the same channel lies two back.
            for (size_t i = c + 2; i < pcm.size(); i += 2)
                inside = std::max(inside, std::abs(pcm[i] - pcm[i - 2]));
            const int seam = std::abs(pcm[c] - pcm[pcm.size() - 2 + c]);
            // The limit is a quarter of the biggest inner step, in whole numbers: if that step is
            // 1000, the seam may differ by 250 at most.
            EXPECT_LE(seam, inside / 4) << file << " channel " << c;
        }
    }
}

TEST(SoundManagerThread, RaisesItsPriorityAtStartAndWhenAsked)
{
    {
        auto dev = NullAudioDevice::Create();
        SoundManager manager(dev.get(), true);
        // The request wakes the thread at once; the wait is bounded by the thread's own turns.
        auto waitFor = [&](int raises) {
            // A steady clock is not moved by changes of the system time, so the wait really ends
            // after ten seconds. On a timeout the count reached so far is returned and the
            // comparison fails.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (manager.GetPriorityRaises() < raises && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            return manager.GetPriorityRaises();
        };
        // The thread raises its priority once by itself when it starts, so the first request
        // brings the count to 2.
        EXPECT_EQ(waitFor(1), 1);
        manager.RaiseThreadPriority();
        EXPECT_EQ(waitFor(2), 2);
    }
    // Made after the scope above has closed, so the two managers never exist together.
    SoundManager silent(nullptr);
    silent.RaiseThreadPriority(); // no thread: nothing to ask
    EXPECT_EQ(silent.GetPriorityRaises(), 0);
}
