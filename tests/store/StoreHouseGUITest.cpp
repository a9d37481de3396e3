// The storehouse window in a level with the game's data: opening, the rows, the pages and their
// questions, what OK and Cancel bring into the level, the drawing of shelves and rack, the
// tutorial's hold on level 1 and the window's data files.
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/GameGuiManager.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/Education.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiText.h"
#include "Main/Main.h"
#include "Pers/PersManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Script/LuaScript.h"

#include "entities/EntityHarness.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using Goods = std::map<GoodsType, std::int32_t>;

struct StoreWindow : ::testing::Test {
    explicit StoreWindow(bool withShop = true) : h(true)
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        h.locale->Load("strings.xml");
        h.costs.reset(); // Main keeps its own price table
        main = std::make_unique<Main>(GameWindowMakers {
            { GMT_STOREHOUSE, [](GameGuiManager& m) -> Blank* { return new StoreHouseGUI(m); } } });
        windows = main->GetGameGuiManager();
        panel = std::make_unique<GamePanel>();
        panel->Load();
        panel->SetEnabled(true);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        h.level->mEntities = entities;
        people = new PersManager();
        h.level->Add("PersManager", people, true);
        h.level->mPers = people;
        store = new EntityStorehouse();
        store->mCellI = 10;
        store->mCellJ = 19;
        store->mX = 640;
        store->mY = 496;
        entities->Register(store);
        entities->Load();
        store->Init();
        // The shop needs no pictures here: the window reads its cells, levels and box flags.
        if (withShop) {
            shop = new EntityShop();
            shop->mX = 400;
            shop->mY = 500;
            shop->Init();
            entities->Register(shop);
        }
        costs = main->mTableCost;
        h.info->mMoney = 1000;
        h.info->mLevelNumber = 5;
        window = dynamic_cast<StoreHouseGUI*>(windows->Get(GMT_STOREHOUSE));
        window->Load();
    }
    ~StoreWindow() override
    {
        h.gui->mMessages.clear();
        h.level.reset();
        panel.reset();
        main.reset();
    }

    // The shop's first counter at `left` (rows 0 .. left open), the second bought or not.
    void ShopLevels(std::uint16_t left, bool secondBuilt, std::uint16_t right = 0)
    {
        shop->mLeftBoxLevel = left;
        shop->mRightBoxLevel = right;
        shop->mRightBoxCost.bought = secondBuilt ? 1 : 0;
        shop->UpdateEnabledCells();
    }
    void StoreLevel(std::uint16_t level)
    {
        store->mUpgradeLevel = level;
        store->UpdateEnabledCells();
    }
    void Stock(GoodsType goods, int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(store->mCells.AddItem(goods));
    }
    // Opens the window and lets the opening click go.
    void Open()
    {
        windows->SetCurrent(GMT_STOREHOUSE);
        SetInputLocks(0); // the Game screen frees the clicks at the release
        h.Mouse(0, 0, false, true);
        window->Update(0);
        h.Mouse(0, 0, false, false);
    }
    void Frame() { window->Update(0); }
    void Click(const std::string& name)
    {
        Ravelin::GuiElement element;
        element.mName = name;
        h.gui->mMessages.clear();
        h.gui->SetMessages(&element);
        window->Update(0);
        h.gui->mMessages.clear();
    }
    // A press at a window pixel, then the button released again.
    void PressAt(int x, int y)
    {
        h.Press(x, y);
        window->Update(0);
        h.Mouse(x, y, false, true);
        window->Update(0);
        h.Mouse(x, y, false, false);
    }
    Ravelin::GuiButton* Row(int n, const char* kind) const
    {
        return dynamic_cast<Ravelin::GuiButton*>(window->mStoreShop->GetElement(std::to_string(n) + kind));
    }
    Ravelin::GuiButton* Named(const char* name) const
    {
        return dynamic_cast<Ravelin::GuiButton*>(window->mStoreShop->GetElement(name));
    }
    int MarkedShopPlaces() const
    {
        int n = 0;
        for (std::size_t i = 0; i < window->mShopCells.size(); ++i)
            n += window->mShopCells[i].mGoods != 0 && window->mShopCells[i].mEnabled != 0;
        return n;
    }
    // The centre of a shelf place of the shop copy, where a press takes its mark back.
    Ravelin::Vector2 ShopPlace(int index) const
    {
        const Ravelin::Vector2 p = window->ShopCellPos(index);
        return Ravelin::Vector2(p.x + 30, p.y + 30);
    }

    entitytest::Harness h;
    std::unique_ptr<Main> main;
    GameGuiManager* windows = nullptr;
    std::unique_ptr<GamePanel> panel;
    EntityManager* entities = nullptr;
    PersManager* people = nullptr;
    EntityStorehouse* store = nullptr;
    EntityShop* shop = nullptr;
    TableCost* costs = nullptr;
    StoreHouseGUI* window = nullptr;
};

