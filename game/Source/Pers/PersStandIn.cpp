/*
 * Drives two kinds of walkers as small state machines, started from outside by OnCommand and
 * advanced by Update. A buyer moves through mState, holding the manager's shared mCounterBusy
 * while it is served. A worker carries raw goods from the storehouse to his building's door and
 * the product back, with mAction timing the doorway and the building's own fields recording how
 * far the work is. For both, EndPathAnimation turns the end of a walk into the next step, so the
 * state has to be set before the walk starts. Loaded records are checked before play goes on.
 */
#include "Pers/PersStandIn.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Truncate.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives null without a level or without an entity manager in it, so callers have to test the
// result.
Entity* LevelEntity(EntityType type)
{
    if (Level* level = Level::getSingletonPtr())
        if (auto* entities = dynamic_cast<EntityManager*>(level->Find("EntityManager")))
            return entities->GetEntity(type);
    return nullptr;
}


// The worker's kind's set first, then his building's, from the building type.
void AddWorkerSets(Pers& worker, std::int32_t kindSet, const char* kindFile)
{
    if (!worker.mAnimatedList.empty())
        return;
    // Arrive switches to index 1 when there is one, so this set has to stay at index 0. A building
    // type outside the switch leaves the worker with this set alone.
    worker.mAnimatedList.push_back(new PersAnimatedManager(kindSet, &worker.mPos, kindFile));
    const char* name = nullptr;
    switch (worker.mLevelCode) {
    case 26: name = "boy_miller_list.lua"; break;
    case 30: name = "boy_juicer_list.lua"; break;
    case 34: name = "boy_tomat_list.lua"; break;
    case 46: name = "boy_baker_list.lua"; break;
    case 50: name = "boy_sunflower_list.lua"; break;
    case 62: name = "boy_packer_list.lua"; break;
    default: break;
    }
    if (name != nullptr)
        worker.mAnimatedList.push_back(new PersAnimatedManager(worker.mLevelCode, &worker.mPos, name));
}

// What a record load or a hiring changes, kept to be put back.
struct WorkerSnapshot {
    explicit WorkerSnapshot(const Pers& p)
        : pos(p.mPos), inPlay(p.mInPlay), active(p.mActive), arrival(p.mArrival), carried(p.mCarriedGoods),
          dream(p.mDreamFrame), level(p.mUpgradeLevel), set(p.mAnimatedIndex)
    {
    }
    void Restore(Pers& p) const
    {
        p.mPos = pos;
        p.mInPlay = inPlay;
        p.mActive = active;
        p.mArrival = arrival;
        p.mCarriedGoods = carried;
        p.mDreamFrame = dream;
        p.mUpgradeLevel = level;
        // The index is checked against the list, and the set is changed through SetPersAnimated
        // rather than by writing mAnimatedIndex.
        if (set < p.mAnimatedList.size())
            p.SetPersAnimated(set);
    }
    Ravelin::Vector2 pos;
    std::uint8_t inPlay, active, arrival;
    GoodsType carried;
    std::int32_t dream;
    std::uint16_t level, set;
};

// A worker carries only its building's raw goods or product, stands in the field while in
// play, dreams of a frame or nothing and is not above its last level.
bool WorkerRecordSound(const Pers& worker)
{
    const GoodsType carried = worker.mCarriedGoods;
    // Empty hands always pass. Without a production building as home nothing else does, since
    // there is no product or raw goods to compare with.
    bool goodsOk = carried == 0;
    if (const auto* home = dynamic_cast<const EntityBuilding*>(worker.mHome)) {
        goodsOk = goodsOk || carried == BuildingProduct(home->GetType());
        if (const EntityBuilding::Kind* kind = home->GetKind())
            for (GoodsType raw : kind->raw)
                goodsOk = goodsOk || (raw != 0 && carried == raw);
    }
    std::int32_t i = 0, j = 0;
    worker.GetIJ(i, j);
    // The cell matters only for a worker in play; one out of play may have a position outside the
    // field.
    const bool placed = GameField::InField(i, j);
    if (worker.mInPlay > 1 || worker.mArrival > 1 || (worker.mInPlay != 0 && !placed) || !goodsOk
        || worker.mDreamFrame < -1 || worker.mDreamFrame > 255 || worker.mUpgradeLevel > worker.mCost.maxLevel) {
        GameLog("Level save: worker active %u at (%d,%d) carrying %u, dream %d, first walk %u, level %u",
            unsigned(worker.mInPlay), int(i), int(j), unsigned(carried), int(worker.mDreamFrame),
            unsigned(worker.mArrival), unsigned(worker.mUpgradeLevel));
        return false;
    }
    return true;
}

