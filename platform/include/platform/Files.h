#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Makes the folder and every missing parent (mode 0700). False, with the reason, when one of
// them cannot be made; folders that exist already are fine.
bool MakeFolders(const std::string& folder, std::string& error);
bool MakeFolders(const std::string& folder);

// Replaces the file whole, so that a crash or a kill at any moment leaves either the old or
// the new contents: the bytes go to path + ".tmp" (mode 0600), are flushed to the disk, and
// the temporary is renamed over the path; then the folder itself is flushed. On any failure
// the temporary is removed, the old file stays as it was, and the reason is given.
bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Flushes a folder's own entries (renames and removals in it) to the disk; false when the
// folder cannot be opened or flushed.
bool SyncFolder(const std::string& folder);

} // namespace platform
