#pragma once
#include "Game/SaveFile.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>

// An object whose state belongs to the level save. It registers itself with the level's
// SaveLoadManager in its own constructor; its record is known only by its place in that order.
class Saveable {
public:
    Saveable() = default;
    // Leaves the registry of a live manager, so an object deleted mid-level is not saved through
    // a dangling pointer. Once the level's manager is gone there is nothing to leave.
    virtual ~Saveable();
    Saveable(const Saveable&) = delete;
    Saveable& operator=(const Saveable&) = delete;

    virtual void Save(SaveWriter& file);
    virtual void Load(SaveReader& file);
};

// The level's registry of saved objects. Each record is followed by its length (u32), with
// nothing between the pairs.
class SaveLoadManager : public Ravelin::Singleton<SaveLoadManager> {
public:
    SaveLoadManager();
    ~SaveLoadManager() override;

    // An object already registered keeps its place.
    void Register(Saveable* object);
    void Unregister(Saveable* object);
    std::uint32_t Count() const { return static_cast<std::uint32_t>(mRegistry.size()); }

    void SaveAll(SaveWriter& file);
    // False at the first record whose reader consumed a different length than was stored, whose
    // length field is cut, or during which the file ran out; nothing after it is read. Recovery
    // (dropping the save, restarting the level) is the caller's. When every record matched, the
    // restored money is reported to the goals once, as goals are rebuilt from the level file.
    bool LoadAll(SaveReader& file);

private:
    Ravelin::SafeVector<Saveable*> mRegistry;
};

SaveLoadManager* _GetSaveLoadManager();
