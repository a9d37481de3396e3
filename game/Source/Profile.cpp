/*
 * Keeps each player's progress in numbered files and moves it between disk and the running game.
 * Users.dat names the players, the player list window holds the working copy, and mCurrentId with
 * gProfileLoaded decides which Save<id>_<slot>.dat files are used. Reads go through OpenSave and a
 * check of size, version and values; damaged files are renamed by KeepAside. Writes go through
 * WriteSave, which collects them while a SaveBatch is open, so that SaveAll commits its files
 * together. To switch players, the old one is saved first, then the list selection is applied,
 * then LoadAll runs.
 */
#include "Profile.h"

#include "SaveCommit.h"

#include "App/Application.h"
#include "GUI/GameGuiManager.h"
#include "GUI/NewCharacterGui.h"
#include "Game/AchievementSystem.h"
#include "Game/DebugRun.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveFile.h"
#include "Game/SaveLoad.h"
#include "Game/TableCost.h"
#include "Gui/CursorManager.h"
#include "Gui/GuiList.h"
#include "Main/AppDataFolder.h"
#include "Main/GameApplication.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Map/MapProgress.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Window.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

// While this is 0, GetFileName returns an empty name, so no player's numbered files are read or
// written.
std::atomic<std::uint8_t> gProfileLoaded { 0 };
std::atomic<std::uint8_t> gMapLevelClicked { 0 };
std::int32_t gLevelSalesCount = 0;

namespace {

constexpr float kDefaultVolume = 0.7f;
constexpr int kMaxKeptAside = 9;
// Users.dat before its players: version, next id, count, selected index.
constexpr std::size_t kUsersHeaderSize = 16;
// Save<id>_3.dat: the version and the upgrade table.
constexpr std::size_t kTableCostMinSize = 4 + TableCost::kUpgradeBlockSize;
// Save<id>_4.dat: version, level index, sales count.
constexpr std::size_t kLevelHeaderSize = 12;

// The file's own name, for log lines.
std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path without a slash lies in the current folder, hence the dot.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

GameGuiManager* Windows()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->GetGameGuiManager() : nullptr;
}

MapProgress* FindMap()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? dynamic_cast<MapProgress*>(main->Find("Map")) : nullptr;
}

Blank* RewardBlank()
{
    GameGuiManager* windows = Windows();
    return windows != nullptr ? windows->Get(GMT_REWARD) : nullptr;
}

RewardWindow* Rewards()
{
    return dynamic_cast<RewardWindow*>(RewardBlank());
}

// The length counts 16-bit units, not characters. It must fit 16 bits, which SaveUsers ensures by
// cutting names to kMaxNameLength.
void WriteName16(SaveWriter& file, const std::u16string& name)
{
    file.WriteU16(static_cast<std::uint16_t>(name.size()));
    for (char16_t unit : name)
        file.WriteU16(static_cast<std::uint16_t>(unit));
}

// Reserves the length unchecked, so callers compare it with kMaxNameLength first, and test Failed
// afterwards to notice a cut file.
std::u16string ReadUnits(SaveReader& file, std::size_t length)
{
    std::u16string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char16_t>(file.ReadU16()));
    return text;
}

// A volume from a file: not a number gives the default, anything else is held to 0..1.
float CleanVolume(float value, const char* what, const std::string& file)
{
    if (!std::isfinite(value)) {
        GameLog("Profile: %s: %s volume is not a number, taken as %.2f", file.c_str(), what, double(kDefaultVolume));
        return kDefaultVolume;
    }
    if (value < 0.0f || value > 1.0f) {
        const float held = std::clamp(value, 0.0f, 1.0f);
        GameLog("Profile: %s: %s volume %g taken as %.2f", file.c_str(), what, double(value), double(held));
        return held;
    }
    return value;
}

// Any value above 1 counts as set: a 7 is logged and becomes 1.
std::uint8_t CleanFlag(std::uint8_t value, const char* what, const std::string& file)
{
    if (value > 1) {
        GameLog("Profile: %s: %s %u taken as 1", file.c_str(), what, unsigned(value));
        return 1;
    }
    return value;
}

std::string FormatChecksumReason(std::uint64_t stored, std::uint64_t sum)
{
    // Two 20-digit numbers and the 24 characters of text need 65 bytes with the terminator, so
    // nothing is cut.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "checksum %llu, bytes sum to %llu", static_cast<unsigned long long>(stored),
        static_cast<unsigned long long>(sum));
    return buffer;
}

std::string Number(const char* what, long long value)
{
    return std::string(what) + " " + std::to_string(value);
}

} // namespace

Profile::Profile() = default;

Profile::~Profile() = default;

// ---- names

std::string Profile::GetSaveFolder()
{
    std::string folder;
    if (!GetAppDataFolder(folder) || folder.empty()) {
        // Nearly every save function asks for the folder, so the message is written once per
        // Profile and not on each call.
        if (!mNoFolderLogged) {
            GameLog("Profile: no data folder, nothing is saved");
            mNoFolderLogged = true;
        }
        return std::string();
    }
    return folder + "/brindlewick";
}

// Player 3's level in progress, slot 4, is Save3_4.dat. Slot 1 holds settings, 2 achievements, 3
// upgrades and boards, 5 progress and cups. An empty result tells callers to do nothing.
std::string Profile::GetFileName(int slot, std::int32_t id)
{
    if (gProfileLoaded.load() == 0)
        return std::string();
    const std::string folder = GetSaveFolder();
    if (folder.empty())
        return std::string();
    return folder + "/Save" + std::to_string(id) + "_" + std::to_string(slot) + ".dat";
}

