#pragma once
// The process heap's set-up, once at start before any thread is made.

namespace platform {

// Large blocks (pictures, decoded images, file bytes) are mapped on their own and given back
// when freed, at a fixed threshold: by default the threshold rises to the largest block freed,
// and after a few pictures every later one is carved from the heap, whose holes a long run
// never gives back.
void SetUpHeap();

} // namespace platform
