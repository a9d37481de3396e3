/*
 * Compiles one level's text source into the game's level data, and stops at the first mistake with
 * the file and line that caused it. Compile drives the order: Parser fills a Model with
 * statements, Builder writes the Model into the ground, object and tile layers, and Validator
 * reads both to see whether the result loads, can be walked and can be won. The finished data then
 * goes through the writer, the reader and the reader's check before the caller gets it. Errors
 * travel as a thrown Failure, so the steps in between return no error codes. Map shop demands come
 * from a Lua script that LoadMapNeeds reads separately and the caller hands to Compile.
 */
#include "LevelSource.h"

#include "Game/FieldCodes.h"
#include "Game/FixedName.h"
#include "Game/GameInfo.h"
#include "Game/GoodsTables.h"
#include "Game/PathFinder.h"
#include "Game/TableCost.h"
#include "Util/FrameSequences.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

namespace LevelSource {

namespace {

using LevelFile::Data;

// Raised by the parser and the checks; Compile turns it into the diagnostic.
struct Failure {
    Diagnostic diagnostic;
};

// Being noreturn matters to callers such as Goods and Buyer, which end in a Fail call instead of a
// return statement.
[[noreturn]] void Fail(const Where& at, const std::string& message)
{
    throw Failure{{at, message}};
}

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The production buildings: type, name (lower case in sources) and the goods they take.
struct KindInfo {
    // The object code of the building at level 0. Builder writes type - 1 for a site on sale and
    // type + level for a standing one, so the mill (26) takes codes 25 to 28 and the juicer (30)
    // takes 29 to 32. The steps of four keep these ranges apart.
    int type;
    const char* name;
    // Goods codes, not the file's goods numbers. Validator::Goals wants every one of them to be
    // available before the building counts as producing.
    std::vector<int> raw;
};

// FindKind hands out pointers into this list, which stay valid because the list is static and
// constant. Inside Validator the plain name Kinds means that class's own check, so code there
// reaches this table through FindKind.
const std::vector<KindInfo>& Kinds()
{
    static const std::vector<KindInfo> kinds = {
        {26, "mill", {88}}, {30, "juicer", {84}}, {34, "tomatob", {85}}, {38, "roaster", {114, 95}},
        {42, "confectionery", {110, 118}}, {46, "bakery", {110}}, {50, "oilb", {87}}, {54, "sandwichb", {115, 104}},
        {58, "doughb", {98, 113}}, {62, "packing", {86}}, {66, "friedpotatoes", {101, 95}},
    };
    return kinds;
}

// Only the given name is lowered, so "Mill" in a source finds "mill", while an entry with a
// capital letter in the table could not be found.
const KindInfo* FindKind(const std::string& name)
{
    for (const KindInfo& kind : Kinds())
        if (Lower(name) == kind.name)
            return &kind;
    return nullptr;
}

// Matches the level 0 code exactly; the code of a site for sale or of a higher level gives null.
// Name and Goals use the result without a test, which holds because an ObjectStmt of a building
// takes its type from this same table.
const KindInfo* FindKind(int type)
{
    for (const KindInfo& kind : Kinds())
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// The file's goods number of a goods code; 0 when the file cannot name it.
int GoodsNumber(int goods)
{
    // Searches the inverse of GoodsFromLevelFile by trying the numbers upwards, so the two
    // directions cannot drift apart. If two numbers gave the same goods, the lower one would win.
    for (int number = 1; number <= LevelFile::kLastGoodsNumber; ++number)
        if (GoodsFromLevelFile(number) == goods)
            return number;
    return 0;
}

// The order is part of the format: Goods returns the index plus one, so "carrot" is goods number 1
// and "wheat" is 5. A name inserted in the middle would renumber those after it.
const char* const kCrops[] = {"carrot", "tomato", "potatoes", "sunflower", "wheat"};

// Buyer kinds by the stem of their list file; kind 11 shares its file with kind 6 and is named
// by its code only.
const std::pair<const char*, int> kBuyerStems[] = {
    {"peasant", 1}, {"girl", 2}, {"prince", 3}, {"sleeper", 4}, {"general", 5}, {"smelly", 6}, {"professor", 7},
    {"musician", 8}, {"fatb", 9}, {"princess", 10}, {"fat", 12}, {"countess", 13}, {"grandma", 14},
};

// The price of buying a kind on a level.
int CostAtLevel0(int code)
{
    // A code without a built-in cost counts as free. The tutorial's money checks then pass with
    // whatever start money the level has, since that is at least 0.
    const BuiltInCost* cost = FindBuiltInCost(std::uint8_t(code));
    return cost != nullptr ? cost->prices[0].second : 0;
}

// The number is the level file's goods number. Builder stores it as it is, and Goals converts it
// with GoodsFromLevelFile before comparing it with goods codes.
struct GoalStmt {
    Where at;
    int number;
    int count;
};

struct GoodsStmt {
    Where at;
    int number;
};

struct ThiefStmt {
    Where at;
    int minute, second, column, row;
};

struct FloorStmt {
    Where at;
    int row, c1, c2;
};

// r1 is the upper floor row and r2 the lower one, both included. The parser checks only their
// ranges; Builder::Run checks their order and that both are floors, because floor statements may
// come later in the source.
struct ConnectionStmt {
    Where at;
    int column, r1, r2, type; // type 0 = for sale
};

enum class ObjectKind { Storehouse, Shop, ArrowIn, ArrowOut, Well, Garden, Building };

// For wide objects the column is the leftmost cell, whichever cell the loader creates the object
// at; CreatedAt does that conversion.
struct ObjectStmt {
    Where at;
    ObjectKind kind;
    int column, row;
    int level = 0; // -1 for sale
    int buildingType = 0;
    bool worker = false;
    // A missing side must stay distinct from 0 and 1: Builder then puts no mark, and Scan expects
    // the loader to report -1 as well.
    int side = -1; // -1 not given
};

// Both corners are included, so c1 equal to c2 is a rectangle one column wide.
struct TilesStmt {
    Where at;
    int layer, code, c1, r1, c2, r2;
};

struct PieceStmt {
    Where at;
    LevelFile::Piece piece;
};

struct QueueStmt {
    Where at;
    std::vector<IJ> cells;
};

// The position is meaningful only once the value is set. It serves the message about a second
// setting and errors that concern the setting later on.
template <typename T>
struct Setting {
    std::optional<T> value;
    Where at;
};

// What the sources said, in statement order and with positions, before anything is laid out on the
// field. Several lists may be filled by more than one statement or file; the Setting fields take
// one statement each.
struct Model {
    Where start;
    Setting<int> level, style, money;
    Setting<std::pair<int, int>> cups; // gold and silver in seconds
    std::vector<GoalStmt> goals;
    std::vector<GoodsStmt> storeGoods;
    std::vector<int> buyers;
    // Holds the position of the last buyers statement, as several of them add to one list.
    Where buyersAt;
    std::vector<ThiefStmt> thieves;
    std::vector<FloorStmt> floors;
    std::vector<ConnectionStmt> connections;
    std::vector<ObjectStmt> objects;
    std::vector<QueueStmt> queues;
    std::vector<TilesStmt> tiles;
    std::vector<PieceStmt> pieces;
};

// ---- Statements ------------------------------------------------------------------------------

class Parser {
public:
    Parser(Model& model) : mModel(model) {}

    // Includes are read in place by recursion into the same Model, as if their lines stood at the
    // include. mOpen holds the chain of files being read: if a includes b and b includes a, the
    // chain is a, b and the second a is refused at b's include line. A file leaves the chain when
    // it ends, so including it twice in a row is allowed, though settings given there would then
    // clash in Once.
    void ParseFile(const std::filesystem::path& path, const Where& from)
    {
        std::string name = path.string();
        for (const std::string& open : mOpen)
            if (open == name)
                Fail(from, "include of " + name + " includes itself");
        std::ifstream in(path);
        if (!in)
            Fail(from, "cannot read " + name);
        mOpen.push_back(name);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Where at{name, number};
            // A '#' starts a comment wherever it stands, even inside a word. Without one, find
            // returns npos and substr keeps the whole line.
            std::string text = line.substr(0, line.find('#'));
            std::istringstream words(text);
            std::vector<std::string> tokens;
            for (std::string word; words >> word;)
                tokens.push_back(word);
            if (!tokens.empty())
                Statement(path, at, tokens);
        }
        mOpen.pop_back();
    }

private:
    // stoll stops quietly at the first character it cannot use, so the count of used characters
    // must equal the token's length: "12x" uses two of three and is refused. A number too large
    // for long long throws and gets the same message as a word. The final cast holds as long as
    // callers pass bounds that fit an int.
    static int Int(const Where& at, const std::string& token, long long lo, long long hi, const std::string& what)
    {
        std::size_t used = 0;
        long long value = 0;
        try {
            value = std::stoll(token, &used);
        } catch (...) {
            used = 0;
        }
        if (used == 0 || used != token.size())
            Fail(at, what + " must be a whole number, not \"" + token + "\"");
        if (value < lo || value > hi)
            Fail(at, what + " " + token + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return int(value);
    }

    // stof also accepts spellings such as "nan" and "inf", which the isfinite test turns away so
    // that no such coordinate reaches a piece.
    static float Real(const Where& at, const std::string& token, const std::string& what)
    {
        std::size_t used = 0;
        float value = 0;
        try {
            value = std::stof(token, &used);
        } catch (...) {
            used = 0;
        }
        if (used == 0 || used != token.size() || !std::isfinite(value))
            Fail(at, what + " must be a number, not \"" + token + "\"");
        return value;
    }

    // M:SS, seconds below 60.
    static std::pair<int, int> Time(const Where& at, const std::string& token, const std::string& what)
    {
        // The distance from the colon to the end must be 3, the colon and two digits: "2:05" has
        // length 4 and its colon at 1, which fits, while "2:5" gives 2 and fails. Minutes stop at
        // 255 because Builder stores them in one byte.
        std::size_t colon = token.find(':');
        if (colon == std::string::npos || token.size() - colon != 3)
            Fail(at, what + " must be written M:SS, not \"" + token + "\"");
        return {Int(at, token.substr(0, colon), 0, 255, what + " minutes"),
            Int(at, token.substr(colon + 1), 0, 59, what + " seconds")};
    }

    // The limits count the values after the statement word, hence the - 1. The subtraction cannot
    // wrap, because ParseFile passes on only lines with at least one token.
    static void Count(const Where& at, const std::vector<std::string>& t, std::size_t lo, std::size_t hi)
    {
        if (t.size() - 1 < lo || t.size() - 1 > hi)
            Fail(at, "\"" + t[0] + "\" takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to "
                    + std::to_string(hi)) + " values");
    }

    static int Column(const Where& at, const std::string& token) { return Int(at, token, 0, 15, "column"); }
    static int Row(const Where& at, const std::string& token) { return Int(at, token, 0, 25, "row"); }

    // Gives a file goods number. A building's name stands for what it produces, so "mill" means
    // the mill's product and not the building. Names are tried before digits; plain numbers reach
    // goods that have no name here.
    static int Goods(const Where& at, const std::string& token)
    {
        std::string name = Lower(token);
        for (int i = 0; i < 5; ++i)
            if (name == kCrops[i])
                return i + 1;
        if (name == "money")
            return LevelFile::kLastGoodsNumber;
        if (const KindInfo* kind = FindKind(name))
            return GoodsNumber(BuildingProduct(std::uint8_t(kind->type)));
        if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0])))
            return Int(at, token, 1, LevelFile::kLastGoodsNumber, "goods number");
        Fail(at, "unknown goods \"" + token + "\"");
    }

    // Takes a stem from kBuyerStems in either case of letters, or a code in digits. The digits are
    // the only way to ask for a kind the table leaves out.
    static int Buyer(const Where& at, const std::string& token)
    {
        std::string name = Lower(token);
        for (const auto& [stem, code] : kBuyerStems)
            if (name == stem)
                return code;
        if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0])))
            return Int(at, token, 1, LevelFile::kLastBuyerCode, "buyer code");
        Fail(at, "unknown buyer \"" + token + "\"");
    }

    // Compares nothing: a second statement is an error even if it repeats the same value, and this
    // also catches a setting given once in the main file and once in an include.
    template <typename T>
    static void Once(Setting<T>& setting, const Where& at, T value, const std::string& what)
    {
        if (setting.value)
            Fail(at, what + " is already given at " + setting.at.file + ":" + std::to_string(setting.at.line));
        setting.value = value;
        setting.at = at;
    }

    // Options after the fixed values of storehouse, garden and building.
    static void Options(const Where& at, const std::vector<std::string>& t, std::size_t from, ObjectStmt& object,
        bool workerAllowed)
    {
        // Options may come in any order, and a repeated side takes the last value. The ++i steps
        // over the value of side; a side at the end of the line has none and ends up as an unknown
        // option. With workerAllowed false, as for the storehouse, "worker" is unknown too.
        for (std::size_t i = from; i < t.size(); ++i) {
            if (t[i] == "worker" && workerAllowed) {
                object.worker = true;
            } else if (t[i] == "side" && i + 1 < t.size()) {
                object.side = Int(at, t[++i], 0, 1, "side");
            } else {
                Fail(at, "unknown option \"" + t[i] + "\"");
            }
        }
    }

    // Checks what a single line can show, such as counts, ranges and order within the line, plus
    // limits and repeats among the statements read so far. Questions that need the whole level
    // wait for Builder and Validator, so statements may stand in nearly any order. The ranges here
    // are also what lets Builder cast values down to bytes and 16-bit codes without losing
    // anything.
    void Statement(const std::filesystem::path& path, const Where& at, const std::vector<std::string>& t)
    {
        const std::string& word = t[0];
        if (word == "level") {
            Count(at, t, 1, 1);
            Once(mModel.level, at, Int(at, t[1], 1, kLevelCount, "level"), "the level");
        } else if (word == "style") {
            Count(at, t, 1, 1);
            Once(mModel.style, at, Int(at, t[1], 0, 3, "style"), "the style");
        } else if (word == "cups") {
            Count(at, t, 2, 2);
            auto gold = Time(at, t[1], "gold time");
            auto silver = Time(at, t[2], "silver time");
            // Both times become seconds so one comparison settles their order: 2:30 and 3:10 are
            // 150 and 190. Equal times are accepted.
            int g = gold.first * 60 + gold.second, s = silver.first * 60 + silver.second;
            if (g > s)
                Fail(at, "the gold time " + t[1] + " is later than the silver time " + t[2]);
            Once(mModel.cups, at, std::pair<int, int>(g, s), "the cups");
        } else if (word == "money") {
            Count(at, t, 1, 1);
            Once(mModel.money, at, Int(at, t[1], 0, 2147483647LL, "money"), "the money");
        } else if (word == "goal") {
            Count(at, t, 2, 2);
            // Builder writes goals by index into the data's goal records, so this limit also keeps
            // that index in range.
            if (mModel.goals.size() == LevelFile::kGoalRecords)
                Fail(at, "a level has at most six goals");
            mModel.goals.push_back({at, Goods(at, t[1]), Int(at, t[2], 1, 2147483647LL, "goal count")});
        } else if (word == "storegoods") {
            Count(at, t, 1, 255);
            for (std::size_t i = 1; i < t.size(); ++i) {
                int number = Goods(at, t[i]);
                if (number == LevelFile::kLastGoodsNumber)
                    Fail(at, "money cannot be sold in the storehouse window");
                mModel.storeGoods.push_back({at, number});
            }
            // Count limits one line to 255 values, but several storegoods lines add up, so the
            // total needs its own test. The buyers statement does the same.
            if (mModel.storeGoods.size() > 255)
                Fail(at, "more than 255 storehouse goods");
        } else if (word == "buyers") {
            Count(at, t, 1, 255);
            for (std::size_t i = 1; i < t.size(); ++i)
                mModel.buyers.push_back(Buyer(at, t[i]));
            if (mModel.buyers.size() > 255)
                Fail(at, "more than 255 buyers");
            mModel.buyersAt = at;
        } else if (word == "thief") {
            Count(at, t, 3, 3);
            auto time = Time(at, t[1], "thief time");
            if (mModel.thieves.size() == 255)
                Fail(at, "more than 255 thieves");
            mModel.thieves.push_back({at, time.first, time.second, Column(at, t[2]), Row(at, t[3])});
        } else if (word == "floor") {
            Count(at, t, 3, 3);
            FloorStmt floor{at, Row(at, t[1]), Column(at, t[2]), Column(at, t[3])};
            if (floor.c1 > floor.c2)
                Fail(at, "the floor's first column is right of its last");
            mModel.floors.push_back(floor);
        } else if (word == "connection") {
            Count(at, t, 4, 4);
            // Type 0 is reachable only through the word "sale"; the number 0 is refused, since
            // ladder types start at 1.
            int type = t[4] == "sale" ? 0 : Int(at, t[4], 1, 4, "ladder type");
            mModel.connections.push_back({at, Column(at, t[1]), Row(at, t[2]), Row(at, t[3]), type});
        } else if (word == "storehouse" || word == "shop" || word == "well") {
            ObjectStmt object{at, word == "storehouse" ? ObjectKind::Storehouse
                    : word == "shop"                   ? ObjectKind::Shop
                                                       : ObjectKind::Well,
                0, 0};
            // Shop and well take exactly two values, which leaves Options nothing to read for
            // them. The storehouse may carry a side after its cell, so it gets only the minimum
            // test below, without which t[1] and t[2] could lie past the end.
            if (word != "storehouse")
                Count(at, t, 2, 2);
            if (t.size() < 3)
                Fail(at, "\"" + word + "\" needs a column and a row");
            object.column = Column(at, t[1]);
            object.row = Row(at, t[2]);
            Options(at, t, 3, object, false);
            mModel.objects.push_back(object);
        } else if (word == "arrow") {
            Count(at, t, 3, 3);
            if (t[1] != "in" && t[1] != "out")
                Fail(at, "an arrow is \"in\" or \"out\", not \"" + t[1] + "\"");
            mModel.objects.push_back(
                {at, t[1] == "in" ? ObjectKind::ArrowIn : ObjectKind::ArrowOut, Column(at, t[2]), Row(at, t[3])});
        } else if (word == "queue") {
            // The values are column and row pairs, and their order is the numbering of the places:
            // the first pair is queue place 1, the one next to the counter in the buyers' route.
            Count(at, t, 2 * LevelFile::kQueuePlaces, 2 * LevelFile::kQueuePlaces);
            QueueStmt queue{at, {}};
            for (std::size_t i = 1; i < t.size(); i += 2)
                queue.cells.emplace_back(Column(at, t[i]), Row(at, t[i + 1]));
            mModel.queues.push_back(queue);
        } else if (word == "garden") {
            if (t.size() < 4)
                Fail(at, "\"garden\" needs a column, a row and sale or a level");
            ObjectStmt object{at, ObjectKind::Garden, Column(at, t[1]), Row(at, t[2])};
            // The level is stored as -1 for "sale", so a bed standing at level 0 stays distinct
            // from a bed yet to be bought. Buildings follow the same rule with levels 0 to 2.
            object.level = t[3] == "sale" ? -1 : Int(at, t[3], 0, 4, "garden level");
            Options(at, t, 4, object, true);
            mModel.objects.push_back(object);
        } else if (word == "building") {
            if (t.size() < 5)
                Fail(at, "\"building\" needs a kind, a column, a row and sale or a level");
            const KindInfo* kind = FindKind(t[1]);
            if (kind == nullptr)
                Fail(at, "unknown building kind \"" + t[1] + "\"");
            ObjectStmt object{at, ObjectKind::Building, Column(at, t[2]), Row(at, t[3])};
            object.buildingType = kind->type;
            object.level = t[4] == "sale" ? -1 : Int(at, t[4], 0, 2, "building level");
            Options(at, t, 5, object, true);
            mModel.objects.push_back(object);
        } else if (word == "tiles") {
            Count(at, t, 6, 6);
            TilesStmt tiles{at, Int(at, t[1], 0, 2, "tile layer"), Int(at, t[2], 0, 65535, "tile code"),
                Column(at, t[3]), Row(at, t[4]), Column(at, t[5]), Row(at, t[6])};
            if (tiles.c1 > tiles.c2 || tiles.r1 > tiles.r2)
                Fail(at, "the tile rectangle's first corner must be its top left");
            mModel.tiles.push_back(tiles);
        } else if (word == "piece") {
            Count(at, t, 5, 5);
            PieceStmt piece{at, {}};
            piece.piece.name = t[1];
            if (piece.piece.name.size() >= kFixedNameBytes)
                Fail(at, "a piece name has at most 59 characters");
            piece.piece.x = Real(at, t[2], "piece x");
            piece.piece.y = Real(at, t[3], "piece y");
            if (t[4] != "sprite" && t[4] != "mesh")
                Fail(at, "a piece is a \"sprite\" or a \"mesh\", not \"" + t[4] + "\"");
            piece.piece.mesh = t[4] == "mesh" ? 1 : 0;
            piece.piece.depth = Int(at, t[5], -2147483647LL - 1, 2147483647LL, "piece depth");
            // Pieces of one name share one drawing, so they must all be of one kind.
            for (const PieceStmt& other : mModel.pieces)
                if (other.piece.name == piece.piece.name && (other.piece.mesh == 1) != (piece.piece.mesh == 1))
                    Fail(at, "the piece \"" + piece.piece.name + "\" is a " + t[4] + " here but a "
                            + (other.piece.mesh == 1 ? "mesh" : "sprite") + " at " + other.at.file + ":"
                            + std::to_string(other.at.line));
            mModel.pieces.push_back(piece);
        } else if (word == "include") {
            Count(at, t, 1, 1);
            // The name is taken relative to the folder of the including file, not to the working
            // folder. Passing the position on makes an unreadable or circular include show up at
            // the include line.
            ParseFile(path.parent_path() / t[1], at);
        } else {
            Fail(at, "unknown statement \"" + word + "\"");
        }
    }

    Model& mModel;
    std::vector<std::string> mOpen;
};

