#pragma once
// The audio device: secondary buffers of signed 16-bit PCM that one software mixer sums into
// 44100 Hz 16-bit stereo. Both backends share that mixer, so what a test hears on the
// headless device is what a player hears through SDL.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Output rate of the mixer; a buffer playing at this frequency moves one frame per output frame.
constexpr uint32_t kMixRate = 44100;
// Volume and pan are hundredths of a decibel.
constexpr int32_t kVolumeMin = -10000;   // silent
constexpr int32_t kVolumeMax = 0;        // unchanged
constexpr int32_t kPanLeft = -10000;     // right side silent
constexpr int32_t kPanRight = 10000;     // left side silent
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

// Signed 16-bit little-endian samples, interleaved when there are two channels.
struct PcmFormat {
    uint16_t channels = 2;       // 1 or 2
    uint32_t rate = kMixRate;    // the buffer's own frequency at creation
    uint32_t BlockAlign() const { return channels * 2u; }
};

enum class BufferKind {
    Static,   // a whole effect, written once
    Stream,   // a ring refilled while it plays
};

// One voice of the mixer. Deleting it releases it (it leaves the mix at once).
// Every call is safe from any thread; all take the device lock.
class AudioBuffer {
public:
    virtual ~AudioBuffer() = default;

    // A second voice over the same samples with its own cursor; cursor, playing state, loop,
    // volume, pan and frequency start as the original's. Null on failure.
    virtual std::unique_ptr<AudioBuffer> Duplicate() = 0;

    virtual PcmFormat Format() const = 0;
    virtual uint32_t Size() const = 0;   // bytes

    // Copies bytes in at offset, wrapping at the end. False when the range is not
    // inside one lap of the buffer.
    virtual bool Write(uint32_t offset, const void* data, uint32_t bytes) = 0;

    // Starts at the current position. A buffer played without loop stops at its end and its
    // position returns to 0; a looping one wraps.
    virtual bool Play(bool loop) = 0;
    // Stops; the position is kept.
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    // The play cursor: the byte offset of the next frame the mixer reads.
    virtual uint32_t GetPosition() const = 0;
    virtual bool SetPosition(uint32_t offset) = 0;

    // -10000..0; gain 10^(v/2000), -10000 silent. False when out of range.
    virtual bool SetVolume(int32_t hundredthsDb) = 0;
    virtual int32_t GetVolume() const = 0;
    // -10000..10000: positive values attenuate the left side by that much, negative the right.
    virtual bool SetPan(int32_t hundredthsDb) = 0;
    virtual int32_t GetPan() const = 0;
    // 100..200000 Hz: source frames per second of playback.
    virtual bool SetFrequency(uint32_t hz) = 0;
    virtual uint32_t GetFrequency() const = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the output. False with a reason when there is none; the device then stays unusable.
    virtual bool Open(std::string& reason) = 0;
    // Stops the output; every buffer should have been released before.
    virtual void Close() = 0;

    // Null when the format or size is unusable (size not a whole number of frames, zero).
    virtual std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes, BufferKind kind) = 0;

    // Where mixing does not run in real time (the headless device), a thread refilling rings
    // every 50 ms of wall time could fall behind; such a device calls this after every 50 ms
    // or less that it mixes, on the mixing thread and outside its lock. Real-time devices
    // ignore it. An empty function removes it.
    virtual void SetStreamStep(std::function<void()> step) { (void)step; }
    // What the sound driver itself reported (its error lines) since the last call, oldest
    // first, for the caller's log instead of the terminal.
    virtual std::vector<std::string> TakeDriverMessages() { return {}; }
};

// Best effort: raises the calling thread's scheduling priority as far as the process is
// allowed (the sound thread; loading threads may use it too). False when nothing changed.
bool RaiseThreadPriority();

} // namespace platform
