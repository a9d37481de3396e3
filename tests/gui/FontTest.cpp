// Bitmap fonts: the .fnt reader, measuring, the word-wrapped layout and the draw variants.
#include "GuiHarness.h"

#include "Render/Sprite.h"

#include <climits>
#include <limits>

using namespace Ravelin;
using guitest::Harness;

namespace {

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(c == 10 ? '|' : char(c));
    return out;
}

} // namespace

TEST(FontLayout, WordsAndLines)
{
    Harness h;
    Font* font = h.TestFont();
    struct Case {
        std::u16string text;
        float width;
        std::vector<std::string> lines; // line feeds shown as '|'
    } cases[] = {
        // Two one-letter words: one line of four code units.
        { u"a b", 100, { "a b " } },
        // "aa " and "bb " are 20 wide each: an exact fit moves on, one more pixel keeps it.
        { u"aa bb", 40, { "aa ", "bb " } },
        { u"aa bb", 41, { "aa bb " } },
        // Two line feeds make two lines, not three; a leading one none.
        { u"ab\n\ncd", 100, { "ab ", "cd " } },
        { u"\nab", 100, { "ab " } },
        { u"ab\n", 100, { "ab " } },
        // A word wider than the rectangle stands alone and overflows.
        { u"abcdefgh x", 20, { "abcdefgh ", "x " } },
        { u"x abcdefgh", 20, { "x ", "abcdefgh " } },
        // Two spaces give a lone-space word.
        { u"a  b", 100, { "a  b " } },
        { u"", 100, {} },
    };
    // Laid out fresh, and one after another into the same kept lines (fewer lines than the
    // last time leave the rest unused, not in the answer).
    std::vector<std::u16string> kept;
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const std::u16string& line : font->LayOutLines(c.text, c.width, 1, 1, 1, 1))
            got.push_back(Narrow(line));
        EXPECT_EQ(got, c.lines) << Narrow(c.text) << " in " << c.width;
        const std::size_t count = font->LayOutLines(c.text, c.width, 1, 1, 1, 1, kept);
        ASSERT_LE(count, kept.size());
        got.clear();
        for (std::size_t n = 0; n < count; ++n)
            got.push_back(Narrow(kept[n]));
        EXPECT_EQ(got, c.lines) << Narrow(c.text) << " in " << c.width << ", into kept lines";
    }
}

TEST(FontLayout, WordsCarryATrailingSpaceAndLineFeedsStandAlone)
{
    std::vector<std::string> words;
    for (const std::u16string& w : Font::SplitWords(u"ab cd\nef "))
        words.push_back(Narrow(w));
    EXPECT_EQ(words, (std::vector<std::string> { "ab ", "cd ", "|", "ef " }));
}

TEST(FontMetrics, TextSizeSkipsLineFeedsAndUnknownUnitsAndScales)
{
    Harness h;
    Font* font = h.TestFont();
    Vector2 size;
    // a (8) + W (11), the line feed and "?" have no say; height from the last known glyph.
    font->GetTextSize(u"a\nW?", size, 2, 3, 1.5f, 0.5f);
    EXPECT_FLOAT_EQ(size.x, 19 * 2 * 1.5f);
    EXPECT_FLOAT_EQ(size.y, 10 * 0.5f * 3);
    font->GetTextSize(u"?\n", size, 1, 1, 1, 1);
    EXPECT_EQ(size, Vector2(0, 0));
}

TEST(FontMetrics, BlockLineDistanceIsSquaredInSizeAndRatio)
{
    Harness h;
    Font* font = h.TestFont();
    h.Begin();
    font->DrawText(Rect(10, 20, 500, 300), u"ab\ncd", 1, 2, 0, Colour(), 1, 1);
    h.End();
    const auto boxes = h.Boxes();
    ASSERT_EQ(boxes.size(), 6u); // a, b, space, c, d, space
    EXPECT_EQ(boxes[0].y, 20);
    EXPECT_EQ(boxes[0].h, 20);
    // sizeH 2: lines are 4 glyph heights apart.
    EXPECT_EQ(boxes[3].y, 20 + 40);

    // The clipped block steps by the height x hRatio squared and draws at natural size.
    h.Begin();
    font->DrawTextClipped(Rect(10, 20, 500, 300), u"ab\ncd", Rect(0, 0, 1024, 768), 0, Colour(), 1, 2);
    h.End();
    const auto clipped = h.Boxes();
    ASSERT_EQ(clipped.size(), 6u);
    EXPECT_EQ(clipped[0].h, 10);
    EXPECT_EQ(clipped[3].y, 20 + 40);
}

