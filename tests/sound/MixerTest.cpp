// The shared mixer, heard through the headless device.
#include "SoundFixtures.h"

#include "platform/Audio.h"
#include "platform/NullAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

using platform::AudioBuffer;
using platform::BufferKind;
using platform::NullAudioDevice;
using platform::PcmFormat;

namespace {

// Neighbouring samples differ, so a shift or a swap of channels shows up. With the default start
// the values run from 1 to 20000: never zero, so they cannot be taken for silence, and within 16
// bits.
std::vector<int16_t> Ramp(size_t frames, int channels, int16_t start = 1)
{
    std::vector<int16_t> s(frames * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(start + int(i % 20000));
    return s;
}

// Sizes are in bytes, two per sample. EXPECT is used because ASSERT cannot return from a function
// with a result; a null buffer may therefore come back.
std::unique_ptr<AudioBuffer> MakeBuffer(NullAudioDevice& dev, const std::vector<int16_t>& samples, int channels,
    BufferKind kind = BufferKind::Static, uint32_t rate = 44100)
{
    PcmFormat f;
    f.channels = uint16_t(channels);
    f.rate = rate;
    auto b = dev.CreateBuffer(f, uint32_t(samples.size() * 2), kind);
    EXPECT_TRUE(b);
    if (b) {
        EXPECT_TRUE(b->Write(0, samples.data(), uint32_t(samples.size() * 2)));
    }
    return b;
}

} // namespace

// The mix runs 500 frames past the end of a 1000-frame buffer: the first 2000 output samples must
// equal the source and the rest be zero. Reaching the end also rewinds the cursor.
TEST(Mixer, EffectPlaysOnceBitExactAndStopsAtZero)
{
    auto dev = NullAudioDevice::Create();
    const auto pcm = Ramp(1000, 2);
    auto b = MakeBuffer(*dev, pcm, 2);
    ASSERT_TRUE(b->Play(false));
    const auto out = dev->Mix(1500);
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), out.begin()));
    EXPECT_TRUE(soundtest::AllZero(out.data() + pcm.size(), out.size() - pcm.size()));
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(b->GetPosition(), 0u);
    // The next play starts from the beginning again.
    ASSERT_TRUE(b->Play(false));
    const auto again = dev->Mix(10);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), pcm.begin()));
}

// Positions are in bytes and move only inside Mix; neither Play nor Stop changes them.
TEST(Mixer, CursorMovesOnlyWhenMixedAndStopKeepsIt)
{
    auto dev = NullAudioDevice::Create();
    auto b = MakeBuffer(*dev, Ramp(1000, 1), 1);
    b->Play(true);
    EXPECT_EQ(b->GetPosition(), 0u);
    dev->Mix(300);
    EXPECT_EQ(b->GetPosition(), 600u);   // mono: two bytes a frame
    b->Stop();
    dev->Mix(300);
    EXPECT_EQ(b->GetPosition(), 600u);
    // A looping buffer wraps.
    b->Play(true);
    dev->Mix(800);
    // 600 bytes plus 800 frames of 2 bytes is 2200, which wraps at 2000 to 200.
    EXPECT_EQ(b->GetPosition(), 200u);
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_TRUE(b->SetPosition(1998));
    EXPECT_EQ(b->GetPosition(), 1998u);
    // The size itself is refused; 1998, the last frame, is the highest position allowed.
    EXPECT_FALSE(b->SetPosition(2000));
}

// A duplicate takes over the volume at the time of the call. After that, volume, cursor and
// playing state are its own, while the sample memory stays common to both.
TEST(Mixer, DuplicateSharesSamplesNotCursor)
{
    auto dev = NullAudioDevice::Create();
    const auto pcm = Ramp(1000, 1);
    auto a = MakeBuffer(*dev, pcm, 1);
    a->SetVolume(-600);
    auto d = a->Duplicate();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetVolume(), -600);
    EXPECT_EQ(d->Size(), a->Size());
    a->SetVolume(0);
    d->SetVolume(0);
    a->Play(false);
    dev->Mix(100);
    EXPECT_EQ(a->GetPosition(), 200u);
    EXPECT_EQ(d->GetPosition(), 0u);
    EXPECT_FALSE(d->IsPlaying());
    // Writing through one changes what the other plays.
    const std::vector<int16_t> marks(10, 1234);
    a->Write(0, marks.data(), 20);
    a->Stop();
    // The duplicate was never played, so it starts at byte 0, where the ten marked frames lie.
    // Mono goes to both sides, hence 20 samples to check.
    d->Play(false);
    const auto out = dev->Mix(10);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(out[i], 1234);
}

