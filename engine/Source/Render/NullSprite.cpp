/*
 * Keeps one quad's texture, source rectangle, texture coordinates and colour in step inside
 * mRenderData. LoadImage gets a texture from the manager and marks it for Unload, while SetTexture
 * only borrows one. Both record the texture's size, which SetSrcRect divides by, so a texture is
 * bound first and the rectangle set after it.
 */
#include "Render/NullSprite.h"

#include "Render/RenderLog.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Render/Truncate.h"

#include <algorithm>

namespace Ravelin {

NullSprite::NullSprite() : mRenderData(4)
{
    // Every field has a value from the start, even when no table fills it later.
    InitVertices();
}

NullSprite::~NullSprite()
{
    ReleaseTexture();
}

void NullSprite::ReleaseTexture()
{
    // Only a texture that came through LoadImage is unloaded; a borrowed one, or one that outlives
    // the manager, is just forgotten.
    if (mOwnsTextureRef && mRenderData.mTexture != nullptr) {
        if (TextureManager* manager = TextureManager::getSingletonPtr())
            manager->Unload(mRenderData.mTexture);
    }
    mOwnsTextureRef = false;
    mRenderData.mTexture = nullptr;
}

void NullSprite::TakeTextureSize(const Texture* texture)
{
    // The lower bound of 1 keeps SetSrcRect from dividing by zero, and the upper one fits 16 bits:
    // a width of 70000 is stored as 65535.
    auto clampSize = [](float size) {
        return static_cast<std::uint16_t>(std::clamp(TruncToInt(size), 1, 65535));
    };
    mTextureWidth = clampSize(texture->GetWidth());
    mTextureHeight = clampSize(texture->GetHeight());
}

void NullSprite::SetSrcRect(int left, int top, int right, int bottom)
{
    mSrcRect = Rect(float(left), float(top), float(right), float(bottom));
    // Most draws set the rectangle they set the frame before (a tile, a glyph, a bone): the
    // coordinates are worked out again only when something they come from has changed.
    const UvKey key { left, top, right, bottom, mTextureWidth, mTextureHeight, mMirrorH, mMirrorV };
    if (!mUvKnown || !(key == mUvKey)) {
        mUvKey = key;
        mUvKnown = true;
        // On a texture 256 wide, left 64 and right 128 give 0.25 and 0.5; mMirrorH then swaps them
        // to 0.5 and 0.25.
        mU[0] = float(left) / float(mTextureWidth);
        mU[1] = float(right) / float(mTextureWidth);
        mV[0] = float(top) / float(mTextureHeight);
        mV[1] = float(bottom) / float(mTextureHeight);
        if (mMirrorV)
            std::swap(mV[0], mV[1]);
        if (mMirrorH)
            std::swap(mU[0], mU[1]);
    }
    // The vertices are written even when the key matches, because InitVertices may have
    // overwritten their coordinates since the last call.
    const float uLeft = mU[0];
    const float uRight = mU[1];
    const float vTop = mV[0];
    const float vBottom = mV[1];
    Vertex* v = mRenderData.mVertexData;
    v[0].u = uLeft;
    v[0].v = vBottom;
    v[1].u = uRight;
    v[1].v = vBottom;
    v[2].u = uRight;
    v[2].v = vTop;
    v[3].u = uLeft;
    v[3].v = vTop;
}

void NullSprite::SetSrcRect(const Rect& rect)
{
    SetSrcRect(TruncToInt(rect.left), TruncToInt(rect.top), TruncToInt(rect.right), TruncToInt(rect.bottom));
}

void NullSprite::SetColour(float r, float g, float b, float a)
{
    // SetData turns vertices white again, so a tint has to be set after InitVertices or SetTexture
    // to show.
    mColour = Colour(r, g, b, a);
    const std::uint32_t packed = mColour.GetARGB();
    for (std::uint32_t i = 0; i < mRenderData.mVertexCount; ++i)
        mRenderData.mVertexData[i].colour = packed;
}

void NullSprite::SetColour(const Colour& colour)
{
    SetColour(colour.r, colour.g, colour.b, colour.a);
}

void NullSprite::LoadImage(const std::string& fileName)
{
    // The old texture goes first, while its pointer is still known. If the load then fails, the
    // sprite has no texture but keeps the new name and its previous size and rectangle.
    ReleaseTexture();
    mImageName = fileName;
    TextureManager* manager = TextureManager::getSingletonPtr();
    Texture* texture = manager != nullptr ? manager->Load(fileName) : nullptr;
    if (texture == nullptr) {
        RENDER_LOG("NullSprite::LoadImage is NULL %s", fileName.c_str());
        return;
    }
    mRenderData.mTexture = texture;
    mOwnsTextureRef = true;
    mSrcRect = Rect(0, 0, texture->GetWidth(), texture->GetHeight());
    TakeTextureSize(texture);
}

void NullSprite::SetTexture(Texture* texture)
{
    // Null changes nothing: the present texture stays bound.
    if (texture == nullptr)
        return;
    mImageName.clear();
    ReleaseTexture();
    mRenderData.mTexture = texture;
    mOwnsTextureRef = false;
    mSrcRect = Rect(0, 0, texture->GetWidth(), texture->GetHeight());
    TakeTextureSize(texture);
    InitVertices();
}

void NullSprite::InitVertices()
{
    const float w = float(TruncToInt(mSrcRect.right));
    const float h = float(TruncToInt(mSrcRect.bottom));
    mRenderData.SetData(0, 0, 0, 0.5f, 0, 1);
    mRenderData.SetData(1, w, 0, 0.5f, 1, 1);
    mRenderData.SetData(2, w, h, 0.5f, 1, 0);
    mRenderData.SetData(3, 0, h, 0.5f, 0, 0);
}

} // namespace Ravelin
