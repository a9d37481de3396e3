/*
 * Runs the bags from throw to disappearance and pays for those the player clicks. AddBag starts a
 * bag with an upward speed, and Update moves it until a walkable cell stops it, then plays the
 * landing and counts its life. The marker speed kLanded is the one sign that separates the two
 * phases, and hovering, payment and loading all depend on it. OnHover sets a flag on the bags
 * under the pointer, Draw brightens them and OnClick collects them. All bags are drawn with one
 * shared sprite.
 */
#include "Pers/ThiefBagList.h"

#include "App/InputManager.h"
#include "GUI/InputLocks.h"
#include "Game/AchievementSystem.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Pers/Pers.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Scenes/MoneyAnimation.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <iterator>
#include <cmath>

using Ravelin::Real;

namespace {

constexpr std::uint32_t kAirCatchAchievement = 11;
// A bag whose top passes the screen's bottom edge found no ground: it is gone.
constexpr Real kScreenBottom = 768;

// The bytes are picture numbers counted from 1; Picture turns them into frame indices.
const Ravelin::Array<std::uint8_t>& Sequence()
{
    return gFrameSequences[0].bytes;
}

} // namespace

ThiefBagList::ThiefBagList()
{
    mType = kType;
    if (Level* level = Level::getSingletonPtr())
        mGameField = dynamic_cast<GameField*>(level->Find("GameField"));
    if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
        registry->Register(this);
}

ThiefBagList::~ThiefBagList()
{
    // The sprite is handed back to the manager that made it, and skipped if that manager has
    // already gone.
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mBagSprite);
    mBagSprite = nullptr;
    mBags.clear();
    if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
        registry->Unregister(this);
}

void ThiefBagList::Load()
{
    // The guard keeps a second Load from creating another sprite and losing the first.
    if (mBagSprite == nullptr)
        mBagSprite = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromFile("thieflist.lua", "ThiefBag");
    // The landing sequence's last index (12); kept when the frame tables are not loaded.
    if (Sequence().mUsed > 0)
        mLastFrame = std::int32_t(Sequence().mUsed) - 1;
    // Second try for a field that could not be found when the constructor ran; without one, bags
    // find no ground.
    if (mGameField == nullptr)
        if (Level* level = Level::getSingletonPtr())
            mGameField = dynamic_cast<GameField*>(level->Find("GameField"));
}

void ThiefBagList::AddBag(Real x, Real y)
{
    ThiefBag bag;
    // The given point becomes the middle of the 60 pixel wide click box, with the picture's top 30
    // pixels above it.
    bag.mX = x - 30;
    bag.mY = y - 30;
    bag.mSpeed = kThrowSpeed;
    mBags.push_back(bag);
}

bool ThiefBagList::Update(Real dt)
{
    for (auto it = mBags.begin(); it != mBags.end();) {
        ThiefBag& bag = *it;
        if (!bag.Landed()) {
            // From -420 at 900 per second squared, the bag stops rising after about 0.47 s,
            // roughly 98 pixels up.
            bag.mSpeed += kGravity * dt;
            // The limit applies to downward steps only: at speed 600 a slow frame of 0.1 s would
            // move 60 pixels and is held to 23, so the bag does not plunge deep past the ground
            // before the test below.
            bag.mY += std::min(bag.mSpeed * dt, kMaxStep);
            // Ground is looked for only on the way down, so a bag can rise through a walkable cell
            // and land on it afterwards.
            if (bag.mSpeed >= 0 && mGameField != nullptr) {
                const int column = Ravelin::TruncToInt((bag.mX - gFieldOriginX) / gCellWidth);
                const int row = Ravelin::TruncToInt((bag.mY + kFootOffset - gFieldOriginY) / gCellHeight);
                // Cells outside the field count as no ground; such a bag falls on until it passes
                // kScreenBottom.
                const int walk = GameField::InField(column, row) ? mGameField->GetWalkType(column, row) : 0;
                if (walk >= 1 && walk <= 3) {
                    // The foot point, kFootOffset below the picture's top, is set exactly on the
                    // upper edge of the cell it entered.
                    bag.mY = Real(row) * gCellHeight + gFieldOriginY - kFootOffset;
                    bag.mSpeed = ThiefBag::kLanded;
                }
            }
            if (!bag.Landed() && bag.mY > kScreenBottom) {
                it = mBags.erase(it);
                continue;
            }
        } else {
            // The landing runs at 20 positions per second, so reaching index 12 takes 0.6 s.
            bag.mFrame += 20 * dt;
            // Once past the end, each update overshoots again, is held at the last index and adds
            // its dt to the life. The 5 s thus start after the landing has played.
            if (bag.mFrame > Real(mLastFrame)) {
                bag.mFrame = Real(mLastFrame);
                bag.mLife += dt;
            }
            if (bag.mLife > kLifeTime) {
                it = mBags.erase(it);
                continue;
            }
        }
        ++it;
    }
    return true;
}