// Finds an id that is at least the given one and above every id found in the folder's file names.
// With Save2_1.dat and Save7_4.dat.bad1 present, 3 becomes 8. A folder that cannot be listed
// leaves the start value standing.
std::int32_t Profile::FreeIdFrom(std::int32_t from)
{
    const std::string folder = GetSaveFolder();
    if (folder.empty())
        return from;
    std::int64_t free = from;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        // Save<digits>_ starts every file of a player, kept-aside and half-written ones too.
        const std::string name = it->path().filename().string();
        if (name.compare(0, 4, "Save") != 0)
            continue;
        std::size_t end = 4;
        std::int64_t id = 0;
        // Stops as soon as the number passes the 32-bit limit, so a long run of digits cannot
        // overflow the 64-bit id.
        while (end < name.size() && name[end] >= '0' && name[end] <= '9' && id <= std::numeric_limits<std::int32_t>::max())
            id = id * 10 + (name[end++] - '0');
        // Requires at least one digit and then an underscore; the shared Save0b.dat is passed over
        // here.
        if (end == 4 || end >= name.size() || name[end] != '_')
            continue;
        free = std::max(free, id + 1);
    }
    // The 32-bit maximum doubles as the sign that no id is left, which CreateProfile tests for.
    return std::int32_t(std::min<std::int64_t>(free, std::numeric_limits<std::int32_t>::max()));
}

std::string Profile::GetUsersFileName()
{
    const std::string folder = GetSaveFolder();
    return folder.empty() ? folder : folder + "/Users.dat";
}

// The name holds no player id: best times are shared by all players and do not depend on
// gProfileLoaded.
std::string Profile::GetBestTimesFileName()
{
    const std::string folder = GetSaveFolder();
    return folder.empty() ? folder : folder + "/Save0b.dat";
}

// A plain sum of byte values: 1, 2 and 255 give 258.
std::uint64_t Profile::ComputeChecksum(const std::uint8_t* bytes, std::size_t length)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += bytes[i];
    return sum;
}

// ---- file helpers

void Profile::RecoverSaveFolder()
{
    if (IsDebugRun())
        return;
    const std::string folder = GetSaveFolder();
    // Runs once per folder. OpenSave, WriteSave, RemoveFile and BeginBatch all call this first, so
    // whichever comes first triggers it before touching a file.
    if (folder.empty() || folder == mRecoveredFolder)
        return;
    // Noted before the work is done, so recovery is attempted a single time even if it achieves
    // nothing.
    mRecoveredFolder = folder;
    std::vector<std::string> log;
    SaveCommit::Recover(folder, log);
    for (const std::string& line : log)
        GameLog("%s", line.c_str());
}

void Profile::BeginBatch()
{
    // Batches nest, and only the outermost creates the commit. SaveAllWithoutLevel relies on this
    // to put its deletion and SaveAll's writes into one commit.
    if (mBatchDepth++ > 0)
        return;
    RecoverSaveFolder();
    const std::string folder = GetSaveFolder();
    if (!folder.empty() && !IsDebugRun())
        mBatch = std::make_unique<SaveCommit>(folder);
}

void Profile::EndBatch()
{
    // Inner ends only count down. The zero test also keeps an unmatched call from wrapping the
    // counter or committing anything.
    if (mBatchDepth == 0 || --mBatchDepth > 0)
        return;
    // Moved out first, so mBatch is already empty during the commit and a later write goes
    // straight to its file.
    std::unique_ptr<SaveCommit> batch = std::move(mBatch);
    std::string error;
    if (batch != nullptr && !batch->Commit(error))
        GameLog("Profile: the save is not committed: %s", error.c_str());
}

Profile::SaveBatch::SaveBatch(Profile* profile) : mProfile(profile)
{
    if (mProfile != nullptr)
        mProfile->BeginBatch();
}

// Commits on every way out of the scope, early returns included, so a batch cannot be left open.
Profile::SaveBatch::~SaveBatch()
{
    if (mProfile != nullptr)
        mProfile->EndBatch();
}

// Tells callers whether there are bytes to parse. Anything other than Read means no data, and
// KeepAside has already been called where it applies.
Profile::FileState Profile::OpenSave(const std::string& path, SaveReader& file)
{
    if (path.empty())
        return FileState::Missing;
    RecoverSaveFolder();
    std::string reason;
    switch (file.Open(path, reason)) {
    case SaveReader::FileStatus::Read:
        return FileState::Read;
    case SaveReader::FileStatus::Missing:
        return FileState::Missing;
    // Not renamed: a file that merely cannot be read at the moment may be readable next time.
    case SaveReader::FileStatus::Unreadable:
        GameLog("Profile: %s cannot be read (%s); taken as missing", NameOf(path).c_str(), reason.c_str());
        return FileState::Missing;
    case SaveReader::FileStatus::TooLarge:
        KeepAside(path, "larger than 16 MiB");
        return FileState::Damaged;
    }
    return FileState::Missing;
}

// Renames a damaged file to the first free of .bad1 to .bad9, so the next load finds it missing
// and starts from defaults. With Users.dat.bad1 present, the next one becomes Users.dat.bad2.
void Profile::KeepAside(const std::string& path, const std::string& reason)
{
    std::string target;
    for (int i = 1; i <= kMaxKeptAside && target.empty(); ++i) {
        const std::string candidate = path + ".bad" + std::to_string(i);
        std::error_code ec;
        // Looks at the entry itself and not at a link's target, so a dangling link also counts as
        // a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)))
            target = candidate;
    }
    // All nine taken: the newest damage replaces the last of them.
    if (target.empty())
        target = path + ".bad" + std::to_string(kMaxKeptAside);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        GameLog("Profile: %s is damaged (%s); it cannot be kept aside: %s", NameOf(path).c_str(), reason.c_str(),
            ec.message().c_str());
        return;
    }
    GameLog("Profile: %s is damaged (%s); kept as %s", NameOf(path).c_str(), reason.c_str(), NameOf(target).c_str());
}

bool DebugRunSavesNothing()
{
    if (!IsDebugRun())
        return false;
    // The exchange lets exactly one caller see false, so the line appears once even if two threads
    // save together.
    static std::atomic<bool> logged { false };
    if (!logged.exchange(true))
        GameLog("Debug run: nothing saved");
    return true;
}

