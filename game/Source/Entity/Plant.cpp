/*
 * Grows, harvests, draws and saves one plant whose behaviour depends on the crop code in mType.
 * SetType resets it, Update runs down the seed delay and then moves the growth positions towards
 * the ends from GrowthEnds, and Harvest takes units one at a time until the plant is cleared with
 * SetType(0). The draw methods turn the same positions into frames through gFrameSequences. The
 * stage is kept in mState, whose values mean something else for wheat than for tomato and
 * sunflower. Load() must run first, since it creates the sprites and the growth slots.
 */
#include "Entity/Plant.h"

#include "Game/GameLog.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Util/FrameSequences.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Ravelin::Real;

// Load() adds the sprites in this order and the draw methods index mSprites with the sprite
// constants, so list and constants must stay in step.
const char* const Plant::kSpriteNames[Plant::kSpriteCount] = {
    "CarrotCenter",
    "CarrotRight",
    "CarrotLeft",
    "Tomato",
    "PotatoesCenter",
    "PotatoesRight",
    "PotatoesLeft",
    "PotatoesD",
    "SunflowerM",
    "SunflowerF1",
    "SunflowerF3",
    "SunflowerF2",
    "WheatCenter",
    "WheatRight",
    "WheatLeft",
};

namespace {

constexpr Real kTwoPi = 2 * std::numbers::pi_v<Real>;

// Rows of the growth end tables.
enum EndRow { kEndsCarrot = 0, kEndsTomato = 1, kEndsPotatoes = 2, kEndsSunflower = 3, kEndsWheat = 4 };

// How Update uses a row: carrot 0 to 2 are the units; tomato 0 to 2 go by unit count and 3 ends
// the closing stage; potatoes 0 to 2 are the tops and 3 the tubers; sunflower 0 is the stem, 1 to
// 3 the heads and 4 the closing stage; wheat 0 to 2 are the units growing and 3 to 5 their cuts.
Real End(int row, int index)
{
    return GrowthEnds(row)[static_cast<unsigned>(index)];
}

// p moves on by v and stops at e; true only in the step that had to stop it.
bool Advance(Real& p, Real e, Real v)
{
    // Landing exactly on e does not count yet: p 9, e 10 and v 1 give false, and the next step is
    // set back from 11 to 10 and gives true. At the end, further positive steps return true again,
    // which lets the sunflower see all its parts finished in one step.
    p += v;
    if (p > e) {
        p = e;
        return true;
    }
    return false;
}

// The entry of a frame sequence at a truncated position, kept inside the sequence; -1 for an
// empty sequence.
int SequenceValue(int sequence, Real position)
{
    const Ravelin::Array<std::uint8_t>& bytes = gFrameSequences[sequence].bytes;
    if (bytes.mUsed == 0)
        return -1;
    const int index = std::clamp(Ravelin::TruncToInt(position), 0, bytes.mUsed - 1);
    return bytes[static_cast<unsigned>(index)];
}

// The frame drawn for a sequence position: the entry counts from 1.
int SequenceFrame(int sequence, Real position)
{
    const int value = SequenceValue(sequence, position);
    return value < 0 ? -1 : value - 1;
}

// Ripe pictures go by the units taken: index 3 - units, 0 with more than three left.
int RipeFrame(int sequence, std::uint8_t units)
{
    return SequenceFrame(sequence, units > 3 ? Real(0) : Real(3 - units));
}

// Accepts a null sprite and a missing manager, so the destructor also works for a plant that was
// never loaded.
void DeleteSprite(Ravelin::AnimatedSprite* sprite)
{
    if (sprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(sprite);
}

// The plant's own fields in record order, for writing and reading alike.
struct PlantFields {
    std::uint8_t sownType = 0;
    std::uint8_t units = 0;
    Ravelin::Array<Real> growth;
    Ravelin::Array<Real> growthB;
    Real seedDelay = 0;
    Real swayPhase = 0;
    Real wobble = 0;
    std::uint8_t state = 0;

    // One visitor fixes the layout for both directions: with three slots per array the record
    // takes 2 + 12 + 12 + 12 + 1 = 39 bytes. The array lengths are not written, so a reader must
    // size both arrays beforehand.
    template <class Io>
    void Visit(Io&& io)
    {
        io.U8(sownType);
        io.U8(units);
        for (int i = 0; i < growth.mUsed; ++i)
            io.F32(growth.data[i]);
        for (int i = 0; i < growthB.mUsed; ++i)
            io.F32(growthB.data[i]);
        io.F32(seedDelay);
        io.F32(swayPhase);
        io.F32(wobble);
        io.U8(state);
    }

    bool Valid() const
    {
        auto finite = [](Real v) { return std::isfinite(v); };
        // More than 3 units would not fit the three slots. A NaN position would never compare
        // greater than its end, so the plant could not finish growing.
        return units <= 3 && state <= 4 && std::all_of(growth.data, growth.data + growth.mUsed, finite)
            && std::all_of(growthB.data, growthB.data + growthB.mUsed, finite) && finite(seedDelay)
            && finite(swayPhase) && finite(wobble);
    }
};

struct WriteFields {
    SaveWriter& file;
    void U8(std::uint8_t v) { file.WriteU8(v); }
    void F32(Real v) { file.WriteF32(v); }
};

// Takes references where WriteFields takes values, which is what lets the same Visit fill the
// fields.
struct ReadFields {
    SaveReader& file;
    void U8(std::uint8_t& v) { v = file.ReadU8(); }
    void F32(Real& v) { v = file.ReadF32(); }
};

} // namespace

Plant::~Plant()
{
    for (int i = 0; i < mSprites.mUsed; ++i)
        DeleteSprite(mSprites.data[i]);
    DeleteSprite(mSeedSprite);
    mSeedSprite = nullptr;
    mSprites.Clear();
    mGrowth.Clear();
    mGrowthB.Clear();
}

void Plant::Load()
{
    Ravelin::AnimatedSpriteReader sprites;
    for (const char* name : kSpriteNames)
        mSprites.Add(sprites.Create("Plants.lua", name));
    mSeedSprite = sprites.Create("Seeds.lua", "Seeds");
    // One slot per unit in each array. A second call would append three more and so lengthen the
    // saved record.
    for (int i = 0; i < 3; ++i) {
        mGrowth.Add(0);
        mGrowthB.Add(0);
    }
}

// Units are reset to 0 here, so whoever sows must set them after this call; until then Update
// holds the seed delay at its full value. The sown type is cleared only for crop 0.
void Plant::SetType(std::uint8_t crop)
{
    mSeedDelay = kSeedDelay;
    mType = crop;
    mWobble = 0;
    mUnits = 0;
    mState = 0;
    GameLog("Plant::SetType %i", int(crop));
    if (crop == 0)
        mSownType = 0;
    auto set = [](Ravelin::Array<Real>& a, Real v0, Real v1, Real v2) {
        a[0] = v0;
        a[1] = v1;
        a[2] = v2;
    };
    // Negative starts stagger the units, as a position below 0 is not drawn: the second carrot
    // starts 2 positions after the first, the second potato 42. The tubers wait at -1 until Update
    // starts them.
    switch (crop) {
    case kCarrot:
        set(mGrowth, 0, -2, -4);
        break;
    case kTomato:
        mGrowth[0] = 0;
        break;
    case kPotatoes:
        set(mGrowth, 0, -42, -84);
        set(mGrowthB, -1, -1, -1);
        break;
    case kSunflower:
        mGrowth[0] = 0;
        set(mGrowthB, -1, -1, -1);
        break;
    default:
        // State 4 means growing, while 1 to 3 name the wheat unit being cut. Crop 0 also lands
        // here, without effect because Update and Draw skip type 0.
        mState = 4;
        set(mGrowth, 0, -42, -84);
        break;
    }
}

int Plant::UnitCount() const
{
    // Capped because the result bounds loops over arrays of three slots.
    return std::min<int>(mUnits, 3);
}

// Exact comparison of reals works because Update assigns the end value itself when a position
// passes it. With no units the loops do not run and the answer is true, so Harvest makes its own
// test for 0.
bool Plant::IsRipe() const
{
    const int n = UnitCount();
    switch (mType) {
    case 0:
        return false;
    case kCarrot:
        for (int i = 0; i < n; ++i)
            if (mGrowth[i] != End(kEndsCarrot, i))
                return false;
        return true;
    // Only the tubers count; the position of the tops is not asked.
    case kPotatoes:
        for (int i = 0; i < n; ++i)
            if (mGrowthB[i] != End(kEndsPotatoes, 3))
                return false;
        return true;
    case kTomato:
    case kSunflower:
        return mState == 1;
    default:
        for (int i = 0; i < n; ++i)
            if (mGrowth[i] != End(kEndsWheat, i))
                return false;
        return true;
    }
}

void Plant::Harvest()
{
    // With nothing left there is nothing to take (and no unit to index).
    if (mUnits == 0)
        return;
    switch (mType) {
    case kCarrot:
    case kPotatoes:
        --mUnits;
        if (mUnits == 0)
            SetType(0);
        break;
    case kTomato:
    case kSunflower:
        // The shake fades by 0.3 a second in Update, so it lasts about 0.67 seconds.
        mWobble = 0.2f;
        --mUnits;
        if (mUnits == 0) {
            // State 2 plays the closing sequence from position 0; Update clears the plant when it
            // ends.
            mState = 2;
            mGrowth[0] = 0;
        }
        break;
    default:
        // The unit taken is the last one; it plays its cut while the others stay ripe.
        mState = mUnits;
        if (mUnits <= 3)
            mGrowth[mUnits - 1u] = 0;
        --mUnits;
        break;
    }
}

bool Plant::Update(Real eltime)
{
    mSwayPhase += eltime;
    // One subtraction keeps the phase continuous in normal steps; a step so long that it is still
    // too large starts again at 0.
    if (mSwayPhase > kTwoPi) {
        mSwayPhase -= kTwoPi;
        if (mSwayPhase > kTwoPi)
            mSwayPhase = 0;
    }
    if (mType == 0)
        return true;
    if (mUnits > 0)
        mSeedDelay = std::max<Real>(mSeedDelay - 1.5f * eltime, 0);
    // The max above yields exactly 0, so this test is reliable and growth starts in the very step
    // that ends the delay.
    if (mSeedDelay != 0)
        return true;

    const Real v = kGrowthSpeed * eltime;
    const int n = UnitCount();
    switch (mType) {
    case kCarrot:
        for (int i = 0; i < n; ++i)
            Advance(mGrowth[i], End(kEndsCarrot, i), v);
        break;
    case kTomato:
        mWobble = std::max<Real>(mWobble - 0.3f * eltime, 0);
        if (mState == 0) {
            // The end depends on how many units were sown, and the test of n keeps the index from
            // becoming -1.
            if (n > 0 && Advance(mGrowth[0], End(kEndsTomato, n - 1), v))
                mState = 1;
        } else if (mState == 2) {
            if (Advance(mGrowth[0], End(kEndsTomato, 3), v))
                SetType(0);
        }
        break;
    case kPotatoes:
        for (int i = 0; i < n; ++i) {
            mGrowth[i] += v;
            // Tested before the top is held at its end below, so the tuber sees the unclamped
            // position; even a top ending at 40 would let it start.
            if (mGrowth[i] > 40)
                Advance(mGrowthB[i], End(kEndsPotatoes, 3), v);
            mGrowth[i] = std::min(mGrowth[i], End(kEndsPotatoes, i));
        }
        break;
    case kSunflower:
        mWobble = std::max<Real>(mWobble - 0.3f * eltime, 0);
        if (mState == 0) {
            bool all = Advance(mGrowth[0], End(kEndsSunflower, 0), v);
            for (int i = 0; i < n; ++i)
                all = Advance(mGrowthB[i], End(kEndsSunflower, i + 1), v) && all;
            if (all)
                mState = 1;
        } else if (mState == 2) {
            if (Advance(mGrowth[0], End(kEndsSunflower, 4), v))
                SetType(0);
        }
        break;
    default:
        if (mState == 4) {
            for (int i = 0; i < n; ++i)
                Advance(mGrowth[i], End(kEndsWheat, i), v);
        } else if (mState != mUnits && mState >= 1 && mState <= 3) {
            const int cut = mState - 1;
            // Only the cut of the first unit, state 1, clears the plant. After the others the
            // state stays, so the last cut picture remains until the next harvest.
            if (Advance(mGrowth[cut], End(kEndsWheat, 3 + cut), v) && mState == 1)
                SetType(0);
        }
        break;
    }
    return true;
}

Real Plant::SwayAngle() const
{
    // The factor 50 is a whole number, so taking 2 pi off the phase in Update leaves the sine
    // unchanged and the plant does not jump.
    return mWobble * std::sin(50 * mSwayPhase);
}

void Plant::DrawUnit(int sprite, int frame, Real dx, Real dy)
{
    // A negative frame comes from an empty sequence and must be stopped before the cast to an
    // unsigned value.
    if (frame < 0 || sprite >= mSprites.mUsed || mSprites.data[sprite] == nullptr)
        return;
    mSprites.data[sprite]->DrawFrame(
        static_cast<std::uint16_t>(frame), Ravelin::TruncToInt(mX + dx), Ravelin::TruncToInt(mY + dy));
}

void Plant::Draw()
{
    // Crop and seeds exclude each other, as DrawSeeds needs a delay above 0. The count test lets
    // the crop methods index mSprites directly, leaving only null entries to check.
    if (mSeedDelay != 0 || mType == 0 || mSprites.mUsed < kSpriteCount)
        return;
    switch (mType) {
    case kCarrot:
        DrawCarrots();
        break;
    case kTomato:
        DrawTomato();
        break;
    case kPotatoes:
        DrawPotatoes();
        break;
    case kSunflower:
        DrawSunflower();
        break;
    default:
        DrawWheat();
        break;
    }
}

void Plant::DrawCarrots()
{
    struct Place {
        int sprite, sequence;
        Real dx, dy;
    };
    static constexpr Place kPlaces[3] = {
        { CarrotCenter, 1, 10, -33 }, { CarrotRight, 3, 30, -28 }, { CarrotLeft, 2, 7, -23 }
    };
    for (int i = 0; i < UnitCount(); ++i) {
        if (mGrowth[i] < 0)
            continue;
        const Place& p = kPlaces[i];
        DrawUnit(p.sprite, SequenceFrame(p.sequence, mGrowth[i]), p.dx, p.dy);
    }
}

void Plant::DrawPotatoes()
{
    struct Place {
        int sprite, sequence;
        Real dx, dy, tuberDx, tuberDy;
    };
    static constexpr Place kPlaces[3] = {
        { PotatoesCenter, 9, 10, -55, 10, -11 },
        { PotatoesRight, 10, 21, -44, 21, -11 },
        { PotatoesLeft, 11, 3, -42, 3, -10 },
    };
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        if (mGrowth[i] < 0)
            continue;
        const Place& p = kPlaces[i];
        DrawUnit(p.sprite, SequenceFrame(p.sequence, mGrowth[i]), p.dx, p.dy);
    }
    // The tubers come after the tops; their sequence holds frame numbers from 0.
    for (int i = 0; i < n; ++i) {
        if (mGrowthB[i] < 0)
            continue;
        const Place& p = kPlaces[i];
        DrawUnit(PotatoesD, SequenceValue(12, mGrowthB[i]), p.tuberDx, p.tuberDy);
    }
}