// Looks the position up in the landing sequence, where an entry of 5 means frame 4. Positions past
// the end show frame 0, and the result is held to the frames the sprite has.
int ThiefBagList::Picture(Real frame) const
{
    if (mBagSprite == nullptr || mBagSprite->GetFrameCount() == 0)
        return -1;
    const auto& sequence = Sequence();
    const int position = frame > 0 ? int(frame) : 0;
    int picture = 0;
    if (position < sequence.mUsed)
        picture = int(sequence[unsigned(position)]) - 1;
    return std::clamp(picture, 0, int(mBagSprite->GetFrameCount()) - 1);
}

void ThiefBagList::Draw()
{
    for (const ThiefBag& bag : mBags) {
        const int picture = Picture(bag.mFrame);
        // A negative picture means there is no sprite or it has no frames, which holds for every
        // bag, so drawing ends.
        if (picture < 0)
            return;
        // The factor 10 with the clamp turns the sine into a near on/off blink of about 0.31 s:
        // life 3.1 gives alpha 0, life 3.2 gives 1.
        const Real alpha = bag.mLife > kBlinkFrom ? std::clamp(10 * std::sin(20 * bag.mLife), 0.0f, 1.0f) : 1.0f;
        mBagSprite->SetColour(1, 1, 1, alpha);
        const int x = Ravelin::TruncToInt(bag.mX);
        const int y = Ravelin::TruncToInt(bag.mY);
        mBagSprite->DrawFrame(std::uint16_t(picture), x, y);
        if (bag.mHover != 0) {
            // The additive second pass brightens the bag. The old blend mode must be put back
            // because the next bag uses the same sprite.
            const std::int32_t blend = mBagSprite->mRenderData.mBlend;
            mBagSprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
            mBagSprite->DrawFrame(std::uint16_t(picture), x, y);
            mBagSprite->mRenderData.mBlend = blend;
        }
    }
}

void ThiefBagList::ResetHover()
{
    // OnHover only sets flags, so a bag the pointer has left stays marked until this runs.
    Clickable::ResetHover();
    for (ThiefBag& bag : mBags)
        bag.mHover = 0;
}

bool ThiefBagList::OnHover(const Ravelin::Vector2& point)
{
    bool any = false;
    for (ThiefBag& bag : mBags) {
        // The landed marker is negative as well, so without the second test bags on the ground
        // could not be hovered.
        if (bag.mSpeed <= 0 && !bag.Landed())
            continue; // still rising
        // The box covers the lower part of the picture: a bag at (100, 200) reacts from 100 to 160
        // across and 222 to 264 down. There is no early exit, so overlapping bags are all marked.
        if (point.x >= bag.mX && point.x <= bag.mX + 60 && point.y >= bag.mY + 22 && point.y <= bag.mY + 64) {
            bag.mHover = 1;
            any = true;
        }
    }
    return any;
}

