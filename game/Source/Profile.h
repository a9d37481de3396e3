#pragma once
// The player list and every file that outlives a run: Users.dat (the players), five files per
// player (settings, achievements, bought upgrades, the level in progress, progress and cups)
// and Save0b.dat (the best times of all players), in "brindlewick" under the user's data
// folder. Every file is little-endian, begins with the version 877 and is replaced whole.
//
// A file that is there but fails its checks (cut, changed, of another version) is renamed to
// <name>.bad1 ... .bad9, logged, and then treated as missing, so nothing of it is read and the
// next save does not destroy what a person might still recover.
#include "util/Singleton.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SaveCommit;
class SaveReader;
class SaveWriter;
namespace Ravelin {
class GuiList;
}

// Version at the head of every save file.
constexpr std::uint32_t gSaveVersion = 877;

// 1 once a player list with a player has been read or a player created. While 0, the player
// files have no names: their loads find nothing and their saves are skipped.
extern std::atomic<std::uint8_t> gProfileLoaded;
// 1 once the player used a level button of the map (the map's start hint shows while 0).
extern std::atomic<std::uint8_t> gMapLevelClicked;
// The shop sales of the level in progress.
extern std::int32_t gLevelSalesCount;

// One player as Users.dat holds it.
struct ProfileUser {
    std::u16string name;
    std::int32_t id = 0;
};

class Profile : public Ravelin::Singleton<Profile> {
public:
    // Limits of Users.dat; a file beyond them is damaged, and no player is made beyond them.
    static constexpr std::uint32_t kMaxPlayers = 1000;
    static constexpr std::size_t kMaxNameLength = 256;
    static constexpr int kClipCount = 6;
    static constexpr std::size_t kSettingsSize = 15;
    static constexpr std::size_t kGameInfoSize = 289;

    // What a loader found.
    enum class FileState { Read, Missing, Damaged };

    Profile();
    ~Profile() override;

    // The save folder, without a trailing slash; empty (logged once) when the user has no
    // data folder.
    std::string GetSaveFolder();
    // Save<id>_<slot>.dat in the save folder; empty while gProfileLoaded is 0 or without a folder.
    std::string GetFileName(int slot, std::int32_t id);
    std::string GetUsersFileName();
    std::string GetBestTimesFileName();
    static std::uint64_t ComputeChecksum(const std::uint8_t* bytes, std::size_t length);
    // `from`, or one above the highest id of any Save<id>_... file in the save folder when that
    // is higher: files of a player the list no longer names are never handed to a new one.
    std::int32_t FreeIdFrom(std::int32_t from);

    // Users.dat from the player list of window 8; skipped (logged) when there is no list.
    void SaveUsers();
    // Reads Users.dat; with fill, into the player list (when there is one). True when a player
    // list with a player was read and filled.
    bool LoadUsers(bool fill);
    // The list's selected player becomes the current one; gProfileLoaded := 1.
    void ApplyListSelection();

    void SaveSettings();
    void LoadDefaultSettings();
    // With apply, volumes, tutorial and cursor take effect. True also when the file is missing.
    bool LoadSettings(bool apply);
    void LoadAchievements();
    void SaveTableCost();
    bool LoadTableCost();
    // Only while the Game screen is current.
    void SaveLevel();
    void LoadLevel();
    void DeleteLevelSave();
    // The saved level's index, or -1: missing, foreign or damaged, or another level than the
    // selected one.
    std::int32_t GetSavedLevelNumber();
    void SaveBestTimes();
    bool LoadBestTimes();
    void SaveGameInfo();
    bool LoadGameInfo();
    // Negative: ignored. Otherwise the previous clip's flag is cleared and the index stored.
    void SetLastClip(std::int32_t index);

    // The files saved while one is open become visible together when the outermost closes
    // (SaveCommit); removals of save files wait for it too.
    class SaveBatch {
    public:
        explicit SaveBatch(Profile* profile);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        Profile* mProfile;
    };

    // Nothing while a loading thread runs. Its files are one batch.
    void SaveAll();
    // A won level: its save removed and everything saved, in one commit, so a kill between the
    // two cannot lose the win.
    void SaveAllWithoutLevel();
    bool LoadAll();
    // After window 8 appended (name, next id) to the list and selected it. The new player takes
    // the first id at or after that one whose files no one left in the folder.
    void CreateProfile();
    void DeleteProfile();

    // The decorative-cursor choice takes effect on the main thread: a load on a loading thread
    // leaves it pending, and the application's frame applies it.
    void ApplyPendingCursor();

    // Parsers of the two list-like files, over bytes already read; false when damaged (the
    // reason is given). Nothing is changed on false.
    struct UsersFile {
        std::int32_t nextId = 0;
        std::int32_t selected = 0;
        std::vector<ProfileUser> users;
    };
    static bool ParseUsers(const std::vector<std::uint8_t>& bytes, UsersFile& out, std::string& reason);
    static void WriteUsers(SaveWriter& file, const UsersFile& users);

    std::uint8_t mWindowed = 0;
    std::int32_t mCurrentId = 0;
    std::int32_t mNextId = 0;
    std::int32_t mLastClip = -1;
    std::uint8_t mClipFlags = 0; // bit i: clip i
    std::int32_t mSelectedLevel = -1;

    // The list as the last LoadUsers read it, for the start, when no window exists yet.
    std::vector<ProfileUser> mUsers;
    std::u16string mCurrentName;
    // The settings as last read or applied.
    float mMusicVolume = 0.7f;
    float mSoundVolume = 0.7f;
    std::uint8_t mTutorial = 1;
    // How often SaveAll got past its loading test in this process; the shutdown order is
    // checked against it.
    static inline std::atomic<int> sSaveAllCalls { 0 };

private:
    Ravelin::GuiList* FindPlayerList() const;
    // Once per save folder, before its first file is read or written: a save a kill
    // interrupted is completed or discarded, and leftover temporaries go.
    void RecoverSaveFolder();
    void BeginBatch();
    void EndBatch();
    // Reads a save file. Missing, or unreadable (logged): Missing. Too large: kept aside.
    FileState OpenSave(const std::string& path, SaveReader& file);
    // Renames a damaged file out of the way and logs it.
    void KeepAside(const std::string& path, const std::string& reason);
    // The folder made first; one log line naming the file and the reason when it fails.
    bool WriteSave(const std::string& path, const SaveWriter& file, const char* failure = nullptr);
    void RemoveFile(const std::string& path);
    void ApplyCursorNow();
    void ResetGameInfo();
    void ResetTableCost();

    bool mNoFolderLogged = false;
    std::string mRecoveredFolder;
    int mBatchDepth = 0;
    std::unique_ptr<SaveCommit> mBatch;
    std::atomic<bool> mCursorPending { false };
};
