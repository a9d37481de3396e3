// The world map screen on the demo data: its items through resets, reached levels and their
// animations, the level buttons' states, mouse, routing and cup timers, and the data itself.
#include "level/LevelWorld.h"

#include "GUI/CompeteBoard.h"
#include "GUI/ContinueLevelGui.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "Gui/GuiManager.h"
#include "Log/Assert.h"
#include "Map/Map.h"
#include "Map/MapHints.h"
#include "Map/MapShopGui.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Scenes/FlyBody.h"
#include "Script/locale_manager.h"
#include "Util/HintManager.h"
#include "support/ProgramRun.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <string>
#include <vector>

using leveltest::LevelWorld;

namespace {

// Loads the map from the demo data into a headless world and checks it by setting state directly
// and then running one of the map's own steps. Progress goes in through GameInfo and the profile,
// the mouse through the input object, and the results are read from the fields of items, buttons,
// boards and windows. Items follow from a reset and an opening of what is reached, and button
// states are stored by InitButtons, so a change of progress shows only after those calls. Drawing
// is judged by the vertices that the recording device keeps. The last tests compare rectangles on
// the screen, to keep stones and hints clear of what else is drawn there.
GameWindowMakers StartWindows()
{
    return {
        { GMT_START_LEVEL, [](GameGuiManager& m) -> Blank* { return new StartNewLevelGui(m); } },
        { GMT_CONTINUE_LEVEL, [](GameGuiManager& m) -> Blank* { return new ContinueLevelGui(m); } },
    };
}

// A freshly loaded map for each test, with helpers that put progress and mouse into a known state.
// The pressed button and the clicked flag are globals that outlive the fixture, so they are reset
// here.
struct MapWorld : ::testing::Test {
    MapWorld()
        : world(true, StartWindows(), &device)
    {
        texts.Load("strings.xml");
        // The map asks for its hints by name.
        world.main->mHintManager->LoadAll();
        map.Load();
        map.ResetItems();
        gMapPressedButtonId = -1;
        gMapLevelClicked.store(0);
    }
    ~MapWorld() override { gMapLevelClicked.store(0); }

    GameInfo& Info() { return *world.main->mGameInfo; }
    void Reach(std::uint16_t r)
    {
        Info().SetReachedLevel(r);
        // The reset has to come before the opening: going from reached level 30 back to 2, items
        // opened for the higher level would otherwise stay open.
        map.ResetItems();
        map.OpenReachedItems();
    }
    std::vector<int> OpenItems()
    {
        // The indices come out in rising order, so a test can compare the list directly with the
        // one it expects.
        std::vector<int> open;
        for (std::size_t i = 0; i < map.mItems.size(); ++i)
            if (map.mItems[i]->mOpen != 0)
                open.push_back(int(i));
        return open;
    }
    // The cursor at a point (window and logical pixels agree here) with the left button.
    void Mouse(float x, float y, bool down)
    {
        // The old state moves to the previous one before the new is set, because press and release
        // are told from the difference between the two. Calling this twice without a mouse frame
        // in between loses the first change.
        world.input->mPrevLeftButton = world.input->mLeftButton;
        world.input->mMousePos = Ravelin::Vector2(x, y);
        world.input->mLeftButton = down ? 0x80 : 0;
    }
    void Over(int b, bool down)
    {
        const Ravelin::Vector2 p = map.mButtons[std::size_t(b)]->mPos;
        // A point near the middle of a stone, which is 36 by 48 pixels from its position.
        Mouse(p.x + 18, p.y + 25, down);
    }
    void MouseFrame(bool disabled = false)
    {
        // The buttons run in index order and share the one global id of the pressed button, so
        // what an earlier button does with it is seen by the later ones in the same frame.
        for (MapButton* button : map.mButtons)
            button->UpdateMouse(disabled);
    }
    void BuyAll()
    {
        // Marks each priced thing as bought and at its top level, so that no level can lack a
        // requirement. The buttons don't notice until InitButtons runs again.
        for (auto& [code, entry] : world.main->mTableCost->GetEntries()) {
            CostEntry* stored = world.main->mTableCost->FindCost(code);
            stored->bought = 1;
            stored->level = stored->maxLevel;
        }
    }

