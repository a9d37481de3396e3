// The production buildings' demo data, read through the real readers: what the building's code
// relies on in every kind's stage, construction and .lua files, in the shared building files,
// the HUD's two building sub-panels, the hints and the sounds.
#include "entities/EntityHarness.h"

#include "Game/GamePanel.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/AniMeshContainer.h"
#include "Util/HintManager.h"
#include "Gui/Text.h"

#include "support/ProgramRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A new harness is built for each test, with the source tree's media folder added before the build
// tree's. The tests open their data by bare file name, so both folders have to be known before a
// test body runs.
struct ProductionDataTest : ::testing::Test {
    ProductionDataTest()
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
    }
    entitytest::Harness h;
};

// Every mesh has at least two key frames, each with a position per vertex of its grid, and its
// own texture is the group's picture size (the effects cut texture windows by that size).
void ExpectMeshesAnimate(AniMeshContainer& group, const std::string& file)
{
    // An empty group stops here, because the loop below would pass without checking anything. An
    // ASSERT in this helper leaves the helper alone: the calling test carries on with its next
    // line.
    ASSERT_GT(group.GetMeshCount(), 0u) << file;
    for (std::size_t i = 0; i < group.GetMeshCount(); ++i) {
        AniMeshContainer::Entity* entry = group.GetMesh(i);
        ASSERT_NE(entry->mMesh, nullptr) << file << " " << entry->mName;
        const Ravelin::AnimatedMesh& mesh = *entry->mMesh;
        ASSERT_GE(mesh.mFrames.size(), 2u) << file << " " << entry->mName;
        for (const auto& frame : mesh.mFrames)
            EXPECT_EQ(frame.positions.size(), mesh.GetVertexCount()) << file << " " << entry->mName;
        // The last key frame's time is the mesh's length, and a length of zero would leave nothing
        // to play.
        EXPECT_GT(mesh.mFrames.back().time, 0.0f) << file << " " << entry->mName;
        // A group without pictures, or with an empty first slot, skips the size comparison and is
        // still checked for its frames and its playing time.
        if (group.GetImageCount() > 0 && group.mImages[0] != nullptr) {
            EXPECT_EQ(float(mesh.mTextureWidth), group.mImages[0]->GetWidth()) << file << " " << entry->mName;
            EXPECT_EQ(float(mesh.mTextureHeight), group.mImages[0]->GetHeight()) << file << " " << entry->mName;
        }
    }
    // Played once, every mesh comes to its end: a door only opens once the stage stops.
    group.SetTime(0);
    // Looping has to be off and the time back at 0 before the two updates. The first, of 0.1, must
    // report the group as still playing, and the second, which brings the total to 10.1, must
    // report it as ended. A stage that lasts longer than that fails here.
    group.SetLoop(0);
    EXPECT_TRUE(group.Update(0.1f)) << file;
    EXPECT_FALSE(group.Update(10.0f)) << file;
}

// One row per kind. The stem gives the file names: "Mill" leads to Mill1.building to
// Mill3.building, Mill_up.building and Mill.lua. effectMesh is indexed by level - 1 and holds
// positions in the stage's mesh list, counted from 0.
struct KindData {
    const char* stem;
    int effectMesh[3]; // the mesh the kind's work effect needs at each level, -1 none
    bool working;      // "Working1".."Working3"
};

// The levels of one kind may need different meshes. Bakery's { 2, 2, 0 } asks for mesh 2 at levels
// 1 and 2 and for mesh 0 at level 3, so the door may not be the first mesh of Bakery3.building.
const KindData kKinds[] = {
    { "Mill", { 8, 7, 6 }, false },
    { "Juicer", { 4, 4, 4 }, false },
    { "TomatoB", { -1, -1, -1 }, false },
    { "Roaster", { 3, 3, 3 }, true },
    { "Confectionery", { -1, -1, -1 }, false },
    { "Bakery", { 2, 2, 0 }, true },
    { "OilB", { 7, 6, 7 }, true },
    { "SandwichB", { -1, -1, -1 }, false },
    { "DoughB", { -1, -1, -1 }, false },
    { "Packing", { -1, -1, -1 }, false },
    { "FriedPotatoesB", { -1, -1, -1 }, false },
};

