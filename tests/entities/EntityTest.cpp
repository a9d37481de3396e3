// The entity base: kinds of object codes, defaults, upgrades and the upgrade button, the saved
// record, and the buyers' arrows.
#include "EntityHarness.h"

#include "Entity/BuyersArrow.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Render/AnimatedSprite.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"
#include "support/ProgramRun.h"

#include <cmath>

using namespace entitytest;

namespace {

TEST(EntityTypeOfObjectCode, GivesTheKindOfEveryObjectCode)
{
    struct Case {
        unsigned code;
        EntityType type;
    };
    // Codes 4 to 9 share kind 5. From 25 to 68 the codes come in blocks of four, named after the
    // second code of each: 64 is in the block 61 to 64, which gives 62. The other codes tried from
    // 11 up give 0, except 14 and 17, which are their own kinds.
    const Case cases[] = {
        { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 5 }, { 9, 5 }, { 10, 10 }, { 11, 0 }, { 13, 0 }, { 14, 14 },
        { 15, 0 }, { 17, 17 }, { 24, 0 }, { 25, 26 }, { 28, 26 }, { 29, 30 }, { 33, 34 }, { 64, 62 }, { 65, 66 },
        { 68, 66 }, { 69, 0 }, { 78, 0 }, { 155, 0 }, { 65535, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntityTypeOfObjectCode(c.code), c.type) << c.code;
}

struct EntityTest : ::testing::Test {
    Harness h;
};

TEST_F(EntityTest, ANewEntityHasTheDefaultsAndIsSavedInConstructionOrder)
{
    // The harness may have saved objects of its own, so the count is compared with its value
    // before. Two more afterwards shows that the constructor adds the entity to the save list.
    const std::uint32_t before = h.saves->Count();
    Probe a;
    Probe b;
    EXPECT_EQ(h.saves->Count(), before + 2);
    EXPECT_TRUE(h.Logged("Entity::Entity()"));
    EXPECT_EQ(a.mOwner, &a);
    EXPECT_EQ(a.mMaxTasks, 5);
    EXPECT_EQ(a.mSide, 255);
    EXPECT_EQ(a.mWorker, nullptr);
    EXPECT_EQ(a.mWorkerInside, 0);
    EXPECT_EQ(a.mUpgradeLevel, 0);
    EXPECT_EQ(a.mActive, 1);
    EXPECT_EQ(a.mHover, -1);
    EXPECT_TRUE(a.IsEnabled());

    a.mCellI = 4;
    a.mCellJ = 9;
    AccessPoint point;
    // By default the access point is the entity's own cell, with the entity itself as the target.
    EXPECT_TRUE(a.GetAccessPoint(&point, 0));
    EXPECT_EQ(point.i, 4);
    EXPECT_EQ(point.j, 9);
    EXPECT_EQ(point.entity, &a);
    // A null point is allowed: the caller then only asks whether there is access.
    EXPECT_TRUE(a.GetAccessPoint(nullptr, 51));
    EXPECT_TRUE(a.IsEmpty(0, 1, 2));
    EXPECT_TRUE(a.Steal(0, 1, 2));

    a.SetCurrentUpgrade(2);
    EXPECT_EQ(a.mUpgradeLevel, 2);
    // Init puts the upgrade level back to 0, so a level set earlier does not survive it.
    a.Init();
    EXPECT_EQ(a.mUpgradeLevel, 0);
}

TEST_F(EntityTest, UpgradeStopsAtTheUnlockedLevel)
{
    Probe p;
    // Here mCost.level is the highest level unlocked and maxLevel the highest there is. The
    // entity's own level must be below both, so it goes from 0 to 1 and stops there although the
    // maximum is 2.
    p.mCost.maxLevel = 2;
    p.mCost.level = 1;
    EXPECT_TRUE(p.CanUpgrade());
    EXPECT_TRUE(p.Upgrade());
    EXPECT_EQ(p.mUpgradeLevel, 1);
    EXPECT_FALSE(p.CanUpgrade());
    EXPECT_FALSE(p.Upgrade());
    EXPECT_EQ(p.mUpgradeLevel, 1);

    struct Case {
        int level, unlocked, maximum;
        bool can;
    };
    // The last row has 3 levels unlocked but a maximum of 1: the lower limit decides, so level 1
    // cannot rise.
    const Case cases[] = {
        { 0, 2, 2, true }, { 1, 2, 2, true }, { 2, 2, 2, false }, { 0, 0, 2, false }, { 1, 3, 1, false },
    };
    for (const Case& c : cases) {
        p.mUpgradeLevel = static_cast<std::uint16_t>(c.level);
        p.mCost.level = static_cast<std::uint16_t>(c.unlocked);
        p.mCost.maxLevel = static_cast<std::uint16_t>(c.maximum);
        EXPECT_EQ(p.CanUpgrade(), c.can) << c.level << " of " << c.unlocked << "/" << c.maximum;
    }
}

TEST_F(EntityTest, OnlyATakenUpgradeSounds)
{
    h.files->AddPath((testsupport::BuildDir() / "media").string());
    h.Write("upgrade_only.audio", "sounds = { { Name = 'upgrade', File = 'upgrade.ogg', Type = 0, Cache = 1, Volume = 1 } }\n");
    // The sound manager gets only a raw pointer to the device. Declaring the device first makes it
    // the last to be destroyed, so the pointer stays valid for the manager's whole life.
    auto audio = platform::NullAudioDevice::Create();
    Ravelin::SoundManager sounds(audio.get(), false);
    sounds.LoadScript("sounds", "upgrade_only.audio");
    Ravelin::Sound* sound = sounds.Get("upgrade");
    ASSERT_NE(sound, nullptr);

    // The same entity is refused first and accepted second, and the only change between is the
    // unlocked level, so the sound must come from the successful call.
    Probe p;
    p.mCost.maxLevel = 2;
    p.mCost.level = 0;
    EXPECT_FALSE(p.Upgrade());
    EXPECT_FALSE(sound->IsPlaying()) << "a refused upgrade is silent";
    p.mCost.level = 1;
    EXPECT_TRUE(p.Upgrade());
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(EntityTest, TheUpgradeButtonShowsThePriceTheLockOrTheTopMark)
{
    h.WriteImage("btn.tga", 64, 64);
    // The source area of 30 x 10 is cut into three frames. UpdateUpgradeButton is expected to pick
    // 0 or 1, and the third exists only as a leftover state for the test to set.
    h.Write("upgrade_button.gui",
        "Panel = { Pos = { 0, 0 },\n"
        "  { Type = 'button', Name = 'UP', Image = 'btn.tga', Pos = { 0, 0 }, Normal = { 0, 0, 40, 20 },\n"
        "    AniSprNormal = { Image = 'btn.tga', SrcRect = { 0, 0, 30, 10 }, Animation = { FramesCols = 3, FramesRows = 1 } } } }\n");
    Ravelin::GuiContainer* panel = h.gui->CreateContainer("upgrade_button.gui", "Panel", h.gui.get());
    ASSERT_NE(panel, nullptr);
    auto* button = static_cast<Ravelin::GuiButton*>(panel->GetElement("UP"));
    ASSERT_NE(button, nullptr);

    struct Case {
        const char* what;
        int level, unlocked, maximum, price, money;
        bool disabled;
        int frame;
        std::u16string text;
    };
    // The checks have an order: the top level comes first, then the lock, then the price. The
    // first three rows have plenty of money and are still disabled. The price disables the button
    // only when it is above the money, so 500 against 500 stays enabled.
    const Case cases[] = {
        { "top level", 2, 2, 2, 500, 9999, true, 0, u"\u263A" },
        { "not unlocked", 1, 1, 2, 500, 9999, true, 1, u"" },
        { "beyond the unlocked", 1, 0, 2, 500, 9999, true, 1, u"" },
        { "price above the money", 0, 2, 2, 500, 499, true, 0, u"500" },
        { "price equal to the money", 0, 2, 2, 500, 500, false, 0, u"500" },
    };
    for (const Case& c : cases) {
        Probe p;
        p.mUpgradeLevel = static_cast<std::uint16_t>(c.level);
        p.mCost.level = static_cast<std::uint16_t>(c.unlocked);
        p.mCost.maxLevel = static_cast<std::uint16_t>(c.maximum);
        h.info->mMoney = c.money;
        // Whatever the last object left on the shared button.
        button->mDisabled = !c.disabled;
        button->SetAlpha(0.25f);
        button->SetText(u"123");
        button->SetCaption("OLD_KEY");
        // Frame 2 is not a valid result in any case, so an update that forgets to set the frame is
        // caught.
        button->SetFrame(2);
        p.UpdateUpgradeButton(static_cast<std::uint16_t>(c.price), button);
        EXPECT_EQ(button->mDisabled, c.disabled) << c.what;
        EXPECT_EQ(button->mAnimated[Ravelin::GuiButton::LOOK_NORMAL].sprite->mCurrentFrame, c.frame) << c.what;
        EXPECT_EQ(button->mTexts[0].text.mText, c.text) << c.what;
        // A locked button must lose its caption key as well as its text; checking the text alone
        // would miss an OLD_KEY left behind.
        if (c.frame == 1) {
            EXPECT_EQ(button->mTexts[0].text.mCaption, "") << c.what;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The saved record.

const std::vector<std::uint8_t> kRecord = { 0x01, 0x1A, 0x03, 0x00, 0x00, 0x00, 0x62, 0x63, 0x64, 0x05, 0x01, 0x00, 0x00, 0x00 };

// Layout of the 14 bytes: active flag, type (0x1A is 26), four bytes of length, three codes, the
// maximum, two bytes of upgrade level, side, and worker inside. The codes 0x62 to 0x64 are 98 to
// 100.
TEST_F(EntityTest, TheRecordRoundTrips)
{
    Probe p;
    // Load refuses an upgrade level above the maximum, so the maximum must be set before a record
    // holding level 1 is read.
    p.mCost.maxLevel = 2;
    SaveReader in(kRecord);
    p.Load(in);
    EXPECT_FALSE(in.Failed());
    // A record must be used up exactly; a byte left over would mean that Load and Save disagree
    // about the layout.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(p.mActive, 1);
    EXPECT_EQ(std::vector<GoodsType>(p.mTasks.begin(), p.mTasks.end()), (std::vector<GoodsType>{ 98, 99, 100 }));
    EXPECT_EQ(p.mMaxTasks, 5);
    EXPECT_EQ(p.mUpgradeLevel, 1);
    EXPECT_EQ(p.mSide, 0);
    EXPECT_EQ(p.mWorkerInside, 0);
    SaveWriter out;
    p.Save(out);
    EXPECT_EQ(out.Data(), kRecord);

    // No orders: a negative length, then an inactive, mirrored entity with its worker inside.
    Probe q;
    // The entity starts with an order, so the test shows that a negative length empties the queue
    // and does not merely leave it alone.
    q.mTasks.assign({ 84 });
    SaveReader empty({ 0x00, 0x1A, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01, 0x01 });
    q.Load(empty);
    EXPECT_FALSE(empty.Failed());
    EXPECT_EQ(q.GetTaskCount(), 0u);
    EXPECT_EQ(q.mActive, 0);
    EXPECT_EQ(q.mMaxTasks, 1);
    EXPECT_EQ(q.mSide, 1);
    EXPECT_EQ(q.mWorkerInside, 1);
}

TEST_F(EntityTest, ADamagedRecordStopsTheLevelLoadAtThatRecord)
{
    struct Case {
        const char* what;
        std::size_t offset; // byte of the record to change
        std::uint8_t value;
        bool loads;
    };
    // Each case changes one byte of the good record. Offset 2 is the low byte of the length, 9 the
    // maximum, 10 the low byte of the level and 12 the side. Side 255, the value of a new entity,
    // is accepted although 7 is not, and type 30 does not match the mill's 26.
    const Case cases[] = {
        { "the good record", 0, 0x01, true },
        { "six orders", 2, 6, false },
        { "maximum six", 9, 6, false },
        { "level 3 of 2", 10, 3, false },
        { "side 7", 12, 7, false },
        { "side 255", 12, 255, true },
        { "another type", 1, 30, false },
    };
    for (const Case& c : cases) {
        // Records are matched to objects in construction order, so first must be built before
        // second. Both are destroyed at the end of each pass, and the loop relies on that removing
        // them from the save list.
        Probe first(ENTITY_MILL);
        Probe second(ENTITY_MILL);
        first.mCost.maxLevel = second.mCost.maxLevel = 2;
        SaveWriter file;
        // The level info was there before the two entities, so its record goes first. Each record
        // is followed by its length in four bytes.
        h.info->Save(file);
        file.WriteU32(10);
        std::vector<std::uint8_t> damaged = kRecord;
        damaged[c.offset] = c.value;
        // The cast gives both pointers the same type, which the braced list needs: kRecord is
        // const and damaged is not.
        for (const std::vector<std::uint8_t>* record : { &kRecord, const_cast<const std::vector<std::uint8_t>*>(&damaged) }) {
            file.WriteBytes(record->data(), record->size());
            file.WriteU32(static_cast<std::uint32_t>(record->size()));
        }
        // The harness is shared by all the cases, so a message from an earlier one would otherwise
        // satisfy the log check.
        h.logLines.lines.clear();
        SaveReader in(file.Data());
        EXPECT_EQ(h.saves->LoadAll(in), c.loads) << c.what;
        // Loading stops at the bad record but does not undo the good one before it: first keeps
        // its three orders while second stays empty.
        EXPECT_EQ(first.GetTaskCount(), 3u) << c.what;
        EXPECT_EQ(second.GetTaskCount(), c.loads ? 3u : 0u) << c.what;
        // Records are numbered from 0: the level info is 0, first is 1 and second is 2.
        EXPECT_EQ(h.Logged("Level save record 2 "), !c.loads) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Buyers' arrows: four frames of 64 x 73, one per background.

struct ArrowTest : ::testing::Test {
    ArrowTest()
    {
        h.WriteImage("arrows.tga", 256, 73);
        h.Write("buyersarrow.lua",
            "BuyersArrow = { Image = 'arrows.tga', SrcRect = { 0, 0, 256, 73 }, Animation = { FramesCols = 4, FramesRows = 1 } }\n");
    }

    // Draws one arrow and returns its quad. The count is checked with EXPECT because ASSERT cannot
    // be used in a function that returns a value, so an empty quad stands in when nothing was
    // drawn.
    Quad DrawOne(BuyersArrow& arrow)
    {
        h.Begin();
        arrow.Draw();
        h.End();
        const std::vector<Quad> quads = DrawnQuads(h.device);
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? Quad{} : quads[0];
    }

    Harness h;
};

TEST_F(ArrowTest, EachArrowFacesTheMiddleOfTheField)
{
    struct Case {
        EntityType type;
        float x;
        bool mirrored;
    };
    // Type 2 is mirrored right of x = 512 and type 3 left of it. At exactly 512 neither is, so
    // both comparisons must be strict.
    const Case cases[] = {
        { 2, 511, false }, { 2, 512, false }, { 2, 513, true }, { 3, 511, true }, { 3, 512, false }, { 3, 513, false },
    };
    for (const Case& c : cases) {
        BuyersArrow arrow;
        arrow.mType = c.type;
        arrow.Load();
        arrow.mX = c.x;
        arrow.mY = 100;
        const Quad q = DrawOne(arrow);
        // A mirrored picture shows as swapped texture coordinates, with the left one larger than
        // the right.
        EXPECT_EQ(q.uLeft > q.uRight, c.mirrored) << int(c.type) << " at " << c.x;
        // The mirror flag is back at 0 after the draw, so it cannot leak into a later use of the
        // sprite.
        EXPECT_EQ(arrow.mSprite->mMirrorH, 0) << int(c.type) << " at " << c.x;
    }
}

TEST_F(ArrowTest, TheFrameIsTheBackgroundClampedAndThePictureStandsOnTheCell)
{
    struct Case {
        int background, frame;
    };
    // There are four frames, so backgrounds 4 and 200 use the last one, 3, and -1 uses 0.
    const Case cases[] = { { 0, 0 }, { 2, 2 }, { 3, 3 }, { 4, 3 }, { 200, 3 }, { -1, 0 } };
    for (const Case& c : cases) {
        BuyersArrow arrow;
        arrow.mType = 2;
        arrow.Load();
        arrow.mX = 128.75f;
        arrow.mY = 160.5f;
        h.info->mBackgroundType = c.background;
        const Quad q = DrawOne(arrow);
        // Taking the smaller coordinate finds the frame's left edge whether or not the quad is
        // mirrored.
        EXPECT_EQ(int(std::lround(std::min(q.uLeft, q.uRight) * 4)), c.frame) << c.background;
        EXPECT_EQ(q.x, 128) << c.background;
        // The picture is 73 high, so its bottom is at 111 + 73 = 184, which is 24 below the
        // arrow's whole-pixel y of 160.
        EXPECT_EQ(q.y, 111) << c.background;
        EXPECT_EQ(q.w, 64) << c.background;
    }
}

TEST_F(ArrowTest, BuyersComeAndWorkersGoToTheArrowsOwnCell)
{
    BuyersArrow arrow;
    arrow.mType = 2;
    arrow.mCellI = 8;
    arrow.mCellJ = 12;
    for (std::uint8_t code : { 0, 1 }) {
        // The point starts with values the arrow does not have, so each field is seen to be
        // written.
        AccessPoint point{ -1, -1, nullptr };
        EXPECT_TRUE(arrow.GetAccessPoint(&point, code));
        EXPECT_EQ(point.i, 8);
        EXPECT_EQ(point.j, 12);
        EXPECT_EQ(point.entity, &arrow);
    }
    // Without its picture (a level whose arrow file lacks the table) it draws nothing.
    h.Begin();
    arrow.Draw();
    h.End();
    EXPECT_TRUE(DrawnQuads(h.device).empty());
}

TEST_F(ArrowTest, AThiefStartShelfIsAnInvisibleKind155)
{
    ThiefStartShelf shelf;
    EXPECT_EQ(shelf.mType, 155);
    EXPECT_FALSE(shelf.Update(1));
    // Never anything to steal.
    EXPECT_TRUE(shelf.IsEmpty(0, shelf.mCellI, shelf.mCellJ));
    // The shelf refuses a theft, unlike the plain entity, whose Steal returns true.
    EXPECT_FALSE(shelf.Steal(0, shelf.mCellI, shelf.mCellJ));
    h.Begin();
    shelf.Draw();
    h.End();
    EXPECT_TRUE(DrawnQuads(h.device).empty());
}

} // namespace
