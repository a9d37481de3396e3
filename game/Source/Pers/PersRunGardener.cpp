/*
 * Runs the gardener as a chain of callbacks: a walk ends in EndPathAnimation, which picks the work
 * by the target's type, and a work animation ends in EndAnimation, which frees him or sends him
 * on. In between, Update watches the frame number and applies the work's effect at the right
 * moment. The steps share mWorkState (what is under way), mJobGoods (what it concerns),
 * mCarriedGoods (what he holds) and mBusy. A job must also set mUseEndAnimation, or EndAnimation
 * returns early and the job is not closed.
 */
#include "Pers/PersRunGardener.h"

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityType.h"
#include "Entity/EntityWaterwell.h"
#include "Entity/Plant.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Log/Assert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Util/GameSound.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"

#include <cmath>

using Ravelin::Real;

namespace {

// The three water codes in a row. AtGarden subtracts 125 to get a strength of 1 to 3, and Draw
// picks the hand picture by code.
constexpr GoodsType kWaterFirst = 126;
constexpr GoodsType kWaterLast = 128;

bool IsWater(GoodsType goods)
{
    return goods >= kWaterFirst && goods <= kWaterLast;
}

// Takes the codes from kCarrot to kWheat as one unbroken run; PlayIdle relies on this when it uses
// the distance from kCarrot as an index into five names.
bool IsCrop(GoodsType goods)
{
    return goods >= Plant::kCarrot && goods <= Plant::kWheat;
}

// Null without a level or its entity list, and also when the entity found is no storehouse, so
// callers need one test.
EntityStorehouse* LevelStorehouse()
{
    Level* level = Level::getSingletonPtr();
    if (level == nullptr || level->mEntities == nullptr)
        return nullptr;
    return dynamic_cast<EntityStorehouse*>(level->mEntities->GetEntity(ENTITY_STOREHOUSE));
}

// The index of the first bone with that name, or -1 for a missing skeleton or an unknown name.
std::int32_t FindBone(Ravelin::Skeleton* skeleton, const char* name)
{
    if (skeleton != nullptr)
        for (std::size_t n = 0; n < skeleton->GetBoneCount(); ++n)
            if (skeleton->GetBone(std::uint16_t(n))->mName == name)
                return std::int32_t(n);
    return -1;
}

} // namespace

PersRunGardener::PersRunGardener()
{
    mType = PERS_GARDENER;
    mWalkSpeed = kWalkSpeeds[0];
    TableCost* table = TableCost::getSingletonPtr();
    // A missing price is only logged; construction goes on.
    if (table == nullptr || !table->GetCost(PERS_GARDENER, mCost))
        GameLog("Don't find cost");
    // Stays null when there is no level or the object found is not a GameField; Update and
    // DrawSkeleton test it before use.
    if (Level* level = Level::getSingletonPtr())
        mGameField = dynamic_cast<GameField*>(level->Find("GameField"));
}

PersRunGardener::~PersRunGardener()
{
    GameLog("PersRunGardener::~PersRunGardener()");
    // The effect is deleted through its manager; if that has already gone, the pointer is just
    // dropped.
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        particles->DeleteParticleSystem(mMagicEffect);
    mMagicEffect = nullptr;
}

bool PersRunGardener::OnClick()
{
    mClicked = 1;
    return Pers::OnClick();
}

void PersRunGardener::Load()
{
    // Loading twice keeps the first effect. It is stopped at once and waits for EndPathAnimation
    // to restart it on arrival.
    if (mMagicEffect == nullptr) {
        mMagicEffect = Ravelin::ParticleManager::getSingleton().CreateParticleSystem("char_magic.particle", "char_magic");
        if (mMagicEffect != nullptr)
            mMagicEffect->Stop();
    }
    // The set is added before the walker's load, because the code after that call already works
    // with mCurrentAnimated.
    if (mAnimatedList.empty())
        mAnimatedList.push_back(new PersAnimatedManager(kSet, &mPos, "gardenerlist.lua"));
    PersRun::Load();
    if (mCurrentAnimated != nullptr) {
        // Names are resolved once here so that Draw can go by index; a bone that is absent leaves
        // -1.
        mHatBone1 = FindBone(mCurrentAnimated->mSkeleton, "hat01");
        mHatBone2 = FindBone(mCurrentAnimated->mSkeleton, "hat02");
        mCurrentAnimated->SetAnimation("stand");
        if (mCurrentAnimated->mState != nullptr) {
            mCurrentAnimated->mState->mTime = 0;
            mCurrentAnimated->mState->mFrameIndex = 0;
        }
    }
    mCorrection->Load("gardenerlist.lua", "ObjList");
}

