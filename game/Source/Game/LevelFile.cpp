/*
 * Turns the bytes of a level file into a plain Data and back again, and works out from a Data
 * which objects and queue places the level will have. Parse only makes sure that the bytes are
 * there; Check judges the values and returns the first problem with its byte offset. ScanObjects
 * and QueuePlaces read the object and ground layers through Data's accessors, and Check uses the
 * same IsRopeTop and QueuePlaces, so its verdict agrees with what they find. Parse, Write and the
 * offset functions of Data each spell out the same field order, so a change to the layout has to
 * be made in all of them.
 */
#include "Game/LevelFile.h"

#include "Game/FieldCodes.h"
#include "Game/FixedName.h"
#include "Game/TableCost.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cmath>
#include <map>
#include <cstdio>
#include <cstring>

namespace LevelFile {

namespace {

// The text is cut at 255 characters because vsnprintf stops at the buffer's size. The attribute
// lets the compiler check the arguments against the format string.
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Reads fields front to back and remembers the first one the file ends inside.
class Reader {
public:
    // Keeps a view, not a copy: the file's bytes must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

    // Must succeed before the reads it covers, since they do not test the size themselves. After a
    // failure it stays false, so the first error and its position are kept.
    bool Need(std::size_t size, const std::string& field)
    {
        if (mFailed)
            return false;
        // Compares with what is left instead of adding size to mPos, so a huge size cannot wrap
        // around. The subtraction holds because mPos never passes the end while reads follow Need.
        if (mBytes.size() - mPos < size) {
            mFailed = true;
            mError = {mPos, "the file ends inside " + field + " (" + std::to_string(size) + " bytes needed, "
                    + std::to_string(mBytes.size() - mPos) + " left)"};
            return false;
        }
        return true;
    }
    std::uint8_t U8() { return mBytes[mPos++]; }
    std::uint16_t U16()
    {
        std::uint16_t v = std::uint16_t(mBytes[mPos] | (mBytes[mPos + 1] << 8));
        mPos += 2;
        return v;
    }
    std::uint32_t U32()
    {
        // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or
        // more would be shifted into the sign bit.
        std::uint32_t v = std::uint32_t(mBytes[mPos]) | std::uint32_t(mBytes[mPos + 1]) << 8
            | std::uint32_t(mBytes[mPos + 2]) << 16 | std::uint32_t(mBytes[mPos + 3]) << 24;
        mPos += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    // The result points into the file's bytes and is valid only as long as they are.
    std::span<const std::uint8_t> Bytes(std::size_t size)
    {
        auto field = mBytes.subspan(mPos, size);
        mPos += size;
        return field;
    }
    std::size_t Position() const { return mPos; }
    std::size_t Left() const { return mBytes.size() - mPos; }
    const Error& GetError() const { return mError; }
    // For errors other than a short file. It replaces any error already recorded and makes later
    // Need calls return false.
    void Fail(Error error)
    {
        mFailed = true;
        mError = std::move(error);
    }

private:
    std::span<const std::uint8_t> mBytes;
    std::size_t mPos = 0;
    bool mFailed = false;
    Error mError;
};

// One Need covers all 832 bytes, so a short layer is reported at its first byte and no code of it
// is read. The codes follow the array's index, which means the file stores a layer column by
// column, 26 rows each.
bool ReadLayer(Reader& in, Layer& layer, const std::string& field)
{
    if (!in.Need(kLayerBytes, field))
        return false;
    for (std::uint16_t& code : layer)
        code = in.U16();
    return true;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(v >> shift));
}

} // namespace

std::uint16_t Data::Object(int column, int row) const
{
    // The field test has to come before Index: row -1 of column 3 would give 3 * 26 - 1 = 77,
    // which is row 25 of column 2.
    return InField(column, row) ? objects[std::size_t(Index(column, row))] : 0;
}

std::uint16_t Data::Ground(int column, int row) const
{
    return InField(column, row) ? ground[std::size_t(Index(column, row))] : 0;
}

// Each field or block is read only after its own Need, and the first failure returns the reader's
// error and drops the half-filled data.
ParseResult Parse(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    Data data;

    static const char* const kHeadFields[] = {"the background type", "the gold minutes", "the gold seconds",
        "the silver minutes", "the silver seconds"};
    // Runs parallel to kHeadFields: entry i of both must mean the same byte, or an error would
    // name the wrong field.
    std::uint8_t* head[] = {&data.background, &data.goldMinutes, &data.goldSeconds, &data.silverMinutes,
        &data.silverSeconds};
    for (int i = 0; i < 5; ++i) {
        if (!in.Need(1, kHeadFields[i]))
            return in.GetError();
        *head[i] = in.U8();
    }
    if (!in.Need(4, "the start money"))
        return in.GetError();
    data.money = in.I32();
    // These records end the fixed head: 5 bytes, 4 of money and 6 records of 5 bytes make the 39
    // of kHeadBytes. Check counts its offsets on the same layout.
    for (int i = 0; i < kGoalRecords; ++i) {
        std::string goal = "goal " + std::to_string(i + 1);
        if (!in.Need(1, "the goods number of " + goal))
            return in.GetError();
        data.goals[std::size_t(i)].number = in.U8();
        if (!in.Need(4, "the count of " + goal))
            return in.GetError();
        data.goals[std::size_t(i)].count = in.I32();
    }

    if (!in.Need(1, "the thief count"))
        return in.GetError();
    std::size_t thieves = in.U8();
    // The count is one byte, so at most 255 * 4 = 1020 bytes are asked for, and the vector is
    // sized only once they are known to be there.
    if (!in.Need(4 * thieves, "the thief records"))
        return in.GetError();
    data.thieves.resize(thieves);
    for (Thief& thief : data.thieves) {
        thief.minute = in.U8();
        thief.second = in.U8();
        thief.column = in.U8();
        thief.row = in.U8();
    }

    if (!in.Need(1, "the storehouse goods count"))
        return in.GetError();
    std::size_t goods = in.U8();
    if (!in.Need(goods, "the storehouse goods"))
        return in.GetError();
    for (std::uint8_t number : in.Bytes(goods))
        data.storeGoods.push_back(number);

    if (!in.Need(1, "the buyer count"))
        return in.GetError();
    std::size_t buyers = in.U8();
    if (!in.Need(buyers, "the buyer codes"))
        return in.GetError();
    for (std::uint8_t code : in.Bytes(buyers))
        data.buyers.push_back(code);

    for (int layer = 0; layer < kTileLayers; ++layer)
        if (!ReadLayer(in, data.tiles[std::size_t(layer)], "tile layer " + std::to_string(layer)))
            return in.GetError();
    // The || chain reads the layers in file order and stops at the first short one, so the order
    // of the calls is the order in the file.
    if (!ReadLayer(in, data.ground, "the ground layer") || !ReadLayer(in, data.spare, "the spare layer")
        || !ReadLayer(in, data.objects, "the object layer"))
        return in.GetError();

    if (!in.Need(4, "the piece count"))
        return in.GetError();
    // Taken before the count is read, so that the error below points at the count and not at the
    // first piece.
    std::size_t countAt = in.Position();
    std::int32_t pieces = in.I32();
    if (pieces > 0) {
        // A count the file cannot hold is refused before anything is reserved for it.
        if (std::uint64_t(pieces) * kPieceBytes > in.Left()) {
            in.Fail({countAt, Format("%lld pieces need %lld bytes, %lld left", (long long)pieces,
                                  (long long)(std::uint64_t(pieces) * kPieceBytes), (long long)in.Left())});
            return in.GetError();
        }
        data.pieces.resize(std::size_t(pieces));
        for (Piece& piece : data.pieces) {
            // The size test above covers whole pieces, so these reads need no Need of their own.
            // Name 60, x 4, y 4, mesh 1 and depth 4 add up to the 73 of kPieceBytes; a field added
            // here has to change that constant too.
            piece.name = DecodeFixedName(in.Bytes(kFixedNameBytes));
            piece.x = in.F32();
            piece.y = in.F32();
            piece.mesh = in.U8();
            piece.depth = in.I32();
        }
    }
    return data;
}

bool IsRopeTop(const Data& data, int column, int row)
{
    std::uint16_t ground = data.Ground(column, row);
    // Below the last row Object gives 0, so a cell of the bottom row is never a rope top. The
    // cell's own object code is not looked at here; Check tests it.
    return data.Object(column, row + 1) == kObjRope && FieldCodes::WalkClass(ground, data.background) == 2
        && FieldCodes::LadderType(ground) == 0;
}

std::vector<ScanItem> ScanObjects(const Data& d)
{
    std::vector<ScanItem> found;
    bool storehouse = false, shop = false, arrowIn = false, arrowOut = false;
    int buildingCells = 0;
    // A side mark counts when it stands directly above or below the given cell.
    auto marked = [&](int column, int row) {
        return d.Object(column, row + 1) == kObjSide || d.Object(column, row - 1) == kObjSide;
    };
    auto item = [](ScanKind kind, int column, int row) {
        ScanItem it{kind};
        it.column = column;
        it.row = row;
        return it;
    };
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            std::uint16_t code = d.Object(column, row);
            bool ready = d.Object(column, row - 1) == kObjWorkerReady;
            // Tested first, so a rope top yields only its buy site, whatever its own object code
            // is.
            if (IsRopeTop(d, column, row)) {
                found.push_back(item(ScanKind::RopeTop, column, row));
            } else if (code == kObjStorehouse && !storehouse) {
                storehouse = true;
                ScanItem it = item(ScanKind::Storehouse, column, row);
                // The scan meets the storehouse at its left cell first, so the second column
                // tested is the one to the right. Side 1 is a mark at the left and 0 one at the
                // right, as for gardens and buildings, which are met at their right end.
                it.side = marked(column, row) ? 1 : marked(column + 1, row) ? 0 : -1;
                found.push_back(it);
            } else if (code >= kObjGardenForSale && code <= kObjGardenLast && d.Object(column - 1, row) == code) {
                ScanItem it = item(ScanKind::Garden, column, row);
                it.forSale = code == kObjGardenForSale;
                it.level = it.forSale ? 0 : code - 5;
                it.workerReady = ready;
                it.side = marked(column, row) ? 0 : marked(column - 1, row) ? 1 : -1;
                found.push_back(it);
            } else if (code >= kObjBuildingFirst && code <= kObjBuildingLast) {
                // Counts cells of any building code, not of one kind, so the sites must come as
                // complete runs of four in scan order. A run in columns 2 to 5 gives its item at
                // column 5, and column - 3 below is then its left end.
                if (++buildingCells < 4)
                    continue;
                buildingCells = 0;
                ScanItem it = item(ScanKind::Building, column, row);
                // The fourth cell's code decides the kind. Code 31 gives 26 + 4 * (6 / 4) = 30, a
                // bought site at level 1; code 29 gives 30 as well and, being one less, is still
                // for sale.
                it.buildingKind = BuildingSiteKind(code);
                it.forSale = code == it.buildingKind - 1;
                it.level = it.forSale ? 0 : code - it.buildingKind;
                it.workerReady = ready;
                it.side = marked(column, row) ? 0 : marked(column - 3, row) ? 1 : -1;
                found.push_back(it);
            } else if (code == kObjWell) {
                found.push_back(item(ScanKind::Well, column, row));
            } else if (code == kObjShop && d.Object(column - 1, row) == kObjShop && !shop) {
                shop = true;
                // Found at the second of two neighbouring cells but recorded at the left one.
                found.push_back(item(ScanKind::Shop, column - 1, row));
            } else if (code == kObjArrowIn && !arrowIn) {
                arrowIn = true;
                found.push_back(item(ScanKind::ArrowIn, column, row));
            } else if (code == kObjArrowOut && !arrowOut) {
                arrowOut = true;
                found.push_back(item(ScanKind::ArrowOut, column, row));
            }
        }
    return found;
}

