#pragma once
// Several save files made visible together. Each file is first written whole beside its name as
// <name>.new; then one commit record naming every change ("SaveCommit.dat") is put in place by a
// single rename, and only after that are the staged files renamed over their names and the
// removals made. A kill before the record is in place leaves every old file (the next start
// removes the staged ones); a kill after it leaves the record, from which the next start
// completes the changes. Leftover temporaries (<name>.tmp, <name>.new) go at start-up too.
#include <cstdint>
#include <string>
#include <vector>

class SaveCommit {
public:
    static constexpr const char* kRecordName = "SaveCommit.dat";
    static constexpr const char* kStagedSuffix = ".new";

    // Files are named within the folder, without a path.
    explicit SaveCommit(std::string folder);
    // Discards what was staged and not committed.
    ~SaveCommit();
    SaveCommit(const SaveCommit&) = delete;
    SaveCommit& operator=(const SaveCommit&) = delete;

    const std::string& Folder() const { return mFolder; }
    bool Empty() const { return mChanges.empty(); }

    // Writes the bytes as <name>.new, flushed to the disk; a name staged again keeps the last
    // change. False, with the reason, when the file cannot be written: then nothing of the
    // batch is committed, and later files are not written either.
    bool Stage(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error);
    void StageRemoval(const std::string& name);
    // The record, then the renames and removals. False (with the reason) when a file could not
    // be staged or the record cannot be written: then every old file stays and the staged ones
    // are removed.
    bool Commit(std::string& error);

    // At start-up, before any save file is read: a commit record left by a kill is completed (a
    // damaged one is discarded with the staged files), then every <name>.tmp and <name>.new left
    // in the folder is removed. What it did is added to `log`, one line each.
    static void Recover(const std::string& folder, std::vector<std::string>& log);

    // Tests only: called after every step of staging and committing, with the step's name
    // ("staged Save0_2.dat", "record", "applied Save0_2.dat", "done"), so a test can end the
    // process at each of them.
    static inline void (*sStepHook)(const std::string& step) = nullptr;

    struct Change {
        std::string name;
        bool remove = false;
    };
    // The record's bytes, and their parser (false for a damaged record or one naming anything
    // but a plain file of the folder).
    static std::vector<std::uint8_t> RecordBytes(const std::vector<Change>& changes);
    static bool ParseRecord(const std::vector<std::uint8_t>& bytes, std::vector<Change>& changes);

private:
    void Discard();
    static void Apply(const std::string& folder, const std::vector<Change>& changes, std::vector<std::string>& log);

    std::string mFolder;
    std::vector<Change> mChanges;
    std::string mFailure; // the first file that could not be staged
};
