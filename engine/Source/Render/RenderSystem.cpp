/*
 * Gathers quads and lines in one vertex array and hands it to the device as a single draw when the
 * texture or modes change, when space runs short, or when the scene ends. A frame runs BeginFrame,
 * BeginScene, the Add calls, EndScene and Present, and vertices are stored only while mLocked is
 * set by an open scene. Present and Reset flag a lost device, and BeginFrame brings it back before
 * scenes may open again. The letterbox worked out from the screen size also serves to turn mouse
 * positions into logical coordinates.
 */
#include "Render/RenderSystem.h"

#include "Gui/CursorManager.h"
#include "Log/Assert.h"
#include "Render/RenderLog.h"
#include "Render/SystemInfo.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstring>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(RenderSystem, "Ravelin.dll")

namespace {

constexpr std::uint32_t kBatchVertices = platform::kMaxBatchVertices;

} // namespace

// Without a device the constructor stops early: mReady stays false and the texture manager stays
// null, which is why the other methods test mDevice first.
RenderSystem::RenderSystem(platform::GraphicsDevice* device, DisplayQuery* display, int width,
                           int height, bool windowed, const platform::MachineFacts* facts)
    : mDevice(device), mDisplay(display), mWindowed(windowed), mBatch(kBatchVertices)
{
    // Each size falls back alone, so 0 x 600 becomes 1024 x 600. The logical sizes are divisors in
    // the letterbox sums and must stay above zero.
    mLogicalWidth = width > 0 ? std::uint32_t(width) : 1024;
    mLogicalHeight = height > 0 ? std::uint32_t(height) : 768;
    {
        // Facts passed in are logged as given; the clock is measured, at the cost of two sleeps,
        // only when the machine itself was asked.
        SystemInfo info(facts != nullptr ? *facts : platform::QueryMachineFacts(false));
        if (facts == nullptr)
            info.MeasureClock();
        info.LogSystem();
    }
    RENDER_LOG("Creating Direct3D");
    UpdateLetterbox();
    if (mDevice == nullptr) {
        const std::string reason = platform::GraphicsDeviceError();
        if (!reason.empty())
            RENDER_LOG("%s", reason.c_str());
        RV_ERROR("Error CreateDevice");
        return;
    }
    // Runs before the texture manager exists, so Reset has to cope with a null one.
    Reset(windowed);
    mReady = true;
    // The offsets are known only once ready; a full-screen start needs them at once.
    UpdateLetterbox();
    SystemInfo::LogAdapter(mDevice->Adapter());
    mTextureManager = new TextureManager(mDevice);
    mDeviceLost = false;
    mClearColour = Colour(0, 0.3f, 0.6f, 0);
}

RenderSystem::~RenderSystem()
{
    delete mTextureManager;
    mTextureManager = nullptr;
}

int RenderSystem::GetBackBufferWidth() const
{
    return mDevice != nullptr ? mDevice->BackBufferWidth() : 0;
}

int RenderSystem::GetBackBufferHeight() const
{
    return mDevice != nullptr ? mDevice->BackBufferHeight() : 0;
}

