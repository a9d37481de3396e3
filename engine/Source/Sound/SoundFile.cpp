/*
 * Stands in as a silent source: opening fails, reads deliver zero bytes, other calls do nothing.
 */
#include "Sound/SoundFile.h"

namespace Ravelin {

SoundFile::~SoundFile() = default;

bool SoundFile::Open(const std::string&)
{
    return false;
}

void SoundFile::Rewind()
{
}

uint32_t SoundFile::Read(void*, uint32_t, bool)
{
    return 0;
}

void SoundFile::Close()
{
}

} // namespace Ravelin
