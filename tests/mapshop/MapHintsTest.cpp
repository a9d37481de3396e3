// The map's hints: which one the map asks for, what it writes into it, and the upgrade titles,
// icons and bars behind them.
#include "mapshop/MapShopWorld.h"

#include "Gui/Text.h"
#include "Profile.h"

#include <vector>

using mapshoptest::ShopWorld;
using mapshoptest::SixLevels;

namespace {

// Makes one button per state, index i standing for map level i, at x = 100 * i and y = 50 with no
// hover set. The positions expected in the tests depend on this spacing.
std::vector<MapHintButton> Buttons(const std::vector<std::int32_t>& states)
{
    std::vector<MapHintButton> buttons;
    for (std::size_t i = 0; i < states.size(); ++i)
        buttons.push_back(MapHintButton { Ravelin::Vector2(100.0f * float(i), 50), states[i], 0 });
    return buttons;
}

} // namespace

// The cases pin an order of precedence: a hovered stone that is not locked wins, then the start
// hint until the first click, then the requirement hint of a level that lacks upgrades, and
// otherwise nothing.
TEST(MapHintChoice, ByReachedLevelClickAndButtons)
{
    const MapSettings settings = SixLevels();
    constexpr std::int32_t L = 0, N = 1, C = 3, U = 5; // locked, next, cup, needs upgrades
    struct Case {
        const char* what;
        std::vector<std::int32_t> states;
        std::uint16_t reached;
        bool clicked;
        int hover; // index of the hovered button, -1 none
        MapHintChoice::Kind kind;
        const char* name;
        int level;
        // The hint sits 22 right of and 30 below its button: the button at index 2 is at (200,
        // 50), so its hint is at (222, 80). "_shintEdu_1" has a fixed place of its own instead.
        float x, y;
    } cases[] = {
        { "a new player, wherever the mouse is", { N, L, L }, 0, false, 2, MapHintChoice::START, "StartGameHint", 0, 22, 80 },
        { "one level won, not clicked yet", { C, N, L }, 1, false, -1, MapHintChoice::START, "StartGameHint", 1, 122, 80 },
        { "a new player on the first stone sees its level", { N, L, L }, 0, false, 0, MapHintChoice::HOVER, "NormalMapHint", 0,
          22, 80 },
        { "not clicked yet, a won stone hovered", { C, N, L }, 1, false, 0, MapHintChoice::HOVER, "NormalMapHint", 0, 22, 80 },
        { "after the first click, no hover", { C, N, L }, 1, true, -1, MapHintChoice::NONE, "", -1, 0, 0 },
        { "a hovered won level without requirements", { C, N, L }, 1, true, 0, MapHintChoice::HOVER, "NormalMapHint", 0, 22, 80 },
        { "a hovered locked level", { C, N, L }, 1, true, 2, MapHintChoice::NONE, "", -1, 0, 0 },
        { "the next level lacks an upgrade at reached 2", { C, C, U, L }, 2, true, -1, MapHintChoice::REQUIREMENT,
          "_shintEdu_1", 2, 845, 610 },
        { "a hover before the lacking level wins", { C, C, U, L }, 2, true, 1, MapHintChoice::HOVER, "NormalMapHint", 1, 122, 80 },
        { "the lacking level later on", { C, C, C, C, C, U }, 5, true, -1, MapHintChoice::REQUIREMENT,
          "BuyStuffMapHintCross2", 5, 522, 80 },
        { "a hovered won level with requirements", { C, C, C, C, C, U }, 5, true, 2, MapHintChoice::HOVER,
          "BuyStuffMapHint1", 2, 222, 80 },
    };
    MapHintData data;
    MapHints hints(data.Tables());
    for (const Case& c : cases) {
        // Built anew for each case, so a hover set in one case can't leak into the next.
        std::vector<MapHintButton> buttons = Buttons(c.states);
        // Without this guard, -1 cast to size_t would index far outside the vector.
        if (c.hover >= 0)
            buttons[std::size_t(c.hover)].mouseState = MapHints::kMouseHover;
        const MapHintChoice choice = hints.Choose(buttons, c.reached, c.clicked, settings);
        EXPECT_EQ(choice.kind, c.kind) << c.what;
        EXPECT_EQ(choice.name, c.name) << c.what;
        EXPECT_EQ(choice.level, c.level) << c.what;
        // With no hint chosen the position means nothing; the zeros in those rows are only
        // fillers.
        if (c.kind != MapHintChoice::NONE) {
            EXPECT_FLOAT_EQ(choice.pos.x, c.x) << c.what;
            EXPECT_FLOAT_EQ(choice.pos.y, c.y) << c.what;
        }
    }
    // Under "_shintEdu_1" the requirement hint's data are still filled.
    std::vector<MapHintButton> buttons = Buttons({ C, C, U, L });
    EXPECT_EQ(hints.Choose(buttons, 2, true, settings).filled, "BuyStuffMapHintCross1");
}

