#pragma once
#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "util/Singleton.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ravelin {

// The one way to read a data file: each search path in the order added, taken relative to the
// data root, then the bare name, relative to the directory the process started in. The data
// root is that same directory unless SetDataRoot names another (the application passes the
// platform's). The current directory is never changed.
//
// Each folder a lookup passes through is listed once, when it is first needed, and every later
// lookup there asks the listing: data folders are not written while the game runs. A name the
// listing lacks is still tried by its exact spelling (a file written since, as tests do); only
// its case-insensitive match comes from the listing alone. A search path that is not there yet
// is looked for again at each lookup until it is.
//
// AddPath belongs to configuration, before any loading thread exists; FindFileData may then
// be called from any thread.
class FileSysManager : public Singleton<FileSysManager> {
public:
    FileSysManager();
    ~FileSysManager() override;

    static FileSysManager& getSingleton();

    // Appends the path unless the very same text is already listed.
    void AddPath(const std::string& path);
    // The folder relative search paths are taken from; empty: the start directory.
    void SetDataRoot(const std::string& folder);
    // Reads the first match whole into out. A backslash in the name or a search path means
    // "/"; each component is matched exactly first, then ignoring ASCII case.
    bool FindFileData(FileData& out, const char* mode, const std::string& name);

    const std::vector<std::string>& GetPaths() const { return mPaths; }
    std::string GetStartDirectory() const { return mStartDirectory.string(); }
    std::string GetDataRoot() const { return mDataRoot.string(); }
    FileSysLocal& GetLocal() { return mLocal; }
    // Lists every folder again when next needed, for a caller that writes data files while
    // the engine runs (tests, the fuzz targets).
    void ForgetListings();

private:
    struct Listing;

    // The folder's listing, made on first use; null when it cannot be listed.
    const Listing* ListingOf(const std::filesystem::path& folder);
    // One component of a name in a folder: exact first, then ignoring ASCII case.
    bool FindIndexed(const std::filesystem::path& folder, const std::string& component, std::filesystem::path& out);
    // Search path n as found from the data root; kept once it is a folder.
    bool SearchFolder(std::size_t index, std::filesystem::path& out);

    std::vector<std::string> mPaths;
    FileSysLocal mLocal;
    std::filesystem::path mStartDirectory;
    std::filesystem::path mDataRoot;
    std::mutex mListingLock; // guards mListings and mFolders
    std::unordered_map<std::string, std::unique_ptr<Listing>> mListings;
    std::vector<std::filesystem::path> mFolders;
};

} // namespace Ravelin
