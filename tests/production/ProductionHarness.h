/*
 * Builds a small playable level in memory and lets a test move it on by hand. The free functions
 * produce the text of the mesh fixtures, and World writes them out, loads the panel and sets up
 * the managers, all in its constructor. A test then places buildings with Add and Store, calls
 * Start once, and advances time with Step, Run or RunUntil. Click passes a panel control to a
 * building as a GUI message, and Count looks for results in the harness's log.
 */
#pragma once
// A level with production buildings built on small fixture files of their own (every kind's
// stages, construction and .lua, the shared building files and a HUD panel.gui with the
// building's and the worker's controls), the game's fonts and effects, a field of two floors
// joined by a ladder at column 10, and the workers (the boys and the stand-in fairies).
#include "support/CodeLevel.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBoy.h"
#include "Util/FrameSequences.h"
#include "Util/SkeletonManager.h"

#include "entities/EntityHarness.h"
#include "support/ProgramRun.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace prodtest {

// One step is a sixtieth of a second. The two rows below are the floors' rows in the field, where
// the upper floor has the smaller number.
constexpr float kStep = 1.0f / 60;
constexpr int kUpper = 13;
constexpr int kLower = 20;

// One stage mesh: a 64 x 24 quad at (x, y) of the picture with two key frames `length` apart.
inline std::string MeshTable(const std::string& name, int x, int y, float length)
{
    // The corners go top left, top right, bottom left, bottom right. For x = 10 and y = 20 this
    // gives 10,20, 74,20, 10,44, 74,44, the four points of the 2 x 2 grid.
    const std::string p = std::to_string(x) + "," + std::to_string(y) + ", " + std::to_string(x + 64) + ","
        + std::to_string(y) + ", " + std::to_string(x) + "," + std::to_string(y + 24) + ", " + std::to_string(x + 64)
        + "," + std::to_string(y + 24);
    // Both key frames use the same positions, so the mesh stands still and only its playing time
    // matters. The first frame is at 0 and the second at length.
    return "_G[\"" + name + "\"] = { Image = 'bsheet.tga', NumsCell = { 2, 2 }, MeshSize = { 64, 24 }, SrcRect = { 0, 0, 64, 24 },"
        " Animation = { FramesList = { { 0, " + p + " }, { " + std::to_string(length) + ", " + p + " } } } }\n";
}

// A group file: the names in order, mesh k at (10 k, 20 k), "Door" at (100, 140).
inline std::string GroupFile(const std::vector<std::string>& names, float length)
{
    std::string list = "MeshList = {";
    for (const std::string& name : names)
        list += " \"" + name + "\",";
    list += " }\nImageList = { 'bsheet.tga', 'bgrey.tga' }\n";
    // A Lua table can hold one entry per name: a repeated name shares the first's table.
    std::vector<std::string> written;
    // k counts repeated names too, so a mesh's place follows its position in the list: in { "A",
    // "A", "B" }, B is mesh 2 and lies at (20, 40).
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (std::find(written.begin(), written.end(), names[k]) != written.end())
            continue;
        written.push_back(names[k]);
        if (names[k] == "Door")
            list += MeshTable(names[k], 100, 140, length);
        else
            list += MeshTable(names[k], int(10 * k), int(20 * k), length);
    }
    return list;
}

// Nine names give the indexes 0 to 8, enough for the highest work effect mesh in
// ProductionDataTest.cpp. The door is mesh 1, and M2 to M8 carry their own index in the name.
inline std::vector<std::string> StageNames()
{
    return { "Back", "Door", "M2", "M3", "M4", "M5", "M6", "M7", "M8" };
}

