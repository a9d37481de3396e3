#include "Main/GameEntry.h"

#include "App/Application.h"

// For now a bare application: a black window until it is closed.
int BrindlewickMain()
{
    Ravelin::Application application;
    return application.Run("Brindlewick", true);
}
