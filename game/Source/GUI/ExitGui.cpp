/*
 * Both buttons call Choose and end with no window open, while OK also raises the quit flag and
 * requests a close.
 */
#include "GUI/ExitGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "Main/StartupGlobals.h"

#include "platform/Platform.h"
#include "platform/Window.h"

ExitGui::ExitGui(GameGuiManager& manager)
    : SlideWindow(manager, "ExitGui", "exitgui.gui")
{
}

void ExitGui::OnMessage(const std::string& name)
{
    if (name == "EXIT_GAME_OK") {
        Choose();
        gQuitGame.store(1);
        // Without a platform window, the flag alone carries the request.
        if (platform::Window* window = platform::Get().window)
            window->RequestClose();
    } else if (name == "EXIT_GAME_CANCEL") {
        Choose();
    }
}

void ExitGui::OnSlidOut()
{
    mManager.SetCurrent(GMT_NONE);
}
