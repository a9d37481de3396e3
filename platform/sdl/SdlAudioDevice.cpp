#include "sdl/SdlAudio.h"

#include "common/Mixer.h"

#include <SDL.h>

namespace platform {
namespace {

class SdlAudioDevice final : public MixerDevice {
public:
    ~SdlAudioDevice() override { Close(); }

    bool Open(std::string& reason) override
    {
        if (mDevice != 0)
            return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want {};
        want.freq = int(kMixRate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have {};
        // No allowed changes: SDL converts our 44.1 kHz stereo to whatever the card takes.
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (mDevice == 0) {
            reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(mDevice, 0);
        return true;
    }

    void Close() override
    {
        if (mDevice == 0)
            return;
        SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void SDLCALL Callback(void* self, Uint8* stream, int len)
    {
        auto* device = static_cast<SdlAudioDevice*>(self);
        device->MixBlock(reinterpret_cast<int16_t*>(stream), uint32_t(len) / 4);
    }

    SDL_AudioDeviceID mDevice = 0;
};

} // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice()
{
    return std::make_unique<SdlAudioDevice>();
}

} // namespace platform
