/*
 * Runs a building's worker between his building and the storehouse. OnCommand brings him out,
 * EndAnimation puts the product in his hands and sends him off, and AtStorehouse stores it and may
 * take the next ingredient, which lets him go in when a walk ends at his building. Animations
 * whose end matters set mUseEndAnimation, and mBusy marks him as at work, without which an arrival
 * does nothing but make him stand. The building's mWorkerInside is set while he passes the door,
 * so that its front is drawn over him.
 */
#include "Pers/PersRunBoy.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityType.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"

#include <cmath>

namespace {

EntityStorehouse* LevelStorehouse()
{
    Level* level = Level::getSingletonPtr();
    if (level == nullptr || level->mEntities == nullptr)
        return nullptr;
    return dynamic_cast<EntityStorehouse*>(level->mEntities->GetEntity(ENTITY_STOREHOUSE));
}

} // namespace

PersRunBoy::PersRunBoy(std::uint8_t code)
{
    mType = PERS_BOY;
    mLevelCode = code;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(PERS_BOY, mCost))
        GameLog("Don't find cost");
    mWalkSpeed = kWalkSpeeds[0];
}

PersRunBoy::~PersRunBoy()
{
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        particles->DeleteParticleSystem(mMagicEffect);
    mMagicEffect = nullptr;
}

const char* PersRunBoy::ListFile(std::uint8_t code)
{
    switch (code) {
    case 26: return "boy_miller_list.lua";
    case 30: return "boy_juicer_list.lua";
    case 34: return "boy_tomat_list.lua";
    case 46: return "boy_baker_list.lua";
    case 50: return "boy_sunflower_list.lua";
    case 62: return "boy_packer_list.lua";
    default: return nullptr;
    }
}

void PersRunBoy::Load()
{
    if (mMagicEffect == nullptr) {
        mMagicEffect = Ravelin::ParticleManager::getSingleton().CreateParticleSystem("char_magic.particle", "char_magic");
        if (mMagicEffect != nullptr)
            mMagicEffect->Stop();
    }
    // Filled once, so a second Load adds no sets. The order matters: the normal set is 0, and
    // EndAnimation switches to set 1 for the building's own clothes. Both must be in the list
    // before PersRun::Load, which reads the offset from the current set.
    if (mAnimatedList.empty()) {
        mAnimatedList.push_back(new PersAnimatedManager(kSet, &mPos, "boy_normal_list.lua"));
        if (const char* file = ListFile(mLevelCode)) {
            mAnimatedList.push_back(new PersAnimatedManager(mLevelCode, &mPos, file));
            mCorrection->Load(file, "ObjList");
        }
    }
    PersRun::Load();
    if (mCurrentAnimated != nullptr)
        mCurrentAnimated->SetAnimation("stand");
}

EntityBuilding* PersRunBoy::Home() const
{
    return dynamic_cast<EntityBuilding*>(mHome);
}

std::uint8_t PersRunBoy::DoorDirection() const
{
    const Entity* home = mHome;
    if (home == nullptr || (home->mSide != 0 && home->mSide != 1))
        return kKeepDirection;
    return home->mSide;
}

void PersRunBoy::Reset()
{
    if (mCurrentAnimated != nullptr)
        mCurrentAnimated->Update(0, mDirection);
}

void PersRunBoy::SetActive(bool on)
{
    PersRun::SetActive(on);
    if (on) {
        mWalkSpeed = kWalkSpeeds[0];
        mComplainTimer = 0;
    }
}

bool PersRunBoy::ShowUpgradeEffect()
{
    if (!Pers::ShowUpgradeEffect())
        return false;
    // The level is also the index into kWalkSpeeds, so other levels leave the speed as it is.
    if (mUpgradeLevel == 1 || mUpgradeLevel == 2)
        mWalkSpeed = kWalkSpeeds[mUpgradeLevel];
    return true;
}

const char* PersRunBoy::AnimSuffix(const std::string&) const
{
    // The mill's case has to come first, because goods 98 would also pass the test for full hands
    // and get "1".
    if (mLevelCode == ENTITY_MILL && mCarriedGoods == 98)
        return "2";
    if (mCarriedGoods != 0)
        return "1";
    return "";
}

void PersRunBoy::OnCommand(std::int32_t order)
{
    if (order != 0)
        return;
    // With mBusy set he counts as busy although he has no path yet. The walk to the storehouse
    // begins in EndAnimation, once "out_house" has played to its end.
    PlayAnimation("out_house", DoorDirection());
    mBusy = 1;
    if (mHome != nullptr)
        mHome->mWorkerInside = 1;
    mUseEndAnimation = 1;
}