    // Must stay above world, which is given its address: it is built first and destroyed last, so
    // the world's renderer never outlives it.
    testsupport::RecordingDevice device;
    LevelWorld world;
    Ravelin::LocaleManager texts;
    Ravelin::GuiManager gui;
    // Declared last and so destroyed first, while the world, texts and gui it works with are still
    // there.
    Map map;
};

// ---- data --------------------------------------------------------------------------------

TEST_F(MapWorld, TheDemoDataHasEveryItemButtonMeshAndPicture)
{
    ASSERT_EQ(map.mItems.size(), 30u);
    ASSERT_EQ(map.mButtons.size(), 67u);
    EXPECT_EQ(map.mItemIcons->GetFrameCount(), 30u);
    EXPECT_EQ(map.mButtonIcons->GetFrameCount(), 18u);
    // An item's own index must match its place in the list, because other tests use either one to
    // reach the same item and its picture.
    for (std::size_t i = 0; i < map.mItems.size(); ++i)
        EXPECT_EQ(map.mItems[i]->mIndex, i);
    EXPECT_EQ(map.mItems[28]->mEffect, EFFECT_WIPE);
    EXPECT_EQ(map.mItems[29]->mEffect, EFFECT_WIPE);
    EXPECT_EQ(map.mItems[29]->mAddFunctional, FUNCTION_ANIMALS);
    int mills = 0, wheels = 0;
    for (MapItem* item : map.mItems) {
        mills += item->mAddFunctional == FUNCTION_MILL;
        wheels += item->mAddFunctional == FUNCTION_WHEEL || item->mAddFunctional == FUNCTION_WHEEL_TINTED;
        if (item->mIndex < 28) {
            EXPECT_NE(item->mEffect, EFFECT_WIPE) << "only the tree and the rocks wipe";
        }
    }
    EXPECT_EQ(mills, 1);
    EXPECT_EQ(wheels, 2);
    // The frame is picked from the button's state and place, so one past the sheet's 18 frames
    // would have no picture to draw.
    for (MapButton* button : map.mButtons)
        EXPECT_LT(button->GetFrame(), int(map.mButtonIcons->GetFrameCount()));
    for (Ravelin::Mesh* sail : map.mMillSails)
        ASSERT_NE(sail, nullptr);
    ASSERT_NE(map.mWheel, nullptr);
    ASSERT_NE(map.mPond, nullptr);
    EXPECT_EQ(map.mPond->GetVertexCount(), 4u);
    for (Ravelin::Mesh* river : map.mRivers) {
        ASSERT_NE(river, nullptr);
        EXPECT_EQ(river->GetColumns(), 2u);
        EXPECT_GE(river->GetRows(), 3u);
        EXPECT_LE(river->GetRows(), 7u);
    }
    EXPECT_EQ(map.mRivers[0]->GetVertex(1, 3)->x, 875);
    EXPECT_EQ(map.mAnimals.size(), 9u);
    ASSERT_EQ(map.mButterflies.mBodies.size(), 4u);
    for (FlyBody* body : map.mButterflies.mBodies) {
        ASSERT_NE(body->mSprite, nullptr);
        EXPECT_GE(body->mPoints.size(), 3u);
        EXPECT_LE(body->mPoints.size(), 6u);
        EXPECT_FALSE(body->mFramesFly.empty());
        EXPECT_FALSE(body->mFramesSit.empty());
    }
    ASSERT_NE(map.mBoards, nullptr);
    // Code outside the map reaches the boards through this global, so it has to point at the
    // loaded map's own list.
    EXPECT_EQ(gProgressBoards, map.mBoards);
    EXPECT_NE(map.mBoards->GetHero(), nullptr);
    EXPECT_NE(map.mBoards->GetRace(), nullptr);
    // Both sets of cup effects run parallel to the buttons, one entry for each of the 67, and are
    // indexed by the button's number.
    EXPECT_EQ(map.mCupEffects[0].size(), 67u);
    EXPECT_EQ(map.mCupEffects[1].size(), 67u);
    ASSERT_NE(map.mNextLevelEffect, nullptr);
    ASSERT_NE(map.mMenuButtons, nullptr);
    EXPECT_NE(map.mMenuButtons->GetElement("MAP_SHOP"), nullptr);
    EXPECT_NE(map.mMenuButtons->GetElement("MAP_MENU"), nullptr);
    // These two levels decide which progress board a win brings up; the test of OnLevelReached
    // relies on the same 10 and 30.
    EXPECT_EQ(map.mMapSettings.mProgressStartLevel, 10);
    EXPECT_EQ(map.mMapSettings.mProgressSwapLevel, 30);
    EXPECT_FALSE(world.Logged("LoadImage is NULL"));
    // A missing resource is logged and does not stop the load, so the log is searched for any such
    // line.
    for (const std::string& line : world.lines.lines)
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

TEST_F(MapWorld, ASittingButterflyTakesFrightAtTheMouse)
{
    ASSERT_FALSE(map.mButterflies.mBodies.empty());
    FlyBody& body = *map.mButterflies.mBodies.front();
    body.mState = FlyBody::SITTING;
    body.mTime = 0;
    // Long enough that the sitting cannot end by itself in the two steps of 0.01 s below; what
    // ends it must be the mouse.
    body.mDuration = 100;
    // Away from it, it sits on; touched, it takes off at once.
    Mouse(body.mPos.x + 300, body.mPos.y + 300, false);
    body.Update(0.01f);
    EXPECT_EQ(body.mState, FlyBody::SITTING);
    Mouse(body.mPos.x, body.mPos.y, false);
    body.Update(0.01f);
    EXPECT_EQ(body.mState, FlyBody::TAKING_OFF);
}

TEST_F(MapWorld, EveryMapHintPointsAtItsStoneOrTheShop)
{
    const MapHints hints = MapHints::Of(map);
    std::vector<MapHintButton> buttons = MapHintButtons(map);
    // The state is overwritten for all stones and then changed per case, so the outcome depends on
    // the case and not on the demo profile.
    for (MapHintButton& b : buttons)
        b.state = 3; // won, so each can be hovered
    struct Case {
        const char* what;
        std::uint16_t reached;
        bool clicked;
        int hover;   // the hovered stone, -1 none
        int lacking; // the stone that needs upgrades, -1 none
        int stone;   // the stone pointed at, -1 the shop's button
    };
    const Case cases[] = {
        { "a new player's start hint", 0, false, -1, -1, 0 },
        { "the start hint after level 1", 1, false, -1, -1, 1 },
        { "a hovered stone", 5, true, 4, -1, 4 },
        { "a hovered stone on the second row", 15, true, 13, -1, 13 },
        { "a stone that lacks an upgrade", 5, true, -1, 5, 5 },
        { "the shop's tip at reached level 2", 2, true, -1, 2, -1 },
    };
    // The buttons get their screen positions in an update, and the shop's rectangle below is built
    // from those.
    map.mMenuButtons->SetDisabled(false);
    map.mMenuButtons->Update(); // places the buttons
    Ravelin::GuiElement* shop = map.mMenuButtons->GetElement("MAP_SHOP");
    ASSERT_NE(shop, nullptr);
    // The hit area is kept relative to the button, so it is moved to the screen before a hint's
    // tip is held against it.
    const Ravelin::Rect shopRect(shop->mAbsPos.x + shop->mHitRect.left, shop->mAbsPos.y + shop->mHitRect.top,
                                 shop->mAbsPos.x + shop->mHitRect.right, shop->mAbsPos.y + shop->mHitRect.bottom);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case, so that a stone hovered or lacking in one case does not influence
        // the next.
        std::vector<MapHintButton> now = buttons;
        if (c.hover >= 0)
            now[std::size_t(c.hover)].mouseState = MapHints::kMouseHover;
        if (c.lacking >= 0)
            now[std::size_t(c.lacking)].state = MapHints::kButtonNeedsUpgrades;
        const MapHintChoice choice = hints.Choose(now, c.reached, c.clicked, map.mMapSettings);
        ASSERT_NE(choice.kind, MapHintChoice::NONE);
        Hint* hint = world.main->mHintManager->Find(choice.name);
        ASSERT_NE(hint, nullptr);
        hint->SetPosition(choice.pos.x, choice.pos.y);
        // The tip depends on where the hint stands, so the position is set first. The check is on
        // the tip and not on the window, since the tip is what tells the player which stone is
        // meant.
        const Ravelin::Vector2 tip = hint->ArrowTip();
        if (c.stone >= 0) {
            EXPECT_TRUE(map.mButtons[std::size_t(c.stone)]->IsHit(tip)) << tip.x << ", " << tip.y;
        } else {
            EXPECT_TRUE(tip.x >= shopRect.left && tip.x <= shopRect.right && tip.y >= shopRect.top && tip.y <= shopRect.bottom)
                << tip.x << ", " << tip.y << " off " << shopRect.left << ", " << shopRect.top << " - " << shopRect.right
                << ", " << shopRect.bottom;
        }
    }
    // The start hint names no particular stone: its text holds for stone 1 and stone 2 alike.
    EXPECT_EQ(texts.getStringByNameAsUtf16("MAP_START_HINT").find(u"first"), std::u16string::npos);
}

// ---- items -------------------------------------------------------------------------------

TEST_F(MapWorld, ResetAndReachedItemsFollowTheWonLevels)
{
    struct Case {
        std::uint16_t reached;
        std::vector<int> open;
    };
    // Level 1 clears the tree (28), level 2 opens item 0, level 4 item 1, level 30 the rocks.
    const Case cases[] = {
        { 0, { 28, 29 } },
        { 1, { 29 } },
        { 2, { 0, 29 } },
        { 4, { 0, 1, 29 } },
        { 29, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 29 } },
        { 30, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reached " + std::to_string(c.reached));
        Reach(c.reached);
        EXPECT_EQ(OpenItems(), c.open);
        for (MapItem* item : map.mItems) {
            // Opening what is already reached jumps to the final state. An animation left running
            // here would replay old wins whenever the map is loaded.
            EXPECT_EQ(item->mAnimating, 0);
            EXPECT_EQ(item->mTime, 0);
        }
    }
}

TEST_F(MapWorld, AReachedLevelAnimatesItsItemToTheEndAndAReloadAgrees)
{
    // Starts from the state before the win, with item 0 still closed, so that the change below
    // comes from OnLevelReached alone.
    Reach(1);
    Info().SetReachedLevel(2);
    map.OnLevelReached(2); // level 2 won: item 0 (a fade of 1.5 s) opens
    MapItem* item = map.mItems[0];
    // The item counts as open from the first moment of its fade; the animating flag and the time
    // tell how far it has come.
    EXPECT_EQ(item->mOpen, 1);
    EXPECT_EQ(item->mAnimating, 1);
    map.Update(0.75f);
    EXPECT_FLOAT_EQ(item->mTime, 0.75f);
    EXPECT_EQ(item->mAnimating, 1);
    map.Update(1.0f);
    EXPECT_EQ(item->mAnimating, 0);
    // The steps add up to 1.75 s but the fade lasts 1.5 s, so the time is held at the end value
    // and does not run past it.
    EXPECT_FLOAT_EQ(item->mTime, item->mTimeEffect);
    const std::vector<int> played = OpenItems();
    Reach(2);
    EXPECT_EQ(OpenItems(), played) << "a reload shows what the win animated to";

    // A level without a scenery item changes nothing.
    map.OnLevelReached(3);
    EXPECT_EQ(OpenItems(), played);
    // Level 3 lies below the first board's level 10, so no board has been brought up so far.
    EXPECT_EQ(map.mBoards->mCurrent, ProgressBoardList::BOARD_NONE);
    // From level 10 the hero's board, from 30 the race.
    map.OnLevelReached(10);
    EXPECT_EQ(map.mBoards->mCurrent, ProgressBoardList::BOARD_HERO);
    map.OnLevelReached(30);
    EXPECT_EQ(map.mBoards->mCurrent, ProgressBoardList::BOARD_RACE);
}

// The fade's alpha and the wipe's clip as drawn.
TEST_F(MapWorld, FadeAndWipeDrawTheirProgressAndAStillItemDrawsWhole)
{
    // Draws the map once and flattens the recorded batches into one list of vertices. The record
    // is cleared first, so the list holds this drawing alone.
    auto itemQuads = [&](std::vector<platform::Vertex>& out) {
        device.ClearRecord();
        world.renderer->BeginScene(nullptr);
        map.Draw();
        world.renderer->EndScene();
        out.clear();
        for (const testsupport::RecordedBatch& batch : device.batches)
            out.insert(out.end(), batch.vertices.begin(), batch.vertices.end());
    };
    // Only the item under test is shown.
    for (MapItem* i : map.mItems)
        i->mOpen = 0;
    MapItem* fade = map.mItems[0];
    fade->mTimeEffect = 1.5f;
    fade->mOpen = 1;
    fade->mAnimating = 1;
    fade->mTime = 0.75f;
    // Quads come bottom-left, bottom-right, top-right, top-left: the one whose top-left
    // corner is at (x, y).
    std::vector<platform::Vertex> vertices;
    // Walks the list four vertices at a time and compares the top-left corner. x is compared
    // exactly and y with a small tolerance, as a wipe computes it. The result points into the list
    // and is no longer valid after the next itemQuads.
    auto quadAt = [&](float x, float y) -> const platform::Vertex* {
        for (std::size_t v = 0; v + 3 < vertices.size(); v += 4)
            if (vertices[v + 3].x == x && std::fabs(vertices[v + 3].y - y) < 0.01f)
                return &vertices[v];
        return nullptr;
    };
    itemQuads(vertices);
    const float w = 96, h = 96;
    const platform::Vertex* quad = quadAt(fade->mPos.x, fade->mPos.y);
    ASSERT_NE(quad, nullptr);
    // Alpha sits in the top byte of the colour. At 0.75 s of 1.5 s the fade is half done, and half
    // of 255 is 127.5, which comes out as 128.
    EXPECT_EQ(quad[0].colour >> 24, 128u) << "half of the fade";

    fade->mOpen = 0;
    MapItem* tree = map.mItems[28];
    tree->mOpen = 0; // closing: cut away from the top
    tree->mAnimating = 1;
    // A quarter of the closing has passed, so of 96 pixels the upper 24 are gone: the quad begins
    // at the item's y plus 24 and still ends at y plus 96.
    tree->mTime = tree->mTimeEffect / 4;
    itemQuads(vertices);
    quad = quadAt(tree->mPos.x, tree->mPos.y + h / 4);
    ASSERT_NE(quad, nullptr) << "the top quarter is cut away";
    EXPECT_FLOAT_EQ(quad[0].y, tree->mPos.y + h);
    EXPECT_FLOAT_EQ(quad[1].x, tree->mPos.x + w);
    // Nothing may be drawn from the uncut corner, or the whole picture would cover the wipe.
    EXPECT_EQ(quadAt(tree->mPos.x, tree->mPos.y), nullptr);

    tree->mOpen = 1; // open and still: whole
    // With no animation running the time must not cut anything: a time of 0 still draws the full
    // picture.
    tree->mAnimating = 0;
    tree->mTime = 0;
    itemQuads(vertices);
    quad = quadAt(tree->mPos.x, tree->mPos.y);
    ASSERT_NE(quad, nullptr);
    EXPECT_FLOAT_EQ(quad[0].y, tree->mPos.y + h);
}

TEST_F(MapWorld, ItemsSortByDepthAndAZeroLengthAnimationEndsAtOnce)
{
    // The draw list runs from the largest depth to the smallest, so nearer items are drawn over
    // farther ones. Equal depths are allowed.
    for (std::size_t i = 1; i < map.mDrawItems.size(); ++i)
        EXPECT_GE(map.mDrawItems[i - 1]->mZ, map.mDrawItems[i]->mZ);
    MapItem* item = map.mItems[3];
    // A length of 0 makes the progress 0 divided by 0. The animation has to end before anything is
    // drawn from it, even when the frame itself takes no time.
    item->mTimeEffect = 0;
    item->mOpen = 1;
    item->mAnimating = 1;
    map.Update(0);
    EXPECT_EQ(item->mAnimating, 0) << "over even in a frame without time";
    EXPECT_EQ(item->mTime, 0);
    world.renderer->BeginScene(nullptr);
    map.Draw();
    world.renderer->EndScene();
    for (const testsupport::RecordedBatch& batch : device.batches)
        for (const platform::Vertex& v : batch.vertices)
            ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y));
}

