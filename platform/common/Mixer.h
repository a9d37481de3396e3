#pragma once
// The software mixer both audio backends are built on. A backend only decides when blocks
// are mixed: SDL from its callback, the headless device when asked.
#include "platform/Audio.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

namespace mixer {
struct Core;
}

class MixerDevice : public AudioDevice {
public:
    MixerDevice();
    ~MixerDevice() override;

    std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes, BufferKind kind) override;

protected:
    // Mixes `frames` stereo frames into out (2 × frames samples) and advances every playing
    // buffer by exactly that much. Takes the device lock for the whole block.
    void MixBlock(int16_t* out, uint32_t frames);

private:
    std::shared_ptr<mixer::Core> mCore;
};

} // namespace platform