void Plant::DrawWheat()
{
    struct Place {
        int sprite, growing, cut;
        Real dx, dy;
    };
    static constexpr Place kPlaces[3] = {
        { WheatCenter, 19, 22, 3, -73 }, { WheatRight, 20, 23, 18, -49 }, { WheatLeft, 21, 24, -17, -57 }
    };
    const bool cutting = mState < 4;
    // While cutting, the unit just taken is no longer in mUnits, so the state gives the count:
    // after the first of three is taken, state 3 still draws all three.
    const int n = std::min<int>(cutting ? mState : mUnits, 3);
    for (int i = 0; i < n; ++i) {
        if (mGrowth[i] < 0)
            continue;
        const Place& p = kPlaces[i];
        Ravelin::AnimatedSprite* sprite = mSprites.data[p.sprite];
        if (sprite == nullptr)
            continue;
        if (cutting) {
            sprite->SetColour(1, 1, 1, 1);
        } else {
            // Young wheat is green; the packing clamps the channel to 1 later on.
            const Real s = mGrowth[i] / End(kEndsWheat, i) / 0.3f + 0.6f;
            sprite->SetColour(s, 1, s, 1);
        }
        // Just the unit named by the state uses its cut sequence: state 3 gives unit index 2
        // sequence 24. State 4 matches no unit, so all use the growing ones.
        const int sequence = mState == i + 1 ? p.cut : p.growing;
        DrawUnit(p.sprite, SequenceFrame(sequence, mGrowth[i]), p.dx, p.dy);
    }
}

