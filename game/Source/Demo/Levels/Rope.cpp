// "rope": three floors. Between the upper two two ropes for sale (one stays unbought for the
// route preview once the other is bought) and a bought rope, between the lower two a bought
// wooden ladder and a bought teleport; 5000 money, and the connections' map-shop level raised
// to 3 so every upgrade can be bought. P draws the walking route from a
// fixed cell of the bottom floor to the cell under the pointer and marks it on the rope, as a
// character's new path will.
#include "App/InputManager.h"
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kTopFloor = 7;
constexpr int kMiddleFloor = 14;
constexpr int kBottomFloor = 21;
constexpr int kForSaleColumn = 4;
constexpr int kSecondForSaleColumn = 14;
constexpr int kRopeColumn = 10;
constexpr int kLadderColumn = 6;
constexpr int kTeleportColumn = 12;
constexpr int kKeyP = 'P';
const IJ kRouteStart(1, kBottomFloor);

// The last P route, drawn until the level is replaced.
std::vector<IJ> gRoute;
const Level* gRouteLevel = nullptr;

void Floor(GameField& field, int row)
{
    for (int c = 0; c < GameField::kColumns; ++c)
        field.SetGroundCode(c, row, static_cast<std::uint16_t>(2 + c % 5));
}

// Rope cells from the top floor's row down to the lower floor's row, inclusive.
void RopeCells(GameField& field, int column, int top, int last)
{
    for (int r = top; r <= last; ++r)
        field.SetObjectCode(column, r, 1);
}

bool IsRopeDemo()
{
    const LevelDemoEntry* demo = CurrentLevelDemo();
    return demo != nullptr && std::strcmp(demo->name, "rope") == 0;
}

} // namespace

void BuildRopeDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    level.mTaskInfo->mMoney = 5000;
    gRoute.clear();
    GameField* field = FindField(level);
    if (field == nullptr)
        return;
    Floor(*field, kTopFloor);
    Floor(*field, kMiddleFloor);
    Floor(*field, kBottomFloor);

    // For sale: the top shows the sale code, the last cell keeps the file's own (the floor).
    for (int column : { kForSaleColumn, kSecondForSaleColumn }) {
        RopeCells(*field, column, kTopFloor, kMiddleFloor);
        field->SetGroundCode(column, kTopFloor, 66);
        for (int r = kTopFloor + 1; r < kMiddleFloor; ++r)
            field->SetGroundCode(column, r, 0);
    }
    RopeCells(*field, kRopeColumn, kTopFloor, kMiddleFloor);
    EntityRope::WriteConnection(*field, kRopeColumn, kTopFloor, 1);
    RopeCells(*field, kLadderColumn, kMiddleFloor, kBottomFloor);
    EntityRope::WriteConnection(*field, kLadderColumn, kMiddleFloor, 2);
    RopeCells(*field, kTeleportColumn, kMiddleFloor, kBottomFloor);
    EntityRope::WriteConnection(*field, kTeleportColumn, kMiddleFloor, 4);

    // As if the map shop had unlocked every step.
    if (TableCost* costs = TableCost::getSingletonPtr())
        if (CostEntry* rope = costs->FindCost(ENTITY_ROPE))
            rope->level = 3;

    auto* rope = new EntityRope();
    rope->mType = ENTITY_ROPE;
    level.mEntities->Register(rope);
    level.AddClickable(rope);
    rope->AddRopePoint(kForSaleColumn, kTopFloor);
    rope->AddRopePoint(kSecondForSaleColumn, kTopFloor);
}

bool UpdateRopeDemoKeys()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    Level* level = Level::getSingletonPtr();
    if (!IsRopeDemo() || input == nullptr || level == nullptr)
        return true;
    if (gRouteLevel != level) {
        gRoute.clear();
        gRouteLevel = level;
    }
    if ((input->mKeys[kKeyP] & 0x80) == 0 || (input->mPrevKeys[kKeyP] & 0x80) != 0)
        return true;
    GameField* field = FindField(*level);
    if (field == nullptr)
        return true;
    Ravelin::Vector2 mouse = input->mMousePos;
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        mouse = renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    const IJ goal(static_cast<std::int32_t>(mouse.x / gCellWidth),
        static_cast<std::int32_t>((mouse.y - gFieldOriginY) / gCellHeight));
    const bool found = field->FindPath(gRoute, kRouteStart, goal);
    MarkPathOnRope(gRoute);
    unsigned marked = 0;
    Entity* entity = level->mEntities != nullptr ? level->mEntities->GetEntity(ENTITY_ROPE) : nullptr;
    if (auto* rope = dynamic_cast<EntityRope*>(entity))
        for (std::size_t k = 0; k < rope->mTables.size(); ++k)
            marked += rope->mTables[k].marked != 0 ? 1u : 0u;
    GameLog("Rope demo: route to (%d,%d) %s, %u cells, boards marked: %u", int(goal.i), int(goal.j),
        found ? "found" : "not found", unsigned(gRoute.size()), marked);
    return true;
}

void DrawRopeDemoRoute()
{
    if (!IsRopeDemo() || gRoute.empty() || gRouteLevel != Level::getSingletonPtr())
        return;
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites == nullptr)
        return;
    Ravelin::Sprite* dot = sprites->CreateSprite("empty");
    if (dot == nullptr)
        return;
    dot->SetColour(1, 0.9f, 0.2f, 0.9f);
    for (const IJ& cell : gRoute)
        dot->DrawScale(cell.i * 64 + 28, cell.j * 24 + 40 + 8, 8, 8);
    sprites->DeleteSprite(dot);
}
