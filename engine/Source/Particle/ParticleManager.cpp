/*
 * Keeps effect templates and recycles the copies that run from them. A start takes a spare of the
 * template if one can be refilled, or builds a new copy. UpdateList advances the copies in the
 * caller's list, and Retire moves finished ones back to the spares by splicing their list nodes.
 * The spares table is keyed by template address, with at most one entry for each template.
 * Deleting a system calls back into ForgetPattern, so a pointer into the table must be looked up
 * again after such a delete.
 */
#include "Particle/ParticleManager.h"

#include "App/TimerManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"

#include <algorithm>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(ParticleManager, "Ravelin.dll")

namespace {

void Log(const char* text)
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("%s", text);
}

} // namespace

ParticleManager::ParticleManager()
{
    // Room for every template a game holds at once, so their entries are made without moving.
    mSpares.reserve(32);
}

ParticleManager::~ParticleManager()
{
    // Each template deleted here drops its own spares. The loop below takes the entries left over,
    // whose templates the manager does not hold; each pass erases one entry, so it ends.
    Clear();
    while (!mSpares.empty())
        ForgetPattern(mSpares.back().pattern);
}

ParticleSystem* ParticleManager::CreateParticleSystem(const std::string& file, const std::string& table)
{
    auto* system = new ParticleSystem(file, table);
    mSystems.push_back(system);
    return system;
}

void ParticleManager::AddParticleSystem(ParticleSystem* system)
{
    if (system == nullptr) {
        Log("ParticleManager::AddParticleSystem: system is NULL");
        return;
    }
    if (std::find(mSystems.begin(), mSystems.end(), system) != mSystems.end())
        return;
    mSystems.push_back(system);
}

bool ParticleManager::DeleteParticleSystem(ParticleSystem* system)
{
    if (system == nullptr)
        return false;
    auto it = std::find(mSystems.begin(), mSystems.end(), system);
    if (it == mSystems.end())
        return false;
    // Taken out before the delete, so the vector holds no dangling pointer. Running copies of this
    // template stay in their lists, and Retire deletes them when they finish, because their entry
    // is gone.
    mSystems.erase(it);
    delete system;
    return true;
}

void ParticleManager::Clear()
{
    for (ParticleSystem* system : mSystems)
        delete system;
    mSystems.clear();
}

ParticleSystem* ParticleManager::StartParticleSystem(std::list<ParticleSystem*>& list, ParticleSystem* pattern)
{
    if (pattern == nullptr) {
        Log("ParticleManager::StartParticleSystem: template is NULL");
        return nullptr;
    }
    // Spares are tried from the front until one accepts the refill. Splicing moves its node into
    // the caller's list, so neither a copy nor a node is allocated.
    if (Spares* spares = FindSpares(pattern)) {
        while (!spares->copies.empty()) {
            ParticleSystem* spare = spares->copies.front();
            if (pattern->RefillInstance(*spare)) {
                list.splice(list.end(), spares->copies, spares->copies.begin());
                return spare;
            }
            // Made from a template since gone (at the same address) or changed since.
            spares->copies.pop_front();
            delete spare;
            // The delete may have taken spares for other templates with it.
            spares = FindSpares(pattern);
            // The entry itself may have gone with the delete; the code below then makes it again.
            if (spares == nullptr)
                break;
        }
    }
    // The entry is made at the first start, while still empty, because Retire keeps a finished
    // copy only if its template has one.
    if (FindSpares(pattern) == nullptr)
        mSpares.push_back(Spares { pattern, {} });
    auto* copy = new ParticleSystem();
    pattern->CreateInstance(copy);
    copy->mPattern = pattern;
    list.push_back(copy);
    return copy;
}

void ParticleManager::KeepSpare(ParticleSystem* pattern, std::size_t count)
{
    if (pattern == nullptr)
        return;
    for (const BaseParticleSystem* emitter : pattern->mEmitters) {
        const AnimatedSprite* sprite = emitter->GetSprite();
        if (sprite != nullptr && !sprite->mImageName.empty() && sprite->GetTexture() == nullptr)
            return;
    }
    Spares* spares = FindSpares(pattern);
    if (spares == nullptr) {
        mSpares.push_back(Spares { pattern, {} });
        spares = &mSpares.back();
    }
    // Counts idle copies alone, not running ones: with a count of 3 and one spare kept, two more
    // are made.
    while (spares->copies.size() < count) {
        auto* copy = new ParticleSystem();
        pattern->CreateInstance(copy);
        copy->mPattern = pattern;
        spares->copies.push_back(copy);
    }
}

ParticleManager::Spares* ParticleManager::FindSpares(const ParticleSystem* pattern)
{
    for (Spares& spares : mSpares)
        if (spares.pattern == pattern)
            return &spares;
    return nullptr;
}

std::size_t ParticleManager::GetSpareCount(const ParticleSystem* pattern) const
{
    for (const Spares& spares : mSpares)
        if (spares.pattern == pattern)
            return spares.copies.size();
    return 0;
}

std::list<ParticleSystem*>::iterator ParticleManager::Retire(std::list<ParticleSystem*>& list,
                                                           std::list<ParticleSystem*>::iterator it)
{
    // Taken before the node moves: after the splice, `it` belongs to the spares list and stepping
    // it would walk that list.
    const auto next = std::next(it);
    ParticleSystem* copy = *it;
    // mPattern serves here as a key to compare and is not dereferenced, since the template may
    // already be deleted.
    Spares* spares = copy->mPattern != nullptr ? FindSpares(copy->mPattern) : nullptr;
    if (spares == nullptr) {
        list.erase(it);
        delete copy;
    } else {
        spares->copies.splice(spares->copies.end(), list, it);
    }
    return next;
}

void ParticleManager::ForgetPattern(const ParticleSystem* pattern)
{
    for (auto it = mSpares.begin(); it != mSpares.end(); ++it) {
        if (it->pattern != pattern)
            continue;
        // Out of the table first: each delete comes back here for the copy it deletes.
        std::list<ParticleSystem*> copies = std::move(it->copies);
        mSpares.erase(it);
        for (ParticleSystem* copy : copies)
            delete copy;
        return;
    }
}

void ParticleManager::UpdateList(std::list<ParticleSystem*>& list)
{
    const float dt = TimerManager::getSingleton().mDeltaTime;
    for (auto it = list.begin(); it != list.end();) {
        ParticleSystem* copy = *it;
        // Tested before the update, so a copy whose last emitter ends during this call stays in
        // the list until the next one.
        if (!copy->IsActive()) {
            it = Retire(list, it);
            continue;
        }
        // The time moves first, so emitters see the time at the end of the step, as in
        // ParticleSystem::Update.
        copy->mTime += dt;
        for (BaseParticleSystem* emitter : copy->mEmitters)
            emitter->Update(dt, copy->mTime);
        ++it;
    }
}

void ParticleManager::DrawList(std::list<ParticleSystem*>& list)
{
    const Vector2 origin(0, 0);
    for (ParticleSystem* copy : list)
        for (BaseParticleSystem* emitter : copy->mEmitters)
            emitter->Draw(origin);
}

void ParticleManager::ClearList(std::list<ParticleSystem*>& list)
{
    for (auto it = list.begin(); it != list.end();)
        it = Retire(list, it);
}

bool ParticleManager::Contains(const std::list<ParticleSystem*>& list, const ParticleSystem* copy)
{
    return copy != nullptr && std::find(list.begin(), list.end(), copy) != list.end();
}

} // namespace Ravelin
