#include "Game/GameParticleManager.h"

#include "Game/GameLog.h"
#include "Log/Assert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"

#include <string>

namespace {

const char* const kKindNames[NP_COUNT] = {
    "Professor", "DeleteThiefPS", "BushThief", "SalePersPS", "SalePersPS", "CompleteOneGoodsPS",
    "bagblast", "ShopStoreUpgrade", "WaterwellUpgrade", "RopeUpgrade", "StorehouseUpgrade", "BuildingUpgrade",
};

} // namespace

GameParticleManager::GameParticleManager()
{
    mTemplates.assign(NP_COUNT, nullptr);
    mDrawQueue = new ParticleQueue();
}

GameParticleManager::~GameParticleManager()
{
    DeleteParticleQueue(mDrawQueue);
    DeleteTemplates();
}

GameParticleManager* _GetGameParticleManager()
{
    GameParticleManager* manager = GameParticleManager::getSingletonPtr();
    if (manager == nullptr)
        GAME_ERROR("GameParticleManager::mSingleton==NULL");
    return manager;
}

const char* GameParticleManager::KindName(std::uint32_t kind)
{
    return kind < NP_COUNT ? kKindNames[kind] : "";
}

bool GameParticleManager::IsGroup(std::uint32_t kind)
{
    return kind == NP_COMPLETE_ONE_GOODS || (kind >= NP_SHOP_STORE_UPGRADE && kind <= NP_BUILDING_UPGRADE);
}

void GameParticleManager::DeleteTemplates()
{
    for (Ravelin::ParticleSystem*& pattern : mTemplates) {
        delete pattern;
        pattern = nullptr;
    }
}

void GameParticleManager::Load()
{
    DeleteTemplates();
    mTemplates.assign(NP_COUNT, nullptr);
    // The kinds whose data exists so far: the sale sparkle and the upgrades of the storehouse,
    // the shop boxes and the buildings.
    for (std::uint32_t kind : { std::uint32_t(NP_SALE_PERS), std::uint32_t(NP_STOREHOUSE_UPGRADE),
             std::uint32_t(NP_SHOP_STORE_UPGRADE), std::uint32_t(NP_BUILDING_UPGRADE) }) {
        const std::string name = KindName(kind);
        mTemplates[kind] = new Ravelin::ParticleSystem(name + ".particle", name);
    }
}

Ravelin::ParticleSystem* GameParticleManager::GetTemplate(std::uint32_t kind) const
{
    return kind < mTemplates.size() ? mTemplates[kind] : nullptr;
}

bool GameParticleManager::AddParticleToDQ(std::uint32_t kind, const Ravelin::Vector2& position)
{
    Ravelin::ParticleSystem* pattern = GetTemplate(kind);
    if (pattern == nullptr || (IsGroup(kind) && pattern->GetEmitterCount() == 0)) {
        GameLog("! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)");
        return false;
    }
    if (IsGroup(kind)) {
        const Ravelin::BaseParticleSystem* first = pattern->mEmitters.front();
        const float dx = position.x - first->mPosX;
        const float dy = position.y - first->mPosY;
        for (Ravelin::BaseParticleSystem* emitter : pattern->mEmitters) {
            emitter->mPosX += dx;
            emitter->mPosY += dy;
        }
    } else {
        pattern->SetPosition(position);
    }
    if (mDrawQueue == nullptr)
        mDrawQueue = new ParticleQueue();
    Ravelin::ParticleManager::getSingleton().StartParticleSystem(*mDrawQueue, pattern);
    return true;
}

bool GameParticleManager::AddParticleToDQ(Ravelin::ParticleSystem* pattern)
{
    if (pattern == nullptr) {
        GameLog("! Error in GameParticleManager::AddParticleToDQ");
        return false;
    }
    if (mDrawQueue == nullptr)
        mDrawQueue = new ParticleQueue();
    Ravelin::ParticleManager::getSingleton().StartParticleSystem(*mDrawQueue, pattern);
    return true;
}

void DeleteParticleQueue(ParticleQueue*& list)
{
    if (list == nullptr)
        return;
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        particles->ClearList(*list);
    else
        for (Ravelin::ParticleSystem* copy : *list)
            delete copy;
    delete list;
    list = nullptr;
}
