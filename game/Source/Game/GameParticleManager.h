#pragma once
// The game's named particle effects: the twelve templates of a level, one per kind, and the one
// draw queue of running copies that the Game screen advances and draws once a frame. The
// manager lives as long as the Game screen, across levels; the templates belong to the
// engine's ParticleManager, the running copies to the queue.
#include "Util/Types.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <list>

namespace Ravelin {
class ParticleSystem;
}

// The effect kinds, in the order Load builds their templates. Signed: a negative kind is
// refused like one past the end.
enum NameParticles : int {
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

    // The kind's name: its file is "<name>.particle", its table "<name>". Empty out of range.
    static const char* KindName(int kind);
    // Kinds made of several emitters placed by the first one, the others keeping their offsets.
    static bool IsGroup(int kind);

    // The twelve templates, in kind order, through the engine's ParticleManager.
    void Load();
    void Init() {}
    // Places the kind's template at the position and starts a running copy of it in the queue.
    bool AddParticleToDQ(int typeParticle, const Ravelin::Vector2& particlePosition);
    // Starts a running copy of a template the caller owns and has placed itself.
    bool AddParticleToDQ(Ravelin::ParticleSystem* system);

    ParticleQueue* GetDrawQueue() { return mDrawQueue; }
    // The kind's template, or null out of range (or before Load).
    Ravelin::ParticleSystem* GetTemplate(int kind) const;

    ParticleQueue* mDrawQueue = nullptr;                                 // owned; never null
    Ravelin::SafeVector<Ravelin::ParticleSystem*> mParticleSystems { "" }; // by kind; ParticleManager's

private:
    void DeleteTemplates();
};

GameParticleManager* _GetGameParticleManager();

// Deletes every running copy of the list, then the list itself; the pointer is left null.
void DeleteParticleQueue(ParticleQueue*& queue);
