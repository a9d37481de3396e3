#pragma once
#include "File/FileData.h"
#include "Sound/SoundFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

namespace Ravelin {

// Ogg Vorbis decoding over the whole file held in memory.
class SoundOGG : public SoundFile {
public:
    SoundOGG();
    ~SoundOGG() override;
    SoundOGG(const SoundOGG&) = delete;
    SoundOGG& operator=(const SoundOGG&) = delete;

    // Reads the file whole through the file search, then decodes from that block. A missing,
    // empty or undecodable file is logged and gives false.
    bool Open(const std::string& fileName) override;
    // The same from a block already in memory, which is kept.
    bool OpenMemory(FileData data);
    void Rewind() override;
    uint32_t Read(void* dest, uint32_t bytes, bool loop) override;
    void Close() override;

    const PcmWaveFormat& GetFormat() const { return mFormat; }
    uint32_t GetPCMSize() const { return mPCMSize; }
    uint32_t GetReadPosition() const { return mReadPosition; }
    bool IsOpen() const { return mOpen; }

private:
    static size_t ReadCallback(void* ptr, size_t size, size_t nmemb, void* self);
    static int SeekCallback(void* self, int64_t offset, int whence);
    static int CloseCallback(void* self);
    static long TellCallback(void* self);

    PcmWaveFormat mFormat;
    uint32_t mPCMSize = 0;
    uint32_t mReadPosition = 0;
    std::unique_ptr<OggVorbis_File> mVorbis;
    bool mOpen = false;
    FileData mData;
    size_t mDataPosition = 0;
};

} // namespace Ravelin
