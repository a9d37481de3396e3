#pragma once
// The level being played: the "Level" child of the Game screen. It owns the level's goals and
// money, the registry of saved objects and, as a container, the level's children; it keeps
// the clickable objects, hit-tests them every frame, routes clicks, runs the level clock and,
// a second after the last goal is met, opens the level statistics window.
#include "Game/Blank.h"
#include "Game/BlankContainer.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include "Game/TableCost.h"

#include <cstdint>
#include <map>
#include <string>

class Clickable;
class EntityManager;
class LevelTaskInfo;
class PersManager;
class SaveLoadManager;

// What the level loading thread reports its progress to: the level loading screen, or a test.
class LevelLoadProgress {
public:
    virtual ~LevelLoadProgress() = default;
    virtual void DrawProgress(Ravelin::Real p) = 0;
};

class Level : public Blank, public BlankContainer, public Ravelin::Singleton<Level> {
public:
    // The statistics window opens once the goals have been met for longer than this.
    static constexpr Ravelin::Real kEndDelay = 1.0f;

    Level();
    ~Level() override;

    // The children load and initialise through the container.
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // Builds the level's children and objects for level n (1-based) from lev%02d.lev. A file
    // that is missing or would not build is refused before anything is created: one log line
    // "<file>: <text> (byte <offset>)", false, and the level stays empty.
    bool Load(std::uint16_t number);
    // The children's Load on the level loading thread, behind the level loading screen.
    void LoadAll() override;
    // The children's Init, the hit-test order, the clock from 0.
    void Prepare();

    void AddClickable(Clickable* object);
    // Null unless the object is one of the level's clickables.
    void SetSelected(Clickable* object);
    Clickable* GetSelected() const { return mSelected; }
    const Ravelin::SafeVector<Clickable*>& GetClickables() const { return mClickables; }

    // Drawn by the Game screen above its particles: the entities' overlays, then the
    // characters' thought bubbles.
    void DrawOverlays();
    // Empties the floating money labels.
    void DeleteMoneyLabels();

    // The hit-test order of Prepare: the others by the top of their hit rectangle (equal tops
    // keep the order they were added in), then the storehouse (type 10), then the rope (type 1).
    // The rope's columns are the field's tiles and its boards are drawn first of the entities,
    // so every object drawn in front of a ladder takes the click before the ladder does.
    static void SortClickables(Ravelin::SafeVector<Clickable*>& list);

    Ravelin::SafeVector<Clickable*> mClickables { "" };
    Clickable* mSelected = nullptr;
    SaveLoadManager* mSaveLoad = nullptr;
    LevelTaskInfo* mTaskInfo = nullptr;
    EntityManager* mEntities = nullptr;        // a child, owned through the container
    PersManager* mPers = nullptr;              // a child, owned through the container
    Ravelin::Real mEndTimer = 0;
    // Set when the end fired: the statistics window is asked for once per level.
    std::uint8_t mEndFired = 0;
};

Level* _GetLevel();

// The level loading thread's work: the loader's hold on the device, then every child's Load
// in insertion order with the progress 0, 0.02, + 1/n after each child, and 1.0.
void LevelLoadSequence(Level& level, LevelLoadProgress& progress);
// The level loading thread's procedure: LevelLoadSequence behind a new level loading screen.
int LevelLoadThread(Level* level);