struct StoreWindowWithoutShop : StoreWindow {
    StoreWindowWithoutShop() : StoreWindow(false) {}
};

// Opened from the flag of a level with no shop, the window says so and closes again at its first
// frame: the level goes on with nothing changed.
TEST_F(StoreWindowWithoutShop, ClosesAtOnceOnALevelWithoutAShop)
{
    Stock(GOODS_CARROT, 2);
    windows->SetCurrent(GMT_STOREHOUSE);
    EXPECT_TRUE(h.Logged("StoreHouseGUI: no shop or storehouse"));
    Frame();
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(store->mCells.CountItems(), (Goods { { GOODS_CARROT, 2 } }));
    EXPECT_EQ(h.info->mMoney, 1000);
}

TEST_F(StoreWindow, OpensOnCopiesAndTakesInputOnlyAfterTheOpeningPressIsReleased)
{
    StoreLevel(0);
    Stock(GOODS_CARROT, 2);
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    windows->SetCurrent(GMT_STOREHOUSE);
    SetInputLocks(0);
    EXPECT_EQ(window->mPage, 0);
    EXPECT_EQ(window->mStoredGoods, (Goods { { GOODS_CARROT, 2 } }));
    // Goods that were there are unmarked, free places stay free, locked ones stay locked.
    ASSERT_EQ(window->mStoreCells.size(), 12u);
    EXPECT_EQ(window->mStoreCells[0].mEnabled, 0);
    EXPECT_EQ(window->mStoreCells[2].mEnabled, 1);
    EXPECT_EQ(window->mStoreCells[3].mEnabled, 0);
    EXPECT_EQ(window->mStoreCells[3].mGoods, 0);

    // The opening press is still held over the buy tab: nothing reacts until it is released.
    h.Mouse(700, 50, true, true);
    Frame();
    EXPECT_TRUE(window->mStoreShop->mDisabled);
    EXPECT_EQ(window->mPage, 0);
    h.Mouse(700, 50, false, true);
    Frame();
    EXPECT_FALSE(window->mStoreShop->mDisabled);
    EXPECT_EQ(window->mPage, 0) << "a release selects no tab";
    h.Press(700, 50);
    Frame();
    EXPECT_EQ(window->mPage, 1);

    panel->SetCurrent(PanelStorehouse);
    windows->SetCurrent(GMT_NONE);
    EXPECT_TRUE(window->mStoreShop->mDisabled);
    EXPECT_EQ(panel->mCurrentPanel, PanelEmpty) << "the HUD back at its empty panel";
}

