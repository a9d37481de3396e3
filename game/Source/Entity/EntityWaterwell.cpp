/*
 * Runs the level's well: it queues orders of goods 126 to 128, animates the winding and serves the
 * side panel. Orders enter through Init or a panel click in OnGuiEvent, and leave through
 * TakeWater, Steal or RemoveTask. The position mAnimPos ties the parts together: Update moves it
 * while orders wait, Draw turns it into pictures of well and pail, and the way an order leaves
 * decides whether it restarts. ChangeGui rebuilds the panel from level and money after each panel
 * click that is handled.
 */
#include "Entity/EntityWaterwell.h"

#include "Entity/EntityManager.h"
#include "GUI/InputLocks.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main/Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/GameSound.h"
#include "Util/AniMeshContainer.h"
#include "Util/FrameSequences.h"
#include "Util/HintManager.h"
#include "Util/StringConv.h"
#include "Util/Highlight.h"

#include <algorithm>
#include <cmath>
#include <string>

using Ravelin::Real;

namespace {

// Size k is goods 126 + k, so subtracting this from an order gives the pail index 0 to 2.
constexpr GoodsType kWaterSmall = 126;
constexpr int kWellSequence = 33; // 33..35 by level, 36..38 the pails by size
constexpr int kPailSequence = 36;
// Holds one real per upgrade level, read by AnimEnd as the position where the winding stops.
constexpr int kEndsSequence = 39;

// Null both without a level and when the child of that name is not an EntityManager, so callers
// test the result.
EntityManager* LevelEntities()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr;
}


// The manager owns the sprites, so they are deleted through it; once its singleton is gone, only
// the pointers are dropped.
void DeleteSprites(Ravelin::Array<Ravelin::AnimatedSprite*>& sprites)
{
    if (Ravelin::SpriteManager* manager = Ravelin::SpriteManager::getSingletonPtr())
        for (int i = 0; i < sprites.mUsed; ++i)
            manager->DeleteSprite(sprites.data[i]);
    sprites.Clear();
}

// The picture of a winding position: the sequence counts frames from 1.
int SequenceFrame(int sequence, Real position)
{
    const Ravelin::Array<std::uint8_t>& bytes = gFrameSequences[sequence].bytes;
    if (bytes.mUsed == 0)
        return 0;
    // A position past the end holds the last entry: with 5 entries, 7.9 gives index 4.
    const int index = std::clamp(Ravelin::TruncToInt(position), 0, bytes.mUsed - 1);
    return std::max(bytes[static_cast<unsigned>(index)] - 1, 0);
}


} // namespace

// The price and the order row come from singletons that should exist by now; a missing price is
// only logged, a missing row manager is passed over.
EntityWaterwell::EntityWaterwell()
{
    mType = ENTITY_WATERWELL;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(ENTITY_WATERWELL, mCost))
        GameLog("Don't find cost");
    if (EntityTaskManager* rows = EntityTaskManager::getSingletonPtr())
        rows->Register(this);
    mHintArrow = new AniMeshContainer();
}

EntityWaterwell::~EntityWaterwell()
{
    DeleteSprites(mWellSprites);
    DeleteSprites(mPailSprites);
    DeleteAniMeshContainer(mHintArrow);
}

// Draw indexes the arrays by upgrade level and by pail size, so the order of the Add calls is what
// ties "Waterwell1" to level 0 and "Pail03" to goods 128.
void EntityWaterwell::Load()
{
    LoadHintArrow(mHintArrow);
    Ravelin::AnimatedSpriteReader sprites;
    for (int n = 1; n <= 3; ++n)
        mWellSprites.Add(sprites.Create("Waterwell.lua", "Waterwell" + std::to_string(n)));
    for (const char* pail : { "Pail01", "Pail02", "Pail03" })
        mPailSprites.Add(sprites.Create("Waterwell.lua", pail));
    if (EntityManager* entities = LevelEntities())
        entities->AddOverlayEntity(this);
}

