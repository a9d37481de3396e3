/*
 * Runs one character of a level: hover and click, animation, speech bubble, particle effects,
 * upgrade level and its save record. The animated sets stand in mAnimatedList, and
 * mCurrentAnimated points at the one in use; nearly all methods that draw, animate or save do
 * nothing without it. The plain Load must come first, as it picks set 0, creates the sprites and
 * effects and finds the carrying bone that the record's Load compares with. Clicks and menu events
 * pass on to mHome when there is one.
 */
#include "Pers/Pers.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityType.h"
#include "GUI/InputLocks.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Log/Assert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/GameSound.h"
#include "Util/Skeleton.h"
#include "Util/StringConv.h"

#include <cmath>
#include <numbers>

namespace {

// Effects are created stopped so that nothing shows until Restart is called. A null result is
// handed on, and the callers and helpers below accept it.
Ravelin::ParticleSystem* CreateStoppedSystem(const char* file, const char* table)
{
    Ravelin::ParticleSystem* system = Ravelin::ParticleManager::getSingleton().CreateParticleSystem(file, table);
    if (system != nullptr)
        system->Stop();
    return system;
}

// Elapsed time and every emitter, as the effects run outside the particle queues.
void AdvanceSystem(Ravelin::ParticleSystem* system, Ravelin::Real dt)
{
    if (system == nullptr)
        return;
    // The total is raised before the emitters run, so each of them sees the time at the end of
    // this step.
    system->mTime += dt;
    for (Ravelin::BaseParticleSystem* emitter : system->mEmitters)
        emitter->Update(dt, system->mTime);
}

void DrawSystem(Ravelin::ParticleSystem* system)
{
    if (system == nullptr)
        return;
    for (Ravelin::BaseParticleSystem* emitter : system->mEmitters)
        emitter->Draw(Ravelin::Vector2(0, 0));
}

bool AnyEmitterOn(const Ravelin::ParticleSystem* system)
{
    if (system != nullptr)
        for (const Ravelin::BaseParticleSystem* emitter : system->mEmitters)
            if (emitter->mActive)
                return true;
    return false;
}

// Gives null when there is no level or no entity manager, so a caller needs only one test.
Entity* LevelEntity(EntityType type)
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr && level->mEntities != nullptr ? level->mEntities->GetEntity(type) : nullptr;
}

} // namespace

Pers::Pers()
{
    // Characters stand in the save file in the order they were made.
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Register(this);
    mCorrection = new PersCorrectionTable();
}

Pers::~Pers()
{
    GameLog("Pers::~Pers()");
    // Each set gives its skeleton back to its pool and deletes its play state.
    for (PersAnimatedManager* set : mAnimatedList)
        delete set;
    mAnimatedList.clear();
    // It pointed at one of the sets just deleted.
    mCurrentAnimated = nullptr;
    // The managers are asked for by pointer and skipped when null, so a character can still be
    // destroyed after they are gone.
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        sprites->DeleteSprite(mMarkSprite);
        sprites->DeleteSprite(mDreamSprite);
    }
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr()) {
        for (Ravelin::ParticleSystem* system : mPathEffects)
            particles->DeleteParticleSystem(system);
        particles->DeleteParticleSystem(mUpgradeEffect);
    }
    mPathEffects.clear();
    mUpgradeEffect = nullptr;
    delete mCorrection;
}

void Pers::ChangeGui()
{
    if (mHome != nullptr)
        mHome->ChangeGui();
}

void Pers::OnGuiEvent()
{
    if (mHome != nullptr)
        mHome->OnGuiEvent();
}

// The skeleton's root bone gives the place where the figure is drawn; mPos stands in when there is
// no set or skeleton. Hover, mark and bubble all use this point, so they stay together.
Ravelin::Vector2 Pers::RootPosition() const
{
    if (mCurrentAnimated != nullptr && mCurrentAnimated->mSkeleton != nullptr && mCurrentAnimated->mSkeleton->mRoot != nullptr)
        return Ravelin::Vector2(mCurrentAnimated->mSkeleton->mRoot->mX, mCurrentAnimated->mSkeleton->mRoot->mY);
    return mPos;
}

