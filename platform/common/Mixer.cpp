/*
 * Mixes 16-bit PCM voices in software into one stereo block. CreateBuffer makes a Voice that
 * registers itself in the Core shared with its device; MixBlock walks that list under the Core
 * lock, lets each voice resample and add itself to a float accumulator, then rounds and clamps the
 * sums. The controls on a voice take the same lock, so a change lands between blocks and not
 * inside one. Voices hold the Core by shared_ptr, so they can outlive the device.
 */
#include "common/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform {
namespace mixer {

class Voice;

// What every voice of one device shares: the lock and the list the mixer walks.
struct Core {
    std::mutex lock;
    std::vector<Voice*> voices;
    std::vector<float> accum;
};

// Samples shared by a buffer and its duplicates.
struct Samples {
    std::vector<int16_t> data;
};

namespace {

constexpr int kFracBits = 32;
constexpr uint64_t kOne = uint64_t(1) << kFracBits;

// Gain is 10^(dB/20) and the input is in hundredths, hence 2000: -2000 gives 0.1 and -600 about
// 0.5. The floor is true silence rather than a tiny gain, which lets MixInto test for exact zero.
float DbToGain(int32_t hundredthsDb)
{
    if (hundredthsDb <= kVolumeMin)
        return 0.0f;
    if (hundredthsDb >= 0)
        return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// Gives the source frames to move per output frame in 32.32 fixed point: hz equal to kMixRate
// yields kOne, half of it half of kOne. Widening before the shift keeps the high bits.
uint64_t StepFor(uint32_t hz)
{
    return (uint64_t(hz) << kFracBits) / kMixRate;
}

} // namespace

class Voice final : public AudioBuffer {
public:
    Voice(std::shared_ptr<Core> core, std::shared_ptr<Samples> samples, const PcmFormat& format, BufferKind kind)
        : mCore(std::move(core)), mSamples(std::move(samples)), mFormat(format), mKind(kind)
    {
        mFrames = static_cast<uint32_t>(mSamples->data.size() / mFormat.channels);
        mFrequency = format.rate;
        mStep = StepFor(mFrequency);
        std::lock_guard<std::mutex> guard(mCore->lock);
        mCore->voices.push_back(this);
    }

