// The character base with an animation set: what Load builds, the set and direction, hover on
// the root bone, the click and the home's selection, the upgrade effect, the thought bubble,
// animation names and ends, carried pictures, and what goes back when a character ends.
#include "pers/PersWorld.h"

#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Util/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace perstest;

// Drives loaded characters step by step and compares their fields, the recorded quads and the
// particle and skeleton counts with worked-out values. GoogleTest makes a fresh fixture, and so a
// fresh PersWorld, for each test. Figures come from Make or are built and loaded in place; the
// tests then set fields directly, start an animation, advance it with Update or draw between Begin
// and End, and read the result. Load has to come before the animation calls, because it attaches
// the set they work on.
class PersFigureTest : public ::testing::Test {
protected:
    // Construction and Load are separate steps, so the figure handed back is already loaded. The
    // caller owns it; used as a temporary, it ends with the full expression.
    std::unique_ptr<Standing> Make(std::uint8_t type = PERS_BUYER)
    {
        auto figure = std::make_unique<Standing>(type);
        figure->Load();
        return figure;
    }

    // Figures are locals of the test bodies, so they end before this world does, and their
    // destructors can still hand skeletons and effects back to it.
    PersWorld w;
};

TEST_F(PersFigureTest, LoadTakesTheFirstSetTheMarkTheBubbleTheStoppedEffectsAndTheSkeletonsFacts)
{
    auto boy = Make(PERS_BOY);
    ASSERT_EQ(boy->mCurrentAnimated, boy->mAnimatedList[0]);
    EXPECT_EQ(boy->mAnimatedIndex, 0);
    ASSERT_NE(boy->mMarkSprite, nullptr);
    EXPECT_EQ(boy->mMarkSprite->GetSrcRect(), Ravelin::Rect(0, 0, 78, 45));
    ASSERT_NE(boy->mDreamSprite, nullptr);
    EXPECT_EQ(boy->mDreamSprite->GetFrameCount(), 38u);
    ASSERT_EQ(boy->mPathEffects.size(), 2u);
    EXPECT_EQ(PersWorld::On(boy->mPathEffects[0]) + PersWorld::On(boy->mPathEffects[1]), 0);
    // This is a bone index: the correction test fetches the same bone with GetBone(1). Without
    // such a bone the value is -1.
    EXPECT_EQ(boy->mObjRightBone, 1);
    EXPECT_FLOAT_EQ(boy->mHeadOffset.x, 6);
    EXPECT_FLOAT_EQ(boy->mHeadOffset.y, -70);
    ASSERT_NE(boy->mUpgradeEffect, nullptr); // the workers' only
    EXPECT_EQ(boy->mUpgradeEffect->GetEmitterCount(), 2u);
    EXPECT_EQ(PersWorld::On(boy->mUpgradeEffect), 0);
    EXPECT_EQ(Make(PERS_BUYER)->mUpgradeEffect, nullptr);
    EXPECT_EQ(Make(PERS_THIEF)->mUpgradeEffect, nullptr);

    // A skeleton without a carrying bone or head offsets keeps the defaults.
    Standing bare(PERS_BUYER, kBareSet, "barelist.lua");
    bare.Load();
    EXPECT_EQ(bare.mObjRightBone, -1);
    EXPECT_FLOAT_EQ(bare.mHeadOffset.x, 0);
    EXPECT_FLOAT_EQ(bare.mHeadOffset.y, -40);
}

TEST_F(PersFigureTest, ACharacterWithoutASetLoadsButNeitherAnimatesNorDraws)
{
    Pers plain;
    plain.Load();
    EXPECT_EQ(plain.mCurrentAnimated, nullptr);
    EXPECT_EQ(plain.mObjRightBone, -1);
    plain.SetActive(true);
    plain.PlayAnimation("run", 1);
    // Direction 1 was asked for but 0 remains: without a set PlayAnimation leaves the direction
    // alone too.
    EXPECT_EQ(plain.mDirection, 0);
    EXPECT_TRUE(plain.Update(1.0f));
    // Hover and a bubble frame are set on purpose, so the empty quad list below comes from the
    // missing set and not from having nothing to show.
    plain.mHover = 1;
    plain.SetFrameIndexDream(7);
    w.h.Begin();
    plain.Draw();
    plain.DrawDream();
    w.h.End();
    EXPECT_TRUE(w.h.Quads().empty());
}

