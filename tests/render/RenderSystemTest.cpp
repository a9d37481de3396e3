/*
 * Checks how the renderer turns queued quads and lines into device batches, how it maps screen
 * positions to the 1024 x 768 picture, and how it recovers from a lost device. The drawing tests
 * share one pattern: clear the record, run BeginFrame, BeginScene, the Add calls and EndScene,
 * then compare the recorded batches. The mapping tests call the static functions directly, or
 * change the display's sizes and reset the renderer. Loss tests step through frames one at a time,
 * since recovery is spread over several BeginFrame calls.
 */
#include "RenderFixture.h"

#include "Render/WindowDisplay.h"

#include "headless/Headless.h"

#include <cmath>

using namespace Ravelin;
using rendertest::MakeQuad;
using rendertest::RenderTest;

namespace {

// A white texture attached by hand, without going through the TextureManager. A quad made from it
// keeps a plain pointer, so the object must live until the scene has ended.
struct OwnedTexture {
    explicit OwnedTexture(platform::GraphicsDevice& device, int w = 8, int h = 8) : texture(&device)
    {
        std::vector<uint32_t> pixels(std::size_t(w) * h, 0xFFFFFFFF);
        texture.mTexture = device.CreateTexture(w, h, pixels.data());
        texture.mWidth = float(w);
        texture.mHeight = float(h);
    }
    Texture texture;
};

} // namespace

// Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 0x80, 0.25 gives
// 63.75 and so 0x40. 2 becomes FF, -1 becomes 00, and NaN has to come out as 0.
TEST(ColourPacking, ClampsScalesAndRounds)
{
    EXPECT_EQ(Colour(1, 0.5f, 0, 1).GetARGB(), 0xFFFF8000u);
    EXPECT_EQ(Colour(2, -1, 0.25f, 0.5f).GetARGB(), 0x80FF0040u);
    EXPECT_EQ(Colour(NAN, 0, 0, 1).GetARGB(), 0xFF000000u);
}

// A full batch holds 999 quads, or 3996 vertices. The 1000th quad therefore starts a second batch,
// which goes out with the end of the scene.
TEST_F(RenderTest, SameStateQuadsFillBatchesOf999)
{
    OwnedTexture tex(device);
    RenderData quad;
    MakeQuad(quad, &tex.texture);
    // Drops what was recorded so far, so that the counts below cover this scene alone.
    device.ClearRecord();
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    for (int i = 0; i < 1000; ++i)
        renderer->AddRenderData(&quad);
    renderer->EndScene();
    ASSERT_EQ(device.batches.size(), 2u);
    EXPECT_EQ(device.batches[0].QuadCount(), 999u);
    EXPECT_EQ(device.batches[1].QuadCount(), 1u);
    EXPECT_EQ(device.batches[0].texture, tex.texture.GetDeviceTexture());
    EXPECT_EQ(device.batches[0].primitive, platform::Primitive::Quads);
}

// Textures a and b alternate, so the first six quads cannot share a batch. Each of the next three
// differs from its predecessor in a single state: blend, then filter, then address. The repeated
// clamp quad joins the one before it, giving 6 + 1 + 1 + 1 = 9 batches for ten quads.
TEST_F(RenderTest, EveryStateChangeFlushes)
{
    OwnedTexture a(device);
    OwnedTexture b(device);
    RenderData qa, qb, additive, point, clamp;
    MakeQuad(qa, &a.texture);
    MakeQuad(qb, &b.texture);
    MakeQuad(additive, &b.texture, 2);
    MakeQuad(point, &b.texture, 2, 0);
    MakeQuad(clamp, &b.texture, 2, 0, 2);
    device.ClearRecord();
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    for (int i = 0; i < 6; ++i)
        renderer->AddRenderData(i % 2 ? &qb : &qa);
    renderer->AddRenderData(&additive);
    renderer->AddRenderData(&point);
    renderer->AddRenderData(&clamp);
    renderer->AddRenderData(&clamp);
    renderer->EndScene();
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(device.batches.size(), 9u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(device.batches[i].QuadCount(), 1u);
        EXPECT_EQ(device.batches[i].texture, (i % 2 ? b : a).texture.GetDeviceTexture());
    }
    EXPECT_EQ(device.batches[6].blend, platform::Blend::Additive);
    EXPECT_EQ(device.batches[7].filter, platform::Filter::Point);
    EXPECT_EQ(device.batches[8].address, platform::Address::Clamp);
    EXPECT_EQ(device.batches[8].QuadCount(), 2u);
}

