/*
 * Runs two progress boards tied to the player's level, a race of up to five rivals and a money
 * bar, with one of them current at a time. ProgressBoardList owns both, picks the current one in
 * Advance and sends Update and Draw to it alone. An Advance only changes numbers and states; the
 * race's Update then plays them out over many frames, swapping rivals into order of progress,
 * deleting those that have faded and cross-fading to the next stage. Saving and loading visit the
 * boards in the same order, and a refused record puts all of them back to the start.
 */
#include "GUI/CompeteBoard.h"

#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/SaveFile.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/Assert.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Util/Random.h"

#include "platform/System.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <string>
#include <vector>

// Set by the list's constructor and cleared by its destructor, so it can be null and has to be
// tested before use.
ProgressBoardList* gProgressBoards = nullptr;

namespace {

using Ravelin::Real;

constexpr const char* kBoardFile = "competeboard.lua";
constexpr Real kTwoPi = 6.2831855f;
// Five single-precision quarter turns: the leave blinks twice and ends dark.
constexpr Real kLeaveEnd = 5 * 1.5707964f;
// The clip index of the final clip: the race is over once it started.
constexpr std::int32_t kFinalClip = 5;

// Shared by all race boards and not written by Save. It counts the advances towards the next
// exchange of speeds.
int sAdvanceCounter = 0;

// Top-left at the whole pixel, as the animated pieces place themselves.
void DrawAt(Ravelin::Sprite& sprite, Real x, Real y)
{
    sprite.Draw(Ravelin::NumberToInteger<int>(double(x), 0), Ravelin::NumberToInteger<int>(double(y), 0));
}

// Without a GameInfo the level counts as 0, which gives the slowest stage speeds.
int ReachedLevel()
{
    const GameInfo* info = GameInfo::getSingletonPtr();
    return info != nullptr ? int(info->GetReachedLevel()) : 0;
}

// Progress per advance that takes a rival from 30 to 100 by the given level; a reached level at
// or beyond it keeps the speed finite.
Real StageSpeed(int endLevel)
{
    // With level 20 reached and an end level of 62 this is 70 / 42, about 1.67 per advance. At
    // level 62 or later the divisor is held at 1, so the result is 70.
    return 70.0f / Real(std::max(1, endLevel - ReachedLevel()));
}

// Reading a board record: every field checked as it comes, so nothing is read past a bad one.
struct RecordReader {
    SaveReader& file;
    bool ok = true;

    bool Float(Real& out)
    {
        if (!ok)
            return false;
        const float value = file.ReadF32();
        // Infinity and NaN are refused too, since they would spread through positions and alpha
        // and make the comparisons in Update useless.
        ok = !file.Failed() && std::isfinite(value);
        if (ok)
            out = value;
        return ok;
    }
    bool Int(int& out, int lowest, int highest)
    {
        if (!ok)
            return false;
        const std::int32_t value = file.ReadI32();
        ok = !file.Failed() && value >= lowest && value <= highest;
        if (ok)
            out = value;
        return ok;
    }
    bool Byte(std::uint8_t& out)
    {
        if (!ok)
            return false;
        const std::uint8_t value = file.ReadU8();
        ok = !file.Failed();
        if (ok)
            out = value;
        return ok;
    }
    bool U32(std::uint32_t& out)
    {
        if (!ok)
            return false;
        const std::uint32_t value = file.ReadU32();
        ok = !file.Failed();
        if (ok)
            out = value;
        return ok;
    }
};

} // namespace

// ---- a rival

void CompeteRival::Update(Real dt)
{
    switch (mState) {
    case IDLE:
        mVy = 0;
        break;
    case FADING_IN:
        mAlpha = std::min<Real>(mAlpha + dt, 1);
        break;
    case MOVING:
        // The fade from 1 to 0.3 takes 0.7 s while the move takes 0.6 s, so the rival has arrived
        // before the board sees 0.3 and exchanges the two places.
        mAlpha = std::max<Real>(mAlpha - dt, 0.3f);
        mPos.y += mVy * dt;
        // Stops an overshoot in either direction, so a long frame cannot carry the rival past its
        // target.
        if ((mVy > 0 && mPos.y > mTarget.y) || (mVy < 0 && mPos.y < mTarget.y))
            mPos.y = mTarget.y;
        // A small sideways nudge at the start of the move.
        mPos.x += 0.1f * std::sin((1 - mAlpha + 0.3f) * kTwoPi);
        if (mPos.x < mTarget.x || mAlpha == 1)
            mPos.x = mTarget.x;
        break;
    case LEAVING:
        mPhase += dt * 6;
        // At 6 units a second the phase covers the full 7.85 in about 1.3 s. It is held at the end
        // value so that the last alpha is practically 0.
        if (mPhase > kLeaveEnd) {
            mPhase = kLeaveEnd;
            mState = GONE;
        }
        mAlpha = std::fabs(std::cos(mPhase));
        break;
    default:
        break;
    }
}

