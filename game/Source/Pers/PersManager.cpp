#include "Pers/PersManager.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Pers/Pers.h"
#include "Pers/PersFairy.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersStandIn.h"
#include "Pers/PersThiefManager.h"

namespace {

constexpr std::uint8_t kFirstBuyerKind = 139;
constexpr std::uint8_t kLastBuyerKind = 152;

} // namespace

PersManager* _GetPersManager()
{
    if (Level* level = Level::getSingletonPtr())
        return dynamic_cast<PersManager*>(level->Find("PersManager"));
    return nullptr;
}

EntityShop* LevelShop()
{
    if (Level* level = Level::getSingletonPtr())
        if (auto* entities = dynamic_cast<EntityManager*>(level->Find("EntityManager")))
            return dynamic_cast<EntityShop*>(entities->GetEntity(ENTITY_SHOP));
    return nullptr;
}

PersManager::PersManager()
{
    if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
        registry->Register(this);
    mThiefManager = new PersThiefManager();
}

PersManager::~PersManager()
{
    delete mThiefManager;
    mThiefManager = nullptr;
    for (Pers* pers : mPersList)
        delete pers;
    mPersList.clear();
    for (auto& [id, buyer] : mBuyersPersList)
        delete buyer;
    mBuyersPersList.clear();
}

namespace {

// A character its maker loaded already (a demo loads its figures as it places them) keeps its
// sets and effects: loading again would add a second mark, bubble and path preview.
void LoadOnce(Pers& pers)
{
    if (pers.mMarkSprite == nullptr && pers.mDreamSprite == nullptr && pers.mPathEffects.empty())
        pers.Load();
}

} // namespace

void PersManager::Load()
{
    for (Pers* pers : mPersList)
        LoadOnce(*pers);
    for (auto& [id, buyer] : mBuyersPersList)
        LoadOnce(*buyer);
}

void PersManager::Init()
{
    if (Level* level = Level::getSingletonPtr())
        if (auto* field = dynamic_cast<GameField*>(level->Find("GameField")))
            field->SetOccupancyQuery([this](const Pers* asker, int i, int j) { return IsPersAtIJ(asker, i, j); });
    for (Pers* pers : mPersList)
        pers->Reset();
    for (auto& [id, buyer] : mBuyersPersList)
        buyer->Reset();
}

Pers* PersManager::CreatePers(std::uint8_t code)
{
    // The fourteen buyer kinds go to the buyers by id, the only list that drives them.
    if (code >= kFirstBuyerKind && code <= kLastBuyerKind) {
        const auto id = std::uint16_t(mBuyersPersList.empty() ? 1 : mBuyersPersList.rbegin()->first + 1);
        auto* buyer = new PersStandInBuyer(id, 1);
        buyer->mLevelCode = code;
        buyer->mType = PERS_BUYER;
        AddBuyer(id, buyer);
        return buyer;
    }
    Pers* pers = nullptr;
    switch (code) {
    case 5:
        pers = new PersRunGardener();
        break;
    case 26: case 30: case 34: case 46: case 50: case 62:
        pers = new PersStandInWorker(code);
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
    default:
        pers = new Pers();
        break;
    }
    pers->mLevelCode = code;
    mPersList.push_back(pers);
    return pers;
}

bool PersManager::IsPersAtIJ(const Pers* asker, std::int32_t i, std::int32_t j) const
{
    auto standsThere = [&](const Pers* pers) {
        if (pers == asker || !pers->mInPlay)
            return false;
        std::int32_t pi = 0;
        std::int32_t pj = 0;
        pers->GetIJ(pi, pj);
        return pi == i && pj == j;
    };
    for (const Pers* pers : mPersList)
        if (standsThere(pers))
            return true;
    for (const auto& [id, buyer] : mBuyersPersList)
        if (standsThere(buyer))
            return true;
    return false;
}

void PersManager::TeleportEffect(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2)
{
    GameLog("PersManager::TeleportEffect %i,%i -> %i,%i", i1, j1, i2, j2);
}

