// The characters' generated data, loaded through the game's own loaders: every list file holds
// the names its characters play, every animation keeps the key and root-motion rules that the
// walking code relies on, the skeletons carry the bones and offsets the characters read, and
// carried goods have a place in the hand.
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "File/FileData.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/ImageFile.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

#include "support/DrawHarness.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

enum class Kind { Hero, Buyer, Monster, Boy, Gardener, Thief, Fairy };

bool Walks(Kind k) { return k == Kind::Buyer || k == Kind::Boy || k == Kind::Gardener || k == Kind::Thief; }

const std::vector<std::string> kWalk = { "stand", "run", "moveup_rope", "moveup_ladder", "movedown_rope",
    "movedown_ladder" };

std::vector<std::string> Suffixed(const std::vector<std::string>& names, const std::vector<std::string>& suffixes)
{
    std::vector<std::string> out;
    for (const std::string& n : names)
        for (const std::string& s : suffixes)
            out.push_back(n + s);
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct SetCase {
    std::int32_t id;
    std::string file;
    Kind kind;
    std::vector<std::string> names;
};

std::vector<SetCase> Sets()
{
    const auto buyer = Suffixed(kWalk, { "", "1" }) + std::vector<std::string> { "run2", "drope", "idle1", "turn1",
        "turn2", "turn3" };
    const auto stops = buyer + std::vector<std::string> { "walk_idle" };
    auto boy = kWalk + std::vector<std::string> { "magic", "in_house", "out_house", "idle_p", "idle1", "idle2", "idle3" };
    boy = Suffixed(boy, { "", "1", "2" });
    std::vector<std::string> gardener = kWalk + std::vector<std::string> { "magic", "drip", "getwater", "setwater",
        "idle_st01", "idle_st02", "idle_st03", "idle_st04", "idle_wat" };
    for (const char* crop : { "carrot", "tomato", "potatoes", "sunflower", "wheat" })
        gardener = gardener
            + std::vector<std::string> { std::string(crop) + "01", std::string(crop) + "02", std::string(crop) + "03",
                  "idle_" + std::string(crop) + "01", "idle_" + std::string(crop) + "02" };
    gardener = Suffixed(gardener, { "", "1" });
    const auto thief = kWalk + std::vector<std::string> { "firstrun", "bush", "bush1", "tremble", "standshort",
        "stealing", "stealing1" };
    std::vector<std::string> fairy = { "run", "magic", "in_fairy", "out_fairy" };
    for (const char* n : { "11", "12", "13", "21", "22", "23" })
        fairy.push_back(std::string("idle_fairy") + n);
    fairy = Suffixed(fairy, { "", "1", "2" });
    const std::vector<std::string> hero = { "idle0", "idle1", "idle2", "idle3", "idle4", "idle5", "idle6", "idle7",
        "idle8", "idle9", "left", "left2", "left3", "left4", "right", "right2", "right3", "right4", "drop", "red1",
        "red2" };

    return {
        { 154, "tobbanilist.lua", Kind::Hero, hero },
        { 139, "peasantlist.lua", Kind::Buyer, buyer },
        { 140, "girllist.lua", Kind::Buyer, buyer },
        { 141, "princelist.lua", Kind::Buyer, buyer },
        { 142, "sleeperlist.lua", Kind::Buyer,
            stops + std::vector<std::string> { "extra", "sleep", "awake", "doesnt_awake" } },
        { 143, "generallist.lua", Kind::Buyer, buyer },
        { 144, "smellylist.lua", Kind::Buyer, buyer },
        { 145, "professorlist.lua", Kind::Buyer, stops + std::vector<std::string> { "extra" } },
        { 146, "musicianlist.lua", Kind::Buyer, stops },
        // The game's own spelling: the file is found whatever its case.
        { 147, "fatBlist.lua", Kind::Buyer, stops },
        { 148, "princesslist.lua", Kind::Buyer, stops },
        { 149, "smellylist.lua", Kind::Buyer, buyer },
        { 150, "fatlist.lua", Kind::Buyer, stops },
        { 151, "countesslist.lua", Kind::Buyer, buyer },
        { 152, "grandmalist.lua", Kind::Buyer, buyer },
        { 153, "monsterlist.lua", Kind::Monster, { "eat_monster" } },
        { 133, "boy_normal_list.lua", Kind::Boy, boy },
        { 26, "boy_miller_list.lua", Kind::Boy, boy },
        { 30, "boy_juicer_list.lua", Kind::Boy, boy },
        { 34, "boy_tomat_list.lua", Kind::Boy, boy },
        { 46, "boy_baker_list.lua", Kind::Boy, boy },
        { 50, "boy_sunflower_list.lua", Kind::Boy, boy },
        { 62, "boy_packer_list.lua", Kind::Boy, boy },
        { 132, "gardenerlist.lua", Kind::Gardener, gardener },
        { 136, "thieflist.lua", Kind::Thief, thief },
        { 134, "fairy_normal_list.lua", Kind::Fairy, fairy },
        { 38, "fairy_roaster_list.lua", Kind::Fairy, fairy },
        { 42, "fairy_confectionery_list.lua", Kind::Fairy, fairy },
        { 54, "fairy_sandwich_list.lua", Kind::Fairy, fairy },
        { 58, "fairy_dough_list.lua", Kind::Fairy, fairy },
        { 66, "fairy_friedpotatoes_list.lua", Kind::Fairy, fairy },
    };
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The shape a set's root keys must have for an animation: where the root ends and, for the
// walks and climbs, the length of the cycle.
struct RootRule {
    float endX = 0, endY = 0;
    float cycle = -1; // seconds, -1 free
};

RootRule RuleFor(Kind kind, const std::string& name)
{
    if (!Walks(kind))
        return {};
    if (name == "run" || name == "run1" || name == "run2")
        return { 64, 0, 1.2f };
    if (StartsWith(name, "moveup_"))
        return { 0, 24, 1.2f };
    if (StartsWith(name, "movedown_"))
        return { 0, -24, 1.2f };
    return {};
}

int BoneIndex(Ravelin::Skeleton& s, const std::string& name)
{
    for (std::size_t i = 0; i < s.GetBoneCount(); ++i)
        if (s.GetBone(std::uint16_t(i))->mName == name)
            return int(i);
    return -1;
}

class CharacterDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(testsupport::BuildDir() / "media/peasantlist.lua"))
            << "the demo-data target writes build/media";
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        manager = std::make_unique<PersAnimationManager>();
    }
    void TearDown() override
    {
        manager.reset();
        skeletons.reset();
    }
    // The set's skeleton, the set loaded on first use.
    Ravelin::Skeleton* Load(const SetCase& c) { return manager->AcquireInstance(c.id, c.file); }
    PersAnimationSet& Set(const SetCase& c) { return *manager->mSets.at(c.id); }

    testsupport::DrawHarness h { "chardata" };
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
    std::unique_ptr<PersAnimationManager> manager;
};