// ---- the race board

CompeteBoard::CompeteBoard() = default;

CompeteBoard::~CompeteBoard() { Clear(); }

void CompeteBoard::Clear()
{
    for (CompeteRival* rival : mRivals)
        delete rival;
    mRivals.clear();
}

// The bounds test also covers -1, the mark for no swap, so callers can pass a stored index and
// check for null.
CompeteRival* CompeteBoard::Rival(int index) const
{
    return index >= 0 && std::size_t(index) < mRivals.size() ? mRivals[std::size_t(index)] : nullptr;
}

// Removes from the back, so the rivals before `from` keep their indices. A list that is already
// short enough is left alone.
void CompeteBoard::DeleteRivals(std::size_t from)
{
    while (mRivals.size() > from) {
        delete mRivals.back();
        mRivals.pop_back();
    }
}

// Maps a rival's id to its frame in the icon sprite. The frames are not in id order: 11 uses frame
// 2 and 12 uses frame 1. An unknown id is reported and falls back to frame 0.
int CompeteBoard::GetRivalSlot(int id)
{
    switch (id) {
    case 10:
        return 0;
    case 11:
        return 2;
    case 12:
        return 1;
    case 13:
        return 4;
    case 14:
        return 3;
    default:
        GAME_ERROR("Unknown id! id - " + std::to_string(id));
        return 0;
    }
}

void CompeteBoard::ResetAdvanceCounter() { sAdvanceCounter = 0; }

int CompeteBoard::GetAdvanceCounter() { return sAdvanceCounter; }

void CompeteBoard::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mMount = sprites.CreateAnimatedSpriteFromFile(kBoardFile, "CompeteBoardMount");
    mIcons = sprites.CreateAnimatedSpriteFromFile(kBoardFile, "EmulousIcons");
    mJoint = sprites.CreateSpriteFromFile(kBoardFile, "JointBorder");
    mBar = sprites.CreateSpriteFromFile(kBoardFile, "Progress");
    mBarMount = sprites.CreateSpriteFromFile(kBoardFile, "ProgressMount");
    if (mBar != nullptr)
        mBarRect = mBar->GetSrcRect();
}

// Rebuilds the five starting rivals from mBoardPos, so the board position has to be set first.
// Stage, swap and fade are not touched; the loading function sets those itself.
void CompeteBoard::Reset()
{
    Clear();
    const platform::TimeOfDay now = platform::LocalTime();
    // The seed is the second of the day: 01:01:01 gives 3661.
    Ravelin::SRand(std::uint32_t(now.hour * 3600 + now.minute * 60 + now.second));
    struct Start {
        int id;
        Real speed;
    };
    // The order is the starting order on the board, from top to bottom. At 2.7 per advance the
    // first rival goes from 30 to 100 in 26 advances, and the one at 1.05 needs 67.
    constexpr Start kStart[kMaxRivals] = { { 11, 2.7f }, { 10, 2.6f }, { 12, 2.49f }, { 14, 1.05f }, { 13, 2.0f } };
    for (int i = 0; i < kMaxRivals; ++i) {
        auto* rival = new CompeteRival();
        rival->mId = kStart[i].id;
        rival->mSpeed = kStart[i].speed;
        rival->mProgress = 30;
        rival->mState = CompeteRival::IDLE;
        rival->mAlpha = 1;
        rival->mReserved = 1;
        // Rows are 51 pixels apart: with the board at (10, 10) the first rival stands at (60, 10)
        // and the fifth at (60, 214).
        rival->mPos = Ravelin::Vector2(mBoardPos.x + 50, mBoardPos.y + 51 * Real(i));
        mRivals.push_back(rival);
    }
}