void EntityWaterwell::Init()
{
    mUpgradeLevel = 0;
    // Equal to kStartOrders, so the free orders below fill the queue exactly.
    mMaxTasks = 3;
    // Free orders go straight into the queue: raising the money to pay for them would report a
    // passing sum to the money goals.
    for (std::uint8_t k = 0; k < kStartOrders; ++k)
        mTasks.push_back(kWaterSmall);
    mTaskX = mX - 22;
    mTaskY = mY + 18;
    // Computed once from the position, so mX and mY must be set before Init. A well at (100, 200)
    // gets the rectangle from (80, 120) to (198, 245).
    mRect = Ravelin::Rect(mX - 20, mY - 80, mX + 98, mY + 45);
}

// A level beyond the table falls back to 17, which is also the highest saved position Load
// accepts; a larger table entry would lead to records that Load refuses.
Real EntityWaterwell::AnimEnd() const
{
    const Ravelin::Array<Real>& ends = gFrameSequences[kEndsSequence].reals;
    return mUpgradeLevel < ends.mUsed ? ends[mUpgradeLevel] : Real(17);
}

bool EntityWaterwell::Update(Real eltime)
{
    if (GetTaskCount() == 0) {
        UpdateAniMeshContainer(mHintArrow, eltime);
    } else {
        // At 7 positions a second an end of 17 is reached after about 2.4 seconds; the position
        // then rests there until Steal or the last removal puts it back to 0.
        mAnimPos += kAnimSpeed * eltime;
        const Real end = AnimEnd();
        // The negated less-than also replaces a NaN position by the end.
        if (!(mAnimPos < end))
            mAnimPos = end;
    }
    return true;
}

void EntityWaterwell::Draw()
{
    // Well and pail share this truncated position, so their pictures change in step.
    const Real p = static_cast<Real>(Ravelin::TruncToInt(mAnimPos));
    // A pail size or level without a picture draws nothing.
    if (GetTaskCount() > 0 || mTaking != 0) {
        // During a draw the order has already left the queue, so its size comes from mPailKind;
        // otherwise the oldest order decides. Goods 127 gives kind 1 and sequence 37.
        const int kind = mTaking != 0 ? int(mPailKind) : int(GetTask(0)) - kWaterSmall;
        if (kind >= 0 && kind < mPailSprites.mUsed && mPailSprites.data[kind] != nullptr)
            mPailSprites.data[kind]->DrawFrame(static_cast<std::uint16_t>(SequenceFrame(kPailSequence + kind, p)),
                Ravelin::TruncToInt(mX + 31), Ravelin::TruncToInt(mY - 22));
    }
    static constexpr Real kOffsets[3][2] = { { -16, -69 }, { -4, -76 }, { -16, -79 } };
    if (mUpgradeLevel >= 3 || mUpgradeLevel >= mWellSprites.mUsed || mWellSprites.data[mUpgradeLevel] == nullptr)
        return;
    Ravelin::AnimatedSprite* well = mWellSprites.data[mUpgradeLevel];
    const auto frame = static_cast<std::uint16_t>(SequenceFrame(kWellSequence + mUpgradeLevel, p));
    const int x = Ravelin::TruncToInt(mX + kOffsets[mUpgradeLevel][0]);
    const int y = Ravelin::TruncToInt(mY + kOffsets[mUpgradeLevel][1]);
    well->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    well->DrawFrame(frame, x, y);
    // The same frame is drawn again with additive blending, which brightens the well. The
    // highlight colour is switched off afterwards, so it does not carry over to the next normal
    // draw.
    if (mPressed > -1 || mHover > -1) {
        well->mRenderData.mBlend = Ravelin::BLEND_ADD;
        SetHighlightColour(well, true);
        well->DrawFrame(frame, x, y);
        SetHighlightColour(well, false);
    }
}

void EntityWaterwell::DrawOverlay()
{
    if (GetTaskCount() != 0 || mHintArrow == nullptr || mHintArrow->GetMeshCount() == 0)
        return;
    if (mPressed > -1)
        mHintArrow->Draw(0, 369, 497, false); // at the order buttons of the panel
    else
        DrawAniMeshContainerAt(mHintArrow, Ravelin::Vector2(mX + 5, mY - 79));
}

