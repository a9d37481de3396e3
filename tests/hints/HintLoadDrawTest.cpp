// Reading hint files (the first definition wins, the portrait order, the entry counter, bad
// input) and drawing a hint on the recording device.
#include "HintFixture.h"

#include "Gui/Text.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Ravelin::Rect;
using Ravelin::Vector2;

using Loading = hinttest::Fixture;

// The same name in two files keeps the first file's data, so Shared stays at delay 0.5 although
// chars.lua says 1.5. The portrait list is separate from the definitions: it records the names of
// a file loaded with true, in list order, including names that were already defined and names
// listed twice. Game.lua must be loaded first for this to show.
TEST(HintLoading, TheFirstDefinitionWinsAcrossFilesAndKeepsItsPortraitPlace)
{
    Loading f;
    f.WriteHints("game.lua", "\"Shared\", \"GameOnly\"",
        "Shared = { windowStyle = style, data = { delay = 0.5 } }\nGameOnly = { windowStyle = style }\n");
    f.WriteHints("chars.lua", "\"First\", \"Shared\", 7, \"Last\", \"Shared\"",
        "First = { windowStyle = style }\nShared = { windowStyle = style, data = { delay = 1.5 } }\n"
        "Last = { windowStyle = style }\n");
    HintManager hints;
    hints.Load("game.lua");
    hints.Load("chars.lua", true);
    ASSERT_NE(hints.Find("Shared"), nullptr);
    EXPECT_FLOAT_EQ(hints.Find("Shared")->mDelay, 0.5f) << "the game file's definition";
    // Shared, GameOnly, First and Last. The repeated Shared adds no record, and the number 7 in
    // the list is passed over.
    EXPECT_EQ(hints.mHints.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(hints.mPortraitHints.begin(), hints.mPortraitHints.end()),
        (std::vector<std::string> { "First", "Shared", "Last", "Shared" }));
    // The skipped 7 leaves no gap: Shared is index 1 and Last is index 2, not 3. With four names
    // the valid indices are 0 to 3, and one step outside on either side gives null.
    EXPECT_EQ(hints.GetPortraitHint(1), hints.Find("Shared"));
    EXPECT_EQ(hints.GetPortraitHint(2), hints.Find("Last"));
    EXPECT_EQ(hints.GetPortraitHint(-1), nullptr);
    EXPECT_EQ(hints.GetPortraitHint(4), nullptr);

    // A file whose names are not kept leaves the portrait order alone; a kept one starts it anew.
    hints.Load("game.lua");
    EXPECT_EQ(hints.mPortraitHints.size(), 4u);
    // Both names are defined by now, yet the list is rebuilt from this file, so it depends on the
    // names read and not on the records added.
    hints.Load("game.lua", true);
    EXPECT_EQ(std::vector<std::string>(hints.mPortraitHints.begin(), hints.mPortraitHints.end()),
        (std::vector<std::string> { "Shared", "GameOnly" }));
}