// Starts the end of a stage. The event number is also the number of rivals that remain: 3 sends
// places 3 and 4 away, 2 sends place 2. The rivals are not deleted here, since Update waits for
// their fade and finds the event through mPendingEvent.
void CompeteBoard::StageEvent(int event, bool restart)
{
    if (event == 3) {
        // Speeds are given by id in this stage, so they hold whatever order the three rivals stand
        // in. Rival 12 keeps its speed.
        const Real q = StageSpeed(62);
        for (int i = 0; i < 3; ++i) {
            CompeteRival* rival = Rival(i);
            if (rival == nullptr)
                continue;
            if (restart)
                rival->mProgress = 30;
            if (rival->mId == 10)
                rival->mSpeed = q + 2;
            else if (rival->mId == 11)
                rival->mSpeed = q;
        }
        for (int i = 3; i < 5; ++i)
            if (CompeteRival* rival = Rival(i))
                rival->mState = CompeteRival::LEAVING;
        mPendingEvent = 3;
    } else if (event == 2) {
        // Here the speeds go by place and not by id. The second place gets 0.01 more, so when both
        // start again from 30 it slowly overtakes the first.
        const Real q = StageSpeed(67);
        if (CompeteRival* rival = Rival(0))
            rival->mSpeed = q;
        if (CompeteRival* rival = Rival(1))
            rival->mSpeed = q + 0.01f;
        if (CompeteRival* rival = Rival(2))
            rival->mState = CompeteRival::LEAVING;
        mPendingEvent = 2;
    }
}

// One step of the race, with no animation of its own. While a stage change is fading nothing
// counts, because the end of that fade sets all progress back to 30 and the step would be lost.
void CompeteBoard::Advance()
{
    if (mStageChanging != 0)
        return;
    for (std::size_t i = 0; i < mRivals.size(); ++i) {
        CompeteRival* rival = mRivals[i];
        // Held at exactly 100, which is what makes the equality test below reliable.
        rival->mProgress += rival->mSpeed;
        if (rival->mProgress > 100)
            rival->mProgress = 100;
        if (rival->mProgress != 100)
            continue;
        // A rival resting at 100 counts again on every advance.
        mFinishCount += 1;
        // The count is compared with the number of rivals that stay on: three in the first stage,
        // two in the second. In stage 2 no event follows.
        if (mStage == 0 && mFinishCount >= 3) {
            StageEvent(3);
            mFinishCount = 0;
        } else if (mStage == 1 && mFinishCount >= 2) {
            StageEvent(2);
            mFinishCount = 0;
        }
    }
    // On every third advance two neighbours exchange speeds, so the order can change again: places
    // 3 and 4 in stage 0, the first two in stage 2. In stage 1 the counter just starts over.
    sAdvanceCounter += 1;
    if (sAdvanceCounter >= 3) {
        sAdvanceCounter = 0;
        if (mStage == 0) {
            CompeteRival* third = Rival(3);
            CompeteRival* fourth = Rival(4);
            if (third != nullptr && fourth != nullptr) {
                std::swap(third->mSpeed, fourth->mSpeed);
                // Added after the exchange, so this pair gets a little faster in total each time.
                third->mSpeed += 0.03f;
            }
        } else if (mStage == 2) {
            CompeteRival* first = Rival(0);
            CompeteRival* second = Rival(1);
            if (first != nullptr && second != nullptr)
                std::swap(first->mSpeed, second->mSpeed);
        }
    }
}

