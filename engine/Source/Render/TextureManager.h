#pragma once
#include "util/Singleton.h"

#include "platform/Graphics.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Ravelin {

class Texture;

// Shares every image among its users by lower-cased file name, with a count of the users
// beyond the first, and keeps the render targets that a device reset rebuilds.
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
    const std::vector<Texture*>& GetRenderTextures() const { return mRenderTextures; }


private:
    platform::GraphicsDevice* mDevice;
    std::map<std::string, Texture*> mTextures;
    std::vector<Texture*> mRenderTextures;
    std::uint32_t mMaxSize;
};

} // namespace Ravelin
