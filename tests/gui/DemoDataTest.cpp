// The demo data of the GUI page: captions exist as texts, the demo fonts cover the texts, and
// the generator is deterministic.
#include "GuiHarness.h"

#include "Gui/Text.h"
#include "Script/LuaScript.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

using namespace Ravelin;
using guitest::Harness;

namespace {

// The fallback is relative to the working directory, so it reaches the source root only when the
// run starts two levels below it, as in build/test-work.
std::string SourceDir()
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    return source ? source : "../..";
}

// Tests run in build/test-work: the build folder is the parent when the variable does not
// come through.
std::string BuildDir()
{
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    return build ? build : "..";
}

// Every string value under a "Caption" key in the tables a data script left, found by walking
// every global table the script made (the standard library's own are skipped).
void CollectCaptions(lua_State* L, int index, std::set<const void*>& seen, std::vector<std::string>& out)
{
    // Tables are remembered by address. A table that refers back to itself or to a parent ends the
    // recursion here, and one reachable by two paths gives its captions once.
    if (!seen.insert(lua_topointer(L, index)).second)
        return;
    // The nil key starts the traversal. Each lua_next then replaces the key with the next key and
    // its value, so inside the loop the key is at -2 and the value at -1.
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        // The key's type is tested before lua_tostring because that call turns a number key into a
        // string in place, which would confuse the following lua_next.
        if (lua_type(L, -2) == LUA_TSTRING && std::string(lua_tostring(L, -2)) == "Caption" &&
            lua_type(L, -1) == LUA_TSTRING)
            out.push_back(lua_tostring(L, -1));
        if (lua_type(L, -1) == LUA_TTABLE) {
            // Every nesting level leaves its key and value on the stack while it recurses, so deep
            // tables could outgrow the slots Lua guarantees by default.
            lua_checkstack(L, 4);
            // The index passed down is absolute. A relative -1 would point at something else as
            // soon as the callee pushes its first key.
            CollectCaptions(L, lua_gettop(L), seen, out);
        }
        // Only the value is popped; the key stays for the next lua_next.
        lua_pop(L, 1);
    }
}

std::vector<std::string> CaptionsOf(const std::filesystem::path& file)
{
    LuaScript script;
    lua_State* L = script.GetState();
    std::set<const void*> seen;
    // Marking these before the script runs keeps CollectCaptions out of them. A name that is not
    // defined yields nil, whose null pointer in the set does no harm.
    for (const char* library : { "_G", "string", "table", "math", "io", "os", "package", "debug", "coroutine" }) {
        lua_getglobal(L, library);
        seen.insert(lua_topointer(L, -1));
        lua_pop(L, 1);
    }
    std::vector<std::string> captions;
    // A script that does not load or run is recorded as a test failure and gives an empty list, so
    // the caller goes on with the remaining files.
    if (luaL_dofile(L, file.string().c_str()) != 0) {
        ADD_FAILURE() << file << ": " << lua_tostring(L, -1);
        return captions;
    }
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    // Taken from the top rather than assumed to be 1, since the script may have left return values
    // on the stack.
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    // The globals are walked here and not through CollectCaptions, because their table is already
    // in seen as "_G" and would be skipped at once.
    while (lua_next(L, globals) != 0) {
        if (lua_type(L, -1) == LUA_TTABLE)
            CollectCaptions(L, lua_gettop(L), seen, captions);
        lua_pop(L, 1);
    }
    lua_settop(L, 0);
    return captions;
}

const char* const kDemoFonts[] = { "font01.fnt", "font02.fnt", "font04.fnt" };

} // namespace

TEST(GuiDemoData, EveryCaptionIsATextKey)
{
    Harness h;
    h.files->AddPath(SourceDir() + "/media");
    ASSERT_TRUE(h.locale->Load("strings.xml"));
    const auto& texts = h.locale->GetTexts();
    int captions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/media")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".gui" && ext != ".lua")
            continue;
        // Both extensions are run as Lua, each file in a fresh state, so globals of one file
        // cannot show up in another.
        for (const std::string& caption : CaptionsOf(entry.path())) {
            if (caption.empty())
                continue; // no key: the text is written by code
            ++captions;
            EXPECT_TRUE(texts.count(caption)) << entry.path().filename() << " names \"" << caption << "\"";
        }
    }
    // Without this the test would pass even if no caption had been found.
    EXPECT_GT(captions, 0);
}

