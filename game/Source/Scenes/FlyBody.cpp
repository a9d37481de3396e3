/*
 * Moves small sprites between landing points in a cycle of four states: flying, landing, sitting,
 * taking off. LoadList reads a body and its points from Lua and picks a first leg. Update then
 * adds to the time spent in the current state, lets Step change state when that time is up, and
 * works out position, frame and scale afresh from state and time. Draw only uses those results.
 * mFrom and mTo index mPoints, so the steps of Update need at least one point.
 */
#include "Scenes/FlyBody.h"

#include "App/InputManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/Random.h"

#include <algorithm>
#include <cmath>

namespace {

using Ravelin::Real;

constexpr Real kTwoPi = 6.2831855f;

// Frames per second of each state's list.
constexpr Real kFrameRates[4] = { 40, 10, 4, 10 };

// value + d × (k × 0.2 − 1) for a draw k of 0..10: eleven even steps from value − d to value + d.
Real Spread(Real value, Real d)
{
    const int k = Ravelin::Rand() % 11;
    return value + d * (Real(k) * 0.2f - 1);
}

Ravelin::Vector2 LogicalMouse()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    // A point this far out lies over no body, so without input nothing is startled.
    if (input == nullptr)
        return Ravelin::Vector2(-1e9f, -1e9f);
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    return input->mMousePos;
}

void ReadFrames(const Ravelin::LuaObject& table, const char* key, std::size_t frameCount,
    Ravelin::SafeVector<std::uint16_t>& out)
{
    Ravelin::LuaStackGuard guard(table.GetState());
    Ravelin::LuaObject list = table.GetField(key);
    Ravelin::ForEachTable(
        list,
        [&](Ravelin::LuaObject& entry) {
            float frame = 0;
            float unused = 0;
            // Both numbers of an entry must be readable, though only the first is kept.
            if (!entry.GetFloats2(frame, unused))
                return;
            // Frame 0 is the sprite's whole-sheet default and never one of a state's frames.
            const std::uint16_t index = Ravelin::NumberToInteger<std::uint16_t>(double(frame), 0);
            // With 5 frames, indices 1 to 4 pass. A number that cannot be converted becomes 0 and
            // is dropped here too.
            if (index >= 1 && index < frameCount)
                out.push_back(index);
        },
        key);
}

} // namespace

FlyBody::FlyBody(FlyBodyList* list) : mList(list) {}

FlyBody::~FlyBody() = default;

void FlyBody::LoadList(FlyBodyList& list, const std::string& luaFile, const std::string& bodyTable,
    const std::string& pathTable, Real baseScale)
{
    Ravelin::LuaScript script;
    script.DoFile(luaFile);
    auto* body = new FlyBody(&list);
    // From here on the list owns the body, and ClearList deletes it.
    list.mBodies.push_back(body);
    lua_State* state = script.GetState();
    {
        Ravelin::LuaStackGuard guard(state);
        Ravelin::LuaObject table = script.GetGlobal(bodyTable);
        if (table.IsTable())
            body->Load(table);
    }
    {
        Ravelin::LuaStackGuard guard(state);
        Ravelin::LuaObject path = script.GetGlobal(pathTable);
        if (path.IsTable()) {
            Ravelin::LuaObject points = path.GetField("List2");
            Ravelin::ForEachTable(
                points,
                [&](Ravelin::LuaObject& entry) {
                    Vector3 p;
                    // Two points at the same place would make a leg of no length, so the later one
                    // is dropped even if its size factor differs.
                    if (entry.GetFloats3(p.x, p.y, p.z) && !body->HasPoint(p.x, p.y))
                        body->mPoints.push_back(p);
                },
                "List2");
        }
    }
    body->mBaseScale = baseScale;
    // Until a leg between two different points gives it one, the scale is that of the first point.
    body->mScale = body->mPoints.empty() ? baseScale : baseScale * body->mPoints[0].z;
    body->mFrame = 0;
    // Bodies loaded earlier get a new leg from their first point as well, but keep their state and
    // time.
    for (FlyBody* each : list.mBodies)
        if (!each->NextLeg(true))
            break;
}