void Plant::DrawTomato()
{
    Ravelin::AnimatedSprite* sprite = mSprites.data[Tomato];
    if (sprite == nullptr)
        return;
    int frame = 0;
    switch (mState) {
    case 0:
        // Chosen by unit count, like the end that Update picks for the same stage.
        frame = SequenceFrame(mUnits == 1 ? 4 : mUnits == 2 ? 5 : 6, mGrowth[0]);
        break;
    case 1:
        frame = RipeFrame(8, mUnits);
        break;
    case 2:
        frame = SequenceFrame(7, mGrowth[0]);
        break;
    default:
        break;
    }
    if (frame < 0)
        return;
    sprite->DrawFrameEx(static_cast<std::uint16_t>(frame), mX + 33, mY + 10, 1, 1, SwayAngle(), 0, -49);
}

void Plant::DrawSunflower()
{
    Ravelin::AnimatedSprite* stem = mSprites.data[SunflowerM];
    if (stem == nullptr)
        return;
    int frame = 0;
    switch (mState) {
    case 0:
        frame = SequenceFrame(13, mGrowth[0]);
        break;
    case 1:
        frame = RipeFrame(18, mUnits);
        break;
    case 2:
        frame = SequenceFrame(17, mGrowth[0]);
        break;
    default:
        break;
    }
    if (frame < 0)
        return;
    stem->DrawFrameEx(static_cast<std::uint16_t>(frame), mX + 33, mY + 8, 1, 1, SwayAngle(), 0, -49);
    // Separate heads exist only while growing; afterwards the stem sprite's picture stands for the
    // whole plant.
    if (mState != 0)
        return;
    // The offset table covers the stem's twelve pictures; a longer sprite keeps the last one.
    const unsigned stemFrame = static_cast<unsigned>(std::clamp(frame, 0, 11));
    for (int i = 0; i < UnitCount(); ++i) {
        if (mGrowthB[i] < 0)
            continue;
        const int head = SequenceFrame(14 + i, mGrowthB[i]);
        Ravelin::AnimatedSprite* sprite = mSprites.data[SunflowerF1 + i];
        if (head < 0 || sprite == nullptr)
            continue;
        // Looked up by the stem's current picture, so each head moves along with the growing stem.
        const Ravelin::Vector2 offset = SunflowerHeadOffsets(i)[stemFrame];
        sprite->DrawFrameEx(static_cast<std::uint16_t>(head), mX + 35 + offset.x, mY - 40 + offset.y, 1, 1, 0, 0, 0);
    }
}

