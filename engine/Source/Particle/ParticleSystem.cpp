/*
 * Loads particle effects from Lua tables, copies them and simulates them. An effect is a list of
 * emitters, each with its sprite, its rules and a pool of particles. A particle's list node sits
 * in either mFree or mLive; emission, death and reset splice it across, so a running emitter
 * allocates nothing for them. Update ages the live particles and then emits new ones, and Draw
 * shows them through the emitter's single sprite. Templates reach running copies through
 * CreateInstance, or through RefillInstance for a copy used before. An effect is finished when no
 * emitter is active.
 */
#include "Particle/ParticleSystem.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ravelin {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRandMax = 32767.0f;
// Farther than any screen, and well inside the range of the int a move is made in.
constexpr float kFarthestPlace = 1e9f;

// U(s): an offset from 0 to s; no draw for a spread not in use.
float Spread(float s)
{
    // A negative or NaN spread fails this test too and gives 0.
    if (s > 0)
        return s * float(Rand()) / kRandMax;
    return 0;
}

// A key position truncated and held at the last key.
std::uint32_t KeyIndex(float position, std::uint32_t last)
{
    // Written as a negation so that NaN also lands on key 0. Both ends are settled before the
    // cast, because converting an out-of-range float to an integer is undefined. With last = 3,
    // 2.7 gives 2 and 5.0 gives 3.
    if (!(position > 0))
        return 0;
    if (position >= float(last))
        return last;
    return std::uint32_t(position);
}

// How far the position lies from one key time to the next: 1.25 between 1 and 2 gives 0.25. Equal
// times would divide by zero, so they use a span of 1; at the last key both ends are the same key
// and the result is multiplied by a difference of 0.
float Fraction(float position, float from, float to)
{
    float span = to - from;
    if (span == 0)
        span = 1;
    return (position - from) / span;
}

void LogSkipped(const std::string& file, const std::string& table)
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("ParticleSystem: an emitter without Sprite skipped in %s, %s", file.c_str(), table.c_str());
}

// The pool size from a Lua number: truncated, negative or NaN as 0, clamped to 32 bits.
unsigned QuotaFrom(double value)
{
    // NaN and both ends are handled before the cast, which is undefined for a double outside the
    // range of unsigned.
    if (std::isnan(value) || value <= 0)
        return 0;
    constexpr double highest = double(std::numeric_limits<unsigned>::max());
    if (value >= highest)
        return std::numeric_limits<unsigned>::max();
    return unsigned(value);
}

} // namespace

// An empty or reversed range returns `a` without drawing a random number, so it does not shift the
// sequence for later draws.
float RandomFloat(float a, float b)
{
    if (b <= a)
        return a;
    return a + (b - a) * (float(Rand()) / kRandMax);
}

// ---- BaseParticleSystem ----

BaseParticleSystem::BaseParticleSystem(AnimatedSprite* sprite) : mSprite(sprite)
{
    mMoveable.mVelocity = 100;
    mMoveable.mLoop = 0;
}

// The sprite is given back through SpriteManager, a step skipped when that singleton no longer
// exists.
BaseParticleSystem::~BaseParticleSystem()
{
    FreeParticles();
    if (SpriteManager* sprites = SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mSprite);
    mSprite = nullptr;
}

// The pool grows and does not shrink. Growth adds a separate block, so pointers to existing
// particles stay valid: a pool of 100 asked for 250 gets a block of 150, and asked for 50 stays as
// it is.
void BaseParticleSystem::Reserve(unsigned count)
{
    if (mPool.size() >= count)
        return;
    mPool.reserve(count);
    const std::size_t more = count - mPool.size();
    mBlocks.emplace_back(new Particle[more]);
    for (std::size_t n = 0; n < more; ++n) {
        Particle* p = &mBlocks.back()[n];
        mPool.push_back(p);
        mFree.push_back(p);
    }
}

// Live particles vanish at once, with their nodes reused. Their old values can stay, because Emit
// sets a particle up again. mRemainder and mActive are left alone.
void BaseParticleSystem::Reset()
{
    mFree.splice(mFree.end(), mLive);
    mMoveable.mDistance = 0;
}