TEST_F(CharacterDataTest, EverySetHoldsTheNamesItsCharactersPlay)
{
    for (const SetCase& c : Sets()) {
        SCOPED_TRACE(c.file);
        ASSERT_NE(Load(c), nullptr);
        for (const std::string& name : c.names)
            EXPECT_NE(manager->Find(c.id, name), nullptr) << name;
    }
    // Every bone of every animation found its keys, and every picture its image.
    EXPECT_FALSE(h.Logged("Error load Frame"));
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));
}

TEST_F(CharacterDataTest, EveryAnimationKeepsTheKeyAndRootRules)
{
    for (const SetCase& c : Sets()) {
        Ravelin::Skeleton* skeleton = Load(c);
        ASSERT_NE(skeleton, nullptr);
        for (const auto& [name, animation] : Set(c).mAnimations) {
            SCOPED_TRACE(c.file + ": " + name);
            const auto& keys = animation->mKeyFrames;
            ASSERT_GE(keys.size(), 2u);
            EXPECT_EQ(keys[0]->mTime, 0) << "the first duration";
            float cycle = 0;
            for (const auto& key : keys) {
                EXPECT_EQ(key->mFrames.size(), skeleton->GetBoneCount()) << "one key per bone";
                EXPECT_GE(key->mTime, 0);
                cycle += key->mTime;
            }
            if (c.kind == Kind::Hero)
                continue; // the shop moves its hero by its own rules
            const auto& first = keys.front()->mFrames.at(0);
            const auto& last = keys.back()->mFrames.at(0);
            const RootRule rule = RuleFor(c.kind, name);
            EXPECT_EQ(first.mOffsetX, 0);
            EXPECT_EQ(first.mOffsetY, 0);
            EXPECT_FLOAT_EQ(last.mOffsetX, rule.endX);
            EXPECT_FLOAT_EQ(last.mOffsetY, rule.endY);
            if (rule.cycle > 0) {
                EXPECT_NEAR(cycle, rule.cycle, 1e-5);
            }
        }
    }
}

