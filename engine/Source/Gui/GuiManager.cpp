/*
 * Runs the top level of the container tree: it refuses deeper nesting, adds containers to itself,
 * and passes input and updates to its children in their stored order. Clicks go into mMessages,
 * which accepts one only while empty, so the first click wins until RemoveMessage makes room.
 */
#include "Gui/GuiManager.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Script/LuaScript.h"

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(GuiManager, "Ravelin.dll")

GuiManager::GuiManager() { mMessages.reserve(1); }

// The base deletes every top-level container.
GuiManager::~GuiManager()
{
    // The queue holds plain pointers to elements that the base may be about to delete, so it is
    // emptied first.
    mMessages.clear();
}

namespace {

// Input reaches the manager's own containers only: one inside another would draw but never see
// the mouse, so it is refused rather than left dead.
bool RefuseNested(const GuiManager& manager, const GuiContainer* parent, const std::string& name,
                  const char* where)
{
    // Null and the manager itself both mean the top level.
    if (!parent || parent == &manager)
        return false;
    RV_ERROR(name + ": a container inside container " + parent->mName + " is refused (GuiManager::" + where + ")");
    return true;
}

} // namespace

GuiContainer* GuiManager::CreateContainer(const std::string& fileName, const std::string& tableName,
                                          GuiContainer* parent)
{
    if (RefuseNested(*this, parent, tableName, "CreateContainer"))
        return nullptr;
    {
        // This script only proves that the table exists, so a missing one is reported before a
        // container is allocated. The scope ends its life before GuiContainer is built from the
        // same table and file names.
        LuaScript script;
        script.DoFile(fileName);
        LuaObject table = script.GetGlobal(tableName);
        if (!table.IsTable()) {
            RV_ERROR(tableName + " not found: " + fileName + " (GuiManager::CreateContainer)");
            return nullptr;
        }
    }
    GuiContainer* container = new GuiContainer(tableName, fileName);
    // The container takes over the pointer even when it refuses a duplicate name, so it must not
    // be used after a failure.
    if (!AddGuiElement(container, "main", parent ? parent : this, container->mName))
        return nullptr;
    return container;
}

void GuiManager::AddContainer(GuiContainer* container, GuiContainer* parent)
{
    if (container && RefuseNested(*this, parent, container->mName, "AddContainer"))
        return;
    if (container)
        AddGuiElement(container, "main", parent ? parent : this, container->mName);
}

void GuiManager::SetMessages(GuiElement* element)
{
    if (!element || !mMessages.empty())
        return;
    // Logging is optional here: without a log manager the click is still queued.
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("SetMessages %s", element->mName.c_str());
    mMessages.push_back(element);
}

void GuiManager::RemoveMessage()
{
    if (!mMessages.empty())
        mMessages.erase(mMessages.begin());
}

void GuiManager::ProcessInput()
{
    for (GuiElement* container : mChildren)
        container->ProcessInput();
}

void GuiManager::ForgetPress()
{
    // Only the manager passes input on to containers, so the tree is two levels deep.
    for (GuiElement* child : mChildren) {
        child->ResetMouse();
        // The children are stored as plain elements, so the cast finds those that have children of
        // their own.
        if (auto* container = dynamic_cast<GuiContainer*>(child))
            for (GuiElement* element : container->mChildren)
                element->ResetMouse();
    }
}

void GuiManager::Update()
{
    for (GuiElement* container : mChildren)
        container->Update();
}

void GuiManager::Draw() {}

} // namespace Ravelin