// Beyond what Reset does, this blanks the particles and puts the free list back in pool order, as
// in a newly made emitter. Each pool particle has exactly one node, so after the splice mFree is
// as long as mPool and `node` cannot run past its end.
void BaseParticleSystem::ClearPool()
{
    mFree.splice(mFree.end(), mLive);
    auto node = mFree.begin();
    for (Particle* p : mPool) {
        *p = Particle {};
        *node++ = p;
    }
}

// Takes over settings, keys, the emission remainder and the path, but not the sprite, the pool or
// live particles. A new rule field must be added here or copies will lack it. The emitter ends up
// active even if the source was stopped.
void BaseParticleSystem::CopyRules(const BaseParticleSystem& from)
{
    mPosX = from.mPosX;
    mPosY = from.mPosY;
    mRandPosX = from.mRandPosX;
    mRandPosY = from.mRandPosY;
    mSysLifeTime = from.mSysLifeTime;
    mStartTime = from.mStartTime;
    mLoop = from.mLoop;
    mRemainder = from.mRemainder;
    mLifeTime = from.mLifeTime;
    mRandLifeTime = from.mRandLifeTime;
    mPerSecond = from.mPerSecond;
    mDirection = from.mDirection;
    mRandDirection = from.mRandDirection;
    mVelocity = from.mVelocity;
    mRandVelocity = from.mRandVelocity;
    mGravityDirection = from.mGravityDirection;
    mGravity = from.mGravity;
    mRandGravity = from.mRandGravity;
    mSpin = from.mSpin;
    mRandSpin = from.mRandSpin;
    mSpinDirection = from.mSpinDirection;
    mMoveParticles = from.mMoveParticles;
    std::copy(std::begin(from.mSizeKeys), std::end(from.mSizeKeys), std::begin(mSizeKeys));
    mLastSizeKey = from.mLastSizeKey;
    std::copy(std::begin(from.mColourKeys), std::end(from.mColourKeys), std::begin(mColourKeys));
    mLastColourKey = from.mLastColourKey;
    Moveable::Copy(from.mMoveable, mMoveable);
    mActive = 1;
}

// Carries the live particles along with the emitter. The shift is worked out before the position
// is overwritten: from (10, 10) to (15, 8) each particle moves by +5 and -2.
void BaseParticleSystem::Move(int x, int y)
{
    const float dx = float(x) - mPosX;
    const float dy = float(y) - mPosY;
    for (Particle* p : mLive) {
        p->mX += dx;
        p->mY += dy;
    }
    mPosX = float(x);
    mPosY = float(y);
}

// The lists point into the blocks, so the blocks go last.
void BaseParticleSystem::FreeParticles()
{
    mPool.clear();
    mLive.clear();
    mFree.clear();
    mBlocks.clear();
}

// Time and size come in hundredths: size (50, 200) at time 100 is stored as 0.5 by 2 at 1. Keys
// past kMaxKeys are dropped. The last index only rises here, so setting key 3 makes particles pass
// through keys 1 and 2 as well.
void BaseParticleSystem::SetSizeKey(unsigned n, const Vector2& size, float time)
{
    if (n >= kMaxKeys)
        return;
    mSizeKeys[n] = { time / 100, size.x / 100, size.y / 100 };
    mLastSizeKey = std::max<std::uint32_t>(mLastSizeKey, n);
}

// As for sizes, except that just the time is scaled; the colour channels are stored as given.
void BaseParticleSystem::SetColourKey(unsigned n, const Colour& colour, float time)
{
    if (n >= kMaxKeys)
        return;
    mColourKeys[n] = { time / 100, colour.r, colour.g, colour.b, colour.a };
    mLastColourKey = std::max<std::uint32_t>(mLastColourKey, n);
}

