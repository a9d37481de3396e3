/*
 * Plays a decoded sound file through device buffers, either whole from static buffers or as a
 * stream through a ring in channel 0. The constructor opens the file and fills the first buffer;
 * Play then picks an idle channel, and for streams repeated Update calls decode into the part of
 * the ring already played. A failed open clears mDevice, which later calls take as the sign to do
 * nothing or report failure. The mutex is not recursive, so code that already holds it must call
 * the Locked variants.
 */
#include "Sound/Sound.h"

#include "Sound/SoundLog.h"

#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

namespace Ravelin {

namespace {

// The negated test is what catches NaN, for which each comparison is false.
float Clamp01(float v)
{
    if (!(v > 0.0f))   // NaN counts as 0
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}


} // namespace

int32_t SoundVolumeToDb(float level)
{
    const double x = Clamp01(level);
    const double n = std::nearbyint(255.0 * x);   // ties to even
    const double db = 10000.0 * std::log10(1.0 + 9.0 * std::log2(n + 1.0) / 8.0);
    return int32_t(std::lround(db)) - 10000;
}

Sound::Sound(platform::AudioDevice* device, const std::string& fileName, int type, int cacheCount)
    : mDevice(device), mFileName(fileName), mType(type)
{
    // Without a device no channel is created, so Play and the channel calls return their failure
    // values.
    if (mDevice == nullptr)
        return;
    mChannelCount = cacheCount > 0 ? cacheCount : 1;
    mChannels.clear();
    Open();
    mGroupVolume = 0.0f;
    mFadeFactor = 1.0f;
}

Sound::~Sound()
{
    mChannels.clear();
    mDecoder.reset();
}

// Runs from the constructor without the lock, before another thread can know the object. On
// failure the device pointer is dropped and the sound stays unusable.
bool Sound::Open()
{
    if (!mDecoder)
        mDecoder = std::make_unique<SoundOGG>();
    // A file without samples would need a zero-size buffer: as bad as one that does not decode.
    if (!mDecoder->Open(mFileName) || mDecoder->GetPCMSize() == 0) {
        SOUND_LOG("sound file is bad: %s", mFileName.c_str());
        mDecoder.reset();
        mDevice = nullptr;
        return false;
    }
    const PcmWaveFormat& f = mDecoder->GetFormat();
    platform::PcmFormat format;
    format.channels = f.channels;
    format.rate = std::clamp(f.samplesPerSec, platform::kFrequencyMin, platform::kFrequencyMax);
    mPCMSize = mDecoder->GetPCMSize();
    mStreaming = mType == 1;
    mBufferSize = mStreaming ? kStreamBufferSize : mPCMSize;

    auto first = mDevice->CreateBuffer(format, mBufferSize, mStreaming ? platform::BufferKind::Stream : platform::BufferKind::Static);
    if (!first) {
        SOUND_LOG("sound file is bad: %s", mFileName.c_str());
        mDecoder.reset();
        mDevice = nullptr;
        return false;
    }
    mChannels.resize(size_t(mChannelCount));
    mChannels[0].buffer = std::move(first);
    mTotalWritten = 0;
    // mLoop is still false here, so a stream whose first Play asks for looping has its ring
    // decoded again.
    Fill(0, mBufferSize, mChannels[0].buffer.get());
    mFilledLoop = mLoop;
    // A static sound is fully decoded by now. The missing decoder also keeps Play from marking it
    // as an active stream.
    if (!mStreaming)
        mDecoder.reset();
    // If a duplicate fails, the remaining channels keep null buffers and the sound plays with
    // fewer voices; the channel search skips them.
    for (size_t i = 1; i < mChannels.size(); ++i) {
        mChannels[i].buffer = mChannels[0].buffer->Duplicate();
        if (!mChannels[i].buffer)
            break;
    }
    return true;
}

// The vector starts zeroed, so bytes that the decoder leaves unwritten reach the buffer as zeros.
// mTotalWritten counts the bytes requested, which keeps it in step with the write position in the
// ring.
void Sound::Fill(uint32_t offset, uint32_t bytes, platform::AudioBuffer* buffer)
{
    // Decoding happens here, outside the device lock; the write only copies the bytes in.
    std::vector<uint8_t> data(bytes);
    mDecoder->Read(data.data(), bytes, mLoop);
    buffer->Write(offset, data.data(), bytes);
    mTotalWritten += bytes;
}

int Sound::GetFreeChannel()
{
    std::lock_guard<std::mutex> guard(mLock);
    return GetFreeChannelLocked();
}

int Sound::GetFreeChannelLocked()
{
    if (mDevice == nullptr)
        return -1;
    // No buffer of this device is ever lost, so there is nothing to restore first.
    for (size_t i = 0; i < mChannels.size(); ++i) {
        if (mChannels[i].buffer && !mChannels[i].buffer->IsPlaying())
            return int(i);
    }
    return -1;
}

int Sound::Play(bool loop)
{
    std::lock_guard<std::mutex> guard(mLock);
    mLoop = loop;
    mFadeFactor = 1.0f;
    if (mDevice == nullptr)
        return -1;
    // The ring was decoded with the other loop flag: a looping stream would fall silent after
    // its first lap, a one-shot would replay its start.
    if (mStreaming && !mPlaying && mFilledLoop != loop)
        RefillFromStartLocked();
    const int channel = GetFreeChannelLocked();
    if (channel < 0)
        return -1;
    Channel& c = mChannels[size_t(channel)];
    // Channel and group volume both start at 0, so a new sound plays at -10000 until both have
    // been raised.
    if (!ApplyChannelVolumeLocked(channel, c.volume, mGroupVolume, mFadeFactor))
        return -1;
    // A stream's buffer loops even for a one-shot, because the ring is used again and again;
    // Update is what ends the one-shot.
    if (!c.buffer->Play(loop || mStreaming))
        return -1;
    mPlaying = true;
    if (mDecoder)
        mStreamActive = true;
    return channel;
}

void Sound::Stop()
{
    std::lock_guard<std::mutex> guard(mLock);
    StopLocked();
}

// Needs mLock held. The fade factor stays 0 until the next Play, so a group volume change in
// between leaves the channels silent. A stream is decoded again from its start here, ready for
// that Play.
void Sound::StopLocked()
{
    mFadeFactor = 0.0f;
    mPlaying = false;
    mStreamActive = false;
    for (Channel& c : mChannels) {
        if (!c.buffer)
            continue;
        c.buffer->Stop();
        c.buffer->SetPosition(0);
    }
    if (mStreaming && mDecoder && !mChannels.empty() && mChannels[0].buffer)
        RefillFromStartLocked();
}

// Needs mLock, a decoder and a buffer in channel 0. The count must be zeroed before Fill: one full
// ring then leaves the write position at 0, level with the cursor.
void Sound::RefillFromStartLocked()
{
    mChannels[0].buffer->SetPosition(0);
    mTotalWritten = 0;
    mDecoder->Rewind();
    Fill(0, kStreamBufferSize, mChannels[0].buffer.get());
    mFilledLoop = mLoop;
}

bool Sound::ApplyChannelVolume(int channel, float channelVolume, float groupVolume, float fadeFactor)
{
    std::lock_guard<std::mutex> guard(mLock);
    return ApplyChannelVolumeLocked(channel, channelVolume, groupVolume, fadeFactor);
}

// Of the three factors only the channel volume is remembered. The group and fade values passed in
// apply to this call, and a later SetGroupVolume works from the stored members instead.
bool Sound::ApplyChannelVolumeLocked(int channel, float channelVolume, float groupVolume, float fadeFactor)
{
    if (mDevice == nullptr || channel < 0 || size_t(channel) >= mChannels.size())
        return false;
    Channel& c = mChannels[size_t(channel)];
    if (!c.buffer)
        return false;
    channelVolume = Clamp01(channelVolume);
    groupVolume = Clamp01(groupVolume);
    fadeFactor = Clamp01(fadeFactor);
    c.volume = channelVolume;
    return c.buffer->SetVolume(SoundVolumeToDb(channelVolume * fadeFactor * groupVolume));
}

void Sound::SetVolume(float volume, float groupVolume, float fadeFactor)
{
    std::lock_guard<std::mutex> guard(mLock);
    for (size_t i = 0; i < mChannels.size(); ++i) {
        // Stops at the first channel without a buffer; those after it have none either, as Open
        // fills them in order.
        if (!ApplyChannelVolumeLocked(int(i), volume, groupVolume, fadeFactor))
            break;
    }
}

void Sound::SetGroupVolume(float volume)
{
    std::lock_guard<std::mutex> guard(mLock);
    mGroupVolume = Clamp01(volume);
    for (size_t i = 0; i < mChannels.size(); ++i)
        ApplyChannelVolumeLocked(int(i), mChannels[i].volume, mGroupVolume, mFadeFactor);
}

float Sound::GetChannelVolume(int channel) const
{
    std::lock_guard<std::mutex> guard(mLock);
    if (channel < 0 || size_t(channel) >= mChannels.size())
        return -1.0f;
    return mChannels[size_t(channel)].volume;
}

void Sound::SetFrequency(float factor)
{
    std::lock_guard<std::mutex> guard(mLock);
    // A factor of 1 means the mixer's rate, whatever the file's own rate. The negated comparison
    // below sends NaN to the minimum.
    double hz = std::nearbyint(double(factor) * platform::kMixRate);
    if (!(hz >= platform::kFrequencyMin))
        hz = platform::kFrequencyMin;
    if (hz > platform::kFrequencyMax)
        hz = platform::kFrequencyMax;
    for (Channel& c : mChannels)
        if (c.buffer)
            c.buffer->SetFrequency(uint32_t(hz));
}

void Sound::SetPan(float pan)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Clamped first: beyond ±1 the level 1 - |pan| would be negative.
    if (!(pan == pan))
        pan = 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The pan value is the attenuation of the far side, with its sign giving the direction: 0.5
    // gives 512, -0.5 gives -512 and 0 gives 0.
    int32_t value = 0;
    if (pan > 0.0f)
        value = -SoundVolumeToDb(1.0f - pan);
    else if (pan < 0.0f)
        value = SoundVolumeToDb(1.0f + pan);
    for (Channel& c : mChannels)
        if (c.buffer)
            c.buffer->SetPan(value);
}

