/*
 * A graphics device that draws quads and lines on the CPU into 32-bit pixel arrays, either the
 * back buffer or a bound render target. Draw checks the batch's texture, then gives each quad to a
 * fast path for upright rectangles or, failing that, to two triangles; corners are snapped to
 * 1/256 pixel, and texels are sampled, multiplied by the vertex colour and blended. The paths
 * share their rounding so that they agree on every pixel. Device loss is acted out: SimulateLoss
 * arms it, Present reports it, TestState counts it down and Reset ends it and makes older render
 * targets unusable.
 */
#include "platform/SoftwareDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace platform {

// Owned jointly by the device and its textures, so it outlives whichever goes first and a texture
// can still ask whether its device exists. Reset raises the generation, which is how old render
// targets are recognised.
struct SoftwareDevice::Shared {
    std::mutex mutex;
    SoftwareDevice* device = nullptr;   // null once the device is gone
    std::atomic<uint32_t> generation { 0 };
};

// Pixels are 0xAARRGGBB, row by row, and start as opaque black. The generation is noted at
// creation and compared later by Alive.
class SoftwareDevice::SoftTexture final : public DeviceTexture {
public:
    SoftTexture(std::shared_ptr<Shared> shared, int w, int h, bool target)
        : DeviceTexture(w, h, target), mShared(std::move(shared)),
          mGeneration(mShared->generation.load()), mPixels(size_t(w) * size_t(h), 0xFF000000u)
    {
    }
    ~SoftTexture() override
    {
        // A target destroyed while bound leaves the back buffer bound, not a dangling pointer.
        std::lock_guard<std::mutex> lock(mShared->mutex);
        if (mShared->device && mShared->device->mTarget == this)
            mShared->device->mTarget = nullptr;
    }
    // Reset ends render targets only; ordinary textures remain usable after it.
    bool Alive() const
    {
        return !IsRenderTarget() || mGeneration == mShared->generation.load();
    }
    // Each device has its own Shared, so comparing the pointer tells this device's textures from
    // another's.
    bool OwnedBy(const Shared* s) const { return mShared.get() == s; }

    std::shared_ptr<Shared> mShared;
    uint32_t mGeneration;
    std::vector<uint32_t> mPixels;
};

namespace {

constexpr double kInv255 = 1.0 / 255.0;
constexpr int64_t kSub = 256;   // sub-pixel steps
// This bound keeps Edge within int64_t: 1e6 pixels are 2.56e8 steps, two corners differ by at most
// 5.12e8, and a product of two differences stays near 2.6e17.
constexpr double kCoordLimit = 1.0e6;

// Turns pixels into whole 1/256 steps: 10.5 becomes 2688. Infinite and NaN input comes back as
// NaN, which SnapVertex takes as the sign to drop the vertex.
double Snap(double v)
{
    if (!std::isfinite(v))
        return std::nan("");
    v = std::clamp(v, -kCoordLimit, kCoordLimit);
    return std::nearbyint(v * kSub);
}

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFFu; }

uint32_t ToByte(double v)
{
    // Written as a negation so that NaN also ends up as 0.
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return uint32_t(v * 255.0 + 0.5);
}

// A texture coordinate in texels, rounded to 1/65536 texel first, so that computations of the
// same point that differ in the last bits (two triangles, the rectangle path) agree.
inline int64_t TexelFixed(double t, int n)
{
    // For u = 0.25 over 8 texels the result is 131072, or 2 texels. PointIndex gives texel 2;
    // LinearFixed gives 384, which is texel 1 with weight 128, halfway between texels 1 and 2. The
    // clamp matters because converting a double too large for int64_t is undefined.
    double x = std::clamp(t * n * 65536.0 + 0.5, -1.0e15, 1.0e15);
    int64_t i = int64_t(x);
    // The cast cuts towards zero, so a negative fraction lands too high and one is taken off:
    // -0.25 gives 0, then -1.
    return i - (double(i) > x);
}
// Point sampling: the texel the coordinate is in.
inline int64_t PointIndex(int64_t q) { return q >> 16; }
// Linear sampling: the coordinate minus half a texel, in 1/256 texel (ties up); the texel
// index is f >> 8 and the weight of the next texel f & 255.
inline int64_t LinearFixed(int64_t q) { return (q - 32768 + 128) >> 8; }


double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Sizes below 1 are raised to 1, so the back buffer is never empty. The projection starts at one
// unit to a pixel.
SoftwareDevice::SoftwareDevice(int backBufferWidth, int backBufferHeight)
    : mShared(std::make_shared<Shared>())
{
    mShared->device = this;
    mBack.w = std::max(1, backBufferWidth);
    mBack.h = std::max(1, backBufferHeight);
    mBack.px.assign(size_t(mBack.w) * size_t(mBack.h), 0xFF000000u);
    mProjW = float(mBack.w);
    mProjH = float(mBack.h);
}

SoftwareDevice::~SoftwareDevice()
{
    // Clearing the pointer under the lock makes a texture destroyed later leave mTarget alone.
    std::lock_guard<std::mutex> lock(mShared->mutex);
    mShared->device = nullptr;
}

// Returns null for a size outside 1 to kMaxTextureSize. Given pixels must number width * height
// and are copied; without them the texture starts transparent, not in the constructor's opaque
// black.
std::unique_ptr<DeviceTexture> SoftwareDevice::CreateTexture(int width, int height,
                                                             const uint32_t* argb)
{
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize)
        return nullptr;
    auto t = std::make_unique<SoftTexture>(mShared, width, height, false);
    if (argb)
        std::copy(argb, argb + t->mPixels.size(), t->mPixels.begin());
    else
        std::fill(t->mPixels.begin(), t->mPixels.end(), 0u);
    return t;
}

