// GUI element state machine, containers built from .gui files, and the manager's click queue.
#include "GuiHarness.h"

#include "App/Application.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiGeometry.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"

#include "platform/Audio.h"

#include <cstdlib>

using namespace Ravelin;
using guitest::Harness;

namespace {

// Four buttons in a container at (10, 10): A and B side by side, C and D overlapping.
const char* const kPanel = "Panel = {\n"
                           "  Pos = { 10, 10 },\n"
                           "  { Type = 'button', Name = 'A', Pos = { 0, 0 }, Normal = { 0, 0, 50, 20 } },\n"
                           "  { Type = 'Button', Name = 'B', Pos = { 100, 0 }, Normal = { 0, 0, 50, 20 } },\n"
                           "  { Type = 'button', Name = 'C', Pos = { 0, 100 }, Normal = { 0, 0, 50, 20 } },\n"
                           "  { Type = 'BUTTON', Name = 'D', Pos = { 25, 100 }, Normal = { 0, 0, 50, 20 } },\n"
                           "  { Type = 'label', Name = 'L' },\n"
                           "  { Type = 5, Name = 'N' },\n"
                           "  { Name = 'T' },\n"
                           "  'text',\n"
                           "}\n";

// Writes kPanel to a file, has the manager build it and runs one Update, so a test starts with its
// buttons in place. A covers (10, 10) to (60, 30), B (110, 10) to (160, 30), C (10, 110) to (60,
// 130) and D (35, 110) to (85, 130). The mouse positions in the tests below rest on these numbers.
struct Panel {
    explicit Panel(Harness& h)
    {
        h.Write("panel.gui", kPanel);
        container = h.gui->CreateContainer("panel.gui", "Panel", h.gui.get());
        // Children take their absolute positions from the container in Update, so it has to run
        // before a test reads mAbsPos or aims the mouse.
        h.gui->Update();
    }
    // Goes through the container's own lookup, which ignores letter case and gives null for an
    // unknown name.
    GuiElement* operator[](const char* name) const { return container->GetElement(name); }
    GuiContainer* container = nullptr;
};

// One application frame's GUI part: the input, what game code would see, the update, the
// removal of the click.
std::string Step(Harness& h, float x, float y, bool held)
{
    h.Mouse(x, y, held);
    // The order matters: input has to queue the click before GetMessage looks at the front of the
    // queue, and the click has to stay there until the frame's end, as it does in the application.
    h.gui->ProcessInput();
    GuiElement* clicked = h.gui->GetMessage();
    // Copies the name out while the element is at hand; an empty string stands for a frame without
    // a click.
    const std::string name = clicked ? clicked->mName : "";
    h.gui->Update();
    // Ends the click's life with its frame. Left in the queue, it would be reported again by the
    // next call.
    h.gui->RemoveMessage();
    return name;
}

} // namespace

TEST(GuiGeometry, Helpers)
{
    // Left 10, top 20, right 30, bottom 40: edges, not a position with a size. The first two
    // points are the corners themselves, so all borders count as inside.
    const Rect r(10, 20, 30, 40);
    for (Vector2 inside : { Vector2(10, 20), Vector2(30, 40), Vector2(20, 30) })
        EXPECT_TRUE(PointInRect(inside, r));
    for (Vector2 outside : { Vector2(9.9f, 20), Vector2(30.1f, 40), Vector2(20, 40.5f) })
        EXPECT_FALSE(PointInRect(outside, r));
    EXPECT_TRUE(RectEquals(r, Rect(10, 20, 30, 40)));
    EXPECT_FALSE(RectEquals(r, Rect(10, 20, 30, 41)));
    EXPECT_FALSE(RectIsSet(Rect()));
    // One non-zero edge is enough to make a rectangle set, even when its bottom lies above its
    // top. Only the all-zero default counts as unset here.
    EXPECT_TRUE(RectIsSet(Rect(0, 0, 0, -1)));
}

