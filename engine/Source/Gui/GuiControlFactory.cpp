#include "Gui/GuiControlFactory.h"

#include "Gui/GuiButton.h"

#include <map>

namespace Ravelin {

namespace {

GuiElement* MakeButton(LuaObject& table)
{
    return new GuiButton(table);
}

// Built in one place rather than by self-registration, which a static library would drop.
std::map<std::string, GuiControlMaker>& Makers()
{
    static std::map<std::string, GuiControlMaker> makers = {
        { "button", &MakeButton },
    };
    return makers;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

} // namespace

GuiControlMaker FindGuiControl(const std::string& lowerType)
{
    auto found = Makers().find(lowerType);
    return found == Makers().end() ? nullptr : found->second;
}

void RegisterGuiControl(const std::string& type, GuiControlMaker maker)
{
    Makers()[Lower(type)] = maker;
}

} // namespace Ravelin
