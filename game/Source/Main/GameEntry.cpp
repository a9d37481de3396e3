#include "Main/GameEntry.h"

#include "Demo/DemoApplication.h"

#include "platform/Launch.h"

// For now the demo program, until the game's own start-up takes its place.
int BrindlewickMain()
{
    DemoApplication application;
    application.Configure();
    return application.Run("Brindlewick", !platform::StartFullscreen());
}
