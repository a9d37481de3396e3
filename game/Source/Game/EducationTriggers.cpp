// The per-level routines that move the tutorial's steps on as the player does what they ask.
#include "Game/Education.h"

#include "Game/EducationView.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"
#include "Log/Assert.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Source\\Game\\Education";

} // namespace

// Update calls this before it takes the current event, so the group and step chosen here are the
// ones it counts down in the same frame. A step given startTime 0 by StartNow is therefore
// requested at once, as soon as eltime takes it below zero.
void Education::CheckTriggers()
{
    const std::uint8_t window = mView->GetCurrentWindow();
    // Stands before the screen test, so a script on the map also falls back to group 0 when
    // another window opens.
    if (window != GMT_NONE && window != GMT_STOREHOUSE) {
        mIGroup = 0;
        return;
    }
    // The map's script drives its own steps; the last level's routines must not touch it.
    if (mScreen != 0)
        return;
    const std::int32_t level = mView->GetLevelNumber();
    if (window == GMT_STOREHOUSE) {
        if (level == 1)
            AppointmentTipsIndexLevel1Storehouse();
        else if (level == 21)
            AppointmentTipsIndexLevel21Storehouse();
        return;
    }
    switch (level) {
    case 1: AppointmentTipsIndexLevel1(); break;
    case 2: AppointmentTipsIndexLevel2(); break;
    case 3: {
        auto thief = mGroups.find(1);
        const bool thiefStepOpen = thief != mGroups.end() && !thief->second.IsDone();
        const bool inBush = mView->IsThiefInBush();
        if (mView->GetThievesReleased() > 0 && thiefStepOpen && inBush)
            AppointmentTipsIndexLevel3Thief();
        else if (mIGroup == 1 && thiefStepOpen && !inBush && GetCurrentEvent().startTime != -1)
            // The note asked for the thief to be clicked away; with him gone it has done its work.
            NextTip();
        else
            AppointmentTipsIndexLevel3();
        break;
    }
    case 4: AppointmentTipsIndexLevel4(); break;
    case 8: AppointmentTipsIndexLevel8(); break;
    case 21: AppointmentTipsIndexLevel21(); break;
    default: break;
    }
}

bool Education::Gate(EducationGroup& g) const
{
    if (g.IsDone())
        return false;
    // A locking step waits for its click, so the triggers leave it alone while the input is
    // locked. The index is tested before it is used. A lock held while the current step has lock 0
    // does not close the gate.
    if (gInputLockAll != 0 && g.mILocal >= 0 && std::size_t(g.mILocal) < g.events.size()
        && g.events[unsigned(g.mILocal)].lock > 0)
        return false;
    return true;
}

void Education::AppointmentTipsIndexLevel1()
{
    // GetCurrentEvent, StartNow and NextTip work on mIGroup, not on the group found below, so it
    // is set first. This also leaves group 1 after a visit to the storehouse.
    mIGroup = 0;
    auto found = mGroups.find(0);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    EducationGroup& g = found->second;
    const EducationView& v = *mView;
    switch (g.mILocal) {
    case 1:
        if (v.IsSelected(ENTITY_GARDEN))
            NextTip();
        break;
    case 2:
        // Stepping back sets the index directly. NextTip left the earlier step's startTime as it
        // was, 0 if its hint had been shown, so that hint is requested again without a new wait.
        if (!v.IsSelected(ENTITY_GARDEN) || v.GetTab(ENTITY_GARDEN) != 0)
            g.mILocal = 1;
        else if (v.GetQueueLength(ENTITY_GARDEN) > 0)
            NextTip();
        break;
    case 3:
        if (v.HoldsGoods(ENTITY_STOREHOUSE))
            StartNow();
        else if (v.HoldsGoods(ENTITY_SHOP))
            NextTip();
        break;
    case 4:
        // Waits until the input is free before taking the lock for this step.
        if (v.GetBuyersOnField() > 0 && gInputLockAll == 0)
            StartNowLocked();
        break;
    case 5: {
        EducationEvent& ev = GetCurrentEvent();
        const std::int32_t money = v.GetMoney();
        // With money in hand, -1 becomes a 3 second count-down, which Update runs down to 0; the
        // second branch then locks the input. As -1 would also pass the <= 0 test, the first
        // branch has to catch it.
        if (ev.startTime == -1 && money != 0)
            ev.startTime = 3.0f;
        else if (ev.startTime <= 0 && money != 0 && gInputLockAll == 0)
            StartNowLocked();
        break;
    }
    default: break;
    }
}

