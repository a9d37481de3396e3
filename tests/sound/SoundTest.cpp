// Sound objects, the volume scale, decoding and the streaming step on the headless device.
#include "SoundFixtures.h"

#include "Sound/Sound.h"
#include "Sound/SoundOGG.h"
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Ravelin;
using namespace soundtest;
using platform::NullAudioDevice;

namespace {

constexpr uint32_t kStep = 2205;   // 50 ms: never more between two streaming steps

// Sets every volume factor to 1, so the mix equals the decoded samples exactly. A channel level
// starts at 0, and a sound without this step would be silent. The sound is made with a pointer to
// the device, which the caller must keep alive for longer.
std::unique_ptr<Sound> Audible(NullAudioDevice& dev, const std::string& file, int type, int cache = 1)
{
    auto s = std::make_unique<Sound>(&dev, file, type, cache);
    s->SetVolume(1, 1, 1);
    s->SetGroupVolume(1);
    return s;
}

// Alternates a mix of one step with the streaming step, as the sound thread would.
std::vector<int16_t> Stream(NullAudioDevice& dev, Sound& s, size_t frames, std::vector<bool>* playing = nullptr)
{
    std::vector<int16_t> out;
    while (out.size() / 2 < frames) {
        // The last step is cut to fit: 4000 frames are mixed as 2205 and then 1795.
        const uint32_t n = uint32_t(std::min<size_t>(kStep, frames - out.size() / 2));
        Append(out, dev.Mix(n));
        // The update follows the mix, so the ring is refilled for what was just consumed, and the
        // playing flag recorded next shows the state after that step.
        s.Update();
        if (playing)
            playing->push_back(s.IsPlaying());
    }
    return out;
}

} // namespace

TEST(SoundVolume, ScaleMatchesTheTable)
{
    // Levels outside 0 to 1 are cut to the nearest end, and a level that is not a number counts as
    // silence. The results are hundredths of a decibel, with -10000 as silence.
    const std::pair<float, int32_t> cases[] = {
        { 0.0f, -10000 }, { 0.1f, -1973 }, { 0.25f, -1093 }, { 0.5f, -512 }, { 1.0f, 0 },
        { -0.5f, -10000 }, { 2.0f, 0 }, { NAN, -10000 },
    };
    for (const auto& [level, db] : cases)
        EXPECT_EQ(SoundVolumeToDb(level), db) << level;
    // Monotonic over the whole range.
    for (int i = 1; i <= 255; ++i)
        EXPECT_GE(SoundVolumeToDb(i / 255.0f), SoundVolumeToDb((i - 1) / 255.0f));
}

TEST(SoundVolume, FrequencyAndPanReachTheBuffers)
{
    auto dev = NullAudioDevice::Create();
    Sound s(dev.get(), OggFile(2000, 1), 0, 2);
    ASSERT_TRUE(s.IsUsable());
    // The factor multiplies the file's 44100 Hz and the result is held between 100 and 200000: a
    // factor of 5 would give 220500 and is cut.
    const std::pair<float, uint32_t> freq[] = { { 5.0f, 200000 }, { 0.0f, 100 }, { 1.0f, 44100 }, { 0.5f, 22050 }, { -1.0f, 100 } };
    for (const auto& [factor, hz] : freq) {
        s.SetFrequency(factor);
        EXPECT_EQ(s.GetBuffer(0)->GetFrequency(), hz) << factor;
        EXPECT_EQ(s.GetBuffer(1)->GetFrequency(), hz) << factor;
    }
    // Pan uses the same scale as volume with the sign kept for the side: half way is 512, the size
    // of the step for level 0.5, and values beyond 1 are cut.
    const std::pair<float, int32_t> pan[] = { { 1.0f, 10000 }, { 0.5f, 512 }, { 0.0f, 0 }, { -1.0f, -10000 }, { 2.0f, 10000 }, { -0.5f, -512 } };
    for (const auto& [p, value] : pan) {
        s.SetPan(p);
        EXPECT_EQ(s.GetBuffer(0)->GetPan(), value) << p;
        EXPECT_EQ(s.GetBuffer(1)->GetPan(), value) << p;
    }
}

