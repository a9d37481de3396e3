// The renderer's batching: quads per second into the recording device and into the software
// rasteriser (with their ratio), and batches per frame against the fewest possible.
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "support/DrawHarness.h"
#include "support/RecordingDevice.h"

#include "platform/Graphics.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace Ravelin;

namespace {

using FixedDisplay = testsupport::FixedDisplay;

// Makes a square texture of one colour directly on the device, with no image file. The caller owns
// the result, and each caller here has the device outlive it.
std::unique_ptr<Texture> MakeTexture(platform::GraphicsDevice& device, int size, uint32_t colour)
{
    auto texture = std::make_unique<Texture>(&device);
    std::vector<uint32_t> pixels(std::size_t(size) * size, colour);
    texture->mTexture = device.CreateTexture(size, size, pixels.data());
    // The size is filled in by hand because the device texture is put straight into mTexture.
    texture->mWidth = float(size);
    texture->mHeight = float(size);
    return texture;
}

// One frame of `quads` 16 x 16 quads on one texture, spread over the screen.
void DrawQuads(RenderSystem& renderer, RenderData& quad, int quads)
{
    renderer.BeginFrame();
    renderer.BeginScene(nullptr);
    for (int i = 0; i < quads; ++i) {
        // The remainders keep each quad whole on the 1024 x 768 screen: x is at most 999 + 16 =
        // 1015 and y at most 749 + 16 = 765. Quad 30, for example, lands at x = 1110 % 1000 = 110
        // and y = 1590 % 750 = 90.
        const float x = float((i * 37) % 1000);
        const float y = float((i * 53) % 750);
        // One quad is moved and submitted again each time. Only x and y change; the other vertex
        // values stay as MakeQuad set them, so the corners must be written in its order: bottom
        // left, bottom right, top right, top left.
        Vertex* v = quad.mVertexData;
        v[0].x = x;
        v[0].y = y + 16;
        v[1].x = x + 16;
        v[1].y = y + 16;
        v[2].x = x + 16;
        v[2].y = y;
        v[3].x = x;
        v[3].y = y;
        renderer.AddRenderData(&quad);
    }
    renderer.EndScene();
}

// Sets up the quad that DrawQuads moves about. The texture is stored as a raw pointer and stays
// the caller's, so callers clear mTexture before letting the texture go.
void MakeQuad(RenderData& quad, Texture* texture)
{
    quad.Allocate(4);
    quad.SetData(0, 0, 16, 0.5f, 0, 1);
    quad.SetData(1, 16, 16, 0.5f, 1, 1);
    quad.SetData(2, 16, 0, 0.5f, 1, 0);
    quad.SetData(3, 0, 0, 0.5f, 0, 0);
    quad.mTexture = texture;
}

// Quads per second through the renderer into a device, timed over `frames` frames.
double QuadsPerSecond(platform::GraphicsDevice& device, int quadsPerFrame, int frames,
                      testsupport::RecordingDevice* record)
{
    FixedDisplay display;
    platform::MachineFacts facts;
    RenderSystem renderer(&device, &display, 1024, 768, true, &facts);
    auto texture = MakeTexture(device, 16, 0xFF80C0FF);
    RenderData quad;
    MakeQuad(quad, texture.get());
    // The clock starts after the renderer, texture and quad are ready, so setup is not counted.
    // Clearing the record inside the loop is.
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        DrawQuads(renderer, quad, quadsPerFrame);
        if (record != nullptr)
            record->ClearRecord();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // The texture is released on the next line while the quad still exists, so the quad must drop
    // its pointer first.
    quad.mTexture = nullptr;
    texture.reset();
    // Converting to double first keeps the product out of int arithmetic, and the floor of 1e-9 s
    // prevents a division by zero. 10000 quads over 5 frames in 0.01 s give 5 million a second.
    return double(quadsPerFrame) * frames / std::max(spent.count(), 1e-9);
}

void BM_QuadsIntoRecordingDevice(benchmark::State& state)
{
    testsupport::RecordingDevice device;
    FixedDisplay display;
    platform::MachineFacts facts;
    RenderSystem renderer(&device, &display, 1024, 768, true, &facts);
    auto texture = MakeTexture(device, 16, 0xFF80C0FF);
    RenderData quad;
    MakeQuad(quad, texture.get());
    for (auto _ : state) {
        DrawQuads(renderer, quad, 10000);
        // Cleared within the timing, so the cost of emptying the record is part of this figure.
        device.ClearRecord();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    quad.mTexture = nullptr;
}
BENCHMARK(BM_QuadsIntoRecordingDevice)->Unit(benchmark::kMillisecond);

// Draws 2000 quads a frame against the recording benchmark's 10000. The two are still comparable
// because both report items per second. At 16 x 16 pixels, 2000 quads cover 512000 pixels, less
// than one full screen of 786432.
void BM_QuadsIntoSoftwareRasteriser(benchmark::State& state)
{
    auto device = platform::CreateSoftwareDevice(1024, 768);
    FixedDisplay display;
    platform::MachineFacts facts;
    RenderSystem renderer(device.get(), &display, 1024, 768, true, &facts);
    auto texture = MakeTexture(*device, 16, 0xFF80C0FF);
    RenderData quad;
    MakeQuad(quad, texture.get());
    for (auto _ : state)
        DrawQuads(renderer, quad, 2000);
    state.SetItemsProcessed(state.iterations() * 2000);
    quad.mTexture = nullptr;
}
BENCHMARK(BM_QuadsIntoSoftwareRasteriser)->Unit(benchmark::kMillisecond);

// Both rates measured side by side; "ratio" is how many times faster the renderer alone is
// than the renderer with the rasteriser behind it.
void BM_QuadRateRatio(benchmark::State& state)
{
    double recording = 0;
    double software = 0;
    for (auto _ : state) {
        testsupport::RecordingDevice record;
        recording = QuadsPerSecond(record, 10000, 5, &record);
        auto raster = platform::CreateSoftwareDevice(1024, 768);
        software = QuadsPerSecond(*raster, 2000, 5, nullptr);
    }
    // Both rates are overwritten in each iteration, so the counters show the last one, not a mean.
    // 20 million against 2 million quads a second would read as a ratio of 10.
    state.counters["recording_quads_per_s"] = recording;
    state.counters["software_quads_per_s"] = software;
    state.counters["ratio"] = software > 0 ? recording / software : 0;
}
BENCHMARK(BM_QuadRateRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

// 1000 sprites over 4 textures in a fixed order of same-texture runs. The fewest batches a
// frame can take is the sum over the runs of ceil(run / 999); "ratio" should read 1.00.
void BM_BatchesPerFrame(benchmark::State& state)
{
    testsupport::RecordingDevice device;
    FixedDisplay display;
    platform::MachineFacts facts;
    RenderSystem renderer(&device, &display, 1024, 768, true, &facts);
    std::vector<std::unique_ptr<Texture>> textures;
    // Gives four opaque greys, 0x000000, 0x3F3F3F, 0x7E7E7E and 0xBDBDBD; the multiplication never
    // carries into the alpha byte.
    for (uint32_t i = 0; i < 4; ++i)
        textures.push_back(MakeTexture(device, 32, 0xFF000000 | (i * 0x3F3F3F)));
    struct Run {
        int texture;
        int count;
    };
    // Neighbouring runs never share a texture, so no two can merge, even though textures 0 and 1
    // come back later.
    const Run runs[] = { { 0, 120 }, { 1, 80 }, { 2, 300 }, { 3, 50 }, { 0, 200 }, { 1, 250 } };
    std::vector<std::unique_ptr<Sprite>> sprites;
    int ideal = 0;
    for (const Run& run : runs) {
        // Rounds up in integers: 999 sprites give 1997 / 999 = 1 and 1000 give 1998 / 999 = 2.
        // Each run here is under 999, so the six runs make an ideal of 6.
        ideal += (run.count + 998) / 999;
        for (int i = 0; i < run.count; ++i) {
            auto sprite = std::make_unique<Sprite>();
            sprite->SetTexture(textures[run.texture].get());
            sprite->SetSrcRect(0, 0, 32, 32);
            sprites.push_back(std::move(sprite));
        }
    }
    double batches = 0;
    for (auto _ : state) {
        // Emptied before each frame so that device.batches holds one frame's batches when it is
        // counted. The count is taken after EndScene, so batches submitted there are included.
        device.ClearRecord();
        renderer.BeginFrame();
        renderer.BeginScene(nullptr);
        int i = 0;
        for (auto& sprite : sprites) {
            sprite->Draw((i * 29) % 990, (i * 31) % 740);
            ++i;
        }
        renderer.EndScene();
        batches = double(device.batches.size());
    }
    // The sprites were given raw pointers to textures owned by `textures`, so they go first.
    sprites.clear();
    state.counters["batches_per_frame"] = batches;
    state.counters["ideal"] = ideal;
    state.counters["ratio"] = ideal > 0 ? batches / ideal : 0;
}
BENCHMARK(BM_BatchesPerFrame)->Unit(benchmark::kMillisecond);

} // namespace
