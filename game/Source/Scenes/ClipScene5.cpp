/*
 * Plays one animated picture against the scene clock. Update advances the clock, runs captions and
 * overlay through fixed time windows and raises four alphas; Draw shows the picture and then hands
 * those alphas to its meshes, so a change shows one draw later. Load has to come first, as it
 * reads the captions that Update picks by number.
 */
#include "Scenes/ClipScene5.h"

#include <algorithm>

using Ravelin::Real;

namespace {

// Each group of meshes and the scene time its fade starts from.
struct FadeGroup {
    Real from;
    std::size_t count;
    std::size_t meshes[3];
};
// Only the first count entries of a row are read; the closing zeros are filler, not mesh 0.
const FadeGroup kGroups[4] = {
    { Real(3.2), 2, { 5, 19, 0 } },
    { Real(11.3), 3, { 14, 23, 24 } },
    { 13, 2, { 16, 20, 0 } },
    { Real(14.5), 2, { 15, 21, 0 } },
};

} // namespace

void ClipScene5::Load()
{
    ReadClipTexts(mTexts, { "scene_5", "scene_5_1", "scene_5_2" });
    mPicture.Load("scene_5.anim");
    CreateOverlay();
    // Clear from the first frame: the groups take their fade only after each draw.
    ColourFades();
}

bool ClipScene5::Update()
{
    const Real step = AdvanceClock();
    const Real t = mTime;
    AdvancePicture(t, step);
    if (t > 4 && t < 7)
        TextIn(0, step);
    if (t > 10 && t < 11)
        TextOut(step);
    if (t > 11 && t < 12)
        TextIn(1, step);
    if (t > 16 && t < 17)
        TextOut(step);
    if (t > 17 && t < 18)
        TextIn(2, step);
    if (t > 26 && t < 27)
        OverlayIn(step);
    if (t > 27)
        TextOut(step);

    for (std::size_t g = 0; g < 4; ++g) {
        // Below 1 the alphas are held at 0, so a restarted clock fades again. The first group
        // starts after 3.2 and is full near 4.2.
        if (t < 1)
            mFades[g] = 0;
        else if (t > kGroups[g].from)
            mFades[g] = std::min<Real>(1, mFades[g] + step);
    }
    return !(t > kEnd);
}

void ClipScene5::ColourFades() const
{
    for (std::size_t g = 0; g < 4; ++g)
        for (std::size_t i = 0; i < kGroups[g].count; ++i)
            mPicture.SetAlpha(kGroups[g].meshes[i], mFades[g]);
}

void ClipScene5::Draw()
{
    if (mPicture.mOn)
        mPicture.Draw();
    ColourFades();
    DrawOverlayAndText();
}