// The order matters: the time window and the path decide whether to emit, then the end of the
// emitter is tested, then live particles age, and new ones come last, so they are first drawn with
// their starting values.
void BaseParticleSystem::Update(float dt, float time)
{
    if (!mActive)
        return;

    bool emitting = true;
    // A non-looping emitter with start 0.5 and life 2 emits from 0.5 up to, but not including,
    // 2.5. Before that nothing runs, not even the path; afterwards the live particles play out.
    if (!mLoop) {
        if (time < mStartTime)
            return;
        if (time >= mStartTime + mSysLifeTime) {
            emitting = false;
            // Endless particles do not die, so waiting for mLive to empty would keep the emitter
            // active for good.
            if (mLifeTime == kEndless)
                mActive = 0;
        }
    }

    Vector2 point;
    if (mMoveable.Update(dt, point)) {
        // A path beyond any screen (its keys read from a file, out of range or infinite) gives
        // no place to move to: the emitter stays where it is.
        const bool placed = std::fabs(point.x) <= kFarthestPlace && std::fabs(point.y) <= kFarthestPlace;
        // Moving the particles along places the emitter on whole units, cut off by the int casts;
        // the other branch keeps the exact point.
        if (placed && mMoveParticles)
            Move(int(point.x), int(point.y));
        else if (placed) {
            mPosX = point.x;
            mPosY = point.y;
        }
    } else if (!mMoveable.mKeys.empty()) {
        // A path with keys that yields no more points ends emission, even for a looping emitter.
        // Without keys there is no path and emission goes on.
        emitting = false;
        if (mLifeTime == kEndless)
            mActive = 0;
    }

    // Tested before dead particles are collected below, so the emitter turns inactive in the
    // update after the one that freed the last particle.
    if (!emitting && mLive.empty()) {
        mActive = 0;
        return;
    }

    for (auto it = mLive.begin(); it != mLive.end();) {
        Particle* p = *it;
        if (p->mLife < 0) {
            // Stepped on before the splice, because the node then belongs to mFree and `it` would
            // continue in that list.
            const auto dead = it++;
            mFree.splice(mFree.end(), mLive, dead);
            continue;
        }
        StepParticle(*p, dt);
        ++it;
    }

    if (!emitting || !(mPerSecond > 0))
        return;

    // The fraction is carried to the next step so that low rates still emit. At 50 a second and a
    // step of 0.016 each update adds 0.8: the first emits none, the second reaches 1.6, emits one
    // and keeps 0.6.
    mRemainder += dt * mPerSecond;
    const float k = std::trunc(mRemainder);
    mRemainder -= k;
    // A long step asks for more than the pool holds: no more attempts than particles.
    const double attempts = std::min(double(k), double(mPool.size()));
    for (double i = 0; i < attempts && !mFree.empty(); i += 1) {
        Particle* p = mFree.front();
        // A refused particle stays at the front and the next attempt tries it again; each refusal
        // uses up an attempt, so the loop ends. Attempts left when the pool runs dry are dropped,
        // not carried over.
        if (!Emit(*p))
            continue; // stays free
        mLive.splice(mLive.end(), mFree, mFree.begin());
    }
}

void BaseParticleSystem::StepParticle(Particle& p, float dt)
{
    if (mSprite != nullptr && !mSprite->mFrames.empty()) {
        const float n = float(mSprite->mFrames.size());
        p.mFramePos += dt * p.mFrameRate;
        // A looping sprite restarts at frame 0 and drops the overshoot; any other holds its last
        // frame.
        if (mSprite->mLoop) {
            if (p.mFramePos >= n)
                p.mFramePos = 0;
        } else if (p.mFramePos > n - 1) {
            p.mFramePos = n - 1;
        }
    }

    // Velocity is advanced before position, so the move already uses this step's acceleration.
    p.mVX += p.mAX * dt;
    p.mVY += p.mAY * dt;
    p.mX += p.mVX * dt;
    p.mY += p.mVY * dt;

    if (mLifeTime != kEndless)
        p.mLife -= dt;

    // The position counts in keys and covers them all in one lifetime. With three keys and a life
    // of 4 the rate is 0.5, so after 3 seconds it is 1.5, between keys 1 and 2. The key is picked
    // by this position and not by searching the times, so times 100 apart in the data (0, 100,
    // 200) make the fraction run from 0 to 1 between neighbours.
    p.mSizePos += dt * p.mSizeRate;
    {
        const std::uint32_t i = KeyIndex(p.mSizePos, mLastSizeKey);
        const std::uint32_t e = i < mLastSizeKey ? i + 1 : i;
        const ParticleSizeKey& a = mSizeKeys[i];
        const ParticleSizeKey& b = mSizeKeys[e];
        const float f = Fraction(p.mSizePos, a.mTime, b.mTime);
        p.mWidth = a.mWidth + (b.mWidth - a.mWidth) * f;
        p.mHeight = a.mHeight + (b.mHeight - a.mHeight) * f;
    }

    // Colour follows its own keys in the same way, with its own rate, so the two lists may differ
    // in length.
    p.mColourPos += dt * p.mColourRate;
    {
        const std::uint32_t i = KeyIndex(p.mColourPos, mLastColourKey);
        const std::uint32_t e = i < mLastColourKey ? i + 1 : i;
        const ParticleColourKey& a = mColourKeys[i];
        const ParticleColourKey& b = mColourKeys[e];
        const float f = Fraction(p.mColourPos, a.mTime, b.mTime);
        p.mR = a.mR + (b.mR - a.mR) * f;
        p.mG = a.mG + (b.mG - a.mG) * f;
        p.mB = a.mB + (b.mB - a.mB) * f;
        p.mA = a.mA + (b.mA - a.mA) * f;
    }

    p.mAngle += p.mSpinRate * dt;
}

