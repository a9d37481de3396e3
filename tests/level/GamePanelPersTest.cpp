// The HUD's queue of coming buyers: its order, the step forward, the hover hints and the draw.
#include "Game/GamePanelPers.h"
#include "Gui/FontManager.h"
#include "Render/AnimatedSprite.h"
#include "Script/locale_manager.h"
#include "Util/HintManager.h"

#include "LevelWorld.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using leveltest::LevelWorld;

constexpr const char* kUpdateLine = "!!! GamePanelPers::Update(Real eltime)";

struct Place {
    float x, y, scale;
};
// The resting places 0 .. 4.
const Place kPlaces[5] = { { 86, 0, 1.5f }, { 86, 52, 1.0f }, { 49, 50, 0.8f }, { 18, 48, 0.7f }, { -10, 45, 0.5f } };

struct PortraitWorld {
    PortraitWorld()
    {
        GamePanelPers::ResetHoverPlace();
        locale.Load("strings.xml");
        hints().Load("gamehint.lua");
        // Portraits 0 .. 3 have hints; the others have none.
        hints().mPortraitHints.assign({ "StorehouseHint", "FlagHint", "ShopHint", "WaterwellHint" });
        queue.Load();
        queue.Reset();
        Mouse(500, 500);
    }
    HintManager& hints() { return *world.main->mHintManager; }
    void Fill(const std::vector<int>& portraits)
    {
        for (int p : portraits)
            queue.AddPers(std::uint8_t(139 + p));
    }
    void Mouse(float x, float y) { world.input->mMousePos = Ravelin::Vector2(x, y); }
    // One frame as the game runs it: the HUD, then the hints.
    void Frame(float dt = 0.02f)
    {
        queue.Update(dt);
        hints().Update(dt);
    }
    // The hint asked for (waiting out its delay or shown), by name; "" for none.
    std::string Asked()
    {
        for (const auto& [name, record] : hints().mHints)
            if (record.mWaiting || &record == hints().mCurrent)
                return name;
        return "";
    }
    bool Shown(const std::string& name) { return hints().GetCurrent() != nullptr && hints().GetCurrent() == hints().Find(name); }
    std::vector<int> Portraits() const
    {
        std::vector<int> out;
        for (const auto& s : queue.mSlots)
            out.push_back(s.portrait);
        return out;
    }
    // One whole step, as a sent buyer starts it.
    void Step()
    {
        queue.mRotating = true;
        queue.Update(0.3f);
        queue.Update(0.3f);
    }
    int Updates() const { return world.Count(kUpdateLine); }

    testsupport::RecordingDevice device;
    // What the hints' texts need; the fonts before the world, which otherwise makes its own.
    Ravelin::FontManager fonts;
    LevelWorld world { false, {}, &device };
    Ravelin::LocaleManager locale;
    GamePanelPers queue;
};

void ExpectAtRest(const GamePanelPers& queue)
{
    ASSERT_EQ(queue.mSlots.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        const Place& p = kPlaces[j + 1];
        EXPECT_FLOAT_EQ(queue.mSlots[j].x, p.x) << "slot " << j;
        EXPECT_FLOAT_EQ(queue.mSlots[j].y, p.y) << "slot " << j;
        EXPECT_FLOAT_EQ(queue.mSlots[j].scaleX, p.scale) << "slot " << j;
        EXPECT_FLOAT_EQ(queue.mSlots[j].scaleY, p.scale) << "slot " << j;
    }
    EXPECT_FALSE(queue.mRotating);
    EXPECT_FLOAT_EQ(queue.mFade, 1);
    EXPECT_FLOAT_EQ(queue.mTime, 0);
}

TEST(GamePanelPers, TheSlotsAreLaidOutOnceTheFourthBuyerArrives)
{
    PortraitWorld w;
    w.Fill({ 3, 1, 2 });
    EXPECT_TRUE(w.queue.mSlots.empty());
    w.Fill({ 0 });
    EXPECT_EQ(w.Portraits(), (std::vector<int> { 3, 1, 2, 0 }));
    ExpectAtRest(w.queue);
    w.Fill({ 5, 6 });
    EXPECT_EQ(w.queue.mQueue, (std::vector<int> { 3, 1, 2, 0, 5, 6 }));
    EXPECT_EQ(w.Portraits(), (std::vector<int> { 3, 1, 2, 0 })) << "later buyers only lengthen the queue";
}

