#pragma once
// The engine services drawables need (log, files, renderer over the recording device, textures,
// sprites), and fixture files written into a scratch folder.
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"

#include "support/RecordingDevice.h"

#include "platform/SystemFacts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace animtest {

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

struct Harness {
    explicit Harness(std::string folder = "")
    {
        // Tests run in parallel in one folder: each gets its own.
        if (folder.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            folder = std::string("anim-") + info->test_suite_name() + "-" + info->name();
            for (char& c : folder)
                if (c == '/')
                    c = '_';
        }
        log = std::make_unique<Ravelin::LogManager>();
        log->mLogWindow = &logLines;
        files = std::make_unique<Ravelin::FileSysManager>();
        dir = std::filesystem::current_path() / folder;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        files->AddPath(folder);
        platform::MachineFacts facts;
        renderer = std::make_unique<Ravelin::RenderSystem>(&device, &display, 1024, 768, true, &facts);
        sprites = std::make_unique<Ravelin::SpriteManager>();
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

    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }
    // An uncompressed 32-bit TGA of the given size, so textures have real sizes.
    void WriteImage(const std::string& name, int w, int h)
    {
        WriteImageAt(dir / name, w, h);
    }
    static void WriteImageAt(const std::filesystem::path& path, int w, int h)
    {
        std::ofstream out(path, std::ios::binary);
        const unsigned char header[18] = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, (unsigned char)(w & 255),
            (unsigned char)(w >> 8), (unsigned char)(h & 255), (unsigned char)(h >> 8), 32, 0x28 };
        out.write(reinterpret_cast<const char*>(header), 18);
        std::vector<unsigned char> pixels(size_t(w) * h * 4, 0xFF);
        out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
    }

    void Begin()
    {
        device.ClearRecord();
        renderer->BeginScene(nullptr);
    }
    void End() { renderer->EndScene(); }
    // Every quad drawn since Begin, four vertices each.
    std::vector<std::vector<platform::Vertex>> Quads() const
    {
        std::vector<std::vector<platform::Vertex>> quads;
        for (const auto& b : device.batches)
            for (size_t i = 0; i + 3 < b.vertices.size(); i += 4)
                quads.emplace_back(b.vertices.begin() + long(i), b.vertices.begin() + long(i) + 4);
        return quads;
    }
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : logLines.lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    testsupport::RecordingDevice device;
    Display display;
    Ravelin::LogDialog logLines;
    std::filesystem::path dir;
    std::unique_ptr<Ravelin::LogManager> log;
    std::unique_ptr<Ravelin::FileSysManager> files;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
    std::unique_ptr<Ravelin::SpriteManager> sprites;
};

} // namespace animtest
