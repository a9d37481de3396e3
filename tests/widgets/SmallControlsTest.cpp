// Labels, images, check boxes and sliders built from .gui tables.
#include "WidgetHarness.h"

#include "Gui/GuiCheckBox.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Render/Sprite.h"

#include <limits>

using namespace Ravelin;
using widgettest::Widgets;

namespace {

// A container at (100, 50). The slider's track is 200 x 20 with a 20 x 20 thumb.
const char* const kPanel =
    "Panel = {\n"
    "  Pos = { 100, 50 },\n"
    "  { Type = 'slider', Name = 'VOL', Image = 'ui.tga', Pos = { 10, 20 },\n"
    "    Track = { 0, 0, 200, 20 }, Full = { 0, 20, 200, 40 }, Thumb = { 0, 40, 20, 60 } },\n"
    "  { Type = 'Slider', Name = 'UPRIGHT', Image = 'ui.tga', Pos = { 300, 0 }, Horizontal = 0,\n"
    "    Track = { 0, 0, 10, 100 }, Full = { 10, 0, 20, 100 }, Thumb = { 20, 0, 30, 16 } },\n"
    "  { Type = 'slider', Name = 'STUCK', Image = 'ui.tga', Pos = { 0, 200 },\n"
    "    Track = { 0, 0, 20, 20 }, Thumb = { 0, 0, 20, 20 } },\n"
    "  { Type = 'checkbox', Name = 'MUTE', Image = 'ui.tga', Pos = { 10, 100 },\n"
    "    Checked = { 0, 0, 24, 24 }, Unchecked = { 24, 0, 48, 30 } },\n"
    "  { Type = 'image', Name = 'PIC', Image = 'ui.tga', Pos = { 50, 150 }, SrcRect = { 0, 0, 64, 32 } },\n"
    "  { Type = 'text', Name = 'LABEL', Font = 'test.fnt', Pos = { 500, 500 }, TextArea = { 5, 6, 105, 26 },\n"
    "    Colour = { 1, 0, 0, 1 } },\n"
    "}\n";

// Loads the table into the given harness and looks each control up by its Name. The raw pointers
// own nothing, and each test declares its Panel after the Widgets whose GUI made the controls.
struct Panel {
    explicit Panel(Widgets& w) : c(w.Load(kPanel))
    {
        // static_cast checks nothing at run time, so an entry whose Type no longer matches its
        // member would go unnoticed here. The factory test below checks the pointers for null and
        // the kind of the controls.
        vol = static_cast<GuiSlider*>(c->GetElement("VOL"));
        upright = static_cast<GuiSlider*>(c->GetElement("UPRIGHT"));
        stuck = static_cast<GuiSlider*>(c->GetElement("STUCK"));
        mute = static_cast<GuiCheckBox*>(c->GetElement("MUTE"));
        pic = static_cast<GuiImage*>(c->GetElement("PIC"));
        label = static_cast<GuiText*>(c->GetElement("LABEL"));
    }
    GuiContainer* c;
    GuiSlider* vol;
    GuiSlider* upright;
    GuiSlider* stuck;
    GuiCheckBox* mute;
    GuiImage* pic;
    GuiText* label;
};

// The container's place plus the slider's own Pos: 100 + 10 across and 50 + 20 down. Both change
// if the table above does.
constexpr float kTrackX = 110, kTrackY = 70; // the slider's absolute position

} // namespace

TEST(GuiFactory, EveryControlTypeIsMadeUnderItsLowerCasedType)
{
    Widgets w;
    Panel p(w);
    ASSERT_TRUE(p.vol && p.upright && p.stuck && p.mute && p.pic && p.label);
    // The table spells this one 'Slider' with a capital, and the stored type still comes out in
    // lower case.
    EXPECT_EQ(p.upright->mType, "slider");
    EXPECT_EQ(p.mute->mType, "checkbox");
    EXPECT_EQ(p.pic->mType, "image");
    EXPECT_EQ(p.label->mType, "text");
    // VOL is the first entry of the table, so index 0 must give it. The dynamic_cast proves the
    // real class, which the casts in Panel take for granted.
    EXPECT_EQ(dynamic_cast<GuiSlider*>(p.c->GetByIndex(0)), p.vol);
}

