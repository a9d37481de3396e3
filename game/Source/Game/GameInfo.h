#pragma once
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>
#include <string>

// Number of levels; every per-level table has this many rows, index = level number - 1.
constexpr int kLevelCount = 67;
// The reached level stops here: winning the last level does not raise it further.
constexpr std::uint16_t kMaxReachedLevel = 66;

// A level's result; higher is better. An enum, not a plain int, so that the argument order of
// SetLevelPass cannot be swapped unnoticed.
enum LevelPassType : std::int32_t {
    LEVEL_PASS_NONE = -1,
    LEVEL_PASS_NORMAL = 0,
    LEVEL_PASS_SILVER = 1,
    LEVEL_PASS_GOLD = 2,
};

// One row of the best-time table shared by all players.
struct TimeScoreItem {
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;
    std::u16string name;

    std::uint64_t TotalSeconds() const { return std::uint64_t(minutes) * 60 + seconds; }
};

extern Ravelin::SafeVector<TimeScoreItem> gTimeScoreTable;

// Replaces the best-time table with the built-in rows (empty names).
void FillTimeScoreTable();

// The current player's progress over the whole game.
class GameInfo : public Ravelin::Singleton<GameInfo> {
public:
    GameInfo();
    ~GameInfo() override;

    std::uint16_t GetReachedLevel() const { return mReachedLevel; }
    // Capped at the last reachable level.
    void SetReachedLevel(std::uint16_t level);

    std::int32_t GetMoney() const { return mMoney; }
    void SetMoney(std::int32_t money) { mMoney = money < 0 ? 0 : money; }
    // Map-shop money never goes below 0 and saturates at the top.
    void AddMoney(std::int32_t amount);

    const std::u16string& GetPlayerName() const { return mPlayerName; }
    void SetPlayerName(const std::u16string& name) { mPlayerName = name; }

    // Stores the result when it is better than the stored one; an index outside 0..66 asserts.
    void SetLevelPass(LevelPassType type, int index);
    LevelPassType GetLevelPass(int index) const;
    // Every result back to "not won" (before a player is loaded).
    void ResetLevelPasses();

    // Takes the row only when strictly faster; then achievement 9 advances. Out of range: nothing.
    void SetBestTime(int index, std::uint32_t minutes, std::uint32_t seconds, const std::u16string& name);
    TimeScoreItem GetBestTime(int index) const;

    std::uint16_t mReachedLevel = 0;
    std::int32_t mMoney = 0;
    Ravelin::SafeVector<LevelPassType> mLevelPass;
    std::u16string mPlayerName;
};

GameInfo* _GetGameInfo();
