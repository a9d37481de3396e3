#include "File/FileSysLocal.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Util/DataLimits.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

namespace Ravelin {

namespace fs = std::filesystem;

const char* FileSysLocal::GetTypeName() const { return "FileSysLocal"; }

bool FileSysLocal::Open(const std::string& path, const char* mode, FileData& out)
{
    // fopen accepts a directory here and would block on a pipe, so only regular files count:
    // file_size refuses every other kind, and its size spares a seek to the end and back.
    std::error_code ec;
    const std::uintmax_t length = fs::file_size(fs::path(path), ec);
    if (ec)
        return false;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), mode), &std::fclose);
    if (!file)
        return false;
    if (length > std::numeric_limits<std::uint32_t>::max())
        return false;
    // An empty or oversized file is found but holds nothing usable: it comes back empty, and
    // each reader treats that exactly as it treats a damaged file of its kind.
    if (length == 0 || length > DataLimits::kMaxFileBytes) {
        if (LogManager* log = LogManager::getSingletonPtr())
            log->Log(length == 0 ? "%s: empty file, treated as a bad file"
                                 : "%s: larger than %u bytes, treated as a bad file",
                path.c_str(), unsigned(DataLimits::kMaxFileBytes));
        out.Free();
        return true;
    }
    // Read straight into the block: a stream buffer would only be copied out of again.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);

    FileData block;
    block.Allocate(static_cast<std::uint32_t>(length));
    if (std::fread(block.data, 1, block.size, file.get()) != block.size)
        return false;   // shrank under us, or a read error
    out = std::move(block);
    return true;
}

void FileSysLocal::DirGetFiles(const std::string& folder)
{
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) {
        RV_ERROR("Cannot open requested directory: " + folder + " (FileSysLocal::DirGetFiles)");
        return;
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "." || name == "..")
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        mFiles.emplace(AsciiLower(name), folder);
    }
}

std::string FileSysLocal::Find(const std::string& name)
{
    auto it = mFiles.find(AsciiLower(name));
    if (it == mFiles.end()) {
        if (LogManager* log = LogManager::getSingletonPtr())
            log->Log("File not found: %s", name.c_str());
        return std::string();
    }
    return it->second + "/" + name;
}

} // namespace Ravelin