TEST(SoundDecoder, LoopWrapsSeamlesslyAndNoLoopPadsZeros)
{
    const std::string file = OggFile(5000, 2);
    const auto pcm = DecodeAll(file);
    // 5000 stereo frames are 10000 samples, or 20000 bytes. Read counts in bytes while the vectors
    // count in samples, so the offsets below are half the byte figures.
    ASSERT_EQ(pcm.size(), 10000u);

    Ravelin::SoundOGG ogg;
    ASSERT_TRUE(ogg.Open(file));
    EXPECT_EQ(ogg.GetFormat().channels, 2);
    EXPECT_EQ(ogg.GetFormat().samplesPerSec, 44100u);
    EXPECT_EQ(ogg.GetFormat().blockAlign, 4);
    EXPECT_EQ(ogg.GetFormat().avgBytesPerSec, 176400u);
    EXPECT_EQ(ogg.GetPCMSize(), 20000u);

    // Two and a half laps in reads that straddle the seam.
    std::vector<int16_t> looped(25000);
    // The first read ends at sample 6000, inside lap one. The second continues from there and
    // crosses the seams at samples 10000 and 20000, so the decoder has to keep its position
    // between calls.
    ogg.Read(looped.data(), 12000, true);
    ogg.Read(looped.data() + 6000, 38000, true);
    for (size_t i = 0; i < looped.size(); ++i)
        ASSERT_EQ(looped[i], pcm[i % pcm.size()]) << i;

    // The looped reads stopped in the middle of a lap, so the one-shot read needs a rewind to
    // begin at the first sample.
    ogg.Rewind();
    // Filled with 99 so that zeros at the end must have been written by the read and were not
    // there before.
    std::vector<int16_t> once(12000, 99);
    // Read returns the bytes of real data, not the bytes filled: 20000 of the 24000, with the last
    // 2000 samples set to zero.
    EXPECT_EQ(ogg.Read(once.data(), 24000, false), 20000u);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), once.begin()));
    EXPECT_TRUE(AllZero(once.data() + 10000, 2000));
    // At the end of the data a read still clears the buffer: 100 bytes are 50 samples, which held
    // music until now.
    EXPECT_EQ(ogg.Read(once.data(), 100, false), 0u);
    EXPECT_TRUE(AllZero(once.data(), 50));
}

TEST(SoundDecoder, EmptyStreamWithLoopReturns)
{
    const std::string file = WriteBytes("empty.ogg", soundtools::EncodeOgg({}, 2, 44100));
    Ravelin::SoundOGG ogg;
    ASSERT_TRUE(ogg.Open(file));
    EXPECT_EQ(ogg.GetPCMSize(), 0u);
    std::vector<int16_t> out(1000, 5);
    // A looping read that only rewound and tried again would never finish here. It has to notice
    // that a lap gives nothing, then clear the buffer and return 0.
    EXPECT_EQ(ogg.Read(out.data(), 2000, true), 0u);
    EXPECT_TRUE(AllZero(out.data(), out.size()));

    // As a sound it is bad: there is nothing to make a buffer of.
    CapturedLog log;
    auto dev = NullAudioDevice::Create();
    Sound s(dev.get(), file, 1, 1);
    // The decoder accepts the file, but the sound refuses it because its size is zero.
    EXPECT_FALSE(s.IsUsable());
    EXPECT_EQ(s.Play(true), -1);
    EXPECT_TRUE(log.Contains("sound file is bad: " + file));
}