// Sets up a free particle from the rules, or returns false and leaves it unchanged when its life
// would not be positive. The position draws have been made by then. An endless particle gets a
// life of 1, so its size and colour reach their last keys after one second and stay there.
bool BaseParticleSystem::Emit(Particle& p)
{
    // The draws below come in this order, each only when its spread is in use.
    const float x = mPosX + Spread(mRandPosX);
    const float y = mPosY + Spread(mRandPosY);
    const float life = mLifeTime == kEndless ? 1.0f : RandomFloat(mLifeTime, mLifeTime + mRandLifeTime);
    // Every rate below divides by the life left.
    if (!(life > 0))
        return false;

    p.mX = x;
    p.mY = y;
    p.mLife = life;

    // The direction is in degrees, while the spread is added in radians and centred on it: a
    // spread of 0.4 gives up to 0.2 either way.
    const float a = mDirection * kPi / 180 + Spread(mRandDirection) - mRandDirection / 2;
    float m = 1;
    // A whole-number multiplier: with mRandVelocity 3 the speed is taken once or twice, and three
    // times just when Rand() yields kRandMax itself.
    if (mRandVelocity > 1)
        m = std::trunc(1 + (mRandVelocity - 1) * float(Rand()) / kRandMax);
    // Sine drives x and cosine y, so direction 0 points along +y and 90 along +x.
    p.mVX = std::sin(a) * mVelocity * m;
    p.mVY = std::cos(a) * mVelocity * m;

    // With mSpinDirection set, the starting angle follows the direction of travel; otherwise it is
    // drawn from 0 to mRandSpin.
    p.mAngle = mSpinDirection ? -a : RandomFloat(0, mRandSpin);
    // mSpin is the turn over a whole life: 6 with a life of 2 gives 3 a second.
    p.mSpinRate = mSpin / life;

    const float g = mGravityDirection * kPi / 180 + Spread(mRandGravity) - mRandGravity / 2;
    p.mAX = std::sin(g) * mGravity;
    p.mAY = std::cos(g) * mGravity;

    p.mWidth = mSizeKeys[0].mWidth;
    p.mHeight = mSizeKeys[0].mHeight;
    p.mSizeRate = float(mLastSizeKey) / life;
    p.mSizePos = 0;

    p.mR = mColourKeys[0].mR;
    p.mG = mColourKeys[0].mG;
    p.mB = mColourKeys[0].mB;
    p.mA = mColourKeys[0].mA;
    p.mColourRate = float(mLastColourKey) / life;
    p.mColourPos = 0;

    p.mFramePos = 0;
    // A looping sprite plays at its own speed; any other is stretched to play once over the life,
    // so 8 frames in 2 seconds run at 4 a second.
    if (mSprite != nullptr && mSprite->mLoop)
        p.mFrameRate = mSprite->mSpeed;
    else
        p.mFrameRate = mSprite != nullptr ? float(mSprite->mFrames.size()) / life : 0;
    return true;
}

