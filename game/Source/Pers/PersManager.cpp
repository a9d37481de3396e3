/*
 * Holds the level's characters and takes them through each frame: it updates those in play, sorts
 * them by depth for Draw and from time to time sends a buyer to the shop. mPersList owns the
 * characters; mBuyersPersList finds the buyers among them by id, so the two must change together.
 * Buyers made by CreatePers wait out of play until SendBuyersToShop brings them in at the
 * entrance. The manager also keeps the shop queue's places, which Load compares with the saved
 * ones, and the running teleport effects.
 */
#include "Pers/PersManager.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityType.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/Level.h"
#include "Log/Assert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersFairy.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunBoy.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "util/StableSort.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The entity manager is looked up anew on each call, so no pointer outlives its level. A missing
// level or manager gives null, just like an entity that isn't there.
Entity* LevelEntity(EntityType type)
{
    if (Level* level = Level::getSingletonPtr())
        if (auto* entities = dynamic_cast<EntityManager*>(level->Find("EntityManager")))
            return entities->GetEntity(type);
    return nullptr;
}

// The portrait queue's front kind (its portrait index + 139); false while the queue is empty.
bool FrontPortraitKind(std::uint8_t& kind)
{
    // On false, kind is left untouched, so the caller must test the result before using it.
    GamePanel* panel = GamePanel::getSingletonPtr();
    const GamePanelPers* queue = panel != nullptr ? panel->mPers : nullptr;
    if (queue == nullptr || queue->mStart < 0 || std::size_t(queue->mStart) >= queue->mQueue.size())
        return false;
    kind = std::uint8_t(queue->mQueue[std::size_t(queue->mStart)] + 139);
    return true;
}

// The queue steps forward as the front kind's buyer leaves for the shop.
void StartPortraitRotation()
{
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        if (panel->mPers != nullptr)
            panel->mPers->mRotating = true;
}

bool Climbing(const Pers& pers)
{
    return pers.mDirection == 2 || pers.mDirection == 3;
}

// On a ladder the feet swing with the figure, so the root bone says where it stands.
Ravelin::Real Depth(const Pers& pers)
{
    return Climbing(pers) ? pers.RootPosition().y : pers.mPos.y;
}

// For a fairy this flag follows her door animation frame by frame, so she changes drawing group as
// the door opens and closes.
bool DoorFlag(const Pers& pers)
{
    return pers.mHome != nullptr && pers.mHome->mWorkerInside != 0;
}

// Smaller is drawn first: door users, then workers, the others, walking thieves and fairies
// at large; within a group from the top of the screen down.
auto DrawKey(const Pers& pers)
{
    // Tuples compare from left to right and false sorts before true, which is why two flags are
    // negated. A walking worker at y = 300 gets (true, false, false, false, 300) and a buyer at y
    // = 100 gets (true, false, false, true, 100), so the worker is drawn first although he stands
    // lower. Climbing workers and climbing thieves fall in with the others.
    const bool climbing = Climbing(pers);
    const bool doorUser = DoorFlag(pers);
    const bool fairyAtLarge = pers.mType == PERS_FAIRY && pers.mHome != nullptr && !doorUser;
    const bool walkingThief = pers.mType == PERS_THIEF && !climbing;
    const bool worker = pers.mHome != nullptr && !climbing;
    return std::make_tuple(!doorUser, fairyAtLarge, walkingThief, !worker, Depth(pers));
}

} // namespace

PersManager* _GetPersManager()
{
    PersManager* manager = PersManager::getSingletonPtr();
    if (manager == nullptr)
        RAVELIN_REPORT_AT("Game.exe", "Source\\Pers\\PersManager", __LINE__, "PersManager::mSingleton==NULL");
    return manager;
}

EntityShop* LevelShop()
{
    return dynamic_cast<EntityShop*>(LevelEntity(ENTITY_SHOP));
}