bool EntityWaterwell::Upgrade()
{
    // The base class decides whether the level may rise; on refusal neither the effect nor the
    // extra place follows.
    if (!Entity::Upgrade())
        return false;
    // The manager logs a missing template itself; the upgrade counts either way.
    if (GameParticleManager* particles = GameParticleManager::getSingletonPtr())
        particles->AddParticleToDQ(NP_WATERWELL_UPGRADE, Ravelin::Vector2(mX - 10, mY + 15));
    else
        GameLog("! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)");
    ++mMaxTasks;
    return true;
}

bool EntityWaterwell::IsEmpty(std::uint8_t, std::int32_t, std::int32_t)
{
    return GetTaskCount() == 0;
}

bool EntityWaterwell::Steal(std::uint8_t, std::int32_t, std::int32_t)
{
    if (GetTaskCount() == 0)
        return false;
    if (EntityManager* entities = LevelEntities())
        entities->StartStealing(mX + 80, mY);
    // RemoveTask rewinds only when the queue runs empty, so the reset is needed here for the
    // orders that remain. Clearing mTaking makes Draw go back to the pail of the oldest order.
    mAnimPos = 0;
    mTaking = 0;
    PlayGameSound("Stealing");
    return RemoveTask(0, false);
}

bool EntityWaterwell::RemoveTask(std::uint8_t index, bool refund)
{
    // The base removal runs first because the test below needs the queue as it is afterwards.
    const bool removed = EntityTask::RemoveTask(index, refund);
    if (removed && GetTaskCount() == 0)
        mAnimPos = 0;
    return removed;
}

bool EntityWaterwell::TakeWater()
{
    if (GetTaskCount() == 0)
        return false;
    mTaking = 1;
    // Copied before the erase, since Draw needs the size once the order is gone. Goods 128 gives
    // 2.
    mPailKind = static_cast<std::uint8_t>(GetTask(0) - kWaterSmall);
    // Erased directly, because RemoveTask would rewind the well if this was the last order.
    mTasks.erase(mTasks.begin());
    return true;
}

// Pushes the well's state into the shared panel. OnGuiEvent calls it again after an upgrade or
// order click, since money and level may have changed and the buttons depend on both.
void EntityWaterwell::ChangeGui()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr)
        return;
    panel->SetPanelParam(mType);
    panel->mSelected = this;
    panel->mUpgradeLevel = mUpgradeLevel;
    panel->mUpgradeCount = 3;
    panel->mIconIndex = mUpgradeLevel + 59;
    Ravelin::GuiContainer* container
        = panel->mCurrentPanel < panel->mPanels.size() ? panel->mPanels[panel->mCurrentPanel] : nullptr;
    if (container == nullptr)
        return;
    const std::int32_t money = _GetLevelTaskInfo()->GetMoney();
    const char* const names[3] = { "WAT_TASK1", "WAT_TASK2", "WAT_TASK3" };
    for (int k = 0; k < 3; ++k) {
        auto* button = dynamic_cast<Ravelin::GuiButton*>(container->GetElement(names[k]));
        if (button == nullptr)
            continue;
        const std::int32_t cost = TaskCost(static_cast<GoodsType>(kWaterSmall + k));
        Ravelin::GuiButton::AnimatedDecoration& disabled = button->mAnimated[Ravelin::GuiButton::LOOK_DISABLED];
        // Size k opens at level k: at level 1 the first two buttons are open and the third stays
        // locked with frame 0.
        if (k > mUpgradeLevel) {
            button->mDisabled = true;
            button->SetFrame(0);
            disabled.offset = Ravelin::Vector2(1, 0);
            // A text set earlier would be drawn over the caption, so it goes too.
            for (int s = 0; s < 3; ++s) {
                button->mTexts[s].text.mCaption.clear();
                button->mTexts[s].text.mText.clear();
            }
        } else {
            button->SetFrame(static_cast<std::uint16_t>(k + 1));
            disabled.offset = Ravelin::Vector2(15, 5);
            for (int s = 0; s < 3; ++s)
                button->mTexts[s].text.mText = Digits(cost);
            button->mDisabled = false;
            button->SetAlpha(1);
            // Money equal to the cost is enough; only a higher cost disables the button.
            button->mDisabled = cost > money;
        }
    }
    // The price passed on is the one for the current level, the same value OnGuiEvent charges.
    UpdateUpgradeButton(mCost.GetLevelValue(mUpgradeLevel),
        dynamic_cast<Ravelin::GuiButton*>(container->GetElement("WAT_UPGRADE")));
}

