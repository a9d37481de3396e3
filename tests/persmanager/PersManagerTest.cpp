// The character manager in a level with the game's shop: making characters by code, sending
// buyers, the queue places, the drawing order and passes, its record, the teleport effect and
// what it deletes.
#include "Entity/BuyersArrow.h"
#include "Entity/EntityType.h"
#include "Game/GamePanelPers.h"
#include "Game/SaveFile.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersFairy.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunBoy.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"

#include "shop/ShopHarness.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using shoptest::ShopWorld;

// Runs the character manager against a real shop, entrance arrow and portrait queue, and mostly
// sets its fields by hand to reach a state directly. A buyer is sent when the timer allows it, the
// shop's level leaves room, goods are free, and a buyer of the kind at the queue's front is
// waiting. A send then shows in several places at once: the buyer in play, the reserved cell, the
// count on the field and the turning portraits. Other tests use journal-keeping characters to
// check the order of drawing, loading and deleting, and compare saved records byte by byte.
constexpr GoodsType kGoods = 84;

// A character that notes when it is drawn, loaded and deleted.
struct Marked : Pers {
    // The journal is borrowed, not owned. The character starts in play because the manager's
    // drawing passes leave out those that are not.
    Marked(std::string name_, std::vector<std::string>* journal_, std::uint8_t type = PERS_BUYER)
        : name(std::move(name_)), journal(journal_)
    {
        mType = type;
        mInPlay = 1;
    }
    // Accepts a null journal because the manager may delete the character after the test's local
    // journal is gone. Tests that leave characters in the manager null the pointer first.
    ~Marked() override
    {
        if (journal != nullptr)
            journal->push_back("delete " + name);
    }
    // Unlike the destructor, this and Load use the journal unchecked, so a character whose journal
    // was nulled must not be drawn or loaded again.
    void Draw() override { journal->push_back(name); }
    void Load() override
    {
        journal->push_back("load " + name);
        // The base Load has to run as well: the journal entry alone leaves nothing on the
        // character by which the manager could tell that it is already loaded.
        Pers::Load();
    }
    std::string name;
    std::vector<std::string>* journal;
};

class PersManagerInLevel : public ::testing::Test {
protected:
    PersManagerInLevel()
    {
        people = w.people;
        shop = &w.Build(true);
        // The entrance arrow at column 14 of the shop's row.
        auto* arrow = new BuyersArrow();
        arrow->mType = ENTITY_BUYERS_ARROW_1;
        arrow->mCellI = 14;
        arrow->mCellJ = 20;
        w.entities->Register(arrow);
    }
    // The portrait queue at rest on its first entry.
    void Portraits(const std::vector<std::uint8_t>& kinds)
    {
        // The queue stores portrait numbers, which are the buyer's code less 139. Code that
        // compares an entry with mLevelCode has to add the 139 back.
        GamePanelPers& queue = *w.panel->mPers;
        queue.mQueue.clear();
        for (std::uint8_t kind : kinds)
            queue.mQueue.push_back(int(kind) - 139);
        queue.mStart = 0;
        // A send sets this flag, so it has to start false for Rotating() to tell whether a buyer
        // was sent.
        queue.mRotating = false;
    }
    bool Rotating() const { return w.panel->mPers->mRotating; }
    // Goods in the first n cells, free for buyers.
    void Stock(std::uint32_t n)
    {
        for (std::uint32_t c = 0; c < n; ++c)
            w.Put(c, kGoods);
    }
    // The cast is unchecked: it holds only for ids that CreatePers gave out, since AddBuyer takes
    // any character. Ids follow the order of creation, starting at 1.
    PersRunBuyer* Buyer(std::uint16_t id) const { return static_cast<PersRunBuyer*>(people->FindBuyer(id)); }
    int InPlay() const
    {
        // Adds up the buyers' own flags. This is independent of the manager's mBuyersOnField
        // counter, so tests can check one against the other or set the counter alone.
        int n = 0;
        for (const auto& [id, buyer] : people->mBuyersPersList)
            n += buyer->mInPlay;
        return n;
    }

    // Destroyed after the test's body has returned, when the body's locals no longer exist.
    // Anything a character left in the manager points at must outlive the body or be cleared
    // first.
    ShopWorld w { true };
    PersManager* people = nullptr;
    EntityShop* shop = nullptr;
};