// The frames the code waits for: the professor's effect after frame 18, the gardener's work
// steps, and the fairies' door frames.
TEST_F(CharacterDataTest, AnimationsAreLongEnoughForTheFramesTheCodeWaitsFor)
{
    struct Length {
        std::int32_t id;
        std::string file, name;
        std::size_t keys;
        bool exact;
    };
    std::vector<Length> lengths = {
        { 145, "professorlist.lua", "extra", 20, false },
        { 132, "gardenerlist.lua", "drip", 10, false },
        { 132, "gardenerlist.lua", "getwater", 5, false },
        { 132, "gardenerlist.lua", "setwater", 4, false },
        { 132, "gardenerlist.lua", "setwater1", 4, false },
    };
    for (const char* crop : { "carrot", "tomato", "potatoes", "sunflower", "wheat" })
        for (const char* water : { "01", "02", "03" })
            lengths.push_back({ 132, "gardenerlist.lua", std::string(crop) + water, 11, false });
    const struct {
        std::int32_t id;
        const char* file;
        std::size_t in, out;
    } fairies[] = { { 134, "fairy_normal_list.lua", 13, 15 }, { 38, "fairy_roaster_list.lua", 13, 10 },
        { 42, "fairy_confectionery_list.lua", 13, 15 }, { 54, "fairy_sandwich_list.lua", 13, 14 },
        { 58, "fairy_dough_list.lua", 11, 10 }, { 66, "fairy_friedpotatoes_list.lua", 11, 10 } };
    for (const auto& f : fairies) {
        lengths.push_back({ f.id, f.file, "in_fairy1", f.in, true });
        lengths.push_back({ f.id, f.file, "out_fairy", f.out, true });
    }
    for (const Length& l : lengths) {
        SCOPED_TRACE(l.file + ": " + l.name);
        manager->AcquireInstance(l.id, l.file);
        const PersAnimation* a = manager->Find(l.id, l.name);
        ASSERT_NE(a, nullptr);
        if (l.exact) {
            EXPECT_EQ(a->mKeyFrames.size(), l.keys);
        } else {
            EXPECT_GE(a->mKeyFrames.size(), l.keys);
        }
    }
    // The can empties from key 3 on at 10 times the play speed a second: 7 needs 0.7 s of
    // animation time before "setwater1" ends, at any walk speed.
    manager->AcquireInstance(132, "gardenerlist.lua");
    for (const char* name : { "setwater", "setwater1" }) {
        const PersAnimation* a = manager->Find(132, name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_GT(a->mKeyFrames.size(), 3u) << name;
        float after = 0;
        for (std::size_t k = 4; k < a->mKeyFrames.size(); ++k)
            after += a->mKeyFrames[unsigned(k)]->mTime;
        EXPECT_GE(after, 0.7f) << name;
    }
}

TEST_F(CharacterDataTest, SkeletonsCarryTheBonesAndOffsetsTheCharactersRead)
{
    int boyHand = -1;
    for (const SetCase& c : Sets()) {
        if (c.kind == Kind::Hero)
            continue;
        SCOPED_TRACE(c.file);
        Ravelin::Skeleton* skeleton = Load(c);
        ASSERT_NE(skeleton, nullptr);

        Ravelin::LuaScript script;
        ASSERT_FALSE(script.DoFile(Set(c).mSkeletonFile, false)) << "a Lua error";
        const Ravelin::LuaObject up = script.GetGlobal("OffsetUp");
        ASSERT_TRUE(up.IsNumber());
        EXPECT_EQ(up.GetNumber(), 12);
        EXPECT_TRUE(script.GetGlobal("OffsetCenterHeadX").IsNumber());
        EXPECT_TRUE(script.GetGlobal("OffsetCenterHeadY").IsNumber());

        // The carrying hand: frame 0 empty, then a picture per goods (the gardener's 46 pictures
        // of seeds, plants and cans).
        const int hand = BoneIndex(*skeleton, "obj_right");
        if (c.kind == Kind::Buyer || c.kind == Kind::Boy || c.kind == Kind::Gardener) {
            ASSERT_GE(hand, 0);
            const Ravelin::AnimatedSprite* goods = skeleton->GetBone(std::uint16_t(hand))->mSprite;
            ASSERT_NE(goods, nullptr);
            EXPECT_EQ(goods->GetFrameCount(), c.kind == Kind::Gardener ? 47u : 29u);
        }
        if (c.kind == Kind::Boy) { // found once in the common set, used in the building's
            if (boyHand < 0)
                boyHand = hand;
            EXPECT_EQ(hand, boyHand);
        }
        if (c.kind == Kind::Gardener) {
            for (const auto& [bone, frames] : { std::pair { "hat01", 3u }, std::pair { "hat02", 2u } }) {
                const int i = BoneIndex(*skeleton, bone);
                ASSERT_GT(i, 0) << bone;
                ASSERT_NE(skeleton->GetBone(std::uint16_t(i))->mSprite, nullptr);
                EXPECT_GE(skeleton->GetBone(std::uint16_t(i))->mSprite->GetFrameCount(), frames) << bone;
            }
        }
        if (c.kind == Kind::Fairy) {
            EXPECT_GE(BoneIndex(*skeleton, "body"), 0);
        }

        // Every picture's rectangle lies inside its image.
        for (std::size_t i = 0; i < skeleton->GetBoneCount(); ++i) {
            const Ravelin::AnimatedSprite* sprite = skeleton->GetBone(std::uint16_t(i))->mSprite;
            if (sprite == nullptr)
                continue;
            Ravelin::FileData data;
            ASSERT_TRUE(Ravelin::ReadImageFile(sprite->mImageName, data)) << sprite->mImageName;
            Ravelin::ArgbImage image;
            ASSERT_TRUE(Ravelin::DecodeImageArgb(data, 4096, image));
            const Ravelin::Rect& r = sprite->GetSrcRect();
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, float(image.width)) << sprite->mImageName;
            EXPECT_LE(r.bottom, float(image.height)) << sprite->mImageName;
            EXPECT_GT(r.right - r.left, 0);
        }
    }
}

