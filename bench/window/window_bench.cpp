// brindlewick-window-bench: the game on the SDL backend as the player starts it (the player's
// own settings, so full screen where they say so), reporting once a second on stdout:
//
//   sample SCREEN LOADING FRAMES WALL_SECONDS CPU_SECONDS
//
// SCREEN is the game's current screen (0 level, 1 map, 2 main menu, 3 clip), LOADING 1 while a
// loading thread runs; FRAMES, WALL_SECONDS and CPU_SECONDS (the process's, every thread's,
// the GL driver's too) count from the start. The logos are cut short. bench/window-cpu.sh
// drives it with xdotool from the menu to the map and into a level and reads the samples.
//
// Run it from the project folder, like build/brindlewick, so that it finds its data.
#include "Main/GameApplication.h"
#include "Main/LogoScreen.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"

#include "platform/Platform.h"
#include "sdl/SdlBackend.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class WindowBench : public GameApplication {
public:
    bool Update() override
    {
        if (LogoScreen* logos = GetLogoScreen(); logos != nullptr && logos->IsRunning())
            logos->mRunning = 0;
        const bool result = GameApplication::Update();
        const double now = Now();
        if (mStart == 0) {
            mStart = now;
            mNextSample = now + 1;
        }
        ++mFrames;
        if (now >= mNextSample) {
            const Main* main = GetMain();
            std::printf("sample %d %d %ld %.3f %.3f\n", main != nullptr ? int(main->GetCurrent()) : -1,
                        gIsLoading.load() != 0 ? 1 : 0, mFrames, now - mStart, ProcessCpuSeconds());
            std::fflush(stdout);
            mNextSample += 1;
        }
        return result;
    }

private:
    double mStart = 0;
    double mNextSample = 0;
    long mFrames = 0;
};

int Entry()
{
    WindowBench application;
    application.Configure();
    // As the program starts: full screen unless the player's settings say windowed.
    Profile* profile = new Profile();
    profile->mWindowed = 0;
    profile->LoadUsers(false);
    profile->LoadSettings(false);
    gGameApplication.store(&application);
    application.Run("Brindlewick", profile->mWindowed != 0);
    gGameApplication.store(nullptr);
    profile->mUsers.clear();
    delete profile;
    return 0;
}

} // namespace

int main(int, char** argv) { return sdl::RunMain(1, argv, &Entry); }