TEST(MapHintTime, MinutesAndSecondsWithTwoDigits)
{
    // Minutes are padded to two digits but not cut or carried into hours, so 125 stays 125.
    EXPECT_EQ(MapHints::FormatTime(5, 7), u"05:07");
    EXPECT_EQ(MapHints::FormatTime(125, 0), u"125:00");
    EXPECT_EQ(MapHints::FormatTime(0, 0), u"00:00");
}

TEST_F(ShopWorld, HintTablesLoadFromBothFiles)
{
    MapHintData data;
    MapHints hints(data.Tables());
    // Load writes through Tables() into the test's own data object, which is why the checks can
    // read the result from data.
    hints.Load();
    EXPECT_EQ(data.mIconFrames.size(), 69u);
    EXPECT_EQ(data.mHintDeltas.size(), 69u);
    EXPECT_EQ(data.mHintTitles.size(), 25u);
    EXPECT_EQ(data.mStuffMarkRect, Ravelin::Rect(0, 0, 30, 24));
    for (int n : { 3, 4, 5 }) {
        // Stops the test here if the list is missing, since at() below would throw.
        ASSERT_EQ(data.mHintUpgradeRects.count(n), 1u) << n;
        EXPECT_EQ(data.mHintUpgradeRects.at(n).size(), std::size_t(n));
    }
    // Icons by code and level; a code outside the table gives the first.
    EXPECT_EQ(hints.GetUpgradeIconRect(138, 2), Ravelin::Rect(220, 480, 330, 560));
    EXPECT_EQ(hints.GetUpgradeIconRect(99, 2), data.mIconFrames[0]);
}

