/*
 * Keeps the level's entities in a multimap sorted by type and passes load, init, update and draw
 * on to them in that order. Drawing is split over passes told apart by mDrawCounter, so the
 * gardens come first and the storehouses and running effects last. Load makes the effect templates
 * before the entities load. Two of the effects are placed and handed to the game's queue; the
 * stealing effect runs in mRunning, which is updated, drawn and cleared here.
 */
#include "Entity/EntityManager.h"

#include "Entity/Entity.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"


using Ravelin::ParticleManager;
using Ravelin::ParticleSystem;
using Ravelin::Real;

namespace {

// The game's effect queue takes a copy of the template as it stands.
void StartInGameQueue(ParticleSystem* pattern)
{
    _GetGameParticleManager()->AddParticleToDQ(pattern);
}

} // namespace

EntityManager::EntityManager() = default;

EntityManager::~EntityManager()
{
    for (auto& [type, entity] : mEntities)
        delete entity;
    mEntities.clear();
    // The particle manager may already be gone at this point, so it is asked for by pointer and
    // its part of the work is left out when null.
    ParticleManager* particles = ParticleManager::getSingletonPtr();
    if (particles != nullptr) {
        particles->ClearList(mRunning);
        for (ParticleSystem* pattern : {mStealing, mBuildingUp, mBuildingUpgrade})
            if (pattern != nullptr)
                particles->DeleteParticleSystem(pattern);
    }
    mOverlays.clear();
}

void EntityManager::Register(Entity* entity)
{
    // The first entity gets id 0, and mIdCounter is then the id the next one will get.
    entity->mId = mIdCounter++;
    // Equal keys go in after the ones already there, so a type keeps its registration order.
    mEntities.insert({entity->mType, entity});
}

Entity* EntityManager::GetEntity(EntityType type) const
{
    auto found = mEntities.find(type);
    return found != mEntities.end() ? found->second : nullptr;
}

Entity* EntityManager::GetEntityById(std::int32_t id) const
{
    // The map is sorted by type, not by id, so this walks the entities one by one.
    for (const auto& [type, entity] : mEntities)
        if (entity->mId == id)
            return entity;
    return nullptr;
}

void EntityManager::AddOverlayEntity(Entity* entity)
{
    // The list takes no ownership: the destructor clears it without deleting, so an entity put
    // here also needs Register or another owner.
    mOverlays.push_back(entity);
}

void EntityManager::Load()
{
    ParticleManager& particles = ParticleManager::getSingleton();
    mStealing = particles.CreateParticleSystem("stealing.particle", "stealing");
    mBuildingUp = particles.CreateParticleSystem("BuildingUp.particle", "BuildingUp");
    mBuildingUpgrade = particles.CreateParticleSystem("BuildingUpgrade.particle", "BuildingUpgrade");
    for (ParticleSystem* pattern : { mStealing, mBuildingUp, mBuildingUpgrade })
        particles.KeepSpare(pattern);
    for (auto& [type, entity] : mEntities)
        entity->Load();
}

void EntityManager::Init()
{
    for (auto& [type, entity] : mEntities)
        entity->Init();
}

bool EntityManager::Update(Real eltime)
{
    // Effects advance before the entities, so a copy an entity starts during this update takes its
    // first step in the next one.
    if (ParticleManager* particles = ParticleManager::getSingletonPtr())
        particles->UpdateList(mRunning);
    for (auto& [type, entity] : mEntities)
        entity->Update(eltime);
    return true;
}

void EntityManager::Draw()
{
    if (mDrawCounter == 0) {
        auto [first, last] = mEntities.equal_range(ENTITY_GARDEN);
        for (auto it = first; it != last; ++it) {
            // A garden is drawn in two passes and tells them apart by its own counter: 0 here,
            // raised to 1 in the next pass.
            it->second->mDrawCounter = 0;
            it->second->Draw();
        }
    } else if (mDrawCounter == 1) {
        for (auto& [type, entity] : mEntities) {
            if (type == ENTITY_STOREHOUSE)
                continue;
            ++entity->mDrawCounter;
            entity->Draw();
        }
    } else {
        auto [first, last] = mEntities.equal_range(ENTITY_STOREHOUSE);
        for (auto it = first; it != last; ++it)
            it->second->Draw();
        if (ParticleManager* particles = ParticleManager::getSingletonPtr())
            particles->DrawList(mRunning);
    }
}

void EntityManager::AddBuildingUpPS(Real x, Real y)
{
    if (mBuildingUp != nullptr)
        mBuildingUp->SetPosition(Ravelin::Vector2(x - 196, y + 20));
    StartInGameQueue(mBuildingUp);
}

void EntityManager::AddUpgradePS(Real x, Real y)
{
    if (mBuildingUpgrade == nullptr) {
        GameLog("! Error in EntityManager::AddUpgradePS");
        return;
    }
    // The group is five emitters; a smaller one is our data's fault and the index check says so.
    Ravelin::BaseParticleSystem* first = mBuildingUpgrade->GetBaseParticleSystem(0);
    if (first == nullptr)
        return;
    // The first emitter's old place is kept before the loop, because the loop moves that emitter
    // first. With emitters at (10, 20) and (15, 18) and a target of (100, 200), they end at (100,
    // 200) and (105, 198).
    const Real x0 = first->mPosX;
    const Real y0 = first->mPosY;
    for (unsigned i = 0; i < 5; ++i) {
        Ravelin::BaseParticleSystem* emitter = mBuildingUpgrade->GetBaseParticleSystem(i);
        if (emitter == nullptr)
            return;
        emitter->mPosX = x + (emitter->mPosX - x0);
        emitter->mPosY = y + (emitter->mPosY - y0);
    }
    StartInGameQueue(mBuildingUpgrade);
}

void EntityManager::StartStealing(Real x, Real y)
{
    if (mStealing == nullptr)
        return;
    mStealing->SetPosition(Ravelin::Vector2(x, y));
    if (ParticleManager* particles = ParticleManager::getSingletonPtr())
        particles->StartParticleSystem(mRunning, mStealing);
}
