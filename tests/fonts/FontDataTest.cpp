// The generated demo fonts, read the way the font manager reads them, and the tool that draws them.

#include "support/ScratchDir.h"

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"

#define STB_IMAGE_IMPLEMENTATION
#include <algorithm>
#include <stb/stb_image.h>

#include <gtest/gtest.h>
#include <utf8.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Ravelin;
namespace fs = std::filesystem;

namespace {

#ifndef BRINDLEWICK_FONT_LIST
#error "the build passes the tool's font list"
#endif
// The list the build passes to the tool: name:pixel height:weight, separated by spaces.
const char* const kToolFonts = BRINDLEWICK_FONT_LIST;

// One font of the tool's list: the two files written for it and its pixel height. The weight is
// not kept.
struct DemoFont {
    std::string file;
    std::string image;
    int height;
};

std::vector<DemoFont> DemoFonts()
{
    std::vector<DemoFont> fonts;
    std::istringstream in(kToolFonts);
    std::string spec;
    while (in >> spec) {
        // For "font04:24:bold" the name is font04 and the rest "24:bold", from which the text
        // before the colon gives 24. A height that is not a number makes stoi throw.
        const std::string name = spec.substr(0, spec.find(':'));
        const std::string rest = spec.substr(spec.find(':') + 1);
        fonts.push_back({ name + ".fnt", name + ".png", std::stoi(rest.substr(0, rest.find(':'))) });
    }
    return fonts;
}

// One glyph: its code and its cell in the font image, in pixels from the top left corner.
struct Entry {
    int code, x, y, w, h;
};
// What Load got out of one font script, with the numbers cut to integers.
struct FontFile {
    std::string image;
    std::vector<Entry> entries;
    // The text entry's caret bar: {left, top, right, bottom}; all 0 when the file has none.
    int cursor[4] = {};
};

// The fallbacks are relative to the working directory, so without the variables the tests must be
// run from a folder directly inside the build folder.
fs::path EnvPath(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return fs::path(value ? value : fallback);
}
fs::path BuildDir() { return EnvPath("BRINDLEWICK_BUILD_DIR", ".."); }
fs::path SourceDir() { return EnvPath("BRINDLEWICK_SOURCE_DIR", "../.."); }
fs::path ToolPath() { return BuildDir() / "tools" / "brindlewick-fonts"; }

// A file that cannot be opened gives an empty string and no error. Callers for whom that matters
// must check for it, since two missing files would compare as equal.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// At least four digits, more when needed: 9 gives U+0009 and 0x1F600 gives U+1F600, the form
// expected in the tool's messages.
std::string Hex(int code)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    return buffer;
}

// Runs a shell command line with stderr kept in a file; true when it exited with status 0.
bool RunCommand(const std::string& command, const fs::path& errors, std::string& errorText)
{
    // The quotes keep a path with spaces in one piece for the shell. The error text is read back
    // even on success, so a failed expectation can print it.
    const int status = std::system((command + " 2> \"" + errors.string() + "\"").c_str());
    errorText = ReadBytes(errors);
    return status == 0;
}

std::string ToolCommand(const fs::path& strings, const fs::path& out, const std::string& fonts)
{
    // The paths are quoted but the font list is not: the shell has to split it at the spaces into
    // one argument per font.
    return "\"" + ToolPath().string() + "\" \"" + strings.string() + "\" \"" + out.string() + "\" " + fonts;
}

using TempFolder = testsupport::ScratchDir;

// Gives the tests that read fonts in this process a log and a file system. The tests of the tool
// itself run it as a separate process and do without.
class FontData : public ::testing::Test {
protected:
    void SetUp() override
    {
        mLog = std::make_unique<LogManager>();
        mFiles = std::make_unique<FileSysManager>();
        // Both folders are needed: the generated fonts are in the build's media folder,
        // strings.xml in the source's.
        mFiles->AddPath((BuildDir() / "media").string());
        mFiles->AddPath((SourceDir() / "media").string());
    }
    void TearDown() override
    {
        // Taken down in the reverse of the order of creation, so the log outlives the file system.
        mFiles.reset();
        mLog.reset();
    }

