#pragma once
// Small decorations that fly from one landing point to another with a sideways sway, land, sit a
// while and take off again: the butterflies of the map and of the main menu. A sitting body
// takes off at once when the mouse touches it, if its owner allows it.
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

namespace Ravelin {
class AnimatedSprite;
class LuaObject;
} // namespace Ravelin

class FlyBody;

// What a screen keeps of its bodies: the bodies (deleted with FlyBody::ClearList) and whether
// the mouse may startle them. Every body points back to its list.
struct FlyBodyList {
    Ravelin::SafeVector<FlyBody*> mBodies;
    std::uint8_t mInteractive = 0;
};

// One landing point: logical pixels and the size factor of a body sitting there.
struct Vector3 {
    Ravelin::Real x = 0;
    Ravelin::Real y = 0;
    Ravelin::Real z = 0;

    Vector3() = default;
    Vector3(Ravelin::Real x_, Ravelin::Real y_, Ravelin::Real z_) : x(x_), y(y_), z(z_) {}
};

class FlyBody {
public:
    using Real = Ravelin::Real;

    enum State : int { FLYING = 0, LANDING = 1, SITTING = 2, TAKING_OFF = 3 };

    explicit FlyBody(FlyBodyList* list = nullptr);
    virtual ~FlyBody();
    FlyBody(const FlyBody&) = delete;
    FlyBody& operator=(const FlyBody&) = delete;

    // One new body in `list` from the global tables of the file, then a first leg for every
    // body of the list (stopping at the first that has no points).
    static void LoadList(FlyBodyList& list, const std::string& luaFile, const std::string& bodyTable,
        const std::string& pathTable, Real baseScale);
    // Look, flight values and frame lists from a body table.
    void Load(Ravelin::LuaObject& table);
    // The next target; with reset from the first point. False without points.
    bool NextLeg(bool reset);
    // False, and nothing happens, without points.
    bool Update(Real dt);
    bool IsMouseOver() const;
    static void Draw(FlyBodyList& list);
    static void ClearList(FlyBodyList& list);
    // A point with exactly this x and y (z is not compared).
    bool HasPoint(Real x, Real y) const;

    // The steps of Update, in this order.
    void Step();
    void Place();
    void ChooseFrame();

    FlyBodyList* mList = nullptr;
    Ravelin::AnimatedSprite* mSprite = nullptr; // owned by SpriteManager
    std::uint16_t mFrame = 0;
    Real mBaseScale = 1;
    Real mScale = 1;
    Ravelin::SafeVector<Vector3> mPoints { "FlyBody::mPoints" };
    Ravelin::SafeVector<std::uint16_t> mFramesFly { "FlyBody::mFramesFly" };
    Ravelin::SafeVector<std::uint16_t> mFramesLanding { "FlyBody::mFramesLanding" };
    Ravelin::SafeVector<std::uint16_t> mFramesSit { "FlyBody::mFramesSit" };
    Ravelin::SafeVector<std::uint16_t> mFramesOff { "FlyBody::mFramesOff" };
    int mState = FLYING;
    std::uint16_t mFrom = 0;
    std::uint16_t mTo = 0;
    Real mTime = 0;
    Real mDuration = 0;
    Ravelin::Vector2 mPos;
    // A body whose table is missing still needs a sane flight: these are the table's defaults.
    Real mLandingHeight = 20;
    Real mSpeed = 0;
    Real mAmplitude = 0;
    Real mWaveRate = 0;
    Real mBaseWaveRate = 2;

    // Below this the flight would take forever (or divide by zero); a spread as wide as the
    // speed itself lands here.
    static constexpr Real kMinSpeed = 1;

private:
    // Leaves `from` for the state after it.
    void ChangeState();
    // The sway rate of this flight, so that it holds whole periods.
    void AdjustWave();
};
