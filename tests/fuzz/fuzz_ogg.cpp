// An Ogg Vorbis file decoded whole, looped once past its end.
#include "FuzzWorld.h"

#include "Sound/SoundOGG.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::GetWorld();
    Ravelin::FileData block;
    if (size > 0) {
        block.Allocate(static_cast<std::uint32_t>(size));
        std::memcpy(block.data, data, size);
    }
    Ravelin::SoundOGG ogg;
    if (!ogg.OpenMemory(std::move(block)))
        return 0;
    std::vector<std::uint8_t> pcm(1 << 16);
    std::uint32_t total = 0;
    // Bounded: a long file is sampled, not decoded to the end.
    for (int i = 0; i < 64 && total <= ogg.GetPCMSize(); ++i)
        total += ogg.Read(pcm.data(), std::uint32_t(pcm.size()), i == 63);
    ogg.Rewind();
    ogg.Read(pcm.data(), 4096, true);
    return 0;
}