TEST(GuiContainer, ChildrenComeFromTheFactoryInListOrder)
{
    Harness h;
    Panel panel(h);
    ASSERT_NE(panel.container, nullptr);
    // Nine entries give four children. The label, the numeric Type, the table without a Type and
    // the bare string are passed over without failing the container.
    ASSERT_EQ(panel.container->mChildren.size(), 4u);
    const char* order[] = { "A", "B", "C", "D" };
    for (std::uint16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(panel.container->GetByIndex(i)->mName, order[i]);
        // The draw list starts in the same order as the children, so both indices name the same
        // element.
        EXPECT_EQ(panel.container->mDrawList[i], panel.container->mChildren[i]);
        // The file spells the type 'button', 'Button' and 'BUTTON'; the element keeps it in lower
        // case.
        EXPECT_EQ(panel.container->GetByIndex(i)->mType, "button");
    }
    EXPECT_EQ(panel.container->mType, "main");
    EXPECT_EQ(panel.container->mName, "Panel");
    // The manager's lookup ignores letter case as well: the table is called Panel.
    EXPECT_EQ(h.gui->GetElement("panel"), panel.container);
    // Children follow the container.
    EXPECT_EQ(panel["B"]->mAbsPos, Vector2(110, 10));
    // Index 4 equals the size, one past the last child D, and already raises the assert.
    EXPECT_ASSERT_MESSAGE(panel.container->GetByIndex(4), "index>size (GuiContainer::GetByIndex)");
}

TEST(GuiContainer, GetElementIgnoresLetterCaseAndKeepsTheName)
{
    Harness h;
    h.Write("ok.gui", "W = { { Type = 'button', Name = 'OK_BUTTON' } }\n");
    GuiContainer* w = h.gui->CreateContainer("ok.gui", "W", h.gui.get());
    // Lookup folds the case, yet mName keeps the spelling of the file, which is what a game
    // comparing names will see.
    GuiElement* ok = w->GetElement("ok_button");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->mName, "OK_BUTTON");
    // The whole name has to match; a leading part such as OK finds nothing.
    EXPECT_EQ(w->GetElement("OK"), nullptr);
}

TEST(GuiState, PressMoveReleaseSequences)
{
    Harness h;
    Panel panel(h);
    // One frame of a sequence and the click expected in it. This local type hides the function of
    // the same name, which is why the calls below are written ::Step.
    struct Step {
        float x, y;
        bool held;
        const char* click;
    };
    // A named run of frames. The cases pin down that a click goes by the list order and by where
    // the button is let go, not by where it went down: a press begun on empty space or on B still
    // ends as a click on the earlier A, while a press held by A keeps the later B from getting
    // one.
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        { "press A, out and back, release: A",
          { { 20, 20, true, "" }, { 300, 300, true, "" }, { 20, 20, true, "" }, { 20, 20, false, "A" } } },
        { "press A, onto the later B, release: nothing",
          { { 20, 20, true, "" }, { 120, 20, true, "" }, { 120, 20, false, "" } } },
        { "press B, onto the earlier A, release: A",
          { { 120, 20, true, "" }, { 20, 20, true, "" }, { 20, 20, false, "A" } } },
        { "press on empty space, move over A, release: A",
          { { 300, 300, true, "" }, { 20, 20, true, "" }, { 20, 20, false, "A" } } },
        { "press A, drag off, release elsewhere: nothing",
          { { 20, 20, true, "" }, { 300, 300, true, "" }, { 300, 300, false, "" } } },
        { "overlap: the earlier C takes the press",
          { { 45, 120, true, "" }, { 45, 120, false, "C" } } },
        { "hover only: nothing", { { 20, 20, false, "" }, { 120, 20, false, "" } } },
    };
    // The cases share one panel, so each ends with a frame at (500, 500) with the button up, clear
    // of all four elements, to keep a press from leaking into the next case.
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const auto& s = c.steps[i];
            // A click is expected only in the frame of the release. In the first case, frames 0 to
            // 2 give an empty name and frame 3 gives A.
            EXPECT_EQ(::Step(h, s.x, s.y, s.held), s.click) << c.what << ", step " << i;
        }
        ::Step(h, 500, 500, false);
    }
    // Totals over all the cases: A is clicked in the first, third and fourth, C in the overlap
    // case. Zero for B and D shows that they were not queued behind another click either.
    EXPECT_EQ(h.CountLogged("SetMessages A"), 3);
    EXPECT_EQ(h.CountLogged("SetMessages C"), 1);
    EXPECT_EQ(h.CountLogged("SetMessages B"), 0);
    EXPECT_EQ(h.CountLogged("SetMessages D"), 0);
}

