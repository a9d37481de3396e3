#pragma once
// What drawables need in a test: the log (its lines kept), file search, the renderer over the
// recording device in a 1024 x 768 window, textures and sprites; fixture files go to a scratch
// folder of the test's own, which is on the search path. Area harnesses derive from it.
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"

#include "headless/Headless.h"
#include "support/RecordingDevice.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A desktop and client of exactly 1024 x 768, so logical and window pixels agree.
class FixedDisplay : public Ravelin::DisplayQuery {
public:
    bool DesktopSize(int& w, int& h) override;
    bool ClientSize(int& w, int& h) override;
};

struct DrawHarness {
    // With a prefix, fixtures go to a scratch folder named by it (under `parent` when one is
    // given, else under the current folder); with none, to the current folder. The headless
    // backend is installed first when asked (input, clock, audio).
    explicit DrawHarness(const std::string& folderPrefix, bool installBackend = false,
                         const std::filesystem::path& parent = {});
    virtual ~DrawHarness();
    DrawHarness(const DrawHarness&) = delete;
    DrawHarness& operator=(const DrawHarness&) = delete;

    void Write(const std::string& name, const std::string& text);
    // An uncompressed 32-bit white TGA, so textures have real sizes.
    void WriteImage(const std::string& name, int w, int h);
    static void WriteImageAt(const std::filesystem::path& path, int w, int h);

    void Begin();
    void End();
    // Every quad drawn since Begin, four vertices each.
    std::vector<std::vector<platform::Vertex>> Quads() const;
    bool Logged(const std::string& text) const;

    headless::Backend backend;
    testsupport::RecordingDevice device;
    FixedDisplay display;
    Ravelin::LogDialog logLines;
    std::unique_ptr<ScratchDir> scratch;
    std::filesystem::path dir;
    std::unique_ptr<Ravelin::LogManager> log;
    std::unique_ptr<Ravelin::FileSysManager> files;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
    std::unique_ptr<Ravelin::SpriteManager> sprites;

private:
    bool mBackendInstalled = false;
};

} // namespace testsupport