// Reads a global Lua array of numbers. False means the global is not a table, and then out keeps
// its old contents. An empty table gives true with an empty list, so callers check the size or the
// values themselves.
bool ReadNumbers(Ravelin::LuaScript& script, const std::string& key, std::vector<float>& out)
{
    Ravelin::LuaStackGuard guard(script.GetState());
    Ravelin::LuaObject table = script.GetGlobal(key);
    if (!table.IsTable())
        return false;
    out.clear();
    // Lua arrays start at 1. The first entry that cannot be read ends the list, so { 5, nil, 7 }
    // yields just the 5 and a gap shows up as a list that is too short.
    for (int i = 1;; ++i) {
        float v = 0;
        if (!Ravelin::ReadEntry(table, i, v))
            break;
        out.push_back(v);
    }
    return true;
}

TEST_F(ProductionDataTest, EveryKindsStagesKeepWhatTheBuildingReliesOn)
{
    for (const KindData& kind : kKinds) {
        const std::string stem = kind.stem;
        AniMeshContainer construction;
        construction.Load(true, stem + "_up.building");
        EXPECT_EQ(construction.GetImageCount(), 2u) << stem;
        ExpectMeshesAnimate(construction, stem + "_up.building");

        // One script state serves all three levels of the kind: BackIndex, DoorOff and the other
        // per-level globals differ by the digit at the end of their names.
        Ravelin::LuaScript script;
        EXPECT_FALSE(script.DoFile(stem + ".lua", true)) << stem << ": true means it failed to run";
        std::vector<float> hit;
        ASSERT_TRUE(ReadNumbers(script, "OffHRect", hit)) << stem;
        // This has to be an ASSERT, since the two checks below index the list and a shorter one
        // would be read past its end.
        ASSERT_EQ(hit, (std::vector<float> { 176, 150, 48, 20 })) << stem;
        // Mirrored, the hit rectangle (x - right - 128, x + left - 128) covers the same cells.
        EXPECT_EQ(-hit[2] - 128, -hit[0]) << stem;
        // With the numbers above, -48 - 128 = -176 and 176 - 128 = 48. Both checks hold when the
        // left reach is exactly 128 more than the right one, so a change to either number needs
        // the same change to the other.
        EXPECT_EQ(hit[0] - 128, hit[2]) << stem;

        for (int n = 1; n <= 3; ++n) {
            const std::string file = stem + std::to_string(n) + ".building";
            AniMeshContainer stage;
            stage.Load(true, file);
            // Exactly two pictures are required, and the test stops otherwise because both slots
            // are indexed next.
            ASSERT_EQ(stage.GetImageCount(), 2u) << file;
            EXPECT_NE(stage.mImages[0], nullptr) << file;
            EXPECT_NE(stage.mImages[1], nullptr) << file;
            ExpectMeshesAnimate(stage, file);

            // door keeps the index of the first mesh named "Door" and doors counts them all, so a
            // missing door and a repeated one both fail the check after the loop. Without a door
            // the index stays -1.
            int door = -1, doors = 0;
            for (std::size_t i = 0; i < stage.GetMeshCount(); ++i)
                if (stage.GetMesh(i)->mName == "Door") {
                    door = door < 0 ? int(i) : door;
                    ++doors;
                }
            EXPECT_EQ(doors, 1) << file;
            const int effect = kind.effectMesh[n - 1];
            // Indexes start at 0, so Mill's mesh 8 at level 1 needs at least nine meshes in
            // Mill1.building. The effect may not share its mesh with the door either. Kinds marked
            // -1 skip both checks.
            if (effect >= 0) {
                EXPECT_GT(int(stage.GetMeshCount()), effect) << file;
                EXPECT_NE(door, effect) << file;
            }
            if (stem == "Juicer") {
                EXPECT_GE(stage.GetMeshCount(), 5u) << file;
            }

            const std::string ns = std::to_string(n);
            std::vector<float> numbers;
            {
                // The inner block ends the guard's life before ReadNumbers puts a guard of its own
                // on the same Lua state.
                Ravelin::LuaStackGuard guard(script.GetState());
                Ravelin::LuaObject back = script.GetGlobal("BackIndex" + ns);
                ASSERT_TRUE(back.IsNumber()) << file;
                // The index is compared as a double because it may have a fraction. With the door
                // at mesh 3, values of 2.7 and 3 pass and 3.5 does not.
                EXPECT_LT(back.GetDouble(), double(stage.GetMeshCount())) << file;
                EXPECT_LE(back.GetDouble(), double(door)) << file << ": the closed door is in front of the worker";
            }
            ASSERT_TRUE(ReadNumbers(script, "DoorOff" + ns, numbers)) << file;
            EXPECT_EQ(numbers.size(), 5u) << file;

            // The door's five frames lie inside the stage's picture, which it is drawn with.
            auto* doorSprite = h.sprites->CreateAnimatedSpriteFromFile(stem + ".lua", "Door" + ns);
            // The count is asserted first, because the loop below asks for frames 0 to 4 by
            // number.
            ASSERT_EQ(doorSprite->GetFrameCount(), 5u) << file;
            const Ravelin::Texture* image = stage.mImages[0];
            for (std::uint16_t f = 0; f < 5; ++f) {
                const Ravelin::Rect r = doorSprite->GetFrame(f);
                EXPECT_GT(r.right, r.left);
                EXPECT_LE(r.right, image->GetWidth()) << file << " frame " << f;
                EXPECT_LE(r.bottom, image->GetHeight()) << file << " frame " << f;
            }
            // The sprite was made by the harness's sprite manager, so it goes back there before
            // the next level creates its own.
            h.sprites->DeleteSprite(doorSprite);

            // Only Roaster, Bakery and OilB carry this flag in the table. Two frames are the least
            // that can show any movement.
            if (kind.working) {
                auto* working = h.sprites->CreateAnimatedSpriteFromFile(stem + ".lua", "Working" + ns);
                EXPECT_GE(working->GetFrameCount(), 2u) << file;
                h.sprites->DeleteSprite(working);
            }
        }
    }
    // The log is searched once, after all kinds and levels, so a message from any file loaded
    // above fails the test here. The messages do not say which kind caused it; the log line has to
    // be read for that.
    EXPECT_FALSE(h.Logged("not found")) << "every picture the files name exists";
    EXPECT_FALSE(h.Logged("not load"));
    EXPECT_FALSE(h.Logged("Lua error"));
    EXPECT_FALSE(h.Logged("expected")) << "every key frame fits its grid";
}

