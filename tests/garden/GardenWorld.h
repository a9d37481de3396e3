/*
 * Builds a small playable level in memory for tests of garden beds and steps it by hand, with no
 * window or real sound device. The constructor writes picture, mesh, sound and panel files, loads
 * the sounds and the HUD, then adds the managers to the level. A test places beds, wells and a
 * store, calls Start, and moves time on with Run or RunUntil. HUD clicks go straight to a bed, and
 * the results are read back through the panel, the sounds and the managers.
 */
#pragma once
// A small level for garden beds: two floors joined by a ladder at column 2 (rows 12 and 19),
// the field, the entity, character and order-row managers, the HUD with a panel file
// of the bed's two tabs, a sound list whose plays the tests can see, and fixture pictures and
// meshes for beds, plants, seeds and wells.
#include "entities/EntityHarness.h"

#include "support/CodeLevel.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityTask.h"
#include "Entity/EntityWaterwell.h"
#include "Entity/Plant.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunGardener.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/FrameSequences.h"
#include "Util/SkeletonManager.h"

#include "platform/NullAudio.h"
#include "support/ProgramRun.h"

#include <memory>
#include <string>
#include <vector>

namespace gardentest {

using namespace entitytest;

// Run and RunUntil turn seconds into steps with a literal 60, so this value and theirs have to
// change together.
constexpr float kStep = 1.0f / 60;
// Place turns rows into heights: row 12 gives y = 12 * 24 + 40 = 328 and row 19 gives 496.
constexpr int kUpper = 12;
constexpr int kLower = 19;

// Each with a file of its own: the sound list keys its files by name.
inline const char* const kSounds[] = { "click_button", "gardener_ok", "buy_character", "sale_character",
    "ConstructionOf", "Board", "Garden", "upgrade", "Stealing" };
// Paired with kSounds by index, so both lists need the same length and order: index 1 makes
// "gardener_ok" play sale.ogg.
inline const char* const kSoundFiles[] = { "click_button.ogg", "sale.ogg", "storehouse.ogg", "show_window.ogg",
    "constructionof.ogg", "board.ogg", "rope.ogg", "upgrade.ogg", "stealing.ogg" };

struct GardenWorld : ::testing::Test {
    GardenWorld() : h(true)
    {
        // The frame sequences are shared outside the fixture, so they are rebuilt here and freed
        // again in the destructor; no test inherits another's tables.
        FreeFrameSequences();
        InitFrameSequences();
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        h.locale->Load("strings.xml");
        // Has to come before LoadScript and panel.Load, which read files written here.
        WriteFixtures();
        audio = platform::NullAudioDevice::Create();
        // The manager keeps working with a device it doesn't own, so `audio` has to outlive
        // `sounds`.
        sounds = std::make_unique<Ravelin::SoundManager>(audio.get(), false);
        sounds->LoadScript("sounds", "garden_sounds.audio");
        panel.Load();
        // A level's portrait queue holds four buyers at least.
        for (int k = 0; k < 4; ++k)
            panel.mPers->AddPers(std::uint8_t(139 + k));
        panel.SetEnabled(true);
        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        animations = std::make_unique<PersAnimationManager>();
        // The managers made with new from here on are handed to the level; the fixture keeps plain
        // pointers and never deletes them.
        rows = new EntityTaskManager();
        h.level->Add("EntityTaskManager", rows, false);
        field = new GameField();
        h.level->Add("GameField", field, true);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        // The level holds this manager twice, by name and through a direct member; both must point
        // to the same object.
        h.level->mEntities = entities;
        people = new PersManager();
        h.level->Add("PersManager", people, true);
        h.level->mPers = people;
        AddFloors(*h.level);
        h.costs->FindCost(ENTITY_GARDEN)->level = 4;
        h.costs->FindCost(PERS_GARDENER)->level = 2;
        h.costs->FindCost(ENTITY_WATERWELL)->level = 2;
        h.info->mMoney = 1000;
        h.info->mLevelNumber = 3;
    }
    ~GardenWorld() override
    {
        // The level goes first: its objects still reach the sounds, the HUD and the figures' sets.
        h.level.reset();
        animations.reset();
        skeletons.reset();
        sounds.reset();
        FreeFrameSequences();
    }