TEST(GuiState, StatesAlongAPress)
{
    Harness h;
    Panel panel(h);
    GuiElement* a = panel["A"];
    GuiElement* c = panel["C"];
    GuiElement* d = panel["D"];
    ::Step(h, 300, 300, false);
    // With no press going on, a mouse that is elsewhere gives OUTSIDE. Compare the NONE expected
    // further down, after a press was dropped.
    EXPECT_EQ(a->mState, GUI_STATE_OUTSIDE);
    ::Step(h, 20, 20, false);
    EXPECT_EQ(a->mState, GUI_STATE_HOVER);
    EXPECT_TRUE(a->mMouseOver);
    ::Step(h, 20, 20, true);
    EXPECT_EQ(a->mState, GUI_STATE_PRESSED);
    EXPECT_TRUE(a->mPressed);
    // Held outside: the press survives, the look is not over.
    ::Step(h, 300, 300, true);
    // mPressed and mMouseOver are separate: the first remembers the hold, the second follows the
    // mouse. That lets a press survive leaving A and still click after coming back.
    EXPECT_TRUE(a->mPressed);
    EXPECT_FALSE(a->mMouseOver);
    ::Step(h, 300, 300, false);
    // The release away from A drops the press without a click, and the state in that frame is
    // NONE, not OUTSIDE.
    EXPECT_EQ(a->mState, GUI_STATE_NONE);
    EXPECT_FALSE(a->mPressed);
    // While C is pressed, D under the mouse shows no hover.
    ::Step(h, 45, 120, true);
    // The point (45, 120) lies in both C (10 to 60 across) and D (35 to 85 across). C stands first
    // in the list and takes the press.
    EXPECT_TRUE(c->mPressed);
    EXPECT_FALSE(d->mMouseOver);
    EXPECT_EQ(d->mState, GUI_STATE_NONE);
    ::Step(h, 45, 120, false);
    // The frame of the release ends in NONE even though the mouse is still over C; it does not go
    // straight to HOVER.
    EXPECT_EQ(c->mState, GUI_STATE_NONE);
}

TEST(GuiState, DisabledAndInvisibleElementsIgnoreTheMouse)
{
    Harness h;
    Panel panel(h);
    GuiElement* a = panel["A"];
    // The flag is set on the element itself here, with the container still enabled. Press and
    // release are both tried, so neither half may get through.
    a->mDisabled = true;
    EXPECT_EQ(::Step(h, 20, 20, true), "");
    EXPECT_EQ(::Step(h, 20, 20, false), "");
    EXPECT_EQ(a->mState, GUI_STATE_NONE);
    a->mDisabled = false;
    a->mVisible = false;
    // An invisible element fails the hit test itself, whatever the mouse position. A is enabled
    // again by now, so visibility alone is at work.
    EXPECT_FALSE(a->CheckMouse());
    EXPECT_EQ(::Step(h, 20, 20, true), "");
    EXPECT_EQ(::Step(h, 20, 20, false), "");
}

