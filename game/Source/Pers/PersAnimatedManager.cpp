/*
 * Plays one animation of a shared set on a skeleton borrowed from the animation manager. Starting
 * an animation poses the skeleton at once, and later updates advance the time and pose it around
 * the owner's position. The owner itself moves only when the last key frame is reached. Loading
 * puts the owner at the saved position and starts the named animation anew.
 */
#include "Pers/PersAnimatedManager.h"

#include "Game/SaveFile.h"
#include "Pers/PersAnimationManager.h"
#include "Util/Skeleton.h"

PersAnimatedManager::PersAnimatedManager(std::int32_t setId, Ravelin::Vector2* owner, const std::string& file)
    : mOwner(owner), mSetId(setId)
{
    mSkeleton = _GetPersAnimationManager()->AcquireInstance(setId, file);
    mState = new PersAnimation();
}

PersAnimatedManager::~PersAnimatedManager()
{
    // The manager may be gone already, so its pointer is tested; otherwise the skeleton goes back
    // to the pool for the next user of this set.
    if (PersAnimationManager* manager = PersAnimationManager::getSingletonPtr())
        if (mSkeleton != nullptr)
            manager->ReleaseInstance(mSetId, mSkeleton);
    delete mState;
}

namespace {
const std::string kNoAnimation;
}

const std::string& PersAnimatedManager::GetAnimationName() const
{
    return mCurrent != nullptr ? mCurrent->mName : kNoAnimation;
}

const std::string& PersAnimatedManager::NameOf(const PersAnimatedManager* animated)
{
    return animated != nullptr ? animated->GetAnimationName() : kNoAnimation;
}

bool PersAnimatedManager::SetAnimation(const std::string& name)
{
    PersAnimation* animation = nullptr;
    if (!_GetPersAnimationManager()->Get(mSetId, name, animation))
        return false;
    if (animation == mCurrent)
        return false;
    mCurrent = animation;
    mState->mTime = 0;
    mState->mMirrored = mMirrored;
    // A step of 0 poses the skeleton now, so a Draw before the next Update already shows the new
    // animation.
    PersAnimationManager::AdvanceAnimation(mCurrent, mState, mOwner, mSkeleton, 0);
    return true;
}

bool PersAnimatedManager::Update(float dt, std::uint8_t direction)
{
    if (mCurrent == nullptr)
        return false;
    const std::uint16_t b = PersAnimationManager::AdvanceAnimation(mCurrent, mState, mOwner, mSkeleton, dt);
    if (mCurrent->mKeyFrames.empty() || b != mCurrent->mKeyFrames.size() - 1)
        return false;
    // Posing leaves the owner where the animation began, so without this step the figure would
    // jump back when the time restarts. Unmirrored, an owner at x 100 with a last root offset of
    // 20 has its root at 80; direction 0 or 1 then makes the owner's x 80.
    if (mOwner != nullptr && mSkeleton != nullptr && mSkeleton->mRoot != nullptr) {
        if (direction == 0 || direction == 1)
            mOwner->x = mSkeleton->mRoot->mX;
        else
            mOwner->y = mSkeleton->mRoot->mY;
    }
    mState->mTime = 0;
    return true;
}

void PersAnimatedManager::Draw()
{
    if (mSkeleton == nullptr)
        return;
    for (Ravelin::Bone* bone : mSkeleton->mDrawList)
        bone->Draw();
}

void PersAnimatedManager::Save(SaveWriter& file) const
{
    file.WriteChars(GetAnimationName(), kNameSize);
    file.WriteF32(mOwner != nullptr ? mOwner->x : 0);
    file.WriteF32(mOwner != nullptr ? mOwner->y : 0);
    file.WriteF32(mState->mTime);
}

void PersAnimatedManager::Load(SaveReader& file)
{
    const std::string name = file.ReadChars(kNameSize);
    const float x = file.ReadF32();
    const float y = file.ReadF32();
    file.ReadF32(); // the animation starts again from its beginning
    if (file.Failed())
        return;
    PersAnimationManager* manager = _GetPersAnimationManager();
    if (!name.empty() && (manager == nullptr || manager->Find(mSetId, name) == nullptr)) {
        // A name the set lacks is a damaged record, not a missing animation of the game.
        file.Fail();
        return;
    }
    // With no current animation, SetAnimation cannot return early on the same name. The owner is
    // placed before that call because the pose is built around it.
    mCurrent = nullptr;
    if (mOwner != nullptr) {
        mOwner->x = x;
        mOwner->y = y;
    }
    if (!name.empty())
        SetAnimation(name);
}
