#pragma once
#include "Game/SaveLoad.h"
#include "Game/TableCost.h"
#include "Util/Types.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>
#include <vector>

// The goals and running account of the level being played; one per level.
class LevelTaskInfo : public Saveable, public Ravelin::Singleton<LevelTaskInfo> {
public:
    // One goal; remaining 0 means met.
    struct Obj {
        GoodsType code = 0;
        std::int32_t target = 0;
        std::int32_t remaining = 0;
    };

    // Registers with the level's SaveLoadManager, which must exist already.
    LevelTaskInfo();
    ~LevelTaskInfo() override;

    void Clear();
    void AddTask(std::int32_t count, GoodsType code);
    // Money goal first, then goods goals by ascending code.
    static bool CompareTasks(const Obj* a, const Obj* b);
    // amount -1: one item of the goods was sold; otherwise the new amount (money for code 125).
    void Report(std::int32_t amount, GoodsType code);
    // False, with nothing changed, when the money would fall below 0. The sum is taken in 64 bits
    // and held at the largest 32-bit amount.
    bool AddMoney(std::int32_t amount);

    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    std::int32_t GetMoney() const { return mMoney; }
    bool IsAllDone() const { return mAllDone != 0; }

    std::uint16_t mLevelNumber = 0; // 1-based
    Ravelin::SafeVector<Obj*> mTasks; // owned
    std::vector<std::uint8_t> mBuyerTypes;
    std::uint8_t mGoldMinutes = 0;
    std::uint8_t mGoldSeconds = 0;
    std::uint8_t mSilverMinutes = 0;
    std::uint8_t mSilverSeconds = 0;
    std::int32_t mMoney = 0;
    Ravelin::Real mElapsedTime = 0;
    std::uint8_t mAllDone = 0;
    std::int32_t mBackgroundType = 0;
};

LevelTaskInfo* _GetLevelTaskInfo();
