// The garden's demo data through the real readers: every picture table holds the frames its
// sequences draw and lies inside its picture, the bed's meshes animate as the bed expects, and
// the panels, hints and sounds the bed and the well name are there.
#include "entities/EntityHarness.h"

#include "Entity/Plant.h"
#include "Game/GamePanel.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "Util/AniMeshContainer.h"
#include "Util/FrameSequences.h"
#include "Util/HintManager.h"
#include "Gui/Text.h"
#include "platform/NullAudio.h"

#include "support/ProgramRun.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace entitytest;

namespace {

// Loads the garden's media through the same readers the program uses and checks what comes out
// against what the bed, the plant and the well draw, place or play. The constructor fills the
// global frame sequences and points the harness at the media folders, so each test can open files
// at once. Picture tests go through ExpectFramesInsidePicture for the geometry and LargestValue
// for the number of frames a sequence asks for. The remaining tests load meshes, a particle
// effect, panels, hints and sounds, and several end by searching the harness log for a reader's
// complaint.
struct GardenDataTest : ::testing::Test {
    // Frees before it fills, because gFrameSequences is global and outlives a single test. The
    // harness is a member, so it is already built when this body uses h.files.
    GardenDataTest()
    {
        FreeFrameSequences();
        InitFrameSequences();
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
    }
    // Runs while h still exists, since members are destroyed after this body.
    ~GardenDataTest() override { FreeFrameSequences(); }

    // The scan starts from 0, so an empty sequence yields 0 and asks no frames of a picture.
    static int LargestValue(int sequence)
    {
        const auto& bytes = gFrameSequences[sequence].bytes;
        int largest = 0;
        for (int i = 0; i < bytes.mUsed; ++i)
            largest = std::max(largest, int(bytes[i]));
        return largest;
    }

    // Every frame of a table: inside its picture, all of one size, not empty.
    static void ExpectFramesInsidePicture(Ravelin::AnimatedSprite* sprite, const std::string& name)
    {
        // A fatal assertion returns from this helper alone; the calling test goes on with its next
        // line.
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_GT(sprite->GetFrameCount(), 0u) << name;
        const Ravelin::Rect first = sprite->GetFrame(0);
        EXPECT_GT(first.right - first.left, 0) << name;
        EXPECT_GT(first.bottom - first.top, 0) << name;
        // Right and bottom are exclusive edges, which is why they may equal the picture's size: in
        // a picture 96 wide a frame from 64 to 96 still passes.
        for (std::uint16_t f = 0; f < sprite->GetFrameCount(); ++f) {
            const Ravelin::Rect r = sprite->GetFrame(f);
            EXPECT_GE(r.left, 0) << name << " frame " << f;
            EXPECT_GE(r.top, 0) << name << " frame " << f;
            EXPECT_LE(r.right, sprite->mTextureWidth) << name << " frame " << f;
            EXPECT_LE(r.bottom, sprite->mTextureHeight) << name << " frame " << f;
        }
    }

