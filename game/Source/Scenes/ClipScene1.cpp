/*
 * Plays a three-part clip by its own clock: the cottage up to 17 s, the road up to 30 s, then the
 * farm. Update adds the engine's step to mTime and compares the total with fixed times to switch
 * pictures, captions and effects; Draw then paints them, with the overlay and caption last. The
 * captions share one alpha, so each must fade out before TextIn changes the index, or the next
 * would appear at once. Chimney bends the cottage's meshes after the picture has advanced.
 */
#include "Scenes/ClipScene1.h"

#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Render/Truncate.h"
#include "Util/AniMeshContainer.h"

#include <algorithm>
#include <cmath>

using Ravelin::Real;
using Ravelin::Vector2;

namespace {

// The cottage picture's meshes the chimney moves: 6 to 10 are its pieces, 7 the stack whose top
// the smoke leaves from, 5 the sunrise glow.
constexpr std::size_t kGlow = 5;
constexpr std::size_t kChimneyBase = 6;
constexpr std::size_t kStack = 7;
constexpr std::size_t kCap = 8;
constexpr std::size_t kPotLeft = 9;
constexpr std::size_t kPotRight = 10;
constexpr std::size_t kCottageMeshes = 18;
constexpr std::size_t kNone = std::size_t(-1);
// The quad the turns and the wobble move.
constexpr std::size_t kCorners = 4;

// An emitter with mMoveParticles set goes through Move, in whole pixels with the fraction cut off;
// the others just get a new position. An index the system does not have is ignored.
void PlaceEmitter(Ravelin::ParticleSystem* system, unsigned index, const Vector2& at)
{
    if (system == nullptr || index >= system->GetEmitterCount())
        return;
    Ravelin::BaseParticleSystem* emitter = system->mEmitters[index];
    if (emitter->mMoveParticles) {
        emitter->Move(int(at.x), int(at.y));
    } else {
        emitter->mPosX = at.x;
        emitter->mPosY = at.y;
    }
}

} // namespace

ClipScene1::~ClipScene1()
{
    ClipScene1::Release();
}

void ClipScene1::Load()
{
    ReadClipTexts(mTexts, { "scene_1", "scene_1_1", "scene_1_2", "scene_1_2_1" });
    mWalker.Load("scene_1.1.tobb.anim", true);
    if (Ravelin::AnimatedMesh* legs = mWalker.Mesh(1))
        legs->mLoop = 1;
    mCottage.Load("scene_1.anim");
    mRoad.Load("scene_1.1.anim");
    mFarm.Load("scene_1.2.anim");
    CreateOverlay();
    mSmoke.Create("smoke", true);
    mTobbSmoke.Create("tobb_smoke", true);
    mDust.Create("dust", false);
}

void ClipScene1::Release()
{
    mWalker.Release();
    mCottage.Release();
    mRoad.Release();
    mFarm.Release();
    ReleaseOverlay();
    mSmoke.Release();
    mTobbSmoke.Release();
    mDust.Release();
}

bool ClipScene1::Update()
{
    const Real step = AdvanceClock();
    const Real t = mTime;

    if (t > Real(2.5))
        mDust.mOn = true;
    if (mDust.mOn)
        mDust.Update(step);
    mTobbSmoke.Update(step);
    if (t > 4)
        mGlowFade = std::min<Real>(1, mGlowFade + step);

    if (t > 0 && t < 17) {
        mCottage.mOn = true;
        mCottage.Update(step);
        mSmoke.mOn = true;
        if (t > 8 && t < 16)
            TextIn(0, step);
        else if (t > 16)
            TextOut(step);
        Chimney(step);
    } else if (t >= 17) {
        mCottage.mOn = false;
        mSmoke.mOn = false;
    }

    if (t > 17 && t < 30) {
        mRoad.mOn = true;
        mWalker.mOn = true;
        if (t < 29)
            TextIn(1, step);
        else if (t > 29)
            TextOut(step);
        mRoad.Update(step);
        // The clamp lands exactly on kWalkerEndX, so the test below can compare with !=. 290
        // pixels at 30 a second take about 9.7 s, so the walker stops near 26.7 s and the walking
        // picture stops advancing with it.
        mWalkerPos.x = std::max(kWalkerEndX, mWalkerPos.x - kWalkerSpeed * step);
        if (mWalkerPos.x != kWalkerEndX)
            mWalker.Update(step);
    } else if (t >= 30) {
        mRoad.mOn = false;
        mWalker.mOn = false;
    }

    // From 45 s on the farm stays as it is until the clip is skipped.
    if (t > 30 && t < 45) {
        mFarm.mOn = true;
        if (t < 33)
            TextIn(2, step);
        if (t > 37 && t < 38) {
            TextOut(step);
            OverlayIn(step);
        }
        if (t > 38 && t < 40)
            TextIn(3, step);
        // The farm in bloom has come in under the black: the black lifts off it, and falls
        // again before the end.
        if (t > Real(38.5) && t < 40)
            OverlayOut(step);
        if (t > 43) {
            TextOut(step);
            OverlayIn(step);
        }
        if (!mFarm.Update(step))
            return false;
    }
    return true;
}

