/*
 * Sets up a complete renderer without a real screen or graphics card. RenderTest builds a log, a
 * file system and a RenderSystem on top of a fake display and a recording device, and takes them
 * down in reverse order. A test changes the public fields of the display or device, drives the
 * renderer, then reads back the recorded batches or the captured log lines. MakeQuad supplies
 * simple geometry with chosen states for such a run.
 */
#pragma once
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "support/AssertCatcher.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace rendertest {

// A desktop and a client area the test chooses; a client of 0 x 0 is none (minimised).
class FakeDisplay : public Ravelin::DisplayQuery {
public:
    bool DesktopSize(int& width, int& height) override
    {
        width = desktopWidth;
        height = desktopHeight;
        return desktopKnown;
    }
    bool ClientSize(int& width, int& height) override
    {
        width = clientWidth;
        height = clientHeight;
        // The sizes are written out even when the result is false, so a caller has to look at the
        // result first.
        return clientWidth > 0 && clientHeight > 0;
    }
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    bool desktopKnown = true;
    int clientWidth = 0;
    int clientHeight = 0;
};

// The recording device, keeping the pixels each texture was made from.
class CapturingDevice : public testsupport::RecordingDevice {
public:
    std::unique_ptr<platform::DeviceTexture> CreateTexture(int width, int height,
                                                           const uint32_t* argb) override
    {
        // The copy is taken before the base class sees the data. Negative sizes count as 0, so
        // they copy nothing.
        lastPixels.assign(argb, argb + std::size_t(std::max(width, 0)) * std::max(height, 0));
        return RecordingDevice::CreateTexture(width, height, argb);
    }
    std::vector<uint32_t> lastPixels;
};

inline platform::MachineFacts FakeFacts()
{
    platform::MachineFacts f;
    // Shifting by 30 makes these GiB; the ull suffix keeps 8 << 30 from overflowing int.
    f.totalPhysicalBytes = 8ull << 30;
    f.availablePhysicalBytes = 4ull << 30;
    f.totalVirtualBytes = 10ull << 30;
    f.availableVirtualBytes = 6ull << 30;
    f.clockMHz = 2400;
    f.processorCount = 4;
    f.cpuVendor = "GenuineTest!";
    f.osType = "Linux";
    f.osMajor = 6;
    f.osMinor = 1;
    f.osBuild = 0;
    f.osMisc = "6.1.0-test";
    return f;
}

// A log whose lines the test reads, a recording device and a renderer in a window.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log = std::make_unique<Ravelin::LogManager>();
        // The window is attached before the other objects are built, so that lines logged by their
        // constructors can be read too.
        log->mLogWindow = &lines;
        files = std::make_unique<Ravelin::FileSysManager>();
        // The limits are set before the renderer is constructed on this device.
        device.adapter.maxTextureWidth = 4096;
        device.adapter.maxTextureHeight = 4096;
        device.adapter.renderer = "Recording device";
        platform::MachineFacts facts = FakeFacts();
        renderer = std::make_unique<Ravelin::RenderSystem>(&device, &display, 1024, 768, true, &facts);
    }
    void TearDown() override
    {
        // The renderer goes first, while the log, files and device still exist.
        renderer.reset();
        files.reset();
        log->mLogWindow = nullptr;
        log.reset();
    }
    bool Logged(const std::string& text) const
    {
        // Compares whole lines; a part of a line does not match.
        return std::find(lines.lines.begin(), lines.lines.end(), text) != lines.lines.end();
    }
    int CountLogged(const std::string& text) const
    {
        return int(std::count(lines.lines.begin(), lines.lines.end(), text));
    }
    Ravelin::TextureManager& Textures() { return *renderer->GetTextureManager(); }

    // Members are destroyed in reverse order, so lines outlives the log that points to it, and the
    // device and display outlive the renderer.
    Ravelin::LogDialog lines;
    std::unique_ptr<Ravelin::LogManager> log;
    std::unique_ptr<Ravelin::FileSysManager> files;
    CapturingDevice device;
    FakeDisplay display;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
};

// A quad of four vertices with the given texture and states.
inline void MakeQuad(Ravelin::RenderData& data, Ravelin::Texture* texture = nullptr, int blend = 0,
                     int filter = 1, int address = 0)
{
    // Bits of i give the corners (0,0), (10,0), (0,10), (10,10), row by row and not around the
    // edge. That suits tests of counts and states, not of shape.
    data.Allocate(4);
    for (uint32_t i = 0; i < 4; ++i)
        data.SetData(i, float(i & 1) * 10, float(i >> 1) * 10, 0.5f, 0, 0);
    data.mTexture = texture;
    data.mBlend = blend;
    data.mFilter = filter;
    data.mAddress = address;
}

} // namespace rendertest