// The HUD's button opens the window on its release: no press is left to wait for, so the
// player's first press on a mark or a tab acts. The Game screen is not running here, so only the
// window can free the click lock.
TEST_F(StoreWindow, OpenedOnAReleaseTheFirstPressOnAMarkOrATabActs)
{
    StoreLevel(0);
    ShopLevels(0, false);
    Stock(GOODS_CARROT, 2);
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    h.Mouse(0, 0, false, true); // the frame of the HUD button's release
    windows->SetCurrent(GMT_STOREHOUSE);
    ASSERT_EQ(gInputLockClick, 1);
    Frame();
    EXPECT_FALSE(window->mStoreShop->mDisabled);
    EXPECT_EQ(gInputLockClick, 0);
    EXPECT_EQ(gInputLockLevel, 1) << "the level stays held while the window shows";

    Click("1_one");
    ASSERT_EQ(MarkedShopPlaces(), 1);
    const Ravelin::Vector2 p = ShopPlace(0);
    PressAt(int(p.x), int(p.y));
    EXPECT_EQ(MarkedShopPlaces(), 0) << "the first press took the mark back";
    h.Press(700, 50);
    Frame();
    EXPECT_EQ(window->mPage, 1);

    // Opened by a press that is still held: the lock stays until that press is released.
    windows->SetCurrent(GMT_NONE);
    h.Press(700, 50);
    windows->SetCurrent(GMT_STOREHOUSE);
    Frame();
    h.Mouse(700, 50, true, true);
    Frame();
    EXPECT_EQ(gInputLockClick, 1);
    EXPECT_EQ(window->mPage, 0);
    h.Mouse(700, 50, false, true);
    Frame();
    EXPECT_EQ(gInputLockClick, 0);
    EXPECT_EQ(window->mPage, 0) << "a release selects no tab";
}

TEST_F(StoreWindow, ALevelWithoutGoodsToBuyLocksTheBuyTab)
{
    window->mBuyableGoods.clear();
    Open();
    EXPECT_TRUE(window->mStoreShop->GetElement("LockBuyPage")->mVisible);
    auto* title = dynamic_cast<Ravelin::GuiText*>(window->mStoreShop->GetElement("TitleStorehouse"));
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->mColour.a, 0.2f);
    h.Press(700, 50);
    Frame();
    EXPECT_EQ(window->mPage, 0);

    windows->SetCurrent(GMT_NONE);
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    Open();
    EXPECT_FALSE(window->mStoreShop->GetElement("LockBuyPage")->mVisible);
    EXPECT_FLOAT_EQ(title->mColour.a, 1.0f);
}

TEST_F(StoreWindow, SaleRowsFollowTheStoredKindsAndTheFreePlaces)
{
    StoreLevel(3);
    ShopLevels(1, false); // places 0, 1, 4, 5; the second counter not built
    ASSERT_TRUE(shop->mCells.AddItem(GOODS_WHEAT)); // place 0 taken
    Stock(GOODS_CARROT, 7);
    Stock(GOODS_TOMATO, 1);
    Stock(GOODS_POTATOES, 1);
    Open();
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Row(n, "_one")->mVisible, n <= 3);
        EXPECT_EQ(Row(n, "_one")->mDisabled, n > 3);
        EXPECT_EQ(Row(n, "_all")->mVisible, n <= 3);
    }
    EXPECT_TRUE(Named("StoreShop_OK")->mDisabled) << "nothing marked yet";

    // The last tomato: its row goes and the potatoes move up.
    Click("2_one");
    EXPECT_EQ(window->mStoredGoods, (Goods { { GOODS_CARROT, 7 }, { GOODS_POTATOES, 1 } }));
    EXPECT_EQ(window->mSaleTotal, costs->GetSalePrice(GOODS_TOMATO));
    EXPECT_TRUE(Row(2, "_one")->mVisible);
    EXPECT_FALSE(Row(3, "_one")->mVisible);
    Frame();
    EXPECT_FALSE(Named("StoreShop_OK")->mDisabled);

    // "all" of seven carrots into the two places left: two marked, five stay.
    Click("1_all");
    EXPECT_EQ(window->mStoredGoods.at(GOODS_CARROT), 5);
    EXPECT_EQ(MarkedShopPlaces(), 3);
    for (int i : { 2, 3, 6, 7, 8, 9, 10, 11 })
        EXPECT_EQ(window->mShopCells[std::size_t(i)].mGoods, 0) << "the unbuilt counter takes nothing, place " << i;
    EXPECT_TRUE(Row(1, "_one")->mDisabled) << "no free place";
    EXPECT_TRUE(Row(1, "_all")->mDisabled);

    // A press on a marked place takes it back and frees the rows again.
    const Ravelin::Vector2 p = ShopPlace(5);
    const GoodsType back = window->mShopCells[5].mGoods;
    PressAt(int(p.x), int(p.y));
    EXPECT_EQ(window->mShopCells[5].mGoods, 0);
    EXPECT_EQ(window->mStoredGoods.at(back), back == GOODS_CARROT ? 6 : 1);
    Frame();
    EXPECT_FALSE(Row(1, "_one")->mDisabled);
}

