#pragma once
// The flying worker of the roaster, the confectionery and the sandwich, dough and fried-potato
// buildings. She flies on cubic curves between her building and the storehouse (bulging
// upwards, or sideways for a vertical flight), carries both raw goods of her building's product
// in and the product back, and while she waits she hovers, bobbing and flapping her wings. Her
// building drives her: it sends her with GoTo, lets her idle and orders her out with command 0.
#include "Pers/Pers.h"
#include "util/SafeVector.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
class ParticleSystem;
}
class EntityBuilding;
class EntityStorehouse;

class PersFairy : public Pers {
public:
    static constexpr std::int32_t kSet = 134;
    static constexpr std::size_t kRecordSize = 27;
    // The speeds of a bought fairy: pixels per second of flight by upgrade level.
    static constexpr Ravelin::Real kFlightSpeed = 90;
    static constexpr Ravelin::Real kUnboughtSpeed = 35;
    // The building decides her next job at its next update.
    static constexpr Ravelin::Real kDecideNow = 21335;
    static constexpr Ravelin::Real kComplainEvery = 10;

    // A building's row of the fairy tables.
    struct Kind {
        std::uint8_t building;
        const char* list;
        const char* wings;
        GoodsType second; // the second raw good; the first and the product are the building's
        int inKeys;  // "in_fairy1"'s frames of the door table
        int outKeys; // "out_fairy"'s
    };
    static const Kind* FindKind(std::uint8_t building);

    explicit PersFairy(std::uint8_t buildingType);
    ~PersFairy() override;

    void Load() override;
    void SetActive(bool on) override;
    bool ShowUpgradeEffect() override;
    // Hovers at the cell's point (32 right of the cell's corner, 32 above it) and arrives there.
    void SetIJ(std::int32_t i, std::int32_t j) override;
    void GetIJ(std::int32_t& i, std::int32_t& j) const override;
    bool IsBusy() const override { return mBusy != 0 || mFlying != 0; }
    // "2" carrying both raw goods, "1" carrying one thing.
    const char* AnimSuffix(const std::string& name) const override;
    // A flight to the target's point. A flight that cannot fly (to where she hovers, or a
    // curve under a pixel long) lands at her next update without moving.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    // 0: out of the building, once the bob cycle is over.
    void OnCommand(std::int32_t command) override;
    void PlayIdle(Ravelin::Real dt) override;
    bool EndAnimation() override;
    bool Update(Ravelin::Real dt) override;
    void Draw() override;

    // The character's record, then the flight, the hover and the curve's four points. A
    // damaged one fails the reader.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    // The end of a flight (and of SetIJ): what she does where she is.
    void Arrive();
    // The point on the current curve.
    Ravelin::Vector2 CurvePoint(Ravelin::Real t) const;
    // Where the door table's row of the current animation says the door is: 1 open, 0 closed,
    // -1 leave it.
    int DoorByFrame() const;

    Ravelin::SafeVector<Ravelin::Vector2> mControlPoints { "PersFairy::mControlPoints" };
    Ravelin::Real mT = 0;
    Ravelin::Real mFlySpeed = 0;
    std::uint8_t mFlying = 0;
    Ravelin::Vector2 mRestPos;
    Ravelin::ParticleSystem* mMagicEffect = nullptr;                                // ParticleManager's
    Ravelin::SafeVector<Ravelin::AnimatedSprite*> mWings { "PersFairy::mWings" }; // SpriteManager's
    Ravelin::Real mWingPhase = 0;
    std::int32_t mBodyBone = -1;
    std::int32_t mDoorState = 0; // 0 none, 1 go in, 2 come out
    std::uint8_t mTwoGoods = 0;
    std::uint8_t mIdlePlaying = 0;
    Ravelin::Real mComplainTimer = 0;

private:
    EntityBuilding* Building() const;
    void FaceDoor();
    // A flight that lands at the next update where it stands.
    void LandInPlace(const Ravelin::Vector2& at);
};
