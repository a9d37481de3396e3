#include "File/FileSysManager.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"

#include <algorithm>
#include <system_error>

namespace Ravelin {

namespace fs = std::filesystem;

RAVELIN_SINGLETON_ACCESSOR(FileSysManager, "Ravelin.dll")

namespace {

std::string ForwardSlashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The data was written with case-insensitive names in mind: an exact entry wins, else the
// first entry in byte order that differs only in ASCII case.
bool FindEntry(const fs::path& folder, const std::string& component, fs::path& out)
{
    std::error_code ec;
    fs::path exact = folder / component;
    if (fs::exists(fs::symlink_status(exact, ec))) {
        out = std::move(exact);
        return true;
    }
    const std::string wanted = AsciiLower(component);
    std::string best;
    bool found = false;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (AsciiLower(name) == wanted && (!found || name < best)) {
            best = std::move(name);
            found = true;
        }
    }
    if (!found)
        return false;
    out = folder / best;
    return true;
}

// Walks relative (slash-separated) down from base, one component at a time.
bool Resolve(const fs::path& base, const std::string& relative, fs::path& out)
{
    fs::path current = base;
    std::size_t pos = 0;
    if (!relative.empty() && relative[0] == '/') {
        current = "/";
        pos = 1;
    }
    while (pos <= relative.size()) {
        std::size_t slash = relative.find('/', pos);
        if (slash == std::string::npos)
            slash = relative.size();
        const std::string component = relative.substr(pos, slash - pos);
        pos = slash + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            current /= component;
            continue;
        }
        fs::path next;
        if (!FindEntry(current, component, next))
            return false;
        current = std::move(next);
    }
    out = std::move(current);
    return true;
}

} // namespace

FileSysManager::FileSysManager()
{
    std::error_code ec;
    mStartDirectory = fs::current_path(ec);
    mDataRoot = mStartDirectory;
}

FileSysManager::~FileSysManager() = default;

void FileSysManager::AddPath(const std::string& path)
{
    if (std::find(mPaths.begin(), mPaths.end(), path) == mPaths.end())
        mPaths.push_back(path);
}

void FileSysManager::SetDataRoot(const std::string& folder)
{
    mDataRoot = folder.empty() ? mStartDirectory : fs::path(folder);
}

bool FileSysManager::FindFileData(FileData& out, const char* mode, const std::string& name)
{
    std::error_code ec;
    if (!fs::is_directory(mStartDirectory, ec)) {
        const std::string start = mStartDirectory.string();
        if (LogManager* log = LogManager::getSingletonPtr())
            log->Log("FileSysManager::FindFileData %s", start.c_str());
        RV_ERROR("Cannot open requested directory (FileSysManager::FindFileData) = " + start);
        return false;
    }

    const std::string fileName = ForwardSlashes(name);
    fs::path found;
    for (const std::string& path : mPaths) {
        if (Resolve(mDataRoot, ForwardSlashes(path) + "/" + fileName, found)
            && mLocal.Open(found.string(), mode, out))
            return true;
    }
    return Resolve(mStartDirectory, fileName, found) && mLocal.Open(found.string(), mode, out);
}

} // namespace Ravelin
