/*
 * Builds a complete particle environment for one test and takes it down again in reverse order. A
 * test writes its effect and image files, creates systems through Effect or the manager, sets the
 * frame time with Step and updates; drawing goes between Begin and End, after which Quads returns
 * what the recording device received. Logged searches the lines written since the constructor
 * finished. Each harness uses a folder named after the running test, so tests do not share files.
 */
#pragma once
// What particle systems need: log, files, the renderer over the recording device, sprites, the
// timer on the headless clock and a particle manager; fixture files go to a scratch folder.
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"

#include "headless/Headless.h"
#include "support/RecordingDevice.h"

#include "platform/SystemFacts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace particletest {

// Reports a fixed 1024 by 768 for both sizes, the same size the renderer is created with.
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
    Harness()
    {
        backend.Install();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = std::string("particles-") + info->test_suite_name() + "-" + info->name();
        // Parameterised tests have a slash in their names, which would turn the name into nested
        // folders.
        for (char& c : folder)
            if (c == '/')
                c = '_';
        log = std::make_unique<Ravelin::LogManager>();
        // Log lines go to a member of the harness, where Logged can search them.
        log->mLogWindow = &logLines;
        files = std::make_unique<Ravelin::FileSysManager>();
        dir = std::filesystem::current_path() / folder;
        // Files left by an earlier run must not be found by this one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        files->AddPath(folder);
        platform::MachineFacts facts;
        renderer = std::make_unique<Ravelin::RenderSystem>(&device, &display, 1024, 768, true, &facts);
        sprites = std::make_unique<Ravelin::SpriteManager>();
        timer = std::make_unique<Ravelin::TimerManager>();
        particles = std::make_unique<Ravelin::ParticleManager>();
        // Drops the lines written during setup, so Logged sees only what the test causes.
        logLines.lines.clear();
        // A fixed seed makes the random spreads the same on each run.
        Ravelin::SRand(1);
    }
    ~Harness()
    {
        // The copies go first, while the particle and sprite managers they give their parts back
        // to still exist.
        particles->ClearList(running);
        particles.reset();
        timer.reset();
        sprites.reset();
        renderer.reset();
        files.reset();
        // Unhooked before the log manager goes, because the window belongs to the harness and not
        // to it.
        log->mLogWindow = nullptr;
        log.reset();
        backend.Uninstall();
    }

    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }
    // An uncompressed 32-bit TGA, so textures have real sizes.
    void WriteImage(const std::string& name, int w, int h)
    {
        std::ofstream out(dir / name, std::ios::binary);
        // Width and height are each stored low byte first: 64 becomes 64, 0 and 300 becomes 44, 1.
        const unsigned char header[18] = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, (unsigned char)(w & 255),
            (unsigned char)(w >> 8), (unsigned char)(h & 255), (unsigned char)(h >> 8), 32, 0x28 };
        out.write(reinterpret_cast<const char*>(header), 18);
        std::vector<unsigned char> pixels(size_t(w) * h * 4, 0xFF);
        out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
    }
    // A one-emitter effect file "e.particle" with table "Fx"; `keys` goes into the emitter.
    Ravelin::ParticleSystem* Effect(const std::string& keys, const std::string& sprite = "Pos = {100, 200}")
    {
        // Each call overwrites the file of the call before.
        Write("e.particle", "Fx = { { Sprite = { " + sprite + " }, " + keys + " } }\n");
        return particles->CreateParticleSystem("e.particle", "Fx");
    }
    // The timer's next frame time; UpdateList reads it.
    void Step(float dt) { timer->mDeltaTime = dt; }

    void Begin()
    {
        // Clears the earlier frame, so Quads returns only what is drawn from here on.
        device.ClearRecord();
        renderer->BeginScene(nullptr);
    }
    void End() { renderer->EndScene(); }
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

    // The device, display and log lines are declared before the managers that point to them, so
    // they are destroyed after them.
    headless::Backend backend;
    testsupport::RecordingDevice device;
    Display display;
    Ravelin::LogDialog logLines;
    std::filesystem::path dir;
    std::unique_ptr<Ravelin::LogManager> log;
    std::unique_ptr<Ravelin::FileSysManager> files;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
    std::unique_ptr<Ravelin::SpriteManager> sprites;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    // A running list the harness clears at the end, as an owner would.
    std::list<Ravelin::ParticleSystem*> running;
};

} // namespace particletest