void FlyBody::Load(Ravelin::LuaObject& table)
{
    mSprite = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromLua(table);
    Real v = 30, a = 20, w = 2, dv = 10, da = 2, dw = 0.5f;
    Ravelin::ReadReal(table, "V", v);
    Ravelin::ReadReal(table, "A", a);
    Ravelin::ReadReal(table, "W", w);
    Ravelin::ReadReal(table, "dV", dv);
    Ravelin::ReadReal(table, "dA", da);
    Ravelin::ReadReal(table, "dW", dw);
    // The values set above give a speed of 20 to 40 in steps of 2, an amplitude of 18 to 22 and a
    // wave rate of 1.5 to 2.5. Each body draws its own, so bodies from one table do not move in
    // step.
    mSpeed = Spread(v, dv);
    mAmplitude = Spread(a, da);
    mWaveRate = mBaseWaveRate = Spread(w, dw);
    // A spread as wide as the speed could stop the body or fly it backwards.
    if (!(mSpeed >= kMinSpeed))
        mSpeed = kMinSpeed;
    Ravelin::ReadReal(table, "LandingHeight", mLandingHeight);
    const std::size_t count = mSprite != nullptr ? mSprite->GetFrameCount() : 0;
    if (count == 0)
        return;
    ReadFrames(table, "FrameFly2", count, mFramesFly);
    ReadFrames(table, "FrameLanding2", count, mFramesLanding);
    ReadFrames(table, "FrameSit2", count, mFramesSit);
    ReadFrames(table, "FrameOff2", count, mFramesOff);
}

bool FlyBody::NextLeg(bool reset)
{
    if (mPoints.empty())
        return false;
    if (reset)
        mFrom = mTo = 0;
    const std::size_t n = mPoints.size();
    if (n == 1)
        return true;
    mFrom = mTo;
    mTo = static_cast<std::uint16_t>(std::size_t(Ravelin::Rand()) % n);
    // A draw that hits the current point moves on to the next index, with wrap-around: of 3
    // points, standing at 2 and drawing 2 gives 0. With two or more points a leg therefore always
    // changes point.
    if (mTo == mFrom)
        mTo = static_cast<std::uint16_t>((mTo + 1) % n);
    if (reset)
        mPos = Ravelin::Vector2(mPoints[mFrom].x, mPoints[mFrom].y);
    if (mSprite != nullptr) {
        mSprite->mMirrorH = mPoints[mTo].x < mPoints[mFrom].x ? 1 : 0;
        const Ravelin::Rect source = mSprite->GetSrcRect();
        mSprite->SetSrcRect(source);
    }
    return true;
}

bool FlyBody::Update(Real dt)
{
    if (mPoints.empty())
        return false;
    mTime += dt;
    // The order matters: Place and ChooseFrame need the state and time that Step leaves, and the
    // scale below needs the new position.
    Step();
    Place();
    ChooseFrame();
    const Vector3& f = mPoints[mFrom];
    const Vector3& t = mPoints[mTo];
    if (f.x != t.x || f.y != t.y) {
        const Real dx = mPos.x - f.x, dy = mPos.y - f.y;
        const Real lx = t.x - f.x, ly = t.y - f.y;
        // The size factor follows the distance from the start as a share of the leg: halfway
        // between factors 1 and 0.5 it is 0.75, times the base scale. The test above keeps the
        // divisor from being zero.
        mScale = mBaseScale * (f.z + std::sqrt((dx * dx + dy * dy) / (lx * lx + ly * ly)) * (t.z - f.z));
    }
    return true;
}

void FlyBody::Step()
{
    const bool startled = mList != nullptr && mList->mInteractive != 0 && mState == SITTING && IsMouseOver();
    // A new body is FLYING with a duration of 0, so its first Update already moves it on to
    // LANDING.
    if (mTime >= mDuration) {
        mTime = mDuration;
        ChangeState();
    } else if (startled) {
        ChangeState();
    }
}

void FlyBody::ChangeState()
{
    // Each state counts from 0; time beyond the old duration is dropped, not carried over.
    mTime = 0;
    switch (mState) {
    case FLYING:
        mState = LANDING;
        // The descent runs at a third of the flying speed: a height of 20 at speed 30 takes 20 /
        // 10 = 2 seconds.
        mDuration = mLandingHeight / (mSpeed / 3);
        break;
    case LANDING:
        mState = SITTING;
        // A whole number of seconds from 6 to 13.
        mDuration = Real(Ravelin::Rand() % 8 + 6);
        break;
    case SITTING:
        mState = TAKING_OFF;
        mDuration = 0;
        // The leg changes only now, while the body sits on mTo. That point becomes mFrom, so
        // take-off happens where it sat. The duration of 0 lets the next Update go on to FLYING.
        NextLeg(false);
        break;
    default: {
        mState = FLYING;
        const Vector3& f = mPoints[mFrom];
        const Vector3& t = mPoints[mTo];
        const Real dx = t.x - f.x;
        // The flight ends mLandingHeight above the target, where LANDING begins. From (0, 0) to
        // (90, 140) with height 20 the way is 90 across and 120 down, 150 long, or 5 seconds at
        // speed 30.
        const Real dy = t.y - f.y - mLandingHeight;
        mDuration = std::sqrt(dx * dx + dy * dy) / mSpeed;
        AdjustWave();
        break;
    }
    }
}