TEST_F(ProductionDataTest, TheSharedBuildingFilesHoldWhatEveryKindReads)
{
    auto* frame = h.sprites->CreateSpriteFromFile("GuiBuilding.lua", "Progressbar");
    auto* fill = h.sprites->CreateSpriteFromFile("GuiBuilding.lua", "Progressbar1");
    EXPECT_GT(frame->GetSrcRect().right - frame->GetSrcRect().left, 0.0f);
    // The filling's top is cut by the work left, 100 at the start.
    EXPECT_GE(fill->GetSrcRect().bottom - fill->GetSrcRect().top, 100.0f);
    // The fixture strip in ProductionHarness.h also has 43 columns, so a new icon means changing
    // this number and that strip together.
    auto* icons = h.sprites->CreateAnimatedSpriteFromFile("GuiBuilding.lua", "IconsProgressList");
    EXPECT_EQ(icons->GetFrameCount(), 43u);

    auto* board = h.sprites->CreateAnimatedSpriteFromFile("BuyBuilding.lua", "BuyBuilding");
    EXPECT_EQ(board->GetFrameCount(), 12u) << "the board and the eleven products";
    // The board lies within the site's hit area (x - 160, y - 103, x + 40, y + 45).
    const Ravelin::Rect f0 = board->GetFrame(0);
    // The board's position is its offset from the site, and frame 0 gives its size. At x = -150,
    // for example, a frame may be up to 190 wide, as -150 + 190 = 40 is the last value allowed.
    EXPECT_GE(board->mX, -160.0f);
    EXPECT_GE(board->mY, -103.0f);
    EXPECT_LE(board->mX + (f0.right - f0.left), 40.0f);
    EXPECT_LE(board->mY + (f0.bottom - f0.top), 45.0f);

    auto* dream = h.sprites->CreateAnimatedSpriteFromFile("CharDream.lua", "CharDream");
    // Frame numbers start at 0, so using frame 33 takes 34 frames.
    EXPECT_GE(dream->GetFrameCount(), 34u) << "frames 7 and 22 to 33 are the buildings'";

    Ravelin::ParticleSystem* done = h.particles->CreateParticleSystem("BuildingCompleted.particle", "BuildingCompleted");
    ASSERT_NE(done, nullptr);
    EXPECT_GE(done->GetEmitterCount(), 1u);

    for (const char* file : { "s_table01.mesh", "s_table02.mesh" }) {
        AniMeshContainer worker;
        // The workers' groups need one picture at least, where the building stages need exactly
        // two.
        worker.Load(true, file);
        EXPECT_GE(worker.GetImageCount(), 1u) << file;
        ExpectMeshesAnimate(worker, file);
    }
    EXPECT_FALSE(h.Logged("not found"));
}

