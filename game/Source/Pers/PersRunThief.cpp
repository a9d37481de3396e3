/*
 * Runs the thief as a chain of animations: EndAnimation turns each finished one into the next, and
 * once the hiding part is over, ChooseTarget and EndPathAnimation alternate between walking and
 * stealing. When no target or route is found the thief plays "stand", whose end starts the search
 * again. Clicks work against this through ThiefCage, whose mProgress rises in CloseCage and drains
 * in Update. The cage level is static, so a Reset for one thief sets it for all. Load() has to run
 * before play: it makes the figures and cage sprites, and saving is skipped without a current
 * animation.
 */
#include "Pers/PersRunThief.h"

#include "Entity/Entity.h"
#include "Entity/EntityType.h"
#include "Game/AchievementSystem.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/TableCost.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBagList.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/GameSound.h"
#include "Util/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

using Ravelin::Real;
using Ravelin::Vector2;

namespace {

constexpr std::uint32_t kCatchAchievement = 2;

PersThiefManager* Schedule()
{
    PersManager* manager = _GetPersManager();
    return manager != nullptr ? manager->GetThiefManager() : nullptr;
}

void AddEffect(int kind, const Vector2& at)
{
    if (GameParticleManager* effects = _GetGameParticleManager())
        effects->AddParticleToDQ(kind, at);
}

Vector2 Plus(const Vector2& a, const Vector2& b)
{
    return Vector2(a.x + b.x, a.y + b.y);
}

} // namespace

int ThiefCage::sLevel = 0;

ThiefCage::~ThiefCage()
{
    // The sprites belong to the manager, so when it no longer exists only the lists are emptied.
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        for (Ravelin::AnimatedSprite* sprite : mFront)
            sprites->DeleteSprite(sprite);
        for (Ravelin::AnimatedSprite* sprite : mBack)
            sprites->DeleteSprite(sprite);
    }
    mFront.clear();
    mBack.clear();
}

void ThiefCage::LoadSprites(const char* file)
{
    Ravelin::AnimatedSpriteReader sprites;
    // Names count from 1 and the lists from 0: sLevel 0 draws "Cell1" with "BackCell1", sLevel 2
    // "Cell3" with "BackCell3". One index serves both lists, so they must be filled in the same
    // order.
    for (int n = 1; n <= kLevels; ++n) {
        mFront.push_back(sprites.Create(file, "Cell" + std::to_string(n)));
        mBack.push_back(sprites.Create(file, "BackCell" + std::to_string(n)));
    }
}

void ThiefCage::Reset()
{
    mProgress = 0;
    // A profile's level past the three sprites uses the last; no entry, the first.
    const TableCost* table = TableCost::getSingletonPtr();
    const CostEntry* cost = table != nullptr ? table->PeekCost(PersRunThief::kCageCode) : nullptr;
    sLevel = cost != nullptr ? std::min<int>(cost->level, kLevels - 1) : 0;
}

std::size_t ThiefCage::FrameCount() const
{
    // With 0 frames, Tighten closes on the first positive amount and the record's upper limit on
    // progress is not applied.
    if (sLevel < 0 || std::size_t(sLevel) >= mFront.size() || mFront[unsigned(sLevel)] == nullptr)
        return 0;
    return mFront[unsigned(sLevel)]->GetFrameCount();
}

bool ThiefCage::Tighten(Real amount)
{
    mProgress += amount;
    const Real frames = Real(FrameCount());
    // Closed means past the last frame, not on it. With 5 frames, seven clicks of 0.7 without a
    // pause give 4.9; the eighth gives 5.6, which is cut to 5 and returns true.
    if (mProgress <= frames)
        return false;
    mProgress = frames;
    return true;
}

void ThiefCage::DrawLevel(const Ravelin::SafeVector<Ravelin::AnimatedSprite*>& sprites, const Vector2& at, Real progress)
{
    if (sLevel < 0 || std::size_t(sLevel) >= sprites.size())
        return;
    Ravelin::AnimatedSprite* sprite = sprites[unsigned(sLevel)];
    if (sprite == nullptr || sprite->GetFrameCount() == 0)
        return;
    const std::size_t last = sprite->GetFrameCount() - 1;
    // Progress is truncated to a frame and held at this sprite's own last one: of 5 frames, 3.9
    // draws frame 3 and a full 5 draws frame 4.
    const std::size_t frame = std::min<std::size_t>(progress > 0 ? std::size_t(progress) : 0, last);
    sprite->DrawFrameAt(at, std::uint16_t(frame));
}

