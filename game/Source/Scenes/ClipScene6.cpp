/*
 * Runs four pictures one after the other on a single clock. Update switches each picture on inside
 * its own time window and off after it, and moves the captions, the overlay and the turning mesh
 * along. During the first picture it also shifts alphas in three colour lists, which Draw copies
 * to the meshes after drawing them, so they take effect at the next draw. The caption with the
 * player's name is not read from the list but put together while drawing.
 */
#include "Scenes/ClipScene6.h"

#include "Game/GameInfo.h"
#include "Render/AnimatedMesh.h"
#include "Script/locale_manager.h"

#include <algorithm>

using Ravelin::Colour;
using Ravelin::Real;

namespace {

// The carousel of the last picture.
constexpr std::size_t kCarousel = 5;
constexpr std::size_t kCorners = 4;

// A negative amount fades out. The clamp lets callers go on adding after the end is reached, and
// an index beyond the list, as after Release, does nothing.
void Fade(std::vector<Colour>& list, std::size_t index, Real by)
{
    if (index < list.size())
        list[index].a = std::clamp<Real>(list[index].a + by, 0, 1);
}

void ColourMeshes(const ClipPicture& picture, const std::vector<Colour>& list,
    std::initializer_list<std::size_t> meshes)
{
    std::size_t i = 0;
    for (std::size_t k : meshes) {
        if (i < list.size())
            if (Ravelin::AnimatedMesh* mesh = picture.Mesh(k))
                mesh->SetColour(list[i]);
        // The index advances even when a mesh is missing, so the meshes after it still get their
        // own colours.
        ++i;
    }
}

} // namespace

ClipScene6::~ClipScene6()
{
    // Once the base destructor runs, this override can no longer be reached, so the overlay and
    // pictures are released here.
    ClipScene6::Release();
}

void ClipScene6::Load()
{
    ReadClipTexts(mTexts, { "scene_6", "scene_6_1", "scene_6_2", "scene_6_3", "scene_6_4", "scene_6_5" });
    mFestival.Load("scene_6.anim");
    mFestival1.Load("scene_6.1.anim");
    mFestival2.Load("scene_6.2.anim");
    mFestival3.Load("scene_6.3.anim");
    CreateOverlay();
    mColours1 = { Colour(1, 1, 1, 1), Colour(1, 1, 1, 0), Colour(1, 1, 1, 0) };
    mColours2 = { Colour(1, 1, 1, 1), Colour(1, 1, 1, 0) };
    mColours3 = { Colour(1, 1, 1, 1), Colour(1, 1, 1, 0), Colour(1, 1, 1, 0) };
    // The later faces are hidden from the first frame: the meshes take their colours only after
    // each draw.
    ColourCrossFades();
}

void ClipScene6::Release()
{
    mFestival.Release();
    mFestival1.Release();
    mFestival2.Release();
    mFestival3.Release();
    ReleaseOverlay();
    // Swapping with an empty temporary also gives the storage back, which clear() need not do.
    std::vector<Colour>().swap(mColours1);
    std::vector<Colour>().swap(mColours2);
    std::vector<Colour>().swap(mColours3);
}

