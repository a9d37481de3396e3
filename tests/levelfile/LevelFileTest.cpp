/*
 * Tests the level file format from bytes to playable content. Write turns level data into bytes
 * and Parse turns them back, or returns an error with a byte offset and a text; Check then judges
 * whether parsed data makes a usable level, and ScanObjects and QueuePlaces derive objects and
 * queue cells from the layers. Most tests start from one smallest acceptable level and change a
 * few cells or fields, so a result can be traced to that change. The others read the compiled
 * first level from the build directory.
 */
#include "Game/LevelFile.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace {

using LevelFile::Data;

// The column must be 0 to 15 and the row 0 to 25, since the pair is turned straight into an array
// index. The same holds for SetGround.
void SetObject(Data& d, int column, int row, std::uint16_t code) { d.objects[std::size_t(Data::Index(column, row))] = code; }
void SetGround(Data& d, int column, int row, std::uint16_t code) { d.ground[std::size_t(Data::Index(column, row))] = code; }

// The least a level can hold: one floor with both arrows, the storehouse, the shop and the queue,
// nine buyers, nothing else.
Data SmallestLevel()
{
    Data d;
    // Nine is the smallest number of buyers Check accepts; the case that removes one expects a
    // refusal.
    d.buyers.assign(9, 1);
    // Ground code 2 along all of row 22 is the floor. QueuePlaces needs it, because a queue mark
    // counts only with floor in its own cell or directly below or above it.
    for (int column = 0; column < 16; ++column)
        SetGround(d, column, 22, 2);
    SetObject(d, 0, 22, LevelFile::kObjArrowOut);
    SetObject(d, 1, 22, LevelFile::kObjStorehouse);
    SetObject(d, 6, 22, LevelFile::kObjShop);
    SetObject(d, 7, 22, LevelFile::kObjShop);
    // The five queue places have consecutive codes and stand in columns 8 to 12. Check refuses the
    // level if one of them is taken away.
    for (int q = 0; q < 5; ++q)
        SetObject(d, 8 + q, 22, std::uint16_t(LevelFile::kObjQueueFirst + q));
    SetObject(d, 15, 22, LevelFile::kObjArrowIn);
    return d;
}

// A file that cannot be opened gives an empty vector and no error of its own; the caller notices
// when the size or the parse is checked.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

Data Parsed(const LevelFile::ParseResult& result)
{
    // ASSERT macros need a function returning void, so a parse error is recorded with ADD_FAILURE
    // and empty data is returned. The calling test goes on and may report further failures that
    // follow from this one.
    if (const LevelFile::Error* e = std::get_if<LevelFile::Error>(&result)) {
        ADD_FAILURE() << "byte " << e->offset << ": " << e->text;
        return Data();
    }
    return std::get<Data>(result);
}