// Hands empty at the door of a building whose product is under way: inside, working.
bool InsideAtWork(const Pers& worker, const IJ& cell)
{
    auto* home = dynamic_cast<EntityBuilding*>(worker.mHome);
    if (home == nullptr || worker.mInPlay == 0 || worker.mCarriedGoods != 0)
        return false;
    const AccessPoint door = home->DoorPoint();
    // All three have to hold: he is on the door cell, a product is pending (-1 is the value at
    // which AtStorehouse takes a new order), and the start gate has moved off 0, where going in
    // sets it.
    return cell.i == door.i && cell.j == door.j && home->mPendingProducts >= 0 && home->mStartGate > 0;
}

} // namespace

PersStandInBuyer::PersStandInBuyer(std::uint16_t id, std::int32_t wanted) : mBuyerId(id)
{
    mWantedCount = wanted;
    mWalkSpeed = kWalkFactor;
}

PersStandInBuyer::~PersStandInBuyer() = default;

void PersStandInBuyer::Load()
{
    static constexpr const char* kLists[] = { "peasantlist.lua", "girllist.lua", "princelist.lua", "sleeperlist.lua",
        "generallist.lua", "smellylist.lua", "professorlist.lua", "musicianlist.lua", "fatblist.lua",
        "princesslist.lua", "smellylist.lua", "fatlist.lua", "countesslist.lua", "grandmalist.lua" };
    // The range test keeps the index valid. kLists follows the order of the buyer codes, so a kind
    // added between the two ends needs its file at the same offset.
    if (mAnimatedList.empty() && mLevelCode >= BUYER_PEASANT && mLevelCode <= BUYER_GRANDMA)
        mAnimatedList.push_back(new PersAnimatedManager(mLevelCode, &mPos, kLists[mLevelCode - BUYER_PEASANT]));
    PersRun::Load();
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
}

void PersStandInBuyer::Reset()
{
    PlayAnimation("stand", kKeepDirection);
}

void PersStandInBuyer::WalkTo(std::int32_t i, std::int32_t j)
{
    // When GoTo fails, the arrival code runs inside this call. A leaving buyer can thus be out of
    // play by the time WalkTo returns, so nothing after the call may count on its old state.
    if (GoTo(AccessPoint { i, j, nullptr }, 0))
        return;
    mPath.clear();
    SetIJ(i, j);
    EndPathAnimation(i, j);
}

void PersStandInBuyer::EndPathAnimation(std::int32_t, std::int32_t)
{
    PlayAnimation("stand", kKeepDirection);
    // Only these two states react to the end of a walk; in the others the buyer just stands.
    // Leaving ends here by undoing what the visit took: reserved cells, dream, goods, queue place
    // and its share of mBuyersOnField, which is kept from going below 0.
    if (mState == State::ToShop) {
        mState = State::Waiting;
    } else if (mState == State::Leaving) {
        mInPlay = 0;
        mState = State::Outside;
        ClearReservations();
        SetFrameIndexDream(-1);
        mCarriedGoods = 0;
        mQueuePlace = -1;
        if (PersManager* people = PersManager::getSingletonPtr())
            people->mBuyersOnField = std::max(0, people->mBuyersOnField - 1);
        GameLog("Buyer %u leaves", unsigned(mBuyerId));
    }
}

