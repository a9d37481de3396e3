#pragma once
#include "Game/PathFinder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The binary level file lev%02d.lev, read into plain data. Nothing here creates a level object:
// the level loader builds from what the reader and the check accept, and the level tool writes
// the same layout.
namespace LevelFile {

constexpr int kColumns = 16;
constexpr int kRows = 26;
constexpr int kCells = kColumns * kRows;
constexpr int kTileLayers = 3;
constexpr int kGoalRecords = 6;
constexpr int kMinBuyers = 9;
constexpr int kQueuePlaces = 5;
constexpr int kLastGoodsNumber = 20; // 1..20 name goods; 20 is money
constexpr int kLastBuyerCode = 14;   // 1..14 name the buyer kinds
constexpr std::size_t kHeadBytes = 39;
constexpr std::size_t kLayerBytes = kCells * 2;
constexpr std::size_t kPieceBytes = 73;

// Object-layer codes the loader gives a meaning to.
constexpr std::uint16_t kObjRope = 1;
constexpr std::uint16_t kObjArrowIn = 2;  // the buyers' entrance
constexpr std::uint16_t kObjArrowOut = 3; // the buyers' exit
constexpr std::uint16_t kObjGardenForSale = 4;
constexpr std::uint16_t kObjGardenLast = 9; // 5..9 a bought bed at level code - 5
constexpr std::uint16_t kObjStorehouse = 10;
constexpr std::uint16_t kObjWell = 14;
constexpr std::uint16_t kObjShop = 17;
constexpr std::uint16_t kObjBuildingFirst = 25;
constexpr std::uint16_t kObjBuildingLast = 68;
constexpr std::uint16_t kObjWorkerReady = 69;
constexpr std::uint16_t kObjSide = 78;
constexpr std::uint16_t kObjQueueFirst = 79; // 79..83, front place first
constexpr std::uint16_t kGroundRopeForSale = 66;

// Building kind of a site code 25..68: 26, 30, ... 66.
constexpr std::uint8_t BuildingSiteKind(std::uint16_t code) { return std::uint8_t(26 + 4 * ((code - 25) / 4)); }

struct Goal {
    std::uint8_t number = 0; // file goods number, 0 = no goal
    std::int32_t count = 0;
};

struct Thief {
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint8_t column = 0;
    std::uint8_t row = 0;
};

struct Piece {
    std::string name;
    float x = 0;
    float y = 0;
    std::uint8_t mesh = 0;
    std::int32_t depth = 0;
};

using Layer = std::array<std::uint16_t, kCells>; // index column * 26 + row

struct Data {
    std::uint8_t background = 0;
    std::uint8_t goldMinutes = 0;
    std::uint8_t goldSeconds = 0;
    std::uint8_t silverMinutes = 0;
    std::uint8_t silverSeconds = 0;
    std::int32_t money = 0;
    std::array<Goal, kGoalRecords> goals{};
    std::vector<Thief> thieves;
    std::vector<std::uint8_t> storeGoods;
    std::vector<std::uint8_t> buyers;
    std::array<Layer, kTileLayers> tiles{};
    Layer ground{};
    Layer spare{}; // read and ignored by the game
    Layer objects{};
    std::vector<Piece> pieces;

    // Layer reads outside the field give 0, as the loader's neighbour tests expect.
    std::uint16_t Object(int column, int row) const;
    std::uint16_t Ground(int column, int row) const;
    static bool InField(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
    static int Index(int column, int row) { return column * kRows + row; }

    // Byte offsets of the variable part, which follow from the counts.
    std::size_t ThievesOffset() const { return kHeadBytes; }
    std::size_t StoreGoodsOffset() const { return ThievesOffset() + 1 + 4 * thieves.size(); }
    std::size_t BuyersOffset() const { return StoreGoodsOffset() + 1 + storeGoods.size(); }
    std::size_t TilesOffset() const { return BuyersOffset() + 1 + buyers.size(); }
    std::size_t GroundOffset() const { return TilesOffset() + kTileLayers * kLayerBytes; }
    std::size_t ObjectsOffset() const { return GroundOffset() + 2 * kLayerBytes; }
    std::size_t PiecesOffset() const { return ObjectsOffset() + kLayerBytes; }
    std::size_t CellOffset(std::size_t layerOffset, int column, int row) const
    {
        return layerOffset + 2 * std::size_t(Index(column, row));
    }
};

// Where a file is wrong, and what is wrong.
struct Error {
    std::size_t offset = 0;
    std::string text;
};

using ParseResult = std::variant<Data, Error>;

// Every field in file order, little-endian. A field the file ends inside is an error naming it;
// counts must fit the bytes left. A piece count of 0 or less means no pieces; bytes after the
// last piece are ignored.
ParseResult Parse(std::span<const std::uint8_t> bytes);

// What would stop the level from being built, checked before any object exists: at least nine
// buyers, known buyer codes, sensible goals, money and thieves, finite piece positions, rope
// tops on their own rope cell with the rope ground, five queue places, both arrows, the
// storehouse and the shop.
std::optional<Error> Check(const Data& data);

// The file bytes of the data, in the layout Parse reads. Names longer than 59 bytes are cut.
std::vector<std::uint8_t> Write(const Data& data);

// A cell the scan takes for a rope top: the cell below holds a rope cell and this cell's ground
// is a platform edge without a ladder.
bool IsRopeTop(const Data& data, int column, int row);

// One object the level loader's scan of the object layer creates, in scan order (row by row, column
// by column): rope tops become the rope's buy sites, the rest entities.
enum class ScanKind : std::uint8_t { RopeTop, Storehouse, Garden, Building, Well, Shop, ArrowIn, ArrowOut };

struct ScanItem {
    ScanKind kind;
    int column = 0; // the entity's cell: a garden's right cell, a building's fourth, a shop's left
    int row = 0;
    std::uint8_t buildingKind = 0; // 26..66 for a building
    bool forSale = false;          // a garden or building site still to be bought
    int level = 0;                 // upgrade level of a bought garden or building
    bool workerReady = false;      // the worker-ready mark stands above the garden or building
    int side = -1;                 // the side byte a side mark gives; -1 leaves it as constructed
};

// The objects the loader creates, without creating any: the first storehouse, shop and arrow of
// each kind, a bed per two equal garden codes side by side, a building per fourth building cell
// (the count runs on across rows), a well per well cell.
std::vector<ScanItem> ScanObjects(const Data& data);

// The queue places in front-to-back order: for each queue code, every cell that holds it (row by
// row), on the cell itself when it is walkable, else below, else above, else none.
std::vector<IJ> QueuePlaces(const Data& data);

} // namespace LevelFile

// The reader under the names the level loader uses.
using LevelFileData = LevelFile::Data;
using LevelFileError = LevelFile::Error;
inline LevelFile::ParseResult ParseLevelFile(std::span<const std::uint8_t> bytes) { return LevelFile::Parse(bytes); }
inline std::optional<LevelFile::Error> CheckLevelFile(const LevelFileData& data) { return LevelFile::Check(data); }
