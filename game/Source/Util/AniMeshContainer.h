#pragma once
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {
class AnimatedMesh;
class Mesh;
class Texture;
}

// A group of animated meshes read from one Lua file ("MeshList", optionally "ImageList") and
// drawn together at one point, optionally with one of the group's images instead of their own.
class AniMeshContainer {
public:
    struct Entity {
        std::string mName;
        Ravelin::AnimatedMesh* mMesh = nullptr; // owned by SpriteManager
        std::uint8_t mVisible = 1;
    };

    AniMeshContainer() = default;
    ~AniMeshContainer();
    AniMeshContainer(const AniMeshContainer&) = delete;
    AniMeshContainer& operator=(const AniMeshContainer&) = delete;

    void Load(bool useImages, const std::string& file);
    void Clear();
    bool Update(Ravelin::Real dt);
    void SetTime(Ravelin::Real t);
    void SetLoop(std::uint8_t flag);
    // Mirrors every key frame horizontally; twice gives the original back.
    void MirrorFrames();
    Entity* GetMesh(std::size_t index);
    std::size_t GetMeshCount() const { return mMeshes.size(); }
    std::size_t GetImageCount() const { return mImages.size(); }
    void SetMeshSrcRect(std::size_t index, const Ravelin::Rect& rect);

    // An alpha pass, and an additive one on top when asked (the hover highlight).
    void Draw(std::uint16_t image, int x, int y, bool additive);
    void DrawFirst(std::uint16_t image, int x, int y, bool additive, std::size_t n);
    void DrawFrom(std::uint16_t image, int x, int y, bool additive, std::size_t n);

    Ravelin::SafeVector<Entity*> mMeshes { "AniMeshContainer::mMeshes" };
    std::uint8_t mLoop = 0;
    Ravelin::Real mTime = 0;
    Ravelin::SafeVector<Ravelin::Texture*> mImages { "AniMeshContainer::mImages" };
    std::uint8_t mUseImages = 0;

private:
    void DrawRange(std::uint16_t image, int x, int y, bool additive, std::size_t first, std::size_t end);

    std::vector<std::uint32_t> mSavedColours; // a lit draw's own colours, put back after it
};

void DeleteAniMeshContainer(AniMeshContainer*& holder);
// Loads "hintarrow.mesh" with its images into the holder's group and makes it loop.
void LoadHintArrow(AniMeshContainer* holder);
void UpdateAniMeshContainer(AniMeshContainer* holder, Ravelin::Real dt);
// Draws image 0 with the group's origin 118 left of and 177 above the point.
void DrawAniMeshContainerAt(AniMeshContainer* holder, const Ravelin::Vector2& pos);
// Turns every vertex's texture coordinates by a x b radians about the point at fractions
// (c, d) of the mesh's source rectangle. Accumulates.
void RotateMeshUV(Ravelin::Mesh* mesh, Ravelin::Real a, Ravelin::Real b, Ravelin::Real c, Ravelin::Real d);