TEST_F(PersManagerInLevel, EachCodeMakesItsClassAndBuyersGetRunningIds)
{
    struct Case {
        std::uint8_t code;
        std::uint8_t type;
        bool buyer;
    };
    const Case cases[] = {
        { 5, PERS_GARDENER, false },   { 26, PERS_BOY, false },     { 62, PERS_BOY, false },
        { 38, PERS_FAIRY, false },     { 66, PERS_FAIRY, false },   { PERS_THIEF, PERS_THIEF, false },
        { BUYER_PEASANT, PERS_BUYER, true }, { BUYER_GRANDMA, PERS_BUYER, true },
        { 200, PERS_BUYER, true }, // no table row names it: a buyer of that code
    };
    // Moves on only for buyers: the six other characters made first use up no ids, so the three
    // buyers get 1, 2 and 3.
    std::uint16_t nextId = 1;
    for (const Case& c : cases) {
        Pers* pers = people->CreatePers(c.code);
        ASSERT_NE(pers, nullptr);
        EXPECT_EQ(pers->mType, c.type) << int(c.code);
        EXPECT_EQ(pers->mLevelCode, c.code);
        EXPECT_EQ(people->mPersList.back(), pers);
        if (c.buyer) {
            EXPECT_EQ(people->FindBuyer(nextId), pers) << int(c.code);
            auto* buyer = dynamic_cast<PersRunBuyer*>(pers);
            ASSERT_NE(buyer, nullptr);
            EXPECT_EQ(buyer->mBuyerId, nextId);
            // A new buyer is out of play and inactive until a send picks it.
            EXPECT_EQ(pers->mInPlay, 0);
            EXPECT_EQ(pers->mActive, 0);
            ++nextId;
        }
    }
    // The indices follow the table above, with one character appended per row: 0 is the gardener,
    // 1 the first boy, 3 the first fairy and 5 the thief.
    EXPECT_NE(dynamic_cast<PersRunGardener*>(people->mPersList[0]), nullptr);
    EXPECT_NE(dynamic_cast<PersRunBoy*>(people->mPersList[1]), nullptr);
    EXPECT_NE(dynamic_cast<PersFairy*>(people->mPersList[3]), nullptr);
    // The counter holds the last id given out, not the next one.
    EXPECT_EQ(people->mBuyerIdCounter, 3);
    EXPECT_EQ(people->mBuyersPersList.size(), 3u);
    ASSERT_EQ(people->GetThiefManager()->mThieves.size(), 1u);
    // The thief is in both lists as one object, not a copy.
    EXPECT_EQ(static_cast<Pers*>(people->GetThiefManager()->mThieves[0]), people->mPersList[5]);
}

TEST_F(PersManagerInLevel, ABuyerIsSentOnlyOnceTheTimerPassesFiveSecondsAndItRestartsAtZero)
{
    Stock(4);
    // These take ids 1 to 3, so the girl made below is 4. A send that ignored mStart would pick a
    // peasant instead.
    for (int n = 0; n < 3; ++n)
        people->CreatePers(BUYER_PEASANT);
    Portraits({ BUYER_PEASANT, BUYER_GIRL, BUYER_PEASANT, BUYER_GIRL });
    w.panel->mPers->mStart = 1; // the front is the second entry: a girl
    people->CreatePers(BUYER_GIRL);
    people->Update(2.5f);
    people->Update(2.5f);
    // Both halves are exact in binary, so the sum is exactly 5 and the comparison can be exact
    // too. At 5 nothing is sent yet; the limit has to be passed.
    EXPECT_EQ(people->mBuyerTimer, 5.0f);
    EXPECT_EQ(InPlay(), 0);
    EXPECT_FALSE(Rotating());
    people->Update(0.25f);
    // The timer reached 5.25 and the extra 0.25 is dropped.
    EXPECT_EQ(people->mBuyerTimer, 0.0f); // not the excess
    EXPECT_EQ(InPlay(), 1);
    EXPECT_EQ(people->mBuyersOnField, 1);
    EXPECT_TRUE(Rotating());

    // The girl, on the entrance's cell, her reserved goods still her dream.
    PersRunBuyer* sent = Buyer(4);
    EXPECT_EQ(sent->mLevelCode, BUYER_GIRL);
    EXPECT_EQ(sent->mInPlay, 1);
    EXPECT_EQ(sent->GetFrameIndexDream(), kGoods);
    // The reservation is made on both sides: the cell keeps the buyer's id and the buyer keeps the
    // goods as its dream.
    EXPECT_EQ(shop->mCells.mCells[0].mBuyer, 4);
    // Cast before subtracting, so an empty queue gives -1 rather than a huge unsigned number.
    EXPECT_EQ(sent->mQueuePlace, int(people->mQueue.size()) - 1);
    EXPECT_EQ(sent->mTarget.entity, shop); // sent on to the queue

}

