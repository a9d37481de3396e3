#pragma once
#include "Entity/EntityType.h"
#include "Game/Blank.h"
#include "Util/Types.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Ravelin {
class ParticleSystem;
}

class Entity;

// Owns every entity of the level by kind, gives them their ids, loads, initialises, updates and
// draws them, and holds the shared effects "stealing", "BuildingUp" and "BuildingUpgrade". The
// level child "EntityManager"; it stands in the draw list three times and draws one pass each.
class EntityManager : public Blank {
public:
    using EntityMap = std::multimap<EntityType, Entity*>;

    EntityManager();
    ~EntityManager() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    // Pass 0 the garden beds, pass 1 everything but storehouses, pass 2 the storehouses and the
    // stealing effects.
    void Draw() override;

    // Takes ownership: the next id, filed under the entity's type after those of the same type.
    // A level built again in the same order gives the same ids.
    void Register(Entity* entity);
    // The first registered entity of the type, or null.
    Entity* GetEntity(EntityType type) const;
    Entity* GetEntityById(std::int32_t id) const;
    const EntityMap& GetEntities() const { return mEntities; }

    void AddOverlayEntity(Entity* entity);
    const std::vector<Entity*>& GetOverlayList() const { return mOverlays; }

    // "BuildingUp" at (x - 196, y + 20), into the game's effect queue.
    void AddBuildingUpPS(Ravelin::Real x, Ravelin::Real y);
    // "BuildingUpgrade" with its first emitter at (x, y), the other four keeping their offsets.
    void AddUpgradePS(Ravelin::Real x, Ravelin::Real y);

    // Robbed entities place this template and start a copy in the running list.
    Ravelin::ParticleSystem* GetStealingPS() const { return mStealing; }
    std::list<Ravelin::ParticleSystem*>& GetStealingList() { return mRunning; }
    // Places the "stealing" template at (x, y) and starts a copy of it.
    void StartStealing(Ravelin::Real x, Ravelin::Real y);

    std::int32_t GetIdCounter() const { return mIdCounter; }

private:
    EntityMap mEntities;
    std::list<Ravelin::ParticleSystem*> mRunning;
    Ravelin::ParticleSystem* mStealing = nullptr;
    Ravelin::ParticleSystem* mBuildingUp = nullptr;
    Ravelin::ParticleSystem* mBuildingUpgrade = nullptr;
    std::vector<Entity*> mOverlays;
    std::int32_t mIdCounter = 0;
};