void BaseParticleSystem::Draw(const Vector2& offset)
{
    if (!mActive || mSprite == nullptr)
        return;
    const std::size_t frames = mSprite->mFrames.size();
    // One sprite serves all particles, so its source rectangle and colour are set anew before each
    // draw and keep the last particle's values afterwards.
    for (Particle* p : mLive) {
        if (frames > 0) {
            std::size_t index = 0;
            // Limited as a float before the cast, so a large position cannot overflow the
            // conversion.
            if (p->mFramePos > 0)
                index = std::min(frames - 1, std::size_t(std::min(p->mFramePos, float(frames - 1))));
            mSprite->SetSrcRect(mSprite->mFrames[index]);
        }
        mSprite->SetColour(Colour(p->mR, p->mG, p->mB, p->mA));
        mSprite->DrawEx(p->mX + offset.x, p->mY + offset.y, p->mWidth, p->mHeight, p->mAngle, 0, 0);
    }
}

// Overwrites the rules that the table names; a missing field keeps its current value. Many values
// are scaled on the way in, so the members are not in the units of the data file.
void BaseParticleSystem::LoadData(LuaObject& table, const std::string& file)
{
    LuaStackGuard guard(table.GetState());
    float value = 0;
    if (ReadReal(table, "PartSysStartTime", value))
        mStartTime = value * 0.1f;
    if (ReadReal(table, "PartSysLifeTime", value))
        mSysLifeTime = value * 0.1f;
    if (ReadReal(table, "Loop", value))
        mLoop = value > 0;
    {
        LuaObject quota = table.GetField("ParticlesQuota");
        if (quota.IsNumber()) {
            unsigned n = QuotaFrom(quota.GetDouble());
            // Clamped before Reserve, so an oversized quota does not take the memory first.
            if (n > DataLimits::kMaxParticlesQuota) {
                n = DataLimits::kMaxParticlesQuota;
                DataLimits::LogClamped(file, "ParticlesQuota", n);
            }
            Reserve(n);
        }
    }
    if (ReadReal(table, "PerSecond", value))
        mPerSecond = value;
    {
        LuaObject spread = table.GetField("RandPos");
        float x = 0, y = 0;
        if (spread.IsTable() && spread.GetFloats2(x, y)) {
            mRandPosX = x;
            mRandPosY = y;
        }
    }
    if (ReadReal(table, "LifeTime", value))
        mLifeTime = value / 100;
    // Tested even when the table has no LifeTime, so it covers the value already held.
    if (mLifeTime == 0)
        RV_ERROR(file + " ,LifeTime=0");
    if (ReadReal(table, "RandLifeTime", value))
        mRandLifeTime = value / 100;
    if (ReadReal(table, "Direction", value))
        mDirection = value;
    if (ReadReal(table, "RandDirection", value))
        mRandDirection = value * 0.1f;
    if (ReadReal(table, "Velocity", value))
        mVelocity = value;
    if (ReadReal(table, "RandVelocity", value))
        mRandVelocity = value;
    if (ReadReal(table, "Gravity", value))
        mGravity = value * 0.5f;
    if (ReadReal(table, "RandGravity", value))
        mRandGravity = value * 0.5f;
    if (ReadReal(table, "GravityDirection", value))
        mGravityDirection = value;
    if (ReadReal(table, "Spin", value))
        mSpin = value * 0.1f;
    if (ReadReal(table, "RandSpin", value))
        mRandSpin = value * 0.1f;
    if (ReadReal(table, "MoveParticles", value))
        mMoveParticles = value > 0;
    if (ReadReal(table, "SpinDirection", value))
        mSpinDirection = value > 0;

    {
        LuaObject list = table.GetField("SizeList");
        if (list.IsTable()) {
            // A SizeList replaces the earlier keys: the last index returns to 0, and key 0 becomes
            // full size in case no entry can be read.
            mLastSizeKey = 0;
            mSizeKeys[0] = { 0, 1, 1 };
            unsigned n = 0;
            ForEachTable(list, [this, &n](LuaObject& entry) {
                float w = 0, h = 0, t = 0;
                // An unreadable entry takes no slot; `n` counts the good ones, so the keys stay
                // without gaps.
                if (!entry.GetFloats3(w, h, t))
                    return;
                SetSizeKey(n, Vector2(w, h), t);
                ++n;
            });
        }
    }
    {
        LuaObject list = table.GetField("ColourList");
        if (list.IsTable()) {
            // The same scheme as for sizes, with white at full alpha as the fallback key.
            mLastColourKey = 0;
            mColourKeys[0] = { 100, 1, 1, 1, 1 };
            unsigned n = 0;
            ForEachTable(list, [this, &n](LuaObject& entry) {
                float r = 0, g = 0, b = 0, a = 0, t = 0;
                if (!entry.GetFloats5(r, g, b, a, t))
                    return;
                SetColourKey(n, Colour(r, g, b, a), t);
                ++n;
            });
        }
    }
    {
        LuaObject path = table.GetField("Moveable");
        if (path.IsTable())
            mMoveable.LoadData(path);
    }
}