bool Pers::OnHover(const Ravelin::Vector2& point)
{
    const Ravelin::Vector2 root = RootPosition();
    // The box is 64 wide and 96 high, reaching further up than down because the root lies low in
    // the figure's box. A root at (100, 200) gives x 68 to 132 and y 136 to 232, edges included.
    mRect = Ravelin::Rect(root.x - 32, root.y - 64, root.x + 32, root.y + 32);
    if (point.x < mRect.left || point.x > mRect.right || point.y < mRect.top || point.y > mRect.bottom)
        return false;
    mHover = 1;
    return true;
}

bool Pers::OnClick()
{
    // The hover value -1 means not under the pointer, so OnHover must have hit before a click can
    // count. Either input lock also blocks the click.
    if (!Ravelin::InputManager::getSingleton().LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0
        || mHover == -1)
        return false;
    ChangeGui();
    mPressed = 1;
    BuildPath();
    // The click is passed on as if the home itself had been hovered and clicked: its hover mark
    // and tab are set first, because its OnClick runs right after.
    if (mHome != nullptr) {
        mHome->mHover = 1;
        mHome->mTab = 3;
        mHome->OnClick();
        if (Level* level = Level::getSingletonPtr()) {
            Clickable* home = mHome;
            bool listed = false;
            // Only an object the level still lists may be selected; a home missing from the list
            // clears the selection instead. The pointer is converted to Clickable beforehand so
            // that both sides of the comparison have the same type.
            for (Clickable* object : level->GetClickables())
                listed = listed || object == home;
            level->SetSelected(listed ? home : nullptr);
        }
    }
    return true;
}

void Pers::SetPersAnimated(std::uint16_t index)
{
    // An index past the end is reported and changes nothing, so the current set and mAnimatedIndex
    // keep matching.
    if (index >= mAnimatedList.size()) {
        RAVELIN_REPORT_AT("Game.exe", "Source\\Pers\\Pers", 120,
            "Error Pers::SetPersAnimated s=" + Ravelin::UIntToString(unsigned(mAnimatedList.size())) + "i="
                + Ravelin::UIntToString(index));
        return;
    }
    mCurrentAnimated = mAnimatedList[index];
    mAnimatedIndex = index;
}

void Pers::SetDirection(std::uint8_t direction)
{
    mDirection = direction;
    // Only 0 and 1 say which way the figure is mirrored. Directions 2 and 3 are stored but leave
    // the mirroring of the last 0 or 1 in place. The set and its play state each hold a flag, and
    // both must agree.
    if ((direction == 0 || direction == 1) && mCurrentAnimated != nullptr) {
        mCurrentAnimated->mMirrored = direction;
        if (mCurrentAnimated->mState != nullptr)
            mCurrentAnimated->mState->mMirrored = direction;
    }
}

void Pers::Load()
{
    mLoaded = 1;
    // Room for the longest animation name with its suffix, so the first walk takes no memory.
    mAnimName.reserve(48);
    // A character without sets (a buyer of an unknown kind, a test character) still
    // gets its bubble and effects; only what reads a skeleton is skipped.
    if (!mAnimatedList.empty())
        SetPersAnimated(0);
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mMarkSprite = sprites.CreateSprite("mark.png");
    if (mMarkSprite != nullptr)
        mMarkSprite->SetSrcRect(0, 0, 78, 45);
    mDreamSprite = sprites.CreateAnimatedSpriteFromFile("chardream.lua", "CharDream");
    // The order matters: Update takes entry 0 as the running marker and entry 1 as the end burst.
    // If one cannot be created, the list is shorter than two and the burst is never started.
    for (const char* name : { "char_path", "char_endpath" })
        if (Ravelin::ParticleSystem* system = CreateStoppedSystem((std::string(name) + ".particle").c_str(), name))
            mPathEffects.push_back(system);
    if (mCurrentAnimated != nullptr && mCurrentAnimated->mSkeleton != nullptr) {
        Ravelin::Skeleton* skeleton = mCurrentAnimated->mSkeleton;
        // Stays -1 when the skeleton has no such bone; with several of that name the first counts.
        // The index goes into the save record and must be the same on loading.
        mObjRightBone = -1;
        for (std::size_t n = 0; n < skeleton->GetBoneCount(); ++n)
            if (skeleton->GetBone(std::uint16_t(n))->mName == "obj_right") {
                mObjRightBone = std::int32_t(n);
                break;
            }
        skeleton->ReadFileNumber("OffsetCenterHeadX", mHeadOffset.x);
        skeleton->ReadFileNumber("OffsetCenterHeadY", mHeadOffset.y);
    }
    // Other kinds keep a null effect, which drawing, advancing and ShowUpgradeEffect all pass
    // over.
    if (mType == PERS_GARDENER || mType == PERS_BOY || mType == PERS_FAIRY)
        mUpgradeEffect = CreateStoppedSystem("UpgradeUpPersPS.particle", "UpgradeUpPersPS");
}

