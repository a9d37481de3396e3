#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A folder of the running test's own, emptied when made and removed when the object ends.
// It lies under the build's test folder (the tests' working folder) and its name carries the
// prefix, the process id and the test's name, so parallel runs and other builds never share it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix);
    // The same under another folder.
    ScratchDir(const std::string& prefix, const std::filesystem::path& parent);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// Makes the scratch folder the current folder while it lives, restoring the old one after.
class InScratchDir {
public:
    explicit InScratchDir(const std::string& prefix);
    ~InScratchDir();

    const std::filesystem::path& Path() const { return mDir.Path(); }

private:
    std::filesystem::path mOld;
    ScratchDir mDir;
};

} // namespace testsupport
