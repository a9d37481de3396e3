#pragma once
// The engine pieces the GUI needs (log, files, renderer over the recording device, sprites,
// texts, fonts, GUI manager, input on the headless backend), fixture files in a scratch
// folder of the test's own, and a small fixture font.
#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"
#include "Script/locale_manager.h"

#include "headless/Headless.h"
#include "support/AssertCatcher.h"
#include "support/RecordingDevice.h"

#include "platform/SystemFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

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

// The fixture font "test.fnt": every glyph 10 high; the space 4 wide, letters 8 wide except
// "i" (3) and "W" (11); code 10 has a glyph of its own (6 wide). The image is 256 x 64.
inline std::string FixtureFontText()
{
    std::string text = "Image = \"font.tga\"\nCharList = {\n  { 32, 0, 0, 4, 10 },\n  { 10, 0, 20, 6, 10 },\n";
    int x = 8;
    for (char c = 'a'; c <= 'z'; ++c) {
        const int w = c == 'i' ? 3 : 8;
        text += "  { " + std::to_string(int(c)) + ", " + std::to_string(x % 240) + ", " + std::to_string(x / 240 * 10) + ", "
            + std::to_string(w) + ", 10 },\n";
        x += 9;
    }
    text += "  { 87, 0, 40, 11, 10 },\n";
    text += "}\n";
    return text;
}

struct Harness {
    explicit Harness(std::string folder = "")
    {
        // Tests of this program run side by side in one folder: each gets its own.
        if (folder.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            folder = std::string("gui-") + info->test_suite_name() + "-" + info->name();
            for (char& c : folder)
                if (c == '/')
                    c = '_';
        }
        backend.Install();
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
        locale = std::make_unique<Ravelin::LocaleManager>();
        input = std::make_unique<Ravelin::InputManager>(nullptr);
        gui = std::make_unique<Ravelin::GuiManager>();
        fonts = std::make_unique<Ravelin::FontManager>();
        Write("test.fnt", FixtureFontText());
        WriteImage("font.tga", 256, 64);
        logLines.lines.clear();
    }
    ~Harness()
    {
        fonts.reset();
        gui.reset();
        input.reset();
        locale.reset();
        sprites.reset();
        renderer.reset();
        files.reset();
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
        const unsigned char header[18] = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, (unsigned char)(w & 255),
            (unsigned char)(w >> 8), (unsigned char)(h & 255), (unsigned char)(h >> 8), 32, 0x28 };
        out.write(reinterpret_cast<const char*>(header), 18);
        std::vector<unsigned char> pixels(size_t(w) * h * 4, 0xFF);
        out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
    }
    // strings.xml from key/text pairs.
    void WriteStrings(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
        for (const auto& e : entries)
            xml += "<string><text>" + e.first + "</text><translate>" + e.second + "</translate></string>\n";
        xml += "</root>\n";
        Write("strings.xml", xml);
        locale->Load("strings.xml");
    }
    Ravelin::Font* TestFont() { return fonts->GetFont("test.fnt"); }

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
    // Top-left corners (vertex 3) and sizes of the quads drawn since Begin.
    struct Box {
        float x, y, w, h;
    };
    std::vector<Box> Boxes() const
    {
        std::vector<Box> boxes;
        for (const auto& q : Quads())
            boxes.push_back({ q[3].x, q[3].y, q[1].x - q[0].x, q[0].y - q[3].y });
        return boxes;
    }
    int CountLogged(const std::string& text) const
    {
        return int(std::count(logLines.lines.begin(), logLines.lines.end(), text));
    }
    bool LoggedPart(const std::string& text) const
    {
        for (const std::string& line : logLines.lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Mouse in window pixels (the same as logical ones in a 1024 x 768 window).
    void Mouse(float x, float y, bool held)
    {
        input->mMousePos = Ravelin::Vector2(x, y);
        input->mLeftButton = held ? 0x80 : 0;
    }
    // One GUI turn as the application frame runs it, without the game's update.
    void GuiFrame()
    {
        gui->ProcessInput();
        gui->Update();
    }

    headless::Backend backend;
    testsupport::RecordingDevice device;
    Display display;
    Ravelin::LogDialog logLines;
    std::filesystem::path dir;
    std::unique_ptr<Ravelin::LogManager> log;
    std::unique_ptr<Ravelin::FileSysManager> files;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
    std::unique_ptr<Ravelin::SpriteManager> sprites;
    std::unique_ptr<Ravelin::LocaleManager> locale;
    std::unique_ptr<Ravelin::InputManager> input;
    std::unique_ptr<Ravelin::GuiManager> gui;
    std::unique_ptr<Ravelin::FontManager> fonts;
};

} // namespace guitest
