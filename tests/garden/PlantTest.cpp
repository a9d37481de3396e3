// A bed's planting spot: crops growing frame by frame at 60 steps a second, ripeness, harvest
// unit by unit, what is drawn where, the seeds and the save record.
#include "entities/EntityHarness.h"

#include "Entity/Plant.h"
#include "Render/AnimatedSprite.h"
#include "Util/FrameSequences.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace entitytest;

namespace {

constexpr float kStep = 1.0f / 60;
// Every picture table is one row of a shared sheet of 80 frames of 8 x 8; the seeds are row 15.
constexpr int kFrames = 80;
constexpr int kRows = 16;
constexpr int kSize = 8;

// One quad as the plant drew it: which table (row of the sheet) and frame, its top-left corner
// and centre, mirrored or not, and its colour.
struct Drawn {
    int sprite;
    int frame;
    float left, top, cx, cy, w;
    bool mirrored;
    std::uint32_t colour;
};

struct PlantTest : ::testing::Test {
    PlantTest()
    {
        FreeFrameSequences();
        InitFrameSequences();
        h.WriteImage("plantsheet.tga", kFrames * kSize, kRows * kSize);
        // Row k of the sheet is picture k of the plant, so a drawn row names the picture.
        const char* const names[] = { "CarrotCenter", "CarrotRight", "CarrotLeft", "Tomato", "PotatoesCenter",
            "PotatoesRight", "PotatoesLeft", "PotatoesD", "SunflowerM", "SunflowerF1", "SunflowerF3", "SunflowerF2",
            "WheatCenter", "WheatRight", "WheatLeft" };
        std::string plants;
        for (int k = 0; k < 15; ++k)
            plants += Table(names[k], k);
        h.Write("plants.lua", plants);
        h.Write("seeds.lua", Table("Seeds", 15));
    }
    ~PlantTest() override { FreeFrameSequences(); }

    static std::string Table(const std::string& name, int row)
    {
        const std::string top = std::to_string(row * kSize);
        const std::string bottom = std::to_string((row + 1) * kSize);
        return name + " = { Image = 'plantsheet.tga', SrcRect = { 0, " + top + ", " + std::to_string(kFrames * kSize)
            + ", " + bottom + " }, Animation = { FramesCols = " + std::to_string(kFrames) + ", FramesRows = 1 } }\n";
    }

    // A loaded plant on column 2, row 1 of the field.
    std::unique_ptr<Plant> Make()
    {
        auto p = std::make_unique<Plant>();
        p->Load();
        p->mX = 128;
        p->mY = 64;
        p->mCellI = 2;
        p->mCellJ = 1;
        return p;
    }
    // Set, sown and watered, with the seeds gone: the first growing step comes next.
    std::unique_ptr<Plant> Watered(std::uint8_t crop, std::uint8_t units)
    {
        auto p = Make();
        p->SetType(crop);
        p->mSownType = crop;
        p->mUnits = units;
        p->mSeedDelay = 0;
        return p;
    }
    static int Steps(Plant& p, int count)
    {
        for (int i = 0; i < count; ++i)
            p.Update(kStep);
        return count;
    }
    // Steps until the plant is ripe; -1 when it is not within a minute.
    static int StepsToRipe(Plant& p)
    {
        for (int i = 1; i <= 3600; ++i) {
            p.Update(kStep);
            if (p.IsRipe())
                return i;
        }
        return -1;
    }