// ---- Building the layers ---------------------------------------------------------------------

void WriteConnection(Data& data, const ConnectionStmt& c, int type)
{
    // The length counts both floor rows, and the loop goes one cell further, to the row below the
    // lower floor. With r1 = 4 and r2 = 8 the length is 5 and rows 4 to 9 are visited. For a rope
    // on sale, row 4 gets the board, rows 5 to 7 are cleared, and rows 8 and 9 stay as they were.
    int length = c.r2 - c.r1 + 1;
    for (int k = 0; k <= length; ++k) {
        int row = c.r1 + k;
        if (!Data::InField(c.column, row))
            continue;
        std::uint16_t& ground = data.ground[std::size_t(Data::Index(c.column, row))];
        if (type == 0) {
            // For sale: the board's top cell, nothing climbable below, the lower floor kept.
            if (k == 0)
                ground = LevelFile::kGroundRopeForSale;
            else if (k < length - 1)
                ground = 0;
        } else {
            ground = FieldCodes::ConnectionCode(type, FieldCodes::ConnectionRoleAt(k, length));
        }
    }
}

// Lays the Model out into an empty Data and refuses statements that contradict each other. Run
// must be called once, after Compile has made sure the four settings are present, since it reads
// them without a test.
class Builder {
public:
    Builder(const Model& model, Data& data) : mModel(model), mData(data) {}

