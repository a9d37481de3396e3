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
#include "support/DrawHarness.h"
#include "support/RecordingDevice.h"

#include "platform/SystemFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

using Display = testsupport::FixedDisplay;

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

struct Harness : testsupport::DrawHarness {
    Harness() : DrawHarness("gui", true)
    {
        locale = std::make_unique<Ravelin::LocaleManager>();
        input = std::make_unique<Ravelin::InputManager>(nullptr);
        gui = std::make_unique<Ravelin::GuiManager>();
        fonts = std::make_unique<Ravelin::FontManager>();
        Write("test.fnt", FixtureFontText());
        WriteImage("font.tga", 256, 64);
        logLines.lines.clear();
    }
    ~Harness() override
    {
        fonts.reset();
        gui.reset();
        input.reset();
        locale.reset();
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
    // The demo data's folders (the source's media, then the build's) and its strings.xml; false
    // when the source folder is not known (the test was not started by CTest). Tests run in
    // build/test-work, so the build folder is the parent when its variable does not come through.
    bool AddDemoData()
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
        if (source == nullptr)
            return false;
        files->AddPath(std::string(source) + "/media");
        files->AddPath(std::string(build != nullptr ? build : "..") + "/media");
        locale->Load("strings.xml");
        return true;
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
    bool LoggedPart(const std::string& text) const { return Logged(text); }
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

    std::unique_ptr<Ravelin::LocaleManager> locale;
    std::unique_ptr<Ravelin::InputManager> input;
    std::unique_ptr<Ravelin::GuiManager> gui;
    std::unique_ptr<Ravelin::FontManager> fonts;
};

} // namespace guitest
