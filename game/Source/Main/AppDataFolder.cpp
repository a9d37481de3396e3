/*
 * Goes through a local string, so a failure leaves out untouched.
 */
#include "Main/AppDataFolder.h"

#include "platform/System.h"

bool GetAppDataFolder(std::string& out)
{
    std::string folder;
    if (!platform::UserDataFolder(folder))
        return false;
    out = folder;
    return true;
}
