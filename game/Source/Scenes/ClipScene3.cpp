/*
 * Plays a clip made of one picture, fading some of its meshes out and another in while it runs.
 * The base class holds the picture, its on and off times and its release; ClipScene3 adds the
 * captions, the fades and the end.
 */
#include "Scenes/ClipScene3.h"

#include <algorithm>

using Ravelin::Real;

SinglePictureClipScene::~SinglePictureClipScene()
{
    SinglePictureClipScene::Release();
}

void SinglePictureClipScene::Release()
{
    mPicture.Release();
    ReleaseOverlay();
}

void SinglePictureClipScene::AdvancePicture(Real t, Real step)
{
    if (t > 0 && t < 33) {
        mPicture.mOn = true;
        mPicture.Update(step);
    } else if (t >= 33) {
        mPicture.mOn = false;
    }
}

void ClipScene3::Load()
{
    ReadClipTexts(mTexts, { "scene_3", "scene_3_1" });
    mPicture.Load("scene_3.anim");
    CreateOverlay();
}

bool ClipScene3::Update()
{
    const Real step = AdvanceClock();
    const Real t = mTime;
    AdvancePicture(t, step);
    if (t > 1 && t < 8)
        TextIn(0, step);
    // A quarter of the step makes the flood take four seconds to fade, from 6 to 10 s; the bridge
    // comes in from 8.5 to 12.5 s, so both show for a while.
    if (t > 6) {
        mFadeOut = std::max<Real>(0, mFadeOut - step / 4);
        for (std::size_t k : { 0, 1, 2, 3, 4, 8, 9 })
            mPicture.SetAlpha(k, mFadeOut);
    }
    if (t > Real(8.5)) {
        mFadeIn = std::min<Real>(1, mFadeIn + step / 4);
        mPicture.SetAlpha(5, mFadeIn);
    }
    // Until 8 s the TextIn above makes up for this, so the caption really falls from 8 to 9 s.
    if (t > 6 && t < 9)
        TextOut(step);
    if (t > 9 && t < 11)
        TextIn(1, step);
    if (t > 23 && t < 28)
        OverlayIn(step);
    if (t > 24)
        TextOut(step);
    return !(t > kEnd);
}

void ClipScene3::Draw()
{
    if (mPicture.mOn)
        mPicture.Draw();
    DrawOverlayAndText();
}
