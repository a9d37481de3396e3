#pragma once
// A level on its own: log, files, renderer and input on the headless backend, the HUD, and
// probes that record what the level asks of its clickables and children.
#include "App/InputManager.h"
#include "Entity/Clickable.h"
#include "GUI/InputLocks.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"

#include "support/DrawHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace leveltest {

struct ProbeClickable : Clickable {
    ProbeClickable(std::uint8_t type, const Ravelin::Rect& rect)
    {
        mType = type;
        mRect = rect;
    }
    void ChangeGui() override { ++changes; }
    void OnGuiEvent() override { ++guiEvents; }
    int changes = 0;
    int guiEvents = 0;
};

struct ProbeChild : Blank {
    explicit ProbeChild(std::vector<std::string>* calls_ = nullptr, std::string name_ = "") : calls(calls_), name(std::move(name_)) {}
    void Load() override
    {
        if (calls != nullptr)
            calls->push_back(name);
    }
    void Init() override {}
    bool Update(Ravelin::Real) override
    {
        ++updates;
        return true;
    }
    void Draw() override {}
    std::vector<std::string>* calls;
    std::string name;
    int updates = 0;
};

struct LevelHarness : ::testing::Test {
    LevelHarness() : harness("level", true)
    {
        input = std::make_unique<Ravelin::InputManager>(nullptr);
        panel = std::make_unique<GamePanel>();
        level = std::make_unique<Level>();
        SetInputLocks(0);
    }
    ~LevelHarness() override
    {
        level.reset();
        panel.reset();
        input.reset();
        SetInputLocks(0);
    }

    ProbeClickable* AddProbe(std::uint8_t type, const Ravelin::Rect& rect)
    {
        probes.push_back(std::make_unique<ProbeClickable>(type, rect));
        level->AddClickable(probes.back().get());
        return probes.back().get();
    }
    // One frame with the mouse at (x, y): pressed this frame when `press`.
    bool Frame(float x, float y, bool press = false, float eltime = 0.1f)
    {
        input->mPrevLeftButton = input->mLeftButton;
        input->mLeftButton = press ? 0x80 : 0;
        input->mMousePos = Ravelin::Vector2(x, y);
        return level->Update(eltime);
    }
    // Press on one frame, release on the next.
    void Click(float x, float y)
    {
        Frame(x, y, true);
        Frame(x, y, false);
    }

    testsupport::DrawHarness harness;
    std::unique_ptr<Ravelin::InputManager> input;
    std::unique_ptr<GamePanel> panel;
    std::unique_ptr<Level> level;
    std::vector<std::unique_ptr<ProbeClickable>> probes;
};

} // namespace leveltest
