/*
 * Draws fixed scenes through the abstract graphics device and compares the resulting pictures, so
 * that two backends can be held against each other. The append helpers collect vertices and
 * DrawVertices submits them as one batch; the scene functions set target, projection and clear
 * colour themselves before drawing to the back buffer. ReadPicture then copies the back buffer
 * out, MaxChannelDifference measures how far two such copies differ, and SaveFailedPicture keeps
 * one on disk. Read the picture before presenting, as the scenes leave it in the back buffer.
 */
#include "support/GfxScenes.h"

#include "platform/SoftwareDevice.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

using namespace platform;

// Depth is fixed at 0.5, and the corners go round the outline, so neighbouring vertices share an
// edge.
void AppendQuad(std::vector<Vertex>& out, float x0, float y0, float x1, float y1, uint32_t colour,
                float u0, float v0, float u1, float v1)
{
    out.push_back(Vertex { x0, y0, 0.5f, colour, u0, v0 });
    out.push_back(Vertex { x1, y0, 0.5f, colour, u1, v0 });
    out.push_back(Vertex { x1, y1, 0.5f, colour, u1, v1 });
    out.push_back(Vertex { x0, y1, 0.5f, colour, u0, v1 });
}

// Each call adds an independent pair, so many separate lines can share one batch.
void AppendLine(std::vector<Vertex>& out, float x0, float y0, float x1, float y1, uint32_t colour)
{
    out.push_back(Vertex { x0, y0, 0.5f, colour, 0, 0 });
    out.push_back(Vertex { x1, y1, 0.5f, colour, 0, 0 });
}

void DrawVertices(GraphicsDevice& device, const std::vector<Vertex>& v, Primitive primitive,
                  const DeviceTexture* texture, Blend blend, Filter filter, Address address)
{
    DrawBatch b;
    // The batch borrows the vector's storage, which must stay unchanged until Draw returns.
    b.vertices = v.data();
    b.vertexCount = uint32_t(v.size());
    b.primitive = primitive;
    b.texture = texture;
    b.blend = blend;
    b.filter = filter;
    b.address = address;
    device.Draw(b);
}

namespace {

// 4 x 4 texels, all distinct, with one fully transparent and two part-transparent ones.
const uint32_t kTexels[16] = {
    0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
    0xFF000000, 0x80FF8000, 0x00FFFFFF, 0xFF808080,
    0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0x40102030,
    0xFFC0C0C0, 0xFF404040, 0xFF804020, 0xFF2040A0,
};

void Quad(GraphicsDevice& d, float x0, float y0, float x1, float y1, uint32_t colour,
          const DeviceTexture* t, Blend blend, Filter filter, Address address, float u0 = 0,
          float v0 = 0, float u1 = 1, float v1 = 1)
{
    std::vector<Vertex> v;
    AppendQuad(v, x0, y0, x1, y1, colour, u0, v0, u1, v1);
    DrawVertices(d, v, Primitive::Quads, t, blend, filter, address);
}

} // namespace

bool DrawReferenceQuads(GraphicsDevice& d)
{
    auto tex = d.CreateTexture(4, 4, kTexels);
    auto target = d.CreateRenderTarget(64, 64);
    // Checked before anything is drawn, so a failure here leaves the back buffer as it was.
    if (!tex || !target)
        return false;
    // A borrowed pointer: tex and target own the resources and have to outlive the draws that
    // sample them.
    const DeviceTexture* t = tex.get();

    // The target first: its row 0 must come out at the top once composed.
    if (!d.BindTarget(target.get()))
        return false;
    d.SetProjection(64, 64);
    d.Clear(0x00102030);   // the alpha is dropped: targets have none
    // Red fills the top half, green the bottom left and the texture the bottom right, so a flipped
    // or mirrored target shows up in the comparison.
    Quad(d, 0, 0, 64, 32, 0xFFFF0000, nullptr, Blend::Alpha, Filter::Point, Address::Clamp);
    Quad(d, 0, 32, 32, 64, 0xFF00FF00, nullptr, Blend::Alpha, Filter::Point, Address::Clamp);
    Quad(d, 32, 32, 64, 64, 0xFFFFFFFF, t, Blend::Alpha, Filter::Point, Address::Clamp);

    // Drawing returns to the back buffer before the target is sampled, and the projection has to
    // change with it, as it still spans 64 x 64.
    d.BindTarget(nullptr);
    d.SetProjection(float(kSceneWidth), float(kSceneHeight));
    d.Clear(0xFF283C50);
    // Both filters.
    Quad(d, 8, 8, 40, 40, 0xFFFFFFFF, t, Blend::Alpha, Filter::Point, Address::Clamp);
    Quad(d, 48, 8, 80, 40, 0xFFFFFFFF, t, Blend::Alpha, Filter::Linear, Address::Clamp);
    // The three blends over a white strip and the clear colour.
    Quad(d, 88, 24, 200, 40, 0xFFFFFFFF, nullptr, Blend::Alpha, Filter::Point, Address::Clamp);
    // Each blend quad spans y 8 to 40 while the strip starts at 24, so its upper half mixes with
    // the clear colour and its lower half with white.
    Quad(d, 88, 8, 120, 40, 0x80FF8040, nullptr, Blend::Alpha, Filter::Point, Address::Clamp);
    Quad(d, 128, 8, 160, 40, 0x80FF8040, nullptr, Blend::InvSrcColour, Filter::Point,
         Address::Clamp);
    Quad(d, 168, 8, 200, 40, 0x80FF8040, nullptr, Blend::Additive, Filter::Point, Address::Clamp);
    // An untextured quad shaded from its corners.
    {
        std::vector<Vertex> v = {
            { 208, 8, 0.5f, 0xFFFF0000, 0, 0 }, { 248, 8, 0.5f, 0xFF00FF00, 0, 0 },
            { 248, 40, 0.5f, 0xFF0000FF, 0, 0 }, { 208, 40, 0.5f, 0xFFFFFFFF, 0, 0 },
        };
        DrawVertices(d, v, Primitive::Quads, nullptr);
    }
    // Texture x vertex colour; wrap, clamp, and "keep" after clamp.
    Quad(d, 8, 48, 40, 80, 0xFF80C0FF, t, Blend::Alpha, Filter::Point, Address::Clamp);
    // Coordinates up to 2 repeat the texture twice each way, at 4 pixels per texel.
    Quad(d, 48, 48, 80, 80, 0xFFFFFFFF, t, Blend::Alpha, Filter::Point, Address::Wrap, 0, 0, 2, 2);
    // Two texture widths cover 32 pixels, so the image fills the middle 16 and its edge texels
    // stretch over the 8 pixels on each side.
    Quad(d, 88, 48, 120, 80, 0xFFFFFFFF, t, Blend::Alpha, Filter::Point, Address::Clamp, -0.5f,
         -0.5f, 1.5f, 1.5f);
    // Depends on the clamped draw just before it; moving either one changes which address mode is
    // kept.
    Quad(d, 128, 48, 160, 80, 0xFFFFFFFF, t, Blend::Alpha, Filter::Point, Address::Keep, 0, 0, 2,
         2);
    // The target composed 1:1 with point sampling and enlarged with linear sampling.
    Quad(d, 168, 48, 232, 112, 0xFFFFFFFF, target.get(), Blend::Alpha, Filter::Point,
         Address::Clamp);
    // 64 target pixels spread over 96, an enlargement of 1.5, so linear sampling has to mix
    // neighbouring pixels.
    Quad(d, 8, 88, 104, 184, 0xFFFFFFFF, target.get(), Blend::Alpha, Filter::Linear,
         Address::Clamp);
    // Additive quad running off the edge of the picture.
    Quad(d, 232, 150, 300, 230, 0xFF303030, nullptr, Blend::Additive, Filter::Point,
         Address::Clamp);
    return true;
}

