#pragma once
#include <cstdint>

namespace Ravelin {

// A whole data file in memory. The block holds size + 1 bytes and the byte after the content
// is always 0, so text formats can be parsed as one zero-terminated string.
class FileData {
public:
    FileData() = default;
    ~FileData() { Free(); }
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;
    FileData(FileData&& other) noexcept;
    FileData& operator=(FileData&& other) noexcept;

    // Replaces any earlier block; cursor = data, end = data + size, *end = 0.
    void Allocate(std::uint32_t newSize);
    // Releases the block: data null, size 0.
    void Free();

    char* data = nullptr;
    char* cursor = nullptr;     // read position of parsers that walk the block
    char* end = nullptr;        // the terminating byte
    std::uint32_t size = 0;
};

} // namespace Ravelin
