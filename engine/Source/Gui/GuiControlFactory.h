#pragma once
#include <string>

namespace Ravelin {

class GuiContainer;
class GuiElement;
class LuaObject;

// Makes one control from its table of a .gui file, for the container to add under the
// control's name. A control that adds itself (the list, with its buttons and slider) returns
// null.
using GuiControlMaker = GuiElement* (*)(LuaObject& table, GuiContainer& container);

// The maker of a lower-cased "Type", or null for a type no control answers to.
GuiControlMaker FindGuiControl(const std::string& lowerType);
// Adds or replaces the maker of a type (lower-cased here).
void RegisterGuiControl(const std::string& type, GuiControlMaker maker);

} // namespace Ravelin