TEST(SoundDecoder, BadFilesAreRefused)
{
    const auto& good = OggBytes(20000, 2);
    std::vector<uint8_t> garbage(5000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = uint8_t(i * 37 + 11);
    // Keeps the first 40 bytes, so the file begins like a real one and ends before the headers are
    // complete.
    const std::vector<uint8_t> headerCut(good.begin(), good.begin() + 40);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        { "garbage.ogg", garbage },
        { "cut_header.ogg", headerCut },
        { "zero_bytes.ogg", {} },
    };
    auto dev = NullAudioDevice::Create();
    for (const auto& [name, bytes] : cases) {
        const std::string file = WriteBytes(name, bytes);
        Ravelin::SoundOGG ogg;
        EXPECT_FALSE(ogg.Open(file)) << name;
        // A new log for each file, so a message from an earlier case cannot satisfy this one.
        CapturedLog log;
        Sound s(dev.get(), file, 0, 1);
        EXPECT_FALSE(s.IsUsable()) << name;
        EXPECT_EQ(s.Play(false), -1) << name;
        EXPECT_TRUE(log.Contains("sound file is bad: " + file)) << name;
    }

    // An empty block reaches the decoder's reads with no memory behind it.
    Ravelin::SoundOGG empty;
    EXPECT_FALSE(empty.OpenMemory(Ravelin::FileData()));

    CapturedLog log;
    const std::string missing = (ScratchDir() / "missing.ogg").string();
    Sound s(dev.get(), missing, 1, 1);
    EXPECT_FALSE(s.IsUsable());
    EXPECT_EQ(s.Play(true), -1);
    // Calls on a sound that failed to load must do nothing and return, since callers do not have
    // to ask IsUsable first.
    s.Stop();
    s.Update();
    s.SetVolume(1, 1, 1);
    s.SetPan(1);
    // A missing file leaves two lines: one for the failed load and one from the sound that wanted
    // it.
    EXPECT_TRUE(log.Contains("File not load: " + missing));
    EXPECT_TRUE(log.Contains("sound file is bad: " + missing));
}

TEST(SoundDecoder, DamageMidStreamEndsTheDataWithoutHanging)
{
    const auto& good = OggBytes(40000, 2);
    // Both variants are copies, because the original bytes belong to a cache shared with other
    // tests.
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> damaged = good;
    // Changes 400 bytes from a third of the way in, behind intact data at the front, so the fault
    // is met while decoding goes on.
    for (size_t i = damaged.size() / 3; i < damaged.size() / 3 + 400; ++i)
        damaged[i] ^= 0x5a;
    for (const auto& bytes : { cut, damaged }) {
        const std::string file = WriteBytes("damaged.ogg", bytes);
        Ravelin::SoundOGG ogg;
        if (!ogg.Open(file))
            continue;   // refusing it is as good as reading it
        // Room for 100000 stereo frames, while the undamaged file has 40000, so the looping read
        // has to come past the damage more than once. No samples are compared; returning at all is
        // the test.
        std::vector<int16_t> out(200000);
        ogg.Read(out.data(), 400000, true);
        ogg.Read(out.data(), 400000, false);
        SUCCEED();
    }
}

TEST(SoundEffect, OneVoiceAtLevelOneReproducesTheDecodedPcm)
{
    for (int channels : { 1, 2 }) {
        const std::string file = OggFile(3000, channels);
        const auto expected = AsStereo(DecodeAll(file), channels);
        auto dev = NullAudioDevice::Create();
        auto s = Audible(*dev, file, 0);
        EXPECT_FALSE(s->IsStreaming());
        EXPECT_EQ(s->GetPCMSize(), 3000u * 2u * unsigned(channels));
        ASSERT_EQ(s->Play(false), 0);
        // 500 frames more than the effect has, so its end and the silence after it are both seen.
        const auto out = dev->Mix(3500);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin())) << channels;
        EXPECT_TRUE(AllZero(out.data() + expected.size(), out.size() - expected.size()));
        // The device stops a finished effect by itself, with no update call, and puts the cursor
        // back to the start.
        EXPECT_FALSE(s->GetBuffer(0)->IsPlaying());
        EXPECT_EQ(s->GetBuffer(0)->GetPosition(), 0u);
    }
}