TEST(GuiContainer, SetDisabledResetsChildrenAndStopsInputAndUpdates)
{
    Harness h;
    Panel panel(h);
    GuiElement* a = panel["A"];
    ::Step(h, 20, 20, true);
    // The press has to be in place first, or the reset checked below would prove nothing.
    ASSERT_TRUE(a->mPressed);
    panel.container->SetDisabled(true);
    EXPECT_FALSE(a->mPressed);
    EXPECT_FALSE(a->mMouseOver);
    EXPECT_EQ(a->mState, GUI_STATE_NONE);
    // Disabling the container resets the children's mouse state but does not write its flag into
    // them, so a child disabled on its own account can be told apart.
    EXPECT_FALSE(a->mDisabled);
    // The release that would have completed the press gives no click, since the press was wiped.
    // The next frame shows that a new press does not start either.
    EXPECT_EQ(::Step(h, 20, 20, false), "");
    EXPECT_EQ(::Step(h, 20, 20, true), "");
    EXPECT_EQ(a->mState, GUI_STATE_NONE);
    // No update either: children keep their places.
    panel.container->SetPosition(Vector2(200, 200));
    ::Step(h, 20, 20, false);
    // SetPosition moves the container at once, but A follows in the container's Update, which is
    // skipped while it is disabled. A therefore stays at (10, 10).
    EXPECT_EQ(a->mAbsPos, Vector2(10, 10));
    panel.container->SetDisabled(false);
    ::Step(h, 500, 500, false);
    // The first enabled frame catches up: container (200, 200) plus A's own (0, 0).
    EXPECT_EQ(a->mAbsPos, Vector2(200, 200));
    EXPECT_EQ(::Step(h, 210, 210, true), "");
    // The hit area moved along with A, now (200, 200) to (250, 220), so (210, 210) clicks it.
    EXPECT_EQ(::Step(h, 210, 210, false), "A");
}

TEST(GuiManager, OneClickPerFrameFromTwoContainers)
{
    Harness h;
    // Neither table gives a Pos, so both buttons cover the same 50 x 50 square and the mouse at
    // (20, 20) is over both.
    h.Write("two.gui", "First = { { Type = 'button', Name = 'ONE', Normal = { 0, 0, 50, 50 } } }\n"
                       "Second = { { Type = 'button', Name = 'TWO', Normal = { 0, 0, 50, 50 } } }\n");
    h.gui->CreateContainer("two.gui", "First", h.gui.get());
    h.gui->CreateContainer("two.gui", "Second", h.gui.get());
    h.gui->Update();
    EXPECT_EQ(::Step(h, 20, 20, true), "");
    // The container created first wins the click.
    EXPECT_EQ(::Step(h, 20, 20, false), "ONE");
    // Step has removed one message by now, so an empty queue means no second click was waiting
    // behind ONE. The log counts confirm that TWO was not queued at all.
    EXPECT_EQ(h.gui->mMessages.size(), 0u);
    EXPECT_EQ(h.CountLogged("SetMessages ONE"), 1);
    EXPECT_EQ(h.CountLogged("SetMessages TWO"), 0);
}

TEST(GuiManager, AddContainerTakesAGameBuiltContainer)
{
    Harness h;
    // Built in code with no .gui file and handed over to the manager; the test does not delete it.
    auto* built = new GuiContainer();
    built->mName = "Built";
    h.gui->AddContainer(built, h.gui.get());
    EXPECT_EQ(h.gui->GetElement("BUILT"), built);
    EXPECT_EQ(built->mType, "main");
    // The alpha can be read and changed on a container that was given no image. It starts opaque,
    // and 0.25 is exact in a float, so the plain comparison holds.
    EXPECT_EQ(built->GetAlpha(), 1);
    built->SetAlpha(0.25f);
    EXPECT_EQ(built->GetAlpha(), 0.25f);
}

TEST(GuiManager, AContainerInsideAContainerIsRefused)
{
    Harness h;
    Panel panel(h);
    ASSERT_NE(panel.container, nullptr);
    // Taken before both attempts, to show at the end that neither refusal left a child behind.
    const std::size_t before = panel.container->mChildren.size();
    EXPECT_ASSERT_MESSAGE(h.gui->CreateContainer("panel.gui", "Panel", panel.container),
        "Panel: a container inside container Panel is refused (GuiManager::CreateContainer)");
    // A refused container stays with its caller, so the test keeps it in a unique_ptr and passes
    // the bare pointer.
    auto built = std::make_unique<GuiContainer>();
    built->mName = "Inner";
    EXPECT_ASSERT_MESSAGE(h.gui->AddContainer(built.get(), panel.container),
        "Inner: a container inside container Panel is refused (GuiManager::AddContainer)");
    EXPECT_EQ(panel.container->mChildren.size(), before);
    EXPECT_EQ(h.gui->GetElement("Inner"), nullptr);
}

