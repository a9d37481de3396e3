// What the profile does to the save folder over a game: making, deleting and switching
// players, saving during a load, the level in progress, and folders it cannot write.
#include "profile/ProfileFixture.h"

#include <limits>

using namespace profiletest;

namespace {

// A level record of five bytes; `shortBy` makes its reader take fewer than were written.
class Record : public Saveable {
public:
    // Registering in the constructor puts the records into the save manager in the order the
    // builder makes them, and the short-record test relies on record 1 being loaded before record
    // 2.
    Record(std::vector<std::string>& journal, int id) : mJournal(journal), mId(id) { _GetSaveLoadManager()->Register(this); }
    void Save(SaveWriter& file) override
    {
        file.WriteU32(mValue);
        // A trailing byte that no test checks. It gives the short reader something to leave
        // unread.
        file.WriteU8(7);
    }
    void Load(SaveReader& file) override
    {
        // Noted before any read, so even a load that comes up short leaves its line and the
        // journal shows how far loading got.
        mJournal.push_back("record " + std::to_string(mId));
        mValue = file.ReadU32();
        if (mShortBy == 0)
            file.ReadU8();
    }
    std::vector<std::string>& mJournal;
    int mId;
    std::uint32_t mValue = 0;
    // Works as a switch, not a count: any nonzero value leaves out the last byte, so four of the
    // five bytes are read.
    int mShortBy = 0;
};

struct ProfileSequence : ProfileFixture {
    // Levels get two records; the first reads one byte short when `shortRecord` is set.
    void BuildLevels()
    {
        // The builder ignores the level number and replaces both records on every start, so values
        // left from an earlier start cannot pass for loaded ones.
        game->mLevelBuilder = [this](std::uint16_t) {
            ++starts;
            records.clear();
            records.push_back(std::make_unique<Record>(journal, 1));
            records.push_back(std::make_unique<Record>(journal, 2));
            // Read when a level is built, so a test sets `shortRecord` after SaveALevel and before
            // LoadLevel. The file is then whole and only its reader is short.
            records[0]->mShortBy = shortRecord ? 1 : 0;
        };
    }
    // Player Ann in level 3 with something in both records and the reward queue, saved.
    void SaveALevel()
    {
        CreatePlayer(u"Ann");
        BuildLevels();
        // The selection counts levels from 0 and StartLevel from 1, so index 2 goes with level 3.
        profile->mSelectedLevel = 2;
        game->StartLevel(3);
        main->SetCurrent(SCREEN_GAME);
        records[0]->mValue = 11;
        records[1]->mValue = 22;
        Rewards().mQueue = { 5, 8 };
        gLevelSalesCount = 42;
        profile->SaveLevel();
        main->SetCurrent(SCREEN_MAINMENU);
        // Clearing the sales and the journal after the save means that a 42 or a record line seen
        // later comes from the load.
        gLevelSalesCount = 0;
        journal.clear();
    }
    testsupport::RecordingWindow& Rewards()
    {
        // The cast is unchecked: it holds only while the fixture's makers give GMT_REWARD a
        // RecordingWindow.
        return *static_cast<testsupport::RecordingWindow*>(main->GetGameGuiManager()->Get(GMT_REWARD));
    }

    // Owned here, not by the game. Each level start destroys the previous pair, so a reference to
    // a record must not be kept across LoadLevel.
    std::vector<std::unique_ptr<Record>> records;
    bool shortRecord = false;
    int starts = 0; // levels built since BuildLevels
};

} // namespace

