#pragma once
#include <cstdint>
#include <string>

namespace Ravelin {

// The PCM format a decoder delivers and a buffer is created with.
struct PcmWaveFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;   // blockAlign × samplesPerSec
    uint16_t blockAlign = 0;       // channels × 2
    uint16_t bitsPerSample = 16;
};

// A source of 16-bit PCM read a block at a time.
class SoundFile {
public:
    virtual ~SoundFile();
    virtual bool Open(const std::string& fileName);
    virtual void Rewind();
    // Writes exactly `bytes` bytes to dest and returns how many of them are decoded sound; with
    // loop set the data restarts at its end, otherwise the rest is silence.
    virtual uint32_t Read(void* dest, uint32_t bytes, bool loop);
    virtual void Close();
};

} // namespace Ravelin