    // The tables are Lua text assembled from strings. Each SrcRect must stay inside the sheet
    // written for it, so a new row or frame may need a larger image.
    void WriteFixtures()
    {
        h.WriteImage("gardensheet.tga", 96, 96);
        // Two key frames of four corners, the first at 0 and the second at `last`, with each
        // corner moved down by 2: (0,0) becomes (0,2).
        auto mesh = [](const std::string& name, float last) {
            return name + " = { Image = 'gardensheet.tga', NumsCell = { 2, 2 }, MeshSize = { 32, 32 }, SrcRect = { 0, 0, 16, 16 },"
                " Animation = { FramesList = { { 0, 0,0, 32,0, 0,32, 32,32 }, { " + std::to_string(last)
                + ", 0,2, 32,2, 0,34, 32,34 } } } }\n";
        };
        for (int n = 1; n <= 5; ++n)
            h.Write("garden" + std::to_string(n) + ".mesh",
                "MeshList = { 'a', 'b', 'c' }\n" + mesh("a", 1) + mesh("b", 1) + mesh("c", 1));
        // Same three meshes, but the second key comes at 0.5 instead of 1.
        h.Write("garden1_up.mesh", "MeshList = { 'a', 'b', 'c' }\n" + mesh("a", 0.5f) + mesh("b", 0.5f) + mesh("c", 0.5f));
        h.Write("s_table03.mesh", "MeshList = { 's' }\n" + mesh("s", 1));
        // Six frames of 16 x 16 a stage, frame k at x = 16 k; the board has two.
        std::string garden;
        // Stage n takes the strip from 16 * (n - 1) to 16 * n: stage 3 is 32 to 48, and stage 5
        // ends at 80, where the board's strip begins.
        for (int n = 1; n <= 5; ++n)
            garden += "garden0" + std::to_string(n) + " = { Image = 'gardensheet.tga', SrcRect = { 0, " + std::to_string(16 * (n - 1))
                + ", 96, " + std::to_string(16 * n) + " }, Animation = { FramesCols = 6, FramesRows = 1 } }\n";
        garden += "BuyGarden = { Image = 'gardensheet.tga', Pos = { 10, -60 }, SrcRect = { 0, 80, 32, 96 },"
                  " Animation = { FramesCols = 2, FramesRows = 1 } }\n";
        h.Write("garden.lua", garden);
        // 640 x 128 holds 80 frames of 8 x 8 across and 16 rows down: 15 plant pictures and one
        // row of seeds.
        h.WriteImage("plantsheet.tga", 640, 128);
        const char* const plants[] = { "CarrotCenter", "CarrotRight", "CarrotLeft", "Tomato", "PotatoesCenter",
            "PotatoesRight", "PotatoesLeft", "PotatoesD", "SunflowerM", "SunflowerF1", "SunflowerF3", "SunflowerF2",
            "WheatCenter", "WheatRight", "WheatLeft" };
        // Describes row k of the plant sheet: k = 3 with 80 frames gives the rectangle 0, 24, 640,
        // 32.
        auto row = [](const std::string& name, int k, int frames) {
            return name + " = { Image = 'plantsheet.tga', SrcRect = { 0, " + std::to_string(8 * k) + ", "
                + std::to_string(8 * frames) + ", " + std::to_string(8 * k + 8) + " }, Animation = { FramesCols = "
                + std::to_string(frames) + ", FramesRows = 1 } }\n";
        };
        std::string plantLua;
        for (int k = 0; k < 15; ++k)
            plantLua += row(plants[k], k, 80);
        h.Write("plants.lua", plantLua);
        h.Write("seeds.lua", row("Seeds", 15, 5));
        std::string wells;
        const char* const wellNames[] = { "Waterwell1", "Waterwell2", "Waterwell3", "Pail01", "Pail02", "Pail03" };
        // The wells reuse rows 0 to 5, which the plants use too, so a sheet row names a picture
        // only within one of these files.
        for (int k = 0; k < 6; ++k)
            wells += row(wellNames[k], k, 20);
        h.Write("waterwell.lua", wells);
        h.Write("gardenupgrade.particle",
            "GardenUpgrade = { { Sprite = { Image = 'gardensheet.tga', SrcRect = { 0, 0, 8, 8 } }, PartSysLifeTime = 1,"
            " ParticlesQuota = 4, PerSecond = 4, LifeTime = 50 } }\n");
        // This local string hides the `audio` member for the rest of the function.
        std::string audio = "sounds = {\n";
        // The sound manager reads "click_button" from the data's own list.
        for (std::size_t k = 1; k < std::size(kSounds); ++k)
            audio += std::string("  { Name = '") + kSounds[k] + "', File = '" + kSoundFiles[k]
                + "', Type = 0, Cache = 1, Volume = 1 },\n";
        h.Write("garden_sounds.audio", audio + "}\n");
        // The bed's tab and the gardener's tab with every element the bed looks up.
        h.Write("panel.gui", R"(
local function text() return { Font = "font01.fnt", TextArea = { 0, 0, 128, 40 } } end
local function button(name, x)
    return { Type = "button", Name = name, Image = "window_buttons.png", Pos = { x, 712 },
        Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 }, Pressed = { 0, 80, 128, 120 },
        Disabled = { 0, 120, 128, 160 }, Caption = "",
        TextNormal = text(), TextOver = text(), TextPressed = text(), TextDisabled = text() }
end
local function image(name, x, y)
    return { Type = "image", Name = name, Image = "window_buttons.png", Pos = { x, y }, SrcRect = { 0, 0, 64, 40 } }
end
PanelGarden = { Pos = { 0, 0 }, button("TABGARDEN_BUY", 430), button("GARDEN_UPGRADE", 880),
    button("GARDEN_TASK1", 430), button("GARDEN_TASK2", 520), button("GARDEN_TASK3", 610),
    button("GARDEN_TASK4", 700), button("GARDEN_TASK5", 790) }
PanelGardener = { Pos = { 0, 0 }, button("CHAR_BUY", 430), button("CHAR_UPGRADE", 880), button("CHAR_SALE", 580),
    button("CHAR_CANCEL_CHARACTER", 730), image("CHAR_CANCEL_PROGRESS", 470, 700), image("CHAR_CANCEL_BORDER", 460, 700),
    image("CHAR_CANCEL_PROGRESS_PANEL", 450, 700) }
TopInfo = { Pos = { 0, 0 } }
for _, name in ipairs({ "PanelEmpty", "PanelWaterwell", "PanelBuilding", "PanelStorehouse", "PanelShop",
        "PanelShopStore", "PanelRope", "PanelWorker", "PanelBuyTableBuilding", "PanelBuyTableRope" }) do
    _G[name] = { Pos = { 0, 0 } }
end
)");
    }