// Volume and pan are in hundredths of a decibel, and their attenuations add up. In the last case
// both sides lose 20 dB and the right another 20, so 10000 becomes 1000 and 100.
TEST(Mixer, VolumePanAndMono)
{
    auto dev = NullAudioDevice::Create();
    // All samples are equal, so the cursor's place in the loop does not affect the expected
    // values.
    const std::vector<int16_t> mono(100, 10000);
    auto b = MakeBuffer(*dev, mono, 1);
    b->Play(true);

    auto out = dev->Mix(10);
    for (size_t i = 0; i < 10; ++i) {   // mono reaches both sides
        EXPECT_EQ(out[2 * i], 10000);
        EXPECT_EQ(out[2 * i + 1], 10000);
    }

    struct Case {
        int32_t volume, pan;
        int16_t left, right;
    };
    const Case cases[] = {
        { -10000, 0, 0, 0 },
        { -2000, 0, 1000, 1000 },      // -20 dB = a tenth
        { 0, 10000, 0, 10000 },        // full right: the left is silent
        { 0, -10000, 10000, 0 },
        { 0, 2000, 1000, 10000 },      // positive pan attenuates the left only
        { -2000, -2000, 1000, 100 },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(b->SetVolume(c.volume));
        ASSERT_TRUE(b->SetPan(c.pan));
        out = dev->Mix(4);
        EXPECT_EQ(out[0], c.left) << c.volume << " " << c.pan;
        EXPECT_EQ(out[1], c.right) << c.volume << " " << c.pan;
    }
    // Each refused value lies one step outside its range: volume -10000 to 0, pan up to 10000,
    // frequency 100 to 200000.
    EXPECT_FALSE(b->SetVolume(1));
    EXPECT_FALSE(b->SetVolume(-10001));
    EXPECT_FALSE(b->SetPan(10001));
    EXPECT_FALSE(b->SetFrequency(99));
    EXPECT_FALSE(b->SetFrequency(200001));
}

// A muted voice must not be skipped, or it would never end. 400 stereo frames of 4 bytes move the
// cursor to 1600, and the other 600 finish the buffer.
TEST(Mixer, SilentBuffersStillAdvanceAndEnd)
{
    auto dev = NullAudioDevice::Create();
    auto b = MakeBuffer(*dev, Ramp(1000, 2), 2);
    b->SetVolume(-10000);
    b->Play(false);
    const auto out = dev->Mix(400);
    EXPECT_TRUE(soundtest::AllZero(out.data(), out.size()));
    EXPECT_EQ(b->GetPosition(), 1600u);
    dev->Mix(600);
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(b->GetPosition(), 0u);
}

// The device mixes at 44100, so a 22050 buffer moves half a source frame per output frame. Output
// is stereo, so out[2 * k] is the left sample of frame k.
TEST(Mixer, HalfFrequencyLastsTwiceAsLongWithInterpolation)
{
    auto dev = NullAudioDevice::Create();
    std::vector<int16_t> pcm(1000);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(i * 10);
    auto b = MakeBuffer(*dev, pcm, 1, BufferKind::Static, 22050);
    EXPECT_EQ(b->GetFrequency(), 22050u);
    b->Play(false);
    const auto out = dev->Mix(2100);
    // Frame k of the output reads source position k / 2: whole samples and midpoints.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(out[4], 10);
    // Frame 1001 falls at source position 500.5, midway between 5000 and 5010.
    EXPECT_EQ(out[2 * 1001], 5005);
    EXPECT_NE(out[2 * 1999], 0);
    EXPECT_TRUE(soundtest::AllZero(out.data() + 2 * 2000, out.size() - 2 * 2000));
    EXPECT_FALSE(b->IsPlaying());

    // Double speed takes half the frames.
    b->SetFrequency(88200);
    b->Play(false);
    const auto fast = dev->Mix(600);
    // At 88200 each output frame moves two source frames, so frame 1 reads sample 2, and the 1000
    // samples last 500 frames.
    EXPECT_EQ(fast[2], 20);
    EXPECT_NE(fast[2 * 499], 0);
    EXPECT_TRUE(soundtest::AllZero(fast.data() + 2 * 500, fast.size() - 2 * 500));
}

