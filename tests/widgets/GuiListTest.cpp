// The scrolling list: items, scroll buttons with their repeat, the slider, the wheel, hover and
// selection, drawing, and the tables it is built from.
#include "WidgetHarness.h"

#include "Gui/GuiButton.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Render/Sprite.h"

using namespace Ravelin;
using widgettest::Widgets;

namespace {

// The list at (0, 100): rows of 80 x 20 from (10, 110), five of them. Buttons at the right,
// the slider between them.
const char* const kList =
    "Panel = {\n"
    "  { Type = 'list', Name = 'Players', Image = 'ui.tga', Pos = { 0, 100 }, SrcRect = { 0, 0, 100, 120 },\n"
    "    ListRect = { 10, 10, 90, 110 }, Hover = { 0, 120, 80, 140 }, Select = { 0, 140, 80, 160 },\n"
    "    Font = 'test.fnt',\n"
    "    But_Top = { Type = 'button', Name = 'UP', Image = 'ui.tga', Pos = { 100, 100 }, Normal = { 0, 0, 10, 10 } },\n"
    "    But_Bottom = { Type = 'button', Name = 'DOWN', Image = 'ui.tga', Pos = { 100, 200 }, Normal = { 0, 0, 10, 10 } },\n"
    "    Slider = { Type = 'slider', Name = 'SCROLL', Image = 'ui.tga', Pos = { 100, 112 }, Horizontal = 0,\n"
    "      Track = { 0, 0, 10, 80 }, Thumb = { 0, 0, 10, 10 } } },\n"
    "  { Type = 'button', Name = 'AFTER', Pos = { 500, 500 }, Normal = { 0, 0, 10, 10 } },\n"
    "}\n";

struct List {
    explicit List(Widgets& w, int items = 0, const char* text = kList) : c(w.Load(text))
    {
        list = static_cast<GuiList*>(c->GetElement("players"));
        up = static_cast<GuiButton*>(c->GetElement("UP"));
        down = static_cast<GuiButton*>(c->GetElement("DOWN"));
        slider = static_cast<GuiSlider*>(c->GetElement("SCROLL"));
        for (int i = 0; i < items; ++i)
            Add(i);
        // Start at the top whatever the additions did.
        if (items > 0)
            list->RemoveItem(-1);
    }
    void Add(int i)
    {
        const std::string name = "item" + std::string(1, char('a' + i % 26));
        list->AddItem(std::u16string(name.begin(), name.end()), i);
    }
    // Values of the rows shown.
    std::vector<int> Shown() const
    {
        std::vector<int> v;
        for (const GuiListItem& item : list->mVisibleItems)
            v.push_back(item.value);
        return v;
    }
    GuiContainer* c;
    GuiList* list;
    GuiButton* up;
    GuiButton* down;
    GuiSlider* slider;
};

constexpr float kUpX = 105, kUpY = 105, kDownX = 105, kDownY = 205;
float RowY(int row) { return 110 + 20 * float(row) + 10; }

} // namespace

TEST(GuiList, AddsItselfThenItsButtonsAndSliderToTheContainer)
{
    Widgets w;
    List l(w);
    ASSERT_TRUE(l.list && l.up && l.down && l.slider);
    std::vector<std::string> order;
    for (GuiElement* e : l.c->mChildren)
        order.push_back(e->mName + ":" + e->mType);
    EXPECT_EQ(order, (std::vector<std::string> { "Players:list", "UP:button", "DOWN:button", "SCROLL:slider", "AFTER:button" }));
    EXPECT_EQ(l.list->mUpButton, l.up);
    EXPECT_EQ(l.list->mSlider, l.slider);
    EXPECT_EQ(l.list->mVisibleRows, 5);
    EXPECT_EQ(l.list->mRowSize, Vector2(80, 20));
    EXPECT_EQ(l.list->mHitRect, Rect(0, 0, 100, 120));
}

