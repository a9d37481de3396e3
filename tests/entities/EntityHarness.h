#pragma once
// What level objects need in a test without a level: the drawing harness with input on the
// headless backend, the save registry, the level's account, the price tables, particles and a
// GUI manager with a fixture font; and entities that record what is asked of them.
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Entity/Entity.h"
#include "GUI/InputLocks.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"
#include "Game/TableCost.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Particle/ParticleManager.h"
#include "Script/locale_manager.h"

#include "support/AssertCatcher.h"
#include "support/DrawHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace entitytest {

// Draws one quad of its own picture per Draw and records the calls it gets.
struct Probe : Entity {
    explicit Probe(EntityType type = ENTITY_MILL, std::vector<std::string>* journal = nullptr)
        : mJournal(journal)
    {
        mType = type;
    }
    ~Probe() override { Note("delete"); }

    using Entity::Load;
    void Load() override { Note("load"); }
    void Init() override
    {
        Entity::Init();
        Note("init");
    }
    bool Update(Ravelin::Real) override
    {
        Note("update");
        return false;
    }
    void Draw() override
    {
        draws.push_back(mDrawCounter);
        Note("draw " + std::to_string(mDrawCounter));
    }
    void ChangeGui() override
    {
        ++changes;
        queueSeen.push_back(GetTaskCount());
    }
    void OnGuiEvent() override {}

    void Note(const std::string& what)
    {
        if (mJournal != nullptr)
            mJournal->push_back(std::to_string(mId) + " " + what);
    }

    std::vector<std::string>* mJournal;
    std::vector<std::uint16_t> draws;
    std::vector<std::uint32_t> queueSeen; // queue length at each ChangeGui
    int changes = 0;
};

struct Harness : testsupport::DrawHarness {
    // With a level, the level owns the save registry and the account, as in the game.
    explicit Harness(bool withLevel = false) : DrawHarness("entities", true)
    {
        SetInputLocks(0);
        timer = std::make_unique<Ravelin::TimerManager>();
        locale = std::make_unique<Ravelin::LocaleManager>();
        input = std::make_unique<Ravelin::InputManager>(nullptr);
        gui = std::make_unique<Ravelin::GuiManager>();
        fonts = std::make_unique<Ravelin::FontManager>();
        particles = std::make_unique<Ravelin::ParticleManager>();
        gameParticles = std::make_unique<GameParticleManager>();
        costs = std::make_unique<TableCost>();
        if (withLevel) {
            level = std::make_unique<Level>();
            saves = level->mSaveLoad;
            info = level->mTaskInfo;
        } else {
            ownSaves = std::make_unique<SaveLoadManager>();
            ownInfo = std::make_unique<LevelTaskInfo>();
            saves = ownSaves.get();
            info = ownInfo.get();
        }
        logLines.lines.clear();
    }
    ~Harness() override
    {
        SetInputLocks(0);
        level.reset();
        ownInfo.reset();
        ownSaves.reset();
        costs.reset();
        gameParticles.reset();
        particles.reset();
        fonts.reset();
        gui.reset();
        input.reset();
        locale.reset();
        timer.reset();
    }

    // The mouse at a window pixel (the window is the 1024 x 768 space), the left button held or
    // not, with the previous frame's button as given.
    void Mouse(int x, int y, bool held, bool heldBefore = false)
    {
        input->mMousePos = Ravelin::Vector2(Ravelin::Real(x), Ravelin::Real(y));
        input->mPrevLeftButton = heldBefore ? 0x80 : 0;
        input->mLeftButton = held ? 0x80 : 0;
    }
    void Press(int x, int y) { Mouse(x, y, true, false); }

    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::LocaleManager> locale;
    std::unique_ptr<Ravelin::InputManager> input;
    std::unique_ptr<Ravelin::GuiManager> gui;
    std::unique_ptr<Ravelin::FontManager> fonts;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<GameParticleManager> gameParticles;
    std::unique_ptr<TableCost> costs;
    std::unique_ptr<SaveLoadManager> ownSaves;
    std::unique_ptr<LevelTaskInfo> ownInfo;
    std::unique_ptr<Level> level;
    SaveLoadManager* saves = nullptr;
    LevelTaskInfo* info = nullptr;
};

// A drawn quad: top-left corner, size, texture coordinates of its left and right edge (swapped
// when mirrored), blend and colour.
struct Quad {
    float x, y, w, h;
    float uLeft, uRight;
    platform::Blend blend;
    std::uint32_t colour;
};

inline std::vector<Quad> DrawnQuads(const testsupport::RecordingDevice& device)
{
    std::vector<Quad> quads;
    for (const auto& b : device.batches) {
        for (std::size_t i = 0; i + 3 < b.vertices.size(); i += 4) {
            // Sprite vertices: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
            const platform::Vertex* v = &b.vertices[i];
            const float left = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
            const float top = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
            const float right = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
            const float bottom = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
            quads.push_back(Quad{left, top, right - left, bottom - top, v[3].u, v[2].u, b.blend, v[0].colour});
        }
    }
    return quads;
}

} // namespace entitytest