void Pers::SetActive(bool on)
{
    // Both switching on and switching off empty the hands and remove the bubble. Only switching on
    // goes back to set 0 and upgrade level 0, so a figure switched off keeps its level until it is
    // used again.
    mActive = on ? 1 : 0;
    mArrival = on ? 1 : 0;
    mInPlay = on ? 1 : 0;
    mCarriedGoods = 0;
    SetFrameIndexDream(-1);
    if (on) {
        if (!mAnimatedList.empty())
            SetPersAnimated(0);
        mUpgradeLevel = 0;
    }
}

bool Pers::ShowUpgradeEffect()
{
    // Counts up first and steps back when the limit is passed. With mCost.level 2, the calls from
    // level 0 give 1, then 2, then false with the level still 2 and neither sound nor effect.
    ++mUpgradeLevel;
    if (mUpgradeLevel > mCost.level) {
        mUpgradeLevel = mCost.level;
        return false;
    }
    PlayGameSound("upgrade");
    if (mUpgradeEffect != nullptr) {
        mUpgradeEffect->SetPosition(mPos);
        mUpgradeEffect->Restart();
    }
    return true;
}

void Pers::SetIJ(std::int32_t i, std::int32_t j)
{
    // Places the figure on the cell's corner at the origin side, not on its centre: cell (0, 0) is
    // the field origin itself.
    mPos = Ravelin::Vector2(float(i) * gCellWidth + gFieldOriginX, float(j) * gCellHeight + gFieldOriginY);
}

void Pers::GetIJ(std::int32_t& i, std::int32_t& j) const
{
    // The casts drop the fraction, so any point inside a cell gives that cell: 2.7 cell widths
    // from the origin is column 2.
    i = static_cast<std::int32_t>((mPos.x - gFieldOriginX) / gCellWidth);
    j = static_cast<std::int32_t>((mPos.y - gFieldOriginY) / gCellHeight);
}

// A carrying figure uses a second version of each animation, named with a 1 at the end: "walk"
// becomes "walk1".
const char* Pers::AnimSuffix(const std::string&) const { return mCarriedGoods != 0 ? "1" : ""; }

void Pers::PlayAnimation(const std::string& name, std::uint8_t direction)
{
    if (mCurrentAnimated == nullptr)
        return;
    // kKeepDirection leaves the direction and the mirroring alone; other values go through
    // SetDirection before the animation is chosen.
    if (direction != kKeepDirection)
        SetDirection(direction);
    // Asked every frame while walking: the name is put together in a string kept for it.
    mAnimName.assign(name);
    mAnimName.append(AnimSuffix(name));
    // The idle time restarts only when the set answers true, so calls that are answered false let
    // it run on.
    if (mCurrentAnimated->SetAnimation(mAnimName))
        mIdleTimer = 0;
}

bool Pers::GoTo(const AccessPoint& target, std::int32_t)
{
    // Only stores the target and reports success; no path is built and the figure is not moved
    // here.
    mTarget = target;
    return true;
}

