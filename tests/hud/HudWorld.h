#pragma once
// The HUD in a whole game on the headless backend, drawn into a recording device: level 1 from
// its file (a carrot goal of 3, gold 1:30, silver 2:30), the task window, the pause menu with its
// question and options windows, and helpers that read what the HUD drew.
#include "level/LevelWorld.h"

#include "App/InputManager.h"
#include "Entity/Clickable.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"
#include "GUI/GameMenu.h"
#include "GUI/Options.h"
#include "GUI/TaskLevelGui.h"
#include "GUI/YesNoAlertGui.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiContainer.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Script/locale_manager.h"
#include "Sound/Sound.h"

#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace hudtest {

struct ProbeClickable : Clickable {
    void ChangeGui() override { ++changes; }
    void OnGuiEvent() override {}
    int changes = 0;
};

// A drawn quad: its rectangle and the size of its texture (0 x 0 untextured).
struct DrawnQuad {
    float left, top, right, bottom;
    int textureWidth, textureHeight;
    float u0, v0;
};

inline GameWindowMakers HudWindows()
{
    return {
        { GMT_TASK_LEVEL, [](GameGuiManager& m) -> Blank* { return new TaskLevelGui(m); } },
        { GMT_GAME_MENU, [](GameGuiManager& m) -> Blank* { return new GameMenu(m); } },
        { GMT_OPTIONS, [](GameGuiManager& m) -> Blank* { return new Options(m); } },
        { GMT_YES_NO, [](GameGuiManager& m) -> Blank* { return new YesNoAlertGui(m); } },
    };
}

struct HudWorld : ::testing::Test {
    HudWorld() : world(true, HudWindows(), &device)
    {
        texts.Load("strings.xml");
        world.main->GetGameGuiManager()->Load();
        world.main->GetGameGuiManager()->Init();
        started = world.game->StartLevel(1);
        panel = world.game->GetPanel();
        tasks = LevelTaskInfo::getSingletonPtr();
    }

    Ravelin::GuiContainer* Top() const { return panel->mTopPanels.empty() ? nullptr : panel->mTopPanels[0]; }
    // The mouse at (x, y); the left button down this frame when `press`, held when `held`.
    void Mouse(float x, float y, bool press, bool held = false)
    {
        world.input->mPrevLeftButton = held ? 0x80 : 0;
        world.input->mLeftButton = press || held ? 0x80 : 0;
        world.input->mMousePos = Ravelin::Vector2(x, y);
    }
    std::vector<DrawnQuad> Draw()
    {
        device.ClearRecord();
        world.renderer->BeginScene(nullptr);
        panel->Draw();
        world.renderer->EndScene();
        std::vector<DrawnQuad> quads;
        for (const auto& batch : device.batches)
            for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
                DrawnQuad q {};
                q.left = q.top = 1e9f;
                q.right = q.bottom = -1e9f;
                for (std::size_t k = i; k < i + 4; ++k) {
                    q.left = std::min(q.left, batch.vertices[k].x);
                    q.top = std::min(q.top, batch.vertices[k].y);
                    q.right = std::max(q.right, batch.vertices[k].x);
                    q.bottom = std::max(q.bottom, batch.vertices[k].y);
                }
                q.u0 = std::min({ batch.vertices[i].u, batch.vertices[i + 1].u, batch.vertices[i + 2].u, batch.vertices[i + 3].u });
                q.v0 = std::min({ batch.vertices[i].v, batch.vertices[i + 1].v, batch.vertices[i + 2].v, batch.vertices[i + 3].v });
                q.textureWidth = batch.texture != nullptr ? batch.texture->Width() : 0;
                q.textureHeight = batch.texture != nullptr ? batch.texture->Height() : 0;
                quads.push_back(q);
            }
        return quads;
    }
    // The quads drawn from a texture of that size.
    static std::vector<DrawnQuad> Of(const std::vector<DrawnQuad>& quads, int w, int h)
    {
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : quads)
            if (q.textureWidth == w && q.textureHeight == h)
                out.push_back(q);
        return out;
    }
    bool Played(const char* name)
    {
        Ravelin::Sound* sound = world.sounds->Get(name);
        return sound != nullptr && sound->IsPlaying();
    }
    void StopSound(const char* name)
    {
        if (Ravelin::Sound* sound = world.sounds->Get(name))
            sound->Stop();
    }

    testsupport::RecordingDevice device;
    // Made before the world, whose Game screen loads the HUD.
    Ravelin::LocaleManager texts;
    Ravelin::GuiManager gui;
    Ravelin::FontManager fonts;
    leveltest::LevelWorld world;
    bool started = false;
    GamePanel* panel = nullptr;
    LevelTaskInfo* tasks = nullptr;
};

// Texture sizes of the HUD's pictures, as tools/hud draws them.
constexpr int kIconsW = 1210, kIconsH = 560;
constexpr int kGoalIconsW = 196, kGoalIconsH = 112;
constexpr int kDotsW = 24, kDotsH = 12;
constexpr int kTabW = 192, kTabH = 40;
constexpr int kTickW = 24, kTickH = 24;
constexpr int kDividerW = 8, kDividerH = 38;

} // namespace hudtest