TEST(SoundEffect, ChannelGroupAndFadeGiveTheLevel)
{
    auto dev = NullAudioDevice::Create();
    const std::string file = OggFile(3000, 1);
    Sound s(dev.get(), file, 0, 1);
    struct Case {
        float channel, group, fade;
        int32_t db;
    };
    // The three factors are multiplied and then converted: 0.5 * 0.5 * 1 is 0.25, which gives
    // -1093. A factor of zero anywhere means silence.
    const Case cases[] = {
        { 1, 1, 1, 0 },
        { 0.5f, 1, 1, -512 },
        { 1, 0.5f, 1, -512 },
        { 1, 1, 0.5f, -512 },
        { 0.5f, 0.5f, 1, -1093 },
        { 1, 1, 0, -10000 },
        { 0, 1, 1, -10000 },
        { 3, 1, 1, 0 },        // each factor is clamped first
        { 1, -2, 1, -10000 },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(s.ApplyChannelVolume(0, c.channel, c.group, c.fade));
        EXPECT_EQ(s.GetBuffer(0)->GetVolume(), c.db) << c.channel << " " << c.group << " " << c.fade;
        EXPECT_FLOAT_EQ(s.GetChannelVolume(0), std::clamp(c.channel, 0.0f, 1.0f));
    }
    // There is one channel, so index 1 is out of range: setting reports false and reading gives
    // -1.
    EXPECT_FALSE(s.ApplyChannelVolume(1, 1, 1, 1));
    EXPECT_EQ(s.GetChannelVolume(1), -1.0f);

    // Heard: a quarter level is -10.93 dB.
    const auto pcm = DecodeAll(file);
    s.SetVolume(0.5f, 1, 1);
    s.SetGroupVolume(0.5f);
    ASSERT_EQ(s.Play(false), 0);
    const auto out = dev->Mix(3000);
    // Hundredths of a decibel become a factor as ten to the power of the value over 2000. Here
    // that is about 0.284, not 0.25, because the volume scale is not a plain multiplication.
    const double gain = std::pow(10.0, -1093 / 2000.0);
    for (size_t i = 0; i < pcm.size(); ++i)
        ASSERT_NEAR(out[2 * i], pcm[i] * gain, 0.51) << i;

    // Stop leaves the fade at 0, so a group change keeps it silent until the next play.
    s.Stop();
    EXPECT_EQ(s.GetFadeFactor(), 0.0f);
    s.SetGroupVolume(1);
    EXPECT_EQ(s.GetBuffer(0)->GetVolume(), -10000);
    s.Play(false);
    EXPECT_EQ(s.GetFadeFactor(), 1.0f);
    // Play put the fade back to 1, so the level is the channel's 0.5 times the group's 1.
    EXPECT_EQ(s.GetBuffer(0)->GetVolume(), -512);
}

TEST(SoundEffect, CacheThreeOverlapsAndAFourthIsRefused)
{
    auto dev = NullAudioDevice::Create();
    const std::string file = OggFile(4000, 1);
    const auto pcm = DecodeAll(file);
    auto s = Audible(*dev, file, 0, 3);
    ASSERT_EQ(s->GetChannelCount(), 3);

    std::vector<int16_t> out;
    EXPECT_EQ(s->Play(false), 0);
    Append(out, dev->Mix(1000));
    EXPECT_EQ(s->Play(false), 1);
    Append(out, dev->Mix(1000));
    EXPECT_EQ(s->Play(false), 2);
    EXPECT_EQ(s->Play(false), -1);   // all three busy: nothing more is heard
    Append(out, dev->Mix(2000));
    // The first has ended: its channel plays again, from the start.
    EXPECT_EQ(s->Play(false), 0);
    EXPECT_EQ(s->Play(false), -1);
    Append(out, dev->Mix(5000));
    // Rebuilds the expected mix from the four accepted starts. Frame 2500, for example, is
    // pcm[2500] + pcm[1500] + pcm[500]. The last voice ends at 8000, so the final 1000 frames must
    // be silent.
    for (size_t k = 0; k < 9000; ++k) {
        long sum = 0;
        for (size_t start : { 0, 1000, 2000, 4000 })
            if (k >= start && k - start < pcm.size())
                sum += pcm[k - start];
        // The mixer limits the sum to 16 bits and does not let it wrap, so the limit is applied
        // once, after adding.
        sum = std::clamp(sum, -32768L, 32767L);
        ASSERT_EQ(out[2 * k], sum) << k;
    }
}

TEST(SoundStream, LoopingStreamsGiveThreeGaplessLaps)
{
    // Shorter than the ring (32768 stereo frames) and several times its length.
    for (size_t frames : { 9000, 100000 }) {
        const std::string file = OggFile(frames, 2);
        const auto pcm = DecodeAll(file);
        auto dev = NullAudioDevice::Create();
        auto s = Audible(*dev, file, 1);
        ASSERT_TRUE(s->IsStreaming());
        ASSERT_EQ(s->Play(true), 0);
        const auto out = Stream(*dev, *s, frames * 3);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], pcm[i % pcm.size()]) << frames << " at " << i;
        EXPECT_TRUE(s->IsPlaying());
    }
}