TEST_F(MapWorld, AnItemPastTheListIsReported)
{
    // Static, because the hook's lambda captures nothing and can reach only variables that live
    // outside the function's frame.
    static std::string message;
    const Ravelin::AssertHook previous = Ravelin::GetAssertHook();
    Ravelin::SetAssertHook([](const char*, const char*, const std::string& text, long) {
        message = text;
        return 0;
    });
    EXPECT_EQ(map.GetItem(30), nullptr);
    // The earlier hook is put back before the checks, so that later asserts are not swallowed by
    // this test's own.
    Ravelin::SetAssertHook(previous);
    EXPECT_EQ(message, "Wrong map item index!");
    EXPECT_EQ(map.GetItem(29), map.mItems[29]);
}

TEST_F(MapWorld, TheMenuMusicStartsOnceAndAFailedLevelIsNamedUntilTheNextClick)
{
    GameSound* menu = world.sounds->Get("MainMenu");
    map.Init();
    EXPECT_EQ(world.main->mCurrentMusic, menu);
    EXPECT_TRUE(menu->IsPlaying());
    // Stopped by hand, so that a second Init which started the music again would be noticed: the
    // current music is compared by identity, not by whether it is playing.
    menu->Stop();
    map.Init();
    EXPECT_FALSE(menu->IsPlaying()) << "the current music is not started again";

    EXPECT_FALSE(world.game->StartLevel(98));
    EXPECT_EQ(world.game->mLoadErrorLevel, 98);
    // A point over no stone, used as the neutral place for the mouse in the other tests as well.
    Mouse(1000, 20, false);
    map.Update(0.016f);
    EXPECT_EQ(world.game->mLoadErrorLevel, 98) << "no click yet";
    // Any press clears the message, even over empty ground; the player does not have to hit a
    // stone.
    Mouse(1000, 20, true);
    map.Update(0.016f);
    EXPECT_EQ(world.game->mLoadErrorLevel, 0);
}

