// SDL backend set-up: the one place its services are created and installed.
#include "sdl/SdlBackend.h"

#include "SdlServices.h"
#include "sdl/GlDevice.h"
#include "sdl/SdlAudio.h"

#include "platform/Heap.h"
#include "platform/Launch.h"
#include "platform/Platform.h"
#include "platform/System.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sdl {

namespace {

// Every option the program takes; the man page says the same at more length.
constexpr const char* kUsage =
    "Usage: brindlewick [OPTION]...\n"
    "  --help               this list\n"
    "  --version            the program's version\n"
    "Full screen or window has no option: the first start is full screen; the options\n"
    "window's check box or Alt+Enter switches, and the player's settings keep the choice.\n"
    "Environment: BRINDLEWICK_DATA_DIR names the data folder, BRINDLEWICK_LOG_FILE a log file;\n"
    "saves and reports go to $XDG_DATA_HOME/brindlewick (else ~/.local/share/brindlewick).\n";

std::string LogFileFromEnvironment()
{
    const char* path = std::getenv("BRINDLEWICK_LOG_FILE");
    return path != nullptr ? path : "";
}

} // namespace

int RunMain(int argc, char** argv, int (*entry)())
{
    platform::SetUpHeap();
    // The launch options: the program itself reads no command line, it asks
    // platform::StartLevelFile.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level" && i + 1 < argc) {
            platform::SetStartLevelFile(argv[++i]);
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::fputs("brindlewick " BRINDLEWICK_VERSION "\n", stdout);
            return 0;
        } else {
            const std::string problem = arg == "--level" ? "\"--level\" needs a FILE" : "unknown option \"" + arg + "\"";
            platform::WriteStderr("brindlewick: " + problem + "\n" + kUsage);
            platform::SetStartLevelFile("");
            return 2;
        }
    }

    // Before any thread: it sets the environment the GL driver reads.
    platform::LimitSoftwareGlThreads();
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
    platform::SetStartLevelFile("");
    window.Release();
    SDL_Quit();
    return result;
}

} // namespace sdl