void PersStandInBuyer::ClearReservations()
{
    // A cell's mBuyer of 0 means it is held for nobody. Without this, cells would stay reserved
    // for a buyer who has gone.
    if (EntityShop* shop = LevelShop())
        for (StoreCell& cell : shop->mCells.mCells)
            if (cell.mBuyer == mBuyerId)
                cell.mBuyer = 0;
    mObjBuyCount = 0;
}

bool PersStandInBuyer::Update(Ravelin::Real eltime)
{
    PersRun::Update(eltime);
    if (Walking() || mState != State::Waiting)
        return true;
    EntityShop* shop = LevelShop();
    PersManager* people = PersManager::getSingletonPtr();
    // One waiting buyer at a time takes the counter, and only while the hero serves nobody.
    if (!mCalled && people != nullptr && people->mCounterBusy == 0 && shop != nullptr && !shop->mBusy) {
        mCalled = 1;
        people->mCounterBusy = 1;
    }
    // Tested apart from the call, so service can start in the same update or later if the shop is
    // busy. mArrival then stops GoTobb from being repeated every frame.
    if (mCalled && mArrival == 0 && shop != nullptr && !shop->mBusy) {
        mArrival = 1;
        shop->GoTobb(this, std::uint8_t(mBuyerId & 0xFF));
    }
    return true;
}

void PersStandInBuyer::OnCommand(std::int32_t command)
{
    if (command == 0) {
        // Sent by the manager, already placed on the entrance and in play.
        mCarriedGoods = 0;
        mArrival = 0;
        mCalled = 0;
        mPath.clear();
        PlayAnimation("stand", kKeepDirection);
        // Set before WalkTo, because an arrival inside that call must find ToShop to move on to
        // Waiting.
        mState = State::ToShop;
        GameLog("Buyer %u enters wanting %i", unsigned(mBuyerId), mWantedCount);
        AccessPoint counter;
        Entity* shop = LevelEntity(ENTITY_SHOP);
        if (shop != nullptr && shop->GetAccessPoint(&counter, 0))
            WalkTo(counter.i, counter.j);
        return;
    }
    if (command != 1 && command != 2)
        return;
    if (command == 2) {
        // A buyer who gets nothing stops showing a wish at once; a served one keeps its dream
        // frame until it is off the field.
        SetFrameIndexDream(-1);
        mObjBuyCount = 0;
    }
    // The counter is free for the next one.
    if (mCalled)
        if (PersManager* people = PersManager::getSingletonPtr())
            people->mCounterBusy = 0;
    mState = State::Leaving;
    mCalled = 0;
    mArrival = 0;
    ClearReservations();
    Entity* exit = LevelEntity(ENTITY_BUYERS_ARROW_2);
    AccessPoint target;
    // Point 1 of the second arrow is the way out. Without it the buyer is sent to its own cell, so
    // leaving still goes through WalkTo.
    if (exit != nullptr && exit->GetAccessPoint(&target, 1)) {
        WalkTo(target.i, target.j);
    } else {
        std::int32_t i = 0, j = 0;
        GetIJ(i, j);
        WalkTo(i, j);
    }
}