void PersRunGardener::Reset()
{
    // A step of zero time refreshes the pose for the current direction without moving the
    // animation on.
    if (mCurrentAnimated != nullptr)
        mCurrentAnimated->Update(0, mDirection);
}

void PersRunGardener::SetActive(bool on)
{
    if (mInPlay != 0 && !on)
        GameLog("PersRunGardener: out of play");
    // Switching on and switching off both drop the job under way and return to the first walking
    // speed.
    PersRun::SetActive(on);
    mComplainTimer = 0;
    mWaterLevel = 0;
    mWorkState = WORK_NONE;
    mWalkSpeed = kWalkSpeeds[0];
    mHarvestFrame = 0;
    mPlantPicture = 0;
    mJobGoods = 0;
    mDrawTiles = 0;
    mDrawPlant = 0;
}

bool PersRunGardener::ShowUpgradeEffect()
{
    // When the base declines, the speed stays as it was.
    if (!Pers::ShowUpgradeEffect())
        return false;
    // Level 1 gives 3.5 and level 2 gives 4.0. The test also keeps the index inside the
    // three-entry table.
    if (mUpgradeLevel == 1 || mUpgradeLevel == 2)
        mWalkSpeed = kWalkSpeeds[mUpgradeLevel];
    return true;
}

bool PersRunGardener::GoTo(const AccessPoint& target, std::int32_t mode)
{
    // The mode is remembered here and the base gets 0. AtGarden reads the flag to sow even when a
    // plant is ripe; a walk with another mode clears it, even if that walk then fails to start.
    mSowOrder = mode == 1 ? 1 : 0;
    return PersRun::GoTo(target, 0);
}

// Null when his home is missing or is not a garden.
EntityGarden* PersRunGardener::Garden() const
{
    return dynamic_cast<EntityGarden*>(mHome);
}

std::int32_t PersRunGardener::Frame() const
{
    // Answering 0 keeps the frame thresholds in Update from being reached while nothing plays.
    if (mCurrentAnimated == nullptr || mCurrentAnimated->mState == nullptr)
        return 0;
    return mCurrentAnimated->mState->mFrameIndex;
}

PersRunGardener::Harvest PersRunGardener::HarvestFor(GoodsType crop, std::uint8_t water)
{
    // Turns water 1, 2, 3 into index 0, 1, 2, with other values counting as 0. The index picks the
    // name and is added to the crop's first picture: a tomato with water 3 gives "tomato03" and
    // picture 9 + 2 = 11. The pictures run from 6 to 20, the range Load accepts.
    const int w = water == 2 ? 1 : (water == 3 ? 2 : 0);
    switch (crop) {
    case Plant::kCarrot: {
        static const char* const names[3] = { "carrot01", "carrot02", "carrot03" };
        return Harvest { names[w], std::uint16_t(6 + w), 2, crop };
    }
    case Plant::kTomato: {
        static const char* const names[3] = { "tomato01", "tomato02", "tomato03" };
        return Harvest { names[w], std::uint16_t(9 + w), 3, crop };
    }
    case Plant::kPotatoes: {
        static const char* const names[3] = { "potatoes01", "potatoes02", "potatoes03" };
        return Harvest { names[w], std::uint16_t(15 + w), 3, crop };
    }
    case Plant::kSunflower: {
        static const char* const names[3] = { "sunflower01", "sunflower02", "sunflower03" };
        // The third sunflower animation gives up its crop after frame 1, the other two after frame
        // 3.
        return Harvest { names[w], std::uint16_t(12 + w), w == 2 ? 1 : 3, crop };
    }
    default: {
        static const char* const names[3] = { "wheat01", "wheat02", "wheat03" };
        return Harvest { names[w], std::uint16_t(18 + w), 3, Plant::kWheat };
    }
    }
}