    // Claims one cell of the object layer, and a cell can be claimed only once. The field test
    // comes first so that a wide object near the right edge is refused before an index is
    // computed. The message names both statements, the new one and the holder of the cell.
    void Put(int column, int row, std::uint16_t code, const Where& at, const std::string& what)
    {
        if (!Data::InField(column, row))
            Fail(at, what + " would lie outside the field at (" + std::to_string(column) + ", " + std::to_string(row)
                    + ")");
        int index = Data::Index(column, row);
        auto owner = mOwner.find(index);
        if (owner != mOwner.end())
            Fail(at, what + " at (" + std::to_string(column) + ", " + std::to_string(row) + ") meets "
                    + owner->second.second + " of " + owner->second.first.file + ":"
                    + std::to_string(owner->second.first.line));
        // The claim is recorded even for code 0. The floor rows of a teleport write nothing
        // visible, yet this still keeps other objects off them.
        mOwner[index] = {at, what};
        mData.objects[std::size_t(index)] = code;
    }

    void Run()
    {
        const Model& m = mModel;
        mData.background = std::uint8_t(*m.style.value);
        // Splits the seconds back into the file's two bytes: 190 becomes 3 minutes and 10 seconds.
        mData.goldMinutes = std::uint8_t(m.cups.value->first / 60);
        mData.goldSeconds = std::uint8_t(m.cups.value->first % 60);
        mData.silverMinutes = std::uint8_t(m.cups.value->second / 60);
        mData.silverSeconds = std::uint8_t(m.cups.value->second % 60);
        mData.money = *m.money.value;
        for (std::size_t i = 0; i < m.goals.size(); ++i)
            mData.goals[i] = {std::uint8_t(m.goals[i].number), m.goals[i].count};
        for (const ThiefStmt& t : m.thieves)
            mData.thieves.push_back(
                {std::uint8_t(t.minute), std::uint8_t(t.second), std::uint8_t(t.column), std::uint8_t(t.row)});
        for (const GoodsStmt& g : m.storeGoods)
            mData.storeGoods.push_back(std::uint8_t(g.number));
        for (int code : m.buyers)
            mData.buyers.push_back(std::uint8_t(code));
        // Rectangles are painted in statement order without a claim, so a later one covers an
        // earlier one where they meet on the same layer.
        for (const TilesStmt& t : m.tiles)
            for (int c = t.c1; c <= t.c2; ++c)
                for (int r = t.r1; r <= t.r2; ++r)
                    mData.tiles[std::size_t(t.layer)][std::size_t(Data::Index(c, r))] = std::uint16_t(t.code);
        // The codes run from 2 to 6 and repeat by the field's column, not by the start of the
        // floor: column 7 gets 2 + 7 % 5 = 4. Two floor statements that meet in a row therefore
        // continue one pattern.
        for (const FloorStmt& f : m.floors)
            for (int c = f.c1; c <= f.c2; ++c)
                mData.ground[std::size_t(Data::Index(c, f.row))] = std::uint16_t(2 + c % 5);
        // Connections overwrite ground cells, so the bare floors are kept for IsFloor. Otherwise a
        // connection's end could be judged by what an earlier connection wrote there, and the
        // result would depend on the order of the statements.
        mFloorGround = mData.ground;

        for (const ConnectionStmt& c : m.connections) {
            if (c.r2 <= c.r1)
                Fail(c.at, "a connection runs down from its top row to a lower row");
            // WriteConnection also writes the row below the lower floor, so that row must exist:
            // with r2 on the last row the connection would lose its end cell.
            if (c.r2 + 1 >= LevelFile::kRows)
                Fail(c.at, "the connection's end cell (row " + std::to_string(c.r2 + 1) + ") lies outside the field");
            if (!IsFloor(c.column, c.r1) || !IsFloor(c.column, c.r2))
                Fail(c.at, "a connection runs from a floor to a lower floor");
            // A teleport's floor rows hold no rope cell (see LevelSource.h).
            for (int row = c.r1; row <= c.r2; ++row)
                Put(c.column, row, c.type == 4 && (row == c.r1 || row == c.r2) ? 0 : LevelFile::kObjRope, c.at,
                    "the connection");
            WriteConnection(mData, c, c.type);
        }

        // Objects follow the connections, and queue places follow the objects, so a clash between
        // two of these groups is reported at the later group's statement.
        for (const ObjectStmt& o : m.objects)
            PutObject(o);
        // The five places get consecutive codes from kObjQueueFirst, place 1 the first.
        // Validator::Paths clears that same run of codes before it searches.
        for (const QueueStmt& q : m.queues)
            for (std::size_t i = 0; i < q.cells.size(); ++i)
                Put(q.cells[i].i, q.cells[i].j, std::uint16_t(LevelFile::kObjQueueFirst + i), q.at,
                    "queue place " + std::to_string(i + 1));
        for (const PieceStmt& p : m.pieces)
            mData.pieces.push_back(p.piece);
    }

