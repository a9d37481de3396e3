/*
 * Works out the four corners of a sprite's quad in its own vertex data and passes them to the
 * RenderSystem. The renderer copies them into its batch, so one sprite can be drawn many times in
 * a frame at different places. Draw takes its size from the source rectangle, and clipping works
 * by shrinking that rectangle before an ordinary Draw.
 */
#include "Render/Sprite.h"

#include "Render/RenderSystem.h"
#include "Render/Truncate.h"

#include <cmath>
#include <cstdint>

namespace Ravelin {

namespace {

// Axis-aligned quad with its top-left corner at (x, y).
void PlaceQuad(Vertex* v, float x, float y, float w, float h)
{
    // The order is bottom left, bottom right, top right, top left, with y growing downwards;
    // DrawEx lists its corners the same way.
    v[0].x = x;
    v[0].y = y + h;
    v[1].x = x + w;
    v[1].y = y + h;
    v[2].x = x + w;
    v[2].y = y;
    v[3].x = x;
    v[3].y = y;
}

// A whole-pixel size made even, so that half of it is whole too.
float EvenSize(float size)
{
    // The fraction is dropped first: 33.7 becomes 33, then 34, while 32.9 stays 32.
    std::int64_t whole = TruncToInt(size);
    if (whole % 2 != 0)
        whole += 1;
    return float(whole);
}

} // namespace

Sprite::Sprite() = default;

Sprite::Sprite(const std::string& imageName)
{
    if (imageName == "empty")
        mSrcRect = Rect(0, 0, 0, 0);
    else
        LoadImage(imageName);
    InitVertices();
}

void Sprite::Submit()
{
    // Without a renderer the vertices are still placed but nothing is drawn.
    if (RenderSystem* renderer = RenderSystem::getSingletonPtr())
        renderer->AddRenderData(&mRenderData);
}

void Sprite::Draw(int x, int y)
{
    Place(x, y);
    Submit();
}

void Sprite::Place(int x, int y)
{
    mX = float(x);
    mY = float(y);
    PlaceQuad(mRenderData.mVertexData, float(x), float(y), mSrcRect.right - mSrcRect.left,
              mSrcRect.bottom - mSrcRect.top);
}

void Sprite::DrawScale(int x, int y, int width, int height)
{
    mX = float(x);
    mY = float(y);
    PlaceQuad(mRenderData.mVertexData, float(x), float(y), float(width), float(height));
    Submit();
}

// (x, y) is the pivot, and the centre is the quad's middle relative to it, not scaled itself. A 64
// x 32 sprite at scale 0.5 with centre (0, 0) reaches 16 to each side and 8 up and down.
void Sprite::DrawEx(float x, float y, float scaleX, float scaleY, float angle, float centreX, float centreY)
{
    mX = x;
    mY = y;
    const float w = EvenSize(mSrcRect.right - mSrcRect.left);
    const float h = EvenSize(mSrcRect.bottom - mSrcRect.top);
    const float hw = w * 0.5f * scaleX;
    const float hh = h * 0.5f * scaleY;
    const float l = centreX - hw;
    const float r = centreX + hw;
    const float t = centreY - hh;
    const float b = centreY + hh;
    const float corners[4][2] = { { l, b }, { r, b }, { r, t }, { l, t } };
    Vertex* v = mRenderData.mVertexData;
    if (angle == 0) {
        for (int i = 0; i < 4; ++i) {
            v[i].x = x + corners[i][0];
            v[i].y = y + corners[i][1];
        }
    } else {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            const float px = corners[i][0];
            const float py = corners[i][1];
            // As y grows downwards, a positive angle turns clockwise: a quarter turn takes corner
            // (10, 0) to (0, 10), below the pivot.
            v[i].x = x + c * px - s * py;
            v[i].y = y + s * px + c * py;
        }
    }
    Submit();
}

void Sprite::DrawClip(const Rect& clip, float x, float y)
{
    const Rect saved = mSrcRect;
    ClipAndDrawSprite(saved, clip, this, x, y);
    mSrcRect = saved;
}

void ClipAndDrawSprite(const Rect& source, const Rect& clip, Sprite* sprite, float x, float y)
{
    if (sprite == nullptr)
        return;
    const float w = source.right - source.left;
    const float h = source.bottom - source.top;
    // Edges that merely touch count as outside; the sprite then keeps its source rectangle.
    if (clip.right <= x || clip.bottom <= y || clip.left >= x + w || clip.top >= y + h)
        return;
    Rect cut = source;
    // Right and bottom are cut before left and top, because those move x and y. Source 0 to 100 at
    // x = 50 with clip 80 to 120 gives right = 70, then left = 30 and x = 80: 40 pixels, as wide
    // as the clip.
    if (x + w > clip.right)
        cut.right -= (x + w) - clip.right;
    if (x < clip.left) {
        cut.left += clip.left - x;
        x = clip.left;
    }
    if (y + h > clip.bottom)
        cut.bottom -= (y + h) - clip.bottom;
    if (y < clip.top) {
        cut.top += clip.top - y;
        y = clip.top;
    }
    sprite->SetSrcRect(cut);
    sprite->Draw(TruncToInt(x), TruncToInt(y));
}

} // namespace Ravelin