bool Pers::Update(Ravelin::Real dt)
{
    if (mCurrentAnimated == nullptr)
        return true;
    for (Ravelin::ParticleSystem* system : mPathEffects)
        AdvanceSystem(system, dt);
    // The end burst starts once, when the running marker reaches the previewed path's end.
    // The marker's travel is clamped to the last key exactly, so equality holds there.
    if (mPathEffects.size() == 2 && !mPathEffects[0]->mEmitters.empty()) {
        Ravelin::BaseParticleSystem* marker = mPathEffects[0]->mEmitters.front();
        Ravelin::Moveable& path = marker->mMoveable;
        // The keys are tested first because back() on an empty list is undefined. The burst must
        // be off, or it would restart every frame while the marker rests at the end, and the
        // marker must be on, or a finished path would set it off again.
        if (!path.mKeys.empty() && !AnyEmitterOn(mPathEffects[1]) && AnyEmitterOn(mPathEffects[0])
            && path.mDistance == path.mKeys.back().distance)
            mPathEffects[1]->Restart();
    }
    AdvanceSystem(mUpgradeEffect, dt);
    // mAnimSpeed stretches only the figure's animation; the effects above run on plain dt, so a
    // slowed figure does not slow its particles.
    if (mCurrentAnimated->Update(dt * mAnimSpeed, mDirection))
        EndAnimation();
    return true;
}

void Pers::DrawDream()
{
    // Cleared on every draw and set only by the storehouse test below, so it tells whether the
    // bubble was held back in this frame for that reason, not for a missing frame or sprite.
    mDreamHidden = 0;
    if (mDreamFrame <= -1 || mCurrentAnimated == nullptr || mDreamSprite == nullptr)
        return;
    // This buyer shows no bubble while its "extra" animation plays; mDreamHidden stays 0 in that
    // case.
    if (mLevelCode == BUYER_PROFESSOR && mCurrentAnimated->GetAnimationName() == "extra")
        return;
    const Ravelin::Vector2 root = RootPosition();
    if (Entity* storehouse = LevelEntity(ENTITY_STOREHOUSE)) {
        const Ravelin::Rect& r = storehouse->mRect;
        // The bubble is held back while the root is within the storehouse's height and no more
        // than 50 pixels beyond its left or right edge.
        if (root.x >= r.left - 50 && root.x <= r.right + 50 && root.y >= r.top && root.y <= r.bottom) {
            mDreamHidden = 1;
            return;
        }
    }
    // From 45 degrees at the screen's left edge to 135 at its right: the bubble leans inwards.
    const float a = root.x / 1024.0f * std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> / 4;
    // Worked through without the head offset: at x 512 the angle is 90 degrees, giving 50 to the
    // left and 75 above the root. At x 0 it is 45 degrees, about 4 left and 46 above; at x 1024 it
    // is 135 degrees, about 96 left and 46 above, which keeps the bubble on the screen.
    mDreamPos = Ravelin::Vector2(std::cos(a) * 65 - 50 + root.x + mHeadOffset.x,
        std::sin(a) * -100 + 25 + root.y + mHeadOffset.y);
    mDreamSprite->DrawFrameAt(mDreamPos, static_cast<std::uint16_t>(mDreamFrame));
}

void Pers::DrawMarkAndPath()
{
    if (mCurrentAnimated == nullptr)
        return;
    if ((mHover != -1 || mPressed != -1) && mMarkSprite != nullptr) {
        const Ravelin::Vector2 root = RootPosition();
        const Ravelin::TimerManager* timer = Ravelin::TimerManager::getSingletonPtr();
        const float t = timer != nullptr ? timer->mTotalTime : 0.0f;
        // Width and height swing between 0.9 and 1.1 of their size. Sine for one and cosine for
        // the other puts them a quarter turn apart, so the mark wobbles instead of just growing
        // and shrinking.
        mMarkSprite->DrawEx(root.x, root.y, 1 + 0.1f * std::sin(7 * t), 1 + 0.1f * std::cos(7 * t), 0, 0, 0);
    }
    for (Ravelin::ParticleSystem* system : mPathEffects)
        DrawSystem(system);
}

void Pers::Draw()
{
    if (mCurrentAnimated == nullptr)
        return;
    // Later calls paint over earlier ones: the mark and path effects lie over the figure, and the
    // upgrade effect over both.
    mCurrentAnimated->Draw();
    DrawMarkAndPath();
    DrawSystem(mUpgradeEffect);
}