// Order within a frame: the rivals move, faded ones are deleted, then a swap is started or carried
// on, then the stage fade runs. Returns false only while the board is hidden, and nothing moves
// then.
bool CompeteBoard::Update(Real dt)
{
    if (mShown == 0)
        return false;
    for (CompeteRival* rival : mRivals)
        rival->Update(dt);

    bool deleted = false;
    // The first of the leaving rivals stands for all of them, as they were sent off together.
    // DeleteRivals then drops that place and those behind it.
    if (mPendingEvent == 2 && Rival(2) != nullptr && Rival(2)->mState == CompeteRival::GONE) {
        DeleteRivals(2);
        deleted = true;
    } else if (mPendingEvent == 3 && Rival(3) != nullptr && Rival(3)->mState == CompeteRival::GONE) {
        DeleteRivals(3);
        deleted = true;
    }
    // Only in the frame of the deletion: doing it every frame would restart the cross-fade and
    // raise the stage each second.
    if (deleted) {
        mPendingEvent = -1;
        mStageChanging = 1;
        // The deletion may have removed a rival the running swap refers to. Such a swap is
        // dropped, so its indices do not point past the end of the list.
        if (!SwapRunning() || Rival(mSwapFirst) == nullptr || Rival(mSwapSecond) == nullptr)
            mSwapFirst = mSwapSecond = -1;
    }

    // One pair is swapped at a time, and the search begins again when it has finished. Repeated
    // swaps leave the rivals sorted with the highest progress first. Equal progress is not
    // swapped, since such a pair would change places for ever.
    if (!SwapRunning()) {
        const int n = int(mRivals.size());
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                CompeteRival* first = mRivals[std::size_t(a)];
                CompeteRival* second = mRivals[std::size_t(b)];
                // A rival on its way out takes no part: a move would end its leave, and the
                // stage change that waits for it would never come.
                if (second->mProgress <= first->mProgress || first->mState >= CompeteRival::LEAVING
                    || second->mState >= CompeteRival::LEAVING)
                    continue;
                mSwapFirst = a;
                mSwapSecond = b;
                first->mState = CompeteRival::MOVING;
                second->mState = CompeteRival::MOVING;
                // The places themselves are the targets, so both rivals have to be at rest at
                // their own rows when the swap begins.
                first->mTarget = second->mPos;
                second->mTarget = first->mPos;
                // The move takes 0.6 s.
                first->mVy = (first->mTarget.y - first->mPos.y) / 60 * 100;
                second->mVy = (second->mTarget.y - second->mPos.y) / 60 * 100;
                // Leaves before the fade step below, so a running stage fade pauses for this one
                // frame.
                return true;
            }
        }
    } else {
        CompeteRival* first = Rival(mSwapFirst);
        CompeteRival* second = Rival(mSwapSecond);
        if (first == nullptr || second == nullptr) {
            mSwapFirst = mSwapSecond = -1;
        } else if (first->mAlpha <= 0.3f && first->mState == CompeteRival::MOVING) {
            // The list order changes here, at the dimmest point. From the next frame mSwapFirst
            // therefore names the rival that has moved up, and its alpha decides when the swap is
            // over.
            std::swap(mRivals[std::size_t(mSwapFirst)], mRivals[std::size_t(mSwapSecond)]);
            first->mState = CompeteRival::FADING_IN;
            second->mState = CompeteRival::FADING_IN;
        } else if (first->mAlpha >= 1) {
            second->mState = CompeteRival::IDLE;
            mSwapFirst = mSwapSecond = -1;
        }
    }

    if (mStageChanging != 0) {
        // The cross-fade takes one second, as mFade falls from 1 to 0. Only at its end does the
        // stage rise and the progress of the remaining rivals go back to 30.
        mFade -= dt;
        if (mFade < 0) {
            mStage += 1;
            mFade = 0;
            mStageChanging = 0;
            for (CompeteRival* rival : mRivals)
                rival->mProgress = 30;
        }
    } else {
        // Kept full outside a change, so the next cross-fade starts from 1.
        mFade = 1;
    }
    return true;
}

