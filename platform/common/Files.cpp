#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string ErrnoText(const std::string& what, const std::string& path, int code)
{
    return what + " " + path + ": " + std::strerror(code);
}

// The folder part of a path ("." when it has none).
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& code)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            code = errno;
            return false;
        }
        if (written == 0) {
            code = ENOSPC;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

int FsyncRetrying(int fd)
{
    int result;
    do {
        result = fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

bool MakeFolders(const std::string& folder, std::string& error)
{
    error.clear();
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            const std::string part = folder.substr(0, i);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                error = ErrnoText("cannot create", part, errno);
                return false;
            }
        }
    }
    struct stat info;
    if (!folder.empty() && (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
        error = "cannot create " + folder + ": not a folder";
        return false;
    }
    return true;
}

bool MakeFolders(const std::string& folder)
{
    std::string ignored;
    return MakeFolders(folder, ignored);
}

bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    error.clear();
    const std::string temporary = path + ".tmp";
    int fd;
    do {
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = ErrnoText("cannot create", temporary, errno);
        return false;
    }
    // A temporary left by an earlier run keeps its old mode through O_CREAT.
    (void)fchmod(fd, 0600);
    int code = 0;
    bool ok = WriteAll(fd, bytes.data(), bytes.size(), code);
    if (ok && FsyncRetrying(fd) != 0) {
        code = errno;
        ok = false;
    }
    if (close(fd) != 0 && ok && errno != EINTR) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        error = ErrnoText("cannot write", temporary, code);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot rename over", path, errno);
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself is on the disk only once the folder is.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)FsyncRetrying(folder);
        close(folder);
    }
    return true;
}

bool SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = FsyncRetrying(fd) == 0;
    close(fd);
    return ok;
}

} // namespace platform
