// The SDL audio device's driver messages: libasound's error lines reach the caller, not stderr.
#include "sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SdlAudioDevice, LibasoundErrorsAreHandedOverInsteadOfPrinted)
{
    // A PCM name no machine has: libasound reports it through its error handler.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "brindlewick_no_such_pcm", 1);
    auto device = platform::CreateSdlAudioDevice();
    std::string reason;
    const bool opened = device->Open(reason);
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("AUDIODEV");
    if (opened)
        device->Close();
    ASSERT_FALSE(opened) << "an unknown PCM opened";
    const std::vector<std::string> lines = device->TakeDriverMessages();
    if (lines.empty() && reason.find("ALSA") == std::string::npos)
        GTEST_SKIP() << "SDL has no ALSA driver here: " << reason;
    bool named = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("ALSA lib ", 0), 0u) << line;
        named = named || line.find("brindlewick_no_such_pcm") != std::string::npos;
    }
    EXPECT_TRUE(named) << "no line names the PCM";
    EXPECT_TRUE(device->TakeDriverMessages().empty()) << "taken lines are gone";
}
