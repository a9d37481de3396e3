#pragma once
// Buyers in a level made in the test: the walking characters' two floors, a shop (not loaded:
// its counter, busy byte and cells are enough) on the lower floor at column 6 with its counter at
// 7 and five queue places at 8..12, the entrance arrow at the upper floor's far end and the exit
// arrow at column 0 of the lower one. Every kind's list file plays the small walking figure under
// the names buyers use; "extra" has 21 keys, so the professor's frame passes 18. A sound manager
// without sounds logs each name asked for, which tells which voice a buyer used.
#include "pers/PersWorld.h"

#include "Entity/EntityShop.h"
#include "Pers/PersRunBuyer.h"
#include "Sound/SoundManager.h"
#include "platform/NullAudio.h"

#include <algorithm>
#include <string>

namespace buyertest {

using namespace perstest;

constexpr int kShopColumn = 6;
constexpr int kCounter = 7;
constexpr int kFirstPlace = 8;
constexpr int kPlaces = 5;

inline const char* const kListFiles[14] = { "peasantlist.lua", "girllist.lua", "princelist.lua", "sleeperlist.lua",
    "generallist.lua", "smellylist.lua", "professorlist.lua", "musicianlist.lua", "fatblist.lua", "princesslist.lua",
    "smellylist.lua", "fatlist.lua", "countesslist.lua", "grandmalist.lua" };

struct BuyerWorld : PersWorld {
    BuyerWorld()
    {
        std::string keys;
        for (int k = 0; k <= 20; ++k)
            keys += std::string(k ? ", " : "") + std::to_string(k * 0.1f);
        std::string rootKeys, handKeys;
        for (int k = 0; k <= 20; ++k) {
            rootKeys += std::string(k ? ", " : "") + "{ 0, 0, 0, 0, 1, 1, 1, 0, 0 }";
            handKeys += std::string(k ? ", " : "") + "{ 0, -20, 0, 0, 1, 1, 1, 0, 0 }";
        }
        h.Write("w_extra.anim", "TimeList = { " + keys + " }\nroot = { " + rootKeys + " }\nobj_right = { " + handKeys + " }\n");
        h.Write("w_short.anim", Anim(0, 0, 0.5f));
        std::string names;
        for (const char* suffix : { "", "1" }) {
            const std::string s = suffix;
            names += "{ \"stand" + s + "\", \"w_stand.anim\" }, { \"run" + s + "\", \"w_run.anim\" },\n"
                     "{ \"moveup_rope" + s + "\", \"w_up.anim\" }, { \"moveup_ladder" + s + "\", \"w_up.anim\" },\n"
                     "{ \"movedown_rope" + s + "\", \"w_down.anim\" }, { \"movedown_ladder" + s + "\", \"w_down.anim\" },\n"
                     "{ \"drope" + s + "\", \"w_short.anim\" },\n";
        }
        names += "{ \"run2\", \"w_run.anim\" }, { \"extra\", \"w_extra.anim\" },\n";
        for (const char* n : { "walk_idle", "sleep", "awake", "doesnt_awake", "idle1", "turn1", "turn2", "turn3" })
            names += std::string("{ \"") + n + "\", \"w_short.anim\" },\n";
        const std::string list = "SkeletonFile = \"walker.lua\"\nSkeletonTable = \"walker\"\nList = {\n" + names
            + "}\nObjList = { { name = \"run1\", data = { { id = 1, angle = 0.5, sX = 0.8, sY = 0.9, pX = 4, pY = -6 } } } }\n";
        for (const char* file : kListFiles)
            h.Write(file, list);
        h.Write("monsterlist.lua", "SkeletonFile = \"walker.lua\"\nSkeletonTable = \"walker\"\n"
                                   "List = { { \"eat_monster\", \"w_run.anim\" } }\n");
        h.WriteImage("dreamnum.tga", 160, 32);
        h.Write("chardream.lua",
            "CharDream = { Image = \"chardream.tga\", SrcRect = { 0, 0, 512, 280 },\n"
            "  Animation = { FramesCols = 8, FramesRows = 5, NumFrames = 38, Speed = 0, Loop = 0 } }\n"
            "DreamNum = { Image = \"dreamnum.tga\", SrcRect = { 0, 0, 160, 16 },\n"
            "  Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5, Speed = 0, Loop = 0 } }\n"
            "DreamNum1 = { Image = \"dreamnum.tga\", SrcRect = { 0, 16, 160, 32 },\n"
            "  Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5, Speed = 0, Loop = 0 } }\n");
        h.WriteImage("finger.tga", 144, 40);
        h.Write("characterhint.lua", "characterFinger = { Image = \"finger.tga\", SrcRect = { 0, 0, 144, 40 },\n"
                                     "  Animation = { FramesCols = 6, FramesRows = 1, NumFrames = 6, Speed = 0, Loop = 0 } }\n");
        audio = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(audio.get(), false);

        shop = new EntityShop();
        shop->mCellI = kShopColumn;
        shop->mCellJ = kLower;
        shop->mCells.mCells.resize(4);
        entities->Register(shop);
        entrance = AddEntity(ENTITY_BUYERS_ARROW_1, GameField::kColumns - 1, kUpper);
        exit = AddEntity(ENTITY_BUYERS_ARROW_2, 0, kLower);
        for (int p = 0; p < kPlaces; ++p)
            people->mQueue.push_back({ kFirstPlace + p, kLower, 0 });
    }
    ~BuyerWorld() { sounds.reset(); }

    // A loaded buyer of the kind, made by the manager (so it has its id), out of play.
    PersRunBuyer* Make(std::uint8_t kind)
    {
        auto* buyer = static_cast<PersRunBuyer*>(people->CreatePers(kind));
        buyer->Load();
        return buyer;
    }
    // Into play on a cell, as the manager sends one, with a wish.
    void Place(PersRunBuyer& buyer, int column, int row, std::int32_t wish = 84)
    {
        buyer.SetIJ(column, row);
        buyer.SetActive(true);
        buyer.SetFrameIndexDream(wish);
    }
    // Sent from the entrance arrow to the last queue place, as the manager does.
    void Send(PersRunBuyer& buyer, std::int32_t wish = 84)
    {
        Place(buyer, entrance->mCellI, entrance->mCellJ, wish);
        buyer.OnCommand(0);
        buyer.mQueuePlace = kPlaces - 1;
        ++people->mBuyersOnField;
    }
    // Frames of the buyer until the test holds (or the limit); false at the limit.
    template <class Until>
    static bool Run(PersRunBuyer& buyer, Until until, int limit = 6000)
    {
        for (int f = 0; f < limit; ++f) {
            if (until())
                return true;
            buyer.Update(kStep);
        }
        return until();
    }
    int LogCount(const std::string& text) const
    {
        return int(std::count(h.logLines.lines.begin(), h.logLines.lines.end(), text));
    }
    int LogCountWith(const std::string& part) const
    {
        return int(std::count_if(h.logLines.lines.begin(), h.logLines.lines.end(),
            [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
    }
    static IJ Cell(const Pers& p)
    {
        IJ c;
        p.GetIJ(c.i, c.j);
        return c;
    }
    static std::string Playing(const Pers& p) { return p.mCurrentAnimated->GetAnimationName(); }

    std::unique_ptr<platform::NullAudioDevice> audio;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    EntityShop* shop = nullptr; // the entity manager's
    entitytest::Probe* entrance = nullptr;
    entitytest::Probe* exit = nullptr;
};

} // namespace buyertest