// The mouse marks the middle of the thumb, so the value is (dx - 10) / (200 - 20), held within 0
// to 1. For dx = 55 that is 45 / 180 = 0.25; -40 and 600 lie off the track and end at 0 and 1.
TEST(GuiSlider, TheMousePositionAlongTheTrackGivesTheValue)
{
    const std::pair<float, float> cases[] = {
        { 10, 0 }, { 100, 0.5f }, { 190, 1 }, { 55, 0.25f }, { -40, 0 }, { 600, 1 },
    };
    // Each case gets a fresh GUI, so that neither a value nor a button still held carries over
    // from the case before.
    for (const auto& [dx, value] : cases) {
        Widgets w;
        Panel p(w);
        // The drag has to start on the track, because two of the cases then move the mouse to a
        // place beside it.
        w.Step(kTrackX + 100, kTrackY + 10, true); // press on the track
        w.Step(kTrackX + dx, kTrackY + 10, true);
        EXPECT_FLOAT_EQ(p.vol->mValue, value) << dx;
        // The drag is the user's: the last set value stays where code put it.
        EXPECT_FLOAT_EQ(p.vol->mLastSetValue, 0) << dx;
        // The thumb's left edge travels 180 pixels, not 200. At 0.5 it stands at 110 + 90 = 200,
        // which puts its middle at 210, right under the mouse.
        EXPECT_FLOAT_EQ(p.vol->mThumbPos.x, kTrackX + 180 * value) << dx;
        EXPECT_FLOAT_EQ(p.vol->mThumbPos.y, kTrackY) << dx;
        // The fill ends under the middle of the thumb, hence the extra 10: at 0.5 it is 90 + 10 =
        // 100 long.
        EXPECT_FLOAT_EQ(p.vol->mFillLength, 180 * value + 10) << dx;
    }
}

TEST(GuiSlider, APressKeepsDraggingOffTheTrackUntilReleased)
{
    Widgets w;
    Panel p(w);
    w.Step(kTrackX + 10, kTrackY + 10, true);
    // Once a drag has begun only x matters: (100 - 10) / 180 = 0.5, however far away y is.
    w.Step(kTrackX + 100, kTrackY + 300, true); // far below the track
    EXPECT_FLOAT_EQ(p.vol->mValue, 0.5f);
    w.Step(kTrackX + 190, kTrackY - 300, true);
    EXPECT_FLOAT_EQ(p.vol->mValue, 1);
    // The button comes up away from the track, and that must end the drag as well. The next step
    // moves to where the value would be 0, so a drag still alive would show.
    w.Step(kTrackX + 190, kTrackY - 300, false);
    w.Step(kTrackX + 10, kTrackY - 300, false); // released: moving no longer drags
    EXPECT_FLOAT_EQ(p.vol->mValue, 1);
    // Hovering with the button up does not drag either.
    w.Step(kTrackX + 10, kTrackY + 10, false);
    EXPECT_FLOAT_EQ(p.vol->mValue, 1);
}

// Track and thumb are both 20 long, which leaves a range of 0. Working out a value from the mouse
// would divide by that range, so the value set by code has to survive the drag.
TEST(GuiSlider, ATrackNoLongerThanItsThumbKeepsItsValue)
{
    Widgets w;
    Panel p(w);
    p.stuck->SetValue(0.3f);
    // STUCK lies at (100, 50 + 200), so both steps are on its track, near its left and right ends.
    w.Step(100 + 0 + 2, 250 + 10, true);
    w.Step(100 + 18, 250 + 10, true);
    EXPECT_FLOAT_EQ(p.stuck->mValue, 0.3f);
    // With no range to travel, 0.3 of it is still 0 and the thumb stays at the start of the track.
    EXPECT_FLOAT_EQ(p.stuck->mThumbPos.x, 100);
}

// A call from code moves mLastSetValue along with mValue, while a drag changes mValue alone.
TEST(GuiSlider, SetValueClampsAndSetsBoth)
{
    Widgets w;
    Panel p(w);
    p.vol->SetValue(1.5f);
    EXPECT_FLOAT_EQ(p.vol->mValue, 1);
    EXPECT_FLOAT_EQ(p.vol->mLastSetValue, 1);
    EXPECT_FLOAT_EQ(p.vol->mThumbPos.x, kTrackX + 180);
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through. Here it must end as 0, just like a value below the range.
    for (float low : { -2.0f, std::numeric_limits<float>::quiet_NaN() }) {
        SCOPED_TRACE(low);
        p.vol->SetValue(low);
        EXPECT_FLOAT_EQ(p.vol->mValue, 0);
        EXPECT_FLOAT_EQ(p.vol->mLastSetValue, 0);
        EXPECT_FLOAT_EQ(p.vol->mThumbPos.x, kTrackX);
    }
}

