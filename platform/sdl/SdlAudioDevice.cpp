#include "sdl/SdlAudio.h"

#include "common/Mixer.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// libasound writes its errors to stderr unless a handler takes them; SDL loads the same
// library, so the handler set here catches what it reports while SDL opens the card.
std::mutex gDriverLock;
std::vector<std::string> gDriverLines;
constexpr std::size_t kMaxDriverLines = 64;

// Declared printf-like: the format comes from libasound and is passed on to vsnprintf.
__attribute__((format(printf, 5, 6)))
void AlsaError(const char* file, int line, const char* function, int err, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    char full[1024];
    std::snprintf(full, sizeof full, "ALSA lib %s:%d:(%s) %s%s%s", file ? file : "?", line, function ? function : "?",
                  text, err != 0 ? ": " : "", err != 0 ? snd_strerror(err) : "");
    std::lock_guard<std::mutex> guard(gDriverLock);
    if (gDriverLines.size() < kMaxDriverLines)
        gDriverLines.push_back(full);
}

void RouteAlsaErrors()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&AlsaError); });
}

class SdlAudioDevice final : public MixerDevice {
public:
    ~SdlAudioDevice() override { Close(); }

    bool Open(std::string& reason) override
    {
        if (mDevice != 0)
            return true;
        RouteAlsaErrors();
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

    std::vector<std::string> TakeDriverMessages() override
    {
        std::lock_guard<std::mutex> guard(gDriverLock);
        return std::exchange(gDriverLines, {});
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
