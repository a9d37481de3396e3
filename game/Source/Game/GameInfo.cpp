/*
 * Holds the current player's reached level, money and level results, and the best-time table that
 * lies outside the player object. Setters keep values in range, and results and times only change
 * for the better. FillTimeScoreTable must have run before best times are used: with an empty table
 * SetBestTime ignores every index and GetBestTime reports an error.
 */
#include "Game/GameInfo.h"

#include "Game/AchievementSystem.h"

#include <algorithm>
#include <limits>

Ravelin::SafeVector<TimeScoreItem> gTimeScoreTable;

namespace {

struct DefaultTime {
    std::uint32_t minutes;
    std::uint32_t seconds;
};

constexpr DefaultTime kDefaultTimes[] = {
    {0, 49}, {1, 50}, {2, 0}, {2, 40}, {3, 3}, {3, 20}, {3, 55}, {5, 0}, {4, 50}, {4, 50},
    {5, 5}, {5, 2}, {6, 32}, {5, 1}, {5, 46}, {4, 47}, {5, 19}, {4, 25}, {4, 34}, {5, 32},
    {5, 10}, {5, 17}, {5, 41}, {4, 43}, {5, 12}, {4, 47}, {5, 33}, {5, 28}, {5, 45}, {4, 50},
    {5, 30}, {4, 35}, {3, 44}, {5, 37}, {5, 41}, {5, 46}, {4, 41}, {6, 13}, {5, 53}, {5, 25},
    {6, 6}, {5, 11}, {5, 3}, {5, 41}, {4, 55}, {5, 30}, {6, 15}, {5, 18}, {6, 32}, {6, 5},
    {6, 31}, {6, 12}, {6, 45}, {6, 58}, {5, 53}, {7, 40}, {6, 41}, {7, 45}, {5, 51}, {7, 30},
    {6, 5}, {6, 54}, {7, 2}, {7, 15}, {8, 4}, {8, 44}, {8, 36},
};
// Stops the build when a level is added or removed without its default time.
static_assert(std::size(kDefaultTimes) == kLevelCount);

// Achievement advanced by a better best time.
constexpr std::uint32_t kBestTimeAchievement = 9;

bool ValidIndex(int index)
{
    return index >= 0 && index < kLevelCount;
}

} // namespace

void FillTimeScoreTable()
{
    // Cleared first, so a second call restores the 67 rows instead of appending 67 more.
    gTimeScoreTable.clear();
    for (const DefaultTime& time : kDefaultTimes) {
        TimeScoreItem item;
        item.minutes = time.minutes;
        item.seconds = time.seconds;
        gTimeScoreTable.push_back(item);
    }
}

GameInfo::GameInfo() : mLevelPass("mLevelPass")
{
    mLevelPass.assign(kLevelCount, LEVEL_PASS_NONE);
}

GameInfo::~GameInfo() = default;

GameInfo* _GetGameInfo()
{
    GameInfo* info = GameInfo::getSingletonPtr();
    if (info == nullptr)
        GAME_ERROR("GameInfo::mSingleton==NULL");
    return info;
}

void GameInfo::SetReachedLevel(std::uint16_t level)
{
    mReachedLevel = std::min(level, kMaxReachedLevel);
}

void GameInfo::AddMoney(std::int32_t amount)
{
    // Summed in 64 bits so that it cannot overflow before the clamp: 2,000,000,000 + 500,000,000
    // ends at 2,147,483,647, and 100 - 300 ends at 0.
    std::int64_t sum = std::int64_t(mMoney) + amount;
    mMoney = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

void GameInfo::SetLevelPass(LevelPassType type, int index)
{
    if (!ValidIndex(index)) {
        GAME_ERROR("Trying to set wrong level");
        return;
    }
    // Relies on the enum values rising with quality: silver (1) never replaces gold (2). Lowering
    // a result takes ResetLevelPasses.
    if (type > mLevelPass[static_cast<unsigned>(index)])
        mLevelPass[static_cast<unsigned>(index)] = type;
}

LevelPassType GameInfo::GetLevelPass(int index) const
{
    if (!ValidIndex(index)) {
        GAME_ERROR("Trying to get wrong level num.");
        return LEVEL_PASS_NONE;
    }
    return mLevelPass[static_cast<unsigned>(index)];
}

void GameInfo::ResetLevelPasses()
{
    mLevelPass.assign(kLevelCount, LEVEL_PASS_NONE);
}

void GameInfo::SetBestTime(int index, std::uint32_t minutes, std::uint32_t seconds, const std::u16string& name)
{
    // Checked against the table's real size, not kLevelCount, because the table may not be filled
    // yet.
    if (index < 0 || static_cast<std::size_t>(index) >= gTimeScoreTable.size())
        return;
    TimeScoreItem& row = gTimeScoreTable[static_cast<unsigned>(index)];
    // Compares whole seconds. Against a stored 1:50 (110), 1:49 (109) is taken, while 1:50 and
    // 1:55 are not, so a tie keeps the earlier holder.
    if (std::uint64_t(minutes) * 60 + seconds >= row.TotalSeconds())
        return;
    row.minutes = minutes;
    row.seconds = seconds;
    row.name = name;
    _GetAchievementSystem()->AddProgress(kBestTimeAchievement, 1);
}

TimeScoreItem GameInfo::GetBestTime(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= gTimeScoreTable.size()) {
        GAME_ERROR("Trying to set wrong level");
        return TimeScoreItem();
    }
    return gTimeScoreTable[static_cast<unsigned>(index)];
}
