#include "platform/SoftwareDevice.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace platform {

struct SoftwareDevice::Shared {
    std::mutex mutex;
    SoftwareDevice* device = nullptr;   // null once the device is gone
    std::atomic<uint32_t> generation { 0 };
};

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
    bool Alive() const
    {
        return !IsRenderTarget() || mGeneration == mShared->generation.load();
    }
    bool OwnedBy(const Shared* s) const { return mShared.get() == s; }

    std::shared_ptr<Shared> mShared;
    uint32_t mGeneration;
    std::vector<uint32_t> mPixels;
};

namespace {

constexpr double kInv255 = 1.0 / 255.0;
constexpr int64_t kSub = 256;   // sub-pixel steps
constexpr double kCoordLimit = 1.0e6;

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
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return uint32_t(v * 255.0 + 0.5);
}

int WrapIndex(int i, int n)
{
    int m = i % n;
    return m < 0 ? m + n : m;
}

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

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
    std::lock_guard<std::mutex> lock(mShared->mutex);
    mShared->device = nullptr;
}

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

const SoftwareDevice::SoftTexture* SoftwareDevice::Usable(const DeviceTexture* t) const
{
    auto* s = dynamic_cast<const SoftTexture*>(t);
    if (!s || !s->OwnedBy(mShared.get()) || !s->Alive())
        return nullptr;
    return s;
}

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

void SoftwareDevice::SetProjection(float width, float height)
{
    mProjW = width;
    mProjH = height;
}

void SoftwareDevice::Clear(uint32_t argb)
{
    if (mLost)
        return;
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

struct Sampler {
    const uint32_t* px = nullptr;
    int w = 0, h = 0;
    bool opaque = false;   // render targets have no alpha
    bool linear = false;
    bool clamp = false;

    uint32_t Texel(int x, int y) const
    {
        if (clamp) {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
        } else {
            x = WrapIndex(x, w);
            y = WrapIndex(y, h);
        }
        uint32_t t = px[size_t(y) * size_t(w) + size_t(x)];
        return opaque ? (t | 0xFF000000u) : t;
    }

    void Sample(double u, double v, double out[4]) const
    {
        if (!linear) {
            uint32_t t = Texel(int(std::floor(u * w)), int(std::floor(v * h)));
            out[0] = Channel(t, 16) * kInv255;
            out[1] = Channel(t, 8) * kInv255;
            out[2] = Channel(t, 0) * kInv255;
            out[3] = Channel(t, 24) * kInv255;
            return;
        }
        double fx = u * w - 0.5, fy = v * h - 0.5;
        double x0 = std::floor(fx), y0 = std::floor(fy);
        double ax = fx - x0, ay = fy - y0;
        int ix = int(x0), iy = int(y0);
        uint32_t t00 = Texel(ix, iy), t10 = Texel(ix + 1, iy);
        uint32_t t01 = Texel(ix, iy + 1), t11 = Texel(ix + 1, iy + 1);
        const int shifts[4] = { 16, 8, 0, 24 };
        for (int i = 0; i < 4; ++i) {
            int s = shifts[i];
            double top = Channel(t00, s) * (1 - ax) + Channel(t10, s) * ax;
            double bot = Channel(t01, s) * (1 - ax) + Channel(t11, s) * ax;
            out[i] = (top * (1 - ay) + bot * ay) * kInv255;
        }
    }
};

// Blends one fragment into the surface; returns without writing for alpha 0.
inline void Write(Target& dst, int x, int y, const double src[4], Blend blend)
{
    double a = std::clamp(src[3], 0.0, 1.0);
    if (ToByte(a) == 0)
        return;   // the alpha test drops fully transparent fragments
    uint32_t& p = dst.px[size_t(y) * size_t(dst.w) + size_t(x)];
    const int shifts[3] = { 16, 8, 0 };
    uint32_t out = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        double s = std::clamp(src[i], 0.0, 1.0);
        double d = Channel(p, shifts[i]) * kInv255;
        double f = blend == Blend::Alpha ? 1 - a : blend == Blend::InvSrcColour ? 1 - s : 1.0;
        out |= ToByte(s * a + d * f) << shifts[i];
    }
    p = out;
}

} // namespace

void SoftwareDevice::Draw(const DrawBatch& batch)
{
    if (mLost || !batch.vertices || batch.vertexCount == 0)
        return;
    const SoftTexture* tex = nullptr;
    if (batch.texture) {
        tex = Usable(batch.texture);
        if (!tex)
            return;   // a dead or foreign texture draws nothing
    }
    if (batch.address != Address::Keep)
        mAddress = batch.address;
    uint32_t count = std::min(batch.vertexCount, kMaxBatchVertices);
    const Vertex* v = batch.vertices;
    if (batch.primitive == Primitive::Lines) {
        for (uint32_t i = 0; i + 1 < count; i += 2)
            DrawLine(v[i], v[i + 1], batch, tex, mAddress);
    } else {
        for (uint32_t i = 0; i + 3 < count; i += 4) {
            // The shared quad index pattern: 0 1 2, 2 3 0.
            DrawTriangle(&v[i], &v[i + 1], &v[i + 2], batch, tex, mAddress);
            DrawTriangle(&v[i + 2], &v[i + 3], &v[i], batch, tex, mAddress);
        }
    }
}