bool DrawReferenceLines(GraphicsDevice& d)
{
    // Sets all the state it needs, so it can run before or after the quad scene.
    d.BindTarget(nullptr);
    d.SetProjection(float(kSceneWidth), float(kSceneHeight));
    d.Clear(0xFF000000);
    std::vector<Vertex> v;
    AppendLine(v, 10, 10, 100, 10, 0xFFFFFFFF);
    // Half a unit off the whole coordinate used above, which exercises how a backend rounds a line
    // to pixel rows.
    AppendLine(v, 10, 20.5f, 100, 20.5f, 0xFFFFFFFF);
    AppendLine(v, 120, 10, 120, 100, 0xFFFFFFFF);
    AppendLine(v, 10, 30, 100, 120, 0xFFFFFFFF);
    // Runs right to left at 45 degrees, mirroring the diagonal before it.
    AppendLine(v, 200, 30, 130, 100, 0xFFFFFFFF);
    AppendLine(v, 10, 150, 240, 170, 0xFFFFFFFF);
    // Steep, 10 across and 170 down, where the line before it is shallow at 230 across and 20
    // down.
    AppendLine(v, 250, 10, 240, 180, 0xFFFFFFFF);
    DrawVertices(d, v, Primitive::Lines, nullptr);
    return true;
}

Picture ReadPicture(GraphicsDevice& device)
{
    Picture p;
    p.w = device.BackBufferWidth();
    p.h = device.BackBufferHeight();
    p.px = device.ReadBackBuffer();
    // A read-back of the wrong length becomes all zeros of the stated size, so At stays within px;
    // negative sizes count as 0.
    if (p.px.size() != size_t(p.w) * size_t(p.h))
        p.px.assign(size_t(std::max(p.w, 0)) * size_t(std::max(p.h, 0)), 0);
    return p;
}

std::string SaveFailedPicture(const Picture& p, const std::string& name)
{
    std::filesystem::path dir = std::filesystem::current_path() / "failed-frames";
    std::error_code ec;
    // The error code form does not throw. If the folder is missing, the write below fails and
    // reports it.
    std::filesystem::create_directories(dir, ec);
    std::string path = (dir / (name + ".png")).string();
    // On failure the returned text is a message instead of a path, so a caller can print either as
    // it is.
    if (!WritePngRgb(path, p.w, p.h, p.px.data()))
        return "(could not write " + path + ")";
    return path;
}

int MaxChannelDifference(const Picture& a, const Picture& b, int* atX, int* atY)
{
    // Pictures of unequal size have no matching pixels to compare; atX and atY stay untouched.
    if (a.w != b.w || a.h != b.h)
        return 255;
    int worst = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            uint32_t p = a.At(x, y), q = b.At(x, y);
            // Red, green and blue are compared and alpha is ignored: 0xFF102030 against 0x00102533
            // gives 5, from green.
            for (int s : { 16, 8, 0 }) {
                int d = std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
                // The strict test keeps the first worst pixel in row order. Equal pictures never
                // enter here, so callers should initialise atX and atY.
                if (d > worst) {
                    worst = d;
                    if (atX)
                        *atX = x;
                    if (atY)
                        *atY = y;
                }
            }
        }
    return worst;
}

} // namespace testsupport
