// Sprite, animated sprite and mesh tables of a Lua data script, each table through each reader,
// then updated and drawn.
#include "FuzzWorld.h"

#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::IsDataScript(data, size))
        return 0;
    fuzz::World& w = fuzz::GetWorld();
    fuzz::WriteInput("fuzz.lua", data, size);
    for (const std::string& table : fuzz::TableNames("fuzz.lua")) {
        fuzz::Guarded([&] {
            // One Begin and End pair encloses all four kinds of object. Each is deleted before the
            // next is created from the same table.
            w.Begin();
            Ravelin::Sprite* sprite = w.sprites->CreateSpriteFromFile("fuzz.lua", table);
            sprite->Draw(10, 10);
            w.sprites->DeleteSprite(sprite);
            Ravelin::AnimatedSprite* animated = w.sprites->CreateAnimatedSpriteFromFile("fuzz.lua", table);
            // Frames 0, 1 and 2 are requested by number without asking how many the table defines,
            // so a short animation can be asked for a frame it lacks.
            for (int i = 0; i < 3; ++i) {
                animated->Update(0.25f);
                animated->DrawTrack();
                animated->DrawFrame(std::uint16_t(i), 0, 0);
            }
            w.sprites->DeleteSprite(animated);
            Ravelin::Mesh* mesh = w.sprites->CreateMeshFromFile("fuzz.lua", table);
            mesh->DrawAll(0, 0);
            w.sprites->DeleteSprite(mesh);
            Ravelin::AnimatedMesh* flag = w.sprites->CreateAnimatedMesh("fuzz.lua", table);
            // Three steps of 0.5 advance the mesh by 1.5 in total, with a draw after each one to
            // cover the intermediate shapes.
            for (int i = 0; i < 3; ++i) {
                flag->Update(0.5f);
                flag->DrawAll(0, 0);
            }
            w.sprites->DeleteSprite(flag);
            w.End();
        });
    }
    return 0;
}
