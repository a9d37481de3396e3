// Walking characters: cells with the lift of the feet, the walk to a target and its storehouse
// cut, leaving a shop or storehouse cell, root motion along runs and climbs, the climb forms
// and speeds of each ground, teleports, holding the path, the path preview, and the record.
#include "pers/PersWorld.h"

#include "Game/LevelFile.h"
#include "Game/SaveFile.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace perstest;

class PersRunTest : public ::testing::Test {
protected:
    // A loaded walker standing on a cell, in play.
    std::unique_ptr<Walker> Make(int column, int row, std::uint8_t type = PERS_BUYER, std::uint8_t code = 0)
    {
        auto walker = std::make_unique<Walker>(type);
        walker->Load();
        walker->mLevelCode = code;
        walker->SetActive(true);
        walker->SetIJ(column, row);
        walker->played.clear();
        return walker;
    }
    // Frames until the walk ends (or the frame limit); the frames it took.
    static int WalkOut(Walker& walker, int limit = 2000)
    {
        int frames = 0;
        while (walker.arrivals.empty() && frames < limit) {
            walker.Update(kStep);
            ++frames;
        }
        return frames;
    }

    PersWorld w;
};

TEST_F(PersRunTest, CellsCountTheLiftOfTheFeet)
{
    auto walker = Make(0, 0);
    EXPECT_FLOAT_EQ(walker->mOffsetUp, 14); // the skeleton file's
    EXPECT_FLOAT_EQ(walker->mWalkSpeed, 2.4f);
    walker->mOffsetUp = 12;
    walker->SetIJ(2, 10);
    EXPECT_FLOAT_EQ(walker->mPos.x, 163);
    EXPECT_FLOAT_EQ(walker->mPos.y, 268);
    std::int32_t i = -1, j = -1;
    walker->GetIJ(i, j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 10);

    // Without "OffsetUp" in the skeleton file the lift is 12.
    Walker bare(PERS_BUYER, kBareSet, "barelist.lua");
    bare.Load();
    EXPECT_FLOAT_EQ(bare.mOffsetUp, 12);
}

TEST_F(PersRunTest, FiveCellsAndALadderTakeOneCycleEachAndEndTheWalkOnce)
{
    w.Connect(6, 3);
    auto walker = Make(1, kLower);
    ASSERT_TRUE(walker->GoTo(AccessPoint { 6, kUpper, nullptr }, 0));
    EXPECT_TRUE(walker->IsBusy());
    EXPECT_EQ(walker->mPath.size(), 11u);
    EXPECT_EQ(walker->Playing(), "run");
    EXPECT_EQ(walker->mDirection, 1); // mirrored: facing right
    const float startX = walker->mPos.x;
    const float startY = walker->mPos.y;
    // One "run" cycle is 1.2 s at 2.4 x, a ladder's 1.2 s at 2.4 x 1.6.
    const int frames = WalkOut(*walker);
    ASSERT_EQ(walker->arrivals.size(), 1u);
    EXPECT_EQ(walker->arrivals[0], std::make_pair(6, kUpper));
    EXPECT_EQ(walker->ends, 10);
    EXPECT_FLOAT_EQ(walker->mPos.x, startX + 5 * 64);
    EXPECT_FLOAT_EQ(walker->mPos.y, startY - 5 * 24);
    const float expected = 5 * 1.2f / (2.4f * kStep) + 5 * 1.2f / (2.4f * 1.6f * kStep);
    EXPECT_NEAR(frames, expected, 12);
    EXPECT_FALSE(walker->IsBusy());
    // More frames do not end it again.
    for (int k = 0; k < 200; ++k)
        walker->Update(kStep);
    EXPECT_EQ(walker->arrivals.size(), 1u);
}

