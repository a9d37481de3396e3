#pragma once
#include "Sound/Sound.h"
#include "util/Singleton.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {
class AudioDevice;
}
namespace Ravelin {

class LuaObject;

// One entry of an audio list, as read from its table; absent keys stay empty.
struct AudioListEntry {
    std::string name;
    std::string file;
    std::optional<double> type;
    std::optional<double> cache;
    std::optional<double> volume;
    std::optional<double> frequency;
    std::optional<double> pan;
};

// Owns every sound of the audio lists by name, the effect and music levels, and the thread
// that keeps the streamed sounds fed. With no audio device every call is harmless and Get
// finds nothing.
//
// Locks, always taken in this order: the manager's (sounds, streams, volumes), a sound's own,
// the device's.
class SoundManager : public Singleton<SoundManager> {
public:
    // The device may be null. Opens it, reads the engine's list and starts the streaming
    // thread; tests that drive the streaming step themselves pass streamingThread false.
    explicit SoundManager(platform::AudioDevice* device, bool streamingThread = true);
    ~SoundManager() override;

    static SoundManager& getSingleton();

    // Runs the list file and registers the sounds of its global table; a missing file is only
    // logged.
    void LoadScript(const std::string& tableName, const std::string& fileName);
    void ReadScript(const LuaObject& table);
    // Registers one list entry: the assertions, the sound, its volume, frequency and pan.
    void AddEntry(const AudioListEntry& entry);
    void Add(const std::string& name, Sound* sound);
    Sound* Get(std::string_view name);

    void SetVolume(float volume, int type);
    float GetEffectVolume() const;
    float GetMusicVolume() const;
    void StopMusic();
    void Pause();
    void Resume();

    // A copy, so callers can walk it while the game's list is still being added.
    std::vector<Sound*> GetStreams() const;
    bool HasDevice() const { return mDevice != nullptr; }

    // One pass of the streaming thread over every stream.
    void UpdateStreams();
    // Asks the streaming thread to raise its own priority again (best effort); the loading
    // threads call it as they start. Without a thread it does nothing.
    void RaiseThreadPriority();
    // How many times the streaming thread has raised its priority, its start included.
    int GetPriorityRaises() const { return mPriorityRaises.load(); }

private:
    void ThreadProc();
    void SetVolumeLocked(float volume, int type);
    void SetMusicLocked(float volume);

    platform::AudioDevice* mDevice = nullptr;
    std::map<std::string, Sound*, std::less<>> mSounds; // found by any string without a copy
    std::vector<Sound*> mStreams;
    float mEffectVolume = 1.0f;
    float mMusicVolume = 1.0f;
    float mSavedEffectVolume = -100.0f;
    float mSavedMusicVolume = -100.0f;

    std::thread mThread;
    std::atomic<bool> mStopThread { false };
    std::atomic<bool> mRaisePriority { true };
    std::atomic<int> mPriorityRaises { 0 };
    std::mutex mWakeLock;
    std::condition_variable mWake;
    mutable std::mutex mLock;
};

} // namespace Ravelin