// A form that carries goods ("run1", "idle12", "carrot011") is a name of the set plus "1" or
// "2"; the buyer's "run2" is the angry walk, not a carrying one.
TEST_F(CharacterDataTest, GoodsSitInTheHandOfEveryCarryingForm)
{
    for (const SetCase& c : Sets()) {
        if (c.kind != Kind::Buyer && c.kind != Kind::Boy && c.kind != Kind::Gardener)
            continue;
        Ravelin::Skeleton* skeleton = Load(c);
        ASSERT_NE(skeleton, nullptr);
        const int hand = BoneIndex(*skeleton, "obj_right");
        PersCorrectionTable table;
        table.Load(c.file, "ObjList");
        // The gardener's hand shows harvested plants by placement; seeds and cans come as frames.
        const int firstId = c.kind == Kind::Gardener ? 6 : 1;
        const int lastId = c.kind == Kind::Gardener ? 20 : 28;
        int carrying = 0;
        for (const auto& [name, animation] : Set(c).mAnimations) {
            const char last = name.back();
            const std::string base = name.substr(0, name.size() - 1);
            if ((last != '1' && last != '2') || Set(c).mAnimations.count(base) == 0
                || (c.kind == Kind::Buyer && name == "run2"))
                continue;
            SCOPED_TRACE(c.file + ": " + name);
            ++carrying;
            // Where the animation holds the hand's picture on its first key.
            const auto& key = animation->mKeyFrames[0]->mFrames.at(std::size_t(hand));
            const float kx = key.mOffsetX * std::cos(key.mAngle) - key.mOffsetY * std::sin(key.mAngle);
            const float ky = key.mOffsetX * std::sin(key.mAngle) + key.mOffsetY * std::cos(key.mAngle);
            for (int id = firstId; id <= lastId; ++id) {
                const PersCorrection* p = table.Find(name, id);
                ASSERT_NE(p, nullptr) << "goods " << id;
                EXPECT_GT(p->sX, 0);
                EXPECT_GT(p->sY, 0);
                const float px = p->pX * std::cos(p->angle) - p->pY * std::sin(p->angle);
                const float py = p->pX * std::sin(p->angle) + p->pY * std::cos(p->angle);
                EXPECT_NEAR(px, kx, 0.01);
                EXPECT_NEAR(py, ky, 0.01);
            }
        }
        EXPECT_GT(carrying, 0) << c.file;
    }
}