// ---- buttons -----------------------------------------------------------------------------

TEST_F(MapWorld, ButtonStatesFollowResultsRequirementsAndTheFinalClip)
{
    // Level 3 needs the rope, which nothing has bought yet.
    Info().SetLevelPass(LEVEL_PASS_GOLD, 0);
    Info().SetLevelPass(LEVEL_PASS_SILVER, 1);
    Info().SetReachedLevel(2);
    // With reached level 2, the stones at index 0 and 1 are won and show their cups, index 2 is
    // the next one to play and index 3 onward is locked.
    map.InitButtons();
    EXPECT_EQ(map.mButtons[0]->mState, BUTTON_GOLD_CUP);
    EXPECT_EQ(map.mButtons[1]->mState, BUTTON_SILVER_CUP);
    EXPECT_EQ(map.mButtons[2]->mState, BUTTON_NEEDS_UPGRADES);
    EXPECT_EQ(map.mButtons[3]->mState, BUTTON_LOCKED);
    // The states are stored, so the purchase shows after the second InitButtons and not before.
    BuyAll();
    map.InitButtons();
    EXPECT_EQ(map.mButtons[2]->mState, BUTTON_NEXT);

    // Level 1 needs nothing; a won level without a result keeps its state.
    Info().ResetLevelPasses();
    Info().SetReachedLevel(0);
    map.InitButtons();
    EXPECT_EQ(map.mButtons[0]->mState, BUTTON_NEXT);
    Info().SetReachedLevel(1);
    // Level 1 now counts as won but has no result, so InitButtons finds no cup for it and leaves
    // the state from the call before.
    map.InitButtons();
    EXPECT_EQ(map.mButtons[0]->mState, BUTTON_NEXT);
    Info().SetLevelPass(LEVEL_PASS_NORMAL, 0);
    map.InitButtons();
    EXPECT_EQ(map.mButtons[0]->mState, BUTTON_NORMAL_CUP);

    // After the final clip every button shows its result's cup.
    world.profile.mLastClip = 5;
    for (MapButton* b : map.mButtons)
        b->mState = BUTTON_NORMAL_CUP;
    Info().SetLevelPass(LEVEL_PASS_GOLD, 40);
    // Stone 40 lies far past the reached level 1 and would otherwise be locked. After the final
    // clip the reached level no longer matters and the result alone decides.
    map.InitButtons();
    EXPECT_EQ(map.mButtons[40]->mState, BUTTON_GOLD_CUP);
    EXPECT_EQ(map.mButtons[66]->mState, BUTTON_NORMAL_CUP);
    world.profile.mLastClip = -1;
}

