/*
 * Keeps the achievements, their progress and the prize total, and stores them in a player's file.
 * LoadData fills the map from a Lua table, AddProgress moves an entry towards its goal, and Write
 * and LoadFile turn the state into bytes and back. Definitions must be loaded before a progress
 * file, since saved records are applied only to ids already in the map. The system owns the map's
 * entries, so pointers handed out by Find last until it is destroyed.
 */
#include "Game/AchievementSystem.h"

#include "Game/GameLog.h"
#include "Game/SaveFile.h"
#include "GUI/GameGuiManager.h"
#include "Main/Main.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kDefinitionFile = "AchievementGui.lua";

} // namespace

void AchievementData::Read(const Ravelin::LuaObject& table)
{
    Ravelin::ReadString(table, "Header", mHeader);
    Ravelin::ReadString(table, "Description", mDescription);
    Ravelin::ReadInteger(table, "Prize", mPrize);
    Ravelin::ReadInteger(table, "MaxProgress", mMaxProgress); // a negative goal counts as 0
}

AchievementSystem::AchievementSystem() = default;

AchievementSystem::~AchievementSystem()
{
    DeleteAll();
}

// Reports a missing system but does not create one, so the result can still be null.
AchievementSystem* _GetAchievementSystem()
{
    AchievementSystem* system = AchievementSystem::getSingletonPtr();
    if (system == nullptr)
        GAME_ERROR("AchievementSystem::mSingleton==NULL");
    return system;
}

void AchievementSystem::DeleteAll()
{
    for (auto& [id, data] : mAchievements)
        delete data;
    mAchievements.clear();
}

void AchievementSystem::LoadData()
{
    Ravelin::LuaScript script;
    // A true result means the script failed. Reading goes on regardless, as globals set before the
    // error remain usable.
    if (script.DoFile(kDefinitionFile))
        GameLog("%s has an error; the achievements defined before it are used", kDefinitionFile);
    Ravelin::LuaObject list = script.GetGlobal("AchievementsData");
    if (!list.IsTable()) {
        GameLog("%s: AchievementsData is not a table, no achievements", kDefinitionFile);
        return;
    }
    Ravelin::ForEachTable(list, [this](Ravelin::LuaObject& entry) {
        AchievementData data;
        data.Read(entry);
        // Read as 64 bits so that the range can be checked before narrowing: 4294967296 is skipped
        // here, where a direct cast would turn it into id 0.
        std::int64_t id = -1;
        if (!Ravelin::ReadInteger(entry, "Id", id))
            return; // no numeric id: not an achievement
        if (id < 0 || id > std::numeric_limits<std::uint32_t>::max()) {
            GameLog("%s: achievement id %lld skipped", kDefinitionFile, static_cast<long long>(id));
            return;
        }
        if (!AddDefinition(static_cast<std::uint32_t>(id), data))
            GameLog("%s: achievement %u defined twice, the first is kept", kDefinitionFile, static_cast<unsigned>(id));
    });
}

bool AchievementSystem::AddDefinition(std::uint32_t id, const AchievementData& data)
{
    if (mAchievements.count(id) != 0)
        return false;
    // Stores a copy, so the caller's data may be a local.
    mAchievements[id] = new AchievementData(data);
    return true;
}