// Voices are added at full width and clamped once at the end. With c, its duplicate and a, the sum
// is -40000, still clamped; adding b gives -20000. Clamping after each voice would give other
// results.
TEST(Mixer, VoicesSumAndSaturate)
{
    auto dev = NullAudioDevice::Create();
    auto a = MakeBuffer(*dev, std::vector<int16_t>(20, 20000), 2);
    auto b = MakeBuffer(*dev, std::vector<int16_t>(20, 20000), 2);
    auto c = MakeBuffer(*dev, std::vector<int16_t>(20, -30000), 2);
    a->Play(false);
    auto out = dev->Mix(2);
    EXPECT_EQ(out[0], 20000);
    a->Play(false);
    b->Play(false);
    out = dev->Mix(2);
    EXPECT_EQ(out[0], 32767);
    a->Stop();
    b->Stop();
    c->Play(true);
    auto d = c->Duplicate();
    d->Play(true);
    out = dev->Mix(2);
    EXPECT_EQ(out[0], -32768);
    a->Play(true);
    out = dev->Mix(2);
    EXPECT_EQ(out[0], -32768);   // -60000 + 20000 still below the floor
    b->Play(true);
    out = dev->Mix(2);
    EXPECT_EQ(out[0], -20000);
}

// A size must be above zero and hold whole frames, and three channels are refused even where the
// size would fit them.
TEST(Mixer, RingWritesWrapAndBadSizesAreRefused)
{
    auto dev = NullAudioDevice::Create();
    PcmFormat f;
    EXPECT_FALSE(dev->CreateBuffer(f, 0, BufferKind::Stream));
    EXPECT_FALSE(dev->CreateBuffer(f, 6, BufferKind::Stream));   // not whole stereo frames
    f.channels = 3;
    EXPECT_FALSE(dev->CreateBuffer(f, 12, BufferKind::Static));
    f.channels = 2;
    auto ring = dev->CreateBuffer(f, 16, BufferKind::Stream);
    ASSERT_TRUE(ring);
    const int16_t data[4] = { 1, 2, 3, 4 };
    // The ring holds 16 bytes, so only 4 fit after offset 12; the other 4 continue at 0. The
    // middle was not written and plays as zeros.
    EXPECT_TRUE(ring->Write(12, data, 8));   // wraps: 3, 4 land at the start
    EXPECT_FALSE(ring->Write(16, data, 2));
    ring->Play(true);
    const auto out = dev->Mix(4);
    const int16_t expected[8] = { 3, 4, 0, 0, 0, 0, 1, 2 };
    EXPECT_TRUE(std::equal(expected, expected + 8, out.begin()));
}

// A step of 1/60 s is 735 frames, but 1/60 has no exact binary value. Carrying the fraction from
// call to call keeps 60 steps at exactly 44100 frames.
TEST(Mixer, MixSecondsCarriesFractionsAndRecordsWav)
{
    auto dev = NullAudioDevice::Create();
    auto b = MakeBuffer(*dev, std::vector<int16_t>(200, 7), 2);
    b->Play(true);
    const std::string path = (soundtest::ScratchDir() / "out.wav").string();
    ASSERT_TRUE(dev->RecordTo(path));
    for (int i = 0; i < 60; ++i)
        dev->MixSeconds(1.0 / 60.0);
    // Zero and negative times must add no frames, which the count below confirms.
    dev->MixSeconds(0.0);
    dev->MixSeconds(-1.0);
    EXPECT_EQ(dev->FramesMixed(), 44100u);
    // The recording is finished before the file is opened for reading, so that its length and
    // header can be checked.
    ASSERT_TRUE(dev->FinishRecording());

    std::ifstream in(path, std::ios::binary);
    std::vector<char> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header, then 4 bytes for each stereo frame.
    ASSERT_EQ(wav.size(), 44u + 44100u * 4u);
    EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
    EXPECT_EQ(std::string(wav.data() + 8, 8), "WAVEfmt ");
    uint32_t rate, dataBytes;
    uint16_t channels;
    // Channels, rate and data size stand at bytes 22, 24 and 40 of the header. They are copied out
    // because a char buffer gives no alignment for wider types.
    std::memcpy(&channels, wav.data() + 22, 2);
    std::memcpy(&rate, wav.data() + 24, 4);
    std::memcpy(&dataBytes, wav.data() + 40, 4);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(dataBytes, 44100u * 4u);
    int16_t first;
    std::memcpy(&first, wav.data() + 44, 2);
    EXPECT_EQ(first, 7);
}
