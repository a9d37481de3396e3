// The recording device keeps what engine tests look at: every batch with its state, clears,
// binds, resets and cursor calls, and which of its textures are alive.
#include "support/GfxScenes.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::RecordingDevice;

// The quads go into a render target and the line into the back buffer, with different states, so
// each record has to hold what was set when its own batch was drawn and not the device's last
// state.
TEST(RecordingDevice, KeepsEachBatchWithItsTargetStateAndVertices)
{
    RecordingDevice d;
    auto tex = d.CreateTexture(16, 8, nullptr);
    auto target = d.CreateRenderTarget(1024, 768);
    ASSERT_TRUE(tex && target);
    EXPECT_FALSE(tex->IsRenderTarget());
    ASSERT_TRUE(d.BindTarget(target.get()));
    d.SetProjection(1024, 768);
    d.Clear(0xFF102030);
    std::vector<Vertex> v;
    testsupport::AppendQuad(v, 1, 2, 3, 4, 0x80FFFFFF);
    testsupport::AppendQuad(v, 5, 6, 7, 8, 0x80FFFFFF);
    testsupport::DrawVertices(d, v, Primitive::Quads, tex.get(), Blend::Additive, Filter::Point,
                              Address::Clamp);
    ASSERT_TRUE(d.BindTarget(nullptr));
    std::vector<Vertex> line;
    testsupport::AppendLine(line, 0, 0, 9, 9, 0xFFFFFFFF);
    testsupport::DrawVertices(d, line, Primitive::Lines, nullptr, Blend::Alpha, Filter::Linear,
                              Address::Keep);

    ASSERT_EQ(d.batches.size(), 2u);
    const auto& quads = d.batches[0];
    EXPECT_EQ(quads.target, target.get());
    EXPECT_EQ(quads.texture, tex.get());
    EXPECT_EQ(quads.blend, Blend::Additive);
    EXPECT_EQ(quads.filter, Filter::Point);
    EXPECT_EQ(quads.QuadCount(), 2u);
    // Four vertices make a quad, so index 4 is the first corner of the second quad, whose x0 is 5.
    EXPECT_EQ(quads.vertices[4].x, 5.0f);
    EXPECT_EQ(quads.projectionWidth, 1024.0f);
    const auto& lines = d.batches[1];
    EXPECT_EQ(lines.target, nullptr);
    EXPECT_EQ(lines.primitive, Primitive::Lines);
    EXPECT_EQ(lines.address, Address::Keep);
    EXPECT_EQ(lines.effective, Address::Clamp);   // what Keep kept
    ASSERT_EQ(d.clears.size(), 1u);
    EXPECT_EQ(d.clears[0].target, target.get());
    EXPECT_EQ(d.clears[0].colour, 0xFF102030u);
    // Going back to the back buffer is recorded as a null entry, in the order of the calls.
    EXPECT_EQ(d.binds, (std::vector<const DeviceTexture*> { target.get(), nullptr }));
}

TEST(RecordingDevice, CountsLiveTexturesAndFlagsDrawingWhileLostOrWithDeadTargets)
{
    RecordingDevice d;
    {
        auto a = d.CreateTexture(4, 4, nullptr);
        auto t = d.CreateRenderTarget(4, 4);
        // Both objects are alive here, yet each count is 1: render targets are counted apart from
        // plain textures.
        EXPECT_EQ(d.LiveTextures(), 1);
        EXPECT_EQ(d.LiveRenderTargets(), 1);
    }
    EXPECT_EQ(d.LiveTextures(), 0);
    EXPECT_EQ(d.LiveRenderTargets(), 0);

    auto target = d.CreateRenderTarget(4, 4);
    auto cursorImage = d.CreateTexture(62, 62, nullptr);
    d.SetCursorImage(cursorImage.get(), 3, 4);
    EXPECT_EQ(d.cursor.image, cursorImage.get());
    EXPECT_EQ(d.cursor.hotY, 4);
    // With 0, no state test has to report the loss first: once Present has returned Lost, the
    // Reset below may succeed at once.
    d.SimulateLoss(0);
    EXPECT_EQ(d.Present(), PresentResult::Lost);
    std::vector<Vertex> v;
    testsupport::AppendQuad(v, 0, 0, 1, 1, 0xFFFFFFFF);
    // Drawn after the lost present and before the reset. The batch is still recorded, marked
    // whileLost, so that a test can find such drawing.
    testsupport::DrawVertices(d, v, Primitive::Quads, nullptr);
    ASSERT_TRUE(d.Reset(1024, 768));
    EXPECT_EQ(d.cursor.image, nullptr);   // a reset drops the cursor image
    // The device is usable again, but the target was made before the reset, so this batch is
    // marked deadTexture and not whileLost.
    testsupport::DrawVertices(d, v, Primitive::Quads, target.get());
    ASSERT_EQ(d.batches.size(), 2u);
    EXPECT_TRUE(d.batches[0].whileLost);
    EXPECT_FALSE(d.batches[1].whileLost);
    EXPECT_TRUE(d.batches[1].deadTexture);
    EXPECT_EQ(d.lostPresents, 1);
    ASSERT_EQ(d.resets.size(), 1u);
    EXPECT_TRUE(d.resets[0].ok);

    d.failCreateRenderTarget = true;
    EXPECT_FALSE(d.CreateRenderTarget(4, 4));
    d.ClearRecord();
    EXPECT_TRUE(d.batches.empty());
    EXPECT_TRUE(d.calls.empty());
    // The one left is the target made before the reset, still owned by this test; the refused
    // creation added nothing.
    EXPECT_EQ(d.LiveRenderTargets(), 1);   // the record goes, the textures stay
}

TEST(RecordingDevice, TexturesMayOutliveTheDevice)
{
    // Declared outside the inner block so that the device is destroyed first, while this target is
    // still its bound one.
    std::unique_ptr<DeviceTexture> t;
    {
        RecordingDevice d;
        t = d.CreateRenderTarget(4, 4);
        ASSERT_TRUE(d.BindTarget(t.get()));
    }
    t.reset();   // must not touch the gone device
    SUCCEED();
}
