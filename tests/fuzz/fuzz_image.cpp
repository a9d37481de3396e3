// JPEG and PNG (and the general loader's other formats): both decoders on the same bytes.
#include "Render/ImageFile.h"
#include "Render/JpegDecode.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ravelin::ArgbImage image;
    Ravelin::DecodeImageArgb(data, size, 2048, image);
    Ravelin::JpegDecodeMemory(data, size, 2048);
    return 0;
}