// Rebuilds the device for the mode and brings the cached state back in line with it. Each early
// return after mBuffersReady is cleared leaves it false, so BeginScene refuses to open until a
// later reset succeeds.
void RenderSystem::Reset(bool windowed)
{
    if (mDevice == nullptr)
        return;
    // Render textures are let go before the device reset; RestoreAllTextures follows once the
    // reset has worked.
    if (mTextureManager != nullptr)
        mTextureManager->ReleaseRenderTextures();
    // Pending vertices are dropped, not drawn, and an open scene is closed: later Add calls store
    // nothing until the next BeginScene.
    mLocked = false;
    mBuffersReady = false;
    mBatchVertexCount = 0;
    mBatchQuadCount = 0;

    // Must be set before UpdateLetterbox, which picks its branch by it.
    mWindowed = windowed;
    RENDER_LOG("SETT %i,%i,", int(mLogicalWidth), int(mLogicalHeight));
    UpdateLetterbox();

    int backWidth = int(mLogicalWidth);
    int backHeight = int(mLogicalHeight);
    if (!mWindowed) {
        int screenWidth = 0;
        int screenHeight = 0;
        if (!FullScreenSize(screenWidth, screenHeight)) {
            RENDER_LOG("Error GetAdapterDisplayMode");
            mDeviceLost = true;
            return;
        }
        // The back buffer is never smaller than the logical picture: with a 1024 x 768 picture, an
        // 800 x 600 screen gets 1024 x 768, while 1920 x 1080 is kept.
        backWidth = std::max(screenWidth, int(mLogicalWidth));
        backHeight = std::max(screenHeight, int(mLogicalHeight));
        RENDER_LOG("fdshfj %i x %i", backWidth, backHeight);
    }
    RENDER_LOG("mD3DPP %i,%i,", backWidth, backHeight);

    if (!mDevice->Reset(backWidth, backHeight)) {
        mDeviceLost = true;
        return;
    }
    if (platform::Clock* clock = platform::Get().clock)
        clock->Sleep(0.1);
    if (mTextureManager != nullptr)
        mTextureManager->RestoreAllTextures();
    mBuffersReady = true;

    // PrepareBatch forwards only differences from mBatchState, so the batch state and the device
    // values must restart as equals, or a mode could wrongly count as already set.
    mBatchState.mTexture = nullptr;
    mBatchState.mPrimitive = PRIM_QUADS;
    mBatchState.mBlend = BLEND_ALPHA;
    mBatchState.mFilter = FILTER_LINEAR;
    mBatchState.mAddress = ADDRESS_WRAP;
    mDeviceBlend = platform::Blend::Alpha;
    mDeviceFilter = platform::Filter::Linear;
    mDeviceAddress = platform::Address::Wrap;
    mTargetBound = false;

    // A reset drops the device's cursor image.
    if (gCursorReady.load() != 0) {
        if (CursorManager* cursor = CursorManager::getSingletonPtr())
            cursor->SetHardwareCursor();
    }
}

// Recovery spans two frames. Reset does not clear mDeviceLost itself, so the frame that resets
// draws nothing, and the next one finds the device usable and clears the flag.
void RenderSystem::BeginFrame()
{
    if (mDevice == nullptr)
        return;
    if (mDeviceLost) {
        switch (mDevice->TestState()) {
        case platform::DeviceState::Lost:
            return;
        case platform::DeviceState::Resettable:
            Reset(mWindowed);
            return;
        case platform::DeviceState::Usable:
            // A reset that failed left nothing to draw with: try it again.
            if (!mBuffersReady) {
                Reset(mWindowed);
                return;
            }
            mDeviceLost = false;
            break;
        }
    }
    // A window manager may give the full-screen window its size some frames after it was asked
    // for (or another one): the back buffer and the letterbox follow the client area.
    if (!mWindowed && mBuffersReady && mDisplay != nullptr) {
        int width = 0;
        int height = 0;
        // Reset stores the new client size through UpdateLetterbox, so an unchanged window
        // compares equal next frame and is not reset again. A window without a client size is left
        // alone.
        if (mDisplay->ClientSize(width, height)
            && (std::uint32_t(width) != mScreenWidth || std::uint32_t(height) != mScreenHeight)) {
            RENDER_LOG("Client area %i x %i", width, height);
            Reset(mWindowed);
            if (mDeviceLost)
                return;
        }
    }
    // Both the batch state and the device value change together, so a first batch asking for point
    // filtering is still seen as a change.
    mBatchState.mFilter = FILTER_LINEAR;
    mDeviceFilter = platform::Filter::Linear;
}

// A null target draws to whatever is bound, normally the back buffer. If the scene cannot open,
// mLocked is not set here and this call clears nothing.
void RenderSystem::BeginScene(Texture* target)
{
    if (mDevice == nullptr || !mBuffersReady || mDeviceLost)
        return;
    if (target != nullptr) {
        if (!mDevice->BindTarget(target->GetDeviceTexture())) {
            RV_ERROR("Error: Could not set render target.");
            return;
        }
        mTargetBound = true;
    }
    // The projection keeps the logical size for a texture target too, so coordinates mean the same
    // in both cases.
    SetProjection(float(mLogicalWidth), float(mLogicalHeight));
    mDevice->Clear(mClearColour.GetARGB());
    mBatchVertexCount = 0;
    mBatchQuadCount = 0;
    mLocked = true;
}