void Sound::Update()
{
    std::lock_guard<std::mutex> guard(mLock);
    // A group volume of 0 also suspends decoding, so the stream does not advance through the file
    // while muted.
    if (mDevice == nullptr || !mStreamActive || !mPlaying || mGroupVolume == 0.0f)
        return;
    if (!mDecoder || mChannels.empty() || !mChannels[0].buffer)
        return;
    platform::AudioBuffer* buffer = mChannels[0].buffer.get();
    const int64_t p = buffer->GetPosition();
    // The ring size is a power of two, so this offset stays right when the 32-bit count of a long
    // looping stream wraps.
    const int64_t w = mTotalWritten % kStreamBufferSize;
    // The room runs from the write position forward to the cursor. With p = 1000 and w = 130000 it
    // is -129000 + 131072 = 2072 bytes, a span that crosses the end of the ring. Equal positions
    // count as a full ring.
    int64_t free = p - w;
    if (w > p)
        free += kStreamBufferSize;
    if (free <= 0)
        return;
    Fill(uint32_t(w), uint32_t(free), buffer);
    // The ring is full again, so the cursor has passed everything written but one ring's
    // worth; once that covers the whole file, its last sample has been heard.
    if (!mLoop && mTotalWritten >= kStreamBufferSize && mTotalWritten - kStreamBufferSize >= mPCMSize)
        StopLocked();
}

bool Sound::IsUsable() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mDevice != nullptr;
}

// Follows Play and StopLocked, not the state of the buffers.
bool Sound::IsPlaying() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mPlaying;
}

bool Sound::IsStreamActive() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mStreamActive;
}

bool Sound::GetLoop() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mLoop;
}

float Sound::GetGroupVolume() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mGroupVolume;
}

float Sound::GetFadeFactor() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mFadeFactor;
}

uint32_t Sound::GetTotalWritten() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mTotalWritten;
}

uint32_t Sound::GetPCMSize() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mPCMSize;
}

// The Sound keeps ownership. The pointer is used after the lock is released, and stays valid until
// the Sound is destroyed, since channels are not replaced after construction.
platform::AudioBuffer* Sound::GetBuffer(int channel) const
{
    std::lock_guard<std::mutex> guard(mLock);
    if (channel < 0 || size_t(channel) >= mChannels.size())
        return nullptr;
    return mChannels[size_t(channel)].buffer.get();
}

} // namespace Ravelin