    // Reads the two globals the font manager reads: "Image" and the "CharList" array of
    // {code, x, y, w, h}.
    FontFile Load(const std::string& name)
    {
        FontFile font;
        LuaScript script;
        // A true result counts as failure here. The checks in this function do not stop it,
        // because the stopping kind of assertion needs a function without a return value. Callers
        // therefore test for empty entries themselves.
        EXPECT_FALSE(script.DoFile(name)) << name;
        LuaObject image = script.GetGlobal("Image");
        EXPECT_TRUE(image.IsString()) << name;
        if (image.IsString())
            font.image = image.GetString();
        {
            LuaObject cursor = script.GetGlobal("CursorRect");
            float c[4] = {};
            // The caret rectangle is optional. When it is missing or not four numbers, the cursor
            // keeps its zeros and no check fails here.
            if (cursor.IsTable() && cursor.GetFloats4(c[0], c[1], c[2], c[3]))
                for (int i = 0; i < 4; ++i)
                    font.cursor[i] = static_cast<int>(c[i]);
        }
        LuaObject list = script.GetGlobal("CharList");
        EXPECT_TRUE(list.IsTable()) << name;
        // The values arrive as floats, which hold 16-bit codes exactly. An entry that cannot be
        // read is reported but still added, so the entry numbers in later messages stay right.
        ForEachValue(list, [&](LuaObject& item) {
            float v[5] = {};
            EXPECT_TRUE(item.GetFloats5(v[0], v[1], v[2], v[3], v[4])) << name << " entry " << font.entries.size();
            font.entries.push_back({ static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                static_cast<int>(v[3]), static_cast<int>(v[4]) });
        });
        return font;
    }

    std::unique_ptr<LogManager> mLog;
    std::unique_ptr<FileSysManager> mFiles;
};

TEST(FontList, HoldsTheDemoFontsAtTheirSizes)
{
    std::map<std::string, int> heights;
    for (const DemoFont& demo : DemoFonts())
        heights[demo.file] = demo.height;
    // A font missing from the list reads as height 0 and fails the comparison, where at() would
    // throw.
    EXPECT_EQ(heights["font01.fnt"], 16);
    EXPECT_EQ(heights["font02.fnt"], 20);
    EXPECT_EQ(heights["font04.fnt"], 24);
    EXPECT_NE(std::string(kToolFonts).find("font04:24:bold"), std::string::npos);
}

TEST_F(FontData, EveryFontListsItsImageAndTheRequiredGlyphsInCodeOrderAtOneHeight)
{
    std::vector<int> required;
    for (int c = 32; c <= 126; ++c)
        required.push_back(c);
    // The letters U+0401 and U+0451 lie outside the unbroken Cyrillic range from U+0410 to U+044F,
    // so they are added one by one. Together with the 95 ASCII characters and U+263A this makes
    // 162 codes.
    required.push_back(0x0401);
    for (int c = 0x0410; c <= 0x044F; ++c)
        required.push_back(c);
    required.push_back(0x0451);
    required.push_back(0x263A);

    for (const DemoFont& demo : DemoFonts()) {
        SCOPED_TRACE(demo.file);
        const FontFile font = Load(demo.file);
        EXPECT_EQ(font.image, demo.image);
        ASSERT_FALSE(font.entries.empty());
        std::set<int> codes;
        // Starts below any valid code. The comparison is strict, so a code listed twice fails as
        // well as one out of order.
        int previous = -1;
        for (const Entry& e : font.entries) {
            EXPECT_GT(e.code, previous) << "out of code order at " << Hex(e.code);
            previous = e.code;
            // One height for all, so the line height is right whichever glyph is listed last.
            EXPECT_EQ(e.h, demo.height) << Hex(e.code);
            EXPECT_GE(e.w, 1) << Hex(e.code);
            codes.insert(e.code);
        }
        for (int c : required)
            EXPECT_TRUE(codes.count(c)) << "no glyph for " << Hex(c);
    }
}