void CompeteBoard::Draw()
{
    if (mShown == 0)
        return;
    if (const Profile* profile = Profile::getSingletonPtr(); profile != nullptr && profile->mLastClip == kFinalClip)
        return;
    if (mMount != nullptr) {
        mMount->SetColour(1, 1, 1, mFade);
        mMount->DrawFrameAt(mBoardPos, std::uint16_t(std::max(mStage, 0)));
        // The next stage's frame is drawn over the old one with the opposite alpha: at mFade 0.7
        // the old mount has 0.7 and the new one 0.3.
        if (mStageChanging != 0) {
            mMount->SetColour(1, 1, 1, 1 - mFade);
            mMount->DrawFrameAt(mBoardPos, std::uint16_t(std::max(mStage, 0) + 1));
        }
    }
    const CompeteRival* swapFirst = SwapRunning() ? Rival(mSwapFirst) : nullptr;
    for (std::size_t i = 0; i < mRivals.size(); ++i) {
        const CompeteRival* rival = mRivals[i];
        const Real x = rival->mPos.x;
        const Real y = rival->mPos.y;
        const Real alpha = rival->mAlpha;
        if (mBarMount != nullptr) {
            mBarMount->SetColour(1, 1, 1, alpha);
            DrawAt(*mBarMount, x + 13, y + 21);
        }
        if (mBar != nullptr) {
            // The bar fills from the right of its image.
            Ravelin::Rect source = mBarRect;
            // Progress 30 shows the right-hand 30 percent of kBarWidth. The destination x stays
            // the same while the source's left edge moves.
            source.left = source.right - rival->mProgress / 100 * kBarWidth;
            mBar->SetSrcRect(source);
            mBar->SetColour(1, 1, 1, alpha);
            DrawAt(*mBar, x + 32, y + 28);
        }
        // Joints lie between two rows, so there is one fewer than rivals. Their place comes from
        // the board and not from the rival, which keeps them still while rivals move; during a
        // swap they all take the first swapped rival's alpha.
        if (mJoint != nullptr && i + 1 < mRivals.size()) {
            mJoint->SetColour(1, 1, 1, swapFirst != nullptr ? swapFirst->mAlpha : alpha);
            DrawAt(*mJoint, mBoardPos.x + 86, mBoardPos.y + 43 + 50 * Real(i));
        }
        if (mIcons != nullptr && mIcons->GetFrameCount() > 0) {
            const std::size_t last = mIcons->GetFrameCount() - 1;
            // Held to the last frame, so a sprite with too few icons repeats its last one and the
            // index stays in range.
            const std::size_t frame = std::min<std::size_t>(std::size_t(GetRivalSlot(rival->mId)), last);
            mIcons->SetColour(1, 1, 1, alpha);
            mIcons->DrawFrameAt(Ravelin::Vector2(x + 22, y + 8), std::uint16_t(frame));
        }
    }
}

// The loading function reads these fields in exactly this order and with these types, and the file
// carries no field names. A change here has to be made there as well. The rivals are written in
// list order, which is their place on the board.
void CompeteBoard::Save(SaveWriter& file) const
{
    file.WriteU8(mShown);
    file.WriteI32(mStage);
    file.WriteI32(std::int32_t(mRivals.size()));
    for (const CompeteRival* rival : mRivals) {
        file.WriteI32(rival->mId);
        file.WriteI32(rival->mState);
        file.WriteF32(rival->mSpeed);
        file.WriteF32(rival->mProgress);
        file.WriteF32(rival->mPos.x);
        file.WriteF32(rival->mPos.y);
        file.WriteU8(rival->mReserved);
        file.WriteF32(rival->mAlpha);
        file.WriteF32(rival->mVy);
        file.WriteF32(rival->mTarget.x);
        file.WriteF32(rival->mTarget.y);
        file.WriteF32(rival->mPhase);
    }
    file.WriteF32(mBoardPos.x);
    file.WriteF32(mBoardPos.y);
    file.WriteU8(mStageChanging);
    file.WriteF32(mFade);
    file.WriteI32(mSwapFirst);
    file.WriteI32(mSwapSecond);
    file.WriteI32(mFinishCount);
    file.WriteI32(mPendingEvent);
}

