/*
 * Turns a target into a walk over the level's grid. GoTo asks the field for a route and keeps it
 * in mPath; Update drops the front cell once the character stands on it and starts the animation
 * towards the next, and PlayAnimation turns a climb into its rope, ladder or teleport form. The
 * character's cell is worked out from mPos and mOffsetUp, so SetIJ, GetIJ and the checks on a
 * saved position have to agree on one formula.
 */
#include "Pers/PersRun.h"

#include "Entity/Entity.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityType.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Util/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace {

GameField* LevelField()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
}

bool AnyEmitterOn(const Ravelin::ParticleSystem* system)
{
    if (system != nullptr)
        for (const Ravelin::BaseParticleSystem* emitter : system->mEmitters)
            if (emitter->mActive)
                return true;
    return false;
}

// The marker's speed along the previewed path, in pixels per second.
constexpr Ravelin::Real kPreviewSpeed = 900;

} // namespace

// Room for a usual walk, so that the first paths found take no memory while the level plays.
constexpr std::size_t kPathRoom = 64;

PersRun::PersRun()
{
    mWalkSpeed = kWalkSpeed;
    mPath.reserve(kPathRoom);
    mPreviewPath.reserve(kPathRoom);
}

PersRun::~PersRun()
{
    GameLog("PersRun::~PersRun()");
    mPath.clear();
    mPreviewPath.clear();
}

void PersRun::Load()
{
    Pers::Load();
    // The preview marker's keys: one a cell, one more at each turn and the end.
    if (!mPathEffects.empty() && !mPathEffects[0]->mEmitters.empty())
        mPathEffects[0]->mEmitters.front()->mMoveable.mKeys.reserve(2 * kPathRoom + 1);
    mOffsetUp = kDefaultOffsetUp;
    if (mCurrentAnimated != nullptr && mCurrentAnimated->mSkeleton != nullptr) {
        mCurrentAnimated->mSkeleton->ReadFileNumber("OffsetUp", mOffsetUp);
    }
}

void PersRun::SetActive(bool on)
{
    Pers::SetActive(on);
    mUseEndAnimation = 0;
    mLeaveTried = 0;
    PlayAnimation("stand", kKeepDirection);
    mBusy = 0;
    mPath.clear();
    mPreviewPath.clear();
}

void PersRun::SetIJ(std::int32_t i, std::int32_t j)
{
    mPos = Ravelin::Vector2(float(i) * gCellWidth + gFieldOriginX + 35,
        float(j) * gCellHeight + gFieldOriginY - mOffsetUp);
}

void PersRun::GetIJ(std::int32_t& i, std::int32_t& j) const
{
    i = static_cast<std::int32_t>((mPos.x - gFieldOriginX) / gCellWidth);
    j = static_cast<std::int32_t>((mPos.y + mOffsetUp - gFieldOriginY) / gCellHeight);
}

bool PersRun::LeaveStoreCell()
{
    // Refusing once the try is spent is what ends the recursion: GoTo calls this when it has no
    // route, and this calls GoTo.
    if (IsBusy() || mLeaveTried)
        return false;
    IJ cell;
    GetIJ(cell.i, cell.j);
    GameField* field = LevelField();
    // Marked first, so a free cell that cannot be reached does not send it round again.
    mLeaveTried = 1;
    if (field != nullptr && !field->IsNotStoreCell(cell.i, cell.j) && field->FindFreeCellNear(cell, this))
        GoTo(AccessPoint { cell.i, cell.j, nullptr }, 0);
    // A GoTo that starts a walk clears the flag, so it is set again here. True says the try was
    // made, even when no walk came of it.
    mLeaveTried = 1;
    return true;
}

// For a storehouse in column 3 reached over columns 5, 4, 3, the cell before the last lies to the
// right, so the 3 is dropped and the walk ends in column 4. PersRunBoy judges the arrival by
// mTarget.entity, not by the cell, so stopping one short still counts as being there.
bool PersRun::GoTo(const AccessPoint& target, std::int32_t)
{
    mTarget = target;
    IJ start;
    GetIJ(start.i, start.j);
    const IJ goal(target.i, target.j);
    mPath.clear();
    if (GameField* field = LevelField())
        field->FindLadderPath(mPath, start, goal);
    if (start == goal)
        mPath.clear();
    // From the right a walker stops beside the storehouse's access cell, not on it.
    if (mType != PERS_THIEF && target.entity != nullptr && target.entity->mType == ENTITY_STOREHOUSE
        && mPath.size() > 1 && target.i < mPath[unsigned(mPath.size() - 2)].i)
        mPath.pop_back();
    if (mPath.empty()) {
        if (!LeaveStoreCell()) {
            PlayAnimation("stand", kKeepDirection);
            mBusy = 0;
        }
        // False even when LeaveStoreCell has just begun a walk of its own; mTarget is then that
        // free cell, with no entity, and not the target asked for.
        return false;
    }
    mLeaveTried = 0;
    if (mPath.size() > 1) {
        if (start.i > mPath[1].i)
            PlayAnimation("run", 0);
        else if (start.i < mPath[1].i)
            PlayAnimation("run", 1);
    }
    return true;
}