void Pers::ApplyCorrection(Ravelin::Bone* bone, std::uint32_t key, std::uint8_t direction, bool scaleOnly)
{
    if (bone == nullptr || mCurrentAnimated == nullptr || mCorrection == nullptr)
        return;
    // Corrections are looked up by the current animation's name and the key together; a pair
    // without an entry leaves the bone untouched, its frame included.
    const PersCorrection* c = mCorrection->Find(mCurrentAnimated->GetAnimationName(), std::int32_t(key));
    if (c == nullptr)
        return;
    bone->mScaleX = c->sX;
    bone->mScaleY = c->sY;
    if (!scaleOnly) {
        // The table holds angles for the unmirrored figure; direction 1 is mirrored, so the turn
        // goes the other way. An entry of 30 is applied as -30.
        bone->mAngle = direction == 1 ? -c->angle : c->angle;
        bone->mOffsetX = c->pX;
        bone->mOffsetY = c->pY;
        // Recomputes the bone from the new scale, angle and offset, so it must come after them.
        bone->Update(false);
    }
    bone->mFrame = Ravelin::Real(key);
}

std::uint16_t Pers::GetNextUpgradeCost() const
{
    if (mCost.prices.empty())
        return 0;
    // Entry 0 is passed over, since the figure starts at level 0 and pays for level 1 first. With
    // three prices, level 0 reads entry 1, level 1 entry 2, and level 2 would read entry 3 and is
    // held at 2. An empty list costs 0.
    std::size_t index = std::size_t(mUpgradeLevel) + 1;
    if (index >= mCost.prices.size())
        index = mCost.prices.size() - 1;
    return static_cast<std::uint16_t>(mCost.prices[index].second);
}

void Pers::Save(SaveWriter& file)
{
    // A figure without a set writes nothing, and the matching Load reads nothing, so the records
    // after it stay in step. The order and width of the fields below must match that Load exactly.
    if (mCurrentAnimated == nullptr)
        return;
    file.WriteU16(mAnimatedIndex);
    file.WriteU8(mDirection);
    file.WriteU16(mUpgradeLevel);
    file.WriteU8(mInPlay);
    file.WriteI32(mDreamFrame);
    file.WriteU8(mBusy);
    file.WriteI32(mObjRightBone);
    file.WriteU8(mCarriedGoods);
    file.WriteF32(mAnimSpeed);
    file.WriteF32(mWalkSpeed);
    file.WriteU8(mArrival);
    file.WriteF32(mIdleTimer);
    file.WriteU16(mObjBuyCount);
    file.WriteU8(mLevelCode);
    file.WriteU8(mClicked);
    file.WriteU8(mActive);
    file.WriteU8(mType);
    mCurrentAnimated->Save(file);
    file.WriteI32(mTarget.i);
    file.WriteI32(mTarget.j);
    // The entity is saved by id, as a pointer means nothing in the next run; -1 stands for none.
    file.WriteI32(mTarget.entity != nullptr ? mTarget.entity->mId : -1);
}

