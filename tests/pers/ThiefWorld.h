#pragma once
// Thieves in a level made in the test: the characters' world, a thief list file with every
// animation the thief plays (short ones, in place; "run" moves a cell a cycle), cages of 3, 2
// and 1 frames, a bag sprite of ten frames, the level's bag list and money labels, and
// achievements 2 and 11. Entities stand on the upper floor; a Stash has goods to steal.
#include "pers/PersWorld.h"

#include "Game/AchievementSystem.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBagList.h"
#include "Scenes/MoneyAnimation.h"
#include "Util/FrameSequences.h"
#include "Util/Random.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace thieftest {

using namespace perstest;

// An entity that holds goods at every slot until they are stolen.
struct Stash : Entity {
    explicit Stash(EntityType type) { mType = type; }
    using Entity::Load;
    bool Update(Ravelin::Real) override { return false; }
    void Draw() override {}
    void ChangeGui() override {}
    void OnGuiEvent() override {}
    bool IsEmpty(std::uint8_t, std::int32_t, std::int32_t) override { return goods == 0; }
    bool Steal(std::uint8_t slot, std::int32_t i, std::int32_t j) override
    {
        thefts.push_back({ slot, i, j });
        --goods;
        return true;
    }
    bool GetAccessPoint(AccessPoint* out, std::uint8_t code) override
    {
        asked.push_back(code);
        return Entity::GetAccessPoint(out, code);
    }
    struct Theft {
        int slot, i, j;
        bool operator==(const Theft&) const = default;
    };
    int goods = 3;
    std::vector<Theft> thefts;
    std::vector<int> asked;
};

struct ThiefWorld {
    ThiefWorld()
    {
        auto& h = w.h;
        std::string list = "SkeletonFile = \"walker.lua\"\nSkeletonTable = \"walker\"\nList = {\n"
                           "{ \"stand\", \"w_stand.anim\" }, { \"run\", \"w_run.anim\" },\n"
                           "{ \"moveup_rope\", \"w_up.anim\" }, { \"moveup_ladder\", \"w_up.anim\" },\n"
                           "{ \"movedown_rope\", \"w_down.anim\" }, { \"movedown_ladder\", \"w_down.anim\" },\n";
        for (const char* name : { "firstrun", "bush", "bush1", "tremble", "standshort", "stealing", "stealing1" })
            list += "{ \"" + std::string(name) + "\", \"t_short.anim\" },\n";
        list += "}\n";
        for (int n = 1; n <= 3; ++n) {
            const std::string frames = std::to_string(4 - n);
            const std::string width = std::to_string((4 - n) * 100);
            for (const char* kind : { "Cell", "BackCell" })
                list += std::string(kind) + std::to_string(n) + " = { Image = \"cage.tga\", SrcRect = { 0, 0, " + width
                    + ", 110 }, Animation = { FramesCols = " + frames + ", FramesRows = 1, NumFrames = " + frames + " } }\n";
        }
        list += "ThiefBag = { Image = \"bag.tga\", SrcRect = { 0, 0, 600, 64 }, "
                "Animation = { FramesCols = 10, FramesRows = 1, NumFrames = 10 } }\n";
        h.Write("thieflist.lua", list);
        h.Write("t_short.anim", Anim(0, 0, 0.5f));
        h.WriteImage("cage.tga", 300, 110);
        h.WriteImage("bag.tga", 600, 64);
        FreeFrameSequences();
        InitFrameSequences();
        Ravelin::SRand(7);

        achievements = std::make_unique<AchievementSystem>();
        for (std::uint32_t id : { 2u, 11u }) {
            AchievementData data;
            data.mMaxProgress = 100;
            achievements->AddDefinition(id, data);
        }
        bags = new ThiefBagList();
        h.level->Add("ThiefBagList", bags, false);
        bags->Load();
        labels = new MoneyAnimation();
        h.level->Add("MoneyAnimation", labels, false);
        schedule = w.people->GetThiefManager();
    }
    ~ThiefWorld() { FreeFrameSequences(); }

    // A thief made as the level loader makes it, loaded and out of play.
    PersRunThief* AddThief()
    {
        auto* thief = dynamic_cast<PersRunThief*>(w.people->CreatePers(PERS_THIEF));
        thief->Load();
        thief->SetActive(false);
        return thief;
    }
    Stash* AddStash(EntityType type, int column, int row = kUpper)
    {
        auto* stash = new Stash(type);
        stash->mCellI = column;
        stash->mCellJ = row;
        w.entities->Register(stash);
        return stash;
    }
    // Frames of the characters until the condition holds; false at the limit.
    template <class F>
    bool RunUntil(F done, float seconds = 20)
    {
        for (int n = 0; n < int(seconds / kStep); ++n) {
            if (done())
                return true;
            w.people->Update(kStep);
        }
        return done();
    }
    static std::string Playing(const PersRunThief& thief) { return thief.mCurrentAnimated->GetAnimationName(); }
    // Released now at the thief's start cell (the schedule's own release).
    void Release(int column, int row = kUpper)
    {
        schedule->AddStartShelf(0, column, row, 0);
        schedule->UpdateStart(0, 1, kStep);
    }

    PersWorld w;
    std::unique_ptr<AchievementSystem> achievements;
    ThiefBagList* bags = nullptr;      // level children
    MoneyAnimation* labels = nullptr;
    PersThiefManager* schedule = nullptr;
};

} // namespace thieftest