bool ThiefBagList::OnClick()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr || !input->LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0)
        return false;
    Level* level = Level::getSingletonPtr();
    auto* labels = level != nullptr ? dynamic_cast<MoneyAnimation*>(level->Find("MoneyAnimation")) : nullptr;
    for (auto it = mBags.begin(); it != mBags.end();) {
        // Taken as a copy, so the values stay usable independently of the list entry erased at the
        // end.
        const ThiefBag bag = *it;
        if (bag.mHover == 0) {
            ++it;
            continue;
        }
        const bool inAir = !bag.Landed();
        if (inAir)
            if (AchievementSystem* achievements = _GetAchievementSystem())
                achievements->AddProgress(kAirCatchAchievement, 1);
        std::int32_t before = 0, after = 0;
        if (LevelTaskInfo* tasks = _GetLevelTaskInfo()) {
            before = tasks->GetMoney();
            tasks->AddMoney(inAir ? kAirMoney : kLandedMoney);
            after = tasks->GetMoney();
        }
        if (GameParticleManager* effects = _GetGameParticleManager())
            effects->AddParticleToDQ(NP_BAG_BLAST, Ravelin::Vector2(bag.mX + 30, bag.mY + 35));
        std::string shown;
        if (labels != nullptr) {
            // The count before adding marks where this bag's labels begin, so that the log line
            // lists just those.
            const std::size_t earlier = labels->GetLabels().size();
            // The texts are fixed: 50 for any bag and +25 in the air, adding up to kAirMoney's 75.
            // They must be changed together with the constants.
            labels->Add("50", 0, bag.mX, bag.mY + 35, Ravelin::Colour(1, 1, 1, 1));
            if (inAir)
                labels->Add("+25", 0.2f, bag.mX - 5, bag.mY + 35, Ravelin::Colour(1, 0.796f, 0.4f, 1));
            auto added = labels->GetLabels().begin();
            std::advance(added, earlier);
            for (; added != labels->GetLabels().end(); ++added)
                shown += " \"" + added->mText + "\"";
        }
        // Checks of whole runs read what a take paid and showed here.
        GameLog("ThiefBagList: a bag taken %s, the level's money %d to %d, labels%s",
            inAir ? "in the air" : "on the ground", int(before), int(after), shown.empty() ? " none" : shown.c_str());
        it = mBags.erase(it);
        PlayGameSound("Money");
    }
    return false;
}

void ThiefBagList::Save(SaveWriter& file)
{
    // One bag takes 1 + 5 * 4 = 21 bytes, which is kBagBytes; Load reads the fields in the same
    // order.
    file.WriteU32(std::uint32_t(mBags.size()));
    for (const ThiefBag& bag : mBags) {
        file.WriteU8(bag.mHover);
        file.WriteF32(bag.mSpeed);
        file.WriteF32(bag.mX);
        file.WriteF32(bag.mY);
        file.WriteF32(bag.mFrame);
        file.WriteF32(bag.mLife);
    }
}

void ThiefBagList::Load(SaveReader& file)
{
    const std::uint32_t count = file.ReadCount(kBagBytes);
    if (file.Failed())
        return;
    std::list<ThiefBag> bags;
    for (std::uint32_t n = 0; n < count; ++n) {
        ThiefBag bag;
        bag.mHover = file.ReadU8();
        bag.mSpeed = file.ReadF32();
        bag.mX = file.ReadF32();
        bag.mY = file.ReadF32();
        bag.mFrame = file.ReadF32();
        bag.mLife = file.ReadF32();
        // The frame is limited by mLastFrame, the value the landing animation stops at.
        const bool sound = std::isfinite(bag.mSpeed) && std::isfinite(bag.mX) && std::isfinite(bag.mY)
            && std::isfinite(bag.mFrame) && std::isfinite(bag.mLife) && bag.mLife >= 0 && bag.mFrame >= 0
            && bag.mFrame <= Real(mLastFrame);
        // A bag falls where its thief was caught, and lies only its life long.
        if (!file.Failed()
            && (!file.Check(bag.mHover <= 1, "ThiefBag.hover")
                || !file.Check(GameField::InFieldPixels(bag.mX, bag.mY, Pers::kPositionMargin), "ThiefBag.position")
                || !file.Check(bag.Landed() || savecheck::InRange(bag.mSpeed, -savecheck::kMaxSpeed, savecheck::kMaxSpeed),
                    "ThiefBag.speed")
                || !file.Check(bag.mLife <= 2 * kLifeTime, "ThiefBag.life")))
            return;
        // The checks above are skipped once the reader has failed, so a record cut short is caught
        // here.
        if (file.Failed() || !sound) {
            GameLog("ThiefBagList record damaged: bag %u", unsigned(n));
            file.Fail();
            return;
        }
        bags.push_back(bag);
    }
    // Replaced only when every bag has passed; each earlier return leaves mBags as it was.
    mBags = std::move(bags);
}