    std::vector<Drawn> Draw(Plant& p, bool seeds = false)
    {
        h.Begin();
        if (seeds)
            p.DrawSeeds();
        else
            p.Draw();
        h.End();
        std::vector<Drawn> out;
        for (const auto& q : h.Quads()) {
            float minU = q[0].u, maxU = q[0].u, minV = q[0].v, minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
            for (const platform::Vertex& v : q) {
                minU = std::min(minU, v.u);
                maxU = std::max(maxU, v.u);
                minV = std::min(minV, v.v);
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
            out.push_back(Drawn{ int(std::lround(minV * kRows)), int(std::lround(minU * kFrames)), minX, minY,
                (minX + maxX) / 2, (minY + maxY) / 2, maxX - minX, q[3].u > q[2].u, q[0].colour });
        }
        return out;
    }
    // (sprite, frame) of every quad, in drawing order.
    std::vector<std::pair<int, int>> Pictures(Plant& p)
    {
        std::vector<std::pair<int, int>> out;
        for (const Drawn& d : Draw(p))
            out.emplace_back(d.sprite, d.frame);
        return out;
    }

    Harness h;
};

using Pics = std::vector<std::pair<int, int>>;

TEST_F(PlantTest, SettingACropStartsItsUnitsLateAndLogsIt)
{
    struct Case {
        std::uint8_t crop;
        std::uint8_t state;
        std::vector<float> growth, growthB;
    };
    const Case cases[] = {
        { 84, 0, { 0, -2, -4 }, { 7, 7, 7 } },
        { 85, 0, { 0, 7, 7 }, { 7, 7, 7 } },
        { 86, 0, { 0, -42, -84 }, { -1, -1, -1 } },
        { 87, 0, { 0, 7, 7 }, { -1, -1, -1 } },
        { 88, 4, { 0, -42, -84 }, { 7, 7, 7 } },
        { 99, 4, { 0, -42, -84 }, { 7, 7, 7 } },
        { 0, 4, { 0, -42, -84 }, { 7, 7, 7 } },
    };
    for (const Case& c : cases) {
        auto p = Make();
        for (int i = 0; i < 3; ++i)
            p->mGrowth[i] = p->mGrowthB[i] = 7;
        p->mSownType = 85;
        p->mUnits = 2;
        p->mWobble = 0.2f;
        p->mState = 1;
        h.logLines.lines.clear();
        p->SetType(c.crop);
        EXPECT_EQ(p->GetType(), c.crop);
        EXPECT_EQ(p->mSeedDelay, 4.0f);
        EXPECT_EQ(p->mUnits, 0);
        EXPECT_EQ(p->mWobble, 0);
        EXPECT_EQ(p->mState, c.state) << int(c.crop);
        // Only emptying the spot forgets the seeds.
        EXPECT_EQ(p->mSownType, c.crop == 0 ? 0 : 85) << int(c.crop);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p->mGrowth[i], c.growth[i]) << int(c.crop) << " unit " << i;
            EXPECT_EQ(p->mGrowthB[i], c.growthB[i]) << int(c.crop) << " unit " << i;
        }
        EXPECT_TRUE(h.Logged("Plant::SetType " + std::to_string(c.crop))) << int(c.crop);
    }
}

TEST_F(PlantTest, NothingGrowsUntilWateredAndTheSeedsFadeOverTheLastSecond)
{
    auto p = Make();
    p->SetType(86);
    EXPECT_TRUE(Draw(*p, true).empty()); // not sown yet
    p->mSownType = 86;
    Steps(*p, 600);
    EXPECT_EQ(p->mSeedDelay, 4.0f);
    EXPECT_EQ(p->mGrowth[0], 0);
    EXPECT_TRUE(Draw(*p).empty());

    // Sown seeds: full size and colour while the delay is above 1, potatoes' mirrored once.
    std::vector<Drawn> seeds = Draw(*p, true);
    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds[0].sprite, 15);
    EXPECT_EQ(seeds[0].frame, 2);
    EXPECT_TRUE(seeds[0].mirrored);
    EXPECT_EQ(p->mSeedSprite->mMirrorH, 0);
    EXPECT_NEAR(seeds[0].w, 0.8f * kSize, 1e-4);
    EXPECT_FLOAT_EQ(seeds[0].cx, 128 + 32);
    EXPECT_FLOAT_EQ(seeds[0].cy, 64 + 13);
    EXPECT_EQ(seeds[0].colour, 0xFFFFFFFFu);

    // Watered: 4 / 1.5 s of seeds, the last second shrinking and fading, then growth.
    p->mUnits = 1;
    int steps = 0;
    while (p->mSeedDelay > 0.5f)
        steps += Steps(*p, 1);
    seeds = Draw(*p, true);
    ASSERT_EQ(seeds.size(), 1u);
    const float a = p->mSeedDelay;
    EXPECT_NEAR(seeds[0].w, 0.8f * a * kSize, 1e-4);
    EXPECT_EQ(seeds[0].colour >> 24, std::uint32_t(std::lround(a * 255)));
    EXPECT_EQ(p->mGrowth[0], 0);
    while (p->mSeedDelay > 0)
        steps += Steps(*p, 1);
    EXPECT_NEAR(steps, 160, 1);
    EXPECT_TRUE(Draw(*p, true).empty());
    // The step that ends the delay already grows.
    EXPECT_FLOAT_EQ(p->mGrowth[0], 7 * kStep);

    // Seeds of the other crops are not mirrored, and each crop has its own picture.
    const std::pair<std::uint8_t, int> frames[] = { { 84, 0 }, { 85, 1 }, { 87, 3 }, { 88, 4 }, { 120, 4 } };
    for (auto [crop, frame] : frames) {
        auto q = Make();
        q->SetType(crop);
        q->mSownType = crop;
        seeds = Draw(*q, true);
        ASSERT_EQ(seeds.size(), 1u) << int(crop);
        EXPECT_EQ(seeds[0].frame, frame) << int(crop);
        EXPECT_FALSE(seeds[0].mirrored) << int(crop);
    }
}

