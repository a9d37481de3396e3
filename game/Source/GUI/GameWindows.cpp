#include "GUI/GameGuiManager.h"

GameWindowMakers GameWindowSet()
{
    return {};
}