// An entry without a name is stored under a number turned into a string. The fixture's constructor
// resets the counter, so these exact keys hold whichever tests ran before.
TEST(HintLoading, UnnamedEntriesAreNumberedByOneCounterOverEveryHint)
{
    Loading f;
    f.WriteStrings({ { "ONE", "one" }, { "TWO", "two" } });
    f.WriteHints("hints.lua", "\"P\", \"Q\"",
        "P = { windowStyle = style, data = {\n"
        "  { dataType = \"image\", Image = \"head.tga\" },\n"
        "  { dataType = \"text\", name = \"title\", Caption = \"ONE\" },\n"
        "  { dataType = \"text\", Caption = \"TWO\" },\n"
        "  { dataType = \"sound\" }, { Caption = \"UNTYPED\" },\n"
        "  { dataType = \"text\", name = \"title\", Caption = \"TWO\" },\n"
        "  { dataType = \"image\", Image = \"head.tga\" } } }\n"
        "Q = { windowStyle = style, data = { { dataType = \"text\", Caption = \"ONE\" } } }\n");
    HintManager hints;
    hints.Load("hints.lua");
    Hint* p = hints.Find("P");
    Hint* q = hints.Find("Q");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    auto keys = [](const auto& map) {
        std::vector<std::string> names;
        for (const auto& entry : map)
            names.push_back(entry.first);
        return names;
    };
    // The first image takes 0, the first title uses up 1 although it is stored by name, and the
    // unnamed text gets 2. Of the sound entry, the untyped entry and the repeated title only one
    // number is used, so the last image is 4. Q then goes on at 5 instead of starting at 0.
    EXPECT_EQ(keys(p->mImages), (std::vector<std::string> { "0", "4" }));
    EXPECT_EQ(keys(p->mTexts), (std::vector<std::string> { "2", "title" }));
    EXPECT_EQ(p->mTexts.at("title")->mCaption, "ONE") << "of two entries with one name the first stays";
    EXPECT_EQ(keys(q->mTexts), (std::vector<std::string> { "5" }));

    p->SetDataText("title", u"set");
    EXPECT_EQ(p->mTexts.at("title")->mText, u"set");
    // A name the hint lacks is accepted by both setters. There is nothing to compare afterwards;
    // the calls only have to return.
    p->SetDataText("nothing", u"x");
    p->SetDataImageRect("4", Rect(1, 2, 11, 12));
    EXPECT_EQ(p->mImages.at("4")->mSrcRect, Rect(1, 2, 11, 12));
    p->SetDataImageRect("nothing", Rect(0, 0, 1, 1));
}

TEST(HintLoading, TheKeysOfAHint)
{
    Loading f;
    f.WriteHints("hints.lua", "\"Full\", \"Fallback\", \"Odd\", \"Sliced\"",
        "Full = { windowStyle = { Image = \"frame.tga\", WinSize = { 120.6, 40.4 }, AngleScrSize = { 10, 6 } },\n"
        "  pos = { 600, 500 }, cornerType = 1.9, isClickable = 3, isCornered = 0, data = { delay = 0.25 } }\n"
        "Fallback = { data = { windowStyle = style, delay = \"soon\" } }\n"
        "Odd = { windowStyle = { Image = \"frame.tga\", WinSize = { 10, \"x\" }, AngleScrSize = 4 }, cornerType = 7 }\n"
        "Sliced = { windowStyle = { Image = \"frame.tga\", SrcRect = { 8, 4, 56, 60 }, AngleScrSize = { 10, 6 } } }\n");
    HintManager hints;
    hints.Load("hints.lua");

    // The window size is rounded (120.6 to 121, 40.4 to 40) while cornerType is cut down, 1.9 to
    // 1. Giving a cornerType also fixes the corner: by its anchor (600, 500) alone this hint would
    // have taken corner 0.
    const Hint* full = hints.Find("Full");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mWinW, 121);
    EXPECT_EQ(full->mWinH, 40);
    EXPECT_EQ(full->mCorner, 1) << "truncated";
    EXPECT_TRUE(full->mFixedCorner);
    EXPECT_EQ(full->mAnchor, Vector2(600, 500));
    EXPECT_EQ(full->mWindowPos, Vector2(607, 500 - 40 - 7)) << "placed at pos with its own corner";
    EXPECT_EQ(full->mClickable, 3);
    EXPECT_FALSE(full->mCornered);
    EXPECT_FLOAT_EQ(full->mDelay, 0.25f);

    // A hint without its own windowStyle takes the one inside data. The keys left out show the
    // defaults: delay 2, an arrow, and a corner chosen from the anchor.
    const Hint* fallback = hints.Find("Fallback");
    ASSERT_NE(fallback->mFrame, nullptr) << "the data's windowStyle";
    EXPECT_EQ(fallback->mWinW, 100);
    EXPECT_FLOAT_EQ(fallback->mDelay, 2.0f) << "a delay that is no number";
    EXPECT_FALSE(fallback->mFixedCorner);
    EXPECT_TRUE(fallback->mCornered);
    EXPECT_EQ(fallback->mCorner, 3) << "the anchor (0, 0)";

    // One bad element spoils the whole pair, so { 10, "x" } gives (0, 0) and not (10, 0), and a
    // plain number where a pair belongs does the same. The corner is held to the highest value, 3,
    // and logged.
    const Hint* odd = hints.Find("Odd");
    EXPECT_EQ(odd->mWinSize, Vector2(0, 0));
    EXPECT_EQ(odd->mCornerSize, Vector2(0, 0));
    EXPECT_EQ(odd->mCorner, 3) << "clamped";
    EXPECT_TRUE(f.LoggedPart("cornerType 7 clamped"));

    // The nine pieces of the frame rectangle {8, 4, 56, 60} with corners 10 x 6.
    const Hint* sliced = hints.Find("Sliced");
    EXPECT_EQ(sliced->mFrameRect, Rect(8, 4, 56, 60));
    // Order of the pieces: corners top left, top right, bottom left, bottom right, then the top,
    // bottom, left and right edges, then the centre. The inner cuts are 8 + 10 = 18 and 56 - 10 =
    // 46 across, 4 + 6 = 10 and 60 - 6 = 54 down. The drawing tests index mPieces by this order.
    const Rect expected[9] = { { 8, 4, 18, 10 }, { 46, 4, 56, 10 }, { 8, 54, 18, 60 }, { 46, 54, 56, 60 },
        { 18, 4, 46, 10 }, { 18, 54, 46, 60 }, { 8, 10, 18, 54 }, { 46, 10, 56, 54 }, { 18, 10, 46, 54 } };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(sliced->mPieces[i], expected[i]) << "piece " << i;
}

