/*
 * Loads a small hint script through the draw harness and checks the names, captions and requests
 * that come out of it. Show only files a request with a strength; Update then picks the current
 * hint from the requests filed since the previous Update, so each check calls Show, Update and
 * GetCurrent in that order.
 */
#include "Util/HintManager.h"

#include "support/AssertCatcher.h"
#include "support/DrawHarness.h"

#include <gtest/gtest.h>

namespace {

class HintManagerTest : public ::testing::Test {
protected:
    HintManagerTest() : h("hints")
    {
        // The list mixes in a number and repeats "First". The number yields no hint, which is why
        // asking for "12" further down asserts like the unknown "Third" does.
        h.Write("gamehint.lua", R"(
HintList = { "First", 12, "Second", "First" }
First = { data = { delay = 0.5, { dataType = "image" }, { dataType = "text", Caption = "FIRST_TEXT" },
                   { dataType = "text", Caption = "OTHER" } } }
Second = { data = { { Caption = "UNTYPED" } } }
)");
        hints.LoadAll();
    }
    testsupport::DrawHarness h;
    HintManager hints;
};

TEST_F(HintManagerTest, NamesAndFirstTextsComeFromTheList)
{
    ASSERT_NE(hints.GetByName("First"), nullptr);
    EXPECT_EQ(hints.GetByName("First")->mCaption, "FIRST_TEXT");
    ASSERT_NE(hints.GetByName("Second"), nullptr);
    EXPECT_EQ(hints.GetByName("Second")->mCaption, "");
    EXPECT_ASSERT_MESSAGE(hints.GetByName("Third"), "Double name: Third (HintManager::GetByName)");
    EXPECT_ASSERT_MESSAGE(hints.Show("12", 1, { 0, 0 }), "Double name: 12 (HintManager::GetByName)");
}

TEST_F(HintManagerTest, TheLastFramesStrongestRequestIsShown)
{
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    hints.Show("First", 1, { 10, 20 });
    EXPECT_EQ(hints.GetCurrent(), nullptr) << "shown from the next update";
    hints.Update(0.1f);
    ASSERT_EQ(hints.GetCurrent(), hints.GetByName("First"));
    EXPECT_EQ(hints.GetCurrent()->mAnchor, Ravelin::Vector2(10, 20));

    // Strength decides before order: "Second" at 2 beats the later "First" at 1.
    hints.Show("Second", 2, { 1, 2 });
    hints.Show("First", 1, { 3, 4 }); // weaker: ignored
    hints.Update(0.1f);
    EXPECT_EQ(hints.GetCurrent(), hints.GetByName("Second"));

    hints.Show("Second", 1, { 1, 2 });
    hints.Show("First", 1, { 3, 4 }); // equal: the later one
    hints.Update(0.1f);
    EXPECT_EQ(hints.GetCurrent(), hints.GetByName("First"));

    hints.Update(0.1f);
    EXPECT_EQ(hints.GetCurrent(), nullptr) << "a frame without a request hides it";

    hints.Show("First", 1, { 3, 4 });
    hints.Update(0.1f);
    hints.HideCurrent();
    EXPECT_EQ(hints.GetCurrent(), nullptr);
}

} // namespace