    // Asks the saved floors, not the current ground, and accepts only walk class 1. The background
    // must already be set, because the class of a ground code depends on it.
    bool IsFloor(int column, int row) const
    {
        return Data::InField(column, row)
            && FieldCodes::WalkClass(mFloorGround[std::size_t(Data::Index(column, row))], mData.background) == 1;
    }

private:
    void PutObject(const ObjectStmt& o)
    {
        // Marks and extra cells are placed relative to the left cell and go through Put like the
        // body, so an object whose mark would fall outside the field or on another object is
        // refused as a whole.
        int c = o.column, r = o.row;
        switch (o.kind) {
        case ObjectKind::Storehouse:
            Put(c, r, LevelFile::kObjStorehouse, o.at, "the storehouse");
            Put(c + 1, r, LevelFile::kObjStorehouse, o.at, "the storehouse");
            // The mark's place tells the side: below the left cell for 1, below the right cell for
            // 0. Gardens and buildings use the same rule with their own outer cells.
            if (o.side == 1)
                Put(c, r + 1, LevelFile::kObjSide, o.at, "the storehouse's side mark");
            else if (o.side == 0)
                Put(c + 1, r + 1, LevelFile::kObjSide, o.at, "the storehouse's side mark");
            break;
        case ObjectKind::Shop:
            Put(c, r, LevelFile::kObjShop, o.at, "the shop");
            Put(c + 1, r, LevelFile::kObjShop, o.at, "the shop");
            break;
        case ObjectKind::ArrowIn:
            Put(c, r, LevelFile::kObjArrowIn, o.at, "the entrance arrow");
            break;
        case ObjectKind::ArrowOut:
            Put(c, r, LevelFile::kObjArrowOut, o.at, "the exit arrow");
            break;
        case ObjectKind::Well:
            Put(c, r, LevelFile::kObjWell, o.at, "the well");
            break;
        case ObjectKind::Garden: {
            // A bed for sale is code 4 and levels 0 to 4 are codes 5 to 9, so level 2 is written
            // as 7 into both cells.
            std::uint16_t code = std::uint16_t(o.level < 0 ? 4 : 5 + o.level);
            Put(c, r, code, o.at, "the garden");
            Put(c + 1, r, code, o.at, "the garden");
            // The mark stands above the right cell, the one CreatedAt gives for a garden. For a
            // building it likewise stands above the fourth cell.
            if (o.worker)
                Put(c + 1, r - 1, LevelFile::kObjWorkerReady, o.at, "the gardener's mark");
            if (o.side >= 0)
                Put(o.side == 0 ? c + 1 : c, r + 1, LevelFile::kObjSide, o.at, "the garden's side mark");
            break;
        }
        case ObjectKind::Building: {
            // For the juicer (30) a site for sale gives 29 and level 2 gives 32.
            std::uint16_t code = std::uint16_t(o.level < 0 ? o.buildingType - 1 : o.buildingType + o.level);
            for (int k = 0; k < 4; ++k)
                Put(c + k, r, code, o.at, "the building");
            if (o.worker)
                Put(c + 3, r - 1, LevelFile::kObjWorkerReady, o.at, "the worker's mark");
            if (o.side >= 0)
                Put(o.side == 0 ? c + 3 : c, r + 1, LevelFile::kObjSide, o.at, "the building's side mark");
            break;
        }
        }
    }

