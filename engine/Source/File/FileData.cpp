/*
 * Owns one heap block through raw pointers, released by Free and handed over by moves.
 */
#include "File/FileData.h"

#include "Log/Assert.h"

namespace Ravelin {

FileData::FileData(FileData&& other) noexcept
    : data(other.data), cursor(other.cursor), end(other.end), size(other.size)
{
    // The source must let go, or both destructors would delete the same block.
    other.data = other.cursor = other.end = nullptr;
    other.size = 0;
}

FileData& FileData::operator=(FileData&& other) noexcept
{
    if (this != &other) {
        Free();
        data = other.data;
        cursor = other.cursor;
        end = other.end;
        size = other.size;
        other.data = other.cursor = other.end = nullptr;
        other.size = 0;
    }
    return *this;
}

void FileData::Allocate(std::uint32_t newSize)
{
    // Returns before Free, so an earlier block survives a zero request.
    if (newSize == 0) {
        RV_ERROR("size==0");
        return;
    }
    Free();
    // Widened before adding, as 0xFFFFFFFF + 1 would wrap to 0 in 32 bits.
    data = new char[static_cast<std::size_t>(newSize) + 1];
    size = newSize;
    cursor = data;
    end = data + newSize;
    *end = 0;
}

void FileData::Free()
{
    delete[] data;
    data = cursor = end = nullptr;
    size = 0;
}

} // namespace Ravelin
