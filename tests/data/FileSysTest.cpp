/*
 * Checks how a file name becomes file content: which place answers, how letter case and slashes
 * are treated, and what bad files, a lost start folder and a moved buffer leave behind. Each test
 * writes a small tree into the fixture's scratch folder, adds search paths to the manager and
 * compares what a lookup reads. A manager takes the current folder as its start directory when it
 * is made, so tests that replace it set the folder first. The last test covers the separate index
 * kept by FileSysLocal.
 */
#include "DataFixture.h"
#include "support/AssertCatcher.h"

#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "File/FileSysManager.h"

#include <map>
#include <vector>

using namespace Ravelin;
using datatest::DataTest;

namespace {

// One row of the search table: the tree to build below the scratch folder, the search paths to
// add, and the answer. The content of a file names its origin, so the text read tells which file
// won.
struct SearchCase {
    const char* what;
    std::map<std::string, std::string> files;   // relative path -> content
    std::vector<std::string> dirs;              // extra empty folders
    std::vector<std::string> paths;             // search paths, in order
    std::string name;                           // the name asked for
    const char* expected;                       // content read, or nullptr for "not found"
};

// Reports a hit through `found`, because a miss also comes back as an empty string. The text is
// built from pointer and size, so zero bytes inside a file survive.
std::string Read(FileSysManager& files, const std::string& name, bool& found)
{
    FileData data;
    found = files.FindFileData(data, "rb", name);
    return found ? std::string(data.data, data.size) : std::string();
}

} // namespace

using FileSearch = DataTest;

TEST_F(FileSearch, FindsEachNameInTheRightPlace)
{
    // Each place is searched fully, exact spelling first and then ignoring case, before the next
    // place is tried. So foo.txt reads media/Foo.txt even though extra/foo.txt matches exactly.
    // For STOREHOUSE.LUA neither spelling is exact, and Storehouse.lua wins because 'S' (0x53)
    // sorts before 's' (0x73). Rows holding both spellings need a file system that tells letter
    // case apart.
    const std::vector<SearchCase> cases = {
        { "the first search path wins over a later one",
            { { "media/a.txt", "media" }, { "extra/a.txt", "extra" } }, {}, { "media", "extra" }, "a.txt", "media" },
        { "a name in no search path is read by its bare name",
            { { "extra/other.txt", "extra" }, { "b.txt", "bare" } }, { "media" }, { "media", "extra" }, "b.txt",
            "bare" },
        { "a later search path is tried after a miss",
            { { "extra/c.txt", "extra" } }, { "media" }, { "media", "extra" }, "c.txt", "extra" },
        { "a mixed-case name finds the lower-case file",
            { { "media/cachelist.lua", "cache" } }, {}, { "media" }, "CacheList.lua", "cache" },
        { "the exact name wins over a case-insensitive match",
            { { "media/Storehouse.lua", "upper" }, { "media/storehouse.lua", "lower" } }, {}, { "media" },
            "storehouse.lua", "lower" },
        { "the exact name wins, the other spelling",
            { { "media/Storehouse.lua", "upper" }, { "media/storehouse.lua", "lower" } }, {}, { "media" },
            "Storehouse.lua", "upper" },
        { "of several case-insensitive matches the first in byte order is taken",
            { { "media/Storehouse.lua", "upper" }, { "media/storehouse.lua", "lower" } }, {}, { "media" },
            "STOREHOUSE.LUA", "upper" },
        { "a backslash in the name is a folder separator",
            { { "media/gui/panel.gui", "panel" } }, {}, { "media" }, "gui\\Panel.gui", "panel" },
        { "a backslash and letter case in a search path",
            { { "data/sub/d.txt", "sub" } }, {}, { "Data\\Sub" }, "d.txt", "sub" },
        { "an inexact match in an earlier place beats an exact one in a later place",
            { { "media/Foo.txt", "media" }, { "extra/foo.txt", "extra" } }, {}, { "media", "extra" }, "foo.txt",
            "media" },
        { "a directory is not a file", {}, { "media/level" }, { "media" }, "level", nullptr },
        { "a directory in the first place does not hide a file in the next",
            { { "extra/e", "extra" } }, { "media/e" }, { "media", "extra" }, "e", "extra" },
        { "a missing file is not found", { { "media/x.txt", "x" } }, {}, { "media" }, "y.txt", nullptr },
    };

    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the contents are removed: the scratch folder itself has to stay as the current
        // folder, while files of the previous row must not answer this one.
        for (const auto& entry : std::filesystem::directory_iterator(mDir))
            std::filesystem::remove_all(entry.path());
        for (const auto& [path, content] : c.files)
            Write(path, content);
        for (const std::string& dir : c.dirs)
            std::filesystem::create_directories(mDir / dir);
        std::filesystem::current_path(mDir);
        // The old manager is destroyed first. Assigning directly from make_unique would build the
        // new one while the old one still exists, and only one may exist at a time.
        mFiles.reset();
        mFiles = std::make_unique<FileSysManager>();
        for (const std::string& path : c.paths)
            mFiles->AddPath(path);

        bool found = false;
        const std::string content = Read(*mFiles, c.name, found);
        EXPECT_EQ(found, c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(content, c.expected);
        }
        // The search opens by full path; it never moves the process's current folder.
        EXPECT_EQ(std::filesystem::current_path(), mDir);
    }
}