TEST_F(ShopWorld, UpgradeTitles)
{
    MapHintData data;
    MapHints hints(data.Tables());
    hints.Load();
    struct Case {
        // For the rope, code 1, this is the map level and not the upgrade step. Levels 2, 8, 13
        // and 23 give titles 20 to 23; level 3 gives 20 + 3 = 23, the teleport too, and level 40
        // gives 60, past the 25 titles, so "ops".
        std::int32_t code, level;
        const char* key;
    } cases[] = {
        { 132, 7, "MAP_TITLE_GARDENER" }, { 138, 0, "MAP_TITLE_CAGE" }, { 131, 0, "MAP_TITLE_SHOPBOX2" },
        { 1, 2, "MAP_TITLE_ROPE" }, { 1, 8, "MAP_TITLE_ROPE_LADDER" }, { 1, 13, "MAP_TITLE_WOODEN_LADDER" },
        { 1, 23, "MAP_TITLE_TELEPORT" }, { 1, 3, "MAP_TITLE_TELEPORT" }, { 1, 40, "ops" }, { 99, 0, "ops" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hints.GetUpgradeTitleKey(c.code, c.level), c.key) << c.code << " at " << c.level;
    EXPECT_EQ(hints.GetUpgradeTitle(1, 40), u"Upgrade");
    EXPECT_EQ(hints.GetUpgradeTitle(1, 8), u"Rope ladder");
}

TEST_F(ShopWorld, FillWritesTheLevelAndItsRequirements)
{
    MapHintData data;
    MapHints hints(data.Tables());
    hints.Load();
    const MapSettings levels = SixLevels();
    // The table is indexed from 0 while the hint shows levels from 1, so entry 5 belongs to the
    // level displayed as "6".
    gTimeScoreTable[5] = TimeScoreItem { 5, 7, u"Ann" };
    Record(132).bought = 1;
    Record(132).level = 1; // met
    Record(1).bought = 0;  // unmet
    Hint* hint = world.main->mHintManager->GetByName("BuyStuffMapHint2");
    ASSERT_NE(hint, nullptr);
    hints.Fill(*hint, 5, levels, false);
    EXPECT_EQ(hint->mTexts.at("levelNum")->mText, u"6");
    EXPECT_EQ(hint->mTexts.at("bestTimeValue")->mText, u"05:07");
    EXPECT_EQ(hint->mTexts.at("bestTimeUserName")->mText, u"Ann");
    // A built-in row holds a time nobody made: its time as the level's task window shows it,
    // and no holder.
    gTimeScoreTable[4] = TimeScoreItem { 3, 20, u"" };
    hints.Fill(*hint, 4, levels, true);
    EXPECT_EQ(hint->mTexts.at("bestTimeValue")->mText, u"03:20");
    EXPECT_EQ(hint->mTexts.at("bestTimeUserName")->mText, u"nobody yet");
    // The same hint object was just filled for index 4, so it is filled for index 5 again before
    // its requirement rows are read.
    hints.Fill(*hint, 5, levels, false);
    EXPECT_EQ(hint->mTexts.at("stuffname1")->mText, u"Gardener");
    // 20 + 5 = 25, while the last title index is 24, so the text of "ops" is used.
    EXPECT_EQ(hint->mTexts.at("stuffname2")->mText, u"Upgrade") << "the rope's title 20 + 5 is past the titles";
    EXPECT_EQ(hint->mImages.at("stuff1")->mSrcRect, hints.GetUpgradeIconRect(132, 1));
    EXPECT_EQ(hint->mImageOffsets.count("stuff1"), 1u);
    // The gardener has 3 levels: its bar list is the one for 3, element 1.
    EXPECT_EQ(hint->mImages.at("upgradeRect1")->mSrcRect, data.mHintUpgradeRects.at(3)[1]);
    // Bar lists are keyed by the number of levels, maxLevel + 1; the rope has four, so key 4.
    EXPECT_EQ(hint->mImages.at("upgradeRect2")->mSrcRect, data.mHintUpgradeRects.at(4)[0]);
    EXPECT_EQ(hint->mImages.at("stuffMark1")->mSrcRect, data.mStuffMarkRect);
    // An unmet requirement keeps its mark image but gets an empty source rectangle.
    EXPECT_EQ(hint->mImages.at("stuffMark2")->mSrcRect, Ravelin::Rect());

    // A bar the data lack is skipped, logged, and the game goes on.
    data.mHintUpgradeRects.erase(4);
    hints.Fill(*hint, 5, levels, false);
    // Looking the key up with operator[] would have added an empty list under 4.
    EXPECT_EQ(data.mHintUpgradeRects.count(4), 0u) << "read without inserting";
}

TEST_F(ShopWorld, TheMapRequestsItsHintOnlyWithoutAWindow)
{
    MapHintData data;
    MapHints hints(data.Tables());
    hints.Load();
    const MapSettings levels = SixLevels();
    HintManager& manager = *world.main->mHintManager;
    info->SetReachedLevel(0);
    // Reached level 0 and no click yet together lead to the start hint.
    gMapLevelClicked = 0;
    hints.Update(Buttons({ 1, 0, 0 }), levels);
    EXPECT_TRUE(manager.mHints.at("StartGameHint").mWaiting);
    manager.Update(0.05f);

    world.main->GetGameGuiManager()->SetCurrent(GMT_REWARD);
    // Cleared by hand, so that a true value below could only come from the second Update.
    manager.mRequested = false;
    hints.Update(Buttons({ 1, 0, 0 }), levels);
    EXPECT_FALSE(manager.mRequested);
    // Closes the window again so that it does not stay current after the test.
    world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
}