// Returns true when the bytes are written or, inside a batch, merely staged; a failed commit is
// reported later by EndBatch. An empty path and a debug run return false without touching the
// disk.
bool Profile::WriteSave(const std::string& path, const SaveWriter& file, const char* failure)
{
    if (path.empty() || DebugRunSavesNothing())
        return false;
    RecoverSaveFolder();
    std::string error;
    bool ok = platform::MakeFolders(FolderOf(path), error);
    // Only files directly in the batch's folder can be staged, since Stage is given a bare name.
    // Others are written at once.
    if (ok && mBatch != nullptr && FolderOf(path) == mBatch->Folder())
        ok = mBatch->Stage(NameOf(path), file.Data(), error);
    else if (ok)
        ok = file.WriteFile(path, error);
    if (!ok) {
        if (failure != nullptr)
            GameLog("%s: %s", failure, error.c_str());
        else
            GameLog("Profile: %s is not saved: %s", NameOf(path).c_str(), error.c_str());
    }
    return ok;
}

void Profile::RemoveFile(const std::string& path)
{
    if (path.empty() || DebugRunSavesNothing())
        return;
    RecoverSaveFolder();
    // Staged like a write, so that a removal takes effect together with the files saved in the
    // same batch.
    if (mBatch != nullptr && FolderOf(path) == mBatch->Folder()) {
        mBatch->StageRemoval(NameOf(path));
        return;
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec)
        GameLog("Profile: %s cannot be removed: %s", NameOf(path).c_str(), ec.message().c_str());
}

// Null while the windows do not exist or the player window is not available; every caller has to
// handle that.
Ravelin::GuiList* Profile::FindPlayerList() const
{
    GameGuiManager* windows = Windows();
    if (windows == nullptr)
        return nullptr;
    auto* window = dynamic_cast<PlayerListWindow*>(windows->Get(GMT_PLAYER_SELECT));
    return window != nullptr ? window->GetPlayerList() : nullptr;
}

// ---- the player list

bool Profile::ParseUsers(const std::vector<std::uint8_t>& bytes, UsersFile& out, std::string& reason)
{
    // Layout: header, players, then an 8-byte checksum at the very end. Anything shorter cannot
    // hold even the checksum.
    if (bytes.size() < 8) {
        reason = "shorter than 8 bytes";
        return false;
    }
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored = 0;
    // Lowest byte first in the file, so the loop starts at the highest: bytes 02 01 followed by
    // six zeros give 258.
    for (int i = 7; i >= 0; --i)
        stored = (stored << 8) | bytes[body + std::size_t(i)];
    const std::uint64_t sum = ComputeChecksum(bytes.data(), body);
    if (stored != sum) {
        reason = FormatChecksumReason(stored, sum);
        return false;
    }
    // The reader gets the body without the checksum, so the test for left-over bytes below counts
    // players' data only.
    SaveReader file(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(body)));
    if (body < kUsersHeaderSize) {
        reason = "cut in its header";
        return false;
    }
    const std::uint32_t version = file.ReadU32();
    if (version != gSaveVersion) {
        reason = Number("version", version);
        return false;
    }
    UsersFile users;
    users.nextId = file.ReadI32();
    const std::uint32_t count = file.ReadU32();
    users.selected = file.ReadI32();
    // Checked before the loop, so a wrong count cannot drive it; CreateProfile refuses players
    // beyond the same limit.
    if (count > kMaxPlayers) {
        reason = Number("player count", count);
        return false;
    }
    std::set<std::int32_t> ids;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t length = file.ReadU16();
        if (length > kMaxNameLength) {
            reason = Number("name length", length);
            return false;
        }
        ProfileUser user;
        user.name = ReadUnits(file, length);
        user.id = file.ReadI32();
        // Tested before the id is used, because a read past the end does not deliver real data.
        if (file.Failed()) {
            reason = "cut at player " + std::to_string(i);
            return false;
        }
        if (user.id < 0) {
            reason = Number("player id", user.id);
            return false;
        }
        // File names are built from the id, so two players with one id would share all their
        // files.
        if (!ids.insert(user.id).second) {
            reason = Number("duplicate player id", user.id);
            return false;
        }
        users.users.push_back(std::move(user));
    }
    if (file.Remaining() != 0) {
        reason = std::to_string(file.Remaining()) + " bytes left over";
        return false;
    }
    // Assigned only here, so a refused file leaves the caller's structure as it was.
    out = std::move(users);
    return true;
}

// Writes the layout ParseUsers reads; the two must change together. The sum covers the bytes from
// this function's own start, not whatever the writer held before.
void Profile::WriteUsers(SaveWriter& file, const UsersFile& users)
{
    const std::size_t start = file.Position();
    file.WriteU32(gSaveVersion);
    file.WriteI32(users.nextId);
    file.WriteU32(static_cast<std::uint32_t>(users.users.size()));
    file.WriteI32(users.selected);
    for (const ProfileUser& user : users.users) {
        WriteName16(file, user.name);
        file.WriteI32(user.id);
    }
    const std::uint64_t sum = ComputeChecksum(file.Data().data() + start, file.Position() - start);
    // The low half goes first, matching the lowest-byte-first order in which ParseUsers puts the
    // sum together.
    file.WriteU32(static_cast<std::uint32_t>(sum));
    file.WriteU32(static_cast<std::uint32_t>(sum >> 32));
}

void Profile::SaveUsers()
{
    Ravelin::GuiList* list = FindPlayerList();
    if (list == nullptr) {
        // Without the list there is nothing to write but an empty file, which would lose
        // every player.
        GameLog("Profile: no player list, Users.dat is left as it is");
        return;
    }
    // The players come from the list window, not from mUsers, so additions and removals made there
    // are what gets saved.
    UsersFile users;
    users.nextId = mNextId;
    users.selected = list->mSelected;
    // The count here and the name length below are held to the limits ParseUsers enforces, so the
    // file can be loaded again.
    const int count = std::min<int>(list->GetCount(), int(kMaxPlayers));
    for (int i = 0; i < count; ++i) {
        Ravelin::GuiListItem item;
        list->GetItem(i, item);
        ProfileUser user;
        user.name = item.text.substr(0, kMaxNameLength);
        user.id = item.value;
        users.users.push_back(std::move(user));
    }
    SaveWriter file;
    WriteUsers(file, users);
    WriteSave(GetUsersFileName(), file);
}

