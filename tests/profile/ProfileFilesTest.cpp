// The save files byte by byte, their round trips, and what every loader does with a file that
// is cut, changed or foreign: it loads nothing of it, keeps it aside once, and the defaults stand.
#include "profile/ProfileFixture.h"

#include "Game/TableCost.h"

#include <functional>
#include <memory>

using namespace profiletest;

namespace {

// Layout: u32 version 877 (0x36D), next id 1, player count 1, selection 0, then per player a u16
// name length, the UTF-16 units and an i32 id, and last a u64 sum. The sum here is 0x192 = 402,
// which is 109 + 3 + 1 + 1 + 3 + 65 + 110 + 110. The damage tests below change bytes by their
// offset in this array.
const Bytes kAnn = { 0x6D, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x41, 0x00, 0x6E, 0x00, 0x6E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x92, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00 };

// Appends the low byte first whatever the host's byte order: 877 becomes 6D 03 00 00.
void PutU32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// Users.dat from its fields, with a correct checksum unless told otherwise.
Bytes UsersFile(std::int32_t nextId, std::int32_t selected, const std::vector<ProfileUser>& users)
{
    Profile::UsersFile file;
    file.nextId = nextId;
    file.selected = selected;
    file.users = users;
    SaveWriter writer;
    // The fields are written as given: the tests count on this to make lists with duplicate ids, a
    // selection outside the list or a next id that is too low.
    Profile::WriteUsers(writer, file);
    return writer.Data();
}

// The last 8 bytes made the sum of the others again.
void FixChecksum(Bytes& bytes)
{
    // Needs at least 8 bytes. The old sum has to go before the new one is computed, since the sum
    // covers only what stands before it; it is then appended as two u32, low half first.
    bytes.erase(bytes.end() - 8, bytes.end());
    const std::uint64_t sum = Profile::ComputeChecksum(bytes.data(), bytes.size());
    PutU32(bytes, std::uint32_t(sum));
    PutU32(bytes, std::uint32_t(sum >> 32));
}

using ProfileFiles = ProfileFixture;

} // namespace

TEST_F(ProfileFiles, GoldenBytesOfTheListTheSettingsAFreshPlayerAndTheBestTimes)
{
    CreatePlayer(u"Ann");
    EXPECT_EQ(ReadBytes(File("Users.dat")), kAnn);

    profile->mSoundVolume = 0.7f;
    profile->mMusicVolume = 0.7f;
    main->mTutorial->mEnabled = 1;
    profile->mWindowed = 0;
    gPrettyCursor.store(1);
    profile->SaveSettings();
    // Version, effects volume, music volume, then one byte each for tutorial, windowed and cursor.
    // The float 0.7 is 0x3F333333, stored low byte first.
    EXPECT_EQ(ReadBytes(PlayerFile(0, 1)),
        (Bytes { 0x6D, 0x03, 0, 0, 0x33, 0x33, 0x33, 0x3F, 0x33, 0x33, 0x33, 0x3F, 0x01, 0x00, 0x01 }));

    // A fresh player: version, nothing clicked, level 0, no money, last clip -1, six clip flags at
    // 0, and below -1 for each level's result.
    Bytes fresh = { 0x6D, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0 };
    for (int i = 0; i < kLevelCount; ++i)
        PutU32(fresh, 0xFFFFFFFFu);
    EXPECT_EQ(ReadBytes(PlayerFile(0, 5)), fresh);

    const Bytes times = ReadBytes(File("Save0b.dat"));
    // With no names a record takes 12 bytes: 4 for the empty name, then u32 minutes and u32
    // seconds, so 4 + 67 * 12 = 808. This is an ASSERT because the slices below would run outside
    // a shorter file.
    ASSERT_EQ(times.size(), 808u);
    // Level 1: no name, 0:49; level 67 last: 8:36.
    EXPECT_EQ(Bytes(times.begin() + 4, times.begin() + 16), (Bytes { 0, 0, 0, 0, 0, 0, 0, 0, 49, 0, 0, 0 }));
    EXPECT_EQ(Bytes(times.end() - 12, times.end()), (Bytes { 0, 0, 0, 0, 8, 0, 0, 0, 36, 0, 0, 0 }));
}