TEST_F(PersFigureTest, AnIndexPastTheSetsIsReported)
{
    auto figure = Make();
    // The figure has one set, so index 1 is the first one past the end. The refused call must
    // leave index 0 in place.
    EXPECT_ASSERT_MESSAGE(figure->SetPersAnimated(1), "Error Pers::SetPersAnimated s=1i=1");
    EXPECT_EQ(figure->mAnimatedIndex, 0);
}

TEST_F(PersFigureTest, OnlyLeftAndRightMirrorTheFigure)
{
    auto figure = Make();
    figure->PlayAnimation("stand", 0);
    // The mirrored directions come first, so 0 and 3 also prove that the flag is cleared again and
    // not just left unset.
    for (const auto& [direction, mirrored] : { std::pair{ 1, 1 }, std::pair{ 2, 1 }, std::pair{ 0, 0 }, std::pair{ 3, 0 } }) {
        figure->SetDirection(std::uint8_t(direction));
        EXPECT_EQ(figure->mDirection, direction);
        EXPECT_EQ(figure->mCurrentAnimated->mMirrored, mirrored) << direction;
        // The animation state keeps its own mirror flag, which must change together with the one
        // on the set.
        EXPECT_EQ(figure->mCurrentAnimated->mState->mMirrored, mirrored) << direction;
    }
}

TEST_F(PersFigureTest, TheHoverBoxFollowsTheRootBoneEdgesInside)
{
    auto figure = Make();
    figure->mPos = Ravelin::Vector2(100, 200);
    figure->PlayAnimation("run", 1);
    figure->mAnimSpeed = 1;
    // A full cycle moves the root 64 pixels, so half of one gives 100 + 32 = 132. The feet stay at
    // 100 because root motion reaches mPos when the cycle ends.
    figure->Update(0.6f); // half a cycle: the root is 32 pixels right of the feet
    const float rootX = figure->mCurrentAnimated->mSkeleton->mRoot->mX;
    ASSERT_FLOAT_EQ(rootX, 132);
    EXPECT_FLOAT_EQ(figure->mPos.x, 100);
    // The edge counts as inside: 132 + 32 = 164 hits and 165 misses. A box around the feet would
    // end at 132 and fail here.
    EXPECT_TRUE(figure->OnHover(Ravelin::Vector2(rootX + 32, 200)));
    EXPECT_EQ(figure->mHover, 1);
    figure->ResetHover();
    EXPECT_FALSE(figure->OnHover(Ravelin::Vector2(rootX + 33, 200)));
    EXPECT_EQ(figure->mHover, -1);
    // The box is not centred vertically: 64 pixels above the feet still hits, while 33 below
    // misses.
    EXPECT_TRUE(figure->OnHover(Ravelin::Vector2(rootX - 32, 200 - 64)));
    EXPECT_FALSE(figure->OnHover(Ravelin::Vector2(rootX, 200 + 33)));
}

