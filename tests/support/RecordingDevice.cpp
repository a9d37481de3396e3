/*
 * Acts as a graphics device without drawing: device calls are logged with their arguments, and
 * loss, reset and render targets follow rules that a test can steer. A loss requested through
 * SimulateLoss begins at the next Present, TestState then counts it down, and a successful Reset
 * ends it and makes older render targets dead by raising a generation number. The device and its
 * textures share a registry, so either side may be destroyed first. The record has a recursive
 * mutex and the registry its own; where both are held, the record's is taken first.
 */
#include "support/RecordingDevice.h"

#include <algorithm>
#include <mutex>

namespace testsupport {

// Held by shared_ptr from the device and from each texture it made. The device pointer becomes
// null when the device goes, after which texture destructors can still adjust the counts. The
// generation counts successful resets, and the serial numbers textures and targets in one
// sequence.
struct FakeTexture::Registry {
    std::mutex mutex;
    RecordingDevice* device = nullptr;
    uint32_t generation = 0;
    uint64_t serial = 0;
    int liveTextures = 0;
    int liveTargets = 0;
};

FakeTexture::~FakeTexture()
{
    // A texture that a test made directly has no registry and was never counted.
    if (!mRegistry)
        return;
    std::lock_guard<std::mutex> lock(mRegistry->mutex);
    if (IsRenderTarget())
        --mRegistry->liveTargets;
    else
        --mRegistry->liveTextures;
    // A target destroyed while bound leaves the back buffer bound.
    if (mRegistry->device && mRegistry->device->boundTarget == this)
        mRegistry->device->boundTarget = nullptr;
}

RecordingDevice::RecordingDevice(int backBufferWidth, int backBufferHeight)
    : mRegistry(std::make_shared<FakeTexture::Registry>()), mBackW(backBufferWidth),
      mBackH(backBufferHeight), mProjW(float(backBufferWidth)), mProjH(float(backBufferHeight))
{
    mRegistry->device = this;
    adapter.vendor = "Recording";
    adapter.renderer = "Recording device";
    adapter.version = "1.0";
    // The limit is copied once. The create calls test maxTextureSize itself, so changing that
    // member later affects creation but not the reported adapter.
    adapter.maxTextureWidth = adapter.maxTextureHeight = maxTextureSize;
}

RecordingDevice::~RecordingDevice()
{
    // The lock makes a texture destroyed on another thread see either a device that still exists
    // or a null pointer.
    std::lock_guard<std::mutex> lock(mRegistry->mutex);
    mRegistry->device = nullptr;
}

std::unique_ptr<platform::DeviceTexture> RecordingDevice::CreateTexture(int width, int height,
                                                                        const uint32_t*)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    // Logged before the checks, so a refused creation also appears in the record. The pixel data
    // is ignored.
    calls.push_back(CallKind::CreateTexture);
    if (failCreateTexture || width <= 0 || height <= 0 || width > maxTextureSize
        || height > maxTextureSize)
        return nullptr;
    auto t = std::make_unique<FakeTexture>(width, height, false);
    std::lock_guard<std::mutex> lock(mRegistry->mutex);
    // The texture joins the registry and the count under one lock, so the decrement in its
    // destructor has a matching increment.
    t->mRegistry = mRegistry;
    t->mGeneration = mRegistry->generation;
    t->mSerial = ++mRegistry->serial;
    ++mRegistry->liveTextures;
    return t;
}

std::unique_ptr<platform::DeviceTexture> RecordingDevice::CreateRenderTarget(int width,
                                                                             int height)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::CreateRenderTarget);
    if (failCreateRenderTarget || width <= 0 || height <= 0 || width > maxTextureSize
        || height > maxTextureSize)
        return nullptr;
    auto t = std::make_unique<FakeTexture>(width, height, true);
    std::lock_guard<std::mutex> lock(mRegistry->mutex);
    t->mRegistry = mRegistry;
    // IsDead compares this stamp with the registry's current generation.
    t->mGeneration = mRegistry->generation;
    t->mSerial = ++mRegistry->serial;
    ++mRegistry->liveTargets;
    return t;
}

bool RecordingDevice::IsDead(const platform::DeviceTexture* t) const
{
    // Only this device's render targets can be dead; ordinary textures outlive a reset. A target
    // made at generation 0 is dead once the first successful reset raises the number to 1. A null
    // pointer fails the cast and gives false.
    auto* f = dynamic_cast<const FakeTexture*>(t);
    return f && f->IsRenderTarget() && f->mRegistry == mRegistry
        && f->mGeneration != mRegistry->generation;
}

bool RecordingDevice::BindTarget(const platform::DeviceTexture* target)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::BindTarget);
    // Logged before validation, so binds also holds the refused targets.
    binds.push_back(target);
    if (!target) {
        boundTarget = nullptr;
        return true;
    }
    auto* f = dynamic_cast<const FakeTexture*>(target);
    // A refused bind leaves the earlier target bound, so later draws are still recorded against
    // that one.
    if (!f || !f->IsRenderTarget() || f->mRegistry != mRegistry || IsDead(f))
        return false;
    boundTarget = target;
    return true;
}