void Education::AppointmentTipsIndexLevel1Storehouse()
{
    // Set before StartNow and NextTip, which act on the current group.
    mIGroup = 1;
    auto found = mGroups.find(1);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    if (mView->HoldsGoods(ENTITY_STOREHOUSE))
        StartNow();
    // The step that asks for goods on the shelves ends once some are marked for them.
    if (found->second.mILocal == 1 && mView->StorehouseHasMarks())
        NextTip();
}

void Education::AppointmentTipsIndexLevel2()
{
    auto found = mGroups.find(mIGroup);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    const EducationView& v = *mView;
    if (!v.HasEntity(ENTITY_GARDEN)) {
        RAVELIN_REPORT_AT("Ravelin.dll", kSource, 306, "Education::AppointmentTipsIndexLevel2() Error with entGarden");
        return;
    }
    if (!v.HasEntity(ENTITY_WATERWELL)) {
        RAVELIN_REPORT_AT("Ravelin.dll", kSource, 311, "Education::AppointmentTipsIndexLevel2() Error with entWaterwell");
        return;
    }
    EducationGroup& g = found->second;
    // Read once, so the whole switch judges the same state even where NextTip is called several
    // times.
    const bool selected = v.IsSelected(ENTITY_GARDEN);
    const std::int32_t tab = v.GetTab(ENTITY_GARDEN);
    const std::int32_t money = v.GetMoney();
    const bool wellSelected = v.IsSelected(ENTITY_WATERWELL);
    const std::int32_t wellQueue = v.GetQueueLength(ENTITY_WATERWELL);
    switch (g.mILocal) {
    case 0:
        if (selected && tab == 0)
            NextTip();
        break;
    case 1:
        // The purchase is tested before the step back: if buying also changes the selection or
        // tab, the tutorial still moves on.
        if (!v.IsForSale(ENTITY_GARDEN))
            NextTip();
        else if (!selected || tab != 0)
            g.mILocal = 0;
        break;
    case 2:
        if (selected)
            NextTip();
        break;
    case 3:
        if (!selected)
            g.mILocal = 2;
        else if (tab == 1)
            NextTip();
        break;
    case 4:
        if (v.IsGardenerActive())
            NextTip();
        else if (!selected || tab != 1)
            g.mILocal = 3;
        break;
    case 5:
        // Three calls go from step 5 to step 8, passing the two between, when the money is already
        // there. Step 6 moves by one only, to step 7, which no case here handles.
        if (money >= 5) {
            NextTip();
            NextTip();
            NextTip();
        } else if (selected && tab == 0) {
            StartNow();
        }
        break;
    case 6:
        if (money >= 5)
            NextTip();
        break;
    case 8:
        if (wellQueue == 0 && money >= 15) {
            if (!wellSelected)
                StartNow();
            else
                NextTip();
        } else {
            HideHint();
        }
        break;
    case 9:
        // With 20 money, the well not selected and its queue empty, this goes back to step 8,
        // which requests its hint again. A queue that has begun keeps the step here instead.
        if (money >= 15 && wellSelected)
            NextTip();
        else if (money >= 15 && wellQueue > 0)
            StartNow();
        else
            g.mILocal = 8;
        break;
    case 10:
        // An order is noticed by growth: a stored length of 0 and a queue of 1 move on. This comes
        // before the money test, since paying may leave less than 15 and would send the step back
        // to 8.
        if (wellQueue > std::int32_t(gEducationWellLength))
            NextTip();
        else if (money < 15)
            g.mILocal = 8;
        else if (!wellSelected)
            g.mILocal = 9;
        break;
    default: break;
    }
    // Stored after the switch, so step 10 compares with the previous pass that got this far. The
    // clamp keeps a queue of 300 at 255 instead of wrapping to 44.
    gEducationWellLength = std::uint8_t(std::clamp(wellQueue, 0, 255));
}