TEST_F(StoreWindow, AHoveredMarkGlowsUntilTheMouseLeavesIt)
{
    StoreLevel(0);
    ShopLevels(0, false);
    Stock(GOODS_CARROT, 1);
    Open();
    Click("1_one");
    const Ravelin::Vector2 p = ShopPlace(0);
    h.Mouse(int(p.x), int(p.y), false);
    Frame(); // the frame the hovered index changes starts no glow that lasts
    Frame();
    EXPECT_EQ(window->mHoverCell, 0);
    EXPECT_EQ(window->mShopRightGlows->size(), 1u) << "one glow, on the first counter's list";
    EXPECT_TRUE(window->mShopLeftGlows->empty());
    h.Mouse(100, 600, false);
    Frame();
    EXPECT_EQ(window->mHoverCell, -1);
    EXPECT_TRUE(window->mShopRightGlows->empty()) << "stopped and removed";

    // A glow still running when the window closes is gone at the next opening.
    h.Mouse(int(p.x), int(p.y), false);
    Frame(); // the frame the hovered index changes starts no glow that lasts
    Frame();
    ASSERT_EQ(window->mShopRightGlows->size(), 1u);
    windows->SetCurrent(GMT_NONE);
    Open();
    EXPECT_TRUE(window->mShopRightGlows->empty());
}

TEST_F(StoreWindow, BuyRowsStopWhereTheMoneyEnds)
{
    StoreLevel(0);
    Stock(GOODS_CARROT, 1);
    const int price = costs->GetStorePrice(GOODS_CARROT);
    h.info->mMoney = price + price / 2;
    window->mBuyableGoods = { { GOODS_CARROT, 1 }, { GOODS_TOMATO, 1 } };
    Open();
    h.Press(700, 50);
    Frame();
    ASSERT_EQ(window->mPage, 1);
    EXPECT_FALSE(Row(1, "_one")->mDisabled);
    EXPECT_FALSE(Row(1, "_all")->mVisible) << "the buy page has no all-buttons";
    EXPECT_EQ(Row(1, "_one")->mLocalPos.x, 380) << "the one-button stands 40 px right";
    Click("1_one");
    EXPECT_EQ(window->mBuyTotal, price);
    EXPECT_TRUE(Row(1, "_one")->mDisabled) << "a second would not be paid";
    EXPECT_EQ(window->mStoreCells[1].mGoods, GOODS_CARROT);
    EXPECT_EQ(window->mStoreCells[1].mEnabled, 1);
    h.Press(100, 50); // the left tab asks first; its Cancel leads to the sale page
    Frame();
    EXPECT_FALSE(window->mBuyWin->mDisabled);
    Click("BuyCancel");
    EXPECT_EQ(window->mPage, 0);
    EXPECT_EQ(Row(1, "_one")->mLocalPos.x, 340) << "back at its home place";
}

