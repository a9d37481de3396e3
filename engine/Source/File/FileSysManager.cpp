#include "File/FileSysManager.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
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
// first entry in byte order that differs only in ASCII case. This asks the folder itself; the
// indexed lookups below give the same answers from a listing.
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

// Walks relative (slash-separated) down from base, one component at a time, each looked up by
// find (folder, component, out). A leading slash starts at the root when fromRoot is set, and
// is an empty component otherwise.
template <typename Find>
bool Resolve(const fs::path& base, const std::string& relative, fs::path& out, bool fromRoot, Find&& find)
{
    fs::path current = base;
    std::size_t pos = 0;
    if (fromRoot && !relative.empty() && relative[0] == '/') {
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
        if (!find(current, component, next))
            return false;
        current = std::move(next);
    }
    out = std::move(current);
    return true;
}

} // namespace

struct FileSysManager::Listing {
    std::unordered_set<std::string> exact;
    // Lower-cased name -> the first entry of that name in byte order.
    std::unordered_map<std::string, std::string> folded;
};

const FileSysManager::Listing* FileSysManager::ListingOf(const fs::path& folder)
{
    const std::string key = folder.string();
    std::lock_guard<std::mutex> guard(mListingLock);
    auto found = mListings.find(key);
    if (found != mListings.end())
        return found->second.get();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return nullptr; // not there (yet), or not readable: asked directly each time
    auto listing = std::make_unique<Listing>();
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::string lower = AsciiLower(name);
        auto [entry, added] = listing->folded.try_emplace(std::move(lower), name);
        if (!added && name < entry->second)
            entry->second = name;
        listing->exact.insert(std::move(name));
    }
    if (ec)
        return nullptr;
    return mListings.emplace(key, std::move(listing)).first->second.get();
}

bool FileSysManager::FindIndexed(const fs::path& folder, const std::string& component, fs::path& out)
{
    const Listing* listing = ListingOf(folder);
    if (listing == nullptr)
        return FindEntry(folder, component, out);
    if (listing->exact.count(component) != 0) {
        out = folder / component;
        return true;
    }
    // A file put there after the listing is still found by its exact name.
    std::error_code ec;
    fs::path exact = folder / component;
    if (fs::exists(fs::symlink_status(exact, ec))) {
        out = std::move(exact);
        return true;
    }
    auto found = listing->folded.find(AsciiLower(component));
    if (found == listing->folded.end())
        return false;
    out = folder / found->second;
    return true;
}

bool FileSysManager::SearchFolder(std::size_t index, fs::path& out)
{
    {
        std::lock_guard<std::mutex> guard(mListingLock);
        if (index < mFolders.size() && !mFolders[index].empty()) {
            out = mFolders[index];
            return true;
        }
    }
    // An empty path puts the name at the root, as "" + "/" + name reads.
    const std::string path = ForwardSlashes(mPaths[index]);
    if (!Resolve(mDataRoot, path.empty() ? std::string("/") : path, out, true, &FindEntry))
        return false;
    std::error_code ec;
    if (!fs::is_directory(out, ec))
        return true; // a file: nothing resolves under it, and it is asked again next time
    std::lock_guard<std::mutex> guard(mListingLock);
    if (mFolders.size() < mPaths.size())
        mFolders.resize(mPaths.size());
    mFolders[index] = out;
    return true;
}

void FileSysManager::ForgetListings()
{
    std::lock_guard<std::mutex> guard(mListingLock);
    mListings.clear();
    mFolders.clear();
}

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
    std::lock_guard<std::mutex> guard(mListingLock);
    mFolders.clear(); // found from the old root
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
    auto indexed = [this](const fs::path& folder, const std::string& component, fs::path& next) {
        return FindIndexed(folder, component, next);
    };
    fs::path folder;
    fs::path found;
    for (std::size_t n = 0; n < mPaths.size(); ++n) {
        if (SearchFolder(n, folder) && Resolve(folder, fileName, found, false, indexed)
            && mLocal.Open(found.string(), mode, out))
            return true;
    }
    // A name from the root is looked up as it stands; it is not data.
    if (!fileName.empty() && fileName[0] == '/')
        return Resolve(mStartDirectory, fileName, found, true, &FindEntry) && mLocal.Open(found.string(), mode, out);
    return Resolve(mStartDirectory, fileName, found, false, indexed) && mLocal.Open(found.string(), mode, out);
}

} // namespace Ravelin
