/*
 * Loads a group of animated meshes named in a Lua file, then updates, draws and frees them as one.
 * Load empties the group, collects the names, and creates the meshes and, if asked, the
 * replacement images. The three public draw calls all end in DrawRange, which lends each mesh the
 * chosen image and then gives back its own. SetTime and SetLoop reach only the meshes present, so
 * they belong after Load. Most of the free functions wrap the container for callers whose pointer
 * may be null.
 */
#include "Util/AniMeshContainer.h"

#include "Render/AnimatedMesh.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"
#include "Render/Truncate.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/Highlight.h"

#include <algorithm>
#include <cmath>
#include <vector>

using Ravelin::Real;

AniMeshContainer::~AniMeshContainer() { Clear(); }

// Deletes the entities itself but hands meshes and textures back to their managers. Either manager
// may be absent, hence the checks. Both lists end up empty, so calling it again does no harm.
void AniMeshContainer::Clear()
{
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    for (Entity* entity : mMeshes) {
        if (sprites && entity->mMesh)
            sprites->DeleteSprite(entity->mMesh);
        delete entity;
    }
    mMeshes.clear();
    Ravelin::TextureManager* textures = Ravelin::TextureManager::getSingletonPtr();
    for (Ravelin::Texture* image : mImages) {
        if (textures && image) // a picture that failed to load left an empty slot
            textures->Unload(image);
    }
    mImages.clear();
}

// Replaces whatever the group held. Mesh names are gathered first, because each mesh is created
// from the file and its name.
void AniMeshContainer::Load(bool useImages, const std::string& file)
{
    mUseImages = useImages ? 1 : 0;
    Clear();
    {
        Ravelin::LuaScript script;
        script.DoFile(file, true);
        {
            Ravelin::LuaObject list = script.GetGlobal("MeshList");
            Ravelin::ForEachValue(list, [&](Ravelin::LuaObject& value) {
                // Accepts real strings only; a number in the list is skipped, although Lua could
                // convert it to text.
                if (lua_type(value.GetState(), value.GetIndex()) != LUA_TSTRING)
                    return;
                auto* entity = new Entity();
                entity->mName = value.GetString();
                mMeshes.push_back(entity);
            });
        }
        if (!useImages) {
            for (Entity* entity : mMeshes)
                entity->mMesh = Ravelin::SpriteManager::getSingleton().CreateAnimatedMesh(file, entity->mName);
        } else {
            Ravelin::LuaObject list = script.GetGlobal("ImageList");
            Ravelin::ForEachValue(list, [&](Ravelin::LuaObject& value) {
                if (lua_type(value.GetState(), value.GetIndex()) != LUA_TSTRING)
                    return;
                Ravelin::TextureManager* textures = Ravelin::TextureManager::getSingletonPtr();
                // A null is stored when there is no texture manager, so later images keep the
                // index they have among the list's strings.
                mImages.push_back(textures ? textures->Load(value.GetString()) : nullptr);
            });
        }
    }
    // With images the meshes come once the script is closed, so two states are never open.
    if (useImages) {
        for (Entity* entity : mMeshes)
            entity->mMesh = Ravelin::SpriteManager::getSingleton().CreateAnimatedMesh(file, entity->mName);
    }
    // Room for a lit draw of the largest mesh, so the first hover takes no memory.
    std::size_t vertices = 0;
    for (const Entity* entity : mMeshes)
        if (entity->mMesh != nullptr)
            vertices = std::max(vertices, entity->mMesh->GetVertexCount());
    mSavedColours.reserve(vertices);
    // The new meshes have not been given a loop flag by the container, so a loop set before
    // loading has to be set again.
    mLoop = 0;
}

// Steps every mesh, not just up to the first that reports true; the result is true if at least one
// did.
bool AniMeshContainer::Update(Real dt)
{
    bool any = false;
    for (Entity* entity : mMeshes) {
        if (entity->mMesh && entity->mMesh->Update(dt))
            any = true;
    }
    return any;
}

void AniMeshContainer::SetTime(Real t)
{
    mTime = t;
    for (Entity* entity : mMeshes)
        if (entity->mMesh)
            entity->mMesh->mTime = t;
}

void AniMeshContainer::SetLoop(std::uint8_t flag)
{
    mLoop = flag;
    for (Entity* entity : mMeshes)
        if (entity->mMesh)
            entity->mMesh->mLoop = flag;
}

// Flips about x = 0 of the mesh's own space, so a point at 30 goes to -30.
void AniMeshContainer::MirrorFrames()
{
    for (Entity* entity : mMeshes) {
        if (!entity->mMesh)
            continue;
        for (auto& frame : entity->mMesh->mFrames)
            for (Ravelin::Vector2& p : frame.positions)
                p.x *= -1;
    }
}

AniMeshContainer::Entity* AniMeshContainer::GetMesh(std::size_t index)
{
    if (index >= mMeshes.size())
        return nullptr;
    return mMeshes[static_cast<unsigned>(index)];
}

void AniMeshContainer::SetMeshSrcRect(std::size_t index, const Ravelin::Rect& rect)
{
    Entity* entity = GetMesh(index);
    if (!entity || !entity->mMesh)
        return;
    entity->mMesh->SetGridSrcRect(Ravelin::TruncToInt(rect.left), Ravelin::TruncToInt(rect.top),
        Ravelin::TruncToInt(rect.right), Ravelin::TruncToInt(rect.bottom));
}

