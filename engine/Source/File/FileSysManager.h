#pragma once
#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "util/Singleton.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Ravelin {

// The one way to read a data file: each search path in the order added, taken relative to the
// data root, then the bare name, relative to the directory the process started in. The data
// root is that same directory unless SetDataRoot names another (the application passes the
// platform's). The current directory is never changed.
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

private:
    std::vector<std::string> mPaths;
    FileSysLocal mLocal;
    std::filesystem::path mStartDirectory;
    std::filesystem::path mDataRoot;
};

} // namespace Ravelin