TEST_F(ProfileSequence, NewPlayersTakeAnIdNoFileInTheFolderUses)
{
    CreatePlayer(u"Ann");
    EXPECT_EQ(profile->mCurrentId, 0);
    EXPECT_EQ(profile->mNextId, 1);
    EXPECT_EQ(gProfileLoaded.load(), 1);
    // Slots 1 and 4 are absent because settings and a level in progress are written by their own
    // calls, SaveSettings and SaveLevel.
    EXPECT_EQ(FolderNames(),
        (std::vector<std::string> { "Save0_2.dat", "Save0_3.dat", "Save0_5.dat", "Save0b.dat", "Users.dat" }));

    // Files of a player 1 that the list no longer names (a lost or damaged list), and a
    // kept-aside file of a player 2: Bob takes neither id, and both stay as they were.
    for (int slot = 1; slot <= 6; ++slot)
        WriteBytes(PlayerFile(1, slot), Bytes(289, 0x5A));
    // The suffix does not free the id: from next id 1, the search passes 1 and 2, takes 3 for Bob
    // and leaves 4 as the next.
    WriteBytes(folder / "Save2_4.dat.bad1", Bytes(17, 0x5A));
    main->mGameInfo->mReachedLevel = 4; // Ann's, saved as the new player is made
    CreatePlayer(u"Bob");
    EXPECT_EQ(profile->mCurrentId, 3);
    EXPECT_EQ(profile->mNextId, 4);
    // The fixture appended Bob with value 1, so the profile has to write the id it settled on back
    // into the list item.
    EXPECT_EQ(List().GetSelectedItem().value, 3);
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), u"Bob");
    EXPECT_EQ(main->mGameInfo->mReachedLevel, 0) << "Bob starts from nothing";
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_EQ(ReadBytes(PlayerFile(1, slot)), Bytes(289, 0x5A)) << slot;
    EXPECT_EQ(ReadBytes(folder / "Save2_4.dat.bad1"), Bytes(17, 0x5A));
    EXPECT_EQ(ReadBytes(PlayerFile(3, 5))[5], 0) << "Bob's own progress";
    EXPECT_EQ(ReadBytes(PlayerFile(0, 5))[5], 4) << "Ann's progress was saved first";

    // An emptied list makes sure that the two players and the selection checked below were read
    // from Users.dat.
    while (List().GetCount() > 0)
        List().RemoveItem(0);
    EXPECT_TRUE(profile->LoadUsers(true));
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_EQ(List().mSelected, 1);
}

TEST_F(ProfileSequence, PlayersThatCannotBeWrittenAreNotMade)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::u16string name;
    };
    // Each case stops creation for a different reason: no room to advance the id, a name too long,
    // or a full list.
    const std::vector<Case> cases = {
        { "no id left", [this] { profile->mNextId = std::numeric_limits<std::int32_t>::max(); }, u"Ann" },
        { "a name of 257 units", [] {}, std::u16string(257, u'a') },
        { "1000 players", [this] {
             for (int i = 0; i < 1000; ++i)
                 List().AddItem(u"p" + std::u16string(1, char16_t(u'0' + i % 10)), i);
         },
            u"Ann" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the list and next id are reset before each arrangement.
        while (List().GetCount() > 0)
            List().RemoveItem(0);
        profile->mNextId = 0;
        c.arrange();
        // Counted after the arrangement and before CreatePlayer appends its item. An equal count
        // afterwards means the refused item was taken out again, as in 1000, 1001, 1000.
        const int before = List().GetCount();
        const std::int32_t nextId = profile->mNextId;
        CreatePlayer(c.name);
        EXPECT_EQ(List().GetCount(), before);
        EXPECT_EQ(profile->mNextId, nextId);
        EXPECT_EQ(gProfileLoaded.load(), 0);
        EXPECT_TRUE(FolderNames().empty());
        EXPECT_EQ(Logged("Profile: no new player: "), 1);
        // Without this, the second case would count two refusals instead of one.
        h->logLines.lines.clear();
    }
}