void ClipScene1::Chimney(Real step)
{
    Real& angle = ClipAngles::Intro();
    const Real t = mTime;
    const Real before = t - step;
    Ravelin::ParticleSystem* smoke = mSmoke.mSystem;
    // The pieces puff up to 3 s and again from 5 to 9 s, the second window being measured by the
    // time before this step. The angle grows only then, so the turns hold still in between.
    const bool puffing = t < 3 || (before >= 5 && before <= 9);
    if (puffing) {
        angle += step;
        if (smoke != nullptr)
            smoke->SetLoop(true);
    } else if (smoke != nullptr) {
        smoke->SetLoop(false);
    }

    Ravelin::AnimatedMesh* stack = mCottage.Mesh(kStack);
    Vector2 top;
    const bool hasTop = VertexMidpoint12(stack, top);
    if (hasTop && smoke != nullptr) {
        // The offsets count from the midpoint read before the stack is turned. A top at (300, 200)
        // puts the smoke at (180, 180), emitter 1 at (220, 210) and emitter 2 at (620, 210).
        mSmokePlace = Vector2(top.x - 120, top.y - 20);
        smoke->SetPosition(mSmokePlace);
        PlaceEmitter(smoke, 1, Vector2(mSmokePlace.x + 40, mSmokePlace.y + 30));
        PlaceEmitter(smoke, 2, Vector2(mSmokePlace.x + 440, mSmokePlace.y + 30));
    }
    mSmoke.Update(step);

    if (hasTop)
        TurnVertices(stack, kCorners, top, 4 * angle);
    Ravelin::AnimatedMesh* cap = mCottage.Mesh(kCap);
    Vector2 capCentre;
    if (VertexMidpoint12(cap, capCentre))
        TurnVertices(cap, kCorners, capCentre, 4 * angle);

    // Sine shifts of different heights jolt the pieces up and down: at 1 s the base is shifted by
    // about -4, the stack by about -3.3 and the cap by about -2.
    if (puffing) {
        ShiftVerticesY(mCottage.Mesh(kChimneyBase), kCorners, -4 * std::sin(8 * t));
        ShiftVerticesY(mCottage.Mesh(kPotLeft), kCorners, std::sin(13 * t));
        ShiftVerticesY(mCottage.Mesh(kPotRight), kCorners, std::sin(12 * t + Real(0.02)));
        ShiftVerticesY(stack, kCorners, 6 * std::sin(10 * t));
        ShiftVerticesY(cap, kCorners, -2 * std::sin(8 * t));
    }
    if (t > Real(7.2) && smoke != nullptr)
        smoke->SetLoop(false);
}

// Sets the blend mode, and for the glow its alpha, on the meshes themselves just before drawing.
// Passing kNone skips nothing, since no mesh index reaches it.
void ClipScene1::DrawCottage(std::size_t first, std::size_t end, std::size_t except) const
{
    for (std::size_t k = first; k < end; ++k) {
        if (k == except)
            continue;
        Ravelin::AnimatedMesh* mesh = mCottage.Mesh(k);
        if (mesh == nullptr)
            continue;
        if (k == kGlow)
            mesh->SetColour(1, 1, 1, mGlowFade);
        mesh->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        mesh->DrawAll(0, 0);
    }
}

void ClipScene1::Draw()
{
    const bool layered = mCottage.mOn && mTime < 11;
    DrawCottage(0, kCottageMeshes, kNone);
    mTobbSmoke.Draw();
    // Up to 11 s the meshes from 3 on are painted again over the pipe smoke; the glow is left out,
    // as a second coat would make it stronger.
    if (layered)
        DrawCottage(3, kCottageMeshes, kGlow);
    if (mSmoke.mOn)
        mSmoke.Draw();
    mDust.Draw();
    if (layered) {
        // The smoke shows between the cottage's layers.
        DrawCottage(3, 5, kNone);
        // Meshes 5 to 10, the chimney among them, are not repeated here, so the smoke stays in
        // front of them.
        DrawCottage(11, kCottageMeshes, kNone);
    }
    if (mRoad.mOn)
        mRoad.Draw();
    if (mWalker.mOn && mWalker.mMeshes != nullptr)
        mWalker.mMeshes->Draw(0, Ravelin::TruncToInt(mWalkerPos.x), Ravelin::TruncToInt(mWalkerPos.y), false);
    if (mFarm.mOn)
        mFarm.Draw();
    DrawOverlayAndText();
}