TEST_F(StoreWindow, LeavingAPageWithMarksAsksFirst)
{
    StoreLevel(0);
    ShopLevels(0, false);
    Stock(GOODS_CARROT, 1);
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    Open();
    Click("1_one");
    ASSERT_EQ(MarkedShopPlaces(), 1);
    h.Press(700, 50);
    Frame();
    EXPECT_FALSE(window->mSaleWin->mDisabled) << "the sale question";
    EXPECT_TRUE(window->mStoreShop->mDisabled);
    EXPECT_EQ(window->mPage, 0);
    Click("SaleOK");
    EXPECT_EQ(window->mPage, 1);
    EXPECT_TRUE(window->mSaleWin->mDisabled);
    EXPECT_EQ(shop->mCells.CountItems(), (Goods { { GOODS_CARROT, 1 } }));
    EXPECT_TRUE(store->mCells.IsEmpty());

    const int money = h.info->GetMoney();
    Click("1_one");
    Click("1_one");
    h.Press(100, 50);
    Frame();
    EXPECT_FALSE(window->mBuyWin->mDisabled) << "the buy question";
    // The marks still answer a press while the question shows.
    PressAt(600 + 17 + 72 + 30, 140 + 14 + 30);
    EXPECT_EQ(window->mBuyTotal, costs->GetStorePrice(GOODS_TOMATO));
    Click("BuyCancel");
    EXPECT_EQ(window->mPage, 0);
    EXPECT_TRUE(store->mCells.IsEmpty());
    EXPECT_EQ(h.info->GetMoney(), money);

    h.Press(700, 50);
    Frame();
    Click("1_one");
    h.Press(100, 50);
    Frame();
    Click("BuyOK");
    EXPECT_EQ(window->mPage, 0);
    EXPECT_EQ(store->mCells.CountItems(), (Goods { { GOODS_TOMATO, 1 } }));
    EXPECT_EQ(h.info->GetMoney(), money - costs->GetStorePrice(GOODS_TOMATO));
    EXPECT_EQ(window->mStoredGoods, (Goods { { GOODS_TOMATO, 1 } })) << "the sale page lists what was bought";
}

TEST_F(StoreWindow, ASaleTheShopCannotTakeKeepsTheGoodsInTheStorehouse)
{
    StoreLevel(0);
    ShopLevels(0, false);
    Stock(GOODS_CARROT, 2);
    Open();
    Click("1_all");
    ASSERT_EQ(MarkedShopPlaces(), 2);
    ASSERT_TRUE(shop->mCells.AddItem(GOODS_WHEAT)); // the shop fills up meanwhile
    EXPECT_FALSE(window->CommitSale());
    EXPECT_EQ(shop->mCells.CountItems(), (Goods { { GOODS_CARROT, 1 }, { GOODS_WHEAT, 1 } }));
    EXPECT_EQ(store->mCells.CountItems(), (Goods { { GOODS_CARROT, 1 } })) << "the unmoved carrot stays";
    EXPECT_EQ(MarkedShopPlaces(), 0);
    EXPECT_EQ(window->mStoredGoods, (Goods { { GOODS_CARROT, 1 } }));
}

TEST_F(StoreWindow, APurchaseWithoutARealCellPaysOnlyWhatWasPlaced)
{
    StoreLevel(0);
    Stock(GOODS_CARROT, 1);
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    Open();
    h.Press(700, 50);
    Frame();
    Click("1_one");
    Click("1_one");
    ASSERT_EQ(window->mBuyTotal, 2 * costs->GetStorePrice(GOODS_TOMATO));
    store->mCells.mCells[2].mDirection = -1; // being emptied: no purchase goes there
    const int money = h.info->GetMoney();
    EXPECT_FALSE(window->CommitBuy());
    EXPECT_EQ(store->mCells.CountItems(), (Goods { { GOODS_CARROT, 1 }, { GOODS_TOMATO, 1 } }));
    EXPECT_EQ(store->mCells.mCells[1].mProgress, store->mCells.mFillTime) << "full at once";
    EXPECT_EQ(h.info->GetMoney(), money - costs->GetStorePrice(GOODS_TOMATO));
    EXPECT_FALSE(window->HasMarkedStoreCells()) << "the unplaced mark is dropped";
}

TEST_F(StoreWindow, CancelLeavesTheLevelAndOkSendsABuyerAtOnce)
{
    StoreLevel(0);
    ShopLevels(0, false);
    Stock(GOODS_CARROT, 2);
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    const int money = h.info->GetMoney();
    Open();
    Click("1_all");
    Click("StoreShop_Cancel");
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(store->mCells.CountItems(), (Goods { { GOODS_CARROT, 2 } }));
    EXPECT_TRUE(shop->mCells.IsEmpty());
    EXPECT_EQ(h.info->GetMoney(), money);

    Open();
    EXPECT_EQ(MarkedShopPlaces(), 0) << "the next opening shows the real cells";
    Click("1_one");
    people->mBuyersOnField = 0;
    people->mBuyerTimer = 0;
    Click("StoreShop_OK");
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(shop->mCells.CountItems(), (Goods { { GOODS_CARROT, 1 } }));
    EXPECT_EQ(people->mBuyerTimer, 10);
    // One closing choice: a second OK of the same opening commits nothing.
    window->mShopCells[1].mGoods = GOODS_CARROT;
    window->mShopCells[1].mEnabled = 1;
    Click("StoreShop_OK");
    EXPECT_EQ(shop->mCells.CountItems(), (Goods { { GOODS_CARROT, 1 } }));
}

