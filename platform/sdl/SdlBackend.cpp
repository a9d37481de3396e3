// SDL backend set-up: the one place its services are created and installed.
#include "sdl/SdlBackend.h"

#include "SdlServices.h"
#include "sdl/SdlAudio.h"

#include "platform/Platform.h"

#include <cstdlib>

namespace sdl {

namespace {

std::string LogFileFromEnvironment()
{
    const char* path = std::getenv("BRINDLEWICK_LOG_FILE");
    return path != nullptr ? path : "";
}

} // namespace

int RunMain(int, char**, int (*entry)())
{
    // The program reads no command line.
    SdlInput input;
    SdlWindow window(input);
    window.AddCreateFlags(SDL_WINDOW_OPENGL);
    input.SetWindow(&window);
    SdlClock clock;
    SdlSystem system(LogFileFromEnvironment());
    window.SetInstanceLock(&system.Instance());

    platform::Services& s = platform::Get();
    s.window = &window;
    s.input = &input;
    s.clock = &clock;
    s.system = &system;
    // The graphics device comes with the window (SdlWindow::Create). The audio device is
    // opened by the sound manager, so a machine without sound only loses the sound.
    const std::unique_ptr<platform::AudioDevice> audio = platform::CreateSdlAudioDevice();
    s.audio = audio.get();

    int result = entry();

    // The application is gone; SDL goes after it.
    platform::Get() = platform::Services();
    window.Release();
    SDL_Quit();
    return result;
}

} // namespace sdl