void RecordingDevice::SetProjection(float width, float height)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::SetProjection);
    mProjW = width;
    mProjH = height;
}

void RecordingDevice::Clear(uint32_t argb)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::Clear);
    clears.push_back(RecordedClear { boundTarget, argb, mLost });
}

void RecordingDevice::Draw(const platform::DrawBatch& batch)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::Draw);
    RecordedBatch r;
    r.target = boundTarget;
    r.texture = batch.texture;
    r.primitive = batch.primitive;
    r.blend = batch.blend;
    r.filter = batch.filter;
    r.address = batch.address;
    // The address mode persists between batches: Keep uses the mode of the last batch that set
    // one. After a reset that is Wrap, so a first batch with Keep is recorded with Wrap as its
    // effective mode.
    if (batch.address != platform::Address::Keep)
        mAddress = batch.address;
    r.effective = mAddress;
    r.projectionWidth = mProjW;
    r.projectionHeight = mProjH;
    // The vertices are copied, because the caller may reuse its buffer after the call; a null
    // pointer leaves the list empty.
    if (batch.vertices)
        r.vertices.assign(batch.vertices, batch.vertices + batch.vertexCount);
    r.whileLost = mLost;
    r.deadTexture = batch.texture && IsDead(batch.texture);
    batches.push_back(std::move(r));
}

platform::PresentResult RecordingDevice::Present()
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::Present);
    // The pending loss begins here, so this same call already reports Lost and counts as a lost
    // present.
    if (mLossPending) {
        mLossPending = false;
        mLost = true;
    }
    if (mLost) {
        ++lostPresents;
        return platform::PresentResult::Lost;
    }
    ++presents;
    return platform::PresentResult::Ok;
}

platform::DeviceState RecordingDevice::TestState()
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::TestState);
    if (!mLost)
        return platform::DeviceState::Usable;
    // Each call uses up one lost frame. After SimulateLoss(2) and a Present, two calls return Lost
    // and the third returns Resettable.
    if (mLostFramesLeft > 0) {
        --mLostFramesLeft;
        return platform::DeviceState::Lost;
    }
    return platform::DeviceState::Resettable;
}

bool RecordingDevice::Reset(int backBufferWidth, int backBufferHeight)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::Reset);
    bool ok = true;
    // A reset that comes too early fails here first and does not use up the failure requested by
    // FailNextReset.
    if (mLost && mLostFramesLeft > 0)
        ok = false;
    else if (mFailNextReset) {
        mFailNextReset = false;
        ok = false;
    } else if (backBufferWidth <= 0 || backBufferHeight <= 0)
        ok = false;
    // Failed attempts are recorded too, and they leave the device state below untouched.
    resets.push_back(RecordedReset { backBufferWidth, backBufferHeight, ok });
    if (!ok)
        return false;
    // A successful reset also cancels a loss that no Present has started yet, and returns
    // projection, address mode, target and cursor to their defaults.
    mLost = false;
    mLossPending = false;
    mBackW = backBufferWidth;
    mBackH = backBufferHeight;
    mProjW = float(mBackW);
    mProjH = float(mBackH);
    mAddress = platform::Address::Wrap;
    boundTarget = nullptr;
    cursor = RecordedCursor {};
    std::lock_guard<std::mutex> lock(mRegistry->mutex);
    // This one step makes every render target created so far dead, without visiting the textures.
    ++mRegistry->generation;
    return true;
}

void RecordingDevice::SetCursorImage(const platform::DeviceTexture* image, int hotX, int hotY)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::Cursor);
    RecordedCursor c;
    // A null image records an empty cursor, and the hot spot passed with it is dropped.
    if (image) {
        c.image = image;
        c.width = image->Width();
        c.height = image->Height();
        c.hotX = hotX;
        c.hotY = hotY;
    }
    cursors.push_back(c);
    cursor = c;
}

void RecordingDevice::ReleaseContext()
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::ReleaseContext);
    ++contextReleases;
}

bool RecordingDevice::AcquireContext()
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.push_back(CallKind::AcquireContext);
    ++contextAcquires;
    return true;
}

void RecordingDevice::SimulateLoss(int lostFrames)
{
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    // Nothing is lost until the next Present. A count of 0 or less makes the first TestState after
    // that return Resettable.
    mLossPending = true;
    mLostFramesLeft = std::max(0, lostFrames);
}

void RecordingDevice::ClearRecord()
{
    // Only the record is emptied. The bound target, current cursor, loss state and live texture
    // counts carry over into the next phase of the test.
    std::lock_guard<std::recursive_mutex> record(mRecordMutex);
    calls.clear();
    batches.clear();
    clears.clear();
    resets.clear();
    cursors.clear();
    binds.clear();
    presents = lostPresents = contextReleases = contextAcquires = 0;
}

int RecordingDevice::LiveTextures() const
{
    // The registry's mutex is the one that matters here, as texture destructors change the counts
    // without taking the record lock.
    std::lock_guard<std::mutex> lock(mRegistry->mutex);
    return mRegistry->liveTextures;
}

int RecordingDevice::LiveRenderTargets() const
{
    std::lock_guard<std::mutex> lock(mRegistry->mutex);
    return mRegistry->liveTargets;
}

} // namespace testsupport