void Education::AppointmentTipsIndexLevel3()
{
    auto found = mGroups.find(mIGroup);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    const EducationView& v = *mView;
    if (!v.HasEntity(ENTITY_ROPE)) {
        RAVELIN_REPORT_AT("Ravelin.dll", kSource, 488, "Education::AppointmentTipsIndexLevel3() Error with ent");
        return;
    }
    // Below 120 the hint is hidden and the step stays where it is, whatever the board and ladder
    // show.
    if (v.GetMoney() < 120) {
        HideHint();
        return;
    }
    EducationGroup& g = found->second;
    const bool ladder = v.GetLadderType(11, 4) != 0;
    const bool lastBoard = v.GetRopePressedPlace() == v.GetRopePlaceCount();
    switch (g.mILocal) {
    case 0:
        // A ladder already in place makes step 1 needless too, so both are passed at once.
        if (ladder) {
            NextTip();
            NextTip();
        } else if (lastBoard) {
            NextTip();
        }
        break;
    case 1:
        if (ladder)
            NextTip();
        else if (!lastBoard)
            g.mILocal = 0;
        break;
    default: break;
    }
}

void Education::AppointmentTipsIndexLevel3Thief()
{
    // Switches to group 1 while CheckTriggers finds a released thief in the bush; once he is gone,
    // its other branch ends the note.
    mIGroup = 1;
    auto found = mGroups.find(1);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    // The level stays free: the note asks for a click on the thief.
    if (found->second.mILocal == 0)
        StartNow();
}

void Education::AppointmentTipsIndexLevel4()
{
    auto found = mGroups.find(mIGroup);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    const EducationView& v = *mView;
    if (!v.HasEntity(ENTITY_JUICER)) {
        RAVELIN_REPORT_AT("Ravelin.dll", kSource, 574, "Education::AppointmentTipsIndexLevel4() Error with entJuice");
        return;
    }
    EducationGroup& g = found->second;
    const bool selected = v.IsSelected(ENTITY_JUICER);
    const std::int32_t tab = v.GetTab(ENTITY_JUICER);
    switch (g.mILocal) {
    case 0:
        if (selected && tab == 0)
            NextTip();
        break;
    case 1:
        if (!v.IsForSale(ENTITY_JUICER))
            NextTip();
        else if (!selected || tab != 0)
            g.mILocal = 0;
        break;
    case 2:
        // A queued order ends the step. Until then it does not step back: the hint is hidden while
        // the juicer is not selected on tab 0 or money is under 70, and requested again
        // afterwards.
        if (v.GetQueueLength(ENTITY_JUICER) > 0)
            NextTip();
        else if (!selected || tab != 0 || v.GetMoney() < 70)
            HideHint();
        else
            StartNow();
        break;
    default: break;
    }
}

void Education::AppointmentTipsIndexLevel8()
{
    auto found = mGroups.find(mIGroup);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    if (found->second.mILocal != 0)
        return;
    Ravelin::Vector2 pos;
    if (mView->FindIdleSleeper(&pos)) {
        EducationEvent& ev = GetCurrentEvent();
        // Written again on each pass, so the hint follows the sleeper: one at (300, 200) puts it
        // at (300, 150). With no idle sleeper the event keeps its last place.
        ev.hintPos = Ravelin::Vector2(pos.x, pos.y - 50);
        StartNow();
    }
}

// The level-21 steps run by their own count-downs.
void Education::AppointmentTipsIndexLevel21() {}

void Education::AppointmentTipsIndexLevel21Storehouse()
{
    // Closes group 0 in the state NextTip leaves at its end: done, on the last step, no
    // count-down. With four events mILocal becomes 3; an empty group is passed over, as its last
    // index would be -1. Repeating this each frame changes nothing more.
    if (auto first = mGroups.find(0); first != mGroups.end() && !first->second.events.empty()) {
        EducationGroup& g0 = first->second;
        g0.done = true;
        g0.mILocal = std::int32_t(g0.events.size()) - 1;
        g0.events[unsigned(g0.mILocal)].startTime = -1;
    }
    mIGroup = 1;
    auto found = mGroups.find(1);
    if (found == mGroups.end() || !Gate(found->second))
        return;
    if (found->second.mILocal == 0) {
        StartNow();
        // If page 1 is already open, the step is started and ended in one pass, and Update goes
        // straight to the next one.
        if (mView->GetStorehousePage() == 1)
            NextTip();
    } else if (found->second.mILocal == 1 && mView->StorehouseHasMarks()) {
        // The step that asks for goods to be bought ends once some are marked.
        NextTip();
    }
}