struct World {
    World() : h(true)
    {
        // The frame sequences are reached through free functions and so outlive a World. Freeing
        // them before the new start keeps one test's sequences out of the next.
        FreeFrameSequences();
        InitFrameSequences();
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        h.locale->Load("strings.xml");
        // Must come before panel->Load() below, since the controls are read from the panel.gui
        // written here.
        WriteFixtures();
        h.gameParticles->Load();
        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        animations = std::make_unique<PersAnimationManager>();
        panel = std::make_unique<GamePanel>();
        panel->Load();
        // A level's portrait queue holds four buyers at least.
        for (int k = 0; k < 4; ++k)
            panel->mPers->AddPers(std::uint8_t(139 + k));
        panel->SetEnabled(true);
        rows = new EntityTaskManager();
        h.level->Add("EntityTaskManager", rows, false);
        field = new GameField();
        h.level->Add("GameField", field, true);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        // The level is given this pointer beside the named entry, and the same is done for the
        // workers' manager below.
        h.level->mEntities = entities;
        people = new PersManager();
        h.level->Add("PersManager", people, true);
        h.level->mPers = people;
        AddFloorsAt(*h.level, { kUpper, kLower }, { 10 });
        h.info->mMoney = 20000;
        // Costs found for these two codes go to their own top level, and a code without a cost
        // entry is passed over.
        for (std::uint8_t code : { std::uint8_t(133), std::uint8_t(134) })
            if (CostEntry* cost = h.costs->FindCost(code))
                cost->level = cost->maxLevel;
        // The same for the eleven building types 26, 30, 34 and so on up to 66, the range that
        // Kinds() walks too.
        for (int type = 26; type <= 66; type += 4)
            if (CostEntry* cost = h.costs->FindCost(std::uint8_t(type)))
                cost->level = cost->maxLevel;
    }
    // The order matters. The pending messages point at controls of the panel, so they go first.
    // The level goes before the animations, skeletons and panel, which its workers and buildings
    // may still use. The harness is the first member and is therefore destroyed last, after this
    // body.
    ~World()
    {
        h.gui->mMessages.clear();
        h.level.reset();
        animations.reset();
        skeletons.reset();
        panel.reset();
        FreeFrameSequences();
    }