// ---- ParticleSystem ----

ParticleSystem::ParticleSystem(const std::string& file, const std::string& table)
{
    // When a constructor throws, the destructor does not run, so the emitters must be freed here.
    try {
        Load(file, table);
    } catch (...) {
        // A report intercepted by a test unwinds here; the emitters made so far go.
        Clear();
        throw;
    }
}

ParticleSystem::~ParticleSystem()
{
    // Drops the spares made from this system before it goes. For a running copy there is normally
    // no entry, and the call does nothing.
    if (ParticleManager* particles = ParticleManager::getSingletonPtr())
        particles->ForgetPattern(this);
    Clear();
}

void ParticleSystem::Load(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.DoFile(file);
    LuaObject effect = script.GetGlobal(table);
    if (!effect.IsTable()) {
        RV_ERROR(file + " not found: " + table + " (ParticleSystem::ParticleSystem)");
        return;
    }
    // Every emitter's pool is updated and drawn each frame: the effect's total is held too.
    std::size_t particles = 0;
    bool full = false;
    ForEachTable(effect, [this, &file, &table, &particles, &full](LuaObject& entry) {
        // Once one emitter has gone over the total, all later entries are ignored, even those that
        // would still fit.
        if (full)
            return;
        LuaObject spriteTable = entry.GetField("Sprite");
        if (!spriteTable.IsTable()) {
            LogSkipped(file, table);
            return;
        }
        AnimatedSprite* sprite = SpriteManager::getSingleton().CreateAnimatedSpriteFromLua(spriteTable);
        auto* emitter = new BaseParticleSystem(sprite);
        // Listed before its data is read, so a report while reading still gives it back.
        mEmitters.push_back(emitter);
        // The emitter starts where its sprite's table placed the sprite.
        emitter->mPosX = sprite->mX;
        emitter->mPosY = sprite->mY;
        emitter->LoadData(entry, file);
        if (particles + emitter->GetPoolSize() > DataLimits::kMaxParticlesPerEffect) {
            full = true;
            // The emitter was listed last, so pop_back removes exactly this one, and mEmitters
            // holds no deleted pointer for Clear to meet.
            mEmitters.pop_back();
            delete emitter;
            DataLimits::LogClamped(file, table + " particles", particles);
            return;
        }
        particles += emitter->GetPoolSize();
    }, table.c_str());
}

BaseParticleSystem* ParticleSystem::AddEmitter(const std::string& image)
{
    // A sprite with no image of its own copies as an untextured one, without a failed load.
    AnimatedSprite* sprite = SpriteManager::getSingleton().CreateAnimatedSprite(image.empty() ? "empty" : image);
    auto* emitter = new BaseParticleSystem(sprite);
    mEmitters.push_back(emitter);
    return emitter;
}

void ParticleSystem::Clear()
{
    for (BaseParticleSystem* emitter : mEmitters)
        delete emitter;
    mEmitters.clear();
}

BaseParticleSystem* ParticleSystem::GetBaseParticleSystem(unsigned index)
{
    if (index >= mEmitters.size()) {
        RV_ERROR("index>size (ParticleSystem::GetBaseParticleSystem)");
        return nullptr;
    }
    return mEmitters[index];
}

void ParticleSystem::Update(float dt)
{
    mTime += dt;
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->Update(dt, mTime);
}

