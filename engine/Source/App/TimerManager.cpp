/*
 * Measures time as counter differences divided by the frequency that Restart reads. The
 * constructor pins its thread, keeps the old mask and then calls Restart, so Update has valid
 * start counts from the outset. The affinity methods share that mask and the pinned flag.
 */
#include "App/TimerManager.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/System.h"

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(TimerManager, "Ravelin.dll")

TimerManager::TimerManager() : mClock(platform::Get().clock)
{
    RV_ASSERT(mClock != nullptr, "No platform clock (TimerManager::TimerManager)");
    if (platform::System* system = platform::Get().system) {
        mSavedAffinity = system->SetThreadAffinity(1);
        mPinned = true;
    }
    Restart();
}

TimerManager::~TimerManager() = default;

void TimerManager::Restart()
{
    mFrequency = mClock->Frequency();
    // Update divides by this, so it must stay above zero.
    if (mFrequency <= 0)
        mFrequency = 1;
    mStartCount = mClock->Counter();
    mLastCount = mStartCount;
    mDeltaTime = 0;
    mTotalTime = 0;
}

void TimerManager::Update()
{
    const std::int64_t now = mClock->Counter();
    // At a frequency of 1000, counts of 5000 and then 5016 give 0.016.
    const double step = double(now - mLastCount) / double(mFrequency);
    // A counter that went backwards gives a still frame, not a negative one.
    mDeltaTime = step < 0 ? 0.0f : float(step);
    // Moved even after a backward count, so the next step is measured from the new value.
    mLastCount = now;
    const std::int64_t again = mClock->Counter();
    mTotalTime = float(double(again - mStartCount) / double(mFrequency));
}

void TimerManager::RestoreAffinity()
{
    if (!mPinned)
        return;
    // With the flag cleared, a second call and any later unpin or repin do nothing.
    mPinned = false;
    if (platform::System* system = platform::Get().system; system != nullptr && mSavedAffinity != 0)
        system->SetThreadAffinity(mSavedAffinity);
}

// Leaves mPinned set, so RepinCallingThread can still act afterwards.
void TimerManager::UnpinCallingThread()
{
    const TimerManager* timer = getSingletonPtr();
    platform::System* system = platform::Get().system;
    if (timer != nullptr && timer->mPinned && timer->mSavedAffinity != 0 && system != nullptr)
        system->SetThreadAffinity(timer->mSavedAffinity);
}

void TimerManager::RepinCallingThread()
{
    const TimerManager* timer = getSingletonPtr();
    platform::System* system = platform::Get().system;
    if (timer != nullptr && timer->mPinned && system != nullptr)
        system->SetThreadAffinity(1);
}

} // namespace Ravelin