// The game's own root motion over the generated walks: one cell per "run" cycle, towards the
// art's facing or, mirrored, away from it; one row per climb.
TEST_F(CharacterDataTest, AWalkCycleMovesACharacterOneCellOrOneRow)
{
    const struct {
        std::int32_t id;
        const char* file;
        const char* name;
        std::uint8_t mirrored, direction;
        float dx, dy;
    } cases[] = {
        { 139, "peasantlist.lua", "run", 0, 0, -64, 0 },
        { 139, "peasantlist.lua", "run1", 1, 1, 64, 0 },
        { 133, "boy_normal_list.lua", "moveup_ladder2", 0, 2, 0, -24 },
        { 132, "gardenerlist.lua", "movedown_rope1", 0, 3, 0, 24 },
        { 136, "thieflist.lua", "run", 1, 1, 64, 0 },
        { 134, "fairy_normal_list.lua", "run", 1, 1, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.name);
        Ravelin::Vector2 feet { 300, 400 };
        PersAnimatedManager anim(c.id, &feet, c.file);
        anim.mMirrored = c.mirrored;
        ASSERT_TRUE(anim.SetAnimation(c.name));
        bool ended = false;
        for (int frame = 0; frame < 80 && !ended; ++frame) // 1.2 s is 72 frames at 60 a second
            ended = anim.Update(1.0f / 60, c.direction);
        EXPECT_TRUE(ended);
        EXPECT_NEAR(feet.x, 300 + c.dx, 1e-3);
        EXPECT_NEAR(feet.y, 400 + c.dy, 1e-3);
    }
}

// The sprites the fairies and the thief read from their own files: three wing flaps, and a
// cage per level whose front and back have the same frames, more for each level (the clicks it
// takes to catch a thief).
TEST_F(CharacterDataTest, WingsAndCagesHaveTheirFrames)
{
    // A higher cage level (the map shop's upgrade) needs fewer clicks: 3, 2, then 1 frame.
    const std::size_t frames[3] = { 3, 2, 1 };
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        Ravelin::AnimatedSprite* front
            = h.sprites->CreateAnimatedSpriteFromFile("thieflist.lua", "Cell" + std::to_string(level + 1));
        Ravelin::AnimatedSprite* back
            = h.sprites->CreateAnimatedSpriteFromFile("thieflist.lua", "BackCell" + std::to_string(level + 1));
        EXPECT_EQ(front->GetFrameCount(), frames[level]);
        EXPECT_EQ(back->GetFrameCount(), frames[level]);
        const Ravelin::Rect cell = front->GetFrame(0);
        EXPECT_EQ(cell.right - cell.left, 100);
        EXPECT_EQ(cell.bottom - cell.top, 110);
        h.sprites->DeleteSprite(front);
        h.sprites->DeleteSprite(back);
    }
    // The bag's landing sequence shows pictures 1..10.
    Ravelin::AnimatedSprite* bag = h.sprites->CreateAnimatedSpriteFromFile("thieflist.lua", "ThiefBag");
    EXPECT_GE(bag->GetFrameCount(), 10u);
    EXPECT_EQ(bag->GetFrame(9).right - bag->GetFrame(9).left, 60);
    EXPECT_EQ(bag->GetFrame(9).bottom - bag->GetFrame(9).top, 64);
    h.sprites->DeleteSprite(bag);

    for (const char* file : { "fairy_normal_wings.lua", "fairy_roaster_wings.lua", "fairy_confectionery_wings.lua",
             "fairy_sandwich_wings.lua", "fairy_dough_wings.lua", "fairy_friedpotatoes_wings.lua" }) {
        SCOPED_TRACE(file);
        Ravelin::AnimatedSprite* wings = h.sprites->CreateAnimatedSpriteFromFile(file, "Wings");
        EXPECT_EQ(wings->GetFrameCount(), 3u);
        EXPECT_GT(wings->GetFrame(2).right - wings->GetFrame(2).left, 0);
        h.sprites->DeleteSprite(wings);
    }
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));
}

