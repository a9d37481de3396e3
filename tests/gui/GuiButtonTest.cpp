// Buttons: their keys, the look they show, the click sound and the frame of their icons.
#include "GuiHarness.h"

#include "Gui/GuiButton.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"

#include <cstdlib>
#include <memory>
#include <set>

using namespace Ravelin;
using guitest::Harness;

namespace {

// The four looks of OK are 40, 41, 42 and 43 pixels wide, so the width of the drawn image alone
// tells which look was chosen; keep them distinct. TextNormal is red and TextPressed blue for the
// same reason. PLAIN leaves out "Pressed" and "Disabled", and ICON has no "Image" and no
// "Caption", which the tests of the fallbacks rely on.
const char* const kButtons =
    "Panel = {\n"
    "  Pos = { 10, 10 },\n"
    "  { Type = 'button', Name = 'OK', Image = 'btn.tga', Pos = { 0, 0 },\n"
    "    Normal = { 0, 0, 40, 20 }, Over = { 0, 20, 41, 40 }, Pressed = { 0, 40, 42, 60 }, Disabled = { 0, 60, 43, 80 },\n"
    "    Caption = 'OK_KEY',\n"
    "    TextNormal = { Font = 'test.fnt', Caption = 'OTHER', TextArea = { 5, 2, 100, 20 }, Colour = { 1, 0, 0, 1 } },\n"
    "    TextPressed = { Font = 'test.fnt', TextArea = { 6, 3, 100, 20 }, Colour = { 0, 0, 1, 1 } },\n"
    "    SoundPressed = 'click_button', SoundHover = 'click_button' },\n"
    "  { Type = 'button', Name = 'PLAIN', Image = 'btn.tga', Pos = { 200, 0 }, Normal = { 0, 0, 40, 20 },\n"
    "    Over = { 0, 20, 41, 40 }, Caption = 'OK_KEY',\n"
    "    TextNormal = { Font = 'test.fnt', TextArea = { 0, 0, 100, 20 }, Colour = { 1, 0, 0, 1 } } },\n"
    "  { Type = 'button', Name = 'ICON', Pos = { 0, 100 }, Normal = { 0, 0, 40, 40 },\n"
    "    TextNormal = { Font = 'test.fnt' },\n"
    "    SprOver = { Image = 'btn.tga', Pos = { 1, 1 }, SrcRect = { 0, 0, 8, 8 } },\n"
    "    AniSprNormal = { Image = 'btn.tga', Pos = { 2, 3 }, SrcRect = { 0, 0, 30, 10 },\n"
    "      Animation = { FramesCols = 3, FramesRows = 1 } },\n"
    "    AniSprPressed = { Image = 'btn.tga', Pos = { 2, 3 }, SrcRect = { 0, 0, 30, 10 },\n"
    "      Animation = { FramesCols = 3, FramesRows = 1 } } },\n"
    "}\n";

// Builds the panel from the fixture text and keeps plain pointers into the harness's GUI. It frees
// nothing itself, so the harness must be made first and outlive it.
struct Buttons {
    explicit Buttons(Harness& h)
    {
        // The image, the strings and the description are all written before CreateContainer reads
        // the panel that names them.
        h.WriteImage("btn.tga", 64, 128);
        h.WriteStrings({ { "OK_KEY", "ab" }, { "OTHER", "W" }, { "NEW_KEY", "i" } });
        h.Write("buttons.gui", kButtons);
        container = h.gui->CreateContainer("buttons.gui", "Panel", h.gui.get());
        ok = static_cast<GuiButton*>(container->GetElement("OK"));
        plain = static_cast<GuiButton*>(container->GetElement("PLAIN"));
        icon = static_cast<GuiButton*>(container->GetElement("ICON"));
        // Text areas are placed by Update, not by loading alone. After this turn OK's normal area
        // { 5, 2, 100, 20 } stands at (15, 12, 110, 30), moved by the panel's 10, 10.
        h.gui->Update();
    }
    GuiContainer* container = nullptr;
    GuiButton* ok = nullptr;
    GuiButton* plain = nullptr;
    GuiButton* icon = nullptr;
};

// Runs one GUI turn with the mouse in window pixels and returns the name of the clicked element,
// or an empty string. A click takes two calls at the same place, one held and one released; the
// name comes back from the second.
std::string Step(Harness& h, float x, float y, bool held)
{
    h.Mouse(x, y, held);
    h.gui->ProcessInput();
    GuiElement* clicked = h.gui->GetMessage();
    // The name is copied before Update and RemoveMessage run, so the result does not depend on the
    // message still being there.
    const std::string name = clicked ? clicked->mName : "";
    h.gui->Update();
    h.gui->RemoveMessage();
    return name;
}

// The width of the first quad (the image) and the colours of the rest (the text).
struct Drawn {
    float imageWidth = 0;
    std::set<uint32_t> textColours;
};

// Draws the button by itself between Begin and End, so the recorded quads are its own. Colours go
// into a set: a text of several glyphs in one colour gives one entry, and a look without text
// gives an empty set.
Drawn DrawButton(Harness& h, GuiButton* button)
{
    h.Begin();
    button->Draw();
    h.End();
    Drawn d;
    const auto quads = h.Quads();
    if (quads.empty())
        return d;
    // Vertices 0 and 1 are the bottom-left and bottom-right corners.
    d.imageWidth = quads[0][1].x - quads[0][0].x;
    for (size_t i = 1; i < quads.size(); ++i)
        d.textColours.insert(quads[i][0].colour);
    return d;
}

} // namespace