void Plant::DrawSeeds()
{
    if (!(mSeedDelay > 0) || mSownType == 0 || mSeedSprite == nullptr)
        return;
    // Seeds of an unknown crop look like wheat's, as the crop itself does.
    const int frame = mSownType >= kCarrot && mSownType <= kWheat ? mSownType - kCarrot : kWheat - kCarrot;
    // Seeds fade and shrink over the last 1 of the delay, which Update runs down in 2/3 of a
    // second: at 0.5 they have alpha 0.5 and scale 0.4.
    const Real a = std::min<Real>(mSeedDelay, 1);
    const bool mirrored = mSownType == kPotatoes;
    if (mirrored) {
        mSeedSprite->mMirrorH = 1;
        mSeedSprite->SetSrcRect(mSeedSprite->GetSrcRect());
    }
    mSeedSprite->SetColour(1, 1, 1, a);
    mSeedSprite->DrawFrameEx(static_cast<std::uint16_t>(frame), mX + 32, mY + 13, 0.8f * a, 0.8f * a, 0, 0, 0);
    // The one seed sprite serves every crop, so the mirroring must be undone or the next seeds
    // drawn with it would be mirrored too.
    if (mirrored) {
        mSeedSprite->mMirrorH = 0;
        mSeedSprite->SetSrcRect(mSeedSprite->GetSrcRect());
    }
}