PersManager::PersManager()
{
    if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
        registry->Register(this);
    // Has to exist before the first thief is made, because CreatePers uses it without a test.
    mThiefManager = new PersThiefManager();
}

PersManager::~PersManager()
{
    GameLog("PersManager::~PersManager()");
    // Deletion goes through this list alone. mBuyersPersList points to the same objects and is
    // merely cleared further down; deleting there too would free the buyers twice.
    for (Pers* pers : mPersList)
        delete pers;
    mPersList.clear();
    // Deleted after the characters, so it still exists while the thieves are being destroyed.
    delete mThiefManager;
    mThiefManager = nullptr;
    Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr();
    if (particles != nullptr && mTeleportTemplate != nullptr)
        particles->DeleteParticleSystem(mTeleportTemplate);
    mTeleportTemplate = nullptr;
    // The running copies go back through the particle manager if there is one. Otherwise they are
    // deleted here, since nobody else would free them.
    if (particles != nullptr) {
        particles->ClearList(mTeleportEffects);
    } else {
        for (Ravelin::ParticleSystem* copy : mTeleportEffects)
            delete copy;
        mTeleportEffects.clear();
    }
    mBuyersPersList.clear();
    mQueue.clear();
}

void PersManager::Load()
{
    // The template stays stopped: only its running copies show.
    if (mTeleportTemplate == nullptr)
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr()) {
            mTeleportTemplate = particles->CreateParticleSystem("teleportingps.particle", "TeleportingPS");
            if (mTeleportTemplate != nullptr)
                mTeleportTemplate->Stop();
            particles->KeepSpare(mTeleportTemplate);
        }
    // Characters already loaded are skipped, so this can be called again after new ones have been
    // created.
    for (Pers* pers : mPersList)
        if (!pers->mLoaded)
            pers->Load();
}

void PersManager::Init()
{
    // The query captures this manager, so the field must not use it after the manager is gone.
    if (Level* level = Level::getSingletonPtr())
        if (auto* field = dynamic_cast<GameField*>(level->Find("GameField")))
            field->SetOccupancyQuery([this](const Pers* asker, int i, int j) { return IsPersAtIJ(asker, i, j); });
    for (Pers* pers : mPersList)
        pers->Reset();
}

// The new character belongs to mPersList, and the returned pointer is for use only. Gardener,
// boys, fairies and thief have their own codes, and whatever else comes in becomes a buyer.
Pers* PersManager::CreatePers(std::uint8_t code)
{
    Pers* pers = nullptr;
    switch (code) {
    case 5:
        pers = new PersRunGardener();
        break;
    case 26: case 30: case 34: case 46: case 50: case 62:
        pers = new PersRunBoy(code);
        break;
    case 38: case 42: case 54: case 58: case 66:
        pers = new PersFairy(code);
        break;
    case PERS_THIEF: {
        auto* thief = new PersRunThief();
        mThiefManager->AddThief(thief);
        pers = thief;
        break;
    }
    default: {
        // Any other code is a buyer of that kind; one without figures loads no set.
        auto* buyer = new PersRunBuyer(code);
        // The id is set one ahead of the counter, which is raised below once the buyer is in the
        // list, so both agree: with the counter at 4 the buyer gets id 5 and is stored under key
        // 5.
        buyer->mBuyerId = mBuyerIdCounter + 1;
        pers = buyer;
        break;
    }
    }
    pers->mLevelCode = code;
    mPersList.push_back(pers);
    if (pers->mType == PERS_BUYER) {
        // Buyers start out of play, and SendBuyersToShop looks for just such buyers.
        pers->SetActive(false);
        ++mBuyerIdCounter;
        mBuyersPersList[mBuyerIdCounter] = pers;
    }
    return pers;
}

