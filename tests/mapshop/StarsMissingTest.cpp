// What the map shop still asks for a level's upgrades, and the hints of the map and the shop that
// say how many stars the purse lacks for them.
#include "mapshop/MapShopWorld.h"

#include "Game/Education.h"
#include "Gui/Text.h"
#include "Profile.h"

#include <algorithm>
#include <vector>

using mapshoptest::ShopWorld;
using mapshoptest::SixLevels;

namespace {

const std::u16string& StarsLine(HintManager& hints, const std::string& name)
{
    return hints.Find(name)->mTexts.at("starsMissing")->mText;
}

} // namespace

TEST_F(ShopWorld, UpgradePriceLeftCountsThePurchaseAndEveryLevelUpToTheNeed)
{
    struct Case {
        std::uint8_t code;
        std::uint8_t bought;
        std::uint16_t level;
        std::int32_t upgrade;
        std::int64_t price;
    };
    const Case cases[] = {
        { 1, 0, 0, 0, 80 },              // the rope: bought at all
        { 1, 0, 0, 2, 80 + 260 + 655 },  // bought and raised twice
        { 1, 1, 2, 3, 3500 },            // only the last step left
        { 132, 1, 0, 1, 60 },            // owned from the start: its first level
        { 132, 1, 1, 1, 0 },             // met
        { 132, 1, 2, 1, 0 },             // beyond the need
        { 14, 1, 0, 5, 180 + 1000 },     // a need past the top costs the steps there are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " to " + std::to_string(c.upgrade));
        CostEntry entry = Record(c.code);
        entry.bought = c.bought;
        entry.level = c.level;
        EXPECT_EQ(UpgradePriceLeft(entry, c.upgrade), c.price);
    }
    const MapSettings levels = SixLevels();
    EXPECT_EQ(LevelUpgradesPrice(levels, 5), 60 + 80);
    Record(132).level = 1;
    EXPECT_EQ(LevelUpgradesPrice(levels, 5), 80) << "a met need costs nothing";
    EXPECT_EQ(LevelUpgradesPrice(levels, 0), 0);

    const std::u16string text = MapHints::StarsMissingText(50);
    EXPECT_NE(text.find(u"50 "), std::u16string::npos);
    EXPECT_EQ(text.find(u"%d"), std::u16string::npos);
}