// Reads Users.dat and makes its selected player current. True means that the list was filled and
// has a player. With fill false the result is false even on success, and the list is left alone.
bool Profile::LoadUsers(bool fill)
{
    // Cleared first, so that a load that fails leaves no player active and no numbered file in
    // use.
    gProfileLoaded.store(0);
    // Before anything is read from it: a data folder others may write to is made private.
    if (const std::string folder = GetSaveFolder(); !folder.empty()) {
        std::string note;
        platform::TightenFolder(folder, note);
        if (!note.empty())
            GameLog("Profile: %s", note.c_str());
    }
    Ravelin::GuiList* list = fill ? FindPlayerList() : nullptr;
    const std::string path = GetUsersFileName();
    SaveReader file;
    if (OpenSave(path, file) != FileState::Read)
        return false;
    UsersFile users;
    std::string reason;
    if (!ParseUsers(file.Data(), users, reason)) {
        KeepAside(path, reason);
        return false;
    }

    // A next id at or behind a living player's would hand that player's files to a new one.
    std::int64_t largest = -1;
    for (const ProfileUser& user : users.users)
        largest = std::max<std::int64_t>(largest, user.id);
    // The next id ends up above every player's: a stored 3 with a largest id of 5 becomes 6.
    // Working in 64 bits keeps the + 1 from overflowing, and with no players the floor is 0.
    const std::int64_t repaired = std::max<std::int64_t>({ std::int64_t(users.nextId), largest + 1, 0 });
    const std::int32_t nextId = static_cast<std::int32_t>(
        std::min<std::int64_t>(repaired, std::numeric_limits<std::int32_t>::max()));
    if (nextId != users.nextId)
        GameLog("Profile: Users.dat: next player id %d taken as %d", int(users.nextId), int(nextId));
    mNextId = nextId;

    const int count = int(users.users.size());
    // A selection outside the list is replaced by the first player instead of refusing the whole
    // file.
    int selected = users.selected;
    if (selected < 0 || selected >= count)
        selected = 0;
    if (list != nullptr) {
        // Emptied from the end, then refilled, so the rows have the same order as users.users and
        // the selected index fits both.
        while (list->GetCount() > 0)
            list->RemoveItem(list->GetCount() - 1);
        for (const ProfileUser& user : users.users)
            list->AddItem(user.name, user.id);
        list->SetSelected(selected);
    }
    mUsers = users.users;
    if (count == 0)
        return false; // an empty list: the menu still asks for a first player
    mCurrentId = users.users[std::size_t(selected)].id;
    mCurrentName = users.users[std::size_t(selected)].name;
    gProfileLoaded.store(1);
    if (fill && list != nullptr) {
        if (GameInfo* info = GameInfo::getSingletonPtr())
            info->SetPlayerName(mCurrentName);
        return true;
    }
    return false;
}

// Makes the list's selected row the current player. With an empty or absent list the current id
// and name stay, yet the profile still counts as loaded. Anything to be saved for the previous
// player must be saved before this.
void Profile::ApplyListSelection()
{
    Ravelin::GuiList* list = FindPlayerList();
    if (list != nullptr && list->GetCount() > 0) {
        // A selection outside the list is moved to the first row before it is read.
        if (list->mSelected < 0 || list->mSelected >= list->GetCount())
            list->SetSelected(0);
        const Ravelin::GuiListItem item = list->GetSelectedItem();
        mCurrentId = item.value;
        mCurrentName = item.text;
    }
    if (GameInfo* info = GameInfo::getSingletonPtr())
        info->SetPlayerName(mCurrentName);
    gProfileLoaded.store(1);
}

// ---- settings

void Profile::SaveSettings()
{
    const std::string folder = GetSaveFolder();
    if (folder.empty())
        return;
    std::string error;
    if (!platform::MakeFolders(folder, error)) {
        GameLog("Failed to save settings file: %s", error.c_str());
        return;
    }
    // Comes after the folder has been made, so the folder exists even when no player is loaded
    // yet.
    if (gProfileLoaded.load() == 0)
        return;
    // The running game's values are preferred; the members serve where the sound manager, tutorial
    // or application does not exist.
    float effects = mSoundVolume;
    float music = mMusicVolume;
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
        effects = sounds->GetEffectVolume();
        music = sounds->GetMusicVolume();
    }
    std::uint8_t tutorial = mTutorial;
    if (Main* main = Main::getSingletonPtr(); main != nullptr && main->mTutorial != nullptr)
        tutorial = main->mTutorial->mEnabled != 0 ? 1 : 0;
    std::uint8_t windowed = mWindowed;
    if (GameApplication* application = gGameApplication.load())
        windowed = application->IsWindowed() ? 1 : 0;

    SaveWriter file;
    // LoadSettings accepts a file of exactly kSettingsSize bytes and reads in this order, so a new
    // field means changing all three places.
    file.WriteU32(gSaveVersion);
    file.WriteF32(effects);
    file.WriteF32(music);
    file.WriteU8(tutorial);
    file.WriteU8(windowed);
    file.WriteU8(gPrettyCursor.load() != 0 ? 1 : 0);
    // The members take the new values only after a successful write, so they keep matching the
    // last saved settings.
    if (WriteSave(GetFileName(1, mCurrentId), file, "Failed to save settings file")) {
        mSoundVolume = effects;
        mMusicVolume = music;
        mTutorial = tutorial;
        mWindowed = windowed;
    }
}

void Profile::LoadDefaultSettings()
{
    // Preset before the script runs, so a missing table or entry leaves 0.7.
    float music = kDefaultVolume;
    float sound = kDefaultVolume;
    Ravelin::LuaScript script;
    script.DoFile("config.cfg");
    Ravelin::LuaObject settings = script.GetGlobal("DefaultSettings");
    if (settings.IsTable()) {
        Ravelin::ReadReal(settings, "Music", music);
        Ravelin::ReadReal(settings, "Sound", sound);
    }
    mMusicVolume = std::isfinite(music) ? std::clamp(music, 0.0f, 1.0f) : kDefaultVolume;
    mSoundVolume = std::isfinite(sound) ? std::clamp(sound, 0.0f, 1.0f) : kDefaultVolume;
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
        // In SetVolume the second argument 1 selects music and 0 effects, here and in
        // LoadSettings.
        sounds->SetVolume(mMusicVolume, 1);
        sounds->SetVolume(mSoundVolume, 0);
    }
}