TEST_F(PlantTest, EachCropRipensWhenItsLastUnitReachesItsEnd)
{
    struct Case {
        std::uint8_t crop;
        std::uint8_t units;
        float seconds; // from the end of the seed delay
    };
    const Case cases[] = {
        { 84, 1, 11.0f / 7 }, { 84, 3, 12.0f / 7 }, // the third carrot starts 4 positions late
        { 85, 1, 63.0f / 7 }, { 85, 2, 70.0f / 7 }, { 85, 3, 74.0f / 7 },
        { 86, 1, 51.0f / 7 }, { 86, 3, 135.0f / 7 }, // tubers start after 40, end at 10
        { 87, 1, 56.0f / 7 }, { 87, 3, 56.0f / 7 },  // the first head is last, from -1 to 55
        { 88, 1, 67.0f / 7 }, { 88, 3, 136.0f / 7 }, { 99, 2, 112.0f / 7 },
    };
    for (const Case& c : cases) {
        auto p = Watered(c.crop, c.units);
        EXPECT_NEAR(StepsToRipe(*p), c.seconds * 60, 1.01) << int(c.crop) << " x" << int(c.units);
    }
}

TEST_F(PlantTest, UnitsGrowAlongTheirOwnEnds)
{
    // Carrots: the later ones trail by 2 and 4 and each stops at its own end.
    auto carrots = Watered(84, 3);
    Steps(*carrots, 60);
    EXPECT_NEAR(carrots->mGrowth[0], 7, 1e-3);
    EXPECT_NEAR(carrots->mGrowth[1], 5, 1e-3);
    EXPECT_NEAR(carrots->mGrowth[2], 3, 1e-3);
    EXPECT_FALSE(carrots->IsRipe());
    Steps(*carrots, 60);
    EXPECT_EQ(carrots->mGrowth[0], 11);
    EXPECT_EQ(carrots->mGrowth[1], 8);
    EXPECT_EQ(carrots->mGrowth[2], 8);
    EXPECT_TRUE(carrots->IsRipe());

    // Potatoes: no tuber while the plant is at 40 or below; the tops stop at 71, 63 and 62.
    auto potatoes = Watered(86, 3);
    while (potatoes->mGrowth[0] + 7 * kStep <= 40)
        Steps(*potatoes, 1);
    EXPECT_EQ(potatoes->mGrowthB[0], -1);
    Steps(*potatoes, 1);
    EXPECT_GT(potatoes->mGrowthB[0], -1);
    Steps(*potatoes, 3000);
    EXPECT_EQ(potatoes->mGrowth[0], 71);
    EXPECT_EQ(potatoes->mGrowth[1], 63);
    EXPECT_EQ(potatoes->mGrowth[2], 62);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(potatoes->mGrowthB[i], 10);

    // Only the units watered grow.
    auto wheat = Watered(88, 1);
    Steps(*wheat, 3000);
    EXPECT_EQ(wheat->mGrowth[0], 67);
    EXPECT_EQ(wheat->mGrowth[1], -42);
    // No units: the growth tests pass; the tomato's and sunflower's ripe state does not.
    for (std::uint8_t crop : { 84, 86, 88 }) {
        auto p = Make();
        p->SetType(crop);
        EXPECT_TRUE(p->IsRipe()) << int(crop);
    }
    for (std::uint8_t crop : { 0, 85, 87 }) {
        auto p = Make();
        p->SetType(crop);
        EXPECT_FALSE(p->IsRipe()) << int(crop);
    }
}