// Live particles disappear at once and the emitters become active again, including those that had
// finished or were stopped.
void ParticleSystem::Restart()
{
    mTime = 0;
    for (BaseParticleSystem* emitter : mEmitters) {
        emitter->Reset();
        emitter->mActive = 1;
    }
}

// Takes effect at once: inactive emitters are neither updated nor drawn, so live particles
// disappear too. To let them play out, use SetLoop(false), which ends emission once the system's
// lifetime is over.
void ParticleSystem::Stop()
{
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->mActive = 0;
}

void ParticleSystem::SetLoop(bool loop)
{
    for (BaseParticleSystem* emitter : mEmitters)
        emitter->mLoop = loop ? 1 : 0;
}

void ParticleSystem::SetPosition(const Vector2& position)
{
    for (BaseParticleSystem* emitter : mEmitters) {
        // These emitters take their live particles along and land on whole units; for the others
        // just particles born later start at the new place.
        if (emitter->mMoveParticles) {
            emitter->Move(int(position.x), int(position.y));
        } else {
            emitter->mPosX = position.x;
            emitter->mPosY = position.y;
        }
    }
}

// Emitters are appended, so `copy` is expected to have none yet. Live particles are not copied,
// and mPattern is left for the caller to set.
void ParticleSystem::CreateInstance(ParticleSystem* copy)
{
    if (copy == nullptr || copy == this)
        return;
    copy->mTime = mTime;
    for (const BaseParticleSystem* from : mEmitters) {
        BaseParticleSystem* to = copy->AddEmitter(from->mSprite != nullptr ? from->mSprite->mImageName : "");
        if (from->mSprite != nullptr)
            to->mSprite->CopyFrom(*from->mSprite);
        to->Reserve(unsigned(from->mPool.size()));
        to->CopyRules(*from);
    }
}

bool ParticleSystem::RefillInstance(ParticleSystem& copy)
{
    // Every check comes before the first change, so a false return leaves the copy as it was and
    // the caller can discard it.
    if (&copy == this || copy.mEmitters.size() != mEmitters.size())
        return false;
    for (std::size_t n = 0; n < mEmitters.size(); ++n) {
        const BaseParticleSystem* from = mEmitters[n];
        const AnimatedSprite* sprite = copy.mEmitters[n]->mSprite;
        const char* image = from->mSprite != nullptr ? from->mSprite->mImageName.c_str() : "";
        // Pool sizes must match exactly, because Reserve cannot shrink a pool.
        if (sprite == nullptr || sprite->mImageName != image || copy.mEmitters[n]->mPool.size() != from->mPool.size())
            return false;
        // A sprite that names an image but has no texture is refused, so the caller builds a new
        // copy instead.
        if (*image != '\0' && sprite->GetTexture() == nullptr)
            return false;
    }
    copy.mTime = mTime;
    for (std::size_t n = 0; n < mEmitters.size(); ++n) {
        const BaseParticleSystem* from = mEmitters[n];
        BaseParticleSystem* to = copy.mEmitters[n];
        AnimatedSprite* sprite = to->mSprite;
        // The sprite as it was made: the rectangle of its whole texture (none when untextured)
        // and the vertices placed from it, then the template's look as CreateInstance copies it.
        const Texture* texture = sprite->GetTexture();
        sprite->mSrcRect = texture != nullptr ? Rect(0, 0, texture->GetWidth(), texture->GetHeight()) : Rect();
        sprite->InitVertices();
        sprite->mX = 0;
        sprite->mY = 0;
        sprite->mColour = Colour();
        if (from->mSprite != nullptr)
            sprite->CopyFrom(*from->mSprite);
        // The spare still holds the particles of its last run; blanking them makes it start like a
        // new copy.
        to->ClearPool();
        to->CopyRules(*from);
    }
    return true;
}

// Also false for a system without emitters, so UpdateList retires such a copy at the first call.
bool ParticleSystem::IsActive() const
{
    for (const BaseParticleSystem* emitter : mEmitters)
        if (emitter->mActive)
            return true;
    return false;
}

std::size_t ParticleSystem::GetLiveCount() const
{
    std::size_t count = 0;
    for (const BaseParticleSystem* emitter : mEmitters)
        count += emitter->GetLiveCount();
    return count;
}

} // namespace Ravelin
