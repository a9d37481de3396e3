#pragma once
// The headless backend's software rasteriser, for the runner, the tests and the benchmark.
//
// Rasterisation rules (the same build always gives the same bytes):
// - vertices are mapped from the projection space to surface pixels and snapped to 1/256 pixel;
// - triangles cover the pixels whose centres lie inside, with the top-left fill rule
//   (a centre exactly on a top or left edge is in, on a right or bottom edge out);
// - lines: along the major axis, every pixel whose centre coordinate c + 0.5 lies in
//   [min end, max end) is set; the minor coordinate is taken at that centre and truncated
//   down (floor). The rule does not depend on the direction the line is drawn in;
// - texture coordinates and vertex colours are interpolated in double precision; a colour is
//   rounded to 8 bits per channel where it is used; texture x colour and each blend are
//   rounded to the nearest 8-bit value (x / 255 exactly rounded);
// - point sampling takes texel floor(u * w); linear sampling blends the four texels around
//   u * w - 0.5 with weights rounded to 1/256 (across, rounded, then down, rounded);
//   coordinates are first rounded to 1/65536 texel; wrap repeats, clamp holds the edge texel;
// - surfaces have no alpha: every stored pixel is 0xFFRRGGBB, so targets sample with alpha 1.
// After a reset, render targets made before it are dead: binding one fails and a batch that
// samples one is skipped, as a real device loses them.
#include "platform/Graphics.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SoftwareDevice;

// The headless backend's device, installed as platform::Get().graphics. realTime turns on the
// 60 Hz pacing of Present (off on the virtual clock, which never sleeps).
SoftwareDevice* InstallSoftwareDevice(int backBufferWidth, int backBufferHeight, bool realTime);
void UninstallSoftwareDevice();

// Writes w x h pixels (0xAARRGGBB, rows top to bottom) as an RGB PNG; false on failure.
bool WritePngRgb(const std::string& path, int w, int h, const uint32_t* argb);

class SoftwareDevice final : public HeadlessGraphicsDevice {
public:
    static constexpr int kMaxTextureSize = 8192;

    SoftwareDevice(int backBufferWidth, int backBufferHeight);
    ~SoftwareDevice() override;

    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height,
                                                 const uint32_t* argb) override;
    std::unique_ptr<DeviceTexture> CreateRenderTarget(int width, int height) override;
    bool BindTarget(const DeviceTexture* target) override;
    void SetProjection(float width, float height) override;
    void Clear(uint32_t argb) override;
    void Draw(const DrawBatch& batch) override;
    PresentResult Present() override;
    DeviceState TestState() override;
    bool Reset(int backBufferWidth, int backBufferHeight) override;
    int BackBufferWidth() const override;
    int BackBufferHeight() const override;
    std::vector<uint32_t> ReadBackBuffer() override;
    void SetCursorImage(const DeviceTexture* image, int hotX, int hotY) override;
    void ReleaseContext() override {}
    bool AcquireContext() override { return true; }
    AdapterInfo Adapter() const override;

    void SimulateLoss(int lostFrames) override;
    void FailNextReset() override;
    bool SaveBackBufferPng(const std::string& path) override;
    void SetPacing(bool realTime) override;
    void SetRasterising(bool on) override { mRasterising.store(on); }
    bool IsRasterising() const { return mRasterising.load(); }

    // What the device holds as the cursor image (for tests).
    int CursorWidth() const { return mCursorW; }
    int CursorHeight() const { return mCursorH; }
    int CursorHotX() const { return mCursorHotX; }
    int CursorHotY() const { return mCursorHotY; }
    const std::vector<uint32_t>& CursorPixels() const { return mCursorPixels; }
    // Upright quads of one colour take a faster rectangle path by default; tests turn it off
    // to check that it draws what the two triangles draw.
    void UseRectanglePath(bool on) { mRectPath = on; }
    // Presents that returned Ok.
    uint64_t FramesPresented() const { return mFrames; }

    // Pixels of a texture or target this device made (0xFFRRGGBB for targets); empty otherwise.
    std::vector<uint32_t> ReadTexture(const DeviceTexture* texture) const;

    struct Shared;   // what textures share with the device (kept alive by either side)

private:
    struct Surface {
        int w = 0, h = 0;
        std::vector<uint32_t> px;
    };
    class SoftTexture;

    const SoftTexture* Usable(const DeviceTexture* t) const;
    bool DrawRect(const Vertex* quad, const DrawBatch& batch, const SoftTexture* tex,
                  Address address);
    void DrawTriangle(const Vertex* a, const Vertex* b, const Vertex* c, const DrawBatch& batch,
                      const SoftTexture* tex, Address address);
    void DrawLine(const Vertex& a, const Vertex& b, const DrawBatch& batch,
                  const SoftTexture* tex, Address address);

    std::shared_ptr<Shared> mShared;
    Surface mBack;
    const SoftTexture* mTarget = nullptr;   // null: the back buffer
    float mProjW = 0, mProjH = 0;
    Address mAddress = Address::Wrap;

    bool mLossPending = false;
    bool mLost = false;
    int mLostFramesLeft = 0;
    bool mFailNextReset = false;
    bool mPacing = false;
    double mNextFrame = 0;   // steady-clock seconds of the next paced present
    uint64_t mFrames = 0;
    bool mRectPath = true;
    // Set by the runner between frames, from whichever thread ended the last one.
    std::atomic<bool> mRasterising { true };

    // The rectangle path's columns and one row of fragments, kept between quads.
    std::vector<int> mCols0, mCols1;
    std::vector<uint32_t> mColW, mSpan;

    int mCursorW = 0, mCursorH = 0, mCursorHotX = 0, mCursorHotY = 0;
    std::vector<uint32_t> mCursorPixels;
};

} // namespace platform