std::unique_ptr<DeviceTexture> SoftwareDevice::CreateRenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize)
        return nullptr;
    return std::make_unique<SoftTexture>(mShared, width, height, true);
}

// Gives null for a null pointer, another class of texture, another device's texture, or a render
// target from before the last Reset. Drawing, binding, reading and the cursor all go through this
// test.
const SoftwareDevice::SoftTexture* SoftwareDevice::Usable(const DeviceTexture* t) const
{
    auto* s = dynamic_cast<const SoftTexture*>(t);
    if (!s || !s->OwnedBy(mShared.get()) || !s->Alive())
        return nullptr;
    return s;
}

// Null selects the back buffer. A refused target leaves the current binding in place.
bool SoftwareDevice::BindTarget(const DeviceTexture* target)
{
    if (!target) {
        mTarget = nullptr;
        return true;
    }
    const SoftTexture* t = Usable(target);
    if (!t || !t->IsRenderTarget())
        return false;
    mTarget = t;
    return true;
}

// Takes effect when drawing, which scales by target size over projection size: 640 x 480 units on
// a 1280 x 960 target double every coordinate. It is not changed by binding another target.
void SoftwareDevice::SetProjection(float width, float height)
{
    mProjW = width;
    mProjH = height;
}

void SoftwareDevice::Clear(uint32_t argb)
{
    if (mLost || !mRasterising.load(std::memory_order_relaxed))
        return;
    // Alpha is forced to 255, as the blends do too, so a target's texels are always opaque;
    // SampleRun counts on that.
    uint32_t c = 0xFF000000u | (argb & 0x00FFFFFFu);
    if (mTarget) {
        auto* t = const_cast<SoftTexture*>(mTarget);
        std::fill(t->mPixels.begin(), t->mPixels.end(), c);
    } else {
        std::fill(mBack.px.begin(), mBack.px.end(), c);
    }
}

namespace {

struct Target {
    uint32_t* px;
    int w, h;
};

// 0xAARRGGBB with each channel in a 16-bit lane of its own, and back.
inline uint64_t Spread(uint32_t c)
{
    // Two steps: the halves AARR and GGBB move 32 bits apart, then each splits into bytes, giving
    // 0x00AA00RR00GG00BB. One 64-bit multiplication can then weight four channels at once.
    uint64_t x = c;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}

inline uint32_t Gather(uint64_t x)
{
    // Cuts each lane to its low byte, so that what arithmetic left above it cannot run into the
    // neighbouring channel.
    x &= 0x00FF00FF00FF00FFull;
    x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
    return uint32_t(x | (x >> 16));
}

// Four texels blended with weights in 1/256: across, rounded, then down, rounded. With the
// weights summing to 256 every lane stays within its 16 bits.
inline uint32_t Bilinear(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t ax,
                         uint32_t ay)
{
    constexpr uint64_t kHalf = 0x0080008000800080ull, kLanes = 0x00FF00FF00FF00FFull;
    const uint64_t bx = 256 - ax, by = 256 - ay;
    // The largest lane value is 255 * 256 + 128 = 65408, just under 65536, so nothing carries into
    // the next lane.
    uint64_t top = ((Spread(t00) * bx + Spread(t10) * ax + kHalf) >> 8) & kLanes;
    uint64_t bot = ((Spread(t01) * bx + Spread(t11) * ax + kHalf) >> 8) & kLanes;
    return Gather((top * by + bot * ay + kHalf) >> 8);
}

struct Sampler {
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    bool opaque = false;   // render targets have no alpha
    bool linear = false;
    bool clamp = false;

    // Brings any index into 0 to n - 1. With n = 8, index -1 becomes 0 when clamping and 7 when
    // wrapping; the correction is needed because C++ gives a negative remainder for it.
    int Address(int64_t i, int n) const
    {
        if (i >= 0 && i < n)
            return int(i);
        if (clamp)
            return i < 0 ? 0 : n - 1;
        int64_t m = i % n;
        return int(m < 0 ? m + n : m);
    }

    uint32_t Texel(int64_t x, int64_t y) const
    {
        uint32_t t = px[size_t(Address(y, h)) * size_t(w) + size_t(Address(x, w))];
        return opaque ? (t | 0xFF000000u) : t;
    }