TEST_F(PersRunTest, TheGeneratedPeasantWalksFiveCellsAndClimbsALadderInOneCycleEach)
{
    w.h.files->AddPath((testsupport::BuildDir() / "media").string());
    ASSERT_TRUE(std::filesystem::exists(testsupport::BuildDir() / "media/peasantlist.lua"));
    w.Connect(6, 3);
    Walker peasant(PERS_BUYER, BUYER_PEASANT, "peasantlist.lua");
    peasant.Load();
    peasant.SetActive(true);
    EXPECT_FLOAT_EQ(peasant.mOffsetUp, 12);
    peasant.SetIJ(1, kLower);
    const Ravelin::Vector2 start = peasant.mPos;
    ASSERT_TRUE(peasant.GoTo(AccessPoint { 6, kUpper, nullptr }, 0));
    EXPECT_EQ(peasant.mDirection, 1);
    const int frames = WalkOut(peasant);
    ASSERT_EQ(peasant.arrivals.size(), 1u);
    EXPECT_EQ(peasant.arrivals[0], std::make_pair(6, kUpper));
    EXPECT_EQ(peasant.ends, 10);
    EXPECT_NEAR(peasant.mPos.x, start.x + 5 * 64, 0.01); // mirrored: to the right
    EXPECT_NEAR(peasant.mPos.y, start.y - 5 * 24, 0.01);
    EXPECT_NEAR(frames, 5 * 1.2f / (2.4f * kStep) + 5 * 1.2f / (2.4f * 1.6f * kStep), 12);
}

TEST_F(PersRunTest, AMirroredRunGoesRightAndAPlainOneLeft)
{
    for (const auto& [from, to, direction] : { std::tuple{ 2, 5, 1 }, std::tuple{ 9, 6, 0 } }) {
        auto walker = Make(from, kLower);
        ASSERT_TRUE(walker->GoTo(AccessPoint { to, kLower, nullptr }, 0));
        EXPECT_EQ(walker->mDirection, direction);
        EXPECT_EQ(walker->mCurrentAnimated->mMirrored, direction);
        WalkOut(*walker);
        std::int32_t i = -1, j = -1;
        walker->GetIJ(i, j);
        EXPECT_EQ(i, to) << from;
        EXPECT_EQ(j, kLower);
    }
}

TEST_F(PersRunTest, ItsOwnCellTriesLeavingAStoreCellOnceAndReportsNothingToWalk)
{
    // Off a store cell: nothing to walk, it stands.
    auto plain = Make(3, kLower);
    plain->mBusy = 1;
    EXPECT_FALSE(plain->GoTo(AccessPoint { 3, kLower, nullptr }, 0));
    EXPECT_TRUE(plain->mPath.empty());
    EXPECT_EQ(plain->mBusy, 0);
    EXPECT_EQ(plain->mTarget.i, 3);

    // On the storehouse's cell it walks to the nearest free cell, but the answer stays false.
    w.field->SetObjectCode(5, kLower, FieldCodes::kObjectStorehouse);
    auto other = Make(6, kLower);
    auto walker = Make(5, kLower);
    w.people->mPersList.push_back(other.get()); // stands on the cell to the right
    EXPECT_FALSE(walker->GoTo(AccessPoint { 5, kLower, nullptr }, 0));
    w.people->mPersList.clear();
    EXPECT_EQ(walker->mLeaveTried, 1);
    ASSERT_FALSE(walker->mPath.empty());
    EXPECT_EQ(walker->mPath.back().i, 4);
    EXPECT_EQ(walker->mTarget.i, 4);
    // Once per walk: a second try on its own cell only stands.
    walker->mPath.clear();
    EXPECT_FALSE(walker->GoTo(AccessPoint { 5, kLower, nullptr }, 0));
    EXPECT_TRUE(walker->mPath.empty());
    EXPECT_EQ(walker->Playing(), "stand");
}

TEST_F(PersRunTest, FromTheRightAWalkerStopsBesideTheStorehouseACallerFromTheLeftOrAThiefDoNot)
{
    entitytest::Probe* storehouse = w.AddEntity(ENTITY_STOREHOUSE, 5, kLower);
    struct Case {
        int from;
        std::uint8_t type;
        int last;
    };
    for (const Case& c : { Case { 9, PERS_BUYER, 6 }, Case { 1, PERS_BUYER, 5 }, Case { 9, PERS_THIEF, 5 } }) {
        auto walker = Make(c.from, kLower, c.type);
        ASSERT_TRUE(walker->GoTo(AccessPoint { 5, kLower, storehouse }, 0));
        EXPECT_EQ(walker->mPath.back().i, c.last) << c.from << " " << int(c.type);
        EXPECT_EQ(walker->mTarget.entity, storehouse);
    }
    // One cell away from the right: the cut leaves only its own cell, which it stands on.
    auto near = Make(6, kLower);
    EXPECT_TRUE(near->GoTo(AccessPoint { 5, kLower, storehouse }, 0));
    ASSERT_EQ(near->mPath.size(), 1u);
    near->Update(kStep);
    EXPECT_EQ(near->arrivals.size(), 1u);
}