TEST_F(PlantTest, ARipeTomatoShowsItsLoadsGoingThenWithersAndEmpties)
{
    auto p = Watered(85, 3);
    StepsToRipe(*p);
    EXPECT_EQ(p->mState, 1);
    const int shown[] = { 48, 35, 23 };
    for (int frame : shown) {
        EXPECT_EQ(Pictures(*p), (Pics{ { Plant::Tomato, frame } }));
        p->Harvest();
        EXPECT_EQ(p->mWobble, 0.2f);
    }
    EXPECT_EQ(p->mState, 2);
    EXPECT_EQ(p->mGrowth[0], 0);
    EXPECT_EQ(p->GetType(), 85);
    EXPECT_EQ(Pictures(*p), (Pics{ { Plant::Tomato, 12 } })); // first frame of the withering
    // The bush hangs 49 above its foot (drawn here at the still point of its sway).
    p->mSwayPhase = 0;
    const Drawn bush = Draw(*p)[0];
    EXPECT_FLOAT_EQ(bush.cx, 128 + 33);
    EXPECT_FLOAT_EQ(bush.cy, 64 + 10 - 49);
    int steps = 0;
    while (p->GetType() != 0 && steps < 600)
        steps += Steps(*p, 1);
    EXPECT_NEAR(steps, 9.0 / 7 * 60, 1.01);
    EXPECT_EQ(p->mSownType, 0);
    EXPECT_TRUE(Draw(*p).empty());

    // A ripe bush with every load gone shows its bare frame.
    auto bare = Watered(85, 1);
    StepsToRipe(*bare);
    bare->mUnits = 0;
    EXPECT_EQ(Pictures(*bare), (Pics{ { Plant::Tomato, 12 } }));
}

TEST_F(PlantTest, WheatPlaysEachCutAndEmptiesOnlyAfterTheLast)
{
    auto p = Watered(88, 3);
    StepsToRipe(*p);
    // Ripe sheaves at their ends: frames 19, 30 and 26 of the growing sequences.
    EXPECT_EQ(Pictures(*p), (Pics{ { Plant::WheatCenter, 19 }, { Plant::WheatRight, 30 }, { Plant::WheatLeft, 26 } }));
    p->Harvest();
    EXPECT_EQ(p->mState, 3);
    EXPECT_EQ(p->mUnits, 2);
    EXPECT_TRUE(p->IsRipe());
    // Sheaf 2 starts its cut; 0 and 1 stay ripe and untinted.
    EXPECT_EQ(Pictures(*p), (Pics{ { Plant::WheatCenter, 19 }, { Plant::WheatRight, 30 }, { Plant::WheatLeft, 26 } }));
    for (const Drawn& d : Draw(*p))
        EXPECT_EQ(d.colour, 0xFFFFFFFFu);
    Steps(*p, 30); // position 3.5: the cut's frame 6, where growing would show 3
    EXPECT_EQ(Pictures(*p).back(), std::make_pair(int(Plant::WheatLeft), 6));
    Steps(*p, 90);
    EXPECT_EQ(p->mGrowth[2], 8);
    EXPECT_EQ(p->mGrowth[0], 67);
    EXPECT_EQ(Pictures(*p).back(), std::make_pair(int(Plant::WheatLeft), 0));

    p->Harvest();
    p->Harvest();
    EXPECT_EQ(p->mState, 1);
    EXPECT_EQ(p->mUnits, 0);
    EXPECT_EQ(Pictures(*p), (Pics{ { Plant::WheatCenter, 6 } }));
    int steps = 0;
    while (p->GetType() != 0 && steps < 600)
        steps += Steps(*p, 1);
    EXPECT_NEAR(steps, 2 * 60, 1.01); // the cut runs 14 positions
    EXPECT_TRUE(Draw(*p).empty());
}