std::vector<IJ> QueuePlaces(const Data& data)
{
    std::vector<IJ> places;
    auto walkable = [&](int column, int row) {
        // The field test comes first because Ground gives 0 outside, and WalkClass should not
        // judge a cell that does not exist.
        return Data::InField(column, row) && FieldCodes::WalkClass(data.Ground(column, row), data.background) != 0;
    };
    // One pass over the whole field per queue code keeps the places in queue order, wherever they
    // lie in the field.
    for (int q = 0; q < kQueuePlaces; ++q)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                if (data.Object(column, row) != kObjQueueFirst + q)
                    continue;
                // Tries the cell, the one below, then the one above, and takes the first walkable.
                // A mark at (3, 10) on unwalkable ground becomes (3, 11) if that can be walked on.
                for (int dr : {0, 1, -1})
                    if (walkable(column, row + dr)) {
                        places.emplace_back(column, row + dr);
                        break;
                    }
            }
    return places;
}

// The order of the tests decides which problem is reported when a level has several.
std::optional<Error> Check(const Data& data)
{
    if (data.money < 0)
        return Error{5, Format("the start money %lld is negative", (long long)data.money)};
    for (int i = 0; i < kGoalRecords; ++i) {
        const Goal& goal = data.goals[std::size_t(i)];
        // The records start at byte 9, 5 bytes each: goal 3 has its number at 19 and its count at
        // 20, hence at + 1 below.
        std::size_t at = 9 + 5 * std::size_t(i);
        // A number the goods table does not know would make a goal that is never met.
        if (goal.number != 0 && GoodsFromLevelFile(goal.number) == 0)
            return Error{at, Format("goal %d names goods number %d (1..20)", i + 1, goal.number)};
        if (goal.number != 0 && goal.count < 1)
            return Error{at + 1, Format("goal %d asks for %d (at least 1)", i + 1, int(goal.count))};
    }
    for (std::size_t i = 0; i < data.thieves.size(); ++i) {
        const Thief& thief = data.thieves[i];
        // The offset skips the count byte, i records of 4 bytes and the two time bytes. For the
        // second thief that is 39 + 1 + 4 + 2 = 46, its column byte.
        if (!Data::InField(thief.column, thief.row))
            return Error{data.ThievesOffset() + 1 + 4 * i + 2,
                Format("thief %zu starts outside the field at (%d, %d)", i + 1, thief.column, thief.row)};
    }
    // The message says that nine buyers have to be added.
    if (data.buyers.size() < std::size_t(kMinBuyers))
        return Error{data.BuyersOffset(), "Нужно добавить 9 покупателей"};
    for (std::size_t i = 0; i < data.buyers.size(); ++i) {
        std::uint8_t code = data.buyers[i];
        // A kind without a portrait or animation set would fail much later, in the middle of play.
        if (code > kLastBuyerCode)
            return Error{data.BuyersOffset() + 1 + i,
                Format("buyer %zu has code %d, not a buyer kind (1..14)", i + 1, code)};
    }

    bool storehouse = false, shop = false, arrowIn = false, arrowOut = false;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            std::uint16_t code = data.Object(column, row);
            if (IsRopeTop(data, column, row)) {
                // The message says that the rope stands on the wrong tile.
                if (data.Ground(column, row) != kGroundRopeForSale)
                    return Error{data.CellOffset(data.GroundOffset(), column, row), "Веревка - не тот тайл"};
                // Buying it would write the rope's codes from this cell down; off a rope cell the
                // write would start above the rope.
                if (code != kObjRope)
                    return Error{data.CellOffset(data.ObjectsOffset(), column, row),
                        Format("the rope top at (%d, %d) holds object code %d, not a rope cell", column, row, code)};
                // The cell is now known to hold the rope code, which none of the flags below look
                // for.
                continue;
            }
            storehouse = storehouse || code == kObjStorehouse;
            // The same two-cell test as in ScanObjects, so a level that passes here also gets its
            // shop there.
            shop = shop || (code == kObjShop && data.Object(column - 1, row) == kObjShop);
            arrowIn = arrowIn || code == kObjArrowIn;
            arrowOut = arrowOut || code == kObjArrowOut;
        }
    // The message says that the buyers' queue is incomplete. A mark without walkable ground on,
    // below or above it adds no place and so can cause this too.
    if (QueuePlaces(data).size() < std::size_t(kQueuePlaces))
        return Error{data.ObjectsOffset(), "Очередь для покупателей не полная"};

    // Pieces of one name share the first one's drawing: a mesh and a picture cannot share one.
    std::map<std::string, std::size_t> firstOfName;
    for (std::size_t i = 0; i < data.pieces.size(); ++i) {
        const Piece& piece = data.pieces[i];
        // The offset of the piece's x, just behind the name; 8 bytes on, past x and y, lies the
        // mesh byte.
        const std::size_t at = data.PiecesOffset() + 4 + kPieceBytes * i + kFixedNameBytes;
        if (!std::isfinite(piece.x) || !std::isfinite(piece.y))
            return Error{at, Format("piece %zu has a position that is not a number", i + 1)};
        // emplace leaves an existing entry alone, so the map keeps the first piece of each name
        // and later ones are compared with that. Only a mesh value of 1 counts as a mesh; 0 and 2
        // under one name do not clash.
        const auto [first, added] = firstOfName.emplace(piece.name, i);
        const Piece& earlier = data.pieces[first->second];
        if (!added && (earlier.mesh == 1) != (piece.mesh == 1))
            return Error{at + 8, Format("piece %zu \"%s\" is a %s, piece %zu of that name a %s", i + 1,
                                     piece.name.c_str(), piece.mesh == 1 ? "mesh" : "picture", first->second + 1,
                                     earlier.mesh == 1 ? "mesh" : "picture")};
    }

    // Something missing has no cell to point at, so these errors give the start of the object
    // layer. The messages name the buyers' arrows, the storehouse and the shop.
    if (!arrowIn || !arrowOut)
        return Error{data.ObjectsOffset(), "На уровне не хватает указателей с покупателями"};
    if (!storehouse)
        return Error{data.ObjectsOffset(), "На уровне не хватает склада"};
    if (!shop)
        return Error{data.ObjectsOffset(), "На уровне не хватает магазина"};
    return std::nullopt;
}