// The quad is additive and textured, and the lines must inherit neither state. Both segments share
// one batch: 2 lines of 2 vertices make 4.
TEST_F(RenderTest, LineAfterTexturedQuadIsAnUntexturedLineList)
{
    OwnedTexture tex(device);
    RenderData quad;
    MakeQuad(quad, &tex.texture, 2);
    device.ClearRecord();
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    renderer->AddRenderData(&quad);
    renderer->AddLine(0xFF00FF00, 1, 2, 30, 40);
    renderer->AddLine(0xFF00FF00, 5, 5, 6, 6);
    renderer->EndScene();
    ASSERT_EQ(device.batches.size(), 2u);
    const auto& lines = device.batches[1];
    EXPECT_EQ(lines.primitive, platform::Primitive::Lines);
    EXPECT_EQ(lines.texture, nullptr);
    EXPECT_EQ(lines.blend, platform::Blend::Alpha);
    ASSERT_EQ(lines.vertices.size(), 4u);
    EXPECT_EQ(lines.vertices[0].x, 1);
    EXPECT_EQ(lines.vertices[1].y, 40);
    EXPECT_EQ(lines.vertices[0].colour, 0xFF00FF00u);
    EXPECT_EQ(lines.vertices[0].z, 0.5f);
}

// One line comes before the scene and one after it. The explicit Flush would send out anything
// that had been queued wrongly, so an empty record shows that both were dropped.
TEST_F(RenderTest, LinesOutsideASceneAreIgnored)
{
    device.ClearRecord();
    renderer->AddLine(0xFFFFFFFF, 0, 0, 10, 10);
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    renderer->EndScene();
    renderer->AddLine(0xFFFFFFFF, 0, 0, 10, 10);
    renderer->Flush();
    EXPECT_TRUE(device.batches.empty());
}

TEST_F(RenderTest, OversizedDataIsReportedAndNotCopied)
{
    // 4004 is a whole number of quads (1001), so the limit of 4000 vertices is what rejects it.
    RenderData big(4004);
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    device.ClearRecord();
    EXPECT_ASSERT_MESSAGE(renderer->AddRenderData(&big), "RenderSystem::AddRenderData (mVertexCount>4000)");
    renderer->EndScene();
    EXPECT_TRUE(device.batches.empty());
}

// Index 4 is the first one past the end of four vertices. Default-constructed data has no vertex
// array at all and reports that with a different message.
TEST(RenderDataTest, SetDataChecksItsIndex)
{
    RenderData data(4);
    EXPECT_ASSERT_MESSAGE(data.SetData(4, 0, 0, 0, 0, 0), "RenderData::SetData (index>=mVertexCount)");
    RenderData empty;
    EXPECT_ASSERT_MESSAGE(empty.SetData(0, 0, 0, 0, 0, 0), "mVertexData==NULL (RenderData::SetData)");
    // The colour is zeroed first, so that finding white afterwards proves SetData wrote it.
    data.mVertexData[3].colour = 0;
    data.SetData(3, 1, 2, 0.5f, 0.25f, 0.75f);
    EXPECT_EQ(data.mVertexData[3].colour, 0xFFFFFFFFu);
    EXPECT_EQ(data.mVertexData[3].v, 0.75f);
}

// The clear colour's alpha must reach the device as given: 0 stays 0 and is not forced to opaque.
TEST_F(RenderTest, SceneClearsInTheClearColourAndDrawsLogicalSpace)
{
    device.ClearRecord();
    renderer->mClearColour = Colour(0, 0, 0, 0);
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    renderer->EndScene();
    ASSERT_EQ(device.clears.size(), 1u);
    EXPECT_EQ(device.clears[0].colour, 0x00000000u);
    EXPECT_TRUE(renderer->IsReady());
}