void ThiefCage::DrawBack(const Vector2& at) const
{
    DrawLevel(mBack, at, mProgress);
}

void ThiefCage::DrawFront(const Vector2& at) const
{
    DrawLevel(mFront, at, mProgress);
}

PersRunThief::PersRunThief()
{
    mType = PERS_THIEF;
    mLevelCode = PERS_THIEF;
    mCage = new ThiefCage();
}

PersRunThief::~PersRunThief()
{
    delete mCage;
    mCage = nullptr;
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
}

bool PersRunThief::OnHover(const Vector2& point)
{
    if (mHidden != 0)
        return false;
    return Pers::OnHover(point);
}

bool PersRunThief::OnClick()
{
    // mHidden is tested first, so a hidden thief never reaches Pers::OnClick or the cage sound.
    if (mHidden != 0 || !Pers::OnClick())
        return false;
    PlayGameSound("Cage");
    CloseCage();
    return true;
}

void PersRunThief::Load()
{
    if (mAnimatedList.empty())
        mAnimatedList.push_back(new PersAnimatedManager(kSet, &mPos, "thieflist.lua"));
    PersRun::Load();
    PlayAnimation("stand", kKeepDirection);
    if (mCage->mFront.empty())
        mCage->LoadSprites("thieflist.lua");
}

void PersRunThief::Reset()
{
    mCage->Reset();
}

void PersRunThief::SetActive(bool on)
{
    PersRun::SetActive(on);
    // Done for on and off alike, so each release starts with an open cage, the current cage level
    // and a hidden thief. In play, mHidden drops only when ChooseTarget finds a route.
    mCage->Reset();
    mHidden = 1;
}

bool PersRunThief::EndAnimation()
{
    if (mCurrentAnimated == nullptr)
        return true;
    // A copy, because the branches below start other animations. The entry runs firstrun, bush or
    // bush1, tremble, standshort, and then the first target is chosen.
    const std::string ended = mCurrentAnimated->GetAnimationName();
    if (ended == "firstrun") {
        PlayAnimation(Ravelin::Rand() % 2 == 0 ? "bush1" : "bush", kKeepDirection);
    } else if (ended == "bush" || ended == "bush1") {
        PlayAnimation("tremble", kKeepDirection);
        PlayGameSound("rustle_thief");
    } else if (ended == "tremble") {
        PlayAnimation("standshort", kKeepDirection);
        AddEffect(NP_BUSH_THIEF, Plus(RootPosition(), Vector2(-20, -40)));
    } else if (ended == "standshort") {
        ChooseTarget();
    } else if (ended == "stand") {
        if (mPath.empty())
            ChooseTarget();
    } else if (ended == "stealing" || ended == "stealing1") {
        std::int32_t i = 0, j = 0;
        GetIJ(i, j);
        // Goods are taken only here, at the end of the animation. A click that breaks the
        // animation off in CloseCage therefore prevents this theft.
        if (mTarget.entity != nullptr)
            mTarget.entity->Steal(mStealSlot, i, j);
        ChooseTarget();
    }
    return true;
}

void PersRunThief::ChooseTarget()
{
    PersThiefManager* schedule = Schedule();
    Ravelin::SafeVector<PersThiefManager::ThiefPath>* pool = schedule != nullptr ? &schedule->TargetPool() : nullptr;
    // Never without targets while shelves are targets; should it happen, the thief stands.
    if (pool == nullptr || pool->empty()) {
        PlayAnimation("stand", kKeepDirection);
        return;
    }
    // The unsigned casts keep the index inside the pool even for a negative random number. The
    // pool must not be empty here, or the remainder would divide by zero.
    const PersThiefManager::ThiefPath entry = (*pool)[unsigned(Ravelin::Rand()) % unsigned(pool->size())];
    mStealSlot = entry.slot;
    AccessPoint point { -1, -1, entry.entity };
    // Steal places are access points numbered from 50, so slot 2 asks for point 52. The entity is
    // set again afterwards, whatever the call left in the point.
    if (entry.entity != nullptr)
        entry.entity->GetAccessPoint(&point, std::uint8_t(entry.slot + 50));
    point.entity = entry.entity;
    if (GoTo(point, 0))
        mHidden = 0;
    else
        PlayAnimation("stand", kKeepDirection);
}

