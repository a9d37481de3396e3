#pragma once
// Characters in a level made in the test: a field with two floors (rows 5 and 10) that a
// column can join with a rope, a ladder or a teleport, the entity and character managers, and
// a small walking figure (two bones) whose "run" moves one cell per 1.2 s cycle and whose
// climbs move one row, as the game's figures do.
#include "Entity/EntityManager.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Pers/PersManager.h"
#include "Pers/PersRun.h"
#include "Util/SkeletonManager.h"

#include "entities/EntityHarness.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace perstest {

constexpr std::int32_t kWalkerSet = 901;
constexpr std::int32_t kBareSet = 902;
constexpr float kStep = 1.0f / 60;
constexpr int kUpper = 5;
constexpr int kLower = 10;

// Keys of both bones, the root moving from (0, 0) to (x, y) over `seconds`.
inline std::string Anim(float x, float y, float seconds)
{
    auto key = [](float kx, float ky) {
        return "{ " + std::to_string(kx) + ", " + std::to_string(ky) + ", 0, 0, 1, 1, 1, 0, 0 }";
    };
    return "TimeList = { 0, " + std::to_string(seconds) + " }\nroot = { " + key(0, 0) + ", " + key(x, y)
        + " }\nobj_right = { " + key(0, -20) + ", " + key(0, -20) + " }\n";
}

