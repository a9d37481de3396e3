// The shop inside a level: its HUD sub-panels and their upgrade button, payments, the effects
// of upgrades and thefts, the money label of a sale, and the current buyer in the record.
#include "ShopHarness.h"

#include "Game/GameField.h"
#include "Game/SaveFile.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"

#include <gtest/gtest.h>

using shoptest::Buyer;
using shoptest::kX;
using shoptest::kY;

namespace {

class ShopInLevel : public ::testing::Test {
protected:
    Ravelin::GuiButton* Button(std::uint16_t subPanel) const
    {
        return dynamic_cast<Ravelin::GuiButton*>(w.panel->mPanels[subPanel]->GetElement("SHOP_UPGRADE"));
    }
    static std::u16string Text(const Ravelin::GuiButton* b) { return b->mTexts[0].text.mText; }
    static std::uint16_t Frame(const Ravelin::GuiButton* b)
    {
        return b->mAnimated[Ravelin::GuiButton::LOOK_NORMAL].sprite->mCurrentFrame;
    }
    // The element the HUD reports as clicked this frame.
    void Message(const char* name)
    {
        clicked.mName = name;
        w.h.gui->mMessages.clear();
        w.h.gui->SetMessages(&clicked);
    }
    std::size_t Queued() const
    {
        const ParticleQueue* queue = w.h.gameParticles->GetDrawQueue();
        return queue != nullptr ? queue->size() : 0;
    }
    // Where the last effect started: the first emitter of the newest running copy.
    Ravelin::Vector2 LastEffect() const
    {
        const Ravelin::ParticleSystem* copy = w.h.gameParticles->GetDrawQueue()->back();
        return { copy->mEmitters[0]->mPosX, copy->mEmitters[0]->mPosY };
    }