TEST_F(ProfileSequence, TheLastPlayerStaysAndDeletingAnotherRemovesItsFilesAndRewritesTheList)
{
    CreatePlayer(u"Ann");
    // Writes slot 1, which creation leaves out, so the check after the refused delete covers four
    // existing files.
    profile->SaveSettings();
    profile->DeleteProfile();
    EXPECT_EQ(List().GetCount(), 1);
    for (int slot : { 1, 2, 3, 5 })
        EXPECT_TRUE(fs::exists(PlayerFile(0, slot))) << slot;

    CreatePlayer(u"Bob");
    // Put there by hand because no level was saved. Twelve zero bytes are enough, since only the
    // file's removal is checked.
    WriteBytes(PlayerFile(0, 4), Bytes(12, 0));
    main->mGameInfo->mReachedLevel = 9; // Bob's, not saved yet
    // Deletion goes by the list's selection, not the current player: Ann is selected here while
    // Bob is being played.
    List().SetSelected(0);              // Ann
    profile->DeleteProfile();
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_FALSE(fs::exists(PlayerFile(0, slot))) << slot;
    ASSERT_EQ(List().GetCount(), 1);
    EXPECT_EQ(profile->mCurrentId, 1);
    EXPECT_EQ(main->mGameInfo->mReachedLevel, 9) << "saved before the reload";
    Profile::UsersFile users;
    std::string reason;
    ASSERT_TRUE(Profile::ParseUsers(ReadBytes(File("Users.dat")), users, reason)) << reason;
    ASSERT_EQ(users.users.size(), 1u);
    EXPECT_EQ(users.users[0].name, u"Bob");
    // Ann's id 0 is not handed out again; the counter stays at 2 after the delete.
    EXPECT_EQ(users.nextId, 2);
}

TEST_F(ProfileSequence, NothingIsWrittenWhileALoaderRunsOrWithoutAPlayerList)
{
    CreatePlayer(u"Ann");
    const auto before = FolderNames();
    // With the folder emptied first, a single file written by SaveAll would show up.
    for (const std::string& name : before)
        fs::remove(folder / name);
    gIsLoading.store(1);
    profile->SaveAll();
    EXPECT_TRUE(FolderNames().empty());
    // Must be lowered before the next part, or the loading flag would hold the save back before
    // the missing list mattered.
    gIsLoading.store(0);

    WriteBytes(File("Users.dat"), Bytes { 1, 2, 3 });
    Ravelin::GuiList* list = players->mList;
    players->mList = nullptr;
    profile->SaveAll();
    // Put back before the checks so that the rest of the test and the teardown see the window
    // whole.
    players->mList = list;
    EXPECT_EQ(ReadBytes(File("Users.dat")), (Bytes { 1, 2, 3 }));
    EXPECT_EQ(Logged("Profile: no player list, Users.dat is left as it is"), 1);
}

TEST_F(ProfileSequence, BeforeAnyPlayerOnlyTheListAndTheBestTimesAreWritten)
{
    profile->LoadUsers(true);
    profile->LoadAll();
    // With no current player there is no id to name a settings file by, so this call adds nothing
    // to the folder.
    profile->SaveSettings();
    profile->SaveAll();
    EXPECT_EQ(FolderNames(), (std::vector<std::string> { "Save0b.dat", "Users.dat" }));
    Profile::UsersFile users;
    std::string reason;
    ASSERT_TRUE(Profile::ParseUsers(ReadBytes(File("Users.dat")), users, reason)) << reason;
    EXPECT_TRUE(users.users.empty());
}

TEST_F(ProfileSequence, TheSavedLevelIsOfferedOnlyWhenItIsOursAndOfTheChosenLevel)
{
    EXPECT_EQ(profile->GetSavedLevelNumber(), -1) << "no player";
    SaveALevel();
    EXPECT_EQ(profile->GetSavedLevelNumber(), 2);
    profile->mSelectedLevel = 5;
    EXPECT_EQ(profile->GetSavedLevelNumber(), -1);
    EXPECT_TRUE(fs::exists(PlayerFile(0, 4))) << "a save of another level is not damage";
    // Selecting the saved level again leaves the altered version byte as the only cause of the
    // next -1.
    profile->mSelectedLevel = 2;

    Bytes other = ReadBytes(PlayerFile(0, 4));
    other[1] = 0x04;
    WriteBytes(PlayerFile(0, 4), other);
    EXPECT_EQ(profile->GetSavedLevelNumber(), -1);
    EXPECT_EQ(Logged("Wrong program version"), 1);
    EXPECT_TRUE(fs::exists(File("Save0_4.dat.bad1")));
    // The first call moved the damaged file aside, so this one takes the path for an absent save.
    EXPECT_EQ(profile->GetSavedLevelNumber(), -1) << "missing now";

    profile->DeleteLevelSave();
    EXPECT_FALSE(fs::exists(PlayerFile(0, 4)));
}

