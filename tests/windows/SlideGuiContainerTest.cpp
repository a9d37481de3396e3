// The sliding panel: its path in and out, its fade, its backdrop and its sounds.
#include "gui/GuiHarness.h"

#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiButton.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"

#include <cmath>
#include <cstdlib>

using guitest::Harness;
using Ravelin::Vector2;

namespace {

// Three tables over the same 200 x 100 cut of the image. Panel has a plain Pos and two buttons to
// check children by, Centred uses its Pos as the anchor of an alignment, and NoPos leaves Pos out
// altogether.
const char* const kPanel =
    "Panel = {\n"
    "  Image = 'panel.tga', SrcRect = { 0, 0, 200, 100 }, Pos = { 300, 200 },\n"
    "  { Type = 'button', Name = 'A', Image = 'panel.tga', Pos = { 10, 10 }, Normal = { 0, 0, 40, 20 } },\n"
    "  { Type = 'button', Name = 'B', Image = 'panel.tga', Pos = { 60, 10 }, Normal = { 0, 0, 40, 20 } },\n"
    "}\n"
    "Centred = { Image = 'panel.tga', SrcRect = { 0, 0, 200, 100 }, Pos = { 512, 384 }, HAlign = 'center', VAlign = 'center' }\n"
    "NoPos = { Image = 'panel.tga', SrcRect = { 0, 0, 200, 100 } }\n";

// Puts one container into a harness. The harness has to outlive it, because the slide pointer is
// only borrowed once AddContainer has run.
struct Panel {
    explicit Panel(Harness& h, const char* table = "Panel")
    {
        // Both files must be written before the constructor below, which reads the table at once.
        // The 256 x 128 image is large enough for the 200 x 100 SrcRect.
        h.WriteImage("panel.tga", 256, 128);
        h.Write("panel.gui", kPanel);
        slide = new SlideGuiContainer(table, "panel.gui");
        h.gui->AddContainer(slide, h.gui.get());
    }
    SlideGuiContainer* slide = nullptr; // owned by the GUI manager
};

// The slide's end points lie half a panel away from home: start is (300 - 100, 200 - 50) and end
// is (300 + 100, 200 - 50). The panel therefore comes in from one side and leaves on the other,
// 111.8 px each way.
const Vector2 kHome(300, 200);
const Vector2 kStart(200, 150);
const Vector2 kEnd(400, 150);

float Distance(const Vector2& a, const Vector2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Steps of 1/60 s until `done` holds, at most `limit`; the number taken, or -1.
template <class Done>
int StepsUntil(SlideGuiContainer* slide, Done done, int limit = 600)
{
    // The step is taken before the condition is tested, so at least one step runs even if the
    // condition already holds, and the result counts from 1.
    for (int i = 1; i <= limit; ++i) {
        slide->UpdateSlide(1.0f / 60.0f);
        if (done())
            return i;
    }
    // A negative result fails the callers' checks, also where it is added to 12 first: 11 is still
    // below the 24 expected.
    return -1;
}

} // namespace

TEST(SlideGuiContainer, ConstructionKeepsHomeStartAndEndAroundThePos)
{
    Harness h;
    Panel p(h);
    SlideGuiContainer* s = p.slide;
    EXPECT_EQ(s->mHomePos, kHome);
    EXPECT_EQ(s->mStartPos, kStart);
    EXPECT_EQ(s->mEndPos, kEnd);
    // Showing is the state even before the first Show; the zero opacity is what tells a panel that
    // has not been shown yet.
    EXPECT_EQ(s->GetState(), SlideGuiContainer::STATE_SHOWING);
    EXPECT_EQ(s->GetOpacity(), 0.0f);
    // In pixels a second: a step of 1/60 s moves 10 px. The fade rate below is opacity a second,
    // so 0 to 1 takes 1 / 2.5 = 0.4 s.
    EXPECT_EQ(s->mSpeed, 600.0f);
    EXPECT_EQ(s->mFadeRate, 2.5f);
    ASSERT_NE(s->mBackdrop, nullptr);
    EXPECT_EQ(s->mBackdrop->mColour, Ravelin::Colour(0, 0, 0, 0.4f));
    EXPECT_NE(s->GetElement("A"), nullptr) << "built as any container from its table";
}

TEST(SlideGuiContainer, HomeIsTheAnchorOfAnAlignedPanelAndZeroWithoutPos)
{
    Harness h;
    Panel centred(h, "Centred");
    EXPECT_EQ(centred.slide->mHomePos, Vector2(512, 384));
    centred.slide->Show();
    // One second covers up to 600 px and the way is 111.8 px, so a single step ends at home.
    centred.slide->UpdateSlide(1.0f);
    // Home stays the anchor (512, 384), while the absolute position is the top-left corner: 512 -
    // 100 and 384 - 50.
    EXPECT_EQ(centred.slide->mAbsPos, Vector2(412, 334)) << "the alignment still applies at home";

    Panel bare(h, "NoPos");
    EXPECT_EQ(bare.slide->mHomePos, Vector2(0, 0));
    // Half the panel's size is taken off a home of zero, and the negative result is kept, not
    // clamped to the screen.
    EXPECT_EQ(bare.slide->mStartPos, Vector2(-100, -50));
}

TEST(SlideGuiContainer, AMissingTableOrFileIsReported)
{
    Harness h;
    // No Panel here: the file is written alone, so the first check fails on the table's name and
    // the second on the file's.
    h.Write("panel.gui", kPanel);
    EXPECT_ASSERT_MESSAGE(SlideGuiContainer("Nowhere", "panel.gui"),
        "Nowhere not found: panel.gui (GuiManager::CreateContainer)");
    // Declared ahead of the constructor call, whose failed assertion is expected as a thrown
    // AssertionRaised. Only the type is checked, not the text.
    testsupport::AssertCatcher catcher;
    EXPECT_THROW(SlideGuiContainer("Panel", "absent.gui"), testsupport::AssertionRaised);
}

TEST(SlideGuiContainer, SlidesInAndSnapsHome)
{
    // Each case gives more time than the slide needs. With two half seconds the first step already
    // offers 300 px and 1.25 of opacity, so the second one checks that a panel at rest stays
    // there.
    struct Case {
        const char* name;
        float dt;
        int steps;
    };
    // A large step overshoots and lands exactly home with the opacity clamped.
    const Case cases[] = { { "one second", 1.0f, 1 }, { "ten seconds", 10.0f, 1 }, { "two half seconds", 0.5f, 2 } };
    for (const Case& c : cases) {
        Harness h;
        Panel p(h);
        SlideGuiContainer* s = p.slide;
        s->Show();
        // Show itself puts the panel at the start, absolute position included, before any
        // UpdateSlide.
        EXPECT_EQ(s->GetSlidePosition(), kStart) << c.name;
        EXPECT_EQ(s->mAbsPos, kStart) << c.name;
        EXPECT_EQ(s->GetOpacity(), 0.0f) << c.name;
        for (int i = 0; i < c.steps; ++i)
            s->UpdateSlide(c.dt);
        EXPECT_EQ(s->GetSlidePosition(), kHome) << c.name;
        EXPECT_EQ(s->mAbsPos, kHome) << c.name;
        EXPECT_EQ(s->GetOpacity(), 1.0f) << c.name;
        EXPECT_EQ(s->GetAlpha(), 1.0f) << c.name;
        EXPECT_EQ(s->GetState(), SlideGuiContainer::STATE_SHOWING) << c.name << ": at rest the state stays 0";
    }
}

// Movement and fade run side by side but end apart. Eleven steps cover 110 px, so the twelfth
// reaches home, while the opacity gains about 0.042 a step and needs twice as many.
TEST(SlideGuiContainer, FrameStepsReachHomeBeforeTheFadeEnds)
{
    Harness h;
    Panel p(h);
    SlideGuiContainer* s = p.slide;
    s->Show();
    // 111.8 px at 10 px a step.
    EXPECT_EQ(StepsUntil(s, [&] { return s->GetSlidePosition() == kHome; }), 12);
    // The rest of the fade: 0.4 s in all, 24 steps, give or take the rounding of one step.
    const int fadeSteps = 12 + StepsUntil(s, [&] { return s->GetOpacity() == 1.0f; });
    // The second count carries on from the same slide, hence the 12 added to it. A sum of 24
    // rounded fractions may stay just under 1, which costs a 25th step.
    EXPECT_GE(fadeSteps, 24);
    EXPECT_LE(fadeSteps, 25);
    EXPECT_EQ(s->GetSlidePosition(), kHome) << "and it stays there";
    EXPECT_EQ(s->GetAlpha(), 1.0f);
}

TEST(SlideGuiContainer, AStepOfExactlyTheDistanceLandsAndStays)
{
    Harness h;
    Panel p(h);
    SlideGuiContainer* s = p.slide;
    s->Show();
    // About 0.186 s: the step's length equals the distance left, the border between moving on and
    // snapping.
    const float dt = Distance(kStart, kHome) / 600.0f;
    s->UpdateSlide(dt);
    EXPECT_EQ(s->GetSlidePosition(), kHome);
    // Further steps start at the target itself, where no direction is left to move in; the panel
    // must not drift off.
    for (int i = 0; i < 5; ++i) {
        s->UpdateSlide(1.0f / 60.0f);
        EXPECT_EQ(s->GetSlidePosition(), kHome) << "step " << i;
    }
    // Level in one coordinate only: the old strict test never snapped this one.
    s->mStartPos = Vector2(kHome.x - 30, kHome.y);
    // Show goes back to whatever mStartPos holds now, so the changed start takes effect here.
    s->Show();
    // 0.05 s at 600 px a second is 30 px, again exactly the distance, this time with y equal all
    // the way.
    s->UpdateSlide(0.05f);
    EXPECT_EQ(s->GetSlidePosition(), kHome);
    s->UpdateSlide(0.05f);
    EXPECT_EQ(s->GetSlidePosition(), kHome);
}

TEST(SlideGuiContainer, AZeroStepChangesNothing)
{
    Harness h;
    Panel p(h);
    SlideGuiContainer* s = p.slide;
    s->Show();
    s->UpdateSlide(0.0f);
    EXPECT_EQ(s->GetSlidePosition(), kStart);
    EXPECT_EQ(s->GetOpacity(), 0.0f);
    // An opacity of 0 disables the panel only while hiding; a panel just shown has the same
    // opacity and must stay enabled.
    EXPECT_FALSE(s->mDisabled);
    s->UpdateSlide(1.0f);
    s->Hide();
    s->UpdateSlide(0.0f);
    // Hide by itself neither moves nor fades the panel. It only turns the direction round, and the
    // next step with time in it does the rest.
    EXPECT_EQ(s->GetSlidePosition(), kHome);
    EXPECT_EQ(s->GetOpacity(), 1.0f);
    EXPECT_FALSE(s->mDisabled);
}

TEST(SlideGuiContainer, HidingFadesOutInAFifthOfASecondThenDisables)
{
    Harness h;
    Panel p(h);
    SlideGuiContainer* s = p.slide;
    s->Show();
    s->UpdateSlide(1.0f);
    s->Hide();
    EXPECT_EQ(s->GetState(), SlideGuiContainer::STATE_HIDING);
    const int steps = StepsUntil(s, [&] { return s->mDisabled; });
    // Fading out takes 0.2 s, half the time of fading in: 12 steps of 1/60 s, or 13 when rounding
    // leaves a trace of opacity.
    EXPECT_GE(steps, 12);
    EXPECT_LE(steps, 13);
    EXPECT_EQ(s->GetOpacity(), 0.0f);
    EXPECT_EQ(s->GetAlpha(), 0.0f);
    // Being disabled does not reset the state, so a panel that has gone still reports hiding until
    // it is shown again.
    EXPECT_EQ(s->GetState(), SlideGuiContainer::STATE_HIDING);

    // A huge step from rest: disabled at once and at the end position.
    s->Show();
    s->UpdateSlide(1.0f);
    s->Hide();
    // Five seconds would carry it 3000 px; the position is held at the end and the opacity at 0.
    s->UpdateSlide(5.0f);
    EXPECT_TRUE(s->mDisabled);
    EXPECT_EQ(s->GetOpacity(), 0.0f);
    EXPECT_EQ(s->GetSlidePosition(), kEnd);
}

TEST(SlideGuiContainer, ShowDuringAHideRestartsAndForgetsTheChildrensMouse)
{
    Harness h;
    Panel p(h);
    SlideGuiContainer* s = p.slide;
    s->Show();
    s->UpdateSlide(1.0f);
    s->Hide();
    // A quarter of the 0.2 s fade, so the hide is still under way when Show comes.
    s->UpdateSlide(0.05f);
    Ravelin::GuiElement* a = s->GetElement("A");
    // The leftovers of a mouse are set by hand: A as if held down, B as if merely hovered, so that
    // both states have to be cleared.
    a->mPressed = true;
    a->mMouseOver = true;
    a->mState = Ravelin::GUI_STATE_PRESSED;
    Ravelin::GuiElement* b = s->GetElement("B");
    b->mState = Ravelin::GUI_STATE_HOVER;
    b->mMouseOver = true;

    // Show does not turn the running slide back from where it is; it starts over with position and
    // opacity reset.
    s->Show();
    EXPECT_EQ(s->GetState(), SlideGuiContainer::STATE_SHOWING);
    EXPECT_EQ(s->GetSlidePosition(), kStart);
    EXPECT_EQ(s->GetOpacity(), 0.0f);
    EXPECT_FALSE(s->mDisabled);
    EXPECT_TRUE(s->mVisible);
    for (Ravelin::GuiElement* child : { a, b }) {
        EXPECT_FALSE(child->mPressed) << child->mName;
        EXPECT_FALSE(child->mMouseOver) << child->mName;
        EXPECT_EQ(child->mState, Ravelin::GUI_STATE_NONE) << child->mName;
    }
    // Show updated the container once, so the children already follow the start position.
    EXPECT_EQ(a->mAbsPos, Vector2(kStart.x + 10, kStart.y + 10));
}

TEST(SlideGuiContainer, DrawPutsTheBackdropUnderThePanel)
{
    struct Case {
        float opacity;
        std::uint32_t alphaByte;
    };
    // The backdrop's own alpha of 0.4 is multiplied by the opacity: 0.4 x 255 = 102 = 0x66, and
    // half of that is 51 = 0x33.
    const Case cases[] = { { 0.0f, 0x00 }, { 1.0f, 0x66 }, { 0.5f, 0x33 } };
    for (const Case& c : cases) {
        Harness h;
        Panel p(h);
        SlideGuiContainer* s = p.slide;
        s->Show();
        s->UpdateSlide(1.0f);
        // Set after the slide has ended and with no further update, which would change it again.
        // The panel is thus at home in every case.
        s->mOpacity = c.opacity;
        h.Begin();
        s->Draw();
        h.End();
        const auto boxes = h.Boxes();
        const auto quads = h.Quads();
        // Fatal, since the boxes are indexed below. Even at opacity 0 both the backdrop and the
        // panel are drawn.
        ASSERT_GE(boxes.size(), 2u) << c.opacity;
        EXPECT_EQ(boxes[0].x, 0.0f);
        EXPECT_EQ(boxes[0].y, 0.0f);
        // The backdrop covers the whole screen and takes no part in the slide.
        EXPECT_EQ(boxes[0].w, 1024.0f);
        EXPECT_EQ(boxes[0].h, 768.0f);
        for (const auto& v : quads[0])
            EXPECT_EQ(v.colour, c.alphaByte << 24) << c.opacity << ": black";
        // Then the panel's own background at home.
        EXPECT_EQ(boxes[1].x, kHome.x);
        EXPECT_EQ(boxes[1].y, kHome.y);
        EXPECT_EQ(boxes[1].w, 200.0f);
    }
}

namespace {

// The source and build media folders, where the demo lists and generated sounds are.
bool AddMediaPaths(Harness& h)
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    // Tests run in build/test-work: the build folder is the parent when the variable does not
    // come through.
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    if (build == nullptr)
        build = "..";
    // Adds no path at all in this case, and the caller stops the test.
    if (source == nullptr)
        return false;
    h.files->AddPath(std::string(source) + "/media");
    h.files->AddPath(std::string(build) + "/media");
    return true;
}

// Counts channels, since one sound can play several times at once. A channel without a buffer is
// skipped, but the sound itself must not be null.
int Playing(Ravelin::Sound* sound)
{
    int n = 0;
    for (int i = 0; i < sound->GetChannelCount(); ++i)
        if (sound->GetBuffer(i) && sound->GetBuffer(i)->IsPlaying())
            ++n;
    return n;
}

} // namespace

