#pragma once
#include "util/Singleton.h"

#include "Render/RenderData.h"
#include "Util/Types.h"

#include "platform/Graphics.h"
#include "platform/SystemFacts.h"

#include <cstdint>
#include <vector>

namespace Ravelin {

class Texture;
class TextureManager;

// What the renderer needs to know about the screen and the window.
class DisplayQuery {
public:
    virtual ~DisplayQuery() = default;
    // The desktop's resolution; false when it cannot be read.
    virtual bool DesktopSize(int& width, int& height) = 0;
    // The window's client size as it is now, which is not always the size asked for (a
    // window manager may choose another); false while it has none (minimised).
    virtual bool ClientSize(int& width, int& height) = 0;
};

// The letterbox of the logical picture on a screen: offsets of the border on each side.
struct Letterbox {
    float offsetX = 0;
    float offsetY = 0;
};

// Draws everything as batched quads and lines in the 1024x768 logical space.
class RenderSystem : public Singleton<RenderSystem> {
public:
    // Logs the start-up report (from `facts`, or read from the machine when null), then readies the
    // device for the requested mode and creates the texture manager.
    RenderSystem(platform::GraphicsDevice* device, DisplayQuery* display, int width, int height,
                 bool windowed, const platform::MachineFacts* facts = nullptr);
    ~RenderSystem() override;

    static RenderSystem& getSingleton();

    void Reset(bool windowed);
    void BeginFrame();
    void BeginScene(Texture* target);
    void EndScene();
    // Shows the back buffer; a lost device raises the flag that BeginFrame recovers from.
    void Present();
    void SetProjection(float width, float height);
    void AddRenderData(RenderData* data);
    // Quads kept ready (four vertices each), drawn with state's texture and modes: the same
    // batches as handing each quad to AddRenderData in turn.
    void AddQuads(const RenderData& state, const Vertex* vertices, std::uint32_t quadCount);
    void AddLine(std::uint32_t colour, float x1, float y1, float x2, float y2);
    void Flush();
    void SetBlendMode(std::int32_t blend);
    void SetFilter(std::int32_t filter);
    void SetAddressMode(std::int32_t address);
    void UpdateLetterbox();
    Vector2 ToLogicalCoords(int x, int y);

    // Pure forms of the letterbox and the mouse mapping.
    static Letterbox ComputeLetterbox(std::uint32_t screenWidth, std::uint32_t screenHeight,
                                      std::uint32_t logicalWidth, std::uint32_t logicalHeight);
    static Vector2 MapWindowed(int x, int y, int clientWidth, int clientHeight,
                               std::uint32_t logicalWidth, std::uint32_t logicalHeight);
    static Vector2 MapFullScreen(int x, int y, std::uint32_t screenWidth, std::uint32_t screenHeight,
                                 const Letterbox& box, std::uint32_t logicalWidth,
                                 std::uint32_t logicalHeight);

    platform::GraphicsDevice* GetDevice() const { return mDevice; }
    TextureManager* GetTextureManager() const { return mTextureManager; }
    int GetBackBufferWidth() const;
    int GetBackBufferHeight() const;
    bool IsWindowed() const { return mWindowed; }
    bool IsDeviceLost() const { return mDeviceLost; }
    void SetDeviceLost() { mDeviceLost = true; }
    bool IsReady() const { return mReady; }
    bool IsSceneOpen() const { return mLocked; }
    std::uint32_t GetScreenWidth() const { return mScreenWidth; }
    std::uint32_t GetScreenHeight() const { return mScreenHeight; }
    float GetOffsetX() const { return mOffsetX; }
    float GetOffsetY() const { return mOffsetY; }
    std::uint32_t GetLogicalWidth() const { return mLogicalWidth; }
    std::uint32_t GetLogicalHeight() const { return mLogicalHeight; }
    std::uint32_t GetBatchVertexCount() const { return mBatchVertexCount; }
    const RenderData& GetBatchState() const { return mBatchState; }

    // Set to {0, 0, 0, 0} by the game; {0, 0.3, 0.6, 0} after creation.
    Colour mClearColour { 0, 0.3f, 0.6f, 0 };
    Vector2 mMousePos;

private:
    // Starts a new batch unless the open one takes `count` more vertices in data's states.
    void PrepareBatch(const RenderData& data, std::uint32_t count);

    platform::GraphicsDevice* mDevice;
    DisplayQuery* mDisplay;
    TextureManager* mTextureManager = nullptr;
    bool mWindowed = true;
    std::uint32_t mLogicalWidth = 1024;
    std::uint32_t mLogicalHeight = 768;
    std::uint32_t mScreenWidth = 0;
    std::uint32_t mScreenHeight = 0;
    float mOffsetX = 0;
    float mOffsetY = 0;
    bool mDeviceLost = false;
    // The engine's own batch, handed to the device at each flush.
    std::vector<Vertex> mBatch;
    bool mLocked = false;
    // False after a failed reset: scenes draw nothing until a reset succeeds.
    bool mBuffersReady = false;
    std::uint32_t mBatchVertexCount = 0;
    std::uint32_t mBatchQuadCount = 0;
    RenderData mBatchState;
    // What the device was last given (the batch state records the requested values).
    platform::Blend mDeviceBlend = platform::Blend::Alpha;
    platform::Filter mDeviceFilter = platform::Filter::Linear;
    platform::Address mDeviceAddress = platform::Address::Wrap;
    bool mTargetBound = false;
    bool mReady = false;

    // Full screen: the size the picture is shown in, the window's client area where it has
    // one, else the desktop's resolution; false when neither is known.
    bool FullScreenSize(int& width, int& height);
};

} // namespace Ravelin