// One manager answers a run of lookups from its folder listings; each answer is the one a
// manager asked that name alone gives.
TEST_F(FileSearch, ListedFoldersAnswerAsTheFoldersDo)
{
    // Several names differ only in letter case, within media (Same.lua, same.lua) and between
    // media and extra, so a listing that mixed up spelling or folder order would give a different
    // text.
    const std::map<std::string, std::string> files = {
        { "media/a.txt", "media a" }, { "media/Mixed.TXT", "media mixed" }, { "media/gui/panel.gui", "panel" },
        { "media/Gui2/Inner.gui", "inner" }, { "media/Same.lua", "upper" }, { "media/same.lua", "lower" },
        { "extra/b.txt", "extra b" }, { "extra/A.txt", "extra a" }, { "extra/mixed.txt", "extra mixed" },
        { "bare.txt", "bare" },
    };
    for (const auto& [path, content] : files)
        Write(path, content);
    std::filesystem::current_path(mDir);
    // "late" does not exist yet, and "Extra" matches the folder extra only when case is ignored.
    const std::vector<std::string> paths = { "media", "late", "Extra" };
    // The list mixes exact, inexact, nested and missing names. media/a.txt lies under none of the
    // search paths, since that would need media/media/a.txt, and is found from the start folder
    // instead.
    const std::vector<std::string> names = { "a.txt", "A.TXT", "mixed.txt", "MIXED.txt", "gui/Panel.gui",
        "GUI\\PANEL.GUI", "gui2/inner.gui", "same.lua", "Same.lua", "SAME.LUA", "b.txt", "B.TXT", "bare.txt",
        "Bare.TXT", "missing.txt", "gui/missing.gui", "nofolder/a.txt", "media/a.txt" };
    // What a manager made for each name alone reads (one manager exists at a time).
    std::vector<std::pair<bool, std::string>> alone;
    // A new manager for each name has no earlier lookups behind it, so its answer cannot depend on
    // the order of the names.
    for (const std::string& name : names) {
        mFiles.reset();
        mFiles = std::make_unique<FileSysManager>();
        for (const std::string& path : paths)
            mFiles->AddPath(path);
        bool found = false;
        const std::string content = Read(*mFiles, name, found);
        alone.emplace_back(found, content);
    }
    mFiles.reset();
    mFiles = std::make_unique<FileSysManager>();
    for (const std::string& path : paths)
        mFiles->AddPath(path);
    // The second pass repeats every name after all of them have been asked once, so an answer that
    // changes because of a stored listing is caught.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 0; n < names.size(); ++n) {
            SCOPED_TRACE(names[n]);
            bool found = false;
            const std::string content = Read(*mFiles, names[n], found);
            EXPECT_EQ(found, alone[n].first);
            EXPECT_EQ(content, alone[n].second);
        }
    }
    // Fixed expectations back up the comparison, which would also pass if both kinds of manager
    // were wrong in the same way.
    bool found = false;
    EXPECT_EQ(Read(*mFiles, "MIXED.txt", found), "media mixed");
    EXPECT_EQ(Read(*mFiles, "b.txt", found), "extra b");
    // Misses such as missing.txt are ordinary results here and write nothing to the log.
    EXPECT_TRUE(mLogLines.lines.empty()) << AllLogLines();

    // A search folder that was not there is looked at once it is.
    Write("late/b.txt", "late b");
    // "late" stands before "Extra" in the search order, so its b.txt now hides extra/b.txt. An
    // earlier miss on the folder must not be remembered as final.
    EXPECT_EQ(Read(*mFiles, "B.txt", found), "late b");
}

