#pragma once
#include "Entity/Entity.h"
#include "Game/PathFinder.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Ravelin {
class Font;
class ParticleSystem;
class Sprite;
} // namespace Ravelin
class AniMeshContainer;
class GameField;

// The one object of a level that owns its vertical connections: ropes, the two ladder kinds and
// teleports. A connection is a run of rope cells in one column of the field; its kind is the
// ladder type of the ground codes written into them. The rope sells the connections not yet
// bought (a price board each), upgrades bought ones one ladder type at a time, lights the one
// under the pointer and the selected one through the field, and marks the boards that a new
// walking path would climb.
class EntityRope : public Entity {
public:
    static constexpr int kBoardWidth = 74;
    static constexpr int kBoardHeight = 90;
    // The board stands this far above its top cell's top edge.
    static constexpr int kBoardAbove = 62;

    // A buy site: where its board is drawn; marked while a new path climbs there.
    struct RopeTable {
        Ravelin::Real x = 0;
        Ravelin::Real y = 0;
        std::uint8_t marked = 0;
    };

    // Finds the level's "GameField".
    EntityRope();
    ~EntityRope() override;

    using Entity::Load;
    void Load() override;
    bool Update(Ravelin::Real eltime) override;
    // The boards with their price, the running sparks, the arrow over every marked board.
    void Draw() override;
    bool Upgrade() override { return true; }

    void ResetHover() override;
    // Also clears every mark: marks last until the next click.
    void ResetPressed() override;
    void ChangeGui() override;
    void OnGuiEvent() override;
    // A board first, else any cell of a bought connection (its top is lit).
    bool OnHover(const Ravelin::Vector2& point) override;
    bool OnClick() override;

    // The entity record, the sites and every connection top with its ladder type.
    void Save(SaveWriter& file) override;
    // Nothing is applied unless the whole record is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;

    // For the level loader: a connection for sale whose top cell is (column, row).
    void AddRopePoint(std::int32_t column, std::int32_t row);
    void MarkRopePoint(std::int32_t column, std::int32_t row);
    bool IsRopeTile(std::int32_t column, std::int32_t row) const;
    // The site's cell: its top cell.
    static IJ SiteCell(const RopeTable& site);

    // The pressed state (1-based index of the selected board, 0 just bought, -1 none) and the
    // number of boards left, as the tutorial reads them.
    std::int32_t GetPressedPlace() const { return mPressed; }
    std::int32_t GetPlaceCount() const { return static_cast<std::int32_t>(mTables.size()); }

    // Writes the codes of ladder type 1..4 over the whole run that starts at (column, top),
    // its end cell included where it lies in the field. True when a code changed.
    static bool WriteConnection(GameField& field, int column, int top, int ladderType);
    // A teleport's riders skip its rope cells and land on the first cell past them, so its two
    // floor rows (the first and last cell of the run from (column, top)) lose their rope cell,
    // as the level files lay teleports out. Runs shorter than four cells are left whole: their
    // shaft would be too short for the record to find. True when cells were opened.
    static bool OpenTeleportFloors(GameField& field, int column, int top);
    // The rope cells from (column, top) down, inside the field.
    static int RunLength(const GameField& field, int column, int top);

    Ravelin::SafeVector<RopeTable> mTables { "EntityRope::mTables" };
    GameField* mGameField = nullptr;
    Ravelin::Sprite* mTableSprite = nullptr; // owned by SpriteManager
    Ravelin::Font* mFont = nullptr;          // owned by FontManager
    std::string mRopeNameText;
    std::string mStairsNameText;
    std::string mTeleportNameText;
    Ravelin::ParticleSystem* mRopeUpPS = nullptr; // registered with ParticleManager
    std::list<Ravelin::ParticleSystem*>* mRunningPS = nullptr; // owned
    AniMeshContainer* mHintArrow = nullptr;                   // owned

private:
    void UpgradeConnection();
    void Buy();
    std::uint16_t BuyPrice() const { return mCost.GetLevelValue(0); }
};

// Marks on the level's rope the board of every connection a new walking path would climb: the
// upper cell of each step between rows (for a descent the cell it starts from, for an ascent
// the one it reaches). Nothing happens in a level without a rope.
void MarkPathOnRope(const std::vector<IJ>& path);