TEST_F(PersFigureTest, AClickNeedsThisFramesPressNoLockAndAHoverAndSelectsAListedHome)
{
    struct Case {
        const char* what;
        bool held, heldBefore;
        std::uint8_t lockClick, lockAll;
        int hover;
        bool listed;
        bool taken;
    };
    // The first row is the accepted press. From "held since before" on, each row spoils one
    // condition and must be refused; an unlisted home changes the selection but not whether the
    // click is taken.
    const Case cases[] = {
        { "press over it", true, false, 0, 0, 1, true, true },
        { "home not listed", true, false, 0, 0, 1, false, true },
        { "held since before", true, true, 0, 0, 1, true, false },
        { "released", false, true, 0, 0, 1, true, false },
        { "click lock", true, false, 1, 0, 1, true, false },
        { "level frozen", true, false, 0, 1, 1, true, false },
        { "not hovered", true, false, 0, 0, -1, true, false },
    };
    for (const Case& c : cases) {
        auto worker = Make(PERS_BOY);
        entitytest::Probe* home = w.AddEntity(ENTITY_MILL, 3, kLower);
        worker->mHome = home;
        // The world lives through the whole loop, so homes listed by earlier rows have to go
        // before this row decides about its own.
        w.h.level->mClickables.clear();
        if (c.listed)
            w.h.level->AddClickable(home);
        // Clears the selection a previous row may have left, which would otherwise hide a click
        // that selects nothing.
        w.h.level->SetSelected(nullptr);
        w.h.Mouse(100, 100, c.held, c.heldBefore);
        gInputLockClick = c.lockClick;
        gInputLockAll = c.lockAll;
        worker->mHover = c.hover;
        EXPECT_EQ(worker->OnClick(), c.taken) << c.what;
        // The locks are globals, so they are released before the next row builds its worker.
        SetInputLocks(0);
        EXPECT_EQ(worker->mPressed, c.taken ? 1 : -1) << c.what;
        EXPECT_EQ(home->mTab, c.taken ? 3 : 0) << c.what;
        EXPECT_EQ(home->mHover, c.taken ? 1 : -1) << c.what;
        // Its own panel call and the home's click each show the home's panel.
        EXPECT_EQ(home->changes, c.taken ? 2 : 0) << c.what;
        // SetSelected accepts a home that is among the clickables. An unlisted one still gets its
        // tab, hover and panel calls, but the selection stays null.
        EXPECT_EQ(w.h.level->GetSelected(), c.taken && c.listed ? home : nullptr) << c.what;
    }
    // A buyer has no home: the click is taken all the same.
    auto buyer = Make(PERS_BUYER);
    buyer->mHover = 1;
    w.h.Press(100, 100);
    EXPECT_TRUE(buyer->OnClick());
    EXPECT_EQ(buyer->mPressed, 1);
}

TEST_F(PersFigureTest, AnUpgradeRestartsItsEffectAtTheFeetButNotAboveTheMapShopLevel)
{
    auto boy = Make(PERS_BOY);
    // Level 1 is the cap here: the first call reaches it and the second is refused, although a
    // second price entry exists.
    boy->mCost.level = 1;
    boy->mCost.prices = { { 0, 10 }, { 0, 20 } };
    boy->mPos = Ravelin::Vector2(300, 400);
    ASSERT_TRUE(boy->ShowUpgradeEffect());
    EXPECT_EQ(PersWorld::On(boy->mUpgradeEffect), 2);
    EXPECT_FLOAT_EQ(boy->mUpgradeEffect->mEmitters[0]->mPosX, 300);
    EXPECT_FLOAT_EQ(boy->mUpgradeEffect->mEmitters[1]->mPosY, 400);
    // Stopping the effect first makes a wrong restart visible: after the refused call the count of
    // running emitters must still be 0.
    boy->mUpgradeEffect->Stop();
    EXPECT_FALSE(boy->ShowUpgradeEffect());
    EXPECT_EQ(boy->mUpgradeLevel, 1);
    EXPECT_EQ(PersWorld::On(boy->mUpgradeEffect), 0);
}

