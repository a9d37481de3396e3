/*
 * Runs a shop customer's visit: the walk in, the queue, the counter and the way out, served or
 * angry. The level's orders start errands, and EndAnimation takes nearly all later decisions from
 * the animation that ended, the walk's target and mQueuePlace; Update drives timers and moving
 * sprites. The queue flags and mCounterBusy belong to PersManager and are shared by the buyers, so
 * one that leaves must give them back or the queue stalls. The bubble doubles as state: a refused
 * climb and anger are read back from its frame. Load() has to come before Load(SaveReader&), which
 * does nothing without a current animation.
 */
#include "Pers/PersRunBuyer.h"

#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityType.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Pers/PersManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/FrameSequences.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"
#include "platform/System.h"

#include <algorithm>
#include <cmath>

namespace {

using Ravelin::Vector2;

// FindKind indexes this table by code minus BUYER_PEASANT, so the rows must follow the order of
// the codes without a gap. After the voice come the number of goods wanted, the climb limit,
// whether the buyer stops on the way, and the finger's offset. The countess, for example, wants 4
// and has climb limit 3. The reader's Load accepts 1 to 4 wanted and a limit up to 3, so a row
// beyond that needs the check widened too.
const PersRunBuyer::Kind kKinds[] = {
    { BUYER_PEASANT, "peasantlist.lua", "old_male", 2, 0, false, { 0, 0 } },
    { BUYER_GIRL, "girllist.lua", "young_female", 1, 1, false, { 0, 0 } },
    { BUYER_PRINCE, "princelist.lua", "old_male", 2, 1, false, { 0, 0 } },
    { BUYER_SLEEPER, "sleeperlist.lua", "young_male", 1, 0, true, { 20, -124 } },
    { BUYER_GENERAL, "generallist.lua", "old_male", 1, 1, false, { 0, 0 } },
    { BUYER_SMELLY, "smellylist.lua", "young_male", 1, 0, false, { 0, 0 } },
    { BUYER_PROFESSOR, "professorlist.lua", "old_male", 3, 0, true, { 20, -140 } },
    { BUYER_MUSICIAN, "musicianlist.lua", "young_male", 1, 1, true, { 20, -140 } },
    { BUYER_FATB, "fatblist.lua", "old_male", 3, 2, true, { 20, -140 } },
    { BUYER_PRINCESS, "princesslist.lua", "young_female", 3, 2, true, { 20, -140 } },
    { BUYER_SMELLY2, "smellylist.lua", nullptr, 1, 0, false, { 0, 0 } },
    { BUYER_FAT, "fatlist.lua", "young_male", 2, 1, true, { 20, -130 } },
    { BUYER_COUNTESS, "countesslist.lua", "old_female", 4, 3, false, { 0, 0 } },
    { BUYER_GRANDMA, "grandmalist.lua", "old_female", 2, 3, false, { 0, 0 } },
};

// Dream value -> bubble frame.
constexpr std::int32_t kDreams[][2] = {
    { 84, 0 }, { 85, 1 }, { 86, 2 }, { 87, 15 }, { 88, 3 }, { 89, 16 }, { 92, 14 }, { 95, 18 }, { 98, 4 },
    { 101, 19 }, { 104, 5 }, { 107, 13 }, { 110, 10 }, { 113, 11 }, { 114, 21 }, { 115, 17 }, { 118, 12 },
    { 119, 20 }, { 122, 9 }, { -1, -1 }, { -2, 34 }, { -3, 35 }, { -4, 36 }, { -5, 37 }, { -6, 6 },
};

// More than a picture: while it shows, PlayAnimation does not bring an older bubble back,
// AnimSuffix changes the run, and EndAnimation does not give up a second time.
constexpr std::int32_t kAngry = -6;
// Maps to frame 34, just outside the frames 35 to 37 that Update makes blink.
constexpr std::int32_t kPrincessIdle = -2;

Vector2 Plus(const Vector2& a, const Vector2& b) { return Vector2(a.x + b.x, a.y + b.y); }

Level* CurrentLevel() { return Level::getSingletonPtr(); }

// Null without a level or its entity list; a dynamic_cast of that null is null again, so callers
// need one test for both the missing entity and the wrong class.
Entity* LevelEntity(EntityType type)
{
    Level* level = CurrentLevel();
    return level != nullptr && level->mEntities != nullptr ? level->mEntities->GetEntity(type) : nullptr;
}

// The queue places as the buyer sees them: a cell, a taken flag, the count.
std::int32_t QueueSize(const PersManager& people) { return std::int32_t(people.mQueue.size()); }

// mQueuePlace also holds the markers -1 and -2, which would become huge indexes once cast to
// unsigned.
bool ValidPlace(const PersManager& people, std::int32_t index) { return index >= 0 && index < QueueSize(people); }

// An index outside the queue reads as not taken, so a caller about to move there has to ask
// ValidPlace as well.
bool PlaceTaken(const PersManager& people, std::int32_t index)
{
    return ValidPlace(people, index) && people.mQueue[unsigned(index)].taken != 0;
}

void SetPlaceTaken(PersManager& people, std::int32_t index, std::uint8_t taken) { people.SetQueuePlaceTaken(index, taken); }

// Gives (-1, -1) for an index outside the queue, which matches no cell of the field.
IJ PlaceCell(const PersManager& people, std::int32_t index)
{
    return ValidPlace(people, index) ? people.GetQueuePlace(std::uint16_t(index)) : IJ(-1, -1);
}

// The level's manager; none outside a level (a buyer made on its own).
PersManager* People() { return PersManager::getSingletonPtr(); }

Vector2 CellPixel(std::int32_t i, std::int32_t j)
{
    return Vector2(float(i) * gCellWidth + gFieldOriginX, float(j) * gCellHeight + gFieldOriginY);
}

// Both spellings are needed: AnimSuffix answers "1" for a buyer with goods in hand.
bool IsRopeClimb(const std::string& name)
{
    return name == "moveup_rope" || name == "moveup_rope1" || name == "movedown_rope" || name == "movedown_rope1";
}

bool IsLadderClimb(const std::string& name)
{
    return name == "moveup_ladder" || name == "moveup_ladder1" || name == "movedown_ladder"
        || name == "movedown_ladder1";
}

} // namespace

