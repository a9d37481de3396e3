#include "Render/Texture.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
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

namespace {

bool ReadFile(const std::string& name, bool quietly, FileData& out)
{
    out.Free();
    FileSysManager* files = FileSysManager::getSingletonPtr();
    if (files == nullptr)
        return false;
    return quietly ? files->FindFileDataQuietly(out, "rb", name) : files->FindFileData(out, "rb", name);
}

// A bad file (one the usual read logs) comes back empty from a quiet read: refused.
std::unique_ptr<JpegImage> ReadJpeg(const std::string& name, std::uint32_t maxSize, bool quietly, bool& refused)
{
    FileData bytes;
    if (!ReadFile(name, quietly, bytes))
        return nullptr;
    if (quietly && bytes.size == 0) {
        refused = true;
        return nullptr;
    }
    return JpegDecodeMemory(reinterpret_cast<const std::uint8_t*>(bytes.data), bytes.size, maxSize);
}

// Any image through the general loader.
bool ReadOther(const std::string& name, std::uint32_t maxSize, bool decode, bool quietly, DecodedImage& out)
{
    FileData bytes;
    if (!ReadFile(name, quietly, bytes))
        return !quietly;
    if (quietly && bytes.size == 0)
        return false;
    out.read = true;
    ArgbImage image;
    if (decode && DecodeImageArgb(bytes, maxSize, image)) {
        out.decoded = true;
        out.width = image.width;
        out.height = image.height;
        out.pixels = std::move(image.pixels);
    }
    return true;
}

} // namespace

bool ReadDecodedImage(const std::string& name, std::uint32_t maxSize, bool decodeOther, bool quietly,
                      DecodedImage& out)
{
    out = DecodedImage();
    if (name.find(".jpg") != std::string::npos) {
        const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
        bool refused = false;
        std::unique_ptr<JpegImage> alpha = ReadJpeg(alphaName, maxSize, quietly, refused);
        std::unique_ptr<JpegImage> colour = alpha ? ReadJpeg(name, maxSize, quietly, refused) : nullptr;
        if (refused)
            return false;
        if (colour && colour->width == alpha->width && colour->height == alpha->height) {
            const std::size_t count = std::size_t(colour->width) * colour->height;
            out.pixels.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* c = &colour->pixels[4 * i];
                const std::uint32_t a = alpha->pixels[4 * i];
                out.pixels[i] = a << 24 | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
            }
            out.pair = true;
            out.width = colour->width;
            out.height = colour->height;
            return true;
        }
    }
    return ReadOther(name, maxSize, decodeOther, quietly, out);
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
    DecodedImage decoded;
    ReadDecodedImage(name, mMaxSize, mDevice != nullptr, false, decoded);
    return Load(name, decoded);
}

bool Texture::Load(const std::string& name, DecodedImage& decoded)
{
    Release();
    mRenderTarget = false;
    mJpegPair = false;
    if (decoded.pair) {
        mTexture = mDevice != nullptr
            ? mDevice->CreateTexture(int(decoded.width), int(decoded.height), decoded.pixels.data())
            : nullptr;
        if (!mTexture) {
            RV_ERROR("Create Texture *.jpg  Failed");
            // A pair the device refused is read again as any other image.
            decoded = DecodedImage();
            ReadOther(name, mMaxSize, mDevice != nullptr, false, decoded);
            return Load(name, decoded);
        }
        mWidth = float(decoded.width);
        mHeight = float(decoded.height);
        mJpegPair = true;
        LogCreated(name);
        return true;
    }
    if (!decoded.read) {
        RENDER_LOG("File not load: %s", name.c_str());
        return false;
    }
    if (mDevice != nullptr && decoded.decoded)
        mTexture = mDevice->CreateTexture(int(decoded.width), int(decoded.height), decoded.pixels.data());
    if (!mTexture) {
        RENDER_LOG("Create Texture Failed: %s", name.c_str());
        return false;
    }
    mWidth = float(decoded.width);
    mHeight = float(decoded.height);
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
