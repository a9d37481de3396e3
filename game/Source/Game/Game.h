#pragma once
// The Game screen: the play scene of a level. Its children are the current Level and the HUD;
// it owns the characters' animation sets and the game's particle effects. No time passes while
// a window holds all input, and nothing of the level moves while the storehouse window is open.
#include "Game/Blank.h"
#include "Game/BlankContainer.h"
#include "util/Singleton.h"

#include <cstdint>
#include <functional>

class GamePanel;
class GameParticleManager;
class Level;
class PersAnimationManager;

class Game : public Blank, public BlankContainer, public Ravelin::Singleton<Game> {
public:
    Game();
    ~Game() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // Builds, loads and prepares level n, plays its music and makes the Game screen current.
    // False when the level's file would not build: the empty level is deleted (no level is
    // left), no music plays and the map is current.
    bool StartLevel(std::uint16_t n);
    void ExitToMap();
    // Books the level just won: reached level, achievements, the cup.
    void OpenNextLevel();

    Level* GetLevel() const { return mLevel; }
    GamePanel* GetPanel() const { return mPanel; }

    // Runs after the level's own building with its number; tests register further saved
    // objects of the level with it. Null in the game.
    std::function<void(std::uint16_t)> mLevelBuilder;

    // The level whose file last failed to build, 0 when the last start built; the map shows
    // it until its next click, which clears it.
    std::uint16_t mLoadErrorLevel = 0;

    Level* mLevel = nullptr;     // the child "Level"
    GamePanel* mPanel = nullptr; // the child "GamePanel"
    PersAnimationManager* mPersAnimations = nullptr;
    GameParticleManager* mParticles = nullptr;
};

Game* _GetGame();

// The level clock in whole seconds, truncated; one that is not finite or below 0 counts as 0.
std::uint32_t LevelClockSeconds(float clock);
// The cup of a level won after `clock` seconds against its gold and silver times: gold 2,
// silver 1, else 0. The clock is truncated; one that is not finite or below 0 counts as 0.
std::int32_t LevelCup(float clock, unsigned goldMinutes, unsigned goldSeconds, unsigned silverMinutes,
                      unsigned silverSeconds);
// The music of level n: "Track" + ((n mod 3) + 1).
const char* LevelTrackName(std::uint16_t n);