bool ClipScene6::Update()
{
    const Real step = AdvanceClock();
    const Real t = mTime;
    if (t > 0 && t < 12) {
        mFestival.mOn = true;
        mFestival.Update(step);
        if (t > 2 && t < 4)
            TextIn(0, step);
        if (t > 6 && t < 7)
            TextOut(step);
        if (t > 8 && t < 9)
            TextIn(1, step);
        if (t > 11)
            TextOut(step);
        CrossFade(step);
    } else if (t >= 12) {
        mFestival.mOn = false;
    }
    // The windows are open at both ends: at exactly 12 the first picture is already off and this
    // one not yet on.
    if (t > 12 && t < 22) {
        mFestival1.mOn = true;
        mFestival1.Update(step);
        if (t < 13)
            TextIn(2, step);
        if (t > 16 && t < 17)
            TextOut(step);
        if (t > 17 && t < 18)
            TextIn(3, step);
        if (t > 21)
            TextOut(step);
    } else if (t >= 22) {
        mFestival1.mOn = false;
    }
    if (t > 22 && t < 28) {
        mFestival2.mOn = true;
        mFestival2.Update(step);
        if (t < 24)
            TextIn(4, step);
        if (t > 26)
            TextOut(step);
    } else if (t >= 28) {
        mFestival2.mOn = false;
    }
    if (t > 28 && t < 42) {
        mFestival3.mOn = true;
        mFestival3.Update(step);
        // This is a reference to the shared angle, so adding to it lasts beyond this scene. A
        // total of 10 turns the mesh by 0.2 * 10 = 2 radians; the midpoint used as centre does not
        // move under the turn.
        Real& angle = ClipAngles::Final();
        angle += step;
        Ravelin::AnimatedMesh* carousel = mFestival3.Mesh(kCarousel);
        Ravelin::Vector2 centre;
        if (VertexMidpoint12(carousel, centre))
            TurnVertices(carousel, kCorners, centre, Real(0.2) * angle);
        if (t < 31)
            TextIn(kThanksText, step);
        if (t > 40 && t < 41)
            TextOut(step);
        if (t > 41)
            OverlayIn(step);
    } else if (t >= 42) {
        mFestival3.mOn = false;
    }
    return !(t > kEnd);
}

void ClipScene6::CrossFade(Real step)
{
    const Real t = mTime;
    // With changes of step per update, a fade takes one second, and with 2 * step half a second.
    // Here colour 0 gives way to colour 1 by about 7.5; after 9.2 colour 2 is full near 9.7, while
    // colour 1 is gone only near 10.2.
    if (t > Real(6.5) && t < Real(9.2)) {
        Fade(mColours1, 0, -step);
        Fade(mColours1, 1, step);
    } else if (t > Real(9.2)) {
        Fade(mColours1, 1, -step);
        Fade(mColours1, 2, 2 * step);
    }
    if (t > Real(5.2)) {
        Fade(mColours2, 0, -2 * step);
        Fade(mColours2, 1, step);
    }
    if (t > Real(4.6) && t < 8) {
        Fade(mColours3, 0, -step);
        Fade(mColours3, 1, step);
    } else if (t > 8) {
        Fade(mColours3, 1, -step);
        Fade(mColours3, 2, 2 * step);
    }
}

void ClipScene6::ColourCrossFades() const
{
    ColourMeshes(mFestival, mColours1, { 11, 12, 13 });
    ColourMeshes(mFestival, mColours2, { 14, 15 });
    ColourMeshes(mFestival, mColours3, { 17, 18, 19 });
    // A separate call starts again at colour 0, so mesh 22 fades together with mesh 17.
    ColourMeshes(mFestival, mColours3, { 22 });
}

std::u16string ClipScene6::ThanksText()
{
    std::u16string text;
    // Each part is added only if its manager exists, so the result may be shorter but the call
    // still works.
    if (const Ravelin::LocaleManager* texts = Ravelin::LocaleManager::getSingletonPtr())
        text = texts->getStringByNameAsUtf16("scene_6_5");
    if (const GameInfo* info = GameInfo::getSingletonPtr())
        text += info->GetPlayerName();
    if (const Ravelin::LocaleManager* texts = Ravelin::LocaleManager::getSingletonPtr())
        text += texts->getStringByNameAsUtf16("scene_6_6");
    return text;
}

void ClipScene6::Draw()
{
    if (mFestival.mOn) {
        mFestival.Draw();
        ColourCrossFades();
    }
    if (mFestival1.mOn)
        mFestival1.Draw();
    if (mFestival2.mOn)
        mFestival2.Draw();
    if (mFestival3.mOn)
        mFestival3.Draw();
    // The thank-you is composed anew for each draw in which its caption is the current one.
    DrawOverlayAndText(mTextIndex == kThanksText ? ThanksText() : std::u16string());
}