TEST(HintLoading, MissingRequiredDataIsReportedWithTheHintAndTheFile)
{
    Loading f;
    f.WriteHints("hints.lua", "\"NoStyle\"", "NoStyle = { data = { } }\n");
    f.Write("nocorners.lua", "HintList = { \"H\" }\nH = { windowStyle = { Image = \"frame.tga\" } }\n");
    f.WriteHints("notable.lua", "\"Ghost\"", "");
    HintManager hints;
    EXPECT_ASSERT_MESSAGE(hints.Load("hints.lua"), "Hint NoStyle: no windowStyle in hints.lua (Hint::Load)");
    EXPECT_ASSERT_MESSAGE(hints.Load("nocorners.lua"), "Hint H: no hintCorners in nocorners.lua (Hint::Load)");
    EXPECT_ASSERT_MESSAGE(hints.Load("notable.lua"), "Hint Ghost: no Ghost in notable.lua (Hint::Load)");
    {
        // The catcher turns a report into an exception only while it lives, so the block ends it
        // before a hook is installed by hand below.
        testsupport::AssertCatcher catcher;
        EXPECT_THROW(hints.Load("missing.lua"), testsupport::AssertionRaised);
    }
    // A reporter that returns leaves hints that draw nothing rather than crash.
    const Ravelin::AssertHook previous = Ravelin::GetAssertHook();
    // This hook returns instead of throwing, so Load carries on past the missing data. The hook is
    // shared by the whole process and has to be put back, or later tests would lose their reports.
    Ravelin::SetAssertHook([](const char*, const char*, const std::string&, long) { return 0; });
    HintManager quiet;
    quiet.Load("hints.lua");
    quiet.Load("notable.lua");
    Ravelin::SetAssertHook(previous);
    for (const char* name : { "NoStyle", "Ghost" }) {
        // The record exists although its data was missing, so callers get a hint they can draw and
        // not a null pointer.
        ASSERT_NE(quiet.Find(name), nullptr) << name;
        f.Begin();
        quiet.Find(name)->Draw(Ravelin::Colour(1, 1, 1, 1));
        f.End();
    }
}

