#include "Particle/ParticleManager.h"

#include "App/TimerManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleSystem.h"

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

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() { Clear(); }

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
    auto* copy = new ParticleSystem();
    pattern->CreateInstance(copy);
    list.push_back(copy);
    return copy;
}

void ParticleManager::UpdateList(std::list<ParticleSystem*>& list)
{
    const float dt = TimerManager::getSingleton().mDeltaTime;
    for (auto it = list.begin(); it != list.end();) {
        ParticleSystem* copy = *it;
        if (!copy->IsActive()) {
            delete copy;
            it = list.erase(it);
            continue;
        }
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
    for (ParticleSystem* copy : list)
        delete copy;
    list.clear();
}

bool ParticleManager::Contains(const std::list<ParticleSystem*>& list, const ParticleSystem* copy)
{
    return copy != nullptr && std::find(list.begin(), list.end(), copy) != list.end();
}

} // namespace Ravelin