// Draws the meshes from first up to but not including end, with end cut to the size of the group.
// With 5 meshes and n = 2, DrawFirst covers 0 and 1, DrawFrom covers 2 to 4, and a first past the
// end draws nothing.
void AniMeshContainer::DrawRange(std::uint16_t image, int x, int y, bool additive, std::size_t first, std::size_t end)
{
    // Stays null if the image index is out of range; with images in use, that null then replaces
    // the mesh's own texture for the draw.
    Ravelin::Texture* chosen = nullptr;
    if (mUseImages && image < mImages.size())
        chosen = mImages[image];
    if (end > mMeshes.size())
        end = mMeshes.size();
    for (std::size_t i = first; i < end; ++i) {
        Entity* entity = mMeshes[static_cast<unsigned>(i)];
        Ravelin::AnimatedMesh* mesh = entity->mMesh;
        if (!mesh || !entity->mVisible)
            continue;
        Ravelin::Texture* own = mesh->mRenderData.mTexture;
        if (mUseImages)
            mesh->mRenderData.mTexture = chosen; // for this draw only
        // Set for every mesh because a lit draw leaves the blend mode on additive.
        mesh->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        mesh->DrawAll(x, y);
        if (additive) {
            // Added at the highlight's strength (Util/Highlight.h).
            Ravelin::Vertex* grid = mesh->GetGrid();
            const std::size_t count = mesh->GetVertexCount();
            // Kept between draws: a lit object is drawn so every frame it is hovered.
            std::vector<std::uint32_t>& colours = mSavedColours;
            colours.resize(count);
            for (std::size_t v = 0; v < count; ++v) {
                colours[v] = grid[v].colour;
                // Only the top byte, the alpha, is scaled and truncated; red, green and blue are
                // kept. At a strength of 0.5, for instance, alpha 200 would become 100.
                const auto a = std::uint32_t(float(grid[v].colour >> 24) * kHighlightStrength);
                grid[v].colour = (grid[v].colour & 0x00FFFFFFu) | (a << 24);
            }
            mesh->mRenderData.mBlend = Ravelin::BLEND_ADD;
            mesh->DrawAll(x, y);
            // Without putting the colours back, each lit frame would scale the alpha of the one
            // before it again.
            for (std::size_t v = 0; v < count; ++v)
                grid[v].colour = colours[v];
        }
        if (mUseImages)
            mesh->mRenderData.mTexture = own;
    }
}

void AniMeshContainer::Draw(std::uint16_t image, int x, int y, bool additive)
{
    DrawRange(image, x, y, additive, 0, mMeshes.size());
}

void AniMeshContainer::DrawFirst(std::uint16_t image, int x, int y, bool additive, std::size_t n)
{
    DrawRange(image, x, y, additive, 0, n);
}

void AniMeshContainer::DrawFrom(std::uint16_t image, int x, int y, bool additive, std::size_t n)
{
    DrawRange(image, x, y, additive, n, mMeshes.size());
}

void DeleteAniMeshContainer(AniMeshContainer*& holder)
{
    delete holder;
    holder = nullptr;
}

void LoadHintArrow(AniMeshContainer* holder)
{
    if (!holder)
        return;
    holder->Load(true, "hintarrow.mesh");
    // Must follow Load, which resets the flag and creates the meshes that receive it.
    holder->SetLoop(1);
}

void UpdateAniMeshContainer(AniMeshContainer* holder, Real dt)
{
    if (!holder)
        return;
    for (AniMeshContainer::Entity* entity : holder->mMeshes)
        if (entity->mMesh)
            entity->mMesh->Update(dt);
}

void DrawAniMeshContainerAt(AniMeshContainer* holder, const Ravelin::Vector2& pos)
{
    if (!holder)
        return;
    holder->Draw(0, Ravelin::TruncToInt(pos.x - 118), Ravelin::TruncToInt(pos.y - 177), false);
}

// The pivot is worked out in texture fractions: a source rectangle from 100 to 300 with c = 0.5 on
// a texture 400 wide gives 200 / 400 = 0.5. The texture's width and height must not be zero.
void RotateMeshUV(Ravelin::Mesh* mesh, Real a, Real b, Real c, Real d)
{
    if (!mesh || !mesh->HasGrid())
        return;
    const Ravelin::Rect& r = mesh->mSrcRect;
    const Real w = Real(mesh->mTextureWidth);
    const Real h = Real(mesh->mTextureHeight);
    const Real theta = a * b;
    // No turn (a paused screen's step of 0) leaves the coordinates exactly as they are: turning
    // by 0 through the pivot rounds them, and frame after frame they would creep.
    if (theta == 0)
        return;
    const Real pu = (r.left + (r.right - r.left) * c) / w;
    const Real pv = (r.top + (r.bottom - r.top) * d) / h;
    const Real cs = std::cos(theta);
    const Real sn = std::sin(theta);
    Ravelin::Vertex* grid = mesh->GetGrid();
    for (std::size_t k = 0; k < mesh->GetVertexCount(); ++k) {
        // Both offsets are read before u is overwritten, since the new v also depends on the old
        // u.
        const Real du = grid[k].u - pu;
        const Real dv = grid[k].v - pv;
        grid[k].u = pu + cs * du - sn * dv;
        grid[k].v = pv + sn * du + cs * dv;
    }
}