bool AchievementSystem::AddProgress(std::uint32_t id, std::int32_t amount)
{
    AchievementData* data = Find(id);
    // A completed achievement takes no more progress, which keeps its prize from being added
    // twice.
    if (data == nullptr || data->IsComplete())
        return false;
    // The sum is made in 64 bits so it cannot wrap. With 90 of 100 done, an amount of 25 gives
    // 115, which is not below the goal, and the progress is then set to exactly 100. A goal of 0
    // completes on the first call, even with amount 0.
    std::uint64_t progress = std::uint64_t(data->mProgress) + std::uint64_t(std::max<std::int32_t>(amount, 0));
    data->mProgress = static_cast<std::uint32_t>(std::min<std::uint64_t>(progress, std::numeric_limits<std::uint32_t>::max()));
    if (data->mProgress < data->mMaxProgress)
        return false;
    data->mProgress = data->mMaxProgress;
    // Clearing kRewarded marks the completion as not yet shown by the reward pop-up; kMenuShown is
    // left as it was.
    data->mFlags = (data->mFlags | AchievementData::kComplete) & ~AchievementData::kRewarded;
    std::int64_t total = std::int64_t(mPrizeTotal) + data->mPrize;
    // The total stops at the 32-bit limits instead of wrapping; a negative prize lowers it.
    mPrizeTotal = static_cast<std::int32_t>(std::clamp<std::int64_t>(total,
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    ++mCompletedSinceReset;
    mNewCompletion = 1;
    return true;
}

AchievementData* AchievementSystem::Find(std::uint32_t id)
{
    auto it = mAchievements.find(id);
    return it == mAchievements.end() ? nullptr : it->second;
}

// Drops just the completion bit; progress, the other flags and the prize total stay.
void AchievementSystem::ClearCompleted()
{
    for (auto& [id, data] : mAchievements)
        data->mFlags &= ~AchievementData::kComplete;
}

// Definitions stay in place, and mNewCompletion and mCompletedSinceReset keep their values.
void AchievementSystem::ResetProgress()
{
    for (auto& [id, data] : mAchievements) {
        data->mProgress = 0;
        data->mFlags = 0;
    }
    mPrizeTotal = 0;
}

bool AchievementSystem::Save(const std::string& path) const
{
    std::string ignored;
    return Save(path, ignored);
}

bool AchievementSystem::Save(const std::string& path, std::string& error) const
{
    SaveWriter file;
    Write(file);
    return file.WriteFile(path, error);
}

// The order and widths must match what LoadFile reads; a change to either needs a new
// kSaveVersion, or old files would be misread. Entries go out in ascending id order, as the map
// keeps them.
void AchievementSystem::Write(SaveWriter& file) const
{
    file.WriteU32(kSaveVersion);
    file.WriteI32(mPrizeTotal);
    file.WriteU32(static_cast<std::uint32_t>(mAchievements.size()));
    for (const auto& [id, data] : mAchievements) {
        file.WriteU32(id);
        file.WriteU32(data->mProgress);
        file.WriteU32(data->mFlags);
    }
}

bool AchievementSystem::Load(const std::string& path)
{
    std::string reason;
    return LoadFile(path, reason) == LoadResult::Loaded;
}

AchievementSystem::LoadResult AchievementSystem::LoadFile(const std::string& path, std::string& reason)
{
    reason.clear();
    // The completion flags go before the reward window's Init, so that Init finds no achievement
    // of the previous player marked complete. All this happens before the path is looked at, so a
    // failed load also leaves a fresh state.
    ClearCompleted();
    // The reward window forgets what it was about to show of the player before.
    if (Main* main = Main::getSingletonPtr(); main != nullptr && main->GetGameGuiManager() != nullptr)
        if (Blank* rewards = main->GetGameGuiManager()->Get(GMT_REWARD))
            rewards->Init();
    ResetProgress();

    if (path.empty())
        return LoadResult::Missing;
    SaveReader file;
    switch (file.Open(path, reason)) {
    case SaveReader::FileStatus::Read:
        break;
    case SaveReader::FileStatus::Missing:
        return LoadResult::Missing;
    case SaveReader::FileStatus::Unreadable:
        GameLog("Achievements file %s cannot be read (%s)", path.c_str(), reason.c_str());
        // Reported as Missing rather than Damaged, though the reason is still filled in for the
        // caller.
        return LoadResult::Missing;
    case SaveReader::FileStatus::TooLarge:
        reason = "larger than 16 MiB";
        return LoadResult::Damaged;
    }
    const std::uint32_t version = file.ReadU32();
    // A failed read is tested together with the version, as the value is meaningless if the header
    // was cut.
    if (file.Failed() || version != kSaveVersion) {
        GameLog("Wrong vesrion");
        reason = file.Failed() ? "cut in its header" : "version " + std::to_string(version);
        return LoadResult::Damaged;
    }
    // Held in a local until the records are through, so the early return below leaves the total at
    // 0.
    const std::int32_t prizeTotal = file.ReadI32();
    // Three 32-bit values per record: id, progress and flags.
    constexpr std::size_t kRecordSize = 12;
    const std::uint32_t count = file.ReadCount(kRecordSize);
    if (file.Failed()) {
        GameLog("Achievements file %s is cut short", path.c_str());
        reason = "records cut";
        return LoadResult::Damaged;
    }
    // A different count is only logged. With 30 definitions and 28 matching records, the other two
    // simply stay at zero.
    if (count != mAchievements.size()) {
        GameLog("несоответствие размеров массивов mAchievementsData (%u) и загружаемого (%u)",
            static_cast<unsigned>(mAchievements.size()), static_cast<unsigned>(count));
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = file.ReadU32();
        std::uint32_t progress = file.ReadU32();
        std::uint32_t flags = file.ReadU32();
        AchievementData* data = Find(id);
        if (data == nullptr) {
            GameLog("load not found mAchievementsData[%u]", static_cast<unsigned>(id));
            // The record's three values have already been read, so skipping it keeps the reader
            // lined up with the next one.
            continue;
        }
        // Taken as saved, without a check against the present goal: 80 saved with a goal since
        // lowered to 50 stays incomplete until the next AddProgress call.
        data->mProgress = progress;
        data->mFlags = flags;
    }
    // The saved total is used rather than a sum over completed entries, so changed prizes do not
    // alter what was already earned.
    mPrizeTotal = prizeTotal;
    return LoadResult::Loaded;
}