void Pers::Load(SaveReader& file)
{
    if (mCurrentAnimated == nullptr)
        return;
    // The values go into locals first, so a record refused by the checks below leaves the figure's
    // members as they were.
    const std::uint16_t animatedIndex = file.ReadU16();
    const std::uint8_t direction = file.ReadU8();
    const std::uint16_t upgradeLevel = file.ReadU16();
    const std::uint8_t inPlay = file.ReadU8();
    const std::int32_t dreamFrame = file.ReadI32();
    const std::uint8_t busy = file.ReadU8();
    const std::int32_t objRightBone = file.ReadI32();
    const std::uint8_t carried = file.ReadU8();
    const float animSpeed = file.ReadF32();
    const float walkSpeed = file.ReadF32();
    const std::uint8_t arrival = file.ReadU8();
    const float idleTimer = file.ReadF32();
    const std::uint16_t objBuyCount = file.ReadU16();
    const std::uint8_t levelCode = file.ReadU8();
    const std::uint8_t clicked = file.ReadU8();
    const std::uint8_t active = file.ReadU8();
    const std::uint8_t type = file.ReadU8();
    if (file.Failed())
        return;
    // A damaged record restarts the level rather than asserting on a set or a direction.
    if (animatedIndex >= mAnimatedList.size() || direction > 3 || !std::isfinite(animSpeed)
        || !std::isfinite(walkSpeed) || !std::isfinite(idleTimer)) {
        GameLog("Pers record damaged: set %u of %u, direction %u", unsigned(animatedIndex),
            unsigned(mAnimatedList.size()), unsigned(direction));
        file.Fail();
        return;
    }
    // The kind and level code come from the level file, which built this figure the same way;
    // the rest must be values play can reach, or the continued level may never be won.
    using savecheck::InRange;
    // The chain stops at the first failed check. The upgrade level is held to the larger of the
    // two limits in mCost, so a level valid under either passes.
    if (!file.Check(type == mType, "Pers.kind") || !file.Check(levelCode == mLevelCode, "Pers.level code")
        || !file.Check(upgradeLevel <= std::max(mCost.level, mCost.maxLevel), "Pers.upgrade level")
        || !file.Check(inPlay <= 1 && busy <= 1 && arrival <= 1 && clicked <= 1 && active <= 1, "Pers.flags")
        || !file.Check(dreamFrame >= -1 && dreamFrame <= kMaxDreamFrame, "Pers.dream frame")
        || !file.Check(carried == 0 || IsOrderCode(carried), "Pers.carried goods") // a gardener's water too
        || !file.Check(InRange(animSpeed, 0, savecheck::kMaxSpeed), "Pers.animation speed")
        || !file.Check(InRange(walkSpeed, 0, savecheck::kMaxSpeed), "Pers.walk speed")
        || !file.Check(savecheck::Seconds(idleTimer), "Pers.idle time")
        || !file.Check(objBuyCount <= GameField::kCells, "Pers.reserved cells")
        // Found in the figure's skeleton when it was loaded, never changed since.
        || !file.Check(objRightBone == mObjRightBone, "Pers.carrying bone"))
        return;
    mAnimatedIndex = animatedIndex;
    mDirection = direction;
    mUpgradeLevel = upgradeLevel;
    mInPlay = inPlay;
    mDreamFrame = dreamFrame;
    mBusy = busy;
    mObjRightBone = objRightBone;
    mCarriedGoods = carried;
    mAnimSpeed = animSpeed;
    mWalkSpeed = walkSpeed;
    mArrival = arrival;
    mIdleTimer = idleTimer;
    mObjBuyCount = objBuyCount;
    mLevelCode = levelCode;
    mClicked = clicked;
    mActive = active;
    mType = type;

    // Must come before the next line, because the set's own data is read into whichever set is
    // current.
    SetPersAnimated(mAnimatedIndex);
    mCurrentAnimated->Load(file); // a name the set lacks fails the reader
    if (file.Failed())
        return;
    // mPos is not read in this method, only tested. Finiteness comes first, before the value is
    // compared with the bounds of the field.
    if (!std::isfinite(mPos.x) || !std::isfinite(mPos.y)) {
        GameLog("Pers record damaged: position");
        file.Fail();
        return;
    }
    if (!file.Check(GameField::InFieldPixels(mPos.x, mPos.y, kPositionMargin), "Pers.position"))
        return;
    // Run again although mDirection is already set, because the mirror flags belong to the set and
    // state just restored.
    SetDirection(mDirection);
    // The result is dropped, unlike in Pers::Update, so an animation restored at its end does not
    // call EndAnimation during loading.
    mCurrentAnimated->Update(mCurrentAnimated->mState->mTime, mDirection);

    // All three numbers are read before any is judged.
    const std::int32_t targetColumn = file.ReadI32();
    const std::int32_t targetRow = file.ReadI32();
    const std::int32_t id = file.ReadI32();
    // A target is a cell of the field, a thief's start above it (row -1), or none: (-1, -1),
    // the fairy's (-10, -10).
    const bool targetOk = (targetColumn >= -1 && targetColumn < GameField::kColumns && targetRow >= -1
                              && targetRow < GameField::kRows)
        || (targetColumn == -10 && targetRow == -10);
    if (!file.Failed() && !targetOk)
        GameLog("Pers record damaged: target %i,%i", targetColumn, targetRow);
    if (file.Failed() || !file.Check(targetOk, "Pers.target cell"))
        return;
    mTarget.i = targetColumn;
    mTarget.j = targetRow;
    mTarget.entity = nullptr;
    // The id is turned back into a pointer through the level's entities, so they must exist before
    // the characters are loaded. Without a level or entity manager the target keeps its cell and
    // no entity.
    if (id != -1)
        if (Level* level = Level::getSingletonPtr())
            if (level->mEntities != nullptr)
                mTarget.entity = level->mEntities->GetEntityById(id);
}
