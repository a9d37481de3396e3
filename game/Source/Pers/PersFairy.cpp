/*
 * Drives a flying carrier through flags that several methods share: mFlying selects curve flight
 * or hovering, mBusy marks her as occupied, and mDoorState holds a door animation back until her
 * bob is at rest height. GoTo builds a curve, Update advances it and calls Arrive at its end,
 * Arrive exchanges goods or asks for the way in, and EndAnimation takes the next step. mT has two
 * meanings, the curve's parameter in flight and the bob's angle in hover, so a change between them
 * must leave it at a value that suits both. Save and Load carry this state, so a restored fairy
 * can go on in mid-flight.
 */
#include "Pers/PersFairy.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityType.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

using Ravelin::Real;
using Ravelin::Vector2;

namespace {

constexpr Real kPi = std::numbers::pi_v<Real>;
constexpr std::int32_t kWaitDream = 7;
// How far beyond the field a flight's curve may bend.
constexpr Real kCurveMargin = 1024;

// The first set, every fairy's, and one row per building: list, wings, second raw good, door
// frames. The first raw good and the product are the building's own (BuildingIngredient,
// BuildingProduct), shared with the boys.
constexpr const char* kCommonList = "fairy_normal_list.lua";
constexpr const char* kCommonWings = "fairy_normal_wings.lua";
// The building codes here are the ones for which PersManager::CreatePers makes a fairy, so a new
// fairy building needs an entry in both places. Without a row she has no second set, never goes in
// at a door and picks up no goods.
constexpr PersFairy::Kind kKinds[] = {
    { 38, "fairy_roaster_list.lua", "fairy_roaster_wings.lua", 95, 13, 10 },
    { 42, "fairy_confectionery_list.lua", "fairy_confectionery_wings.lua", 118, 13, 15 },
    { 54, "fairy_sandwich_list.lua", "fairy_sandwich_wings.lua", 104, 13, 14 },
    { 58, "fairy_dough_list.lua", "fairy_dough_wings.lua", 113, 11, 10 },
    { 66, "fairy_friedpotatoes_list.lua", "fairy_friedpotatoes_wings.lua", 95, 11, 10 },
};

Vector2 Plus(const Vector2& a, const Vector2& b)
{
    return Vector2(a.x + b.x, a.y + b.y);
}

Vector2 Minus(const Vector2& a, const Vector2& b)
{
    return Vector2(a.x - b.x, a.y - b.y);
}

Real Length(const Vector2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A zero vector comes back as zero instead of dividing by its length. GoTo counts on this: when
// start and end coincide, the curve gets no sideways offset.
Vector2 Unit(const Vector2& v)
{
    const Real length = Length(v);
    return length > 0 ? Vector2(v.x / length, v.y / length) : Vector2(0, 0);
}

// The point a fairy hovers at over a cell.
Vector2 CellPoint(std::int32_t i, std::int32_t j)
{
    return Vector2(Real(i) * gCellWidth + gFieldOriginX + 32, Real(j) * gCellHeight + gFieldOriginY - 32);
}

// Null when there is no level, no entity manager or no storehouse of the expected class.
// EndAnimation treats null like a full storehouse and lets her wait.
EntityStorehouse* Storehouse()
{
    Level* level = Level::getSingletonPtr();
    if (level == nullptr || level->mEntities == nullptr)
        return nullptr;
    return dynamic_cast<EntityStorehouse*>(level->mEntities->GetEntity(ENTITY_STOREHOUSE));
}

bool Finite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

// The result points into the static table, so it stays valid and nobody frees it. Null means the
// building has no row, which callers must test before using the second good or the frame counts.
const PersFairy::Kind* PersFairy::FindKind(std::uint8_t building)
{
    for (const Kind& kind : kKinds)
        if (kind.building == building)
            return &kind;
    return nullptr;
}

PersFairy::PersFairy(std::uint8_t buildingType)
{
    mType = PERS_FAIRY;
    // This is the code of her building, not of the fairy type. FindKind, BuildingIngredient and
    // BuildingProduct are all asked with it.
    mLevelCode = buildingType;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(PERS_FAIRY, mCost))
        GameLog("Don't find cost");
    // CurvePoint reads indices 0 to 3 without a test, and Load accepts exactly four points, so the
    // vector holds four even before her first flight.
    mControlPoints.assign(4, Vector2(0, 0));
    mWalkSpeed = kUnboughtSpeed;
}

PersFairy::~PersFairy()
{
    // The effect and the wings belong to their managers and are handed back, not deleted here. The
    // managers are fetched by pointer, so one that no longer exists is skipped.
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        particles->DeleteParticleSystem(mMagicEffect);
    mMagicEffect = nullptr;
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        for (Ravelin::AnimatedSprite* wings : mWings)
            sprites->DeleteSprite(wings);
    mWings.clear();
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
}

EntityBuilding* PersFairy::Building() const
{
    return dynamic_cast<EntityBuilding*>(mHome);
}

void PersFairy::Load()
{
    if (mMagicEffect == nullptr) {
        mMagicEffect = Ravelin::ParticleManager::getSingleton().CreateParticleSystem("char_magic.particle", "char_magic");
        if (mMagicEffect != nullptr)
            mMagicEffect->Stop();
    }
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    // Both vectors are filled once and in step, because Draw uses mAnimatedIndex, the index of the
    // set, to pick the wings. A null sprite is still pushed to keep the pairs aligned, and Draw
    // tests for it.
    if (mAnimatedList.empty()) {
        mAnimatedList.push_back(new PersAnimatedManager(kSet, &mPos, kCommonList));
        mWings.push_back(sprites.CreateAnimatedSpriteFromFile(kCommonWings, "Wings"));
        // Her building's set is the second: the one she wears from her arrival on.
        if (const Kind* kind = FindKind(mLevelCode)) {
            mAnimatedList.push_back(new PersAnimatedManager(kind->building, &mPos, kind->list));
            mWings.push_back(sprites.CreateAnimatedSpriteFromFile(kind->wings, "Wings"));
        }
    }
    Pers::Load();
    // Draw hangs the wings on this bone. If no bone is called "body" the index stays -1, and the
    // wings are drawn with zero rotation at the zero position.
    mBodyBone = -1;
    if (mCurrentAnimated != nullptr && mCurrentAnimated->mSkeleton != nullptr) {
        Ravelin::Skeleton* skeleton = mCurrentAnimated->mSkeleton;
        for (std::size_t n = 0; n < skeleton->GetBoneCount(); ++n)
            if (skeleton->GetBone(std::uint16_t(n))->mName == "body") {
                mBodyBone = std::int32_t(n);
                break;
            }
    }
    PlayAnimation("run", kKeepDirection);
    mFlying = 0;
}

void PersFairy::SetActive(bool on)
{
    Pers::SetActive(on);
    mBusy = 0;
    mT = 0;
    PlayAnimation("run", kKeepDirection);
    mFlying = 0;
    mDoorState = 0;
    // Update computes mPos from mRestPos while she hovers, so without this copy she would jump
    // back to her former resting place on the next frame.
    mRestPos = mPos;
    // A cell no real target should have, with no entity: GoTo then doesn't take the next target
    // for the one she is already at, and Arrive finds nothing to do there.
    mTarget = AccessPoint { -10, -10, nullptr };
    if (!mAnimatedList.empty())
        SetPersAnimated(0);
    // Activation replaces the unbought speed of 35 by 90. Deactivation leaves the speed as it was.
    if (on) {
        mWalkSpeed = kFlightSpeed;
        mComplainTimer = 0;
    }
    mWingPhase = 0;
}

bool PersFairy::ShowUpgradeEffect()
{
    if (!Pers::ShowUpgradeEffect())
        return false;
    // mWalkSpeed counts from the next GoTo on, while mFlySpeed changes a flight already under way.
    // It is the share of the curve flown per second, so 0.329442 means about 3 seconds for a whole
    // curve and 0.530734 about 1.9.
    if (mUpgradeLevel == 1) {
        mWalkSpeed = 130;
        mFlySpeed = 0.329442f;
    } else if (mUpgradeLevel == 2) {
        mWalkSpeed = 200;
        mFlySpeed = 0.530734f;
    }
    return true;
}

void PersFairy::SetIJ(std::int32_t i, std::int32_t j)
{
    GameLog("PersFairy::SetIJ %i,%i", i, j);
    mPos = CellPoint(i, j);
    mRestPos = mPos;
    GameLog("PersFairy::SetIJ %f,%f", double(mPos.x), double(mPos.y));
    // With the cell and her home as the target, a later GoTo to the same place counts as already
    // there. Arrive is then called directly, since no flight will end here; for a fairy with
    // mArrival set this starts her magical appearance.
    mTarget = AccessPoint { i, j, mHome };
    mFlying = 0;
    Arrive();
}

void PersFairy::GetIJ(std::int32_t& i, std::int32_t& j) const
{
    // Taken from the resting point and not from mPos, so the bob of up to 10 pixels can't move her
    // to another row.
    i = Ravelin::TruncToInt((mRestPos.x - gFieldOriginX) / gCellWidth);
    const int row = Ravelin::TruncToInt((mRestPos.y - gFieldOriginY) / gCellHeight);
    // The row is capped before 2 is added, as the sum would overflow: a row of INT_MAX - 1 gives
    // INT_MAX.
    j = row > INT_MAX - 2 ? INT_MAX : row + 2;
}

const char* PersFairy::AnimSuffix(const std::string&) const
{
    // mTwoGoods counts only while something is carried, so a leftover flag does no harm once her
    // hands are empty.
    if (mCarriedGoods == 0)
        return "";
    return mTwoGoods != 0 ? "2" : "1";
}

void PersFairy::LandInPlace(const Vector2& at)
{
    for (Vector2& point : mControlPoints)
        point = at;
    // Four equal points make CurvePoint return that point, and mT stands at the very end. The next
    // Update with a positive dt pushes it past 1 and runs the normal landing, so Arrive and the
    // building's timer need no second path.
    mT = 1;
    mFlySpeed = 1;
    mFlying = 1;
}

bool PersFairy::GoTo(const AccessPoint& target, std::int32_t mode)
{
    // For an unchanged target, mode 2 reports that there is nothing to do. The other modes
    // succeed, and a flight already on its way there simply goes on.
    if (target.i == mTarget.i && target.j == mTarget.j && target.entity == mTarget.entity) {
        if (mode == 2)
            return false;
        // Hovering there already: she lands where she is, so her building sees her arrive.
        if (mFlying == 0)
            LandInPlace(mRestPos);
        return true;
    }
    mTarget = target;
    // mPos includes the current bob, so the curve starts exactly where she was last drawn and she
    // doesn't jump at take-off.
    const Vector2 from = mPos;
    const Vector2 to = CellPoint(target.i, target.j);
    mControlPoints.assign(4, Vector2(0, 0));
    mControlPoints[0] = mControlPoints[1] = from;
    mControlPoints[2] = mControlPoints[3] = to;

    Vector2 u(0, 0);
    if (mode == 0 || mode == 2)
        u = Unit(Minus(to, from));
    else if (mode == 1)
        u = Unit(Minus(from, to));
    // The clamp keeps a rounding error just beyond 1 from turning acos into NaN. With y growing
    // downwards, u = (0, 1) gives pi/2 and a bend of 250; u = (0, -1) gives pi/2 + pi and u = (1,
    // 0) gives 0, both a bend of 150. Mode 1 looks from the target back, so it swaps the bends of
    // a steep climb and a steep descent.
    Real angle = std::acos(std::clamp<Real>(u.x, -1, 1));
    if (u.y < 0)
        angle += kPi;
    const Real k = angle >= kPi / 4 && angle <= 3 * kPi / 4 ? 250 : 150;

    const Vector2 n = Unit(Minus(to, from));
    Vector2 o(0, 0);
    // The offset is perpendicular to the flight, with the sign chosen so that its y is negative
    // and the curve bulges up the screen. With k = 150, n = (0.6, 0.8) gives (120, -90) and n =
    // (-0.6, 0.8) gives (-120, -90). An exactly vertical flight has no upper side, so it bulges to
    // the right.
    if (n.x != 0 && n.y != 0) {
        o = n.x > 0 ? Vector2(n.y * k, -n.x * k) : Vector2(-n.y * k, n.x * k);
    } else if (n.x == 0 && n.y != 0) {
        GameLog("$c==0");
        o = Vector2(k, 0);
    } else if (n.y == 0 && n.x != 0) {
        GameLog("$s==0");
        o = Vector2(0, -k);
    } else {
        GameLog("! Error vector c=0 && s=0");
    }
    // Both inner points are shifted by the same offset, which makes the bulge symmetrical. At t =
    // 0.5 they weigh 0.75 together, so a bend of 150 lifts the middle of the flight by 112.5
    // pixels.
    mControlPoints[1] = Plus(mControlPoints[0], o);
    mControlPoints[2] = Plus(mControlPoints[3], o);
    mT = 0;

    const Vector2& p0 = mControlPoints[0];
    const Vector2& p1 = mControlPoints[1];
    const Vector2& p2 = mControlPoints[2];
    const Vector2& p3 = mControlPoints[3];
    // An estimate, not the true arc length: for a distance d and bend k it comes to d / 2 + 1.5 *
    // k. With d = 300 and k = 150 that is 375, so at 90 pixels per second mFlySpeed is 0.24 and
    // the flight takes a little over 4 seconds.
    const Real length = (Length(Minus(p1, p0)) + Length(Minus(p2, p1)) + Length(Minus(p3, p2))) / 2 + Length(Minus(p3, p2)) / 2;
    // Under a pixel the speed would divide by nothing: she lands at once where she is.
    if (!(length >= 1)) {
        // With a bend in it the estimate is at least 225, so this branch means that start and end
        // coincide. The negated comparison also sends a NaN here instead of into the division.
        GameLog("mFlySpeed %f", 0.0);
        LandInPlace(to);
        return true;
    }
    mFlySpeed = mWalkSpeed / length;
    GameLog("mFlySpeed %f", double(mFlySpeed));
    mFlying = 1;
    return true;
}

// The cubic Bezier weights add up to 1 for t from 0 to 1. At t = 0 the result is the first point
// and at t = 1 exactly the last, so a landing ends on the target's point.
Vector2 PersFairy::CurvePoint(Real t) const
{
    const Real s = 1 - t;
    const Vector2& p0 = mControlPoints[0];
    const Vector2& p1 = mControlPoints[1];
    const Vector2& p2 = mControlPoints[2];
    const Vector2& p3 = mControlPoints[3];
    const Real a = s * s * s, b = 3 * t * s * s, c = 3 * t * t * s, d = t * t * t;
    return Vector2(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

void PersFairy::OnCommand(std::int32_t command)
{
    if (command != 0)
        return;
    // The request is only noted here; Update plays "out_fairy" once mT is back at 0. Clearing
    // mFlying breaks off a flight without calling Arrive, and mBusy keeps IsBusy true while the
    // bob runs out.
    mDoorState = 2;
    mFlying = 0;
    mBusy = 1;
}

void PersFairy::FaceDoor()
{
    if (mHome != nullptr)
        SetDirection(mHome->mSide);
}

// The cases are tried in a fixed order: a first appearance, then nothing for a fairy who isn't
// busy, then her own building's door, then the storehouse. The first that applies ends the call,
// so a fairy who has just appeared exchanges no goods.
void PersFairy::Arrive()
{
    if (mArrival != 0) {
        if (mMagicEffect != nullptr) {
            mMagicEffect->SetPosition(Plus(RootPosition(), Vector2(0, 30)));
            mMagicEffect->Restart();
        }
        if (mAnimatedList.size() > 1)
            SetPersAnimated(1);
        PlayAnimation("magic", kKeepDirection);
        // Cleared at once so the appearance runs a single time. mBusy then stays set until
        // EndAnimation sees "magic" finish.
        mArrival = 0;
        PlayGameSound("pers_magic");
        mBusy = 1;
        return;
    }
    if (mBusy == 0)
        return;
    const Kind* kind = FindKind(mLevelCode);
    const GoodsType first = BuildingIngredient(mLevelCode);
    Entity* at = mTarget.entity;
    // The first raw good stands for the whole load, since the pick-up below puts just that one in
    // mCarriedGoods. The door animation isn't started here: mDoorState leaves it to Update, which
    // waits for the bob.
    if (at != nullptr && at->mType == mLevelCode && kind != nullptr && mCarriedGoods == first) {
        mDoorState = 1;
        mBusy = 1;
        return;
    }
    if (at == nullptr || at->mType != ENTITY_STOREHOUSE)
        return;
    auto* store = dynamic_cast<EntityStorehouse*>(at);
    EntityBuilding* home = Building();
    if (store != nullptr) {
        // Unloading comes before loading, because she can take raw goods only with empty hands. If
        // the storehouse refuses the product she keeps it and shows the waiting dream, and the
        // pick-up below is skipped.
        if (mCarriedGoods != 0) {
            if (store->mCells.AddItemAnimated(mCarriedGoods)) {
                PlayGameSound("adding_goods_to_storehouse");
                mCarriedGoods = 0;
                SetFrameIndexDream(-1);
            } else {
                SetFrameIndexDream(kWaitDream);
            }
        }
        if (mCarriedGoods == 0 && home != nullptr && home->mPendingProducts == -1) {
            // Both goods and a task must be there before anything is taken, so one good is never
            // removed without the other. kind is tested first, which guards the reads of
            // kind->second.
            if (kind != nullptr && store->mCells.HasItem(first) && store->mCells.HasItem(kind->second)
                && home->GetTaskCount() != 0) {
                store->mCells.PickItemAnimatedById(first);
                store->mCells.PickItemAnimatedById(kind->second);
                mTwoGoods = 1;
                // The task leaves the building's list as its goods are picked up, so the same task
                // can't send for a second load.
                home->RemoveTask(0, false);
                mCarriedGoods = first;
            } else {
                SetFrameIndexDream(kWaitDream);
            }
        }
    }
    PlayAnimation("run", kKeepDirection);
    mBusy = 0;
}

bool PersFairy::Update(Real dt)
{
    mComplainTimer += dt;
    // The timer restarts whether or not she has a reason to complain, so the sound comes at most
    // once in ten seconds.
    if (mComplainTimer > kComplainEvery) {
        mComplainTimer = 0;
        const std::int32_t dream = GetFrameIndexDream();
        if (dream == kWaitDream || (dream >= 22 && dream <= 32))
            PlayGameSound("fairy_no");
    }
    mWingPhase += 10 * dt;
    // The phase runs from 0 to 2.5 in a quarter of a second and Draw cuts it to a whole number:
    // frames 0 and 1 last about 0.1 seconds each, frame 2 half as long.
    if (mWingPhase > 2.5f)
        mWingPhase = 0;
    if (mMagicEffect != nullptr) {
        mMagicEffect->mTime += dt;
        for (Ravelin::BaseParticleSystem* emitter : mMagicEffect->mEmitters)
            emitter->Update(dt, mMagicEffect->mTime);
    }

    if (mFlying != 0) {
        mT += mFlySpeed * dt;
        bool ended = false;
        // mT is cut back to 1 so that CurvePoint below yields the end point and doesn't overshoot.
        // mFlying is cleared before Arrive so that the next frame hovers.
        if (mT > 1) {
            mT = 1;
            mFlying = 0;
            Arrive();
            if (EntityBuilding* home = Building())
                home->mWorkerTimer = kDecideNow;
            ended = true;
        }
        // mRestPos still holds the previous frame's point here, which is how the direction of
        // flight is found. A move straight up or down counts as direction 1, and no move at all
        // leaves the direction alone.
        mPos = CurvePoint(mT);
        if (mPos.x != mRestPos.x || mPos.y != mRestPos.y)
            SetDirection(mPos.x >= mRestPos.x ? 1 : 0);
        mRestPos = mPos;
        // Only now may mT go to 0: CurvePoint needed the 1 above, while the bob has to begin at
        // sin(0), level with the landing point.
        if (ended)
            mT = 0;
    } else {
        // A waiting door request makes the bob run four times as fast, so she reaches rest height
        // within about 1.6 seconds instead of 6.3. From mT = 5.2 it takes about 0.27 seconds.
        const Real bob = mDoorState != 0 ? 4 : 1;
        // At exactly 0 with a door request waiting the angle must not advance, or the test for 0
        // below would miss its moment and she would bob through another cycle. That exact
        // comparison works because 0 is assigned, not computed.
        if (!(mT == 0 && mDoorState != 0))
            mT += bob * dt;
        if (mT > 2 * kPi)
            mT = 0;
        mPos = Vector2(mRestPos.x, mRestPos.y + 10 * std::sin(mT));
        if (mT == 0) {
            if (mDoorState == 1) {
                // Cleared before the animation is chosen, so that AnimSuffix answers "1".
                // DoorByFrame and EndAnimation know the way in as "in_fairy1" and would not
                // recognise a "2" at the end.
                mTwoGoods = 0;
                PlayAnimation("in_fairy", kKeepDirection);
                FaceDoor();
                mDoorState = 0;
            } else if (mDoorState == 2) {
                PlayAnimation("out_fairy", kKeepDirection);
                mCarriedGoods = 0;
                FaceDoor();
                mDoorState = 0;
            }
        }
    }

    Pers::Update(dt);

    // While a door request still waits for the bob its animation hasn't begun, so the building's
    // door flag is left alone.
    if (mDoorState == 0 && mHome != nullptr) {
        const int door = DoorByFrame();
        if (door >= 0)
            mHome->mWorkerInside = std::uint8_t(door);
    }
    return true;
}

int PersFairy::DoorByFrame() const
{
    if (mCurrentAnimated == nullptr || mCurrentAnimated->mState == nullptr)
        return -1;
    const Kind* kind = FindKind(mLevelCode);
    if (kind == nullptr)
        return -1;
    const std::string playing = mCurrentAnimated->GetAnimationName();
    int n = 0;
    if (playing == "in_fairy1")
        n = kind->inKeys;
    else if (playing == "out_fairy")
        n = kind->outKeys;
    else
        return -1;
    // For the roaster's way in, with 13 frames, frames 0 and 1 leave the door as it is, 2 to 11
    // hold it open and 12 onwards close it. The closing test comes first because those late frames
    // also pass the second one.
    const int f = mCurrentAnimated->mState->mFrameIndex;
    if (f > n - 2)
        return 0;
    if (f > 1)
        return 1;
    return -1;
}

bool PersFairy::EndAnimation()
{
    if (mCurrentAnimated == nullptr)
        return true;
    // A copy, taken before the PlayAnimation calls below change the current animation's name.
    const std::string ended = mCurrentAnimated->GetAnimationName();
    EntityBuilding* home = Building();
    EntityStorehouse* store = Storehouse();
    auto toStore = [&]() {
        AccessPoint point { -1, -1, store };
        if (store != nullptr) {
            store->GetAccessPoint(&point, 0);
            GoTo(point, 1);
        }
    };
    if (ended == "in_fairy1") {
        mCarriedGoods = 0;
        if (home != nullptr) {
            // Work in the building starts only if it has a pending product; at -1 its gate and
            // work fields stay as they are.
            if (home->mPendingProducts >= 0) {
                home->mWorkLeft = 100;
                home->mStartGate = 0;
                home->mStartGateSpeed = 1;
                home->mDoorSpeed = -8;
            }
            // The door flag is cleared here as well as by frame, so the door also closes when a
            // long frame skipped the closing range of the animation.
            home->mWorkerInside = 0;
        }
        mBusy = 0;
    } else if (ended == "out_fairy") {
        if (home != nullptr)
            home->mWorkerInside = 0;
        // She takes the product as she comes out and carries it straight to the storehouse. mBusy
        // is still set from OnCommand, and without it Arrive would not unload her.
        if (FindKind(mLevelCode) != nullptr)
            mCarriedGoods = BuildingProduct(mLevelCode);
        toStore();
        FaceDoor();
    } else if (ended == "magic") {
        mBusy = 0;
    }
    // A fairy who failed at the storehouse tries again here whenever an animation ends. If she is
    // hovering there already, GoTo lands her on the spot, so Arrive repeats the exchange without a
    // flight.
    if (GetFrameIndexDream() == kWaitDream) {
        if (store == nullptr || store->mCells.IsFull()) {
            PlayAnimation("run", kKeepDirection);
            mBusy = 0;
        } else {
            // Off again to the storehouse, as a boy goes: busy, the bubble hidden.
            toStore();
            mBusy = 1;
            SetFrameIndexDream(-1);
            PlayAnimation("run", kKeepDirection);
            // Must be cleared before the test at the end of the method, which would otherwise
            // reset mBusy and make Arrive ignore the new trip.
            mIdlePlaying = 0;
        }
    } else {
        PlayAnimation("run", kKeepDirection);
    }
    if (mIdlePlaying != 0) {
        mIdlePlaying = 0;
        mBusy = 0;
    }
    return true;
}

void PersFairy::PlayIdle(Real dt)
{
    mIdleTimer += dt;
    if (!(mIdleTimer > 0.025f))
        return;
    mIdleTimer = 0;
    // The variant number is appended to the base name: a remainder of 2 gives "idle_fairy13", or
    // "idle_fairy23" while she waits with the dream. AnimSuffix plays no part in these digits.
    const std::string name = std::string(GetFrameIndexDream() == kWaitDream ? "idle_fairy2" : "idle_fairy1")
        + std::to_string(1 + Ravelin::Rand() % 3);
    PlayAnimation(name, kKeepDirection);
    // This flag tells EndAnimation that mBusy was set merely for an idle animation and may be
    // released when it ends.
    mIdlePlaying = 1;
    mBusy = 1;
}

void PersFairy::Draw()
{
    if (mCurrentAnimated == nullptr || mCurrentAnimated->mSkeleton == nullptr)
        return;
    Ravelin::Skeleton* skeleton = mCurrentAnimated->mSkeleton;
    Real rotation = 0;
    Vector2 at(0, 0);
    bool mirrored = false;
    // The index was found in the skeleton current at load time, so it is checked against the bone
    // count of the one worn now.
    if (mBodyBone >= 0 && std::size_t(mBodyBone) < skeleton->GetBoneCount()) {
        const Ravelin::Bone* body = skeleton->GetBone(std::uint16_t(mBodyBone));
        rotation = body->mAngle;
        at = Vector2(body->mX, body->mY);
        mirrored = body->mMirrorH != 0;
    }
    if (mAnimatedIndex < mWings.size())
        if (Ravelin::AnimatedSprite* wings = mWings[mAnimatedIndex]; wings != nullptr && wings->GetFrameCount() > 0) {
            // The wings tilt and shift to the opposite side when the body is mirrored: a body
            // angle of 0.1 gives -0.3 with offset 30, and mirrored 0.5 with offset -30. They are
            // drawn before the body and so lie behind it.
            wings->mMirrorH = mirrored ? 1 : 0;
            const Real angle = mirrored ? rotation + 0.4f : rotation - 0.4f;
            const Real offset = mirrored ? -30.0f : 30.0f;
            wings->DrawFrameEx(std::uint16_t(mWingPhase > 0 ? int(mWingPhase) : 0), at.x, at.y, 1, 1, angle, offset, 0);
        }
    Pers::Draw();
    // The building's front is drawn again over her while the door flag is set, so she appears to
    // pass through the doorway. The magic effect follows and lies on top of both.
    if (mHome != nullptr && mHome->mWorkerInside != 0)
        mHome->DrawFront();
    if (mMagicEffect != nullptr)
        for (Ravelin::BaseParticleSystem* emitter : mMagicEffect->mEmitters)
            emitter->Draw(Vector2(0, 0));
}

void PersFairy::Save(SaveWriter& file)
{
    if (mCurrentAnimated == nullptr)
        return;
    // The fields must stay in the order in which Load reads them. Both methods do nothing without
    // a current figure, so neither handles half a record.
    Pers::Save(file);
    file.WriteF32(mT);
    file.WriteF32(mFlySpeed);
    file.WriteU8(mFlying);
    file.WriteF32(mRestPos.x);
    file.WriteF32(mRestPos.y);
    file.WriteI32(mDoorState);
    file.WriteU8(mTwoGoods);
    file.WriteU8(mIdlePlaying);
    file.WriteF32(mComplainTimer);
    file.WriteI32(std::int32_t(mControlPoints.size()));
    for (const Vector2& point : mControlPoints) {
        file.WriteF32(point.x);
        file.WriteF32(point.y);
    }
}

// Everything after the base record is read into locals and checked before a member changes. A
// damaged record therefore leaves the flight, hover and curve as they were, although Pers::Load
// has already run.
void PersFairy::Load(SaveReader& file)
{
    if (mCurrentAnimated == nullptr)
        return;
    Pers::Load(file);
    if (file.Failed())
        return;
    const float t = file.ReadF32();
    const float flySpeed = file.ReadF32();
    const std::uint8_t flying = file.ReadU8();
    // Braces: the two reads run in the order written (a call's arguments need not).
    const Vector2 rest { file.ReadF32(), file.ReadF32() };
    const std::int32_t door = file.ReadI32();
    const std::uint8_t two = file.ReadU8();
    const std::uint8_t idle = file.ReadU8();
    const float complain = file.ReadF32();
    // The 8 is the size of one point in the record, two floats of 4 bytes.
    const std::uint32_t count = file.ReadCount(8);
    if (file.Failed())
        return;
    // The curve reads four points, whatever the count says.
    bool sound = count == 4 && std::isfinite(t) && std::isfinite(flySpeed) && Finite(rest) && door >= 0 && door <= 2
        && std::isfinite(complain);
    Ravelin::SafeVector<Vector2> points { "PersFairy::mControlPoints" };
    // The loop stops at the first bad point, and with a wrong count it doesn't start, so a damaged
    // count can't make it read on.
    for (std::uint32_t n = 0; sound && n < count; ++n) {
        const Vector2 point { file.ReadF32(), file.ReadF32() };
        sound = !file.Failed() && Finite(point);
        points.push_back(point);
    }
    if (!sound) {
        GameLog("PersFairy record damaged: %u points, door %i", unsigned(count), door);
        file.Fail();
        return;
    }
    // The curve's time runs 0..1 (a resting bob 0..2 pi); rest and control points lie about
    // the field like the fairy herself.
    const bool pointsOk = std::all_of(points.begin(), points.end(),
        [](const Vector2& p) { return GameField::InFieldPixels(p.x, p.y, kCurveMargin); });
    using savecheck::InRange;
    // The checks stop at the first failure, whose label names the faulty field. The curve time is
    // allowed up to 2 pi and not just 1 because the same field holds the bob's angle.
    if (!file.Check(InRange(t, 0, 2 * kPi), "Fairy.curve time")
        || !file.Check(InRange(flySpeed, 0, std::numeric_limits<float>::max()), "Fairy.flying speed")
        || !file.Check(GameField::InFieldPixels(rest.x, rest.y, kPositionMargin), "Fairy.rest position")
        || !file.Check(pointsOk, "Fairy.curve point") || !file.Check(flying <= 1 && two <= 1 && idle <= 1, "Fairy.flags")
        || !file.Check(savecheck::Seconds(complain), "Fairy.complaint timer"))
        return;
    mT = t;
    mFlySpeed = flySpeed;
    mFlying = flying != 0 ? 1 : 0;
    mRestPos = rest;
    mDoorState = door;
    mTwoGoods = two;
    mIdlePlaying = idle;
    mComplainTimer = complain;
    mControlPoints = std::move(points);
}