TEST_F(ProfileFiles, NamesOfAnyUnitsTheSelectionAndTheNextIdRoundTrip)
{
    // Lone surrogates and a zero unit inside the name: a conversion to UTF-8 or a stop at the
    // first zero would lose them. The braces keep the full length of 6, where a plain literal
    // would end at the zero.
    const std::u16string odd = { u'\xD800', u'A', u'\xDFFF', u'\x0410', u'\0', u'z' };
    List().AddItem(u"Аня", 4);
    List().AddItem(odd, 9);
    // 256 units is the longest name a loader accepts; one more counts as damage.
    List().AddItem(std::u16string(256, u'w'), 2);
    List().SetSelected(1);
    profile->mNextId = 10;
    profile->SaveUsers();

    // The list and the next id are cleared, so what is found after the load came from the file.
    while (List().GetCount() > 0)
        List().RemoveItem(0);
    profile->mNextId = 0;
    EXPECT_TRUE(profile->LoadUsers(true));
    ASSERT_EQ(List().GetCount(), 3);
    Ravelin::GuiListItem item;
    List().GetItem(1, item);
    EXPECT_EQ(item.text, odd);
    EXPECT_EQ(item.value, 9);
    EXPECT_EQ(List().mSelected, 1);
    // The selection is a position and the current id is a value: position 1 holds the player with
    // id 9, whose name also goes to the game info.
    EXPECT_EQ(profile->mCurrentId, 9);
    EXPECT_EQ(profile->mNextId, 10);
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), odd);
    EXPECT_EQ(gProfileLoaded.load(), 1);
}

TEST_F(ProfileFiles, UpgradesBoardsProgressAndBestTimesRoundTrip)
{
    CreatePlayer(u"Ann");
    TableCost& costs = *main->mTableCost;
    // A kind not bought from the start, and one not at its top level.
    std::uint8_t first = 0, last = 0;
    // index counts the entries in ascending code order, which later gives the record's place in
    // the file. Code 0 means none found, hence the two ASSERTs after the loop.
    std::size_t firstIndex = 0, index = 0;
    for (const auto& [code, entry] : costs.GetEntries()) {
        if (entry.bought == 0 && first == 0) {
            first = code;
            firstIndex = index;
        }
        if (entry.level < entry.maxLevel)
            last = code;
        ++index;
    }
    ASSERT_NE(first, 0);
    ASSERT_NE(last, 0);
    costs.FindCost(first)->bought = 1;
    costs.FindCost(last)->level = costs.FindCost(last)->maxLevel;
    map->mBoard = 1;
    main->mGameInfo->mReachedLevel = 12;
    main->mGameInfo->mMoney = 345;
    main->mGameInfo->mLevelPass[5] = LEVEL_PASS_SILVER;
    gMapLevelClicked.store(1);
    profile->mLastClip = 2;
    // Bit i of the flags is byte i of the six in the progress file, so bits 0, 2 and 5 are set
    // here.
    profile->mClipFlags = 0b100101;
    main->mGameInfo->SetBestTime(0, 0, 30, u"Ann");
    profile->SaveAll();

    // The upgrade table is written in ascending code order, {u16 level, u8 bought} each.
    const Bytes upgrades = ReadBytes(PlayerFile(0, 3));
    // 4 bytes of version, the table, and one byte for the board, which is all the fixture's map
    // writes.
    ASSERT_EQ(upgrades.size(), 4 + TableCost::kUpgradeBlockSize + 1);
    // A record is 3 bytes with the bought byte last: for firstIndex 2 the offset is 4 + 6 + 2 =
    // 12.
    EXPECT_EQ(upgrades[4 + 3 * firstIndex + 2], 1) << "bought byte of code " << int(first);
    EXPECT_EQ(upgrades.back(), 1) << "the board block follows the table";

    // The upgrades, the board and the best times go back to their built-in values, so the checks
    // on them below can pass only if the files were read.
    costs.Fill();
    map->mBoard = 0;
    FillTimeScoreTable();
    EXPECT_TRUE(profile->LoadTableCost());
    EXPECT_TRUE(profile->LoadGameInfo());
    EXPECT_TRUE(profile->LoadBestTimes());
    EXPECT_EQ(costs.FindCost(first)->bought, 1);
    EXPECT_EQ(costs.FindCost(last)->level, costs.FindCost(last)->maxLevel);
    EXPECT_EQ(map->mBoard, 1);
    EXPECT_EQ(main->mGameInfo->mReachedLevel, 12);
    EXPECT_EQ(map->mOpenedUpTo, 12);
    EXPECT_EQ(main->mGameInfo->mMoney, 345);
    EXPECT_EQ(main->mGameInfo->mLevelPass[5], LEVEL_PASS_SILVER);
    EXPECT_EQ(gMapLevelClicked.load(), 1);
    EXPECT_EQ(profile->mLastClip, 2);
    EXPECT_EQ(profile->mClipFlags, 0b100101);
    EXPECT_EQ(main->mGameInfo->GetBestTime(0).seconds, 30u);
    EXPECT_EQ(main->mGameInfo->GetBestTime(0).name, u"Ann");

    // A file that ends right after the table loads with the boards reset.
    Bytes cut = upgrades;
    // Dropping the one board byte leaves exactly the version and the table. The board was 1 from
    // the load before, so the 0 below shows that it is reset rather than left alone.
    cut.pop_back();
    WriteBytes(PlayerFile(0, 3), cut);
    EXPECT_TRUE(profile->LoadTableCost());
    EXPECT_EQ(map->mBoard, 0);
    EXPECT_EQ(costs.FindCost(first)->bought, 1);
}