TEST_F(ProfileSequence, ContinuingRestoresTheRecordsTheSalesAndTheRewardQueue)
{
    SaveALevel();
    profile->LoadLevel();
    // One start in SaveALevel and one in LoadLevel. The records are therefore new objects that
    // began at 0, and 11 and 22 can only come from the file.
    EXPECT_EQ(starts, 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->mValue, 11u);
    EXPECT_EQ(records[1]->mValue, 22u);
    EXPECT_EQ(Rewards().mQueue, (std::vector<std::uint32_t> { 5, 8 }));
    EXPECT_EQ(gLevelSalesCount, 42);
    EXPECT_TRUE(fs::exists(PlayerFile(0, 4)));
    // The task window marks a restart, so a level that was continued must not show it.
    EXPECT_NE(main->GetGameGuiManager()->GetCurrentId(), GMT_TASK_LEVEL);
}

TEST_F(ProfileSequence, ARecordOneByteShortRestartsTheLevelBehindItsTaskWindow)
{
    SaveALevel();
    shortRecord = true;
    profile->LoadLevel();
    EXPECT_EQ(starts, 3) << "started, then started again";
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_TASK_LEVEL);
    // The second record and the reward queue were never read.
    EXPECT_EQ(testsupport::JournalLines(journal, "record"), (std::vector<std::string> { "record 1" }));
    EXPECT_TRUE(testsupport::JournalLines(journal, "LoadQueue").empty());
    EXPECT_TRUE(Rewards().mQueue.empty());
    EXPECT_EQ(records[0]->mValue, 0u) << "the level is the fresh one";
    EXPECT_EQ(gLevelSalesCount, 0);
    EXPECT_FALSE(fs::exists(PlayerFile(0, 4)));
    EXPECT_TRUE(fs::exists(File("Save0_4.dat.bad1")));
}

TEST_F(ProfileSequence, ALevelSaveOfNoLevelRestartsEvenWhenItMatchesTheSelection)
{
    SaveALevel();
    Bytes bytes = ReadBytes(PlayerFile(0, 4));
    bytes[4] = 70; // level index 70: there are 67 levels
    WriteBytes(PlayerFile(0, 4), bytes);
    // Selecting 70 as well gets past the comparison with the chosen level, leaving the range
    // check, with valid indexes 0 to 66, to refuse the file.
    profile->mSelectedLevel = 70;
    profile->LoadLevel();
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_TASK_LEVEL);
    EXPECT_TRUE(testsupport::JournalLines(journal, "record").empty()) << "nothing read after the index";
    EXPECT_EQ(gLevelSalesCount, 0);
    EXPECT_TRUE(fs::exists(File("Save0_4.dat.bad1")));
}

TEST_F(ProfileSequence, ALevelSaveWithoutItsRewardQueueIsDamageToo)
{
    SaveALevel();
    Bytes cut = ReadBytes(PlayerFile(0, 4));
    // Both records and the first id are still complete, so the damage shows only at the end of the
    // file. The queue must then be empty, not hold just the 5.
    cut.resize(cut.size() - 4); // the second reward id
    WriteBytes(PlayerFile(0, 4), cut);
    profile->LoadLevel();
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_TASK_LEVEL);
    EXPECT_TRUE(Rewards().mQueue.empty());
    EXPECT_TRUE(fs::exists(File("Save0_4.dat.bad1")));
}

