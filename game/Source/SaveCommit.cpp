/*
 * Makes a batch of save-file changes take effect together, and finishes or undoes a batch that a
 * kill cut short. Stage and StageRemoval collect changes in mChanges, one per name; Commit writes
 * them as a checksummed record, hands the list to Apply, then removes the record. Recover runs the
 * same Apply on the list ParseRecord reads back, so both ways share one set of steps. The first
 * failed Stage fills mFailure, which makes later Stage and Commit calls fail.
 */
#include "SaveCommit.h"

#include "Game/SaveFile.h"
#include "Profile.h"

#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Tied to the save version: a record written under another one fails ParseRecord, and Recover then
// treats it as damaged.
constexpr std::uint32_t kRecordVersion = gSaveVersion;
constexpr std::uint8_t kKindStaged = 1;
constexpr std::uint8_t kKindRemoval = 2;
constexpr std::size_t kMaxChanges = 64;
constexpr std::size_t kMaxNameLength = 255;

void Step(const std::string& step)
{
    if (SaveCommit::sStepHook != nullptr)
        SaveCommit::sStepHook(step);
}

bool PlainName(const std::string& name)
{
    // Without a slash a name cannot leave the folder, and an embedded NUL would cut the path short
    // in system calls. The length limit also lets the size fit the record's 16-bit field.
    return !name.empty() && name.size() <= kMaxNameLength && name != "." && name != ".."
        && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

SaveCommit::SaveCommit(std::string folder) : mFolder(std::move(folder))
{
}

SaveCommit::~SaveCommit()
{
    // After a commit that reached its end the list is empty, so this deletes nothing.
    Discard();
}

bool SaveCommit::Stage(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    if (!mFailure.empty()) {
        error = "not written after " + mFailure;
        return false;
    }
    if (!PlainName(name))
        error = "not a file name of the save folder: " + name;
    else if (platform::ReplaceFile(mFolder + "/" + name + kStagedSuffix, bytes, error))
        error.clear();
    if (!error.empty()) {
        // Only the stored text carries the file name; the caller's error holds just the reason.
        mFailure = name + ": " + error;
        return false;
    }
    // Replacing the entry keeps one change per name, so an earlier removal of the same file cannot
    // undo this write. The new entry goes to the end of the list.
    std::erase_if(mChanges, [&](const Change& change) { return change.name == name; });
    mChanges.push_back({ name, false });
    Step("staged " + name);
    return true;
}

void SaveCommit::StageRemoval(const std::string& name)
{
    if (!PlainName(name))
        return;
    // A file staged earlier under this name is deleted now, since Apply and Discard look for no
    // staged file behind a removal.
    std::error_code ec;
    for (const Change& change : mChanges)
        if (change.name == name && !change.remove)
            fs::remove(mFolder + "/" + name + kStagedSuffix, ec);
    std::erase_if(mChanges, [&](const Change& change) { return change.name == name; });
    mChanges.push_back({ name, true });
}

bool SaveCommit::Commit(std::string& error)
{
    error.clear();
    // mFailure is not cleared here, so an object that failed once refuses later batches too.
    if (!mFailure.empty()) {
        error = mFailure;
        Discard();
        return false;
    }
    if (mChanges.empty())
        return true;
    const std::string record = mFolder + "/" + kRecordName;
    // The turning point: until the record is in place the staged files can still be dropped,
    // afterwards the batch has to be carried forward.
    if (!platform::ReplaceFile(record, RecordBytes(mChanges), error)) {
        Discard();
        return false;
    }
    Step("record");
    std::vector<std::string> log;
    Apply(mFolder, mChanges, log);
    // The renames reach the disk before the record goes, so a crash cannot keep the record's
    // absence without them.
    platform::SyncFolder(mFolder);
    std::error_code ec;
    fs::remove(record, ec);
    // Makes the record's own removal lasting. An old record that came back would repeat its
    // removals at the next start, on files perhaps written since.
    platform::SyncFolder(mFolder);
    mChanges.clear();
    Step("done");
    // One failed change does not stop those after it; the caller gets the first message only.
    if (!log.empty())
        error = log.front();
    return log.empty();
}

void SaveCommit::Discard()
{
    std::error_code ec;
    for (const Change& change : mChanges)
        if (!change.remove)
            fs::remove(mFolder + "/" + change.name + kStagedSuffix, ec);
    mChanges.clear();
}

void SaveCommit::Apply(const std::string& folder, const std::vector<Change>& changes, std::vector<std::string>& log)
{
    for (const Change& change : changes) {
        const std::string path = folder + "/" + change.name;
        std::error_code ec;
        if (change.remove) {
            // Removing a file that is already gone sets no error, so a removal can be repeated
            // after a kill.
            fs::remove(path, ec);
        } else if (fs::exists(fs::symlink_status(path + kStagedSuffix, ec))) {
            // Missing: renamed already, before the kill that left the record.
            fs::rename(path + kStagedSuffix, path, ec);
        }
        if (ec)
            log.push_back("Profile: " + change.name + " cannot be committed: " + ec.message());
        Step("applied " + change.name);
    }
}

std::vector<std::uint8_t> SaveCommit::RecordBytes(const std::vector<Change>& changes)
{
    // Layout: version, count, then kind, name length and name for each change, and last the
    // checksum of all that precedes it. One change to "A.dat" takes 4 + 4 + 1 + 2 + 5 + 8 = 24
    // bytes.
    SaveWriter file;
    file.WriteU32(kRecordVersion);
    file.WriteU32(static_cast<std::uint32_t>(changes.size()));
    for (const Change& change : changes) {
        file.WriteU8(change.remove ? kKindRemoval : kKindStaged);
        file.WriteU16(static_cast<std::uint16_t>(change.name.size()));
        file.WriteBytes(change.name.data(), change.name.size());
    }
    const std::uint64_t sum = Profile::ComputeChecksum(file.Data().data(), file.Data().size());
    file.WriteU32(static_cast<std::uint32_t>(sum));
    file.WriteU32(static_cast<std::uint32_t>(sum >> 32));
    return file.Data();
}

bool SaveCommit::ParseRecord(const std::vector<std::uint8_t>& bytes, std::vector<Change>& changes)
{
    changes.clear();
    // Sixteen bytes are the version, the count and the checksum of a record without changes.
    if (bytes.size() < 16)
        return false;
    const std::size_t body = bytes.size() - 8;
    SaveReader tail(std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(body), bytes.end()));
    // Read in a statement of its own: the operands of | have no fixed order, so two reads in one
    // expression could swap the halves.
    const std::uint64_t low = tail.ReadU32();
    const std::uint64_t sum = low | (std::uint64_t(tail.ReadU32()) << 32);
    if (sum != Profile::ComputeChecksum(bytes.data(), body))
        return false;
    SaveReader file(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(body)));
    if (file.ReadU32() != kRecordVersion)
        return false;
    // Three bytes are the least an entry takes: its kind and its name length.
    const std::uint32_t count = file.ReadCount(3);
    if (file.Failed() || count > kMaxChanges)
        return false;
    std::vector<Change> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = file.ReadU8();
        const std::uint16_t length = file.ReadU16();
        std::string name(length, '\0');
        if (file.Failed() || length > file.Remaining() || (kind != kKindStaged && kind != kKindRemoval))
            return false;
        file.ReadBytes(name.data(), length);
        // These names become paths that Apply deletes or renames over, so they pass the same test
        // as staged ones.
        if (!PlainName(name))
            return false;
        read.push_back({ std::move(name), kind == kKindRemoval });
    }
    if (file.Failed() || file.Remaining() != 0)
        return false;
    // Handed over only once the whole record has passed; on failure the caller's list stays empty.
    changes = std::move(read);
    return true;
}