// Duplicates are judged by the exact text: "Media" is kept as a second entry although a
// case-insensitive search could lead both to the same folder.
TEST_F(FileSearch, AddPathKeepsOneCopyOfTheSameText)
{
    mFiles->AddPath("media");
    mFiles->AddPath("media");
    EXPECT_EQ(mFiles->GetPaths(), std::vector<std::string>({ "media" }));
    mFiles->AddPath("Media");
    EXPECT_EQ(mFiles->GetPaths(), std::vector<std::string>({ "media", "Media" }));
    EXPECT_EQ(mFiles->GetStartDirectory(), mDir.string());
}

TEST_F(FileSearch, SearchPathsLieUnderTheDataRootAndBareNamesBesideTheStart)
{
    // A program started elsewhere: its data under root/, a stray copy beside where it started.
    Write("root/media/a.txt", "root");
    Write("media/a.txt", "start");
    Write("b.txt", "bare");
    mFiles->SetDataRoot((mDir / "root").string());
    mFiles->AddPath("media");
    mFiles->AddPath((mDir / "media").string()); // an absolute path stays as it is
    bool found = false;
    // Both search paths hold an a.txt; the relative one was added first and resolves to
    // root/media.
    EXPECT_EQ(Read(*mFiles, "a.txt", found), "root");
    EXPECT_EQ(Read(*mFiles, "b.txt", found), "bare");
    EXPECT_TRUE(found);
    Write("media/c.txt", "absolute");
    // The file appears after the lookup of b.txt has already gone through this folder, and must
    // still be found.
    EXPECT_EQ(Read(*mFiles, "c.txt", found), "absolute");

    mFiles->SetDataRoot("");
    // Changing the root affects paths added earlier: "media" no longer leads to root/media, so a
    // relative path is not fixed when it is added.
    EXPECT_EQ(Read(*mFiles, "a.txt", found), "start");
}