// ---- damage

namespace {

// One kind of file: how a good one is made, how it is loaded, and whether the defaults stand.
struct FileCase {
    const char* name;
    std::function<fs::path(ProfileFixture&)> make;  // writes a good file, returns its path
    std::function<void(ProfileFixture&)> load;
    // Has to be true after a damaged load and false after a good one; a check that holds in both
    // cases would prove nothing.
    std::function<bool(ProfileFixture&)> defaults;
    std::size_t goodPrefix = 0; // truncations at least this long still load (0: none do)
};

std::vector<FileCase> FileCases()
{
    std::vector<FileCase> cases;
    cases.push_back({ "Users.dat",
        [](ProfileFixture& f) {
            while (f.List().GetCount() > 0)
                f.List().RemoveItem(0);
            WriteBytes(f.File("Users.dat"), UsersFile(3, 1, { { u"Ann", 0 }, { u"Bob", 2 } }));
            return f.File("Users.dat");
        },
        [](ProfileFixture& f) { f.profile->LoadUsers(true); },
        [](ProfileFixture& f) { return gProfileLoaded.load() == 0 && f.List().GetCount() == 0; } });
    cases.push_back({ "settings",
        [](ProfileFixture& f) {
            // Both values differ from the defaults that hold here, music 0.5 and effects 0.25, so
            // a load can be told from a fallback.
            f.profile->mSoundVolume = 0.1f;
            f.profile->mMusicVolume = 0.9f;
            f.profile->SaveSettings();
            return f.PlayerFile(0, 1);
        },
        [](ProfileFixture& f) { f.profile->LoadSettings(true); },
        [](ProfileFixture& f) { return f.profile->mMusicVolume == 0.5f && f.profile->mSoundVolume == 0.25f; } });
    cases.push_back({ "achievements",
        [](ProfileFixture& f) {
            f.main->mAchievements->AddProgress(1, 3);
            f.profile->SaveAll();
            return f.PlayerFile(0, 2);
        },
        [](ProfileFixture& f) { f.profile->LoadAchievements(); },
        [](ProfileFixture& f) { return f.main->mAchievements->Find(1)->mProgress == 0; } });
    // The code picked by make is needed again by defaults, and both run after this function has
    // returned. A shared pointer captured by value keeps it alive, where a reference to a local
    // would dangle.
    auto code = std::make_shared<std::uint8_t>(0);
    cases.push_back({ "upgrades",
        [code](ProfileFixture& f) {
            TableCost& costs = *f.main->mTableCost;
            // Starts from the built-in table again, since an earlier round may have left the
            // chosen code at its top level and the search below would pass over it.
            costs.Fill();
            for (const auto& [c, entry] : costs.GetEntries())
                if (entry.level < entry.maxLevel)
                    *code = c;
            costs.FindCost(*code)->level = costs.FindCost(*code)->maxLevel;
            f.map->mBoard = 1;
            f.profile->SaveTableCost();
            return f.PlayerFile(0, 3);
        },
        [](ProfileFixture& f) { f.profile->LoadTableCost(); },
        [code](ProfileFixture& f) {
            const CostEntry* entry = f.main->mTableCost->FindCost(*code);
            return f.map->mBoard == 0 && entry->level < entry->maxLevel;
        },
        4 + TableCost::kUpgradeBlockSize });
    cases.push_back({ "progress",
        [](ProfileFixture& f) {
            // Memory still holds 7 when the first cut file is loaded, so the loader itself has to
            // put back level 0 and the map's -1.
            f.main->mGameInfo->mReachedLevel = 7;
            f.profile->SaveGameInfo();
            return f.PlayerFile(0, 5);
        },
        [](ProfileFixture& f) { f.profile->LoadGameInfo(); },
        [](ProfileFixture& f) { return f.main->mGameInfo->mReachedLevel == 0 && f.map->mOpenedUpTo == -1; } });
    cases.push_back({ "best times",
        [](ProfileFixture& f) {
            f.main->mGameInfo->SetBestTime(66, 1, 2, u"Ann");
            f.profile->SaveBestTimes();
            // The save leaves 1:02 in memory for the last level; refilling the table brings back
            // 8:36, so only a load can show the saved time again.
            FillTimeScoreTable();
            return f.File("Save0b.dat");
        },
        [](ProfileFixture& f) { f.profile->LoadBestTimes(); },
        [](ProfileFixture&) { return gTimeScoreTable[66].minutes == 8 && gTimeScoreTable[66].name.empty(); } });
    return cases;
}

} // namespace

