/*
 * Picks a level's background object and supplies the mesh and clean-up helpers that backgrounds
 * share. A water mesh is created with wrapping, may be laid over the picture with fixed corner
 * positions, and is then animated through its texture coordinates alone, so its outline stays put
 * while the water moves.
 */
#include "Scenes/Backgrounds.h"

#include "Render/Mesh.h"
#include "Render/SpriteManager.h"
#include "Scenes/Bk01.h"
#include "Scenes/Bk02.h"
#include "Scenes/Bk03.h"
#include "Scenes/Bk04.h"

Blank* CreateBackground(std::uint8_t type)
{
    // The byte is one less than the class number: 1 gives Bk02. 0 has no case and reaches the
    // default with 4 and above.
    switch (type) {
    case 1:
        return new Bk02();
    case 2:
        return new Bk03();
    case 3:
        return new Bk04();
    default:
        return new Bk01();
    }
}

void SetBackgroundRows(Ravelin::Mesh* mesh, const BackgroundRow* rows, std::size_t count)
{
    if (mesh == nullptr)
        return;
    for (std::size_t r = 0; r < count && r < mesh->GetRows(); ++r) {
        if (Ravelin::Vertex* left = mesh->GetVertex(0, std::uint16_t(r))) {
            left->x = rows[r].leftX;
            left->y = rows[r].leftY;
        }
        if (Ravelin::Vertex* right = mesh->GetVertex(1, std::uint16_t(r))) {
            right->x = rows[r].rightX;
            right->y = rows[r].rightY;
        }
    }
}

void FlowBackgroundWater(Ravelin::Mesh* mesh, Ravelin::Real dt, Ravelin::Real rate)
{
    if (mesh == nullptr)
        return;
    // At a rate of 0.01, v falls by 1, one whole texture height, in 100 seconds.
    for (std::uint16_t r = 0; r < mesh->GetRows(); ++r)
        for (std::uint16_t c = 0; c < mesh->GetColumns(); ++c)
            mesh->OffsetVertexUV(r, c, 0, -(dt * rate));
}

Ravelin::Mesh* CreateBackgroundWater(const char* file, const char* table)
{
    Ravelin::Mesh* mesh = Ravelin::SpriteManager::getSingleton().CreateMeshFromFile(file, table);
    if (mesh != nullptr)
        mesh->mRenderData.mAddress = Ravelin::ADDRESS_WRAP;
    return mesh;
}

void DeleteBackgroundSprite(Ravelin::NullSprite* sprite)
{
    if (sprite == nullptr)
        return;
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(sprite);
}
