// The software rasteriser: fill and line rules, sampling, blending, targets, loss and PNGs.
#include "support/GfxScenes.h"
#include "support/RecordingDevice.h"

#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace platform;
using testsupport::AppendLine;
using testsupport::AppendQuad;
using testsupport::DrawVertices;
using testsupport::Picture;
using testsupport::ReadPicture;
using testsupport::SaveFailedPicture;

namespace {

using Rows = std::vector<std::string>;

// The picture as text through a palette; colours not in it show as '?'.
Rows AsText(const Picture& p, const std::map<uint32_t, char>& palette)
{
    // One string per row, top row first, so a failed comparison prints both pictures in a readable
    // form.
    Rows rows;
    for (int y = 0; y < p.h; ++y) {
        std::string row;
        for (int x = 0; x < p.w; ++x) {
            auto it = palette.find(p.At(x, y));
            row += it == palette.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// Compares the back buffer with rows of palette letters. The message after << is evaluated only
// when the check fails, so a passing test saves no picture.
void ExpectPicture(SoftwareDevice& d, const Rows& expected, const std::map<uint32_t, char>& palette,
                   const std::string& name)
{
    Picture p = ReadPicture(d);
    Rows got = AsText(p, palette);
    EXPECT_EQ(got, expected) << "frame saved as " << SaveFailedPicture(p, name);
}

// Draws one quad as a batch of its own. The defaults show the whole texture with point sampling;
// the address mode is passed on with every call, so a call without one sets Clamp and does not
// keep the mode of the batch before.
void Quad(GraphicsDevice& d, float x0, float y0, float x1, float y1, uint32_t colour,
          const DeviceTexture* t = nullptr, Blend blend = Blend::Alpha,
          Filter filter = Filter::Point, Address address = Address::Clamp, float u0 = 0,
          float v0 = 0, float u1 = 1, float v1 = 1)
{
    std::vector<Vertex> v;
    AppendQuad(v, x0, y0, x1, y1, colour, u0, v0, u1, v1);
    DrawVertices(d, v, Primitive::Quads, t, blend, filter, address);
}

// Colours are 0xAARRGGBB. K, opaque black, is also what the tests expect of pixels that nothing
// has drawn on.
const uint32_t K = 0xFF000000, W = 0xFFFFFFFF, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
const std::map<uint32_t, char> kPalette = { { K, '.' }, { W, '#' }, { R, 'r' }, { G, 'g' },
                                            { B, 'b' } };

} // namespace

// Three texels cover three pixels, so pixel centres meet texel centres: the centre of column 2 is
// at 2.5, which is 0.5 into the quad and so the middle of texel 0. Linear sampling then gives its
// neighbours no weight and must return the same bytes as point sampling.
TEST(SoftwareDevice, TexturedQuadCopiesTexelsExactlyWithEitherFilter)
{
    const uint32_t texels[6] = { R, G, B, W, 0xFF123456, 0xFF654321 };
    for (Filter f : { Filter::Point, Filter::Linear }) {
        SoftwareDevice d(6, 4);
        auto t = d.CreateTexture(3, 2, texels);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Width(), 3);
        EXPECT_EQ(t->Height(), 2);
        Quad(d, 2, 1, 5, 3, W, t.get(), Blend::Alpha, f);
        Picture p = ReadPicture(d);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(p.At(2 + x, 1 + y), texels[y * 3 + x])
                    << "filter " << int(f) << " texel " << x << "," << y;
        // The pixels just left of, right of and below the quad show that it doesn't spill over its
        // edges.
        EXPECT_EQ(p.At(1, 1), K);
        EXPECT_EQ(p.At(5, 1), K);
        EXPECT_EQ(p.At(2, 3), K);
    }
}

TEST(SoftwareDevice, FillRuleCoversPixelCentresWithTopLeftEdges)
{
    // The second quad spans 4.5 to 6.5 in x. The centres of columns 4 and 5 lie at 4.5 and 5.5 and
    // are covered; that of column 6 lies on the right edge, 6.5, and is not.
    SoftwareDevice d(7, 5);
    Quad(d, 1, 1, 4, 3, W);                    // whole pixels: columns 1-3, rows 1-2
    Quad(d, 4.5f, 0.5f, 6.5f, 2.5f, R);         // centres on the left/top edges are in
    ExpectPicture(d,
                  { "....rr.",
                    ".###rr.",
                    ".###...",
                    ".......",
                    "......." },
                  kPalette, "fill-rule");
}

TEST(SoftwareDevice, SharedEdgesAreDrawnOnceInEitherWinding)
{
    // The shared edge runs through the centre of column 2, where both quads could claim the pixel
    // or neither. A gap would stay black, so one check for 0x40 in each channel finds both
    // mistakes.
    SoftwareDevice d(6, 4);
    // Two quads meeting at x = 2.5, additive: a pixel hit twice would read 0x80.
    Quad(d, 0, 0, 2.5f, 4, 0xFF404040, nullptr, Blend::Additive);
    std::vector<Vertex> v;
    AppendQuad(v, 2.5f, 0, 6, 4, 0xFF404040);
    std::swap(v[1], v[3]);   // the other winding: no culling
    DrawVertices(d, v, Primitive::Quads, nullptr, Blend::Additive);
    Picture p = ReadPicture(d);
    for (uint32_t px : p.px)
        EXPECT_EQ(px, 0xFF404040u);
}

// Draws the same batches on two devices, one with the rectangle path switched off, and asks for
// identical pixels. The quads are stretched, turned round and repeated, so that the edge and texel
// arithmetic of the two paths must agree in rounding too.
TEST(SoftwareDevice, RectanglePathDrawsWhatTheTrianglesDraw)
{
    std::vector<uint32_t> texels(7 * 5);
    // The product wraps at 32 bits and scatters the colours. Four texels in five get an alpha of
    // at least 0x80; every fifth keeps what the product gives, and texel 0 is fully transparent.
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = uint32_t(i * 0x9E3779B9u) | (i % 5 == 0 ? 0 : 0x80000000u);
    auto draw = [&](SoftwareDevice& d) {
        auto t = d.CreateTexture(7, 5, texels.data());
        // 64 by 48 units over 160 by 120 pixels is 2.5 pixels a unit: the first quad's left edge
        // at 1.3 falls on pixel 3.25.
        d.SetProjection(64, 48);   // scaled, so edges and texels fall between pixels
        std::vector<Vertex> v;
        AppendQuad(v, 1.3f, 2.7f, 30.6f, 20.2f, 0xFFFFFFFF);                  // stretched
        // Both x and u run backwards here, so u still grows from left to right on the screen while
        // the corners go round the other way.
        AppendQuad(v, 40, 3, 20, 30, 0xC080FF40, 1, 0, 0, 1);                 // mirrored
        AppendQuad(v, 33.25f, 25.5f, 60.75f, 47.5f, 0xFFFFFFFF, -1, -1, 2, 2);  // repeated
        std::vector<Vertex> flipped;   // the other corner order round the rectangle
        AppendQuad(flipped, 2, 30, 18, 46, 0xFFFFFFFF, 0.1f, 0.2f, 0.9f, 0.7f);
        // Exchanging the second and fourth corners keeps the rectangle and reverses the order in
        // which its corners are visited.
        std::swap(flipped[1], flipped[3]);
        v.insert(v.end(), flipped.begin(), flipped.end());
        // The four combinations are drawn over each other, so the later ones also blend with what
        // the earlier ones left.
        for (Filter f : { Filter::Point, Filter::Linear })
            for (Address a : { Address::Wrap, Address::Clamp })
                DrawVertices(d, v, Primitive::Quads, t.get(), Blend::Alpha, f, a);
        std::vector<Vertex> plain;
        AppendQuad(plain, 0.5f, 0.5f, 63.5f, 10.5f, 0x80FF0000);
        DrawVertices(d, plain, Primitive::Quads, nullptr, Blend::Additive);
    };
    SoftwareDevice fast(160, 120), slow(160, 120);
    // Has to come before the drawing: with the path left on, the test would compare it with
    // itself.
    slow.UseRectanglePath(false);
    draw(fast);
    draw(slow);
    Picture a = ReadPicture(fast), b = ReadPicture(slow);
    int differing = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        differing += a.px[i] != b.px[i];
    int x = 0, y = 0;
    // The largest difference and its place only serve the message. The check itself allows no
    // differing pixel, not even by one step.
    int worst = testsupport::MaxChannelDifference(a, b, &x, &y);
    EXPECT_EQ(differing, 0) << "worst " << worst << " at " << x << "," << y << "; "
                            << SaveFailedPicture(a, "rect-path") << " "
                            << SaveFailedPicture(b, "triangle-path");
}

TEST(SoftwareDevice, RectanglePathDrawsWhatTheTrianglesDrawAtTextureScale)
{
    // Quads at one texel a pixel, on whole pixels and between them in x, in y or both, with
    // every blend, tinted or not, from a texture with see-through texels, an opaque one and a
    // render target: the cases where the rectangle path reads one texel or two instead of four
    // and copies rows outright.
    std::vector<uint32_t> mixed(24 * 16), opaque(24 * 16);
    for (size_t i = 0; i < mixed.size(); ++i) {
        const uint32_t rgb = uint32_t(i * 0x9E3779B9u) & 0xFFFFFFu;
        // Mixes three kinds of alpha: 0 at every seventh texel, 255 at the other multiples of
        // three, and varying values elsewhere. For example, texel 14 gets 0, texel 3 gets 255 and
        // texel 5 gets 5 * 37 = 185.
        mixed[i] = rgb | (i % 7 == 0 ? 0u : i % 3 == 0 ? 0xFF000000u : uint32_t(i * 37 % 256) << 24);
        opaque[i] = rgb | 0xFF000000u;
    }
    auto draw = [&](SoftwareDevice& d) {
        auto a = d.CreateTexture(24, 16, mixed.data());
        auto b = d.CreateTexture(24, 16, opaque.data());
        auto target = d.CreateRenderTarget(24, 16);
        // The target gets its picture first and is unbound before the loops sample it as a
        // texture. A failed ASSERT here leaves only the lambda; the test goes on to the
        // comparison.
        ASSERT_TRUE(d.BindTarget(target.get()));
        d.Clear(0xFF336699);
        Quad(d, 0, 0, 24, 16, W, a.get(), Blend::Alpha, Filter::Point);
        ASSERT_TRUE(d.BindTarget(nullptr));
        d.Clear(0xFF204060);
        const struct {
            float dx, dy;
        } offsets[] = { { 0, 0 }, { 0.5f, 0 }, { 0, 0.25f }, { 0.75f, 0.5f } };
        const uint32_t colours[] = { W, 0xFFC08040, 0x80FFFFFF };
        const DeviceTexture* textures[] = { a.get(), b.get(), target.get() };
        // Walks the quads over the surface. Sixteen places fit in a row, x = 0 to 195, and the 108
        // combinations take seven rows, so the last column ends at 219.75 and the last row at
        // 70.5, inside 240 by 180.
        float x = 0, y = 0;
        for (Blend blend : { Blend::Alpha, Blend::Additive, Blend::InvSrcColour })
            for (const auto& off : offsets)
                for (uint32_t colour : colours)
                    for (const DeviceTexture* t : textures) {
                        // Both filters draw at the same place, so the linear quad is blended over
                        // the point-sampled one.
                        for (Filter f : { Filter::Point, Filter::Linear })
                            Quad(d, x + off.dx, y + off.dy, x + off.dx + 24, y + off.dy + 16, colour, t, blend, f,
                                 Address::Wrap);
                        x += 13;   // overlapping, so every blend lands on something drawn
                        if (x > 200) {
                            x = 0;
                            y += 9;
                        }
                    }
        // Moved by whole texels through a repeating texture, and an untextured fill.
        Quad(d, 3, 150, 51, 166, W, b.get(), Blend::Alpha, Filter::Linear, Address::Wrap, 0.5f, 0, 2.5f, 1);
        Quad(d, 60, 150, 90, 170, 0xFF10E0A0, nullptr, Blend::Alpha);
        // Partly over the opaque fill before it and partly over the cleared ground, so the
        // translucent fill blends with two different colours.
        Quad(d, 70, 155, 100, 175, 0x9010E0A0, nullptr, Blend::Alpha);
    };
    SoftwareDevice fast(240, 180), slow(240, 180);
    slow.UseRectanglePath(false);
    draw(fast);
    draw(slow);
    Picture a = ReadPicture(fast), b = ReadPicture(slow);
    int differing = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        differing += a.px[i] != b.px[i];
    int x = 0, y = 0;
    int worst = testsupport::MaxChannelDifference(a, b, &x, &y);
    EXPECT_EQ(differing, 0) << "worst " << worst << " at " << x << "," << y << "; "
                            << SaveFailedPicture(a, "rect-path-1to1") << " "
                            << SaveFailedPicture(b, "triangle-path-1to1");
}

// Each case clears to dst, draws src over it and reads one pixel. In red, where src is 0xFF with
// alpha 0x80 and dst is 0x20, Alpha gives (255 * 128 + 32 * 127) / 255 = 144, or 0x90.
// InvSrcColour gives 128 + 32 * (1 - 255 / 255) = 128, or 0x80. Additive gives 128 + 32 = 160, or
// 0xA0.
TEST(SoftwareDevice, BlendsAndAlphaDiscard)
{
    struct Case {
        const char* name;
        uint32_t dst, src;
        Blend blend;
        uint32_t expected;
    };
    const Case cases[] = {
        { "alpha", 0xFF204060, 0x80FF8040, Blend::Alpha, 0xFF906050 },
        { "inverse source colour", 0xFF204060, 0x80FF8040, Blend::InvSrcColour, 0xFF806068 },
        { "additive", 0xFF204060, 0x80FF8040, Blend::Additive, 0xFFA08080 },
        { "additive saturates", 0xFFF0F0F0, 0xFF808080, Blend::Additive, 0xFFFFFFFF },
        { "additive saturates one channel", 0xFFF01000, 0xFF808080, Blend::Additive, 0xFFFF9080 },
        { "alpha over white", 0xFFFFFFFF, 0x40000000, Blend::Alpha, 0xFFBFBFBF },
        { "opaque alpha", 0xFF204060, 0xFF336699, Blend::Alpha, 0xFF336699 },
        // Alpha 0 is dropped before blending, whatever the blend would have done.
        { "alpha 0 inverse colour", 0xFF204060, 0x00FFFFFF, Blend::InvSrcColour, 0xFF204060 },
        { "alpha 0 alpha", 0xFF204060, 0x00FFFFFF, Blend::Alpha, 0xFF204060 },
        { "alpha 1 is kept", 0xFF204060, 0x01FFFFFF, Blend::InvSrcColour, 0xFF010101 },
    };
    for (const Case& c : cases) {
        // A new device for each case, so no state or pixel carries over from the one before.
        SoftwareDevice d(2, 2);
        d.Clear(c.dst);
        Quad(d, 0, 0, 2, 2, c.src, nullptr, c.blend);
        EXPECT_EQ(ReadPicture(d).At(1, 1), c.expected) << c.name;
    }
}

TEST(SoftwareDevice, TextureIsModulatedByVertexColourAndAlphaZeroTexelsDiscarded)
{
    const uint32_t texels[2] = { 0xFFFF8040, 0x00FFFFFF };
    SoftwareDevice d(2, 1);
    d.Clear(0xFF112233);
    auto t = d.CreateTexture(2, 1, texels);
    Quad(d, 0, 0, 2, 1, 0xFF808080, t.get(), Blend::InvSrcColour);
    Picture p = ReadPicture(d);
    // 0xFFFF8040 x 0x808080 = 0x804020, then over 0x112233 with one minus source colour.
    EXPECT_EQ(p.At(0, 0), 0xFF88594Du);
    // The tint is opaque, so the product keeps the texel's alpha of 0 and the pixel is dropped.
    // Blended instead, the tinted white would have darkened red from 0x11 to 0x08.
    EXPECT_EQ(p.At(1, 0), 0xFF112233u);
}

TEST(SoftwareDevice, AddressModesWrapClampAndKeep)
{
    const uint32_t texels[2] = { R, B };
    struct Step {
        Address address;
        float u0, u1;
        const char* row;
    };
    // Keep carries the previous batch's mode; a reset makes it wrap again.
    const Step steps[] = {
        { Address::Wrap, 0, 2, "rrbbrrbb" },
        { Address::Clamp, -1, 3, "rrrbbbbb" },
        { Address::Keep, -1, 3, "rrrbbbbb" },
        { Address::Wrap, -1, 3, "rbrbrbrb" },
        { Address::Keep, -1, 3, "rbrbrbrb" },
    };
    // One device serves all steps, because Keep has a meaning only after an earlier batch on the
    // same device. The order of the steps matters for the same reason.
    SoftwareDevice d(8, 1);
    auto t = d.CreateTexture(2, 1, texels);
    for (const Step& s : steps) {
        Quad(d, 0, 0, 8, 1, W, t.get(), Blend::Alpha, Filter::Point, s.address, s.u0, 0, s.u1, 1);
        // From u = -1 to 3 over 8 pixels the centres lie at -0.75, -0.25, 0.25, 0.75 and so on,
        // which is texel -2, -1, 0, 1. Clamp turns these into 0, 0, 0, 1, hence "rrrb"; Wrap into
        // 0, 1, 0, 1, hence "rbrb".
        EXPECT_EQ(AsText(ReadPicture(d), kPalette)[0], s.row) << "address " << int(s.address);
    }
    // Sets Clamp just before the reset. The last step above left Wrap behind, and with that still
    // set the final check would pass even if the reset changed nothing.
    Quad(d, 0, 0, 8, 1, W, t.get(), Blend::Alpha, Filter::Point, Address::Clamp, -1, 0, 3, 1);
    ASSERT_TRUE(d.Reset(8, 1));
    Quad(d, 0, 0, 8, 1, W, t.get(), Blend::Alpha, Filter::Point, Address::Keep, -1, 0, 3, 1);
    EXPECT_EQ(AsText(ReadPicture(d), kPalette)[0], "rbrbrbrb");
}

TEST(SoftwareDevice, LinearFilterBlendsNeighbours)
{
    const uint32_t texels[2] = { K, W };
    SoftwareDevice d(4, 1);
    auto t = d.CreateTexture(2, 1, texels);
    // Doubled: centres sample at 1/4 and 3/4 between the texels, clamped at the ends.
    Quad(d, 0, 0, 4, 1, W, t.get(), Blend::Alpha, Filter::Linear, Address::Clamp);
    Picture p = ReadPicture(d);
    EXPECT_EQ(p.At(0, 0), K);
    // The centre of pixel 1 is at 1.5 / 4 * 2 = 0.75 texels, a quarter of the way from the middle
    // of texel 0 to that of texel 1: 255 / 4 rounds to 0x40. Pixel 0 lies before the middle of
    // texel 0, where Clamp gives black on both sides.
    EXPECT_EQ(p.At(1, 0), 0xFF404040u);
    EXPECT_EQ(p.At(2, 0), 0xFFBFBFBFu);
    EXPECT_EQ(p.At(3, 0), W);
}

// A line leaves out the pixel at its right or lower end, whichever vertex comes first. If the last
// vertex were left out instead, the horizontal line would cover columns 1 to 5 forward but 2 to 6
// backward.
TEST(SoftwareDevice, LinesFollowTheCentreRuleInEitherDirection)
{
    std::vector<Vertex> v;
    AppendLine(v, 1, 1, 6, 1, W);      // horizontal: columns 1-5
    AppendLine(v, 7, 0, 7, 4, R);      // vertical: rows 0-3
    AppendLine(v, 0, 3, 4, 7, G);      // diagonal
    const Rows expected = { ".......r",
                            ".#####.r",
                            ".......r",
                            "g......r",
                            ".g......",
                            "..g.....",
                            "...g....",
                            "........" };
    SoftwareDevice forward(8, 8);
    DrawVertices(forward, v, Primitive::Lines, nullptr);
    ExpectPicture(forward, expected, kPalette, "lines-forward");
    // Two vertices make a line, so exchanging each pair reverses every line and leaves their order
    // in the batch alone.
    for (size_t i = 0; i < v.size(); i += 2)
        std::swap(v[i], v[i + 1]);
    SoftwareDevice backward(8, 8);
    DrawVertices(backward, v, Primitive::Lines, nullptr);
    ExpectPicture(backward, expected, kPalette, "lines-backward");
}

TEST(SoftwareDevice, ProjectionScalesLogicalSpaceOverTheSurface)
{
    // Four logical units over eight pixels make two pixels a unit, so the quad from 1 to 2 covers
    // pixels 2 and 3 both ways.
    SoftwareDevice d(8, 8);
    d.SetProjection(4, 4);
    Quad(d, 1, 1, 2, 2, W);
    ExpectPicture(d,
                  { "........",
                    "........",
                    "..##....",
                    "..##....",
                    "........",
                    "........",
                    "........",
                    "........" },
                  kPalette, "projection");
}

TEST(SoftwareDevice, RenderTargetRowZeroIsTopAndSamplesOpaque)
{
    SoftwareDevice d(4, 4);
    auto target = d.CreateRenderTarget(4, 4);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->IsRenderTarget());
    ASSERT_TRUE(d.BindTarget(target.get()));
    d.SetProjection(4, 4);
    d.Clear(0x00000000);   // alpha 0 here must not make the target transparent later
    // The quads leave column 0 with only the clear, and red above blue shows which way up the
    // target is sampled.
    Quad(d, 1, 0, 4, 2, R);
    Quad(d, 1, 2, 4, 4, B);
    ASSERT_TRUE(d.BindTarget(nullptr));
    // White ground tells the two outcomes apart: if the target's alpha of 0 counted when sampled,
    // column 0 would show '#' instead of '.'.
    d.Clear(W);
    EXPECT_EQ(ReadPicture(d).At(0, 0), W);   // target drawing never touched the back buffer
    Quad(d, 0, 0, 4, 4, W, target.get());
    ExpectPicture(d, { ".rrr", ".rrr", ".bbb", ".bbb" }, kPalette, "target-orientation");
}

TEST(SoftwareDevice, RejectsBadSizesAndForeignTargets)
{
    SoftwareDevice d(4, 4);
    EXPECT_FALSE(d.CreateTexture(0, 4, nullptr));
    // One texel over the limit in a single direction is enough for a refusal.
    EXPECT_FALSE(d.CreateTexture(SoftwareDevice::kMaxTextureSize + 1, 1, nullptr));
    EXPECT_FALSE(d.CreateRenderTarget(4, -1));
    auto tex = d.CreateTexture(2, 2, nullptr);
    EXPECT_FALSE(d.BindTarget(tex.get()));   // a plain texture is no target
    SoftwareDevice other(4, 4);
    auto foreign = other.CreateRenderTarget(4, 4);
    // The right class and size, but made by another device: a target can be bound only on the
    // device that created it.
    EXPECT_FALSE(d.BindTarget(foreign.get()));
    // Made by no SoftwareDevice at all, so the device has to recognise its own targets before it
    // uses one as such.
    testsupport::FakeTexture fake(4, 4, true);
    EXPECT_FALSE(d.BindTarget(&fake));
}

TEST(SoftwareDevice, DestroyingTheBoundTargetLeavesTheBackBufferBound)
{
    SoftwareDevice d(2, 2);
    {
        auto target = d.CreateRenderTarget(2, 2);
        // The target is destroyed at the end of this block while still bound. The clear that
        // follows must reach the back buffer and not the freed target.
        ASSERT_TRUE(d.BindTarget(target.get()));
    }
    d.Clear(W);
    EXPECT_EQ(ReadPicture(d).At(0, 0), W);
}

TEST(SoftwareDevice, BatchStopsAtTheVertexLimitAndBadVerticesDrawNothing)
{
    SoftwareDevice d(64, 64);
    std::vector<Vertex> v;
    // One-pixel quads, 64 to a row. With 1001 of them the batch has 4004 vertices.
    for (int i = 0; i < 1001; ++i)
        AppendQuad(v, float(i % 64), float(i / 64), float(i % 64 + 1), float(i / 64 + 1), W);
    DrawVertices(d, v, Primitive::Quads, nullptr);
    Picture p = ReadPicture(d);
    // The last quad drawn is number 999, at column 39 of row 15, which brings the batch to 4000
    // vertices. Number 1000, at column 40, is left out.
    EXPECT_EQ(p.At(999 % 64, 999 / 64), W);
    EXPECT_EQ(p.At(1000 % 64, 1000 / 64), K);

    SoftwareDevice e(4, 4);
    // The NaN quad goes first, while the surface is still black; after the huge quad below it
    // could no longer be seen whether it had drawn anything.
    Quad(e, std::nanf(""), 0, 4, 4, W);
    EXPECT_EQ(ReadPicture(e).At(1, 1), K);
    Quad(e, -1e30f, -1e30f, 1e30f, 1e30f, W);   // huge but finite: clipped, fills the picture
    EXPECT_EQ(ReadPicture(e).At(3, 3), W);
}

// The texture is gone when the cursor is read, so the pixels must come from the device's own copy.
TEST(SoftwareDevice, CursorImageIsCopiedAndDroppedByReset)
{
    SoftwareDevice d(4, 4);
    const uint32_t texels[4] = { R, G, B, W };
    {
        auto t = d.CreateTexture(2, 2, texels);
        d.SetCursorImage(t.get(), 1, 0);
    }
    EXPECT_EQ(d.CursorWidth(), 2);
    EXPECT_EQ(d.CursorHotX(), 1);
    EXPECT_EQ(d.CursorPixels(), std::vector<uint32_t>(texels, texels + 4));
    ASSERT_TRUE(d.Reset(4, 4));
    // A width of 0 and no pixels stand for having no cursor image, the state after a reset even at
    // an unchanged size.
    EXPECT_EQ(d.CursorWidth(), 0);
    EXPECT_TRUE(d.CursorPixels().empty());
}

TEST(SoftwareDevice, LostDeviceIgnoresDrawingAndResetKillsOldTargets)
{
    SoftwareDevice d(4, 4);
    auto target = d.CreateRenderTarget(4, 4);
    auto tex = d.CreateTexture(1, 1, &W);
    // Only arranges the loss; the Present that follows discovers it. The count of 0 makes the
    // first state test already answer Resettable.
    d.SimulateLoss(0);
    EXPECT_EQ(d.Present(), PresentResult::Lost);
    d.Clear(W);
    Quad(d, 0, 0, 4, 4, W);
    // Reading works on a lost device and shows the old black picture: neither the clear nor the
    // quad had an effect.
    EXPECT_EQ(ReadPicture(d).At(0, 0), K);
    ASSERT_EQ(d.TestState(), DeviceState::Resettable);
    // A new size as well, so that the reset has to replace the back buffer and not just end the
    // loss.
    ASSERT_TRUE(d.Reset(8, 6));
    EXPECT_EQ(d.BackBufferWidth(), 8);
    EXPECT_EQ(d.BackBufferHeight(), 6);
    EXPECT_FALSE(d.BindTarget(target.get()));
    Quad(d, 0, 0, 8, 6, W, target.get());   // samples a dead target: skipped
    EXPECT_EQ(ReadPicture(d).At(0, 0), K);
    Quad(d, 0, 0, 8, 6, W, tex.get());      // plain textures survive
    EXPECT_EQ(ReadPicture(d).At(0, 0), W);
    // Only targets from before the reset are dead; one made afterwards binds as usual.
    auto fresh = d.CreateRenderTarget(4, 4);
    EXPECT_TRUE(d.BindTarget(fresh.get()));
    EXPECT_EQ(d.Present(), PresentResult::Ok);
    // Present was called twice, but the call that returned Lost doesn't count as a frame.
    EXPECT_EQ(d.FramesPresented(), 1u);
}

// The recording device must follow the same loss rules, or engine tests would prove nothing.
class DeviceLoss : public testing::TestWithParam<const char*> {
protected:
    // Builds the device named by the test parameter; any name but "software" gives the recording
    // one. The parameter is a const char*, so it is turned into a std::string to compare the text
    // and not the addresses.
    std::unique_ptr<HeadlessGraphicsDevice> Make()
    {
        if (std::string(GetParam()) == "software")
            return CreateSoftwareDevice(16, 16);
        return std::make_unique<testsupport::RecordingDevice>(16, 16);
    }
};

TEST_P(DeviceLoss, LostForNTestsThenResettableAndAFailedResetCanBeRetried)
{
    auto d = Make();
    EXPECT_EQ(d->TestState(), DeviceState::Usable);
    EXPECT_EQ(d->Present(), PresentResult::Ok);
    // The number is how many state tests answer Lost once a present has found the loss. Presents
    // and a reset tried too early don't use it up: the two tests on either side of the failed
    // Reset return Lost and the third returns Resettable.
    d->SimulateLoss(2);
    EXPECT_EQ(d->TestState(), DeviceState::Usable);   // lost only once a present finds out
    EXPECT_EQ(d->Present(), PresentResult::Lost);
    EXPECT_EQ(d->Present(), PresentResult::Lost);
    EXPECT_EQ(d->TestState(), DeviceState::Lost);
    EXPECT_FALSE(d->Reset(16, 16));                  // too early
    EXPECT_EQ(d->TestState(), DeviceState::Lost);
    EXPECT_EQ(d->TestState(), DeviceState::Resettable);
    // Applies to one reset only. The failure leaves the device Resettable, so the caller may
    // simply try again, here with another size.
    d->FailNextReset();
    EXPECT_FALSE(d->Reset(16, 16));
    EXPECT_EQ(d->TestState(), DeviceState::Resettable);
    EXPECT_TRUE(d->Reset(32, 24));
    EXPECT_EQ(d->TestState(), DeviceState::Usable);
    EXPECT_EQ(d->BackBufferWidth(), 32);
    EXPECT_EQ(d->Present(), PresentResult::Ok);
}

TEST_P(DeviceLoss, TargetsFromBeforeAResetCannotBeBound)
{
    auto d = Make();
    auto old = d->CreateRenderTarget(8, 8);
    ASSERT_TRUE(d->BindTarget(old.get()));
    // No loss comes before this: the reset alone makes the old target unusable, although it was
    // bound at the time.
    ASSERT_TRUE(d->Reset(16, 16));
    EXPECT_FALSE(d->BindTarget(old.get()));
    // Freed before the next one is made, so the new target may get the same address. It must bind
    // all the same, whatever the device remembers about the old one.
    old.reset();
    auto fresh = d->CreateRenderTarget(8, 8);
    EXPECT_TRUE(d->BindTarget(fresh.get()));
}

// Runs every DeviceLoss test once for each name, which Make turns into a device.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceLoss, testing::Values("software", "recording"));

// Two devices draw the same scene and must agree on every pixel and on every byte of the saved
// file, so saved pictures can be compared as files.
TEST(SoftwareDevice, ReferenceSceneGivesTheSameBytesAndPngEveryTime)
{
    SoftwareDevice a(testsupport::kSceneWidth, testsupport::kSceneHeight);
    SoftwareDevice b(testsupport::kSceneWidth, testsupport::kSceneHeight);
    ASSERT_TRUE(testsupport::DrawReferenceQuads(a));
    ASSERT_TRUE(testsupport::DrawReferenceQuads(b));
    Picture pa = ReadPicture(a);
    EXPECT_EQ(pa.px, ReadPicture(b).px);

    // Chosen pixels: point texels, the composed target's halves, the alpha-0 texel left alone.
    EXPECT_EQ(pa.At(8, 8), 0xFFFF0000u);
    // The texture starts at (8, 8) with eight pixels to a texel, so (39 - 8) / 8 = 3 makes this
    // texel (3, 3).
    EXPECT_EQ(pa.At(39, 39), 0xFF2040A0u);
    EXPECT_EQ(pa.At(8 + 2 * 8 + 3, 8 + 8 + 3), 0xFF283C50u);   // texel (2, 1) has alpha 0
    EXPECT_EQ(pa.At(170, 50), 0xFFFF0000u);
    EXPECT_EQ(pa.At(170, 110), 0xFF00FF00u);
    EXPECT_EQ(pa.At(230, 50), 0xFFFF0000u);
    EXPECT_EQ(pa.At(226, 82), 0xFFFFFFFFu);   // texel (3, 0) of the texture inside the target
    EXPECT_EQ(pa.At(220, 90), 0xFF102030u);   // its alpha-0 texel shows the target's clear

    ASSERT_TRUE(a.SaveBackBufferPng("reference-a.png"));
    ASSERT_TRUE(b.SaveBackBufferPng("reference-b.png"));
    auto bytes = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators copy the raw bytes; reading with >> would skip those that look
        // like white space.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string png = bytes("reference-a.png");
    // Stops the test before bytes up to index 23 are read from a file that is too short.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // IHDR width and height, big-endian.
    EXPECT_EQ((unsigned char)png[18] << 8 | (unsigned char)png[19], testsupport::kSceneWidth);
    // Eight signature bytes, a four-byte length and the chunk name put the width at bytes 16 to 19
    // and the height at 20 to 23. The two low bytes are enough for sizes below 65536. The casts
    // keep bytes from 0x80 up from turning negative where char is signed.
    EXPECT_EQ((unsigned char)png[22] << 8 | (unsigned char)png[23], testsupport::kSceneHeight);
    EXPECT_EQ(png, bytes("reference-b.png"));
    EXPECT_FALSE(a.SaveBackBufferPng("no-such-folder/x.png"));
}

TEST(SoftwareDevice, PngFilesReadBackAsTheirPixels)
{
    // A small odd-sized picture, and noise big enough to take several image-data chunks.
    for (const auto& [w, h] : { std::pair { 37, 23 }, std::pair { 1024, 768 }, std::pair { 1, 1 } }) {
        std::vector<uint32_t> px(size_t(w) * size_t(h));
        uint32_t seed = 12345;
        for (size_t i = 0; i < px.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Runs of five noise pixels alternate with ten from a repeating ramp, so the data
            // holds parts that compress badly and parts that compress well. Alpha is set to 255,
            // since the file stores only red, green and blue.
            px[i] = (i / 5 % 3 == 0 ? seed >> 8 : uint32_t(i % 97) * 0x010203u) | 0xFF000000u;
        }
        const std::string path = "png-round-trip.png";
        ASSERT_TRUE(WritePngRgb(path, w, h, px.data())) << w << "x" << h;
        int bw = 0, bh = 0, channels = 0;
        // The last argument asks for three bytes a pixel whatever the file holds, which the
        // comparison below counts on.
        unsigned char* rgb = stbi_load(path.c_str(), &bw, &bh, &channels, 3);
        ASSERT_NE(rgb, nullptr) << w << "x" << h;
        EXPECT_EQ(bw, w);
        EXPECT_EQ(bh, h);
        size_t wrong = 0;
        // The size checks above don't stop the test, so the loop tests the size again; with a
        // smaller picture it would read past the end of rgb.
        for (size_t i = 0; bw == w && bh == h && i < px.size(); ++i)
            wrong += rgb[i * 3] != ((px[i] >> 16) & 0xFF) || rgb[i * 3 + 1] != ((px[i] >> 8) & 0xFF)
                || rgb[i * 3 + 2] != (px[i] & 0xFF);
        stbi_image_free(rgb);
        EXPECT_EQ(wrong, 0u) << w << "x" << h;
        std::remove(path.c_str());
    }
    // PNG has no pictures of width 0, so the writer must refuse this one and return false.
    EXPECT_FALSE(WritePngRgb("png-round-trip.png", 0, 4, nullptr));
}

TEST(SoftwareDevice, InstallsItselfAsTheBackendsGraphicsService)
{
    // Leaves an old error behind, so that the empty text checked below proves that installing
    // clears it.
    SetGraphicsDeviceError("stale");
    SoftwareDevice* d = InstallSoftwareDevice(320, 200, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(platform::Get().graphics, d);
    EXPECT_EQ(d->BackBufferWidth(), 320);
    EXPECT_EQ(GraphicsDeviceError(), "");
    // Kept past the uninstall on purpose, in the order in which a shutdown may release things.
    auto survivor = d->CreateTexture(2, 2, nullptr);
    UninstallSoftwareDevice();
    EXPECT_EQ(platform::Get().graphics, nullptr);
    survivor.reset();   // a texture released after its device is harmless
}