void PersRunGardener::EndPathAnimation(std::int32_t, std::int32_t)
{
    Entity* target = mTarget.entity;
    if (target == nullptr) {
        GameLog("EndPathAnimation");
        PlayAnimation("stand", kKeepDirection);
        return;
    }
    // Tested before mBusy and the target's type, so the first arrival plays the magic whatever he
    // was sent for. The flag is cleared at once, and later walks end in work.
    if (mArrival != 0) {
        // Bought: he appears at his bed by magic.
        if (mMagicEffect != nullptr) {
            const Ravelin::Vector2 root = RootPosition();
            mMagicEffect->SetPosition(Ravelin::Vector2(root.x, root.y + 30));
            mMagicEffect->Restart();
        }
        mArrival = 0;
        PlayAnimation("magic", kKeepDirection);
        mUseEndAnimation = 1;
        PlayGameSound("pers_magic");
        // Held until EndAnimation sees "magic" finish and frees him.
        mBusy = 1;
        return;
    }
    GameLog("PersRunGardener::EndPathAnimation");
    const std::uint8_t kind = target->mType;
    // Work needs both mBusy and a target of one of three kinds; otherwise he simply stands.
    if (!mBusy || (kind != ENTITY_GARDEN && kind != ENTITY_STOREHOUSE && kind != ENTITY_WATERWELL)) {
        PlayAnimation("stand", 0);
        GameLog("STT11");
        return;
    }
    if (kind == ENTITY_GARDEN) {
        if (auto* garden = dynamic_cast<EntityGarden*>(target))
            AtGarden(*garden);
        else
            PlayAnimation("stand", kKeepDirection);
        return;
    }
    if (kind == ENTITY_STOREHOUSE) {
        GameLog("TE_STOREHOUSE");
        auto* store = dynamic_cast<EntityStorehouse*>(target);
        if (store != nullptr && mCarriedGoods != 0) {
            // The goods leave his hands only once the store accepts them. If it is full he keeps
            // them and shows bubble 7, which makes PlayIdle complain and EndAnimation try the
            // store again.
            if (store->mCells.AddItemAnimated(mCarriedGoods)) {
                PlayGameSound("adding_goods_to_storehouse");
                GameLog("PersRunGardener: %u into the storehouse", unsigned(mCarriedGoods));
                mCarriedGoods = 0;
            } else if (store->mCells.IsFull()) {
                SetFrameIndexDream(7);
            }
        }
        PlayAnimation("stand", kKeepDirection);
        mBusy = 0;
        return;
    }
    AtWell(*target);
}

void PersRunGardener::AtGarden(EntityGarden& garden)
{
    // Empty hands mean harvesting or sowing, and water means pouring.
    if (mCarriedGoods == 0) {
        std::uint8_t water = 0;
        const GoodsType ripe = garden.GetRipePlant(water);
        // A sowing order goes before a ripe plant; without one the ripe plant comes first.
        if (ripe != 0 && !mSowOrder) {
            SetFrameIndexDream(-1);
            const Harvest harvest = HarvestFor(ripe, water);
            PlayAnimation(harvest.animation, 0);
            // Only noted here. Update takes the unit from the bed once the animation passes
            // harvest.frame.
            mPlantPicture = harvest.picture;
            mHarvestFrame = harvest.frame;
            mJobGoods = harvest.crop;
            mUseEndAnimation = 1;
            mWorkState = WORK_HARVEST;
            return;
        }
        // Used up by this visit, so the next one may harvest again.
        mSowOrder = 0;
        Plant* spot = nullptr;
        for (Plant* plant : garden.mPlants)
            if (plant->mType == 0) {
                // Type 0 marks an empty spot, and the first one found is used.
                spot = plant;
                break;
            }
        // Without a free spot the order stays queued rather than being taken for nothing.
        if (garden.GetTaskCount() == 0 || spot == nullptr) {
            PlayAnimation("stand", kKeepDirection);
            mUseEndAnimation = 0;
            mBusy = 0;
            GameLog("STT");
            return;
        }
        // The order is read before it is removed from the queue. The spot gets its crop now, while
        // TakePlantToPick waits for frame 9 in Update.
        mJobGoods = garden.GetTask(0);
        spot->SetType(mJobGoods);
        garden.RemoveTask(0, false);
        mWorkState = WORK_SOW;
        PlayAnimation("drip", kKeepDirection);
        mUseEndAnimation = 1;
        GameLog("SET DRIP");
        return;
    }
    if (IsWater(mCarriedGoods)) {
        // Water 126, 127 and 128 become strengths 1, 2 and 3.
        garden.WaterPlant(std::uint8_t(mCarriedGoods - 125));
        PlayAnimation("setwater", kKeepDirection);
        mUseEndAnimation = 1;
        mWorkState = WORK_POUR;
        return;
    }
    PlayAnimation("stand", kKeepDirection);
}

