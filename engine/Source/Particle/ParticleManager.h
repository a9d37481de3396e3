#pragma once
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <list>
#include <string>
#include <vector>

namespace Ravelin {

class ParticleSystem;

// Holds the effect templates and runs the caller-owned lists of running copies. A running list
// owns its copies until they finish: UpdateList and ClearList take each finished copy (with its
// list node) back as a spare of its template, and the next start of that template refills a
// spare instead of making a new copy, so an effect that has run once starts again without
// taking memory. A template's spares go with it.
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

    // Makes spares of the template now (at load) until it has `count`, so even its first
    // starts take no memory; none for a template with a sprite without its texture (a copy
    // would log the failed load again, which belongs to the start).
    void KeepSpare(ParticleSystem* pattern, std::size_t count = 1);
    // Deletes the spares kept for `pattern` (a system being deleted calls it for itself).
    void ForgetPattern(const ParticleSystem* pattern);
    // The spares kept for `pattern`.
    std::size_t GetSpareCount(const ParticleSystem* pattern) const;

private:
    struct Spares {
        const ParticleSystem* pattern = nullptr;
        std::list<ParticleSystem*> copies;
    };
    Spares* FindSpares(const ParticleSystem* pattern);
    // Moves the finished copy at `it` (and its node) to its template's spares, or deletes it
    // when its template is gone; the next position in the list.
    std::list<ParticleSystem*>::iterator Retire(std::list<ParticleSystem*>& list, std::list<ParticleSystem*>::iterator it);

    SafeVector<ParticleSystem*> mSystems { "" };
    std::vector<Spares> mSpares;
};

} // namespace Ravelin