TEST_F(PersManagerInLevel, TheShopsLevelLimitsTheBuyersOnTheField)
{
    // More cells than the two sends below can reserve, so a refusal never comes from a lack of
    // goods.
    Stock(8);
    struct Case {
        std::uint16_t shopLevel;
        std::int32_t onField;
        bool sent;
    };
    // Each level is tried just below and at its limit: level 0 sends with 1 on the field and
    // refuses with 2, level 1 sends with 2 and refuses with 3.
    for (const Case& c : { Case { 0, 1, true }, Case { 0, 2, false }, Case { 1, 2, true }, Case { 1, 3, false } }) {
        SCOPED_TRACE(std::to_string(c.shopLevel) + " " + std::to_string(c.onField));
        // A new peasant and a reset queue each round, because a successful send uses up the
        // waiting buyer and starts the portraits turning.
        people->CreatePers(BUYER_PEASANT);
        Portraits({ BUYER_PEASANT });
        shop->mUpgradeLevel = c.shopLevel;
        // Only the counter is set, with no buyers to match it: the limit is judged by the counter,
        // not by who is in play.
        people->mBuyersOnField = c.onField;
        const int before = InPlay();
        // Called directly, so the five-second timer plays no part.
        people->SendBuyersToShop();
        EXPECT_EQ(InPlay() - before, c.sent ? 1 : 0);
        EXPECT_EQ(people->mBuyersOnField, c.onField + (c.sent ? 1 : 0));
    }
}

TEST_F(PersManagerInLevel, NothingIsSentAndTheQueueStaysWhenNoBuyerOfTheFrontKindWaits)
{
    Stock(4);
    Pers* girl = people->CreatePers(BUYER_GIRL);
    people->CreatePers(BUYER_PEASANT);
    girl->SetActive(true); // every girl already in play
    const std::vector<std::uint8_t> queue { BUYER_GIRL, BUYER_PEASANT, BUYER_GIRL, BUYER_PEASANT };
    Portraits(queue);
    people->SendBuyersToShop();
    // The peasant is waiting and second in the queue, yet is not sent in the girl's place: the
    // front kind is not skipped.
    EXPECT_EQ(Buyer(2)->mInPlay, 0);
    EXPECT_EQ(people->mBuyersOnField, 0);
    // The queue must stay still when nobody is sent, or the front kind would lose its turn.
    EXPECT_FALSE(Rotating());
    EXPECT_EQ(w.panel->mPers->mStart, 0);

    // Nor without goods for buyers, nor with an empty queue.
    Portraits({ BUYER_PEASANT });
    // Takes the goods away and leaves the rest in order, so the goods alone decide. The empty
    // queue is tried the same way after restocking.
    for (StoreCell& cell : shop->mCells.mCells)
        cell.mGoods = 0;
    people->SendBuyersToShop();
    EXPECT_EQ(Buyer(2)->mInPlay, 0);
    Stock(4);
    Portraits({});
    people->SendBuyersToShop();
    EXPECT_EQ(Buyer(2)->mInPlay, 0);
    // With goods, a front kind and a waiting buyer all present, the same peasant goes at last.
    // This shows that the refusals above came from the one condition missing each time.
    Portraits({ BUYER_PEASANT });
    people->SendBuyersToShop();
    EXPECT_EQ(Buyer(2)->mInPlay, 1);
}