void PersRunGardener::AtWell(Entity& well)
{
    // Starts the can's level at zero for the next pouring.
    mWaterLevel = 0;
    // Nothing is ordered at this well, so he heads for the nearest waterwell, or for his bed if
    // none is found.
    if (well.GetTaskCount() == 0) {
        std::int32_t i = 0, j = 0;
        GetIJ(i, j);
        AccessPoint point;
        if (!EntityGarden::FindNearestWaterwell(i, j, point))
            if (EntityGarden* garden = Garden())
                garden->GetAccessPoint(&point, 0);
        GoTo(point, 0);
        // With mBusy clear, the end of this walk leaves him standing instead of starting work,
        // unless a new job is given meanwhile.
        mBusy = 0;
        return;
    }
    // The order is only read here. The water reaches his hands in Update at frame 4.
    mJobGoods = well.GetTask(0);
    if (auto* waterwell = dynamic_cast<EntityWaterwell*>(&well))
        waterwell->TakeWater();
    mWorkState = WORK_GET_WATER;
    PlayAnimation("getwater", 1);
    mUseEndAnimation = 1;
}

bool PersRunGardener::EndAnimation()
{
    mIdlePlaying = 0;
    if (!mUseEndAnimation)
        return true;
    GameLog("PersRunGardener::EndAnimation !mUseEndAnimation");
    // Animations known by name come first, then the work state, then the bubble. The order
    // matters, since an earlier match hides the later tests.
    const std::string& name = PersAnimatedManager::NameOf(mCurrentAnimated);
    if (name == "drip") {
        PlayAnimation("stand", kKeepDirection);
        mBusy = 0;
    } else if (name == "getwater") {
        // To the plant waiting for the water; the bed answers false when none waits, having
        // written its rest cell if it dropped the water, else nothing.
        AccessPoint point { -1, -1, nullptr };
        EntityGarden* garden = Garden();
        if (garden != nullptr && !garden->GetAccessPoint(&point, 2) && point.entity == nullptr)
            garden->GetAccessPoint(&point, 0);
        // mBusy stays set during this walk, because EndPathAnimation pours only for a busy
        // gardener.
        if (garden != nullptr)
            GoTo(point, 0);
        else
            mBusy = 0;
    } else if (name == "setwater1") {
        // The water is used up only when the animation ends, so Draw can show the can until then.
        mCarriedGoods = 0;
        PlayAnimation("stand", kKeepDirection);
        mBusy = 0;
    } else if (name == "magic") {
        PlayAnimation("stand", kKeepDirection);
        mBusy = 0;
    } else if (mWorkState == WORK_HARVEST) {
        GameLog("ANI_GETPLANT");
        // Update has normally set this already when the harvest frame passed. Clearing mDrawTiles
        // below ends the redrawing of the ground.
        mCarriedGoods = mJobGoods;
        mWorkState = WORK_NONE;
        mDrawTiles = 0;
        mBusy = 0;
        PlayAnimation("stand", kKeepDirection);
    } else if (GetFrameIndexDream() == 7) {
        // A complaint has just ended, so the store is looked at again. He sets off if it has room
        // and can be reached, otherwise he stands and the bubble stays.
        EntityStorehouse* store = LevelStorehouse();
        AccessPoint point;
        if (store == nullptr || store->mCells.IsFull() || !store->GetAccessPoint(&point, 0)) {
            if (store == nullptr && !mNoStoreLogged) {
                GameLog("PersRunGardener: no storehouse to go to");
                // Logged once per gardener, as this branch can come round after each complaint.
                mNoStoreLogged = true;
            }
            PlayAnimation("stand", kKeepDirection);
            mBusy = 0;
        } else if (GoTo(point, 0)) {
            // A walk that cannot start leaves him free, so the bed decides again.
            mBusy = 1;
            // The bubble goes only when the walk has really begun.
            SetFrameIndexDream(-1);
        }
        mWorkState = WORK_NONE;
    } else {
        PlayAnimation("stand", kKeepDirection);
        mBusy = 0;
        mWorkState = WORK_NONE;
    }
    // Cleared last, so further animation ends are ignored until a job or an idle sets it again.
    mUseEndAnimation = 0;
    return true;
}