void PersStandInBuyer::DrawDream()
{
    if (!mInPlay)
        return;
    EntityShop* shop = LevelShop();
    // Goods in hand win over the wish, and a dream of -1 becomes 0, which draws nothing.
    const GoodsType shown = mCarriedGoods != 0 ? mCarriedGoods : GoodsType(GetFrameIndexDream() > 0 ? GetFrameIndexDream() : 0);
    if (shop == nullptr || shop->mCells.mIcons == nullptr || shown == 0 || GoodsCodeToIndex(shown) < 0)
        return;
    const Ravelin::Vector2 root = RootPosition();
    const int x = Ravelin::TruncToInt(root.x + mHeadOffset.x) - 12;
    const int y = Ravelin::TruncToInt(root.y + mHeadOffset.y) - 40;
    shop->mCells.mIcons->DrawFrame(std::uint16_t(GoodsCodeToIndex(shown)), x, y);
    // Only a wish has the count, such as "1/3" for one reserved of three wanted. With the head at
    // x 100 the icon starts at 88 and the text box spans 80 to 120, centred on the head.
    if (mCarriedGoods == 0 && mFont != nullptr)
        mFont->DrawText(Ravelin::Rect(Ravelin::Real(x - 8), Ravelin::Real(y + 24), Ravelin::Real(x + 32), Ravelin::Real(y + 44)),
            Digits(mObjBuyCount) + u"/" + Digits(mWantedCount), 1, 1, Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_VCENTER,
            Ravelin::Colour(1, 1, 1, 1), 0.7f, 1);
}

void PersStandInBuyer::Save(SaveWriter& file)
{
    if (!HasSet())
        return;
    PersRun::Save(file);
    // The number of the enumerator is what is stored, so reordering State would change the meaning
    // of existing records.
    file.WriteU8(std::uint8_t(mState));
    file.WriteU8(mCalled);
}

void PersStandInBuyer::Load(SaveReader& file)
{
    if (!HasSet())
        return;
    PersRun::Load(file);
    const std::uint8_t state = file.ReadU8();
    const std::uint8_t called = file.ReadU8();
    if (file.Failed())
        return;
    // Leaving is the last enumerator, number 4, so 5 and above are refused before the cast to
    // State.
    if (state > std::uint8_t(State::Leaving) || called > 1) {
        GameLog("Level save: buyer %u on its way %u, called %u", unsigned(mBuyerId), unsigned(state), unsigned(called));
        file.Fail();
        return;
    }
    mState = State(state);
    mCalled = called;
}

PersStandInWorker::PersStandInWorker(std::uint8_t buildingType)
{
    mType = PERS_BOY;
    mLevelCode = buildingType;
    mActive = 0;
    TableCost* table = TableCost::getSingletonPtr();
    // The price record is looked up by mType, which therefore has to be set first. A missing one
    // is only logged, and the worker is still registered.
    if (table == nullptr || !table->GetCost(mType, mCost))
        GameLog("Don't find cost");
    _GetSaveLoadManager()->Register(this);
}

PersStandInWorker::~PersStandInWorker()
{
    // Asked for as a pointer because the manager may be gone before the worker is.
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
}

void PersStandInWorker::Load()
{
    AddWorkerSets(*this, kSet, "boy_normal_list.lua");
    PersRun::Load();
}

void PersStandInWorker::Reset()
{
    PlayAnimation("stand", kKeepDirection);
}

void PersStandInWorker::Save(SaveWriter& file)
{
    PersRun::Save(file);
}

void PersStandInWorker::Load(SaveReader& file)
{
    if (!HasSet())
        return;
    // PersRun::Load writes straight into the worker, so the old values are kept to undo a record
    // that fails the check below.
    const WorkerSnapshot before(*this);
    PersRun::Load(file);
    // A damaged record changes nothing.
    if (file.Failed() || !WorkerRecordSound(*this)) {
        file.Fail();
        before.Restore(*this);
        return;
    }
    IJ cell;
    GetIJ(cell.i, cell.j);
    // SetActive does more than set a flag, so the values just read are copied and put back after
    // it.
    const WorkerSnapshot restored(*this);
    // Still and not busy: the building's own record, read before this one, says how far its work has come.
    SetActive(mInPlay != 0);
    restored.Restore(*this);
    if (mHome != nullptr)
        mHome->mWorkerInside = 0;
    // Has to follow SetActive, which clears mIndoors. The cell was taken before it, so the test
    // uses the position from the record.
    mIndoors = InsideAtWork(*this, cell) ? 1 : 0;
    PlayAnimation("stand", kKeepDirection);
}