    const Model& mModel;
    Data& mData;
    // From a cell's index to the statement that holds it and the words for it in messages. Unlike
    // the object layer, it can tell a cell claimed with code 0 from a free one.
    std::map<int, std::pair<Where, std::string>> mOwner;
    LevelFile::Layer mFloorGround{};
};

// ---- What the level loader will make of the layers -------------------------------------------

LevelFile::ScanKind ScanKindOf(ObjectKind kind)
{
    // The cases cover every ObjectKind. The value after the switch could match nothing in Scan,
    // which drops rope tops from the list before comparing.
    switch (kind) {
    case ObjectKind::Storehouse: return LevelFile::ScanKind::Storehouse;
    case ObjectKind::Shop: return LevelFile::ScanKind::Shop;
    case ObjectKind::ArrowIn: return LevelFile::ScanKind::ArrowIn;
    case ObjectKind::ArrowOut: return LevelFile::ScanKind::ArrowOut;
    case ObjectKind::Well: return LevelFile::ScanKind::Well;
    case ObjectKind::Garden: return LevelFile::ScanKind::Garden;
    case ObjectKind::Building: return LevelFile::ScanKind::Building;
    }
    return LevelFile::ScanKind::RopeTop;
}

// The cell the loader creates a declared object at.
IJ CreatedAt(const ObjectStmt& o)
{
    // The loader makes gardens and buildings at their rightmost cell, while the source names the
    // leftmost. A building declared at column 2 is thus looked for at column 5.
    switch (o.kind) {
    case ObjectKind::Garden: return {o.column + 1, o.row};
    case ObjectKind::Building: return {o.column + 3, o.row};
    default: return {o.column, o.row};
    }
}

// Callers cut the article off with substr(4), so each text here must begin with "the " followed by
// the name.
std::string Name(const ObjectStmt& o)
{
    switch (o.kind) {
    case ObjectKind::Storehouse: return "the storehouse";
    case ObjectKind::Shop: return "the shop";
    case ObjectKind::ArrowIn: return "the entrance arrow";
    case ObjectKind::ArrowOut: return "the exit arrow";
    case ObjectKind::Well: return "the well";
    case ObjectKind::Garden: return "the garden";
    case ObjectKind::Building: return std::string("the ") + FindKind(o.buildingType)->name;
    }
    return "";
}

std::string Cell(const IJ& cell) { return "(" + std::to_string(cell.i) + ", " + std::to_string(cell.j) + ")"; }

struct Rect {
    double left, top, right, bottom;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // 120 and one starting at 120 can stand side by side.
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// ---- The checks ------------------------------------------------------------------------------

class Validator {
public:
    Validator(const Model& model, const Data& data, const MapNeeds& needs)
        : m(model), d(data), mNeeds(needs)
    {
    }

    // Counts has to run first: Paths uses the storehouse, shop, both arrows and the first queue
    // without testing that they exist. The first check that fails throws, so one run reports one
    // mistake.
    void Run()
    {
        Counts();
        Scan();
        Cells();
        Paths();
        Goals();
        Kinds();
        Tutorial();
        Rects();
    }

private:
    const ObjectStmt* Find(ObjectKind kind) const
    {
        for (const ObjectStmt& o : m.objects)
            if (o.kind == kind)
                return &o;
        return nullptr;
    }

    void Counts()
    {
        for (ObjectKind kind : {ObjectKind::Storehouse, ObjectKind::Shop, ObjectKind::ArrowIn, ObjectKind::ArrowOut}) {
            const ObjectStmt* first = nullptr;
            for (const ObjectStmt& o : m.objects)
                if (o.kind == kind) {
                    if (first != nullptr)
                        Fail(o.at, "a level has one " + Name(o).substr(4) + ", the first is at " + first->at.file + ":"
                                + std::to_string(first->at.line));
                    first = &o;
                }
            if (first == nullptr) {
                // The probe exists only so that Name can supply the words for an object that is
                // missing; its cell is not used.
                ObjectStmt probe{m.start, kind, 0, 0};
                Fail(m.level.at, "the level has no " + Name(probe).substr(4));
            }
        }
        // With no queue the error points at the level statement, with several at the second queue.
        if (m.queues.size() != 1)
            Fail(m.queues.empty() ? m.level.at : m.queues[1].at, "a level has one queue of five places");
        if (m.buyers.size() < std::size_t(LevelFile::kMinBuyers))
            Fail(m.buyers.empty() ? m.level.at : m.buyersAt,
                "a level needs at least nine buyers, this one has " + std::to_string(m.buyers.size()));
    }

