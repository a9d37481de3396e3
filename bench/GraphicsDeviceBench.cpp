// Quads per second straight into the graphics devices, in full batches of 999 sprite-sized
// quads: the recording device (the cost of handing a batch over) and the software rasteriser
// (what a headless frame pays per quad).
#include "support/GfxScenes.h"
#include "support/RecordingDevice.h"

#include "platform/SoftwareDevice.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace platform;

constexpr int kQuadsPerBatch = 999;

std::vector<Vertex> SpriteBatch()
{
    std::vector<Vertex> v;
    for (int i = 0; i < kQuadsPerBatch; ++i) {
        float x = float((i * 37) % 992), y = float((i * 53) % 736);
        testsupport::AppendQuad(v, x, y, x + 32, y + 32, 0xFFFFFFFF);
    }
    return v;
}

DrawBatch Batch(const std::vector<Vertex>& v, const DeviceTexture* t)
{
    DrawBatch b;
    b.vertices = v.data();
    b.vertexCount = uint32_t(v.size());
    b.texture = t;
    b.blend = Blend::Alpha;
    b.filter = Filter::Linear;
    b.address = Address::Clamp;
    return b;
}

std::vector<uint32_t> Texels()
{
    std::vector<uint32_t> px(32 * 32);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = (i % 7 == 0 ? 0x00000000u : 0xFF000000u) | uint32_t(i * 2654435761u >> 8);
    return px;
}

void BM_RecordingDeviceQuads(benchmark::State& state)
{
    testsupport::RecordingDevice device(1024, 768);
    auto texels = Texels();
    auto tex = device.CreateTexture(32, 32, texels.data());
    auto v = SpriteBatch();
    DrawBatch b = Batch(v, tex.get());
    int n = 0;
    for (auto _ : state) {
        device.Draw(b);
        if (++n == 64) {   // keep the record from growing without bound
            state.PauseTiming();
            device.ClearRecord();
            n = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kQuadsPerBatch);
}
BENCHMARK(BM_RecordingDeviceQuads);

void BM_SoftwareDeviceQuads(benchmark::State& state)
{
    SoftwareDevice device(1024, 768);
    device.SetProjection(1024, 768);
    auto texels = Texels();
    auto tex = device.CreateTexture(32, 32, texels.data());
    auto v = SpriteBatch();
    DrawBatch b = Batch(v, tex.get());
    for (auto _ : state)
        device.Draw(b);
    state.SetItemsProcessed(state.iterations() * kQuadsPerBatch);
}
BENCHMARK(BM_SoftwareDeviceQuads)->Unit(benchmark::kMillisecond);

} // namespace
