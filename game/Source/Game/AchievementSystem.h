#pragma once
#include "util/Singleton.h"

#include <cstdint>
#include <map>
#include <string>

namespace Ravelin {
class LuaObject;
}
class SaveWriter;

// One achievement. Header and description are text keys of the localised table.
struct AchievementData {
    // Flag bits, saved whole with the progress.
    static constexpr std::uint32_t kComplete = 1u << 0;
    static constexpr std::uint32_t kRewarded = 1u << 1;   // the reward pop-up has shown it
    static constexpr std::uint32_t kMenuShown = 1u << 2;  // the main menu has shown it

    std::string mHeader;
    std::string mDescription;
    std::int32_t mPrize = 0;
    std::uint32_t mProgress = 0;
    std::uint32_t mMaxProgress = 0;
    std::uint32_t mFlags = 0;

    // "Header", "Description", "Prize" and "MaxProgress" of one definition table.
    void Read(const Ravelin::LuaObject& table);

    std::string GetHeader() const { return mHeader; }
    std::string GetDescription() const { return mDescription; }
    bool IsComplete() const { return (mFlags & kComplete) != 0; }
};

class AchievementSystem : public Ravelin::Singleton<AchievementSystem> {
public:
    // Version number at the head of the progress file.
    static constexpr std::uint32_t kSaveVersion = 877;

    AchievementSystem();
    ~AchievementSystem() override;

    // Reads the definitions of AchievementGui.lua ("AchievementsData"); the file is required.
    void LoadData();
    // Adds a definition; an id already defined keeps its first one (false).
    bool AddDefinition(std::uint32_t id, const AchievementData& data);

    // True when this call completed the achievement. A negative amount counts as 0.
    bool AddProgress(std::uint32_t id, std::int32_t amount);
    AchievementData* Find(std::uint32_t id);
    void ClearCompleted();
    // Progress and flags back to 0, prize total too.
    void ResetProgress();

    bool Save(const std::string& path) const;
    bool Save(const std::string& path, std::string& error) const;
    // The file's bytes, as Save writes them.
    void Write(SaveWriter& file) const;

    enum class LoadResult { Loaded, Missing, Damaged };
    // Every achievement starts from nothing (the reward window, when there is one, is
    // initialised first); then the file's progress is applied. Missing: no file (an empty path
    // too), or one that cannot be read. Damaged (the reason is given): of another version,
    // cut inside its records or too large; nothing of it stays applied. Records are matched
    // by id, so adding or dropping a definition keeps the player's other progress.
    LoadResult LoadFile(const std::string& path, std::string& reason);
    // LoadFile, as a plain answer: true when loaded.
    bool Load(const std::string& path);

    const std::map<std::uint32_t, AchievementData*>& GetAchievements() const { return mAchievements; }
    std::int32_t GetPrizeTotal() const { return mPrizeTotal; }

    std::map<std::uint32_t, AchievementData*> mAchievements; // owned
    std::int32_t mPrizeTotal = 0;
    std::uint8_t mNewCompletion = 0;      // cleared by the reward window
    std::int32_t mCompletedSinceReset = 0; // read by the level statistics

private:
    void DeleteAll();
};

AchievementSystem* _GetAchievementSystem();
