#pragma once
// The headless audio device: the shared mixer with no output. Nothing moves between calls;
// Mix advances every playing buffer by exactly the frames asked for.
#include "platform/Audio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class NullAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<NullAudioDevice> Create();

    // Returns `frames` stereo frames (2 × frames samples, left first).
    virtual std::vector<int16_t> Mix(uint32_t frames) = 0;

    // Mixes a span of virtual time. The fractions of a frame carry over, so any sequence of
    // steps mixes round(total seconds × 44100) frames.
    virtual void MixSeconds(double seconds) = 0;

    // From now on everything mixed is also written to a 44.1 kHz 16-bit stereo WAV file,
    // completed by FinishRecording or the destructor. False when the file cannot be created.
    virtual bool RecordTo(const std::string& path) = 0;
    virtual bool FinishRecording() = 0;

    // Frames mixed since creation.
    virtual uint64_t FramesMixed() const = 0;
};

} // namespace platform
