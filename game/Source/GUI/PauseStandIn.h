#pragma once
// Temporary pause window (window 3), opened by the HUD's menu button or by losing the focus:
// "Paused" with OK (back to the level), restart (the level afresh behind its task window) and
// map (the level saved as in progress). It has no options or main-menu choices and asks no
// question before a restart.
#include "GUI/StandInWindow.h"

class PauseStandIn : public StandInWindow {
public:
    explicit PauseStandIn(GameGuiManager& manager) : StandInWindow(manager, "StandInPause") {}

    void Carry(const std::string& choice) override;

protected:
    bool IsChoice(const std::string& name) const override
    {
        return name == "STANDIN_PAUSE_OK" || name == "STANDIN_PAUSE_RESTART" || name == "STANDIN_PAUSE_MAP";
    }
};
