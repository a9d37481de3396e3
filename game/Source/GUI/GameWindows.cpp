#include "GUI/DemoWindow.h"
#include "GUI/GameGuiManager.h"
#include "GUI/StorehouseStandIn.h"

GameWindowMakers GameWindowSet()
{
    return {
        // Stands in for the storehouse window until it exists.
        { GMT_STOREHOUSE, [](GameGuiManager& manager) -> Blank* { return new StorehouseStandIn(manager); } },
        // Stands in for the about window until it exists.
        { GMT_ABOUT, [](GameGuiManager& manager) -> Blank* { return new DemoWindow(manager); } },
    };
}
