#pragma once
#include "util/Singleton.h"

#include <cstdint>

namespace platform {
class Clock;
}

namespace Ravelin {

// Frame time from the platform's counter. The step varies, is never negative and is not
// clamped above. Creating it pins the calling thread to the first processor; whatever starts
// threads of its own (the window with its graphics device, the audio device) is made unpinned.
class TimerManager : public Singleton<TimerManager> {
public:
    TimerManager();
    ~TimerManager() override;

    static TimerManager& getSingleton();

    // Frequency and start read now; both times 0. Done before the loop and on each screen switch.
    void Restart();
    void Update();
    // Gives the thread back the processors it had before.
    void RestoreAffinity();
    // A thread inherits its creator's processors, so threads started after the pin call this
    // to run on the processors the main thread had before; nothing happens without a timer.
    static void UnpinCallingThread();
    // Pins the calling thread to the first processor again while a timer exists.
    static void RepinCallingThread();

    std::uint64_t mSavedAffinity = 0;
    std::int64_t mStartCount = 0;
    std::int64_t mFrequency = 1;
    std::int64_t mLastCount = 0;
    float mDeltaTime = 0;
    float mTotalTime = 0; // since the last restart

private:
    platform::Clock* mClock = nullptr;
    bool mPinned = false;
};

} // namespace Ravelin