bool CompeteBoard::Load(SaveReader* file)
{
    mShown = 0;
    mStage = 0;
    mBoardPos = Ravelin::Vector2(10, 10);
    mStageChanging = 0;
    mFade = 1;
    mSwapFirst = mSwapSecond = -1;
    mFinishCount = 0;
    mPendingEvent = -1;
    // Runs after mBoardPos is set, because the rivals' places are computed from it. A null file
    // ends here, so this is also how the board is put back to its start.
    Reset();
    if (file == nullptr)
        return true;

    // Into locals first: a refused record leaves the board as reset.
    RecordReader in { *file };
    std::uint8_t shown = 0;
    int stage = 0, count = 0;
    in.Byte(shown);
    in.Int(stage, 0, 2);
    in.Int(count, 0, kMaxRivals);
    // The count is limited to kMaxRivals before it sizes the vector, and a refused count gives
    // none.
    std::vector<CompeteRival> rivals(std::size_t(in.ok ? count : 0));
    bool seen[kMaxRivals] = {};
    for (CompeteRival& rival : rivals) {
        // The range check comes before the index is used: ids 10 to 14 map to 0 to 4 in `seen`. An
        // id that occurs twice refuses the record, since each rival can be in the race only once.
        if (in.Int(rival.mId, 10, 14)) {
            if (seen[rival.mId - 10])
                in.ok = false;
            seen[rival.mId - 10] = true;
        }
        in.Int(rival.mState, CompeteRival::IDLE, CompeteRival::GONE);
        in.Float(rival.mSpeed);
        in.Float(rival.mProgress);
        in.Float(rival.mPos.x);
        in.Float(rival.mPos.y);
        in.Byte(rival.mReserved);
        in.Float(rival.mAlpha);
        in.Float(rival.mVy);
        in.Float(rival.mTarget.x);
        in.Float(rival.mTarget.y);
        in.Float(rival.mPhase);
    }
    Ravelin::Vector2 pos;
    std::uint8_t changing = 0;
    Real fade = 1;
    int swapFirst = -1, swapSecond = -1, finishCount = 0, pending = -1;
    in.Float(pos.x);
    in.Float(pos.y);
    in.Byte(changing);
    in.Float(fade);
    // An index has to name a rival in the file or be -1. With no rivals the range is -1 to -1, so
    // no swap can be read.
    in.Int(swapFirst, -1, count - 1);
    in.Int(swapSecond, -1, count - 1);
    in.Int(finishCount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    // The range lets 0 and 1 through, but no event has these numbers; -1 means that none is
    // pending.
    if (in.Int(pending, -1, 3) && (pending == 0 || pending == 1))
        in.ok = false;
    if (!in.ok) {
        Reset();
        return false;
    }

    mShown = shown;
    mStage = stage;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        // Reset has just made kMaxRivals rivals and the file holds at most as many, so this index
        // always exists.
        CompeteRival* rival = mRivals[i];
        const CompeteRival& read = rivals[i];
        rival->mId = read.mId;
        rival->mState = read.mState;
        rival->mSpeed = read.mSpeed;
        rival->mProgress = read.mProgress;
        rival->mPos = read.mPos;
        rival->mReserved = read.mReserved;
        rival->mAlpha = read.mAlpha;
        rival->mVy = read.mVy;
        rival->mTarget = read.mTarget;
        rival->mPhase = read.mPhase;
    }
    mBoardPos = pos;
    mStageChanging = changing;
    mFade = fade;
    // One index alone is no swap: both or neither.
    if (swapFirst < 0 || swapSecond < 0)
        swapFirst = swapSecond = -1;
    mSwapFirst = swapFirst;
    mSwapSecond = swapSecond;
    mFinishCount = finishCount;
    mPendingEvent = pending;
    // The leave of a waiting stage event runs on, with the speeds it gave; the progress the
    // file holds stays (the event's restart at 30 is in it already).
    if (mPendingEvent == 2 || mPendingEvent == 3)
        StageEvent(mPendingEvent, false);
    // Only the rivals the file had: rivals that left during a cross-fade must not come back.
    DeleteRivals(rivals.size());
    // The stage has its own upper limit on rivals, three in stage 1 and two in stage 2, whatever
    // number the record held.
    if (mStage == 1)
        DeleteRivals(3);
    else if (mStage == 2)
        DeleteRivals(2);
    // Checked last, because the deletions above may have removed a rival that the stored swap
    // names.
    if (SwapRunning() && (Rival(mSwapFirst) == nullptr || Rival(mSwapSecond) == nullptr))
        mSwapFirst = mSwapSecond = -1;
    return true;
}

// ---- the hero's money board

void TobbProgressGui::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mGui = gui.CreateContainer(kBoardFile, "TobbProgressGui", &gui);
    if (mGui == nullptr)
        return;
    if (auto* bar = dynamic_cast<Ravelin::GuiImage*>(mGui->GetElement("TOBB_PROGRESS")); bar != nullptr && bar->mSprite != nullptr) {
        mBarRect = bar->mSprite->GetSrcRect();
        mHaveBarRect = true;
    }
}