TEST_F(MapWorld, OnlyAReleaseOverTheCapturingButtonClicks)
{
    for (MapButton* b : map.mButtons)
        b->mState = BUTTON_NEXT;
    // Press on 0, drag to 1, release: nothing; the capture is freed.
    Over(0, true);
    // The press is a change from up to down over stone 0, which stores its id as the holder. From
    // then on the other stones leave the mouse alone until it is let go.
    MouseFrame();
    EXPECT_EQ(map.mButtons[0]->mMouseState, MOUSE_PRESSED);
    EXPECT_EQ(gMapPressedButtonId, map.mButtons[0]->mId);
    Over(1, true);
    MouseFrame();
    EXPECT_EQ(map.mButtons[1]->mMouseState, MOUSE_NONE) << "1 does not take a held press";
    EXPECT_EQ(map.mButtons[0]->mMouseState, MOUSE_NONE);
    Over(1, false);
    MouseFrame();
    EXPECT_EQ(map.GetClickedButton(), -1);
    // The release over stone 1 ends the hold of stone 0, and in the same frame stone 1 is free to
    // show that it is hovered.
    EXPECT_EQ(map.mButtons[1]->mMouseState, MOUSE_HOVER);
    EXPECT_EQ(gMapPressedButtonId, -1);

    // Press on 0, drag off and back, release: 0 clicks.
    Over(0, true);
    MouseFrame();
    // Leaving the stone with the button held drops its pressed look but keeps its hold, which is
    // why coming back and letting go still counts.
    Mouse(1000, 20, true);
    MouseFrame();
    Over(0, true);
    MouseFrame();
    Over(0, false);
    MouseFrame();
    EXPECT_EQ(map.GetClickedButton(), 0);

    // A press begun elsewhere is captured by the first button it is dragged onto.
    Mouse(1000, 20, true);
    MouseFrame();
    // No stone holds the press yet, so a button that is already down when it arrives is enough to
    // take it; no fresh press is needed.
    Over(5, true);
    MouseFrame();
    EXPECT_EQ(map.mButtons[5]->mMouseState, MOUSE_PRESSED);
    Over(5, false);
    MouseFrame();
    EXPECT_EQ(map.GetClickedButton(), 5);

    // A locked button's click is no click; with a window open none reacts.
    map.mButtons[5]->mState = BUTTON_LOCKED;
    // The mouse state of stone 5 is still a click from the frame before. Locking it alone turns
    // the answer into -1, so the lock is checked when the click is asked for.
    EXPECT_EQ(map.GetClickedButton(), -1);
    Over(0, false);
    MouseFrame(true);
    EXPECT_EQ(map.mButtons[0]->mMouseState, MOUSE_NONE);
    Over(0, true);
    MouseFrame(true);
    Over(0, false);
    MouseFrame(true);
    EXPECT_EQ(map.GetClickedButton(), -1);
    // Presses and releases made while the stones are disabled must not leave a holder behind, or
    // the first click after the window closes would be lost.
    EXPECT_EQ(gMapPressedButtonId, -1);
}