// Reads slot 1 or falls back to defaults, and reports true either way. With apply false the values
// are only stored; sound, tutorial and cursor handling are not touched.
bool Profile::LoadSettings(bool apply)
{
    float music = kDefaultVolume;
    float sound = kDefaultVolume;
    std::uint8_t tutorial = 1;
    bool fromFile = false;

    const std::string path = GetFileName(1, mCurrentId);
    SaveReader file;
    if (OpenSave(path, file) == FileState::Read) {
        const std::string name = NameOf(path);
        // A file of any other size is refused outright, which is why the reads below need no check
        // for a cut file.
        if (file.Size() != kSettingsSize) {
            KeepAside(path, Number("size", static_cast<long long>(file.Size())));
        } else if (const std::uint32_t version = file.ReadU32(); version != gSaveVersion) {
            KeepAside(path, Number("version", version));
        } else {
            sound = CleanVolume(file.ReadF32(), "effect", name);
            music = CleanVolume(file.ReadF32(), "music", name);
            tutorial = CleanFlag(file.ReadU8(), "tutorial", name);
            mWindowed = CleanFlag(file.ReadU8(), "windowed", name);
            gPrettyCursor.store(CleanFlag(file.ReadU8(), "cursor", name));
            fromFile = true;
        }
    }
    // The configured defaults are used only when applying; otherwise a missing file means 0.7 for
    // both volumes. The windowed and cursor values have no default here and stay as they are.
    if (!fromFile && apply) {
        LoadDefaultSettings();
        music = mMusicVolume;
        sound = mSoundVolume;
    }
    mMusicVolume = music;
    mSoundVolume = sound;
    mTutorial = tutorial;
    GameLog("LoadSettings %s: music %.2f sound %.2f tutorial %u windowed %u cursor %u",
        fromFile ? NameOf(path).c_str() : "defaults", double(music), double(sound), unsigned(tutorial),
        unsigned(mWindowed), unsigned(gPrettyCursor.load()));
    if (!apply)
        return true;

    // The sound manager takes its own lock, so this is safe from the loading thread too.
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
        sounds->SetVolume(music, 1);
        sounds->SetVolume(sound, 0);
    }
    if (Main* main = Main::getSingletonPtr(); main != nullptr && main->mTutorial != nullptr)
        main->mTutorial->mEnabled = tutorial;
    // The window belongs to the main thread; a loader leaves the cursor for its next frame.
    if (gIsLoading.load() != 0)
        mCursorPending.store(true);
    else
        ApplyCursorNow();
    return true;
}

void Profile::ApplyCursorNow()
{
    // Touches the window, so it belongs on the main thread; a loading thread sets mCursorPending
    // instead.
    if (Ravelin::CursorManager* cursor = Ravelin::CursorManager::getSingletonPtr()) {
        cursor->mSystemCursorAllowed = gPrettyCursor.load() == 0;
        if (platform::Window* window = platform::Get().window)
            window->RefreshCursor();
    }
}

void Profile::ApplyPendingCursor()
{
    // The exchange takes the request and clears it in one step, so one load leads to one refresh.
    if (mCursorPending.exchange(false))
        ApplyCursorNow();
}

// ---- achievements

void Profile::LoadAchievements()
{
    // Called directly because the achievement system opens its file itself and does not pass
    // through OpenSave.
    RecoverSaveFolder();
    if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr()) {
        const std::string path = GetFileName(2, mCurrentId);
        std::string reason;
        if (achievements->LoadFile(path, reason) == AchievementSystem::LoadResult::Damaged)
            KeepAside(path, reason);
    }
    // The menu is set up again so that it is initialised after the new player's achievements are
    // in place.
    if (Main* main = Main::getSingletonPtr())
        if (Blank* menu = main->Find("MainMenu"))
            menu->Init();
}

// ---- bought upgrades and the progress boards

void Profile::ResetTableCost()
{
    if (TableCost* costs = TableCost::getSingletonPtr())
        costs->Fill();
    if (MapProgress* map = FindMap())
        map->LoadBoards(nullptr);
}

void Profile::SaveTableCost()
{
    const std::string path = GetFileName(3, mCurrentId);
    TableCost* costs = TableCost::getSingletonPtr();
    // An empty path means that no player is loaded or there is no folder.
    if (path.empty() || costs == nullptr)
        return;
    SaveWriter file;
    file.WriteU32(gSaveVersion);
    costs->WriteUpgradeBlock(file);
    // The boards go last because they are optional: the upgrade block before them has its fixed
    // place whether or not a map exists.
    if (MapProgress* map = FindMap())
        map->SaveBoards(file);
    WriteSave(path, file);
}

bool Profile::LoadTableCost()
{
    // Reset before anything is read, so a player without a file does not keep the upgrades of the
    // one before.
    ResetTableCost();
    const std::string path = GetFileName(3, mCurrentId);
    TableCost* costs = TableCost::getSingletonPtr();
    SaveReader file;
    if (costs == nullptr || OpenSave(path, file) != FileState::Read)
        return false;
    // Only a minimum, since the boards after the upgrade table add to the size.
    if (file.Size() < kTableCostMinSize) {
        KeepAside(path, Number("size", static_cast<long long>(file.Size())));
        return false;
    }
    if (const std::uint32_t version = file.ReadU32(); version != gSaveVersion) {
        GameLog("Wrong program version");
        KeepAside(path, Number("version", version));
        return false;
    }
    if (!costs->ReadUpgradeBlock(file)) {
        KeepAside(path, "upgrade table cut");
        // The read may have stopped partway, so both upgrades and boards are reset again instead
        // of keeping a mixture.
        ResetTableCost();
        return false;
    }
    // A map without boards ignores whatever follows the table.
    if (MapProgress* map = FindMap(); map != nullptr && !map->LoadBoards(&file)) {
        // The upgrades had been read by now, but they are dropped along with the boards: the file
        // counts as a whole or not at all.
        KeepAside(path, "progress boards refused");
        ResetTableCost();
        return false;
    }
    return true;
}