TEST(GuiList, ASixthItemScrollsToTheEndAndPutsTheSliderAtOne)
{
    Widgets w;
    List l(w);
    for (int i = 0; i < 5; ++i)
        l.Add(i);
    EXPECT_EQ(l.Shown(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_FALSE(l.up->mVisible);
    l.Add(5);
    EXPECT_EQ(l.list->mScrollOffset, 1);
    EXPECT_EQ(l.Shown(), (std::vector<int> { 1, 2, 3, 4, 5 })); // items 2 to 6
    EXPECT_FLOAT_EQ(l.slider->mValue, 1);
    EXPECT_FLOAT_EQ(l.slider->mLastSetValue, 1);
    EXPECT_TRUE(l.up->mVisible);
    EXPECT_TRUE(l.down->mVisible);
}

TEST(GuiList, WhenAllItemsFitTheButtonsHideAndTheSliderSitsAtZero)
{
    Widgets w;
    List l(w);
    for (int i = 0; i < 3; ++i)
        l.Add(i);
    l.slider->mValue = 0.7f;
    w.Frame();
    EXPECT_FALSE(l.up->mVisible);
    EXPECT_FALSE(l.down->mVisible);
    EXPECT_FLOAT_EQ(l.slider->mValue, 0);
    EXPECT_FLOAT_EQ(l.slider->mLastSetValue, 0);
    EXPECT_EQ(l.list->mScrollOffset, 0);
    EXPECT_EQ(l.Shown(), (std::vector<int> { 0, 1, 2 }));
}

TEST(GuiList, ButtonsStepAtOnceThenEachDelayAndStopAtTheEnds)
{
    Widgets w;
    List l(w, 8); // offsets 0..3
    const float dt = 0.125f;
    std::vector<int> offsets;
    w.Step(kDownX, kDownY, true, dt); // the first hold steps at once
    offsets.push_back(l.list->mScrollOffset);
    for (int i = 0; i < 16; ++i) {
        w.Step(kDownX, kDownY, true, dt);
        offsets.push_back(l.list->mScrollOffset);
    }
    // 0.4 s is passed on the fourth frame after a step (0.5 > 0.4), never beyond offset 3.
    EXPECT_EQ(offsets, (std::vector<int> { 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3 }));
    EXPECT_EQ(l.Shown(), (std::vector<int> { 3, 4, 5, 6, 7 }));
    EXPECT_FLOAT_EQ(l.slider->mValue, 1);
    w.Step(kDownX, kDownY, false, dt);

    // The timer kept what it had (0.5 s since the last step at the end): up steps at once...
    l.list->mRepeatTimer = 0.25f;
    w.Step(kUpX, kUpY, true, dt);
    EXPECT_EQ(l.list->mScrollOffset, 3);
    w.Step(kUpX, kUpY, true, dt);
    EXPECT_EQ(l.list->mScrollOffset, 2); // ...or continues from the time left over
    for (int i = 0; i < 20; ++i)
        w.Step(kUpX, kUpY, true, dt);
    EXPECT_EQ(l.list->mScrollOffset, 0);
    EXPECT_FLOAT_EQ(l.slider->mValue, 0);
}

TEST(GuiList, TheTimerCarriesOverBetweenHolds)
{
    Widgets w;
    List l(w, 8);
    w.Step(kDownX, kDownY, true, 0.25f); // steps at once, timer 0
    w.Step(kDownX, kDownY, true, 0.25f); // 0.25
    w.Step(kDownX, kDownY, false, 0.25f);
    EXPECT_EQ(l.list->mScrollOffset, 1);
    EXPECT_FLOAT_EQ(l.list->mRepeatTimer, 0.25f);
    w.Step(kDownX, kDownY, true, 0.25f); // 0.5 > 0.4: a step on the first frame of the new hold
    EXPECT_EQ(l.list->mScrollOffset, 2);
}

TEST(GuiList, DraggingTheSliderScrollsAndSnapsItToTheRow)
{
    Widgets w;
    List l(w, 20); // offsets 0..15, the thumb's range is 70 pixels from y 112
    // The slider updates after the list, so the list follows a drag in the next frame.
    w.Step(105, 112 + 5 + 35, true); // the middle
    EXPECT_FLOAT_EQ(l.slider->mValue, 0.5f);
    EXPECT_EQ(l.list->mScrollOffset, 0);
    w.Step(105, 112 + 5 + 35, true);
    EXPECT_EQ(l.list->mScrollOffset, 7); // 15 x 0.5 truncated
    // Released, the thumb snaps to the row shown.
    w.Step(105, 112 + 5 + 35, false);
    EXPECT_EQ(l.list->mScrollOffset, 7);
    EXPECT_FLOAT_EQ(l.slider->mValue, 7.0f / 15.0f);
    EXPECT_FLOAT_EQ(l.slider->mLastSetValue, l.slider->mValue);
    w.Step(105, 112 + 5, true);
    w.Step(105, 900, true); // off the track, past its end
    w.Step(105, 900, true);
    EXPECT_EQ(l.list->mScrollOffset, 15);
    EXPECT_EQ(l.Shown(), (std::vector<int> { 15, 16, 17, 18, 19 }));
    w.Step(105, 900, false);
    EXPECT_EQ(l.list->mScrollOffset, 15);
}

TEST(GuiList, TheWheelScrollsOverTheListOnly)
{
    const std::pair<float, int> cases[] = { { 120, 2 }, { -120, 7 }, { 240, 0 }, { -360, 12 }, { -1200, 15 }, { 30, 4 } };
    for (const auto& [wheel, offset] : cases) {
        Widgets w;
        List l(w, 20);
        l.list->mScrollOffset = 5;
        l.list->RefreshVisible();
        w.input->mWheel = wheel;
        w.Step(50, RowY(2), false);
        EXPECT_EQ(l.list->mScrollOffset, offset) << wheel;
        EXPECT_EQ(l.Shown().front(), offset) << wheel;
    }
    Widgets w;
    List l(w, 20);
    w.input->mWheel = -120;
    w.Step(600, 600, false); // not over the list
    EXPECT_EQ(l.list->mScrollOffset, 0);
}

TEST(GuiList, HoverAndTheHeldButtonMoveTheSelectionRowByRow)
{
    Widgets w;
    List l(w, 20);
    l.list->mScrollOffset = 4;
    l.list->RefreshVisible();
    w.Step(50, RowY(1), false);
    EXPECT_EQ(l.list->mHover, 1);
    EXPECT_EQ(l.list->mSelected, 0); // hovering does not select
    std::vector<int> selected;
    for (int row = 0; row < 5; ++row) {
        w.Step(50, RowY(row), true);
        selected.push_back(l.list->mSelected);
    }
    EXPECT_EQ(selected, (std::vector<int> { 4, 5, 6, 7, 8 }));
    EXPECT_EQ(l.list->GetSelectedItem().value, 8);
    // Over the list but beside the rows: no hover; off the list: the hover stays.
    w.Step(95, RowY(2), false);
    EXPECT_EQ(l.list->mHover, -1);
    w.Step(50, RowY(3), false);
    w.Step(700, 700, false);
    EXPECT_EQ(l.list->mHover, 3);
    EXPECT_EQ(l.list->mSelected, 8);
}

TEST(GuiList, ItemOperations)
{
    Widgets w;
    List l(w);
    EXPECT_EQ(l.list->GetSelectedItem().text, u"");
    EXPECT_EQ(l.list->GetSelectedItem().value, 0);
    for (int i = 0; i < 7; ++i)
        l.Add(i);
    GuiListItem item;
    EXPECT_TRUE(l.list->GetItem(6, item));
    EXPECT_EQ(item.text, u"itemg");
    EXPECT_FALSE(l.list->GetItem(7, item));
    EXPECT_FALSE(l.list->GetItem(-1, item));
    EXPECT_EQ(l.list->FindItem(u"itemc"), 2);
    EXPECT_EQ(l.list->FindItem(u"item"), -1);
    l.list->SetSelected(5);
    l.list->SetSelected(7);
    l.list->SetSelected(-1);
    EXPECT_EQ(l.list->mSelected, 5);
    EXPECT_EQ(l.list->GetCount(), 7);

    // Removing resets selection and scroll, also for an index that names nothing.
    EXPECT_EQ(l.list->mScrollOffset, 2);
    l.list->RemoveItem(6);
    EXPECT_EQ(l.list->GetCount(), 6);
    EXPECT_EQ(l.list->mSelected, 0);
    EXPECT_EQ(l.list->mScrollOffset, 0);
    EXPECT_FLOAT_EQ(l.slider->mValue, 0);
    l.list->SetSelected(3);
    l.list->mScrollOffset = 1;
    l.list->RemoveItem(40);
    EXPECT_EQ(l.list->GetCount(), 6);
    EXPECT_EQ(l.list->mSelected, 0);
    EXPECT_EQ(l.Shown(), (std::vector<int> { 0, 1, 2, 3, 4 }));
}

TEST(GuiList, DrawsTheBackgroundHighlightsAndCentredRows)
{
    Widgets w;
    List l(w, 7);
    l.list->SetSelected(1);
    w.Step(50, RowY(1), false); // hover on the selected row
    w.Step(50, RowY(2), false);
    w.Begin();
    l.list->Draw();
    w.End();
    const auto boxes = w.Boxes();
    // Background, then row 0 ("itema", 5 glyphs), select highlight + row 1, hover + row 2, rows 3, 4.
    ASSERT_EQ(boxes.size(), 1u + 5 + 1 + 5 + 1 + 5 + 5 + 5);
    EXPECT_EQ(boxes[0].w, 100);
    EXPECT_EQ(boxes[0].y, 100);
    // "itema" is 8 + 3 + 8 + 8 + 8 = 35 wide, centred in 10 - 10 .. 10 + 80: x = 45 - 17.
    EXPECT_EQ(boxes[1].x, 28);
    EXPECT_EQ(boxes[1].y, 115);
    EXPECT_EQ(boxes[6].w, 80); // the select highlight under row 1
    EXPECT_EQ(boxes[6].y, 130);
    EXPECT_EQ(boxes[12].w, 80); // the hover highlight under row 2
    EXPECT_EQ(boxes[12].y, 150);

    l.list->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(l.list->mTextAlpha, 0.5f);
    EXPECT_FLOAT_EQ(l.list->mBackground->mColour.a, 0.5f);
    l.list->mVisible = false;
    w.Begin();
    l.list->Draw();
    w.End();
    EXPECT_TRUE(w.Boxes().empty());
}

TEST(GuiList, WithoutARowHeightItShowsNothingAndSaysSo)
{
    Widgets w;
    GuiContainer* c = w.Load("Panel = { { Type = 'list', Name = 'Flat', Font = 'test.fnt', ListRect = { 0, 0, 80, 100 },\n"
                             "  Hover = { 0, 0, 80, 0 },\n"
                             "  Slider = { Name = 'S', Track = { 0, 0, 10, 80 }, Thumb = { 0, 0, 10, 10 }, Horizontal = 0 } },\n"
                             "  { Type = 'list', Name = 'Bare' } }\n");
    auto* flat = static_cast<GuiList*>(c->GetElement("Flat"));
    auto* bare = static_cast<GuiList*>(c->GetElement("Bare"));
    EXPECT_EQ(flat->mVisibleRows, 0);
    EXPECT_EQ(bare->mVisibleRows, 0);
    EXPECT_TRUE(w.LoggedPart("GuiList Flat: no row height"));
    EXPECT_TRUE(w.LoggedPart("GuiList Bare: no row height"));
    for (int i = 0; i < 3; ++i)
        flat->AddItem(u"ab", i);
    EXPECT_EQ(flat->mScrollOffset, 0);
    EXPECT_TRUE(flat->mVisibleItems.empty());
    w.input->mWheel = -480;
    w.Step(5, 5, true);
    EXPECT_EQ(flat->mScrollOffset, 0);
    EXPECT_EQ(flat->mSelected, 0);
    w.Begin();
    flat->Draw();
    w.End();
    EXPECT_TRUE(w.Boxes().empty());
}

TEST(GuiList, ItsPartsReusingANameAreReported)
{
    Widgets w;
    w.Write("dup.gui", "Panel = { { Type = 'button', Name = 'UP', Normal = { 0, 0, 1, 1 } },\n"
                       "  { Type = 'list', Name = 'L', Hover = { 0, 0, 10, 10 }, ListRect = { 0, 0, 10, 50 },\n"
                       "    But_Top = { Name = 'up', Normal = { 0, 0, 1, 1 } } } }\n");
    EXPECT_ASSERT_MESSAGE(w.gui->CreateContainer("dup.gui", "Panel", w.gui.get()),
                          "Gui Element with the name up already exists. (GuiContainer::AddGuiElement)");
    w.Write("dup2.gui", "Panel = { { Type = 'list', Name = 'L', Hover = { 0, 0, 10, 10 }, ListRect = { 0, 0, 10, 50 },\n"
                        "    Slider = { Name = 'l', Track = { 0, 0, 1, 1 } } } }\n");
    EXPECT_ASSERT_MESSAGE(w.gui->CreateContainer("dup2.gui", "Panel", w.gui.get()),
                          "Gui Element with the name l already exists. (GuiContainer::AddGuiElement)");
}