TEST_F(PersFigureTest, TheBubbleLeansInwardsAndHidesBeforeTheStorehouse)
{
    struct Case {
        const char* what;
        float x;
        std::int32_t frame;
        std::uint8_t code;
        const char* animation;
        bool drawn;
        float dx, dy; // from the root, before the head offset
    };
    // The sine and cosine of 45 degrees, for the bubble that is tilted at the screen's edge.
    const float r = std::sqrt(0.5f);
    // At the left edge dx is about 45.96 - 50 = -4.04 and dy about -70.71 + 25 = -45.71. With the
    // head offset (6, -70) the bubble lands near (1.96, 184.29); in the middle it lands at (468,
    // 155).
    const Case cases[] = {
        { "left edge", 0, 7, 0, "stand", true, 65 * r - 50, -100 * r + 25 },
        { "middle", 512, 33, 0, "stand", true, -50, -75 },
        { "no bubble", 512, -1, 0, "stand", false, 0, 0 },
        { "the professor's extra", 512, 5, BUYER_PROFESSOR, "extra", false, 0, 0 },
        { "someone else's extra", 512, 5, BUYER_PEASANT, "extra", true, -50, -75 },
    };
    for (const Case& c : cases) {
        auto figure = Make();
        figure->mLevelCode = c.code;
        figure->mPos = Ravelin::Vector2(c.x, 300);
        figure->PlayAnimation(c.animation, 0);
        figure->SetFrameIndexDream(c.frame);
        // A marker position, so a value left from before cannot pass for one that DrawDream worked
        // out.
        figure->mDreamPos = Ravelin::Vector2(-1, -1);
        w.h.Begin();
        figure->DrawDream();
        w.h.End();
        // The flag stays 0 even in the rows that draw nothing: having no bubble, or the
        // professor's "extra", is not reported as hidden.
        EXPECT_EQ(figure->mDreamHidden, 0) << c.what;
        EXPECT_EQ(!w.h.Quads().empty(), c.drawn) << c.what;
        if (!c.drawn)
            continue;
        EXPECT_NEAR(figure->mDreamPos.x, c.x + c.dx + 6, 1e-3) << c.what;
        EXPECT_NEAR(figure->mDreamPos.y, 300 + c.dy - 70, 1e-3) << c.what;
    }

    // Within 50 pixels beside the storehouse's box the bubble would cover it.
    entitytest::Probe* storehouse = w.AddEntity(ENTITY_STOREHOUSE, 5, kLower);
    // Added after the table above, so it cannot affect those rows. The box spans x 400 to 600, so
    // 350 and 650 are exactly 50 away and still hide the bubble, while 651 shows it.
    storehouse->mRect = Ravelin::Rect(400, 200, 600, 350);
    for (const auto& [x, hidden] : { std::pair{ 350.0f, true }, std::pair{ 650.0f, true }, std::pair{ 651.0f, false } }) {
        auto figure = Make();
        figure->mPos = Ravelin::Vector2(x, 300);
        figure->PlayAnimation("stand", 0);
        figure->SetFrameIndexDream(7);
        w.h.Begin();
        figure->DrawDream();
        w.h.End();
        EXPECT_EQ(figure->mDreamHidden, hidden ? 1 : 0) << x;
        EXPECT_EQ(w.h.Quads().empty(), hidden) << x;
    }
}

TEST_F(PersFigureTest, CarriedGoodsPickTheOneFormsAndOnlyANewAnimationRestartsTheIdleTime)
{
    auto figure = Make();
    figure->PlayAnimation("stand", 200);
    figure->mIdleTimer = 3;
    figure->PlayAnimation("stand", 200);
    // Asking again for the animation already playing must not reset the idle time, or a caller
    // that repeats "stand" would keep it from ever growing.
    EXPECT_FLOAT_EQ(figure->mIdleTimer, 3);
    // Any nonzero goods value would do for the name: "run" is asked for and "run1" is looked up
    // and played.
    figure->mCarriedGoods = 85;
    EXPECT_EQ(figure->GetAnimName("run"), "run1");
    figure->PlayAnimation("run", 1);
    EXPECT_EQ(figure->Playing(), "run1");
    EXPECT_FLOAT_EQ(figure->mIdleTimer, 0);
    EXPECT_EQ(figure->mDirection, 1);
    // A missing form is the data's fault: reported.
    EXPECT_ASSERT_MESSAGE(figure->PlayAnimation("extra", 200), "Don't find animation extra1 (PersAnimationManager::Get())");
}

TEST_F(PersFigureTest, EachCycleEndsOnceAndCommitsItsRootMotion)
{
    auto figure = Make();
    figure->mPos = Ravelin::Vector2(200, 300);
    figure->PlayAnimation("run", 0);
    figure->mAnimSpeed = 2;
    for (int frame = 0; frame < 36; ++frame) // 0.6 s of a 1.2 s cycle at twice the speed
        figure->Update(kStep);
    // Exactly one end for the whole cycle, however many updates it was split into.
    EXPECT_EQ(figure->ends, 1);
    // One full cycle carries the root 64 pixels, and direction 0 is not mirrored, so the feet go
    // left to 136. The tolerance allows for the rounding of 36 added steps.
    EXPECT_NEAR(figure->mPos.x, 200 - 64, 1e-3); // the art faces left
    EXPECT_FLOAT_EQ(figure->mPos.y, 300);
}

