// The about window: its view scrolled by the slider over the height of the objects' area,
// items cut to the view, the animated butterfly, and what it does with incomplete data.
#include "gui/GuiHarness.h"

#include "GUI/AboutGui.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiSlider.h"
#include "Gui/Text.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Script/LuaScript.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Ravelin::Vector2;

// Runs the about window alone in a manager over the demo data. SetUp makes the harness and the
// sound, and each test calls Make itself, so that it can first write data files of its own for the
// window to load.
struct AboutWindow : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<guitest::Harness>();
        // A skip in SetUp keeps the test body from running, but TearDown still runs. It copes
        // because resetting an empty pointer does nothing.
        if (!h->AddDemoData())
            GTEST_SKIP() << "run through CTest to find the demo data";
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        // The input locks are global and outlive a test, so they are cleared at both ends.
        SetInputLocks(0);
    }
    void TearDown() override
    {
        SetInputLocks(0);
        // The manager and its window go first, while the sound manager and the harness they were
        // made with still exist.
        manager.reset();
        sounds.reset();
        h.reset();
    }
    void Make()
    {
        GameWindowMakers makers;
        // Just this window's maker is taken from the game's full set, so no other window is made.
        makers[GMT_ABOUT] = GameWindowSet().at(GMT_ABOUT);
        manager = std::make_unique<GameGuiManager>(makers);
        manager->Load();
        manager->Init();
        window = dynamic_cast<AboutGui*>(manager->Get(GMT_ABOUT));
        ASSERT_NE(window, nullptr);
        manager->SetCurrent(GMT_ABOUT);
        // One long step finishes the slide in, so that Anchor gives the final place and not one on
        // the way.
        window->Update(1.0f); // at rest
    }
    Vector2 Anchor() const
    {
        Vector2 a;
        window->mContainer->GetAlignedPos(a);
        return a;
    }
    std::vector<guitest::Harness::Box> Drawn()
    {
        h->Begin();
        window->Draw();
        h->End();
        return h->Boxes();
    }
    // Finds the first item whose real class is T, in the window's own order, or null when there is
    // none.
    template <class T>
    T* First()
    {
        for (auto& item : window->items)
            if (auto* found = dynamic_cast<T*>(item.get()))
                return found;
        return nullptr;
    }
    // The comparison is exact, so a caller has to work out the same float values the drawing does.
    static bool Has(const std::vector<guitest::Harness::Box>& boxes, float x, float y, float w, float hgt)
    {
        for (const auto& b : boxes)
            if (b.x == x && b.y == y && b.w == w && b.h == hgt)
                return true;
        return false;
    }

    std::unique_ptr<guitest::Harness> h;
    // The sound manager holds a plain pointer to this device. TearDown resets the former and
    // leaves the device to go with the fixture.
    std::unique_ptr<platform::NullAudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::unique_ptr<GameGuiManager> manager;
    // Borrowed from the manager: null until Make has run, and not to be used after the manager is
    // reset.
    AboutGui* window = nullptr;
};

} // namespace

TEST_F(AboutWindow, TheSliderMovesTheViewUpByTheObjectsAreaHeight)
{
    Make();
    Ravelin::GuiSlider* slider = window->GetSlider();
    ASSERT_NE(slider, nullptr);
    SpriteItem* picture = First<SpriteItem>();
    ASSERT_NE(picture, nullptr);
    const Vector2 a = Anchor();
    // Kept to compare later: cutting the picture to the view changes its source rectangle for the
    // time of a draw.
    const Ravelin::Rect own = picture->drawable->GetSrcRect();

    slider->SetValue(0);
    EXPECT_TRUE(Has(Drawn(), a.x + 80, a.y + 146, 400, 200)) << "at its place under the anchor";
    // The range is 400 pixels, so the view moves up by 400 times the slider's value.
    EXPECT_EQ(window->GetRange(), 400);
    EXPECT_EQ(picture->x, 80.0f) << "the item's own place is kept";

    // Half way: 200 pixels up, its top cut off by the view.
    slider->SetValue(0.5f);
    const float top = a.y + 146 - 200;
    ASSERT_LT(top, window->viewClipArea.top);
    // What is left runs from the view's top to the picture's bottom at top + 200, with the full
    // width kept.
    EXPECT_TRUE(Has(Drawn(), a.x + 80, window->viewClipArea.top, 400, top + 200 - window->viewClipArea.top));
    EXPECT_EQ(picture->drawable->GetSrcRect(), own) << "the source rectangle is put back";

    // At the end it has left the view; the range was fixed at the first draw.
    window->objectsArea.bottom = 50;
    // The area was just shortened to end at 50. A range worked out anew would change, but the one
    // from the first draw holds.
    slider->SetValue(1);
    EXPECT_FALSE(Has(Drawn(), a.x + 80, a.y + 146 - 400, 400, 200));
    EXPECT_EQ(window->GetRange(), 400);
    slider->SetValue(0);
    EXPECT_TRUE(Has(Drawn(), a.x + 80, a.y + 146, 400, 200)) << "the full picture again";
}

