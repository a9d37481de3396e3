#pragma once
#include "App/Application.h"
#include "DemoScreen.h"

#include <memory>
#include <vector>

// The demo program: the engine's drawing shown page by page. Tab shows the next page,
// Alt+Enter switches between window and full screen.
class DemoApplication : public Ravelin::Application {
public:
    // The program's own pages: sprites, animation, GUI, particles.
    DemoApplication();
    // Just these pages, in this order (a test's own page through the same frame).
    explicit DemoApplication(std::vector<std::unique_ptr<DemoPage>> pages);

    // Search paths: "media", then config.cfg's "FileSysLocal".
    void Configure() override;
    bool Init() override;
    bool Update() override;
    void Render() override;

private:
    bool KeyPressed(int code) const;

    DemoScreen mScreen;
    // Sound until the game's start-up takes over: the game's list, the menu music from the
    // second frame, a tick on each left click (not on pages whose buttons sound their own),
    // at config.cfg's default levels.
    int mFrames = 0;
    float mMusicVolume = 0.7f;
    float mSoundVolume = 0.7f;
};
