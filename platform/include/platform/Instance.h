#pragma once
// The single-instance lock: a lock file held with flock for the life of the process and a
// Unix-domain socket beside it on which later starts ask the holder to come forward.
#include "platform/System.h"

#include <string>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes "<name>.lock" in folder (created when missing). First: the lock is ours and we
    // listen on "<name>.sock" (a stale socket left by a dead holder is replaced). Second:
    // another process holds it; it has been sent the request to come forward (when it listens).
    // Unavailable: the folder or the lock file cannot be used; error says why.
    InstanceClaim Claim(const std::string& folder, const std::string& name, std::string& error);
    // Non-blocking: true when at least one later start asked since the last call.
    bool PollRequests();
    bool Holds() const { return mLockFd >= 0; }
    bool Listens() const { return mListenFd >= 0; }

    // Where the instance files go: $XDG_RUNTIME_DIR when set and absolute, else the per-user
    // data folder's "brindlewick"; empty when neither exists.
    static std::string DefaultFolder();

private:
    int mLockFd = -1;
    int mListenFd = -1;
    std::string mSocketPath;
};

} // namespace platform
