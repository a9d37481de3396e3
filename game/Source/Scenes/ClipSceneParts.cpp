/*
 * Holds the building blocks that clip scenes share. Pictures and effects wrap a raw pointer that
 * is created on demand, released before being replaced and null in between, so their calls do
 * nothing while empty. The on flags are only stored here: the scene must test them before it
 * draws. The vertex helpers change a mesh's grid in place and stay within its vertex count.
 */
#include "Scenes/ClipSceneParts.h"

#include "Game/GameLog.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Script/LuaScript.h"
#include "Util/AniMeshContainer.h"

#include <algorithm>
#include <cmath>

using Ravelin::Real;
using Ravelin::Vector2;

void ClipPicture::Load(const std::string& file, bool useImages)
{
    // Releasing first keeps a second Load from leaking the group already held.
    Release();
    mMeshes = new AniMeshContainer();
    mMeshes->Load(useImages, file);
    mOn = false;
}

void ClipPicture::Release()
{
    delete mMeshes;
    mMeshes = nullptr;
    mOn = false;
}

Ravelin::AnimatedMesh* ClipPicture::Mesh(std::size_t k) const
{
    if (mMeshes == nullptr)
        return nullptr;
    AniMeshContainer::Entity* entity = mMeshes->GetMesh(k);
    return entity != nullptr ? entity->mMesh : nullptr;
}

bool ClipPicture::Update(Real step)
{
    return mMeshes != nullptr && mMeshes->Update(step);
}

void ClipPicture::Draw() const
{
    if (mMeshes != nullptr)
        mMeshes->Draw(0, 0, 0, false);
}

void ClipPicture::SetAlpha(std::size_t k, Real alpha) const
{
    if (Ravelin::AnimatedMesh* mesh = Mesh(k))
        mesh->SetColour(1, 1, 1, alpha);
}

void ClipEffect::Create(const std::string& name, bool on)
{
    Release();
    mSystem = Ravelin::ParticleManager::getSingleton().CreateParticleSystem(name + ".particle", name);
    mOn = on;
}

void ClipEffect::Release()
{
    // The manager is asked for by pointer because it may be gone before the effect is; the handle
    // is then simply forgotten.
    if (mSystem != nullptr)
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
            particles->DeleteParticleSystem(mSystem);
    mSystem = nullptr;
    mOn = false;
}

void ClipEffect::Update(Real step) const
{
    if (mSystem != nullptr)
        mSystem->Update(step);
}

void ClipEffect::Draw() const
{
    if (mSystem == nullptr)
        return;
    const Vector2 origin(0, 0);
    for (Ravelin::BaseParticleSystem* emitter : mSystem->mEmitters)
        emitter->Draw(origin);
}

// Exactly one entry is added per name, but the list is not cleared first: captions are numbered
// from 0 only if it was empty. The strings are copies and outlast the local script.
void ReadClipTexts(std::vector<std::string>& texts, std::initializer_list<const char*> globals)
{
    Ravelin::LuaScript script;
    script.DoFile("scene_text_data.lua", true);
    for (const char* global : globals) {
        const Ravelin::LuaObject value = script.GetGlobal(global);
        if (value.IsString()) {
            texts.push_back(value.GetString());
        } else {
            // The index stays, so the time line's numbers still name the right captions.
            GameLog("scene_text_data.lua: no text %s", global);
            texts.emplace_back();
        }
    }
}

bool VertexMidpoint12(Ravelin::Mesh* mesh, Vector2& midpoint)
{
    if (mesh == nullptr || mesh->GetVertexCount() < 3)
        return false;
    const Ravelin::Vertex* grid = mesh->GetGrid();
    // Vertices at (10, 0) and (0, 10) give (5, 5). On the failing path above, the output is left
    // untouched.
    midpoint = Vector2((grid[1].x + grid[2].x) * Real(0.5), (grid[1].y + grid[2].y) * Real(0.5));
    return true;
}

void TurnVertices(Ravelin::Mesh* mesh, std::size_t count, const Vector2& centre, Real angle)
{
    if (mesh == nullptr)
        return;
    Ravelin::Vertex* grid = mesh->GetGrid();
    const std::size_t n = std::min(count, mesh->GetVertexCount());
    const Real cs = std::cos(angle);
    const Real sn = std::sin(angle);
    for (std::size_t k = 0; k < n; ++k) {
        // Both offsets are taken before anything is written, because the new y also needs the old
        // x. A quarter turn about (0, 0) takes (1, 0) to (0, 1).
        const Real dx = grid[k].x - centre.x;
        const Real dy = grid[k].y - centre.y;
        grid[k].x = centre.x + dx * cs - dy * sn;
        grid[k].y = centre.y + dy * cs + dx * sn;
    }
}

void ShiftVerticesY(Ravelin::Mesh* mesh, std::size_t count, Real dy)
{
    if (mesh == nullptr)
        return;
    Ravelin::Vertex* grid = mesh->GetGrid();
    const std::size_t n = std::min(count, mesh->GetVertexCount());
    for (std::size_t k = 0; k < n; ++k)
        grid[k].y += dy;
}

namespace ClipAngles {

namespace {
Real gIntro = 0;
Real gFinal = 0;
} // namespace

// Callers add to the angle through the reference, as ClipScene6::Update does with Final().
Real& Intro() { return gIntro; }
Real& Final() { return gFinal; }

void ResetForTests()
{
    gIntro = 0;
    gFinal = 0;
}

} // namespace ClipAngles
