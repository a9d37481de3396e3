/*
 * Saves and restores the registered objects one after another, each record closed by its length.
 * The file holds no object identifiers, so loading needs the same objects registered in the same
 * order as when saving. LoadAll lets each object read its own record and then compares the bytes
 * consumed with the stored length, which catches a mismatch at the record where it arises. Nothing
 * is rolled back on failure: objects loaded before it keep their new state.
 */
#include "Game/SaveLoad.h"

#include "Game/GameLog.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"

#include <algorithm>

Saveable::~Saveable()
{
    if (SaveLoadManager* manager = SaveLoadManager::getSingletonPtr())
        manager->Unregister(this);
}

// An object that overrides neither method still takes a place in the file, as a record of length
// 0.
void Saveable::Save(SaveWriter&)
{
}

void Saveable::Load(SaveReader&)
{
}

SaveLoadManager::SaveLoadManager() = default;

SaveLoadManager::~SaveLoadManager() = default;

SaveLoadManager* _GetSaveLoadManager()
{
    SaveLoadManager* manager = SaveLoadManager::getSingletonPtr();
    if (manager == nullptr)
        GAME_ERROR("SaveLoadManager::mSingleton==NULL");
    return manager;
}

void SaveLoadManager::Register(Saveable* object)
{
    // A subclass that registers again after its base did keeps its first place: one record.
    if (std::find(mRegistry.begin(), mRegistry.end(), object) != mRegistry.end())
        return;
    mRegistry.push_back(object);
}

void SaveLoadManager::Unregister(Saveable* object)
{
    std::erase(mRegistry, object);
}

void SaveLoadManager::SaveAll(SaveWriter& file)
{
    for (std::size_t i = 0; i < mRegistry.size(); ++i) {
        std::size_t start = file.Position();
        mRegistry[static_cast<unsigned>(i)]->Save(file);
        // The length excludes itself: a 10-byte record starting at 100 stores 10, and the next one
        // starts at 114.
        file.WriteU32(static_cast<std::uint32_t>(file.Position() - start));
    }
}

bool SaveLoadManager::LoadAll(SaveReader& file)
{
    for (std::size_t i = 0; i < mRegistry.size(); ++i) {
        std::size_t start = file.Position();
        mRegistry[static_cast<unsigned>(i)]->Load(file);
        std::size_t read = file.Position() - start;
        std::uint32_t stored = file.ReadU32();
        // Must come before the tests of Failed, since a refused field also sets that flag and its
        // name would be missing from the log.
        if (!file.RefusedField().empty()) {
            GameLog("Level save record %u at byte %u is refused: %s out of range", static_cast<unsigned>(i),
                static_cast<unsigned>(start), file.RefusedField().c_str());
            return false;
        }
        if (file.Failed() && file.Remaining() > 0) {
            // The record's reader refused a value and logged which.
            GameLog("Level save record %u at byte %u is refused", static_cast<unsigned>(i), static_cast<unsigned>(start));
            return false;
        }
        if (file.Failed() || read != stored) {
            GameLog("Level save record %u at byte %u does not match: read %u, stored %u%s",
                static_cast<unsigned>(i), static_cast<unsigned>(start), static_cast<unsigned>(read),
                static_cast<unsigned>(stored), file.Failed() ? " (file ends early)" : "");
            return false;
        }
    }
    if (LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr())
        tasks->Report(tasks->GetMoney(), GOODS_MONEY);
    return true;
}
