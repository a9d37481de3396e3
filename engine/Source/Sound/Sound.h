#pragma once
#include "Sound/SoundOGG.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
class AudioDevice;
class AudioBuffer;
}

namespace Ravelin {

// Linear level 0..1 to attenuation in hundredths of a decibel (0 → -10000, 1 → 0).
int32_t SoundVolumeToDb(float level);

// One named sound of an audio list: one buffer per simultaneous play (its channels). Effects
// are decoded whole into static buffers; music streams through a ring that the sound thread
// refills with Update. Every public call holds the sound's own lock, so the sound thread and
// the main thread may use the same sound.
class Sound {
public:
    static constexpr uint32_t kStreamBufferSize = 131072;

    Sound(platform::AudioDevice* device, const std::string& fileName, int type, int cacheCount);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The channel started, or -1.
    int Play(bool loop);
    void Stop();
    bool ApplyChannelVolume(int channel, float channelVolume, float groupVolume, float fadeFactor);
    void SetVolume(float volume, float groupVolume, float fadeFactor);
    void SetGroupVolume(float volume);
    float GetChannelVolume(int channel) const;
    void SetFrequency(float factor);
    void SetPan(float pan);
    int GetFreeChannel();

    // One streaming step: refills the ring behind the play cursor.
    void Update();

    int GetType() const { return mType; }
    bool IsStreaming() const { return mStreaming; }
    int GetChannelCount() const { return mChannelCount; }
    const std::string& GetFileName() const { return mFileName; }
    // False when there is no device or the file was bad: the sound never plays.
    bool IsUsable() const;
    bool IsPlaying() const;
    bool IsStreamActive() const;
    bool GetLoop() const;
    float GetGroupVolume() const;
    float GetFadeFactor() const;
    uint32_t GetTotalWritten() const;
    // The decoded size of the file (streams keep their decoder; effects their buffer's size).
    uint32_t GetPCMSize() const;
    // The channel's buffer, null for a channel that has none.
    platform::AudioBuffer* GetBuffer(int channel) const;

private:
    struct Channel {
        std::unique_ptr<platform::AudioBuffer> buffer;
        float volume = 0.0f;
    };

    bool Open();
    void Fill(uint32_t offset, uint32_t bytes, platform::AudioBuffer* buffer);
    int GetFreeChannelLocked();
    bool ApplyChannelVolumeLocked(int channel, float channelVolume, float groupVolume, float fadeFactor);
    void StopLocked();
    void RefillFromStartLocked();

    std::vector<Channel> mChannels;
    uint32_t mBufferSize = 0;
    platform::AudioDevice* mDevice = nullptr;
    std::unique_ptr<SoundOGG> mDecoder;
    std::string mFileName;
    uint32_t mTotalWritten = 0;
    int mChannelCount = 1;
    int mType = 0;
    bool mLoop = false;
    bool mPlaying = false;
    bool mStreamActive = false;
    bool mStreaming = false;
    float mGroupVolume = 0.0f;
    float mFadeFactor = 1.0f;
    // The loop flag the ring's current content was decoded with.
    bool mFilledLoop = false;
    uint32_t mPCMSize = 0;
    mutable std::mutex mLock;
};

} // namespace Ravelin