TEST(Letterbox, FullScreenOffsetsAndMapping)
{
    // w and h are the screen, ox and oy the expected bars, px and py a screen position, lx and ly
    // the picture position it maps to. For 1920 x 1080 the scale is 1080 / 768 = 1.40625, the
    // picture is 1440 wide, and (1920 - 1440) / 2 leaves 240 on either side. For 1280 x 1024 the
    // scale is 1.25, the picture is 960 high, and 32 remain above and below.
    struct Case {
        uint32_t w, h;
        float ox, oy;
        int px, py;
        float lx, ly;
    } cases[] = {
        { 1920, 1080, 240, 0, 240, 0, 0, 0 },
        { 1920, 1080, 240, 0, 1680, 1080, 1024, 768 },
        { 1280, 1024, 0, 32, 0, 32, 0, 0 },
        { 1024, 768, 0, 0, 512, 384, 512, 384 },
        { 1280, 720, 160, 0, 160, 360, 0, 384 },
    };
    for (const Case& c : cases) {
        Letterbox box = RenderSystem::ComputeLetterbox(c.w, c.h, 1024, 768);
        EXPECT_FLOAT_EQ(box.offsetX, c.ox) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.oy) << c.w << "x" << c.h;
        Vector2 p = RenderSystem::MapFullScreen(c.px, c.py, c.w, c.h, box, 1024, 768);
        EXPECT_NEAR(p.x, c.lx, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, c.ly, 1e-3) << c.w << "x" << c.h;
    }
}

