#pragma once
#include "DemoPage.h"
#include "Util/Moveable.h"
#include "Util/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ravelin {
class AnimatedMesh;
class AnimatedSprite;
class Animation;
class Mesh;
class Skeleton;
class SkeletonManager;
class Sprite;
}

// Poses a skeleton from an animation for the demonstration only: walks the keys by their
// times, interpolates, writes the bones, places them without recursion and re-sorts the draw
// list whenever the key changes. A mirrored driver flips every bone horizontally.
class FigureDriver {
public:
    FigureDriver(Ravelin::Skeleton* skeleton, const Ravelin::Animation* animation, bool mirrored);
    void Update(float dt, const Ravelin::Vector2& position);
    void Draw();

    std::size_t GetKey() const { return mKey; }
    Ravelin::Skeleton* GetSkeleton() const { return mSkeleton; }
    // The time from the last key back to the first.
    static constexpr float kWrapTime = 0.4f;

private:
    void Pose(const Ravelin::Vector2& position);

    Ravelin::Skeleton* mSkeleton;
    const Ravelin::Animation* mAnimation;
    bool mMirrored;
    float mTime = 0;
    std::size_t mKey = static_cast<std::size_t>(-1);
};

// The animation demonstration page, drawn into the current scene: the engine's own animated
// drawables only. The host's key (Tab) moves to the next page.
class AnimationPage : public DemoPage {
public:
    AnimationPage();
    ~AnimationPage() override;
    AnimationPage(const AnimationPage&) = delete;
    AnimationPage& operator=(const AnimationPage&) = delete;

    void Load() override;
    void Update(float dt, const Ravelin::Vector2& mouse) override;
    void Draw() override;

    FigureDriver* GetFigure(int i) { return mFigures[static_cast<std::size_t>(i)].get(); }

private:
    std::unique_ptr<Ravelin::SkeletonManager> mOwnSkeletons; // only when the host has none

    Ravelin::Sprite* mBackground = nullptr;
    Ravelin::AnimatedSprite* mSheetLoop = nullptr;
    Ravelin::AnimatedSprite* mSheetOnce = nullptr;
    Ravelin::AnimatedSprite* mTrackStop = nullptr;
    Ravelin::AnimatedSprite* mTrackLoop = nullptr;
    Ravelin::AnimatedSprite* mTrackScale = nullptr;
    Ravelin::AnimatedSprite* mTrackClip = nullptr;
    Ravelin::AnimatedSprite* mWater = nullptr;
    Ravelin::AnimatedSprite* mMarker = nullptr;
    Ravelin::Sprite* mKeys = nullptr;

    Ravelin::Moveable mPathLoop;
    Ravelin::Moveable mPathStop;
    Ravelin::Vector2 mPathLoopPoint;
    Ravelin::Vector2 mPathStopPoint;

    Ravelin::AnimatedMesh* mFlag = nullptr;
    Ravelin::Mesh* mScroll = nullptr;

    std::unique_ptr<Ravelin::Animation> mWalk;
    std::unique_ptr<FigureDriver> mFigures[2];
};
