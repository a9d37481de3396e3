#include "Sound/SoundManager.h"

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Script/LuaScript.h"
#include "Sound/SoundLog.h"

#include "platform/Audio.h"
#include "platform/CrashHandler.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(SoundManager, "Ravelin.dll")

namespace {


// Truncated toward zero, then kept to its low 16 bits as an unsigned count.
int CacheCount(double value)
{
    if (!std::isfinite(value))
        return 1;
    const double t = std::trunc(value);
    const double wrapped = std::fmod(t, 65536.0);
    const int count = int(wrapped < 0 ? wrapped + 65536.0 : wrapped);
    return count == 0 ? 1 : count;
}

int TypeOf(const std::optional<double>& type)
{
    return type && std::isfinite(*type) && std::trunc(*type) == 1.0 ? 1 : 0;
}

} // namespace

SoundManager::SoundManager(platform::AudioDevice* device, bool streamingThread)
{
    mEffectVolume = 1.0f;
    mMusicVolume = 1.0f;
    mSavedEffectVolume = -100.0f;
    mSavedMusicVolume = -100.0f;

    // The backend converts our one format to the card's, so opening is the only step that
    // can fail.
    std::string reason = "no audio device";
    // The device's mixing thread starts inside Open and inherits our processors: open it with
    // the main thread's pin lifted.
    TimerManager::UnpinCallingThread();
    const bool opened = device != nullptr && device->Open(reason);
    TimerManager::RepinCallingThread();
    if (device != nullptr) {
        for (const std::string& line : device->TakeDriverMessages())
            SOUND_LOG("%s", line.c_str());
    }
    if (!opened) {
        SOUND_LOG("Error DirectSoundCreate8: %s", reason.c_str());
        return;
    }
    mDevice = device;
    mEffectVolume = 0.0f;
    mMusicVolume = 0.0f;

    // A device that mixes faster than real time refills the rings itself, in step with its mix.
    mDevice->SetStreamStep([this] { UpdateStreams(); });

    LoadScript("audiolist", "audiolist.audio");

    if (streamingThread)
        mThread = std::thread(&SoundManager::ThreadProc, this);
}

SoundManager::~SoundManager()
{
    if (mThread.joinable()) {
        {
            std::lock_guard<std::mutex> guard(mWakeLock);
            mStopThread = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    if (mDevice)
        mDevice->SetStreamStep({});
    std::lock_guard<std::mutex> guard(mLock);
    for (auto& entry : mSounds)
        delete entry.second;
    mSounds.clear();
    mStreams.clear();
    if (mDevice)
        mDevice->Close();
}

void SoundManager::LoadScript(const std::string& tableName, const std::string& fileName)
{
    if (mDevice == nullptr)
        return;
    // Lists are data files: without the file search there is nothing to read them with.
    if (FileSysManager::getSingletonPtr() == nullptr) {
        SOUND_LOG("File not load: %s", fileName.c_str());
        return;
    }
    LuaScript script;
    script.DoFile(fileName, false);
    LuaObject table = script.GetGlobal(tableName);
    SOUND_LOG("%s,%s", fileName.c_str(), tableName.c_str());
    if (table.IsTable())
        ReadScript(table);
}

void SoundManager::ReadScript(const LuaObject& table)
{
    ForEachTable(table, [this](LuaObject& item) {
        AudioListEntry entry;
        ReadString(item, "Name", entry.name);
        ReadString(item, "File", entry.file);
        // A key that is not a number counts as absent.
        auto number = [&item](const char* key, std::optional<double>& out) {
            LuaStackGuard guard(item.GetState());
            LuaObject value = item.GetField(key);
            if (value.IsNumber())
                out = value.GetDouble();
        };
        number("Type", entry.type);
        number("Cache", entry.cache);
        number("Volume", entry.volume);
        number("Frequency", entry.frequency);
        number("Pan", entry.pan);
        AddEntry(entry);
    });
}

void SoundManager::AddEntry(const AudioListEntry& entry)
{
    if (entry.name.empty())
        RV_ERROR("Name='' (SoundManager::ReadScript)");
    if (entry.file.empty())
        RV_ERROR("file='' (SoundManager::ReadScript)");
    const int type = TypeOf(entry.type);
    const int cache = entry.cache ? CacheCount(*entry.cache) : 1;
    Sound* sound = new Sound(mDevice, entry.file, type, cache);
    if (entry.volume) {
        sound->SetVolume(float(*entry.volume), 1.0f, 1.0f);
        sound->SetGroupVolume(float(*entry.volume));
    }
    if (entry.frequency)
        sound->SetFrequency(float(*entry.frequency));
    if (entry.pan)
        sound->SetPan(float(*entry.pan));
    Add(entry.name, sound);
}

void SoundManager::Add(const std::string& name, Sound* sound)
{
    if (mDevice == nullptr) {
        delete sound;
        return;
    }
    if (sound == nullptr)
        RV_ERROR("sound==NULL (SoundManager::Add)");
    SOUND_LOG("Load Sound: %s", name.c_str());
    std::unique_lock<std::mutex> guard(mLock);
    if (mSounds.count(name) != 0) {
        guard.unlock();
        delete sound;
        RV_ERROR("File with the name " + name + " already exists." + " (SoundManager::Add)");
        return;
    }
    mSounds[name] = sound;
    // The thread copies this list under the lock, so growing it never frees what it reads.
    if (sound->GetType() == 1)
        mStreams.push_back(sound);
}

Sound* SoundManager::Get(std::string_view name)
{
    if (mDevice == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> guard(mLock);
        auto it = mSounds.find(name);
        if (it != mSounds.end())
            return it->second;
    }
    SOUND_LOG("File not found: %.*s", int(name.size()), name.data());
    return nullptr;
}

void SoundManager::SetVolume(float volume, int type)
{
    // Kept without a device too, so a settings slider reads back what it set.
    std::lock_guard<std::mutex> guard(mLock);
    SetVolumeLocked(volume, type);
}

void SoundManager::SetVolumeLocked(float volume, int type)
{
    if (type == 1) {
        SetMusicLocked(volume);
        return;
    }
    mEffectVolume = volume;
    for (auto& entry : mSounds)
        if (entry.second->GetType() == type)
            entry.second->SetGroupVolume(volume);
}

void SoundManager::SetMusicLocked(float volume)
{
    mMusicVolume = volume;
    for (Sound* s : mStreams)
        s->SetGroupVolume(volume);
}

float SoundManager::GetEffectVolume() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mEffectVolume;
}

float SoundManager::GetMusicVolume() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mMusicVolume;
}