// The manager and the HUD's queue together: a send starts the step, the step brings the next
// kind to the front, and the next send takes that kind.
TEST_F(PersManagerInLevel, EachSendStepsThePortraitQueueAndTheNextSendTakesItsNewFront)
{
    Stock(8);
    // At level 0 the limit is 2, and the third send would be refused for that reason. A higher
    // level leaves the missing girl as the only cause.
    shop->mUpgradeLevel = 2;
    people->CreatePers(BUYER_PEASANT); // 1
    people->CreatePers(BUYER_GIRL);    // 2
    people->CreatePers(BUYER_PEASANT); // 3
    GamePanelPers& queue = *w.panel->mPers;
    // Emptied by hand and then reset, so that AddPers fills the entries and the drawn slots
    // together. Portraits() sets only the entries, which is not enough here because the slots are
    // compared as well.
    queue.mQueue.clear();
    queue.mSlots.clear();
    queue.Reset();
    for (std::uint8_t kind : { BUYER_PEASANT, BUYER_GIRL, BUYER_GIRL, BUYER_PEASANT })
        queue.AddPers(kind);
    // Lets a started turn finish: up to three updates, 0.9 s in all, ending early once the queue
    // rests. When nothing was sent the queue is not turning and this does nothing.
    auto step = [&queue] {
        for (int n = 0; n < 3 && queue.mRotating; ++n)
            queue.Update(0.3f);
    };

    struct Sent {
        int front;          // the queue's front entry before the send
        std::uint16_t id;   // the buyer sent, 0 for none
    };
    // The front goes peasant, girl, girl. The first two sends take ids 1 and 2; the third finds a
    // girl at the front with none waiting, so the queue stays at entry 2.
    const Sent sends[] = { { 0, 1 }, { 1, 2 }, { 2, 0 } }; // no second girl waits
    for (const Sent& s : sends) {
        SCOPED_TRACE(s.front);
        ASSERT_EQ(queue.mStart, s.front);
        // Slot 0 is the portrait the player sees in front, and it has to agree with the entry the
        // manager reads.
        ASSERT_EQ(queue.mSlots[0].portrait, queue.mQueue[std::size_t(s.front)]) << "the drawn front is the sent kind";
        const int before = InPlay();
        people->SendBuyersToShop();
        EXPECT_EQ(InPlay() - before, s.id != 0 ? 1 : 0);
        EXPECT_EQ(Rotating(), s.id != 0);
        if (s.id != 0) {
            EXPECT_EQ(Buyer(s.id)->mInPlay, 1);
            // Turns the portrait number back into a buyer code.
            EXPECT_EQ(Buyer(s.id)->mLevelCode, queue.mQueue[std::size_t(s.front)] + 139);
        }
        step();
        EXPECT_EQ(queue.mStart, s.id != 0 ? s.front + 1 : s.front) << "one step per buyer sent";
    }
    EXPECT_EQ(Buyer(3)->mInPlay, 0) << "the waiting peasant is not the front kind";
}

// Of the four buyers only id 2 qualifies. Id 1 was never put in play, 3 already carries goods and
// 4 has mArrival set, so each of the others fails one condition.
TEST_F(PersManagerInLevel, RecalcAsksTheShopForEveryWaitingBuyerInIdOrder)
{
    people->CreatePers(BUYER_PEASANT);
    Pers* waiting = people->CreatePers(BUYER_GIRL);
    Pers* carrying = people->CreatePers(BUYER_GIRL);
    Pers* counted = people->CreatePers(BUYER_GIRL);
    for (Pers* p : { waiting, carrying, counted }) {
        p->SetActive(true);
        p->mArrival = 0;
    }
    waiting->SetFrameIndexDream(kGoods);
    carrying->mCarriedGoods = kGoods;
    counted->mArrival = 1;
    // A single stocked cell, away from cell 0, so the reservation found at the end can only come
    // from this recalculation.
    w.Put(3, kGoods);
    // Drops the lines logged while the buyers were made, so that the count below covers the
    // recalculation only.
    w.h.logLines.lines.clear();
    people->RecalcBuyersObj();
    EXPECT_TRUE(w.h.Logged("PersManager::RecalcBuyersObj() mBuyersPersList.size()==4"));
    EXPECT_TRUE(w.h.Logged("чото там ... (*it).second->GetFrameIndexDream()==84"));
    int asked = 0;
    // The comparison adds 1 for each line that holds the text, so this counts requests, one per
    // buyer asked for.
    for (const std::string& line : w.h.logLines.lines)
        asked += line.find("чото там") != std::string::npos;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shop->mCells.mCells[3].mBuyer, 2);
}