TEST(LevelFileParse, SmallestFileReadsBackAndPassesTheCheck)
{
    Data d = SmallestLevel();
    d.background = 2;
    d.goldMinutes = 1, d.goldSeconds = 30, d.silverMinutes = 2, d.silverSeconds = 5;
    d.money = 12345;
    d.goals[0] = {1, 3};
    d.goals[5] = {20, 900};
    // Single odd values in a tile layer and in the spare layer would show up missing or in the
    // wrong place if a layer were skipped or swapped on the way through the file.
    d.tiles[1][7] = 33;
    d.spare[3] = 0xBEEF;
    std::vector<std::uint8_t> bytes = LevelFile::Write(d);
    // The sum is 39 head bytes, 1 for the thief count, 1 for the storehouse goods count, 10 for
    // the buyer count and nine codes, six layers of 16 x 26 two-byte cells (4992), and 4 for the
    // piece count.
    ASSERT_EQ(bytes.size(), 5047u);
    // Little-endian head: money at byte 5, the last goal's count at 35.
    EXPECT_EQ(bytes[5], 0x39);
    // 12345 is 0x3039, so the low byte 0x39 comes first and 0x30 after it.
    EXPECT_EQ(bytes[6], 0x30);
    EXPECT_EQ(bytes[34], 20);
    // A goal takes 5 bytes, a one-byte goods number and a four-byte count, starting at byte 9. The
    // sixth therefore starts at 9 + 5 * 5 = 34, and its count 900, or 0x0384, is stored as 0x84,
    // 0x03.
    EXPECT_EQ(bytes[35], 0x84);
    EXPECT_EQ(bytes[36], 0x03);

    const Data back = Parsed(LevelFile::Parse(bytes));
    EXPECT_EQ(back.background, 2);
    EXPECT_EQ(back.goldSeconds, 30);
    EXPECT_EQ(back.silverMinutes, 2);
    EXPECT_EQ(back.money, 12345);
    EXPECT_EQ(back.goals[5].count, 900);
    EXPECT_EQ(back.buyers.size(), 9u);
    EXPECT_EQ(back.tiles[1][7], 33);
    EXPECT_EQ(back.spare[3], 0xBEEF);
    EXPECT_EQ(back.objects, d.objects);
    EXPECT_EQ(back.ground, d.ground);
    EXPECT_TRUE(back.pieces.empty());
    EXPECT_FALSE(LevelFile::Check(back).has_value());
}

TEST(LevelFileParse, CompiledFirstLevelHoldsItsSource)
{
    const Data d = Parsed(LevelFile::Parse(ReadBytes(testsupport::BuildDir() / "media" / "lev01.lev")));
    EXPECT_EQ(d.background, 0);
    // The file keeps minutes and seconds in separate bytes; comparing the total accepts either way
    // of splitting 90 seconds.
    EXPECT_EQ(d.goldMinutes * 60 + d.goldSeconds, 90);
    EXPECT_EQ(d.silverMinutes * 60 + d.silverSeconds, 150);
    EXPECT_EQ(d.money, 20);
    EXPECT_EQ(d.goals[0].number, 1);
    EXPECT_EQ(d.goals[0].count, 3);
    // Goods number 0 marks a goal slot that is not in use, and Check then ignores its count.
    EXPECT_EQ(d.goals[1].number, 0);
    EXPECT_TRUE(d.thieves.empty());
    EXPECT_EQ(d.buyers, (std::vector<std::uint8_t>{1, 2, 1, 2, 1, 2, 1, 2, 1}));
    EXPECT_EQ(d.Object(1, 13), 5); // the bed, level 0
    EXPECT_EQ(d.Object(2, 13), 5);
    EXPECT_EQ(d.Object(2, 12), LevelFile::kObjWorkerReady);
    EXPECT_EQ(d.Object(4, 13), LevelFile::kObjWell);
    EXPECT_EQ(d.Object(1, 22), LevelFile::kObjStorehouse);
    EXPECT_EQ(d.Ground(5, 13), 71); // the ladder's top
    ASSERT_EQ(d.pieces.size(), 2u);
    EXPECT_EQ(d.pieces[0].name, "bird");
    EXPECT_EQ(d.pieces[1].mesh, 1);
    EXPECT_EQ(LevelFile::QueuePlaces(d).size(), 5u);
    EXPECT_FALSE(LevelFile::Check(d).has_value());
}

