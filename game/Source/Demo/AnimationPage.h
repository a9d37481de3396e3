#pragma once
#include "Demo/DemoPage.h"
#include "Util/AnimatedObject.h"
#include "Util/Moveable.h"
#include "Util/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class AniMeshContainer;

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

// The animation demonstration page, drawn into the current scene. Keys (virtual-key codes):
// H hides decorations 0-2, S shows them, I switches the hint arrow's picture. The host's own key
// (Tab) moves to the next page.
class AnimationPage : public DemoPage {
public:
    static constexpr int kKeyHide = 'H';
    static constexpr int kKeyShow = 'S';
    static constexpr int kKeyImage = 'I';

    AnimationPage();
    ~AnimationPage() override;
    AnimationPage(const AnimationPage&) = delete;
    AnimationPage& operator=(const AnimationPage&) = delete;

    void Load() override;
    // Also takes this page's key presses from the input manager, when there is one.
    void Update(float dt, const Ravelin::Vector2& mouse) override;
    void OnKey(int virtualKey);
    void Draw() override;

    // Where the hint arrow's tip stands; the mouse over the arrow brightens it.
    static Ravelin::Vector2 HintTip() { return Ravelin::Vector2(160, 520); }
    bool IsHintHovered() const { return mHintHovered; }
    std::uint16_t GetHintImage() const { return mHintImage; }
    const AnimatedObjectList& GetDecorations() const { return mDecorations; }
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
    Ravelin::Mesh* mDial = nullptr;

    AniMeshContainer* mHint = nullptr;
    AniMeshContainer* mHintMirrored = nullptr;
    std::uint16_t mHintImage = 0;
    bool mHintHovered = false;

    std::unique_ptr<Ravelin::Animation> mWalk;
    std::unique_ptr<FigureDriver> mFigures[2];

    AnimatedObjectList mDecorations { "AnimationPage::mDecorations" };
};