    // The loader must create exactly the declared objects, each with the declared side.
    void Scan()
    {
        // Runs the loader's scan over the built layers and compares both ways: a declared object
        // must be found, and nothing found may remain undeclared. This catches neighbours whose
        // equal codes the scan would group differently from what the source meant.
        std::vector<LevelFile::ScanItem> scanned = LevelFile::ScanObjects(d);
        // Rope tops come from connection statements rather than object statements, so the cell
        // loop at the end of this method checks them instead.
        std::erase_if(scanned, [](const LevelFile::ScanItem& s) { return s.kind == LevelFile::ScanKind::RopeTop; });
        for (const ObjectStmt& o : m.objects) {
            IJ at = CreatedAt(o);
            auto it = std::find_if(scanned.begin(), scanned.end(),
                [&](const LevelFile::ScanItem& s) { return s.kind == ScanKindOf(o.kind) && s.column == at.i && s.row == at.j; });
            if (it == scanned.end())
                Fail(o.at, "the level loader would not make " + Name(o) + " at " + Cell(at)
                        + " (the cells before it in the scan take its codes)");
            // The level is compared only for objects that are not for sale, as the -1 of a sale
            // has no counterpart to compare with.
            if ((o.kind == ObjectKind::Garden || o.kind == ObjectKind::Building)
                && (it->forSale != (o.level < 0) || (o.level >= 0 && it->level != o.level) || it->workerReady != o.worker))
                Fail(o.at, "the level loader would read " + Name(o) + " with another level or worker");
            if (o.kind == ObjectKind::Storehouse || o.kind == ObjectKind::Garden || o.kind == ObjectKind::Building)
                if (it->side != o.side)
                    Fail(o.at, "the level loader would give " + Name(o) + " side " + std::to_string(it->side)
                            + ", not " + std::to_string(o.side) + " (a side mark of a neighbour is in reach)");
            // Removing the match keeps one scanned object from satisfying two statements, and
            // leaves exactly the undeclared ones for the test below.
            scanned.erase(it);
        }
        if (!scanned.empty())
            Fail(m.level.at, "the level loader would make an object no statement declares, at "
                    + Cell({scanned[0].column, scanned[0].row}));
        for (int r = 0; r < LevelFile::kRows; ++r)
            for (int c = 0; c < LevelFile::kColumns; ++c)
                if (LevelFile::IsRopeTop(d, c, r)) {
                    bool declared = false;
                    for (const ConnectionStmt& cn : m.connections)
                        declared = declared || (cn.type == 0 && cn.column == c && cn.r1 == r);
                    if (!declared)
                        Fail(m.level.at, "the cell " + Cell({c, r}) + " reads as a rope top no connection declares");
                }
    }

    // Wider than Builder::IsFloor: any walk class but 0 will do, and the ground is the finished
    // one with connections written in.
    bool Walkable(const IJ& cell) const
    {
        return Data::InField(cell.i, cell.j) && FieldCodes::WalkClass(d.Ground(cell.i, cell.j), d.background) != 0;
    }

    struct Target {
        Where at;
        std::string what;
        IJ cell;
    };

    // Every cell a character must stand on, with the statement that asks for it.
    std::vector<Target> Targets() const
    {
        std::vector<Target> targets;
        for (const ObjectStmt& o : m.objects) {
            int c = o.column, r = o.row;
            switch (o.kind) {
            case ObjectKind::Storehouse: targets.push_back({o.at, "the storehouse's access cell", {c, r}}); break;
            case ObjectKind::Shop: targets.push_back({o.at, "the shop's counter", {c + 1, r}}); break;
            case ObjectKind::ArrowIn:
            case ObjectKind::ArrowOut:
            case ObjectKind::Well: targets.push_back({o.at, Name(o), {c, r}}); break;
            case ObjectKind::Garden: {
                // i is the garden's right cell. Without a side the field's half decides: a garden
                // at column 4 has i = 5 and the rest cell is 6, just right of the bed, while one
                // at column 9 has i = 10 and the rest cell is 8, just left of it. Side 0 forces
                // the right and side 1 the left.
                int i = c + 1;
                int rest = o.side == 0 ? i + 1 : o.side == 1 ? i - 2 : i < 8 ? i + 1 : i - 2;
                targets.push_back({o.at, "the garden's left plant", {c, r}});
                targets.push_back({o.at, "the garden's right plant", {c + 1, r}});
                targets.push_back({o.at, "the gardener's rest cell", {rest, r}});
                break;
            }
            case ObjectKind::Building: {
                // i is the building's right cell, and the door is there unless the building is
                // mirrored. Without a side, a building at column 2 has i = 5 and its door at 5; at
                // column 7, i is 10 and the door moves to the left cell, 7. Here i = 8 still
                // counts as the left half, unlike for a garden.
                int i = c + 3;
                bool mirrored = o.side == 1 || (o.side < 0 && i > 8);
                targets.push_back({o.at, Name(o) + "'s door", {mirrored ? i - 3 : i, r}});
                break;
            }
            }
        }
        for (const QueueStmt& q : m.queues)
            for (std::size_t k = 0; k < q.cells.size(); ++k)
                targets.push_back({q.at, "queue place " + std::to_string(k + 1), q.cells[k]});
        for (const ThiefStmt& t : m.thieves)
            targets.push_back({t.at, "the thief's start", {t.column, t.row}});
        return targets;
    }

    void Cells()
    {
        for (const Target& t : Targets())
            if (!Walkable(t.cell))
                Fail(t.at, t.what + " " + Cell(t.cell) + " is not on walkable ground");
        for (const ThiefStmt& t : m.thieves)
            if (d.Object(t.column, t.row) != 0)
                Fail(t.at, "the thief's start " + Cell({t.column, t.row}) + " lies on an object, which the start would clear");
    }

    void Paths()
    {
        // The field once every connection is bought, with the marks the loader clears.
        Data field = d;
        // Ropes for sale are written as type 1 into the copy only. The validator's own data keeps
        // them unbought, which the buyers' map below depends on.
        for (const ConnectionStmt& c : m.connections)
            if (c.type == 0)
                WriteConnection(field, c, 1);
        for (std::uint16_t& code : field.objects)
            if (code == LevelFile::kObjWorkerReady || (code >= LevelFile::kObjQueueFirst && code < LevelFile::kObjQueueFirst + 5))
                code = 0;
        for (const ThiefStmt& t : m.thieves)
            field.objects[std::size_t(Data::Index(t.column, t.row))] = 0;
        // The climbers' walk map of some ground with the field's objects.
        auto walkMap = [&field](PathFinder& finder, const Data& grounds) {
            // Objects and background come from the prepared copy in both maps; only the ground
            // differs with the argument. The marks of workers and queue places are therefore gone
            // from the buyers' map too and cannot block it.
            for (int c = 0; c < LevelFile::kColumns; ++c)
                for (int r = 0; r < LevelFile::kRows; ++r) {
                    std::uint16_t ground = grounds.Ground(c, r);
                    finder.SetPassable(c, r,
                        FieldCodes::CellPassable(FieldCodes::WalkClass(ground, field.background), field.Object(c, r),
                            FieldCodes::LadderType(ground), true));
                }
        };
        PathFinder finder;
        walkMap(finder, field);
        const ObjectStmt* storehouse = Find(ObjectKind::Storehouse);
        // The goal is the storehouse's left cell, the same one Targets calls its access cell.
        IJ goal(storehouse->column, storehouse->row);
        for (const Target& t : Targets()) {
            finder.SetStart(t.cell);
            finder.SetGoal(goal);
            if (!finder.Search())
                Fail(t.at, "no way from " + t.what + " " + Cell(t.cell) + " to the storehouse, even with every connection bought");
        }
        // Buyers walk from the entrance along the queue to the counter and out, climbing only
        // what the level starts with: a rope for sale is no way for them until it is bought.
        PathFinder buyers;
        // Uses the ground as built, in which a rope for sale has only its board and cleared cells
        // below it.
        walkMap(buyers, d);
        const ObjectStmt* entrance = Find(ObjectKind::ArrowIn);
        const ObjectStmt* shop = Find(ObjectKind::Shop);
        const ObjectStmt* exit = Find(ObjectKind::ArrowOut);
        std::vector<std::pair<std::string, IJ>> route{{"the entrance arrow", {entrance->column, entrance->row}}};
        // The test before the decrement lets the unsigned index run from 4 down to 0 without
        // wrapping. Buyers enter at place 5 and move up to place 1, so the route has eight points
        // and seven legs.
        for (std::size_t k = m.queues[0].cells.size(); k-- > 0;)
            route.push_back({"queue place " + std::to_string(k + 1), m.queues[0].cells[k]});
        route.push_back({"the shop's counter", {shop->column + 1, shop->row}});
        route.push_back({"the exit arrow", {exit->column, exit->row}});
        // Each leg is searched separately, so the message can name the stretch that is blocked.
        // Only the last leg, from the counter out, is reported at the exit arrow.
        for (std::size_t k = 1; k < route.size(); ++k) {
            buyers.SetStart(route[k - 1].second);
            buyers.SetGoal(route[k].second);
            if (!buyers.Search())
                Fail(k + 1 == route.size() ? exit->at : m.queues[0].at,
                    "buyers have no way from " + route[k - 1].first + " " + Cell(route[k - 1].second) + " to "
                        + route[k].first + " " + Cell(route[k].second) + " with the connections the level starts with");
        }
    }