TEST_F(ProfileSequence, WithoutADataFolderNothingIsSavedAndTheGameStartsAsOnAFirstRun)
{
    const char* oldUserHome = std::getenv("HOME");
    // Copied because the pointer from getenv may no longer be valid once the variable is unset.
    const std::string userHome = oldUserHome != nullptr ? oldUserHome : "";
    unsetenv("XDG_DATA_HOME");
    // Both variables have to go, since HOME is the usual fallback when XDG_DATA_HOME is unset.
    unsetenv("HOME");
    EXPECT_FALSE(profile->LoadUsers(true));
    profile->LoadAll();
    List().AddItem(u"Ann", 0);
    profile->CreateProfile();
    profile->SaveSettings();
    profile->SaveAll();
    // Restored here because the fixture's teardown puts back only XDG_DATA_HOME.
    if (oldUserHome != nullptr)
        setenv("HOME", userHome.c_str(), 1);
    // Several calls above need the folder, yet the message is logged once.
    EXPECT_EQ(Logged("Profile: no data folder, nothing is saved"), 1);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ProfileSequence, AFileThatCannotBeReplacedKeepsItsOldContentsAndIsLogged)
{
    CreatePlayer(u"Ann");
    profile->SaveSettings();
    const Bytes old = ReadBytes(PlayerFile(0, 1));
    // Its temporary cannot be made: a folder has that name.
    fs::create_directories(folder / "Save0_1.dat.tmp");
    // A changed volume makes the new contents differ from the old, so the comparison would notice
    // a write that got through.
    profile->mMusicVolume = 0.1f;
    profile->SaveSettings();
    EXPECT_EQ(ReadBytes(PlayerFile(0, 1)), old);
    EXPECT_EQ(Logged("Failed to save settings file: cannot create "), 1);

    // One file of a save that cannot be written keeps the whole save back: every old file stays.
    const Bytes achievements = ReadBytes(PlayerFile(0, 2));
    main->mAchievements->AddProgress(1, 3);
    // A file cannot be renamed over a folder, and the inner folder keeps a plain remove from
    // clearing the way.
    fs::create_directories(folder / "Save0_5.dat.new" / "inside");
    profile->SaveAll();
    EXPECT_EQ(Logged("Profile: Save0_5.dat is not saved: cannot rename over "), 1);
    EXPECT_EQ(Logged("Profile: the save is not committed: Save0_5.dat: cannot rename over "), 1);
    EXPECT_TRUE(fs::exists(folder / "Save0_5.dat"));
    // Slot 2 itself could be written and its progress has changed, but it is held back because
    // slot 5 failed.
    EXPECT_EQ(ReadBytes(PlayerFile(0, 2)), achievements);
    // The new files already prepared for other slots must be cleaned up; only the planted folder
    // may keep that ending.
    for (const std::string& name : FolderNames())
        EXPECT_FALSE(name.ends_with(".new") && name != "Save0_5.dat.new") << name;

    // A folder where a save should be is read as missing.
    fs::remove(PlayerFile(0, 1));
    fs::create_directories(PlayerFile(0, 1));
    EXPECT_TRUE(profile->LoadSettings(false));
    EXPECT_EQ(Logged("Profile: Save0_1.dat cannot be read"), 1);
    // Unlike a damaged file, the folder is not moved aside under another name.
    EXPECT_TRUE(fs::is_directory(PlayerFile(0, 1)));
}

TEST_F(ProfileSequence, SettingsAreSavedOnlyForAPlayer)
{
    profile->SaveSettings();
    EXPECT_TRUE(fs::is_directory(folder)) << "the folder is made first";
    EXPECT_TRUE(FolderNames().empty());
    // Folder and files are private to the user: mode 0700 here and 0600 for the settings file
    // below.
    EXPECT_EQ((fs::status(folder).permissions() & fs::perms::all), fs::perms::owner_all);

    CreatePlayer(u"Ann");
    profile->SaveSettings();
    EXPECT_EQ((fs::status(PlayerFile(0, 1)).permissions() & fs::perms::all),
        fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ProfileSequence, ALastClipClearsTheFlagOfTheOneBefore)
{
    profile->mClipFlags = 0b111111;
    profile->SetLastClip(-3);
    // A negative clip is stored as -1, meaning none, so setting clip 2 next has no earlier flag to
    // clear.
    EXPECT_EQ(profile->mLastClip, -1);
    profile->SetLastClip(2);
    EXPECT_EQ(profile->mClipFlags, 0b111111);
    profile->SetLastClip(4);
    // Going from clip 2 to 4 clears bit 2, the earlier clip's: 111111 becomes 111011. Bit 4 stays
    // set.
    EXPECT_EQ(profile->mClipFlags, 0b111011);
    EXPECT_EQ(profile->mLastClip, 4);

    // A new player starts with none.
    CreatePlayer(u"Ann");
    EXPECT_EQ(profile->mClipFlags, 0);
    EXPECT_EQ(profile->mLastClip, -1);
}