TEST(LevelFileParse, EveryTruncationIsAnErrorNamingItsField)
{
    std::vector<std::uint8_t> bytes = ReadBytes(testsupport::BuildDir() / "media" / "lev01.lev");
    // The file has to be longer than the smallest level, so that it holds pieces and the cuts
    // inside the piece records below have something to cut.
    ASSERT_GT(bytes.size(), 5047u);
    const Data whole = Parsed(LevelFile::Parse(bytes));
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        auto result = LevelFile::Parse(std::span(bytes.data(), length));
        const LevelFile::Error* e = std::get_if<LevelFile::Error>(&result);
        ASSERT_NE(e, nullptr) << "a file cut at " << length << " bytes was taken";
        // The offset is where the unfinished field starts, so it can equal the length when the cut
        // falls between two fields, but not exceed it.
        EXPECT_LE(e->offset, length);
    }
    // Each row gives the number of bytes kept, the expected start of the broken field, and words
    // the error text must contain. With 12 bytes kept, for example, the count of goal 1 in bytes
    // 10 to 13 is broken and the offset is 10.
    struct Cut {
        std::size_t length;
        std::size_t offset;
        const char* names;
    };
    // Everything after the buyer count moves with the number of thieves, goods and buyers, so
    // these positions come from the parsed file and not from fixed numbers.
    const std::size_t buyers = whole.BuyersOffset();
    const Cut cuts[] = {
        {0, 0, "background type"},
        {3, 3, "silver minutes"},
        {7, 5, "start money"},
        {9, 9, "goods number of goal 1"},
        {12, 10, "count of goal 1"},
        {38, 35, "count of goal 6"},
        {39, 39, "thief count"},
        {40, 40, "storehouse goods count"},
        {buyers, buyers, "buyer count"},
        {buyers + 5, buyers + 1, "buyer codes"},
        {whole.TilesOffset() + 800, whole.TilesOffset(), "tile layer 0"},
        {whole.GroundOffset() - 1, whole.TilesOffset() + 2 * LevelFile::kLayerBytes, "tile layer 2"},
        {whole.GroundOffset() + 1, whole.GroundOffset(), "ground layer"},
        {whole.ObjectsOffset() - 2, whole.GroundOffset() + LevelFile::kLayerBytes, "spare layer"},
        {whole.PiecesOffset() - 1, whole.ObjectsOffset(), "object layer"},
        {whole.PiecesOffset() + 3, whole.PiecesOffset(), "piece count"},
        {bytes.size() - 1, whole.PiecesOffset(), "2 pieces need 146 bytes"},
    };
    for (const Cut& cut : cuts) {
        auto result = LevelFile::Parse(std::span(bytes.data(), cut.length));
        const LevelFile::Error& e = std::get<LevelFile::Error>(result);
        EXPECT_EQ(e.offset, cut.offset) << cut.names;
        EXPECT_NE(e.text.find(cut.names), std::string::npos) << e.text;
    }
}

TEST(LevelFileParse, PieceCountsAndNames)
{
    Data d = SmallestLevel();
    std::vector<std::uint8_t> base = LevelFile::Write(d);
    // The smallest level has no pieces, so its last four bytes are the piece count. They are
    // overwritten low byte first, and `extra` filler bytes are put behind them.
    auto withCount = [&](std::int32_t count, std::size_t extra) {
        std::vector<std::uint8_t> bytes = base;
        // As an unsigned value -1 becomes 0xFFFFFFFF and is stored as four 0xFF bytes.
        std::uint32_t n = std::uint32_t(count);
        for (int k = 0; k < 4; ++k)
            bytes[bytes.size() - 4 + std::size_t(k)] = std::uint8_t(n >> (8 * k));
        bytes.resize(bytes.size() + extra, 0x7F);
        return bytes;
    };
    // No pieces, and what follows the count is never looked at.
    for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        const Data back = Parsed(LevelFile::Parse(withCount(count, 100)));
        EXPECT_TRUE(back.pieces.empty()) << count;
    }
    // A count the bytes cannot hold is refused before anything is read for it.
    auto huge = LevelFile::Parse(withCount(1000000, 73));
    // A million records of 73 bytes would need 73,000,000 bytes, while only 73 follow the count.
    // The error points at the count itself.
    ASSERT_TRUE(std::holds_alternative<LevelFile::Error>(huge));
    EXPECT_EQ(std::get<LevelFile::Error>(huge).offset, d.PiecesOffset());
    EXPECT_NE(std::get<LevelFile::Error>(huge).text.find("1000000 pieces"), std::string::npos);

    // A name that fills its whole field keeps all 60 bytes; a later zero ends it; bytes after the
    // last piece are ignored.
    std::vector<std::uint8_t> bytes = withCount(2, 0);
    // A record is 60 name bytes, two four-byte coordinates at 60 and 64, the mesh flag at 68 and
    // four last bytes, 73 in all. The zeros make both coordinates 0.
    std::vector<std::uint8_t> record(73, 0);
    std::memset(record.data(), 'a', 60);
    bytes.insert(bytes.end(), record.begin(), record.end());
    // Only the first 8 bytes change, so "xyz" and the old letters still follow the zero. The name
    // has to end at the first zero, not where the field's content ends.
    std::memcpy(record.data(), "pond\0xyz", 8);
    record[68] = 1;
    bytes.insert(bytes.end(), record.begin(), record.end());
    bytes.push_back(0xFF);
    const Data back = Parsed(LevelFile::Parse(bytes));
    ASSERT_EQ(back.pieces.size(), 2u);
    EXPECT_EQ(back.pieces[0].name, std::string(60, 'a'));
    EXPECT_EQ(back.pieces[1].name, "pond");
    EXPECT_EQ(back.pieces[1].mesh, 1);
}