    // The texel colour at (u, v), 0xAARRGGBB.
    uint32_t Sample(double u, double v) const
    {
        int64_t qx = TexelFixed(u, w), qy = TexelFixed(v, h);
        if (!linear)
            return Texel(PointIndex(qx), PointIndex(qy));
        int64_t fx = LinearFixed(qx), fy = LinearFixed(qy);
        int64_t ix = fx >> 8, iy = fy >> 8;
        // Neighbours go through Address as well, so at the right edge a wrapping texture blends
        // its last column with column 0, and a clamped one blends it with itself.
        return Bilinear(Texel(ix, iy), Texel(ix + 1, iy), Texel(ix, iy + 1),
                        Texel(ix + 1, iy + 1), uint32_t(fx & 255), uint32_t(fy & 255));
    }
};

// The texels of a run of pixels whose coordinates step by (du, dv) from (u, v), as Sample
// gives them one by one.
template <bool Linear>
void SampleRun(const Sampler& smp, uint32_t* span, size_t n, double u, double v, double du, double dv)
{
    const int64_t w = smp.w, h = smp.h;
    for (size_t k = 0; k < n; ++k, u += du, v += dv) {
        const int64_t qx = TexelFixed(u, smp.w), qy = TexelFixed(v, smp.h);
        if constexpr (!Linear) {
            span[k] = smp.Texel(PointIndex(qx), PointIndex(qy));
        } else {
            const int64_t fx = LinearFixed(qx), fy = LinearFixed(qy);
            const int64_t ix = fx >> 8, iy = fy >> 8;
            const uint32_t ax = uint32_t(fx & 255), ay = uint32_t(fy & 255);
            // The tests are on ix + 1 and iy + 1 because the texel to the right and the row below
            // are read as well.
            if (ix >= 0 && iy >= 0 && ix + 1 < w && iy + 1 < h) {
                // All four inside: no addressing; targets' texels hold alpha 255 already.
                const uint32_t* p = smp.px + size_t(iy) * size_t(w) + size_t(ix);
                span[k] = Bilinear(p[0], p[1], p[w], p[w + 1], ax, ay);
            } else {
                span[k] = Bilinear(smp.Texel(ix, iy), smp.Texel(ix + 1, iy), smp.Texel(ix, iy + 1),
                                   smp.Texel(ix + 1, iy + 1), ax, ay);
            }
        }
    }
}

// round(a * b / 255) for 8-bit a and b, exactly.
inline uint32_t MulDiv255(uint32_t a, uint32_t b)
{
    // Replaces the division with shifts: 255 * 100 + 128 = 25628, plus 25628 >> 8 = 100, makes
    // 25728, and its top part is 100.
    uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// round(x / 255) for x up to 255 * 510.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Alpha is multiplied along with the colours, and white leaves the texel unchanged.
inline uint32_t Modulate(uint32_t t, uint32_t c)
{
    uint32_t out = 0;
    for (int s : { 0, 8, 16, 24 })
        out |= MulDiv255(Channel(t, s), Channel(c, s)) << s;
    return out;
}

// round(x / 255) in every 16-bit lane (x up to 255 * 255).
inline uint64_t Div255Lanes(uint64_t x)
{
    constexpr uint64_t kHalf = 0x0080008000800080ull, kLanes = 0x00FF00FF00FF00FFull;
    x += kHalf;
    // The inner shift drags bits from one lane into the next, so they are masked off before the
    // addition. A lane peaks at 65153 + 254 = 65407 and does not overflow.
    return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// Blends one fragment (0xAARRGGBB) into a pixel; alpha 0 is dropped (the alpha test).
template <Blend B>
inline void BlendInto(uint32_t& p, uint32_t src)
{
    const uint32_t a = src >> 24;
    if (a == 0)
        return;
    if constexpr (B == Blend::Alpha) {
        if (a == 255) {
            p = src;   // s * 1 + d * 0: the target is not read
            return;
        }
        // The two weights sum to 255, so a lane stays within 255 * 255 and one division serves.
        // Source 200 over 100 at alpha 128 gives 38300 / 255, or 150.
        p = 0xFF000000u | Gather(Div255Lanes(Spread(src) * a + Spread(p) * (255 - a)));
    } else if constexpr (B == Blend::Additive) {
        // round((s * a + d * 255) / 255) = round(s * a / 255) + d, which fits the lanes.
        uint64_t r = Div255Lanes(Spread(src) * a) + Spread(p);
        uint64_t over = r & 0x0100010001000100ull;   // lanes past 255 saturate
        // Bit 8 of a lane marks an overflow, and 0x100 - 1 turns it into 0xFF. 200 + 100 = 300 is
        // 0x12C; OR with 0xFF makes the low byte 255.
        p = 0xFF000000u | Gather(r | (over - (over >> 8)));
    } else {
        uint32_t out = 0xFF000000u;
        for (int sh : { 0, 8, 16 }) {
            uint32_t sc = Channel(src, sh), d = Channel(p, sh);
            // The weight of the old pixel differs by channel, so channels are done singly. The sum
            // cannot pass 255 * 255, since sc * a is at most sc * 255, and no saturation is
            // needed.
            out |= Div255(sc * a + d * (255 - sc)) << sh;
        }
        p = out;
    }
}

// Does not clip: x and y must already be inside the target.
inline void Write(Target& dst, int x, int y, uint32_t src, Blend blend)
{
    uint32_t& p = dst.px[size_t(y) * size_t(dst.w) + size_t(x)];
    switch (blend) {
    case Blend::Alpha:
        return BlendInto<Blend::Alpha>(p, src);
    case Blend::Additive:
        return BlendInto<Blend::Additive>(p, src);
    case Blend::InvSrcColour:
        return BlendInto<Blend::InvSrcColour>(p, src);
    }
}

// A run of n fragments into n pixels, each as Write would put it.
template <Blend B>
void BlendSpan(uint32_t* dst, const uint32_t* src, size_t n)
{
    for (size_t k = 0; k < n; ++k)
        BlendInto<B>(dst[k], src[k]);
}

// The blend is chosen once a run, leaving no switch inside the pixel loop.
void WriteSpan(uint32_t* dst, const uint32_t* src, size_t n, Blend blend)
{
    switch (blend) {
    case Blend::Alpha:
        return BlendSpan<Blend::Alpha>(dst, src, n);
    case Blend::Additive:
        return BlendSpan<Blend::Additive>(dst, src, n);
    case Blend::InvSrcColour:
        return BlendSpan<Blend::InvSrcColour>(dst, src, n);
    }
}

// One fragment colour over n pixels.
template <Blend B>
void BlendFill(uint32_t* dst, uint32_t src, size_t n)
{
    for (size_t k = 0; k < n; ++k)
        BlendInto<B>(dst[k], src);
}

void WriteFill(uint32_t* dst, uint32_t src, size_t n, Blend blend)
{
    // Fully transparent colour changes nothing under any blend, and opaque colour under the alpha
    // blend is a plain fill; both skip reading the target.
    if (src >> 24 == 0)
        return;
    if (blend == Blend::Alpha && src >> 24 == 255) {
        std::fill(dst, dst + n, src);
        return;
    }
    switch (blend) {
    case Blend::Alpha:
        return BlendFill<Blend::Alpha>(dst, src, n);
    case Blend::Additive:
        return BlendFill<Blend::Additive>(dst, src, n);
    case Blend::InvSrcColour:
        return BlendFill<Blend::InvSrcColour>(dst, src, n);
    }
}

// a and b blended with the weight w / 256 towards b, rounded: one step of Bilinear.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w)
{
    // With w = 0 this is (a * 256 + 128) >> 8, which is a again; DrawRect relies on that when it
    // skips zero weights.
    constexpr uint64_t kHalf = 0x0080008000800080ull;
    return Gather((Spread(a) * (256 - w) + Spread(b) * w + kHalf) >> 8);
}

// Input is in the order r, g, b, a, while the pixel has alpha on top.
inline uint32_t Pack(const double c[4])
{
    return ToByte(c[3]) << 24 | ToByte(c[0]) << 16 | ToByte(c[1]) << 8 | ToByte(c[2]);
}

} // namespace

void SoftwareDevice::Draw(const DrawBatch& batch)
{
    if (mLost || !batch.vertices || batch.vertexCount == 0 || !mRasterising.load(std::memory_order_relaxed))
        return;
    const SoftTexture* tex = nullptr;
    if (batch.texture) {
        tex = Usable(batch.texture);
        if (!tex)
            return;   // a dead or foreign texture draws nothing
    }
    // The mode outlasts the batch: later batches that say Keep go on using it until another is
    // named or Reset restores Wrap.
    if (batch.address != Address::Keep)
        mAddress = batch.address;
    // Vertices beyond the batch limit are not drawn.
    uint32_t count = std::min(batch.vertexCount, kMaxBatchVertices);
    const Vertex* v = batch.vertices;
    if (batch.primitive == Primitive::Lines) {
        // An odd vertex at the end is ignored. The test adds to i rather than subtracting from
        // count, which is unsigned.
        for (uint32_t i = 0; i + 1 < count; i += 2)
            DrawLine(v[i], v[i + 1], batch, tex, mAddress);
    } else {
        // A remainder of fewer than four is ignored: 10 vertices make two quads.
        for (uint32_t i = 0; i + 3 < count; i += 4) {
            // Upright sprites take the rectangle path; it covers and samples as the two
            // triangles would.
            if (mRectPath && DrawRect(&v[i], batch, tex, mAddress))
                continue;
            // The shared quad index pattern: 0 1 2, 2 3 0.
            DrawTriangle(&v[i], &v[i + 1], &v[i + 2], batch, tex, mAddress);
            DrawTriangle(&v[i + 2], &v[i + 3], &v[i], batch, tex, mAddress);
        }
    }
}

namespace {

// Positions are whole 1/256 pixels of the target, so coverage is decided in exact integer
// arithmetic; colours and texture coordinates stay in floating point.
struct SnappedVertex {
    int64_t x, y;
    double c[4];   // r g b a in 0..1
    double u, v;
};

// Scales from projection units to target pixels, then snaps. On false, out may be partly filled
// and has to be discarded.
bool SnapVertex(const Vertex& in, double sx, double sy, SnappedVertex& out)
{
    double x = Snap(double(in.x) * sx), y = Snap(double(in.y) * sy);
    if (std::isnan(x) || std::isnan(y))
        return false;
    out.x = int64_t(x);
    out.y = int64_t(y);
    out.c[0] = Channel(in.colour, 16) * kInv255;
    out.c[1] = Channel(in.colour, 8) * kInv255;
    out.c[2] = Channel(in.colour, 0) * kInv255;
    out.c[3] = Channel(in.colour, 24) * kInv255;
    out.u = in.u;
    out.v = in.v;
    return std::isfinite(out.u) && std::isfinite(out.v);
}

// Twice the signed area of a, b and the point: zero on the line, and positive on the inner side
// once DrawTriangle has arranged the winding.
int64_t Edge(const SnappedVertex& a, const SnappedVertex& b, int64_t px, int64_t py)
{
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// With the winding made positive (y down), top edges run right along y and left edges run up.
bool TopLeft(const SnappedVertex& a, const SnappedVertex& b)
{
    // Two triangles that share an edge run along it in opposite directions, so it is a top or left
    // edge for just one of them, and a pixel centre exactly on it is drawn once.
    int64_t dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx > 0) || dy < 0;
}

} // namespace

namespace {

// The first pixel whose centre (c * 256 + 128) is at or after the fixed-point coordinate x.
int64_t FirstCentreAtOrAfter(int64_t x)
{
    // Rounds (x - 128) / 256 up: x = 128 gives pixel 0 and x = 129 gives pixel 1. Negative values
    // need the other branch because integer division cuts towards zero.
    int64_t n = x - kSub / 2;
    return n >= 0 ? (n + kSub - 1) / kSub : -((-n) / kSub);
}

} // namespace

// Returns true when the quad is dealt with, even if nothing is visible, and false when the
// triangles must draw it. Every false comes before the first pixel is written, so the fallback
// cannot blend a quad twice.
bool SoftwareDevice::DrawRect(const Vertex* q, const DrawBatch& batch, const SoftTexture* tex,
                              Address address)
{
    // This path uses one colour throughout; shaded quads go to the triangles.
    if (q[0].colour != q[1].colour || q[1].colour != q[2].colour || q[2].colour != q[3].colour)
        return false;
    Target dst = mTarget ? Target { const_cast<SoftTexture*>(mTarget)->mPixels.data(),
                                    mTarget->Width(), mTarget->Height() }
                         : Target { mBack.px.data(), mBack.w, mBack.h };
    double sx = (mProjW > 0 && std::isfinite(mProjW)) ? dst.w / double(mProjW) : 1.0;
    double sy = (mProjH > 0 && std::isfinite(mProjH)) ? dst.h / double(mProjH) : 1.0;
    SnappedVertex v[4];
    for (int i = 0; i < 4; ++i)
        if (!SnapVertex(q[i], sx, sy, v[i]))
            return false;
    // Corners in either order round the rectangle, with u following x and v following y.
    int a = -1;
    // Compared after snapping, so a tilt too small for the 1/256 grid still counts as upright.
    if (v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x)
        a = 1;   // v0 -> v1 runs along x
    else if (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y)
        a = 3;   // v0 -> v3 runs along x
    if (a < 0)
        return false;
    const SnappedVertex& o = v[0];     // one corner
    const SnappedVertex& ax = v[a];    // across x from it
    // With a = 1 this is v3, with a = 3 it is v1; v2 is opposite v0 in both cases.
    const SnappedVertex& ay = v[4 - a];   // across y from it
    // u has to depend on x alone and v on y alone, or the per-column and per-row work below would
    // not hold. A quad with a turned texture is left to the triangles.
    if (tex && !(ax.v == o.v && ay.u == o.u && v[2].u == ax.u && v[2].v == ay.v))
        return false;
    if (o.x == ax.x || o.y == ay.y)
        return true;   // no area: nothing to draw
    int64_t xl = std::min(o.x, ax.x), xr = std::max(o.x, ax.x);
    int64_t yt = std::min(o.y, ay.y), yb = std::max(o.y, ay.y);
    // The far edge is left out: a rectangle from 0 to 2.5 pixels, 640 steps, covers columns 0 and
    // 1, as the centre of column 2 lies exactly on 640. Rectangles side by side therefore neither
    // overlap nor leave a gap.
    int64_t c0 = std::max<int64_t>(0, FirstCentreAtOrAfter(xl));
    int64_t c1 = std::min<int64_t>(dst.w, FirstCentreAtOrAfter(xr));
    int64_t r0 = std::max<int64_t>(0, FirstCentreAtOrAfter(yt));
    int64_t r1 = std::min<int64_t>(dst.h, FirstCentreAtOrAfter(yb));
    if (c0 >= c1 || r0 >= r1)
        return true;
    const uint32_t colour = q[0].colour;
    const size_t n = size_t(c1 - c0);
    if (!tex) {
        for (int64_t y = r0; y < r1; ++y)
            WriteFill(dst.px + size_t(y) * size_t(dst.w) + size_t(c0), colour, n, batch.blend);
        return true;
    }

    Sampler smp;
    smp.px = tex->mPixels.data();
    smp.w = tex->Width();
    smp.h = tex->Height();
    smp.opaque = tex->IsRenderTarget();
    smp.linear = batch.filter == Filter::Linear;
    smp.clamp = address == Address::Clamp;
    // u is linear in x between the corners, v in y.
    const double uPerX = (ax.u - o.u) / double(ax.x - o.x);
    const double vPerY = (ay.v - o.v) / double(ay.y - o.y);
    // The texels each column takes: one, or two with the weight of the second.
    mCols0.resize(n);
    mCols1.resize(n);
    mColW.resize(n);
    mSpan.resize(n);
    bool oneColumn = true;    // every column takes one texel (weight 0 or point sampling)
    bool contiguous = true;   // and they are side by side in the texture, left to right
    for (size_t k = 0; k < n; ++k) {
        // Worked out afresh from the corner at each pixel centre, not summed up, so no error grows
        // across the sprite.
        double u = o.u + double((c0 + int64_t(k)) * kSub + kSub / 2 - o.x) * uPerX;
        int64_t qu = TexelFixed(u, smp.w);
        if (!smp.linear) {
            mCols0[k] = smp.Address(PointIndex(qu), smp.w);
            // mCols1 is not filled for point sampling; the zero weight keeps the loops below from
            // reading it.
            mColW[k] = 0;
        } else {
            int64_t f = LinearFixed(qu);
            mCols0[k] = smp.Address(f >> 8, smp.w);
            mCols1[k] = smp.Address((f >> 8) + 1, smp.w);
            mColW[k] = uint32_t(f & 255);
        }
        oneColumn = oneColumn && mColW[k] == 0;
        // Wrapping or scaling breaks the run: after the last column comes 0, not the next number.
        contiguous = contiguous && mCols0[k] == mCols0[0] + int(k);
    }
    contiguous = contiguous && oneColumn;
    const bool white = colour == 0xFFFFFFFFu;
    // Texels that come out with alpha 255 over the alpha blend replace the pixel outright.
    const bool replace = batch.blend == Blend::Alpha && smp.opaque && colour >> 24 == 255;
    const int* cols0 = mCols0.data();
    const int* cols1 = mCols1.data();
    const uint32_t* colW = mColW.data();
    uint32_t* span = mSpan.data();
    for (int64_t y = r0; y < r1; ++y) {
        double tv = o.v + double(y * kSub + kSub / 2 - o.y) * vPerY;
        int64_t qv = TexelFixed(tv, smp.h);
        const uint32_t* top;
        const uint32_t* bot = nullptr;
        uint32_t wy = 0;
        if (!smp.linear) {
            top = smp.px + size_t(smp.Address(PointIndex(qv), smp.h)) * size_t(smp.w);
        } else {
            int64_t f = LinearFixed(qv);
            top = smp.px + size_t(smp.Address(f >> 8, smp.h)) * size_t(smp.w);
            bot = smp.px + size_t(smp.Address((f >> 8) + 1, smp.h)) * size_t(smp.w);
            wy = uint32_t(f & 255);
        }
        // With a weight of 0 a blend step gives its first texel exactly, so only the texels
        // that weigh are read.
        const uint32_t* src = span;
        if (wy == 0) {
            // src points straight into the texture here, with no copy made. It is const, and the
            // colour pass below writes to span instead.
            if (contiguous)
                src = top + cols0[0];
            else if (oneColumn)
                for (size_t k = 0; k < n; ++k)
                    span[k] = top[cols0[k]];
            else
                for (size_t k = 0; k < n; ++k)
                    span[k] = colW[k] ? Lerp(top[cols0[k]], top[cols1[k]], colW[k]) : top[cols0[k]];
        } else if (oneColumn) {
            for (size_t k = 0; k < n; ++k)
                span[k] = Lerp(top[cols0[k]], bot[cols0[k]], wy);
        } else {
            for (size_t k = 0; k < n; ++k)
                span[k] = colW[k] ? Bilinear(top[cols0[k]], top[cols1[k]], bot[cols0[k]], bot[cols1[k]], colW[k], wy)
                                  : Lerp(top[cols0[k]], bot[cols0[k]], wy);
        }
        if (smp.opaque || !white) {
            // Alpha is filled in before the multiplication, so the vertex colour's alpha decides
            // how transparent a drawn render target is.
            const uint32_t alpha = smp.opaque ? 0xFF000000u : 0u;
            for (size_t k = 0; k < n; ++k)
                span[k] = white ? src[k] | alpha : Modulate(src[k] | alpha, colour);
            src = span;
        }
        uint32_t* out = dst.px + size_t(y) * size_t(dst.w) + size_t(c0);
        if (replace)
            std::copy(src, src + n, out);
        else
            WriteSpan(out, src, n, batch.blend);
    }
    return true;
}

void SoftwareDevice::DrawTriangle(const Vertex* a, const Vertex* b, const Vertex* c,
                                  const DrawBatch& batch, const SoftTexture* tex, Address address)
{
    Target dst = mTarget ? Target { const_cast<SoftTexture*>(mTarget)->mPixels.data(),
                                    mTarget->Width(), mTarget->Height() }
                         : Target { mBack.px.data(), mBack.w, mBack.h };
    double sx = (mProjW > 0 && std::isfinite(mProjW)) ? dst.w / double(mProjW) : 1.0;
    double sy = (mProjH > 0 && std::isfinite(mProjH)) ? dst.h / double(mProjH) : 1.0;
    SnappedVertex v[3];
    if (!SnapVertex(*a, sx, sy, v[0]) || !SnapVertex(*b, sx, sy, v[1])
        || !SnapVertex(*c, sx, sy, v[2]))
        return;
    // Twice the triangle's area. At zero there is no inside, and inv below would divide by zero.
    int64_t area = Edge(v[0], v[1], v[2].x, v[2].y);
    if (area == 0)
        return;
    if (area < 0) {   // no culling: either winding draws
        // Whole vertices are swapped, so colours and texture coordinates stay with their corners.
        std::swap(v[1], v[2]);
        area = -area;
    }
    // Edge k is opposite vertex k.
    const int64_t bias0 = TopLeft(v[1], v[2]) ? 0 : 1;
    const int64_t bias1 = TopLeft(v[2], v[0]) ? 0 : 1;
    const int64_t bias2 = TopLeft(v[0], v[1]) ? 0 : 1;

    int64_t minX = std::min({ v[0].x, v[1].x, v[2].x }), maxX = std::max({ v[0].x, v[1].x, v[2].x });
    int64_t minY = std::min({ v[0].y, v[1].y, v[2].y }), maxY = std::max({ v[0].y, v[1].y, v[2].y });
    // Pixel columns whose centres (c * 256 + 128) may lie inside.
    int64_t x0 = std::max<int64_t>(0, (minX - kSub / 2) / kSub - 1);
    int64_t x1 = std::min<int64_t>(dst.w - 1, (maxX - kSub / 2) / kSub + 1);
    int64_t y0 = std::max<int64_t>(0, (minY - kSub / 2) / kSub - 1);
    int64_t y1 = std::min<int64_t>(dst.h - 1, (maxY - kSub / 2) / kSub + 1);
    if (x0 > x1 || y0 > y1)
        return;

    Sampler smp;
    if (tex) {
        smp.px = tex->mPixels.data();
        smp.w = tex->Width();
        smp.h = tex->Height();
        smp.opaque = tex->IsRenderTarget();
        smp.linear = batch.filter == Filter::Linear;
        smp.clamp = address == Address::Clamp;
    }
    // Dividing an edge value by the area gives the weight of the opposite corner, from 0 to 1
    // inside the triangle.
    const double inv = 1.0 / double(area);
    const bool flatColour = a->colour == b->colour && b->colour == c->colour;

    // Stepping one pixel right changes each edge function by -(dy) * 256.
    const int64_t s0 = -(v[2].y - v[1].y) * kSub;
    const int64_t s1 = -(v[0].y - v[2].y) * kSub;
    const int64_t s2 = -(v[1].y - v[0].y) * kSub;
    // Attributes are planes over the barycentric weights l1, l2 (l0 = 1 - l1 - l2).
    const double dl1 = double(s1) * inv, dl2 = double(s2) * inv;
    double colA[4], colB[4];   // value at l1 = l2 = 0, and its change per pixel
    double colD1[4], colD2[4];
    for (int i = 0; i < 4; ++i) {
        colA[i] = v[0].c[i];
        colD1[i] = v[1].c[i] - v[0].c[i];
        colD2[i] = v[2].c[i] - v[0].c[i];
        colB[i] = colD1[i] * dl1 + colD2[i] * dl2;
    }
    const double uD1 = v[1].u - v[0].u, uD2 = v[2].u - v[0].u;
    const double vD1 = v[1].v - v[0].v, vD2 = v[2].v - v[0].v;
    const double du = uD1 * dl1 + uD2 * dl2, dv = vD1 * dl1 + vD2 * dl2;

    for (int64_t py = y0; py <= y1; ++py) {
        int64_t cy = py * kSub + kSub / 2;
        int64_t cx = x0 * kSub + kSub / 2;
        int64_t w0 = Edge(v[1], v[2], cx, cy);
        int64_t w1 = Edge(v[2], v[0], cx, cy);
        int64_t w2 = Edge(v[0], v[1], cx, cy);
        auto inside = [&] { return w0 >= bias0 && w1 >= bias1 && w2 >= bias2; };
        int64_t first = x0;
        // Skips to the first covered pixel, moving the three edge values along with it.
        for (; first <= x1 && !inside(); ++first, w0 += s0, w1 += s1, w2 += s2) {
        }
        if (first > x1)
            continue;
        // The attributes at the run's first pixel; from there they step by the plane's slope.
        const double l1 = double(w1) * inv, l2 = double(w2) * inv;
        double u = v[0].u + uD1 * l1 + uD2 * l2;
        double tv = v[0].v + vD1 * l1 + vD2 * l2;
        int64_t end = first;   // a triangle's row is one run
        for (; end <= x1 && inside(); ++end, w0 += s0, w1 += s1, w2 += s2) {
        }
        const size_t n = size_t(end - first);
        uint32_t* out = dst.px + size_t(py) * size_t(dst.w) + size_t(first);
        if (tex && flatColour) {
            // The buffer grows here but is not shrunk, so short rows do not resize it back and
            // forth.
            mSpan.resize(std::max(mSpan.size(), n));
            uint32_t* span = mSpan.data();
            if (smp.linear)
                SampleRun<true>(smp, span, n, u, tv, du, dv);
            else
                SampleRun<false>(smp, span, n, u, tv, du, dv);
            if (a->colour != 0xFFFFFFFFu)
                for (size_t k = 0; k < n; ++k)
                    span[k] = Modulate(span[k], a->colour);
            WriteSpan(out, span, n, batch.blend);
            continue;
        }
        double col[4];
        for (int i = 0; i < 4; ++i)
            col[i] = colA[i] + colD1[i] * l1 + colD2[i] * l2;
        for (size_t k = 0; k < n; ++k) {
            // The first pixel uses the values computed for it; stepping begins with the second.
            if (k > 0) {
                u += du;
                tv += dv;
                if (!flatColour)
                    for (int i = 0; i < 4; ++i)
                        col[i] += colB[i];
            }
            uint32_t c = flatColour ? a->colour : Pack(col);
            if (tex)
                c = Modulate(smp.Sample(u, tv), c);
            Write(dst, int(first + int64_t(k)), int(py), c, batch.blend);
        }
    }
}

// Draws one pixel for each step along the longer axis, leaving out those that fall outside the
// target.
void SoftwareDevice::DrawLine(const Vertex& a, const Vertex& b, const DrawBatch& batch,
                              const SoftTexture* tex, Address address)
{
    Target dst = mTarget ? Target { const_cast<SoftTexture*>(mTarget)->mPixels.data(),
                                    mTarget->Width(), mTarget->Height() }
                         : Target { mBack.px.data(), mBack.w, mBack.h };
    double sx = (mProjW > 0 && std::isfinite(mProjW)) ? dst.w / double(mProjW) : 1.0;
    double sy = (mProjH > 0 && std::isfinite(mProjH)) ? dst.h / double(mProjH) : 1.0;
    SnappedVertex p, q;
    if (!SnapVertex(a, sx, sy, p) || !SnapVertex(b, sx, sy, q))
        return;
    int64_t dx = q.x - p.x, dy = q.y - p.y;
    if (dx == 0 && dy == 0)
        return;
    // An exact diagonal counts as running along x.
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    // Walk the major axis from the lower end so the rule is direction-free.
    if ((xMajor && dx < 0) || (!xMajor && dy < 0)) {
        std::swap(p, q);
        dx = -dx;
        dy = -dy;
    }
    int64_t lo = xMajor ? p.x : p.y, hi = xMajor ? q.x : q.y;
    int limit = xMajor ? dst.w : dst.h, other = xMajor ? dst.h : dst.w;
    // First and last pixel whose centre c * 256 + 128 lies in [lo, hi).
    int64_t first = lo - kSub / 2;
    first = first >= 0 ? (first + kSub - 1) / kSub : -((-first) / kSub);
    int64_t last = hi - kSub / 2;
    // Gives the last pixel strictly before the end: from 0 to 768 steps, 640 becomes 639 / 256 =
    // 2, so pixels 0, 1 and 2 are drawn. Lines joined end to end along one axis thus do not draw
    // the joint twice.
    last = last > 0 ? (last - 1) / kSub : -((-last + kSub) / kSub);
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, limit - 1);

    Sampler smp;
    if (tex) {
        smp.px = tex->mPixels.data();
        smp.w = tex->Width();
        smp.h = tex->Height();
        smp.opaque = tex->IsRenderTarget();
        smp.linear = batch.filter == Filter::Linear;
        smp.clamp = address == Address::Clamp;
    }
    // Cannot be zero: the longer axis has some length once the zero-length line is turned away.
    const double major = double(hi - lo);
    for (int64_t i = first; i <= last; ++i) {
        double centre = double(i * kSub + kSub / 2);
        // Taken at the pixel's centre, so the first pixel of a line from 0 to 768 has t = 128 /
        // 768, not 0.
        double t = (centre - double(lo)) / major;
        double minor = xMajor ? double(p.y) + t * double(dy) : double(p.x) + t * double(dx);
        // floor, not a cast: -0.5 has to become -1 and be clipped, where a cast would draw it in
        // row or column 0.
        int64_t m = int64_t(std::floor(minor / double(kSub)));
        if (m < 0 || m >= other)
            continue;
        double col[4];
        for (int k = 0; k < 4; ++k)
            col[k] = p.c[k] + (q.c[k] - p.c[k]) * t;
        uint32_t c = Pack(col);
        if (tex)
            c = Modulate(smp.Sample(p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t), c);
        int x = xMajor ? int(i) : int(m), y = xMajor ? int(m) : int(i);
        Write(dst, x, y, c, batch.blend);
    }
}

PresentResult SoftwareDevice::Present()
{
    // An armed loss strikes at this call, which already answers Lost and does not count as a
    // frame.
    if (mLossPending) {
        mLossPending = false;
        mLost = true;
    }
    if (mLost)
        return PresentResult::Lost;
    if (mPacing) {
        const double period = 1.0 / 60.0;
        double now = SteadySeconds();
        if (mNextFrame > now) {
            std::this_thread::sleep_for(std::chrono::duration<double>(mNextFrame - now));
            // Uses the planned time, not a new clock reading, so sleeping slightly too long does
            // not push back the whole schedule.
            now = mNextFrame;
        }
        // On time: the schedule moves on by one period; late by a period or more: it restarts.
        mNextFrame = now - mNextFrame < period ? mNextFrame + period : now + period;
    }
    ++mFrames;
    return PresentResult::Ok;
}

// Asking is what passes the time: after SimulateLoss(2) and a Present, two calls answer Lost and
// the third Resettable.
DeviceState SoftwareDevice::TestState()
{
    if (!mLost)
        return DeviceState::Usable;
    if (mLostFramesLeft > 0) {
        --mLostFramesLeft;
        return DeviceState::Lost;
    }
    return DeviceState::Resettable;
}

bool SoftwareDevice::Reset(int backBufferWidth, int backBufferHeight)
{
    if (mLost && mLostFramesLeft > 0)
        return false;   // still lost: a real device refuses the reset too
    // Fails once and clears itself. A reset refused above, while still lost, leaves the flag set
    // for the next try.
    if (mFailNextReset) {
        mFailNextReset = false;
        return false;
    }
    if (backBufferWidth <= 0 || backBufferHeight <= 0 || backBufferWidth > kMaxTextureSize
        || backBufferHeight > kMaxTextureSize)
        return false;
    mLost = false;
    // A loss that was armed but not yet reported is cancelled by the reset.
    mLossPending = false;
    mBack.w = backBufferWidth;
    mBack.h = backBufferHeight;
    mBack.px.assign(size_t(mBack.w) * size_t(mBack.h), 0xFF000000u);
    // From here on, render targets made earlier fail Usable and have to be created again.
    mShared->generation.fetch_add(1);
    // The bound target has just become unusable, and the drawing code uses mTarget without testing
    // it again.
    mTarget = nullptr;
    mProjW = float(mBack.w);
    mProjH = float(mBack.h);
    mAddress = Address::Wrap;
    mCursorW = mCursorH = mCursorHotX = mCursorHotY = 0;
    mCursorPixels.clear();
    return true;
}

int SoftwareDevice::BackBufferWidth() const { return mBack.w; }
int SoftwareDevice::BackBufferHeight() const { return mBack.h; }

// Returns a copy, which later drawing does not change.
std::vector<uint32_t> SoftwareDevice::ReadBackBuffer() { return mBack.px; }

std::vector<uint32_t> SoftwareDevice::ReadTexture(const DeviceTexture* texture) const
{
    const SoftTexture* t = Usable(texture);
    // An unusable texture gives an empty vector.
    return t ? t->mPixels : std::vector<uint32_t> {};
}

// Copies the pixels, so the image may be destroyed afterwards. A null or unusable image clears the
// cursor.
void SoftwareDevice::SetCursorImage(const DeviceTexture* image, int hotX, int hotY)
{
    const SoftTexture* t = image ? Usable(image) : nullptr;
    if (!t) {
        mCursorW = mCursorH = mCursorHotX = mCursorHotY = 0;
        mCursorPixels.clear();
        return;
    }
    mCursorW = t->Width();
    mCursorH = t->Height();
    mCursorHotX = hotX;
    mCursorHotY = hotY;
    mCursorPixels = t->mPixels;
}

AdapterInfo SoftwareDevice::Adapter() const
{
    AdapterInfo info;
    info.vendor = "Brindlewick";
    info.renderer = "Brindlewick software rasteriser";
    info.version = "1.0";
    info.driverProduct = 1;
    info.maxTextureWidth = kMaxTextureSize;
    info.maxTextureHeight = kMaxTextureSize;
    return info;
}

// Takes effect at the next Present. A count of 0 or less makes the device resettable at the first
// TestState.
void SoftwareDevice::SimulateLoss(int lostFrames)
{
    mLossPending = true;
    mLostFramesLeft = std::max(0, lostFrames);
}

void SoftwareDevice::FailNextReset() { mFailNextReset = true; }

void SoftwareDevice::SetPacing(bool realTime)
{
    mPacing = realTime;
    // Clears the schedule, so the next paced Present starts a new one without waiting for an old
    // time.
    mNextFrame = 0;
}

bool SoftwareDevice::SaveBackBufferPng(const std::string& path)
{
    return WritePngRgb(path, mBack.w, mBack.h, mBack.px.data());
}

std::unique_ptr<HeadlessGraphicsDevice> CreateSoftwareDevice(int backBufferWidth,
                                                             int backBufferHeight)
{
    return std::make_unique<SoftwareDevice>(backBufferWidth, backBufferHeight);
}

} // namespace platform
