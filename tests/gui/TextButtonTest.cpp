// The text button: its click test frame by frame, and what it draws in each state.
#include "GuiHarness.h"

#include "GUI/TextButton.h"

using guitest::Harness;
using Ravelin::Colour;
using Ravelin::Rect;

namespace {

// One frame of input with the answer and state it should give. State 0 is away from the item, 1 is
// over it with the button up, and 2 is over it with the button held.
struct Sample {
    float x, y;
    bool held;
    bool clicked; // what IsClicked answers in that frame
    int state;    // and the state it leaves
};

// Frames run in order on one button, since each answer depends on the state the frame before it
// left.
struct ClickCase {
    const char* name;
    std::vector<Sample> frames;
};

// Three different pure colours, listed by state 0, 1 and 2, so a wrong index shows up at once.
const Colour kNormal(1, 0, 0, 1), kHover(0, 1, 0, 1), kPressed(0, 0, 1, 1);

// An item 80 x 20 with its corner at (100, 200) and the text ab. The samples below use (150, 210)
// as a point inside it.
TextButton MakeButton(Harness& h)
{
    TextButton button;
    button.mRect = Rect(100, 200, 180, 220);
    button.mFont = h.TestFont();
    button.mText = u"ab";
    button.SetColours(kNormal, kHover, kPressed);
    return button;
}

} // namespace

TEST(TextButton, StartsWhiteAndUnderlinedByNothing)
{
    Harness h;
    TextButton button;
    EXPECT_EQ(button.mRect, Rect());
    EXPECT_EQ(button.mFont, nullptr);
    // SetColours and the drawing index this list by state, so a new button already has all three
    // entries.
    ASSERT_EQ(button.mColours.size(), 3u);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(button.mColours[i], Colour(1, 1, 1, 1));
    EXPECT_EQ(button.mState, 0);
    EXPECT_EQ(button.mSizeW, 1.0f);
    EXPECT_EQ(button.mSRatio, 1.0f);
    EXPECT_EQ(button.mUnderlineLength, 0u);
    EXPECT_EQ(button.mVisible, 1);

    // A list emptied by its owner grows back to three entries.
    button.mColours.clear();
    // The setter has to restore the size before it writes; storing by index into the emptied
    // vector would be out of bounds.
    button.SetColours(kNormal, kHover, kPressed);
    ASSERT_EQ(button.mColours.size(), 3u);
    EXPECT_EQ(button.mColours[2], kPressed);
    button.mText = u"xy";
    EXPECT_EQ(button.GetText(), u"xy");
}

TEST(TextButton, ClickIsAPressAndAReleaseOverTheItem)
{
    // The rows follow one rule: a click needs state 2 from the frame before, and now the mouse
    // over the item with the button up. Leaving while held drops the state to 0, so coming back
    // with the button up gives no click. Dragging in while held sets 2, so that release does
    // click.
    const std::vector<ClickCase> cases = {
        { "press and release inside",
          { { 150, 210, false, false, 1 }, { 150, 210, true, false, 2 }, { 150, 210, false, true, 1 },
            { 150, 210, false, false, 1 } } },
        { "released outside",
          { { 150, 210, true, false, 2 }, { 300, 210, false, false, 0 }, { 150, 210, false, false, 1 } } },
        { "held while leaving, released back inside",
          { { 150, 210, true, false, 2 }, { 300, 210, true, false, 0 }, { 150, 210, false, false, 1 } } },
        { "pressed outside and dragged in",
          { { 50, 50, true, false, 0 }, { 150, 210, true, false, 2 }, { 150, 210, false, true, 1 } } },
        { "edges are inside",
          { { 100, 200, true, false, 2 }, { 180, 220, false, true, 1 }, { 181, 220, false, false, 0 },
            { 100, 199, false, false, 0 } } },
        { "hovering without a press", { { 150, 210, false, false, 1 }, { 160, 215, false, false, 1 } } },
    };
    for (const ClickCase& c : cases) {
        // A new harness and button for each case, so no state is carried from one to the next.
        Harness h;
        TextButton button = MakeButton(h);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const Sample& s = c.frames[i];
            h.Mouse(s.x, s.y, s.held);
            // IsClicked also brings mState up to date, so it has to come before the state check.
            // Called twice in one frame, the second call would already see the new state.
            EXPECT_EQ(button.IsClicked(), s.clicked) << c.name << ", frame " << i;
            EXPECT_EQ(button.mState, s.state) << c.name << ", frame " << i;
        }
    }
}

TEST(TextButton, UpdateStateAloneNeverClicksAndHiddenStillAnswers)
{
    Harness h;
    TextButton button = MakeButton(h);
    button.mVisible = 0; // the owner's flag: the item itself ignores it
    h.Mouse(150, 210, true);
    // Sets state 2 without reporting anything. The later IsClicked finds that 2 and takes the
    // release as a click, so the two calls share one state.
    button.UpdateState();
    EXPECT_EQ(button.mState, 2);
    h.Mouse(150, 210, false);
    EXPECT_TRUE(button.IsClicked());
}

TEST(TextButton, DrawsTheCaptionAtTheCornerAndTheUnderlineInTheStateColour)
{
    Harness h;
    TextButton button = MakeButton(h);
    // Gathers the vertices of all line batches. Glyphs are quads, so whatever turns up here is the
    // underline.
    auto lines = [&] {
        std::vector<platform::Vertex> v;
        for (const auto& b : h.device.batches)
            if (b.primitive == platform::Primitive::Lines)
                v.insert(v.end(), b.vertices.begin(), b.vertices.end());
        return v;
    };

    h.Begin();
    button.Draw();
    h.End();
    const auto boxes = h.Boxes();
    ASSERT_EQ(boxes.size(), 2u) << "one quad per glyph";
    EXPECT_EQ(boxes[0].x, 100.0f) << "left aligned";
    EXPECT_EQ(boxes[0].y, 200.0f) << "top aligned";
    // The first glyph advances by 8, hence 100 + 8.
    EXPECT_EQ(boxes[1].x, 108.0f);
    EXPECT_EQ(h.Quads()[0][0].colour, kNormal.GetARGB());
    EXPECT_TRUE(lines().empty()) << "no underline at length 0";

    // Hovered, with an underline longer than the caption.
    button.mUnderlineLength = 120;
    h.Mouse(150, 210, false);
    // Draw picks its colour by the stored state, so moving the mouse is not enough; the state has
    // to be updated first.
    button.UpdateState();
    h.device.ClearRecord();
    h.Begin();
    button.Draw();
    h.End();
    EXPECT_EQ(h.Quads()[0][0].colour, kHover.GetARGB());
    const auto line = lines();
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].x, 100.0f);
    // The line runs along the bottom of the rectangle, y 220, not directly under the glyphs.
    EXPECT_EQ(line[0].y, 220.0f);
    EXPECT_EQ(line[1].x, 220.0f);
    EXPECT_EQ(line[1].y, 220.0f);
    EXPECT_EQ(line[0].colour, kHover.GetARGB());
}