// Null for a code outside the table; callers have to test for it before using a column.
const PersRunBuyer::Kind* PersRunBuyer::FindKind(std::uint8_t code)
{
    if (code < BUYER_PEASANT || code > BUYER_GRANDMA)
        return nullptr;
    return &kKinds[code - BUYER_PEASANT];
}

// Leaves frame untouched when the code has no row. Code -1 does have one and gives frame -1, so
// "no bubble" counts as found; 87 gives 15.
bool PersRunBuyer::DreamToFrame(std::int32_t dream, std::int32_t& frame)
{
    for (const auto& row : kDreams)
        if (row[0] == dream) {
            frame = row[1];
            return true;
        }
    return false;
}

// The way back works because no frame occurs twice in the table: 15 gives 87 again. Frames without
// a row, such as 7, return false.
bool PersRunBuyer::FrameToDream(std::int32_t frame, std::int32_t& dream)
{
    for (const auto& row : kDreams)
        if (row[1] == frame) {
            dream = row[0];
            return true;
        }
    return false;
}

// An unknown code is accepted here and leaves the wanted count and climb limit at their defaults;
// Load() logs it later.
PersRunBuyer::PersRunBuyer(std::uint8_t buyerType)
{
    mType = PERS_BUYER;
    mLevelCode = buyerType;
    mIdleCandidates.reserve(mPath.capacity()); // a cell of its path at most
    mIdleStops.reserve(1);                      // PlanIdleStops chooses one at most
    mWalkSpeed = kWalkFactor;
    mSavedSpeed = mWalkSpeed;
    if (const Kind* kind = FindKind(buyerType)) {
        mWantedCount = kind->wanted;
        mClimbLimit = kind->climbLimit;
    }
}

// The managers are looked up by pointer and tested, so a buyer destroyed after them skips the
// calls. Unregistering keeps the save registry from holding a pointer to a dead buyer.
PersRunBuyer::~PersRunBuyer()
{
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        sprites->DeleteSprite(mDreamNumSprite);
        sprites->DeleteSprite(mDreamCountSprite);
        // Not left in the sprite list until shutdown.
        sprites->DeleteSprite(mFingerSprite);
    }
    mDreamNumSprite = mDreamCountSprite = mFingerSprite = nullptr;
    // The level's registry outlives its characters; one made outside the manager goes earlier.
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
    // The monster is owned by this object alone, unlike the sprites, which go back through their
    // manager. It stays null for kinds other than the professor.
    delete mMonster;
    mMonster = nullptr;
}

const std::string& PersRunBuyer::Playing() const
{
    return PersAnimatedManager::NameOf(mCurrentAnimated);
}

// The sleeper has an "extra" animation too, but the monster, the hidden bubble and the blocked
// hover belong to the professor, hence the test of the code.
bool PersRunBuyer::PlaysExtra() const
{
    return mLevelCode == BUYER_PROFESSOR && Playing() == "extra";
}

bool PersRunBuyer::OnHover(const Ravelin::Vector2& point)
{
    if (PlaysExtra())
        return false;
    return Pers::OnHover(point);
}

// A sleeper clicked in its nap plays "doesnt_awake" and then sleeps on: the nap timer runs down
// during "sleep" alone, so clicking does not shorten it. A click during "walk_idle" starts the run
// at once, and because EndAnimation then no longer finds "walk_idle", the sleeper's nap or the
// professor's extra is skipped. Both speeds are set so that a later restore from mSavedSpeed keeps
// the same pace.
bool PersRunBuyer::OnClick()
{
    const bool clicked = Pers::OnClick();
    if (!clicked)
        return clicked;
    BuyerClickSound();
    const std::string& playing = Playing();
    if (mLevelCode == BUYER_SLEEPER && playing == "sleep") {
        PlayAnimation("doesnt_awake", kKeepDirection);
    } else if (playing == "walk_idle") {
        PlayAnimation("run", kKeepDirection);
        mWalkSpeed = kWalkFactor;
        mSavedSpeed = kWalkFactor;
    }
    return clicked;
}