void PersRunBoy::PlayIdle(Ravelin::Real dt)
{
    mIdleTimer += dt;
    if (!(mIdleTimer > kIdleDelay))
        return;
    mIdleTimer = 0;
    // Dream 7 is what AtStorehouse sets when the storehouse is full, so he waits in "idle_p".
    // Otherwise a draw of 7, say, gives 7 % 3 + 1 = 2 and "idle2".
    if (GetFrameIndexDream() == 7)
        PlayAnimation("idle_p", kKeepDirection);
    else
        PlayAnimation("idle" + std::to_string(Ravelin::Rand() % 3 + 1), kKeepDirection);
    mUseEndAnimation = 1;
    mBusy = 1;
}

bool PersRunBoy::GoToStorehouse()
{
    AccessPoint point;
    EntityStorehouse* store = LevelStorehouse();
    if (store == nullptr || !store->GetAccessPoint(&point, 0)) {
        if (!mNoStoreLogged)
            GameLog("PersRunBoy: no storehouse to go to");
        mNoStoreLogged = true;
        PlayAnimation("stand", kKeepDirection);
        mBusy = 0;
        return false;
    }
    // A walk that cannot start leaves him free, so the building decides again.
    if (!GoTo(point, 0))
        return false;
    // Needed for the arrival: EndPathAnimation ignores the storehouse when mBusy is 0.
    mBusy = 1;
    return true;
}

bool PersRunBoy::EndAnimation()
{
    // The first appearance is tested before mUseEndAnimation, so the end of any animation at the
    // door cell can start it. The set is changed before "magic" is played, so that it plays in the
    // new one, and mArrival is cleared so that it happens once.
    if (mArrival != 0) {
        AccessPoint door;
        std::int32_t i = 0, j = 0;
        GetIJ(i, j);
        if (mHome != nullptr && mHome->GetAccessPoint(&door, 0) && door.i == i && door.j == j) {
            if (mMagicEffect != nullptr) {
                const Ravelin::Vector2 root = RootPosition();
                mMagicEffect->SetPosition(Ravelin::Vector2(root.x, root.y + 30));
                mMagicEffect->Restart();
            }
            if (mAnimatedList.size() > 1)
                SetPersAnimated(1);
            PlayGameSound("pers_magic");
            GameLog("PersRunBoy: magic at %u", unsigned(mLevelCode));
            mArrival = 0;
            PlayAnimation("magic", kKeepDirection);
            mUseEndAnimation = 1;
            mBusy = 1;
            return false;
        }
    }
    if (!mUseEndAnimation)
        return true;
    const std::string& name = PersAnimatedManager::NameOf(mCurrentAnimated);
    EntityBuilding* home = Home();
    // EndPathAnimation asks for "in_house", but he goes in with the ingredient in hand and
    // AnimSuffix answers "1" for that. The goods are cleared before "stand" is played, so he
    // stands with empty hands.
    if (name == "in_house1") {
        mCarriedGoods = 0;
        if (home != nullptr && home->mPendingProducts >= 0) {
            // The production display starts again from a full bar behind a closing gate.
            home->mWorkLeft = 100;
            home->mStartGate = 0;
            home->mStartGateSpeed = 1;
            home->mDoorSpeed = -8;
        }
        if (mHome != nullptr)
            mHome->mWorkerInside = 0;
        mBusy = 0;
        PlayAnimation("stand", kKeepDirection);
    } else if (name == "out_house") {
        if (mHome != nullptr)
            mHome->mWorkerInside = 0;
        mCarriedGoods = BuildingProduct(mLevelCode);
        if (GoToStorehouse())
            SetFrameIndexDream(-1);
        // Comes after GoToStorehouse, whose run animation sets a direction of its own.
        const std::uint8_t door = DoorDirection();
        if (door != kKeepDirection)
            SetDirection(door);
    } else {
        // Reached after an idle or the magic. If he was waiting on a full storehouse and it has
        // room again, he carries his goods there; otherwise he becomes free.
        EntityStorehouse* store = LevelStorehouse();
        if (GetFrameIndexDream() == 7 && store != nullptr && !store->mCells.IsFull()) {
            if (GoToStorehouse())
                SetFrameIndexDream(-1);
        } else {
            PlayAnimation("stand", kKeepDirection);
            mBusy = 0;
        }
    }
    // Clears the flag for the branches above. One that started another animation whose end matters
    // would have to return before this, as the magic does.
    mUseEndAnimation = 0;
    return true;
}

bool PersRunBoy::Update(Ravelin::Real dt)
{
    mComplainTimer += dt;
    if (mComplainTimer > kComplainInterval) {
        mComplainTimer = 0;
        const std::int32_t dream = GetFrameIndexDream();
        if (dream == 7 || (dream >= 22 && dream <= 32))
            PlayGameSound("boy_no");
    }
    if (mMagicEffect != nullptr) {
        mMagicEffect->mTime += dt;
        for (Ravelin::BaseParticleSystem* emitter : mMagicEffect->mEmitters)
            emitter->Update(dt, mMagicEffect->mTime);
    }
    PersRun::Update(dt);
    return true;
}