namespace {

struct SnappedVertex {
    int64_t x, y;
    double c[4];   // r g b a in 0..1
    double u, v;
};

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

int64_t Edge(const SnappedVertex& a, const SnappedVertex& b, int64_t px, int64_t py)
{
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// With the winding made positive (y down), top edges run right along y and left edges run up.
bool TopLeft(const SnappedVertex& a, const SnappedVertex& b)
{
    int64_t dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx > 0) || dy < 0;
}

} // namespace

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
    int64_t area = Edge(v[0], v[1], v[2].x, v[2].y);
    if (area == 0)
        return;
    if (area < 0) {   // no culling: either winding draws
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
    const double inv = 1.0 / double(area);
    const bool flatColour = a->colour == b->colour && b->colour == c->colour;

    for (int64_t py = y0; py <= y1; ++py) {
        int64_t cy = py * kSub + kSub / 2;
        int64_t cx = x0 * kSub + kSub / 2;
        int64_t w0 = Edge(v[1], v[2], cx, cy);
        int64_t w1 = Edge(v[2], v[0], cx, cy);
        int64_t w2 = Edge(v[0], v[1], cx, cy);
        // Stepping one pixel right changes each edge function by -(dy) * 256.
        const int64_t s0 = -(v[2].y - v[1].y) * kSub;
        const int64_t s1 = -(v[0].y - v[2].y) * kSub;
        const int64_t s2 = -(v[1].y - v[0].y) * kSub;
        for (int64_t px = x0; px <= x1; ++px, w0 += s0, w1 += s1, w2 += s2) {
            if (w0 < bias0 || w1 < bias1 || w2 < bias2)
                continue;
            double l0 = double(w0) * inv, l1 = double(w1) * inv, l2 = double(w2) * inv;
            double col[4];
            if (flatColour) {
                for (int i = 0; i < 4; ++i)
                    col[i] = v[0].c[i];
            } else {
                for (int i = 0; i < 4; ++i)
                    col[i] = v[0].c[i] * l0 + v[1].c[i] * l1 + v[2].c[i] * l2;
            }
            if (tex) {
                double t[4];
                smp.Sample(v[0].u * l0 + v[1].u * l1 + v[2].u * l2,
                           v[0].v * l0 + v[1].v * l1 + v[2].v * l2, t);
                for (int i = 0; i < 4; ++i)
                    col[i] *= t[i];
            }
            Write(dst, int(px), int(py), col, batch.blend);
        }
    }
}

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
    const double major = double(hi - lo);
    for (int64_t i = first; i <= last; ++i) {
        double centre = double(i * kSub + kSub / 2);
        double t = (centre - double(lo)) / major;
        double minor = xMajor ? double(p.y) + t * double(dy) : double(p.x) + t * double(dx);
        int64_t m = int64_t(std::floor(minor / double(kSub)));
        if (m < 0 || m >= other)
            continue;
        double col[4];
        for (int k = 0; k < 4; ++k)
            col[k] = p.c[k] + (q.c[k] - p.c[k]) * t;
        if (tex) {
            double tx[4];
            smp.Sample(p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t, tx);
            for (int k = 0; k < 4; ++k)
                col[k] *= tx[k];
        }
        int x = xMajor ? int(i) : int(m), y = xMajor ? int(m) : int(i);
        Write(dst, x, y, col, batch.blend);
    }
}

PresentResult SoftwareDevice::Present()
{
    if (mLossPending) {
        mLossPending = false;
        mLost = true;
    }
    if (mLost)
        return PresentResult::Lost;
    if (mPacing) {
        double now = SteadySeconds();
        if (mNextFrame > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(mNextFrame - now));
        // A late frame starts a new schedule rather than rushing to catch up.
        mNextFrame = std::max(mNextFrame, now) + 1.0 / 60.0;
    }
    ++mFrames;
    return PresentResult::Ok;
}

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
    if (mFailNextReset) {
        mFailNextReset = false;
        return false;
    }
    if (backBufferWidth <= 0 || backBufferHeight <= 0 || backBufferWidth > kMaxTextureSize
        || backBufferHeight > kMaxTextureSize)
        return false;
    mLost = false;
    mLossPending = false;
    mBack.w = backBufferWidth;
    mBack.h = backBufferHeight;
    mBack.px.assign(size_t(mBack.w) * size_t(mBack.h), 0xFF000000u);
    mShared->generation.fetch_add(1);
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

std::vector<uint32_t> SoftwareDevice::ReadBackBuffer() { return mBack.px; }

std::vector<uint32_t> SoftwareDevice::ReadTexture(const DeviceTexture* texture) const
{
    const SoftTexture* t = Usable(texture);
    return t ? t->mPixels : std::vector<uint32_t> {};
}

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

void SoftwareDevice::SimulateLoss(int lostFrames)
{
    mLossPending = true;
    mLostFramesLeft = std::max(0, lostFrames);
}

void SoftwareDevice::FailNextReset() { mFailNextReset = true; }

void SoftwareDevice::SetPacing(bool realTime)
{
    mPacing = realTime;
    mNextFrame = 0;
}

bool WritePngRgb(const std::string& path, int w, int h, const uint32_t* argb)
{
    if (w <= 0 || h <= 0 || !argb)
        return false;
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
        rgb[i * 3 + 0] = (unsigned char)Channel(argb[i], 16);
        rgb[i * 3 + 1] = (unsigned char)Channel(argb[i], 8);
        rgb[i * 3 + 2] = (unsigned char)Channel(argb[i], 0);
    }
    return stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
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