    shoptest::ShopWorld w { true };
    Ravelin::GuiElement clicked;
};

TEST_F(ShopInLevel, ThePanelShowsTheShopOrTheBoxThatWasClicked)
{
    EntityShop& shop = w.Build(true);
    shop.mCost.level = 2;
    w.h.info->mMoney = 10000;
    ASSERT_NE(Button(PanelShop), nullptr);
    ASSERT_NE(Button(PanelShopStore), nullptr);

    // The building: its own sub-panel, five marks, the icon by the shop's level.
    struct ShopCase {
        std::u16string text;
        std::uint16_t frame;
        bool disabled;
    };
    const ShopCase shopCases[] = { { u"500", 0, false }, { u"1000", 0, false }, { u"", 1, true } };
    for (std::uint16_t level = 0; level < 3; ++level) {
        shop.mUpgradeLevel = level;
        w.panel->mSelected = &shop;
        shop.mPressed = 1;
        shop.ChangeGui();
        EXPECT_EQ(w.panel->mCurrentPanel, PanelShop);
        EXPECT_EQ(w.panel->mIconIndex, 54 + level);
        EXPECT_EQ(w.panel->mUpgradeLevel, level);
        EXPECT_EQ(w.panel->mUpgradeCount, 5);
        EXPECT_EQ(w.panel->mSelected, nullptr);
        EXPECT_EQ(Text(Button(PanelShop)), shopCases[level].text) << level;
        EXPECT_EQ(Frame(Button(PanelShop)), shopCases[level].frame) << level;
        EXPECT_EQ(Button(PanelShop)->mDisabled, shopCases[level].disabled) << level;
    }
    EXPECT_TRUE(w.h.Logged(" EntityShop::ChangeGui() 3 Изменение _GetGamePanel().SetPanelParam = "));

    // A box: the box sub-panel, three marks, the icon and level by that box's level.
    shop.mLeftBoxLevel = 1;
    shop.mRightBoxLevel = 0;
    struct BoxCase {
        std::int32_t pressed;
        int icon, level;
        bool logged;
    };
    for (const BoxCase& c : { BoxCase { 3, 9, 0, false }, BoxCase { 2, 10, 1, true } }) {
        w.h.logLines.lines.clear();
        w.panel->SetCurrent(PanelEmpty);
        w.panel->mSelected = &shop;
        shop.mPressed = c.pressed;
        shop.ChangeGui();
        EXPECT_EQ(w.panel->mCurrentPanel, PanelShopStore) << c.pressed;
        EXPECT_EQ(w.panel->mIconIndex, c.icon) << c.pressed;
        EXPECT_EQ(w.panel->mUpgradeLevel, c.level) << c.pressed;
        EXPECT_EQ(w.panel->mUpgradeCount, 3) << c.pressed;
        EXPECT_EQ(w.panel->mSelected, nullptr) << c.pressed;
        EXPECT_EQ(w.h.Logged(" EntityShop::ChangeGui() 2 Изменение _GetGamePanel().SetPanelParam = "), c.logged);
    }

    // Nothing pressed, or a state the shop does not have: the panel stays as it was.
    for (std::int32_t pressed : { -1, 0, 4 }) {
        w.panel->SetCurrent(PanelGarden);
        w.panel->mIconIndex = -1;
        shop.mPressed = pressed;
        shop.ChangeGui();
        EXPECT_EQ(w.panel->mCurrentPanel, PanelGarden) << pressed;
        EXPECT_EQ(w.panel->mIconIndex, -1) << pressed;
    }
}

TEST_F(ShopInLevel, AClickPressesWhatIsHoveredAndShowsItsPanel)
{
    EntityShop& shop = w.Build(true);
    struct Case {
        Ravelin::Vector2 at;
        std::int32_t pressed;
        std::uint16_t panel;
    };
    const Case cases[] = {
        { { kX - 50, kY - 50 }, 2, PanelShopStore },
        { { kX + 60, kY - 150 }, 1, PanelShop },
        { { kX + 170, kY - 50 }, 3, PanelShopStore },
    };
    for (const Case& c : cases) {
        w.panel->SetCurrent(PanelEmpty);
        shop.ResetHover();
        shop.ResetPressed();
        ASSERT_TRUE(shop.OnHover(c.at)) << c.pressed;
        w.h.Press(int(c.at.x), int(c.at.y));
        EXPECT_TRUE(shop.OnClick()) << c.pressed;
        EXPECT_EQ(shop.mPressed, c.pressed);
        EXPECT_EQ(w.panel->mCurrentPanel, c.panel) << c.pressed;
        EXPECT_TRUE(w.h.Logged("SelButtonDown (" + std::to_string(c.pressed) + ")"));
    }
    // A button held from the frame before, or a window owning the clicks: nothing pressed.
    shop.ResetPressed();
    w.h.Mouse(int(kX - 50), int(kY - 50), true, true);
    EXPECT_FALSE(shop.OnClick());
    w.h.Press(int(kX - 50), int(kY - 50));
    SetInputLocks(1);
    EXPECT_FALSE(shop.OnClick());
    SetInputLocks(0);
    EXPECT_EQ(shop.mPressed, -1);
}

TEST_F(ShopInLevel, TheBoxButtonShowsThePriceTheLockOrTheTopMark)
{
    EntityShop& shop = w.Build(true);
    struct Case {
        const char* what;
        std::uint16_t box;    // the box's level
        std::uint16_t bought; // levels bought on the map
        std::int32_t money;
        std::u16string text;
        int frame; // -1: not looked at
        bool disabled;
    };
    // In this order, so each case replaces what the one before showed.
    const Case cases[] = {
        { "price covered", 0, 1, 10000, u"350", 0, false },
        { "not bought on the map yet", 1, 1, 10000, u"", 1, true },
        { "price exactly covered", 1, 2, 850, u"850", 0, false },
        { "price above the money", 1, 2, 849, u"850", 0, true },
        { "the top level", 2, 2, 10000, u"\u263A", -1, true },
    };
    for (std::int32_t pressed : { 2, 3 }) {
        for (const Case& c : cases) {
            const bool left = pressed == 2;
            (left ? shop.mLeftBoxLevel : shop.mRightBoxLevel) = c.box;
            (left ? shop.mLeftBoxCost : shop.mRightBoxCost).level = c.bought;
            w.h.info->mMoney = c.money;
            shop.mPressed = pressed;
            shop.ChangeGui();
            const Ravelin::GuiButton* b = Button(PanelShopStore);
            EXPECT_EQ(Text(b), c.text) << c.what << " / " << pressed;
            if (c.frame >= 0) {
                EXPECT_EQ(Frame(b), c.frame) << c.what << " / " << pressed;
            }
            EXPECT_EQ(b->mDisabled, c.disabled) << c.what << " / " << pressed;
        }
    }
}

TEST_F(ShopInLevel, PaidUpgradesRaiseTheLevelAndRefusedPaymentsChangeNothing)
{
    EntityShop& shop = w.Build(true);
    shop.mCost.level = 4;
    shop.mLeftBoxCost.level = 2;
    shop.mRightBoxCost.level = 2;
    w.h.info->mMoney = 1200;
    Message("SHOP_UPGRADE");

    // The shop: 500 paid, the hero faster, the panel showing the next price.
    w.panel->mSelected = &shop;
    shop.mPressed = 1;
    shop.OnGuiEvent();
    EXPECT_EQ(w.h.info->GetMoney(), 700);
    EXPECT_EQ(shop.mUpgradeLevel, 1);
    EXPECT_FLOAT_EQ(shop.mHeroSpeed, 1.4f);
    EXPECT_EQ(w.panel->mIconIndex, 55);
    EXPECT_EQ(Text(Button(PanelShop)), u"1000");
    EXPECT_TRUE(Button(PanelShop)->mDisabled);
    // 1000 is more than is left: refused, nothing upgraded, no effect.
    const std::size_t effects = Queued();
    shop.OnGuiEvent();
    EXPECT_EQ(w.h.info->GetMoney(), 700);
    EXPECT_EQ(shop.mUpgradeLevel, 1);
    EXPECT_FLOAT_EQ(shop.mHeroSpeed, 1.4f);
    EXPECT_EQ(Queued(), effects);

    // The left box: 350 paid, its second row open.
    shop.mPressed = 2;
    shop.OnGuiEvent();
    EXPECT_EQ(w.h.info->GetMoney(), 350);
    EXPECT_EQ(shop.mLeftBoxLevel, 1);
    EXPECT_TRUE(shop.mCells.mCells[4].mEnabled && shop.mCells.mCells[5].mEnabled);
    EXPECT_EQ(w.panel->mIconIndex, 10);
    EXPECT_EQ(Text(Button(PanelShopStore)), u"850");
    EXPECT_TRUE(Button(PanelShopStore)->mDisabled);
    shop.OnGuiEvent();
    EXPECT_EQ(w.h.info->GetMoney(), 350);
    EXPECT_EQ(shop.mLeftBoxLevel, 1);
    EXPECT_FALSE(shop.mCells.mCells[8].mEnabled);

    // The right box: the last 350.
    shop.mPressed = 3;
    shop.OnGuiEvent();
    EXPECT_EQ(w.h.info->GetMoney(), 0);
    EXPECT_EQ(shop.mRightBoxLevel, 1);
    EXPECT_TRUE(shop.mCells.mCells[6].mEnabled);

    // Another element's message is not the shop's.
    w.h.info->mMoney = 5000;
    Message("BUILDING_UPGRADE");
    shop.OnGuiEvent();
    EXPECT_EQ(w.h.info->GetMoney(), 5000);
    EXPECT_EQ(shop.mRightBoxLevel, 1);
}

TEST_F(ShopInLevel, UpgradeEffectsStartAtTheShopAndAtEachBox)
{
    EntityShop& shop = w.Build(true);
    // Nothing bought on the map: the upgrade is refused, its effect still plays.
    std::size_t effects = Queued();
    EXPECT_FALSE(shop.Upgrade());
    ASSERT_EQ(Queued(), effects + 1);
    EXPECT_FLOAT_EQ(LastEffect().x, kX - 25);
    EXPECT_FLOAT_EQ(LastEffect().y, kY);
    EXPECT_FLOAT_EQ(shop.mHeroSpeed, 1.0f);

    struct Case {
        bool left;
        float x, y;
    };
    for (const Case& c : { Case { true, kX - 90, kY + 10 }, Case { false, kX + 120, kY + 10 } }) {
        effects = Queued();
        EXPECT_TRUE(c.left ? shop.UpgradeLeftBox() : shop.UpgradeRightBox());
        ASSERT_EQ(Queued(), effects + 1) << c.left;
        EXPECT_FLOAT_EQ(LastEffect().x, c.x) << c.left;
        EXPECT_FLOAT_EQ(LastEffect().y, c.y) << c.left;
        // At the top a box upgrade is refused without an effect.
        (c.left ? shop.mLeftBoxLevel : shop.mRightBoxLevel) = 2;
        effects = Queued();
        EXPECT_FALSE(c.left ? shop.UpgradeLeftBox() : shop.UpgradeRightBox());
        EXPECT_EQ(Queued(), effects) << c.left;
    }
}

TEST_F(ShopInLevel, ATheftLeavesDustAtTheCellAndTheWaitingBuyersSearchAgain)
{
    EntityShop& shop = w.Build(true);
    auto* buyer = new Buyer(1, 84);
    w.people->AddBuyer(3, buyer);
    w.Put(1, 84, 3); // the left box's only goods, reserved
    w.Put(2, 84);    // the same goods, free, in the right box
    EXPECT_TRUE(shop.Steal(1, 0, 0));
    EXPECT_EQ(shop.mCells.mCells[1].mGoods, 0);
    ASSERT_EQ(w.entities->GetStealingList().size(), 1u);
    const Ravelin::ParticleSystem* dust = w.entities->GetStealingList().front();
    EXPECT_FLOAT_EQ(dust->mEmitters[0]->mPosX, shop.mCells.mCells[1].mX + 3);
    EXPECT_FLOAT_EQ(dust->mEmitters[0]->mPosY, shop.mCells.mCells[1].mY + 17);
    // The robbed buyer reserved the right box's goods instead.
    EXPECT_EQ(shop.mCells.mCells[2].mBuyer, 3);
    EXPECT_EQ(buyer->GetObjBuyCount(), 1);
    // Nothing left to take on the left: no dust.
    EXPECT_TRUE(shop.Steal(1, 0, 0));
    EXPECT_EQ(w.entities->GetStealingList().size(), 1u);
}

TEST_F(ShopInLevel, ThievesStandOnTheFarCellWhereItHasGround)
{
    EntityShop& shop = w.Build(false);
    auto* field = new GameField();
    w.h.level->Add("GameField", field, false);
    field->SetGroundCode(4, 20, 1);
    field->SetGroundCode(9, 20, 3);
    field->SetGroundCode(11, 19, 1); // another row
    struct Case {
        std::int32_t column;
        std::uint8_t code;
        std::int32_t i;
    };
    const Case cases[] = {
        { 6, 51, 4 },  // ground two cells left
        { 6, 52, 9 },  // ground three cells right
        { 6, 0, 7 },   // the counter ignores the ground
        { 8, 52, 10 }, // ground only on the row above
        { 1, 51, 0 },  // two cells left lies outside the field
        { 14, 52, 16 },
    };
    for (const Case& c : cases) {
        shop.mCellI = c.column;
        AccessPoint p;
        EXPECT_TRUE(shop.GetAccessPoint(&p, c.code));
        EXPECT_EQ(p.i, c.i) << c.column << " / " << int(c.code);
        EXPECT_EQ(p.j, 20);
    }
}

TEST_F(ShopInLevel, ABuyerAtTheCounterWithNothingReservedTakesAnotherBuyersCell)
{
    EntityShop& shop = w.Build(false);
    shop.mLeftBoxLevel = 1; // cells 0, 1, 4, 5 open; the right box not bought
    shop.UpdateEnabledCells();
    // Every 86 is buyer 4's: on its way out, in the box not bought, and one open cell.
    auto* waiting = new Buyer(3, 86);
    w.people->AddBuyer(4, waiting);
    w.Put(1, 86, 4);
    shop.mCells.mCells[1].mDirection = -1;
    w.Put(2, 86, 4);
    w.Put(5, 86, 4);
    waiting->mObjBuyCount = 3;
    auto* arrived = new Buyer(1, 86);
    w.people->AddBuyer(9, arrived);
    arrived->mArrival = 1; // at the counter: not among the waiting

    EXPECT_TRUE(shop.RecalcStandBuyers(arrived, 9));
    // The first open cell of its goods not being emptied, although reserved for buyer 4.
    EXPECT_EQ(shop.mCells.mCells[5].mBuyer, 9);
    EXPECT_EQ(shop.mCells.mCells[1].mBuyer, 4);
    EXPECT_EQ(shop.mCells.mCells[2].mBuyer, 4);
    EXPECT_EQ(arrived->GetObjBuyCount(), 1);
    EXPECT_TRUE(w.h.Logged("Ппомечаем ячейку номер=5 для покупателя idBuyers = 9"));
    // The waiting buyer counted again: two of its three are left.
    EXPECT_EQ(waiting->GetObjBuyCount(), 2);

    // Without a buyer nothing is reserved.
    EXPECT_FALSE(shop.RecalcStandBuyers(nullptr, 9));
    EXPECT_TRUE(w.h.Logged("!!! Инвалидный указатель EntityShop::RecalcStandBuyers"));
}

TEST_F(ShopInLevel, TheSaleShowsItsAmountAboveTheShopAndTheBuyerTakesTheHerosSpeed)
{
    EntityShop& shop = w.Build(false);
    shop.mCost.level = 4;
    shop.Upgrade();
    shop.Upgrade();
    w.h.info->mMoney = 0;
    auto* buyer = new Buyer(2, 85);
    w.people->AddBuyer(5, buyer);
    w.Put(0, 85, 5);
    w.Put(1, 85, 5);
    EXPECT_EQ(shoptest::Serve(w, buyer, 5), (std::vector<std::string> { "left", "left3", "drop", "idle0" }));
    EXPECT_EQ(buyer->commands, std::vector<std::int32_t> { 1 });
    EXPECT_EQ(buyer->mCarriedGoods, 85);
    EXPECT_FLOAT_EQ(buyer->mAnimSpeed, 1.6f);
    const int amount = 2 * w.h.costs->GetSalePrice(85);
    EXPECT_EQ(w.h.info->GetMoney(), amount);
    ASSERT_EQ(w.labels->GetLabels().size(), 1u);
    const MoneyLabel& label = w.labels->GetLabels().front();
    EXPECT_EQ(label.mText, std::to_string(amount));
    EXPECT_FLOAT_EQ(label.mPosition.x, kX + 65);
    EXPECT_FLOAT_EQ(label.mPosition.y, kY - 50);
    EXPECT_FLOAT_EQ(label.mTime, 0);
    for (float channel : { label.mColour.r, label.mColour.g, label.mColour.b })
        EXPECT_FLOAT_EQ(channel, 1);

    // A refused buyer: no label, no money.
    auto* late = new Buyer(1, 85);
    w.people->AddBuyer(6, late);
    shoptest::Serve(w, late, 6);
    EXPECT_EQ(late->commands, std::vector<std::int32_t> { 2 });
    EXPECT_EQ(w.labels->GetLabels().size(), 1u);
    EXPECT_EQ(w.h.info->GetMoney(), amount);
}

TEST_F(ShopInLevel, TheRecordNamesTheCurrentBuyerByItsId)
{
    EntityShop& shop = w.Build(false);
    w.people->AddBuyer(2, new Buyer(1)); // another, earlier in id order
    auto* buyer = new Buyer(1, 84);
    w.people->AddBuyer(7, buyer);
    w.Put(0, 84, 7);
    shop.GoTobb(buyer, 7); // the hero sets off to the left box
    ASSERT_EQ(shop.mHero->GetAnimationName(), "left");
    SaveWriter out;
    shop.Save(out);
    const std::vector<std::uint8_t> saved = out.Data();
    ASSERT_GE(saved.size(), 27u);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.end() - 4, saved.end()), (std::vector<std::uint8_t> { 7, 0, 0, 0 }));
    constexpr std::size_t kBusyAt = 13;
    ASSERT_EQ(saved[kBusyAt], 1);

    struct Case {
        const char* what;
        std::uint8_t busy;
        std::int32_t id;
        bool fails;
        Pers* current;
    };
    const Case cases[] = {
        { "the buyer being served", 1, 7, false, buyer },
        { "an id no buyer has", 1, 99, false, nullptr },
        { "none", 1, -1, false, nullptr },
        { "a buyer while nobody is served", 0, 7, true, nullptr },
        { "an unknown id while nobody is served", 0, 99, false, nullptr },
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = saved;
        bytes[kBusyAt] = c.busy;
        const auto id = std::uint32_t(c.id);
        for (std::size_t k = 0; k < 4; ++k)
            bytes[bytes.size() - 4 + k] = std::uint8_t(id >> (8 * k));
        EntityShop again;
        again.mX = kX;
        again.mY = kY;
        again.Load();
        again.Init();
        SaveReader in(bytes);
        again.Load(in);
        EXPECT_EQ(in.Failed(), c.fails) << c.what;
        if (!c.fails) {
            EXPECT_EQ(again.mCurrentBuyer, c.current) << c.what;
        }
    }

    // Restored, the service goes on where it stopped and the buyer is served.
    EntityShop again;
    again.mX = kX;
    again.mY = kY;
    again.Load();
    again.Init();
    SaveReader in(saved);
    again.Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(again.mCurrentBuyerId, 7);
    EXPECT_EQ(again.mSaleState, 1);
    EXPECT_EQ(shoptest::Serve(again, nullptr, 0), (std::vector<std::string> { "left3", "drop", "idle0" }));
    EXPECT_EQ(buyer->commands, std::vector<std::int32_t> { 1 });
    EXPECT_EQ(buyer->mCarriedGoods, 84);

    // A current buyer the manager does not hold is saved as none.
    Buyer stranger(1, 84);
    shop.mCurrentBuyer = &stranger;
    SaveWriter other;
    shop.Save(other);
    EXPECT_EQ(std::vector<std::uint8_t>(other.Data().end() - 4, other.Data().end()),
        (std::vector<std::uint8_t> { 255, 255, 255, 255 }));
    shop.mCurrentBuyer = nullptr;
}

} // namespace
