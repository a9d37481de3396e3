/*
 * Shows two pictures in turn by the scene clock, changing over at 12 s, with captions that fade
 * inside fixed windows. The captions share one alpha, so each is faded out before the next index
 * is set.
 */
#include "Scenes/ClipScene2.h"

using Ravelin::Real;

ClipScene2::~ClipScene2()
{
    ClipScene2::Release();
}

void ClipScene2::Load()
{
    ReadClipTexts(mTexts, { "scene_2", "scene_2_1", "scene_2_1_1" });
    mMarket.Load("scene_2.anim");
    mMarket1.Load("scene_2.1.anim");
    CreateOverlay();
}

void ClipScene2::Release()
{
    mMarket.Release();
    mMarket1.Release();
    ReleaseOverlay();
}

bool ClipScene2::Update()
{
    const Real step = AdvanceClock();
    const Real t = mTime;
    if (t > 0 && t < 12) {
        mMarket.mOn = true;
        mMarket.Update(step);
        if (t > 3 && t < 8)
            TextIn(0, step);
        else if (t > 11)
            TextOut(step);
    } else if (t >= 12) {
        mMarket.mOn = false;
    }
    if (t >= 12 && t < 25) {
        mMarket1.mOn = true;
        mMarket1.Update(step);
        if (t > 12 && t < 18)
            TextIn(1, step);
        else if (t > 18 && t < 19)
            TextOut(step);
        else if (t > 19 && t < 24)
            TextIn(2, step);
        else if (t > 24) {
            // The overlay is black by about 25 s, just as the second picture goes off, and the
            // clip stays black until kEnd at 26 s.
            TextOut(step);
            OverlayIn(step);
        }
    } else if (t >= 25) {
        mMarket1.mOn = false;
    }
    return !(t > kEnd);
}

void ClipScene2::Draw()
{
    if (mMarket.mOn)
        mMarket.Draw();
    if (mMarket1.mOn)
        mMarket1.Draw();
    DrawOverlayAndText();
}