TEST(SoundStream, OneShotStreamsPlayOnceThenStopRightAfterTheirLastSample)
{
    // Lengths below the ring, equal to it, just above it and several times as long, because the
    // end of the data falls in a different place of the ring each time.
    for (size_t frames : { 9000, 32768, 33000, 100000 }) {
        const std::string file = OggFile(frames, 2);
        const auto pcm = DecodeAll(file);
        auto dev = NullAudioDevice::Create();
        auto s = Audible(*dev, file, 1);
        ASSERT_EQ(s->Play(false), 0);
        std::vector<bool> playing;
        const auto out = Stream(*dev, *s, frames + 10 * kStep, &playing);
        ASSERT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin())) << frames;
        EXPECT_TRUE(AllZero(out.data() + pcm.size(), out.size() - pcm.size())) << frames;
        // The step whose mix reached the last sample is the one that stops it.
        const size_t lastStep = (frames + kStep - 1) / kStep - 1;
        for (size_t k = 0; k < playing.size(); ++k)
            EXPECT_EQ(playing[k], k < lastStep) << frames << " step " << k;
        EXPECT_EQ(s->GetBuffer(0)->GetPosition(), 0u);
        // Played again it starts over.
        ASSERT_EQ(s->Play(false), 0);
        const auto again = Stream(*dev, *s, 3000);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), pcm.begin())) << frames;
    }
}

TEST(SoundStream, PlayWithTheOtherLoopFlagRefillsFromTheStart)
{
    const std::string file = OggFile(9000, 2);
    const auto pcm = DecodeAll(file);
    auto dev = NullAudioDevice::Create();
    auto s = Audible(*dev, file, 1);
    // Looping after a one-shot play and its stop: the ring holds laps, not trailing silence.
    s->Play(false);
    // Leaves the one-shot part way through. Its ring holds 9000 frames of music and then silence,
    // which a looping play would run into if the ring were not filled again.
    Stream(*dev, *s, 4000);
    s->Stop();
    ASSERT_EQ(s->Play(true), 0);
    const auto out = Stream(*dev, *s, 30000);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], pcm[i % pcm.size()]) << i;
    // And back to one shot.
    s->Stop();
    // The other way round: the ring now holds repeated laps, and without a refill a second lap
    // would be heard after frame 9000.
    ASSERT_EQ(s->Play(false), 0);
    const auto once = Stream(*dev, *s, 20000);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), once.begin()));
    EXPECT_TRUE(AllZero(once.data() + pcm.size(), once.size() - pcm.size()));
}

TEST(SoundStream, NoRefillAtGroupVolumeZeroThenResumedAtTheCursor)
{
    const size_t frames = 200000;
    const std::string file = OggFile(frames, 2);
    const auto pcm = DecodeAll(file);
    auto dev = NullAudioDevice::Create();
    auto s = Audible(*dev, file, 1);
    s->Play(true);
    std::vector<int16_t> out = Stream(*dev, *s, 10 * kStep);
    s->SetGroupVolume(0);
    // Read after the volume dropped to zero. During the four silent steps the cursor moves on but
    // nothing may be written.
    const uint32_t written = s->GetTotalWritten();
    const auto paused = Stream(*dev, *s, 4 * kStep);
    EXPECT_EQ(s->GetTotalWritten(), written);
    EXPECT_TRUE(AllZero(paused.data(), paused.size()));
    s->SetGroupVolume(1);
    s->Update();
    // One update makes up for the whole pause: 4 steps of 2205 frames at 4 bytes are 35280 bytes.
    EXPECT_EQ(s->GetTotalWritten(), written + 4 * kStep * 4);
    // The pause was shorter than the ring: the music goes on where the cursor is.
    Append(out, std::vector<int16_t>(paused.size(), 0));
    Append(out, Stream(*dev, *s, 20 * kStep));
    // Checking starts after the 10 audible and 4 silent steps. The total of 34 steps is 74970
    // frames, less than the file's 200000, so no wrap is needed in the index.
    for (size_t i = 14 * kStep * 2; i < out.size(); ++i)
        ASSERT_EQ(out[i], pcm[i]) << i;
}
