// Queues and the account inside a real level: refund labels and the selected object's panel.
#include "EntityHarness.h"

#include "Scenes/MoneyAnimation.h"

using namespace entitytest;

namespace {

// Puts two probes and the refund labels into a real level. The probes are members of the fixture,
// not entities of a manager, and count each ChangeGui they receive, which shows whose panel was
// refreshed.
struct InLevelTest : ::testing::Test {
    InLevelTest() : h(true)
    {
        labels = new MoneyAnimation();
        h.level->Add("MoneyAnimation", labels, true);
        h.level->AddClickable(&owner);
        h.level->AddClickable(&other);
        owner.mTaskX = 200;
        owner.mTaskY = 500;
        h.info->mMoney = 1000;
    }
    // The probes are declared after the harness and so die before it; without this the level would
    // be left with pointers to destroyed objects.
    ~InLevelTest() override { h.level->mClickables.clear(); }

    Harness h;
    MoneyAnimation* labels = nullptr;
    Probe owner;
    Probe other;
};

TEST_F(InLevelTest, TheSelectedOwnersPanelSeesTheQueueAfterEachChange)
{
    h.level->SetSelected(&owner);
    ASSERT_TRUE(owner.AddTask(89));
    ASSERT_TRUE(owner.AddTask(90));
    // Each entry is the row's length at the moment of the refresh. Seeing 1 and then 2 proves the
    // order is already in the row when the payment refreshes the panel; a refresh before the
    // insertion would record 0 and 1.
    EXPECT_EQ(owner.queueSeen, (std::vector<std::uint32_t>{ 1, 2 }));
    ASSERT_TRUE(owner.RemoveTask(0, true));
    EXPECT_EQ(owner.queueSeen, (std::vector<std::uint32_t>{ 1, 2, 1 }));
    // Without a refund nothing is paid, so nothing is shown again.
    ASSERT_TRUE(owner.RemoveTask(0, false));
    EXPECT_EQ(owner.queueSeen, (std::vector<std::uint32_t>{ 1, 2, 1 }));
    // A refused order refreshes nothing either.
    owner.mMaxTasks = 0;
    EXPECT_FALSE(owner.AddTask(89));
    EXPECT_EQ(owner.changes, 3);
    EXPECT_EQ(other.changes, 0);
}

TEST_F(InLevelTest, AnUnselectedOwnerKeepsItsPanelWhileTheSelectionShowsTheNewMoney)
{
    owner.mTasks.assign({ 89, 90 });
    h.level->SetSelected(&other);
    // The refund refreshes whatever is selected, not the row's owner, because it is the money that
    // changed.
    ASSERT_TRUE(owner.RemoveTask(1, true));
    EXPECT_EQ(owner.changes, 0);
    EXPECT_EQ(other.changes, 1);

    h.level->SetSelected(nullptr);
    // With nothing selected the refund is still paid; there is just no panel to refresh.
    ASSERT_TRUE(owner.RemoveTask(0, true));
    EXPECT_EQ(owner.changes, 0);
    EXPECT_EQ(other.changes, 1);
    EXPECT_EQ(h.info->GetMoney(), 1000 + EntityTask::TaskCost(89) + EntityTask::TaskCost(90));
}

TEST_F(InLevelTest, EveryChangeOfTheMoneyRefreshesTheSelection)
{
    EXPECT_TRUE(h.info->AddMoney(5));
    EXPECT_EQ(other.changes, 0);
    h.level->SetSelected(&other);
    EXPECT_TRUE(h.info->AddMoney(-5));
    EXPECT_EQ(other.changes, 1);
    // The account holds 1000 again after +5 and -5, so taking 2000 would leave it below zero.
    EXPECT_FALSE(h.info->AddMoney(-2000)); // refused: nothing changed, nothing shown
    EXPECT_EQ(other.changes, 1);
}

TEST_F(InLevelTest, ARefundShowsItsAmountOverTheSlot)
{
    owner.mTasks.assign({ 125, 89, 84 });
    ASSERT_TRUE(owner.RemoveTask(1, true));
    ASSERT_TRUE(owner.RemoveTask(0, true)); // money costs nothing: the label still says so
    // The third removal has no refund and so no label, which leaves two.
    ASSERT_TRUE(owner.RemoveTask(0, false));
    ASSERT_EQ(labels->GetLabels().size(), 2u);
    const MoneyLabel& first = labels->GetLabels().front();
    EXPECT_EQ(first.mText, std::to_string(EntityTask::TaskCost(89)));
    // The label stands at mTaskX - 20 plus 24 per slot: slot 1 gives 200 - 20 + 24 = 204, slot 0
    // gives 180. Its y is the row's own.
    EXPECT_EQ(first.mPosition, Ravelin::Vector2(200 - 20 + 24, 500));
    EXPECT_EQ(first.mColour, Ravelin::Colour(1, 1, 1, 1));
    const MoneyLabel& second = labels->GetLabels().back();
    EXPECT_EQ(second.mText, "0");
    EXPECT_EQ(second.mPosition, Ravelin::Vector2(180, 500));
}

} // namespace