TEST(GuiContainer, AnchorAlignment)
{
    Harness h;
    h.WriteImage("back.tga", 256, 128);
    h.Write("align.gui", "Box = { Image = 'back.tga', HAlign = 'center', VAlign = 'bottom', Pos = { 512, 700 },\n"
                         "  SrcRect = { 0, 0, 200, 100 } }\n"
                         "Right = { Image = 'back.tga', HAlign = 'right', VAlign = 'center', Pos = { 512, 700 },\n"
                         "  SrcRect = { 0, 0, 200, 100 } }\n"
                         "Framed = { Image = 'back.tga', HAlign = 'center', VAlign = 'center', Pos = { 512, 384 },\n"
                         "  SrcRect = { 0, 0, 64, 64 }, WinEx = { WinSize = { 480, 320 }, AngleScrSize = { 16, 16 } } }\n"
                         "NoImage = { HAlign = 'center', Pos = { 512, 700 }, SrcRect = { 0, 0, 200, 100 } }\n");
    // Pos is the anchor and the alignment shifts the box from it. Box, 200 x 100: 512 - 200 / 2 =
    // 412 and 700 - 100 = 600. Right: 512 - 200 = 312 and 700 - 100 / 2 = 650. Framed is measured
    // by WinSize, not SrcRect: 512 - 480 / 2 = 272 and 384 - 320 / 2 = 224. NoImage stays on its
    // anchor.
    struct Case {
        const char* table;
        Vector2 position;
    } cases[] = {
        { "Box", Vector2(412, 600) },
        { "Right", Vector2(312, 650) },
        { "Framed", Vector2(272, 224) },
        { "NoImage", Vector2(512, 700) },
    };
    for (const Case& c : cases) {
        GuiContainer* box = h.gui->CreateContainer("align.gui", c.table, h.gui.get());
        // Checked with no Update in between: the container's own position is settled at creation.
        EXPECT_EQ(box->mAbsPos, c.position) << c.table;
        Vector2 anchor;
        // Undoes the shift and gives back the Pos of the file. For Box, (412, 600) turns into
        // (512, 700) again.
        box->GetAlignedPos(anchor);
        // Wrapping one side in std::string compares the characters; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(anchor, c.table == std::string("Framed") ? Vector2(512, 384) : Vector2(512, 700)) << c.table;
    }
}