void PersRunGardener::PlayIdle(Real dt)
{
    mIdleTimer += dt;
    if (!(mIdleTimer > kIdleDelay))
        return;
    mIdleTimer = 0;
    const std::int32_t dream = GetFrameIndexDream();
    if (dream == 7 || dream == 33) {
        // The order must match the crop codes, since the index is the code less kCarrot. The
        // second crop with a random 2 gives "idle_tomato02".
        static const char* const crops[5] = { "idle_carrot0", "idle_tomato0", "idle_potatoes0", "idle_sunflower0",
            "idle_wheat0" };
        if (IsCrop(mCarriedGoods)) {
            PlayAnimation(crops[mCarriedGoods - Plant::kCarrot] + std::to_string(Ravelin::Rand() % 2 + 1), kKeepDirection);
            mIdlePlaying = 1;
        } else {
            PlayAnimation("idle_wat", kKeepDirection);
        }
        // Update does nothing for this state, and Draw leaves the hand's picture alone because the
        // state is not WORK_NONE. EndAnimation resets it.
        mWorkState = WORK_COMPLAIN;
    } else if (dream == 8) {
        PlayAnimation("idle_wat", kKeepDirection);
        mIdlePlaying = 1;
    } else {
        // One of "idle_st01" to "idle_st04".
        PlayAnimation("idle_st0" + std::to_string(Ravelin::Rand() % 4 + 1), kKeepDirection);
        mIdlePlaying = 1;
    }
    // Both are needed: mBusy marks him occupied while the idle plays, and the flag lets
    // EndAnimation free him afterwards.
    mUseEndAnimation = 1;
    mBusy = 1;
}

bool PersRunGardener::Update(Real dt)
{
    mComplainTimer += dt;
    // The timer also runs while he has no complaint, so the first voice may come at any moment
    // within 11 seconds of the bubble appearing.
    if (mComplainTimer > kComplainInterval) {
        mComplainTimer = 0;
        const std::int32_t dream = GetFrameIndexDream();
        if (dream == 7 || dream == 33 || dream == 8)
            PlayGameSound("gardener_no");
    }
    if (mMagicEffect != nullptr) {
        // The effect's clock is advanced by hand, and its emitters are stepped with the same time.
        mMagicEffect->mTime += dt;
        for (Ravelin::BaseParticleSystem* emitter : mMagicEffect->mEmitters)
            emitter->Update(dt, mMagicEffect->mTime);
    }
    // The walker moves on first, so the frame read below belongs to this step.
    PersRun::Update(dt);
    if (mTarget.entity == nullptr)
        return true;
    const std::int32_t frame = Frame();
    switch (mWorkState) {
    case WORK_SOW:
        // At or past the frame, not exactly on it, since a long step may jump over it. Dropping to
        // WORK_NONE makes it happen once.
        if (frame >= 9) {
            if (auto* garden = dynamic_cast<EntityGarden*>(mTarget.entity))
                garden->TakePlantToPick();
            else
                GAME_ERROR("Don't ptr to type t");
            mWorkState = WORK_NONE;
        }
        break;
    case WORK_GET_WATER:
        if (frame >= 4) {
            if (auto* well = dynamic_cast<EntityWaterwell*>(mTarget.entity)) {
                // A job that is not water leaves his hands as they are, but the well is still
                // released.
                if (IsWater(mJobGoods))
                    mCarriedGoods = mJobGoods;
                well->mTaking = 0;
                well->mAnimPos = 0;
            } else {
                GAME_ERROR("Don't ptr to type t");
            }
            mJobGoods = 0;
            mWorkState = WORK_NONE;
        }
        break;
    case WORK_POUR:
        if (frame >= 3) {
            // At speed 2.4 the level rises by 24 a second and reaches 7 in about 0.29 s; at 4.0 it
            // takes about 0.18 s.
            mWaterLevel += dt * mWalkSpeed * 10;
            if (mWaterLevel > kFullCan) {
                // The cap keeps the hand picture within its group and the saved value within what
                // Load accepts.
                mWaterLevel = kFullCan;
                std::int32_t i = 0, j = 0;
                GetIJ(i, j);
                if (mGameField != nullptr)
                    mGameField->AddWaterGround(i, j);
                mWorkState = WORK_NONE;
            }
        }
        break;
    case WORK_HARVEST:
        if (frame > mHarvestFrame) {
            // Carrots redraw the ground on frames 3 to 5, potatoes and wheat on frames 4 to 9, and
            // wheat also redraws the plant. Other crops leave the flags alone.
            if (mJobGoods == Plant::kCarrot)
                mDrawTiles = frame < 6 ? 1 : 0;
            else if (mJobGoods == Plant::kPotatoes)
                mDrawTiles = frame < 10 ? 1 : 0;
            else if (mJobGoods == Plant::kWheat)
                mDrawTiles = mDrawPlant = frame < 10 ? 1 : 0;
            // The state lasts until the animation ends, so empty hands are what limits this to one
            // unit per harvest.
            if (mCarriedGoods == 0) {
                GameLog("Update ANI_GETPLANT");
                mCarriedGoods = mJobGoods;
                if (auto* garden = dynamic_cast<EntityGarden*>(mTarget.entity))
                    garden->HarvestPlant();
            }
        }
        break;
    default:
        break;
    }
    return true;
}

