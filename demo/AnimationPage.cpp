/*
 * Builds, animates and draws a demonstration page: sheet and track sprites, two points moving
 * along drawn paths, two meshes, and two figures posed from one shared animation. Load fills the
 * members that Update and Draw work on, so it goes first. Each frame Update advances the drawables
 * by dt and has each FigureDriver write interpolated key values into its own skeleton, and Draw
 * shows the result. Sprites and meshes are held as plain pointers from SpriteManager and not
 * deleted here; the drivers, the animation and a skeleton manager made by the page are its own.
 */
#include "AnimationPage.h"

#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

#include <cmath>

using namespace Ravelin;

namespace {

constexpr const char* kSpriteFile = "anim_demo.lua";

// Load and Update both take the place from here, so the first pose stands where the later ones do.
Vector2 FigurePlace(int i) { return Vector2(i == 0 ? 380.0f : 500.0f, 700.0f); }

void DrawPath(const Moveable& path, std::uint32_t colour)
{
    RenderSystem* renderer = RenderSystem::getSingletonPtr();
    if (!renderer)
        return;
    // Starts at 1 because each line joins a key to the one before it: four keys give three lines,
    // and none or one give nothing. No line closes the path from the last key back to the first.
    for (std::size_t i = 1; i < path.mKeys.size(); ++i) {
        const Moveable::KeyFrame& a = path.mKeys.std::vector<Moveable::KeyFrame>::operator[](i - 1);
        const Moveable::KeyFrame& b = path.mKeys.std::vector<Moveable::KeyFrame>::operator[](i);
        renderer->AddLine(colour, a.x, a.y, b.x, b.y);
    }
}

} // namespace

// ---- FigureDriver ----

FigureDriver::FigureDriver(Skeleton* skeleton, const Animation* animation, bool mirrored)
    : mSkeleton(skeleton), mAnimation(animation), mMirrored(mirrored)
{
}

void FigureDriver::Update(float dt, const Vector2& position)
{
    // The time simply adds up; Pose wraps it into the cycle.
    mTime += dt;
    Pose(position);
}

void FigureDriver::Pose(const Vector2& position)
{
    // With nothing to pose the skeleton stays as it is. An empty key list has to stop here, since
    // front() and back() below need at least one key.
    if (!mSkeleton || !mAnimation || mAnimation->mKeyFrames.empty() || mSkeleton->GetBoneCount() == 0)
        return;
    const auto& keys = mAnimation->mKeyFrames;
    const std::size_t count = keys.size();
    const float first = keys.front()->mTime;
    // Keys at 0, 0.5 and 1.0 give a cycle of 1.4 seconds, the last 0.4 leading back to the first
    // key. A single key still gives 0.4, so fmod never divides by zero.
    const float cycle = keys.back()->mTime - first + kWrapTime;
    float t = std::fmod(mTime, cycle);
    // fmod keeps the sign of mTime, so a negative time is brought back into the cycle.
    if (t < 0)
        t += cycle;
    // The first key need not be at 0, so t is moved into the range of the keys' own times.
    t += first;

    // Picks the last key that is not later than t, which relies on the keys being in ascending
    // order of time.
    std::size_t b = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (keys.std::vector<std::unique_ptr<Animation::_KeyFrame>>::operator[](i)->mTime <= t)
            b = i;
    const std::size_t e = (b + 1) % count;
    const Animation::_KeyFrame& kb = *keys.std::vector<std::unique_ptr<Animation::_KeyFrame>>::operator[](b);
    const Animation::_KeyFrame& ke = *keys.std::vector<std::unique_ptr<Animation::_KeyFrame>>::operator[](e);
    // At mTime 2.6 with the keys above, t is 1.2, b is 2 and e wraps to 0, so span is 0.4 and f is
    // 0.5: halfway from the last key to the first. A single key is blended with itself.
    const float span = e > b ? ke.mTime - kb.mTime : kWrapTime;
    const float f = span > 0 ? (t - kb.mTime) / span : 0;
    auto lerp = [f](float a, float c) { return a + (c - a) * f; };

    for (std::size_t k = 0; k < mSkeleton->mBoneList.size(); ++k) {
        // Bones without a frame in both keys are neither written nor updated.
        if (k >= kb.mFrames.size() || k >= ke.mFrames.size())
            break;
        const Animation::BoneFrame& fb = kb.mFrames[k];
        const Animation::BoneFrame& fe = ke.mFrames[k];
        Bone* bone = mSkeleton->mBoneList.std::vector<Bone*>::operator[](k);
        bone->mOffsetX = lerp(fb.mOffsetX, fe.mOffsetX);
        bone->mOffsetY = lerp(fb.mOffsetY, fe.mOffsetY);
        bone->mScaleX = lerp(fb.mScaleX, fe.mScaleX);
        bone->mScaleY = lerp(fb.mScaleY, fe.mScaleY);
        // The angle is blended as a plain number, so it does not look for the shorter way round a
        // full turn.
        bone->mAngle = lerp(fb.mAngle, fe.mAngle);
        // These four cannot be blended, so they hold the earlier key's values until the next key
        // is reached.
        bone->mFrame = fb.mFrame;
        bone->mZ = fb.mZ;
        bone->mMirrorH = fb.mMirrorH;
        bone->mMirrorV = fb.mMirrorV;
        // The flip is toggled, not set, so a bone the key already mirrors ends up unmirrored. The
        // angle changes sign with it to turn the other way.
        if (mMirrored) {
            bone->mMirrorH ^= 1;
            bone->mAngle = -bone->mAngle;
        }
        if (!bone->mParent) {
            // The root's offsets move it from the owner's position.
            bone->mX = position.x + (mMirrored ? -bone->mOffsetX : bone->mOffsetX);
            bone->mY = position.y + bone->mOffsetY;
        }
        bone->Update(false); // parents come before their children in the bone list
    }
    // mZ changes only with the key, so sorting once per key is enough. mKey starts at the largest
    // size_t, which makes the first pose sort too.
    if (b != mKey) {
        mSkeleton->SortDrawList();
        mKey = b;
    }
}