TEST(LevelFileCheck, RefusesWhatWouldStopTheBuild)
{
    // `change` edits the smallest level, `text` is a part of the expected message, and `offset`
    // works out the expected byte from the level after the change.
    struct Case {
        const char* name;
        std::function<void(Data&)> change;
        const char* text; // nullptr: the file is accepted
        std::function<std::size_t(const Data&)> offset;
    };
    auto at = [](std::size_t offset) { return [offset](const Data&) { return offset; }; };
    // Something missing from the level has no cell of its own to point at, so such errors give the
    // start of the object layer.
    auto objects = [](const Data& d) { return d.ObjectsOffset(); };
    // Fixed offsets follow from the head: the third goal starts at 9 + 2 * 5 = 19, and the second
    // goal's count is at 14 + 1 = 15. A buyer code lies one byte past the buyer count plus its
    // index. Rows that expect acceptance carry at(0), which is never compared.
    const Case cases[] = {
        {"eight buyers", [](Data& d) { d.buyers.pop_back(); }, "Нужно добавить 9 покупателей",
            [](const Data& d) { return d.BuyersOffset(); }},
        {"buyer code 15", [](Data& d) { d.buyers[4] = 15; }, "not a buyer kind",
            [](const Data& d) { return d.BuyersOffset() + 5; }},
        {"buyer code 0 is no buyer", [](Data& d) { d.buyers.push_back(0); }, nullptr, at(0)},
        {"goods number 21", [](Data& d) { d.goals[2] = {21, 5}; }, "goods number 21", at(19)},
        {"count 0", [](Data& d) { d.goals[1] = {3, 0}; }, "asks for 0", at(15)},
        {"no goods, any count", [](Data& d) { d.goals[1] = {0, -7}; }, nullptr, at(0)},
        {"negative money", [](Data& d) { d.money = -1; }, "negative", at(5)},
        {"thief beyond column 15", [](Data& d) { d.thieves.push_back({0, 40, 16, 13}); }, "outside the field",
            at(LevelFile::kHeadBytes + 3)},
        {"thief below row 25", [](Data& d) { d.thieves.push_back({0, 40, 3, 26}); }, "outside the field",
            at(LevelFile::kHeadBytes + 3)},
        {"unknown storehouse goods", [](Data& d) { d.storeGoods.push_back(50); }, nullptr, at(0)},
        {"piece at infinity", [](Data& d) { d.pieces.push_back({"bird", 1.0f, INFINITY, 0, 0}); },
            "not a number", [](const Data& d) { return d.PiecesOffset() + 64; }},
        // Pieces of one name share one drawing: a mesh and a picture cannot be that one.
        {"a picture named as a mesh before it",
            [](Data& d) {
                // The clash is found although another name stands between the two pieces. The
                // later piece is blamed: its flag is 4 + 2 * 73 + 68 = 218 bytes past the start of
                // the piece count.
                d.pieces.push_back({"water", 10.0f, 20.0f, 1, 0});
                d.pieces.push_back({"bird", 10.0f, 20.0f, 0, 0});
                d.pieces.push_back({"water", 30.0f, 20.0f, 0, 2});
            },
            "piece 3 \"water\" is a picture, piece 1 of that name a mesh",
            [](const Data& d) { return d.PiecesOffset() + 4 + 2 * LevelFile::kPieceBytes + 68; }},
        {"a mesh named as a picture before it",
            [](Data& d) {
                // Flag 2 counts as a picture here, since 1 alone means a mesh.
                d.pieces.push_back({"bird", 10.0f, 20.0f, 2, 0});
                d.pieces.push_back({"bird", 30.0f, 20.0f, 1, 0});
            },
            "piece 2 \"bird\" is a mesh, piece 1 of that name a picture",
            [](const Data& d) { return d.PiecesOffset() + 4 + LevelFile::kPieceBytes + 68; }},
        {"pictures of one name, any flag but 1",
            [](Data& d) {
                d.pieces.push_back({"bird", 10.0f, 20.0f, 0, 0});
                d.pieces.push_back({"bird", 30.0f, 20.0f, 2, 1});
                d.pieces.push_back({"water", 30.0f, 20.0f, 1, 1});
                d.pieces.push_back({"water", 50.0f, 20.0f, 1, 2});
            },
            nullptr, at(0)},
        {"rope top on a wrong tile",
            [](Data& d) {
                // Both cells hold the rope object, but the upper one has ground 65 where a rope
                // top needs 66, so the error points into the ground layer.
                SetGround(d, 3, 13, 65);
                SetObject(d, 3, 13, 1);
                SetObject(d, 3, 14, 1);
            },
            "Веревка - не тот тайл", [](const Data& d) { return d.CellOffset(d.GroundOffset(), 3, 13); }},
        {"rope top off its rope cell",
            [](Data& d) {
                // Ground 66 above a rope object makes this cell a rope top, yet the cell has no
                // rope object itself. The error therefore points into the object layer, at the top
                // cell and not at the rope below.
                SetGround(d, 3, 13, 66);
                SetObject(d, 3, 14, 1);
            },
            "not a rope cell", [](const Data& d) { return d.CellOffset(d.ObjectsOffset(), 3, 13); }},
        {"rope top for sale", [](Data& d) {
             SetGround(d, 3, 13, 66);
             SetObject(d, 3, 13, 1);
             SetObject(d, 3, 14, 1);
         }, nullptr, at(0)},
        {"four queue places", [](Data& d) { SetObject(d, 12, 22, 0); }, "Очередь для покупателей не полная", objects},
        {"no exit arrow", [](Data& d) { SetObject(d, 0, 22, 0); }, "На уровне не хватает указателей с покупателями",
            objects},
        {"no entrance arrow", [](Data& d) { SetObject(d, 15, 22, 0); },
            "На уровне не хватает указателей с покупателями", objects},
        {"no storehouse", [](Data& d) { SetObject(d, 1, 22, 0); }, "На уровне не хватает склада", objects},
        {"half a shop", [](Data& d) { SetObject(d, 7, 22, 0); }, "На уровне не хватает магазина", objects},
        {"storehouse on a rope top", [](Data& d) {
             // The storehouse takes the place of the rope object in a cell that ground 66 and the
             // rope below make a rope top, so this gives the same error as an empty cell there.
             SetGround(d, 1, 22, 66);
             SetObject(d, 1, 23, 1);
         }, "not a rope cell", [](const Data& d) { return d.CellOffset(d.ObjectsOffset(), 1, 22); }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh level, so changes do not add up.
        Data d = SmallestLevel();
        c.change(d);
        // The check sees the data as the file gives it back.
        const Data back = Parsed(LevelFile::Parse(LevelFile::Write(d)));
        std::optional<LevelFile::Error> error = LevelFile::Check(back);
        if (c.text == nullptr) {
            // The streamed text is evaluated only when the expectation fails, which is when there
            // is an error to read from.
            EXPECT_FALSE(error.has_value()) << c.name << ": " << error->text;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_NE(error->text.find(c.text), std::string::npos) << c.name << ": " << error->text;
        // The offset is computed from the changed level, because adding or removing a buyer or
        // thief moves all the layers behind it.
        EXPECT_EQ(error->offset, c.offset(back)) << c.name;
    }
}

TEST(LevelFileCheck, QueuePlacesFallBackBelowThenAbove)
{
    Data d = SmallestLevel();
    // Place 2 stands on bare ground above the floor, place 3 on bare ground below it; place 4
    // has floor both above and below and takes the lower one; place 5 has nothing near.
    for (int q = 0; q < 5; ++q)
        SetObject(d, 8 + q, 22, 0);
    SetObject(d, 8, 22, 79);
    SetObject(d, 9, 21, 80);
    SetObject(d, 10, 23, 81);
    SetObject(d, 11, 5, 82);
    SetGround(d, 11, 4, 2);
    SetGround(d, 11, 6, 2);
    SetObject(d, 12, 10, 83);
    std::vector<IJ> places = LevelFile::QueuePlaces(d);
    // The list follows the place numbers, not the position in the field, and holds the floor cell
    // that is used, not the marked one: the mark at row 21 gives row 22. The place without floor
    // nearby is left out, which leaves four.
    EXPECT_EQ(places, (std::vector<IJ>{{8, 22}, {9, 22}, {10, 22}, {11, 6}}));
    EXPECT_EQ(LevelFile::Check(d)->text, "Очередь для покупателей не полная");

    // At the field's edges the cells beyond read as blocked, and a cell named twice counts twice.
    SetObject(d, 12, 10, 0);
    SetObject(d, 3, 0, 83);
    SetGround(d, 3, 1, 2);
    SetObject(d, 4, 25, 83);
    SetGround(d, 4, 24, 2);
    places = LevelFile::QueuePlaces(d);
    // The two marks with the last place's code both count, so there are six places. Check accepts
    // more than five and refuses fewer.
    ASSERT_EQ(places.size(), 6u);
    EXPECT_EQ(places[4], IJ(3, 1));
    EXPECT_EQ(places[5], IJ(4, 24));
    EXPECT_FALSE(LevelFile::Check(d).has_value());
}

TEST(LevelFileCheck, NeighboursOutsideTheFieldReadZero)
{
    Data d = SmallestLevel();
    // With values in two corners, a lookup that moved outside positions to the nearest cell would
    // return 17 for (-1, 0) and (0, -1), and 1 for (15, 26), instead of 0.
    SetObject(d, 0, 0, 17);
    SetObject(d, 15, 25, 1);
    for (auto [column, row] : {std::pair{-1, 0}, {16, 0}, {0, -1}, {15, 26}, {-3, 12}})
        EXPECT_EQ(d.Object(column, row), 0) << column << ", " << row;
    EXPECT_EQ(d.Object(0, 0), 17);
    EXPECT_EQ(d.Object(15, 25), 1);
    // A rope cell on the last row has nothing below it to make the cell above a rope top.
    SetGround(d, 15, 25, 66);
    EXPECT_FALSE(LevelFile::IsRopeTop(d, 15, 25));
    // Row 24 has ground 66 and the rope object in row 25 below it. That is enough for IsRopeTop,
    // which does not ask for a rope object in the cell itself; Check does that.
    SetGround(d, 15, 24, 66);
    EXPECT_TRUE(LevelFile::IsRopeTop(d, 15, 24));
}

TEST(LevelFileScan, FindsTheObjectsTheLoaderCreates)
{
    using LevelFile::ScanKind;
    struct Cell {
        int column, row;
        std::uint16_t code;
    };
    // The defaults describe a plain object, so a row names only what differs. A side of -1 means
    // that no side mark was found.
    struct Expect {
        ScanKind kind;
        int column, row;
        int level = 0;
        bool forSale = false;
        std::uint8_t buildingKind = 0;
        bool ready = false;
        int side = -1;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        std::vector<Expect> found; // besides the smallest level's own objects
    };
    // The scan goes row by row from the top, left to right, and `found` lists objects in that
    // order. A bed is made at each cell whose left neighbour has the same code, so three cells
    // give two. Building cells are counted across codes and rows, and every fourth makes a
    // building from its own code: after five cells of 26 one is left over, and three of 34
    // complete the next.
    const Case cases[] = {
        {"two bed cells make one bed for sale", {{3, 13, 4}, {4, 13, 4}}, {{ScanKind::Garden, 4, 13, 0, true}}},
        {"one bed cell makes none", {{3, 13, 4}}, {}},
        {"three bed cells make two", {{3, 13, 6}, {4, 13, 6}, {5, 13, 6}},
            {{ScanKind::Garden, 4, 13, 1}, {ScanKind::Garden, 5, 13, 1}}},
        {"different codes side by side make none", {{3, 13, 5}, {4, 13, 6}}, {}},
        {"eight building cells make two", {{0, 4, 30}, {1, 4, 30}, {2, 4, 30}, {3, 4, 30}, {4, 4, 31}, {5, 4, 31}, {6, 4, 31}, {7, 4, 31}},
            {{ScanKind::Building, 3, 4, 0, false, 30}, {ScanKind::Building, 7, 4, 1, false, 30}}},
        {"five cells carry one into the next run",
            {{0, 4, 26}, {1, 4, 26}, {2, 4, 26}, {3, 4, 26}, {4, 4, 26}, {0, 13, 34}, {1, 13, 34}, {2, 13, 34}},
            {{ScanKind::Building, 3, 4, 0, false, 26}, {ScanKind::Building, 2, 13, 0, false, 34}}},
        {"four 29 a juicer site for sale", {{0, 4, 29}, {1, 4, 29}, {2, 4, 29}, {3, 4, 29}},
            {{ScanKind::Building, 3, 4, 0, true, 30}}},
        {"the fourth code decides", {{0, 4, 25}, {1, 4, 40}, {2, 4, 50}, {3, 4, 67}},
            {{ScanKind::Building, 3, 4, 1, false, 66}}},
        {"worker marks above the last cell", {{3, 13, 5}, {4, 13, 5}, {4, 12, 69}, {8, 4, 31}, {9, 4, 31}, {10, 4, 31}, {11, 4, 31}, {11, 3, 69}},
            {{ScanKind::Building, 11, 4, 1, false, 30, true}, {ScanKind::Garden, 4, 13, 0, false, 0, true}}},
        {"a worker mark above the first cell counts for nothing", {{3, 13, 5}, {4, 13, 5}, {3, 12, 69}},
            {{ScanKind::Garden, 4, 13}}},
        {"the first storehouse cell in the scan is the storehouse", {{4, 13, 10}}, {{ScanKind::Storehouse, 4, 13}}},
        {"two well cells, two wells", {{4, 13, 14}, {5, 13, 14}}, {{ScanKind::Well, 4, 13}, {ScanKind::Well, 5, 13}}},
        {"garden side marks", {{3, 13, 5}, {4, 13, 5}, {4, 14, 78}, {8, 13, 5}, {9, 13, 5}, {8, 12, 78}},
            {{ScanKind::Garden, 4, 13, 0, false, 0, false, 0}, {ScanKind::Garden, 9, 13, 0, false, 0, false, 1}}},
        {"building side mark three columns left", {{0, 4, 30}, {1, 4, 30}, {2, 4, 30}, {3, 4, 30}, {0, 5, 78}},
            {{ScanKind::Building, 3, 4, 0, false, 30, false, 1}}},
        {"a rope top is nothing else", {{3, 13, 1}, {3, 14, 1}}, {{ScanKind::RopeTop, 3, 13}}},
    };
    for (const Case& c : cases) {
        Data d = SmallestLevel();
        for (const Cell& cell : c.cells)
            SetObject(d, cell.column, cell.row, cell.code);
        // Cells hold object codes only, so the ground tile this case needs is set here. The case
        // is picked by its name, and the two strings have to stay the same.
        if (std::string(c.name) == "a rope top is nothing else")
            SetGround(d, 3, 13, 66);
        std::vector<LevelFile::ScanItem> found = LevelFile::ScanObjects(d);
        // The smallest level's storehouse, shop and arrows come last, on row 22.
        ASSERT_GE(found.size(), 4u) << c.name;
        // The base level's own objects are dropped by their row, so a case must not place an
        // object it expects to find on row 22.
        std::erase_if(found, [](const LevelFile::ScanItem& s) { return s.row == 22; });
        // The loop pairs both lists by index, so unequal lengths have to end the test first.
        ASSERT_EQ(found.size(), c.found.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Expect& e = c.found[i];
            SCOPED_TRACE(std::string(c.name) + ", object " + std::to_string(i));
            EXPECT_EQ(found[i].kind, e.kind);
            EXPECT_EQ(IJ(found[i].column, found[i].row), IJ(e.column, e.row));
            EXPECT_EQ(found[i].level, e.level);
            EXPECT_EQ(found[i].forSale, e.forSale);
            EXPECT_EQ(found[i].buildingKind, e.buildingKind);
            EXPECT_EQ(found[i].workerReady, e.ready);
            EXPECT_EQ(found[i].side, e.side);
        }
    }
}

TEST(LevelFileScan, StorehouseSideAndTheFirstOfEachKind)
{
    // The base level already has a storehouse cell at column 1, and the second one next to it must
    // not become a second storehouse.
    Data d = SmallestLevel();
    SetObject(d, 2, 22, LevelFile::kObjStorehouse);
    SetObject(d, 2, 23, LevelFile::kObjSide); // below-right of the first cell: side 0
    // Row 13 is scanned before row 22, so this shop and the arrow below come ahead of those of the
    // base level. The shop is reported at the left one of its two cells.
    SetObject(d, 9, 13, LevelFile::kObjShop);
    SetObject(d, 10, 13, LevelFile::kObjShop);
    SetObject(d, 3, 13, LevelFile::kObjArrowIn);
    std::vector<LevelFile::ScanItem> found = LevelFile::ScanObjects(d);
    // `found` is captured by reference, so after a new scan the same lambda searches the new list.
    // It needs at least one object of the kind, since the search result is dereferenced unchecked.
    auto first = [&](LevelFile::ScanKind kind) {
        return *std::find_if(found.begin(), found.end(), [&](const LevelFile::ScanItem& s) { return s.kind == kind; });
    };
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                  [](const LevelFile::ScanItem& s) { return s.kind == LevelFile::ScanKind::Storehouse; }),
        1);
    EXPECT_EQ(first(LevelFile::ScanKind::Storehouse).side, 0);
    EXPECT_EQ(IJ(first(LevelFile::ScanKind::Shop).column, first(LevelFile::ScanKind::Shop).row), IJ(9, 13));
    EXPECT_EQ(IJ(first(LevelFile::ScanKind::ArrowIn).column, first(LevelFile::ScanKind::ArrowIn).row), IJ(3, 13));
    SetObject(d, 1, 21, LevelFile::kObjSide); // above the first cell wins over below-right
    // The list still comes from the scan made before the new mark was set, so the side stays 0
    // until ScanObjects runs again.
    EXPECT_EQ(first(LevelFile::ScanKind::Storehouse).side, 0);
    found = LevelFile::ScanObjects(d);
    EXPECT_EQ(first(LevelFile::ScanKind::Storehouse).side, 1);
}

} // namespace
