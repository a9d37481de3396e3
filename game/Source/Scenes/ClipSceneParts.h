#pragma once
// What the six clip scenes are made of: pictures (animated mesh groups with an on flag), effects
// (particle systems with an on flag), checked mesh access, vertices turned in place, the text
// keys of "scene_text_data.lua", and the two angles that outlive every scene.
#include "Util/Types.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class AniMeshContainer;
namespace Ravelin {
class AnimatedMesh;
class Mesh;
class ParticleSystem;
}

// One picture of a clip: drawn at (0, 0) with its first image, off until the time line says.
struct ClipPicture {
    ClipPicture() = default;
    ~ClipPicture() { Release(); }
    ClipPicture(const ClipPicture&) = delete;
    ClipPicture& operator=(const ClipPicture&) = delete;

    // Replaces what is held by the group of the file; off.
    void Load(const std::string& file, bool useImages = false);
    // Deletes the group and forgets it; nothing when none is held.
    void Release();
    // Mesh k from 0, null when the group is missing, shorter or holds no mesh in that slot.
    Ravelin::AnimatedMesh* Mesh(std::size_t k) const;
    // Advances every mesh; true while one of them still runs, false without a group.
    bool Update(Ravelin::Real step);
    // The whole group at (0, 0), first image, whether on or not.
    void Draw() const;
    // Mesh k takes the colour (1, 1, 1, alpha); a missing mesh is skipped.
    void SetAlpha(std::size_t k, Ravelin::Real alpha) const;

    AniMeshContainer* mMeshes = nullptr; // owned
    bool mOn = false;
};

// One effect of a clip, a template of the particle manager's.
struct ClipEffect {
    ClipEffect() = default;
    ~ClipEffect() { Release(); }
    ClipEffect(const ClipEffect&) = delete;
    ClipEffect& operator=(const ClipEffect&) = delete;

    // The table `name` of "<name>.particle".
    void Create(const std::string& name, bool on);
    // Deleted through the particle manager and forgotten.
    void Release();
    // The system's clock and every emitter.
    void Update(Ravelin::Real step) const;
    void Draw() const;

    Ravelin::ParticleSystem* mSystem = nullptr; // owned by the particle manager
    bool mOn = false;
};

// Appends the string each global of "scene_text_data.lua" names, read by a fresh script, in
// order. A missing global keeps its place with an empty key (no caption) and is logged.
void ReadClipTexts(std::vector<std::string>& texts, std::initializer_list<const char*> globals);

// The midpoint of vertices 1 and 2; false when the mesh is null or has fewer than three.
bool VertexMidpoint12(Ravelin::Mesh* mesh, Ravelin::Vector2& midpoint);
// Turns the first `count` vertices (as many as there are) about the centre by the angle in
// radians, written back into the mesh.
void TurnVertices(Ravelin::Mesh* mesh, std::size_t count, const Ravelin::Vector2& centre, Ravelin::Real angle);
// Adds dy to the y of the first `count` vertices.
void ShiftVerticesY(Ravelin::Mesh* mesh, std::size_t count, Ravelin::Real dy);

// The angles of the intro's chimney and of the final clip's carousel: they start at 0 and grow
// for the whole run of the program, over every play of their clip.
namespace ClipAngles {
Ravelin::Real& Intro();
Ravelin::Real& Final();
// Tests only: both back to 0.
void ResetForTests();
} // namespace ClipAngles