void PersRunGardener::DrawSkeleton()
{
    // Draw has already checked the set, the skeleton and the hand's index, so none of them is
    // tested again here.
    Ravelin::Skeleton* skeleton = mCurrentAnimated->mSkeleton;
    if (!mDrawTiles) {
        mCurrentAnimated->Draw();
        return;
    }
    // The ground drawn again right after the hand, so the plant he pulls comes out of the soil.
    const Ravelin::Bone* hand = skeleton->GetBone(std::uint16_t(mObjRightBone));
    std::int32_t i = 0, j = 0;
    GetIJ(i, j);
    // Bones are drawn in list order: those before the hand end up under the ground, those after it
    // over the ground.
    for (Ravelin::Bone* bone : skeleton->mDrawList) {
        bone->Draw();
        if (bone != hand)
            continue;
        // Just the plants in his own cell are redrawn, over the hand and under the tile.
        if (mDrawPlant)
            if (EntityGarden* garden = Garden())
                for (Plant* plant : garden->mPlants)
                    if (plant->mCellI == i && plant->mCellJ == j)
                        plant->Draw();
        if (mGameField != nullptr)
            mGameField->DrawTileOverlay(i, j);
    }
}

void PersRunGardener::Draw()
{
    if (mCurrentAnimated == nullptr || mCurrentAnimated->mSkeleton == nullptr)
        return;
    Ravelin::Skeleton* skeleton = mCurrentAnimated->mSkeleton;
    if (mObjRightBone < 0 || std::size_t(mObjRightBone) >= skeleton->GetBoneCount())
        return;
    if (mArrival != 0) {
        // Index 0 is passed over as well as -1.
        if (mHatBone1 > 0 && std::size_t(mHatBone1) < skeleton->GetBoneCount())
            skeleton->GetBone(std::uint16_t(mHatBone1))->mFrame = 2;
        if (mHatBone2 > 0 && std::size_t(mHatBone2) < skeleton->GetBoneCount())
            skeleton->GetBone(std::uint16_t(mHatBone2))->mFrame = 1;
    }
    Ravelin::Bone* hand = skeleton->GetBone(std::uint16_t(mObjRightBone));
    // From frame 6 until Update ends the sowing at frame 9, the hand shows a picture worked out
    // from the crop's code.
    if (mWorkState == WORK_SOW && Frame() > 5)
        hand->mFrame = Real(mJobGoods - 83);
    else if (IsWater(mCarriedGoods))
        hand->mFrame = Real(int(mWaterLevel) + (mCarriedGoods == 126 ? 21 : (mCarriedGoods == 127 ? 30 : 39)));
    else if (mWorkState == WORK_NONE)
        ApplyCorrection(hand, mPlantPicture, mDirection, false);
    DrawSkeleton();
    DrawMarkAndPath();
    // Both effects are drawn after the figure and so lie over it.
    if (mMagicEffect != nullptr)
        for (Ravelin::BaseParticleSystem* emitter : mMagicEffect->mEmitters)
            emitter->Draw(Ravelin::Vector2(0, 0));
    if (mUpgradeEffect != nullptr)
        for (Ravelin::BaseParticleSystem* emitter : mUpgradeEffect->mEmitters)
            emitter->Draw(Ravelin::Vector2(0, 0));
}