bool PersRun::Update(Ravelin::Real dt)
{
    Pers::Update(dt);
    if (mPath.empty() || mHoldPath)
        return true;
    IJ c;
    GetIJ(c.i, c.j);
    if (mPath[0] == c) {
        // At (4,2) with the route (4,2), (5,2), (5,1), the front cell goes and (5,2) calls for a
        // run to the right. Once in (5,2), the next cell has the same column and a smaller row, so
        // the character climbs.
        mPath.erase(mPath.begin());
        if (mPath.empty()) {
            // The path is already empty here, so an override may start a new walk; returning at
            // once leaves that walk's first step to the next Update.
            EndPathAnimation(c.i, c.j);
            return true;
        }
    }
    const IJ n = mPath[0];
    if (n.i > c.i)
        PlayAnimation("run", 1);
    else if (n.i < c.i)
        PlayAnimation("run", 0);
    else if (n.j < c.j)
        PlayAnimation("moveup", 2);
    else if (n.j > c.j)
        PlayAnimation("movedown", 3);
    else
        PlayAnimation("stand", kKeepDirection);
    return true;
}

void PersRun::PlayAnimation(const std::string& name, std::uint8_t direction)
{
    mAnimSpeed = mWalkSpeed;
    const bool up = name == "moveup";
    if (!up && name != "movedown") {
        Pers::PlayAnimation(name, direction);
        return;
    }
    GameField* field = LevelField();
    if (field == nullptr)
        return;
    IJ c;
    GetIJ(c.i, c.j);
    // A climb takes its form from the upper of its two cells: up from row 3 and down from row 2
    // both ask about row 2, so one piece gives the same form both ways.
    const int ground = up ? field->GetLadderType(c.i, c.j - 1) : field->GetLadderType(c.i, c.j);
    Pers::SetDirection(0);
    Pers::SetDirection(direction);
    const std::string rope = up ? "moveup_rope" : "movedown_rope";
    const std::string ladder = up ? "moveup_ladder" : "movedown_ladder";
    // The calls below re-enter this method under a name that goes straight to the base, which sets
    // mAnimSpeed back to the plain walk speed. The factor must therefore follow the call or be
    // lost. At a walk speed of 2.4, case 1 gives 1.92, case 2 gives 2.88 and case 3 gives 3.84.
    switch (ground) {
    case 1:
        PlayAnimation(rope, kKeepDirection);
        mAnimSpeed = mWalkSpeed * 0.8f;
        break;
    case 2:
        // The princess and the fat lady take this kind of ladder as a rope.
        PlayAnimation(mLevelCode == BUYER_PRINCESS || mLevelCode == BUYER_FATB ? rope : ladder, kKeepDirection);
        mAnimSpeed = mWalkSpeed * 1.2f;
        break;
    case 3:
        PlayAnimation(ladder, kKeepDirection);
        mAnimSpeed = mWalkSpeed * 1.6f;
        break;
    case 4:
        Teleport(up ? -1 : 1);
        break;
    default:
        break; // no climb here: the current animation goes on
    }
}

// Going up from row 5 with rope cells in rows 4 and 3, r runs 5, 4, 3 and the landing is row 2.
// Two cells leave the path, so a route over rows 4, 3, 2 keeps the landing cell in front, and the
// next Update drops it as reached.
void PersRun::Teleport(std::int32_t step)
{
    GameField* field = LevelField();
    if (field == nullptr)
        return;
    IJ c;
    GetIJ(c.i, c.j);
    std::int32_t r = c.j;
    // The shaft's cells are skipped at once; the path loses one cell for each, while it has any.
    while (r >= 0 && r < GameField::kRows && field->GetObjectCode(c.i, r + step) == FieldCodes::kObjectRope) {
        if (!mPath.empty())
            mPath.erase(mPath.begin());
        r += step;
    }
    const std::int32_t landing = std::clamp(r + step, 0, GameField::kRows - 1);
    SetIJ(c.i, landing);
    if (!mPath.empty()) {
        if (mPath[0].i < c.i)
            Pers::SetDirection(0);
        else if (mPath[0].i > c.i)
            Pers::SetDirection(1);
    }
    if (step < 0) {
        PlayAnimation("stand", kKeepDirection);
        if (PersManager* manager = PersManager::getSingletonPtr())
            manager->TeleportEffect(c.i, c.j, c.i, landing);
    } else {
        if (PersManager* manager = PersManager::getSingletonPtr())
            manager->TeleportEffect(c.i, c.j, c.i, landing);
        PlayAnimation("stand", kKeepDirection);
    }
}

