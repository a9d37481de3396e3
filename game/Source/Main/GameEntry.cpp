#include "Main/GameEntry.h"

#include "Main/DemoApplication.h"

int BrindlewickMain()
{
    DemoApplication application;
    application.Configure();
    return application.Run("Brindlewick", true);
}