void PersStandInWorker::SetActive(bool on)
{
    PersRun::SetActive(on);
    // Any unfinished doorway step or pending arrival is dropped, so it cannot complete later in a
    // new term of work.
    mArrivePending = false;
    mAction = Action::None;
    mActionTime = 0;
    mIndoors = 0;
    mBusy = 0;
}

bool PersStandInWorker::GoTo(const AccessPoint& target, std::int32_t mode)
{
    IJ from;
    GetIJ(from.i, from.j);
    if (from == IJ(target.i, target.j)) {
        // Already there: he arrives in his next update, as after any walk.
        mTarget = target;
        mPath.clear();
        mArrivePending = true;
        return true;
    }
    // Returning here leaves mIndoors and mArrivePending as they were, so a failed order does not
    // bring him out of the building.
    if (!PersRun::GoTo(target, mode))
        return false;
    // Leaving the building for anywhere but its own doorstep.
    mIndoors = 0;
    mArrivePending = false;
    return true;
}

void PersStandInWorker::EndPathAnimation(std::int32_t, std::int32_t)
{
    PlayAnimation("stand", kKeepDirection);
    Arrive();
}

void PersStandInWorker::Arrive()
{
    // His building's own figures from the first arrival on.
    if (mArrival != 0 && mAnimatedList.size() > 1) {
        SetPersAnimated(1);
        PlayAnimation("stand", kKeepDirection);
    }
    mArrival = 0;
    auto* home = dynamic_cast<EntityBuilding*>(mHome);
    std::int32_t i = 0, j = 0;
    GetIJ(i, j);
    AccessPoint door;
    if (home != nullptr)
        home->GetAccessPoint(&door, 0);
    EntityStorehouse* store = dynamic_cast<EntityStorehouse*>(LevelEntity(ENTITY_STOREHOUSE));
    AccessPoint storePoint;
    if (store != nullptr)
        store->GetAccessPoint(&storePoint, 0);
    // On the door cell, goods that are not the product can only be raw goods brought for it. This
    // is tested before the storehouse, and mBusy holds him until the doorway time is over.
    if (home != nullptr && i == door.i && j == door.j && mCarriedGoods != 0
        && mCarriedGoods != BuildingProduct(home->GetType())) {
        // In through the door: the front of the building covers him for a moment.
        home->mWorkerInside = 1;
        mAction = Action::GoingIn;
        mActionTime = 0;
        mBusy = 1;
        return;
    }
    // Sent to the storehouse: from its right he stops beside its access cell.
    if (store != nullptr && (mTarget.entity == store || (i == storePoint.i && j == storePoint.j))) {
        AtStorehouse();
        return;
    }
    mBusy = 0;
    // A product still in hand (a restored worker's) goes on to the storehouse.
    if (home != nullptr && store != nullptr && mCarriedGoods != 0 && mCarriedGoods == BuildingProduct(home->GetType()))
        GoTo(storePoint, 0);
}

void PersStandInWorker::AtStorehouse()
{
    auto* home = dynamic_cast<EntityBuilding*>(mHome);
    EntityStorehouse* store = dynamic_cast<EntityStorehouse*>(LevelEntity(ENTITY_STOREHOUSE));
    if (store == nullptr)
        return;
    // Delivery comes before new work, so in one visit he can put a product in and leave with the
    // next order's raw goods.
    if (mCarriedGoods != 0 && home != nullptr && mCarriedGoods == BuildingProduct(home->GetType())) {
        if (!store->mCells.AddItemAnimated(mCarriedGoods)) {
            // Full: he waits here and tries again.
            SetFrameIndexDream(7);
            mBusy = 1;
            mRetry = 0;
            return;
        }
        mCarriedGoods = 0;
        SetFrameIndexDream(-1);
        PlayAnimation("stand", kKeepDirection);
    }
    mBusy = 0;
    // A new order is taken only with empty hands, no product pending and a task in the queue.
    if (mCarriedGoods != 0 || home == nullptr || home->mPendingProducts != -1 || home->GetTaskCount() == 0)
        return;
    const EntityBuilding::Kind* kind = home->GetKind();
    if (kind == nullptr)
        return;
    // All kinds are checked before one is taken: if the first is in store and the second is not,
    // he leaves both and the task stays queued.
    for (GoodsType raw : kind->raw)
        if (raw != 0 && !store->mCells.HasItem(raw))
            return;
    for (GoodsType raw : kind->raw)
        if (raw != 0)
            store->mCells.PickItemAnimatedById(raw);
    home->RemoveTask(0, false);
    // The first raw goods stand for the whole load in his hands, even when the order used several
    // kinds.
    mCarriedGoods = kind->raw[0];
    PlayAnimation("stand", kKeepDirection);
}