TEST_F(PersManagerInLevel, TheIdleSleeperIsTheFirstSleeperInPlayPlayingWalkIdle)
{
    people->CreatePers(BUYER_PEASANT);
    Pers* resting = people->CreatePers(BUYER_SLEEPER);
    Pers* sleeper = people->CreatePers(BUYER_SLEEPER);
    // Loads the animation sets; the assertion that follows makes sure the names played below have
    // a set to come from.
    for (Pers* p : people->mPersList)
        p->Load();
    ASSERT_TRUE(sleeper->HasSet());
    Ravelin::Vector2 where(-1, -1);
    EXPECT_FALSE(people->FindIdleSleeper(&where));
    // This sleeper has the right animation but is out of play, and the next one is in play with
    // the wrong animation. Each alone must not be enough.
    resting->PlayAnimation("walk_idle", 0); // out of play
    sleeper->SetActive(true);
    sleeper->SetIJ(5, 20);
    sleeper->PlayAnimation("stand", 0);
    EXPECT_FALSE(people->FindIdleSleeper(&where));
    sleeper->PlayAnimation("walk_idle", 0);
    // The position is optional: a null pointer asks only whether there is such a sleeper.
    EXPECT_TRUE(people->FindIdleSleeper(nullptr));
    EXPECT_TRUE(people->FindIdleSleeper(&where));
    EXPECT_EQ(where.x, sleeper->mPos.x);
    EXPECT_EQ(where.y, sleeper->mPos.y);
}

TEST_F(PersManagerInLevel, QueuePlacesByIndexTheLastOneAndOutside)
{
    // With no places even the request for the last one gives the outside cell, (-1, -1).
    EXPECT_EQ(people->GetQueuePlace(PersManager::kLastQueuePlace), IJ(-1, -1));
    EXPECT_EQ(people->GetQueuePlace(0), IJ(-1, -1));
    people->mQueue.push_back({ 9, 20, 0 });
    people->mQueue.push_back({ 10, 20, 0 });
    people->mQueue.push_back({ 11, 21, 0 });
    // Indices count from 0, so 2 and the last-place constant name the same cell of three, while 3
    // is just past the end.
    const std::pair<std::uint16_t, IJ> cases[] = {
        { 0, IJ(9, 20) }, { 2, IJ(11, 21) }, { PersManager::kLastQueuePlace, IJ(11, 21) }, { 3, IJ(-1, -1) },
        { 998, IJ(-1, -1) },
    };
    for (const auto& [index, cell] : cases)
        EXPECT_EQ(people->GetQueuePlace(index), cell) << index;
    people->SetQueuePlaceTaken(1, 1);
    // Indices on either side of the queue are ignored. The checks below also look at both
    // neighbours of place 1, which a stray write would change.
    people->SetQueuePlaceTaken(-1, 1);
    people->SetQueuePlaceTaken(3, 1);
    EXPECT_EQ(people->mQueue[0].taken, 0);
    EXPECT_EQ(people->mQueue[1].taken, 1);
    EXPECT_EQ(people->mQueue[2].taken, 0);
}

