/*
 * Runs the whole demonstration page without a window and examines its log, its skeletons and its
 * pixels. PageEngine builds the managers, loads the page and steps it at a fixed rate, so the
 * state after a given number of frames is reproducible. Tests advance time with Run and then read
 * bones or a rendered picture, and drawing is separate from updating.
 */
#include "AnimationPage.h"

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"

#include "RenderHarness.h"

#include "platform/SoftwareDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Ravelin;

namespace {

// The real demonstration data through the real managers, drawn by the software rasteriser.
struct PageEngine {
    PageEngine() : device(1024, 768)
    {
        log = std::make_unique<LogManager>();
        // The log keeps a plain pointer to this member, which the destructor clears again.
        log->mLogWindow = &lines;
        files = std::make_unique<FileSysManager>();
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null, hence the relative fallbacks below.
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
        files->AddPath(std::string(source ? source : "../..") + "/media");
        files->AddPath(std::string(build ? build : "..") + "/media");
        platform::MachineFacts facts;
        renderer = std::make_unique<RenderSystem>(&device, &display, 1024, 768, true, &facts);
        sprites = std::make_unique<SpriteManager>();
        // Seeded before the page exists, so whatever it draws at random while loading is the same
        // in each run.
        SRand(5);
        page = std::make_unique<AnimationPage>();
        page->Load();
    }
    ~PageEngine()
    {
        // Taken down in reverse order of creation. The log is left to member destruction, so it
        // still exists while the others are closing.
        page.reset();
        sprites.reset();
        renderer.reset();
        files.reset();
        log->mLogWindow = nullptr;
    }
    // Runs frames at 60 Hz; keys are pressed at the frames given.
    void Run(int frames, const Vector2& mouse = Vector2())
    {
        for (int i = 0; i < frames; ++i)
            page->Update(1.0f / 60, mouse);
    }
    std::vector<std::uint32_t> Picture()
    {
        // Renders the current state without advancing it; the pixels are read only after EndScene.
        renderer->BeginScene(nullptr);
        page->Draw();
        renderer->EndScene();
        return device.ReadBackBuffer();
    }
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : lines.lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Members are destroyed last to first, so the device, display and line list, whose addresses
    // are handed out, outlive their users.
    platform::SoftwareDevice device;
    animtest::Display display;
    LogDialog lines;
    std::unique_ptr<LogManager> log;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<AnimationPage> page;
};

TEST(AnimationPage, LoadsTheDemonstrationDataWithoutComplaint)
{
    PageEngine e;
    EXPECT_FALSE(e.Logged("NULL"));
    EXPECT_FALSE(e.Logged("File not load"));
    EXPECT_FALSE(e.Logged("Error load Frame"));
    EXPECT_FALSE(e.Logged("expected"));
    EXPECT_EQ(e.page->GetFigure(0)->GetSkeleton()->GetBoneCount(), 7u);
    // One second of updates, so complaints raised while running are caught as well as those from
    // loading.
    e.Run(60);
    EXPECT_FALSE(e.Logged("NULL"));
}

TEST(AnimationPage, FigureChangesDepthOrderWithItsKeys)
{
    PageEngine e;
    // Reads the draw list afresh at each call, since key changes reorder it.
    auto order = [&]() {
        std::vector<std::string> names;
        for (Bone* b : e.page->GetFigure(0)->GetSkeleton()->mDrawList)
            names.push_back(b->mName);
        return names;
    };
    ASSERT_EQ(e.page->GetFigure(0)->GetKey(), 0u);
    const auto first = order();
    EXPECT_EQ(first.front(), "arm_back");
    EXPECT_EQ(first.back(), "arm_front");
    e.Run(54); // 0.9 s: the third key
    EXPECT_EQ(e.page->GetFigure(0)->GetKey(), 2u);
    const auto third = order();
    EXPECT_EQ(third.front(), "arm_front");
    EXPECT_EQ(third.back(), "arm_back");
    // The mirrored figure mirrors every bone.
    for (Bone* b : e.page->GetFigure(1)->GetSkeleton()->mBoneList)
        EXPECT_EQ(b->mMirrorH, 1) << b->mName;
}

TEST(AnimationPage, PicturesRepeatAndChange)
{
    std::vector<std::uint32_t> a, b, later;
    {
        // The block ends this engine before the next is built, so the second run starts from the
        // seed again and shares the random sequence with nobody.
        PageEngine e;
        e.Run(90);
        a = e.Picture();
        e.Run(30);
        later = e.Picture();
    }
    {
        PageEngine e;
        e.Run(90);
        b = e.Picture();
    }
    ASSERT_EQ(a.size(), 1024u * 768u);
    // Compared as a bool, which keeps pixel values out of the failure message.
    EXPECT_TRUE(a == b);
    if (a != b) // kept in the scratch folder for a look
        platform::WritePngRgb("animation_page_mismatch.png", 1024, 768, b.data());
    EXPECT_FALSE(a == later);
}

} // namespace