TEST(FontMetrics, VerticalCentring)
{
    Harness h;
    Font* font = h.TestFont();
    struct Case {
        std::u16string text;
        float hRatio;
        float firstY;
    } cases[] = {
        // One line ignores hRatio: block 10 high in 100.
        { u"ab", 3, 100 + 50 - 5 },
        // Two lines: 2 x line height x sizeH x hRatio = 40.
        { u"ab\ncd", 2, 100 + 50 - 20 },
    };
    for (const Case& c : cases) {
        h.Begin();
        font->DrawText(Rect(0, 100, 300, 200), c.text, 1, 1, ALIGN_VCENTER, Colour(), 1, c.hRatio);
        h.End();
        ASSERT_FALSE(h.Boxes().empty());
        EXPECT_EQ(h.Boxes()[0].y, c.firstY) << Narrow(c.text);
    }
}

TEST(FontMetrics, TheThreeCentringFormulasAtOddWidths)
{
    Harness h;
    Font* font = h.TestFont();
    const Rect rect(0, 0, 100, 50);
    auto firstTwoX = [&](auto draw) {
        h.Begin();
        draw();
        h.End();
        const auto boxes = h.Boxes();
        std::vector<float> xs;
        for (size_t i = 0; i < boxes.size() && i < 2; ++i)
            xs.push_back(boxes[i].x);
        return xs;
    };
    // "i" is 3 wide. DrawLine halves the truncated width as integers: 50 - 1.
    EXPECT_EQ(firstTwoX([&] { font->DrawLine(rect, u"i", ALIGN_HCENTER, Colour(), 1); }), std::vector<float> { 49 });
    // DrawLineEx truncates left + right - width, then halves as integers: 97 / 2.
    EXPECT_EQ(firstTwoX([&] { font->DrawLineEx(rect, u"i", 1, 1, 1, 1, Colour(), ALIGN_HCENTER); }),
              std::vector<float> { 48 });
    // The block's line is "i " (10.5 wide with sRatio 1.5). DrawText keeps the fractional
    // start 44.75 and truncates per glyph; the clipped block starts at int(89.5) / 2 = 44.
    EXPECT_EQ(firstTwoX([&] { font->DrawText(rect, u"i", 1, 1, ALIGN_HCENTER, Colour(), 1.5f, 1); }),
              (std::vector<float> { 44, 49 }));
    EXPECT_EQ(firstTwoX([&] { font->DrawTextClipped(rect, u"i", Rect(0, 0, 1024, 768), ALIGN_HCENTER, Colour(), 1.5f, 1); }),
              (std::vector<float> { 44, 48 }));
    // Right alignment: right edge minus the width.
    EXPECT_EQ(firstTwoX([&] { font->DrawLine(rect, u"i", ALIGN_RIGHT, Colour(), 1); }), std::vector<float> { 97 });
    // Horizontal centre wins over right.
    EXPECT_EQ(firstTwoX([&] { font->DrawLine(rect, u"i", ALIGN_RIGHT | ALIGN_HCENTER, Colour(), 1); }),
              std::vector<float> { 49 });
}

TEST(FontDraw, BlockWritesItsOwnVerticesAndRestoresTheColour)
{
    Harness h;
    Font* font = h.TestFont();
    Sprite* image = font->GetImage();
    image->SetColour(Colour(0, 1, 0, 1));
    h.Begin();
    font->DrawText(Rect(5.5f, 7, 500, 300), u"a", 2, 1.5f, 0, Colour(1, 0, 0, 1), 1, 1);
    h.End();
    const auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 2u);
    const auto& q = quads[0];
    // px = int(5.5) = 5, py = 7, drawn 16 x 15: bottom-left, bottom-right, top-right, top-left.
    EXPECT_EQ(q[0].x, 5);
    EXPECT_EQ(q[0].y, 22);
    EXPECT_EQ(q[1].x, 21);
    EXPECT_EQ(q[1].y, 22);
    EXPECT_EQ(q[2].x, 21);
    EXPECT_EQ(q[2].y, 7);
    EXPECT_EQ(q[3].x, 5);
    EXPECT_EQ(q[3].y, 7);
    EXPECT_EQ(q[0].colour, 0xFFFF0000u);
    EXPECT_EQ(image->mColour, Colour(0, 1, 0, 1));
    EXPECT_EQ(image->mRenderData.mVertexData[0].colour, 0xFF00FF00u);
}