void RenderSystem::EndScene()
{
    if (mLocked) {
        // The last batch has to be drawn before the target is switched back, or it would land in
        // the back buffer instead of the texture.
        Flush();
        mLocked = false;
    }
    if (mTargetBound && mDevice != nullptr) {
        if (!mDevice->BindTarget(nullptr))
            RV_ERROR("Error: Could not set back to previous render target.");
    }
}

void RenderSystem::Present()
{
    if (mDevice == nullptr)
        return;
    if (mDevice->Present() == platform::PresentResult::Lost)
        mDeviceLost = true;
}

void RenderSystem::SetProjection(float width, float height)
{
    if (mDevice != nullptr)
        mDevice->SetProjection(width, height);
}

// An unknown value keeps the previous device blend. Nothing is flushed here, so pending vertices
// would be drawn with the new blend; PrepareBatch and AddLine therefore flush before calling it.
void RenderSystem::SetBlendMode(std::int32_t blend)
{
    if (blend >= BLEND_ALPHA && blend <= BLEND_ADD)
        mDeviceBlend = platform::Blend(blend);
}

void RenderSystem::SetFilter(std::int32_t filter)
{
    if (filter == FILTER_POINT || filter == FILTER_LINEAR)
        mDeviceFilter = platform::Filter(filter);
}

void RenderSystem::SetAddressMode(std::int32_t address)
{
    if (address == ADDRESS_WRAP || address == ADDRESS_CLAMP)
        mDeviceAddress = platform::Address(address);
}

// Copies the vertices, so the caller may alter them as soon as this returns. Data larger than the
// whole batch is refused, not split; a count equal to the capacity still fits, because
// PrepareBatch empties the batch first.
void RenderSystem::AddRenderData(RenderData* data)
{
    if (data == nullptr)
        return;
    if (data->mVertexCount > kBatchVertices) {
        RV_ERROR("RenderSystem::AddRenderData (mVertexCount>4000)");
        return;
    }
    // Has to come before the copy: a flush inside it sets mBatchVertexCount back to zero and so
    // moves the destination.
    PrepareBatch(*data, data->mVertexCount);
    if (mLocked && data->mVertexData != nullptr && data->mVertexCount > 0) {
        std::memcpy(&mBatch[mBatchVertexCount], data->mVertexData, data->mVertexCount * sizeof(Vertex));
        mBatchVertexCount += data->mVertexCount;
        mBatchQuadCount += data->mVertexCount / 4;
    }
}

// The capacity test uses >=, so with room for 4000 vertices, 3996 waiting and 4 more to come
// already start a new batch. This also runs outside a scene, where the states are recorded though
// no vertices follow.
void RenderSystem::PrepareBatch(const RenderData& data, std::uint32_t count)
{
    RenderData& state = mBatchState;
    if (state.mTexture != data.mTexture || state.mPrimitive != data.mPrimitive || state.mBlend != data.mBlend
        || state.mFilter != data.mFilter || state.mAddress != data.mAddress
        || mBatchVertexCount + count >= kBatchVertices) {
        // Flush draws with the current states, so it must run before they are overwritten with the
        // new ones.
        Flush();
        state.mTexture = data.mTexture;
        state.mPrimitive = data.mPrimitive;
        if (state.mBlend != data.mBlend) {
            SetBlendMode(data.mBlend);
            // The requested value is recorded even if SetBlendMode refused it; otherwise the same
            // unknown value would break the batch at each call.
            state.mBlend = data.mBlend;
        }
        if (state.mFilter != data.mFilter) {
            SetFilter(data.mFilter);
            state.mFilter = data.mFilter;
        }
        if (state.mAddress != data.mAddress) {
            SetAddressMode(data.mAddress);
            state.mAddress = data.mAddress;
        }
    }
}