TEST_F(AboutWindow, TheButterflyBeatsItsWingsAndOkCloses)
{
    Make();
    AnimatedSpriteItem* butterfly = First<AnimatedSpriteItem>();
    ASSERT_NE(butterfly, nullptr);
    const std::uint16_t frame = butterfly->drawable->mCurrentFrame;
    // An eighth of a second is enough for the animation to leave its frame.
    window->Update(0.125f);
    EXPECT_NE(butterfly->drawable->mCurrentFrame, frame);

    // Every item fades with the panel.
    window->mContainer->Hide();
    window->Update(0.05f);
    const float alpha = window->mContainer->GetOpacity();
    // The check of the fade needs a panel caught part way; at 0 or 1 an item that ignores the fade
    // could pass.
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    // Drawing hands the panel's opacity on to the items, so their colours are read after it.
    Drawn();
    EXPECT_FLOAT_EQ(butterfly->GetColour().a, alpha);
    EXPECT_FLOAT_EQ(First<TextItem>()->GetColour().a, alpha);
    // At most 20 steps of 0.05, one second in all, so a window that never closes fails the test
    // instead of hanging it.
    for (int i = 0; i < 20 && manager->GetCurrentId() == GMT_ABOUT; ++i)
        window->Update(0.05f);
    EXPECT_EQ(manager->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(gInputLockAll, 0);
}

TEST_F(AboutWindow, IncompleteDataIsSkippedAndNoSliderMeansTheTop)
{
    // A panel without a slider; entries of an unknown kind, of no kind, not tables, or with
    // nothing to draw.
    h->Write("aboutgui.lua",
        "AboutViewData = {\n"
        "  { Type = 'Sprite', Pos = { 10, 20 }, Data = { Image = 'about_pictures.png', SrcRect = { 0, 0, 40, 30 } } },\n"
        "  { Type = 'Movie', Pos = { 0, 0 }, Data = { Image = 'about_pictures.png' } },\n"
        "  { Type = 5 },\n"
        "  'Sprite',\n"
        "  { Type = 'Text', Pos = { 0, 0 } },\n"
        "}\n"
        "AboutGui = { Image = 'about_window.png', SrcRect = { 0, 0, 560, 560 }, Pos = { 232, 104 } }\n");
    // The file has to be written before this call, because the window reads its data while
    // loading.
    Make();
    // Of the five entries the sprite and the text are kept. The text has no Data and so nothing to
    // draw, and the Drawn call below has to get past it.
    ASSERT_EQ(window->items.size(), 2u);
    EXPECT_EQ(window->GetSlider(), nullptr);
    EXPECT_EQ(window->viewClipArea, Ravelin::Rect(0, 0, 1024, 768)) << "the default view";
    const Vector2 a = Anchor();
    const auto boxes = Drawn();
    // With no slider to ask, the view does not move and the sprite stands at its own Pos under the
    // anchor.
    EXPECT_TRUE(Has(boxes, a.x + 10, a.y + 20, 40, 30));
}

TEST_F(AboutWindow, ASecondTextLoadReplacesTheText)
{
    h->Write("about_text.lua", "One = { Font = 'font01.fnt', Caption = 'ABOUT_GAME', TextArea = { 0, 0, 100, 20 } }\n"
                               "Two = { Font = 'font02.fnt', Caption = 'ABOUT_THANKS', TextArea = { 5, 5, 200, 40 } }\n");
    Ravelin::LuaScript script;
    script.DoFile("about_text.lua");
    // The item is loaded straight from the script's tables, without a window around it.
    TextItem item;
    Ravelin::LuaObject one = script.GetGlobal("One");
    item.LoadData(one);
    ASSERT_NE(item.drawable, nullptr);
    Ravelin::LuaObject two = script.GetGlobal("Two");
    item.LoadData(two);
    EXPECT_TRUE(h->LoggedPart("ДВА РАЗА"));
    // Caption and area both come from the second table, so nothing of the first load is left over.
    EXPECT_EQ(item.drawable->mCaption, "ABOUT_THANKS");
    EXPECT_EQ(item.area, Ravelin::Rect(5, 5, 200, 40));
}

TEST_F(AboutWindow, EveryLineOfTheCreditsComesIntoTheViewAndNoneOverlapsAnother)
{
    Make();
    Drawn(); // the range is taken at the first draw
    const float range = float(window->GetRange());
    const Vector2 a = Anchor();
    std::vector<std::pair<float, float>> spans; // top and bottom of each text, under the anchor
    for (auto& item : window->items)
        if (const auto* text = dynamic_cast<const TextItem*>(item.get())) {
            // The item's place plus its text area, without the anchor and before any scrolling.
            spans.push_back({ text->y + text->area.top, text->y + text->area.bottom });
            // At the slider's end the text has moved up by the whole range, so its bottom must
            // have come up to the view's bottom or above it.
            EXPECT_LE(a.y + spans.back().second - range, window->viewClipArea.bottom)
                << text->drawable->mCaption << " stays below the view at the slider's end";
        }
    // With fewer than two texts the loop below would compare nothing and still pass.
    ASSERT_GE(spans.size(), 2u);
    std::sort(spans.begin(), spans.end());
    // Pairs sort by their tops, so comparing neighbours covers all of them. Lines may touch, as an
    // equal bottom and top pass.
    for (std::size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].second, spans[i].first) << "the line at " << spans[i].first << " overlaps the one above";
}