void PersManager::AddBuyer(std::uint16_t id, Pers* buyer)
{
    // A buyer already stored under this id is replaced. It leaves mPersList before it is deleted,
    // or the next update would use a dead pointer. The buyer passed in must therefore be a
    // different object from the one stored.
    auto old = mBuyersPersList.find(id);
    if (old != mBuyersPersList.end()) {
        mPersList.erase(std::remove(mPersList.begin(), mPersList.end(), old->second), mPersList.end());
        delete old->second;
    }
    mBuyersPersList[id] = buyer;
    mPersList.push_back(buyer);
    // Keeps the ids given by CreatePers free of clashes: with the counter at 3, adding id 7 raises
    // it to 7 and the next buyer made gets 8.
    mBuyerIdCounter = std::max(mBuyerIdCounter, id);
}

Pers* PersManager::FindBuyer(std::int32_t id) const
{
    // Tested before the cast to 16 bits, which would otherwise wrap: 65537 would find buyer 1.
    if (id < 0 || id > 0xFFFF)
        return nullptr;
    auto found = mBuyersPersList.find(std::uint16_t(id));
    return found == mBuyersPersList.end() ? nullptr : found->second;
}

bool PersManager::IsPersAtIJ(const Pers* excluded, std::int32_t column, std::int32_t row) const
{
    for (const Pers* pers : mPersList) {
        // The asker is left out so that it doesn't block its own cell, and characters out of play
        // occupy none.
        if (pers == excluded || !pers->mInPlay)
            continue;
        std::int32_t i = 0;
        std::int32_t j = 0;
        pers->GetIJ(i, j);
        if (i == column && j == row)
            return true;
    }
    return false;
}

void PersManager::SortPers()
{
    // A stable sort keeps characters with equal keys in their former order, so two at the same
    // depth don't swap places from one frame to the next.
    Ravelin::StableSortInPlace(mPersList.begin(), mPersList.end(),
        [](const Pers* a, const Pers* b) { return DrawKey(*a) < DrawKey(*b); });
}

bool PersManager::Update(Ravelin::Real eltime)
{
    mBuyerTimer += eltime;
    if (mBuyerTimer > kBuyerInterval) {
        mBuyerTimer = 0;
        SendBuyersToShop();
    }
    // By index: a character's update may reach back into the manager.
    for (std::size_t n = 0; n < mPersList.size(); ++n)
        if (mPersList[n]->mInPlay)
            mPersList[n]->Update(eltime);
    // Sorting has to wait until the loop is done: reordering the list in between would make the
    // index skip some characters and update others twice. Draw then uses this order as it is.
    SortPers();
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        particles->UpdateList(mTeleportEffects);
    return true;
}

void PersManager::Draw()
{
    // The level draws the characters three times a frame: the gardeners stand in front of
    // the buildings that follow them, the others over the task rows.
    if (mDrawCounter == 0) {
        for (Pers* pers : mPersList)
            if (pers->mInPlay && pers->mType == PERS_GARDENER)
                pers->Draw();
    } else if (mDrawCounter == 1) {
        for (Pers* pers : mPersList)
            if (pers->mInPlay && pers->mType != PERS_GARDENER)
                pers->Draw();
        // The effects are drawn after the characters and so lie over them. A counter value other
        // than 0 or 1 draws nothing here.
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
            particles->DrawList(mTeleportEffects);
    }
}

