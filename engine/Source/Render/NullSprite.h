#pragma once
#include "Render/RenderData.h"
#include "Util/Types.h"

#include <cstdint>
#include <string>

namespace Ravelin {

class LuaObject;
class Texture;

// The base of every drawable: one quad of four vertices from an image, a source rectangle
// in texture pixels, a colour, a blend mode and two mirror flags. Vertex order on screen:
// 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
class NullSprite {
public:
    NullSprite();
    virtual ~NullSprite();
    NullSprite(const NullSprite&) = delete;
    NullSprite& operator=(const NullSprite&) = delete;

    virtual void SetSrcRect(int left, int top, int right, int bottom);
    virtual void SetSrcRect(const Rect& rect);
    virtual void SetColour(float r, float g, float b, float a);
    virtual void SetColour(const Colour& colour);

    void LoadImage(const std::string& fileName);
    // Binds a texture held elsewhere (the game's render target) without taking a reference.
    void SetTexture(Texture* texture);
    void InitVertices();
    void LoadData(LuaObject& table);

    Texture* GetTexture() const { return mRenderData.mTexture; }
    const Rect& GetSrcRect() const { return mSrcRect; }

    RenderData mRenderData;
    float mX = 0;
    float mY = 0;
    Rect mSrcRect;
    std::string mImageName;
    Colour mColour;
    std::uint16_t mTextureWidth = 1;
    std::uint16_t mTextureHeight = 1;
    std::uint8_t mMirrorH = 0;
    std::uint8_t mMirrorV = 0;

protected:
    // Gives back the texture reference this sprite took, if it took one.
    void ReleaseTexture();
    void TakeTextureSize(const Texture* texture);

    bool mOwnsTextureRef = false;

private:
    // What the texture coordinates of the last SetSrcRect came from.
    struct UvKey {
        int left, top, right, bottom;
        std::uint16_t width, height;
        std::uint8_t mirrorH, mirrorV;
        bool operator==(const UvKey&) const = default;
    };
    UvKey mUvKey {};
    bool mUvKnown = false;
    float mU[2] {}; // left, right edge (after mirroring)
    float mV[2] {}; // top, bottom edge
};

} // namespace Ravelin
