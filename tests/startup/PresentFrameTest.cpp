// GameApplication::PresentFrame into the recording device: the letterboxed picture, the border
// pairs, the cursor, and what changes with the logos, the cursor setting and the render target.
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/CursorManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/Assert.h"
#include "Main/GameApplication.h"
#include "Main/LogoScreen.h"
#include "Main/StartupGlobals.h"
#include "Particle/ParticleManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "headless/Headless.h"
#include "platform/Platform.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A desktop of that size; the client area is the desktop in full screen, 1024 x 768 in a window.
class Desktop : public Ravelin::DisplayQuery {
public:
    Desktop(int w, int h, bool windowed) : mW(w), mH(h), mWindowed(windowed) {}
    bool DesktopSize(int& width, int& height) override
    {
        width = mW;
        height = mH;
        return true;
    }
    bool ClientSize(int& width, int& height) override
    {
        width = mWindowed ? 1024 : mW;
        height = mWindowed ? 768 : mH;
        return true;
    }

private:
    int mW, mH;
    bool mWindowed;
};

// The game with the managers Run would make, on the recording device, without the loop.
class TestGame : public GameApplication {
public:
    void Build(platform::GraphicsDevice* device, Ravelin::DisplayQuery* display, bool windowed)
    {
        mTimerManager = new Ravelin::TimerManager();
        mWindowed = windowed;
        platform::MachineFacts facts;
        mRenderSystem = new Ravelin::RenderSystem(device, display, 1024, 768, windowed, &facts);
        mInputManager = new Ravelin::InputManager(platform::Get().window);
        mSpriteManager = new Ravelin::SpriteManager();
        // The main load builds the windows' and the menu's GUI containers.
        mGuiManager = new Ravelin::GuiManager();
        mFontManager = new Ravelin::FontManager();
        // The Game screen's effects are loaded through it.
        mParticleManager = new Ravelin::ParticleManager();
        mCursorManager = new Ravelin::CursorManager();
    }
};

// One quad as drawn: its box in logical units and whether its texture runs backwards.
struct DrawnQuad {
    int left, top, right, bottom;
    bool mirroredH, mirroredV;
    bool operator==(const DrawnQuad&) const = default;
};

std::vector<DrawnQuad> BackBufferQuads(const testsupport::RecordingDevice& device)
{
    std::vector<DrawnQuad> out;
    for (const testsupport::RecordedBatch& b : device.batches) {
        if (b.target != nullptr || b.primitive != platform::Primitive::Quads)
            continue;
        for (std::size_t q = 0; q + 3 < b.vertices.size(); q += 4) {
            const platform::Vertex* v = &b.vertices[q];
            float l = v[0].x, r = v[0].x, t = v[0].y, bo = v[0].y;
            for (int i = 1; i < 4; ++i) {
                l = std::min(l, v[i].x);
                r = std::max(r, v[i].x);
                t = std::min(t, v[i].y);
                bo = std::max(bo, v[i].y);
            }
            // Vertex 0 is bottom-left, 1 bottom-right, 3 top-left.
            out.push_back({ int(l), int(t), int(r), int(bo), v[0].u > v[1].u, v[3].v > v[0].v });
        }
    }
    return out;
}

class PresentFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        work = fs::current_path();
        if (!fs::exists(fs::path(source) / "build/media/logo1.jpg"))
            GTEST_SKIP() << "the demo data is built by `make` into build/media";
        fs::current_path(source);
        backend.Install();
        gPrettyCursor.store(1);
    }
    void TearDown() override
    {
        game.reset();
        platform::Get().graphics = nullptr;
        gPrettyCursor.store(1);
        if (!work.empty())
            fs::current_path(work);
    }
    // Builds the game on a desktop of that size and runs Init; windowed or full screen.
    void Start(int w, int h, bool windowed)
    {
        device = std::make_unique<testsupport::RecordingDevice>(windowed ? 1024 : w, windowed ? 768 : h);
        platform::Get().graphics = device.get();
        display = std::make_unique<Desktop>(w, h, windowed);
        game = std::make_unique<TestGame>();
        game->Configure();
        game->Build(device.get(), display.get(), windowed);
        ASSERT_TRUE(game->Init());
    }
    // Ends the logos and runs the frame after them, which loads everything.
    void EndLogos()
    {
        game->GetLogoScreen()->mRunning = 0;
        ASSERT_TRUE(game->Update());
        ASSERT_TRUE(game->LogosDone());
    }
    std::vector<DrawnQuad> Present(bool noCursor, float mouseX = 512, float mouseY = 384)
    {
        Ravelin::RenderSystem& renderer = Ravelin::RenderSystem::getSingleton();
        renderer.mMousePos = Ravelin::Vector2(mouseX, mouseY);
        renderer.BeginFrame();
        renderer.BeginScene(game->GetRenderTexture());
        device->batches.clear();
        game->PresentFrame(noCursor);
        return BackBufferQuads(*device);
    }

    fs::path work;
    headless::Backend backend;
    std::unique_ptr<testsupport::RecordingDevice> device;
    std::unique_ptr<Desktop> display;
    std::unique_ptr<TestGame> game;
};

} // namespace

TEST_F(PresentFrameTest, WindowShowsThePictureAndTheCursor)
{
    Start(1280, 720, true);
    EndLogos();
    // 64 x 64 back-buffer pixels at the pointer, which maps 1:1 in a 1024 x 768 window.
    EXPECT_EQ(Present(false, 100, 50),
              (std::vector<DrawnQuad> { { 0, 0, 1024, 768, false, false }, { 100, 50, 164, 114, false, false } }));
    EXPECT_EQ(Present(true), (std::vector<DrawnQuad> { { 0, 0, 1024, 768, false, false } })) << "the loading screens' call";
    gPrettyCursor.store(0);
    EXPECT_EQ(Present(false), (std::vector<DrawnQuad> { { 0, 0, 1024, 768, false, false } }));
}

TEST_F(PresentFrameTest, WideScreenGetsTheLeftBorderPair)
{
    Start(1280, 720, false);
    // During the logos: the picture alone, pillar-boxed.
    const std::vector<DrawnQuad> logos = Present(true);
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0], (DrawnQuad { 128, 0, 896, 768, false, false }));
    EndLogos();
    // px = 160, kx = 0.8: the mirrored border at ox - 170 kx, the other right of the picture;
    // the cursor 64 x 64 back-buffer pixels (the renderer's full-screen back buffer is the
    // desktop's width by 768, so 51 x 64 logical units).
    EXPECT_EQ(Present(false),
              (std::vector<DrawnQuad> { { -8, 0, 128, 768, true, false },
                                        { 896, 0, 1032, 768, false, false },
                                        { 128, 0, 896, 768, false, false },
                                        { 512, 384, 563, 448, false, false } }));
}

TEST_F(PresentFrameTest, TallScreenGetsTheTopBorderPair)
{
    Start(1280, 1024, false);
    EndLogos();
    // py = 32, ky = 0.75: oy = 24; the borders 45 high above (upside down) and below.
    EXPECT_EQ(Present(true),
              (std::vector<DrawnQuad> { { 0, -21, 1024, 24, false, true },
                                        { 0, 744, 1024, 789, false, false },
                                        { 0, 24, 1024, 744, false, false } }));
}

TEST_F(PresentFrameTest, WithoutARenderTargetOnlyTheSceneEnds)
{
    // The failed target is reported; answered here so the game carries on without it.
    static int reports = 0;
    reports = 0;
    const Ravelin::AssertHook previous = Ravelin::GetAssertHook();
    Ravelin::SetAssertHook([](const char*, const char*, const std::string&, long) {
        ++reports;
        return 0;
    });
    device = std::make_unique<testsupport::RecordingDevice>(1280, 720);
    device->failCreateRenderTarget = true;
    platform::Get().graphics = device.get();
    display = std::make_unique<Desktop>(1280, 720, false);
    game = std::make_unique<TestGame>();
    game->Configure();
    game->Build(device.get(), display.get(), false);
    ASSERT_TRUE(game->Init());
    Ravelin::SetAssertHook(previous);
    EXPECT_GE(reports, 1);
    EXPECT_EQ(game->GetRenderTexture(), nullptr);
    EXPECT_TRUE(Present(false).empty());
}