// Windowed mapping scales each axis by itself: 400 * 1024 / 800 = 512 and 300 * 768 / 600 = 384. A
// client of equal size leaves the position unchanged. With a 0 x 0 client the result is
// unspecified but must be finite, so a division by zero may not leak out.
TEST(Letterbox, WindowedMappingAndEmptyClients)
{
    Vector2 p = RenderSystem::MapWindowed(400, 300, 800, 600, 1024, 768);
    EXPECT_FLOAT_EQ(p.x, 512);
    EXPECT_FLOAT_EQ(p.y, 384);
    p = RenderSystem::MapWindowed(17, 33, 1024, 768, 1024, 768);
    EXPECT_EQ(p, Vector2(17, 33));
    p = RenderSystem::MapWindowed(5, 5, 0, 0, 1024, 768);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    Letterbox none = RenderSystem::ComputeLetterbox(0, 0, 1024, 768);
    p = RenderSystem::MapFullScreen(5, 5, 0, 0, none, 1024, 768);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// The fake client area is still 0 x 0 here, so the desktop's size decides the full-screen back
// buffer.
TEST_F(RenderTest, FullScreenResetSizesTheBackBufferAndLetterbox)
{
    display.desktopWidth = 1920;
    display.desktopHeight = 1080;
    renderer->Reset(false);
    EXPECT_EQ(device.BackBufferWidth(), 1920);
    EXPECT_EQ(device.BackBufferHeight(), 1080);
    EXPECT_FLOAT_EQ(renderer->GetOffsetX(), 240);
    Vector2 p = renderer->ToLogicalCoords(240, 0);
    EXPECT_EQ(p, Vector2(0, 0));
    EXPECT_TRUE(Logged("fdshfj 1920 x 1080"));
    // A desktop smaller than the picture still gets a back buffer of at least 1024 x 768.
    display.desktopWidth = 800;
    display.desktopHeight = 600;
    renderer->Reset(false);
    EXPECT_EQ(device.BackBufferWidth(), 1024);
    EXPECT_EQ(device.BackBufferHeight(), 768);
    renderer->Reset(true);
    // The client size changes after the reset and no frame begins in between, so the mapping has
    // to ask the display at the time of the call.
    display.clientWidth = 800;
    display.clientHeight = 600;
    EXPECT_EQ(renderer->ToLogicalCoords(400, 300), Vector2(512, 384));
    EXPECT_FLOAT_EQ(renderer->GetOffsetX(), 0);
}

namespace {

// A window whose window manager gave it another client area than it asked for.
class ResizedWindow : public headless::HeadlessWindow {
public:
    // Returns the field as it is at that moment, so assigning client during the test acts like a
    // resize by the window manager.
    platform::Bounds ClientRect() const override { return client; }
    platform::Bounds client;
};

} // namespace

// The back buffer, the letterbox and the mouse mapping follow the client area the window has,
// through the window's own report, not the size asked for or the desktop's.
TEST(RealClientArea, RendererFollowsTheWindowsClientRect)
{
    Ravelin::LogManager log;
    Ravelin::LogDialog lines;
    log.mLogWindow = &lines;
    Ravelin::FileSysManager files;
    ResizedWindow window;
    headless::Display desktop;   // 1920 x 1080
    window.SetDisplay(desktop);
    ASSERT_TRUE(window.Create("Brindlewick", 448, 156, 1024, 768, nullptr));
    window.client = { 0, 0, 1280, 1024 };
    WindowDisplay display(&window);
    testsupport::RecordingDevice device;
    // Limits of 4096 leave room for the back buffer sizes used below.
    device.adapter.maxTextureWidth = device.adapter.maxTextureHeight = 4096;
    platform::MachineFacts facts = rendertest::FakeFacts();
    {
        // The inner block ends the renderer's life before the log window is detached and the
        // device goes away.
        RenderSystem renderer(&device, &display, 1024, 768, false, &facts);
        TextureManager& textures = *renderer.GetTextureManager();
        // Created before the resizes, so that the later count of live render targets shows whether
        // a reset replaces the target or leaves the old one behind.
        ASSERT_NE(textures.CreateRenderTexture("Picture"), nullptr);

        // Full screen in a client of 1280 x 1024 on a 1920 x 1080 desktop.
        EXPECT_EQ(device.BackBufferWidth(), 1280);
        EXPECT_EQ(device.BackBufferHeight(), 1024);
        EXPECT_FLOAT_EQ(renderer.GetOffsetX(), 0);
        EXPECT_FLOAT_EQ(renderer.GetOffsetY(), 32);
        EXPECT_EQ(renderer.ToLogicalCoords(0, 32), Vector2(0, 0));
        // The lower right corner of the picture: 1280 / 1.25 = 1024 and (992 - 32) / 1.25 = 768.
        EXPECT_EQ(renderer.ToLogicalCoords(1280, 992), Vector2(1024, 768));

        // The window manager makes it the desktop's size a few frames later.
        device.ClearRecord();
        renderer.BeginFrame();
        EXPECT_TRUE(device.resets.empty()) << "an unchanged client area resets nothing";
        window.client = { 0, 0, 1920, 1080 };
        renderer.BeginFrame();
        // BeginFrame itself notices the new client size; the test never calls Reset for it.
        ASSERT_EQ(device.resets.size(), 1u);
        EXPECT_EQ(device.BackBufferWidth(), 1920);
        EXPECT_EQ(device.BackBufferHeight(), 1080);
        EXPECT_FLOAT_EQ(renderer.GetOffsetX(), 240);
        EXPECT_EQ(renderer.ToLogicalCoords(240, 0), Vector2(0, 0));
        // Still one: the old target was released when its replacement was made.
        EXPECT_EQ(device.LiveRenderTargets(), 1);
        EXPECT_NE(std::find(lines.lines.begin(), lines.lines.end(), "Client area 1920 x 1080"), lines.lines.end());

        // Minimised there is no client area: nothing is reset and the mapping keeps its screen.
        window.client = { 0, 0, 0, 0 };
        device.ClearRecord();
        renderer.BeginFrame();
        EXPECT_TRUE(device.resets.empty());
        // (240, 0) is the picture's corner for 1920 x 1080, so the last real size is still in use.
        EXPECT_EQ(renderer.ToLogicalCoords(240, 0), Vector2(0, 0));

        // In a window the back buffer stays the picture's size; a tiling window manager's
        // 1280 x 960 client is mapped by its real size, so (640, 480) is the picture's centre.
        window.client = { 0, 0, 1280, 960 };
        renderer.Reset(true);
        EXPECT_EQ(device.BackBufferWidth(), 1024);
        EXPECT_EQ(device.BackBufferHeight(), 768);
        device.ClearRecord();
        renderer.BeginFrame();
        EXPECT_TRUE(device.resets.empty());
        // Both axes scale by 1.25 here: 640 / 1.25 = 512 and 480 / 1.25 = 384.
        EXPECT_EQ(renderer.ToLogicalCoords(640, 480), Vector2(512, 384));
        EXPECT_EQ(renderer.ToLogicalCoords(1280, 960), Vector2(1024, 768));
    }
    // lines is declared after log and so destroyed before it; without this the log would be left
    // with a dangling pointer.
    log.mLogWindow = nullptr;
}

// Follows one loss over five frames. The first present discovers it, two frames stay lost, the
// fourth resets the device but draws nothing, and the fifth draws again. The Texture object
// survives throughout, while the device texture behind it is fetched anew after the reset.
TEST_F(RenderTest, LostFramesDrawNothingAndTheResetRestoresTargets)
{
    Texture* target = Textures().CreateRenderTexture("Picture");
    ASSERT_NE(target, nullptr);
    RenderData quad;
    MakeQuad(quad);
    auto frame = [&] {
        renderer->BeginFrame();
        renderer->BeginScene(target);
        renderer->AddRenderData(&quad);
        renderer->EndScene();
        renderer->Present();
    };
    // With 2, the device stays lost for two more frames before it can be reset.
    device.SimulateLoss(2);
    frame();   // the present reports the loss
    EXPECT_TRUE(renderer->IsDeviceLost());
    // Removes the first frame's batch, which was drawn before the loss was known.
    device.ClearRecord();
    frame();
    frame();   // still lost
    EXPECT_TRUE(device.batches.empty());
    EXPECT_TRUE(device.resets.empty());
    frame();   // resettable: reset inside BeginFrame, nothing drawn yet
    ASSERT_EQ(device.resets.size(), 1u);
    EXPECT_TRUE(device.resets[0].ok);
    EXPECT_TRUE(device.batches.empty());
    ASSERT_NE(target->GetDeviceTexture(), nullptr);
    EXPECT_EQ(target->GetDeviceTexture()->Width(), 1024);
    EXPECT_EQ(target->GetDeviceTexture()->Height(), 768);
    EXPECT_EQ(device.LiveRenderTargets(), 1);
    frame();   // usable again
    EXPECT_FALSE(renderer->IsDeviceLost());
    ASSERT_EQ(device.batches.size(), 1u);
    // The scene must draw into the restored target, not into the one from before the reset.
    EXPECT_EQ(device.batches[0].target, target->GetDeviceTexture());
    EXPECT_FALSE(device.batches[0].whileLost);
    EXPECT_TRUE(Logged("RestoreAllTextures - end"));
}

TEST_F(RenderTest, AFailedResetIsRetried)
{
    RenderData quad;
    MakeQuad(quad);
    // With 0 the device can be reset at the very next BeginFrame. The empty scene and its Present
    // are still needed for the renderer to learn of the loss.
    device.SimulateLoss(0);
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    renderer->EndScene();
    renderer->Present();
    device.FailNextReset();
    device.ClearRecord();
    renderer->BeginFrame();   // the reset fails
    renderer->BeginScene(nullptr);
    // Queued while the device is still unusable; it must be dropped and not turn up in a later
    // scene.
    renderer->AddRenderData(&quad);
    renderer->EndScene();
    EXPECT_TRUE(device.batches.empty());
    renderer->BeginFrame();   // tried again, succeeds
    renderer->BeginFrame();   // usable
    renderer->BeginScene(nullptr);
    renderer->AddRenderData(&quad);
    renderer->EndScene();
    // Two attempts, one failed and one successful; the third BeginFrame finds a working device and
    // makes no further one.
    ASSERT_EQ(device.resets.size(), 2u);
    EXPECT_FALSE(device.resets[0].ok);
    EXPECT_TRUE(device.resets[1].ok);
    EXPECT_EQ(device.batches.size(), 1u);
}

TEST(RenderSystemCreation, NoDeviceLogsTheReasonAndReports)
{
    LogManager log;
    LogDialog lines;
    log.mLogWindow = &lines;
    rendertest::FakeDisplay display;
    platform::MachineFacts facts = rendertest::FakeFacts();
    // The reason is kept outside the renderer, so it is set before construction and cleared
    // afterwards to keep it from other tests.
    platform::SetGraphicsDeviceError("no GL 3.3 context: test");
    EXPECT_ASSERT_MESSAGE(RenderSystem(nullptr, &display, 1024, 768, true, &facts), "Error CreateDevice");
    platform::SetGraphicsDeviceError("");
    EXPECT_NE(std::find(lines.lines.begin(), lines.lines.end(), "no GL 3.3 context: test"), lines.lines.end());
    // Needed because lines is destroyed before log.
    log.mLogWindow = nullptr;
}
