// Text blocks: the table reader, the colour setters and the four-way draw.
#include "GuiHarness.h"

#include "Gui/Text.h"

using namespace Ravelin;
using guitest::Harness;

TEST(TextBlock, DefaultConstruction)
{
    Text text;
    EXPECT_EQ(text.mFont, nullptr);
    EXPECT_TRUE(text.mCaption.empty());
    EXPECT_TRUE(text.mText.empty());
    EXPECT_EQ(text.mAlign, 0u);
    EXPECT_EQ(text.mSRatio, 1);
    EXPECT_EQ(text.mHRatio, 1);
    // A block built without a table has zero stretch factors. One read from an empty table gets 1
    // instead, as the next test shows.
    EXPECT_EQ(text.mSizeW, 0);
    EXPECT_EQ(text.mSizeH, 0);
    EXPECT_EQ(text.mColour, Colour());
    EXPECT_EQ(text.mClipRect, Rect());
}

TEST(TextBlock, LoadDataReadsKeysWithTheirDefaults)
{
    Harness h;
    // Full gives each key a value of its own, so a mix-up of two keys cannot go unseen. Bare tests
    // the defaults and Odd the values that do not qualify.
    h.Write("texts.lua", "Full = { Font = 'TEST.FNT', Caption = 'KEY', TextArea = { 1, 2, 3, 4 },\n"
                         "  Colour = { 0.5, 0.25, 0, 1 }, HAlign = 'right', VAlign = 'bottom',\n"
                         "  SRatio = 2, HRatio = 3, SizeW = 4, SizeH = 5, ClipRect = { 6, 7, 8, 9 } }\n"
                         "Bare = {}\n"
                         "Odd = { HAlign = 'Center', VAlign = 'middle', Colour = { 1, 0, 0 },\n"
                         "  TextArea = { 1, 2, 3 }, ClipRect = { 0, 0, 0, 0 } }\n"
                         "Centred = { HAlign = 'center', VAlign = 'center' }\n");
    Text full("Full", "texts.lua");
    // The name in upper case leads to the same font object the harness hands out.
    EXPECT_EQ(full.mFont, h.TestFont());
    EXPECT_EQ(full.mCaption, "KEY");
    EXPECT_EQ(full.mTextArea, Rect(1, 2, 3, 4));
    EXPECT_EQ(full.mColour, Colour(0.5f, 0.25f, 0, 1));
    // The horizontal and vertical words are separate bits joined in one value.
    EXPECT_EQ(full.mAlign, ALIGN_RIGHT | ALIGN_BOTTOM);
    EXPECT_EQ(full.mSRatio, 2);
    EXPECT_EQ(full.mHRatio, 3);
    EXPECT_EQ(full.mSizeW, 4);
    EXPECT_EQ(full.mSizeH, 5);
    EXPECT_EQ(full.mClipRect, Rect(6, 7, 8, 9));

    Text bare("Bare", "texts.lua");
    EXPECT_EQ(bare.mFont, nullptr);
    EXPECT_EQ(bare.mAlign, 0u);
    EXPECT_EQ(bare.mSRatio, 1);
    EXPECT_EQ(bare.mHRatio, 1);
    // The reader's default, so a table that leaves out SizeW still draws at natural width.
    EXPECT_EQ(bare.mSizeW, 1);
    EXPECT_EQ(bare.mSizeH, 1);

    // Words are case-sensitive, incomplete arrays count as absent.
    Text odd("Odd", "texts.lua");
    // 'Center' has a capital and 'middle' is not a known word; both leave their bits unset without
    // an error.
    EXPECT_EQ(odd.mAlign, 0u);
    // Three numbers where four are needed: the whole colour falls back to the default instead of
    // keeping the part that was given.
    EXPECT_EQ(odd.mColour, Colour());
    EXPECT_EQ(odd.mTextArea, Rect());
    EXPECT_EQ(odd.mClipRect, Rect());

    Text centred("Centred", "texts.lua");
    EXPECT_EQ(centred.mAlign, ALIGN_HCENTER | ALIGN_VCENTER);

    // The expected text names GuiManager::CreateContainer although the Text constructor raises it,
    // so a search for this message leads to more than one place.
    EXPECT_ASSERT_MESSAGE(Text("Absent", "texts.lua"), "Absent not found: texts.lua (GuiManager::CreateContainer)");
    EXPECT_ASSERT_MESSAGE(Text("Bare", "nothere.lua"), "File not load: nothere.lua");
}

TEST(TextBlock, FloatColourReachesAnOverride)
{
    // Overriding one SetColour hides the other overloads of that name, so the using line brings
    // them back into Label.
    struct Label : Text {
        using Text::SetColour;
        void SetColour(const Colour& colour) override
        {
            ++calls;
            Text::SetColour(colour);
        }
        int calls = 0;
    };
    Label label;
    Text& base = label;
    // The four-float form has to go through the virtual one. If it stored the colour itself, calls
    // would stay 0 and a derived class would miss the change.
    base.SetColour(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(label.calls, 1);
    EXPECT_EQ(label.mColour, Colour(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(TextBlock, DrawChoosesTextOrCaptionAndClippedOrNot)
{
    Harness h;
    h.WriteStrings({ { "KEY", "ab" } });
    Text text;
    // Draws the block as it stands at the moment of the call and returns the box widths in drawing
    // order, so each check below needs to change just one member first.
    auto drawnWidths = [&] {
        h.Begin();
        text.Draw();
        h.End();
        std::vector<float> widths;
        for (const auto& box : h.Boxes())
            widths.push_back(box.w);
        return widths;
    };
    text.mCaption = "KEY";
    text.mTextArea = Rect(0, 0, 200, 100);
    text.mSizeW = 2;
    text.mSizeH = 1;
    // No font: nothing.
    EXPECT_TRUE(drawnWidths().empty());

    text.mFont = h.TestFont();
    // The caption's text, glyphs stretched by SizeW.
    EXPECT_EQ(drawnWidths(), (std::vector<float> { 16, 16, 8 }));
    // An explicit text shows instead; back to empty shows the caption again.
    // (assign, not = of a literal: g++ 12 sees a false overlap in the optimised build)
    text.mText.assign(1, u'i');
    // The glyph i is 3 wide, doubled to 6, with the same closing box as before.
    EXPECT_EQ(drawnWidths(), (std::vector<float> { 6, 8 }));
    // A clip rectangle: the clipped block at natural size, SizeW ignored.
    text.mClipRect = Rect(0, 0, 1024, 768);
    EXPECT_EQ(drawnWidths(), (std::vector<float> { 3, 4 }));
    text.mText.clear();
    // Clearing mText brings the caption back on the clipped path too: the choice of text and the
    // choice of clipping do not depend on each other.
    EXPECT_EQ(drawnWidths(), (std::vector<float> { 8, 8, 4 }));
    // An empty caption looks nothing up and draws nothing.
    text.mCaption.clear();
    // No assert either: unlike an unknown key, an empty one is not reported.
    EXPECT_TRUE(drawnWidths().empty());
}

TEST(TextBlock, UnknownCaptionIsReportedAtDraw)
{
    Harness h;
    h.WriteStrings({ { "KEY", "ab" } });
    Text text;
    // Without a font a block draws nothing, so one is set here for Draw to get as far as the
    // caption.
    text.mFont = h.TestFont();
    text.mCaption = "NOT_A_KEY";
    ::testsupport::AssertCatcher catcher;
    EXPECT_THROW(text.Draw(), ::testsupport::AssertionRaised);
}