TEST(GuiDemoData, DemoFontsCoverEveryTextAndShareOneHeight)
{
    ASSERT_TRUE(std::filesystem::exists(BuildDir() + "/media/font01.fnt")) << "the demo fonts are made by demo-data";
    Harness h;
    h.files->AddPath(SourceDir() + "/media");
    h.files->AddPath(BuildDir() + "/media");
    ASSERT_TRUE(h.locale->Load("strings.xml"));
    for (const char* name : kDemoFonts) {
        Font* font = h.fonts->GetFont(name);
        ASSERT_GT(font->GetTableSize(), 0u) << name;
        // The set holds each missing unit once in ascending order, so the message names the
        // lowest: with U+0416 and U+0401 missing it reports 2 units, the first 1025.
        std::set<char16_t> missing;
        for (const auto& entry : h.locale->GetTexts())
            for (char16_t c : h.locale->getStringByNameAsUtf16(entry.first))
                if (c != 10 && font->FindGlyph(c) == nullptr)
                    missing.insert(c);
        EXPECT_TRUE(missing.empty()) << name << " lacks " << missing.size() << " code units, the first "
                                     << (missing.empty() ? 0 : int(*missing.begin()));
        // One cell height for every glyph, the space included, so the line height never
        // depends on which glyph came last.
        std::set<float> heights;
        // The counter is wider than char16_t, which would wrap to 0 after 65535 and never reach a
        // table size of 65536. Codes without a glyph are skipped.
        for (std::uint32_t c = 0; c < font->GetTableSize(); ++c)
            if (const FontGlyph* g = font->FindGlyph(char16_t(c)))
                heights.insert(g->height);
        EXPECT_EQ(heights.size(), 1u) << name;
        EXPECT_EQ(*heights.begin(), font->GetLineHeight()) << name;
        // These are required whether or not a text uses them. U+0401 and U+0451 lie outside the
        // contiguous Cyrillic range U+0410 to U+044F, so a font built from that range alone would
        // fail here.
        for (char16_t c : { u' ', u'A', u'z', u'\u0401', u'\u0451', u'\u0410', u'\u044F', u'\u263A' })
            EXPECT_NE(font->FindGlyph(c), nullptr) << name << " " << int(c);
    }
}

TEST(GuiDemoData, TextTablesLoad)
{
    ASSERT_TRUE(std::filesystem::exists(BuildDir() + "/media/font01.fnt")) << "the demo fonts are made by demo-data";
    Harness h;
    h.files->AddPath(SourceDir() + "/media");
    h.files->AddPath(BuildDir() + "/media");
    for (const char* table : { "GuiDemoTitle", "GuiDemoLeft", "GuiDemoCentre", "GuiDemoRight", "GuiDemoCounter",
                               "GuiDemoParagraph", "GuiDemoMiddle", "GuiDemoCyrillic", "GuiDemoSlide" }) {
        Text text(table, "guidemo_texts.lua");
        EXPECT_NE(text.mFont, nullptr) << table;
        EXPECT_TRUE(text.mTextArea.right > text.mTextArea.left) << table;
    }
    GuiContainer* window = h.gui->CreateContainer("guidemo.gui", "GuiDemo", h.gui.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->mAbsPos, Vector2(272, 224));
    EXPECT_EQ(window->mChildren.size(), 4u);
    EXPECT_EQ(window->GetByIndex(0)->mName, "GUIDEMO_OK_BUTTON");
}

TEST(GuiDemoData, TheGeneratorWritesTheSameBytesTwice)
{
    const std::string tool = BuildDir() + "/tools/guidemo/make-guidemo";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    const std::string dir = "gui-generator-twice";
    // A failed assertion returns before the cleanup at the end, so leftovers of an earlier run are
    // removed first.
    std::filesystem::remove_all(dir);
    for (const char* run : { "/a", "/b" }) {
        std::filesystem::create_directories(dir + run);
        // The quotes keep a path with spaces as one shell argument.
        const std::string command = "'" + tool + "' '" + dir + run + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/a")) {
        ++files;
        // A file absent from the second run reads as empty, and since the first copy must not be
        // empty, the comparison then fails.
        std::ifstream a(entry.path(), std::ios::binary), b(dir + "/b/" + entry.path().filename().string(), std::ios::binary);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        EXPECT_FALSE(sa.str().empty()) << entry.path();
        EXPECT_EQ(sa.str(), sb.str()) << entry.path().filename();
    }
    EXPECT_EQ(files, 4); // the frame, button, icon and widget sheets
    std::filesystem::remove_all(dir);
}