void PersRunBoy::Draw()
{
    if (mCarriedGoods != 0 && mCurrentAnimated != nullptr && mCurrentAnimated->mSkeleton != nullptr) {
        Ravelin::Skeleton* skeleton = mCurrentAnimated->mSkeleton;
        // The carrying bone is found in the boys' skeleton; a building's skeleton without a bone
        // at that index shows no goods rather than reaching past its bones.
        if (mObjRightBone >= 0 && std::size_t(mObjRightBone) < skeleton->GetBoneCount())
            ApplyCorrection(skeleton->GetBone(std::uint16_t(mObjRightBone)),
                std::uint32_t(GoodsCodeToIndex(mCarriedGoods) + 1), mDirection, false);
    }
    Pers::Draw();
    if (mMagicEffect != nullptr)
        for (Ravelin::BaseParticleSystem* emitter : mMagicEffect->mEmitters)
            emitter->Draw(Ravelin::Vector2(0, 0));
    // Comes last, so the building's front covers him while he is in the doorway.
    if (mHome != nullptr && mHome->mWorkerInside)
        mHome->DrawFront();
}

// One visit can do both jobs. If the product is accepted, his hands are empty and the second test
// may give him the ingredient at once, using up one task: two waiting tasks become one. If the
// product is refused he keeps it, and the second test fails. The ingredient is also left alone
// while mPendingProducts is 0 or more.
void PersRunBoy::AtStorehouse()
{
    EntityStorehouse* store = dynamic_cast<EntityStorehouse*>(mTarget.entity);
    if (store == nullptr)
        return;
    if (mCarriedGoods != 0) {
        if (store->mCells.AddItemAnimated(mCarriedGoods)) {
            PlayGameSound("adding_goods_to_storehouse");
            GameLog("PersRunBoy: %u into the storehouse", unsigned(mCarriedGoods));
            mCarriedGoods = 0;
            SetFrameIndexDream(-1);
        } else if (store->mCells.IsFull()) {
            SetFrameIndexDream(7);
        }
    }
    EntityBuilding* home = Home();
    const GoodsType ingredient = BuildingIngredient(mLevelCode);
    if (mCarriedGoods == 0 && home != nullptr && ingredient != 0 && home->mPendingProducts < 0
        && home->GetTaskCount() != 0 && store->mCells.HasItem(ingredient)) {
        store->mCells.PickItemAnimatedById(ingredient);
        home->RemoveTask(0, false);
        mCarriedGoods = ingredient;
    }
    PlayAnimation("stand", kKeepDirection);
    mBusy = 0;
}

void PersRunBoy::EndPathAnimation(std::int32_t, std::int32_t)
{
    Entity* target = mTarget.entity;
    // The walk LeaveStoreCell starts ends here, since its target has no entity.
    if (target == nullptr || !mBusy) {
        PlayAnimation("stand", kKeepDirection);
        return;
    }
    if (target->mType == mLevelCode) {
        // "magic" in the form it plays in, with goods in hand too.
        if (mCurrentAnimated != nullptr && mCurrentAnimated->GetAnimationName() == GetAnimName("magic"))
            return;
        // Before his first appearance he only stands: the magic at the end of that animation
        // comes first, and going in then would leave the door drawn over him.
        const GoodsType ingredient = BuildingIngredient(mLevelCode);
        if (ingredient != 0 && mCarriedGoods == ingredient && mArrival == 0) {
            PlayAnimation("in_house", DoorDirection());
            GameLog("PersRunBoy: in at %u", unsigned(mLevelCode));
            mBusy = 1;
            if (mHome != nullptr)
                mHome->mWorkerInside = 1;
            mUseEndAnimation = 1;
        } else {
            PlayAnimation("stand", kKeepDirection);
        }
        return;
    }
    if (target->mType == ENTITY_STOREHOUSE)
        AtStorehouse();
}

void PersRunBoy::Save(SaveWriter& file)
{
    if (!HasSet())
        return;
    PersRun::Save(file);
    file.WriteF32(mComplainTimer);
}

void PersRunBoy::Load(SaveReader& file)
{
    if (!HasSet())
        return;
    PersRun::Load(file);
    if (file.Failed())
        return;
    const float timer = file.ReadF32();
    if (file.Failed())
        return;
    // A timer that is not a number would never exceed the interval in Update, and he would stop
    // complaining for good.
    if (!std::isfinite(timer) || timer < 0) {
        GameLog("PersRunBoy record damaged: complaint timer");
        file.Fail();
        return;
    }
    mComplainTimer = timer;
}