// The null and empty tests let a second call keep what is already there. The animation set is put
// in the list before PersRun::Load, and "stand" is asked for after it, since PlayAnimation returns
// at once while there is no current animation.
void PersRunBuyer::Load()
{
    {
        Ravelin::AnimatedSpriteReader files;
        if (mDreamNumSprite == nullptr)
            mDreamNumSprite = files.Create("chardream.lua", "DreamNum");
        if (mDreamCountSprite == nullptr)
            mDreamCountSprite = files.Create("chardream.lua", "DreamNum1");
        if (mFingerSprite == nullptr)
            mFingerSprite = files.Create("characterhint.lua", "characterFinger");
    }
    if (const Kind* kind = FindKind(mLevelCode)) {
        if (mAnimatedList.empty()) {
            mAnimatedList.push_back(new PersAnimatedManager(mLevelCode, &mPos, kind->list));
            mCorrection->Load(kind->list, "ObjList");
        }
        if (mLevelCode == BUYER_PROFESSOR && mMonster == nullptr) {
            // The monster gets the address of mMonsterPos; EndAnimation later moves it by writing
            // that field alone.
            mMonster = new PersAnimatedManager(kMonsterSet, &mMonsterPos, "monsterlist.lua");
            mMonster->SetAnimation("eat_monster");
        }
    } else {
        // An unknown kind is logged and loading goes on without a set of its own.
        GameLog("Ошибка типа в PersRunBuyer::Load()");
    }
    PersRun::Load();
    PlayAnimation("stand", kKeepDirection);
}

void PersRunBuyer::Reset()
{
    mBlinkDelay = 1.0f;
    mBlinkPhase = 0;
}

// Clears the climb bookkeeping when switched on and when switched off, so a new visit starts
// uncounted. In mDreamBeforeClimb, -1 means that no bubble is being kept.
void PersRunBuyer::SetActive(bool on)
{
    PersRun::SetActive(on);
    mArrival = 0;
    mReturnCount = 0;
    mReturnCounted = 0;
    mDreamBeforeClimb = -1;
}

// Takes a dream code, not a frame, and stores the frame: 104 is kept as 5. A code outside the
// table leaves the bubble as it was.
void PersRunBuyer::SetFrameIndexDream(std::int32_t value)
{
    std::int32_t frame = 0;
    if (DreamToFrame(value, frame))
        mDreamFrame = frame;
}

// Translates the stored frame back to its code. A frame without a row is returned as it is.
std::int32_t PersRunBuyer::GetFrameIndexDream() const
{
    std::int32_t dream = 0;
    return FrameToDream(mDreamFrame, dream) ? dream : mDreamFrame;
}

// Goods win over anger: an angry buyer that carries something still gets "1".
const char* PersRunBuyer::AnimSuffix(const std::string& name) const
{
    if (mCarriedGoods != 0)
        return "1";
    if (GetFrameIndexDream() == kAngry && name == "run")
        return "2";
    return "";
}

// Watches the animation really started for climbs the buyer refuses. A climb is counted in
// mReturnCount and swaps the bubble for a refusal; the next animation that is no such climb
// restores the bubble and clears the count. If EndAnimation runs while the count and the refusal
// still stand, the buyer gives up. Limit 0 skips all this.
void PersRunBuyer::PlayAnimation(const std::string& name, std::uint8_t direction)
{
    if (mCurrentAnimated == nullptr)
        return;
    PersRun::PlayAnimation(name, direction);
    if (mClimbLimit == 0)
        return;
    // The walker turns "moveup" into its rope or ladder form through this same call, so the
    // animation now playing is what counts, not the name asked for.
    const std::string& playing = Playing();
    // Limits 1 and 2 refuse ropes alone, limit 3 refuses ladders as well.
    const bool climb = IsRopeClimb(playing) || (mClimbLimit > 2 && IsLadderClimb(playing));
    if (climb) {
        // The flag keeps repeated calls during a climb from raising the count again; SetActive
        // clears it.
        if (!mReturnCounted) {
            ++mReturnCount;
            mReturnCounted = 1;
            GameLog("____RETURN +++");
        }
        mAnimSpeed = mWalkSpeed;
        // Saved at the first call alone: a second one would find the refusal bubble and save that
        // instead of the wish.
        if (mDreamBeforeClimb == -1)
            mDreamBeforeClimb = GetFrameIndexDream();
        // Limit 1 gives -3, 2 gives -4 and 3 gives -5, that is frames 35, 36 and 37, which Update
        // blinks.
        SetFrameIndexDream(mClimbLimit == 1 ? -3 : (mClimbLimit == 2 ? -4 : -5));
        return;
    }
    // With goods in hand and nothing kept, this sets -1, so the carrier walks without a bubble.
    // Anger is left alone, or the next animation would wipe it out.
    if ((mDreamBeforeClimb != -1 || mCarriedGoods != 0) && GetFrameIndexDream() != kAngry) {
        SetFrameIndexDream(mDreamBeforeClimb);
        mDreamBeforeClimb = -1;
        mReturnCount = 0;
    }
}

// Order 0 sends the buyer to the last queue place, 1 tells him he is served, 2 that he is refused.
// Orders 1 and 2 just start an animation; EndAnimation finishes them when "drope" or "idle1" has
// ended.
void PersRunBuyer::OnCommand(std::int32_t command)
{
    switch (command) {
    case 0: {
        Entity* shop = LevelEntity(ENTITY_SHOP);
        PersManager* people = People();
        const IJ last = people != nullptr ? people->GetQueuePlace(PersManager::kLastQueuePlace) : IJ(-1, -1);
        // The cell is a queue place, but the target's entity is the shop: EndAnimation handles the
        // queue only while mTarget.entity is the shop.
        GoTo(AccessPoint { last.i, last.j, shop }, 0);
        mCarriedGoods = 0;
        // Must follow GoTo, as it reads the path of the new walk.
        PlanIdleStops();
        break;
    }
    case 1:
        PlayAnimation("drope", kKeepDirection);
        // Without this flag the last step of EndAnimation would not react to the end of "drope".
        mUseEndAnimation = 1;
        break;
    case 2:
        mCarriedGoods = 0;
        SetFrameIndexDream(-1);
        mObjBuyCount = 0;
        mArrival = 1;
        PlayAnimation("idle1", 0);
        BuyerAnglySound();
        break;
    default:
        break;
    }
}