TEST(SlideGuiContainer, ShowAndHidePlayTheirSounds)
{
    Harness h;
    ASSERT_TRUE(AddMediaPaths(h)) << "run through CTest to find the demo data";
    auto device = platform::NullAudioDevice::Create();
    // The panel is never handed this manager, so it has to exist before Show looks for its sound.
    Ravelin::SoundManager sounds(device.get(), false);
    sounds.LoadScript("audiolist1", "audiolist1.audio");
    Ravelin::Sound* show = sounds.Get("show_window");
    Ravelin::Sound* hide = sounds.Get("hide_window");
    ASSERT_NE(show, nullptr);
    ASSERT_NE(hide, nullptr);
    Panel p(h);
    p.slide->Show();
    EXPECT_EQ(Playing(show), 1);
    EXPECT_EQ(Playing(hide), 0);
    p.slide->UpdateSlide(1.0f);
    p.slide->Hide();
    EXPECT_EQ(Playing(hide), 1);
}

TEST(SlideGuiContainer, AMissingSoundOnlyLogs)
{
    Harness h;
    auto device = platform::NullAudioDevice::Create();
    Ravelin::SoundManager sounds(device.get(), false); // no game list: neither sound exists
    Panel p(h);
    // Drops what building the panel logged, so that the lines found below come from Show and Hide.
    h.logLines.lines.clear();
    p.slide->Show();
    EXPECT_TRUE(h.LoggedPart("File not found: show_window"));
    // The missing sound must not hold up the slide: the panel still comes home, and later fades
    // out and is disabled.
    p.slide->UpdateSlide(1.0f);
    EXPECT_EQ(p.slide->GetSlidePosition(), kHome);
    p.slide->Hide();
    EXPECT_TRUE(h.LoggedPart("File not found: hide_window"));
    p.slide->UpdateSlide(1.0f);
    EXPECT_TRUE(p.slide->mDisabled);
}
