/*
 * Mixes the game's sound with no sound card, when asked rather than on a device's timing.
 * MixSeconds turns virtual time into a number of frames and passes them to Mix, which runs the
 * block mixer, calls the stream step after each block and appends the result to a WAV file if one
 * is open. One lock covers the step function and another the recording and the frame count; they
 * are taken one after the other, not nested.
 */
#include "platform/NullAudio.h"

#include "common/Mixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>

namespace platform {
namespace {

// Lowest byte first, as WAV requires: 44100, or 0xAC44, in four bytes comes out as 44 AC 00 00.
void PutLe(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Always 44 bytes, so the finished header can be written over the first one without touching the
// samples. The RIFF size leaves out its own first 8 bytes, which gives 36 plus the data.
void WriteWavHeader(std::ofstream& out, uint32_t dataBytes)
{
    out.write("RIFF", 4);
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);              // PCM
    PutLe(out, 2, 2);              // stereo
    PutLe(out, kMixRate, 4);
    // Two channels of two bytes make four bytes a frame.
    PutLe(out, kMixRate * 4, 4);   // bytes per second
    PutLe(out, 4, 2);              // block
    PutLe(out, 16, 2);             // bits
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
}

class NullDevice final : public NullAudioDevice {
public:
    // A recording still open gets its real sizes here.
    ~NullDevice() override { FinishRecording(); }

    bool Open(std::string&) override { return true; }
    void Close() override {}

    std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes, BufferKind kind) override
    {
        return mMixer.Create(format, bytes, kind);
    }

    // Waits for a step in progress, so once this returns the old function is never called.
    void SetStreamStep(std::function<void()> step) override
    {
        // The step itself must not call this: it runs with the lock held, and a std::mutex cannot
        // be taken twice by one thread.
        std::lock_guard<std::mutex> guard(mStepLock);
        mStreamStep = std::move(step);
    }

    std::vector<int16_t> Mix(uint32_t frames) override
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        // Rings are refilled between blocks, as the sound thread would do in real time.
        for (uint32_t done = 0; done < frames;) {
            // The last block may be short: at 44100 Hz a block is 2205 frames, so 5000 frames run
            // as 2205, 2205 and 590.
            const uint32_t n = std::min(frames - done, kStreamStepFrames);
            mMixer.Run(out.data() + size_t(done) * 2, n);
            done += n;
            std::lock_guard<std::mutex> guard(mStepLock);
            if (mStreamStep)
                mStreamStep();
        }
        // Taken after the loop, so a step may call FramesMixed without blocking itself.
        std::lock_guard<std::mutex> guard(mLock);
        mFramesMixed += frames;
        if (mWav.is_open()) {
            // The samples are already little-endian on this platform.
            mWav.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size() * 2));
            mWavBytes += uint32_t(out.size() * 2);
        }
        return out;
    }

    void MixSeconds(double seconds) override
    {
        if (!(seconds > 0.0))
            return;
        mTime += seconds;
        // Rounds the running total, not each call, so errors do not pile up. At 44100 Hz, calls of
        // 0.00001 s reach 0.441 and then 0.882 frames: the first mixes nothing, the second one
        // frame.
        const uint64_t due = static_cast<uint64_t>(std::llround(mTime * kMixRate));
        if (due > mFramesDue) {
            uint64_t frames = due - mFramesDue;
            mFramesDue = due;
            while (frames > 0) {
                // Pieces of at most 65536 frames keep Mix's buffer small after a long jump in
                // time.
                const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(frames, 1u << 16));
                Mix(n);
                frames -= n;
            }
        }
    }

    bool RecordTo(const std::string& path) override
    {
        // Called before the lock is taken, as it takes mLock itself.
        FinishRecording();
        std::lock_guard<std::mutex> guard(mLock);
        mWav.open(path, std::ios::binary | std::ios::trunc);
        if (!mWav)
            return false;
        mWavBytes = 0;
        // The sizes are not known yet; FinishRecording fills them in.
        WriteWavHeader(mWav, 0);
        return bool(mWav);
    }

    bool FinishRecording() override
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (!mWav.is_open())
            return false;
        mWav.seekp(0);
        WriteWavHeader(mWav, mWavBytes);
        // Closing flushes what is buffered, so the stream is asked about failure afterwards.
        mWav.close();
        return !mWav.fail();
    }

    uint64_t FramesMixed() const override
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mFramesMixed;
    }

private:
    // Opens MixerDevice's protected block mixer to this device.
    struct Mixer : MixerDevice {
        bool Open(std::string&) override { return true; }
        void Close() override {}
        std::unique_ptr<AudioBuffer> Create(const PcmFormat& f, uint32_t b, BufferKind k) { return CreateBuffer(f, b, k); }
        void Run(int16_t* out, uint32_t frames) { MixBlock(out, frames); }
    };

    static constexpr uint32_t kStreamStepFrames = kMixRate / 20;   // 50 ms

    Mixer mMixer;
    std::mutex mStepLock;   // held while the step runs
    std::function<void()> mStreamStep;
    // Guards mWav, mWavBytes and mFramesMixed; mutable so that the const FramesMixed can take it.
    mutable std::mutex mLock;
    std::ofstream mWav;
    uint32_t mWavBytes = 0;
    uint64_t mFramesMixed = 0;
    // mTime and mFramesDue belong to MixSeconds. A direct call to Mix adds to mFramesMixed and
    // leaves both alone.
    double mTime = 0.0;
    uint64_t mFramesDue = 0;
};

} // namespace

std::unique_ptr<NullAudioDevice> NullAudioDevice::Create()
{
    return std::make_unique<NullDevice>();
}

} // namespace platform