    // A bed on the upper floor whose right-hand cell is `column`, with its gardener.
    EntityGarden* Bed(int column, bool working = true, std::uint16_t stage = 0, bool forSale = false)
    {
        // Call before Start, so that the bed gets its Load and Init with the other entities. Sale
        // flag and stage are set before Place registers it.
        auto* bed = new EntityGarden();
        bed->mForSale = forSale ? 1 : 0;
        bed->SetCurrentUpgrade(stage);
        Place(*bed, column, kUpper);
        // The cast result is used unchecked: CreatePers must return a PersRunGardener for a
        // garden.
        auto* gardener = dynamic_cast<PersRunGardener*>(people->CreatePers(ENTITY_GARDEN));
        gardener->Load(); // the generated gardener's figures
        // Bed and gardener point at each other; both links are set before SetActive. With
        // `working` false the gardener still exists, only inactive.
        gardener->mHome = bed;
        bed->mWorker = gardener;
        gardener->SetActive(working);
        return bed;
    }
    EntityWaterwell* Well(int column, int row = kUpper)
    {
        auto* well = new EntityWaterwell();
        Place(*well, column, row);
        return well;
    }
    // The store stands on the lower floor and beds on the upper, so the way between them leads
    // over the ladder.
    EntityStorehouse* Store(int column = 6) { return AddStorehouseAt(*h.level, column, kLower); }
    // Cell and pixel position are set together, before Register, and must agree: column 6, row 12
    // gives x = 384, y = 328.
    void Place(Entity& entity, int column, int row)
    {
        entity.mCellI = column;
        entity.mCellJ = row;
        entity.mX = float(column) * 64;
        entity.mY = float(row) * 24 + 40;
        entities->Register(&entity);
    }
    // Load and Init as the level does.
    void Start()
    {
        // Load runs for the entities only, which is why Bed loads its gardener itself.
        entities->Load();
        entities->Init();
        people->Init();
    }
    // The step count is fixed up front and rounded to the nearest, so float error can't drop a
    // step: 0.5 s is 30 steps. Entities move before people in each step, as in RunUntil.
    void Run(float seconds)
    {
        for (int n = int(seconds * 60 + 0.5f); n > 0; --n) {
            entities->Update(kStep);
            people->Update(kStep);
        }
    }
    // Steps until the test holds, at most `seconds`; false when it never did.
    template <class Test>
    bool RunUntil(Test&& test, float seconds)
    {
        // The test runs before each step, so a condition that already holds costs no time. The
        // count is cut down, not rounded: 2 s allows 120 steps.
        for (int n = int(seconds * 60); n > 0; --n) {
            if (test())
                return true;
            entities->Update(kStep);
            people->Update(kStep);
        }
        // Checks the state left by the last step, which the loop hasn't tested yet.
        return test();
    }
    // Null when the bed has no worker or one of another type.
    static PersRunGardener* Gardener(EntityGarden* bed) { return dynamic_cast<PersRunGardener*>(bed->mWorker); }

