/*
 * Decides where user files go. A folder given to SetUserDataFolder wins, then an absolute
 * XDG_DATA_HOME, then .local/share under an absolute HOME. ReportPath builds on that and falls
 * back to the working directory, then to the bare name. Trailing slashes are stripped, except for
 * the root itself, so that callers can append "/" and a name.
 */
#include "platform/System.h"

#include "platform/Files.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace platform {

namespace {
std::mutex gFolderLock;
std::string gFolder; // set by SetUserDataFolder; empty: the environment decides
} // namespace

void SetUserDataFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(gFolderLock);
    gFolder = folder;
    while (gFolder.size() > 1 && gFolder.back() == '/')
        gFolder.pop_back();
}

bool UserDataFolder(std::string& out)
{
    {
        std::lock_guard<std::mutex> guard(gFolderLock);
        if (!gFolder.empty()) {
            out = gFolder;
            return true;
        }
    }
    std::string path;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG base directory rules ask.
    if (xdg != nullptr && xdg[0] == '/') {
        path = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // On failure the caller's string is left untouched.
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

std::string ReportPath(const std::string& name)
{
    std::string folder;
    if (UserDataFolder(folder)) {
        // The root already ends in a slash, so none is added.
        folder += folder == "/" ? "brindlewick" : "/brindlewick";
        if (MakeFolders(folder))
            return folder + "/" + name;
    }
    char current[PATH_MAX];
    if (getcwd(current, sizeof current) == nullptr)
        return name;
    const std::string here = current;
    return here == "/" ? here + name : here + "/" + name;
}

} // namespace platform