TEST_F(ProfileFiles, EveryTruncationOfEveryFileIsKeptAsideAndTheDefaultsStand)
{
    CreatePlayer(u"Ann");
    for (const FileCase& c : FileCases()) {
        const fs::path path = c.make(*this);
        const Bytes good = ReadBytes(path);
        ASSERT_FALSE(good.empty()) << c.name;
        const fs::path aside = path.string() + ".bad1";
        // Starts at 0, so an empty file counts as damage too, and stops before the full size,
        // which is checked after the loop.
        for (std::size_t size = 0; size < good.size(); ++size) {
            SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(size));
            const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(size));
            WriteBytes(path, cut);
            // With .bad1 free again, the next damaged file takes that same name.
            fs::remove(aside);
            c.load(*this);
            // Only the upgrades have a goodPrefix. It is one byte below their full size, so a
            // single cut, the one that loses just the board, takes this path.
            if (c.goodPrefix != 0 && size >= c.goodPrefix) {
                EXPECT_TRUE(fs::exists(path));
                continue;
            }
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(ReadBytes(aside), cut);
            EXPECT_TRUE(c.defaults(*this));
            // Kept aside once: the next load finds nothing.
            c.load(*this);
            EXPECT_FALSE(fs::exists(path.string() + ".bad2"));
        }
        fs::remove(aside);
        // The whole file still loads.
        WriteBytes(path, good);
        c.load(*this);
        EXPECT_TRUE(fs::exists(path)) << c.name;
        EXPECT_FALSE(c.defaults(*this)) << c.name;
        // The list case ends with Bob selected, id 2, while the later cases work on the files of
        // player 0. Without this reset their loads would look for another player's files.
        gProfileLoaded.store(1);
        profile->mCurrentId = 0;
    }
}