void FigureDriver::Draw()
{
    if (!mSkeleton)
        return;
    for (Bone* bone : mSkeleton->mDrawList)
        bone->Draw();
}

// ---- AnimationPage ----

AnimationPage::AnimationPage() = default;

AnimationPage::~AnimationPage()
{
    // Users go before what they use: the drivers hold plain pointers to mWalk and to skeletons
    // created by the manager.
    for (auto& figure : mFigures)
        figure.reset();
    mWalk.reset();
    mOwnSkeletons.reset();
}

void AnimationPage::Load()
{
    // A manager the host already has is used and left alone; otherwise the page's own must exist
    // before getSingleton below.
    if (!SkeletonManager::getSingletonPtr())
        mOwnSkeletons = std::make_unique<SkeletonManager>();
    SpriteManager& sprites = SpriteManager::getSingleton();

    mBackground = sprites.CreateSprite("empty");
    mBackground->SetColour(0.12f, 0.16f, 0.14f, 1);

    mSheetLoop = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "sheetloop");
    mSheetOnce = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "sheetonce");
    mTrackStop = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "trackstop");
    mTrackLoop = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "trackloop");
    mTrackScale = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "trackscale");
    mTrackClip = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "trackclip");
    mWater = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "water");
    mMarker = sprites.CreateAnimatedSpriteFromFile(kSpriteFile, "marker");
    mKeys = sprites.CreateSpriteFromFile(kSpriteFile, "keys");

    mPathLoop.Load(kSpriteFile, "pathloop");
    mPathStop.Load(kSpriteFile, "pathstop");
    // Without keys there is no first value to read, and the point keeps its initial value.
    if (!mPathLoop.mKeys.empty())
        mPathLoopPoint = mPathLoop.GetValue(0);
    if (!mPathStop.mKeys.empty())
        mPathStopPoint = mPathStop.GetValue(0);

    mFlag = sprites.CreateAnimatedMesh("flag.mesh", "flag");
    mFlag->mLoop = 1;
    mScroll = sprites.CreateMeshFromFile("flag.mesh", "scroll");

    SkeletonManager& skeletons = SkeletonManager::getSingleton();
    mWalk = std::make_unique<Animation>();
    for (int i = 0; i < 2; ++i) {
        Skeleton* skeleton = skeletons.CreateSkeleton("figure.lua", "figure");
        // Loaded once, against the first skeleton, and shared: drivers only read the animation,
        // while each needs a skeleton of its own to write its pose into.
        if (i == 0)
            mWalk->Load("figure.anim", skeleton);
        mFigures[i] = std::make_unique<FigureDriver>(skeleton, mWalk.get(), i == 1);
        // A step of zero poses the figure at once, so it can be drawn before the first Update.
        mFigures[i]->Update(0, FigurePlace(i));
    }
}

void AnimationPage::Update(float dt, const Vector2&)
{
    for (AnimatedSprite* s : { mSheetLoop, mSheetOnce, mTrackStop, mTrackLoop, mTrackScale, mTrackClip, mWater })
        if (s)
            s->Update(dt);

    mPathLoop.Update(dt, mPathLoopPoint);
    mPathStop.Update(dt, mPathStopPoint); // holds its last point once it stops

    if (mFlag)
        mFlag->Update(dt);
    // Row 0 is given 0.2 times dt, row 1 0.4 times dt and so on, equal across a row's columns.
    if (mScroll) {
        // Each row slides at its own rate, so the strip shears as it scrolls.
        for (std::uint16_t row = 0; row < mScroll->GetRows(); ++row)
            for (std::uint16_t column = 0; column < mScroll->GetColumns(); ++column)
                mScroll->OffsetVertexUV(row, column, dt * 0.2f * float(row + 1), 0);
    }

    for (int i = 0; i < 2; ++i)
        if (mFigures[i])
            mFigures[i]->Update(dt, FigurePlace(i));
}

void AnimationPage::Draw()
{
    // Nothing is drawn until Load has made the background.
    if (!mBackground)
        return;
    mBackground->DrawScale(0, 0, 1024, 768);

    mSheetLoop->Draw(40, 40);
    mSheetOnce->Draw(120, 40);
    mTrackStop->DrawTrack();
    mTrackLoop->DrawTrack();
    mTrackScale->DrawTrack();
    mTrackClip->DrawTrack();

    mWater->Draw(40, 200);
    DrawPath(mPathLoop, 0xFF80FF80u);
    DrawPath(mPathStop, 0xFFFF8080u);
    mMarker->DrawEx(mPathLoopPoint.x, mPathLoopPoint.y, 0.4f, 0.4f, 0, 0, 0);
    mMarker->DrawEx(mPathStopPoint.x, mPathStopPoint.y, 0.4f, 0.4f, 0, 0, 0);

    mFlag->Draw(40, 300, 0xFFFF, 0xFFFF);
    mScroll->Draw(260, 320, 0xFFFF, 0xFFFF);

    for (auto& figure : mFigures)
        if (figure)
            figure->Draw();

    mKeys->Draw(int(mKeys->mX), int(mKeys->mY));
}
