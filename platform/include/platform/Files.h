#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Makes the folder and every missing parent (mode 0700). False, with the reason, when one of
// them cannot be made; folders that exist already are fine.
bool MakeFolders(const std::string& folder, std::string& error);
bool MakeFolders(const std::string& folder);

// Creates the file new for writing and gives its descriptor (-1, errno set, on failure):
// a regular file or a symbolic link already at the name is removed first, and the open uses
// O_CREAT | O_EXCL | O_NOFOLLOW, so nothing planted at the name is ever written through.
int CreateNewFile(const char* path, int mode);

// A log or report file: made new by CreateNewFile when opened, each Write handed to the system
// at once (nothing is buffered, so a line is in the file as soon as it is written), closed
// when the object ends. Not locked: its user serialises the writes.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Create(const std::string& path, int mode = 0644);
    bool IsOpen() const { return mFd >= 0; }
    bool Write(const std::string& text);
    void Close();

private:
    int mFd = -1;
};

// A folder of the user's own that others may write to is made 0700. True when it was
// changed. `note` is left empty when nothing had to be done; otherwise it says what was done
// or why it failed, for the log.
bool TightenFolder(const std::string& folder, std::string& note);

// Replaces the file whole, so that a crash or a kill at any moment leaves either the old or
// the new contents: the bytes go to path + ".tmp" (made new by CreateNewFile, mode 0600), are
// flushed to the disk, and the temporary is renamed over the path; then the folder itself is flushed. On any failure
// the temporary is removed, the old file stays as it was, and the reason is given.
bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Flushes a folder's own entries (renames and removals in it) to the disk; false when the
// folder cannot be opened or flushed.
bool SyncFolder(const std::string& folder);

} // namespace platform
