#pragma once
// The thief: released by the schedule, it runs in, hides in a bush, then walks from one steal
// target to the next and steals there. Quick clicks close a cage around it (the cage opens
// again one frame a second); closed, the thief leaves the field and drops a bag of money.
#include "Pers/PersRun.h"
#include "util/SafeVector.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
}

// The cage drawn around a thief: three sprites in front and three behind, one pair per cage
// level, and how far it is closed, in frames of the front sprite.
class ThiefCage {
public:
    static constexpr int kLevels = 3;

    ThiefCage() = default;
    // The six sprites go back to the sprite manager.
    ~ThiefCage();
    ThiefCage(const ThiefCage&) = delete;
    ThiefCage& operator=(const ThiefCage&) = delete;

    void LoadSprites(const char* file);
    // Open, and the cage level read again from the price table.
    void Reset();
    // True when the cage is closed by this much more.
    bool Tighten(Ravelin::Real amount);
    void DrawBack(const Ravelin::Vector2& at) const;
    void DrawFront(const Ravelin::Vector2& at) const;
    // Frames of the current level's front sprite (0 without one).
    std::size_t FrameCount() const;

    // One level for every thief: that of the map shop's cage entry, clamped to the sprites.
    static int sLevel;

    Ravelin::SafeVector<Ravelin::AnimatedSprite*> mFront { "ThiefCage::mFront" }; // owned by SpriteManager
    Ravelin::SafeVector<Ravelin::AnimatedSprite*> mBack { "ThiefCage::mBack" };   // owned by SpriteManager
    Ravelin::Real mProgress = 0;

private:
    static void DrawLevel(const Ravelin::SafeVector<Ravelin::AnimatedSprite*>& sprites, const Ravelin::Vector2& at,
        Ravelin::Real progress);
};

class PersRunThief : public PersRun {
public:
    static constexpr std::int32_t kSet = 136;
    static constexpr std::uint8_t kCageCode = 138;
    static constexpr Ravelin::Real kClickTighten = 0.7f;
    static constexpr std::size_t kRecordSize = 6;

    PersRunThief();
    ~PersRunThief() override;

    // Nothing while hidden: running in, in the bush, trembling.
    bool OnHover(const Ravelin::Vector2& point) override;
    bool OnClick() override;
    void Load() override;
    void Reset() override;
    void SetActive(bool on) override;
    bool EndAnimation() override;
    bool Update(Ravelin::Real dt) override;
    void Draw() override;
    void EndPathAnimation(std::int32_t i, std::int32_t j) override;

    // The walker's record, then hidden, slot and cage progress; a damaged one fails the reader.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    // Draws a target from the schedule's pool and walks to its steal place.
    void ChooseTarget();
    // A click's turn of the cage; caught when it closes.
    void CloseCage();

    std::uint8_t mHidden = 1;
    std::uint8_t mStealSlot = 0;
    ThiefCage* mCage = nullptr; // owned
};