TEST(GamePanelPers, TheFrontRunsThroughTheQueueInFileOrder)
{
    const std::vector<std::vector<int>> queues = { { 7, 2, 9, 4 }, { 0, 1, 2, 3, 4, 5 } };
    for (const auto& kinds : queues) {
        SCOPED_TRACE(kinds.size());
        PortraitWorld w;
        w.Fill(kinds);
        const int n = int(kinds.size());
        for (int step = 0; step <= n; ++step) {
            EXPECT_EQ(w.queue.mStart, step % n);
            std::vector<int> expected;
            for (int j = 0; j < 4; ++j)
                expected.push_back(kinds[std::size_t((step + j) % n)]);
            EXPECT_EQ(w.Portraits(), expected) << "after " << step << " steps";
            ExpectAtRest(w.queue);
            w.Step();
        }
    }
}

TEST(GamePanelPers, EachPortraitSlidesOnePlaceForwardInHalfASecond)
{
    PortraitWorld w;
    w.Fill({ 0, 1, 2, 3, 4 });
    w.queue.mRotating = true;
    w.queue.Update(0.25f);
    EXPECT_FLOAT_EQ(w.queue.mFade, 0.5f);
    EXPECT_EQ(w.Portraits(), (std::vector<int> { 0, 1, 2, 3 })) << "nothing changes hands mid-step";
    for (std::size_t j = 0; j < 4; ++j) {
        const Place& to = kPlaces[j];
        const Place& from = kPlaces[j + 1];
        EXPECT_FLOAT_EQ(w.queue.mSlots[j].x, (to.x + from.x) / 2) << "slot " << j;
        EXPECT_FLOAT_EQ(w.queue.mSlots[j].y, (to.y + from.y) / 2) << "slot " << j;
        EXPECT_FLOAT_EQ(w.queue.mSlots[j].scaleX, (to.scale + from.scale) / 2) << "slot " << j;
    }
    // A second buyer sent now restarts nothing: the step ends on its own clock.
    w.queue.mRotating = true;
    w.queue.Update(0.25f);
    EXPECT_TRUE(w.queue.mRotating) << "exactly 0.5 s is not past the step";
    EXPECT_FLOAT_EQ(w.queue.mFade, 0);
    EXPECT_FLOAT_EQ(w.queue.mSlots[0].y, kPlaces[0].y);
    w.queue.Update(0.01f);
    EXPECT_EQ(w.Portraits(), (std::vector<int> { 1, 2, 3, 4 }));
    ExpectAtRest(w.queue);
    w.queue.Update(0.3f);
    EXPECT_EQ(w.Portraits(), (std::vector<int> { 1, 2, 3, 4 })) << "one step per send";
}

