/*
 * Plays two pictures in turn, the second from 9 to 37 s, with five captions timed by the scene
 * clock. The captions share one alpha, so a window before each new one fades the old one out. In
 * the second picture, alpha changes on single meshes alter the view while it runs. Once the clock
 * passes kEnd, Update returns false and the player ends the clip.
 */
#include "Scenes/ClipScene4.h"

#include <algorithm>

using Ravelin::Real;

ClipScene4::~ClipScene4()
{
    ClipScene4::Release();
}

void ClipScene4::Load()
{
    ReadClipTexts(mTexts, { "scene_4", "scene_4_1", "scene_4_2", "scene_4_3", "scene_4_4" });
    mOrchard.Load("scene_4.anim");
    mOrchard1.Load("scene_4.1.anim");
    CreateOverlay();
}

void ClipScene4::Release()
{
    mOrchard.Release();
    mOrchard1.Release();
    ReleaseOverlay();
}

bool ClipScene4::Update()
{
    const Real step = AdvanceClock();
    const Real t = mTime;
    if (t > 0 && t < 9) {
        mOrchard.mOn = true;
        mOrchard.Update(step);
        if (t > 2 && t < 4)
            TextIn(0, step);
        else if (t > 8)
            TextOut(step);
    } else if (t >= 9) {
        mOrchard.mOn = false;
    }
    if (t > 9 && t < 37) {
        mOrchard1.mOn = true;
        mOrchard1.Update(step);
        if (t < 15)
            TextIn(1, step);
        if (t > 15 && t < 16)
            TextOut(step);
        if (t > 16 && t < 18)
            TextIn(2, step);
        if (t > 18) {
            mFadeA = std::min<Real>(1, mFadeA + step);
            mOrchard1.SetAlpha(9, mFadeA);
        }
        // Meshes 0 and 1 vanish at once, not by a fade, and only after mesh 9, rising from 18 s,
        // has been full for about a second.
        if (t > 20) {
            mOrchard1.SetAlpha(0, 0);
            mOrchard1.SetAlpha(1, 0);
        }
        if (t > 22) {
            mFadeB = std::min<Real>(1, mFadeB + step);
            mOrchard1.SetAlpha(10, mFadeB);
        }
        if (t > 25 && t < 26)
            TextOut(step);
        if (t > 26 && t < 27)
            TextIn(3, step);
        if (t > 30 && t < 31)
            TextOut(step);
        if (t > 31 && t < 32)
            TextIn(4, step);
        // The picture is black by about 34 s, but the caption is drawn over the overlay and stays
        // readable until it fades from 35 s.
        if (t > 33 && t < 34)
            OverlayIn(step);
        if (t > 35)
            TextOut(step);
    } else if (t >= 37) {
        mOrchard1.mOn = false;
    }
    return !(t > kEnd);
}

void ClipScene4::Draw()
{
    if (mOrchard.mOn)
        mOrchard.Draw();
    if (mOrchard1.mOn)
        mOrchard1.Draw();
    DrawOverlayAndText();
}