TEST(GuiButton, KeysAndDefaults)
{
    Harness h;
    Buttons b(h);
    ASSERT_NE(b.ok, nullptr);
    // The hit rectangle has the size of "Normal", and the local position is relative to the panel,
    // so the panel's 10, 10 shows in neither.
    EXPECT_EQ(b.ok->mHitRect, Rect(0, 0, 40, 20));
    EXPECT_EQ(b.ok->mLocalPos, Vector2(0, 0));
    EXPECT_TRUE(b.ok->mHasText);
    // The button's caption holds over the state table's own.
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_NORMAL].text.mCaption, "OK_KEY");
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_NORMAL].relativeArea, Rect(5, 2, 100, 20));
    // OK has no "TextOver" table, and a missing font marks that state as having no text.
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_OVER].text.mFont, nullptr);
    // Without "Disabled" the disabled look is the normal rectangle.
    EXPECT_EQ(b.plain->mRects[GuiButton::LOOK_DISABLED], Rect(0, 0, 40, 20));
    // State texts are read only with "Caption".
    EXPECT_FALSE(b.icon->mHasText);
    EXPECT_EQ(b.icon->mTexts[GuiButton::LOOK_NORMAL].text.mFont, nullptr);
    EXPECT_EQ(b.icon->mSprites[GuiButton::LOOK_OVER].offset, Vector2(1, 1));
    EXPECT_EQ(b.icon->mAnimated[GuiButton::LOOK_NORMAL].offset, Vector2(2, 3));
    EXPECT_EQ(b.icon->mAnimated[GuiButton::LOOK_OVER].sprite, nullptr);
    // No sound manager here: the button works silently.
    EXPECT_EQ(b.ok->mSoundPressed, nullptr);
}

// The state fields are set by hand instead of through the mouse, so each row reaches Draw exactly
// as written. Disabled outranks pressed and over, and the pressed look needs the pointer on the
// button as well as the pressed state.
TEST(GuiButton, LookTable)
{
    Harness h;
    Buttons b(h);
    // Vertex colours are packed as alpha, red, green, blue from the high byte down, so Colour(1,
    // 0, 0, 1) becomes 0xFFFF0000.
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
    struct Case {
        const char* what;
        GuiButton* button;
        bool disabled, over;
        int32_t state;
        float imageWidth;
        std::set<uint32_t> text;
    } cases[] = {
        { "normal", b.ok, false, false, GUI_STATE_OUTSIDE, 40, { red } },
        { "over, without an over text", b.ok, false, true, GUI_STATE_HOVER, 41, {} },
        { "pressed", b.ok, false, true, GUI_STATE_PRESSED, 42, { blue } },
        { "held press that left the button", b.ok, false, false, GUI_STATE_PRESSED, 40, { red } },
        { "disabled without a disabled text", b.ok, true, true, GUI_STATE_PRESSED, 43, { red } },
        { "disabled without a disabled rectangle", b.plain, true, false, GUI_STATE_NONE, 40, { red } },
    };
    for (const Case& c : cases) {
        GuiButton* button = c.button;
        button->mDisabled = c.disabled;
        button->mMouseOver = c.over;
        button->mState = c.state;
        const Drawn d = DrawButton(h, button);
        EXPECT_EQ(d.imageWidth, c.imageWidth) << c.what;
        EXPECT_EQ(d.textColours, c.text) << c.what;
        button->mDisabled = false;
    }
    // Texts are laid out in their areas moved by the button's position.
    h.Begin();
    // The table left OK in the pressed state; with the pointer off it, that still gives the normal
    // look and so the normal text area.
    b.ok->mMouseOver = false;
    b.ok->Draw();
    h.End();
    ASSERT_GE(h.Boxes().size(), 2u);
    // Box 0 is the image, so box 1 is the first glyph: the panel's 10 plus the 5 and 2 of the text
    // area.
    EXPECT_EQ(h.Boxes()[1].x, 10 + 5);
    EXPECT_EQ(h.Boxes()[1].y, 10 + 2);
    // Invisible: nothing.
    b.ok->mVisible = false;
    // With no quads recorded, DrawButton returns its default width of 0.
    EXPECT_EQ(DrawButton(h, b.ok).imageWidth, 0);
}