// Needs 4 * quadCount vertices; quad 2 is read from vertices 8 to 11. Preparing for each quad lets
// a long run spill over into several batches, so there is no upper limit as in AddRenderData.
void RenderSystem::AddQuads(const RenderData& state, const Vertex* vertices, std::uint32_t quadCount)
{
    for (std::uint32_t q = 0; q < quadCount; ++q) {
        PrepareBatch(state, 4);
        if (mLocked) {
            std::memcpy(&mBatch[mBatchVertexCount], vertices + 4 * q, 4 * sizeof(Vertex));
            mBatchVertexCount += 4;
            mBatchQuadCount += 1;
        }
    }
}

void RenderSystem::AddLine(std::uint32_t colour, float x1, float y1, float x2, float y2)
{
    // Outside a scene there is nowhere to put the line.
    if (!mLocked)
        return;
    RenderData& state = mBatchState;
    // Keeps two slots free: with room for 4000, a batch of 3998 is flushed first. Filter and
    // address mode are not compared, since the line has no texture.
    if (state.mTexture != nullptr || mBatchVertexCount > kBatchVertices - 3 ||
        state.mPrimitive != PRIM_LINES || state.mBlend != BLEND_ALPHA) {
        Flush();
        state.mTexture = nullptr;
        if (state.mBlend != BLEND_ALPHA) {
            SetBlendMode(BLEND_ALPHA);
            state.mBlend = BLEND_ALPHA;
        }
        state.mPrimitive = PRIM_LINES;
    }
    Vertex* v = &mBatch[mBatchVertexCount];
    v[0] = Vertex { x1, y1, 0.5f, colour, 0, 0 };
    v[1] = Vertex { x2, y2, 0.5f, colour, 0, 0 };
    mBatchVertexCount += 2;
}

// Empties the batch but keeps mBatchState, so more data in the same states needs no new setup.
// Without a device the pending vertices are simply discarded.
void RenderSystem::Flush()
{
    if (mBatchVertexCount == 0 || mDevice == nullptr) {
        mBatchVertexCount = 0;
        mBatchQuadCount = 0;
        return;
    }
    platform::DrawBatch batch;
    batch.vertices = mBatch.data();
    if (mBatchState.mPrimitive == PRIM_LINES) {
        batch.primitive = platform::Primitive::Lines;
        // A line needs two vertices, so an odd last one is left out: 5 become 4.
        batch.vertexCount = mBatchVertexCount - mBatchVertexCount % 2;
    } else {
        batch.primitive = platform::Primitive::Quads;
        batch.vertexCount = 4 * mBatchQuadCount;
    }
    batch.texture = mBatchState.mTexture != nullptr ? mBatchState.mTexture->GetDeviceTexture() : nullptr;
    batch.blend = mDeviceBlend;
    batch.filter = mDeviceFilter;
    // An address value outside the two known ones becomes Keep instead of being cast to the
    // device's enum.
    batch.address = mBatchState.mAddress == ADDRESS_WRAP || mBatchState.mAddress == ADDRESS_CLAMP
        ? platform::Address(mBatchState.mAddress)
        : platform::Address::Keep;
    // Can be zero although vertices were waiting, for instance a single line vertex or fewer than
    // four for a quad.
    if (batch.vertexCount > 0)
        mDevice->Draw(batch);
    mBatchVertexCount = 0;
    mBatchQuadCount = 0;
}

// Compares the two aspect ratios to choose side bars or top and bottom bars. For 1024 x 768 on
// 1920 x 1080 the picture is 1440 wide, so offsetX is 240; on 1280 x 1024 it is 960 high, so
// offsetY is 32. Equal ratios give zero offsets. The logical sizes must not be zero.
Letterbox RenderSystem::ComputeLetterbox(std::uint32_t screenWidth, std::uint32_t screenHeight,
                                         std::uint32_t logicalWidth, std::uint32_t logicalHeight)
{
    Letterbox box;
    const float sw = float(screenWidth);
    const float sh = float(std::max<std::uint32_t>(screenHeight, 1));
    const float lw = float(logicalWidth);
    const float lh = float(logicalHeight);
    if (sw / sh > lw / lh)
        box.offsetX = (sw - lw * sh / lh) / 2;
    else
        box.offsetY = (sh - lh * sw / lw) / 2;
    return box;
}