    // Garden level the map shop must have sold by this level.
    int MapGardenLevel() const
    {
        // The list starts at index 0 for level 1, so a level 3 source looks at entries 0 to 2, its
        // own included. The highest upgrade for id 5 wins, and 0 means none was asked for.
        int level = 0;
        for (int l = 0; l < *m.level.value && l < int(mNeeds.levels.size()); ++l)
            for (const auto& [id, upgrade] : mNeeds.levels[std::size_t(l)])
                if (id == 5)
                    level = std::max(level, upgrade);
        return level;
    }

    void Goals()
    {
        // Collects the goods codes that can be had on the level: first crops, then storehouse
        // goods, then products made from these. Without a garden bedLevel stays -1 and no crop is
        // added. A garden for sale counts as level 0, and a map upgrade can raise it: a level 1
        // bed with an upgrade of 2 adds GOODS_CARROT and the two codes after it.
        std::set<int> made;
        int bedLevel = -1;
        for (const ObjectStmt& o : m.objects)
            if (o.kind == ObjectKind::Garden)
                bedLevel = std::max({bedLevel, std::max(o.level, 0), MapGardenLevel()});
        for (int k = 0; k <= bedLevel; ++k)
            made.insert(GOODS_CARROT + k);
        for (const GoodsStmt& g : m.storeGoods)
            made.insert(GoodsFromLevelFile(g.number));
        // Products whose goods are all to be had, until nothing more can be made.
        for (bool grew = true; grew;) {
            // Another pass is needed whenever something was added, because a building may stand in
            // the source before the one that supplies it. Products already made are skipped, so
            // each pass that repeats has enlarged the set, and the loop ends. Sites for sale count
            // like standing buildings, since the player can buy them.
            grew = false;
            for (const ObjectStmt& o : m.objects) {
                if (o.kind != ObjectKind::Building)
                    continue;
                const KindInfo* kind = FindKind(o.buildingType);
                int product = BuildingProduct(std::uint8_t(kind->type));
                if (made.count(product))
                    continue;
                if (std::all_of(kind->raw.begin(), kind->raw.end(), [&](int g) { return made.count(g) != 0; })) {
                    made.insert(product);
                    grew = true;
                }
            }
        }
        for (const GoalStmt& g : m.goals) {
            int goods = GoodsFromLevelFile(g.number);
            if (goods == GOODS_MONEY) {
                // A goal equal to the start money is refused as well, because it would be reached
                // before play begins.
                if (g.count <= *m.money.value)
                    Fail(g.at, "the money goal " + std::to_string(g.count) + " is not above the start money "
                            + std::to_string(*m.money.value));
            } else if (!made.count(goods)) {
                Fail(g.at, "nothing on the level makes goods " + std::to_string(goods)
                        + " (a bed of its level, or a building with its goods made or sold here)");
            }
        }
    }

    void Kinds()
    {
        int level = *m.level.value;
        for (const ObjectStmt& o : m.objects) {
            if (o.kind != ObjectKind::Building)
                continue;
            // openLevel counts from 0 and the source's level from 1: a building with openLevel 3
            // is accepted from level 4 on. A building without a built-in cost has no such limit.
            const BuiltInCost* cost = FindBuiltInCost(std::uint8_t(o.buildingType));
            if (cost != nullptr && level < cost->openLevel + 1)
                Fail(o.at, Name(o) + " opens at level " + std::to_string(cost->openLevel + 1));
        }
        // Levels past the end of the script's list have no demands, and an empty list turns the
        // rest of this check off.
        if (level - 1 >= int(mNeeds.levels.size()))
            return;
        for (const auto& [id, upgrade] : mNeeds.levels[std::size_t(level - 1)]) {
            if (id == 1 && m.connections.empty())
                Fail(m.level.at, "the map shop requires the rope for this level, and it has no connection");
            // Only ids that are a building's level 0 type are looked for among the objects; other
            // ids pass. A site for sale is enough, as its level is not examined.
            if (FindKind(id) != nullptr) {
                const auto wanted = id; // a lambda may not capture a structured binding in every compiler
                bool stands = std::any_of(m.objects.begin(), m.objects.end(),
                    [&](const ObjectStmt& o) { return o.kind == ObjectKind::Building && o.buildingType == wanted; });
                if (!stands)
                    Fail(m.level.at, std::string("the map shop requires the ") + FindKind(id)->name + " for this level");
            }
        }
    }

    // What the tutorial of the first plays looks for.
    void Tutorial()
    {
        // Only the levels named below have demands. The exact cells and kinds matter, so moving
        // the rope of level 3 away from (11, 4) fails even if the level can still be played.
        int level = *m.level.value;
        auto need = [&](bool ok, const std::string& what) {
            if (!ok)
                Fail(m.level.at, "the tutorial of level " + std::to_string(level) + " needs " + what);
        };
        auto any = [&](const std::function<bool(const ObjectStmt&)>& test) {
            return std::any_of(m.objects.begin(), m.objects.end(), test);
        };
        int money = *m.money.value;
        switch (level) {
        case 1:
            need(any([](const ObjectStmt& o) { return o.kind == ObjectKind::Garden; }), "a garden");
            break;
        case 2:
            need(any([](const ObjectStmt& o) { return o.kind == ObjectKind::Garden && o.level < 0 && !o.worker; }),
                "a garden for sale without its gardener");
            need(any([](const ObjectStmt& o) { return o.kind == ObjectKind::Well; }), "a well");
            need(money >= CostAtLevel0(5), "the money to buy the garden");
            break;
        case 3:
            need(std::any_of(m.connections.begin(), m.connections.end(),
                     [](const ConnectionStmt& c) { return c.type == 0 && c.column == 11 && c.r1 == 4; }),
                "a rope for sale with its top at (11, 4)");
            need(!m.thieves.empty(), "a thief");
            need(money >= CostAtLevel0(1), "the money to buy the rope");
            break;
        case 4:
            need(any([](const ObjectStmt& o) { return o.kind == ObjectKind::Building && o.buildingType == 30 && o.level < 0; }),
                "a juicer site for sale");
            need(money >= CostAtLevel0(30), "the money to buy the juicer");
            break;
        case 8:
            need(std::find(m.buyers.begin(), m.buyers.end(), 4) != m.buyers.end(), "a sleeper among the buyers");
            break;
        case 21:
            need(!m.storeGoods.empty(), "goods in the storehouse window");
            break;
        default:
            break;
        }
    }