TEST(GuiButton, DisabledButtonTakesNoClicks)
{
    Harness h;
    Buttons b(h);
    b.plain->mDisabled = true;
    // PLAIN covers x 210 to 250 and y 10 to 30 in the window. The same point is clicked again once
    // the button is enabled, which shows that the first two empty answers come from the disabled
    // flag and not from a miss.
    EXPECT_EQ(Step(h, 220, 20, true), "");
    EXPECT_EQ(Step(h, 220, 20, false), "");
    b.plain->mDisabled = false;
    EXPECT_EQ(Step(h, 220, 20, true), "");
    EXPECT_EQ(Step(h, 220, 20, false), "PLAIN");
}

TEST(GuiButton, PressedSoundPlaysOncePerClickNeverWhileHeld)
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    // Tests run in build/test-work: the build folder is the parent when the variable does
    // not come through.
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    if (build == nullptr)
        build = "..";
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(std::filesystem::exists(std::string(build) + "/media/click_button.ogg"))
        << "the demo sounds are made by the demo-data target";
    Harness h;
    h.files->AddPath(std::string(source) + "/media");
    h.files->AddPath(std::string(build) + "/media");
    auto device = platform::NullAudioDevice::Create();
    // The sound manager has to exist before the buttons are loaded, because a button looks its
    // sounds up while loading and keeps a null pointer otherwise.
    auto sounds = std::make_unique<SoundManager>(device.get(), false);
    Buttons b(h);
    Sound* click = sounds->Get("click_button");
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(b.ok->mSoundPressed, click);
    // Counts the channels sounding at this moment, not the starts so far. It serves as a click
    // count only while earlier voices are still playing, as the step from 1 to 2 below needs.
    auto playing = [&] {
        int n = 0;
        for (int i = 0; i < click->GetChannelCount(); ++i)
            if (click->GetBuffer(i) && click->GetBuffer(i)->IsPlaying())
                ++n;
        return n;
    };
    // Hovering plays nothing (the hover sound never plays), nor does holding.
    Step(h, 20, 20, false);
    // Three held turns in a row would expose a sound started by the press or repeated while it
    // lasts; the release that follows is what starts it.
    for (int i = 0; i < 3; ++i)
        Step(h, 20, 20, true);
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(Step(h, 20, 20, false), "OK");
    EXPECT_EQ(playing(), 1);
    Step(h, 20, 20, false);
    Step(h, 20, 20, false);
    EXPECT_EQ(playing(), 1);
    Step(h, 20, 20, true);
    Step(h, 20, 20, false);
    EXPECT_EQ(playing(), 2);
    // A click of another button leaves this sound alone.
    Step(h, 220, 20, true);
    EXPECT_EQ(Step(h, 220, 20, false), "PLAIN");
    EXPECT_EQ(playing(), 2);
    b.container->SetDisabled(true);
    // The harness was declared before the manager, so its buttons outlive the sounds. Their
    // borrowed pointers are cleared here so that none is left pointing into the destroyed manager.
    sounds.reset();
    b.ok->mSoundPressed = nullptr;
    b.ok->mSoundHover = nullptr;
}

