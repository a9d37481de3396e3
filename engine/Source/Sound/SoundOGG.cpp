/*
 * Decodes an Ogg Vorbis file held whole in memory into 16-bit PCM. Open fetches the bytes through
 * the file search and hands them to OpenMemory, which gives vorbisfile four callbacks that read
 * mData as if it were a file. Read then pulls decoded blocks out of that decoder. Two positions
 * run side by side: mDataPosition counts compressed bytes and is moved by the callbacks, while
 * mReadPosition counts decoded bytes and is moved by Read and Rewind.
 */
#include "Sound/SoundOGG.h"

#include "File/FileSysManager.h"
#include "Sound/SoundLog.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Ravelin {
namespace {
} // namespace

SoundOGG::SoundOGG() = default;

SoundOGG::~SoundOGG()
{
    Close();
}

bool SoundOGG::Open(const std::string& fileName)
{
    Close();
    // Sound files are looked up by their name as the list gives it, unchanged.
    FileSysManager* files = FileSysManager::getSingletonPtr();
    FileData data;
    if (files == nullptr || !files->FindFileData(data, "rb", fileName)) {
        SOUND_LOG("File not load: %s", fileName.c_str());
        return false;
    }
    if (data.size == 0) {
        SOUND_LOG("File not load: %s (empty)", fileName.c_str());
        return false;
    }
    return OpenMemory(std::move(data));
}

bool SoundOGG::OpenMemory(FileData data)
{
    // The old decoder reads from mData through the callbacks, so it has to go before the block is
    // replaced.
    Close();
    mData = std::move(data);
    mDataPosition = 0;

    ov_callbacks callbacks {};
    callbacks.read_func = &SoundOGG::ReadCallback;
    callbacks.seek_func = &SoundOGG::SeekCallback;
    callbacks.close_func = &SoundOGG::CloseCallback;
    callbacks.tell_func = &SoundOGG::TellCallback;

    // The decoder stays in a local until every check has passed, so a failed open leaves mOpen
    // false and mVorbis empty.
    auto vorbis = std::make_unique<OggVorbis_File>();
    // On failure vorbisfile has already cleared the state itself.
    if (ov_open_callbacks(this, vorbis.get(), nullptr, 0, callbacks) != 0) {
        mData.Free();
        return false;
    }
    const vorbis_info* info = ov_info(vorbis.get(), -1);
    const ogg_int64_t samples = ov_pcm_total(vorbis.get(), -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0 || samples < 0) {
        ov_clear(vorbis.get());
        mData.Free();
        return false;
    }
    const uint64_t block = uint64_t(info->channels) * 2;
    // PCM sizes and positions are 32-bit byte counts. In stereo a block is 4 bytes, so 1073741823
    // samples still fit and one more is refused.
    if (uint64_t(samples) * block > 0xffffffffull) {
        ov_clear(vorbis.get());
        mData.Free();
        return false;
    }
    mFormat = PcmWaveFormat {};
    mFormat.channels = uint16_t(info->channels);
    mFormat.samplesPerSec = uint32_t(info->rate);
    mFormat.blockAlign = uint16_t(block);
    mFormat.avgBytesPerSec = mFormat.blockAlign * mFormat.samplesPerSec;
    mPCMSize = uint32_t(uint64_t(samples) * block);
    mReadPosition = 0;
    mVorbis = std::move(vorbis);
    mOpen = true;
    return true;
}

void SoundOGG::Rewind()
{
    mReadPosition = 0;
    if (mOpen)
        ov_pcm_seek(mVorbis.get(), 0);
}

uint32_t SoundOGG::Read(void* dest, uint32_t bytes, bool loop)
{
    auto* out = static_cast<uint8_t*>(dest);
    uint32_t done = 0;
    if (mOpen) {
        bool afterRewind = false;
        // Counts what the current pass over the data has given, so that looping over undecodable
        // data can end.
        uint32_t passBytes = 0;
        while (done < bytes) {
            if (mReadPosition < mPCMSize) {
                // ov_read may return less than asked, hence the loop. With 1000 bytes of PCM, a
                // looping read of 2500 from the start takes 1000, 1000 and 500, and leaves
                // mReadPosition at 500.
                const uint32_t want = std::min({ bytes - done, mPCMSize - mReadPosition, uint32_t(1) << 16 });
                int section = 0;
                const long got = ov_read(mVorbis.get(), reinterpret_cast<char*>(out + done), int(want), 0, 2, 1, &section);
                if (got == OV_HOLE)
                    continue;   // a gap in the data; decoding goes on after it
                if (got > 0) {
                    done += uint32_t(got);
                    mReadPosition += uint32_t(got);
                    passBytes += uint32_t(got);
                    continue;
                }
                // Nothing more: the end, or damage that ends the data.
            }
            // A pass straight after a rewind that gave nothing would rewind forever.
            if (!loop || (afterRewind && passBytes == 0))
                break;
            Rewind();
            afterRewind = true;
            passBytes = 0;
        }
    }
    // Without an open file done is still 0, so the whole buffer becomes silence.
    std::memset(out + done, 0, bytes - done);
    return done;
}

void SoundOGG::Close()
{
    if (mOpen) {
        // The decoder is cleared while mData still exists; the block is freed only afterwards.
        ov_clear(mVorbis.get());
        mVorbis.reset();
        mOpen = false;
    }
    mData.Free();
    mDataPosition = 0;
    mPCMSize = 0;
    mReadPosition = 0;
}

size_t SoundOGG::ReadCallback(void* ptr, size_t size, size_t nmemb, void* self)
{
    auto* ogg = static_cast<SoundOGG*>(self);
    if (size == 0)
        return 0;
    const size_t left = ogg->mData.size - ogg->mDataPosition;
    // Counts whole items only, as fread does; dividing first also keeps count * size within the
    // bytes left.
    const size_t count = std::min(nmemb, left / size);
    if (count == 0)
        return 0; // also an empty file, whose block is null
    std::memcpy(ptr, ogg->mData.data + ogg->mDataPosition, count * size);
    ogg->mDataPosition += count * size;
    return count;
}

int SoundOGG::SeekCallback(void* self, int64_t offset, int whence)
{
    auto* ogg = static_cast<SoundOGG*>(self);
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = int64_t(ogg->mDataPosition);
        break;
    case SEEK_END:
        base = int64_t(ogg->mData.size);
        break;
    default:
        return -1;
    }
    const int64_t target = base + offset;
    // The end itself is a valid target, since vorbisfile seeks there to learn the length. A
    // refused seek leaves the position alone.
    if (target < 0 || target > int64_t(ogg->mData.size))
        return -1;
    ogg->mDataPosition = size_t(target);
    return 0;
}

int SoundOGG::CloseCallback(void*)
{
    // There is no file handle to close: the block belongs to mData, which the owner frees.
    return 0;
}

long SoundOGG::TellCallback(void* self)
{
    return long(static_cast<SoundOGG*>(self)->mDataPosition);
}

} // namespace Ravelin
