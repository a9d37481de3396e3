#include "GUI/DemoWindow.h"
#include "GUI/GameGuiManager.h"
#include "GUI/OptionsStandIn.h"
#include "GUI/PlayerWindowStandIn.h"

GameWindowMakers GameWindowSet()
{
    return {
        // Stands in for the about window until it exists.
        { GMT_ABOUT, [](GameGuiManager& manager) -> Blank* { return new DemoWindow(manager); } },
        // Stand in for the options and the player windows until they exist.
        { GMT_OPTIONS, [](GameGuiManager& manager) -> Blank* { return new OptionsStandIn(manager); } },
        { GMT_PLAYER_SELECT, [](GameGuiManager& manager) -> Blank* { return new PlayerWindowStandIn(manager); } },
    };
}