TEST_F(CharacterDataTest, TheMarkAndTheCharacterEffectsLoad)
{
    Ravelin::FileData data;
    ASSERT_TRUE(Ravelin::ReadImageFile("mark.png", data));
    Ravelin::ArgbImage mark;
    ASSERT_TRUE(Ravelin::DecodeImageArgb(data, 4096, mark));
    EXPECT_EQ(mark.width, 78u);
    EXPECT_EQ(mark.height, 45u);
    EXPECT_EQ(mark.pixels[22 * 78 + 39] >> 24, 0u) << "a ring: open in the middle";
    EXPECT_GT(mark.pixels[22 * 78 + 4] >> 24, 0u);

    // The path marker runs once: one emitter that never loops, three seconds long.
    Ravelin::ParticleSystem path("char_path.particle", "char_path");
    ASSERT_EQ(path.GetEmitterCount(), 1u);
    EXPECT_EQ(path.GetBaseParticleSystem(0)->mLoop, 0);
    EXPECT_FLOAT_EQ(path.GetBaseParticleSystem(0)->mSysLifeTime, 3);
    // The end burst outlasts the marker's trail, so it starts once per preview.
    Ravelin::ParticleSystem end("char_endpath.particle", "char_endpath");
    ASSERT_GE(end.GetEmitterCount(), 1u);
    for (const Ravelin::BaseParticleSystem* e : end.mEmitters) {
        EXPECT_EQ(e->mLoop, 0);
        EXPECT_GE(e->mSysLifeTime, 3);
    }
    Ravelin::ParticleSystem upgrade("upgradeuppersps.particle", "UpgradeUpPersPS");
    EXPECT_GE(upgrade.GetEmitterCount(), 1u);
    // The appearance by magic: a burst that plays once and is over.
    Ravelin::ParticleSystem magic("char_magic.particle", "char_magic");
    ASSERT_GE(magic.GetEmitterCount(), 1u);
    for (const Ravelin::BaseParticleSystem* e : magic.mEmitters) {
        EXPECT_EQ(e->mLoop, 0);
        EXPECT_GT(e->mSysLifeTime, 0);
    }
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));
}

// Every thought bubble and every portrait is drawn: a bubble whose inside is all bubble white
// shows a character wanting nothing; two portraits alike show the wrong kind coming. (A worker
// waiting for a crop shares the bubble of a buyer wishing for it.)
TEST_F(CharacterDataTest, EveryBubbleAndPortraitFrameIsDrawn)
{
    struct SheetCase {
        const char* file;
        const char* table;
        const char* image;
        std::size_t frames;
        bool distinct;
    };
    for (const SheetCase& c : { SheetCase { "chardream.lua", "CharDream", "chardream.png", 38, false },
             SheetCase { "panel.gui", "PersPanelAnimSprite", "persportraits.png", 14, true } }) {
        SCOPED_TRACE(c.image);
        Ravelin::AnimatedSprite* sprite = h.sprites->CreateAnimatedSpriteFromFile(c.file, c.table);
        ASSERT_EQ(sprite->GetFrameCount(), c.frames);
        Ravelin::FileData data;
        ASSERT_TRUE(Ravelin::ReadImageFile(c.image, data));
        Ravelin::ArgbImage sheet;
        ASSERT_TRUE(Ravelin::DecodeImageArgb(data, 4096, sheet));
        std::set<std::vector<std::uint32_t>> seen;
        for (std::uint16_t f = 0; f < c.frames; ++f) {
            const Ravelin::Rect r = sprite->GetFrame(f);
            ASSERT_LE(r.right, float(sheet.width));
            ASSERT_LE(r.bottom, float(sheet.height));
            // The middle half of the frame, where the picture stands.
            const int w = int(r.right - r.left), hgt = int(r.bottom - r.top);
            std::vector<std::uint32_t> middle;
            bool drawn = false;
            for (int y = int(r.top) + hgt / 4; y < int(r.top) + 3 * hgt / 4; ++y)
                for (int x = int(r.left) + w / 4; x < int(r.left) + 3 * w / 4; ++x) {
                    const std::uint32_t p = sheet.pixels[std::size_t(y) * sheet.width + std::size_t(x)];
                    middle.push_back(p);
                    if ((p >> 24) == 0xFF && (p & 0xFFFFFFu) != 0xFFFFFFu)
                        drawn = true;
                }
            EXPECT_TRUE(drawn) << "frame " << f << " is empty";
            if (c.distinct) {
                EXPECT_TRUE(seen.insert(middle).second) << "frame " << f << " repeats another";
            }
        }
        h.sprites->DeleteSprite(sprite);
    }
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));
}

