#include "BenchData.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace benchdata {

namespace {

bool HoldsData(const fs::path& root)
{
    std::error_code ec;
    return fs::is_directory(root / "media", ec) && fs::is_directory(root / "build/media", ec);
}

} // namespace

fs::path ProjectRoot()
{
    if (const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR"); source != nullptr && source[0] != '\0')
        return fs::path(source);
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (!ec && HoldsData(here))
        return here;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path root = exe.parent_path().parent_path().parent_path();
        if (HoldsData(root))
            return root;
    }
    return fs::path("..");
}

std::string SourceMedia() { return (ProjectRoot() / "media").string(); }
std::string BuildMedia() { return (ProjectRoot() / "build/media").string(); }

InProjectRoot::InProjectRoot()
{
    std::error_code ec;
    mOld = fs::current_path(ec);
    fs::current_path(ProjectRoot(), ec);
}

InProjectRoot::~InProjectRoot()
{
    std::error_code ec;
    if (!mOld.empty())
        fs::current_path(mOld, ec);
}

} // namespace benchdata
