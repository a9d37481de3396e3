/*
 * Turns a picture file, or a requested size, into one device texture and remembers its size and
 * kind. Load drops the current texture, tries a .jpg name as a colour and alpha pair, and falls
 * back to the general decoder when that fails. CreateRenderTarget can be called again on the same
 * object to rebuild it. Both return false with mTexture empty on failure.
 */
#include "Render/Texture.h"

#include "File/FileData.h"
#include "Log/Assert.h"
#include "Render/RenderLog.h"
#include "Render/ImageFile.h"
#include "Render/JpegDecode.h"

#include <vector>

namespace Ravelin {

Texture::Texture(platform::GraphicsDevice* device, std::uint32_t maxSize)
    : mDevice(device), mMaxSize(maxSize)
{
}

Texture::~Texture()
{
    Release();
}

// Only the device object goes. The size and the render target flag stay, which is what lets a
// target be rebuilt at its old size.
void Texture::Release()
{
    mTexture.reset();
}

bool Texture::LoadJpegPair(const std::string& name)
{
    // "back.jpg" pairs with "back_a.jpg".
    const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
    // Each decoded picture is let go as soon as its part is taken (the companion's red, then
    // the colours), so a full-screen pair never holds four copies of its pixels at once.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> alpha;
    {
        std::unique_ptr<JpegImage> companion = JpegDecode(alphaName, mMaxSize);
        // Returning false here is no final failure: Load then reads the same name as a plain
        // image.
        if (!companion)
            return false;
        width = companion->width;
        height = companion->height;
        alpha.resize(std::size_t(width) * height);
        // Pixels are four bytes each with red first, so pixel 2 has its red at byte 8.
        for (std::size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = companion->pixels[4 * i];
    }
    std::vector<std::uint32_t> argb(alpha.size());
    {
        std::unique_ptr<JpegImage> colour = JpegDecode(name, mMaxSize);
        // The sizes must match because one index walks both pictures.
        if (!colour || colour->width != width || colour->height != height)
            return false;
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const std::uint8_t* c = &colour->pixels[4 * i];
            // Alpha 0x80 with colour bytes 0x10, 0x20, 0x30 packs to 0x80102030.
            argb[i] = std::uint32_t(alpha[i]) << 24 | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
        }
    }
    alpha = {};
    mTexture = mDevice != nullptr ? mDevice->CreateTexture(int(width), int(height), argb.data()) : nullptr;
    if (!mTexture) {
        RV_ERROR("Create Texture *.jpg  Failed");
        return false;
    }
    mWidth = float(width);
    mHeight = float(height);
    // Set before LogCreated, which picks its wording by this flag.
    mJpegPair = true;
    LogCreated(name);
    return true;
}

void Texture::LogCreated(const std::string& name) const
{
    if (mJpegPair)
        RENDER_LOG("_Create Texture: %s", name.c_str());
    else
        RENDER_LOG("Create Texture: %s", name.c_str());
}

bool Texture::Load(const std::string& name)
{
    Release();
    mRenderTarget = false;
    mJpegPair = false;
    if (name.find(".jpg") != std::string::npos && LoadJpegPair(name))
        return true;

    ArgbImage image;
    bool decoded = false;
    {
        FileData bytes;
        if (!ReadImageFile(name, bytes)) {
            RENDER_LOG("File not load: %s", name.c_str());
            return false;
        }
        // Without a device nothing is decoded, and the load ends in the failure branch below.
        decoded = mDevice != nullptr && DecodeImageArgb(bytes, mMaxSize, image);
    }
    // The file's bytes are gone before the device takes its copy of the pixels.
    if (decoded)
        mTexture = mDevice->CreateTexture(int(image.width), int(image.height), image.pixels.data());
    if (!mTexture) {
        RENDER_LOG("Create Texture Failed: %s", name.c_str());
        return false;
    }
    mWidth = float(image.width);
    mHeight = float(image.height);
    LogCreated(name);
    return true;
}

bool Texture::CreateRenderTarget(std::uint32_t width, std::uint32_t height, bool reportFailure)
{
    Release();
    mRenderTarget = true;
    // Recorded before the creation is tried, so a target whose rebuild fails still knows its size
    // for the next attempt.
    mWidth = float(width);
    mHeight = float(height);
    if (mDevice != nullptr)
        mTexture = mDevice->CreateRenderTarget(int(width), int(height));
    if (!mTexture) {
        if (reportFailure)
            RV_ERROR("Create RenderTexture  Failed");
        return false;
    }
    return true;
}

} // namespace Ravelin