TEST(FontDraw, SingleLineDrawsScaleAndDrawTheLineFeedGlyph)
{
    Harness h;
    Font* font = h.TestFont();
    h.Begin();
    font->DrawString(Vector2(10.7f, 20.2f), u"a\nb", 2, Colour());
    h.End();
    auto boxes = h.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    // Natural size; pen advances by width x scale.
    EXPECT_EQ(boxes[0].x, 10);
    EXPECT_EQ(boxes[0].y, 20);
    EXPECT_EQ(boxes[1].x, 26);
    EXPECT_EQ(boxes[1].w, 6);
    EXPECT_EQ(boxes[2].x, 38);

    h.Begin();
    font->DrawLineEx(Rect(0, 0, 100, 50), u"a\n", 1, 1, 2, 3, Colour(), 0);
    h.End();
    boxes = h.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].w, 16);
    EXPECT_EQ(boxes[0].h, 30);
    EXPECT_EQ(boxes[1].x, 16);

    // The blocks never show it.
    h.Begin();
    font->DrawText(Rect(0, 0, 100, 50), u"a\nb", 1, 1, 0, Colour(), 1, 1);
    font->DrawTextClipped(Rect(0, 0, 100, 50), u"a\nb", Rect(0, 0, 100, 50), 0, Colour(), 1, 1);
    h.End();
    for (const auto& box : h.Boxes())
        EXPECT_NE(box.w, 6);
}

TEST(FontDraw, PositionsFromDataAreClampedBeforeTruncation)
{
    // Text areas come from data: NaN lands on 0 and a far-off edge on the int range's end,
    // for every draw that truncates a position.
    Harness h;
    Font* font = h.TestFont();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    h.Begin();
    font->DrawString(Vector2(nan, -1e20f), u"a", 1, Colour());
    font->DrawLine(Rect(nan, nan, 100, 50), u"a", 0, Colour(), 1);
    font->DrawLineEx(Rect(nan, -1e20f, 100, 50), u"a", 1, 1, 1, 1, Colour(), 0);
    font->DrawText(Rect(nan, -1e20f, 100, 50), u"a", 1, 1, 0, Colour(), 1, 1);
    h.End();
    const auto boxes = h.Boxes();
    ASSERT_EQ(boxes.size(), 5u); // the block also draws the word's trailing space
    for (const auto& box : boxes) {
        EXPECT_EQ(box.x, 0.0f);
        EXPECT_TRUE(box.y == 0.0f || box.y == float(INT_MIN)) << box.y;
    }
    EXPECT_EQ(boxes[0].y, float(INT_MIN));
}

TEST(FontDraw, ClippedBlockCutsGlyphsToTheClipRectangle)
{
    Harness h;
    Font* font = h.TestFont();
    h.Begin();
    // "ab " from x 0: a 0..8, b 8..16, space 16..20; the clip keeps x 4..12.
    font->DrawTextClipped(Rect(0, 0, 100, 50), u"ab", Rect(4, 0, 12, 50), 0, Colour(), 1, 1);
    h.End();
    const auto boxes = h.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].x, 4);
    EXPECT_EQ(boxes[0].w, 4);
    EXPECT_EQ(boxes[1].x, 8);
    EXPECT_EQ(boxes[1].w, 4);
}