TEST_F(PersManagerInLevel, TheDrawingOrderPutsDoorUsersFirstAndFairiesAtLargeLast)
{
    std::vector<std::string> drawn;
    // Locals that the characters point at as their homes, which is why this test deletes its
    // characters itself before returning.
    entitytest::Probe home, door, fairyHome(ENTITY_ROASTER);
    door.mWorkerInside = 1; // its worker goes through the door
    struct Row {
        const char* name;
        std::uint8_t type;
        Entity* home;
        std::uint8_t direction;
        float y;
    };
    // Listed in a shuffled order; y is the depth (no sets: the root is the feet).
    const Row rows[] = {
        { "fairy out", PERS_FAIRY, &fairyHome, 0, 100 },
        { "thief walking", PERS_THIEF, nullptr, 1, 50 },
        { "buyer low", PERS_BUYER, nullptr, 0, 400 },
        { "boy at door", PERS_BOY, &door, 0, 600 },
        { "thief climbing", PERS_THIEF, nullptr, 2, 300 },
        { "worker", PERS_BOY, &home, 1, 700 },
        { "worker climbing", PERS_BOY, &home, 3, 200 },
        { "buyer high", PERS_BUYER, nullptr, 1, 250 },
        { "fairy at door", PERS_FAIRY, &door, 0, 10 },
    };
    for (const Row& r : rows) {
        auto* pers = new Marked(r.name, &drawn, r.type);
        pers->mHome = r.home;
        pers->mDirection = r.direction;
        pers->mPos = Ravelin::Vector2(100, r.y);
        people->mPersList.push_back(pers);
    }
    // The expected order has five groups. Door users come first by depth, then the worker walking
    // at home. Climbers and buyers share one group by depth: 200, 250, 300, 400. The walking thief
    // follows although its y is only 50, and the fairy away from any door is last.
    people->SortPers();
    // Drawn one by one rather than through the manager's Draw, whose passes would split the list
    // and hide the sorted order.
    for (Pers* p : people->mPersList)
        p->Draw();
    EXPECT_EQ(drawn, (std::vector<std::string> { "fairy at door", "boy at door", "worker", "worker climbing", "buyer high",
                         "thief climbing", "buyer low", "thief walking", "fairy out" }));
    // The homes go before the characters that point at them.
    for (Pers* p : people->mPersList)
        static_cast<Marked*>(p)->journal = nullptr;
    for (Pers* p : people->mPersList)
        delete p;
    // Already deleted above; the pointers have to leave the list or the manager would delete them
    // a second time.
    people->mPersList.clear();
}

TEST_F(PersManagerInLevel, ThePassesDrawGardenersThenTheOthersThenNothing)
{
    std::vector<std::string> drawn;
    const std::pair<const char*, std::uint8_t> made[] = { { "buyer", PERS_BUYER }, { "gardener", PERS_GARDENER },
        { "boy", PERS_BOY }, { "resting gardener", PERS_GARDENER }, { "resting boy", PERS_BOY } };
    for (const auto& [name, type] : made)
        people->mPersList.push_back(new Marked(name, &drawn, type));
    // Entries 3 and 4 are the resting gardener and boy, one for each pass that draws, so both
    // passes are seen to leave out characters that are not in play.
    people->mPersList[3]->mInPlay = 0;
    people->mPersList[4]->mInPlay = 0;
    std::vector<std::vector<std::string>> passes;
    for (std::uint16_t pass = 0; pass < 3; ++pass) {
        drawn.clear();
        // The counter chooses the pass: 0 draws gardeners, 1 everyone else, 2 nobody. It is set by
        // hand so that each pass is tested alone.
        people->mDrawCounter = pass;
        people->Draw();
        passes.push_back(drawn);
    }
    EXPECT_EQ(passes, (std::vector<std::vector<std::string>> { { "gardener" }, { "buyer", "boy" }, {} }));
    // The manager still holds these characters and deletes them after the local journal is gone.
    for (Pers* p : people->mPersList)
        static_cast<Marked*>(p)->journal = nullptr;
}

TEST_F(PersManagerInLevel, LoadSkipsACharacterItsMakerLoaded)
{
    std::vector<std::string> journal;
    auto* early = new Marked("early", &journal);
    auto* late = new Marked("late", &journal);
    people->mPersList.push_back(early);
    people->mPersList.push_back(late);
    // Stands for a maker that loads its own character before the manager does. The entry it leaves
    // is cleared so that only the manager's loads are counted.
    early->Load();
    journal.clear();
    people->Load();
    // The second call must add nothing: "late" was loaded by the first one.
    people->Load();
    EXPECT_EQ(journal, (std::vector<std::string> { "load late" }));
    early->journal = late->journal = nullptr;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (int v : values)
        out.push_back(std::uint8_t(v));
    return out;
}