TEST(GuiContainer, StretchableFrameTiles)
{
    Harness h;
    h.WriteImage("frame.tga", 64, 64);
    h.Write("frame.gui", "Win = { Image = 'frame.tga', Pos = { 100, 50 }, SrcRect = { 0, 0, 64, 64 },\n"
                         "  WinEx = { WinSize = { 250, 120 }, AngleScrSize = { 16, 16 } } }\n"
                         "Flat = { Image = 'frame.tga', Pos = { 100, 50 }, SrcRect = { 0, 0, 64, 64 },\n"
                         "  WinEx = { WinSize = { 250, 120 }, AngleScrSize = { 32, 32 } } }\n");
    GuiContainer* win = h.gui->CreateContainer("frame.gui", "Win", h.gui.get());
    // Corners of 16 cut the 64 x 64 sheet at 16 and 48, which leaves 32 x 32 for a centre tile.
    EXPECT_EQ(win->mWinEx.rects[WINEX_CENTRE], Rect(16, 16, 48, 48));
    EXPECT_EQ(win->mWinEx.rects[WINEX_TOP_RIGHT], Rect(48, 0, 64, 16));
    h.Begin();
    win->Draw();
    h.End();
    const auto boxes = h.Boxes();
    // 4 corners, 7 + 7 edge tiles across, 3 + 3 down, 7 x 3 of the 8 x 4 centre tiles tried.
    EXPECT_EQ(boxes.size(), 45u);
    float right = 0, bottom = 0;
    int lastColumn = 0, lastRow = 0;
    for (const auto& b : boxes) {
        right = std::max(right, b.x + b.w);
        bottom = std::max(bottom, b.y + b.h);
        // The seventh column starts at 308 and is cut to 26, ending at 334 where the right corners
        // begin. Uncut, it would run under them.
        if (b.x == 100 + 16 + 6 * 32) {
            EXPECT_EQ(b.w, 26);
            ++lastColumn;
        }
        // The third row starts at 130 and is cut to 24, ending at 154 where the bottom corners
        // begin.
        if (b.y == 50 + 16 + 2 * 32) {
            EXPECT_EQ(b.h, 24);
            ++lastRow;
        }
    }
    EXPECT_EQ(lastColumn, 1 + 1 + 3); // top, bottom, centre column
    EXPECT_EQ(lastRow, 1 + 1 + 7);    // left, right, centre row
    // The frame ends exactly at position plus WinSize: 100 + 250 across and 50 + 120 down.
    EXPECT_EQ(right, 350);
    EXPECT_EQ(bottom, 170);

    // Corners that eat the whole sheet leave edge tiles of no size: corners only.
    GuiContainer* flat = h.gui->CreateContainer("frame.gui", "Flat", h.gui.get());
    h.Begin();
    flat->Draw();
    h.End();
    // Corners of 32 meet in the middle of the 64 sheet, so the tile between them is 0 wide. Tiling
    // with it must neither draw nor loop without end.
    EXPECT_EQ(h.Boxes().size(), 4u);
}

