#pragma once
#include "platform/Graphics.h"

#include <cstdint>

namespace Ravelin {

class Texture;

// The 24-byte vertex every drawable hands over: position in logical pixels (y down),
// z 0.5, colour 0xAARRGGBB multiplied with the texture, one coordinate pair. The device
// takes the batch as it is.
using Vertex = platform::Vertex;

enum PrimitiveType : std::int32_t { PRIM_QUADS = 0, PRIM_LINES = 1 };
enum BlendType : std::int32_t { BLEND_ALPHA = 0, BLEND_INVSRCCOLOR = 1, BLEND_ADD = 2 };
enum FilterType : std::int32_t { FILTER_POINT = 0, FILTER_LINEAR = 1 };
enum AddressType : std::int32_t { ADDRESS_WRAP = 0, ADDRESS_KEEP = 1, ADDRESS_CLAMP = 2 };

// One unit of drawing: owned vertices plus the texture and states they are drawn with.
class RenderData {
public:
    RenderData() = default;
    explicit RenderData(std::uint32_t vertexCount);
    ~RenderData();
    RenderData(const RenderData&) = delete;
    RenderData& operator=(const RenderData&) = delete;

    // Replaces the vertex storage with `count` default vertices.
    void Allocate(std::uint32_t count);
    // Writes one vertex in opaque white.
    void SetData(std::uint32_t index, float x, float y, float z, float u, float v);

    Vertex* mVertexData = nullptr;
    std::uint32_t mVertexCount = 0;
    Texture* mTexture = nullptr;
    std::int32_t mPrimitive = PRIM_QUADS;
    std::int32_t mBlend = BLEND_ALPHA;
    std::int32_t mFilter = FILTER_LINEAR;
    std::int32_t mAddress = ADDRESS_WRAP;
};

} // namespace Ravelin
