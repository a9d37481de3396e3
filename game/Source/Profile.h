#pragma once
// The player profile as far as start-up reaches it. Until the profiles and their files exist
// it behaves as on a first run: no player list, no settings file, full screen, the defaults of
// config.cfg. Nothing is read from or written to disk here.
#include "util/Singleton.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The shop sales of the level in progress.
extern std::int32_t gLevelSalesCount;
// True (logged once) in a level demo run, which writes no file.
bool LevelDemoSavesNothing();

class Profile : public Ravelin::Singleton<Profile> {
public:
    Profile() = default;
    ~Profile() override = default;

    // The player list; false when there is none (always, for now).
    bool LoadUsers(bool fillList);
    // The current player's settings; with apply, volumes, tutorial and cursor take effect. With
    // no settings file (always, for now) the defaults of config.cfg stand in.
    bool LoadSettings(bool apply);
    // "DefaultSettings" of config.cfg: "Music" and "Sound", 0..1, 0.7 when absent.
    void LoadDefaultSettings();
    // Would store everything of the current player; nothing while a loader runs.
    void SaveAll();
    // The level in progress: no save file yet, so there is never one to continue.
    void SaveLevel();
    void LoadLevel() {}
    void DeleteLevelSave() {}
    std::int32_t GetSavedLevelNumber() { return -1; }

    // The level index chosen on the map, -1 none.
    std::int32_t mSelectedLevel = -1;

    std::uint8_t mWindowed = 0;
    std::vector<std::string> mUserNames;
    float mMusicVolume = 0.7f;
    float mSoundVolume = 0.7f;
    std::uint8_t mTutorial = 1;
    // How often SaveAll got past its loading test, by this profile and by all of the process;
    // the shutdown order is checked against them.
    int mSaveAllCalls = 0;
    static inline std::atomic<int> sSaveAllCalls { 0 };
};
