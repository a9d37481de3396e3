/*
 * Holds one template for each effect kind and starts running copies of them in a single queue.
 * Load builds the templates, so until it has run every start by kind is refused. A start by kind
 * moves the template to the wanted point, then has the engine's ParticleManager add a copy to the
 * queue; a start by pointer leaves the placing to the caller. Templates are released through the
 * engine's manager, copies together with the queue.
 */
#include "Game/GameParticleManager.h"

#include "Game/GameLog.h"
#include "Log/Assert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"

#include <string>

namespace {

// Indexed by NameParticles, so the order must match the enum. A kind added without a name here
// would leave a null pointer, which Load would turn into a std::string. Kinds 3 and 4 share a name
// but get a template each.
const char* const kKindNames[NP_COUNT] = {
    "Professor", "DeleteThiefPS", "BushThief", "SalePersPS", "SalePersPS", "CompleteOneGoodsPS",
    "bagblast", "ShopStoreUpgrade", "WaterwellUpgrade", "RopeUpgrade", "StorehouseUpgrade", "BuildingUpgrade",
};

const char* const kPlacedError
    = "! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)";

} // namespace

GameParticleManager::GameParticleManager()
{
    // Made here rather than in Load because AddParticleToDQ dereferences the queue unchecked.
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
    // The report does not replace the result: if it returns, the caller receives null.
    if (manager == nullptr)
        RAVELIN_REPORT_AT("Game.exe", "Source\\Game\\GameParticleManager", 8, "GameParticleManager::mSingleton==NULL");
    return manager;
}

const char* GameParticleManager::KindName(int kind)
{
    return kind >= 0 && kind < NP_COUNT ? kKindNames[kind] : "";
}

bool GameParticleManager::IsGroup(int kind)
{
    // Kind 5 and kinds 7 to 11; kind 6, between them, is a single effect. The range relies on the
    // upgrade kinds staying adjacent in the enum.
    return kind == NP_COMPLETE_ONE_GOODS || (kind >= NP_SHOP_STORE_UPGRADE && kind <= NP_BUILDING_UPGRADE);
}

void GameParticleManager::DeleteTemplates()
{
    // Without the engine's manager its templates went with it.
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        for (Ravelin::ParticleSystem* pattern : mParticleSystems)
            particles->DeleteParticleSystem(pattern);
    // Cleared even without the engine's manager, so GetTemplate cannot hand out stale pointers.
    mParticleSystems.clear();
}

void GameParticleManager::Load()
{
    // A second load replaces the templates rather than adding twelve more.
    DeleteTemplates();
    Ravelin::ParticleManager& particles = Ravelin::ParticleManager::getSingleton();
    for (int kind = 0; kind < NP_COUNT; ++kind) {
        const std::string name = kKindNames[kind];
        // Whatever the call returns is pushed, which keeps the index equal to the kind.
        mParticleSystems.push_back(particles.CreateParticleSystem(name + ".particle", name));
        // Spares made now: the effects start in busy frames, and upgrades bought one after
        // another run their effects together.
        particles.KeepSpare(mParticleSystems.back(), IsGroup(kind) ? 3 : 1);
    }
}

Ravelin::ParticleSystem* GameParticleManager::GetTemplate(int kind) const
{
    return kind >= 0 && std::size_t(kind) < mParticleSystems.size() ? mParticleSystems[unsigned(kind)] : nullptr;
}

bool GameParticleManager::AddParticleToDQ(int typeParticle, const Ravelin::Vector2& particlePosition)
{
    Ravelin::ParticleSystem* pattern = GetTemplate(typeParticle);
    if (pattern == nullptr) {
        GameLog("%s", kPlacedError);
        return false;
    }
    if (IsGroup(typeParticle)) {
        if (pattern->GetEmitterCount() == 0) {
            GameLog("%s", kPlacedError);
            return false;
        }
        // The first emitter lands on the point; the others keep their offsets from it. The
        // template's own particles stay where they are.
        const Ravelin::BaseParticleSystem* first = pattern->GetBaseParticleSystem(0);
        // Copied before the loop, because its first pass overwrites this emitter's position. With
        // emitters at x 100 and 130 and a target of 400, they move to 400 and 430; reading the
        // moved value instead would leave the second at 130.
        const float x0 = first->mPosX;
        const float y0 = first->mPosY;
        for (Ravelin::BaseParticleSystem* emitter : pattern->mEmitters) {
            emitter->mPosX = particlePosition.x + (emitter->mPosX - x0);
            emitter->mPosY = particlePosition.y + (emitter->mPosY - y0);
        }
    } else {
        pattern->SetPosition(particlePosition);
    }
    // The copy takes the position just given; the template keeps it until the next start.
    Ravelin::ParticleManager::getSingleton().StartParticleSystem(*mDrawQueue, pattern);
    return true;
}

bool GameParticleManager::AddParticleToDQ(Ravelin::ParticleSystem* system)
{
    if (system == nullptr) {
        GameLog("! Error in GameParticleManager::AddParticleToDQ");
        return false;
    }
    Ravelin::ParticleManager::getSingleton().StartParticleSystem(*mDrawQueue, system);
    return true;
}

void DeleteParticleQueue(ParticleQueue*& queue)
{
    if (queue == nullptr)
        return;
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        particles->ClearList(*queue);
    else
        for (Ravelin::ParticleSystem* copy : *queue)
            delete copy;
    delete queue;
    // Makes a second call with the same pointer return at the top.
    queue = nullptr;
}