TEST_F(ProfileFiles, ForeignAndImpossibleFilesAreKeptAside)
{
    struct Case {
        const char* what;
        const char* file;
        std::function<Bytes()> bytes;
        std::function<void(Profile&)> load;
    };
    const auto users = [](Profile& p) { p.LoadUsers(true); };
    // The stored sum stays at 402 while the bytes now add up to 401, as the A (0x41) becomes 0x40.
    // The other changed lists get a new sum, so that only the fault they are named for is left.
    auto flipped = [] {
        Bytes b = kAnn;
        b[18] ^= 0x01; // one unit of the name
        return b;
    };
    auto foreignVersion = [] {
        Bytes b = kAnn;
        b[0] = 0x6E;
        FixChecksum(b);
        return b;
    };
    // Makes a generator that sets the top byte of a field: offset 11 turns the count into
    // 0x7F000001, 17 the name length into 0x0103 = 259, and 27 makes the id negative. The
    // parameters are captured by value because they are gone when the generator runs.
    auto huge = [](std::size_t at, std::uint8_t value) {
        return [at, value] {
            Bytes b = kAnn;
            b[at] = value;
            FixChecksum(b);
            return b;
        };
    };
    // The settings carry no sum, so the version alone (0x36C = 876) has to refuse them; the rest
    // is a good file.
    auto settingsOfVersion = [] {
        return Bytes { 0x6C, 0x03, 0, 0, 0x33, 0x33, 0x33, 0x3F, 0x33, 0x33, 0x33, 0x3F, 0x01, 0x00, 0x01 };
    };
    auto leftOver = [] {
        Bytes b = kAnn;
        b.insert(b.end() - 8, 0x00);
        FixChecksum(b);
        return b;
    };
    const std::vector<Case> cases = {
        { "a changed byte", "Users.dat", flipped, users },
        { "another version", "Users.dat", foreignVersion, users },
        { "a huge player count", "Users.dat", huge(11, 0x7F), users },
        { "a name longer than 256 units", "Users.dat", huge(17, 0x01), users },
        { "a negative id", "Users.dat", huge(27, 0x80), users },
        { "bytes after the last player", "Users.dat", leftOver, users },
        { "duplicate ids", "Users.dat", [] { return UsersFile(5, 0, { { u"A", 3 }, { u"B", 3 } }); }, users },
        { "settings of another version", "Save0_1.dat", settingsOfVersion, [](Profile& p) { p.LoadSettings(true); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is loaded as at a start, with no profile yet; the settings belong to a player,
        // so one counts as loaded. The std::string makes this compare text, not pointers.
        gProfileLoaded.store(c.file == std::string("Users.dat") ? 0 : 1);
        const Bytes bytes = c.bytes();
        WriteBytes(File(c.file), bytes);
        c.load(*profile);
        EXPECT_FALSE(fs::exists(File(c.file)));
        EXPECT_EQ(ReadBytes(File(std::string(c.file) + ".bad1")), bytes);
        EXPECT_EQ(Logged(std::string("Profile: ") + c.file + " is damaged ("), 1);
        EXPECT_EQ(List().GetCount(), 0);
        fs::remove(File(std::string(c.file) + ".bad1"));
        // The log is emptied so that the count of exactly 1 is each case's own.
        h->logLines.lines.clear();
    }
}

TEST_F(ProfileFiles, KeptAsideFilesAreNumberedAndTheNinthIsReplacedOnceAllAreTaken)
{
    // Three bytes are too few for the sum, and their value tells which round made the file. Rounds
    // 1 to 9 fill .bad1 to .bad9, then 10 and 11 each replace .bad9, which ends up holding 11.
    for (int round = 1; round <= 11; ++round) {
        WriteBytes(File("Users.dat"), Bytes(3, std::uint8_t(round)));
        profile->LoadUsers(false);
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(ReadBytes(File("Users.dat.bad" + std::to_string(n))), Bytes(3, std::uint8_t(n)));
    EXPECT_EQ(ReadBytes(File("Users.dat.bad9")), Bytes(3, std::uint8_t(11)));
    EXPECT_FALSE(fs::exists(File("Users.dat.bad10")));
    EXPECT_EQ(Logged("Profile: Users.dat is damaged (shorter than 8 bytes); kept as Users.dat.bad1"), 1);
}

TEST_F(ProfileFiles, ANextIdBehindAPlayerIsRepairedNotDamage)
{
    WriteBytes(File("Users.dat"), UsersFile(1, 0, { { u"Ann", 0 }, { u"Bob", 6 } }));
    EXPECT_TRUE(profile->LoadUsers(true));
    // One above the highest id in the list: Bob's 6 gives 7, although the file says 1.
    EXPECT_EQ(profile->mNextId, 7);
    EXPECT_TRUE(fs::exists(File("Users.dat")));
    // So a new player never takes over Bob's files.
    WriteBytes(PlayerFile(6, 5), Bytes(289, 0));
    CreatePlayer(u"Cy");
    EXPECT_EQ(profile->mCurrentId, 7);
    EXPECT_TRUE(fs::exists(PlayerFile(6, 5)));
}

TEST_F(ProfileFiles, AnEmptyListAndASelectionOutsideIt)
{
    WriteBytes(File("Users.dat"), UsersFile(4, 0, {}));
    EXPECT_FALSE(profile->LoadUsers(true));
    EXPECT_EQ(gProfileLoaded.load(), 0) << "an empty list still asks for a first player";
    EXPECT_TRUE(fs::exists(File("Users.dat")));
    // The next id is kept even with no players, so new players do not start again from 0.
    EXPECT_EQ(profile->mNextId, 4);

    WriteBytes(File("Users.dat"), UsersFile(9, 5, { { u"Ann", 3 }, { u"Bob", 8 } }));
    EXPECT_TRUE(profile->LoadUsers(true));
    // Position 5 does not exist among two players, so the first is taken, and the current id
    // becomes Ann's 3, not 0.
    EXPECT_EQ(List().mSelected, 0);
    EXPECT_EQ(profile->mCurrentId, 3);
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), u"Ann");
}

TEST_F(ProfileFiles, ProgressValuesOutsideTheirRangesAreHeldNotDamage)
{
    gProfileLoaded.store(1);
    Bytes b;
    PutU32(b, 877);
    b.push_back(7);                 // map level clicked
    b.push_back(70); // reached level 70
    b.push_back(0);
    PutU32(b, std::uint32_t(-50));  // map money
    PutU32(b, 6);                   // last clip
    // A flag byte counts as set when it is not zero, so the 9 in byte 2 gives 0b100.
    for (int i = 0; i < 6; ++i)
        b.push_back(std::uint8_t(i == 2 ? 9 : 0));
    for (int i = 0; i < kLevelCount; ++i)
        PutU32(b, i == 0 ? 3u : (i == 1 ? 2u : std::uint32_t(-2)));
    WriteBytes(PlayerFile(0, 5), b);
    EXPECT_TRUE(profile->LoadGameInfo());
    // Some values move to the nearest allowed one: level 70 to 66, money -50 to 0, clicked 7 to 1.
    // The last clip 6 and the cups 3 and -2 fall back to none instead, since a nearest value would
    // credit something that never happened.
    EXPECT_EQ(main->mGameInfo->mReachedLevel, 66);
    EXPECT_EQ(main->mGameInfo->mMoney, 0);
    EXPECT_EQ(profile->mLastClip, -1);
    EXPECT_EQ(profile->mClipFlags, 0b100);
    EXPECT_EQ(gMapLevelClicked.load(), 1);
    EXPECT_EQ(main->mGameInfo->mLevelPass[0], LEVEL_PASS_NONE);
    EXPECT_EQ(main->mGameInfo->mLevelPass[1], LEVEL_PASS_GOLD);
    EXPECT_EQ(main->mGameInfo->mLevelPass[2], LEVEL_PASS_NONE);
    EXPECT_TRUE(fs::exists(PlayerFile(0, 5)));
}

TEST_F(ProfileFiles, SettingsValuesOutsideTheirRangesAreHeld)
{
    gProfileLoaded.store(1);
    Bytes b;
    PutU32(b, 877);
    // A NaN compares false with both limits, so clamping alone would let it through; it becomes
    // 0.7, while 2.0 is cut to 1.0.
    PutU32(b, 0x7FC00000u); // effects: not a number
    PutU32(b, 0x40000000u); // music: 2.0
    b.insert(b.end(), { 5, 2, 0 });
    WriteBytes(PlayerFile(0, 1), b);
    EXPECT_TRUE(profile->LoadSettings(true));
    EXPECT_FLOAT_EQ(profile->mSoundVolume, 0.7f);
    EXPECT_FLOAT_EQ(profile->mMusicVolume, 1.0f);
    EXPECT_EQ(profile->mTutorial, 1);
    EXPECT_EQ(profile->mWindowed, 1);
    EXPECT_EQ(gPrettyCursor.load(), 0);
    EXPECT_EQ(Logged("LoadSettings Save0_1.dat: music 1.00 sound 0.70 tutorial 1 windowed 1 cursor 0"), 1);
}

TEST_F(ProfileFiles, WithoutASettingsFileOrDefaultSettingsEachVolumeIs07AndTheTutorialOn)
{
    // This config names no default settings, so the built-in 0.7 applies rather than the 0.5 and
    // 0.25 seen in the damage cases.
    h->Write("config.cfg", "FileSysLocal = {}\n");
    gProfileLoaded.store(1);
    // Switched off first, so the 1 below shows that the load sets it.
    main->mTutorial->mEnabled = 0;
    EXPECT_TRUE(profile->LoadSettings(true));
    EXPECT_FLOAT_EQ(profile->mMusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(profile->mSoundVolume, 0.7f);
    EXPECT_EQ(main->mTutorial->mEnabled, 1);
    EXPECT_EQ(Logged("LoadSettings defaults: music 0.70 sound 0.70 tutorial 1"), 1);
}