    ~Voice() override
    {
        // The list holds raw pointers, so the voice must leave it under the lock before its
        // members go; a block being mixed finishes first.
        std::lock_guard<std::mutex> guard(mCore->lock);
        auto& v = mCore->voices;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

    std::unique_ptr<AudioBuffer> Duplicate() override
    {
        // The constructor takes the core lock itself and the mutex is not recursive, so the copy
        // must be made before the guard below. Both voices share the samples, so a later Write is
        // heard through either.
        auto copy = std::make_unique<Voice>(mCore, mSamples, mFormat, mKind);
        std::lock_guard<std::mutex> guard(mCore->lock);
        copy->mPos = mPos;
        copy->mPlaying = mPlaying;
        copy->mLoop = mLoop;
        copy->mVolume = mVolume;
        copy->mPan = mPan;
        copy->mFrequency = mFrequency;
        copy->mStep = mStep;
        copy->UpdateGains();
        return copy;
    }

    PcmFormat Format() const override { return mFormat; }
    uint32_t Size() const override { return mFrames * mFormat.BlockAlign(); }

    bool Write(uint32_t offset, const void* data, uint32_t bytes) override
    {
        const uint32_t size = Size();
        // Writes wrap like a ring: with size 100, offset 80 and 50 bytes, 20 go to the end and 30
        // to the start. Refusing more bytes than the size keeps the two parts from overlapping.
        if (offset >= size || bytes > size)
            return false;
        std::lock_guard<std::mutex> guard(mCore->lock);
        auto* dst = reinterpret_cast<uint8_t*>(mSamples->data.data());
        const auto* src = static_cast<const uint8_t*>(data);
        const uint32_t first = std::min(bytes, size - offset);
        std::memcpy(dst + offset, src, first);
        std::memcpy(dst, src + first, bytes - first);
        return true;
    }

    bool Play(bool loop) override
    {
        std::lock_guard<std::mutex> guard(mCore->lock);
        mPlaying = true;
        mLoop = loop;
        return true;
    }

    void Stop() override
    {
        std::lock_guard<std::mutex> guard(mCore->lock);
        mPlaying = false;
    }

    bool IsPlaying() const override
    {
        std::lock_guard<std::mutex> guard(mCore->lock);
        return mPlaying;
    }

    uint32_t GetPosition() const override
    {
        std::lock_guard<std::mutex> guard(mCore->lock);
        return static_cast<uint32_t>(mPos >> kFracBits) * mFormat.BlockAlign();
    }

    bool SetPosition(uint32_t offset) override
    {
        // MixInto reads a sample before it checks for the end, so mPos must stay below the frame
        // count.
        if (offset >= Size())
            return false;
        std::lock_guard<std::mutex> guard(mCore->lock);
        mPos = uint64_t(offset / mFormat.BlockAlign()) << kFracBits;
        return true;
    }

    bool SetVolume(int32_t v) override
    {
        if (v < kVolumeMin || v > kVolumeMax)
            return false;
        std::lock_guard<std::mutex> guard(mCore->lock);
        mVolume = v;
        UpdateGains();
        return true;
    }
    int32_t GetVolume() const override
    {
        std::lock_guard<std::mutex> guard(mCore->lock);
        return mVolume;
    }

    bool SetPan(int32_t p) override
    {
        if (p < kPanLeft || p > kPanRight)
            return false;
        std::lock_guard<std::mutex> guard(mCore->lock);
        mPan = p;
        UpdateGains();
        return true;
    }
    int32_t GetPan() const override
    {
        std::lock_guard<std::mutex> guard(mCore->lock);
        return mPan;
    }

    bool SetFrequency(uint32_t hz) override
    {
        if (hz < kFrequencyMin || hz > kFrequencyMax)
            return false;
        std::lock_guard<std::mutex> guard(mCore->lock);
        mFrequency = hz;
        mStep = StepFor(hz);
        return true;
    }
    uint32_t GetFrequency() const override
    {
        std::lock_guard<std::mutex> guard(mCore->lock);
        return mFrequency;
    }

    // Called by the mixer with the lock held.
    void MixInto(float* accum, uint32_t frames)
    {
        if (!mPlaying || mFrames == 0)
            return;
        if (mGainL == 0.0f && mGainR == 0.0f) {
            Advance(frames);
            return;
        }
        const int16_t* s = mSamples->data.data();
        const uint32_t ch = mFormat.channels;
        const uint64_t end = uint64_t(mFrames) << kFracBits;
        const bool wraps = mLoop;
        for (uint32_t i = 0; i < frames; ++i) {
            const uint32_t idx = static_cast<uint32_t>(mPos >> kFracBits);
            const uint32_t frac = static_cast<uint32_t>(mPos);
            uint32_t next = idx + 1;
            // The last frame blends towards frame 0 when looping and towards itself otherwise, so
            // nothing past the data is read.
            if (next >= mFrames)
                next = wraps ? 0 : idx;
            float l = s[idx * ch];
            // For mono, ch - 1 is 0 and both sides read the same sample; for stereo it picks the
            // right one.
            float r = s[idx * ch + ch - 1];
            if (frac != 0) {
                // The low 32 bits over 2^32 give the blend: samples 100 and 200 with frac
                // 0x40000000 give 125.
                const float f = static_cast<float>(frac) * (1.0f / 4294967296.0f);
                l += (s[next * ch] - l) * f;
                r += (s[next * ch + ch - 1] - r) * f;
            }
            accum[2 * i] += l * mGainL;
            accum[2 * i + 1] += r * mGainR;
            mPos += mStep;
            if (mPos >= end) {
                if (!wraps) {
                    mPlaying = false;
                    mPos = 0;
                    return;
                }
                // Modulo keeps the overshoot, so a loop does not drift: with 4 frames, position
                // 3.75 and step 0.5 lead to 0.25.
                mPos %= end;
            }
        }
    }

private:
    // Pan lowers the far side and leaves the near one at full volume: a pan of 1000 scales the
    // left by about 0.32. Call it with the lock held after changing mVolume or mPan, since MixInto
    // reads just the gains.
    void UpdateGains()
    {
        const float g = DbToGain(mVolume);
        mGainL = mPan > 0 ? g * DbToGain(-mPan) : g;
        mGainR = mPan < 0 ? g * DbToGain(mPan) : g;
    }

    // A silent voice still moves, so it ends (or wraps) exactly when an audible one would.
    void Advance(uint32_t frames)
    {
        const uint64_t end = uint64_t(mFrames) << kFracBits;
        const uint64_t pos = mPos + mStep * frames;
        if (pos < end) {
            mPos = pos;
        } else if (mLoop) {
            mPos = pos % end;
        } else {
            mPlaying = false;
            mPos = 0;
        }
    }

    std::shared_ptr<Core> mCore;
    std::shared_ptr<Samples> mSamples;
    PcmFormat mFormat;
    BufferKind mKind;
    uint32_t mFrames = 0;

    // Everything below is guarded by the core lock.
    uint64_t mPos = 0;   // frames, 32.32 fixed point
    uint64_t mStep = kOne;
    bool mPlaying = false;
    bool mLoop = false;
    int32_t mVolume = 0;
    int32_t mPan = 0;
    uint32_t mFrequency = kMixRate;
    float mGainL = 1.0f;
    float mGainR = 1.0f;
};

} // namespace mixer

MixerDevice::MixerDevice()
    : mCore(std::make_shared<mixer::Core>())
{
}

MixerDevice::~MixerDevice() = default;

std::unique_ptr<AudioBuffer> MixerDevice::CreateBuffer(const PcmFormat& format, uint32_t bytes, BufferKind kind)
{
    if (format.channels < 1 || format.channels > 2)
        return nullptr;
    if (format.rate < kFrequencyMin || format.rate > kFrequencyMax)
        return nullptr;
    if (bytes == 0 || bytes % format.BlockAlign() != 0)
        return nullptr;
    auto samples = std::make_shared<mixer::Samples>();
    samples->data.assign(bytes / 2, 0);
    return std::make_unique<mixer::Voice>(mCore, std::move(samples), format, kind);
}

void MixerDevice::MixBlock(int16_t* out, uint32_t frames)
{
    std::lock_guard<std::mutex> guard(mCore->lock);
    auto& accum = mCore->accum;
    accum.assign(size_t(frames) * 2, 0.0f);
    for (mixer::Voice* v : mCore->voices)
        v->MixInto(accum.data(), frames);
    // Voices may pass the 16-bit range while being summed in float: 30000 + 30000 - 40000 still
    // comes out as 20000. Only the final sum is clamped.
    for (size_t i = 0; i < accum.size(); ++i) {
        const float x = std::nearbyint(accum[i]);
        out[i] = static_cast<int16_t>(std::clamp(x, -32768.0f, 32767.0f));
    }
}

} // namespace platform