void EntityWaterwell::OnGuiEvent()
{
    // A click that reached the sub-panel as a window opened waits for the window.
    if (gInputLockClick != 0 || gInputLockAll != 0)
        return;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr)
        return;
    const std::string& name = clicked->mName;
    if (name == "WAT_UPGRADE") {
        // A level the map has not unlocked is not paid for: Upgrade would refuse it after.
        if (CanUpgrade() && _GetLevelTaskInfo()->AddMoney(-std::int32_t(mCost.GetLevelValue(mUpgradeLevel)))) {
            Upgrade();
            // Derived from the level and not counted up, so the limit agrees with it whatever it
            // was before: level 2 gives 5 places.
            mMaxTasks = static_cast<std::uint8_t>(mUpgradeLevel + 3);
        }
        ChangeGui();
    } else if (name == "WAT_TASK1" || name == "WAT_TASK2" || name == "WAT_TASK3") {
        // The last character picks the size: '3' - '1' is 2, hence goods 128.
        const int k = name.back() - '1';
        // A count of 1 means the queue was empty before, so the sound marks only the start of the
        // winding and not each further order.
        if (AddTask(static_cast<GoodsType>(kWaterSmall + k)) && GetTaskCount() == 1)
            PlayGameSound("WaterWellTask");
        ChangeGui();
    }
}

bool EntityWaterwell::OnHover(const Ravelin::Vector2& point)
{
    // The base test comes first, so a point it rejects brings up no hint.
    if (!Clickable::OnHover(point))
        return false;
    // A hint file without the well's hint shows nothing.
    Main* owner = Main::getSingletonPtr();
    HintManager* hints = owner != nullptr ? owner->mHintManager : nullptr;
    if (hints != nullptr && hints->Find("WaterwellHint") != nullptr)
        hints->Show("WaterwellHint", 1,
            Ravelin::Vector2((mRect.left + mRect.right) / 2, (mRect.top + mRect.bottom) / 2));
    return true;
}

bool EntityWaterwell::OnClick()
{
    if (!Clickable::OnClick())
        return false;
    PlayGameSound("WaterWell");
    ChangeGui();
    return true;
}

// The own part takes 1 + 1 + 4 + 4 = 10 bytes, which is kRecordSize. Load reads the fields in this
// order, so both must change together.
void EntityWaterwell::Save(SaveWriter& file)
{
    Entity::Save(file);
    file.WriteU8(mTaking);
    file.WriteU8(mPailKind);
    file.WriteF32(mAnimPos);
    file.WriteI32(mReserved);
}

void EntityWaterwell::Load(SaveReader& file)
{
    // Taken before the base load, which may already have changed the object when the well's own
    // part proves bad.
    const RecordState before = KeepRecordState();
    Entity::Load(file);
    if (file.Failed())
        return;
    // Read into locals, so a failure halfway leaves the well's own members untouched.
    const std::uint8_t taking = file.ReadU8();
    const std::uint8_t pailKind = file.ReadU8();
    const Real animPos = file.ReadF32();
    const std::int32_t reserved = file.ReadI32();
    // The finite test is needed because a NaN would pass both range comparisons.
    if (!file.Failed() && (taking > 1 || pailKind > 2 || !std::isfinite(animPos) || animPos < 0 || animPos > 17)) {
        GameLog("Level save: well %d drawing %u of size %u at %f", static_cast<int>(mId), unsigned(taking),
            unsigned(pailKind), double(animPos));
        // Tells the caller about the bad record and leads into the restore below.
        file.Fail();
    }
    if (file.Failed()) {
        RestoreRecordState(before);
        return;
    }
    mTaking = taking;
    mPailKind = pailKind;
    mAnimPos = animPos;
    mReserved = reserved;
}
