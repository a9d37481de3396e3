/*
 * Runs decorations that show one sprite, either looping for good or playing once and then waiting
 * a random time. LoadAnimatedObjects builds the list from a Lua table, Update turns the time since
 * the play began into a frame number, and Draw paints that frame while mPlaying is set. mTime
 * serves both as play clock and as pause clock: Update compares it with mNextStart and calls
 * Restart, which sets it back to zero. DeleteAnimatedObjects frees what the loader allocated.
 */
#include "Util/AnimatedObject.h"

#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/Random.h"

#include <cmath>
#include <limits>

using Ravelin::Real;

namespace {

// Through 64 bits before the low bits are taken, so large values never overflow.
std::int64_t TruncTo64(Real value)
{
    // Converting NaN or an out-of-range value to an integer is undefined in C++, so NaN becomes 0
    // and huge values stop at the 64-bit limits.
    if (std::isnan(value))
        return 0;
    if (value >= Real(9.2e18))
        return std::numeric_limits<std::int64_t>::max();
    if (value <= Real(-9.2e18))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

void LogLine(const char* text)
{
    if (Ravelin::LogManager* log = Ravelin::LogManager::getSingletonPtr())
        log->Log("%s", text);
}

const char* const kNoFrames = "нет кадров AnimatedObject::Update()";
const char* const kNotShown = "нет отображения AnimatedObject::Update()";

} // namespace

bool AnimatedObject::Loops() const { return mSprite != nullptr && mSprite->mLoop != 0; }

std::uint32_t AnimatedObject::Steps() const
{
    // At 7 steps a second, 1.5 seconds give 10.5, so step 10; the count wraps to 0 after step 255,
    // about 36.6 seconds into a play.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(TruncTo64(mTime * kFramesPerSecond)) & 0xFFu);
}

Real AnimatedObject::NextPause() const
{
    // The divisor is raised to 1 so that a zero pause does not divide by zero. A pause of 3 gives
    // 3, 4 or 5 seconds.
    const std::uint32_t pause = mPause >= 1 ? mPause : 1;
    return Real(mPause + static_cast<std::uint32_t>(Ravelin::Rand()) % pause);
}

AnimatedObject* AnimatedObject::Init(Ravelin::AnimatedSprite* sprite, Real x, Real y, Real pause, Real scale,
    std::uint8_t visible, Real alpha)
{
    mSprite = sprite;
    mX = x;
    mY = y;
    // Written as a negated test so that NaN also lands here, along with zero and negative pauses.
    if (!(pause > 0))
        mPause = 0;
    else
        mPause = static_cast<std::uint32_t>(pause < kMaxPause ? pause : kMaxPause);
    mScale = scale;
    mAlpha = alpha;
    mTime = 0;
    mNextStart = 0;
    mFrame = 0;
    mOrientation = 1;
    mPlaying = Loops() ? 1 : 0;
    mVisible = visible;
    if (Loops())
        return this;
    // A pause below one second was cut to 0 above, so it gets this value too, and the first play
    // waits 10 to 19 seconds.
    if (mPause == 0)
        mPause = 10;
    mNextStart = NextPause();
    return this;
}

bool AnimatedObject::Update(Real eltime)
{
    if (!mVisible)
        return false;
    const std::size_t n = mSprite ? mSprite->mFrames.size() : 0;
    // With no frames the modulo in the looping branch would divide by zero.
    if (n == 0) {
        LogLine(kNoFrames);
        return false;
    }
    mTime += eltime;
    const std::uint32_t steps = Steps();
    if (Loops()) {
        if (!mPlaying) {
            LogLine(kNotShown);
            return false;
        }
        mFrame = static_cast<std::uint16_t>(steps % n);
        return true;
    }
    if (mPlaying) {
        // The extra value n marks the end: with 5 frames, steps 0 to 4 are shown and step 5 ends
        // the play.
        mFrame = static_cast<std::uint16_t>(steps % (n + 1));
        if (mFrame >= n) {
            // Measured from the start of the play that just ended: the time runs on.
            mNextStart = NextPause();
            mPlaying = 0;
        }
        return true;
    }
    if (mTime >= mNextStart)
        Restart();
    return true;
}

void AnimatedObject::Restart()
{
    if (!mVisible || Loops())
        return;
    mNextStart = 0;
    mTime = 0;
    mOrientation = (Ravelin::Rand() & 1) ? 1 : 0;
    mFrame = 0;
    mPlaying = 1;
}

void AnimatedObject::Draw()
{
    if (!mVisible || !mSprite)
        return;
    mSprite->SetColour(1, 1, 1, mAlpha);
    // A negative horizontal scale mirrors the picture. Between plays nothing is drawn.
    if (mPlaying)
        mSprite->DrawFrameEx(mFrame, mX, mY, mOrientation ? mScale : -mScale, mScale, 0, 0, 0);
}

void AnimatedObject::Show()
{
    if (mVisible)
        return;
    // With mTime and mNextStart both 0, a non-looping object starts a play on its next Update
    // rather than after a pause.
    mNextStart = 0;
    mFrame = 0;
    mTime = 0;
    // A looping sprite never passes through Restart, so it must come back playing.
    mPlaying = Loops() ? 1 : 0;
    mVisible = 1;
}

void AnimatedObject::Hide()
{
    if (!mVisible)
        return;
    mNextStart = 0;
    mFrame = 0;
    mTime = 0;
    mPlaying = 0;
    mVisible = 0;
}

namespace {

bool RawNumber(const Ravelin::LuaObject& table, int index, Real& out)
{
    float value = 0;
    // The output is written only on success, so the caller's default survives a missing entry.
    if (!Ravelin::ReadEntry(table, index, value))
        return false;
    out = value;
    return true;
}

} // namespace

bool LoadAnimatedObjects(const std::string& file, const std::string& table, AnimatedObjectList& list)
{
    Ravelin::LuaScript script;
    script.DoFile(file, true);
    Ravelin::LuaObject objects = script.GetGlobal(table);
    if (!objects.IsTable())
        return false;
    Ravelin::ForEachTable(objects, [&](Ravelin::LuaObject& entry) {
        Real x = 0, y = 0;
        if (!RawNumber(entry, 1, x) || !RawNumber(entry, 2, y)) {
            x = 0;
            y = 0;
        }
        std::string spriteName = "empty";
        Ravelin::ReadEntry(entry, 3, spriteName);
        Real pause = 3, scale = 1, alpha = 1, visibleValue = 1;
        RawNumber(entry, 4, pause);
        RawNumber(entry, 5, scale);
        std::uint8_t visible = 1;
        // Only the low 16 bits of the whole part count: 0.5 and 65536 hide the object, -1 shows
        // it.
        if (RawNumber(entry, 6, visibleValue))
            visible = (static_cast<std::uint64_t>(TruncTo64(visibleValue)) & 0xFFFFu) != 0 ? 1 : 0;
        RawNumber(entry, 7, alpha);
        Ravelin::AnimatedSprite* sprite =
            Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromFile(file, spriteName);
        auto* object = new AnimatedObject();
        object->Init(sprite, x, y, pause, scale, visible, alpha);
        list.push_back(object);
    });
    return true;
}

void ShowAnimatedObjects(AnimatedObjectList& list)
{
    if (list.size() < 3)
        return;
    for (unsigned i = 0; i < 3; ++i)
        list[i]->Show();
}

void HideAnimatedObjects(AnimatedObjectList& list)
{
    if (list.size() < 3)
        return;
    for (unsigned i = 0; i < 3; ++i)
        list[i]->Hide();
}

void HideAnimatedObject(std::size_t index, AnimatedObjectList& list)
{
    if (index >= list.size())
        return;
    list[static_cast<unsigned>(index)]->Hide();
}

void DeleteAnimatedObjects(AnimatedObjectList& list)
{
    for (AnimatedObject* object : list)
        delete object;
    // Swapping with an empty temporary drops the pointers just deleted, so the list cannot hand
    // them out again.
    AnimatedObjectList().swap(list);
    list.SetName("");
}