TEST_F(StoreWindow, TheLevelOneTutorialHoldsTheButtonsButNotTheTabs)
{
    StoreLevel(0);
    ShopLevels(0, false);
    Stock(GOODS_CARROT, 1);
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    h.info->mLevelNumber = 1;
    EducationManager& tutorial = *main->mTutorial;
    tutorial.mEducation = new Education("education1.lua");
    EducationEvent timed;
    timed.startTime = 2;
    tutorial.mEducation->mGroups[1].events.push_back(timed);
    tutorial.mEducation->mIGroup = 1;
    Open();
    Frame();
    EXPECT_TRUE(Named("StoreShop_Cancel")->mDisabled);
    EXPECT_TRUE(Row(1, "_one")->mDisabled);
    EXPECT_TRUE(window->TutorialDims());
    h.Press(700, 50);
    Frame();
    EXPECT_EQ(window->mPage, 1) << "the tabs still work";

    tutorial.mEnabled = 0;
    Frame();
    EXPECT_FALSE(Named("StoreShop_Cancel")->mDisabled);
    EXPECT_FALSE(Row(1, "_one")->mDisabled);
    EXPECT_FALSE(window->TutorialDims());
}

TEST_F(StoreWindow, TheTutorialDimsLastOnItsLevelsOnly)
{
    Open();
    struct Case {
        std::uint16_t level;
        std::int32_t group;
        std::int32_t step;
        float startTime;
        bool dims;
        bool holds;
    };
    const Case cases[] = {
        { 1, 1, 0, -1, true, false },  // the first storehouse tip, waiting for its trigger
        { 1, 1, 0, 0, true, true },    // started: the buttons are held too
        { 1, 1, 1, 0.3f, false, true }, // the second tip: held, not dimmed
        { 1, 0, 0, 1, false, true },   // another group's timed tip
        { 21, 1, 0, 0, true, true },   // level 21 only while its step is active
        { 21, 1, 0, -1, false, false },
        { 5, 1, 0, 0, false, false },  // no other level
    };
    EducationManager& tutorial = *main->mTutorial;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " group " << c.group << " step " << c.step);
        h.info->mLevelNumber = c.level;
        delete tutorial.mEducation;
        tutorial.mEducation = new Education("education1.lua");
        EducationGroup& g = tutorial.mEducation->mGroups[c.group];
        for (int k = 0; k <= c.step; ++k) {
            EducationEvent e;
            e.startTime = c.startTime;
            g.events.push_back(e);
        }
        g.mILocal = c.step;
        tutorial.mEducation->mIGroup = c.group;
        EXPECT_EQ(window->TutorialDims(), c.dims);
        EXPECT_EQ(window->TutorialHoldsButtons(), c.holds);
        h.device.batches.clear();
        h.Begin();
        window->Draw();
        h.End();
        const std::vector<entitytest::Quad> quads = entitytest::DrawnQuads(h.device);
        ASSERT_FALSE(quads.empty());
        const entitytest::Quad& last = quads.back();
        EXPECT_EQ(last.w == 1024 && last.h == 768, c.dims) << "the dimming comes last";
    }
}

