// The upgrade shop: its slot table, states and prices, purchases, the tutorial and its lock, the
// hover hints and the way back to the map.
#include "mapshop/MapShopWorld.h"

#include "GUI/InputLocks.h"
#include "Game/Education.h"
#include "Util/HintManager.h"
#include "Main/Main.h"

using mapshoptest::ShopWorld;

TEST(MapShopTable, SlotsCodesAndNamesRoundTrip)
{
    for (int slot = 0; slot < MapShopGui::kSlotCount; ++slot)
        EXPECT_EQ(MapShopGui::IdToIndex(MapShopGui::IndexToId(slot)), slot) << slot;
    EXPECT_EQ(MapShopGui::IndexToId(20), 1) << "the rope";
    EXPECT_EQ(MapShopGui::IndexToId(21), 138) << "the cage";
    EXPECT_EQ(MapShopGui::GetBuildingName(130), "ShopBox");
    EXPECT_EQ(MapShopGui::GetBuildingName(131), "ShopBox");
    // Outside the tables: logged, and the process goes on.
    EXPECT_EQ(MapShopGui::IndexToId(22), 0);
    EXPECT_EQ(MapShopGui::IndexToId(-1), 0);
    EXPECT_EQ(MapShopGui::IdToIndex(99), 0);
    EXPECT_EQ(MapShopGui::GetBuildingName(99), "Name not found ! (MapShopGui)");
}

TEST_F(ShopWorld, LoadsTwentyTwoSlotsWithTheirButtonsFirst)
{
    ASSERT_EQ(shop->mItems.size(), 22u);
    ASSERT_NE(shop->mGui, nullptr);
    for (std::uint16_t b = 0; b < 22; ++b)
        EXPECT_EQ(shop->mGui->GetByIndex(b)->mName, "button" + std::to_string(b));
    EXPECT_EQ(shop->mMountSize[0], 150);
    EXPECT_EQ(shop->mMountSize[1], 116);
    EXPECT_EQ(shop->mRopeTexts[0], "SHOP_ROPE");
    EXPECT_EQ(shop->mRopeTexts[3], "SHOP_TELEPORT");
    EXPECT_FALSE(shop->IsEnabled());
    EXPECT_TRUE(shop->mGui->mDisabled) << "closed until opened";
}

TEST_F(ShopWorld, RefreshButtonsStatesAndPrices)
{
    info->SetReachedLevel(3);
    info->SetMoney(1000);
    // Gardener (maxLevel 2, pairs 0/60/570), bought from the start, at level 0: one point.
    // Fairy opens at reached 16: unavailable.
    // Rope (opens at 2, not bought): buyable at pair 0 = 80.
    // Storehouse at its top (3): complete.
    Record(10).level = 3;
    // Juicer (opens at 3), bought to level 1: two points, next 450.
    Record(30).bought = 1;
    Record(30).level = 1;
    shop->RefreshButtons();

    struct Case {
        int code;
        std::int32_t state;
        std::uint16_t points;
        const char16_t* price;
    } cases[] = {
        { 132, SHOP_UPGRADABLE, 1, u"60" },
        { 134, SHOP_UNAVAILABLE, 0, nullptr },
        { 1, SHOP_BUYABLE, 0, u"80" },
        { 10, SHOP_COMPLETE, 4, nullptr },
        { 30, SHOP_UPGRADABLE, 2, u"450" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Slot(c.code).mState, c.state) << c.code;
        EXPECT_EQ(Slot(c.code).mPoints, c.points) << c.code;
        if (c.price != nullptr) {
            EXPECT_EQ(Button(c.code)->mTexts[0].text.mText, c.price) << c.code;
        }
    }
    // The first slot is the gardener, so the carried 111 never shows; a complete slot's hidden
    // button carries the price before it.
    EXPECT_EQ(Button(10)->mTexts[0].text.mText, u"60");

    // 100 in the purse against a next price of 120 (the garden's pair 1 is 125; the shop box
    // 131's pair 0 is 60): too dear below the price, affordable at it.
    info->SetMoney(100);
    Record(5).bought = 1;
    Record(5).level = 0;
    shop->RefreshButtons();
    EXPECT_EQ(Slot(5).mState, SHOP_TOO_DEAR);
    EXPECT_EQ(Slot(131).mState, SHOP_BUYABLE);
    info->SetMoney(125);
    shop->RefreshButtons();
    EXPECT_EQ(Slot(5).mState, SHOP_UPGRADABLE);
}

