/*
 * Times the waving of a flag and picks the frame to draw. Advance makes the once-a-second draw and
 * moves the running wave; DrawnFrame turns its position into a valid index. Both take the strip's
 * frame count, which should be the same for the two calls.
 */
#include "Entity/StorehouseFlag.h"

#include "Game/GameLog.h"
#include "Util/Random.h"

void StorehouseFlagWave::Advance(Ravelin::Real step, std::size_t frameCount)
{
    mTimer += step;
    if (mTimer > 1) {
        // The chance is drawn whether or not a wave is running, as every check draws it.
        if (Ravelin::Rand() % 5 == 1 && mWave == Resting) {
            if (Ravelin::Rand() % 2 != 0) {
                mWave = Short;
                mFrame = 0;
            } else {
                mWave = Long;
                mFrame = 10;
            }
        }
        // The part beyond one second is dropped, so checks come slightly more than a second apart.
        mTimer = 0;
    }
    const auto frames = static_cast<Ravelin::Real>(frameCount);
    switch (mWave) {
    case Resting:
        break;
    case Short:
        mFrame += step * 6;
        // With 20 frames a short wave runs from 0 past 15, about 2.5 seconds, and a long one from
        // 10 past 20, about 1.7.
        if (mFrame > frames - 5) {
            mFrame = 0;
            mWave = Resting;
        }
        break;
    case Long:
        mFrame += step * 6;
        if (mFrame > frames) {
            mFrame = 0;
            mWave = Resting;
        }
        break;
    default:
        GameLog(" Ошибка качания флага ");
        break;
    }
}

std::uint16_t StorehouseFlagWave::DrawnFrame(std::size_t frameCount) const
{
    if (frameCount == 0)
        return 0;
    const Ravelin::Real frame = mFrame > 0 ? mFrame : 0;
    const auto whole = static_cast<std::size_t>(frame);
    // The position can equal the frame count before a long wave ends: 20 of 20 draws frame 19.
    return static_cast<std::uint16_t>(whole < frameCount ? whole : frameCount - 1);
}

StorehouseFlagWave& StorehouseFlagWave::Shared()
{
    static StorehouseFlagWave wave;
    return wave;
}

void StorehouseFlagWave::ResetShared() { Shared() = StorehouseFlagWave(); }