TEST(GuiSlider, AVerticalSliderAtZeroHasItsThumbAtTheTop)
{
    Widgets w;
    Panel p(w);
    // Across its direction the thumb is centred on the track: 400, plus half the track's width,
    // less half the thumb's.
    EXPECT_FLOAT_EQ(p.upright->mThumbPos.x, 400 + 5 - 5);
    EXPECT_FLOAT_EQ(p.upright->mThumbPos.y, 50);
    EXPECT_FLOAT_EQ(p.upright->mFillLength, 8); // half the thumb's height
    w.Begin();
    p.upright->Draw();
    w.End();
    const auto boxes = w.Boxes();
    // The slider is drawn by itself, so the boxes are its three parts in drawing order, with the
    // thumb last and on top of the fill.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].h, 100); // track
    EXPECT_EQ(boxes[1].w, 10);  // fill, cut to 8 rows
    EXPECT_EQ(boxes[1].h, 8);
    EXPECT_EQ(boxes[1].y, 50);
    EXPECT_EQ(boxes[2].y, 50); // thumb
    EXPECT_EQ(boxes[2].h, 16);

    // Dragging down the 84 pixels of range.
    w.Step(405, 50 + 8 + 42, true);
    // The mouse is at 50 + 8 + 42: the track's top, half the 16 pixel thumb, then half of the
    // range 100 - 16 = 84. So 42 / 84 gives 0.5.
    EXPECT_FLOAT_EQ(p.upright->mValue, 0.5f);
    EXPECT_FLOAT_EQ(p.upright->mThumbPos.y, 50 + 42);
}

TEST(GuiSlider, DrawsNothingWhileInvisibleAndKeepsItsColours)
{
    Widgets w;
    Panel p(w);
    p.vol->SetColour(Colour(1, 0, 0, 1));
    // SetColour leaves the slider's sprite white, while SetAlpha below does reach it and changes
    // the alpha alone.
    EXPECT_EQ(p.vol->mSprite->mColour, Colour(1, 1, 1, 1));
    p.vol->SetAlpha(0.5f);
    EXPECT_EQ(p.vol->mSprite->mColour, Colour(1, 1, 1, 0.5f));
    p.vol->mVisible = false;
    w.Begin();
    p.vol->Draw();
    w.End();
    EXPECT_TRUE(w.Boxes().empty());
}

TEST(GuiCheckBox, FlipsAtThePressOnceAndTheReleaseStillClicks)
{
    Widgets w;
    Panel p(w);
    // The box stands at (100 + 10, 50 + 100), and 5 pixels further in is inside its hit rectangle.
    const float x = 110 + 5, y = 150 + 5;
    EXPECT_FALSE(p.mute->mChecked);
    // A frame with the button up comes first, so the next step is a real change from up to down
    // and not a button already held.
    EXPECT_EQ(w.Step(x, y, false), "");
    EXPECT_FALSE(p.mute->mChecked);
    EXPECT_EQ(w.Step(x, y, true), "");
    EXPECT_TRUE(p.mute->mChecked); // as the button goes down
    w.Step(x, y, true);
    w.Step(x + 1, y, true);
    EXPECT_TRUE(p.mute->mChecked); // held: no second flip
    // The click is reported at the release, when the flip has long been made; code that handles
    // the click reads the new state.
    EXPECT_EQ(w.Step(x, y, false), "MUTE");
    EXPECT_TRUE(p.mute->mChecked);
    w.Step(x, y, true);
    EXPECT_FALSE(p.mute->mChecked); // the next press
}

TEST(GuiCheckBox, HitsItsUncheckedSizeAndDrawsEvenWhileInvisible)
{
    Widgets w;
    Panel p(w);
    // The unchecked picture is 48 - 24 = 24 wide and 30 high, the checked one 24 x 24. The hit
    // rectangle takes the first size and starts at 0, not at the picture's place in the texture.
    EXPECT_EQ(p.mute->mHitRect, Rect(0, 0, 24, 30));
    p.mute->mVisible = false;
    w.Begin();
    p.mute->Draw();
    // The flag is set directly, without a press, so that both pictures come out between one Begin
    // and End and can be told apart by height.
    p.mute->mChecked = true;
    p.mute->Draw();
    w.End();
    const auto boxes = w.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].h, 30);
    EXPECT_EQ(boxes[1].h, 24);
    EXPECT_EQ(boxes[1].x, 110);
    EXPECT_EQ(boxes[1].y, 150);
}

TEST(GuiCheckBox, TheCheckedSizeHitsWhenThereIsNoUnchecked)
{
    Widgets w;
    GuiContainer* c = w.Load("Panel = { { Type = 'checkbox', Name = 'C', Checked = { 0, 0, 12, 14 } } }\n");
    EXPECT_EQ(c->GetElement("C")->mHitRect, Rect(0, 0, 12, 14));
}

