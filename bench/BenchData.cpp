#include "BenchData.h"

#include "platform/DataRoot.h"
#include "platform/Heap.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace benchdata {

namespace {

// The heap set up as the program sets it before anything is loaded, so that loads are timed
// with the memory behaviour a player's run has.
const bool kHeapSetUp = (platform::SetUpHeap(), true);

} // namespace

std::string SourceMedia() { return (fs::path(platform::DataRoot()) / "media").string(); }
std::string BuildMedia() { return (fs::path(platform::DataRoot()) / "build/media").string(); }

fs::path ProjectRoot()
{
    if (const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR"); source != nullptr && source[0] != '\0')
        return fs::path(source);
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (!ec && fs::is_directory(here / "media", ec))
        return here;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path root = exe.parent_path().parent_path().parent_path();
        if (fs::is_directory(root / "media", ec))
            return root;
    }
    return fs::path("..");
}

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