// Picks at most one cell where the buyer will stop. A cell qualifies when the cells before and
// after it share a row, so the first and last never do. In (3,5), (4,5), (5,5), (5,6) the cell
// (4,5) qualifies, while (5,5) does not, its neighbours being in rows 5 and 6.
void PersRunBuyer::PlanIdleStops()
{
    mIdleStops.clear();
    mIdleCandidates.clear();
    if (mPath.size() < 2) {
        GameLog("Path is too small!!");
        return;
    }
    for (std::size_t k = 1; k + 1 < mPath.size(); ++k) {
        const IJ& cell = mPath[unsigned(k)];
        if (mPath[unsigned(k - 1)].j == mPath[unsigned(k + 1)].j) {
            GameLog("value added to queue - %i; %i", cell.i, cell.j);
            mIdleCandidates.push_back(cell);
        }
    }
    if (mIdleCandidates.empty())
        return;
    // The seconds of the day: the headless runner's clock is virtual, so its runs repeat.
    const platform::TimeOfDay now = platform::LocalTime();
    // 01:02:03 seeds with 3723. The seed is set even for kinds that never stop, and two plans made
    // within the same second draw the same number.
    Ravelin::SRand(std::uint32_t(now.hour * 3600 + now.minute * 60 + now.second));
    const Kind* kind = FindKind(mLevelCode);
    // The cast to unsigned keeps the remainder from being negative; a draw of 10 among 4
    // candidates takes index 2.
    if (kind != nullptr && kind->idleStop)
        mIdleStops.push_back(mIdleCandidates[unsigned(std::uint32_t(Ravelin::Rand()) % mIdleCandidates.size())]);
}

Ravelin::Vector2 PersRunBuyer::GetFingerOffset() const
{
    const Kind* kind = FindKind(mLevelCode);
    return kind != nullptr ? kind->finger : Vector2(0, 0);
}

// Joins the prefix and the kind's voice, so "click_" and "old_male" play "click_old_male". A kind
// without a voice is logged under the caller's name; a missing sound is passed over silently.
void PersRunBuyer::PlayVoice(const char* prefix, const char* where)
{
    const Kind* kind = FindKind(mLevelCode);
    if (kind == nullptr || kind->voice == nullptr) {
        GameLog("! Error 'No sound' in PersRunBuyer::%s()", where);
        return;
    }
    // The name is made in a buffer kept between calls (the game's thread only).
    static std::string name;
    name.assign(prefix).append(kind->voice);
    if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
        if (Ravelin::Sound* sound = sounds->Get(name))
            sound->Play(false);
}

void PersRunBuyer::BuyerClickSound() { PlayVoice("click_", "BuyerClickSound"); }

void PersRunBuyer::BuyerAnglySound() { PlayVoice("grumble_", "BuyerAnglySound"); }

void PersRunBuyer::PlayIdle(Ravelin::Real dt)
{
    // Fidgets in the queue alone: the negative places belong to the walk to the counter and to
    // being served, where a turn would replace an animation that EndAnimation waits for.
    if (mQueuePlace < 0 || Playing() != "stand")
        return;
    mIdleTimer += dt;
    if (mIdleTimer > 0.25f) {
        mIdleTimer = 0;
        // The remainder plus one gives turn1, turn2 or turn3.
        PlayAnimation("turn" + std::to_string(Ravelin::Rand() % 3 + 1), kKeepDirection);
    }
}

// Zero in a cell means nobody reserved it, so a buyer with id 0 frees nothing. Ids 1 and 257 show
// the need for the full width: their low bytes are equal.
void PersRunBuyer::ReleaseReservations()
{
    auto* shop = dynamic_cast<EntityShop*>(LevelEntity(ENTITY_SHOP));
    if (shop == nullptr)
        return;
    // The cells keep the whole 16-bit id: comparing a low byte would free another buyer's cells.
    for (StoreCell& cell : shop->mCells.mCells)
        if (mBuyerId != 0 && cell.mBuyer == std::uint16_t(mBuyerId))
            cell.mBuyer = 0;
}

// False means that no walk was asked for. True means it was, not that GoTo found a way.
bool PersRunBuyer::GoToArrow(std::uint8_t type)
{
    Entity* arrow = LevelEntity(EntityType(type));
    AccessPoint point;
    if (arrow == nullptr || !arrow->GetAccessPoint(&point, 1))
        return false;
    // EndPathAnimation knows the exit by this entity's type; without it the buyer would stop at
    // the arrow and stay on the field.
    point.entity = arrow;
    GoTo(point, 0);
    return true;
}

// Selection, hover and press are dropped because OnHover refuses the buyer from now on, and old
// marks would otherwise linger.
void PersRunBuyer::StartProfessorExtra()
{
    PlayAnimation("extra", kKeepDirection);
    if (Level* level = CurrentLevel())
        level->SetSelected(nullptr);
    ResetHover();
    ResetPressed();
    if (mMonster != nullptr) {
        mMonster->mCurrent = nullptr;
        mMonster->SetAnimation("eat_monster");
    }
    if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
        if (Ravelin::Sound* sound = sounds->Get("professor_extra"))
            sound->Play(false);
    // Read before the next line hides the bubble; the end of "extra" gives it back.
    mSavedDream = GetFrameIndexDream();
    SetFrameIndexDream(-1);
    mWalkSpeed = mSavedSpeed;
}

