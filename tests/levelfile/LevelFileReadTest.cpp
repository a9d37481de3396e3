/*
 * Tests reading a numbered level file into level data, and the error text given when the file
 * cannot be used. The first test derives its inputs from the compiled first level: a whole copy,
 * one cut short, one with too few buyers and one with clashing pieces, each saved under its own
 * number in a scratch directory on the search path. The second sets a debug path that takes the
 * place of the number. Errors met in the bytes end with an offset, so the expected texts depend on
 * the file layout.
 */
#include "Game/LevelFileRead.h"

#include "Game/DebugRun.h"

#include "File/FileSysManager.h"

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

TEST(LevelFileRead, TakesOnlyWholeCheckedFilesAndSaysWhyNot)
{
    testsupport::ScratchDir dir("levelread");
    std::ifstream in(testsupport::BuildDir() / "media" / "lev01.lev", std::ios::binary);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened gives an empty vector, and the steps below index bytes up to
    // 50, so the test has to stop here.
    ASSERT_GT(bytes.size(), 100u);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(dir.Path() / "lev01.lev", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    // Forty bytes keep the thief count at byte 39 and lose the storehouse goods count at byte 40.
    std::ofstream(dir.Path() / "lev02.lev", std::ios::binary).write(bytes.data(), 40);
    std::vector<char> fewBuyers = bytes;
    // Without thieves and storehouse goods the buyer count is byte 41; drop the ninth buyer.
    fewBuyers[41] = 8;
    // The codes fill bytes 42 to 50, so the ninth is byte 50. Removing it along with lowering the
    // count keeps the later layers aligned, and the refusal then concerns the number of buyers.
    fewBuyers.erase(fewBuyers.begin() + 42 + 8);
    std::ofstream(dir.Path() / "lev03.lev", std::ios::binary).write(fewBuyers.data(), std::streamsize(fewBuyers.size()));

    // A mesh and a picture of one name, as pieces 1 and 2.
    LevelFile::ParseResult parsed = LevelFile::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(std::holds_alternative<LevelFileData>(parsed));
    LevelFileData mixed = std::get<LevelFileData>(parsed);
    mixed.pieces.clear();
    mixed.pieces.push_back({"water", 100.0f, 200.0f, 1, 0});
    mixed.pieces.push_back({"water", 300.0f, 200.0f, 0, 0});
    const std::vector<std::uint8_t> mixedBytes = LevelFile::Write(mixed);
    std::ofstream(dir.Path() / "lev04.lev", std::ios::binary)
        .write(reinterpret_cast<const char*>(mixedBytes.data()), std::streamsize(mixedBytes.size()));

    Ravelin::FileSysManager files;
    files.AddPath(dir.Path().string());
    LevelFileData data;
    std::string error;
    EXPECT_EQ(LevelFileName(7), "lev07.lev");
    ASSERT_TRUE(ReadLevelFile(1, data, error)) << error;
    EXPECT_EQ(data.money, 20);

    EXPECT_FALSE(ReadLevelFile(2, data, error));
    EXPECT_EQ(error, "lev02.lev: the file ends inside the storehouse goods count (1 bytes needed, 0 left) (byte 40)");
    EXPECT_FALSE(ReadLevelFile(3, data, error));
    EXPECT_EQ(error, "lev03.lev: Нужно добавить 9 покупателей (byte 41)");
    EXPECT_FALSE(ReadLevelFile(4, data, error));
    // The offset skips the 4-byte piece count and the first record, then goes 68 bytes into the
    // second record, to its mesh flag.
    EXPECT_EQ(error, "lev04.lev: piece 2 \"water\" is a picture, piece 1 of that name a mesh (byte "
            + std::to_string(mixed.PiecesOffset() + 4 + LevelFile::kPieceBytes + 68) + ")");
    EXPECT_FALSE(ReadLevelFile(9, data, error));
    EXPECT_EQ(error, "lev09.levfile not found! (Level::Load)");
}

// A debug run's level file is read from its path, whatever the number, and checked the same way.
TEST(LevelFileRead, ADebugRunReadsItsOwnFile)
{
    testsupport::ScratchDir dir("levelread-debug");
    Ravelin::FileSysManager files;
    files.AddPath((testsupport::BuildDir() / "media").string());
    const fs::path basic = testsupport::BuildDir() / "test-levels" / "basic" / "lev01.lev";
    ASSERT_TRUE(fs::exists(basic)) << "the test-level-files target compiles tests/levels";
    LevelFileData data;
    std::string error;
    // The path stays in force for later reads until it is set again, so the test has to put it
    // back before it reads a numbered file.
    SetDebugLevelFile(basic.string());
    ASSERT_TRUE(ReadLevelFile(7, data, error)) << error;
    EXPECT_EQ(data.money, 20);
    std::ofstream(dir.Path() / "short.lev", std::ios::binary) << "LEV";
    for (const auto& [path, expected] : std::vector<std::pair<fs::path, std::string>> {
             { dir.Path() / "short.lev", (dir.Path() / "short.lev").string() + ": " },
             { dir.Path() / "missing.lev", (dir.Path() / "missing.lev").string() + "file not found! (Level::Load)" } }) {
        SetDebugLevelFile(path.string());
        EXPECT_FALSE(ReadLevelFile(1, data, error)) << path;
        // Only the start is compared, because for the 3-byte file the parser's own message follows
        // the path.
        EXPECT_EQ(error.substr(0, expected.size()), expected);
    }
    SetDebugLevelFile("");
    // Back to the numbered files.
    EXPECT_TRUE(ReadLevelFile(1, data, error)) << error;
}

} // namespace