    Ravelin::GuiElement* Element(std::uint16_t sub, const char* name) { return panel.mPanels[sub]->GetElement(name); }
    // Null when the element isn't a button, such as the image CHAR_CANCEL_PROGRESS.
    Ravelin::GuiButton* Button(std::uint16_t sub, const char* name)
    {
        return dynamic_cast<Ravelin::GuiButton*>(Element(sub, name));
    }
    // Needs the name of a button, since the result of Button is used unchecked.
    std::u16string Text(std::uint16_t sub, const char* name) { return Button(sub, name)->mTexts[0].text.mText; }
    // Skips the mouse and doesn't look at whether the button is enabled. The message is removed
    // afterwards so that later updates don't see the same click again.
    void Click(EntityGarden* bed, std::uint16_t sub, const char* name)
    {
        h.gui->SetMessages(Element(sub, name));
        bed->OnGuiEvent();
        h.gui->RemoveMessage();
    }
    // Inside the struct this method hides the class of the same name, hence the full
    // Ravelin::Sound elsewhere.
    Ravelin::Sound* Sound(const char* name) { return sounds->Get(name); }
    // Call before the action under test, so that a sound found by Playing afterwards was started
    // by that action.
    void Hush()
    {
        for (const char* name : kSounds)
            if (Ravelin::Sound* s = Sound(name))
                s->Stop();
    }
    // An unknown name gives false just like a silent sound, so a misspelt name passes a check that
    // nothing plays.
    bool Playing(const char* name)
    {
        Ravelin::Sound* s = Sound(name);
        return s != nullptr && s->IsPlaying();
    }

    // Declared first and so destroyed last, after the members that were loaded from its files.
    Harness h;
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
    std::unique_ptr<PersAnimationManager> animations;
    std::unique_ptr<platform::NullAudioDevice> audio;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    GamePanel panel;
    // These four pointers dangle once the destructor has reset the level.
    EntityTaskManager* rows = nullptr;
    GameField* field = nullptr;
    EntityManager* entities = nullptr;
    PersManager* people = nullptr;
};

} // namespace gardentest
