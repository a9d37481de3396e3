#pragma once
#include "Gui/GuiContainer.h"
#include "util/Singleton.h"

#include <vector>
#include <string>

namespace Ravelin {

// The root container: holds every top-level container and the click queue through which a
// click reaches game code. Game code reads the front of mMessages during its update and never
// removes it; the application removes it after the GUI update, so each click lives one frame.
class GuiManager : public GuiContainer, public Singleton<GuiManager> {
public:
    GuiManager();
    ~GuiManager() override;

    static GuiManager& getSingleton();

    // Loads the container of that table and adds it to the parent (the manager itself when
    // null). Null when the table is missing. Only the manager passes input on to containers, so
    // any other parent is refused with an assertion naming both, and nothing is made.
    GuiContainer* CreateContainer(const std::string& fileName, const std::string& tableName, GuiContainer* parent);
    // For containers game code built itself; the parent owns it from now on. A parent other
    // than the manager is refused the same way, and the caller keeps the container.
    void AddContainer(GuiContainer* container, GuiContainer* parent);
    // Queues the element unless a click is queued already (one click per frame).
    void SetMessages(GuiElement* element);
    // The front of the queue, or null.
    GuiElement* GetMessage() const { return mMessages.empty() ? nullptr : mMessages.front(); }
    // Drops the oldest click, if any.
    void RemoveMessage();

    void ProcessInput() override;
    // Every container and element forgets hover and press, as if the mouse had not been seen:
    // for a press that someone else took after the containers had seen it.
    void ForgetPress();
    void Update() override;
    // Draws nothing: screens and windows draw their own containers.
    void Draw() override;

    std::vector<GuiElement*> mMessages; // one at most, room kept for it
};

} // namespace Ravelin