TEST_F(PersRunTest, EachGroundHasItsClimbFormAndSpeed)
{
    struct Case {
        int type;
        std::uint8_t code;
        const char* up;
        const char* down;
        float factor;
    };
    const Case cases[] = {
        { 1, 0, "moveup_rope", "movedown_rope", 0.8f },
        { 2, 0, "moveup_ladder", "movedown_ladder", 1.2f },
        { 2, BUYER_FATB, "moveup_rope", "movedown_rope", 1.2f },
        { 2, BUYER_PRINCESS, "moveup_rope", "movedown_rope", 1.2f },
        { 3, BUYER_FATB, "moveup_ladder", "movedown_ladder", 1.6f },
    };
    for (const Case& c : cases) {
        w.Connect(6, c.type);
        auto up = Make(6, kLower, PERS_BUYER, c.code);
        up->mCarriedGoods = 84; // the carrying forms
        up->PlayAnimation("moveup", 2);
        EXPECT_EQ(up->Playing(), std::string(c.up) + "1") << c.type << " " << int(c.code);
        EXPECT_FLOAT_EQ(up->mAnimSpeed, 2.4f * c.factor) << c.type;
        EXPECT_EQ(up->mDirection, 2);
        EXPECT_EQ(up->mCurrentAnimated->mMirrored, 0); // the direction is reset first
        auto down = Make(6, kUpper, PERS_BUYER, c.code);
        down->PlayAnimation("movedown", 3);
        EXPECT_EQ(down->Playing(), c.down) << c.type << " " << int(c.code);
        EXPECT_FLOAT_EQ(down->mAnimSpeed, 2.4f * c.factor);
        // Every form goes through the table again, so a subclass sees it.
        EXPECT_EQ(down->played, (std::vector<std::string> { "movedown", c.down }));
    }
    // No climb on plain ground: the current animation goes on.
    auto flat = Make(3, kLower);
    flat->PlayAnimation("run", 1);
    flat->PlayAnimation("moveup", 2);
    EXPECT_EQ(flat->Playing(), "run");
}

TEST_F(PersRunTest, AThreeCellTeleportShaftLiftsFourRowsAtOnce)
{
    w.Floor(6);
    w.Connect(6, 4, 6, kLower);
    auto walker = Make(3, kLower);
    ASSERT_TRUE(walker->GoTo(AccessPoint { 8, 6, nullptr }, 0));
    // The frame it reaches the shaft's foot, its first step up rides it.
    int frames = 0;
    while (walker->mPos.x < 6 * 64 && frames++ < 500)
        walker->Update(kStep);
    std::int32_t i = -1, j = -1;
    walker->GetIJ(i, j);
    EXPECT_EQ(i, 6);
    EXPECT_EQ(j, 6);
    EXPECT_TRUE(w.Teleported(6, 10, 6, 6));
    EXPECT_EQ(walker->Playing(), "stand");
    // The shaft's three cells left the path; the landing cell and the rest remain.
    ASSERT_EQ(walker->mPath.size(), 3u);
    EXPECT_EQ(walker->mPath[0], IJ(6, 6));
    walker->Update(kStep);
    EXPECT_EQ(walker->Playing(), "run");
    EXPECT_EQ(walker->mDirection, 1);
    WalkOut(*walker);
    EXPECT_EQ(walker->arrivals.back(), std::make_pair(8, 6));

    // Down the same shaft.
    auto down = Make(6, 6);
    down->mPath.push_back(IJ(6, 7));
    down->PlayAnimation("movedown", 3);
    down->GetIJ(i, j);
    EXPECT_EQ(j, kLower);
    EXPECT_TRUE(down->mPath.empty());
    EXPECT_TRUE(w.Teleported(6, 6, 6, 10));
}