void SaveCommit::Recover(const std::string& folder, std::vector<std::string>& log)
{
    // An empty folder would turn the paths below into ones at the file system's root.
    if (folder.empty())
        return;
    const std::string record = folder + "/" + kRecordName;
    SaveReader file;
    std::string reason;
    const SaveReader::FileStatus status = file.Open(record, reason);
    bool changed = false;
    if (status == SaveReader::FileStatus::Read) {
        std::vector<Change> changes;
        if (ParseRecord(file.Data(), changes)) {
            Apply(folder, changes, log);
            platform::SyncFolder(folder);
            log.push_back("Profile: an interrupted save of " + std::to_string(changes.size())
                + " files is completed");
        } else {
            log.push_back("Profile: a damaged commit record is discarded with the files it named");
        }
    }
    if (status != SaveReader::FileStatus::Missing) {
        std::error_code ec;
        fs::remove(record, ec);
        changed = true;
    }
    // Collected first: entries are not removed while the folder is being read.
    std::vector<fs::path> leftovers;
    // This sweep must follow Apply, which still needs the staged files. A folder that cannot be
    // opened gives an end iterator, so nothing is swept.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!EndsWith(name, ".tmp") && !EndsWith(name, kStagedSuffix))
            continue;
        std::error_code kind;
        // Looks at the entry itself, not a link's target: links are removed as links, and
        // directories with such names stay.
        const fs::file_status entry = fs::symlink_status(it->path(), kind);
        if (!kind && (fs::is_regular_file(entry) || fs::is_symlink(entry)))
            leftovers.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : leftovers) {
        std::error_code gone;
        if (fs::remove(path, gone))
            ++removed;
    }
    if (removed > 0) {
        log.push_back("Profile: " + std::to_string(removed) + " leftover temporaries removed");
        changed = true;
    }
    if (changed)
        platform::SyncFolder(folder);
}
