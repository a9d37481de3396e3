/*
 * Builds the log, file search, renderer and sprite manager over a recording device, and takes them
 * down in reverse. Tests write fixtures into the harness folder, draw between Begin and End, then
 * inspect the recorded batches through Quads and the kept log lines through Logged.
 */
#include "support/DrawHarness.h"

#include "platform/SystemFacts.h"

#include <fstream>

namespace testsupport {

bool FixedDisplay::DesktopSize(int& w, int& h)
{
    w = 1024;
    h = 768;
    return true;
}

bool FixedDisplay::ClientSize(int& w, int& h)
{
    w = 1024;
    h = 768;
    return true;
}

DrawHarness::DrawHarness(const std::string& folderPrefix, bool installBackend, const std::filesystem::path& parent)
{
    // Comes first so that the managers created below already run on the headless backend.
    if (installBackend) {
        backend.Install();
        mBackendInstalled = true;
    }
    log = std::make_unique<Ravelin::LogManager>();
    log->mLogWindow = &logLines;
    files = std::make_unique<Ravelin::FileSysManager>();
    if (!folderPrefix.empty()) {
        if (parent.empty()) {
            scratch = std::make_unique<ScratchDir>(folderPrefix);
            dir = scratch->Path();
            // A scratch folder under the current one is searched by its relative name; one under a
            // given parent needs its whole path.
            files->AddPath(dir.filename().string());
        } else {
            scratch = std::make_unique<ScratchDir>(folderPrefix, parent);
            dir = scratch->Path();
            files->AddPath(dir.string());
        }
    } else {
        dir = std::filesystem::current_path();
    }
    platform::MachineFacts facts;
    renderer = std::make_unique<Ravelin::RenderSystem>(&device, &display, 1024, 768, true, &facts);
    sprites = std::make_unique<Ravelin::SpriteManager>();
    // Drops the lines logged during start-up, so Logged sees just what the test causes.
    logLines.lines.clear();
}

DrawHarness::~DrawHarness()
{
    sprites.reset();
    renderer.reset();
    files.reset();
    // The log lets go of the line collector before it is destroyed itself.
    log->mLogWindow = nullptr;
    log.reset();
    scratch.reset();
    // Uninstalled last, after everything that may use it, and not at all if this harness never
    // installed it.
    if (mBackendInstalled)
        backend.Uninstall();
}

void DrawHarness::Write(const std::string& name, const std::string& text)
{
    std::ofstream out(dir / name, std::ios::binary);
    out << text;
}

void DrawHarness::WriteImage(const std::string& name, int w, int h) { WriteImageAt(dir / name, w, h); }

void DrawHarness::WriteImageAt(const std::filesystem::path& path, int w, int h)
{
    std::ofstream out(path, std::ios::binary);
    // Type 2 is uncompressed true colour. Sizes are 16-bit, low byte first, so a width of 300 is
    // stored as 44, 1. The 0x28 means 8 alpha bits and rows from the top down.
    const unsigned char header[18] = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, (unsigned char)(w & 255),
        (unsigned char)(w >> 8), (unsigned char)(h & 255), (unsigned char)(h >> 8), 32, 0x28 };
    out.write(reinterpret_cast<const char*>(header), 18);
    std::vector<unsigned char> pixels(size_t(w) * h * 4, 0xFF);
    out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
}

void DrawHarness::Begin()
{
    // Cleared before the scene starts, so anything BeginScene itself draws counts as part of the
    // new record.
    device.ClearRecord();
    renderer->BeginScene(nullptr);
}

void DrawHarness::End() { renderer->EndScene(); }

std::vector<std::vector<platform::Vertex>> DrawHarness::Quads() const
{
    std::vector<std::vector<platform::Vertex>> quads;
    for (const auto& b : device.batches)
        for (size_t i = 0; i + 3 < b.vertices.size(); i += 4)
            quads.emplace_back(b.vertices.begin() + long(i), b.vertices.begin() + long(i) + 4);
    return quads;
}

bool DrawHarness::Logged(const std::string& text) const
{
    for (const std::string& line : logLines.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace testsupport