TEST(GuiContainer, HugeFramesAreDrawnWithCappedTileCounts)
{
    // Tiles of 32 x 32 (a 64 x 64 source with 16 x 16 corners). Each edge is held to 4096
    // tiles and the centre, columns x rows, to 65536: a frame of 1e9 x 1e9 once drew 16.7
    // million tiles a frame.
    const struct {
        const char* size;
        const char* logged; // empty: nothing clamped
        // Upper bound counting every tile tried. Fewer may be drawn, because tiles without size
        // are dropped.
        std::size_t most;
        // Lower bound, so that a clamp cannot pass by drawing next to nothing.
        std::size_t least;
    } cases[] = {
        { "1e9, 48", "Win.WinSize tiles clamped to 8192", 4 + 4096 * 2 + 2 * 2 + 4096 * 2, 4096 },
        { "1e9, 1e9", "Win.WinSize tiles clamped to 65536", 4 + 4096 * 4 + 65536, 65536 },
        { "48, 3e38", "Win.WinSize tiles clamped to 8192", 4 + 2 * 2 + 4096 * 2 + 2 * 4096, 4096 },
        // 301 x 301 tiles: the centre keeps 217 of its rows.
        { "9600, 9600", "Win.WinSize tiles clamped to 65317", 4 + 301 * 4 + 65317, 65000 },
        { "2000, 2000", "", 4 + 63 * 4 + 63 * 63, 60 * 60 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A new harness for each case gives it an empty log; otherwise a message from an earlier
        // case could satisfy or spoil the check.
        Harness h;
        h.WriteImage("frame.tga", 64, 64);
        h.Write("huge.gui", std::string("Win = { Image = 'frame.tga', SrcRect = { 0, 0, 64, 64 },\n"
                                        "  WinEx = { WinSize = { ") + c.size + " }, AngleScrSize = { 16, 16 } } }\n");
        GuiContainer* win = h.gui->CreateContainer("huge.gui", "Win", h.gui.get());
        // The clamp is reported while the container is being created, before anything is drawn.
        if (c.logged[0] != '\0')
            EXPECT_TRUE(h.Logged(std::string("huge.gui: ") + c.logged));
        else
            EXPECT_FALSE(h.Logged("clamped"));
        h.Begin();
        win->Draw();
        h.End();
        EXPECT_LE(h.Boxes().size(), c.most);
        EXPECT_GE(h.Boxes().size(), c.least);
    }
}

TEST(GuiContainer, ColourAndAlphaReachTheBackgroundAndChildren)
{
    Harness h;
    h.WriteImage("back.tga", 64, 64);
    h.Write("c.gui", "W = { Image = 'back.tga', SrcRect = { 0, 0, 64, 64 },\n"
                     "  { Type = 'button', Name = 'B', Image = 'back.tga', Normal = { 0, 0, 10, 10 } } }\n");
    GuiContainer* w = h.gui->CreateContainer("c.gui", "W", h.gui.get());
    // The image belongs to the button class, so the cast is needed; it is valid because the table
    // says Type = 'button'.
    auto* b = static_cast<GuiButton*>(w->GetElement("B"));
    w->SetColour(Colour(1, 0, 0, 1));
    EXPECT_EQ(w->mBackground->mColour, Colour(1, 0, 0, 1));
    EXPECT_EQ(b->mImage->mColour, Colour(1, 0, 0, 1));
    w->SetAlpha(0.5f);
    // SetAlpha replaces the fourth component alone: the red set before is still there, on the
    // background and on the child.
    EXPECT_EQ(w->mBackground->mColour, Colour(1, 0, 0, 0.5f));
    EXPECT_EQ(b->mImage->mColour, Colour(1, 0, 0, 0.5f));
    EXPECT_EQ(w->GetAlpha(), 0.5f);
}

TEST(GuiContainer, BadFilesAreReported)
{
    Harness h;
    // Names that differ only in case count as duplicates, because lookup could not tell them
    // apart.
    h.Write("bad.gui", "Dup = { { Type = 'button', Name = 'ok' }, { Type = 'button', Name = 'OK' } }\n"
                       "NoName = { { Type = 'button' } }\n"
                       "NotTable = 3\n");
    EXPECT_ASSERT_MESSAGE(h.gui->CreateContainer("missing.gui", "W", h.gui.get()), "File not load: missing.gui");
    EXPECT_ASSERT_MESSAGE(h.gui->CreateContainer("bad.gui", "Absent", h.gui.get()),
                          "Absent not found: bad.gui (GuiManager::CreateContainer)");
    // A global that exists but is a number gets the same message as one that is absent.
    EXPECT_ASSERT_MESSAGE(h.gui->CreateContainer("bad.gui", "NotTable", h.gui.get()),
                          "NotTable not found: bad.gui (GuiManager::CreateContainer)");
    EXPECT_ASSERT_MESSAGE(h.gui->CreateContainer("bad.gui", "Dup", h.gui.get()),
                          "Gui Element with the name ok already exists. (GuiContainer::AddGuiElement)");
    EXPECT_ASSERT_MESSAGE(h.gui->CreateContainer("bad.gui", "NoName", h.gui.get()),
                          "Teg 'Name' not found. (GuiButton::GuiButton)");
    // Two top-level containers of one name.
    h.Write("w.gui", "W = {}\n");
    h.gui->CreateContainer("w.gui", "W", h.gui.get());
    EXPECT_ASSERT_MESSAGE(h.gui->CreateContainer("w.gui", "W", h.gui.get()),
                          "Gui Element with the name w already exists. (GuiContainer::AddGuiElement)");
    // One child, the first W. The second W was refused, and the failed attempts above left nothing
    // attached to the manager.
    EXPECT_EQ(h.gui->mChildren.size(), 1u);
}

TEST(GuiManager, AccessorBeforeCreationNamesTheClass)
{
    // No Harness here on purpose: it would create the manager, and the accessor would then
    // succeed.
    EXPECT_ASSERT_MESSAGE(GuiManager::getSingleton(), "GuiManager::mSingleton==NULL");
}

namespace {

// The application with the GUI manager it makes itself; the game's update records what it
// sees at the front of the click queue.
class ClickApp : public Application {
public:
    // The log outlives these members.
    ~ClickApp() override
    {
        // Members of this class are destroyed before the base class, which may still log while
        // shutting down. Detaching the window keeps it from writing into a dead list. The manager
        // may be null if the application did not get far enough to make it.
        if (mLogManager)
            mLogManager->mLogWindow = nullptr;
    }
    bool Init() override
    {
        // Lines are collected from here on; what was logged before Init is not in the list.
        mLogManager->mLogWindow = &lines;
        FileSysManager::getSingleton().AddPath((std::filesystem::current_path() / "gui-app-click").string());
        GuiManager& gui = GuiManager::getSingleton();
        gui.CreateContainer("click_panel.gui", "Panel", &gui);
        return true;
    }
    bool Update() override
    {
        // Looks at the front of the queue without removing it. Taking the click away after the
        // frame is left to the application, which is what the test checks.
        GuiElement* clicked = GuiManager::getSingleton().GetMessage();
        seen.push_back(clicked ? clicked->mName : "-");
        // The click sound's voices sounding now, as the previous frame left them.
        int sounding = 0;
        // The sound may be absent, and a channel may have no buffer, so both are checked before
        // use.
        if (Sound* click = SoundManager::getSingleton().Get("click_button"))
            for (int i = 0; i < click->GetChannelCount(); ++i)
                if (click->GetBuffer(i) && click->GetBuffer(i)->IsPlaying())
                    ++sounding;
        voices.push_back(sounding);
        return true;
    }
    GuiManager* Gui() const { return mGuiManager; }
    LogDialog lines;
    // One entry for each frame, in step with voices: equal indices mean the same frame.
    std::vector<std::string> seen;
    std::vector<int> voices;
};

} // namespace

TEST(GuiApplication, AClickIsSeenInExactlyOneFrame)
{
    headless::Options options;
    options.frames = 7;
    headless::Backend backend(options);
    using Kind = headless::ScriptEvent::Kind;
    // Script frames count from 1 and the recorded lists from 0. The release in frame 5 is
    // therefore expected at index 4 of seen.
    backend.SetScript({
        { .frame = 1, .kind = Kind::Move, .a = 20, .b = 20 },
        { .frame = 3, .kind = Kind::Press, .a = platform::MouseLeft },
        { .frame = 5, .kind = Kind::Release, .a = platform::MouseLeft },
    });
    backend.Install();
    const std::string folder = "gui-app-click";
    // Clears what an earlier run may have left, so the panel read is the one written below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // A sounds its click.
        std::string panel = kPanel;
        const std::string a = "Name = 'A',";
        // Puts the sound key into A's table right after its name, leaving the other buttons
        // silent.
        panel.replace(panel.find(a), a.size(), a + " SoundPressed = 'click_button',");
        // The stream closes at the end of this block, which flushes the file before the
        // application opens it.
        std::ofstream out(folder + "/click_panel.gui");
        out << panel;
    }
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    ASSERT_NE(source, nullptr);
    if (build == nullptr)
        build = "..";
    {
        // The inner scope destroys the application while the backend is still installed.
        ClickApp app;
        // The sound lists load while Run starts, before Init.
        FileSysManager::getSingleton().AddPath(std::string(source) + "/media");
        FileSysManager::getSingleton().AddPath(std::string(build) + "/media");
        EXPECT_EQ(app.Run("Brindlewick", true), 0);
        // The click shows in the frame of the release and in no other: it is neither delayed nor
        // repeated.
        EXPECT_EQ(app.seen, (std::vector<std::string> { "-", "-", "-", "-", "A", "-", "-" }));
        // The click starts one voice in its own frame (after the game's update); holding
        // started none.
        EXPECT_EQ(app.voices, (std::vector<int> { 0, 0, 0, 0, 0, 1, 1 }));
        EXPECT_EQ(std::count(app.lines.lines.begin(), app.lines.lines.end(), "SetMessages A"), 1);
        ASSERT_NE(app.Gui(), nullptr);
        EXPECT_TRUE(app.Gui()->mMessages.empty());
    }
    backend.Uninstall();
}