// ---- the level in progress

void Profile::SaveLevel()
{
    Main* main = Main::getSingletonPtr();
    LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    // No level built yet: nothing is in progress.
    if (main == nullptr || main->GetCurrent() != SCREEN_GAME || tasks == nullptr)
        return;
    // Level numbers start at 1 and the index at 0, so level 7 is stored as 6. LoadLevel later
    // refuses a file whose index differs from mSelectedLevel.
    mSelectedLevel = std::int32_t(tasks->mLevelNumber) - 1;
    const std::string path = GetFileName(4, mCurrentId);
    if (path.empty())
        return;
    SaveWriter file;
    file.WriteU32(gSaveVersion);
    file.WriteI32(mSelectedLevel);
    file.WriteI32(gLevelSalesCount);
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->SaveAll(file);
    // Without a reward window a count of 0 is written, so the file still ends in a queue that
    // LoadLevel can read.
    if (RewardWindow* rewards = Rewards())
        rewards->SaveQueue(file);
    else
        file.WriteU32(0);
    WriteSave(path, file);
}

void Profile::LoadLevel()
{
    GameGuiManager* windows = Windows();
    // The new-character window shows its character or hands over to the level's task window;
    // without it, the task window opens at once.
    if (windows != nullptr)
        NewCharacterGui::OpenFor(*windows, mSelectedLevel);
    if (Blank* rewards = RewardBlank())
        rewards->Init();
    // The index is held to the existing levels before 1 is added: -1 gives level 1, and anything
    // too large gives level kLevelCount.
    const std::uint16_t level = static_cast<std::uint16_t>(std::clamp(mSelectedLevel, 0, kLevelCount - 1) + 1);
    Game* game = Game::getSingletonPtr();
    // The level has to be built before its save is read, because LoadAll loads into the objects
    // that have registered themselves.
    if (game != nullptr && !game->StartLevel(level)) {
        // The level's file would not build: the map shows why, the save stays for a mended file.
        if (windows != nullptr)
            windows->SetCurrent(GMT_NONE);
        return;
    }

    const std::string path = GetFileName(4, mCurrentId);
    SaveReader file;
    const FileState state = OpenSave(path, file);
    // Whatever went wrong, the level starts afresh behind its task window.
    auto restart = [&](const std::string& reason) {
        if (state == FileState::Read)
            KeepAside(path, reason);
        // Started a second time because a load that failed midway may already have changed some of
        // the level's objects.
        if (game != nullptr && !game->StartLevel(level)) {
            if (windows != nullptr)
                windows->SetCurrent(GMT_NONE);
            return;
        }
        if (Blank* rewards = RewardBlank())
            rewards->Init();
        if (windows != nullptr)
            windows->SetCurrent(GMT_TASK_LEVEL);
    };
    // Nothing to restore, and the level has just been built fresh, so only the task window is
    // shown.
    if (state != FileState::Read) {
        if (windows != nullptr)
            windows->SetCurrent(GMT_TASK_LEVEL);
        return;
    }
    if (file.Size() < kLevelHeaderSize)
        return restart(Number("size", static_cast<long long>(file.Size())));
    if (const std::uint32_t version = file.ReadU32(); version != gSaveVersion) {
        GameLog("Wrong program version");
        return restart(Number("version", version));
    }
    const std::int32_t index = file.ReadI32();
    // A save for a level other than the selected one takes the same route as a damaged one: it is
    // put aside and the level restarts.
    if (index < 0 || index >= kLevelCount || index != mSelectedLevel)
        return restart(Number("level index", index));
    const std::int32_t sales = file.ReadI32();
    SaveLoadManager* saves = SaveLoadManager::getSingletonPtr();
    if (saves != nullptr && !saves->LoadAll(file))
        return restart("a level record does not match");
    if (RewardWindow* rewards = Rewards()) {
        if (!rewards->LoadQueue(file))
            return restart("reward queue refused");
    } else {
        // Steps over a saved queue that has no window to go to: a count of 3 skips 12 bytes. This
        // also shows whether the file was cut.
        const std::uint32_t count = file.ReadCount(4);
        file.Skip(std::size_t(count) * 4);
        if (file.Failed())
            return restart("reward queue cut");
    }
    // Set last, so a refused file does not change the running count.
    gLevelSalesCount = sales;
}

void Profile::DeleteLevelSave()
{
    const std::string path = GetFileName(4, mCurrentId);
    std::error_code ec;
    // Asks the disk first, so that no removal is staged or attempted for a file that is not there.
    if (!path.empty() && std::filesystem::exists(path, ec))
        RemoveFile(path);
}

// Tells whether the selected level can be continued. Damaged files are put aside, while a sound
// file for another level is left in place and gives -1.
std::int32_t Profile::GetSavedLevelNumber()
{
    const std::string path = GetFileName(4, mCurrentId);
    SaveReader file;
    if (OpenSave(path, file) != FileState::Read)
        return -1;
    if (file.Size() < kLevelHeaderSize) {
        KeepAside(path, Number("size", static_cast<long long>(file.Size())));
        return -1;
    }
    if (const std::uint32_t version = file.ReadU32(); version != gSaveVersion) {
        GameLog("Wrong program version");
        KeepAside(path, Number("version", version));
        return -1;
    }
    const std::int32_t index = file.ReadI32();
    if (index < 0 || index >= kLevelCount) {
        KeepAside(path, Number("level index", index));
        return -1;
    }
    return index == mSelectedLevel ? index : -1;
}

// ---- best times

