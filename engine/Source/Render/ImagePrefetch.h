#pragma once
#include <cstdint>
#include <string>

namespace Ravelin {

struct DecodedImage;

// Reads and decodes images ahead of their textures while a loader runs: the data files it runs
// name the pictures their sprites will want, and workers decode those meanwhile. A texture load
// then takes the pixels instead of decoding them itself (waiting for a decode under way); the
// device texture is still made, and logged, where the load asks for it. A file a read would log
// about is left to the usual load. What no load took is dropped when the scope ends.
class ImagePrefetch {
public:
    // One scope at a time, on the loading thread: data files run on that thread announce their
    // images. maxSize is the device's largest side.
    class Scope {
    public:
        explicit Scope(std::uint32_t maxSize);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Queues the (lower-cased) image unless it is queued, decoded or known to the textures.
    static void Announce(const std::string& name);
    // The decoded image of the name when it was read ahead (waiting for a decode under way);
    // false when it was not, or the read ahead left it to the usual load.
    static bool Take(const std::string& name, DecodedImage& out);
    // Images read ahead and not yet taken (for tests).
    static std::size_t Pending();
};

} // namespace Ravelin