TEST_F(PersManagerInLevel, TheRecordIsThirteenBytesAndNinePerPlace)
{
    people->mBuyerTimer = 2.5f;
    people->mBuyersOnField = 3;
    people->mCounterBusy = 1;
    people->mQueue.push_back({ 9, 20, 0 });
    // Chosen to show sign and byte order: -1 is written as four 0xFF bytes, and 258, which is
    // 0x102, as 2, 1, 0, 0.
    people->mQueue.push_back({ -1, 258, 1 });
    SaveWriter out;
    people->Save(out);
    // The header is a 4-byte timer, a 4-byte buyer count, the counter byte and a 4-byte number of
    // places, 13 in all. Each place adds column, row and a taken byte, 9 in all. 2.5 is
    // 0x40200000, stored low byte first.
    EXPECT_EQ(out.Data(), Bytes({ 0x00, 0x00, 0x20, 0x40, 3, 0, 0, 0, 1, 2, 0, 0, 0,  //
                               9, 0, 0, 0, 20, 0, 0, 0, 0,                           //
                               0xFF, 0xFF, 0xFF, 0xFF, 2, 1, 0, 0, 1 }));

    // Read back over other values, into the queue the level file built: its places are the
    // saved ones, so only whether each is taken comes from the record.
    people->mBuyerTimer = 0;
    people->mBuyersOnField = 0;
    people->mCounterBusy = 0;
    people->mQueue.clear();
    // The taken flags are the reverse of the saved ones, so the checks below pass only if the
    // record really set them.
    people->mQueue.push_back({ 9, 20, 1 });
    people->mQueue.push_back({ -1, 258, 0 });
    // The three buyers on the field are of the level's.
    for (int k = 0; k < 3; ++k)
        people->CreatePers(BUYER_PEASANT);
    SaveReader in(out.Data());
    people->Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(people->mBuyerTimer, 2.5f);
    EXPECT_EQ(people->mBuyersOnField, 3);
    EXPECT_EQ(people->mCounterBusy, 1);
    ASSERT_EQ(people->mQueue.size(), 2u);
    EXPECT_EQ(people->mQueue[0].taken, 0);
    EXPECT_EQ(people->mQueue[1].column, -1);
    EXPECT_EQ(people->mQueue[1].row, 258);
    EXPECT_EQ(people->mQueue[1].taken, 1);

    // Places other than the level's, or more or fewer of them, are damage.
    using Place = PersManager::BuyersQue;
    // The number of places still matches the record; only the first place differs, once by its row
    // and once by its column.
    for (const Place& built : { Place { 9, 21, 0 }, Place { 100000, 20, 0 } }) {
        people->mQueue.clear();
        people->mQueue.push_back(built);
        people->mQueue.push_back({ -1, 258, 0 });
        SaveReader other(out.Data());
        people->Load(other);
        EXPECT_TRUE(other.Failed()) << built.column << "," << built.row;
    }
    people->mQueue.pop_back();
    SaveReader fewer(out.Data());
    people->Load(fewer);
    EXPECT_TRUE(fewer.Failed());
}