// Works through the numbered steps in order, and the order matters: a later step sees the
// animation, bubble and target an earlier one has set. Steps 1 and 4 often return early, so the
// queue is not touched during a stop or a nap. The result is true on every path.
bool PersRunBuyer::EndAnimation()
{
    PersManager* people = People();
    auto* shop = dynamic_cast<EntityShop*>(LevelEntity(ENTITY_SHOP));
    IJ cell;
    GetIJ(cell.i, cell.j);

    // 1. The stop on the way.
    if (!mHoldPath && std::find(mIdleStops.begin(), mIdleStops.end(), cell) != mIdleStops.end()) {
        PlayAnimation("walk_idle", kKeepDirection);
        if (!mPath.empty())
            mPath.erase(mPath.begin());
        // Emptying the list makes the stop happen once per plan.
        mIdleStops.clear();
        mSavedSpeed = mWalkSpeed;
        // Stays set through the stop and what follows it, until a call gets as far as step 5.
        mHoldPath = 1;
        if (mLevelCode == BUYER_PRINCESS) {
            mSavedDream = GetFrameIndexDream();
            SetFrameIndexDream(kPrincessIdle);
        } else if (mLevelCode == BUYER_PROFESSOR) {
            // Puts the monster 32 pixels to the right of the cell's position.
            mMonsterPos = Plus(CellPixel(cell.i, cell.j), Vector2(32, 0));
        } else if (mLevelCode == BUYER_MUSICIAN) {
            if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
                if (Ravelin::Sound* sound = sounds->Get("musician_extra"))
                    sound->Play(false);
        }
        return true;
    }

    // 2. Giving up after a refused rope or ladder.
    const std::int32_t dream = GetFrameIndexDream();
    // Needs a counted climb and a negative bubble other than anger. With limit 1 that is count 1
    // and bubble -3; the block ends by setting -6, so the next call does not enter it again.
    if (mReturnCount != 0 && dream < 0 && dream != kAngry) {
        mReturnCount = 1;
        if (people != nullptr) {
            // The counter, the queue place and the reserved goods are given back before the buyer
            // leaves, so that the others do not wait for him.
            people->mCounterBusy = 0;
            SetPlaceTaken(*people, mQueuePlace, 0);
        }
        ReleaseReservations();
        // Without an access point the arrow leaves the buyer where it is.
        GoToArrow(ENTITY_BUYERS_ARROW_1);
        BuyerAnglySound();
        SetFrameIndexDream(kAngry);
        mObjBuyCount = 0;
    }

    // 3. The princess's bubble back.
    if (mLevelCode == BUYER_PRINCESS && GetFrameIndexDream() == kPrincessIdle)
        SetFrameIndexDream(mSavedDream);

    // 4. By the animation that ended.
    const std::string& ended = Playing();
    if (ended == "walk_idle") {
        if (mLevelCode == BUYER_SLEEPER) {
            // The sleeper's chain runs "walk_idle", "extra", "sleep", "awake", "run"; a link that
            // does not start the next one would leave him lying there.
            PlayAnimation("extra", kKeepDirection);
            return true;
        }
        if (mLevelCode == BUYER_PROFESSOR) {
            StartProfessorExtra();
            return true;
        }
        // Other kinds take back their speed and go on to step 5 without returning.
        mWalkSpeed = mSavedSpeed;
        mAnimSpeed = mSavedSpeed;
    } else if (ended == "sleep") {
        mWalkSpeed = kWalkFactor;
        return true;
    } else if (ended == "awake") {
        mWalkSpeed = mSavedSpeed;
        PlayAnimation("run", kKeepDirection);
        return true;
    } else if (ended == "extra") {
        if (mLevelCode == BUYER_SLEEPER) {
            PlayAnimation("sleep", kKeepDirection);
            // Update counts these five seconds down and then plays "awake".
            mSleepTimer = 5.0f;
        } else if (mLevelCode == BUYER_PROFESSOR) {
            PlayAnimation("run", kKeepDirection);
            SetFrameIndexDream(mSavedDream);
        } else {
            mWalkSpeed = mSavedSpeed;
        }
        return true;
    } else if (ended == "doesnt_awake") {
        mWalkSpeed = kWalkFactor;
        PlayAnimation("sleep", kKeepDirection);
        return true;
    }

    // 5. The queue and the counter.
    mHoldPath = 0;
    // mQueuePlace drives this step: above 0 the buyer waits in line, 0 is the head, -1 is the walk
    // to the counter and -2 is being served.
    if (mCarriedGoods == 0 && shop != nullptr && mTarget.entity == shop && people != nullptr) {
        AccessPoint counter;
        const bool hasCounter = shop->GetAccessPoint(&counter, 0);
        if (mQueuePlace == -1) {
            PlayAnimation("stand", kKeepDirection);
            // Being on the counter's cell is not enough: while the shop is busy the buyer stands,
            // and asks again when the next animation ends.
            if (hasCounter && cell.i == counter.i && cell.j == counter.j && !shop->mBusy) {
                mReturnCount = 0;
                mArrival = 0;
                GameLog("GOOOOOO TOBB %i,%i", cell.i, cell.j);
                shop->GoTobb(this, std::uint8_t(mBuyerId & 0xFF));
                // None of the branches here matches -2, so "drope" or "idle1" survives until steps
                // 6 and 7 look for it.
                mQueuePlace = -2;
                return true;
            }
        } else if (mQueuePlace == 0) {
            if (!shop->mBusy && hasCounter && people->mCounterBusy == 0) {
                // Claimed before the walk begins. Otherwise the next buyer to reach the head could
                // set off while this one is still on his way and the shop not yet busy.
                people->mCounterBusy = 1;
                GameLog("shop->GetCommand %i,%i", counter.i, counter.j);
                GoTo(AccessPoint { counter.i, counter.j, shop }, 0);
                mArrival = 1;
                mCarriedGoods = 0;
                // Freed on setting off, so the buyer at place 1 can move up.
                SetPlaceTaken(*people, 0, 0);
                mQueuePlace = -1;
            } else {
                PlayAnimation("stand", kKeepDirection);
            }
        } else if (mQueuePlace > 0) {
            if (PlaceCell(*people, mQueuePlace) == cell) {
                const std::int32_t ahead = mQueuePlace - 1;
                if (ValidPlace(*people, ahead) && PlaceTaken(*people, ahead)) {
                    PlayAnimation("stand", kKeepDirection);
                } else {
                    const IJ to = PlaceCell(*people, ahead);
                    mTarget = AccessPoint { to.i, to.j, shop };
                    // The flags change only once the walk is accepted; a buyer with no way forward
                    // keeps his old place. Moving from 2 to 1 frees place 2, takes place 1 and
                    // leaves mQueuePlace at 1.
                    if (GoTo(mTarget, 0)) {
                        SetPlaceTaken(*people, mQueuePlace, 0);
                        SetPlaceTaken(*people, ahead, 1);
                        --mQueuePlace;
                    } else {
                        PlayAnimation("stand", kKeepDirection);
                    }
                }
            }
        }
    }

    // 6. Refused: out through the exit.
    const std::string& now = Playing();
    // "idle1" comes from order 2. The name is read afresh because the steps above may have started
    // another animation.
    if (now == "idle1") {
        if (people != nullptr)
            people->mCounterBusy = 0;
        GoToArrow(ENTITY_BUYERS_ARROW_2);
        SetFrameIndexDream(kAngry);
    }

    // 7. Served: out with the goods.
    if (mTarget.entity == nullptr) {
        PlayAnimation("stand", kKeepDirection);
        return true;
    }
    // Set by order 1. The flag is cleared at the end, so the way out is chosen once.
    if (mUseEndAnimation) {
        mWalkSpeed = kWalkFactor;
        if (Playing() == "drope") {
            if (people != nullptr)
                people->mCounterBusy = 0;
            GoToArrow(ENTITY_BUYERS_ARROW_2);
            SetFrameIndexDream(-1);
            mAnimSpeed = mWalkSpeed;
            mObjBuyCount = 0;
        }
        PlayAnimation("stand", kKeepDirection);
        mUseEndAnimation = 0;
    }
    return true;
}

