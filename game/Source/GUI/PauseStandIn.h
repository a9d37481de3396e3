#pragma once
// Temporary pause window (window 3): "Paused" and OK, which closes it. It has none of the
// pause menu's choices (options, restart, map, main menu).
#include "GUI/StandInWindow.h"

class PauseStandIn : public StandInWindow {
public:
    explicit PauseStandIn(GameGuiManager& manager) : StandInWindow(manager, "StandInPause") {}

    void Carry(const std::string&) override {}

protected:
    bool IsChoice(const std::string& name) const override { return name == "STANDIN_PAUSE_OK"; }
};