void TobbProgressGui::Reset()
{
    std::uint32_t goal = 0;
    if (mGui != nullptr)
        if (auto* text = dynamic_cast<Ravelin::GuiText*>(mGui->GetElement("TOBB_MAX_MONEY_TEXT"))) {
            // The goal is written as the caption; anything but a number is a goal of 0.
            const std::string& caption = text->mCaption;
            // The whole caption has to be digits: "5000" gives 5000, while "5000 x", an empty
            // caption or a number too large for 32 bits gives 0.
            const auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), goal);
            if (error != std::errc() || end != caption.data() + caption.size())
                goal = 0;
        }
    // The goal comes first because SetMoney limits the amount to it.
    SetMax(goal);
    SetMoney(0);
    mAdvances = 0;
}

void TobbProgressGui::SetMoney(std::uint32_t money)
{
    // Money never goes above the goal, so a goal of 0 also keeps the money at 0.
    mMoney = std::min(money, mMaxMoney);
    if (mGui == nullptr)
        return;
    if (auto* bar = dynamic_cast<Ravelin::GuiImage*>(mGui->GetElement("TOBB_PROGRESS")); bar != nullptr && mHaveBarRect) {
        // A goal of 0 is an empty bar.
        const Real part = mMaxMoney > 0 ? Real(double(mMoney) / double(mMaxMoney)) : 0;
        Ravelin::Rect source = mBarRect;
        source.left = source.right - part * kBarWidth;
        bar->SetSrcRect(source);
    }
    if (auto* text = dynamic_cast<Ravelin::GuiText*>(mGui->GetElement("TOBB_CURRENT_MONEY_TEXT"))) {
        const std::string shown = std::to_string(mMoney) + " / " + std::to_string(mMaxMoney);
        // Copying char by char into UTF-16 works because the string holds only digits, spaces and
        // a slash.
        text->mText = std::u16string(shown.begin(), shown.end());
    }
}

void TobbProgressGui::SetMax(std::uint32_t money)
{
    mMaxMoney = money;
    if (mGui == nullptr)
        return;
    if (auto* text = dynamic_cast<Ravelin::GuiText*>(mGui->GetElement("TOBB_MAX_MONEY_TEXT"))) {
        const std::string shown = std::to_string(money);
        text->mText = std::u16string(shown.begin(), shown.end());
    }
}

// The amount added grows by one kMoneyStep each time: starting from 0, three advances add 1, 2 and
// 3 steps, 6 in all, unless the goal is reached first.
void TobbProgressGui::Advance()
{
    if (mAdvances < std::numeric_limits<int>::max())
        mAdvances += 1;
    // Computed in 64 bits and then clamped, because the sum may pass the 32-bit range, and a count
    // read from a file may be negative.
    const std::int64_t money = std::int64_t(mMoney) + std::int64_t(kMoneyStep) * mAdvances;
    SetMoney(std::uint32_t(std::clamp<std::int64_t>(money, 0, std::numeric_limits<std::uint32_t>::max())));
}

bool TobbProgressGui::Update(Real) { return mShown != 0; }

void TobbProgressGui::Draw()
{
    if (mShown != 0 && mGui != nullptr)
        mGui->Draw();
}

void TobbProgressGui::Save(SaveWriter& file) const
{
    file.WriteU8(mShown);
    file.WriteU32(mMaxMoney);
    file.WriteU32(mMoney);
    file.WriteF32(mReserved);
    file.WriteI32(mAdvances);
}

bool TobbProgressGui::Load(SaveReader* file)
{
    mShown = 0;
    mMaxMoney = 0;
    mMoney = 0;
    mReserved = 1;
    mAdvances = 0;
    // Takes the goal from the caption again, so after a null file the board has its scripted goal
    // and not the 0 set above.
    Reset();
    if (file == nullptr)
        return true;
    RecordReader in { *file };
    std::uint8_t shown = 0;
    std::uint32_t maxMoney = 0, money = 0;
    Real reserved = 1;
    int advances = 0;
    in.Byte(shown);
    in.U32(maxMoney);
    in.U32(money);
    in.Float(reserved);
    in.Int(advances, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!in.ok) {
        Reset();
        return false;
    }
    mShown = shown;
    mReserved = reserved;
    mAdvances = advances;
    // Again the goal before the money: the other way round, the saved money would be cut to the
    // old goal.
    SetMax(maxMoney);
    SetMoney(money);
    return true;
}