void PersRunBuyer::EndPathAnimation(std::int32_t, std::int32_t)
{
    Entity* target = mTarget.entity;
    if (target != nullptr && (target->mType == ENTITY_BUYERS_ARROW_1 || target->mType == ENTITY_BUYERS_ARROW_2)) {
        if (PersManager* people = People())
            people->mBuyersOnField = std::max(0, people->mBuyersOnField - 1);
        // Reaching an exit arrow ends the visit; the count of buyers on the field has just been
        // lowered, never below zero.
        SetActive(false);
        PlayAnimation("stand", kKeepDirection);
        return;
    }
    if (target != nullptr && target->mType == ENTITY_SHOP) {
        // "idle1" must not be replaced by "stand", or step 6 of EndAnimation would miss the
        // refusal.
        if (Playing() != "idle1")
            PlayAnimation("stand", mQueuePlace == -2 ? 0 : kKeepDirection);
        return;
    }
    PlayAnimation("stand", kKeepDirection);
}

// The flag is kept in two places, the set and its running state, and both must agree. The reader's
// Load calls this after the monster's record so that the monster fits the loaded direction.
void PersRunBuyer::MirrorMonster()
{
    if (mMonster == nullptr)
        return;
    mMonster->mMirrored = mDirection == 1 ? 1 : 0;
    if (mMonster->mState != nullptr)
        mMonster->mState->mMirrored = mMonster->mMirrored;
}

void PersRunBuyer::UpdateMonster(Ravelin::Real dt)
{
    if (mMonster == nullptr || mMonster->mCurrent == nullptr)
        return;
    MirrorMonster();
    // Advanced in place (its root motion is not committed) and started again at its last key.
    const std::uint16_t reached = PersAnimationManager::AdvanceAnimation(mMonster->mCurrent, mMonster->mState,
        mMonster->mOwner, mMonster->mSkeleton, dt * mAnimSpeed);
    // With 10 key frames, reaching index 9 rewinds to the start. The test for an empty list comes
    // first, as 1 >= 0 would otherwise always hold.
    if (!mMonster->mCurrent->mKeyFrames.empty() && reached + 1u >= mMonster->mCurrent->mKeyFrames.size())
        mMonster->mState->mTime = 0;
}

