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

void Texture::Release()
{
    mTexture.reset();
}

bool Texture::LoadJpegPair(const std::string& name)
{
    const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
    std::unique_ptr<JpegImage> alpha = JpegDecode(alphaName, mMaxSize);
    if (!alpha)
        return false;
    std::unique_ptr<JpegImage> colour = JpegDecode(name, mMaxSize);
    if (!colour || colour->width != alpha->width || colour->height != alpha->height)
        return false;

    const std::size_t count = std::size_t(colour->width) * colour->height;
    std::vector<std::uint32_t> argb(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* c = &colour->pixels[4 * i];
        const std::uint32_t a = alpha->pixels[4 * i];
        argb[i] = a << 24 | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
    }
    mTexture = mDevice != nullptr
        ? mDevice->CreateTexture(int(colour->width), int(colour->height), argb.data())
        : nullptr;
    if (!mTexture) {
        RV_ERROR("Create Texture *.jpg  Failed");
        return false;
    }
    mWidth = float(colour->width);
    mHeight = float(colour->height);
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

    FileData bytes;
    if (!ReadImageFile(name, bytes)) {
        RENDER_LOG("File not load: %s", name.c_str());
        return false;
    }
    ArgbImage image;
    if (mDevice != nullptr && DecodeImageArgb(bytes, mMaxSize, image))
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