TEST_F(PlantTest, HarvestTakesOneUnitAndCarrotsAndPotatoesEmptyAtOnce)
{
    for (std::uint8_t crop : { 84, 86 }) {
        auto p = Watered(crop, 2);
        StepsToRipe(*p);
        p->Harvest();
        EXPECT_EQ(p->mUnits, 1) << int(crop);
        EXPECT_EQ(p->GetType(), crop);
        p->Harvest();
        EXPECT_EQ(p->GetType(), 0) << int(crop);
        EXPECT_EQ(p->mSownType, 0) << int(crop);
        EXPECT_EQ(p->mSeedDelay, 4.0f);
    }
    // With nothing left a harvest changes nothing.
    for (std::uint8_t crop : { 84, 85, 87, 88 }) {
        auto p = Make();
        p->SetType(crop);
        const std::uint8_t state = p->mState;
        p->Harvest();
        EXPECT_EQ(p->mUnits, 0) << int(crop);
        EXPECT_EQ(p->mState, state) << int(crop);
        EXPECT_EQ(p->mWobble, 0) << int(crop);
        EXPECT_EQ(p->GetType(), crop) << int(crop);
    }
}

TEST_F(PlantTest, EachCropIsDrawnWhereItsUnitsStand)
{
    struct Place {
        int sprite, frame;
        float x, y;
    };
    struct Case {
        const char* what;
        std::uint8_t crop, units, state;
        std::vector<float> growth, growthB;
        std::vector<Place> drawn; // top-left corners
    };
    const Case cases[] = {
        { "ripe carrots", 84, 3, 0, { 11, 8, 8 }, { 0, 0, 0 },
            { { Plant::CarrotCenter, 6, 138, 31 }, { Plant::CarrotRight, 4, 158, 36 }, { Plant::CarrotLeft, 2, 135, 41 } } },
        { "two carrots, the second not up yet", 84, 2, 0, { 1.5f, -0.5f, -2.5f }, { 0, 0, 0 },
            { { Plant::CarrotCenter, 1, 138, 31 } } },
        { "potatoes, tops then tubers", 86, 3, 0, { 71, 63, 62 }, { 10, 2.5f, -1 },
            { { Plant::PotatoesCenter, 8, 138, 9 }, { Plant::PotatoesRight, 7, 149, 20 }, { Plant::PotatoesLeft, 8, 131, 22 },
                { Plant::PotatoesD, 11, 138, 53 }, { Plant::PotatoesD, 3, 149, 53 } } },
        { "one potato, its tuber at the third place", 86, 1, 0, { 0.5f, 0, 0 }, { 0, 0, 0 },
            { { Plant::PotatoesCenter, 15, 138, 9 }, { Plant::PotatoesD, 1, 138, 53 } } },
        { "wheat growing", 88, 3, 4, { 67, 70, -1 }, { 0, 0, 0 },
            { { Plant::WheatCenter, 19, 131, -9 }, { Plant::WheatRight, 30, 146, 15 } } },
        { "left sheaf cut", 88, 2, 3, { 67, 70, 0 }, { 0, 0, 0 },
            { { Plant::WheatCenter, 19, 131, -9 }, { Plant::WheatRight, 30, 146, 15 }, { Plant::WheatLeft, 26, 111, 7 } } },
        { "another code draws as wheat", 140, 1, 4, { 0, 0, 0 }, { 0, 0, 0 }, { { Plant::WheatCenter, 0, 131, -9 } } },
    };
    for (const Case& c : cases) {
        auto p = Make();
        p->SetType(c.crop);
        p->mSeedDelay = 0;
        p->mUnits = c.units;
        p->mState = c.state;
        for (int i = 0; i < 3; ++i) {
            p->mGrowth[i] = c.growth[i];
            p->mGrowthB[i] = c.growthB[i];
        }
        const std::vector<Drawn> drawn = Draw(*p);
        ASSERT_EQ(drawn.size(), c.drawn.size()) << c.what;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].sprite, c.drawn[k].sprite) << c.what << " #" << k;
            EXPECT_EQ(drawn[k].frame, c.drawn[k].frame) << c.what << " #" << k;
            EXPECT_EQ(drawn[k].left, c.drawn[k].x) << c.what << " #" << k;
            EXPECT_EQ(drawn[k].top, c.drawn[k].y) << c.what << " #" << k;
        }
    }
    // Growing wheat is green while young; the tint goes as it nears its end.
    auto young = Make();
    young->SetType(88);
    young->mSeedDelay = 0;
    young->mUnits = 2;
    young->mGrowth[1] = 70 * 0.3f * 0.2f; // s = 0.8
    const std::vector<Drawn> wheat = Draw(*young);
    ASSERT_EQ(wheat.size(), 2u);
    EXPECT_EQ(wheat[0].colour, 0xFF99FF99u);
    EXPECT_EQ(wheat[1].colour, 0xFFCCFFCCu);
    young->mGrowth[0] = 60;
    EXPECT_EQ(Draw(*young)[0].colour, 0xFFFFFFFFu);
}

