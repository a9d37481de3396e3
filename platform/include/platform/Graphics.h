#pragma once
// The graphics device: textures, render targets and batched quads and lines.
// Two backends implement it (SDL2 + OpenGL 3.3 core, and the headless software rasteriser);
// tests use a recording device. No SDL or GL type appears here.
//
// Semantics every backend shares:
// - pixels are 32-bit 0xAARRGGBB, rows top to bottom, textures at their exact size;
// - colour = texture x vertex colour per channel (an untextured batch draws the vertex colour);
//   a fragment whose alpha comes out 0 is discarded;
// - blend: the source factor is always source alpha; the destination factor is one minus source
//   alpha (Alpha), one minus source colour (InvSrcColour) or one (Additive);
// - the filter is used for magnification and minification, no mipmaps;
// - no culling, no depth; vertex (x, y) lands on pixel corner (x, y) of the projection space;
// - render targets have the back buffer's format: sampled with row 0 at the top, alpha read as 1;
// - the back buffer is shown scaled over the whole client area.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// 24 bytes, in this order: position, packed colour, texture coordinates.
struct Vertex {
    float x = 0, y = 0, z = 0.5f;
    uint32_t colour = 0xFFFFFFFFu;   // 0xAARRGGBB
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "vertex layout is shared with the engine's batch");

// A batch holds at most this many vertices; quads are drawn through a fixed index pattern of
// 1000 quads (4k, 4k+1, 4k+2, 4k+2, 4k+3, 4k for quad k).
constexpr uint32_t kMaxBatchVertices = 4000;
constexpr uint32_t kQuadPatternQuads = 1000;

enum class Primitive : int32_t { Quads = 0, Lines = 1 };
enum class Blend : int32_t { Alpha = 0, InvSrcColour = 1, Additive = 2 };
enum class Filter : int32_t { Point = 0, Linear = 1 };
// Keep leaves whatever address mode the previous batch used (wrap after a reset).
enum class Address : int32_t { Wrap = 0, Keep = 1, Clamp = 2 };

// A texture or render target made by a device. Owned by the caller; release it before the
// device that made it.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsRenderTarget() const { return mRenderTarget; }

protected:
    DeviceTexture(int width, int height, bool renderTarget)
        : mWidth(width), mHeight(height), mRenderTarget(renderTarget) {}

private:
    int mWidth;
    int mHeight;
    bool mRenderTarget;
};

// One draw call: Quads takes vertexCount / 4 quads, Lines vertexCount / 2 lines.
struct DrawBatch {
    const Vertex* vertices = nullptr;
    uint32_t vertexCount = 0;             // at most kMaxBatchVertices
    Primitive primitive = Primitive::Quads;
    const DeviceTexture* texture = nullptr;   // null: untextured
    Blend blend = Blend::Alpha;
    Filter filter = Filter::Linear;
    Address address = Address::Wrap;
};

enum class PresentResult { Ok, Lost };
enum class DeviceState { Usable, Lost, Resettable };

// Facts for the start-up report. Numbers the driver does not give are 0.
struct AdapterInfo {
    std::string vendor;        // GL vendor string, or the software rasteriser's maker
    std::string renderer;      // GL renderer string, or the software rasteriser's name
    std::string version;       // GL version string, or the rasteriser's version
    uint16_t driverProduct = 0, driverVersion = 0, driverSubVersion = 0, driverBuild = 0;
    uint32_t vendorId = 0, deviceId = 0, subSysId = 0, revision = 0;
    int maxTextureWidth = 0;
    int maxTextureHeight = 0;
    bool videoMemoryKnown = false;
    uint64_t videoMemoryBytes = 0;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // A texture of exactly width x height from argb (width * height pixels, rows top to
    // bottom). Null when the size is 0, above the maximum texture size, or creation fails.
    virtual std::unique_ptr<DeviceTexture> CreateTexture(int width, int height,
                                                         const uint32_t* argb) = 0;
    // A render target of the back buffer's format; its contents start black. Null on failure.
    virtual std::unique_ptr<DeviceTexture> CreateRenderTarget(int width, int height) = 0;

    // Where drawing and clearing go: a render target, or the back buffer when null.
    // False when the texture is not a usable render target of this device.
    virtual bool BindTarget(const DeviceTexture* target) = 0;
    // The space the vertices are given in: (0, 0)-(width, height) covers the whole bound
    // surface, origin top left, y down. Stays until changed; a reset sets the back-buffer size.
    virtual void SetProjection(float width, float height) = 0;
    // Fills the whole bound surface with colour (its alpha is dropped).
    virtual void Clear(uint32_t argb) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;

    // Shows the back buffer, waiting for the vertical retrace or pacing to 60 Hz where it
    // cannot. Lost when the device has been lost; drawing is ignored until a reset.
    virtual PresentResult Present() = 0;
    virtual DeviceState TestState() = 0;
    // Re-creates the back buffer at the given size and restores the default states
    // (address mode wrap, projection = back-buffer size, back buffer bound). Render targets
    // must be released before and re-created after; the cursor image is to be given again.
    // False when the reset failed: the device stays resettable and can be tried again.
    virtual bool Reset(int backBufferWidth, int backBufferHeight) = 0;
    virtual int BackBufferWidth() const = 0;
    virtual int BackBufferHeight() const = 0;
    // The back buffer's pixels, 0xFFRRGGBB, rows top to bottom, after the last draw. After a
    // present, the GL device draws into the window's own buffer, which keeps the presented
    // picture only where the driver keeps it (Mesa's software GL does). Empty when it cannot be read.
    virtual std::vector<uint32_t> ReadBackBuffer() = 0;

    // The cursor image: the device keeps a copy of the texture's pixels and the hot spot;
    // it never shows it (the window decides between the arrow and nothing). Null clears it.
    virtual void SetCursorImage(const DeviceTexture* image, int hotX, int hotY) = 0;

    // The context belongs to one thread at a time: the drawing thread releases it, the next
    // thread acquires it before its first call. A backend without a context does nothing.
    virtual void ReleaseContext() = 0;
    virtual bool AcquireContext() = 0;

    virtual AdapterInfo Adapter() const = 0;
};

// The headless backend's device adds a simulated device loss and PNG frames.
class HeadlessGraphicsDevice : public GraphicsDevice {
public:
    // The next present reports Lost; then TestState says Lost for lostFrames calls and
    // Resettable after that, until a reset succeeds.
    virtual void SimulateLoss(int lostFrames) = 0;
    // The next Reset fails once (the device stays resettable).
    virtual void FailNextReset() = 0;
    // Writes the back buffer as a PNG; false on an I/O failure.
    virtual bool SaveBackBufferPng(const std::string& path) = 0;
    // Present sleeps to the next 1/60 s only when pacing is on (real time); the virtual
    // clock turns it off.
    virtual void SetPacing(bool realTime) = 0;
    // Off: clears and batches are dropped (into render targets too), while textures are still
    // made and uploaded, so a frame nobody looks at costs no rasterising. Any thread.
    virtual void SetRasterising(bool on) { (void)on; }
};

// Why the backend could not make its graphics device (SDL's or GL's reason), empty when it
// could. The engine logs it before reporting the missing device.
std::string GraphicsDeviceError();
void SetGraphicsDeviceError(const std::string& reason);

// The software rasteriser with a back buffer of the given size (defined by the headless
// backend); any thread may use it.
std::unique_ptr<HeadlessGraphicsDevice> CreateSoftwareDevice(int backBufferWidth,
                                                             int backBufferHeight);


} // namespace platform