TEST_F(FontData, EveryCodeUnitOfTheStringsHasAGlyphInEveryFont)
{
    LocaleManager locale;
    // Found through the source media path that SetUp added.
    ASSERT_TRUE(locale.Load("strings.xml"));
    ASSERT_FALSE(locale.GetTexts().empty());

    for (const DemoFont& demo : DemoFonts()) {
        SCOPED_TRACE(demo.file);
        std::set<int> codes;
        for (const Entry& e : Load(demo.file).entries)
            codes.insert(e.code);
        for (const auto& [key, text] : locale.GetTexts()) {
            // Checked before the conversion, which throws on malformed input; this way the failure
            // names the key.
            ASSERT_TRUE(utf8::is_valid(text.begin(), text.end())) << key;
            std::u16string units;
            utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
            // The glyphs are looked up per UTF-16 unit, so a character beyond 16 bits would need a
            // glyph for each half of its pair.
            for (char16_t unit : units) {
                // A line feed breaks the line and is not drawn.
                if (unit == 10)
                    continue;
                EXPECT_TRUE(codes.count(unit)) << key << " uses " << Hex(unit) << ", which has no glyph";
            }
        }
    }
}

TEST_F(FontData, InkStaysInsideTheCellsWithClearGutters)
{
    for (const DemoFont& demo : DemoFonts()) {
        SCOPED_TRACE(demo.file);
        const FontFile font = Load(demo.file);
        // The last argument of stbi_load forces four bytes per pixel, whatever the file has.
        // channels receives the file's own count, so the offsets below use 4 and not channels.
        int width = 0, height = 0, channels = 0;
        const fs::path imagePath = BuildDir() / "media" / font.image;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels(
            stbi_load(imagePath.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
        ASSERT_TRUE(pixels) << imagePath;

        // Which glyph owns each pixel; cells never overlap and each has a free ring around it.
        std::vector<int> owner(static_cast<std::size_t>(width) * height, -1);
        for (std::size_t i = 0; i < font.entries.size(); ++i) {
            const Entry& e = font.entries[i];
            // Beyond keeping the cell inside the image, this leaves one pixel on every side, so
            // the ring lookups below cannot run out of the array.
            ASSERT_TRUE(e.x >= 1 && e.y >= 1 && e.x + e.w + 1 <= width && e.y + e.h + 1 <= height)
                << Hex(e.code) << " lies outside the image or on its edge";
            for (int y = e.y; y < e.y + e.h; ++y)
                for (int x = e.x; x < e.x + e.w; ++x) {
                    int& slot = owner[static_cast<std::size_t>(y) * width + x];
                    // A claimed slot still holds its first owner here, which lets the message name
                    // both glyphs.
                    ASSERT_EQ(slot, -1) << Hex(e.code) << " overlaps " << Hex(font.entries[slot].code);
                    slot = static_cast<int>(i);
                }
        }
        // The caret bar owns its pixels too, under a code no glyph has.
        const Entry caret { -1, font.cursor[0], font.cursor[1], font.cursor[2] - font.cursor[0], font.cursor[3] - font.cursor[1] };
        for (int y = caret.y; y < caret.y + caret.h; ++y)
            for (int x = caret.x; x < caret.x + caret.w; ++x) {
                int& slot = owner[static_cast<std::size_t>(y) * width + x];
                ASSERT_EQ(slot, -1) << "the caret overlaps " << Hex(font.entries[slot].code);
                slot = -2;
            }
        // Done only after every cell and the caret are entered, so neighbours listed later count
        // too. Two cells may share a gutter: one covering columns 1 to 5 needs 0 and 6 free, and
        // the next may begin at 7.
        for (const Entry& e : font.entries) {
            bool ringClear = true;
            for (int x = e.x - 1; x <= e.x + e.w; ++x)
                ringClear = ringClear && owner[static_cast<std::size_t>(e.y - 1) * width + x] == -1
                    && owner[static_cast<std::size_t>(e.y + e.h) * width + x] == -1;
            for (int y = e.y - 1; y <= e.y + e.h; ++y)
                ringClear = ringClear && owner[static_cast<std::size_t>(y) * width + e.x - 1] == -1
                    && owner[static_cast<std::size_t>(y) * width + e.x + e.w] == -1;
            EXPECT_TRUE(ringClear) << Hex(e.code) << " has no 1-pixel gutter";
        }

        std::map<int, int> inkedPixels;
        int strayInk = 0, darkInk = 0;
        for (int i = 0; i < width * height; ++i) {
            const unsigned char* p = pixels.get() + static_cast<std::size_t>(i) * 4;
            // A fully transparent pixel may have any colour, since it is never seen.
            if (p[3] == 0)
                continue;
            // The caret's pixels are neither stray nor credited to a glyph, but like the others
            // they must be white.
            if (owner[i] == -1)
                ++strayInk;
            else if (owner[i] >= 0)
                ++inkedPixels[font.entries[owner[i]].code];
            if (p[0] != 255 || p[1] != 255 || p[2] != 255)
                ++darkInk;
        }
        EXPECT_EQ(strayInk, 0) << "pixels with alpha outside every cell";
        EXPECT_EQ(darkInk, 0) << "glyph pixels that are not white";
        for (const Entry& e : font.entries) {
            // The space and the no-break space must be empty and the rest must not. Comparing the
            // two truth values checks both directions at once.
            const bool blank = e.code == 32 || e.code == 0xA0;
            EXPECT_EQ(inkedPixels[e.code] == 0, blank) << Hex(e.code);
        }

        // Baseline on one row: letters that stand on it end on the same row of their cells, and
        // a descender goes below it.
        auto lowestInkRow = [&](int code) {
            for (const Entry& e : font.entries) {
                if (e.code != code)
                    continue;
                int lowest = -1;
                for (int y = 0; y < e.h; ++y)
                    for (int x = 0; x < e.w; ++x)
                        if (pixels.get()[(static_cast<std::size_t>(e.y + y) * width + e.x + x) * 4 + 3] != 0)
                            lowest = y;
                return lowest;
            }
            return -2;
        };
        // The capital H stands on the baseline without overshoot, so the other flat-footed
        // letters, Latin and Cyrillic, are measured against it.
        const int baseline = lowestInkRow('H');
        for (int code : { int('E'), int('n'), int('x'), int('1'), 0x041D, 0x043F })
            EXPECT_EQ(lowestInkRow(code), baseline) << Hex(code);
        EXPECT_GT(lowestInkRow('p'), baseline);
        EXPECT_GT(lowestInkRow(0x0443), baseline);
    }
}

// An entry draws the rectangle centred on the caret's position (truncated), so its solid bar, the
// last two columns, stands a pixel right of the position at every fraction: clear of the ink of a
// glyph before it that reaches its cell's edge.
TEST_F(FontData, EveryFontsCaretBarIsTheCellHighAndStandsClearRightOfTheCaretPosition)
{
    for (const DemoFont& demo : DemoFonts()) {
        SCOPED_TRACE(demo.file);
        const FontFile font = Load(demo.file);
        ASSERT_FALSE(font.entries.empty());
        // Right and bottom are exclusive: the last column of the rectangle is c[2] - 1.
        const int* c = font.cursor;
        const int w = c[2] - c[0];
        EXPECT_EQ(c[3] - c[1], font.entries.front().h);
        int width = 0, height = 0, channels = 0;
        const fs::path imagePath = BuildDir() / "media" / font.image;
        std::unique_ptr<unsigned char, void (*)(void*)> pixels(
            stbi_load(imagePath.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
        ASSERT_TRUE(pixels) << imagePath;
        // The loop below also reads the pixels just outside the rectangle, up to x = c[2] and y =
        // c[3], so those must still lie in the image.
        ASSERT_TRUE(c[0] >= 1 && c[1] >= 1 && c[2] < width && c[3] < height);
        int barLeft = c[2];
        for (int y = c[1] - 1; y <= c[3]; ++y)
            for (int x = c[0] - 1; x <= c[2]; ++x) {
                // Only the last two columns are solid. The rest of the rectangle and the ring
                // around it must be fully transparent, or remains of a neighbouring glyph would
                // show beside the caret.
                const bool bar = x >= c[2] - 2 && x < c[2] && y >= c[1] && y < c[3];
                EXPECT_EQ(pixels.get()[(static_cast<std::size_t>(y) * width + x) * 4 + 3], bar ? 255 : 0) << x << "," << y;
                if (bar)
                    barLeft = std::min(barLeft, x);
            }
        // With a rectangle 6 wide, position 100.99 gives 97.99, cut to 97. The bar starts 4
        // columns in, at 101, one pixel right of 100. With a width of 5 position 100 would fail:
        // 97 + 3 = 100.
        for (float position : { 100.0f, 100.5f, 100.99f }) {
            const int drawnAt = static_cast<int>(position - w * 0.5f);
            EXPECT_GE(drawnAt + (barLeft - c[0]), static_cast<int>(position) + 1) << position;
        }
    }
}

TEST(FontTool, TwoRunsWriteTheSameBytesAsTheBuild)
{
    TempFolder temp("bw-fonts");
    // The outputs are compared with the build's files, so the tool has to be given the project's
    // real strings and the same font list.
    const fs::path strings = SourceDir() / "media" / "strings.xml";
    std::string errors;
    for (const char* run : { "first", "second" })
        ASSERT_TRUE(RunCommand(ToolCommand(strings, temp.Path() / run, kToolFonts), temp.Path() / "errors.txt", errors))
            << errors;
    for (const DemoFont& demo : DemoFonts()) {
        for (const std::string& name : { demo.file, demo.image }) {
            const std::string first = ReadBytes(temp.Path() / "first" / name);
            // Needed because a file that was never written reads as empty, and the comparisons
            // below would then pass on nothing.
            ASSERT_FALSE(first.empty()) << name;
            EXPECT_EQ(first, ReadBytes(temp.Path() / "second" / name)) << name << " differs between runs";
            // Two equal runs could still differ from fonts left in the build folder by older
            // inputs; this comparison catches that.
            EXPECT_EQ(first, ReadBytes(BuildDir() / "media" / name)) << name << " differs from the build's";
        }
    }
}

TEST(FontTool, StopsOnACharacterWithoutADesignAndNamesIt)
{
    // The text goes into a strings file as it stands, and named is the character that the error
    // output has to mention when the tool fails.
    struct Case {
        const char* text;
        bool succeeds;
        const char* named;
    };
    // The escapes are UTF-8 bytes. The first case mixes a line feed with three characters beyond
    // ASCII that the fonts must have, so it shows that the refusals below are not simply due to
    // non-ASCII text.
    const Case cases[] = {
        { "Line one\nline two \xE2\x98\xBA \xD0\x81\xD1\x91", true, "" }, // line feeds need no glyph
        { "Tab\there", false, "U+0009" },
        { "\xE4\xB8\x80", false, "U+4E00" },       // a character we have not drawn
        { "\xF0\x9F\x98\x80", false, "U+1F600" },  // beyond 16 bits: no single code unit to draw
    };
    TempFolder temp("bw-fonts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path strings = temp.Path() / "strings.xml";
        {
            // The inner block closes the stream, so the whole file is on disk before the tool
            // reads it.
            std::ofstream out(strings, std::ios::binary | std::ios::trunc);
            // Nothing is escaped, so a case text must not contain characters that are special in
            // XML. The tab before the string element is outside the translated text and does not
            // count as a character to draw.
            out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n\t<string><text>KEY</text><translate>"
                << c.text << "</translate></string>\n</root>\n";
        }
        std::string errors;
        const fs::path out = temp.Path() / "out";
        // Removes the font that the succeeding case wrote, which would otherwise look like output
        // of a failing one. The tool has to create the folder again itself.
        fs::remove_all(out);
        EXPECT_EQ(RunCommand(ToolCommand(strings, out, "font01:16:regular"), temp.Path() / "errors.txt", errors), c.succeeds)
            << errors;
        if (c.succeeds) {
            EXPECT_TRUE(fs::exists(out / "font01.fnt"));
        } else {
            EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
            // The characters must be checked before the first file is written, so that a refused
            // text leaves no half-finished set of fonts.
            EXPECT_FALSE(fs::exists(out / "font01.fnt")) << "a font was written although the build stops";
        }
    }
}

} // namespace