TEST_F(PersFigureTest, ACorrectionPlacesTheCarriedPictureForTheAnimationPlaying)
{
    auto figure = Make();
    figure->mCorrection->Load("walkerlist.lua", "ObjList"); // the classes read their own
    figure->mCarriedGoods = 84;
    figure->PlayAnimation("run", 1);
    Ravelin::Bone* hand = figure->mCurrentAnimated->mSkeleton->GetBone(1);
    // The 3 is both the key of the entry and the frame the bone gets; the last argument, when
    // true, limits the correction to the scale.
    figure->ApplyCorrection(hand, 3, 1, false);
    EXPECT_FLOAT_EQ(hand->mScaleX, 0.8f);
    EXPECT_FLOAT_EQ(hand->mScaleY, 0.9f);
    EXPECT_FLOAT_EQ(hand->mAngle, -0.5f); // mirrored
    EXPECT_FLOAT_EQ(hand->mOffsetX, 4);
    EXPECT_FLOAT_EQ(hand->mFrame, 3);
    // The position follows from the parent, the scaled (and mirrored) offset and the angle.
    const Ravelin::Bone* root = figure->mCurrentAnimated->mSkeleton->mRoot;
    // Unmirrored, the scaled offset is (3.2, -5.4). Turned by -0.5 radians it puts the bone about
    // (0.22, -6.27) from the root.
    const float ex = hand->mMirrorH ? -0.8f * 4 : 0.8f * 4;
    const float ey = 0.9f * -6;
    EXPECT_NEAR(hand->mX, root->mX + std::cos(-0.5f) * ex - std::sin(-0.5f) * ey, 1e-4);
    EXPECT_NEAR(hand->mY, root->mY + std::sin(-0.5f) * ex + std::cos(-0.5f) * ey, 1e-4);

    // Scale only: the pose's angle and offset stay; a key without an entry changes nothing.
    hand->mAngle = 0.25f;
    // Angle 0.25 and offset 9 differ from the entry's -0.5 and 4, so an overwrite by the
    // scale-only call would show.
    hand->mOffsetX = 9;
    figure->ApplyCorrection(hand, 3, 0, true);
    EXPECT_FLOAT_EQ(hand->mAngle, 0.25f);
    EXPECT_FLOAT_EQ(hand->mOffsetX, 9);
    EXPECT_FLOAT_EQ(hand->mScaleY, 0.9f);
    figure->ApplyCorrection(hand, 4, 0, false);
    // Key 4 has no entry, and the frame is still 3: the lookup must fail before anything is
    // written to the bone.
    EXPECT_FLOAT_EQ(hand->mFrame, 3);
}

TEST_F(PersFigureTest, AnEndedCharacterGivesItsSkeletonAndEffectsBack)
{
    const std::size_t systems = w.h.particles->GetSystems().size();
    // Kept outside the block so that the address can be compared with the pool after the character
    // is gone.
    Ravelin::Skeleton* skeleton = nullptr;
    {
        auto boy = Make(PERS_BOY);
        skeleton = boy->mCurrentAnimated->mSkeleton;
        // The three new systems are the two path effects and the worker's upgrade effect.
        EXPECT_EQ(w.h.particles->GetSystems().size(), systems + 3);
    }
    EXPECT_EQ(w.h.particles->GetSystems().size(), systems);
    // An assertion that stops the test, because the next line reads element 0. Exactly one entry
    // also means the skeleton was not returned twice.
    ASSERT_EQ(w.animations->mPool.at(kWalkerSet).size(), 1u);
    EXPECT_EQ(w.animations->mPool.at(kWalkerSet)[0], skeleton);
    EXPECT_TRUE(w.h.Logged("Pers::~Pers()"));
}

} // namespace
