#pragma once
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ravelin {

// One image on the device, or one render target.
class Texture {
public:
    explicit Texture(platform::GraphicsDevice* device, std::uint32_t maxSize = 16384);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads a (lower-cased) data file: a JPEG with an "_a.jpg" companion of the same size
    // becomes one texture with the companion's red as alpha; anything else goes through the
    // general image loader.
    bool Load(const std::string& name);
    // A render target of the back buffer's format.
    // A failure is reported as an assertion unless reportFailure is false (the rebuild after a
    // lost device logs it and goes on).
    bool CreateRenderTarget(std::uint32_t width, std::uint32_t height, bool reportFailure = true);
    // Gives the device texture back; the object stays (render targets across a reset).
    void Release();
    // The line a successful Load logged, for a texture that is taken back into use.
    void LogCreated(const std::string& name) const;

    const platform::DeviceTexture* GetDeviceTexture() const { return mTexture.get(); }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    bool IsRenderTarget() const { return mRenderTarget; }

    platform::GraphicsDevice* mDevice = nullptr;
    std::unique_ptr<platform::DeviceTexture> mTexture;
    float mWidth = 0;
    float mHeight = 0;
    std::int32_t mRefCount = 0;

private:
    bool LoadJpegPair(const std::string& name);

    std::uint32_t mMaxSize;
    bool mRenderTarget = false;
    bool mJpegPair = false;
};

} // namespace Ravelin