TEST_F(MapWorld, AClickRoutesToTheShopOrAStartWindowWithItsLevel)
{
    GameGuiManager* windows = world.main->GetGameGuiManager();
    world.main->SetCurrent(SCREEN_MAP);
    Info().SetReachedLevel(2);
    Info().SetLevelPass(LEVEL_PASS_GOLD, 0);
    Info().SetLevelPass(LEVEL_PASS_GOLD, 1);
    map.InitButtons();
    // Skips the press: the stone is named as the holder directly and the mouse put over it with
    // the button up, so one update sees a finished click. The log is cleared so that a line found
    // later belongs to this click.
    auto click = [&](int b) {
        gMapPressedButtonId = map.mButtons[std::size_t(b)]->mId;
        Over(b, false);
        world.lines.lines.clear();
        return map.Update(0.016f);
    };
    // The next level lacks the rope: the shop, no window, no level chosen.
    world.profile.mSelectedLevel = -1;
    EXPECT_TRUE(click(2));
    EXPECT_EQ(gMapLevelClicked.load(), 1);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(world.profile.mSelectedLevel, -1);
    // While the shop is open the map updates only the shop.
    EXPECT_TRUE(map.ShopOpen());
    // The shop has to be closed before the next click, since an open one keeps the map's stones
    // from being updated.
    map.mShop->SetEnabled(false);

    // A won level ignores the requirements: the start window, for that level.
    EXPECT_TRUE(click(1));
    // The choice is stored as an index from 0, the same number the stone has in the list. The
    // shop's way above leaves it at -1, because no level is about to start.
    EXPECT_EQ(world.profile.mSelectedLevel, 1);
    EXPECT_EQ(windows->GetCurrentId(), GMT_START_LEVEL);
    EXPECT_TRUE(world.Logged("_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) 1"));
    windows->SetCurrent(GMT_NONE);

    // All bought: the same stone opens the start window.
    BuyAll();
    // Stone 2 kept its needs-upgrades state through the purchase; without this call the click
    // would lead to the shop again.
    map.InitButtons();
    EXPECT_TRUE(click(2));
    EXPECT_EQ(world.profile.mSelectedLevel, 2);
    EXPECT_EQ(windows->GetCurrentId(), GMT_START_LEVEL);
    windows->SetCurrent(GMT_NONE);
}