// Quads of one draw: slots 1, 2, then 0 in the fading grey, then 3 fading in.
TEST(GamePanelPers, DrawsTheMiddleSlotsThenTheLeaverAndTheArrival)
{
    PortraitWorld w;
    w.Fill({ 0, 1, 40, 3 });
    ASSERT_NE(w.queue.mSprite, nullptr);
    ASSERT_EQ(w.queue.mSprite->GetFrameCount(), 14u);
    const Ravelin::Colour kept = w.queue.mSprite->mColour;
    auto draw = [&w] {
        w.device.ClearRecord();
        w.world.renderer->BeginScene(nullptr);
        w.queue.Draw();
        w.world.renderer->EndScene();
        std::vector<std::vector<platform::Vertex>> quads;
        for (const auto& b : w.device.batches)
            for (std::size_t i = 0; i + 3 < b.vertices.size(); i += 4)
                quads.emplace_back(b.vertices.begin() + long(i), b.vertices.begin() + long(i) + 4);
        return quads;
    };
    auto left = [](const std::vector<platform::Vertex>& q) { return std::min({ q[0].x, q[1].x, q[2].x, q[3].x }); };
    auto right = [](const std::vector<platform::Vertex>& q) { return std::max({ q[0].x, q[1].x, q[2].x, q[3].x }); };
    auto minU = [](const std::vector<platform::Vertex>& q) { return std::min({ q[0].u, q[1].u, q[2].u, q[3].u }); };

    auto quads = draw();
    ASSERT_EQ(quads.size(), 4u);
    // Centred on their places, 56 pixels times the scale: slot 1 at place 2, slot 2 at place 3,
    // slot 0 in front, slot 3 arriving.
    EXPECT_FLOAT_EQ(left(quads[0]), 49 - 28 * 0.8f);
    EXPECT_FLOAT_EQ(right(quads[0]), 49 + 28 * 0.8f);
    EXPECT_FLOAT_EQ(left(quads[1]), 18 - 28 * 0.7f);
    EXPECT_FLOAT_EQ(left(quads[2]), 86 - 28);
    EXPECT_FLOAT_EQ(right(quads[2]), 86 + 28);
    EXPECT_FLOAT_EQ(left(quads[3]), -10 - 28 * 0.5f);
    // Frames by portrait; 40 is past the sheet and shows the last one.
    EXPECT_NEAR(minU(quads[0]), 1.0f / 14, 1e-5);
    EXPECT_NEAR(minU(quads[1]), 13.0f / 14, 1e-5);
    EXPECT_NEAR(minU(quads[2]), 0, 1e-5);
    EXPECT_NEAR(minU(quads[3]), 3.0f / 14, 1e-5);
    EXPECT_EQ(quads[2][0].colour, 0xFFFFFFFFu) << "the front at rest is opaque";
    EXPECT_EQ(quads[3][0].colour >> 24, 0u) << "the fourth portrait is invisible at rest";
    EXPECT_EQ(quads[3][0].colour & 0xFFFFFFu, 0xFFFFFFu);

    w.queue.mRotating = true;
    w.queue.Update(0.125f);
    quads = draw();
    ASSERT_EQ(quads.size(), 4u);
    const std::uint32_t leaving = quads[2][0].colour;
    const std::uint32_t a = leaving >> 24;
    EXPECT_NEAR(double(a), 0.75 * 255, 1.0);
    EXPECT_EQ((leaving >> 16) & 0xFF, a) << "the leaver darkens as it fades";
    EXPECT_EQ(leaving & 0xFF, a);
    EXPECT_NEAR(double(quads[3][0].colour >> 24), 0.25 * 255, 1.0);
    EXPECT_EQ(quads[3][0].colour & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(w.queue.mSprite->mColour.r, kept.r);
    EXPECT_EQ(w.queue.mSprite->mColour.g, kept.g);
    EXPECT_EQ(w.queue.mSprite->mColour.a, kept.a) << "the sprite's colour is given back";
}

TEST(GamePanelPers, OnlyTheThreeVisiblePlacesHint)
{
    struct Case {
        float x, y;
        int place;
        std::string hint;
    };
    // Portraits 1, 2, 0 stand at places 1, 2, 3; squares of 18 around each, edges in.
    const std::vector<Case> cases = {
        { 86, 52, 1, "FlagHint" },
        { 104, 70, 1, "FlagHint" },
        { 105, 52, 0, "" },
        { 49, 50, 2, "ShopHint" },
        { 18, 48, 3, "StorehouseHint" },
        { 34, 50, 2, "ShopHint" }, // where the squares of 2 and 3 overlap, the nearer the front
        { 86, 0, 0, "" },   // the leaving place
        { -10, 45, 0, "" }, // the arriving place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        PortraitWorld w;
        w.Fill({ 1, 2, 0, 3 });
        w.Mouse(c.x, c.y);
        w.Frame();
        EXPECT_EQ(GamePanelPers::GetHoverPlace(), c.place);
        EXPECT_EQ(w.Asked(), c.hint);
        EXPECT_EQ(w.Updates(), c.place == 0 ? 0 : 1);
        if (c.place != 0) {
            const Hint* asked = w.hints().Find(c.hint);
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ(asked->mAnchor, Ravelin::Vector2(kPlaces[c.place].x + 15, kPlaces[c.place].y + 15));
        }
    }
}

TEST(GamePanelPers, AMoveToAnotherPlaceHidesTheOldHintFirst)
{
    PortraitWorld w;
    w.Fill({ 1, 2, 0, 3 });
    w.Mouse(49, 50);
    // Past the hint's delay of continuous requests.
    for (int i = 0; i < 120; ++i)
        w.Frame();
    EXPECT_TRUE(w.Shown("ShopHint"));
    EXPECT_EQ(w.Updates(), 1) << "staying on a place logs once";
    w.Mouse(20, 50); // place 3 only
    w.Frame();
    EXPECT_EQ(w.Updates(), 2);
    EXPECT_EQ(w.hints().GetCurrent(), nullptr) << "the shown hint went";
    EXPECT_EQ(w.Asked(), "StorehouseHint") << "the new place's request outlives the hide";

    // Off every place and back to the one last hinted: nothing is hidden or logged again.
    w.Mouse(300, 300);
    w.Frame();
    EXPECT_EQ(w.Asked(), "");
    w.Mouse(20, 50);
    w.Frame();
    EXPECT_EQ(w.Updates(), 2);
    EXPECT_EQ(w.Asked(), "StorehouseHint");
}

// Resting where the squares of places 2 and 3 overlap still shows a hint.
TEST(GamePanelPers, AHintShowsWhereTwoPlacesOverlap)
{
    PortraitWorld w;
    w.Fill({ 1, 2, 0, 3 });
    w.Mouse(34, 50);
    for (int i = 0; i < 120; ++i)
        w.Frame();
    EXPECT_TRUE(w.Shown("ShopHint"));
    EXPECT_EQ(w.Updates(), 1);
}

TEST(GamePanelPers, PortraitsWithoutAHintNameShowNothing)
{
    PortraitWorld w;
    // Kind 100 is below the buyers (portrait -39); portrait 5 is past the four hint names.
    w.queue.AddPers(100);
    w.Fill({ 5, 0, 1 });
    for (float x : { 86.0f, 49.0f }) {
        w.Mouse(x, 50);
        w.Frame();
        EXPECT_EQ(w.Asked(), "");
    }
    EXPECT_EQ(w.Updates(), 2);
}

int gReports = 0;
std::string gReport;
int CountingHook(const char* module, const char* path, const std::string& message, long line)
{
    ++gReports;
    gReport = std::string(module) + "|" + path + "|" + message + "|" + std::to_string(line);
    return 0;
}

// A level short of buyers is reported every frame; once the report is answered the queue
// draws what it has and never divides by its size.
TEST(GamePanelPers, AQueueShortOfFourIsReportedAndStaysSafe)
{
    PortraitWorld w;
    const Ravelin::AssertHook previous = Ravelin::GetAssertHook();
    Ravelin::SetAssertHook(&CountingHook);
    gReports = 0;
    for (const std::vector<int>& kinds : { std::vector<int> {}, std::vector<int> { 2, 3, 4 } }) {
        w.queue.mQueue.clear();
        w.queue.mSlots.clear();
        w.queue.Reset();
        w.Fill(kinds);
        const int before = gReports;
        w.Mouse(86, 52);
        w.Frame();
        EXPECT_EQ(gReports, before + 1);
        EXPECT_EQ(gReport, "Game.exe|Source\\Game\\GamePanelPers|queue's size is less than 4!.|112");
        EXPECT_EQ(w.Asked(), "") << "no slot, no hint";
        w.Step();
        EXPECT_EQ(w.queue.mStart, kinds.empty() ? 0 : 1);
        w.device.ClearRecord();
        w.world.renderer->BeginScene(nullptr);
        w.queue.Draw();
        w.world.renderer->EndScene();
        EXPECT_TRUE(w.device.batches.empty());
    }
    Ravelin::SetAssertHook(previous);
}

} // namespace