TEST_F(ShopWorld, TheNextLevelsHintSaysHowManyStarsItsUpgradesLack)
{
    MapHintData data;
    MapHints hints(data.Tables());
    hints.Load();
    const MapSettings levels = SixLevels();
    HintManager& manager = *world.main->mHintManager;
    gMapLevelClicked = 1;
    struct Case {
        std::uint16_t reached;
        std::int32_t purse;
        const char* shown;  // the bubble on the map
        const char* filled; // the requirement hint behind it
        std::int64_t missing;
    };
    const Case cases[] = {
        { 5, 100, "BuyStuffMapHintCross2", "BuyStuffMapHintCross2", 40 },
        { 5, 140, "BuyStuffMapHintCross2", "BuyStuffMapHintCross2", 0 },
        { 5, 500, "BuyStuffMapHintCross2", "BuyStuffMapHintCross2", 0 },
        // At reached level 2 the shop's first hint stands for the requirement hint.
        { 2, 30, "_shintEdu_1", "BuyStuffMapHintCross1", 30 },
        { 2, 60, "_shintEdu_1", "BuyStuffMapHintCross1", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reached " + std::to_string(c.reached) + ", purse " + std::to_string(c.purse));
        info->SetReachedLevel(c.reached);
        info->SetMoney(c.purse);
        std::vector<MapHintButton> buttons;
        for (std::uint16_t b = 0; b < 6; ++b)
            buttons.push_back(MapHintButton { Ravelin::Vector2(100.0f * b, 50),
                                              b < c.reached ? 2 : b == c.reached ? MapHints::kButtonNeedsUpgrades : 0, 0 });
        const MapHintChoice choice = hints.Update(buttons, levels);
        EXPECT_EQ(choice.name, c.shown);
        EXPECT_EQ(choice.starsMissing, c.missing);
        const std::u16string expected = c.missing > 0 ? MapHints::StarsMissingText(c.missing) : std::u16string();
        EXPECT_EQ(StarsLine(manager, c.filled), expected);
        EXPECT_EQ(StarsLine(manager, c.shown), expected);
    }
    // While the stars pay, the line shows what to do instead.
    EXPECT_EQ(manager.Find("BuyStuffMapHintCross1")->mTexts.at("starsMissing")->mCaption, "MAP_HINT_STARS_ENOUGH");
    EXPECT_EQ(manager.Find("_shintEdu_1")->mTexts.at("starsMissing")->mCaption, "MAP_SHOP_EDU_STARS_ENOUGH");
}

TEST_F(ShopWorld, TheShopsTutorialAndHoverHintsSayHowManyStarsAreMissing)
{
    HintManager& hints = *world.main->mHintManager;
    // The first visit: level 3 needs the rope (80) and two copper cups left 30.
    ASSERT_EQ(LevelUpgradesPrice(settings, 2), 80);
    info->SetReachedLevel(2);
    info->SetMoney(30);
    shop->SetEnabled(true);
    Education* script = world.main->mTutorial->mEducation;
    ASSERT_NE(script, nullptr);
    script->NextTip();
    ASSERT_EQ(script->GetCurrentEvent().hintName, "EduShop_1");
    shop->Update(0.05f);
    EXPECT_EQ(StarsLine(hints, "EduShop_1"), MapHints::StarsMissingText(50));
    // The pointer resting on the rope's slot under the tip fills both hints every frame; each
    // count is logged once, not once a frame.
    Record(1).openLevel = 2;
    shop->RefreshButtons();
    const MapShopItem& rope = Slot(1);
    Mouse(rope.mPos.x + 70, rope.mPos.y + 50);
    world.lines.lines.clear();
    for (int frame = 0; frame < 10; ++frame)
        shop->Update(0.05f);
    EXPECT_EQ(StarsLine(hints, "RopeUpgradeHint0"), MapHints::StarsMissingText(50));
    EXPECT_EQ(std::count_if(world.lines.lines.begin(), world.lines.lines.end(),
                            [](const std::string& line) { return line.find("stars missing") != std::string::npos; }),
              1) << "the tip's count was logged before; the slot's once";
    Mouse(0, 0);
    info->SetMoney(80);
    shop->Update(0.05f);
    EXPECT_EQ(StarsLine(hints, "EduShop_1"), u"") << "the tip's own caption: how to buy it";
    EXPECT_EQ(hints.Find("EduShop_1")->mTexts.at("starsMissing")->mCaption, "EDUSHOP_1_BUY");
    shop->SetEnabled(false);

    // Later visits: a slot the purse cannot pay says by how much; one it can pays says so.
    info->SetReachedLevel(5);
    shop->SetEnabled(true);
    struct Case {
        std::uint8_t code;
        std::int32_t purse;
        const char* hint;
        std::int64_t missing;
    };
    const Case cases[] = {
        { 132, 20, "HintGardener1", 40 },
        { 132, 60, "HintGardener1", 0 },
        { 1, 20, "RopeUpgradeHint0", 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint + std::string(", purse ") + std::to_string(c.purse));
        info->SetMoney(c.purse);
        shop->RefreshButtons();
        const MapShopItem& slot = Slot(c.code);
        Mouse(slot.mPos.x + 70, slot.mPos.y + 50);
        shop->Update(0.05f);
        EXPECT_TRUE(hints.mHints.at(c.hint).mWaiting);
        EXPECT_EQ(StarsLine(hints, c.hint), c.missing > 0 ? MapHints::StarsMissingText(c.missing) : std::u16string());
        hints.Update(0.05f);
    }
}

TEST_F(ShopWorld, TheShopsTutorialTipsSendThePlayerToTheTipWhileTheyHoldTheShop)
{
    // Every tip of the first visit holds the shop until it is clicked: one that names the OK
    // button or a price must say so, or the player presses a button that does nothing.
    HintManager& hints = *world.main->mHintManager;
    info->SetReachedLevel(2);
    info->SetMoney(80); // the stars pay for the rope: the tip says how to buy it
    shop->SetEnabled(true);
    Education* script = world.main->mTutorial->mEducation;
    ASSERT_NE(script, nullptr);
    for (const char* name : { "EduShop_0", "EduShop_1", "EduShop_2" }) {
        SCOPED_TRACE(name);
        ASSERT_EQ(script->GetCurrentEvent().hintName, name);
        shop->Update(0.05f);
        EXPECT_TRUE(shop->mGui->mDisabled) << "the tip holds the shop";
        for (const auto& [key, text] : hints.Find(name)->mTexts) {
            // What the tip shows: the text the shop wrote into it, else its caption's.
            const std::u16string words = text->mText.empty() ? texts.getStringByNameAsUtf16(text->mCaption) : text->mText;
            const bool namesAControl = words.find(u"OK") != std::u16string::npos || words.find(u"price") != std::u16string::npos;
            if (namesAControl) {
                EXPECT_NE(words.find(u"this note"), std::u16string::npos) << key;
            }
        }
        script->NextTip();
    }
}