// ---- the list

ProgressBoardList::ProgressBoardList() { gProgressBoards = this; }

ProgressBoardList::~ProgressBoardList()
{
    for (ProgressBoard* board : mBoards)
        delete board;
    mBoards.clear();
    // Cleared only if it still points here, so destroying an older list does not take away a newer
    // one.
    if (gProgressBoards == this)
        gProgressBoards = nullptr;
}

// The order fixes the meaning of the indices: GetRace casts the first board and GetHero the second
// without a check, and the saved records follow the same order. Later calls do nothing, so
// existing boards keep their state.
void ProgressBoardList::MakeBoards()
{
    if (!mBoards.empty())
        return;
    mBoards.push_back(new CompeteBoard());
    mBoards.push_back(new TobbProgressGui());
}

void ProgressBoardList::Load()
{
    MakeBoards();
    for (ProgressBoard* board : mBoards)
        board->Load();
}

// An index outside the list gives null, which Update, Draw and the loading code take to mean that
// no board is shown.
ProgressBoard* ProgressBoardList::GetCurrentBoard() const
{
    return mCurrent >= 0 && std::size_t(mCurrent) < mBoards.size() ? mBoards[unsigned(mCurrent)] : nullptr;
}

CompeteBoard* ProgressBoardList::GetRace() const
{
    return mBoards.size() > 0 ? static_cast<CompeteBoard*>(mBoards[0]) : nullptr;
}

TobbProgressGui* ProgressBoardList::GetHero() const
{
    return mBoards.size() > 1 ? static_cast<TobbProgressGui*>(mBoards[1]) : nullptr;
}

void ProgressBoardList::Update(Real dt)
{
    if (ProgressBoard* board = GetCurrentBoard())
        board->Update(dt);
}

void ProgressBoardList::Draw()
{
    if (ProgressBoard* board = GetCurrentBoard())
        board->Draw();
}

// Picks the board by level. With startLevel 10 and swapLevel 30, level 9 changes nothing, 10 to 29
// advance the money board, and 30 or more the race.
void ProgressBoardList::Advance(int reached, int startLevel, int swapLevel)
{
    MakeBoards();
    int next = BOARD_NONE;
    if (startLevel <= reached && reached < swapLevel)
        next = BOARD_HERO;
    else if (reached >= swapLevel)
        next = BOARD_RACE;
    else
        return;
    // The old board is hidden before the new one is shown, so the order also works when both are
    // the same board.
    if (ProgressBoard* old = GetCurrentBoard())
        old->mShown = 0;
    mCurrent = next;
    ProgressBoard* board = GetCurrentBoard();
    board->mShown = 1;
    board->Advance();
}

void ProgressBoardList::Save(SaveWriter& file) const
{
    file.WriteI32(mCurrent);
    for (const ProgressBoard* board : mBoards)
        board->Save(file);
}

// Each board's loading function with a null file sets its starting values, so the defaults are
// written in one place only.
void ProgressBoardList::Reset()
{
    MakeBoards();
    mCurrent = BOARD_NONE;
    for (ProgressBoard* board : mBoards)
        board->Load(nullptr);
}

bool ProgressBoardList::Load(SaveReader& file)
{
    Reset();
    // Written before the boards existed: nothing to read.
    if (file.Remaining() == 0)
        return true;
    const std::int32_t index = file.ReadI32();
    // BOARD_NONE is a valid saved value and stands for no board; anything beyond it is refused
    // before a record is read.
    if (file.Failed() || index < BOARD_RACE || index > BOARD_NONE) {
        GameLog("Progress boards: board index %d refused", int(index));
        return false;
    }
    for (ProgressBoard* board : mBoards) {
        if (!board->Load(&file)) {
            GameLog("Progress boards: a board record is cut or out of range; the boards start afresh");
            // The first board may have loaded well before the second failed, so both are reset and
            // no half-loaded state remains.
            Reset();
            return false;
        }
    }
    // Set only after all records were read. The current board is then shown whatever its own saved
    // flag says.
    mCurrent = index;
    if (ProgressBoard* board = GetCurrentBoard())
        board->mShown = 1;
    return true;
}