    void Rects()
    {
        struct Area {
            Where at;
            std::string what;
            Rect rect;
        };
        std::vector<Area> areas;
        for (const ObjectStmt& o : m.objects) {
            // Cells are 64 wide and 24 high, and the rows start 40 down. A storehouse at (2, 10)
            // gives x = 128 and y = 280, so its box runs from 128 to 248 across and from 140 to
            // 300 down. Arrows get no box.
            double y = o.row * 24.0 + 40.0;
            switch (o.kind) {
            case ObjectKind::Storehouse: {
                double x = o.column * 64.0;
                areas.push_back({o.at, Name(o), {o.side == 1 ? x + 5 : x, y - 140, x + 120, y + 20}});
                break;
            }
            case ObjectKind::Shop: {
                double x = o.column * 64.0;
                areas.push_back({o.at, Name(o), {x - 13, y - 180, x + 127, y + 10}});
                // Its two side boxes take the mouse too: the left one from the start, the right
                // one once bought during play.
                areas.push_back({o.at, Name(o) + "'s left box", {x - 98, y - 120, x - 14, y + 10}});
                // The three boxes of one shop are compared with each other too. They end at x - 14
                // and x + 127 where the next begins at x - 13 and x + 128, so they stay apart.
                areas.push_back({o.at, Name(o) + "'s right box", {x + 128, y - 120, x + 212, y + 10}});
                break;
            }
            case ObjectKind::Well: {
                double x = o.column * 64.0;
                areas.push_back({o.at, Name(o), {x - 20, y - 80, x + 98, y + 45}});
                break;
            }
            case ObjectKind::Garden: {
                // Measured from the cell the loader creates the object at, one column right of the
                // declared one here and three for a building.
                double x = (o.column + 1) * 64.0;
                areas.push_back({o.at, Name(o), {x - 74, y - 90, x + 74, y + 45}});
                break;
            }
            case ObjectKind::Building: {
                double x = (o.column + 3) * 64.0;
                areas.push_back({o.at, Name(o) + "'s board", {x - 160, y - 103, x + 40, y + 45}});
                break;
            }
            default:
                break;
            }
        }
        for (const ConnectionStmt& c : m.connections)
            if (c.type == 0) {
                // Only a rope for sale shows a board. With its top at (11, 4) the box starts at x
                // = 704 and y = 96 + 40 - 62 = 74.
                double x = c.column * 64.0, y = c.r1 * 24.0 + 40.0 - 62.0;
                areas.push_back({c.at, "the rope's board", {x, y, x + 74, y + 90}});
            }
        // Taking b below a compares each pair once and never a box with itself. The later box gets
        // the error, so a rope's board that meets an object is reported at the connection.
        for (std::size_t a = 0; a < areas.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                if (areas[a].rect.Overlaps(areas[b].rect))
                    Fail(areas[a].at, areas[a].what + " overlaps " + areas[b].what + " of " + areas[b].at.file + ":"
                            + std::to_string(areas[b].at.line) + " where the mouse picks them");
    }

    const Model& m;
    const Data& d;
    const MapNeeds& mNeeds;
};

// Accepts exactly "lev", two digits and ".txt", so "lev07.txt" gives 7 and "lev7.txt" gives -1.
// The -1 can equal no level, as the level statement starts at 1.
int LevelOfName(const std::filesystem::path& path)
{
    std::string name = path.filename().string();
    if (name.size() == 9 && name.compare(0, 3, "lev") == 0 && name.compare(5, 4, ".txt") == 0
        && std::isdigit(static_cast<unsigned char>(name[3])) && std::isdigit(static_cast<unsigned char>(name[4])))
        return (name[3] - '0') * 10 + (name[4] - '0');
    return -1;
}

} // namespace

// Runs the script in a fresh Lua state and copies the shop items of each level out of its
// MapSettings table. The state has no standard libraries opened, so the script can use only the
// bare language. The output is left untouched when the script fails; a script without the table
// succeeds with an empty list.
bool LoadMapNeeds(const std::string& path, MapNeeds& out, std::string& error)
{
    lua_State* L = luaL_newstate();
    if (luaL_loadfile(L, path.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        // The message belongs to the Lua state, so it is copied into the string before lua_close
        // frees it. An error value that is not text gives null, and the fallback names the path
        // instead.
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot run " + path;
        lua_close(L);
        return false;
    }
    out.levels.clear();
    lua_getglobal(L, "MapSettings");
    if (lua_istable(L, -1)) {
        // Lua arrays start at 1, and the first entry that is not a table ends the list. Each round
        // must leave the stack as it found it, with MapSettings on top, because the reads use
        // relative positions.
        for (int level = 1;; ++level) {
            lua_rawgeti(L, -1, level);
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            std::vector<std::pair<int, int>> items;
            lua_getfield(L, -1, "shopItems");
            if (lua_istable(L, -1))
                for (int k = 1;; ++k) {
                    lua_rawgeti(L, -1, k);
                    if (!lua_istable(L, -1)) {
                        lua_pop(L, 1);
                        break;
                    }
                    lua_getfield(L, -1, "id");
                    // A missing id becomes 0, which none of the checks looks for; a missing
                    // upgrade counts as 1.
                    int id = lua_isnumber(L, -1) ? int(lua_tonumber(L, -1)) : 0;
                    lua_pop(L, 1);
                    lua_getfield(L, -1, "upgrade");
                    int upgrade = lua_isnumber(L, -1) ? int(lua_tonumber(L, -1)) : 1;
                    // Removes the upgrade value and the item, which brings the list of items back
                    // to the top for the next round.
                    lua_pop(L, 2);
                    items.emplace_back(id, upgrade);
                }
            // Removes shopItems, whatever its type was, and the level's table. A level without
            // items still adds an empty entry, which keeps level n at index n - 1.
            lua_pop(L, 2);
            out.levels.push_back(items);
        }
    }
    lua_close(L);
    return true;
}

// The output is written only on success and the diagnostic only on failure, so the caller's data
// is not left half built.
bool Compile(const std::string& path, const MapNeeds& needs, LevelFile::Data& out, Diagnostic& error)
{
    try {
        Model model;
        model.start = {path, 1};
        Parser(model).ParseFile(path, model.start);
        // Must come before Builder and the name comparison, which read these values without asking
        // whether they exist. Level is tested first; when another setting is missing, the error
        // can already point at the level statement.
        for (auto [set, what] : {std::pair<bool, const char*>{bool(model.level.value), "level"},
                 {bool(model.style.value), "style"}, {bool(model.cups.value), "cups"}, {bool(model.money.value), "money"}})
            if (!set)
                Fail(model.level.value ? model.level.at : model.start, std::string("the source has no \"") + what + "\"");
        int named = LevelOfName(path);
        if (named != *model.level.value)
            Fail(model.level.at, "level " + std::to_string(*model.level.value) + " does not match the file name "
                    + std::filesystem::path(path).filename().string());
        Data data;
        Builder builder(model, data);
        builder.Run();
        // Needs the finished layers, so it cannot be merged into the building step: a later object
        // could still change what the scan or the path search sees.
        Validator(model, data, needs).Run();
        // The game's own reader must take the bytes back unchanged.
        std::vector<std::uint8_t> bytes = LevelFile::Write(data);
        LevelFile::ParseResult parsed = LevelFile::Parse(bytes);
        if (const LevelFile::Error* e = std::get_if<LevelFile::Error>(&parsed))
            Fail(model.level.at, "the written file does not read back: " + e->text);
        // The check looks at the copy read back from the bytes rather than at the data in memory,
        // so it judges what the game would receive.
        if (auto e = LevelFile::Check(std::get<LevelFile::Data>(parsed)))
            Fail(model.level.at, "the game would refuse the file: " + e->text);
        out = std::move(data);
        return true;
    } catch (const Failure& failure) {
        error = failure.diagnostic;
        return false;
    }
}

} // namespace LevelSource