void PersManager::SendBuyersToShop()
{
    EntityShop* shop = LevelShop();
    if (shop == nullptr || shop->IsEmptyForBuyers())
        return;
    // The limit is tested before a buyer is added, so at upgrade level 0 a second one may still
    // join the first, and at level 2 there can be four on the field.
    if (mBuyersOnField > std::int32_t(shop->mUpgradeLevel) + 1)
        return;
    std::uint8_t kind = 0;
    if (!FrontPortraitKind(kind))
        return;
    // Without an entrance nobody is sent, before any goods are reserved.
    AccessPoint entrance;
    Entity* arrow = LevelEntity(ENTITY_BUYERS_ARROW_1);
    if (arrow == nullptr || !arrow->GetAccessPoint(&entrance, 1))
        return;
    for (auto& [id, buyer] : mBuyersPersList) {
        // Any buyer of the front portrait's kind who is out of play will do. If the shop has
        // nothing for one, the next of that kind is tried.
        if (buyer->mInPlay || buyer->mLevelCode != kind)
            continue;
        if (!shop->UpdateDreamBuyers(id, true, buyer))
            continue;
        // The portraits move on only once a buyer is really going; if none could be sent, the same
        // kind stays in front for the next attempt.
        StartPortraitRotation();
        buyer->SetIJ(entrance.i, entrance.j);
        // The goods the shop just reserved for it stay its dream.
        const std::int32_t dream = buyer->GetFrameIndexDream();
        buyer->SetActive(true);
        buyer->SetFrameIndexDream(dream);
        buyer->OnCommand(0);
        // Buyers handed in by AddBuyer need not be of the buyers' class.
        if (auto* walker = dynamic_cast<PersRunBuyer*>(buyer))
            walker->mQueuePlace = std::int32_t(mQueue.size()) - 1;
        // At most one buyer leaves per call. The count must rise with each one, as the limit above
        // depends on it.
        ++mBuyersOnField;
        return;
    }
}

void PersManager::RecalcBuyersObj()
{
    GameLog("PersManager::RecalcBuyersObj() mBuyersPersList.size()==%u", unsigned(mBuyersPersList.size()));
    EntityShop* shop = LevelShop();
    for (auto& [id, buyer] : mBuyersPersList) {
        // Skips buyers who are out of play, already carry goods or have yet to finish arriving.
        // For the rest the shop is asked with false, where SendBuyersToShop passes true for a
        // buyer about to set out.
        if (!buyer->mInPlay || buyer->mCarriedGoods != 0 || buyer->mArrival != 0)
            continue;
        GameLog("чото там ... (*it).second->GetFrameIndexDream()==%i", buyer->GetFrameIndexDream());
        if (shop != nullptr)
            shop->UpdateDreamBuyers(id, false, buyer);
    }
}

bool PersManager::FindIdleSleeper(Ravelin::Vector2* pos) const
{
    for (const auto& [id, buyer] : mBuyersPersList) {
        if (!buyer->mInPlay || buyer->mLevelCode != BUYER_SLEEPER || buyer->mCurrentAnimated == nullptr)
            continue;
        if (buyer->mCurrentAnimated->GetAnimationName() != "walk_idle")
            continue;
        // The position is optional and is written only when a sleeper is found, so on false the
        // caller's value is unchanged.
        if (pos != nullptr)
            *pos = buyer->mPos;
        return true;
    }
    return false;
}

IJ PersManager::GetQueuePlace(std::uint16_t index) const
{
    // The special index stands for the last place: with five places it becomes 4. In an empty
    // queue it stays as it is, fails the range test below and gives (-1, -1), as does an index
    // past the end.
    if (index == kLastQueuePlace)
        index = mQueue.empty() ? index : std::uint16_t(mQueue.size() - 1);
    if (index >= mQueue.size())
        return IJ { -1, -1 };
    return IJ { mQueue[index].column, mQueue[index].row };
}

void PersManager::SetQueuePlaceTaken(std::int32_t index, std::uint8_t taken)
{
    // Indices outside the queue are ignored. That covers the -1 which SendBuyersToShop gives a
    // buyer when the queue has no places.
    if (index < 0 || std::size_t(index) >= mQueue.size())
        return;
    mQueue[unsigned(index)].taken = taken;
}