TEST_F(MapWorld, AClickArmsItsStoryClipWhileUnseenAndAnyOtherDisarms)
{
    GameGuiManager* windows = world.main->GetGameGuiManager();
    auto* start = dynamic_cast<StartNewLevelGui*>(windows->Get(GMT_START_LEVEL));
    ASSERT_NE(start, nullptr);
    Info().SetReachedLevel(66);
    // Gives the 66 levels below the reached one a result, so the stones clicked below are all won
    // and none of them is sent to the shop.
    for (int i = 0; i < 66; ++i)
        Info().SetLevelPass(LEVEL_PASS_NORMAL, i);
    map.InitButtons();
    struct Case {
        int level;
        std::int32_t lastClip;
        std::int32_t storyClip;
    };
    // A stone arms its clip while the last clip seen is below its gate. For level 3 the gate is 1:
    // after clip -1 or 0 it arms clip 2, after clip 1 it gives -1. Level 4 has no gate and gives
    // -1 whatever was seen.
    const Case cases[] = { { 3, -1, 2 }, { 3, 0, 2 }, { 3, 1, -1 }, { 10, 1, 3 }, { 10, 2, -1 }, { 22, 2, 4 },
        { 48, 3, 5 }, { 48, 4, -1 }, { 4, -1, -1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after clip " + std::to_string(c.lastClip));
        world.profile.mLastClip = c.lastClip;
        // A value that no case expects, so a click that leaves the field alone is told apart from
        // one that disarms it.
        start->mStoryClip = 7;
        // Closes the window opened by the case before, since stones do not react while one is
        // open.
        windows->SetCurrent(GMT_NONE);
        gMapPressedButtonId = map.mButtons[std::size_t(c.level - 1)]->mId;
        Over(c.level - 1, false);
        map.Update(0.016f);
        EXPECT_EQ(start->mStoryClip, c.storyClip);
        EXPECT_EQ(start->mLevelIndex, c.level - 1);
        EXPECT_EQ(windows->GetCurrentId(), GMT_START_LEVEL);
    }
    world.profile.mLastClip = -1;
}

TEST(MapStoryGates, FourButtonsArmTheirClipWhileItIsUnseen)
{
    struct Row {
        int button, below, level, clip;
    };
    const Row rows[] = { { 2, 1, 3, 2 }, { 9, 2, 10, 3 }, { 21, 3, 22, 4 }, { 47, 4, 48, 5 } };
    int gates = 0;
    // Runs past both ends of the 67 stones: an index outside them must give null just like a stone
    // without a gate.
    for (int b = -1; b < 70; ++b)
        if (FindStoryGate(b) != nullptr)
            ++gates;
    EXPECT_EQ(gates, 4);
    for (const Row& r : rows) {
        const MapStoryGate* gate = FindStoryGate(r.button);
        ASSERT_NE(gate, nullptr) << r.button;
        // The numbers in a row hang together: the level is the button plus 1, and the clip is the
        // gate plus 1. Button 9 is level 10 and arms clip 3 while the last clip is below 2.
        EXPECT_EQ(gate->belowClip, r.below);
        EXPECT_EQ(gate->level, r.level);
        EXPECT_EQ(gate->clip, r.clip);
    }
}

TEST_F(MapWorld, ACupBurstWaitsTwoToThreeSecondsShorterForLaterButtons)
{
    for (std::size_t i = 0; i < 6; ++i) {
        Map::CupEffect& effect = map.mCupEffects[0][i];
        ASSERT_NE(effect.second, nullptr);
        // The first waits are spread below one second so that the cups do not all burst together
        // when the map opens.
        EXPECT_GE(effect.first, 0);
        EXPECT_LT(effect.first, 1);
        map.mButtons[i]->mState = BUTTON_GOLD_CUP;
    }
    Mouse(1000, 20, false);
    // Run until every burst has ended once; then each waits in its range.
    std::vector<bool> waited(6, false);
    // Two thousand frames of 0.02 s make 40 seconds, enough for the six bursts to end and begin
    // their waits.
    for (int frame = 0; frame < 2000; ++frame) {
        map.Update(0.02f);
        for (std::size_t i = 0; i < 6; ++i) {
            const Map::CupEffect& effect = map.mCupEffects[0][i];
            // The first waits are below 1, so a value above 1.5 can only be a new wait set after a
            // burst. It is noted once for each button.
            if (effect.first > 1.5f && !waited[i]) {
                waited[i] = true;
                // One frame may already have been taken off the new wait by the time it is read,
                // hence the 0.02 of slack.
                EXPECT_GE(effect.first, 2.0f - 0.02f);
                // The division is between integers, so the buttons go in pairs: 0 and 1 wait up to
                // 3 seconds, 2 and 3 up to 2.5, 4 and 5 up to about 2.33.
                EXPECT_LT(effect.first, 2.0f + 1.0f / float(i / 2 + 1));
            }
        }
    }
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(waited[i]) << "button " << i << " never burst";
}

} // namespace

namespace {

// Strict comparisons, so rectangles that merely share an edge do not meet: one ending at x 100 and
// one starting at x 100 are clear of each other.
bool Meets(const Ravelin::Rect& a, const Ravelin::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Cuts the coordinates to whole pixels for the failure messages; no check is made on these
// numbers.
std::string Describe(const Ravelin::Rect& r)
{
    return "{" + std::to_string(int(r.left)) + ", " + std::to_string(int(r.top)) + ", " + std::to_string(int(r.right))
        + ", " + std::to_string(int(r.bottom)) + "}";
}

// The drawn part of each scenery frame (its pixels that are not see-through), in frame space.
std::vector<Ravelin::Rect> DrawnItemParts(const Ravelin::AnimatedSprite& icons, const std::string& file)
{
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels, so alpha is the fourth byte whatever the file holds.
    // A file that cannot be read gives an empty list, which the caller notices because its size
    // differs from the number of items.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
    std::vector<Ravelin::Rect> parts;
    if (pixels == nullptr)
        return parts;
    for (std::size_t f = 0; f < icons.GetFrameCount(); ++f) {
        const Ravelin::Rect frame = icons.GetFrame(std::uint16_t(f));
        // Starts inside out, with the near edges at the far end of the picture and the far edges
        // at 0, so that the first drawn pixel sets all four.
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = int(frame.top); y < int(frame.bottom) && y < h; ++y)
            for (int x = int(frame.left); x < int(frame.right) && x < w; ++x)
                if (pixels[(std::size_t(y) * w + x) * 4 + 3] > 24) {
                    // The far edges are one past the pixel: a lone pixel at x 5 gives a part from
                    // 5 to 6. Pixels with an alpha of 24 or less are passed over, so a faint rim
                    // does not widen the part.
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                }
        // The search runs in picture coordinates, so the frame's corner is taken off to make the
        // part relative to the item. A frame with nothing drawn keeps its far edge at 0 and gives
        // an empty rectangle.
        parts.push_back(x1 > x0 ? Ravelin::Rect(x0 - frame.left, y0 - frame.top, x1 - frame.left, y1 - frame.top)
                                : Ravelin::Rect());
    }
    stbi_image_free(pixels);
    return parts;
}

} // namespace

