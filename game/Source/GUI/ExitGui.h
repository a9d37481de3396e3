#pragma once
// Window 15, the question before the game quits. OK ends the main loop: the quit flag is set
// and the platform window is asked to close, so the shutdown (with the players' save) runs
// once, after this frame, and never inside this window's own update.
#include "GUI/SlideWindow.h"

class ExitGui : public SlideWindow {
public:
    explicit ExitGui(GameGuiManager& manager);

protected:
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;
};