    void WriteFixtures()
    {
        // The sizes fit the frame counts used below: the door strip is 250 / 5 = 50 wide per
        // frame, the icons 430 / 43 = 10, the board 240 / 12 = 20 and the order frames 340 / 34 =
        // 10. The panel bar's sheet has to contain the cut that ends at (310, 504).
        h.WriteImage("bsheet.tga", 128, 64);
        h.WriteImage("bgrey.tga", 128, 64);
        h.WriteImage("door.tga", 250, 40);
        h.WriteImage("bar.tga", 60, 160);
        h.WriteImage("fill.tga", 40, 120);
        h.WriteImage("icons.tga", 430, 10);
        h.WriteImage("board.tga", 240, 100);
        h.WriteImage("panelbar.tga", 320, 520);
        h.WriteImage("buttons.tga", 128, 160);
        h.WriteImage("frames.tga", 340, 10);
        for (const EntityBuilding::Kind& kind : Kinds()) {
            std::string stem = kind.stem;
            // The cast is needed because tolower is undefined for a negative char.
            for (char& c : stem)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            for (int n = 1; n <= 3; ++n)
                h.Write(stem + std::to_string(n) + ".building", GroupFile(StageNames(), 1.0f));
            h.Write(stem + "_up.building", GroupFile({ "Up" }, 2.0f));
            // The values differ by level so that a test can tell which one was read, and 2.7
            // covers an index with a fraction. The hit rectangle is uneven on purpose of the
            // mirror: plain it spans x - 100 to x + 80, mirrored x - 208 to x - 28.
            std::string lua = "OffHRect = { 100, 150, 80, 20 }\nBackIndex1 = 1\nBackIndex2 = 2\nBackIndex3 = 2.7\n"
                              "DoorOff1 = { 0, 1, 2, 3, 4 }\nDoorOff2 = { 5, 6, 7, 8, 9 }\nDoorOff3 = { 1, 1, 1, 1, 1 }\n";
            for (int n = 1; n <= 3; ++n)
                lua += "Door" + std::to_string(n)
                    + " = { Image = 'door.tga', SrcRect = { 0, 0, 250, 40 }, Animation = { FramesCols = 5, FramesRows = 1 } }\n";
            for (int n = 1; n <= 3; ++n)
                lua += "Working" + std::to_string(n)
                    + " = { Image = 'bsheet.tga', SrcRect = { 0, 0, 80, 20 }, Animation = { FramesCols = 4, FramesRows = 1 } }\n";
            h.Write(stem + ".lua", lua);
        }
        // The filling starts at y 10 of its picture and is 110 high, so code that cuts its top has
        // to count from the source rectangle's top and not from 0.
        h.Write("guibuilding.lua",
            "Progressbar = { Image = 'bar.tga', SrcRect = { 0, 0, 60, 160 } }\n"
            "Progressbar1 = { Image = 'fill.tga', SrcRect = { 0, 10, 40, 120 } }\n"
            "IconsProgressList = { Image = 'icons.tga', SrcRect = { 0, 0, 430, 10 }, Animation = { FramesCols = 43, FramesRows = 1 } }\n"
            "BuildingTaskList = { Image = 'icons.tga', SrcRect = { 0, 0, 430, 10 }, Animation = { FramesCols = 43, FramesRows = 1 } }\n");
        h.Write("buybuilding.lua",
            "BuyBuilding = { Image = 'board.tga', Pos = { -150, -100 }, SrcRect = { 0, 0, 240, 100 },"
            " Animation = { FramesCols = 12, FramesRows = 1 } }\n");
        h.Write("buildingcompleted.particle",
            "BuildingCompleted = { { Sprite = { Image = 'bsheet.tga', SrcRect = { 0, 0, 8, 8 } }, PartSysLifeTime = 10,"
            " ParticlesQuota = 4, PerSecond = 10, LifeTime = 50 }, { Sprite = { Image = 'bsheet.tga', SrcRect = { 0, 0, 8, 8 } },"
            " PartSysLifeTime = 10, ParticlesQuota = 4, PerSecond = 10, LifeTime = 50 } }\n");
        h.Write("s_table01.mesh", GroupFile({ "Board" }, 1.0f));
        h.Write("s_table02.mesh", GroupFile({ "Board" }, 1.0f));
        h.Write("hintarrow.mesh", GroupFile({ "Arrow" }, 1.0f));
        // The HUD's top bar and sub-panels: the building's five controls and the worker's seven.
        const std::string button = "local function b(name, x) return { Type = 'button', Name = name, Image = 'buttons.tga',"
            " Pos = { x, 712 }, Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 }, Pressed = { 0, 80, 128, 120 },"
            " Disabled = { 0, 120, 128, 160 }, Caption = '', TextNormal = { Font = 'font01.fnt', TextArea = { 0, 0, 128, 40 } },"
            " AniSprNormal = { Image = 'frames.tga', SrcRect = { 0, 0, 340, 10 }, Animation = { FramesCols = 34, FramesRows = 1 } },"
            " AniSprDisabled = { Image = 'frames.tga', SrcRect = { 0, 0, 340, 10 }, Animation = { FramesCols = 34, FramesRows = 1 } } } end\n"
            "local function i(name) return { Type = 'image', Name = name, Image = 'panelbar.tga', SrcRect = { 15, 465, 310, 504 } } end\n";
        // The Lua helpers b and i must stand first, because the panel tables below call them while
        // the file runs. b's four looks are bands 40 high in the 128 x 160 button picture.
        std::string gui = button;
        // These panels get a position and no controls.
        for (const char* name : { "TopInfo", "PanelEmpty", "PanelGarden", "PanelWaterwell", "PanelStorehouse", "PanelShop",
                 "PanelShopStore", "PanelRope", "PanelGardener", "PanelBuyTableBuilding", "PanelBuyTableRope" })
            gui += std::string(name) + " = { Pos = { 0, 0 } }\n";
        gui += "PanelBuilding = { Pos = { 0, 0 }, b('TABBUILDING_BUY', 430), b('BUILDING_UPGRADE', 880), b('BUILDING_TASK1', 430),"
               " b('BUILDING_TASK2', 580), b('BUILDING_TASK3', 730) }\n";
        gui += "PanelWorker = { Pos = { 0, 0 }, b('CHAR_BUY', 430), b('CHAR_UPGRADE', 580), b('CHAR_SALE', 730),"
               " b('CHAR_CANCEL_CHARACTER', 880), i('CHAR_CANCEL_PROGRESS'), i('CHAR_CANCEL_BORDER'), i('CHAR_CANCEL_PROGRESS_PANEL') }\n";
        h.Write("panel.gui", gui);
    }