// The limit is 256 * 1024 * 1024 = 268435456 bytes, and the huge file is one byte over it.
TEST_F(FileSearch, EmptyAndOversizedFilesComeBackEmptyAndLogged)
{
    Write("media/empty.lua", "");
    Write("media/huge.ogg", "");
    // Sparse: the size is over the limit without the disk space, and nothing may be read.
    std::filesystem::resize_file(mDir / "media/huge.ogg", std::uintmax_t(256) * 1024 * 1024 + 1);
    mFiles->AddPath("media");
    const struct {
        const char* name;
        std::string logged;
    } cases[] = {
        { "empty.lua", (mDir / "media/empty.lua").string() + ": empty file, treated as a bad file" },
        { "huge.ogg", (mDir / "media/huge.ogg").string() + ": larger than 268435456 bytes, treated as a bad file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileData data;
        // The lookup still returns true for a bad file, so a caller has to test the data pointer
        // or size, not just the result.
        EXPECT_TRUE(mFiles->FindFileData(data, "rb", c.name));
        EXPECT_EQ(data.data, nullptr);
        EXPECT_EQ(data.size, 0u);
        EXPECT_TRUE(Logged(c.logged)) << AllLogLines();
    }
}

TEST_F(FileSearch, UnreachableStartDirectoryIsReported)
{
    const std::filesystem::path gone = mDir / "gone";
    std::filesystem::create_directories(gone);
    std::filesystem::current_path(gone);
    mFiles.reset();
    mFiles = std::make_unique<FileSysManager>();
    // The process leaves the folder before it is deleted; the manager keeps the start directory it
    // took when made.
    std::filesystem::current_path(mDir);
    std::filesystem::remove_all(gone);

    FileData data;
    // A lost start directory raises an assertion, unlike a missing file, which just returns false.
    EXPECT_ASSERT_MESSAGE(mFiles->FindFileData(data, "rb", "a.txt"),
        "Cannot open requested directory (FileSysManager::FindFileData) = " + gone.string());
    EXPECT_TRUE(Logged("FileSysManager::FindFileData " + gone.string()));
}

TEST_F(FileSearch, FileDataHoldsTheContentAndAFinalZero)
{
    // The length is given explicitly, as a string made from the literal alone would stop at "ab".
    Write("five.bin", std::string("ab\0de", 5));
    FileData data;
    ASSERT_TRUE(mFiles->FindFileData(data, "rb", "five.bin"));
    ASSERT_NE(data.data, nullptr);
    EXPECT_EQ(data.size, 5u);
    EXPECT_EQ(std::string(data.data, 5), std::string("ab\0de", 5));
    // The final zero lies one past the counted size, so text parsers can rely on it while size and
    // `end` cover only the file's own bytes.
    EXPECT_EQ(data.data[5], '\0');
    EXPECT_EQ(data.cursor, data.data);
    EXPECT_EQ(data.end, data.data + 5);

    // Moving hands the block over; the source is left empty and frees nothing.
    FileData moved(std::move(data));
    EXPECT_EQ(data.data, nullptr);
    EXPECT_EQ(data.size, 0u);
    EXPECT_EQ(moved.size, 5u);

    moved.Free();
    EXPECT_EQ(moved.data, nullptr);
    EXPECT_EQ(moved.size, 0u);

    // A block of no bytes is refused by an assertion instead of giving an empty buffer.
    EXPECT_ASSERT_MESSAGE(moved.Allocate(0), "size==0");
}

TEST_F(FileSearch, DirGetFilesIndexesFilesOfEachFolderFirstFolderWinning)
{
    Write("a/Tree.png", "a");
    Write("a/sub/inner.png", "inner");
    Write("b/tree.png", "b");
    Write("b/bush.png", "b");
    FileSysLocal& local = mFiles->GetLocal();
    EXPECT_STREQ(local.GetTypeName(), "FileSysLocal");

    // The order of these calls decides the result: Tree.png and tree.png share the lower-case key
    // tree.png, and the folder indexed first keeps it.
    local.DirGetFiles("a");
    local.DirGetFiles("b");
    const std::map<std::string, std::string> expected = { { "tree.png", "a" }, { "bush.png", "b" } };
    EXPECT_EQ(local.GetIndex(), expected);
    EXPECT_EQ(local.Find("Tree.png"), "a/Tree.png");
    EXPECT_EQ(local.Find("bush.png"), "b/bush.png");

    // Subfolders are not indexed, so inner.png in a/sub is a miss, which gives an empty string and
    // a log line but no assertion.
    EXPECT_EQ(local.Find("inner.png"), "");
    EXPECT_TRUE(Logged("File not found: inner.png"));
    EXPECT_EQ(std::filesystem::current_path(), mDir);

    EXPECT_ASSERT_MESSAGE(local.DirGetFiles("nowhere"),
        "Cannot open requested directory: nowhere (FileSysLocal::DirGetFiles)");
}
