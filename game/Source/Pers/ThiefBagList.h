#pragma once
// The bags caught thieves drop: the level child "ThiefBagList", the level's first clickable
// (type 137). A bag is thrown up, falls to the ground, plays its landing, lies there 5 s
// (blinking in the last two) and vanishes; clicked in the air it pays 75, landed 50.
#include "Entity/Clickable.h"
#include "Game/Blank.h"
#include "Game/SaveLoad.h"

#include <cstdint>
#include <list>

namespace Ravelin {
class AnimatedSprite;
}
class GameField;

struct ThiefBag {
    static constexpr Ravelin::Real kLanded = -999999;

    std::uint8_t mHover = 0;
    Ravelin::Real mSpeed = 0; // pixels per second, down positive; kLanded once on the ground
    Ravelin::Real mX = 0;     // the picture's top-left corner
    Ravelin::Real mY = 0;
    Ravelin::Real mFrame = 0; // position in the landing sequence
    Ravelin::Real mLife = 0;  // seconds since the landing sequence ended

    bool Landed() const { return mSpeed == kLanded; }
};

class ThiefBagList : public Blank, public Clickable, public Saveable {
public:
    static constexpr std::uint8_t kType = 137;
    static constexpr Ravelin::Real kGravity = 900;
    static constexpr Ravelin::Real kThrowSpeed = -420;
    static constexpr Ravelin::Real kMaxStep = 23;
    static constexpr Ravelin::Real kFootOffset = 46;
    static constexpr Ravelin::Real kLifeTime = 5;
    static constexpr Ravelin::Real kBlinkFrom = 3;
    static constexpr std::int32_t kLandedMoney = 50;
    static constexpr std::int32_t kAirMoney = 75;
    static constexpr std::size_t kBagBytes = 21;

    // Looks up the level's field and registers its record with the level's SaveLoadManager.
    ThiefBagList();
    ~ThiefBagList() override;

    // The level child's load and the saved record's, side by side.
    using Saveable::Load;
    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real dt) override;
    void Draw() override;

    void ResetHover() override;
    void ChangeGui() override {}
    void OnGuiEvent() override {}
    // True while a bag lies under the point, so what lies beneath is not hovered too.
    bool OnHover(const Ravelin::Vector2& point) override;
    // Collects every hovered bag; false, so the selection stays as it is.
    bool OnClick() override;

    // A bag thrown up from a caught thief's feet.
    void AddBag(Ravelin::Real x, Ravelin::Real y);

    void Save(SaveWriter& file) override;
    // A damaged record fails the reader and keeps the bags as they were.
    void Load(SaveReader& file) override;

    std::list<ThiefBag> mBags;
    Ravelin::AnimatedSprite* mBagSprite = nullptr; // owned by SpriteManager
    std::int32_t mLastFrame = 12;                  // last index of the landing sequence
    GameField* mGameField = nullptr;

private:
    // The picture for a sequence position, or -1 without frames.
    int Picture(Ravelin::Real frame) const;
};
