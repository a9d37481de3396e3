#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The open save file while writing: little-endian fields appended to memory, written to disk in
// one go through a temporary file so that a failed write or a kill never leaves half a file.
class SaveWriter {
public:
    void WriteU8(std::uint8_t value);
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);
    void WriteI32(std::int32_t value);
    void WriteF32(float value); // IEEE binary32
    void WriteBytes(const void* data, std::size_t size);
    // A fixed field of `width` bytes: at most width - 1 characters, the rest zero.
    void WriteChars(const std::string& text, std::size_t width);

    // Bytes written so far.
    std::size_t Position() const { return mData.size(); }
    const std::vector<std::uint8_t>& Data() const { return mData; }

    // Replaces the file whole (platform::ReplaceFile); false, with the reason, when it fails,
    // and the old file stays as it was.
    bool WriteFile(const std::string& path) const;
    bool WriteFile(const std::string& path, std::string& error) const;

private:
    std::vector<std::uint8_t> mData;
};

// The open save file while reading, from an in-memory copy. A read past the end gives 0, leaves
// the position at the end and marks the reader failed; it stays failed.
class SaveReader {
public:
    SaveReader() = default;
    explicit SaveReader(std::vector<std::uint8_t> data) : mData(std::move(data)) {}

    // Larger files are not saves of ours: damaged.
    static constexpr std::size_t kMaxFileSize = 16u << 20;

    enum class FileStatus {
        Read,       // the contents are the file's
        Missing,    // no such file
        Unreadable, // a folder, or a file that cannot be read; the reason is given
        TooLarge,   // above kMaxFileSize: damaged
    };
    // Replaces the contents with the file's; anything but Read leaves them empty.
    FileStatus Open(const std::string& path, std::string& reason);
    // Open, as a plain answer: false (and empty) unless the file was read.
    bool ReadFile(const std::string& path);

    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::int32_t ReadI32();
    float ReadF32();
    // Fills all `size` bytes; on a short read the buffer is zeroed.
    bool ReadBytes(void* out, std::size_t size);
    // A fixed field of `width` bytes: the text before its first zero, at most width - 1 characters.
    std::string ReadChars(std::size_t width);
    // A count of elements that follow, each at least `bytesPerElement` bytes. A count that cannot
    // fit in the bytes left gives 0 and fails the reader, so no loop runs on a damaged number.
    std::uint32_t ReadCount(std::size_t bytesPerElement);
    // Skips bytes; past the end it fails like a read.
    void Skip(std::size_t size);

    std::size_t Position() const { return mPosition; }
    std::size_t Size() const { return mData.size(); }
    const std::vector<std::uint8_t>& Data() const { return mData; }
    std::size_t Remaining() const { return mData.size() - mPosition; }
    bool Failed() const { return mFailed; }
    // Marks the reader failed, as a short read does: for a record whose values are out of range.
    void Fail() { mFailed = true; }
    // Refuses the record being read when a value is out of its range: the reader fails as on a
    // short read, and the first field refused is named for the log. Returns inRange.
    bool Check(bool inRange, const char* field);
    // The field the first failed Check named; empty when none failed.
    const std::string& RefusedField() const { return mRefusedField; }

private:
    const std::uint8_t* Take(std::size_t size);

    std::vector<std::uint8_t> mData;
    std::size_t mPosition = 0;
    bool mFailed = false;
    std::string mRefusedField;
};

// Ranges the values of a level save must fall in.
namespace savecheck {
// Finite and within [low, high].
inline bool InRange(float value, float low, float high)
{
    return value >= low && value <= high; // false for NaN
}
// The longest time any saved timer or clock of a level may hold: a day of play, in seconds.
inline constexpr float kMaxSeconds = 86400.0f;
// A speed of any saved animation or walk, in frames or pixels a second.
inline constexpr float kMaxSpeed = 10000.0f;
inline bool Seconds(float value)
{
    return InRange(value, 0.0f, kMaxSeconds);
}
} // namespace savecheck