    // The codes go from 26 to 66 in steps of four, which makes eleven kinds. FindKind must know
    // all of them, since its result is dereferenced directly.
    static std::vector<EntityBuilding::Kind> Kinds()
    {
        std::vector<EntityBuilding::Kind> kinds;
        for (int type = 26; type <= 66; type += 4)
            kinds.push_back(*EntityBuilding::FindKind(std::uint8_t(type)));
        return kinds;
    }

    // Call it before Start, which loads the entities; without other arguments the building stands
    // on the upper floor with its worker hired.
    EntityBuilding& Add(int code, int column, int row = kUpper, std::uint8_t side = 0, bool hired = true)
    {
        return *AddBuildingAt(*h.level, code, column, row, side, hired);
    }
    // store keeps the latest storehouse, so a second call replaces the pointer to the first.
    EntityStorehouse& Store(int column = 4, int row = kLower)
    {
        store = AddStorehouseAt(*h.level, column, row);
        return *store;
    }
    // Loads and initialises everything added, as the level does.
    void Start()
    {
        entities->Load();
        people->Load();
        h.level->Prepare();
    }
    void Run(float seconds)
    {
        // The half rounds to the nearest step, because the float division may land just under a
        // whole number and lose one. Run(1) makes 60 steps, and Run(0.01f), at 0.6 of a step,
        // still makes one.
        const int steps = int(seconds / kStep + 0.5f);
        for (int k = 0; k < steps; ++k)
            Step();
    }
    void Step()
    {
        // Buildings move before workers, so a worker sees what a building did in the same step.
        // Nothing else is updated here, neither the panel nor the GUI.
        entities->Update(kStep);
        people->Update(kStep);
    }
    // Runs until the condition holds; false when it did not within the time.
    template <class F>
    bool RunUntil(F&& done, float seconds)
    {
        // The condition is tested before each step and once more after the last, so one that
        // already holds costs no time and a time of 0 still tests it. It is called many times and
        // should not change anything.
        for (int k = 0; k < int(seconds / kStep); ++k) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    Ravelin::GuiElement* Control(std::uint16_t panelIndex, const char* name)
    {
        return panel->mPanels[panelIndex]->GetElement(name);
    }
    // Gives null when the control is not a button.
    Ravelin::GuiButton* Button(std::uint16_t panelIndex, const char* name)
    {
        return dynamic_cast<Ravelin::GuiButton*>(Control(panelIndex, name));
    }
    void Click(EntityBuilding& building, std::uint16_t panelIndex, const char* name)
    {
        // Old messages are dropped so the building sees this click alone, and the list is emptied
        // again afterwards so that a later step does not handle it twice. OnGuiEvent is called
        // directly, so no other building gets the click.
        h.gui->mMessages.clear();
        h.gui->SetMessages(Control(panelIndex, name));
        building.OnGuiEvent();
        h.gui->mMessages.clear();
    }
    // Counts the log lines that contain the text, taking a line once even if the text occurs in it
    // twice. The log is not cleared here, so compare counts from before and after an action.
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& logged : h.logLines.lines)
            if (logged.find(line) != std::string::npos)
                ++n;
        return n;
    }

    entitytest::Harness h;
    std::unique_ptr<Ravelin::SkeletonManager> skeletons; // the workers' figures
    std::unique_ptr<PersAnimationManager> animations;
    std::unique_ptr<GamePanel> panel;
    // These are handed to the level in the constructor, and World does not delete them itself.
    // store stays null until Store is called.
    EntityTaskManager* rows = nullptr;
    GameField* field = nullptr;
    EntityManager* entities = nullptr;
    PersManager* people = nullptr;
    EntityStorehouse* store = nullptr;
};

} // namespace prodtest
