#pragma once
#include "util/Singleton.h"

#include "platform/Graphics.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Ravelin {

class Texture;

// Shares every image among its users by lower-cased file name, with a count of the users
// beyond the first, and keeps the render targets that a device reset rebuilds. An image whose
// last user lets it go stays on the device a while (the most recently released, up to
// kReleasedBytes of pixels), so the next level that names it again neither reads nor decodes
// it; its load logs as a fresh one does.
class TextureManager : public Singleton<TextureManager> {
public:
    explicit TextureManager(platform::GraphicsDevice* device);
    ~TextureManager() override;

    static TextureManager& getSingleton();

    Texture* Load(const std::string& fileName);
    void Unload(Texture* texture);
    Texture* CreateRenderTexture(const std::string& name);
    void ReleaseRenderTextures();
    void RestoreAllTextures();
    void UnloadAll();

    // The name a texture is listed under; empty when it is not listed.
    std::string FindName(const Texture* texture) const;
    std::size_t Count() const { return mTextures.size(); }
    // Released images kept, and their pixels' bytes.
    std::size_t ReleasedCount() const { return mReleased.size(); }
    std::size_t ReleasedBytes() const { return mReleasedBytes; }
    // Deletes the released images now, for a caller that rewrites image files (the fuzz targets).
    void ForgetReleased();
    void SetReleasedLimit(std::size_t bytes) { mReleasedLimit = bytes; }

    // A level loads 22-36 MB of pictures: 32 MB keeps most of the last level's for a replay
    // (loaded again as fast as with twice that) and leaves the whole run's memory lower.
    static constexpr std::size_t kReleasedBytes = 32u << 20;
    const std::vector<Texture*>& GetRenderTextures() const { return mRenderTextures; }


private:
    platform::GraphicsDevice* mDevice;
    struct Released {
        std::string name;
        Texture* texture;
        std::size_t bytes;
    };

    std::map<std::string, Texture*> mTextures;
    std::vector<Texture*> mRenderTextures;
    std::list<Released> mReleased; // oldest first
    std::size_t mReleasedBytes = 0;
    std::size_t mReleasedLimit = kReleasedBytes;
    std::uint32_t mMaxSize;
};

} // namespace Ravelin