TEST_F(PersManagerInLevel, ADamagedRecordFailsTheReaderAndChangesNothing)
{
    // The count is written separately from the places that follow, so a record can claim more than
    // it holds or a negative number.
    auto record = [](float timer, std::int32_t onField, std::uint8_t busy, std::int32_t count, int places) {
        SaveWriter out;
        out.WriteF32(timer);
        out.WriteI32(onField);
        out.WriteU8(busy);
        out.WriteI32(count);
        for (int n = 0; n < places; ++n) {
            out.WriteI32(n);
            out.WriteI32(n);
            out.WriteU8(0);
        }
        return out.Data();
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
    };
    // The first case claims three places and holds two. The last is one byte short of the 13-byte
    // header.
    const Case cases[] = {
        { "a count past the places", record(1, 1, 0, 3, 2) },
        { "a negative count", record(1, 1, 0, -1, 0) },
        { "a negative buyer count", record(1, -1, 0, 1, 1) },
        { "a counter byte of 2", record(1, 1, 2, 1, 1) },
        { "a timer that is not a number", record(std::numeric_limits<float>::quiet_NaN(), 1, 0, 1, 1) },
        { "an endless timer", record(std::numeric_limits<float>::infinity(), 1, 0, 1, 1) },
        { "a short header", std::vector<std::uint8_t>(12, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, to values that differ from those in every record below, so that
        // a field stored before the damage was noticed would show. Load has to check the whole
        // record before it changes anything.
        people->mBuyerTimer = 4;
        people->mBuyersOnField = 2;
        people->mCounterBusy = 1;
        people->mQueue.clear();
        people->mQueue.push_back({ 7, 8, 1 });
        SaveReader in(c.data);
        people->Load(in);
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(people->mBuyerTimer, 4);
        EXPECT_EQ(people->mBuyersOnField, 2);
        EXPECT_EQ(people->mCounterBusy, 1);
        ASSERT_EQ(people->mQueue.size(), 1u);
        EXPECT_EQ(people->mQueue[0].column, 7);
    }
}

TEST_F(PersManagerInLevel, TheTeleportStartsACopyAtEachCellWithItsEmittersPlaced)
{
    people->Load();
    ASSERT_NE(people->mTeleportTemplate, nullptr);
    ASSERT_EQ(people->mTeleportTemplate->GetEmitterCount(), 3u);
    // The template itself stays at rest; only the copies made from it play.
    EXPECT_FALSE(people->mTeleportTemplate->IsActive());
    // Two cells, each as column and row: (2, 3) and (4, 10). Each gets its own copy, in that
    // order.
    people->TeleportEffect(2, 3, 4, 10);
    ASSERT_EQ(people->mTeleportEffects.size(), 2u);
    const float offsets[3][2] = { { 33, 10 }, { 17, 15 }, { 17, -25 } };
    const std::pair<int, int> cells[2] = { { 2, 3 }, { 4, 10 } };
    int n = 0;
    for (const Ravelin::ParticleSystem* copy : people->mTeleportEffects) {
        // Columns are 64 pixels wide and rows 24 high, starting 40 down. Cell (2, 3) is at 128,
        // 112, so its first emitter stands at 161, 122.
        const float x = float(cells[n].first) * 64;
        const float y = float(cells[n].second) * 24 + 40;
        ASSERT_EQ(copy->mEmitters.size(), 3u);
        for (int e = 0; e < 3; ++e) {
            EXPECT_FLOAT_EQ(copy->mEmitters[std::size_t(e)]->mPosX, x + offsets[e][0]) << n << " " << e;
            EXPECT_FLOAT_EQ(copy->mEmitters[std::size_t(e)]->mPosY, y + offsets[e][1]) << n << " " << e;
        }
        EXPECT_TRUE(copy->IsActive());
        ++n;
    }
}

TEST(PersManager, TheDestructorDeletesEachCharacterOnceAndLogsIt)
{
    // Made first and destroyed last, because the manager's destructor logs and the lines are read
    // after it has run.
    entitytest::Harness h;
    std::vector<std::string> journal;
    // Held by a plain pointer so that the test decides when the destructor runs and can look at
    // the journal afterwards.
    auto* people = new PersManager();
    people->mPersList.push_back(new Marked("walker", &journal, PERS_BOY));
    people->AddBuyer(4, new Marked("buyer", &journal));
    // An id holds one buyer, and adding under a used one deletes the previous holder at once, not
    // at the manager's end. The journal is checked before anything else happens for that reason.
    people->AddBuyer(4, new Marked("replaced buyer", &journal)); // the first under 4 goes now
    EXPECT_EQ(journal, (std::vector<std::string> { "delete buyer" }));
    Pers* thief = people->CreatePers(PERS_THIEF);
    ASSERT_EQ(people->GetThiefManager()->mThieves.size(), 1u);
    EXPECT_EQ(static_cast<Pers*>(people->GetThiefManager()->mThieves[0]), thief);
    Pers* girl = people->CreatePers(BUYER_GIRL);
    // CreatePers carries on from the highest id added by hand: after 4 comes 5, so it cannot
    // replace a buyer that is already there.
    EXPECT_EQ(people->FindBuyer(5), girl); // after the added id
    EXPECT_EQ(&PersManager::getSingleton(), people);
    EXPECT_EQ(_GetPersManager(), people);
    delete people;
    // The first entry dates from the replacement above; the destructor adds one for each remaining
    // journal keeper. The thief and the girl are ordinary characters and leave no entry.
    EXPECT_EQ(journal, (std::vector<std::string> { "delete buyer", "delete walker", "delete replaced buyer" }));
    EXPECT_TRUE(h.Logged("PersManager::~PersManager()"));
    // The destructor clears the singleton, so asking for the manager afterwards trips the
    // assertion instead of returning a dangling pointer.
    EXPECT_ASSERT_MESSAGE(_GetPersManager(), "PersManager::mSingleton==NULL");
}

} // namespace