// Every stone, with its hover area and the marker drawn on it, lies inside the screen and clear
// of both progress boards, the two menu buttons and the drawn part of every scenery item.
TEST_F(MapWorld, NoStoneLiesUnderABoardAnItemOrAButton)
{
    std::vector<std::pair<std::string, Ravelin::Rect>> covers;
    CompeteBoard* race = map.mBoards->GetRace();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->mMount, nullptr);
    const Ravelin::Rect mount = race->mMount->GetFrame(0);
    // The board's position gives the corner, and the size comes from the first frame of its mount,
    // so a new mount picture changes the covered area along with it.
    covers.push_back({ "the race board", { race->mBoardPos.x, race->mBoardPos.y, race->mBoardPos.x + mount.right - mount.left,
                                             race->mBoardPos.y + mount.bottom - mount.top } });
    TobbProgressGui* hero = map.mBoards->GetHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->mGui, nullptr);
    Ravelin::GuiElement* back = hero->mGui->GetElement("TOBB_BACK");
    ASSERT_NE(back, nullptr);
    covers.push_back({ "the hero's board", { back->mAbsPos.x, back->mAbsPos.y, back->mAbsPos.x + 240, back->mAbsPos.y + 84 } });
    for (const char* name : { "MAP_SHOP", "MAP_MENU" }) {
        Ravelin::GuiElement* button = map.mMenuButtons->GetElement(name);
        ASSERT_NE(button, nullptr) << name;
        covers.push_back({ name, { button->mAbsPos.x, button->mAbsPos.y, button->mAbsPos.x + 128, button->mAbsPos.y + 40 } });
    }
    const std::vector<Ravelin::Rect> parts
        = DrawnItemParts(*map.mItemIcons, (testsupport::BuildDir() / "media" / "map_items.png").string());
    // Must hold before the loop below, which looks up the parts by item index without another
    // check.
    ASSERT_EQ(parts.size(), map.mItems.size());
    for (MapItem* item : map.mItems) {
        const Ravelin::Rect& part = parts[item->mIndex];
        // The part is relative to the item's picture and is moved by the item's position. The
        // see-through border is left out, so a stone may stand within the picture's frame as long
        // as nothing drawn touches it.
        covers.push_back({ "item " + std::to_string(item->mIndex),
            { item->mPos.x + part.left, item->mPos.y + part.top, item->mPos.x + part.right, item->mPos.y + part.bottom } });
    }
    ASSERT_EQ(map.mButtons.size(), 67u);
    for (std::size_t b = 0; b < map.mButtons.size(); ++b) {
        const Ravelin::Vector2 p = map.mButtons[b]->mPos;
        const Ravelin::Rect stone(p.x, p.y, p.x + 36, p.y + 48);
        // The map is laid out for a screen of 1024 by 768. A stone may touch the edge but not
        // cross it.
        EXPECT_TRUE(stone.left >= 0 && stone.top >= 0 && stone.right <= 1024 && stone.bottom <= 768)
            << "stone " << b + 1 << " " << Describe(stone);
        for (const auto& [what, rect] : covers)
            EXPECT_FALSE(Meets(stone, rect)) << "stone " << b + 1 << " " << Describe(stone) << " meets " << what << " "
                                             << Describe(rect);
    }
}

TEST_F(MapWorld, NoStonesHintCoversTheShopOrMenuButton)
{
    map.mMenuButtons->SetDisabled(false);
    map.mMenuButtons->Update(); // places the buttons
    std::vector<std::pair<std::string, Ravelin::Rect>> buttons;
    for (const char* name : { "MAP_SHOP", "MAP_MENU" }) {
        Ravelin::GuiElement* button = map.mMenuButtons->GetElement(name);
        ASSERT_NE(button, nullptr) << name;
        buttons.push_back({ name, { button->mAbsPos.x + button->mHitRect.left, button->mAbsPos.y + button->mHitRect.top,
                                      button->mAbsPos.x + button->mHitRect.right, button->mAbsPos.y + button->mHitRect.bottom } });
    }
    // The hints a stone shows, hovered or lacking an upgrade, at the place they open for it.
    const std::vector<MapHintButton> stones = MapHintButtons(map);
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const MapHintButton& b = stones[i];
        // The number of things a level asks from the shop picks the hint: with 2 these are
        // BuyStuffMapHint2 and BuyStuffMapHintCross2, with none the normal hint.
        const std::size_t n = map.mMapSettings.GetItem(std::uint32_t(i)).shopItems.size();
        std::vector<std::string> names { "NormalMapHint" };
        if (n > 0)
            names = { "BuyStuffMapHint" + std::to_string(n), "BuyStuffMapHintCross" + std::to_string(n) };
        for (const std::string& name : names) {
            Hint* hint = world.main->mHintManager->Find(name);
            ASSERT_NE(hint, nullptr) << name;
            ASSERT_NE(hint->mFrame, nullptr) << name;
            // Hints are shared objects found by name, so the position has to be set anew for each
            // stone before the window's place is read.
            hint->SetPosition(b.pos.x + 22, b.pos.y + 30);
            const Ravelin::Vector2 at(hint->mWindowPos.x + hint->mFrame->mX, hint->mWindowPos.y + hint->mFrame->mY);
            // The covered area starts at the window's position plus its frame's own offset and
            // takes the window's size, so it includes the frame and not just the text.
            const Ravelin::Rect drawn(at.x, at.y, at.x + hint->mWinSize.x, at.y + hint->mWinSize.y);
            for (const auto& [what, rect] : buttons)
                EXPECT_FALSE(Meets(drawn, rect)) << name << " of the stone at " << b.pos.x << ", " << b.pos.y << " "
                                                 << Describe(drawn) << " covers " << what << " " << Describe(rect);
        }
    }
}