// The level files' teleport (levels 20 on, column 14 from the middle floor, row 13, to the
// ground floor, row 22) sets a walker down on the other floor, both ways.
TEST_F(PersRunTest, TheLevelFilesTeleportLandsOnTheFloorRows)
{
    std::ifstream in(testsupport::BuildDir() / "media" / "lev58.lev", std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    LevelFile::ParseResult parsed = LevelFile::Parse(bytes);
    const LevelFile::Data* data = std::get_if<LevelFile::Data>(&parsed);
    ASSERT_NE(data, nullptr) << "lev58.lev from the build";
    for (int c = 0; c < GameField::kColumns; ++c)
        for (int r = 0; r < GameField::kRows; ++r) {
            w.field->SetGroundCode(c, r, data->Ground(c, r));
            w.field->SetObjectCode(c, r, data->Object(c, r));
        }
    w.field->SetLadderMapDirty();
    // Level 58's teleport runs from the top floor (row 7) past the middle one to the ground.
    ASSERT_EQ(w.field->GetLadderType(0, 21), 4);

    // The manager shows each ride at both ends; its template is left at the landing.
    Ravelin::ParticleSystem* ride = w.h.particles->CreateParticleSystem("char_path.particle", "char_path");
    ASSERT_NE(ride, nullptr);
    w.people->mTeleportTemplate = ride;
    std::int32_t i = -1, j = -1;
    auto up = Make(0, 22);
    up->mPath.push_back(IJ(0, 21));
    up->PlayAnimation("moveup", 2);
    up->GetIJ(i, j);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 7);
    EXPECT_TRUE(w.Teleported(0, 22, 0, 7));

    auto down = Make(0, 7);
    down->mPath.push_back(IJ(0, 8));
    down->PlayAnimation("movedown", 3);
    down->GetIJ(i, j);
    EXPECT_EQ(j, 22);
    EXPECT_TRUE(w.Teleported(0, 7, 0, 22));

    // The ladder beside it still climbs row by row.
    auto ladder = Make(15, 22);
    ladder->mPath.push_back(IJ(15, 21));
    ladder->PlayAnimation("moveup", 2);
    ladder->GetIJ(i, j);
    EXPECT_EQ(j, 22);
    EXPECT_EQ(ladder->Playing(), "moveup_ladder");
}

TEST_F(PersRunTest, AShaftUpToTheTopRowLandsOnItWithAShortPath)
{
    for (int r = 0; r < 3; ++r)
        w.field->SetObjectCode(2, r, FieldCodes::kObjectRope);
    w.field->SetGroundCode(2, 2, 101);
    auto walker = Make(2, 3);
    walker->mPath.push_back(IJ(2, 2)); // fewer cells than the shaft
    walker->PlayAnimation("moveup", 2);
    std::int32_t i = -1, j = -1;
    walker->GetIJ(i, j);
    EXPECT_EQ(j, 0);
    EXPECT_TRUE(walker->mPath.empty());
    EXPECT_TRUE(w.Teleported(2, 3, 2, 0));
}

TEST_F(PersRunTest, AHeldPathNeitherAdvancesNorChangesTheAnimation)
{
    auto walker = Make(2, kLower);
    ASSERT_TRUE(walker->GoTo(AccessPoint { 6, kLower, nullptr }, 0));
    walker->mHoldPath = 1;
    walker->PlayAnimation("stand", 200);
    const std::size_t cells = walker->mPath.size();
    for (int k = 0; k < 300; ++k)
        walker->Update(kStep);
    EXPECT_EQ(walker->mPath.size(), cells);
    EXPECT_EQ(walker->Playing(), "stand");
    EXPECT_TRUE(walker->IsBusy());
    walker->mHoldPath = 0;
    walker->Update(kStep);
    EXPECT_EQ(walker->Playing(), "run");
}