// A list file the generator writes but the table does not know would go unchecked.
TEST_F(CharacterDataTest, EveryGeneratedListFileIsChecked)
{
    std::set<std::string> known;
    for (const SetCase& c : Sets()) {
        std::string lower = c.file;
        for (char& ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        known.insert(lower);
    }
    int lists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::BuildDir() / "media")) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 8 && name.compare(name.size() - 8, 8, "list.lua") == 0) {
            ++lists;
            EXPECT_EQ(known.count(name), 1u) << name;
        }
    }
    EXPECT_EQ(lists, int(known.size()) - 1); // the hero's list is a source file
}

} // namespace

namespace {

// Whether any pixel of the rectangle is drawn.
bool Inked(const Ravelin::ArgbImage& image, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((image.pixels[std::size_t(y) * image.width + std::size_t(x)] >> 24) != 0)
                return true;
    return false;
}

// Whether the rectangle holds a dark, mostly opaque pixel (a glyph's stroke, not its light tag).
bool DarkInked(const Ravelin::ArgbImage& image, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t p = image.pixels[std::size_t(y) * image.width + std::size_t(x)];
            const std::uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            if ((p >> 24) > 128 && grey < 110)
                return true;
        }
    return false;
}

} // namespace

// A walking figure's parts meet where its bones join, so no gap opens between them in any pose:
// the legs hang from the hips and reach the feet, the arm from the shoulder, the head sits on
// the shoulders and the torso spans hips and shoulders (each checked on the part's first frame).
TEST_F(CharacterDataTest, AWalkingFiguresPartsMeetAtTheirJoints)
{
    for (const SetCase& c : Sets()) {
        if (!Walks(c.kind))
            continue;
        SCOPED_TRACE(c.file);
        Ravelin::Skeleton* skeleton = Load(c);
        ASSERT_NE(skeleton, nullptr);
        auto bone = [&](const char* name) {
            const int i = BoneIndex(*skeleton, name);
            EXPECT_GE(i, 0) << name;
            return i < 0 ? nullptr : skeleton->GetBone(std::uint16_t(i));
        };
        const Ravelin::Bone* hips = bone("hips");
        const Ravelin::Bone* shoulders = bone("shoulders");
        ASSERT_TRUE(hips != nullptr && shoulders != nullptr);
        const float leg = -hips->mOffsetY, torso = -shoulders->mOffsetY;
        // Whether the part's first frame has ink within `reach` pixels of the point (dx, dy)
        // from its joint.
        auto inkNear = [&](const Ravelin::Bone* part, float dx, float dy, int reach) {
            const Ravelin::AnimatedSprite* sprite = part->mSprite;
            Ravelin::FileData data;
            Ravelin::ArgbImage image;
            if (sprite == nullptr || !Ravelin::ReadImageFile(sprite->mImageName, data)
                || !Ravelin::DecodeImageArgb(data, 4096, image))
                return false;
            const Ravelin::Rect& r = sprite->GetSrcRect();
            const float frames = float(std::max<std::size_t>(1, sprite->GetFrameCount()));
            const float w = (r.right - r.left) / frames, h = r.bottom - r.top;
            const int x = int(std::lround(r.left + w / 2 - part->mPivotX + dx));
            const int y = int(std::lround(r.top + h / 2 - part->mPivotY + dy));
            const int left = std::max(int(r.left), x - reach), right = std::min(int(r.left + w), x + reach + 1);
            const int top = std::max(int(r.top), y - reach), bottom = std::min(int(r.bottom), y + reach + 1);
            return left < right && top < bottom && Inked(image, left, top, right, bottom);
        };
        for (const char* name : { "leg_front", "leg_back" }) {
            const Ravelin::Bone* b = bone(name);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(inkNear(b, 0, 1, 2)) << name << " at the hip";
            EXPECT_TRUE(inkNear(b, 0, leg - 2, 2)) << name << " at the foot";
        }
        const Ravelin::Bone* torsoBone = bone("torso");
        ASSERT_NE(torsoBone, nullptr);
        EXPECT_TRUE(inkNear(torsoBone, 0, 0, 2)) << "the torso at the hips";
        EXPECT_TRUE(inkNear(torsoBone, 0, -torso, 2)) << "the torso at the shoulders";
        for (const char* name : { "arm_front", "arm_back" }) {
            const Ravelin::Bone* b = bone(name);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(inkNear(b, 0, 1, 2)) << name << " at the shoulder";
        }
        const Ravelin::Bone* head = bone("head");
        ASSERT_NE(head, nullptr);
        EXPECT_TRUE(inkNear(head, 0, -2, 2)) << "the head on the shoulders";
    }
}

