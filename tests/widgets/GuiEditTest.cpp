// The text entry: keys through the input layer's typed units, editing keys, the length limit,
// the blinking caret and drawing.
#include "WidgetHarness.h"

#include "Gui/GuiEdit.h"

#include "platform/Input.h"

using namespace Ravelin;
using widgettest::Widgets;
namespace vk = platform::vk;

namespace {

// Lower-case letters, capitals except "Q", digits and one Cyrillic letter; every glyph 8 x 10.
std::string EditFont()
{
    std::string text = "Image = 'font.tga'\nCursorRect = { 250, 0, 252, 10 }\nCharList = {\n";
    int x = 0;
    auto add = [&](int code) {
        text += "  { " + std::to_string(code) + ", " + std::to_string(x % 240) + ", " + std::to_string(x / 240 * 10) + ", 8, 10 },\n";
        x += 8;
    };
    for (int c = 'a'; c <= 'z'; ++c)
        add(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        if (c != 'Q')
            add(c);
    for (int c = '0'; c <= '9'; ++c)
        add(c);
    add(0x436);
    return text + "}\n";
}

const char* const kEntries =
    "Panel = {\n"
    "  { Type = 'edit', Name = 'NAME', Image = 'ui.tga', Pos = { 100, 100 }, SrcRect = { 0, 0, 200, 30 },\n"
    "    Font = 'edit.fnt', CursorRect = { 250, 0, 252, 10 } },\n"
    "  { Type = 'edit', Name = 'SHORT', Pos = { 100, 200 }, SrcRect = { 0, 0, 200, 30 }, Font = 'edit.fnt',\n"
    "    MaxChars = 3.9 },\n"
    "  { Type = 'edit', Name = 'NOFONT', Pos = { 100, 300 }, SrcRect = { 0, 0, 200, 30 } },\n"
    "  { Type = 'edit', Name = 'NONE', Pos = { 100, 400 }, Font = 'edit.fnt', MaxChars = -5 },\n"
    "  { Type = 'edit', Name = 'HUGE', Pos = { 100, 500 }, Font = 'edit.fnt', MaxChars = 1e12 },\n"
    "}\n";

struct Entries {
    explicit Entries(Widgets& w) : w(w)
    {
        w.Write("edit.fnt", EditFont());
        c = w.Load(kEntries);
        name = Get("NAME");
        shortOne = Get("SHORT");
        noFont = Get("NOFONT");
        none = Get("NONE");
        huge = Get("HUGE");
    }
    GuiEdit* Get(const char* n) { return static_cast<GuiEdit*>(c->GetElement(n)); }

    // One frame: the keys go down (with the unit they type, or the US table's), the input is
    // sampled, the GUI runs; then they come up again in a frame of their own.
    void Press(std::vector<int> codes, int unit = headless::HeadlessInput::kUsTable)
    {
        for (int code : codes)
            w.backend.Input().SetKey(code, true, unit);
        Sample();
        for (int code : codes)
            w.backend.Input().SetKey(code, false);
        Sample();
    }
    void Hold(int code, bool down)
    {
        w.backend.Input().SetKey(code, down);
        Sample();
    }
    void Type(const std::string& letters)
    {
        for (char ch : letters)
            Press({ ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch });
    }
    void Sample(float dt = 0.01f)
    {
        w.input->Update();
        w.Frame(dt);
    }

    Widgets& w;
    GuiContainer* c;
    GuiEdit* name;
    GuiEdit* shortOne;
    GuiEdit* noFont;
    GuiEdit* none;
    GuiEdit* huge;
};

} // namespace

TEST(GuiEdit, ReadsItsTable)
{
    Widgets w;
    Entries e(w);
    EXPECT_EQ(e.name->mMaxChars, 20);
    EXPECT_EQ(e.shortOne->mMaxChars, 3);
    EXPECT_EQ(e.none->mMaxChars, -5);
    EXPECT_EQ(e.huge->mMaxChars, 2147483647); // clamped to the int range first
    EXPECT_EQ(e.name->mHitRect, Rect(0, 0, 200, 30));
    EXPECT_EQ(e.none->mHitRect, Rect());
    EXPECT_EQ(e.name->mCursorRect, Rect(250, 0, 252, 10));
    EXPECT_EQ(e.name->mType, "edit");
    EXPECT_TRUE(e.name->mCaretShown);
}

TEST(GuiEdit, TypesLettersWithShiftAndCapsLockUpToItsLimit)
{
    Widgets w;
    Entries e(w);
    e.Type("ab");
    e.Hold(vk::Shift, true);
    e.Type("c");
    e.Hold(vk::Shift, false);
    e.Press({ vk::Capital });
    e.Type("d1");
    e.Press({ vk::Capital });
    e.Type("e");
    EXPECT_EQ(e.name->mText, u"abCD1e");
    EXPECT_EQ(e.name->mCaret, 6);
    EXPECT_EQ(e.shortOne->mText, u"abC"); // every visible entry takes the keys, each to its limit

    e.Type("abcdefghijklmnopqrstu"); // 21 more letters
    EXPECT_EQ(e.name->mText.size(), 20u);
    EXPECT_EQ(e.name->mText, u"abCD1eabcdefghijklmn");
    EXPECT_TRUE(e.none->mText.empty()); // MaxChars below 1 types nothing
    EXPECT_TRUE(e.noFont->mText.empty());
    EXPECT_EQ(e.huge->mText.size(), 27u);
}

TEST(GuiEdit, TypesTheUnitTheLayoutGaveWhenItsFontHasIt)
{
    Widgets w;
    Entries e(w);
    e.Press({ vk::Oem1 }, 0x436); // a Cyrillic layout's key
    EXPECT_EQ(e.name->mText, u"\u0436");
    e.Press({ 'Q' }, 'Q');        // the font has no capital Q
    e.Press({ 'A' }, 0x416);      // nor this Cyrillic capital
    e.Press({ 'D' }, 0xD83D);     // nor the first unit of a character beyond U+FFFF
    e.Press({ 'B' }, 0);          // a key that typed nothing
    e.Press({ vk::Space }, ' ');  // never a space
    EXPECT_EQ(e.name->mText, u"\u0436");
    EXPECT_EQ(e.name->mCaret, 1);
}

TEST(GuiEdit, OnlyTheLowestCodeThatWentDownCountsAndHeldKeysDoNotRepeat)
{
    Widgets w;
    Entries e(w);
    e.Press({ 'C', 'B' });
    EXPECT_EQ(e.name->mText, u"b");
    // A mouse button (code 1) or Shift (16) going down with a letter wins over it.
    w.backend.Input().SetButton(platform::MouseLeft, true);
    e.Press({ 'D' });
    w.backend.Input().SetButton(platform::MouseLeft, false);
    e.Sample();
    e.Press({ vk::Shift, 'E' });
    EXPECT_EQ(e.name->mText, u"b");
    e.Hold('F', true);
    e.Sample();
    e.Sample();
    e.Hold('F', false);
    EXPECT_EQ(e.name->mText, u"bf");
}

TEST(GuiEdit, EditingKeys)
{
    struct Case {
        const char* name;
        std::u16string text;
        int caret;
        std::vector<int> keys;
        std::u16string wantText;
        int wantCaret;
    };
    const Case cases[] = {
        { "backspace in the middle", u"abcd", 2, { vk::Back }, u"acd", 1 },
        { "backspace at 0 changes nothing", u"abcd", 0, { vk::Back }, u"abcd", 0 },
        { "backspace on empty", u"", 0, { vk::Back }, u"", 0 },
        { "delete at the caret", u"abcd", 1, { vk::Delete }, u"acd", 1 },
        { "delete at the end changes nothing", u"abcd", 4, { vk::Delete }, u"abcd", 4 },
        { "left and right stop at the ends", u"ab", 1, { vk::Left, vk::Left, vk::Right, vk::Right, vk::Right }, u"ab", 2 },
        { "home then type", u"bc", 2, { vk::Home, 'A' }, u"abc", 1 },
        { "end then type", u"ab", 0, { vk::End, 'C' }, u"abc", 3 },
        { "space types nothing", u"ab", 1, { vk::Space }, u"ab", 1 },
        { "typing at the caret", u"ac", 1, { 'B' }, u"abc", 2 },
    };
    for (const Case& c : cases) {
        Widgets w;
        Entries e(w);
        e.name->mText = c.text;
        e.name->mCaret = c.caret;
        for (int key : c.keys)
            e.Press({ key });
        EXPECT_EQ(e.name->mText, c.wantText) << c.name;
        EXPECT_EQ(e.name->mCaret, c.wantCaret) << c.name;
    }
}

TEST(GuiEdit, ACaretPastTheTextIsBroughtBack)
{
    Widgets w;
    Entries e(w);
    e.name->mText = u"abcdef";
    e.name->mCaret = 6;
    e.name->mText = u"ab"; // game code shortens the text and leaves the caret
    w.Begin();
    e.name->Draw();
    w.End();
    EXPECT_EQ(e.name->mCaret, 2);
    e.name->mCaret = 9;
    e.Press({ vk::Back });
    EXPECT_EQ(e.name->mText, u"a");
    e.name->mCaret = -4;
    e.Press({ 'C' });
    EXPECT_EQ(e.name->mText, u"ca");
    EXPECT_EQ(e.name->mCaret, 1);
}

TEST(GuiEdit, TheCaretBlinksEveryHalfSecondAndAKeyRestartsIt)
{
    Widgets w;
    Entries e(w);
    std::string seen;
    for (int i = 0; i < 20; ++i) {
        e.Sample(0.125f);
        seen += e.name->mCaretShown ? '1' : '0';
    }
    // Shown until the timer passes 0.5 s, then hidden as long: a period of about a second.
    EXPECT_EQ(seen, "11110000011111000001");
    e.Sample(0.125f);
    EXPECT_TRUE(e.name->mCaretShown);
    e.Sample(0.125f);
    e.Sample(0.125f);
    ASSERT_TRUE(e.name->mCaretShown);
    EXPECT_FLOAT_EQ(e.name->mBlinkTimer, 0.375f);
    e.Press({ vk::Space });
    EXPECT_TRUE(e.name->mCaretShown);
    EXPECT_FLOAT_EQ(e.name->mBlinkTimer, 0.01f); // restarted, then the release frame
    EXPECT_TRUE(e.name->mText.empty());
    // An invisible entry neither blinks nor types.
    e.name->mVisible = false;
    e.Type("abc");
    EXPECT_TRUE(e.name->mText.empty());
    EXPECT_FLOAT_EQ(e.name->mBlinkTimer, 0.01f);
}

TEST(GuiEdit, DrawsTheBackgroundTheCaretAndTheCentredText)
{
    Widgets w;
    Entries e(w);
    e.name->mText = u"abc";
    e.name->mCaret = 1;
    w.Begin();
    e.name->Draw();
    w.End();
    auto boxes = w.Boxes();
    ASSERT_EQ(boxes.size(), 1u + 1 + 3);
    EXPECT_EQ(boxes[0].w, 200);
    // Text 24 wide centred in 100..300: x0 = 200 - 12 = 188; the caret at 188 + 8 - 1.
    EXPECT_EQ(boxes[1].x, 195);
    EXPECT_EQ(boxes[1].w, 2);
    EXPECT_EQ(boxes[1].y, 110);
    EXPECT_EQ(boxes[2].x, 188);
    EXPECT_EQ(boxes[2].y, 110);

    e.name->mCaretShown = false;
    w.Begin();
    e.name->Draw();
    w.End();
    EXPECT_EQ(w.Boxes().size(), 4u);
    // Without a caret rectangle there is no caret; without a font nothing but the background.
    e.shortOne->mText = u"ab";
    w.Begin();
    e.shortOne->Draw();
    e.noFont->mText = u"ab";
    e.noFont->Draw();
    w.End();
    EXPECT_EQ(w.Boxes().size(), 2u);
}
