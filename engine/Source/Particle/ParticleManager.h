#pragma once
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <list>
#include <string>

namespace Ravelin {

class ParticleSystem;

// Holds the effect templates and runs the caller-owned lists of running copies. A running list
// owns its copies: UpdateList deletes each one whose emitters have all finished.
class ParticleManager : public Singleton<ParticleManager> {
public:
    ParticleManager();
    ~ParticleManager() override;

    static ParticleManager& getSingleton();

    // Loads a template, which the manager then owns.
    ParticleSystem* CreateParticleSystem(const std::string& file, const std::string& table);
    // Hands a system built elsewhere to the manager, which owns it from now on. Null is logged
    // and ignored; a system already held is not added twice.
    void AddParticleSystem(ParticleSystem* system);
    // Deletes one of the manager's templates; false (nothing deleted) for anything else.
    bool DeleteParticleSystem(ParticleSystem* system);
    void Clear();
    const SafeVector<ParticleSystem*>& GetSystems() const { return mSystems; }

    // A new running copy of the template at the end of the list; null (logged) for a null
    // template. The copy may vanish at any UpdateList: ask Contains before touching it.
    ParticleSystem* StartParticleSystem(std::list<ParticleSystem*>& list, ParticleSystem* pattern);
    // Advances every copy by the timer's frame time; deletes the finished ones.
    void UpdateList(std::list<ParticleSystem*>& list);
    void DrawList(std::list<ParticleSystem*>& list);
    void ClearList(std::list<ParticleSystem*>& list);
    // Whether the copy is still in the list (not yet deleted by UpdateList).
    static bool Contains(const std::list<ParticleSystem*>& list, const ParticleSystem* copy);

private:
    SafeVector<ParticleSystem*> mSystems { "" };
};

} // namespace Ravelin
