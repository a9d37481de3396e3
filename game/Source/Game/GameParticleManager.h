#pragma once
// The game's named particle effects: one template per kind, and the draw queue of running
// copies that the Game screen advances and draws once a frame.
//
// Temporary in one respect: Load builds only the sale sparkle (kind 3) and the upgrades of the
// storehouse (10), the shop's boxes (7) and a building (11); the other kinds stay null and are
// refused like a kind out of range.
#include "Util/Types.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>
#include <list>

namespace Ravelin {
class ParticleSystem;
}

enum NameParticles : std::uint32_t {
    NP_PROFESSOR = 0,
    NP_DELETE_THIEF,
    NP_BUSH_THIEF,
    NP_SALE_PERS,
    NP_SALE_PERS_2,
    NP_COMPLETE_ONE_GOODS,
    NP_BAG_BLAST,
    NP_SHOP_STORE_UPGRADE,
    NP_WATERWELL_UPGRADE,
    NP_ROPE_UPGRADE,
    NP_STOREHOUSE_UPGRADE,
    NP_BUILDING_UPGRADE,
    NP_COUNT,
};

using ParticleQueue = std::list<Ravelin::ParticleSystem*>;

class GameParticleManager : public Ravelin::Singleton<GameParticleManager> {
public:
    GameParticleManager();
    ~GameParticleManager() override;

    // The kind's name, as its file ("<name>.particle") and table are named.
    static const char* KindName(std::uint32_t kind);
    // Kinds made of several emitters that move together.
    static bool IsGroup(std::uint32_t kind);

    void Load();
    // Places the template (a group by its first emitter, the others keeping their offsets)
    // and starts a running copy in the draw queue.
    bool AddParticleToDQ(std::uint32_t kind, const Ravelin::Vector2& position);
    bool AddParticleToDQ(Ravelin::ParticleSystem* pattern);

    ParticleQueue* GetDrawQueue() { return mDrawQueue; }
    Ravelin::ParticleSystem* GetTemplate(std::uint32_t kind) const;

    Ravelin::SafeVector<Ravelin::ParticleSystem*> mTemplates { "" }; // owned, by kind
    ParticleQueue* mDrawQueue = nullptr;                           // owned

private:
    void DeleteTemplates();
};

GameParticleManager* _GetGameParticleManager();

// Deletes every running copy of the list, then the list itself.
void DeleteParticleQueue(ParticleQueue*& list);