void FlyBody::AdjustWave()
{
    mWaveRate = mBaseWaveRate;
    // A flight of no length has no periods to hold.
    if (!(mDuration > 0) || !std::isfinite(mDuration))
        return;
    // The rate is bent to the nearest whole number of periods, so the sway is back at zero when
    // landing starts and the body does not jump sideways. Five seconds at rate 2 are 1.59 periods;
    // the rate rises to about 2.51 for exactly 2. Below half a period it drops to 0 and the flight
    // is straight. Starting from mBaseWaveRate keeps the corrections from adding up.
    const Real n = mDuration * mWaveRate / kTwoPi;
    const Real f = n - std::trunc(n);
    if (f < 0.5f)
        mWaveRate = mBaseWaveRate - f * kTwoPi / mDuration;
    else
        mWaveRate = mBaseWaveRate + (1 - f) * kTwoPi / mDuration;
}

void FlyBody::Place()
{
    const Vector3& f = mPoints[mFrom];
    const Vector3& t = mPoints[mTo];
    switch (mState) {
    case FLYING: {
        Ravelin::Vector2 u(t.x - f.x, t.y - f.y - mLandingHeight);
        u.Normalise();
        const Real s = std::sin(mWaveRate * mTime) * mAmplitude;
        const Real k = mSpeed * mTime;
        // The body advances k along the unit vector u and sways by s along (-u.y, u.x), which is
        // at right angles to it. A result that is not finite is ignored and the last position
        // stays.
        const Ravelin::Vector2 pos(f.x + u.x * k - u.y * s, f.y + u.y * k + u.x * s);
        if (std::isfinite(pos.x) && std::isfinite(pos.y))
            mPos = pos;
        break;
    }
    case LANDING:
        // Starts where the flight ended and reaches the point itself just as the duration set in
        // ChangeState runs out.
        mPos = Ravelin::Vector2(t.x, t.y - mLandingHeight + (mSpeed / 3) * mTime);
        break;
    case SITTING:
        mPos = Ravelin::Vector2(t.x, t.y);
        break;
    default:
        mPos = Ravelin::Vector2(f.x, f.y);
        break;
    }
}

void FlyBody::ChooseFrame()
{
    const Ravelin::SafeVector<std::uint16_t>* lists[4] = { &mFramesFly, &mFramesLanding, &mFramesSit, &mFramesOff };
    const int state = std::clamp(mState, 0, 3);
    const Ravelin::SafeVector<std::uint16_t>& list = *lists[state];
    if (list.empty())
        return;
    const Real ticks = mTime * kFrameRates[state];
    // The tick count wraps at 256, then at the list's length: 0.25 seconds of flying are 10 ticks,
    // which is entry 2 of a list of 4.
    const unsigned i = std::isfinite(ticks) ? unsigned(Ravelin::NumberToInteger<std::int64_t>(double(ticks), 0)) & 0xFFu : 0u;
    mFrame = list[unsigned(i % list.size())];
}

bool FlyBody::IsMouseOver() const
{
    if (mSprite == nullptr)
        return false;
    const Ravelin::Vector2 mouse = LogicalMouse();
    const Ravelin::Rect& r = mSprite->GetSrcRect();
    // The box is centred on the body and scaled like the drawing: a source 40 wide at scale 0.5
    // reaches 10 to each side, edges included.
    const Real hw = (r.right - r.left) / 2 * mScale;
    const Real hh = (r.bottom - r.top) / 2 * mScale;
    return mPos.x - hw <= mouse.x && mouse.x <= mPos.x + hw && mPos.y - hh <= mouse.y && mouse.y <= mPos.y + hh;
}

void FlyBody::Draw(FlyBodyList& list)
{
    for (FlyBody* body : list.mBodies) {
        Ravelin::AnimatedSprite* sprite = body->mSprite;
        if (sprite == nullptr || sprite->GetFrameCount() == 0)
            continue;
        // The skip above matters here, since subtracting 1 from a count of 0 would wrap to a huge
        // index.
        const std::size_t frame = std::min<std::size_t>(body->mFrame, sprite->GetFrameCount() - 1);
        sprite->SetSrcRect(sprite->mFrames[frame]);
        sprite->DrawEx(body->mPos.x, body->mPos.y, body->mScale, body->mScale, 0, 0, 0);
    }
}

void FlyBody::ClearList(FlyBodyList& list)
{
    // This frees the bodies only; their sprites belong to the sprite manager and are not deleted
    // with them.
    for (FlyBody* body : list.mBodies)
        delete body;
    list.mBodies.clear();
    list.mBodies.SetName(std::string());
}

bool FlyBody::HasPoint(Real x, Real y) const
{
    return std::any_of(mPoints.begin(), mPoints.end(), [&](const Vector3& p) { return p.x == x && p.y == y; });
}
