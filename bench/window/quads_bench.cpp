// brindlewick-quads-bench: textured 32 x 32 quads a second into a shown 1024 x 768 window,
// either through the GL device or through a plain SDL_Renderer program drawing the same quads
// with the same texture through SDL_RenderGeometry. Neither waits for the retrace or paces
// itself, so the count is what the drawing and the present cost. bench/gl-present.sh runs the
// two in turn under one X server and reports the ratio.
//
//   brindlewick-quads-bench gl|sdl QUADS [SECONDS]
//
// Prints one line: "<gl|sdl> <quads> quads: <frames> frames in <s> s, <quads per second>".
#include "sdl/GlDevice.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSize = 32;

// A round, half-transparent-edged marker, so blending does real work.
std::vector<std::uint32_t> MakeTexture()
{
    std::vector<std::uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
            const int d2 = dx * dx + dy * dy;
            const std::uint32_t a = d2 < 28 * 28 ? 255u : d2 < 32 * 32 ? 128u : 0u;
            px[std::size_t(y) * kSize + x] = a << 24 | std::uint32_t(64 + 4 * x) << 16 | std::uint32_t(64 + 4 * y) << 8 | 160u;
        }
    return px;
}

// The same scattered positions for both programs: a small linear congruential walk.
struct Quad {
    float x, y;
    std::uint32_t colour;
};
std::vector<Quad> MakeQuads(int count)
{
    std::vector<Quad> quads(static_cast<std::size_t>(count));
    std::uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return (s >> 8) & 0xFFFF;
    };
    for (Quad& q : quads) {
        q.x = float(next() % (kWidth - kSize));
        q.y = float(next() % (kHeight - kSize));
        q.colour = 0xFF000000u | (0x80u + next() % 0x80) << 16 | (0x80u + next() % 0x80) << 8 | (0x80u + next() % 0x80);
    }
    return quads;
}

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Runs frames for about `seconds` after a short warm-up; returns frames and time taken.
template <class Frame>
void Measure(Frame frame, double seconds, long& frames, double& taken)
{
    const double warm = Now() + 0.3;
    while (Now() < warm)
        frame();
    frames = 0;
    const double start = Now();
    double now = start;
    while (now - start < seconds) {
        frame();
        ++frames;
        now = Now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    taken = now - start;
}

int RunGl(SDL_Window* window, const std::vector<Quad>& quads, double seconds, long& frames, double& taken)
{
    std::string error;
    platform::GlDeviceOptions options;
    options.pacing = false;
    auto device = platform::CreateGlDevice(window, kWidth, kHeight, error, options);
    if (!device) {
        std::fprintf(stderr, "quads-bench: no GL device: %s\n", error.c_str());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    const std::vector<std::uint32_t> pixels = MakeTexture();
    auto texture = device->CreateTexture(kSize, kSize, pixels.data());
    std::vector<platform::Vertex> vertices;
    vertices.reserve(quads.size() * 4);
    for (const Quad& q : quads) {
        const float x0 = q.x, y0 = q.y, x1 = q.x + kSize, y1 = q.y + kSize;
        vertices.push_back({ x0, y0, 0.5f, q.colour, 0, 0 });
        vertices.push_back({ x1, y0, 0.5f, q.colour, 1, 0 });
        vertices.push_back({ x1, y1, 0.5f, q.colour, 1, 1 });
        vertices.push_back({ x0, y1, 0.5f, q.colour, 0, 1 });
    }
    auto frame = [&] {
        device->BindTarget(nullptr);
        device->SetProjection(float(kWidth), float(kHeight));
        device->Clear(0xFF203040u);
        // At most the quad pattern's 1000 quads a batch, as the renderer hands them over.
        for (std::size_t first = 0; first < vertices.size(); first += platform::kQuadPatternQuads * 4) {
            platform::DrawBatch batch;
            batch.vertices = vertices.data() + first;
            batch.vertexCount = std::uint32_t(std::min<std::size_t>(platform::kQuadPatternQuads * 4, vertices.size() - first));
            batch.texture = texture.get();
            // SDL's renderer samples its textures clamped to the edge.
            batch.address = platform::Address::Clamp;
            device->Draw(batch);
        }
        device->Present();
    };
    Measure(frame, seconds, frames, taken);
    texture.reset();
    return 0;
}

int RunSdl(SDL_Window* window, const std::vector<Quad>& quads, double seconds, long& frames, double& taken)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        std::fprintf(stderr, "quads-bench: no SDL renderer: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<std::uint32_t> pixels = MakeTexture();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The GL device's batches sample linearly; so does this.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(quads.size() * 4);
    indices.reserve(quads.size() * 6);
    for (const Quad& q : quads) {
        const SDL_Color c { Uint8(q.colour >> 16), Uint8(q.colour >> 8), Uint8(q.colour), 255 };
        const int base = int(vertices.size());
        const float x0 = q.x, y0 = q.y, x1 = q.x + kSize, y1 = q.y + kSize;
        vertices.push_back({ { x0, y0 }, c, { 0, 0 } });
        vertices.push_back({ { x1, y0 }, c, { 1, 0 } });
        vertices.push_back({ { x1, y1 }, c, { 1, 1 } });
        vertices.push_back({ { x0, y1 }, c, { 0, 1 } });
        for (int i : { 0, 1, 2, 2, 3, 0 })
            indices.push_back(base + i);
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0x20, 0x30, 0x40, 0xFF);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        SDL_RenderPresent(renderer);
    };
    Measure(frame, seconds, frames, taken);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "gl") != 0 && std::strcmp(argv[1], "sdl") != 0)) {
        std::fprintf(stderr, "usage: brindlewick-quads-bench gl|sdl QUADS [SECONDS]\n");
        return 2;
    }
    const bool gl = std::strcmp(argv[1], "gl") == 0;
    const int count = std::atoi(argv[2]);
    const double seconds = argc > 3 ? std::atof(argv[3]) : 2.0;
    if (count <= 0 || !(seconds > 0)) {
        std::fprintf(stderr, "quads-bench: QUADS and SECONDS must be above 0\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quads-bench: no display: %s\n", SDL_GetError());
        return 1;
    }
    if (gl) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_Window* window = SDL_CreateWindow("Brindlewick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          gl ? SDL_WINDOW_OPENGL : 0);
    if (window == nullptr) {
        std::fprintf(stderr, "quads-bench: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const std::vector<Quad> quads = MakeQuads(count);
    long frames = 0;
    double taken = 0;
    const int status = gl ? RunGl(window, quads, seconds, frames, taken) : RunSdl(window, quads, seconds, frames, taken);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (status != 0)
        return status;
    std::printf("%s %d quads: %ld frames in %.2f s, %.0f quads/s\n", argv[1], count, frames, taken,
                double(frames) * count / taken);
    return 0;
}