TEST_F(PersRunTest, ThePreviewRunsAlongTheRowsTurnsAtEachRowAndBurstsOnceAtTheEnd)
{
    w.Connect(6, 3);
    auto walker = Make(4, kLower);
    ASSERT_EQ(walker->mPathEffects.size(), 2u);
    Ravelin::ParticleSystem* marker = walker->mPathEffects[0];
    Ravelin::ParticleSystem* end = walker->mPathEffects[1];

    // Never sent anywhere: no preview.
    walker->BuildPath();
    EXPECT_TRUE(walker->mPreviewPath.empty());
    EXPECT_EQ(PersWorld::On(marker), 0);

    walker->mTarget = AccessPoint { 6, 8, nullptr };
    walker->BuildPath();
    ASSERT_EQ(walker->mPreviewPath.size(), 5u);
    const Ravelin::Moveable& keys = marker->mEmitters[0]->mMoveable;
    const std::vector<std::pair<float, float>> expected = {
        { 288, 270 }, { 352, 270 }, { 416, 270 }, { 416, 270 }, { 416, 246 }, { 416, 246 }, { 416, 222 }, { 416, 222 },
    };
    ASSERT_EQ(keys.mKeys.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FLOAT_EQ(keys.mKeys[unsigned(k)].x, expected[k].first) << k;
        EXPECT_FLOAT_EQ(keys.mKeys[unsigned(k)].y, expected[k].second) << k;
    }
    EXPECT_FLOAT_EQ(keys.mKeys[7u].distance, 128 + 48);
    EXPECT_FLOAT_EQ(keys.mVelocity, 900);
    EXPECT_FLOAT_EQ(end->mEmitters[0]->mPosX, 416);
    EXPECT_FLOAT_EQ(end->mEmitters[0]->mPosY, 242);
    EXPECT_EQ(PersWorld::On(end), 0);

    // A second click while the marker runs changes nothing.
    walker->mTarget = AccessPoint { 1, kLower, nullptr };
    walker->BuildPath();
    EXPECT_EQ(walker->mPreviewPath.size(), 5u);

    // 176 pixels at 900 per second: the burst starts in the frame the marker arrives.
    int startedAt = -1;
    int starts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const bool before = PersWorld::On(end) > 0;
        walker->Update(kStep);
        if (!before && PersWorld::On(end) > 0) {
            ++starts;
            startedAt = frame;
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(startedAt, int(std::ceil(176.0f / 900 / kStep)) - 1);

    // A walking character shows no preview.
    auto busy = Make(2, kLower);
    busy->GoTo(AccessPoint { 5, kLower, nullptr }, 0);
    busy->BuildPath();
    EXPECT_EQ(PersWorld::On(busy->mPathEffects[0]), 0);
}

TEST_F(PersRunTest, ActivationStopsTheWalk)
{
    auto walker = Make(2, kLower);
    ASSERT_TRUE(walker->GoTo(AccessPoint { 6, kLower, nullptr }, 0));
    walker->mUseEndAnimation = 1;
    walker->mBusy = 1;
    walker->SetActive(false);
    EXPECT_TRUE(walker->mPath.empty());
    EXPECT_FALSE(walker->IsBusy());
    EXPECT_EQ(walker->mUseEndAnimation, 0);
    EXPECT_EQ(walker->Playing(), "stand");
}

TEST_F(PersRunTest, TheRecordKeepsBothPathsAndRefusesCellsOffTheField)
{
    auto walker = Make(2, kLower);
    ASSERT_TRUE(walker->GoTo(AccessPoint { 5, kLower, nullptr }, 0));
    walker->mPreviewPath.push_back(IJ(1, 2));
    walker->mHoldPath = 1;
    SaveWriter out;
    walker->Save(out);
    ASSERT_EQ(out.Data().size(), Pers::kRecordSize + PersRun::kRecordSize + 8 * (4 + 1));

    auto loaded = Make(0, 0);
    loaded->mPath.push_back(IJ(9, 9)); // emptied by the load
    SaveReader in(out.Data());
    loaded->Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded->mPath.size(), 4u);
    EXPECT_EQ(loaded->mPath.back(), IJ(5, kLower));
    ASSERT_EQ(loaded->mPreviewPath.size(), 1u);
    EXPECT_EQ(loaded->mPreviewPath[0], IJ(1, 2));
    EXPECT_EQ(loaded->mHoldPath, 1);
    EXPECT_FLOAT_EQ(loaded->mOffsetUp, 14);

    // Damaged counts and cells fail the reader.
    const std::size_t base = Pers::kRecordSize;
    struct Damage {
        const char* what;
        std::size_t at;
        std::int32_t value;
    };
    for (const Damage& d : { Damage { "path count past the data", base + 7, 1000 },
             Damage { "negative preview count", base + 11 + 4 * 8, -1 },
             Damage { "column off the field", base + 11, 16 }, Damage { "row off the field", base + 15, -1 } }) {
        std::vector<std::uint8_t> bytes = out.Data();
        for (int b = 0; b < 4; ++b)
            bytes[d.at + std::size_t(b)] = std::uint8_t(std::uint32_t(d.value) >> (8 * b));
        auto victim = Make(0, 0);
        SaveReader bad(bytes);
        victim->Load(bad);
        EXPECT_TRUE(bad.Failed()) << d.what;
        EXPECT_TRUE(victim->mPath.empty()) << d.what;
    }

    // Without a set the whole record is empty.
    PersRun bare;
    SaveWriter none;
    bare.Save(none);
    EXPECT_TRUE(none.Data().empty());
}

} // namespace