// Drawing: the quads of a 100 x 40 window with 12-pixel corners.
class HintDrawing : public ::testing::Test {
protected:
    struct Quad {
        float x, y, w, h;
        float u0, v0; // texture coordinates of the top-left vertex
        std::uint32_t colour;
    };
    // Draws the hint in a frame of its own and returns its quads in drawing order, which lets the
    // tests pick the image or a glyph by index.
    std::vector<Quad> Draw(Hint& hint, const Ravelin::Colour& colour = Ravelin::Colour(1, 1, 1, 1))
    {
        f.Begin();
        hint.Draw(colour);
        f.End();
        std::vector<Quad> quads;
        // Vertex 3 is the top left, 0 the bottom left and 1 the bottom right, with y growing
        // downwards. Width is therefore 1 minus 0 and height 0 minus 3. Texture coordinates and
        // colour are read from the top left vertex alone.
        for (const auto& q : f.Quads())
            quads.push_back({ q[3].x, q[3].y, q[1].x - q[0].x, q[0].y - q[3].y, q[3].u, q[3].v, q[3].colour });
        return quads;
    }
    // Exact comparison works because the sizes are whole pixels. Tiles cut to 36 wide do occur, so
    // the height has to be checked too.
    static bool IsArrow(const Quad& q) { return q.w == hinttest::kArrowW && q.h == hinttest::kArrowH; }

    // Declared before the manager so that the harness is built first and destroyed last, after the
    // hints that use its device and fonts.
    hinttest::Fixture f;
    HintManager hints;
};

TEST_F(HintDrawing, TheArrowStandsAtItsOffsetMirroredByCorner)
{
    f.WriteHints("hints.lua", "\"A\"",
        "A = { windowStyle = { Image = \"frame.tga\", Pos = { 2, 3 }, WinSize = { 100, 40 }, AngleScrSize = { 12, 12 } } }\n");
    hints.Load("hints.lua");
    Hint& hint = *hints.Find("A");
    struct Case {
        Vector2 anchor;
        int corner;
        Vector2 arrow; // relative to the frame's origin O
        bool mirrorH, mirrorV;
    };
    // The arrow offsets mirror each other within the 100 x 40 window: 85 on the right becomes 100
    // - 85 - 36 = -21 on the left, and 26 at the bottom becomes 40 - 26 - 42 = -28 at the top.
    const Case cases[] = {
        { { 900, 700 }, 0, { 85, 26 }, true, false },
        { { 100, 700 }, 1, { -21, 26 }, false, false },
        { { 900, 100 }, 2, { 85, -28 }, true, true },
        { { 100, 100 }, 3, { -21, -28 }, false, true },
    };
    for (const Case& c : cases) {
        hint.SetPosition(c.anchor.x, c.anchor.y);
        ASSERT_EQ(hint.mCorner, c.corner);
        // The frame's own Pos (2, 3) is added to the window position, and the arrow and corners
        // are measured from that sum.
        const Vector2 o(hint.mWindowPos.x + 2, hint.mWindowPos.y + 3);
        const std::vector<Quad> quads = Draw(hint);
        const auto arrows = std::count_if(quads.begin(), quads.end(), IsArrow);
        ASSERT_EQ(arrows, 1) << "corner " << c.corner;
        const Quad& arrow = *std::find_if(quads.begin(), quads.end(), IsArrow);
        EXPECT_EQ(arrow.x, o.x + c.arrow.x) << "corner " << c.corner;
        EXPECT_EQ(arrow.y, o.y + c.arrow.y) << "corner " << c.corner;
        // A mirrored picture starts at the far side of its texture, so the top left vertex carries
        // 1 where an unmirrored one carries 0.
        EXPECT_EQ(arrow.u0, c.mirrorH ? 1.0f : 0.0f) << "corner " << c.corner;
        EXPECT_EQ(arrow.v0, c.mirrorV ? 1.0f : 0.0f) << "corner " << c.corner;
        // Three plain corners: the fourth, on the anchor's side, is the arrow.
        const Vector2 corners[4] = { o, { o.x + 88, o.y }, { o.x, o.y + 28 }, { o.x + 88, o.y + 28 } };
        // The piece left out is 3 minus the corner: corner 0 lies up and left of its anchor, so
        // its bottom right piece, number 3, gives way to the arrow.
        const int replaced[4] = { 3, 2, 1, 0 };
        for (int i = 0; i < 4; ++i) {
            const bool drawn = std::any_of(quads.begin(), quads.end(), [&](const Quad& q) {
                return q.x == corners[i].x && q.y == corners[i].y && q.w == 12 && q.h == 12;
            });
            EXPECT_EQ(drawn, i != replaced[c.corner]) << "corner " << c.corner << ", piece " << i;
        }
        // Drawing moves the frame sprite about. If its position were not put back, the offset
        // would build up from one draw to the next and the later cases would be off.
        EXPECT_EQ(hint.mFrame->mX, 2) << "the frame's own position restored";
        EXPECT_EQ(hint.mFrame->mY, 3);
    }
    // Without the arrow all four corners are plain.
    hint.mCornered = false;
    // The flag is read at each draw, so no reload is needed.
    const std::vector<Quad> plain = Draw(hint);
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), IsArrow), 0);
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](const Quad& q) { return q.w == 12 && q.h == 12; }), 4);
}

