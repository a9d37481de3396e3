#pragma once
// Small helpers for driving a graphics device directly, and the reference scene that every
// backend must draw alike (the GL device is compared with the software rasteriser on it).
#include "platform/Graphics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Four vertices of an axis-aligned quad in the order top-left, top-right, bottom-right,
// bottom-left, with texture coordinates (u0, v0) at the top left and (u1, v1) at the bottom right.
void AppendQuad(std::vector<platform::Vertex>& out, float x0, float y0, float x1, float y1,
                uint32_t colour, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
void AppendLine(std::vector<platform::Vertex>& out, float x0, float y0, float x1, float y1,
                uint32_t colour);

// Draws vertices as one batch.
void DrawVertices(platform::GraphicsDevice& device, const std::vector<platform::Vertex>& v,
                  platform::Primitive primitive, const platform::DeviceTexture* texture,
                  platform::Blend blend = platform::Blend::Alpha,
                  platform::Filter filter = platform::Filter::Point,
                  platform::Address address = platform::Address::Clamp);

// The reference scene is drawn into a back buffer of this size, projection equal to it.
constexpr int kSceneWidth = 256;
constexpr int kSceneHeight = 192;
// Both filters, the three blends, the alpha-0 discard, an untextured and a shaded quad, and a
// render target composed into the back buffer. Leaves the back buffer bound, not presented.
// False when a texture or target could not be made.
bool DrawReferenceQuads(platform::GraphicsDevice& device);
// Lines in several directions, on black.
bool DrawReferenceLines(platform::GraphicsDevice& device);

// Pixels of a w x h picture.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};
Picture ReadPicture(platform::GraphicsDevice& device);
// Writes the picture as a PNG under the test scratch folder and returns its path: failing
// picture tests leave their frame behind for a look.
std::string SaveFailedPicture(const Picture& p, const std::string& name);
// The largest difference of any colour channel between the two pictures (255 when sizes differ),
// and where it is.
int MaxChannelDifference(const Picture& a, const Picture& b, int* atX = nullptr,
                         int* atY = nullptr);

} // namespace testsupport