bool PersRunBuyer::Update(Ravelin::Real dt)
{
    // 1. The sleeper's nap.
    if (mLevelCode == BUYER_SLEEPER && Playing() == "sleep") {
        mSleepTimer -= dt;
        if (mSleepTimer <= 0) {
            PlayAnimation("awake", kKeepDirection);
            mSleepTimer = -5.0f;
        }
    }
    // 2. The refusal bubble blinks after a second.
    if (mDreamFrame == 35 || mDreamFrame == 36 || mDreamFrame == 37) {
        // The refusal stays steady for one second before it blinks.
        mBlinkDelay = std::max(0.0f, mBlinkDelay - dt);
        if (mBlinkDelay <= 0) {
            // The phase grows by 4 a second and the absolute sine repeats every pi, so one fade in
            // and out takes about 0.79 seconds.
            mBlinkPhase += 4 * dt;
            if (mDreamSprite != nullptr)
                mDreamSprite->SetColour(1, 1, 1, std::fabs(std::sin(mBlinkPhase)));
        }
    } else {
        // Full colour is restored too, or a bubble changed in mid-blink would stay half
        // transparent.
        mBlinkPhase = 0;
        mBlinkDelay = 1.0f;
        if (mDreamSprite != nullptr)
            mDreamSprite->SetColour(1, 1, 1, 1);
    }
    // 3. The finger taps while the buyer stops.
    if (Playing() == "walk_idle") {
        mFingerFrame += 8 * dt;
        const std::size_t frames = mFingerSprite != nullptr ? mFingerSprite->GetFrameCount() : 0;
        // The count becomes a real number before 1 is taken off, so a missing sprite gives -1 and
        // holds the frame at 0 instead of wrapping round to a huge value.
        if (mFingerFrame >= Ravelin::Real(frames) - 1)
            mFingerFrame = 0;
    }
    // 4. The professor's monster.
    if (PlaysExtra()) {
        UpdateMonster(dt);
        const PersAnimation* state = mCurrentAnimated->mState;
        // Greater than, not equal, since one long tick can step past the frame. The flag is saved,
        // so a loaded game does not repeat the effect.
        if (!mProfessorEffectDone && state != nullptr && state->mFrameIndex > kProfessorEffectFrame) {
            // Once per buyer, also when the effect is missing.
            mProfessorEffectDone = 1;
            const Vector2 at = Plus(mPos, mDirection == 1 ? Vector2(15, 30) : Vector2(-25, 30));
            if (GameParticleManager* particles = _GetGameParticleManager())
                particles->AddParticleToDQ(NP_PROFESSOR, at);
        }
    }
    // 5.
    PlayIdle(dt);
    return PersRun::Update(dt);
}

void PersRunBuyer::DrawDream()
{
    Pers::DrawDream();
    if (mDreamHidden || PlaysExtra())
        return;
    // The two counts belong to wishes for goods, whose codes are positive; refusals, anger and an
    // empty bubble go without them.
    if (GetFrameIndexDream() >= 1 && mDreamFrame > -1) {
        const Vector2 at = Plus(mDreamPos, Vector2(49, 36));
        if (mDreamNumSprite != nullptr)
            mDreamNumSprite->DrawFrameAt(at, std::uint16_t(mObjBuyCount));
        if (mDreamCountSprite != nullptr)
            mDreamCountSprite->DrawFrameAt(at, std::uint16_t(mWantedCount));
    }
    if (mFingerSprite != nullptr && Playing() == "walk_idle") {
        IJ cell;
        GetIJ(cell.i, cell.j);
        mFingerSprite->DrawFrameAt(Plus(CellPixel(cell.i, cell.j), GetFingerOffset()),
            std::uint16_t(Ravelin::TruncToInt(mFingerFrame)));
    }
}

void PersRunBuyer::Draw()
{
    // The correction changes the bone, so it has to come before Pers::Draw. The bone index is
    // checked against both ends because it is signed.
    if (mCarriedGoods != 0 && !PlaysExtra() && mCurrentAnimated != nullptr && mCurrentAnimated->mSkeleton != nullptr
        && mObjRightBone >= 0 && std::size_t(mObjRightBone) < mCurrentAnimated->mSkeleton->GetBoneCount()) {
        Ravelin::Bone* bone = mCurrentAnimated->mSkeleton->GetBone(std::uint16_t(mObjRightBone));
        // While "drope" plays only the scale follows the table: the catch keeps the thrown pose.
        if (bone != nullptr && bone->mVisible)
            ApplyCorrection(bone, std::uint32_t(GoodsCodeToIndex(mCarriedGoods) + 1), mDirection, Playing() == "drope");
    }
    Pers::Draw();
    // Drawn after the buyer, so the monster appears over him.
    if (PlaysExtra() && mMonster != nullptr)
        mMonster->Draw();
}

// The order and widths here are the format: the reader's Load must take the same fields in the
// same order. Without a current animation nothing is written, and Load then reads nothing.
void PersRunBuyer::Save(SaveWriter& file)
{
    if (mCurrentAnimated == nullptr)
        return;
    PersRun::Save(file);
    if (mLevelCode == BUYER_PROFESSOR && mMonster != nullptr)
        mMonster->Save(file);
    file.WriteI32(std::int32_t(mIdleStops.size()));
    for (const IJ& cell : mIdleStops) {
        file.WriteI32(cell.i);
        file.WriteI32(cell.j);
    }
    file.WriteI32(mBuyerId);
    file.WriteI32(mSavedDream);
    file.WriteI32(mQueuePlace);
    file.WriteF32(mSavedSpeed);
    file.WriteF32(mFingerFrame);
    file.WriteI32(mWantedCount);
    file.WriteU8(mClimbLimit);
    file.WriteU16(mReturnCount);
    file.WriteU8(mReturnCounted);
    file.WriteI32(mDreamBeforeClimb);
    file.WriteU8(mProfessorEffectDone);
    file.WriteF32(mSleepTimer);
}