TEST_F(StoreWindow, DrawsLocksDoorsAndTheFoundation)
{
    StoreLevel(1);
    ShopLevels(0, false);
    Stock(GOODS_CARROT, 1);
    shop->mCells.mCells[1].mGoods = 200; // goods without an icon
    window->mBuyableGoods = { { GOODS_TOMATO, 1 } };
    Open();
    using entitytest::Quad;
    auto drawn = [this] {
        h.device.batches.clear();
        h.Begin();
        window->Draw();
        h.End();
        return entitytest::DrawnQuads(h.device);
    };
    auto count = [](const std::vector<Quad>& quads, float x, float y, float w, float hgt) {
        return std::count_if(quads.begin(), quads.end(),
            [&](const Quad& q) { return q.x == x && q.y == y && q.w == w && q.h == hgt; });
    };
    const float rx = window->mShopBoxRight[0]->mX, ry = window->mShopBoxRight[0]->mY;
    std::vector<Quad> quads = drawn();
    const std::uint16_t maxLevel = shop->mLeftBoxCost.maxLevel;
    ASSERT_GE(maxLevel, 1);
    for (std::uint16_t k = 1; k <= maxLevel; ++k)
        EXPECT_EQ(count(quads, rx + window->mLockBoxOffset[k].x, ry + window->mLockBoxOffset[k].y, 136, 64), 1) << k;
    EXPECT_EQ(count(quads, rx + window->mLockBoxOffset[0].x, ry + window->mLockBoxOffset[0].y, 136, 64), 0);
    EXPECT_EQ(count(quads, 826, 300, 140, 200), 1) << "the foundation of the unbuilt counter";
    const Ravelin::Vector2 p = window->ShopCellPos(1);
    EXPECT_EQ(count(quads, p.x, p.y, 50, 50), 0) << "no icon for goods without an index";

    h.Press(700, 50);
    Frame();
    quads = drawn();
    const float sx = window->mStorePos.x, sy = window->mStorePos.y;
    for (std::uint32_t r = 0; r < 4; ++r)
        EXPECT_EQ(count(quads, sx + 2, sy + 13 + 72.0f * float(r), 239, 68), r >= 2 && r <= store->mCost.maxLevel ? 1 : 0) << r;
    EXPECT_EQ(count(quads, sx + 17, sy + 14, 56, 56), 1) << "the stored carrot";
}

TEST_F(StoreWindow, EveryTableAndGlobalTheWindowReadsExists)
{
    Ravelin::LuaScript panels;
    panels.DoFile("storeshop.gui");
    for (const char* table : { "StoreShop", "SaleWin", "BuyWin", "BoardSale", "BoardBuy", "StoreShopMoney", "StoreShopObj" })
        EXPECT_TRUE(panels.GetGlobal(table).IsTable()) << table;
    Ravelin::LuaScript level;
    level.DoFile("storeshop1.gui");
    std::vector<std::string> tables = { "LockBoxShop", "FoundationStoreShop", "StoreHouseDoors", "LockBuyPage",
        "StoreHouseMain", "StoreHouseListObj", "StoreHouseListObj1", "ShopListObj", "ShopListObj1",
        "TempWindowShopSprite", "TempWindowStoreSprite", "ConstWindowShopSprite", "ConstWindowStoreSprite",
        "ShovelStoreSprite", "StoneStoreSprite" };
    for (int i = 1; i <= 5; ++i)
        for (const char* stem : { "Shop", "ShopBoxLeft", "ShopBoxRight" })
            tables.push_back(stem + std::to_string(i));
    for (int i = 1; i <= 4; ++i)
        for (const char* stem : { "StoreHouseUp", "StoreHouseDown" })
            tables.push_back(stem + std::to_string(i));
    for (int l = 0; l < 5; ++l)
        for (int k = 0; k < 4; ++k)
            tables.push_back("FloverShop" + std::to_string(l) + std::to_string(k));
    for (const std::string& table : tables)
        EXPECT_TRUE(level.GetGlobal(table).IsTable()) << table;

    // The offsets as the window read them: every entry two numbers.
    EXPECT_EQ(window->mBoxOffset.size(), 6u);
    EXPECT_GE(window->mLockBoxOffset.size(), 3u);
    EXPECT_EQ(window->mStoreHouseDoors->GetFrameCount(), 4u);
    EXPECT_EQ(window->mRowIcons->GetFrameCount(), 28u);
    EXPECT_EQ(window->mShopIconsNew->GetFrameCount(), 28u);
    EXPECT_FALSE(h.Logged("File not found: Product_put"));
}

} // namespace