TEST_F(PlantTest, SunflowerHeadsFollowTheStemAndHideUntilTheyStart)
{
    auto p = Watered(87, 3);
    // Early on only the stem shows: every head is still in its leading blanks.
    Steps(*p, 4 * 60);
    EXPECT_EQ(Draw(*p).size(), 1u);
    EXPECT_EQ(Draw(*p)[0].sprite, Plant::SunflowerM);

    StepsToRipe(*p);
    EXPECT_EQ(p->mState, 1);
    // Ripe: the stem alone, by heads taken.
    EXPECT_EQ(Pictures(*p), (Pics{ { Plant::SunflowerM, 13 } }));
    p->Harvest();
    EXPECT_EQ(Pictures(*p), (Pics{ { Plant::SunflowerM, 14 } }));

    // Growing: stem frame 9 (position 32, value 10) moves the heads by the table of that frame.
    auto q = Make();
    q->SetType(87);
    q->mSeedDelay = 0;
    q->mUnits = 3;
    q->mGrowth[0] = 32;
    q->mGrowthB[0] = 40;    // sequence 14: frame 6
    q->mGrowthB[1] = 38.5f; // sequence 15: its first picture, frame 0
    q->mGrowthB[2] = 43;    // sequence 16: still blank
    const std::vector<Drawn> drawn = Draw(*q);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].sprite, Plant::SunflowerM);
    EXPECT_EQ(drawn[0].frame, 9);
    EXPECT_FLOAT_EQ(drawn[0].cx, 128 + 33);
    EXPECT_FLOAT_EQ(drawn[0].cy, 64 + 8 - 49);
    EXPECT_EQ(drawn[1].sprite, Plant::SunflowerF1);
    EXPECT_EQ(drawn[1].frame, 6);
    EXPECT_FLOAT_EQ(drawn[1].cx, 128 + 35 - 5);
    EXPECT_FLOAT_EQ(drawn[1].cy, 64 - 40 - 21);
    EXPECT_EQ(drawn[2].sprite, Plant::SunflowerF3);
    EXPECT_EQ(drawn[2].frame, 0);
    EXPECT_FLOAT_EQ(drawn[2].cx, 128 + 35 + 14);
    EXPECT_FLOAT_EQ(drawn[2].cy, 64 - 40 + 6);

    // Three picks: it withers from stem frame 8 and the spot empties after 5 positions.
    p->Harvest();
    p->Harvest();
    EXPECT_EQ(p->mState, 2);
    EXPECT_EQ(Pictures(*p), (Pics{ { Plant::SunflowerM, 8 } }));
    int steps = 0;
    while (p->GetType() != 0 && steps < 600)
        steps += Steps(*p, 1);
    EXPECT_NEAR(steps, 5.0 / 7 * 60, 1.01);
}

TEST_F(PlantTest, SwayPhaseWrapsAndWobbleSettles)
{
    auto p = Watered(85, 1);
    p->mSwayPhase = 6.28f;
    p->mWobble = 0.2f;
    Steps(*p, 60);
    EXPECT_NEAR(p->mSwayPhase, 6.28f + 1 - 2 * 3.14159265f, 1e-3);
    EXPECT_EQ(p->mWobble, 0);
    p->mSwayPhase = 100;
    p->Update(kStep);
    EXPECT_EQ(p->mSwayPhase, 0);
}