void Plant::Serialize(SaveWriter& file)
{
    // The values are matched to the fields by position, so this list must follow the declaration
    // order in PlantFields.
    PlantFields f{ mSownType, mUnits, mGrowth, mGrowthB, mSeedDelay, mSwayPhase, mWobble, mState };
    f.Visit(WriteFields{ file });
}

bool Plant::Serialize(SaveReader& file)
{
    // Read into a copy shaped like the live arrays, so a bad record changes nothing.
    PlantFields f;
    f.growth = mGrowth;
    f.growthB = mGrowthB;
    f.Visit(ReadFields{ file });
    if (file.Failed())
        return false;
    if (!f.Valid()) {
        GameLog("Level save: plant %d with %u units, state %u or a position out of range", static_cast<int>(mId),
            unsigned(f.units), unsigned(f.state));
        file.Fail();
        return false;
    }
    mSownType = f.sownType;
    mUnits = f.units;
    mGrowth = f.growth;
    mGrowthB = f.growthB;
    mSeedDelay = f.seedDelay;
    mSwayPhase = f.swayPhase;
    mWobble = f.wobble;
    mState = f.state;
    return true;
}

void Plant::Save(SaveWriter& file)
{
    Entity::Save(file);
    Serialize(file);
}

void Plant::Load(SaveReader& file)
{
    // Serialize leaves the plant's own fields alone on failure, but the base load may have changed
    // the shared ones by then; this copy puts them back.
    const RecordState before = KeepRecordState();
    Entity::Load(file);
    if (!file.Failed() && Serialize(file))
        return;
    RestoreRecordState(before);
}