TEST_F(ProductionDataTest, TheBuildingAndWorkerSubPanelsHoldTheirControls)
{
    // The panel is loaded by GamePanel itself, so a control that is renamed or moved to another
    // sub-panel in the data is noticed here.
    GamePanel panel;
    panel.Load();
    Ravelin::GuiContainer* building = panel.mPanels[PanelBuilding];
    Ravelin::GuiContainer* worker = panel.mPanels[PanelWorker];
    ASSERT_NE(building, nullptr);
    ASSERT_NE(worker, nullptr);
    // dynamic_cast gives null for a null element as well as for a control of another type, so one
    // check covers both the name and the type.
    for (const char* name : { "TABBUILDING_BUY", "BUILDING_UPGRADE", "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3" })
        EXPECT_NE(dynamic_cast<Ravelin::GuiButton*>(building->GetElement(name)), nullptr) << name;
    // The order buttons' picture: 0 locked, 1-33 the orders of the eleven kinds.
    for (const char* name : { "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3" }) {
        auto* task = static_cast<Ravelin::GuiButton*>(building->GetElement(name));
        // Eleven kinds with three orders each make 33 pictures, and the locked one brings the
        // strip to 34. Each look of the button has its own sprite, so all of them are checked, not
        // just the normal one.
        for (int look = 0; look < Ravelin::GuiButton::LOOK_COUNT; ++look) {
            ASSERT_NE(task->mAnimated[look].sprite, nullptr) << name << " " << look;
            EXPECT_EQ(task->mAnimated[look].sprite->GetFrameCount(), 34u) << name;
        }
    }

    for (const char* name : { "CHAR_BUY", "CHAR_UPGRADE", "CHAR_SALE", "CHAR_CANCEL_CHARACTER" })
        EXPECT_NE(dynamic_cast<Ravelin::GuiButton*>(worker->GetElement(name)), nullptr) << name;
    for (const char* name : { "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL" })
        EXPECT_NE(dynamic_cast<Ravelin::GuiImage*>(worker->GetElement(name)), nullptr) << name;
    auto* buy = static_cast<Ravelin::GuiButton*>(worker->GetElement("CHAR_BUY"));
    // Frame 2 is the highest one used here, which is why three frames are enough.
    ASSERT_NE(buy->mAnimated[Ravelin::GuiButton::LOOK_NORMAL].sprite, nullptr);
    EXPECT_GE(buy->mAnimated[Ravelin::GuiButton::LOOK_NORMAL].sprite->GetFrameCount(), 3u) << "1 boy, 2 fairy";
    // The sale bar is cut from x 15-310, y 465-504 of its sheet, and the HUD keeps it on screen.
    auto* bar = static_cast<Ravelin::GuiImage*>(worker->GetElement("CHAR_CANCEL_PROGRESS"));
    ASSERT_NE(bar->mSprite, nullptr);
    ASSERT_NE(bar->mSprite->GetTexture(), nullptr);
    // The sheet must reach the right and bottom edges of the cut; a smaller one would leave part
    // of the bar outside the texture.
    EXPECT_GE(bar->mSprite->GetTexture()->GetWidth(), 310.0f);
    EXPECT_GE(bar->mSprite->GetTexture()->GetHeight(), 504.0f);
    EXPECT_EQ(bar->mLocalPos, Ravelin::Vector2(470, 53));
    // 53 is the bar's offset in the panel and 39 its height, 504 - 465. The bar's lower edge must
    // fall between 675 and 768, so the panel's own y may lie from 583 to 676.
    EXPECT_GE(worker->mAbsPos.y + 53 + 39, 675.0f);
    EXPECT_LE(worker->mAbsPos.y + 53 + 39, 768.0f);
}