// What buyers draw besides their figures: the bubble digits 0..4 (reserved, and "/" with the
// wanted count), the tapping finger's six frames and the buyers' bubbles in the bubble sheet;
// and what they play: the four voices' clicks and grumbles, the musician's and professor's calls.
TEST_F(CharacterDataTest, TheBuyersDigitsFingerBubblesAndVoicesAreThere)
{
    for (const char* table : { "DreamNum", "DreamNum1" }) {
        Ravelin::AnimatedSprite* digits = h.sprites->CreateAnimatedSpriteFromFile("chardream.lua", table);
        EXPECT_EQ(digits->GetFrameCount(), 5u) << table;
        h.sprites->DeleteSprite(digits);
    }
    Ravelin::AnimatedSprite* finger = h.sprites->CreateAnimatedSpriteFromFile("characterhint.lua", "characterFinger");
    EXPECT_EQ(finger->GetFrameCount(), 6u);
    h.sprites->DeleteSprite(finger);
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));

    Ravelin::FileData data;
    Ravelin::ArgbImage sheet;
    ASSERT_TRUE(Ravelin::ReadImageFile("dreamnum.png", data));
    ASSERT_TRUE(Ravelin::DecodeImageArgb(data, 4096, sheet));
    ASSERT_EQ(sheet.width, 160u);
    ASSERT_EQ(sheet.height, 32u);
    // Both rows are drawn at one point: the reserved digit on its tag at the left, the "/" and
    // the wanted digit beside it, their strokes apart, and nothing of the second row off the tag.
    for (int d = 0; d < 5; ++d) {
        EXPECT_TRUE(DarkInked(sheet, d * 32, 0, d * 32 + 9, 16)) << d;       // the reserved digit, left
        EXPECT_FALSE(DarkInked(sheet, d * 32 + 9, 2, d * 32 + 17, 14)) << d; // room for the rest
        EXPECT_TRUE(DarkInked(sheet, d * 32 + 9, 16, d * 32 + 23, 32)) << d; // "/" and the wanted digit
        EXPECT_FALSE(Inked(sheet, d * 32, 16, d * 32 + 9, 32)) << d;
        EXPECT_FALSE(Inked(sheet, d * 32 + 23, 16, d * 32 + 32, 32)) << d;
    }
    ASSERT_TRUE(Ravelin::ReadImageFile("chardream.png", data));
    ASSERT_TRUE(Ravelin::DecodeImageArgb(data, 4096, sheet));
    // Every frame a buyer shows has its bubble: its middle is drawn.
    for (int frame : { 0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 34, 35, 36, 37 }) {
        const int x = (frame % 8) * 64, y = (frame / 8) * 56;
        EXPECT_TRUE(Inked(sheet, x + 28, y + 18, x + 36, y + 26)) << frame;
    }

    std::ifstream listFile(testsupport::SourceDir() / "media/audiolist1.audio");
    const std::string audio((std::istreambuf_iterator<char>(listFile)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    for (std::size_t at = audio.find("Name = \""); at != std::string::npos; at = audio.find("Name = \"", at + 1)) {
        const std::size_t from = at + 8;
        names.insert(audio.substr(from, audio.find('"', from) - from));
    }
    for (const char* voice : { "young_male", "old_male", "young_female", "old_female" })
        for (const char* kind : { "click_", "grumble_" }) {
            const std::string name = std::string(kind) + voice;
            EXPECT_EQ(names.count(name), 1u) << name;
            EXPECT_TRUE(std::filesystem::exists(testsupport::BuildDir() / "media" / (name + ".ogg"))) << name;
        }
    for (const char* name : { "musician_extra", "professor_extra" }) {
        EXPECT_EQ(names.count(name), 1u) << name;
        EXPECT_TRUE(std::filesystem::exists(testsupport::BuildDir() / "media" / (std::string(name) + ".ogg"))) << name;
    }
}