void PersRunThief::EndPathAnimation(std::int32_t i, std::int32_t j)
{
    PersThiefManager* schedule = Schedule();
    // The field can change during the walk, so the cell and the goods are tested on arrival; if
    // either test fails, another target is drawn.
    if (schedule != nullptr && !schedule->IsCellFree(this)) {
        ChooseTarget();
        return;
    }
    Entity* target = mTarget.entity;
    if (target == nullptr || target->IsEmpty(mStealSlot, i, j)) {
        ChooseTarget();
        return;
    }
    PlayAnimation(target->mType == ENTITY_GARDEN ? "stealing1" : "stealing", kKeepDirection);
}

void PersRunThief::CloseCage()
{
    if (mCurrentAnimated != nullptr) {
        const std::string playing = mCurrentAnimated->GetAnimationName();
        // Leaving the stealing animation skips its end branch. When "stand" ends with no path
        // left, EndAnimation picks a new target.
        if (playing == "stealing" || playing == "stealing1")
            PlayAnimation("stand", kKeepDirection);
    }
    if (!mCage->Tighten(kClickTighten))
        return;
    // Both positions are read before SetActive(false), so the bag and the effect land where the
    // thief was caught.
    const Vector2 feet = mPos;
    const Vector2 root = RootPosition();
    SetActive(false);
    GameLog("AddCellTimeFrame");
    if (Level* level = Level::getSingletonPtr())
        if (auto* bags = dynamic_cast<ThiefBagList*>(level->Find("ThiefBagList")))
            bags->AddBag(feet.x, feet.y);
    AddEffect(NP_DELETE_THIEF, Plus(root, Vector2(0, -40)));
    PlayGameSound("catch_thief");
    if (AchievementSystem* achievements = _GetAchievementSystem())
        achievements->AddProgress(kCatchAchievement, 1);
}

bool PersRunThief::Update(Real dt)
{
    // The cage opens by dt and stops at 0: one click's 0.7 is gone after 0.7 seconds without
    // another.
    mCage->mProgress = std::max<Real>(0, mCage->mProgress - dt);
    return PersRun::Update(dt);
}

void PersRunThief::Draw()
{
    if (mCurrentAnimated == nullptr || mCurrentAnimated->mSkeleton == nullptr)
        return;
    const Vector2 cage = Plus(RootPosition(), Vector2(-50, -70));
    // The order puts the figure between the two halves of the cage.
    mCage->DrawBack(cage);
    Pers::Draw();
    mCage->DrawFront(cage);
}

void PersRunThief::Save(SaveWriter& file)
{
    // The same test stands in the matching Load, so both skip the record together. The thief's own
    // part is two bytes and a 4-byte float, the 6 of kRecordSize, and must be read in this order.
    if (mCurrentAnimated == nullptr)
        return;
    PersRun::Save(file);
    file.WriteU8(mHidden);
    file.WriteU8(mStealSlot);
    file.WriteF32(mCage->mProgress);
}

void PersRunThief::Load(SaveReader& file)
{
    if (mCurrentAnimated == nullptr)
        return;
    PersRun::Load(file);
    if (file.Failed())
        return;
    // The values go to locals first, so the thief's own fields change only when all three have
    // passed.
    const std::uint8_t hidden = file.ReadU8();
    const std::uint8_t slot = file.ReadU8();
    const float progress = file.ReadF32();
    if (file.Failed())
        return;
    if (hidden > 1 || slot > 2 || !std::isfinite(progress) || progress < 0) {
        GameLog("PersRunThief record damaged: hidden %u, slot %u", unsigned(hidden), unsigned(slot));
        file.Fail();
        return;
    }
    // The cage closes over its frames: a progress beyond them is none play reaches.
    const std::size_t frames = mCage->FrameCount();
    if (frames > 0 && !file.Check(progress <= Real(frames), "Thief.cage progress"))
        return;
    mHidden = hidden;
    mStealSlot = slot;
    mCage->mProgress = progress;
}