TEST(GuiButton, UnknownSoundOrNoAudioDeviceLeavesASilentWorkingButton)
{
    auto device = platform::NullAudioDevice::Create();
    // The first pass has a device but asks for a sound that does not exist; the second has a
    // manager without a device. Both must end with a null sound and a button that still clicks.
    for (platform::AudioDevice* audio : { static_cast<platform::AudioDevice*>(device.get()),
             static_cast<platform::AudioDevice*>(nullptr) }) {
        SCOPED_TRACE(audio ? "unknown sound" : "no audio device");
        Harness h;
        auto sounds = std::make_unique<SoundManager>(audio, false);
        h.WriteImage("btn.tga", 64, 128);
        h.Write("mute.gui", "Panel = { { Type = 'button', Name = 'MUTE', Image = 'btn.tga',\n"
                            "  Normal = { 0, 0, 40, 20 }, SoundPressed = 'nosuch' } }\n");
        GuiContainer* panel = h.gui->CreateContainer("mute.gui", "Panel", h.gui.get());
        auto* mute = static_cast<GuiButton*>(panel->GetElement("MUTE"));
        ASSERT_NE(mute, nullptr);
        EXPECT_EQ(mute->mSoundPressed, nullptr);
        // The manager names a sound it does not have; without a device it has none to look up.
        EXPECT_EQ(h.CountLogged("File not found: nosuch"), audio ? 1 : 0);
        // Neither the panel nor the button gives a "Pos", so the button starts at 0, 0 and this
        // point lies inside its 40 x 20.
        Step(h, 5, 5, true);
        EXPECT_EQ(Step(h, 5, 5, false), "MUTE");
    }
}

TEST(GuiButton, SetFrameOnlyWithinTheSpritesFrames)
{
    Harness h;
    Buttons b(h);
    AnimatedSprite* normal = b.icon->mAnimated[GuiButton::LOOK_NORMAL].sprite;
    AnimatedSprite* pressed = b.icon->mAnimated[GuiButton::LOOK_PRESSED].sprite;
    ASSERT_EQ(normal->GetFrameCount(), 3u);
    // Three columns by one row give frames 0 to 2. A number beyond them is ignored, not clamped:
    // both sprites stay on frame 0 instead of going to 2.
    b.icon->SetFrame(5);
    EXPECT_EQ(normal->mCurrentFrame, 0);
    EXPECT_EQ(pressed->mCurrentFrame, 0);
    b.icon->SetFrame(2);
    EXPECT_EQ(normal->mCurrentFrame, 2);
    EXPECT_EQ(pressed->mCurrentFrame, 2);
    // Drawn at the button's place plus the sprite's own "Pos", with the chosen frame.
    h.Begin();
    b.icon->Draw();
    h.End();
    const auto quads = h.Quads();
    // Only the normal look's animated sprite is drawn, as ICON has no image or text of its own.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][3].x, 10 + 2);
    EXPECT_EQ(quads[0][3].y, 110 + 3);
    // The 30-pixel source holds three frames of 10, so frame 2 starts at pixel 20 of the
    // 64-pixel-wide image.
    EXPECT_FLOAT_EQ(quads[0][3].u, 20.0f / 64);
}

TEST(GuiButton, TextsFollowAMovedContainer)
{
    Harness h;
    Buttons b(h);
    b.container->SetPosition(Vector2(100, 200));
    // SetPosition alone leaves the text areas where they were; the next Update moves them. The
    // left edge goes from 10 + 5 = 15 to 100 + 5 = 105.
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_NORMAL].text.mTextArea, Rect(15, 12, 110, 30));
    h.gui->Update();
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_NORMAL].text.mTextArea, Rect(105, 202, 200, 220));
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_PRESSED].text.mTextArea, Rect(106, 203, 200, 220));
    // A state without a text table has an all-zero relative area, which becomes an empty rectangle
    // at the button's position.
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_OVER].text.mTextArea, Rect(100, 200, 100, 200));
}

TEST(GuiButton, CaptionTextColourAndAlphaReachEveryState)
{
    Harness h;
    Buttons b(h);
    b.ok->SetCaption("NEW_KEY");
    b.ok->SetText(u"x");
    // The loop covers the states that have no font too, so caption and text are stored even where
    // nothing would be drawn.
    for (const auto& state : b.ok->mTexts) {
        EXPECT_EQ(state.text.mCaption, "NEW_KEY");
        EXPECT_EQ(state.text.mText, u"x");
    }
    b.icon->SetColour(Colour(0, 1, 0, 1));
    EXPECT_EQ(b.icon->mSprites[GuiButton::LOOK_OVER].sprite->mColour, Colour(0, 1, 0, 1));
    EXPECT_EQ(b.icon->mAnimated[GuiButton::LOOK_NORMAL].sprite->mColour, Colour(0, 1, 0, 1));
    // Alpha replaces only the fourth component: the normal text stays red, the pressed text blue
    // and the image white.
    b.ok->SetAlpha(0.5f);
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_NORMAL].text.mColour, Colour(1, 0, 0, 0.5f));
    EXPECT_EQ(b.ok->mTexts[GuiButton::LOOK_PRESSED].text.mColour, Colour(0, 0, 1, 0.5f));
    EXPECT_EQ(b.ok->mImage->mColour, Colour(1, 1, 1, 0.5f));
}