void PersRun::BuildPath()
{
    if (!mPath.empty() || mPathEffects.size() < 2 || AnyEmitterOn(mPathEffects[1]) || AnyEmitterOn(mPathEffects[0]))
        return;
    Ravelin::ParticleSystem* marker = mPathEffects[0];
    Ravelin::ParticleSystem* end = mPathEffects[1];
    marker->Restart();
    if (marker->mEmitters.empty())
        return;
    Ravelin::Moveable& keys = marker->mEmitters.front()->mMoveable;
    keys.Clear();
    mPreviewPath.clear();
    IJ from;
    GetIJ(from.i, from.j);
    // The preview asks FindPath, while GoTo walks by FindLadderPath. It leads to the last target
    // given to GoTo and leaves mPath alone.
    if (GameField* field = LevelField())
        field->FindPath(mPreviewPath, from, IJ(mTarget.i, mTarget.j));
    if (mPreviewPath.empty()) {
        // Never sent anywhere, or nowhere to go: no marker.
        marker->Stop();
        return;
    }
    float px = 0;
    float py = 0;
    // Column 2, row 3 followed by column 3, row 2 gives three keys: the first cell, the corner in
    // column 3 at the height of row 3, then the second cell.
    for (std::size_t k = 0; k < mPreviewPath.size(); ++k) {
        const IJ& cell = mPreviewPath[unsigned(k)];
        const float previous = py;
        px = float(cell.i) * gCellWidth + gFieldOriginX;
        py = float(cell.j) * gCellHeight + gFieldOriginY - 10;
        // The marker runs along the rows and turns where the row changes.
        if (k > 0 && py != previous)
            keys.AddKey(px + 32, previous);
        keys.AddKey(px + 32, py);
    }
    MarkPathOnRope(mPreviewPath);
    keys.AddKey(px + 32, py);
    end->SetPosition(Ravelin::Vector2(px + 32, py + 20));
    keys.mVelocity = kPreviewSpeed;
    keys.CalcDistances();
}

void PersRun::Draw()
{
    Pers::Draw();
}

void PersRun::Save(SaveWriter& file)
{
    // A character without a set writes nothing and Load reads nothing for it. The two tests must
    // stay alike, or whatever follows would be read from the wrong place.
    if (mCurrentAnimated == nullptr)
        return;
    Pers::Save(file);
    file.WriteF32(mOffsetUp);
    file.WriteU8(mUseEndAnimation);
    file.WriteU8(mLeaveTried);
    file.WriteU8(mHoldPath);
    for (const Ravelin::SafeVector<IJ>* path : { &mPath, &mPreviewPath }) {
        file.WriteI32(std::int32_t(path->size()));
        for (const IJ& cell : *path) {
            file.WriteI32(cell.i);
            file.WriteI32(cell.j);
        }
    }
}

void PersRun::Load(SaveReader& file)
{
    if (mCurrentAnimated == nullptr)
        return;
    Pers::Load(file);
    if (file.Failed())
        return;
    const float offsetUp = file.ReadF32();
    mUseEndAnimation = file.ReadU8();
    mLeaveTried = file.ReadU8();
    mHoldPath = file.ReadU8();
    if (!file.Failed() && !std::isfinite(offsetUp)) {
        GameLog("PersRun record damaged: offset");
        file.Fail();
    }
    if (file.Failed())
        return;
    // A walker stands on the grid, or a cell beyond it (a thief's start row above it): its cell
    // is taken from its position as an int, so a position far outside would not even convert.
    const float across = mPos.x - gFieldOriginX;
    const float down = mPos.y + offsetUp - gFieldOriginY;
    // The offset is still a local here, judged together with the mPos the base has just read. The
    // position may lie less than one cell outside the field to the left, right or below, and less
    // than two above.
    if (!file.Check(savecheck::InRange(offsetUp, -kMaxOffsetUp, kMaxOffsetUp), "PersRun.offset")
        || !file.Check(mUseEndAnimation <= 1 && mLeaveTried <= 1 && mHoldPath <= 1, "PersRun.flags")
        || !file.Check(across > -gCellWidth && across < (GameField::kColumns + 1) * gCellWidth
                && down > -2 * gCellHeight && down < (GameField::kRows + 1) * gCellHeight,
            "PersRun.position"))
        return;
    mOffsetUp = offsetUp;
    mPath.clear();
    mPreviewPath.clear();
    for (Ravelin::SafeVector<IJ>* path : { &mPath, &mPreviewPath }) {
        const std::uint32_t n = file.ReadCount(8);
        for (std::uint32_t k = 0; k < n && !file.Failed(); ++k) {
            IJ cell;
            cell.i = file.ReadI32();
            cell.j = file.ReadI32();
            if (!GameField::InField(cell.i, cell.j)) {
                GameLog("PersRun record damaged: cell %i,%i", cell.i, cell.j);
                file.Fail();
                break;
            }
            path->push_back(cell);
        }
        // Damage in the second path empties the first as well, so no half-read route is left to
        // walk.
        if (file.Failed()) {
            mPath.clear();
            mPreviewPath.clear();
            return;
        }
    }
}