void PersStandInWorker::OnCommand(std::int32_t command)
{
    if (command != 0 || mHome == nullptr)
        return;
    // The product is not in his hands yet; Update gives it to him when the doorway time has
    // passed.
    mHome->mWorkerInside = 1;
    mAction = Action::ComingOut;
    mActionTime = 0;
    mBusy = 1;
}

bool PersStandInWorker::Update(Ravelin::Real eltime)
{
    auto* home = dynamic_cast<EntityBuilding*>(mHome);
    if (mAction != Action::None) {
        // Pers::Update is called instead of PersRun's, which leaves the walker's own step out
        // while he stands in the doorway.
        Pers::Update(eltime);
        mActionTime += eltime;
        if (mActionTime < kDoorwayTime)
            return true;
        const Action done = mAction;
        // Cleared before the results are applied, so each passage takes effect once.
        mAction = Action::None;
        if (home == nullptr)
            return true;
        home->mWorkerInside = 0;
        if (done == Action::GoingIn) {
            mCarriedGoods = 0;
            mIndoors = 1;
            // The building's work starts only when a product is pending; the raw goods are gone
            // from his hands either way.
            if (home->mPendingProducts >= 0) {
                home->mWorkLeft = 100;
                home->mStartGate = 0;
                home->mStartGateSpeed = 1;
                home->mDoorSpeed = -8;
            }
            mBusy = 0;
            PlayAnimation("stand", kKeepDirection);
        } else {
            mIndoors = 0;
            mCarriedGoods = BuildingProduct(home->GetType());
            PlayAnimation("stand", kKeepDirection);
            AccessPoint storePoint;
            Entity* store = LevelEntity(ENTITY_STOREHOUSE);
            // When GoTo succeeds mBusy stays 1, so he counts as busy all the way to the
            // storehouse, where AtStorehouse decides.
            if (store == nullptr || !store->GetAccessPoint(&storePoint, 0) || !GoTo(storePoint, 0))
                mBusy = 0; // nowhere to carry it: the building sends him on
        }
        return true;
    }
    if (mArrivePending) {
        // Lowered before Arrive, so one GoTo on the spot gives one arrival.
        mArrivePending = false;
        Arrive();
        return true;
    }
    PersRun::Update(eltime);
    // Waiting at a full storehouse with the product.
    if (!Walking() && mBusy != 0 && GetFrameIndexDream() == 7 && mCarriedGoods != 0) {
        // Tries are kDoorwayTime apart: with updates of 0.2 seconds, 0.2 and 0.4 wait and 0.6
        // tries again, starting from 0 if the store is still full.
        mRetry += eltime;
        if (mRetry >= kDoorwayTime) {
            mRetry = 0;
            AtStorehouse();
        }
    }
    return true;
}

void PersStandInWorker::Draw()
{
    if (mIndoors)
        return;
    PersRun::Draw();
    // The front is drawn after him, so it covers him while he passes through the doorway.
    if (mHome != nullptr && mHome->mWorkerInside)
        mHome->DrawFront();
}