void SoundManager::StopMusic()
{
    if (mDevice == nullptr)
        return;
    std::lock_guard<std::mutex> guard(mLock);
    for (auto& entry : mSounds)
        if (entry.second->GetType() == 1)
            entry.second->Stop();
}

void SoundManager::Pause()
{
    if (mDevice == nullptr)
        return;
    std::lock_guard<std::mutex> guard(mLock);
    mSavedEffectVolume = mEffectVolume;
    mSavedMusicVolume = mMusicVolume;
    SetVolumeLocked(0.0f, 0);
    SetMusicLocked(0.0f);
}

void SoundManager::Resume()
{
    if (mDevice == nullptr)
        return;
    std::lock_guard<std::mutex> guard(mLock);
    if (mSavedEffectVolume < 0.0f || mSavedMusicVolume < 0.0f)
        return;
    SetVolumeLocked(mSavedEffectVolume, 0);
    SetMusicLocked(mSavedMusicVolume);
    mSavedEffectVolume = -100.0f;
    mSavedMusicVolume = -100.0f;
}

std::vector<Sound*> SoundManager::GetStreams() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mStreams;
}

void SoundManager::UpdateStreams()
{
    // Each sound is stepped under its own lock only, so the main thread waits at most one
    // sound's refill.
    for (Sound* s : GetStreams())
        s->Update();
}

void SoundManager::RaiseThreadPriority()
{
    if (!mThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(mWakeLock);
        mRaisePriority = true;
    }
    mWake.notify_all();
}

void SoundManager::ThreadProc()
{
    TimerManager::UnpinCallingThread();
    platform::UseCrashStackOnThisThread();
    std::unique_lock<std::mutex> wake(mWakeLock);
    while (!mStopThread) {
        // Only this thread can change its own scheduling, so a request waits for its turn.
        const bool raise = mRaisePriority.exchange(false);
        wake.unlock();
        if (raise) {
            platform::RaiseThreadPriority();
            ++mPriorityRaises;
        }
        UpdateStreams();
        wake.lock();
        mWake.wait_for(wake, std::chrono::milliseconds(50),
            [this] { return mStopThread.load() || mRaisePriority.load(); });
    }
}

} // namespace Ravelin