void Profile::SaveBestTimes()
{
    const std::string path = GetBestTimesFileName();
    if (path.empty())
        return;
    SaveWriter file;
    file.WriteU32(gSaveVersion);
    for (int i = 0; i < kLevelCount; ++i) {
        // A table shorter than kLevelCount is filled up with default rows, because LoadBestTimes
        // expects exactly that many.
        TimeScoreItem row;
        if (std::size_t(i) < gTimeScoreTable.size())
            row = gTimeScoreTable[unsigned(i)];
        const std::u16string name = row.name.substr(0, kMaxNameLength);
        // The name length takes 32 bits here, unlike the 16 bits in Users.dat, so WriteName16 does
        // not fit this file.
        file.WriteU32(static_cast<std::uint32_t>(name.size()));
        for (char16_t unit : name)
            file.WriteU16(static_cast<std::uint16_t>(unit));
        file.WriteU32(row.minutes);
        file.WriteU32(row.seconds);
    }
    WriteSave(path, file);
}

bool Profile::LoadBestTimes()
{
    const std::string path = GetBestTimesFileName();
    SaveReader file;
    if (OpenSave(path, file) != FileState::Read)
        return false;
    if (file.Size() < 4) {
        KeepAside(path, Number("size", static_cast<long long>(file.Size())));
        return false;
    }
    if (const std::uint32_t version = file.ReadU32(); version != gSaveVersion) {
        GameLog("Wrong program version");
        KeepAside(path, Number("version", version));
        return false;
    }
    // Rows gather in a local vector, so any return below leaves the table in memory as it was.
    std::vector<TimeScoreItem> rows;
    for (int i = 0; i < kLevelCount; ++i) {
        TimeScoreItem row;
        const std::uint32_t length = file.ReadU32();
        if (length > kMaxNameLength) {
            KeepAside(path, "row " + std::to_string(i + 1) + ": name length " + std::to_string(length));
            return false;
        }
        row.name = ReadUnits(file, length);
        row.minutes = file.ReadU32();
        row.seconds = file.ReadU32();
        if (file.Failed()) {
            KeepAside(path, "cut at row " + std::to_string(i + 1));
            return false;
        }
        rows.push_back(std::move(row));
    }
    // Exactly kLevelCount rows are expected; bytes beyond them mean a different layout and the
    // file is refused.
    if (file.Remaining() != 0) {
        KeepAside(path, std::to_string(file.Remaining()) + " bytes left over");
        return false;
    }
    // Applied only whole.
    gTimeScoreTable.clear();
    for (TimeScoreItem& row : rows)
        gTimeScoreTable.push_back(std::move(row));
    return true;
}

// ---- progress and cups

void Profile::ResetGameInfo()
{
    if (GameInfo* info = GameInfo::getSingletonPtr()) {
        // Gives the table its kLevelCount entries. LoadGameInfo writes into it by index and
        // depends on this having run.
        info->mLevelPass.assign(kLevelCount, LEVEL_PASS_NONE);
        info->mReachedLevel = 0;
        info->mMoney = 0;
    }
    mLastClip = -1;
    // A new player must not inherit the clips of the one before.
    mClipFlags = 0;
    if (MapProgress* map = FindMap())
        map->ResetItems();
    gMapLevelClicked.store(0);
}

void Profile::SaveGameInfo()
{
    const std::string path = GetFileName(5, mCurrentId);
    GameInfo* info = GameInfo::getSingletonPtr();
    if (path.empty() || info == nullptr)
        return;
    SaveWriter file;
    file.WriteU32(gSaveVersion);
    file.WriteU8(gMapLevelClicked.load() != 0 ? 1 : 0);
    file.WriteU16(info->mReachedLevel);
    file.WriteI32(info->mMoney);
    file.WriteI32(mLastClip);
    // Each flag bit becomes a byte of its own, lowest first: flags of 5 are written as 1, 0, 1 and
    // then zeros.
    for (int i = 0; i < kClipCount; ++i)
        file.WriteU8((mClipFlags >> i) & 1);
    for (int i = 0; i < kLevelCount; ++i)
        file.WriteI32(std::size_t(i) < info->mLevelPass.size() ? info->mLevelPass[unsigned(i)] : LEVEL_PASS_NONE);
    WriteSave(path, file);
}

bool Profile::LoadGameInfo()
{
    // Run before any check, so every early return leaves a clean new player's state and not the
    // previous player's.
    ResetGameInfo();
    const std::string path = GetFileName(5, mCurrentId);
    GameInfo* info = GameInfo::getSingletonPtr();
    SaveReader file;
    if (info == nullptr || OpenSave(path, file) != FileState::Read)
        return false;
    // With the exact size confirmed, no read below can run past the end. From here on, values out
    // of range are corrected and logged, and the file is kept.
    if (file.Size() != kGameInfoSize) {
        KeepAside(path, Number("size", static_cast<long long>(file.Size())));
        return false;
    }
    if (const std::uint32_t version = file.ReadU32(); version != gSaveVersion) {
        GameLog("Wrong program version");
        KeepAside(path, Number("version", version));
        return false;
    }
    const std::string name = NameOf(path);
    gMapLevelClicked.store(CleanFlag(file.ReadU8(), "map level clicked", name));
    std::uint16_t reached = file.ReadU16();
    if (reached > kMaxReachedLevel) {
        GameLog("Profile: %s: reached level %u taken as %u", name.c_str(), unsigned(reached), unsigned(kMaxReachedLevel));
        reached = kMaxReachedLevel;
    }
    std::int32_t money = file.ReadI32();
    if (money < 0) {
        GameLog("Profile: %s: map money %d taken as 0", name.c_str(), int(money));
        money = 0;
    }
    std::int32_t lastClip = file.ReadI32();
    if (lastClip < -1 || lastClip >= kClipCount) {
        GameLog("Profile: %s: last clip %d taken as -1", name.c_str(), int(lastClip));
        lastClip = -1;
    }
    // Eight bits hold the flags, so kClipCount cannot go beyond 8 without widening this and
    // mClipFlags.
    std::uint8_t flags = 0;
    for (int i = 0; i < kClipCount; ++i)
        if (CleanFlag(file.ReadU8(), "clip flag", name) != 0)
            flags |= std::uint8_t(1u << i);
    info->mReachedLevel = reached;
    info->mMoney = money;
    mLastClip = lastClip;
    mClipFlags = flags;
    if (MapProgress* map = FindMap())
        map->OpenReachedItems();
    for (int i = 0; i < kLevelCount; ++i) {
        std::int32_t result = file.ReadI32();
        if (result < LEVEL_PASS_NONE || result > LEVEL_PASS_GOLD) {
            GameLog("Profile: %s: result %d of level %d taken as -1", name.c_str(), int(result), i + 1);
            result = LEVEL_PASS_NONE;
        }
        info->mLevelPass[unsigned(i)] = static_cast<LevelPassType>(result);
    }
    return true;
}

