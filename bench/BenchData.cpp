#include "BenchData.h"

#include "platform/DataRoot.h"

#include <filesystem>

namespace benchdata {

std::string SourceMedia() { return (std::filesystem::path(platform::DataRoot()) / "media").string(); }
std::string BuildMedia() { return (std::filesystem::path(platform::DataRoot()) / "build/media").string(); }

} // namespace benchdata