// Reads the whole buyer part into locals, checks it and only then stores it, so a damaged record
// does not leave these fields half changed. The base part, the monster and the emptied stop list
// are already altered by then.
void PersRunBuyer::Load(SaveReader& file)
{
    if (mCurrentAnimated == nullptr)
        return;
    PersRun::Load(file);
    if (file.Failed())
        return;
    if (mLevelCode == BUYER_PROFESSOR && mMonster != nullptr) {
        mMonster->Load(file);
        if (file.Failed())
            return;
        MirrorMonster();
    }
    mIdleStops.clear();
    // Eight bytes is the size of one stop, two 32-bit numbers.
    const std::uint32_t n = file.ReadCount(8);
    Ravelin::SafeVector<IJ> stops { "PersRunBuyer::stops" };
    for (std::uint32_t k = 0; k < n && !file.Failed(); ++k) {
        IJ cell;
        cell.i = file.ReadI32();
        cell.j = file.ReadI32();
        if (!file.Failed() && !GameField::InField(cell.i, cell.j)) {
            GameLog("Buyer record damaged: stop %i,%i", cell.i, cell.j);
            // The loop's condition sees the failure and ends; the cell still pushed below stays in
            // the local list.
            file.Fail();
        }
        stops.push_back(cell);
    }
    const std::int32_t id = file.ReadI32();
    const std::int32_t savedDream = file.ReadI32();
    const std::int32_t queuePlace = file.ReadI32();
    const float savedSpeed = file.ReadF32();
    const float fingerFrame = file.ReadF32();
    const std::int32_t wanted = file.ReadI32();
    const std::uint8_t climbLimit = file.ReadU8();
    const std::uint16_t returnCount = file.ReadU16();
    const std::uint8_t returnCounted = file.ReadU8();
    const std::int32_t dreamBeforeClimb = file.ReadI32();
    const std::uint8_t effectDone = file.ReadU8();
    const float sleepTimer = file.ReadF32();
    if (file.Failed())
        return;
    const PersManager* people = People();
    const std::int32_t places = people != nullptr ? QueueSize(*people) : 0;
    // The id is compared, not loaded, so the buyer must have his id before this call. With no
    // manager there are 0 places, which leaves just -2 and -1 as valid values.
    if (queuePlace < -2 || queuePlace > places - 1 || wanted < 1 || wanted > 4 || climbLimit > 3 || id != mBuyerId
        || !std::isfinite(savedSpeed) || !std::isfinite(fingerFrame) || !std::isfinite(sleepTimer)) {
        GameLog("Buyer record damaged: id %i (%i), place %i of %i, wanted %i, climb %u", id, mBuyerId, queuePlace,
            places, wanted, unsigned(climbLimit));
        file.Fail();
        return;
    }
    // Dreams are codes of the dream table (a saved dream 0 until one is kept); idle stops are
    // cells of the buyer's way, which it can stand on.
    std::int32_t ignored = 0;
    // Without a field to ask, the stops count as acceptable; they have at least passed the bounds
    // check above.
    Level* level = CurrentLevel();
    const auto* field = level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
    const bool stopsOk = field == nullptr
        || std::all_of(stops.begin(), stops.end(), [&](const IJ& cell) { return field->IsPassable(cell.i, cell.j); });
    using savecheck::InRange;
    // The first failed check ends the chain and returns before anything is stored. The -1 for "no
    // bubble kept" passes because it has a row in the dream table.
    if (!file.Check(FrameToDream(mDreamFrame, ignored), "Buyer.dream frame")
        || !file.Check(savedDream == 0 || DreamToFrame(savedDream, ignored), "Buyer.saved dream")
        || !file.Check(DreamToFrame(dreamBeforeClimb, ignored), "Buyer.dream before the climb")
        || !file.Check(stopsOk, "Buyer.idle stop")
        || !file.Check(returnCounted <= 1 && effectDone <= 1, "Buyer.flags")
        || !file.Check(InRange(savedSpeed, 0, savecheck::kMaxSpeed), "Buyer.saved speed")
        || !file.Check(InRange(fingerFrame, 0, savecheck::kMaxSpeed), "Buyer.finger frame")
        || !file.Check(InRange(sleepTimer, -savecheck::kMaxSeconds, savecheck::kMaxSeconds), "Buyer.sleep timer"))
        return;
    // From here on nothing can fail, so the fields change together.
    for (const IJ& cell : stops)
        mIdleStops.push_back(cell);
    mSavedDream = savedDream;
    mQueuePlace = queuePlace;
    mSavedSpeed = savedSpeed;
    mFingerFrame = fingerFrame;
    mWantedCount = wanted;
    mClimbLimit = climbLimit;
    mReturnCount = returnCount;
    mReturnCounted = returnCounted;
    mDreamBeforeClimb = dreamBeforeClimb;
    mProfessorEffectDone = effectDone;
    mSleepTimer = sleepTimer;
}