TEST_F(ShopWorld, DrawShowsButtonsByState)
{
    info->SetReachedLevel(3);
    info->SetMoney(50);
    shop->SetEnabled(true);
    shop->RefreshButtons();
    DrawCount();
    // The rope costs 80: too dear, its button shown but disabled; the fairy is not offered, its
    // caption and button hidden.
    EXPECT_TRUE(Button(1)->mVisible);
    EXPECT_TRUE(Button(1)->mDisabled);
    EXPECT_FALSE(Button(134)->mVisible);
    EXPECT_FALSE(shop->mGui->GetElement("CAPTION_13")->mVisible);
    EXPECT_TRUE(shop->mGui->GetElement("CAPTION_21")->mVisible);
    Record(1).bought = 1;
    Record(1).level = 3;
    shop->RefreshButtons();
    DrawCount();
    EXPECT_EQ(Slot(1).mState, SHOP_COMPLETE);
    EXPECT_FALSE(Button(1)->mVisible) << "complete: the check instead of the plate";
}

TEST_F(ShopWorld, BuyingPointsAndThePurse)
{
    info->SetReachedLevel(5);
    info->SetMoney(300);
    CostEntry& rope = Record(1);
    ASSERT_EQ(rope.bought, 0);

    // The first point sets the bought flag at pair 0's price; the level stays.
    shop->Buy(std::size_t(MapShopGui::IdToIndex(1)));
    EXPECT_EQ(rope.bought, 1);
    EXPECT_EQ(rope.level, 0);
    EXPECT_EQ(info->GetMoney(), 220);
    EXPECT_EQ(Slot(1).mPoints, 1);
    EXPECT_EQ(shop->mGuiLocked, 1);
    EXPECT_TRUE(shop->mGui->mDisabled) << "locked until the next update";

    // The next raises the level at the next pair's price (260), and the purse stops at 0.
    shop->Buy(std::size_t(MapShopGui::IdToIndex(1)));
    EXPECT_EQ(rope.level, 1);
    EXPECT_EQ(info->GetMoney(), 0);

    // Past the top nothing changes.
    rope.level = rope.maxLevel;
    info->SetMoney(100000);
    shop->Buy(std::size_t(MapShopGui::IdToIndex(1)));
    EXPECT_EQ(rope.level, rope.maxLevel);
    EXPECT_EQ(info->GetMoney(), 100000);
    shop->RefreshButtons();
    EXPECT_EQ(Slot(1).mState, SHOP_COMPLETE);

    // A slot without a price record buys nothing.
    shop->Buy(22);
    EXPECT_EQ(info->GetMoney(), 100000);
}

TEST_F(ShopWorld, TheLastTopLevelAddsToAchievementZero)
{
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    AchievementData data;
    data.mMaxProgress = 1;
    achievements->AddDefinition(0, data);
    info->SetMoney(1000000);
    for (const auto& [code, entry] : table->GetEntries()) {
        CostEntry& r = Record(code);
        r.bought = 1;
        r.level = r.maxLevel;
    }
    // The gardener one short of its top.
    Record(132).level = 1;
    shop->Buy(std::size_t(MapShopGui::IdToIndex(132)));
    EXPECT_EQ(achievements->Find(0)->mProgress, 1);
    // Another purchase past the top adds nothing.
    shop->Buy(std::size_t(MapShopGui::IdToIndex(132)));
    EXPECT_EQ(achievements->Find(0)->mProgress, 1);
}

TEST_F(ShopWorld, TheTutorialStartsOnlyAtReachedTwoWithTheRopeUnbought)
{
    EducationManager& tutorials = *world.main->mTutorial;
    struct Case {
        std::uint16_t reached;
        std::uint8_t ropeBought;
        bool runs;
    } cases[] = { { 2, 0, true }, { 2, 1, false }, { 3, 0, false }, { 1, 0, false } };
    for (const Case& c : cases) {
        info->SetReachedLevel(c.reached);
        Record(1).bought = c.ropeBought;
        shop->SetEnabled(true);
        ASSERT_EQ(tutorials.mEducation != nullptr, c.runs) << c.reached << " " << int(c.ropeBought);
        if (c.runs) {
            EXPECT_EQ(tutorials.mEducation->mFileName, "Educationshop.lua");
            EXPECT_EQ(tutorials.mScreen, int(SCREEN_MAP));
            EXPECT_EQ(tutorials.mEducation->mActive, 1);
        }
        shop->SetEnabled(false);
        EXPECT_EQ(tutorials.mEducation, nullptr) << "closing deletes it";
    }
    // A shop not loaded yet ignores the call.
    MapShopGui unloaded;
    unloaded.SetEnabled(true);
    EXPECT_TRUE(unloaded.IsEnabled());
}

