#include "platform/Heap.h"

#include <malloc.h>

namespace platform {

namespace {

// Above this a block is mapped on its own: every picture of any size (a 1024 x 768 one is
// 3 MB) and its decode buffers. 128 KB held the whole-game run's memory as low; 1 MB let
// more pictures' buffers into the heap.
constexpr int kMapThreshold = 256 << 10;

} // namespace

void SetUpHeap()
{
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
}

} // namespace platform
