#pragma once
// Window 11, the question before a level is left or restarted. The pause menu writes
// mQuestion before opening it; OK carries the question out, Cancel goes back to the pause menu.
#include "GUI/SlideWindow.h"

#include <cstdint>

enum YesNoQuestion : std::int32_t {
    YESNO_LEAVE_TO_MENU = 0,
    YESNO_LEAVE_TO_MAP = 1,
    YESNO_RESTART = 2,
    YESNO_BACK_TO_PAUSE = 3,
};

class YesNoAlertGui : public SlideWindow {
public:
    explicit YesNoAlertGui(GameGuiManager& manager);

    // A YesNoQuestion; -1 until one is set.
    std::int32_t mQuestion = -1;
    // A button was chosen.
    bool mDecided = false;

protected:
    // The text that fits the question; the other is hidden.
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;
};