// The 64-pixel sheet with 12-pixel corners leaves middle pieces of 64 - 24 = 40. Repeating them
// must fill the strips exactly without crossing the window's edges.
TEST_F(HintDrawing, EdgesAndCentreAreTiledAndCutToTheirStrips)
{
    f.WriteHints("hints.lua", "\"A\"", "A = { windowStyle = style, isCornered = 0 }\n");
    hints.Load("hints.lua");
    Hint& hint = *hints.Find("A");
    hint.SetPosition(100, 100);
    const Vector2 o = hint.mWindowPos;
    const std::vector<Quad> quads = Draw(hint);
    // 4 corners; top and bottom 40 + 36 across the 76 between the corners; left and right one
    // piece cut to the 16 between the corners; the centre two pieces cut to 16 high.
    ASSERT_EQ(quads.size(), 12u);
    for (const Quad& q : quads) {
        EXPECT_GE(q.x, o.x);
        EXPECT_GE(q.y, o.y);
        EXPECT_LE(q.x + q.w, o.x + 100);
        EXPECT_LE(q.y + q.h, o.y + 40);
    }
    // Offsets are relative to the window. This style has no Pos, so the window position is also
    // the frame's origin.
    auto has = [&](float x, float y, float w, float h) {
        return std::any_of(quads.begin(), quads.end(),
            [&](const Quad& q) { return q.x == o.x + x && q.y == o.y + y && q.w == w && q.h == h; });
    };
    EXPECT_TRUE(has(12, 0, 40, 12));
    EXPECT_TRUE(has(52, 0, 36, 12)) << "the second top piece cut at the right corner";
    EXPECT_TRUE(has(12, 28, 40, 12));
    EXPECT_TRUE(has(52, 28, 36, 12));
    EXPECT_TRUE(has(0, 12, 12, 16));
    EXPECT_TRUE(has(88, 12, 12, 16));
    EXPECT_TRUE(has(12, 12, 40, 16));
    EXPECT_TRUE(has(52, 12, 36, 16));
    // The cut piece keeps its left part of the sheet: u from 12/64.
    const auto cut = std::find_if(quads.begin(), quads.end(), [&](const Quad& q) { return q.x == o.x + 52 && q.y == o.y; });
    ASSERT_NE(cut, quads.end());
    // The tile covers 12 to 52 on the sheet and the cut one 12 to 48: pixels are dropped at the
    // right end and the scale stays the same.
    EXPECT_FLOAT_EQ(cut->u0, 12.0f / 64);
}

TEST_F(HintDrawing, APieceWithoutWidthIsNotTiled)
{
    // Corners of 32 leave the top edge and the centre of the 64-wide sheet no width.
    f.WriteHints("hints.lua", "\"A\"",
        "A = { windowStyle = { Image = \"frame.tga\", WinSize = { 100, 80 }, AngleScrSize = { 32, 12 } } }\n");
    hints.Load("hints.lua");
    Hint& hint = *hints.Find("A");
    // Piece 4 is the top edge, 64 - 32 - 32 = 0 wide. Steps of zero width would never cross the 36
    // pixels between the corners, so such a piece has to be left out altogether.
    ASSERT_EQ(hint.mPieces[4].right - hint.mPieces[4].left, 0);
    hint.SetPosition(100, 100);
    const std::vector<Quad> quads = Draw(hint);
    // Three corners, the arrow, the left and right edges (56 between corners, pieces of 40).
    EXPECT_EQ(quads.size(), 8u);
    // Each side edge is 80 - 24 = 56 high and is filled by one whole piece of 40 and one cut to
    // 16, which makes two of each size over both sides.
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.w == 32 && q.h == 40; }), 2);
    EXPECT_EQ(std::count_if(quads.begin(), quads.end(), [](const Quad& q) { return q.w == 32 && q.h == 16; }), 2);
}

