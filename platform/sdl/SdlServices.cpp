#include "SdlServices.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

namespace sdl {

// ---- input

void SdlInput::GetKeyState(std::uint8_t keys[256])
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // The key state is the frame's sample; the mouse buttons read after it belong to it too.
    mLatch.Sample(state, count, SDL_GetMouseState(nullptr, nullptr), SDL_GetTicks());
    BuildKeyState(mLatch.Scancodes(), SDL_NUM_SCANCODES, SDL_GetModState(), mLatch.Buttons(), keys);
}

platform::MouseState SdlInput::ReadMouse()
{
    platform::MouseState state;
    const Uint32 buttons = mLatch.Buttons();
    state.buttons[platform::MouseLeft] = (buttons & SDL_BUTTON_LMASK) ? platform::kHeld : 0;
    state.buttons[platform::MouseRight] = (buttons & SDL_BUTTON_RMASK) ? platform::kHeld : 0;
    state.buttons[platform::MouseMiddle] = (buttons & SDL_BUTTON_MMASK) ? platform::kHeld : 0;
    state.buttons[3] = (buttons & SDL_BUTTON_X1MASK) ? platform::kHeld : 0;
    state.wheel = mWheel;
    mWheel = 0;
    return state;
}

void SdlInput::GetPointer(int& x, int& y)
{
    // Over the window (or dragging, while SDL holds the mouse for it) the window's own motion
    // events place the pointer: they follow motion that test tools and remote desktops inject,
    // which the global state on X11 may never see.
    SDL_Window* window = mWindow != nullptr ? mWindow->Handle() : nullptr;
    if (window == nullptr || SDL_GetMouseFocus() == window) {
        SDL_GetMouseState(&x, &y);
        return;
    }
    // Elsewhere the screen position minus the client origin, so it keeps counting outside.
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    x = gx - wx;
    y = gy - wy;
}

// ---- clock

std::int64_t SdlClock::Counter()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void SdlClock::Sleep(double seconds)
{
    if (!(seconds > 0))
        return;
    timespec ts {};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - double(ts.tv_sec)) * 1e9);
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void SdlClock::PaceFrame()
{
    const std::int64_t period = Frequency() / 60;
    const std::int64_t now = Counter();
    // Far behind (a stall, the first frame): start the slots again from now.
    if (mNextSlot == 0 || now > mNextSlot + period)
        mNextSlot = now;
    mNextSlot += period;
    if (mNextSlot > now)
        Sleep(double(mNextSlot - now) / double(Frequency()));
}

// ---- system

platform::BoxAnswer SdlSystem::ShowErrorBox(const std::string& caption, const std::string& text)
{
    const SDL_MessageBoxButtonData buttons[] = {
        { SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(platform::BoxAnswer::Ok), "OK" },
        { SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(platform::BoxAnswer::Cancel), "Cancel" },
    };
    SDL_MessageBoxData data {};
    data.flags = SDL_MESSAGEBOX_ERROR;
    data.window = nullptr;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        platform::WriteStderr(caption + "\n" + text + "\n");
        return mFallbackAnswer;
    }
    // Closing the box counts as Cancel.
    return pressed == int(platform::BoxAnswer::Ok) ? platform::BoxAnswer::Ok : platform::BoxAnswer::Cancel;
}

platform::TimeOfDay SdlSystem::LocalTime()
{
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    return { tm.tm_hour, tm.tm_min, tm.tm_sec };
}

std::uint64_t SdlSystem::SetThreadAffinity(std::uint64_t mask)
{
    std::uint64_t previous = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < 64; ++cpu)
            if (CPU_ISSET(cpu, &set))
                previous |= std::uint64_t(1) << cpu;
    }
    if (mask != 0) {
        CPU_ZERO(&set);
        for (int cpu = 0; cpu < 64; ++cpu)
            if (mask & (std::uint64_t(1) << cpu))
                CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set); // best effort
    }
    return previous;
}

platform::InstanceClaim SdlSystem::ClaimSingleInstance(std::string& error)
{
    return mInstance.Claim(platform::InstanceLock::DefaultFolder(), "brindlewick", error);
}

} // namespace sdl
