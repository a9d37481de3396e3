/*
 * Maps lower-cased type names to the functions that build controls, in one map that is filled on
 * first use and that registration can extend.
 */
#include "Gui/GuiControlFactory.h"
#include "Util/StringConv.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"

#include <map>

namespace Ravelin {

namespace {

// The container goes unused; it is there so that the instances fit GuiControlMaker.
template <class Control>
GuiElement* Make(LuaObject& table, GuiContainer&)
{
    return new Control(table);
}

GuiElement* MakeList(LuaObject& table, GuiContainer& container)
{
    GuiList::Create(table, container);
    return nullptr;
}

// Built in one place rather than by self-registration, which a static library would drop.
std::map<std::string, GuiControlMaker>& Makers()
{
    // A function-local static exists from the first call, so registering from another file's
    // static initialiser works.
    static std::map<std::string, GuiControlMaker> makers = {
        { "button", &Make<GuiButton> },
        { "text", &Make<GuiText> },
        { "image", &Make<GuiImage> },
        { "checkbox", &Make<GuiCheckBox> },
        { "slider", &Make<GuiSlider> },
        { "list", &MakeList },
        { "edit", &Make<GuiEdit> },
    };
    return makers;
}

} // namespace

GuiControlMaker FindGuiControl(const std::string& lowerType)
{
    auto found = Makers().find(lowerType);
    return found == Makers().end() ? nullptr : found->second;
}

void RegisterGuiControl(const std::string& type, GuiControlMaker maker)
{
    // Replacing a maker affects later loads only; controls already made stay as they are.
    Makers()[AsciiLower(type)] = maker;
}

} // namespace Ravelin