std::vector<std::uint8_t> Write(const Data& data)
{
    std::vector<std::uint8_t> out;
    // The exact final size, so the vector allocates once.
    out.reserve(data.PiecesOffset() + 4 + kPieceBytes * data.pieces.size());
    out.push_back(data.background);
    out.push_back(data.goldMinutes);
    out.push_back(data.goldSeconds);
    out.push_back(data.silverMinutes);
    out.push_back(data.silverSeconds);
    PutU32(out, std::uint32_t(data.money));
    for (const Goal& goal : data.goals) {
        out.push_back(goal.number);
        PutU32(out, std::uint32_t(goal.count));
    }
    out.push_back(std::uint8_t(data.thieves.size()));
    for (const Thief& thief : data.thieves) {
        out.push_back(thief.minute);
        out.push_back(thief.second);
        out.push_back(thief.column);
        out.push_back(thief.row);
    }
    out.push_back(std::uint8_t(data.storeGoods.size()));
    out.insert(out.end(), data.storeGoods.begin(), data.storeGoods.end());
    out.push_back(std::uint8_t(data.buyers.size()));
    out.insert(out.end(), data.buyers.begin(), data.buyers.end());
    for (const Layer& layer : data.tiles)
        for (std::uint16_t code : layer)
            PutU16(out, code);
    // Pointers avoid copying the three arrays; their order is the file's order.
    for (const Layer* layer : {&data.ground, &data.spare, &data.objects})
        for (std::uint16_t code : *layer)
            PutU16(out, code);
    PutU32(out, std::uint32_t(data.pieces.size()));
    for (const Piece& piece : data.pieces) {
        // Zeroed first, so a shorter name is padded with zeros, and as at most 59 bytes are copied
        // the last byte stays zero.
        std::uint8_t name[kFixedNameBytes] = {};
        std::memcpy(name, piece.name.data(), std::min(piece.name.size(), kFixedNameBytes - 1));
        out.insert(out.end(), name, name + kFixedNameBytes);
        // Stores the float's bits unchanged, so F32 reads back exactly the same value.
        PutU32(out, std::bit_cast<std::uint32_t>(piece.x));
        PutU32(out, std::bit_cast<std::uint32_t>(piece.y));
        out.push_back(piece.mesh);
        PutU32(out, std::uint32_t(piece.depth));
    }
    return out;
}

} // namespace LevelFile
