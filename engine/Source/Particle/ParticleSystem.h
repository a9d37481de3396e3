#pragma once
#include "Util/Moveable.h"
#include "Util/Types.h"

#include <cstdint>
#include <list>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

namespace Ravelin {

class AnimatedSprite;
class LuaObject;

// One particle. Every field is set when it is emitted.
struct Particle {
    float mX = 0, mY = 0;
    float mLife = 0; // seconds left
    float mVX = 0, mVY = 0;
    float mAX = 0, mAY = 0;
    float mWidth = 0, mHeight = 0; // factors of the sprite's size
    float mSizeRate = 0;           // keys per second
    float mSizePos = 0;
    float mR = 1, mG = 1, mB = 1, mA = 1;
    float mColourRate = 0;
    float mColourPos = 0;
    float mAngle = 0;     // radians
    float mSpinRate = 0;  // radians per second
    float mFramePos = 0;
    float mFrameRate = 0; // frames per second
};

struct ParticleSizeKey {
    float mTime = 0;
    float mWidth = 0;
    float mHeight = 0;
};

struct ParticleColourKey {
    float mTime = 0;
    float mR = 1, mG = 1, mB = 1, mA = 1;
};

// a when b <= a, else uniform in [a, b] from the engine's 15-bit generator.
float RandomFloat(float a, float b);

// One emitter: an animated sprite, a fixed pool of particles and the rules that emit, move,
// age and draw them.
class BaseParticleSystem {
public:
    static constexpr unsigned kMaxKeys = 7;
    // The particle life that never ages.
    static constexpr float kEndless = -1.0f;

    // Takes the sprite (made through the sprite manager) and gives it back when deleted.
    explicit BaseParticleSystem(AnimatedSprite* sprite);
    ~BaseParticleSystem();
    BaseParticleSystem(const BaseParticleSystem&) = delete;
    BaseParticleSystem& operator=(const BaseParticleSystem&) = delete;

    // Grows the pool (and the free queue) to `count`; it never shrinks.
    void Reserve(unsigned count);
    // Every live particle back to the free queue; the path starts over.
    void Reset();
    // The pool as Reserve left it: no live particle, every particle at its defaults and the
    // free queue in pool order.
    void ClearPool();
    // Every emission rule, key and the path from `from`; active again.
    void CopyRules(const BaseParticleSystem& from);
    // Moves the emitter and its live particles by the same amount.
    void Move(int x, int y);
    void FreeParticles();

    void Update(float dt, float time);
    void Draw(const Vector2& offset);

    // key n = {time / 100, width / 100, height / 100}; n above 6 is dropped.
    void SetSizeKey(unsigned n, const Vector2& size, float time);
    // key n = {time / 100, r, g, b, a}; n above 6 is dropped.
    void SetColourKey(unsigned n, const Colour& colour, float time);

    std::size_t GetLiveCount() const { return mLive.size(); }
    std::size_t GetFreeCount() const { return mFree.size(); }
    std::size_t GetPoolSize() const { return mPool.size(); }
    const std::pmr::list<Particle*>& GetLive() const { return mLive; }
    AnimatedSprite* GetSprite() const { return mSprite; }
    bool IsActive() const { return mActive != 0; }

    // Reads one emitter table except its "Sprite" (already made); `file` names the data in
    // reports.
    void LoadData(LuaObject& table, const std::string& file);

    // A particle moves between the live and the free list by splicing its list node, so
    // emitting and dying take no memory once the pool is reserved; the nodes come from the
    // emitter's own buffer and the particles in one block each Reserve.
    std::pmr::monotonic_buffer_resource mNodes;
    std::pmr::list<Particle*> mLive { &mNodes };
    std::vector<Particle*> mPool;
    std::pmr::list<Particle*> mFree { &mNodes };
    std::vector<std::unique_ptr<Particle[]>> mBlocks;
    AnimatedSprite* mSprite = nullptr;
    float mPosX = 400, mPosY = 300;
    float mRandPosX = 0, mRandPosY = 0;
    float mSysLifeTime = 0;
    float mStartTime = 0;
    std::uint8_t mLoop = 0;
    float mRemainder = 0;
    float mLifeTime = 2;
    float mRandLifeTime = 0;
    float mPerSecond = 10;
    float mDirection = 0;     // degrees from straight down towards the right
    float mRandDirection = 1; // radians
    float mVelocity = 0;
    float mRandVelocity = 0;
    float mGravityDirection = 0;
    float mGravity = 0;
    float mRandGravity = 0;
    ParticleSizeKey mSizeKeys[kMaxKeys] { { 0, 1, 1 } };
    std::uint32_t mLastSizeKey = 0;
    ParticleColourKey mColourKeys[kMaxKeys] { { 100, 1, 1, 1, 1 } };
    std::uint32_t mLastColourKey = 0;
    float mSpin = 0;
    float mRandSpin = 0;
    std::uint8_t mSpinDirection = 0;
    Moveable mMoveable;
    std::uint8_t mMoveParticles = 0;
    std::uint8_t mActive = 1;

private:
    // False when the particle cannot live (its life left is not above 0).
    bool Emit(Particle& p);
    void StepParticle(Particle& p, float dt);
};

// A group of emitters sharing one clock.
class ParticleSystem {
public:
    // An empty system: no emitters, time 0 (a copy is filled through CreateInstance).
    ParticleSystem() = default;
    // Reads a .particle file: every table value of the global `table` is one emitter.
    ParticleSystem(const std::string& file, const std::string& table);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    BaseParticleSystem* AddEmitter(const std::string& image);
    void Clear();
    BaseParticleSystem* GetBaseParticleSystem(unsigned index);
    std::size_t GetEmitterCount() const { return mEmitters.size(); }
    void Update(float dt);
    void Restart();
    void Stop();
    void SetLoop(bool loop);
    void SetPosition(const Vector2& position);
    // Fills `copy` with one new emitter per emitter here: own sprite and pool, every
    // parameter and key, and the path.
    void CreateInstance(ParticleSystem* copy);
    // Makes a finished copy of this system (or of one like it) what CreateInstance would make
    // of an empty one, keeping its emitters, sprites and pools. False, `copy` untouched, when
    // they do not match (emitter count, images, pool sizes) or a sprite has no texture (a new
    // one would log its failed load again).
    bool RefillInstance(ParticleSystem& copy);

    // True while at least one emitter is active.
    bool IsActive() const;
    std::size_t GetLiveCount() const;

    std::vector<BaseParticleSystem*> mEmitters;
    float mTime = 0;
    // The template a running copy was started from (set by the particle manager).
    const ParticleSystem* mPattern = nullptr;

private:
    void Load(const std::string& file, const std::string& table);
};

} // namespace Ravelin