void PersManager::TeleportEffect(std::int32_t fromColumn, std::int32_t fromRow, std::int32_t toColumn, std::int32_t toRow)
{
    Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr();
    if (particles == nullptr || mTeleportTemplate == nullptr)
        return;
    static constexpr Ravelin::Real kOffsets[3][2] = { { 33, 10 }, { 17, 15 }, { 17, -25 } };
    for (const auto& [i, j] : { std::pair { fromColumn, fromRow }, std::pair { toColumn, toRow } }) {
        const Ravelin::Real x = Ravelin::Real(i) * gCellWidth + gFieldOriginX;
        const Ravelin::Real y = Ravelin::Real(j) * gCellHeight + gFieldOriginY;
        // Limited to three because kOffsets has three rows; a template with fewer emitters uses
        // only the first of them.
        const std::size_t emitters = std::min<std::size_t>(3, mTeleportTemplate->GetEmitterCount());
        for (std::size_t n = 0; n < emitters; ++n) {
            // The template itself is moved into position before a copy is started from it. The
            // second pass can therefore move it to the destination cell while the first copy goes
            // on at the departure cell.
            mTeleportTemplate->mEmitters[n]->mPosX = x + kOffsets[n][0];
            mTeleportTemplate->mEmitters[n]->mPosY = y + kOffsets[n][1];
        }
        particles->StartParticleSystem(mTeleportEffects, mTeleportTemplate);
    }
}

void PersManager::Save(SaveWriter& file)
{
    file.WriteF32(mBuyerTimer);
    file.WriteI32(mBuyersOnField);
    file.WriteU8(mCounterBusy);
    // The count goes before the places because Load checks it against the level's own queue. Each
    // place takes 9 bytes: two 32-bit numbers and the taken flag.
    file.WriteI32(std::int32_t(mQueue.size()));
    for (const BuyersQue& place : mQueue) {
        file.WriteI32(place.column);
        file.WriteI32(place.row);
        file.WriteU8(place.taken);
    }
}

void PersManager::Load(SaveReader& file)
{
    const Ravelin::Real timer = file.ReadF32();
    const std::int32_t onField = file.ReadI32();
    const std::uint8_t counterBusy = file.ReadU8();
    const std::uint32_t count = file.ReadCount(kRecordPlaceSize);
    if (file.Failed())
        return;
    // Values that can't come from a sound record fail the reader at once, with all three logged.
    // The limits that depend on this level follow below.
    if (!std::isfinite(timer) || onField < 0 || counterBusy > 1) {
        GameLog("Level save: buyer timer %f, buyers on the field %d, counter %u", double(timer), int(onField),
            unsigned(counterBusy));
        file.Fail();
        return;
    }
    // The places come from the level file, which built this level's queue the same way: only
    // whether a buyer holds each may differ.
    if (!file.Check(count == mQueue.size(), "PersManager.queue place count")
        || !file.Check(onField <= std::int32_t(mBuyersPersList.size()), "PersManager.buyers on the field")
        || !file.Check(savecheck::Seconds(timer), "PersManager.buyer timer"))
        return;
    // The places are gathered in a separate vector, so a record that fails halfway leaves the live
    // queue, the timer and the counts unchanged. The buyers must already be in their map by now,
    // since the number on the field was checked against its size.
    std::vector<BuyersQue> places(count);
    for (std::size_t k = 0; k < places.size(); ++k) {
        BuyersQue& place = places[k];
        place.column = file.ReadI32();
        place.row = file.ReadI32();
        place.taken = file.ReadU8();
        // The count was found equal above, so the index k is valid in the live queue too.
        const BuyersQue& built = mQueue[unsigned(k)];
        if (!file.Failed()
            && (!file.Check(place.column == built.column && place.row == built.row, "PersManager.queue place")
                || !file.Check(place.taken <= 1, "PersManager.queue place taken")))
            return;
    }
    if (file.Failed())
        return;
    mBuyerTimer = timer;
    mBuyersOnField = onField;
    mCounterBusy = counterBusy;
    mQueue.clear();
    mQueue.insert(mQueue.end(), places.begin(), places.end());
}
