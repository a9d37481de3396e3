#pragma once
// Hints over the GUI harness (fonts, input, texts on the recording device) with a small frame
// sheet and arrow picture of their own.
#include "Util/HintManager.h"

#include "gui/GuiHarness.h"

#include <string>

namespace hinttest {

// The frame's texture is 64 x 64, the arrow's 36 x 42: the arrow is the only quad of its size.
constexpr float kArrowW = 36;
constexpr float kArrowH = 42;

struct Fixture : guitest::Harness {
    Fixture()
    {
        WriteImage("frame.tga", 64, 64);
        WriteImage("corner.tga", 36, 42);
        WriteImage("head.tga", 64, 16);
        Hint::ResetEntryCounter();
    }

    // A hint file: the shared arrow corner, a HintList and the given Lua body.
    void WriteHints(const std::string& file, const std::string& list, const std::string& body)
    {
        Write(file, "hintCorners = { Image = \"corner.tga\", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }\n"
                "style = { Image = \"frame.tga\", SrcRect = { 0, 0, 64, 64 }, WinSize = { 100, 40 }, AngleScrSize = { 12, 12 } }\n"
                "HintList = { "
                + list + " }\n" + body);
    }
};

} // namespace hinttest