void PersManager::AddBuyer(std::uint16_t id, Pers* buyer)
{
    auto old = mBuyersPersList.find(id);
    if (old != mBuyersPersList.end())
        delete old->second;
    mBuyersPersList[id] = buyer;
}

Pers* PersManager::FindBuyer(std::int32_t id) const
{
    if (id < 0 || id > 0xFFFF)
        return nullptr;
    auto found = mBuyersPersList.find(std::uint16_t(id));
    return found == mBuyersPersList.end() ? nullptr : found->second;
}

std::uint32_t PersManager::BuyersInPlay() const
{
    std::uint32_t count = 0;
    for (const auto& [id, buyer] : mBuyersPersList)
        if (buyer->mInPlay)
            ++count;
    return count;
}

void PersManager::RecalcBuyersObj()
{
    GameLog("PersManager::RecalcBuyersObj() mBuyersPersList.size()==%u", unsigned(mBuyersPersList.size()));
    EntityShop* shop = LevelShop();
    for (auto& [id, buyer] : mBuyersPersList) {
        if (!buyer->mInPlay || buyer->mCarriedGoods != 0 || buyer->mArrival != 0)
            continue;
        GameLog("чото там ... (*it).second->GetFrameIndexDream()==%i", buyer->GetFrameIndexDream());
        if (shop != nullptr)
            shop->UpdateDreamBuyers(id, false, buyer);
    }
}

void PersManager::SendBuyersToShop()
{
    EntityShop* shop = LevelShop();
    if (shop == nullptr || shop->IsEmptyForBuyers())
        return;
    if (BuyersInPlay() > std::uint32_t(shop->mUpgradeLevel) + 1)
        return;
    // The first fitting buyer in id order stands in for the portrait queue's front.
    for (auto& [id, buyer] : mBuyersPersList) {
        if (buyer->mInPlay)
            continue;
        auto* standIn = dynamic_cast<PersStandInBuyer*>(buyer);
        if (standIn == nullptr || standIn->mState != PersStandInBuyer::State::Outside)
            continue;
        if (!shop->UpdateDreamBuyers(id, true, buyer))
            continue;
        standIn->Enter();
        return;
    }
}

bool PersManager::Update(Ravelin::Real eltime)
{
    mBuyerTimer += eltime;
    if (mBuyerTimer > 5.0f) {
        mBuyerTimer = 0;
        SendBuyersToShop();
    }
    // One buyer at a time steps up, and only while the hero serves nobody.
    EntityShop* shop = LevelShop();
    bool atCounter = false;
    for (auto& [id, buyer] : mBuyersPersList)
        if (auto* standIn = dynamic_cast<PersStandInBuyer*>(buyer))
            if (standIn->mCalled)
                atCounter = true;
    mCounterBusy = atCounter ? 1 : 0;
    if (!atCounter && shop != nullptr && !shop->mBusy) {
        for (auto& [id, buyer] : mBuyersPersList)
            if (auto* standIn = dynamic_cast<PersStandInBuyer*>(buyer))
                if (standIn->AtCounter()) {
                    standIn->mCalled = 1;
                    mCounterBusy = 1;
                    break;
                }
    }
    for (Pers* pers : mPersList)
        if (pers->mInPlay)
            pers->Update(eltime);
    for (auto& [id, buyer] : mBuyersPersList)
        if (buyer->mInPlay)
            buyer->Update(eltime);
    return true;
}

void PersManager::Draw()
{
    if (mDrawCounter != 1)
        return;
    for (Pers* pers : mPersList)
        if (pers->mInPlay)
            pers->Draw();
    for (auto& [id, buyer] : mBuyersPersList)
        if (buyer->mInPlay)
            buyer->Draw();
}

void PersManager::DrawDreams()
{
    for (Pers* pers : mPersList)
        if (pers->mInPlay)
            pers->DrawDream();
    for (auto& [id, buyer] : mBuyersPersList)
        if (buyer->mInPlay)
            buyer->DrawDream();
}
