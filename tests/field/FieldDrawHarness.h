#pragma once
// Renderer over the recording device, files, textures and sprites, with the field's pictures
// and piece files written by the test.
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"

#include "support/RecordingDevice.h"

#include "platform/SystemFacts.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fieldtest {

class Display : public Ravelin::DisplayQuery {
public:
    bool DesktopSize(int& w, int& h) override
    {
        w = 1024;
        h = 768;
        return true;
    }
    void ClientSize(int& w, int& h) override
    {
        w = 1024;
        h = 768;
    }
};

// One drawn quad: its top-left corner, size, texture size, state and colour.
struct Quad {
    float x, y, w, h;
    int textureWidth;
    platform::Blend blend;
    std::uint32_t colour;
    float u, v; // top-left texture coordinate
};

// Tests run in parallel in one folder: every fixture is written under a temporary name and
// renamed, so a reader never sees half a file and equal contents may race harmlessly.
inline void WriteAtomically(const std::string& name, const std::string& bytes)
{
    const std::string temp = name + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary);
        out << bytes;
    }
    std::filesystem::rename(temp, name);
}

inline void WritePng(const std::string& name, int w, int h)
{
    std::vector<std::uint32_t> pixels(std::size_t(w) * h, 0xFFFFFFFFu);
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size)); },
        &bytes, w, h, 4, pixels.data(), w * 4);
    WriteAtomically(name, bytes);
}

// The piece file of ground style 0: plain sprites whose sizes tell them apart, an animated
// sprite of four 16 x 16 frames and a waving mesh of 2 x 1 cells of 20 x 20.
inline void WritePieceFile()
{
    for (int size = 10; size <= 15; ++size)
        WritePng("fieldpiece" + std::to_string(size) + ".png", size, size);
    WritePng("fieldpiece_anim.png", 64, 16);
    WritePng("fieldpiece_flag.png", 40, 20);
    WriteAtomically("animbk1.lua",
        "p0 = { Image = \"fieldpiece10.png\" }\n"
        "p1 = { Image = \"fieldpiece11.png\" }\n"
        "p2 = { Image = \"fieldpiece12.png\" }\n"
        "p3 = { Image = \"fieldpiece13.png\" }\n"
        "pneg = { Image = \"fieldpiece14.png\" }\n"
        "p5 = { Image = \"fieldpiece15.png\" }\n"
        "anim = { Image = \"fieldpiece_anim.png\", Animation = { Loop = 1, Speed = 1, FramesCols = 4, FramesRows = 1 } }\n"
        "flag = { Image = \"fieldpiece_flag.png\", NumsCell = {3, 2}, MeshSize = {60, 40},\n"
        "  Animation = { FramesList = { {0, 0,0, 20,0, 40,0, 0,20, 20,20, 40,20}, {1, 0,0, 20,4, 40,8, 0,20, 20,24, 40,28} } } }\n");
}

struct Harness {
    Harness()
    {
        log = std::make_unique<Ravelin::LogManager>();
        log->mLogWindow = &logLines;
        files = std::make_unique<Ravelin::FileSysManager>();
        platform::MachineFacts facts;
        renderer = std::make_unique<Ravelin::RenderSystem>(&device, &display, 1024, 768, true, &facts);
        sprites = std::make_unique<Ravelin::SpriteManager>();
        // Ground styles: 0 a full 1024 x 336 sheet, 1 a picture of 100 x 50, 2 one smaller
        // than a tile, 3 none at all.
        WritePng("obj1.jpg", 1024, 336);
        WritePng("obj2.jpg", 100, 50);
        WritePng("obj3.jpg", 32, 16);
        std::filesystem::remove("obj4.jpg");
        WritePieceFile();
        logLines.lines.clear();
    }
    ~Harness()
    {
        sprites.reset();
        renderer.reset();
        files.reset();
        log->mLogWindow = nullptr;
        log.reset();
    }

    void Begin()
    {
        device.ClearRecord();
        renderer->BeginScene(nullptr);
    }
    void End() { renderer->EndScene(); }

    std::vector<Quad> Quads() const
    {
        std::vector<Quad> quads;
        for (const auto& b : device.batches) {
            for (std::size_t i = 0; i + 3 < b.vertices.size(); i += 4) {
                // Sprite vertices: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left.
                const platform::Vertex* v = &b.vertices[i];
                float left = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
                float top = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
                float right = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
                float bottom = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
                float u = std::min({v[0].u, v[1].u, v[2].u, v[3].u});
                float tv = std::min({v[0].v, v[1].v, v[2].v, v[3].v});
                quads.push_back(Quad{left, top, right - left, bottom - top, b.texture ? b.texture->Width() : 0, b.blend,
                    v[0].colour, u, tv});
            }
        }
        return quads;
    }
    long Logged(const std::string& text) const
    {
        long n = 0;
        for (const std::string& line : logLines.lines)
            n += line.find(text) != std::string::npos;
        return n;
    }

    testsupport::RecordingDevice device;
    Display display;
    Ravelin::LogDialog logLines;
    std::unique_ptr<Ravelin::LogManager> log;
    std::unique_ptr<Ravelin::FileSysManager> files;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
    std::unique_ptr<Ravelin::SpriteManager> sprites;
};

} // namespace fieldtest
