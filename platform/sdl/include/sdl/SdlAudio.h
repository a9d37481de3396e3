#pragma once
#include "platform/Audio.h"

#include <memory>

namespace platform {

// The SDL audio device: opened by the sound manager's Open, mixing in SDL's callback.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

} // namespace platform