void PersRunGardener::Save(SaveWriter& file)
{
    // Load skips the record under the same test, so both sides must agree on whether a set exists.
    if (!HasSet())
        return;
    PersRun::Save(file);
    // Twenty bytes in all, matching kRecordSize. Load reads the fields in this same order.
    file.WriteU8(mWorkState);
    file.WriteI32(mHarvestFrame);
    file.WriteU16(mPlantPicture);
    file.WriteU8(mJobGoods);
    file.WriteF32(mWaterLevel);
    file.WriteU8(mDrawTiles);
    file.WriteU8(mDrawPlant);
    file.WriteU8(mIdlePlaying);
    file.WriteU8(mSowOrder);
    file.WriteF32(mComplainTimer);
}

void PersRunGardener::Load(SaveReader& file)
{
    if (!HasSet())
        return;
    PersRun::Load(file);
    if (file.Failed())
        return;
    // Everything goes into locals first, so a short or damaged record leaves these fields
    // untouched. The walker's part has been loaded by then.
    const std::uint8_t state = file.ReadU8();
    const std::int32_t harvestFrame = file.ReadI32();
    const std::uint16_t picture = file.ReadU16();
    const std::uint8_t job = file.ReadU8();
    const float water = file.ReadF32();
    const std::uint8_t drawTiles = file.ReadU8();
    const std::uint8_t drawPlant = file.ReadU8();
    const std::uint8_t idlePlaying = file.ReadU8();
    const std::uint8_t sowOrder = file.ReadU8();
    const float timer = file.ReadF32();
    if (file.Failed())
        return;
    // Relies on the walker's load having run. No target counts as type 0, which matches neither
    // place below.
    const std::uint8_t target = mTarget.entity != nullptr ? mTarget.entity->mType : 0;
    // Sowing and drawing water are tied to their place because Update casts the target to a garden
    // or a well in those states.
    const bool stateOk = state == WORK_NONE || (state == WORK_SOW && target == ENTITY_GARDEN)
        || (state == WORK_GET_WATER && target == ENTITY_WATERWELL) || state == WORK_POUR || state == WORK_HARVEST
        || state == WORK_COMPLAIN;
    // 0 means none; 6 to 20 are the pictures HarvestFor can give.
    const bool pictureOk = picture == 0 || (picture >= 6 && picture <= 20);
    const bool jobOk = job == 0 || IsCrop(job) || IsWater(job);
    // The same bounds that Update keeps. A larger level would push the hand into the next water's
    // pictures.
    const bool waterOk = std::isfinite(water) && water >= 0 && water <= kFullCan;
    const bool bytesOk = drawTiles <= 1 && drawPlant <= 1 && idlePlaying <= 1 && sowOrder <= 1;
    // A large value is accepted, since the next Update simply resets it.
    const bool timerOk = std::isfinite(timer) && timer >= 0;
    if (!stateOk || !pictureOk || !jobOk || !waterOk || !bytesOk || !timerOk) {
        GameLog("PersRunGardener record damaged: work %u, picture %u, job %u", unsigned(state), unsigned(picture),
            unsigned(job));
        file.Fail();
        return;
    }
    mWorkState = state;
    mHarvestFrame = harvestFrame;
    mPlantPicture = picture;
    mJobGoods = job;
    mWaterLevel = water;
    mDrawTiles = drawTiles;
    mDrawPlant = drawPlant;
    mIdlePlaying = idlePlaying;
    mSowOrder = sowOrder;
    mComplainTimer = timer;
}
