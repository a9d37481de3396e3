#pragma once
// A graphics device that draws nothing and records every call, and textures with a size and
// no pixels. Loss, reset and render-target rules follow the software device, so engine code
// tested against it behaves the same on the real backends.
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// A texture with a size and no pixels. Tests may make their own (owner-less) ones; the
// recording device accepts those as textures to draw with but never as render targets.
class FakeTexture : public platform::DeviceTexture {
public:
    FakeTexture(int width, int height, bool renderTarget = false)
        : DeviceTexture(width, height, renderTarget) {}
    ~FakeTexture() override;

    // Set by the recording device that made it.
    struct Registry;
    std::shared_ptr<Registry> mRegistry;
    uint32_t mGeneration = 0;
    uint64_t mSerial = 0;   // creation order within its device, from 1
};

struct RecordedBatch {
    const platform::DeviceTexture* target = nullptr;   // null: back buffer
    const platform::DeviceTexture* texture = nullptr;
    platform::Primitive primitive = platform::Primitive::Quads;
    platform::Blend blend = platform::Blend::Alpha;
    platform::Filter filter = platform::Filter::Linear;
    platform::Address address = platform::Address::Wrap;     // as given
    platform::Address effective = platform::Address::Wrap;   // after Keep
    float projectionWidth = 0, projectionHeight = 0;
    std::vector<platform::Vertex> vertices;
    bool whileLost = false;      // submitted between a lost present and the reset
    bool deadTexture = false;    // the texture is a target from before the last reset

    uint32_t QuadCount() const { return uint32_t(vertices.size() / 4); }
};

struct RecordedClear {
    const platform::DeviceTexture* target = nullptr;
    uint32_t colour = 0;
    bool whileLost = false;
};

struct RecordedReset {
    int width = 0, height = 0;
    bool ok = false;
};

struct RecordedCursor {
    const platform::DeviceTexture* image = nullptr;
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
};

enum class CallKind {
    CreateTexture, CreateRenderTarget, BindTarget, SetProjection, Clear, Draw, Present,
    TestState, Reset, Cursor, ReleaseContext, AcquireContext
};

class RecordingDevice : public platform::HeadlessGraphicsDevice {
public:
    RecordingDevice(int backBufferWidth = 1024, int backBufferHeight = 768);
    ~RecordingDevice() override;

    std::unique_ptr<platform::DeviceTexture> CreateTexture(int width, int height,
                                                           const uint32_t* argb) override;
    std::unique_ptr<platform::DeviceTexture> CreateRenderTarget(int width, int height) override;
    bool BindTarget(const platform::DeviceTexture* target) override;
    void SetProjection(float width, float height) override;
    void Clear(uint32_t argb) override;
    void Draw(const platform::DrawBatch& batch) override;
    platform::PresentResult Present() override;
    platform::DeviceState TestState() override;
    bool Reset(int backBufferWidth, int backBufferHeight) override;
    int BackBufferWidth() const override { return mBackW; }
    int BackBufferHeight() const override { return mBackH; }
    std::vector<uint32_t> ReadBackBuffer() override { return {}; }
    void SetCursorImage(const platform::DeviceTexture* image, int hotX, int hotY) override;
    void ReleaseContext() override;
    bool AcquireContext() override;
    platform::AdapterInfo Adapter() const override { return adapter; }

    void SimulateLoss(int lostFrames) override;
    void FailNextReset() override { mFailNextReset = true; }
    bool SaveBackBufferPng(const std::string&) override { return false; }
    void SetPacing(bool) override {}

    // Everything recorded so far, and a way to start over between phases of a test.
    void ClearRecord();
    // Textures (and targets) this device made that are still alive.
    int LiveTextures() const;
    int LiveRenderTargets() const;
    bool IsLost() const { return mLost; }
    bool IsDead(const platform::DeviceTexture* t) const;

    // Knobs for failure paths.
    platform::AdapterInfo adapter;
    bool failCreateTexture = false;
    bool failCreateRenderTarget = false;
    int maxTextureSize = 4096;

    // The record.
    std::vector<CallKind> calls;
    std::vector<RecordedBatch> batches;
    std::vector<RecordedClear> clears;
    std::vector<RecordedReset> resets;
    std::vector<RecordedCursor> cursors;
    std::vector<const platform::DeviceTexture*> binds;   // null: back buffer
    int presents = 0;
    int lostPresents = 0;
    int contextReleases = 0;
    int contextAcquires = 0;
    const platform::DeviceTexture* boundTarget = nullptr;
    RecordedCursor cursor;   // the image the device holds now (cleared by a reset)

private:
    // Loading threads may make textures while the main thread draws: the record is locked.
    std::recursive_mutex mRecordMutex;
    std::shared_ptr<FakeTexture::Registry> mRegistry;
    int mBackW, mBackH;
    float mProjW, mProjH;
    platform::Address mAddress = platform::Address::Wrap;
    bool mLossPending = false;
    bool mLost = false;
    int mLostFramesLeft = 0;
    bool mFailNextReset = false;
};

} // namespace testsupport
