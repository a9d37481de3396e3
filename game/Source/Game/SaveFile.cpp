/*
 * Encodes and decodes save data with explicit byte shifts, so the result does not depend on the
 * machine's byte order. Writes append to one vector, which WriteFile hands to the platform layer
 * in a single call. On the other side Open loads the whole file and the reads go through Take,
 * which checks the bounds and advances the position. Failure is a flag, not an exception, so a
 * caller can read a whole record and test Failed once. Fields carry no tags: reads must repeat the
 * writes in order and width.
 */
#include "Game/SaveFile.h"

#include "platform/Files.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

void SaveWriter::WriteU8(std::uint8_t value)
{
    mData.push_back(value);
}

void SaveWriter::WriteU16(std::uint16_t value)
{
    mData.push_back(static_cast<std::uint8_t>(value));
    mData.push_back(static_cast<std::uint8_t>(value >> 8));
}

void SaveWriter::WriteU32(std::uint32_t value)
{
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        mData.push_back(static_cast<std::uint8_t>(value >> shift));
}

void SaveWriter::WriteI32(std::int32_t value)
{
    WriteU32(static_cast<std::uint32_t>(value));
}

void SaveWriter::WriteF32(float value)
{
    // The float's bits go to disk unchanged, so a platform with another float format must not
    // compile.
    static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
    WriteU32(std::bit_cast<std::uint32_t>(value));
}

void SaveWriter::WriteBytes(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    mData.insert(mData.end(), bytes, bytes + size);
}

void SaveWriter::WriteChars(const std::string& text, std::size_t width)
{
    if (width == 0)
        return;
    // The early return for width 0 keeps width - 1 from wrapping. "carrot" in a field of 4 becomes
    // "car" and one zero.
    std::size_t length = std::min(text.size(), width - 1);
    length = std::min(length, std::strlen(text.c_str())); // an embedded zero ends the text anyway
    WriteBytes(text.data(), length);
    mData.insert(mData.end(), width - length, 0);
}

bool SaveWriter::WriteFile(const std::string& path) const
{
    std::string ignored;
    return WriteFile(path, ignored);
}

bool SaveWriter::WriteFile(const std::string& path, std::string& error) const
{
    return platform::ReplaceFile(path, mData, error);
}

SaveReader::FileStatus SaveReader::Open(const std::string& path, std::string& reason)
{
    // Reset first, so that the early returns below leave no bytes of a previous file.
    mData.clear();
    mPosition = 0;
    mFailed = false;
    reason.clear();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, because a missing file can set the error code too and would then be
    // reported as Unreadable.
    if (status.type() == std::filesystem::file_type::not_found)
        return FileStatus::Missing;
    // A directory opens on Linux and reports a size near 2^63; only a regular file is a save.
    if (ec || status.type() != std::filesystem::file_type::regular) {
        reason = ec ? ec.message() : "not a regular file";
        return FileStatus::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return FileStatus::Unreadable;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        reason = "cannot be read";
        return FileStatus::Unreadable;
    }
    // Checked before the resize, so an oversized file never costs its size in memory.
    if (static_cast<std::uintmax_t>(size) > kMaxFileSize)
        return FileStatus::TooLarge;
    in.seekg(0, std::ios::beg);
    mData.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and counts as Read, with no data.
    if (size > 0 && !in.read(reinterpret_cast<char*>(mData.data()), size)) {
        mData.clear();
        reason = "cannot be read";
        return FileStatus::Unreadable;
    }
    return FileStatus::Read;
}

bool SaveReader::ReadFile(const std::string& path)
{
    std::string ignored;
    return Open(path, ignored) == FileStatus::Read;
}

// The bounds check shared by the reads. The returned pointer points into mData and is good only
// until the contents are replaced.
const std::uint8_t* SaveReader::Take(std::size_t size)
{
    // Comparing with what is left, instead of adding size to the position, cannot overflow.
    if (size > Remaining()) {
        mPosition = mData.size();
        mFailed = true;
        return nullptr;
    }
    const std::uint8_t* bytes = mData.data() + mPosition;
    mPosition += size;
    return bytes;
}

std::uint8_t SaveReader::ReadU8()
{
    const std::uint8_t* bytes = Take(1);
    return bytes ? bytes[0] : 0;
}

std::uint16_t SaveReader::ReadU16()
{
    const std::uint8_t* bytes = Take(2);
    if (!bytes)
        return 0;
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t SaveReader::ReadU32()
{
    const std::uint8_t* bytes = Take(4);
    if (!bytes)
        return 0;
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::int32_t SaveReader::ReadI32()
{
    return static_cast<std::int32_t>(ReadU32());
}

float SaveReader::ReadF32()
{
    return std::bit_cast<float>(ReadU32());
}

bool SaveReader::ReadBytes(void* out, std::size_t size)
{
    const std::uint8_t* bytes = Take(size);
    if (!bytes) {
        std::memset(out, 0, size);
        return false;
    }
    std::memcpy(out, bytes, size);
    return true;
}

std::string SaveReader::ReadChars(std::size_t width)
{
    const std::uint8_t* bytes = Take(width);
    if (!bytes || width == 0)
        return std::string();
    std::size_t length = 0;
    // The last byte is never taken as text: "abcd" in a field of 4 gives "abc". Take has already
    // consumed the full width, however short the text is.
    while (length + 1 < width && bytes[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

std::uint32_t SaveReader::ReadCount(std::size_t bytesPerElement)
{
    std::uint32_t count = ReadU32();
    if (mFailed)
        return 0;
    if (bytesPerElement == 0)
        bytesPerElement = 1;
    // Dividing avoids the overflow that count * bytesPerElement could have. With 100 bytes left
    // and 12 per element, 8 passes and 9 is refused.
    if (count > Remaining() / bytesPerElement) {
        mPosition = mData.size();
        mFailed = true;
        return 0;
    }
    return count;
}

bool SaveReader::Check(bool inRange, const char* field)
{
    if (inRange)
        return true;
    // After an earlier failure the values may be zeros from a short read, so a range error then is
    // only a consequence and is not named. The position stays put, unlike on a short read.
    if (!mFailed)
        mRefusedField = field;
    mFailed = true;
    return false;
}

void SaveReader::Skip(std::size_t size)
{
    Take(size);
}