// These are the names used in the hints, not the file stems: the last one is "FriedPotatoes" here
// but "FriedPotatoesB" in kKinds, so the two lists cannot be merged.
const char* const kKindNames[11] = { "Mill", "Juicer", "TomatoB", "Roaster", "Confectionery", "Bakery", "OilB",
    "SandwichB", "DoughB", "Packing", "FriedPotatoes" };

TEST_F(ProductionDataTest, EveryBuildingHintExistsWithAnEnglishText)
{
    ASSERT_TRUE(h.locale->Load("strings.xml"));
    HintManager hints;
    hints.LoadAll();
    int found = 0;
    for (const char* kind : kKindNames) {
        // Four hints per kind: for Mill they are BuyTableMillHint, MillHint0, MillHint1 and
        // MillHint2. Levels count from 0 in these names, while the stage files count from 1.
        std::vector<std::string> names { std::string("BuyTable") + kind + "Hint" };
        for (int level = 0; level < 3; ++level)
            names.push_back(std::string(kind) + "Hint" + std::to_string(level));
        for (const std::string& name : names) {
            const Hint* hint = hints.Find(name);
            ASSERT_NE(hint, nullptr) << name;
            // The caption is a key into the locale's texts and not the text itself, so it must be
            // filled in and also be present in strings.xml.
            const std::string& caption = hint->mTexts.at("text")->mCaption;
            EXPECT_FALSE(caption.empty()) << name;
            EXPECT_EQ(h.locale->GetTexts().count(caption), 1u) << name << " " << caption;
            ++found;
        }
    }
    // Eleven kinds times four hints.
    EXPECT_EQ(found, 44);
}

TEST_F(ProductionDataTest, TheBuildingSoundsAreListedAndMade)
{
    // The list comes from the source tree, while the sound files it names are looked for in the
    // build tree. If the list cannot be opened the text stays empty and the first name fails.
    std::ifstream in(testsupport::SourceDir() / "media" / "audiolist1.audio");
    std::stringstream list;
    list << in.rdbuf();
    for (const char* name : { "Board", "Building", "ConstructionOf", "boy_ok", "fairy_ok", "buy_character",
             "sale_character", "building_finish_work" }) {
        // The list is searched as plain text, so spacing and field order must match exactly. The
        // quotes on both sides of the name make it match whole: "Building" does not find
        // "building_finish_work".
        const std::string entry = std::string("Name = \"") + name + "\", File = \"";
        const std::size_t at = list.str().find(entry);
        ASSERT_NE(at, std::string::npos) << name;
        const std::size_t start = at + entry.size();
        // The file name runs from the end of the matched entry up to the next quote.
        const std::string file = list.str().substr(start, list.str().find('"', start) - start);
        EXPECT_TRUE(std::filesystem::exists(testsupport::BuildDir() / "media" / file)) << file;
    }
}

} // namespace
