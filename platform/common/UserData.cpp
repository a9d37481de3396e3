#include "platform/System.h"

#include <cstdlib>

namespace platform {

bool UserDataFolder(std::string& out)
{
    std::string path;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        path = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/')
            return false;
        path = home;
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        path += path == "/" ? ".local/share" : "/.local/share";
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    out = path;
    return true;
}

} // namespace platform
