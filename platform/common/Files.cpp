/*
 * Creates folders and files and replaces files so that a crash leaves the old content or the new.
 * CreateNewFile is the common base: OutputFile, ReplaceFile and the crash handler all make their
 * files through it. Failures come back as a bool with a text, or through errno from CreateNewFile,
 * and calls interrupted by a signal are repeated where that is needed.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The error code is passed in because later calls such as close or unlink may change errno before
// the text is made.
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
        // A write of zero bytes sets no errno; without a code of its own the loop could run for
        // ever.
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
    // Each prefix that ends at a slash or at the end is created in turn: "/a/b" makes "/a", then
    // "/a/b". Starting at 1 skips the leading slash.
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            const std::string part = folder.substr(0, i);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                error = ErrnoText("cannot create", part, errno);
                return false;
            }
        }
    }
    // EEXIST is also what mkdir gives for a plain file of that name, so the last part is checked
    // to be a folder. An empty path passes as done.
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

int CreateNewFile(const char* path, int mode)
{
    // Whatever sits at the name (a stale copy, a link planted there, a hard link to a file
    // elsewhere) is taken away rather than written through; the file is then made here, new.
    // Only a regular file or a link is removed: a name that is a folder, a device or a pipe
    // fails below.
    struct stat info;
    if (lstat(path, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
            unlink(path);
    }
    int fd;
    do {
        // O_EXCL makes the open fail if something takes the name again after the unlink, so an
        // existing file is never opened here.
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Create(const std::string& path, int mode)
{
    Close();
    mFd = CreateNewFile(path.c_str(), mode);
    return mFd >= 0;
}

bool OutputFile::Write(const std::string& text)
{
    int code = 0;
    return mFd >= 0 && WriteAll(mFd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), code);
}

void OutputFile::Close()
{
    if (mFd >= 0)
        close(mFd);
    mFd = -1;
}

// Returns true only when the mode was changed. A link, another user's folder or one without group
// or other write permission gives false with an empty note; a failed chmod gives false with a
// note. Mode 0775 becomes 0700, while 0755 is left alone.
bool TightenFolder(const std::string& folder, std::string& note)
{
    note.clear();
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return false;
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
    if (chmod(folder.c_str(), 0700) != 0) {
        note = ErrnoText("cannot make private", folder, errno) + " (mode " + mode + ")";
        return false;
    }
    note = folder + " was writable by others (mode " + mode + "), made private (0700)";
    return true;
}

bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    error.clear();
    // The temporary file stands in the same folder, because rename replaces the target in one step
    // only within a file system.
    const std::string temporary = path + ".tmp";
    const int fd = CreateNewFile(temporary.c_str(), 0600);
    if (fd < 0) {
        error = ErrnoText("cannot create", temporary, errno);
        return false;
    }
    int code = 0;
    bool ok = WriteAll(fd, bytes.data(), bytes.size(), code);
    // The bytes must be on the disk before the rename; otherwise a power loss could leave the new
    // name with incomplete content.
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
    // A failure here is not reported: the file has already been replaced.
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