TEST_F(HintDrawing, ImagesAndTextsMoveWithTheWindowAndTakeTheAlpha)
{
    f.WriteStrings({ { "HELLO", "hello" } });
    f.WriteHints("hints.lua", "\"A\"",
        "A = { windowStyle = style, isCornered = 0, data = {\n"
        "  { dataType = \"image\", name = \"stuff0\", Image = \"head.tga\", Pos = { 5, 6 } },\n"
        "  { dataType = \"text\", Font = \"test.fnt\", Caption = \"HELLO\", TextArea = { 10, 20, 90, 30 },\n"
        "    Colour = { 0.2, 0.4, 0.6, 1 } } } }\n");
    hints.Load("hints.lua");
    Hint& hint = *hints.Find("A");
    // Offsets are kept by image name and added to the position from the file. The half pixel shows
    // how the sum is turned into whole pixels.
    hint.mImageOffsets["stuff0"] = Vector2(1.5f, 2);
    hint.SetPosition(100, 100);
    const Vector2 o = hint.mWindowPos; // (106, 113)
    const std::vector<Quad> quads = Draw(hint, Ravelin::Colour(1, 1, 1, 0.5f));
    ASSERT_EQ(quads.size(), 12u + 1 + 6) << "the frame, the image, \"hello\" and the space the layout adds";
    const Quad& image = quads[12];
    // 5 + 1.5 = 6.5 becomes 6 across, and 6 + 2 = 8 down.
    EXPECT_EQ(image.x, o.x + 6) << "window + position + offset, truncated";
    EXPECT_EQ(image.y, o.y + 8);
    EXPECT_EQ(image.w, 64);
    EXPECT_EQ(image.colour, Ravelin::Colour(1, 1, 1, 0.5f).GetARGB());
    EXPECT_EQ(hint.mImages.at("stuff0")->mX, 5) << "its position restored";
    const Quad& glyph = quads[13];
    EXPECT_EQ(glyph.x, o.x + 10);
    EXPECT_EQ(glyph.y, o.y + 20);
    EXPECT_EQ(glyph.colour, Ravelin::Colour(0.2f, 0.4f, 0.6f, 0.5f).GetARGB()) << "its own colour, the hint's alpha";
    // The text has no name and so a counted key, which is why it is reached through begin(). Its
    // area is shifted by the window for drawing and must return to file values, or the text would
    // wander with each draw.
    EXPECT_EQ(hint.mTexts.begin()->second->mTextArea, Rect(10, 20, 90, 30)) << "its area restored";
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(quads[std::size_t(i)].colour, Ravelin::Colour(1, 1, 1, 0.5f).GetARGB()) << "frame piece " << i;
}

} // namespace

TEST_F(HintDrawing, AHugeWindowDrawsACappedNumberOfTiles)
{
    // A window size from the file past int (1e12 over 40-pixel pieces) drew an undefined number
    // of tiles; it is held like a GUI frame's: 4096 an edge, 65536 in the centre, and logged.
    f.WriteHints("hints.lua", "\"A\"",
        "A = { windowStyle = { Image = \"frame.tga\", WinSize = { 1e12, 1e12 }, AngleScrSize = { 12, 12 } } }\n");
    hints.Load("hints.lua");
    Hint& hint = *hints.Find("A");
    // Checked before anything is drawn: the limit is applied and logged while loading. 4096 x 16
    // is exactly the 65536 tiles allowed in the centre.
    EXPECT_TRUE(f.Logged("Hint A: WinSize tiles clamped to 4096 x 16"));
    hint.SetPosition(100, 100);
    const std::vector<Quad> quads = Draw(hint);
    // The 5 leaves room for four corners and an arrow, and 4096 * 4 for the edges. The lower bound
    // shows that the centre is still filled up to its limit and not dropped.
    EXPECT_LE(quads.size(), 5u + 4096 * 4 + 65536);
    EXPECT_GE(quads.size(), 65536u);
}
