// The demo program's GUI page on the headless backend, as brindlewick-demo --headless runs it:
// Tab twice opens the page, then the pointer clicks OK. The click is logged and counted once
// and the click sound starts once, on the release; a press dragged off clicks and sounds nothing.
#include "DemoMain.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "headless/Headless.h"
#include "support/ProgramRun.h"

#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class GuiPageRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testsupport::SourceDir().empty());
        ASSERT_TRUE(fs::exists(testsupport::BuildDir() / "media/font01.fnt")) << "the demo-data target makes build/media";
        folder = std::make_unique<testsupport::ProgramFolder>("gui-page-run");
    }
    void TearDown() override { folder.reset(); }

    struct Result {
        int status = -1;
        int soundStarts = 0;
        std::vector<std::string> log;
    };

    static headless::ScriptEvent Event(int frame, headless::ScriptEvent::Kind kind, int a, int b = 0)
    {
        headless::ScriptEvent event;
        event.frame = frame;
        event.kind = kind;
        event.a = a;
        event.b = b;
        return event;
    }

    // Runs the demo program for 50 frames with Tab pressed twice and then `events`.
    Result Run(std::vector<headless::ScriptEvent> events)
    {
        using Kind = headless::ScriptEvent::Kind;
        std::vector<headless::ScriptEvent> script;
        for (int k = 0; k < 2; ++k) {
            script.push_back(Event(2 + 2 * k, Kind::KeyDown, 9));
            script.push_back(Event(3 + 2 * k, Kind::KeyUp, 9));
        }
        script.insert(script.end(), events.begin(), events.end());
        headless::Options options;
        options.frames = 50;
        options.logPath = "run.log";
        headless::Backend backend(options);
        backend.SetScript(script);
        Result result;
        // Voices of the click sound that sound after each frame; a rise is a start.
        std::vector<bool> sounding;
        backend.AddFrameListener([&](int) {
            Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
            Ravelin::Sound* click = sounds ? sounds->Get("click_button") : nullptr;
            if (click == nullptr)
                return;
            sounding.resize(std::size_t(click->GetChannelCount()), false);
            for (int i = 0; i < click->GetChannelCount(); ++i) {
                const bool now = click->GetBuffer(i) && click->GetBuffer(i)->IsPlaying();
                if (now && !sounding[std::size_t(i)])
                    ++result.soundStarts;
                sounding[std::size_t(i)] = now;
            }
        });
        backend.Install();
        result.status = DemoMain();
        backend.Uninstall();
        std::ifstream in("run.log");
        for (std::string line; std::getline(in, line);)
            result.log.push_back(line);
        return result;
    }

    static int Count(const std::vector<std::string>& log, const std::string& text)
    {
        return int(std::count_if(log.begin(), log.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    std::unique_ptr<testsupport::ProgramFolder> folder;
};

using Kind = headless::ScriptEvent::Kind;

} // namespace

TEST_F(GuiPageRun, AClickOnOkIsLoggedCountedAndHeardOnce)
{
    // OK spans 304..432 x 472..512 on the centred window.
    const Result r = Run({
        Event(10, Kind::Move, 368, 492),
        Event(20, Kind::Press, platform::MouseLeft, 0),
        Event(30, Kind::Release, platform::MouseLeft, 0),
        Event(40, Kind::Move, 900, 700),
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(fs::exists("Assert.txt"));
    EXPECT_EQ(Count(r.log, "SetMessages GUIDEMO_OK_BUTTON"), 1);
    EXPECT_EQ(Count(r.log, "SetMessages"), 1);
    std::string last;
    for (const std::string& line : r.log)
        if (line.find("GuiDemo clicks") != std::string::npos)
            last = line;
    EXPECT_NE(last.find("GuiDemo clicks 1"), std::string::npos) << last;
    EXPECT_EQ(r.soundStarts, 1);
}

TEST_F(GuiPageRun, APressDraggedOffClicksAndSoundsNothing)
{
    const Result r = Run({
        Event(10, Kind::Move, 368, 492),
        Event(20, Kind::Press, platform::MouseLeft, 0),
        Event(25, Kind::Move, 900, 700),
        Event(30, Kind::Release, platform::MouseLeft, 0),
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Count(r.log, "SetMessages"), 0);
    EXPECT_EQ(r.soundStarts, 0);
}
