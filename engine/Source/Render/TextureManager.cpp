/*
 * Hands out shared textures by file key and decides when each is deleted. A texture in use is
 * listed in mTextures; when its last user unloads it, an image moves to mReleased, from where Load
 * can take it back. Render targets are also listed in mRenderTextures, so that
 * ReleaseRenderTextures can empty them and RestoreAllTextures can rebuild them in place. The
 * manager owns every texture it lists, and callers hold plain pointers that end with it.
 */
#include "Render/TextureManager.h"
#include "Util/StringConv.h"

#include "Render/RenderLog.h"
#include "Render/Texture.h"

#include <algorithm>
#include <memory>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(TextureManager, "Ravelin.dll")

namespace {

constexpr std::uint32_t kRenderTextureWidth = 1024;
constexpr std::uint32_t kRenderTextureHeight = 768;

} // namespace

TextureManager::TextureManager(platform::GraphicsDevice* device) : mDevice(device), mMaxSize(16384)
{
    if (mDevice != nullptr) {
        platform::AdapterInfo adapter = mDevice->Adapter();
        // One limit serves both sides, so the smaller is taken: 8192 by 4096 gives 4096. A limit
        // of zero or less keeps the default.
        int limit = std::min(adapter.maxTextureWidth, adapter.maxTextureHeight);
        if (limit > 0)
            mMaxSize = std::uint32_t(limit);
    }
}

TextureManager::~TextureManager()
{
    UnloadAll();
}

Texture* TextureManager::Load(const std::string& fileName)
{
    // Load and CreateRenderTexture build the key the same way and share one map, so loading the
    // name of a listed render target returns that target.
    const std::string name = DataFileKey(fileName);
    auto found = mTextures.find(name);
    if (found != mTextures.end()) {
        ++found->second->mRefCount;
        return found->second;
    }
    for (auto it = mReleased.begin(); it != mReleased.end(); ++it) {
        if (it->name != name)
            continue;
        // The pointer and byte count are taken out before the erase destroys the entry. Ownership
        // passes back to mTextures.
        Texture* kept = it->texture;
        mReleasedBytes -= it->bytes;
        mReleased.erase(it);
        kept->mRefCount = 0;
        kept->LogCreated(name);
        mTextures[name] = kept;
        return kept;
    }
    // The unique_ptr deletes the texture if loading fails. A failure is not remembered, so the
    // next call for the name tries the file again.
    auto texture = std::make_unique<Texture>(mDevice, mMaxSize);
    if (!texture->Load(name)) {
        RENDER_LOG("NULL %s", name.c_str());
        return nullptr;
    }
    texture->mRefCount = 0;
    Texture* listed = texture.release();
    mTextures[name] = listed;
    return listed;
}

void TextureManager::Unload(Texture* texture)
{
    if (texture == nullptr)
        return;
    auto it = std::find_if(mTextures.begin(), mTextures.end(),
                           [texture](const auto& entry) { return entry.second == texture; });
    if (it == mTextures.end()) {
        RENDER_LOG("Texture not find");
        return;
    }
    // The count leaves out the first user: three loads give 2, two unloads bring it to 0, and the
    // third unload goes past this test.
    if (texture->mRefCount >= 1) {
        --texture->mRefCount;
        return;
    }
    RENDER_LOG("Unload Texture: %s", it->first.c_str());
    // A render target leaves the rebuild list too, so a reset never touches freed memory.
    const bool target = texture->IsRenderTarget();
    mRenderTextures.erase(std::remove(mRenderTextures.begin(), mRenderTextures.end(), texture),
                          mRenderTextures.end());
    // Copied because erasing the map entry destroys its key.
    const std::string name = it->first;
    mTextures.erase(it);
    // Counts four bytes a pixel, so 1024 by 768 is 3145728 bytes.
    const std::size_t bytes = std::size_t(texture->mWidth) * std::size_t(texture->mHeight) * 4;
    // An image above the whole limit is deleted at once; keeping it would push out every other
    // entry and then itself.
    if (target || texture->GetDeviceTexture() == nullptr || bytes > mReleasedLimit) {
        delete texture;
        return;
    }
    mReleased.push_back({ name, texture, bytes });
    mReleasedBytes += bytes;
    // With a 32 MB limit, 20 and 10 MB kept and 8 MB added make 38, so the oldest goes and 18
    // remain. The new entry fits by itself, so the loop stops before reaching it.
    while (mReleasedBytes > mReleasedLimit) {
        mReleasedBytes -= mReleased.front().bytes;
        delete mReleased.front().texture;
        mReleased.pop_front();
    }
}

void TextureManager::ForgetReleased()
{
    for (Released& entry : mReleased)
        delete entry.texture;
    mReleased.clear();
    mReleasedBytes = 0;
}

Texture* TextureManager::CreateRenderTexture(const std::string& fileName)
{
    const std::string name = DataFileKey(fileName);
    // A second target of the same name shares the first rather than orphaning it.
    auto found = mTextures.find(name);
    if (found != mTextures.end()) {
        ++found->second->mRefCount;
        return found->second;
    }
    auto texture = std::make_unique<Texture>(mDevice, mMaxSize);
    if (!texture->CreateRenderTarget(kRenderTextureWidth, kRenderTextureHeight)) {
        RENDER_LOG("Create RenderTexture Failed: %s ", name.c_str());
        return nullptr;
    }
    texture->mRefCount = 0;
    Texture* listed = texture.release();
    mRenderTextures.push_back(listed);
    mTextures[name] = listed;
    return listed;
}

void TextureManager::ReleaseRenderTextures()
{
    // The objects stay listed, so pointers held by callers remain valid while the device textures
    // are gone.
    for (Texture* texture : mRenderTextures)
        texture->Release();
}

void TextureManager::RestoreAllTextures()
{
    RENDER_LOG("RestoreAllTextures - begin");
    for (Texture* texture : mRenderTextures) {
        // A target that fails stays listed without a device texture, and the next restore tries it
        // again.
        if (!texture->CreateRenderTarget(std::uint32_t(texture->mWidth), std::uint32_t(texture->mHeight), false))
            RENDER_LOG("Restore RenderTexture Failed");
    }
    RENDER_LOG("RestoreAllTextures - end");
}

void TextureManager::UnloadAll()
{
    // Deletes whatever the user count, so no pointer handed out earlier may be used afterwards.
    // mRenderTextures holds the same pointers and is only cleared.
    for (auto& entry : mTextures) {
        RENDER_LOG("Unload Texture: %s", entry.first.c_str());
        delete entry.second;
    }
    mTextures.clear();
    mRenderTextures.clear();
    ForgetReleased();
}

std::string TextureManager::FindName(const Texture* texture) const
{
    // Searches only textures in use; a released image gives an empty name.
    for (const auto& entry : mTextures) {
        if (entry.second == texture)
            return entry.first;
    }
    return std::string();
}

} // namespace Ravelin
