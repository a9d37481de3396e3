/*
 * Finds the folder with the game's data and remembers it for the whole process. ChooseDataRoot
 * tries the environment variable, then the installed place beside the executable, then the build's
 * folder, and gives an empty text when none fits. DataRoot runs that search once under gRootLock,
 * unless SetDataRoot has already fixed the answer.
 */
#include "platform/DataRoot.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex gRootLock;
bool gRootKnown = false;
std::string gRoot;

bool IsFolder(const std::string& path)
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The absolute form without "..", "." or links; the text itself when the folder is not there.
std::string Absolute(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the text is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return "";
    return std::string(buffer, std::size_t(n));
}

} // namespace

std::string ChooseDataRoot(const char* variable, const std::string& executable, const std::string& buildRoot)
{
    if (variable != nullptr && variable[0] != '\0')
        return Absolute(variable);
    const std::size_t slash = executable.rfind('/');
    if (slash != std::string::npos) {
        // For "/usr/bin/game" this is "/usr/bin/../share/games/brindlewick", which Absolute turns
        // into "/usr/share/games/brindlewick".
        const std::string installed = executable.substr(0, slash) + "/../share/games/brindlewick";
        if (IsFolder(installed))
            return Absolute(installed);
    }
    if (IsFolder(buildRoot))
        return Absolute(buildRoot);
    return "";
}

std::string DataRoot()
{
    std::lock_guard<std::mutex> guard(gRootLock);
    if (!gRootKnown) {
        gRoot = ChooseDataRoot(std::getenv("BRINDLEWICK_DATA_DIR"), ExecutablePath(), BRINDLEWICK_BUILD_DATA_ROOT);
        gRootKnown = true;
    }
    return gRoot;
}

void SetDataRoot(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(gRootLock);
    gRoot = folder;
    // An empty folder drops the remembered root, and the next DataRoot call searches again.
    gRootKnown = !folder.empty();
}

} // namespace platform