// Remembers the new last clip and clears the flag of the one before it: with last clip 2 and flags
// 0110 in binary, the flags become 0010. A negative index changes nothing.
void Profile::SetLastClip(std::int32_t index)
{
    if (index < 0)
        return;
    if (mLastClip >= 0 && mLastClip < kClipCount)
        mClipFlags &= std::uint8_t(~(1u << mLastClip));
    mLastClip = index;
}

// ---- everything at once

void Profile::SaveAll()
{
    // During loading the state in memory is only partly filled, and saving it would overwrite good
    // files.
    if (gIsLoading.load() != 0)
        return;
    ++sSaveAllCalls;
    if (DebugRunSavesNothing())
        return;
    // Lives until the function returns, so all the writes below are staged and committed together.
    // Settings are not among them; SaveSettings writes those.
    SaveBatch batch(this);
    SaveLevel();
    if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr()) {
        SaveWriter file;
        achievements->Write(file);
        WriteSave(GetFileName(2, mCurrentId), file);
    }
    SaveTableCost();
    SaveUsers();
    SaveBestTimes();
    SaveGameInfo();
}

void Profile::SaveAllWithoutLevel()
{
    // The outer batch joins the deletion of the level file with SaveAll's writes. SaveLevel adds
    // no level file once SCREEN_GAME is no longer current.
    SaveBatch batch(this);
    DeleteLevelSave();
    SaveAll();
}

bool Profile::LoadAll()
{
    // The list is stored first, then its selected player becomes current, because every file name
    // below is built from mCurrentId. The level in progress is not loaded here; that is
    // LoadLevel's task.
    if (gProfileLoaded.load() != 0) {
        SaveUsers();
        ApplyListSelection();
    }
    LoadSettings(true);
    LoadGameInfo();
    LoadAchievements();
    LoadTableCost();
    LoadBestTimes();
    if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
        achievements->mCompletedSinceReset = 0;
    return true;
}

// Expects the new player to be in the list already and selected. Checks the name, count and id,
// saves the previous player, switches to the new one and writes the new files.
void Profile::CreateProfile()
{
    Ravelin::GuiList* list = FindPlayerList();
    if (list == nullptr || list->GetCount() == 0) {
        GameLog("Profile: no player list, no player is made");
        return;
    }
    // Refused before anything is written, so no file holds what Users.dat could not load.
    const Ravelin::GuiListItem added = list->GetSelectedItem();
    // Starts from the higher of the row's id and mNextId, then moves past any id that still has
    // files in the folder.
    const std::int32_t id = FreeIdFrom(std::max(added.value, mNextId));
    const char* refusal = nullptr;
    if (std::uint32_t(list->GetCount()) > kMaxPlayers)
        refusal = "there are 1000 players already";
    else if (added.text.size() > kMaxNameLength)
        refusal = "the name is longer than 256 units";
    else if (id == std::numeric_limits<std::int32_t>::max())
        refusal = "no player id is left";
    if (refusal != nullptr) {
        GameLog("Profile: no new player: %s", refusal);
        // Undoes the addition and puts the selection back on the current player, so list and game
        // agree again.
        list->RemoveItem(list->mSelected);
        for (int i = 0; i < list->GetCount(); ++i) {
            Ravelin::GuiListItem item;
            if (list->GetItem(i, item) && item.value == mCurrentId)
                list->SetSelected(i);
        }
        return;
    }

    if (id != added.value) {
        // Files of a player the list has lost hold that id: they stay, and the new player
        // (the list's last item) takes the next free one.
        GameLog("Profile: player id %d is taken by files in the folder; the new player is %d", int(added.value),
            int(id));
        list->RemoveItem(list->mSelected);
        list->AddItem(added.text, id);
        list->SetSelected(list->GetCount() - 1);
    }
    // Cannot overflow, since the largest id was refused above.
    mNextId = id + 1;
    // Only a player who was loaded is saved first: without one (no list, or a list that would
    // not load) the defaults in memory would overwrite player 0's files.
    const bool hadPlayer = gProfileLoaded.exchange(1) != 0;
    if (hadPlayer)
        SaveAll(); // the player before
    // Must follow the save above, which still needs the old player's id to name its files.
    ApplyListSelection();
    SaveUsers();
    // The id was chosen to have no files, so the loads find nothing and set their defaults;
    // SaveAll then writes these out as the new player's first files.
    LoadAll();
    SaveAll();
}

void Profile::DeleteProfile()
{
    Ravelin::GuiList* list = FindPlayerList();
    if (list == nullptr || list->GetCount() == 0)
        return;
    // The reload below would otherwise drop what the current player did since the last save.
    SaveAll();
    if (list->mSelected < 0 || list->mSelected >= list->GetCount())
        list->SetSelected(0);
    // GetFileName works with this id, so from here the file names are those of the player being
    // deleted.
    mCurrentId = list->GetSelectedItem().value;
    if (list->GetCount() < 2)
        return; // the last player stays
    // Covers the five numbered files. Copies kept aside under .bad names remain, and FreeIdFrom
    // passes over their id when a new player is made.
    for (int slot = 1; slot <= 5; ++slot) {
        const std::string path = GetFileName(slot, mCurrentId);
        std::error_code ec;
        if (!path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            RemoveFile(path);
    }
    list->RemoveItem(list->mSelected);
    // The last remaining player is selected; LoadAll below makes that one current and loads its
    // files.
    list->SetSelected(list->GetCount() - 1);
    SaveUsers();
    LoadAll();
}