TEST_F(ShopWorld, TheTutorialDimsAndHoldsTheShopUntilItsLastStep)
{
    info->SetReachedLevel(2);
    shop->SetEnabled(true);
    Education* script = world.main->mTutorial->mEducation;
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(shop->Update(0.05f));
    EXPECT_TRUE(shop->mGui->mDisabled);
    EXPECT_EQ(shop->mTutorialLocked, 1);
    const std::size_t dimmed = DrawCount();

    // The steps end one by one; after the last one the shop is free again.
    while (!script->mGroups[0].done)
        script->NextTip();
    shop->Update(0.05f);
    EXPECT_FALSE(shop->mGui->mDisabled);
    EXPECT_EQ(DrawCount() + 1, dimmed) << "the dimming quad is gone";
}

TEST_F(ShopWorld, TheTutorialsArrowsPointAtTheRopeSlotAndOk)
{
    Education script("Educationshop.lua");
    script.Load();
    ASSERT_EQ(script.mGroups[0].events.size(), 3u);
    shop->mGui->SetDisabled(false);
    shop->mGui->Update(); // places the controls
    const MapShopItem& rope = Slot(1);
    const Ravelin::GuiElement* ok = shop->mGui->GetElement("MAP_SHOP_OK");
    ASSERT_NE(ok, nullptr);
    const Ravelin::GuiElement* price = shop->mGui->GetElement("button" + std::to_string(MapShopGui::IdToIndex(1)));
    ASSERT_NE(price, nullptr);
    const auto Hit = [](const Ravelin::GuiElement& e) {
        return Ravelin::Rect(e.mAbsPos.x + e.mHitRect.left, e.mAbsPos.y + e.mHitRect.top, e.mAbsPos.x + e.mHitRect.right,
                             e.mAbsPos.y + e.mHitRect.bottom);
    };
    // The first note is about the whole shop: no arrow; then the rope's slot and OK.
    const Ravelin::Rect targets[3] = { Ravelin::Rect(),
        Ravelin::Rect(rope.mPos.x, rope.mPos.y, rope.mPos.x + 150, rope.mPos.y + 150),
        Ravelin::Rect(ok->mAbsPos.x + ok->mHitRect.left, ok->mAbsPos.y + ok->mHitRect.top, ok->mAbsPos.x + ok->mHitRect.right,
                      ok->mAbsPos.y + ok->mHitRect.bottom) };
    for (std::size_t k = 0; k < 3; ++k) {
        const EducationEvent& step = script.mGroups[0].events[k];
        SCOPED_TRACE(step.hintName);
        Hint* hint = world.main->mHintManager->Find(step.hintName);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->mCornered, k != 0);
        if (k == 0)
            continue;
        hint->SetPosition(step.hintPos.x, step.hintPos.y);
        const Ravelin::Vector2 tip = hint->ArrowTip();
        const Ravelin::Rect& r = targets[k];
        EXPECT_TRUE(tip.x >= r.left && tip.x <= r.right && tip.y >= r.top && tip.y <= r.bottom) << tip.x << ", " << tip.y;
        // The window as drawn leaves what the step asks the player to click uncovered: the
        // rope's price, then OK.
        const Ravelin::Rect click = k == 1 ? Hit(*price) : targets[2];
        const Ravelin::Vector2 at(hint->mWindowPos.x + hint->mFrame->mX, hint->mWindowPos.y + hint->mFrame->mY);
        EXPECT_FALSE(at.x <= click.right && click.left <= at.x + hint->mWinSize.x && at.y <= click.bottom
                     && click.top <= at.y + hint->mWinSize.y)
            << "the window at " << at.x << ", " << at.y << " covers " << click.left << ", " << click.top;
    }
}