TEST(GuiImage, NeverHoversOrClicksAndTruncatesItsSourceRectangle)
{
    Widgets w;
    Panel p(w);
    EXPECT_TRUE(p.pic->mDisabled);
    EXPECT_EQ(p.pic->mLocalPos, Vector2(50, 150));
    // The picture covers 64 x 32 pixels from (150, 200), so this press and release fall inside it
    // and would click a control that takes the mouse.
    w.Step(160, 210, true);
    EXPECT_EQ(w.Step(160, 210, false), "");
    EXPECT_FALSE(p.pic->mMouseOver);
    EXPECT_EQ(p.pic->mState, GUI_STATE_NONE);
    p.pic->mDisabled = false; // even when game code enables it
    // The mouse is still over the picture, so the refusal comes from the image itself and not from
    // the flag.
    EXPECT_FALSE(p.pic->CheckMouse());

    p.pic->SetSrcRect(Rect(1.9f, 2.5f, 10.99f, -3.7f));
    // The edges are cut towards zero, not rounded and not floored: 10.99 gives 10 and -3.7 gives
    // -3.
    EXPECT_EQ(p.pic->mSprite->GetSrcRect(), Rect(1, 2, 10, -3));
    p.pic->SetColour(Colour(0, 1, 0, 1));
    p.pic->SetAlpha(0.25f);
    EXPECT_EQ(p.pic->mSprite->mColour, Colour(0, 1, 0, 0.25f));
    w.Begin();
    p.pic->Draw();
    w.End();
    ASSERT_EQ(w.Boxes().size(), 1u);
    EXPECT_EQ(w.Boxes()[0].x, 150);
    EXPECT_EQ(w.Boxes()[0].y, 200);
}

TEST(GuiText, FollowsItsContainerWhileInvisibleAndDrawsOnlyWhenVisible)
{
    Widgets w;
    Panel p(w);
    p.label->mText = u"ab";
    EXPECT_EQ(p.label->mLocalPos, Vector2()); // "Pos" is not read
    // The area read from the table is moved by the container's place: 5 + 100, 6 + 50, 105 + 100,
    // 26 + 50.
    EXPECT_EQ(p.label->mTextArea, Rect(105, 56, 205, 76));
    p.label->mVisible = false;
    p.c->SetPosition(Vector2(300, 400));
    // A frame of GUI work carries the move over to the label. The area must follow even while
    // hidden, or the label would reappear at its old place.
    w.Frame();
    EXPECT_EQ(p.label->mTextArea, Rect(305, 406, 405, 426));
    w.Begin();
    p.label->Draw();
    w.End();
    EXPECT_TRUE(w.Boxes().empty());
    p.label->mVisible = true;
    w.Begin();
    p.label->Draw();
    w.End();
    ASSERT_EQ(w.Boxes().size(), 3u); // "ab" and the space every wrapped word carries
    EXPECT_EQ(w.Boxes()[0].x, 305);
}

TEST(GuiText, BothColourCallsReachTheLabel)
{
    Widgets w;
    Panel p(w);
    EXPECT_EQ(p.label->mColour, Colour(1, 0, 0, 1));
    // The label is reached through both of its base classes, each with a SetColour of its own.
    // Both have to end in the one mColour, whichever kind of reference the caller holds.
    Text& asText = *p.label;
    asText.SetColour(0, 0, 1, 0.5f);
    EXPECT_EQ(p.label->mColour, Colour(0, 0, 1, 0.5f));
    GuiElement& asElement = *p.label;
    asElement.SetColour(Colour(0, 1, 0, 1));
    EXPECT_EQ(p.label->mColour, Colour(0, 1, 0, 1));
    asElement.SetAlpha(0.2f);
    EXPECT_EQ(p.label->mColour, Colour(0, 1, 0, 0.2f));
    // A container passes its colour on to the label.
    p.c->SetColour(Colour(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(p.label->mColour, Colour(0.5f, 0.5f, 0.5f, 1));
}

TEST(GuiControls, AControlWithoutNameIsReported)
{
    const std::pair<const char*, const char*> cases[] = {
        { "text", "Teg 'Name' not found. (GuiText::GuiText)" },
        { "image", "Teg 'Name' not found. (GuiImage::GuiImage)" },
        { "checkbox", "Teg 'Name' not found. (GuiCheckBox::GuiCheckBox)" },
        { "slider", "Teg 'Name' not found. (GuiSlider::GuiSlider)" },
        { "list", "Teg 'Name' not found. (GuiList::GuiList)" },
        { "edit", "Teg 'Name' not found. (GuiEdit::GuiEdit)" },
    };
    // The table has a Pos but no Name, so the name is what is reported. Each message ends with the
    // constructor that raised it, which shows that the Type led to the right class.
    for (const auto& [type, message] : cases) {
        Widgets w;
        w.Write("nameless.gui", std::string("Panel = { { Type = '") + type + "', Pos = { 1, 2 } } }\n");
        EXPECT_ASSERT_MESSAGE(w.gui->CreateContainer("nameless.gui", "Panel", w.gui.get()), message);
    }
}
