/*
 * Lets one copy of the game run per folder and name, and lets a later copy ask the first to come
 * forward. Claim decides by a file lock: the holder then listens on a Unix socket, and a second
 * copy connects to it through AskHolder. The holder has to call PollRequests regularly to notice
 * such requests. The destructor gives up the socket and then the lock.
 */
#include "platform/Instance.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

std::string ErrnoText(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminator in sun_path; a longer one is refused rather than
    // cut, which would name another file.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void AskHolder(const std::string& socketPath)
{
    sockaddr_un address;
    if (!FillAddress(socketPath, address))
        return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        static const char request[] = "raise\n";
        // The holder may close at any moment: no SIGPIPE for us.
        (void)send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    }
    close(fd);
}

} // namespace

InstanceLock::~InstanceLock()
{
    if (mListenFd >= 0) {
        close(mListenFd);
        // Removed while the lock is still held; after its release this could delete the socket of
        // a new holder.
        unlink(mSocketPath.c_str());
    }
    if (mLockFd >= 0)
        close(mLockFd);
}

std::string InstanceLock::DefaultFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return runtime;
    std::string data;
    if (UserDataFolder(data))
        return data + "/brindlewick";
    return "";
}

InstanceClaim InstanceLock::Claim(const std::string& folder, const std::string& name, std::string& error)
{
    error.clear();
    // A repeated claim on the same object keeps its lock and ignores the new folder and name.
    if (mLockFd >= 0)
        return InstanceClaim::First;
    if (folder.empty()) {
        error = "no folder for the instance lock";
        return InstanceClaim::Unavailable;
    }
    if (!MakeFolders(folder)) {
        error = ErrnoText("cannot create", folder);
        return InstanceClaim::Unavailable;
    }
    const std::string lockPath = folder + "/" + name + ".lock";
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = ErrnoText("cannot open", lockPath);
        return InstanceClaim::Unavailable;
    }
    mSocketPath = folder + "/" + name + ".sock";
    // The kernel drops this lock when the holder's process ends, so a lock file left on the disk
    // does not block a new start. LOCK_NB makes a held lock return at once with EWOULDBLOCK.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (!held)
            error = ErrnoText("cannot lock", lockPath);
        close(fd);
        if (!held)
            return InstanceClaim::Unavailable;
        AskHolder(mSocketPath);
        return InstanceClaim::Second;
    }
    mLockFd = fd;

    // We hold the lock, so any socket file there was left by a holder that died.
    sockaddr_un address;
    if (!FillAddress(mSocketPath, address)) {
        error = "socket path too long: " + mSocketPath;
        // The lock alone decides who is first. Socket trouble still gives First, with the reason
        // in `error`, and PollRequests then returns false.
        return InstanceClaim::First;
    }
    unlink(mSocketPath.c_str());
    const int listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0) {
        error = ErrnoText("cannot make a socket for", mSocketPath);
        return InstanceClaim::First;
    }
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd, 4) != 0) {
        error = ErrnoText("cannot listen on", mSocketPath);
        close(listenFd);
        return InstanceClaim::First;
    }
    mListenFd = listenFd;
    return InstanceClaim::First;
}

bool InstanceLock::PollRequests()
{
    if (mListenFd < 0)
        return false;
    bool asked = false;
    // The listening socket does not block, so accept4 fails once the queue is empty; several
    // waiting requests give a single true.
    for (;;) {
        const int fd = accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            break;
        // Any connection is a request; its bytes need not have arrived.
        char buffer[16];
        (void)recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        close(fd);
        asked = true;
    }
    return asked;
}

} // namespace platform
