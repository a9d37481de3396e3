#pragma once
// The map shop and the map hints over the whole engine on the headless backend with the demo data
// (texts, fonts, the GUI manager, every hint file), drawn into a recording device.
#include "level/LevelWorld.h"

#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Map/Map.h"
#include "Map/MapHints.h"
#include "Map/MapShopGui.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Util/AniMeshContainer.h"
#include "MapSettings.h"
#include "Script/locale_manager.h"
#include "Util/HintManager.h"

#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mapshoptest {

// Levels 1..6: level 3 (index 2) needs the gardener's first level, level 6 (index 5) that and
// the rope.
inline MapSettings SixLevels()
{
    MapSettings settings;
    for (int i = 0; i < 6; ++i) {
        MapSettingItem item;
        if (i == 2 || i == 5)
            item.shopItems.push_back(MapShopUpgrade { 132, 1 });
        if (i == 5)
            item.shopItems.push_back(MapShopUpgrade { 1, 0 });
        settings.mItems.push_back(item);
    }
    return settings;
}

struct ShopWorld : ::testing::Test {
    // The reward pop-up is the one window the shop looks at.
    static GameWindowMakers Windows()
    {
        return { { GMT_REWARD, [](GameGuiManager&) -> Blank* { return new leveltest::EmptyScreen(); } } };
    }

    ShopWorld() : world(true, Windows(), &device)
    {
        texts.Load("strings.xml");
        world.main->mHintManager->LoadAll();
        settings.Load();
        shop = std::make_unique<MapShopGui>();
        shop->mSettings = &settings;
        shop->Load();
        shop->Init();
        // The map is the current screen while the shop is open.
        world.main->SetCurrent(SCREEN_MAP);
        info = GameInfo::getSingletonPtr();
        table = TableCost::getSingletonPtr();
    }
    ~ShopWorld() override
    {
        world.main->mTutorial->Clear();
        shop.reset();
    }

    CostEntry& Record(std::uint8_t code) { return *table->FindCost(code); }
    MapShopItem& Slot(int code) { return *shop->mItems[std::size_t(MapShopGui::IdToIndex(code))]; }
    Ravelin::GuiButton* Button(int code)
    {
        return dynamic_cast<Ravelin::GuiButton*>(shop->mGui->GetElement("button" + std::to_string(MapShopGui::IdToIndex(code))));
    }
    void Mouse(float x, float y)
    {
        world.input->mMousePos = Ravelin::Vector2(x, y);
        world.input->mLeftButton = 0;
        world.input->mPrevLeftButton = 0;
    }
    // A click of the element as the GUI queues it.
    void Click(const std::string& name)
    {
        gui.RemoveMessage();
        gui.SetMessages(shop->mGui->GetElement(name));
    }
    std::size_t DrawCount()
    {
        device.ClearRecord();
        world.renderer->BeginScene(nullptr);
        shop->Draw();
        world.renderer->EndScene();
        std::size_t quads = 0;
        for (const auto& batch : device.batches)
            quads += batch.vertices.size() / 4;
        return quads;
    }

    testsupport::RecordingDevice device;
    Ravelin::LocaleManager texts;
    Ravelin::GuiManager gui;
    Ravelin::FontManager fonts;
    leveltest::LevelWorld world;
    MapSettings settings;
    std::unique_ptr<MapShopGui> shop;
    GameInfo* info = nullptr;
    TableCost* table = nullptr;
};

} // namespace mapshoptest