void RenderSystem::UpdateLetterbox()
{
    if (!mReady)
        return;
    if (mWindowed) {
        mScreenWidth = mLogicalWidth;
        mScreenHeight = mLogicalHeight;
        mOffsetX = 0;
        mOffsetY = 0;
        return;
    }
    int width = 0;
    int height = 0;
    if (!FullScreenSize(width, height)) {
        // With no known screen size the logical size stands in, which gives no border.
        width = int(mLogicalWidth);
        height = int(mLogicalHeight);
    }
    mScreenWidth = std::uint32_t(std::max(width, 0));
    mScreenHeight = std::uint32_t(std::max(height, 0));
    Letterbox box = ComputeLetterbox(mScreenWidth, mScreenHeight, mLogicalWidth, mLogicalHeight);
    mOffsetX = box.offsetX;
    mOffsetY = box.offsetY;
}

bool RenderSystem::FullScreenSize(int& width, int& height)
{
    if (mDisplay == nullptr)
        return false;
    // A client size of zero is passed over even when the query succeeds, and the desktop is asked.
    // On false, width and height may hold leftovers, so callers must not use them.
    if (mDisplay->ClientSize(width, height) && width > 0 && height > 0)
        return true;
    return mDisplay->DesktopSize(width, height) && width > 0 && height > 0;
}

// Scales client pixels to logical ones: x = 100 in a client area 512 wide gives 200 of 1024.
Vector2 RenderSystem::MapWindowed(int x, int y, int clientWidth, int clientHeight,
                                  std::uint32_t logicalWidth, std::uint32_t logicalHeight)
{
    // A minimised window reports 0 x 0; treat it as 1 so the result stays finite.
    const int cw = std::max(clientWidth, 1);
    const int ch = std::max(clientHeight, 1);
    Vector2 p { float(x), float(y) };
    if (std::uint32_t(cw) != logicalWidth)
        p.x = float(x) * float(logicalWidth) / float(cw);
    if (std::uint32_t(ch) != logicalHeight)
        p.y = float(y) * float(logicalHeight) / float(ch);
    return p;
}

// Takes off the border, then scales by the size of the picture alone. With a 240 border on 1920 x
// 1080, x = 960 gives (960 - 240) * 1024 / 1440 = 512. Points on the border are not clamped: x = 0
// comes out near -171.
Vector2 RenderSystem::MapFullScreen(int x, int y, std::uint32_t screenWidth, std::uint32_t screenHeight,
                                    const Letterbox& box, std::uint32_t logicalWidth,
                                    std::uint32_t logicalHeight)
{
    float width = float(std::max<std::uint32_t>(screenWidth, 1)) - 2 * box.offsetX;
    float height = float(std::max<std::uint32_t>(screenHeight, 1)) - 2 * box.offsetY;
    // Written as a negation so that NaN is caught as well as zero and below.
    if (!(width > 0))
        width = 1;
    if (!(height > 0))
        height = 1;
    return Vector2((float(x) - box.offsetX) * float(logicalWidth) / width,
                   (float(y) - box.offsetY) * float(logicalHeight) / height);
}

// Also keeps the result in mMousePos. Full screen relies on the sizes and offsets from the last
// UpdateLetterbox, whereas windowed mode asks for the client size at each call.
Vector2 RenderSystem::ToLogicalCoords(int x, int y)
{
    if (mWindowed) {
        // The client area as it is: a window manager may have sized it otherwise than asked.
        int cw = int(mLogicalWidth);
        int ch = int(mLogicalHeight);
        if (mDisplay == nullptr || !mDisplay->ClientSize(cw, ch)) {
            // The failed query may have written to cw and ch; with the logical size put back the
            // mapping changes nothing.
            cw = int(mLogicalWidth);
            ch = int(mLogicalHeight);
        }
        mMousePos = MapWindowed(x, y, cw, ch, mLogicalWidth, mLogicalHeight);
    } else {
        mMousePos = MapFullScreen(x, y, mScreenWidth, mScreenHeight, Letterbox { mOffsetX, mOffsetY },
                                  mLogicalWidth, mLogicalHeight);
    }
    return mMousePos;
}

} // namespace Ravelin
