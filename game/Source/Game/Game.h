#pragma once
// TEMPORARY stand-in for the level screen. It draws nothing and plays no level: StartLevel only
// replaces the level's save records (a SaveLoadManager and the goals of level n), so that the
// profile can save and continue a level. It reads no level file, builds no level objects, loads
// nothing on a thread and does not become the current screen.
#include "Game/Blank.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"
#include "Log/Assert.h"
#include "util/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>

class Game : public Blank, public Ravelin::Singleton<Game> {
public:
    Game() = default;
    ~Game() override
    {
        mTasks.reset();
        mSaves.reset();
    }

    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}

    // The old records go, then a SaveLoadManager and a LevelTaskInfo of level n are made and
    // the builder (set by tests) registers further records.
    bool StartLevel(std::uint16_t n)
    {
        mTasks.reset();
        mSaves.reset();
        mSaves = std::make_unique<SaveLoadManager>();
        mTasks = std::make_unique<LevelTaskInfo>();
        mTasks->mLevelNumber = n;
        ++mStartCount;
        if (mLevelBuilder)
            mLevelBuilder(n);
        return true;
    }

    std::function<void(std::uint16_t)> mLevelBuilder;
    int mStartCount = 0;

private:
    std::unique_ptr<SaveLoadManager> mSaves;
    std::unique_ptr<LevelTaskInfo> mTasks;
};

inline Game* _GetGame()
{
    Game* game = Game::getSingletonPtr();
    if (game == nullptr)
        GAME_ERROR("Game::mSingleton==NULL");
    return game;
}