// ---------------------------------------------------------------------------------------------
// The save record.

std::vector<std::uint8_t> F32(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return { std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), std::uint8_t(bits >> 24) };
}

TEST_F(PlantTest, TheRecordIsTheEntityThenThirtyNineBytes)
{
    auto p = Make();
    p->SetType(86);
    p->mSownType = 86;
    p->mUnits = 2;
    p->mGrowth[0] = 41.5f;
    p->mGrowth[1] = -0.5f;
    p->mGrowthB[0] = 0.25f;
    p->mSeedDelay = 0;
    p->mSwayPhase = 3;
    p->mWobble = 0.125f;
    SaveWriter out;
    p->Save(out);
    std::vector<std::uint8_t> expected = { 1, 86, 0, 0, 0, 0, 5, 0, 0, 0xFF, 0 };
    expected.insert(expected.end(), { 86, 2 });
    for (float v : { 41.5f, -0.5f, -84.0f, 0.25f, -1.0f, -1.0f, 0.0f, 3.0f, 0.125f })
        for (std::uint8_t b : F32(v))
            expected.push_back(b);
    expected.push_back(0);
    EXPECT_EQ(out.Data(), expected);
    EXPECT_EQ(out.Data().size() - 11, Plant::kRecordSize);

    // Read back into an empty spot: the crop returns through the type byte, without SetType.
    auto q = Make();
    h.logLines.lines.clear();
    SaveReader in(out.Data());
    q->Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_FALSE(h.Logged("Plant::SetType"));
    SaveWriter again;
    q->Save(again);
    EXPECT_EQ(again.Data(), out.Data());
}

TEST_F(PlantTest, AGrowingCropResumesAfterARoundTrip)
{
    auto p = Watered(84, 3);
    Steps(*p, 30);
    SaveWriter out;
    p->Save(out);
    auto q = Make();
    SaveReader in(out.Data());
    q->Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(StepsToRipe(*q), StepsToRipe(*p));
    EXPECT_EQ(Pictures(*q), Pictures(*p));
}

TEST_F(PlantTest, ADamagedRecordStopsTheLevelLoadAndChangesNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::size_t offset; // into the plant's own part
        std::vector<std::uint8_t> bytes;
        bool loads;
    };
    const Case cases[] = {
        { "sound", 0, { 84 }, true },
        { "three units", 1, { 3 }, true },
        { "four units", 1, { 4 }, false },
        { "state 4", 38, { 4 }, true },
        { "state 5", 38, { 5 }, false },
        { "a growth NaN", 2 + 4, F32(nan), false },
        { "a tuber infinite", 14 + 8, F32(-inf), false },
        { "the delay NaN", 26, F32(nan), false },
        { "the sway infinite", 30, F32(inf), false },
        { "the wobble NaN", 34, F32(nan), false },
    };
    for (const Case& c : cases) {
        auto saved = Make();
        saved->SetType(84);
        saved->mSownType = 84;
        saved->mUnits = 1;
        auto other = Make();
        other->SetType(88);
        SaveWriter file;
        h.saves->SaveAll(file);
        std::vector<std::uint8_t> bytes = file.Data();
        // The registry: the level's account, then the two plants of 11 + 39 bytes and a length each.
        const std::size_t second = bytes.size() - 2 * (50 + 4) + 54 + 11;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + std::ptrdiff_t(second + c.offset));

        // Load into the same two plants, changed since.
        saved->SetType(85);
        other->SetType(87);
        other->mWobble = 0.5f;
        SaveReader in(bytes);
        EXPECT_EQ(h.saves->LoadAll(in), c.loads) << c.what;
        EXPECT_EQ(saved->GetType(), 84) << c.what;
        EXPECT_EQ(other->GetType(), c.loads ? 88 : 87) << c.what;
        EXPECT_EQ(other->mWobble, c.loads ? 0.0f : 0.5f) << c.what;
        EXPECT_EQ(other->mState, c.loads ? 4 : 0) << c.what;
    }
}

} // namespace
