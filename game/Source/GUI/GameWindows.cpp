#include "GUI/DemoWindow.h"
#include "GUI/GameGuiManager.h"

GameWindowMakers GameWindowSet()
{
    return {
        // Stands in for the about window until it exists.
        { GMT_ABOUT, [](GameGuiManager& manager) -> Blank* { return new DemoWindow(manager); } },
    };
}