struct PersWorld {
    PersWorld()
    {
        h.Write("walker.lua", "walker = { Name = \"root\", { Name = \"obj_right\", Pos = { 0, -20 } } }\n"
                              "OffsetUp = 14\nOffsetCenterHeadX = 6\nOffsetCenterHeadY = -70\n");
        h.Write("w_stand.anim", Anim(0, 0, 1));
        h.Write("w_run.anim", Anim(64, 0, 1.2f));
        h.Write("w_up.anim", Anim(0, 24, 1.2f));
        h.Write("w_down.anim", Anim(0, -24, 1.2f));
        std::string list = "SkeletonFile = \"walker.lua\"\nSkeletonTable = \"walker\"\nList = {\n";
        for (const char* suffix : { "", "1" }) {
            const std::string s = suffix;
            list += "{ \"stand" + s + "\", \"w_stand.anim\" }, { \"run" + s + "\", \"w_run.anim\" },\n"
                    "{ \"moveup_rope" + s + "\", \"w_up.anim\" }, { \"moveup_ladder" + s + "\", \"w_up.anim\" },\n"
                    "{ \"movedown_rope" + s + "\", \"w_down.anim\" }, { \"movedown_ladder" + s + "\", \"w_down.anim\" },\n";
        }
        list += "{ \"extra\", \"w_stand.anim\" } }\n"
                "ObjList = { { name = \"run1\", data = { { id = 3, angle = 0.5, sX = 0.8, sY = 0.9, pX = 4, pY = -6 } } } }\n";
        h.Write("walkerlist.lua", list);
        // No head offsets, no "OffsetUp", no carrying bone: the defaults.
        h.Write("bare.lua", "bare = { Name = \"body\" }\n");
        h.Write("barelist.lua", "SkeletonFile = \"bare.lua\"\nSkeletonTable = \"bare\"\n"
                                "List = { { \"stand\", \"bare_stand.anim\" } }\n");
        h.Write("bare_stand.anim", "TimeList = { 0, 1 }\nbody = { { 0, 0, 0, 0, 1, 1, 1, 0, 0 }, { 0, 0, 0, 0, 1, 1, 1, 0, 0 } }\n");

        h.WriteImage("mark.png", 100, 50);
        h.WriteImage("dot.tga", 4, 4);
        h.WriteImage("chardream.tga", 512, 280);
        h.Write("chardream.lua", "CharDream = { Image = \"chardream.tga\", SrcRect = { 0, 0, 512, 280 },\n"
                                 "  Animation = { FramesCols = 8, FramesRows = 5, NumFrames = 38, Speed = 0, Loop = 0 } }\n");
        const std::string emitter = "{ Sprite = { Image = \"dot.tga\" }, PartSysLifeTime = 30, ParticlesQuota = 20,"
                                    " PerSecond = 20, LifeTime = 50 }";
        h.Write("char_path.particle", "char_path = { " + emitter + " }\n");
        h.Write("char_endpath.particle", "char_endpath = { " + emitter + " }\n");
        h.Write("upgradeuppersps.particle", "UpgradeUpPersPS = { " + emitter + ", " + emitter + " }\n");
        h.Write("teleportingps.particle", "TeleportingPS = { " + emitter + " }\n");

        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        animations = std::make_unique<PersAnimationManager>();
        field = new GameField();
        h.level->Add("GameField", field, false);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, false);
        h.level->mEntities = entities;
        people = new PersManager();
        h.level->Add("PersManager", people, false);
        h.level->mPers = people;
        people->Load(); // the teleport effect
        people->Init(); // the field asks it who stands where
        Floor(kUpper);
        Floor(kLower);
    }
    ~PersWorld()
    {
        h.level->mClickables.clear();
        h.level.reset();
        animations.reset();
        skeletons.reset();
    }

    void Floor(int row)
    {
        for (int c = 0; c < GameField::kColumns; ++c)
            field->SetGroundCode(c, row, 2);
        field->SetLadderMapDirty();
    }
    // Rope cells from `top` + 1 to `bottom` - 1 of a column, joining the floors at `top` and
    // `bottom`; the top floor's cell and the shaft carry the ladder type's ground.
    void Connect(int column, int type, int top = kUpper, int bottom = kLower)
    {
        static constexpr std::uint16_t kTopCode[5] = { 2, 72, 71, 70, 69 };
        static constexpr std::uint16_t kShaftCode[5] = { 0, 40, 103, 102, 101 };
        field->SetGroundCode(column, top, kTopCode[type]);
        for (int r = top + 1; r < bottom; ++r) {
            field->SetObjectCode(column, r, FieldCodes::kObjectRope);
            field->SetGroundCode(column, r, kShaftCode[type]);
        }
        field->SetLadderMapDirty();
    }
    entitytest::Probe* AddEntity(EntityType type, int column, int row)
    {
        auto* probe = new entitytest::Probe(type);
        probe->mCellI = column;
        probe->mCellJ = row;
        entities->Register(probe);
        return probe;
    }
    // The last two teleport copies started were at these cells (the first emitter stands 33
    // right of and 10 below the cell's corner).
    bool Teleported(int fromColumn, int fromRow, int toColumn, int toRow) const
    {
        const auto& copies = people->mTeleportEffects;
        if (copies.size() < 2)
            return false;
        auto at = [](const Ravelin::ParticleSystem* copy, int column, int row) {
            return copy->mEmitters[0]->mPosX == float(column * 64 + 33) && copy->mEmitters[0]->mPosY == float(row * 24 + 50);
        };
        return at(*std::prev(copies.end(), 2), fromColumn, fromRow) && at(copies.back(), toColumn, toRow);
    }
    // The emitters of a system that are on.
    static int On(const Ravelin::ParticleSystem* system)
    {
        int on = 0;
        for (const Ravelin::BaseParticleSystem* e : system->mEmitters)
            on += e->mActive ? 1 : 0;
        return on;
    }

    entitytest::Harness h { true };
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
    std::unique_ptr<PersAnimationManager> animations;
    GameField* field = nullptr;        // level children
    EntityManager* entities = nullptr;
    PersManager* people = nullptr;
};

// A character of the walking figure's set: what it was asked to play, its animation ends and
// its arrivals.
template <class Base>
struct Figure : Base {
    explicit Figure(std::uint8_t type = PERS_BUYER, std::int32_t set = kWalkerSet, const char* list = "walkerlist.lua")
    {
        this->mType = type;
        this->mAnimatedList.push_back(new PersAnimatedManager(set, &this->mPos, list));
    }
    void PlayAnimation(const std::string& name, std::uint8_t direction) override
    {
        played.push_back(name);
        Base::PlayAnimation(name, direction);
    }
    bool EndAnimation() override
    {
        ++ends;
        return true;
    }
    std::string Playing() const { return this->mCurrentAnimated->GetAnimationName(); }

    std::vector<std::string> played;
    int ends = 0;
};

struct Walker : Figure<PersRun> {
    using Figure<PersRun>::Figure;
    void EndPathAnimation(std::int32_t i, std::int32_t j) override { arrivals.emplace_back(i, j); }
    std::vector<std::pair<int, int>> arrivals;
};

using Standing = Figure<Pers>;

} // namespace perstest