    Harness h;
};

// Which sequences draw each of the plant's pictures, in the plant's own order; the tubers use a
// sequence value itself as the frame, every other picture the value minus one.
struct PlantTable {
    const char* name;
    // The list does not own its numbers. The array behind it lives as long as kPlantTables because
    // the table is initialised in place with braces; a list copied out of a temporary would be
    // left dangling.
    std::initializer_list<int> sequences;
    bool valueIsFrame;
};

// Row k is compared with plant.mSprites[k], so the rows must follow the order in which Plant::Load
// appends its sprites; the names serve just the failure messages and would not reveal a swap.
const PlantTable kPlantTables[15] = {
    { "CarrotCenter", { 1 }, false },
    { "CarrotRight", { 3 }, false },
    { "CarrotLeft", { 2 }, false },
    { "Tomato", { 4, 5, 6, 7, 8 }, false },
    { "PotatoesCenter", { 9 }, false },
    { "PotatoesRight", { 10 }, false },
    { "PotatoesLeft", { 11 }, false },
    { "PotatoesD", { 12 }, true },
    { "SunflowerM", { 13, 17, 18 }, false },
    { "SunflowerF1", { 14 }, false },
    { "SunflowerF3", { 15 }, false },
    { "SunflowerF2", { 16 }, false },
    { "WheatCenter", { 19, 22 }, false },
    { "WheatRight", { 20, 23 }, false },
    { "WheatLeft", { 21, 24 }, false },
};

TEST_F(GardenDataTest, EveryPlantPictureHoldsEachFrameItsSequencesDraw)
{
    Plant plant;
    plant.Load();
    // Must be fatal: the loop indexes both the sprites and kPlantTables up to 14.
    ASSERT_EQ(plant.mSprites.mUsed, 15u);
    for (unsigned k = 0; k < 15; ++k) {
        const PlantTable& table = kPlantTables[k];
        Ravelin::AnimatedSprite* sprite = plant.mSprites[k];
        ExpectFramesInsidePicture(sprite, table.name);
        // Several sequences may share a picture, as the five of Tomato do, so the largest demand
        // among them counts. With a largest value of 8 a picture needs 8 frames (0 to 7) when the
        // value minus one is drawn, and 9 (0 to 8) when the value itself is the frame.
        int needed = 0;
        for (int sequence : table.sequences)
            needed = std::max(needed, LargestValue(sequence) + (table.valueIsFrame ? 1 : 0));
        EXPECT_GE(int(sprite->GetFrameCount()), needed) << table.name;
    }
    ASSERT_NE(plant.mSeedSprite, nullptr);
    // An exact count, unlike the lower bounds above: an extra seed frame fails here too.
    EXPECT_EQ(plant.mSeedSprite->GetFrameCount(), 5u);
    ExpectFramesInsidePicture(plant.mSeedSprite, "Seeds");
    EXPECT_FALSE(h.Logged("not found"));
}

TEST_F(GardenDataTest, TheWellAndItsPailsHoldTheWindingFrames)
{
    // Two separate lower bounds for one picture: atLeast is a fixed number, while sequence asks
    // for as many frames as that sequence's largest value.
    struct Case {
        const char* table;
        int sequence;
        unsigned atLeast;
    };
    const Case cases[] = {
        { "Waterwell1", 33, 17 }, { "Waterwell2", 34, 15 }, { "Waterwell3", 35, 12 },
        { "Pail01", 36, 14 }, { "Pail02", 37, 14 }, { "Pail03", 38, 14 },
    };
    for (const Case& c : cases) {
        Ravelin::AnimatedSprite* sprite = h.sprites->CreateAnimatedSpriteFromFile("Waterwell.lua", c.table);
        ExpectFramesInsidePicture(sprite, c.table);
        EXPECT_GE(sprite->GetFrameCount(), c.atLeast) << c.table;
        EXPECT_GE(int(sprite->GetFrameCount()), LargestValue(c.sequence)) << c.table;
        // The test asked the sprite manager for this sprite and hands it back itself; the plant's
        // sprites above are left to the plant.
        h.sprites->DeleteSprite(sprite);
    }
}

TEST_F(GardenDataTest, EachStageHasTilledAndFallowPiecesForItsThreeMeshes)
{
    for (int n = 1; n <= 5; ++n) {
        // The picture tables are numbered with a leading zero and the meshes without one: stage 3
        // pairs garden03 with garden3.mesh.
        const std::string table = "garden0" + std::to_string(n);
        Ravelin::AnimatedSprite* sprite = h.sprites->CreateAnimatedSpriteFromFile("garden.lua", table);
        ExpectFramesInsidePicture(sprite, table);
        // Three tilled pieces and three fallow ones; the loop below reads up to frame 2 + 3 = 5.
        ASSERT_GE(sprite->GetFrameCount(), 6u) << table;
        AniMeshContainer stage;
        stage.Load(false, "garden" + std::to_string(n) + ".mesh");
        ASSERT_GE(stage.GetMeshCount(), 3u) << n;
        // The bed swaps tilled frames 1, 0, 2 and fallow 4, 3, 5 on meshes 0, 1, 2: the pair
        // of each mesh is of one size, so the swap never stretches a piece.
        const int tilled[3] = { 1, 0, 2 };
        for (int m = 0; m < 3; ++m) {
            const Ravelin::Rect a = sprite->GetFrame(std::uint16_t(tilled[m]));
            // The fallow piece lies three frames after the tilled one, so mesh 0 pairs frames 1
            // and 4, mesh 1 pairs 0 and 3, and mesh 2 pairs 2 and 5.
            const Ravelin::Rect b = sprite->GetFrame(std::uint16_t(tilled[m] + 3));
            EXPECT_EQ(a.right - a.left, b.right - b.left) << n << " mesh " << m;
            EXPECT_EQ(a.bottom - a.top, b.bottom - b.top) << n << " mesh " << m;
            Ravelin::AnimatedMesh* mesh = stage.GetMesh(std::size_t(m))->mMesh;
            ASSERT_NE(mesh, nullptr);
            // Two keys make an animation, and they also make the back() below valid.
            ASSERT_GE(mesh->mFrames.size(), 2u) << n << " mesh " << m;
            EXPECT_EQ(mesh->mTextureWidth, sprite->mTextureWidth) << n << " mesh " << m << ": the sheet of its frames";
            // At rest (the last key) a piece stands at its picture's own size, unstretched.
            const auto& rest = mesh->mFrames.back().positions;
            ASSERT_EQ(rest.size(), 4u) << n << " mesh " << m;
            // Corner 1 lies to the right of corner 0 and corner 2 below it, so these two
            // differences are the piece's width and height.
            EXPECT_EQ(rest[1].x - rest[0].x, a.right - a.left) << n << " mesh " << m;
            EXPECT_EQ(rest[2].y - rest[0].y, a.bottom - a.top) << n << " mesh " << m;
        }
        h.sprites->DeleteSprite(sprite);
    }
    EXPECT_FALSE(h.Logged("expected"));
}

TEST_F(GardenDataTest, TheBuildAnimationRunsBrieflyAndComesToRest)
{
    AniMeshContainer build;
    build.Load(false, "garden1_up.mesh");
    ASSERT_GE(build.GetMeshCount(), 3u);
    // Starts from the first key, so the time measured below covers the animation from its
    // beginning.
    build.SetTime(0);
    // The bed ends its building once no mesh reports that it has not reached its last key.
    EXPECT_TRUE(build.Update(0.1f));
    // Begins at 0.1 for the update already made above. The update that reports the end is not
    // added, so the result may fall short by up to one step of 1/60 s.
    float elapsed = 0.1f;
    // The 10 s cap ends the loop for a mesh that never finishes; the upper bound of 3 s then fails
    // the test instead of hanging it.
    while (build.Update(1.0f / 60) && elapsed < 10)
        elapsed += 1.0f / 60;
    EXPECT_GT(elapsed, 0.5f);
    EXPECT_LT(elapsed, 3.0f);

    AniMeshContainer sign;
    sign.Load(false, "s_table03.mesh");
    ASSERT_GE(sign.GetMeshCount(), 1u);
    // The sign is asked for keys and nothing more: no running time or size is required of it.
    for (std::size_t m = 0; m < sign.GetMeshCount(); ++m)
        EXPECT_FALSE(sign.GetMesh(m)->mMesh->mFrames.empty()) << m;
    EXPECT_FALSE(h.Logged("expected"));
}

TEST_F(GardenDataTest, ThePriceBoardHoldsTheCoinAndThePriceBox)
{
    Ravelin::AnimatedSprite* board = h.sprites->CreateAnimatedSpriteFromFile("garden.lua", "BuyGarden");
    ExpectFramesInsidePicture(board, "BuyGarden");
    ASSERT_GE(board->GetFrameCount(), 2u);
    EXPECT_LT(board->mX, 0);
    EXPECT_LT(board->mY, 0);
    const Ravelin::Rect frame = board->GetFrame(0);
    const Ravelin::Rect coin = board->GetFrame(1);
    // The coin at (57, 25) and the price at (66, 60)-(122, 82) of the board.
    EXPECT_LE(57 + (coin.right - coin.left), frame.right - frame.left);
    // The price box's right and bottom edges set the smallest board, 122 by 82. On a board of just
    // that width the coin may be at most 122 - 57 = 65 wide.
    EXPECT_LE(122, frame.right - frame.left);
    EXPECT_LE(82, frame.bottom - frame.top);
    h.sprites->DeleteSprite(board);
}

TEST_F(GardenDataTest, TheUpgradeEffectLoads)
{
    Ravelin::ParticleSystem* effect = h.particles->CreateParticleSystem("GardenUpgrade.particle", "GardenUpgrade");
    ASSERT_NE(effect, nullptr);
    // A system without emitters would still be a valid pointer, hence the separate check.
    EXPECT_GE(effect->GetEmitterCount(), 1u);
    EXPECT_FALSE(h.Logged("not found"));
}

TEST_F(GardenDataTest, TheGardenPanelsHoldEveryElementWithItsFrames)
{
    GamePanel panel;
    panel.Load();
    // The cast gives null for an element of another type as well, so the one null check below
    // covers both a missing and a mistyped button.
    auto button = [&](int index, const char* name) {
        return dynamic_cast<Ravelin::GuiButton*>(panel.mPanels[unsigned(index)]->GetElement(name));
    };
    // Counts the frames of the disabled look's sprite. A button without that sprite gives 0, which
    // satisfies the cases that need no icon.
    auto frames = [](Ravelin::GuiButton* b) {
        Ravelin::AnimatedSprite* s = b->mAnimated[Ravelin::GuiButton::LOOK_DISABLED].sprite;
        return s != nullptr ? s->GetFrameCount() : 0u;
    };
    struct Case {
        int panel;
        const char* name;
        unsigned frames; // of its icon; 0: no icon needed
    };
    const Case cases[] = {
        { PanelGarden, "TABGARDEN_BUY", 0 }, { PanelGarden, "GARDEN_UPGRADE", 2 },
        { PanelGarden, "GARDEN_TASK1", 6 }, { PanelGarden, "GARDEN_TASK2", 6 }, { PanelGarden, "GARDEN_TASK3", 6 },
        { PanelGarden, "GARDEN_TASK4", 6 }, { PanelGarden, "GARDEN_TASK5", 6 },
        { PanelWaterwell, "WAT_TASK1", 4 }, { PanelWaterwell, "WAT_TASK2", 4 }, { PanelWaterwell, "WAT_TASK3", 4 },
        { PanelWaterwell, "WAT_UPGRADE", 2 },
        { PanelGardener, "CHAR_BUY", 0 }, { PanelGardener, "CHAR_UPGRADE", 2 }, { PanelGardener, "CHAR_SALE", 0 },
        { PanelGardener, "CHAR_CANCEL_CHARACTER", 0 },
    };
    for (const Case& c : cases) {
        Ravelin::GuiButton* b = button(c.panel, c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_TRUE(b->mHasText) << c.name << ": prices are written into its texts";
        EXPECT_GE(frames(b), c.frames) << c.name;
    }
    Ravelin::GuiContainer* gardener = panel.mPanels[PanelGardener];
    for (const char* name : { "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL" })
        EXPECT_NE(dynamic_cast<Ravelin::GuiImage*>(gardener->GetElement(name)), nullptr) << name;
    // The bed cuts the strip out of (15..310, 465..504) of the progress image's picture.
    auto* progress = dynamic_cast<Ravelin::GuiImage*>(gardener->GetElement("CHAR_CANCEL_PROGRESS"));
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(progress->mSprite, nullptr);
    // The strip's right and bottom edges are the least size of the picture. The strip itself is
    // 310 - 15 = 295 wide and 504 - 465 = 39 high, and that height returns in the check of the
    // screen's foot.
    EXPECT_GE(progress->mSprite->mTextureWidth, 310);
    EXPECT_GE(progress->mSprite->mTextureHeight, 504);
    // The bed places the strip at (470, 53) of its panel: inside the bar at the screen's foot.
    panel.SetEnabled(true);
    panel.SetCurrent(PanelGardener);
    progress->mLocalPos = Ravelin::Vector2(470, 53);
    gardener->Update();
    EXPECT_EQ(progress->mAbsPos.x, 470);
    EXPECT_GE(progress->mAbsPos.y, 675);
    // With 39 for the strip's height, its top may lie from 675 to 768 - 39 = 729.
    EXPECT_LE(progress->mAbsPos.y + 39, 768);
    EXPECT_FALSE(h.Logged("not found"));
}

TEST_F(GardenDataTest, TheHintsAndSoundsTheGardenNamesAreThere)
{
    // The hints hold caption names, not the texts; the names are looked up in this locale below,
    // so its strings have to be loaded.
    h.locale->Load("strings.xml");
    HintManager hints;
    hints.LoadAll();
    for (const char* name : { "GardenHint", "BuyTableGardenHint", "WaterwellHint" }) {
        Hint* hint = hints.Find(name);
        ASSERT_NE(hint, nullptr) << name;
        // Follows the whole chain from hint to text to caption to string: a hint whose caption has
        // no string behind it fails here although the hint was found.
        EXPECT_FALSE(h.locale->getStringByNameAsUtf16(hint->mTexts.at("text")->mCaption).empty()) << name;
    }

    // Declared before the sound manager, which receives a raw pointer to it, so that the device is
    // destroyed after the manager.
    auto device = platform::NullAudioDevice::Create();
    Ravelin::SoundManager sounds(device.get(), false);
    sounds.LoadScript("audiolist1", "audiolist1.audio");
    for (const char* name : { "Board", "Garden", "click_button", "gardener_ok", "buy_character", "ConstructionOf",
             "sale_character", "WaterWell", "WaterWellTask", "Stealing" }) {
        Ravelin::Sound* sound = sounds.Get(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_TRUE(sound->IsUsable()) << name;
        EXPECT_EQ(sound->GetType(), 0) << name << ": an effect, not streamed music";
    }
}

} // namespace