TEST_F(ShopWorld, ThePurchaseLockHoldsWhileTheRewardWindowIsOpen)
{
    info->SetReachedLevel(5);
    info->SetMoney(1000);
    shop->SetEnabled(true);
    shop->Buy(std::size_t(MapShopGui::IdToIndex(1)));
    world.main->GetGameGuiManager()->SetCurrent(GMT_REWARD);
    shop->Update(0.05f);
    EXPECT_TRUE(shop->mGui->mDisabled);
    EXPECT_EQ(shop->mGuiLocked, 1);
    world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
    shop->Update(0.05f);
    EXPECT_FALSE(shop->mGui->mDisabled);
    EXPECT_EQ(shop->mGuiLocked, 0);
}

TEST_F(ShopWorld, HoverHintsNameTheSlotAndItsPoints)
{
    info->SetReachedLevel(5);
    info->SetMoney(1000);
    shop->SetEnabled(true);
    shop->RefreshButtons();
    HintManager& hints = *world.main->mHintManager;
    EXPECT_EQ(shop->HoverHintName(std::size_t(MapShopGui::IdToIndex(132))), "HintGardener1");
    EXPECT_EQ(shop->HoverHintName(20), "RopeUpgradeHint0");

    const MapShopItem& gardener = Slot(132);
    Mouse(gardener.mPos.x + 150, gardener.mPos.y + 3); // the corner, edges included
    shop->Update(0.05f);
    EXPECT_TRUE(hints.mRequested);
    EXPECT_TRUE(hints.mHints.at("HintGardener1").mWaiting);
    EXPECT_FLOAT_EQ(hints.mHints.at("HintGardener1").mHint->mAnchor.x, gardener.mPos.x + 75);
    EXPECT_FLOAT_EQ(hints.mHints.at("HintGardener1").mHint->mAnchor.y, gardener.mPos.y + 59.5f);

    // A complete slot shows no hint.
    hints.Update(0.05f);
    hints.mRequested = false;
    const MapShopItem& storehouse = Slot(10);
    Record(10).level = 3;
    shop->RefreshButtons();
    Mouse(storehouse.mPos.x + 70, storehouse.mPos.y + 50);
    shop->Update(0.05f);
    EXPECT_FALSE(hints.mRequested);
}

TEST_F(ShopWorld, ClicksBuyAndOkCloses)
{
    info->SetReachedLevel(5);
    info->SetMoney(1000);
    shop->SetEnabled(true);
    shop->Update(0.05f);
    Click("button20");
    EXPECT_TRUE(shop->Update(0.05f));
    EXPECT_EQ(Record(1).bought, 1);
    auto* purse = dynamic_cast<Ravelin::GuiText*>(shop->mGui->GetElement("MAP_SHOP_MONEY"));
    ASSERT_NE(purse, nullptr);
    EXPECT_EQ(purse->mText, u"920");

    Click("MAP_SHOP_OK");
    EXPECT_FALSE(shop->Update(0.05f)) << "the map stops its update";
    EXPECT_FALSE(shop->IsEnabled());
    EXPECT_TRUE(shop->mGui->mDisabled);
}

TEST_F(ShopWorld, TheRopeCaptionFollowsItsLevel)
{
    info->SetReachedLevel(5);
    auto* caption = dynamic_cast<Ravelin::GuiText*>(shop->mGui->GetElement("CAPTION_21"));
    ASSERT_NE(caption, nullptr);
    const char* expected[] = { "SHOP_ROPE", "SHOP_ROPE_LADDER", "SHOP_WOODEN_LADDER", "SHOP_TELEPORT" };
    shop->Update(0.05f);
    EXPECT_EQ(caption->mCaption, "SHOP_ROPE");
    Record(1).bought = 1;
    for (std::uint16_t level = 0; level < 4; ++level) {
        Record(1).level = level;
        shop->Update(0.05f);
        EXPECT_EQ(caption->mCaption, expected[level]);
    }
}

TEST_F(ShopWorld, RequirementsOfTheNextLevel)
{
    // Level 3 (index 2) needs the rope, just bought.
    info->SetReachedLevel(2);
    ASSERT_FALSE(settings.GetItem(2).shopItems.empty());
    EXPECT_TRUE(shop->NextLevelLacksUpgrade());
    for (const MapShopUpgrade& u : settings.GetItem(2).shopItems) {
        Record(std::uint8_t(u.id)).bought = 1;
        Record(std::uint8_t(u.id)).level = std::uint16_t(u.upgrade);
    }
    EXPECT_FALSE(shop->NextLevelLacksUpgrade());
    MapShopUpgrade unknown;
    unknown.id = 99;
    unknown.upgrade = 0;
    EXPECT_FALSE(IsUpgradeMet(unknown));
}
