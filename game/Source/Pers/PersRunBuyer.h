#pragma once
// The walking customer of a level. It walks from the buyers' entrance arrow to the last place of
// the shop's queue, moves up place by place, steps up to the counter when the hero is free, is
// served (catches the goods thrown, or is refused and leaves angry) and walks out through the
// exit arrow. A kind that refuses ropes or ladders turns back at the first such step. Six kinds
// stop once on the way to do something of their own, and a click hurries them. The thought
// bubble shows the goods wanted with "reserved / wanted" digits.
#include "Game/PathFinder.h"
#include "Pers/PersRun.h"

#include <cstdint>
#include <string>

namespace Ravelin {
class AnimatedSprite;
}
class EntityShop;
class PersAnimatedManager;

class PersRunBuyer : public PersRun {
public:
    static constexpr Ravelin::Real kWalkFactor = 2.0f;
    static constexpr std::int32_t kMonsterSet = 153;
    // The record after the walker's: the fixed tail (the monster's and the stops' come first).
    static constexpr std::size_t kTailSize = 37;
    // The professor's frame after which his particle effect starts.
    static constexpr std::uint16_t kProfessorEffectFrame = 18;

    // What differs by kind.
    struct Kind {
        std::uint8_t code;
        const char* list;  // the animation set's list file
        const char* voice; // "young_male", ...; null: no voice
        std::int32_t wanted;
        std::uint8_t climbLimit;
        bool idleStop;
        Ravelin::Vector2 finger;
    };
    // The kind of a code, null outside 139..152.
    static const Kind* FindKind(std::uint8_t code);
    // The bubble frame of a dream value and back; false for a value or frame not in the table.
    static bool DreamToFrame(std::int32_t dream, std::int32_t& frame);
    static bool FrameToDream(std::int32_t frame, std::int32_t& dream);

    explicit PersRunBuyer(std::uint8_t buyerType);
    ~PersRunBuyer() override;

    // False while the professor plays "extra".
    bool OnHover(const Ravelin::Vector2& point) override;
    // The base click, then the voice; a sleeper asleep does not wake, a buyer at its stop hurries on.
    bool OnClick() override;
    // The number and finger sprites, the kind's set and carried-goods table (the professor's
    // monster too), then the walker's load, standing.
    void Load() override;
    void Reset() override;
    void SetActive(bool on) override;
    void SetFrameIndexDream(std::int32_t value) override;
    std::int32_t GetFrameIndexDream() const override;
    // "1" while carrying; an angry buyer's "run" is "run2".
    const char* AnimSuffix(const std::string& name) const override;
    // The walker's form, then a refused rope or ladder step shows the refusal bubble.
    void PlayAnimation(const std::string& name, std::uint8_t direction) override;
    // 0 to the queue, 1 catches the goods, 2 refused.
    void OnCommand(std::int32_t command) override;
    // A waiting buyer turns now and then.
    void PlayIdle(Ravelin::Real dt) override;
    bool EndAnimation() override;
    bool Update(Ravelin::Real dt) override;
    void DrawDream() override;
    void Draw() override;
    void EndPathAnimation(std::int32_t i, std::int32_t j) override;

    void Save(SaveWriter& file) override;
    // Nothing changes unless the whole tail is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;

    void BuyerClickSound();
    void BuyerAnglySound();
    // Chooses where on the current path a kind that stops does so.
    void PlanIdleStops();
    Ravelin::Vector2 GetFingerOffset() const;

    // The current animation's name, empty without one.
    const std::string& Playing() const;
    bool PlaysExtra() const;

    Ravelin::SafeVector<IJ> mIdleCandidates { "PersRunBuyer::mIdleCandidates" };
    Ravelin::Real mBlinkDelay = 1.0f;
    Ravelin::Real mBlinkPhase = 0;
    Ravelin::AnimatedSprite* mDreamNumSprite = nullptr;   // owned by SpriteManager
    Ravelin::AnimatedSprite* mDreamCountSprite = nullptr; // owned by SpriteManager
    Ravelin::SafeVector<IJ> mIdleStops { "PersRunBuyer::mIdleStops" };
    std::int32_t mBuyerId = 0;
    std::int32_t mSavedDream = 0;
    std::int32_t mQueuePlace = -1;
    Ravelin::Real mSavedSpeed = kWalkFactor;
    Ravelin::Real mSleepTimer = -5.0f;
    PersAnimatedManager* mMonster = nullptr; // owned; the professor's only
    Ravelin::Vector2 mMonsterPos;
    Ravelin::AnimatedSprite* mFingerSprite = nullptr; // owned by SpriteManager
    Ravelin::Real mFingerFrame = 0;
    // mWantedCount is the base's: the shop reads it through any character.
    std::uint8_t mClimbLimit = 0;
    std::uint16_t mReturnCount = 0;
    std::uint8_t mReturnCounted = 0;
    std::int32_t mDreamBeforeClimb = -1;
    std::uint8_t mProfessorEffectDone = 0;

private:
    void PlayVoice(const char* prefix, const char* where);
    void ReleaseReservations();
    // Walks to the access point of the arrow of that type; false (staying) without one.
    bool GoToArrow(std::uint8_t type);
    void StartProfessorExtra();
    void UpdateMonster(Ravelin::Real dt);
    void MirrorMonster();
};
