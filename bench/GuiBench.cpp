// The GUI page's costs. BM_GuiDemoFrame: the demo window's whole frame (input, update and
// drawing of the window, its buttons and the page's text blocks) into the software rasteriser;
// "frame_share" is its share of a 60 Hz frame (16.7 ms). BM_WrappedParagraph: word-wrapped
// DrawText of a 400-unit paragraph against DrawString of the same glyphs into the recording
// device; "wrap_vs_string" is the ratio of their times.
#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/locale_manager.h"

#include "headless/Headless.h"
#include "support/DrawHarness.h"
#include "support/RecordingDevice.h"

#include "platform/SoftwareDevice.h"
#include "platform/SystemFacts.h"

#include "BenchData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Ravelin;

using FixedDisplay = testsupport::FixedDisplay;

struct GuiScene {
    explicit GuiScene(platform::GraphicsDevice& device)
    {
        backend.Install();
        files = std::make_unique<FileSysManager>();
        // The project's data, wherever the benchmark is started from.
        files->AddPath(benchdata::SourceMedia());
        files->AddPath(benchdata::BuildMedia());
        platform::MachineFacts facts;
        renderer = std::make_unique<RenderSystem>(&device, &display, 1024, 768, true, &facts);
        sprites = std::make_unique<SpriteManager>();
        locale = std::make_unique<LocaleManager>();
        locale->Load("strings.xml");
        input = std::make_unique<InputManager>(nullptr);
        gui = std::make_unique<GuiManager>();
        fonts = std::make_unique<FontManager>();
    }
    ~GuiScene()
    {
        texts.clear();
        fonts.reset();
        gui.reset();
        input.reset();
        locale.reset();
        sprites.reset();
        renderer.reset();
        files.reset();
        backend.Uninstall();
    }

    headless::Backend backend;
    FixedDisplay display;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<LocaleManager> locale;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<GuiManager> gui;
    std::unique_ptr<FontManager> fonts;
    std::vector<std::unique_ptr<Text>> texts;
};

void BM_GuiDemoFrame(benchmark::State& state)
{
    LogManager log;
    platform::SoftwareDevice device(1024, 768);
    GuiScene scene(device);
    GuiContainer* window = scene.gui->CreateContainer("guidemo.gui", "GuiDemo", scene.gui.get());
    for (const char* table : { "GuiDemoTitle", "GuiDemoLeft", "GuiDemoCentre", "GuiDemoRight", "GuiDemoCounter",
                               "GuiDemoParagraph", "GuiDemoMiddle", "GuiDemoCyrillic", "GuiDemoSlide" })
        scene.texts.push_back(std::make_unique<Text>(table, "guidemo_texts.lua"));
    scene.texts[4]->mText = u"Clicks: 12";
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The pointer hovers over the OK button, as it would during play.
        scene.input->mMousePos = Vector2(368, 492);
        scene.gui->ProcessInput();
        scene.gui->Update();
        scene.gui->RemoveMessage();
        scene.renderer->BeginScene(nullptr);
        window->Draw();
        for (auto& text : scene.texts)
            text->Draw();
        scene.renderer->EndScene();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    const double perFrame = frames > 0 ? seconds / double(frames) : 0;
    state.counters["frame_ms"] = perFrame * 1000;
    state.counters["frame_share"] = perFrame / (1.0 / 60);
}
BENCHMARK(BM_GuiDemoFrame)->Unit(benchmark::kMillisecond);

void BM_WrappedParagraph(benchmark::State& state)
{
    LogManager log;
    testsupport::RecordingDevice device(1024, 768);
    GuiScene scene(device);
    Font* font = scene.fonts->GetFont("font01.fnt");
    // 400 code units of words 1 to 9 letters long.
    std::u16string paragraph;
    for (int i = 0; paragraph.size() < 400; ++i) {
        for (int k = 0; k < 1 + i * 7 % 9 && paragraph.size() < 399; ++k)
            paragraph.push_back(char16_t('a' + (i * 5 + k) % 26));
        paragraph.push_back(u' ');
    }
    paragraph.resize(400);
    const Rect area(20, 20, 320, 700);
    double wrapped = 0, plain = 0;
    for (auto _ : state) {
        scene.renderer->BeginScene(nullptr);
        auto start = std::chrono::steady_clock::now();
        font->DrawText(area, paragraph, 1, 1, 0, Colour(), 1, 1);
        auto middle = std::chrono::steady_clock::now();
        font->DrawString(Vector2(20, 20), paragraph, 1, Colour());
        auto end = std::chrono::steady_clock::now();
        scene.renderer->EndScene();
        wrapped += std::chrono::duration<double>(middle - start).count();
        plain += std::chrono::duration<double>(end - middle).count();
        state.PauseTiming();
        device.ClearRecord(); // the record would grow without bound
        state.ResumeTiming();
    }
    state.counters["wrap_vs_string"] = plain > 0 ? wrapped / plain : 0;
}
BENCHMARK(BM_WrappedParagraph)->Unit(benchmark::kMicrosecond);

} // namespace
