// brindlewick-menu-bench: the game's main menu in a 1024 x 768 window on the SDL backend,
// measured: frames a second and the process's CPU time (every thread, the driver's too) per
// second of wall time. The logos are cut short; counting starts a second after the menu is
// up. With "pinned-creation" the main thread is pinned to the first processor before the
// window and its graphics device exist, as the engine once did; with "unpinned-creation" the
// engine's own order holds (made unpinned, pinned for the loop). bench/menu-fps.sh runs both.
//
//   brindlewick-menu-bench pinned-creation|unpinned-creation [SECONDS]
//
// Run it from the project folder, like build/brindlewick, so that it finds its data.
#include "Main/GameApplication.h"
#include "Main/LogoScreen.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"

#include "platform/Platform.h"
#include "platform/System.h"
#include "sdl/SdlBackend.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool gPinnedCreation = false;
double gSeconds = 5.0;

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

class MenuBench : public GameApplication {
public:
    bool Update() override
    {
        if (LogoScreen* logos = GetLogoScreen(); logos != nullptr && logos->IsRunning())
            logos->mRunning = 0;
        const bool result = GameApplication::Update();
        const Main* main = GetMain();
        if (!LogosDone() || main == nullptr || main->GetCurrent() != SCREEN_MAINMENU || gIsLoading.load() != 0)
            return result;
        const double now = Now();
        if (mSettleUntil == 0) {
            mSettleUntil = now + 1.0;
        } else if (now >= mSettleUntil && mStart == 0) {
            mStart = now;
            mCpuStart = ProcessCpuSeconds();
        } else if (mStart != 0) {
            ++mFrames;
            if (now - mStart >= gSeconds) {
                wall = now - mStart;
                cpu = ProcessCpuSeconds() - mCpuStart;
                frames = mFrames;
                gQuitGame.store(1);
            }
        }
        return result;
    }

    long frames = 0;
    double wall = 0;
    double cpu = 0;

private:
    double mSettleUntil = 0;
    double mStart = 0;
    double mCpuStart = 0;
    long mFrames = 0;
};

int Entry()
{
    platform::System* system = platform::Get().system;
    if (gPinnedCreation && system != nullptr)
        system->SetThreadAffinity(1);
    MenuBench application;
    application.Configure();
    Profile* profile = new Profile();
    profile->mWindowed = 1;
    profile->LoadUsers(false);
    profile->LoadSettings(false);
    gGameApplication.store(&application);
    application.Run("Brindlewick", true);
    gGameApplication.store(nullptr);
    delete profile;
    if (application.frames == 0) {
        std::fprintf(stderr, "menu-bench: the menu was never measured\n");
        return 1;
    }
    std::printf("%s: %.1f fps, CPU %.0f %% of one processor (%ld frames in %.2f s)\n",
                gPinnedCreation ? "pinned-creation" : "unpinned-creation", double(application.frames) / application.wall,
                100.0 * application.cpu / application.wall, application.frames, application.wall);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "pinned-creation") != 0 && std::strcmp(argv[1], "unpinned-creation") != 0)) {
        std::fprintf(stderr, "usage: brindlewick-menu-bench pinned-creation|unpinned-creation [SECONDS]\n");
        return 2;
    }
    gPinnedCreation = std::strcmp(argv[1], "pinned-creation") == 0;
    if (argc > 2)
        gSeconds = std::atof(argv[2]);
    if (!(gSeconds > 0)) {
        std::fprintf(stderr, "menu-bench: SECONDS must be above 0\n");
        return 2;
    }
    return sdl::RunMain(1, argv, &Entry);
}