TEST(FontLoad, CharListEntries)
{
    Harness h;
    h.Write("dup.fnt", "Image = 'font.tga'\n"
                       "CharList = {\n"
                       "  { 97, 0, 0, 5, 7 },\n"
                       "  { 98, 20, 0, 8, 12 },\n"
                       "  { 97, 10, 0, 6, 9 },\n"   // later wins; the last stored sets the line height
                       "  { 99, 1, 2 },\n"          // too few numbers
                       "  'x',\n"                   // not a table
                       "  { 100, 'a', 1, 2, 3 },\n" // not all numbers
                       "  { 65535, 0, 0, 4, 30 },\n"
                       "  { -1, 0, 0, 4, 31 },\n"
                       "  { 1/0, 0, 0, 4, 32 },\n"
                       "  { 0/0, 0, 0, 4, 33 },\n"
                       "  { 1e12, 0, 0, 4, 34 },\n"
                       "  { 65534.9, 0, 0, 4, 9 },\n"
                       "}\n");
    Font* font = h.fonts->GetFont("dup.fnt");
    ASSERT_EQ(font->GetTableSize(), Font::kTableSize);
    const FontGlyph* a = font->FindGlyph(u'a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->width, 6);
    EXPECT_NE(font->FindGlyph(u'b'), nullptr);
    EXPECT_EQ(font->FindGlyph(u'c'), nullptr);
    EXPECT_EQ(font->FindGlyph(u'd'), nullptr);
    EXPECT_NE(font->FindGlyph(char16_t(65534)), nullptr);
    // The out-of-range codes set no line height; the truncated 65534.9 did.
    EXPECT_EQ(font->GetLineHeight(), 9);
    EXPECT_TRUE(h.LoggedPart("Font dup.fnt: glyph code 65535"));
    EXPECT_TRUE(h.LoggedPart("Font dup.fnt: glyph code -1"));
    EXPECT_TRUE(h.LoggedPart("Font dup.fnt: glyph code inf"));
    EXPECT_TRUE(h.LoggedPart("Font dup.fnt: glyph code nan") || h.LoggedPart("Font dup.fnt: glyph code -nan"));
}

TEST(FontLoad, EmptyCharListMeasuresNothingAndDrawsNothing)
{
    Harness h;
    h.Write("empty.fnt", "Image = 'font.tga'\nCharList = { { 1, 2 } }\n");
    Font* font = h.fonts->GetFont("empty.fnt");
    EXPECT_EQ(font->GetTableSize(), 0u);
    EXPECT_EQ(font->GetLineHeight(), 0);
    Vector2 size(5, 5);
    font->GetTextSize(u"abc", size, 1, 1, 1, 1);
    EXPECT_EQ(size, Vector2(0, 0));
    h.Begin();
    font->DrawText(Rect(0, 0, 100, 100), u"abc def", 1, 1, ALIGN_VCENTER, Colour(), 1, 1);
    font->DrawString(Vector2(0, 0), u"abc", 1, Colour());
    h.End();
    EXPECT_TRUE(h.Quads().empty());
}

TEST(FontLoad, ManagerLoadsOnceWhateverTheLetterCase)
{
    Harness h;
    Font* first = h.fonts->GetFont("TEST.fnt");
    Font* second = h.fonts->GetFont("test.FNT");
    EXPECT_EQ(first, second);
    EXPECT_EQ(h.fonts->GetFonts().size(), 1u);
    EXPECT_EQ(h.fonts->GetFonts().begin()->first, "test.fnt");
    // One image sprite, owned by the sprite manager.
    EXPECT_EQ(h.sprites->GetList().size(), 1u);
}

TEST(FontLoad, BadFilesAreReported)
{
    Harness h;
    h.Write("noimage.fnt", "Image = {}\nCharList = {}\n");
    h.Write("nolist.fnt", "Image = 'font.tga'\nCharList = 3\n");
    EXPECT_ASSERT_MESSAGE(h.fonts->GetFont("missing.fnt"), "File not load: missing.fnt");
    EXPECT_ASSERT_MESSAGE(h.fonts->GetFont("noimage.fnt"), "wrong file (Image)");
    EXPECT_ASSERT_MESSAGE(h.fonts->GetFont("nolist.fnt"), "wrong file");
}

TEST(FontLoad, AccessorBeforeCreationNamesTheClass)
{
    EXPECT_ASSERT_MESSAGE(FontManager::getSingleton(), "FontManager::mSingleton==NULL");
}
