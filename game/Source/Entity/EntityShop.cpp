/*
 * Runs the shop building: a middle part and two boxes of goods cells, each upgraded separately,
 * and a seller whose animations pace the sales. Buyers reserve cells by writing their id into
 * them. GoTobb starts a sale, and Update calls it again whenever the seller's animation ends, so
 * each call moves the sale one step on: choose a side, pick the goods, hand over or refuse, then
 * idle. The grid mCells is shared by buyers, thieves, drawing and saving. Cell positions are
 * computed from mX and mY in Load, so the shop has to be placed before that.
 */
#include "Entity/EntityShop.h"

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "GUI/InputLocks.h"
#include "Game/AchievementSystem.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveFile.h"
#include "Game/TableCost.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiGeometry.h"
#include "Gui/GuiManager.h"
#include "Log/Assert.h"
#include "Main/Main.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Pers/PersManager.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Scenes/MoneyAnimation.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/GameSound.h"
#include "Util/FrameSequences.h"
#include "Util/HintManager.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"
#include "Util/Highlight.h"

#include <cmath>
#include <string>

using Ravelin::Real;

namespace {

// Keys of the two boxes in TableCost; each box has its own cost entry, apart from the ENTITY_SHOP
// entry that prices the shop itself.
constexpr std::uint8_t kLeftBoxCost = 130;
constexpr std::uint8_t kRightBoxCost = 131;
// Codes that GetAccessPoint turns into a column beside the building; any other code gives the
// shop's own column.
constexpr std::uint8_t kShopFrontCode = 0;
constexpr std::uint8_t kThiefLeft = 51;
constexpr std::uint8_t kThiefRight = 52;


void RequestHint(const char* name, const Ravelin::Rect& r)
{
    Main* main = Main::getSingletonPtr();
    if (main != nullptr && main->mHintManager != nullptr)
        main->mHintManager->Show(name, 1, Ravelin::Vector2((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

void StartEffect(std::uint32_t kind, Real x, Real y)
{
    if (GameParticleManager* effects = GameParticleManager::getSingletonPtr())
        effects->AddParticleToDQ(kind, Ravelin::Vector2(x, y));
}

EntityManager* LevelEntities()
{
    if (Level* level = Level::getSingletonPtr())
        return dynamic_cast<EntityManager*>(level->Find("EntityManager"));
    return nullptr;
}

// Searches only the panel that is current now, so switch panels before calling. The result is null
// when the index is out of range, the slot is empty, or the element is absent or not a button.
Ravelin::GuiButton* CurrentPanelButton(GamePanel& panel, const char* name)
{
    if (panel.mCurrentPanel >= panel.mPanels.size() || panel.mPanels[panel.mCurrentPanel] == nullptr)
        return nullptr;
    return dynamic_cast<Ravelin::GuiButton*>(panel.mPanels[panel.mCurrentPanel]->GetElement(name));
}

// A frame past the end falls back to the last one, so a sprite with fewer frames than the shop has
// levels still draws: with 3 frames, frame 4 becomes frame 2.
void DrawFrame(Ravelin::AnimatedSprite* sprite, std::uint16_t frame, Real x, Real y, bool highlight)
{
    if (sprite == nullptr)
        return;
    const std::size_t frames = sprite->GetFrameCount();
    if (frames > 0 && frame >= frames)
        frame = std::uint16_t(frames - 1);
    // Blending is set on every call because a highlighted draw leaves the sprite in additive mode.
    sprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    sprite->DrawFrame(frame, Ravelin::TruncToInt(x), Ravelin::TruncToInt(y));
    // The highlight is a second, additive pass of the same frame over the first. The colour is
    // switched back afterwards so that it does not tint later draws of this sprite.
    if (highlight) {
        sprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
        SetHighlightColour(sprite, true);
        sprite->DrawFrame(frame, Ravelin::TruncToInt(x), Ravelin::TruncToInt(y));
        SetHighlightColour(sprite, false);
    }
}

// A global {x, y}; anything else leaves the value as it was.
void ReadOffset(Ravelin::LuaScript& script, const char* key, Ravelin::Vector2& out)
{
    Ravelin::LuaObject value = script.GetGlobal(key);
    float x = 0, y = 0;
    if (value.IsTable() && value.GetFloats2(x, y))
        out = Ravelin::Vector2(x, y);
}

// The seller's speed by upgrade level. The values must stay distinct, because loading a save works
// the level out from the speed; a save holding a speed that is not in this table is rejected.
constexpr Real kSpeeds[5] = { 1.0f, 1.4f, 1.6f, 1.8f, 2.0f };

} // namespace

// The inverse of SpeedOfLevel. Exact comparison works because the speeds assigned on upgrade are
// copied from this table and not computed: 1.6 gives 2, while 1.5 gives -1.
std::int32_t EntityShop::LevelOfSpeed(Real speed)
{
    for (std::int32_t level = 0; level < 5; ++level)
        if (speed == kSpeeds[level])
            return level;
    return -1;
}

// Levels above 4 get the top speed, 2.0.
Real EntityShop::SpeedOfLevel(std::uint16_t level) { return level < 5 ? kSpeeds[level] : kSpeeds[4]; }

EntityShop::EntityShop() : mCells(kColumns, kRows, 0.5f, 0.25f)
{
    mType = ENTITY_SHOP;
    TableCost* costs = TableCost::getSingletonPtr();
    // A missing cost entry is only logged; the shop is still built, with mCost as it was.
    if (costs == nullptr || !costs->GetCost(ENTITY_SHOP, mCost))
        GameLog("Don't find cost");
    if (costs != nullptr) {
        costs->GetCost(kLeftBoxCost, mLeftBoxCost);
        costs->GetCost(kRightBoxCost, mRightBoxCost);
    }
    GameLog("EntityShop::EntityShop()");
}

EntityShop::~EntityShop()
{
    // The sprites go back through SpriteManager instead of being deleted here, and are left alone
    // when the manager no longer exists.
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        for (Ravelin::AnimatedSprite* sprite : { mShop, mBack, mMainBox, mLockDoor, mFoundation })
            sprites->DeleteSprite(sprite);
    mCells.mCells.clear();
    delete mHero;
    delete mHeroCorrection;
    mShopOffsets.Clear();
    mBackOffsets.Clear();
}

void EntityShop::Load()
{
    mHero = new PersAnimatedManager(kHeroSet, &mHeroPos, "tobbanilist.lua");
    mHero->mMirrored = 0;
    mHero->SetAnimation("idle1");
    mHeroCorrection = new PersCorrectionTable();
    mHeroCorrection->Load("tobbanilist.lua", "ObjList");
    // Stays -1 when the skeleton has no "obj_right" bone, and DrawHero then leaves the hand as the
    // animation sets it. With several bones of that name the last one wins.
    mHandBone = -1;
    if (mHero->mSkeleton != nullptr)
        for (std::size_t n = 0; n < mHero->mSkeleton->GetBoneCount(); ++n)
            if (mHero->mSkeleton->GetBone(std::uint16_t(n))->mName == "obj_right")
                mHandBone = std::int32_t(n);

    Ravelin::AnimatedSpriteReader sprites;
    mShop = sprites.Create("shop.lua", "Shop");
    mBack = sprites.Create("shop.lua", "Back");
    mMainBox = sprites.Create("shop.lua", "MainBox");
    mLockDoor = sprites.Create("shop.lua", "LockDoor");
    mFoundation = sprites.Create("shop.lua", "FoundationStoreShop");

    Ravelin::LuaScript script;
    script.DoFile("shop.lua");
    mShopOffsets.Clear();
    mBackOffsets.Clear();
    // All five entries exist before the script is read, so an offset missing from shop.lua stays
    // at zero. Draw checks for exactly five entries before it indexes these lists.
    for (int n = 0; n < 5; ++n) {
        mShopOffsets.Add(Ravelin::Vector2(0, 0));
        mBackOffsets.Add(Ravelin::Vector2(0, 0));
    }
    // Script names count from 1 and levels from 0: ShopOffset3 belongs to level 2.
    for (unsigned n = 0; n < 5; ++n)
        ReadOffset(script, ("ShopOffset" + std::to_string(n + 1)).c_str(), mShopOffsets[n]);
    // Starts at 1 because Draw shows the back part only from level 1 on, so level 0 needs no
    // offset.
    for (unsigned n = 1; n < 5; ++n)
        ReadOffset(script, ("BackOffset" + std::to_string(n + 1)).c_str(), mBackOffsets[n]);
    ReadOffset(script, "MainBoxOffsetL", mLeftBoxOffset);
    ReadOffset(script, "MainBoxOffsetR", mRightBoxOffset);

    mCells.LoadSprites();
    // The indices below assume four cells to a row, the first two in the left box and the last two
    // in the right, so the placing is skipped for a grid of another shape.
    if (mCells.mColumns == kColumns && mCells.mRows == kRows && mCells.mCells.size() == std::size_t(kColumns * kRows)) {
        const Ravelin::Vector2& l = mLeftBoxOffset;
        const Ravelin::Vector2& r = mRightBoxOffset;
        for (std::uint32_t row = 0; row < 3; ++row) {
            // Each lower row moves 2 to the right and 33 down. Cell 8, the first of row 2, lands
            // at x = l.x + mX + 48 and y = l.y + mY + 73, and cell 9 at x = l.x + mX + 79.5.
            const Real shift = 2 * Real(row);
            const Real ly = l.y + mY + 7 + 33 * Real(row);
            const Real ry = r.y + mY + 7 + 33 * Real(row);
            mCells.mCells[4 * row] .mX = l.x + mX + 44 + shift;
            mCells.mCells[4 * row].mY = ly;
            mCells.mCells[4 * row + 1].mX = l.x + mX + 75.5f + shift;
            mCells.mCells[4 * row + 1].mY = ly;
            mCells.mCells[4 * row + 2].mX = r.x + mX + 44 + shift;
            mCells.mCells[4 * row + 2].mY = ry;
            mCells.mCells[4 * row + 3].mX = r.x + mX + 75.5f + shift;
            mCells.mCells[4 * row + 3].mY = ry;
        }
        for (StoreCell& cell : mCells.mCells)
            cell.mProgress = 0;
    }
}

void EntityShop::Init()
{
    mUpgradeLevel = 0;
    mRect = Ravelin::Rect(mX - 13, mY - 180, mX + 127, mY + 10);
    mHeroPos = Ravelin::Vector2(mX + 42, mY - 30);
    UpdateEnabledCells();
}

// Each box level opens one more row of four indices, and IsLeftCell decides which box's level
// applies. With the left box at level 1, left cells below index 8 are enabled, which is rows 0 and
// 1. Right cells also need the right box to be bought. Run this after any change to a box level,
// since buyers reserve their first goods only from enabled cells.
void EntityShop::UpdateEnabledCells()
{
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n) {
        StoreCell& cell = mCells.mCells[n];
        if (IsLeftCell(n))
            cell.mEnabled = n < (std::uint32_t(mLeftBoxLevel) + 1) * 4 ? 1 : 0;
        else
            cell.mEnabled = n < (std::uint32_t(mRightBoxLevel) + 1) * 4 && mRightBoxCost.bought ? 1 : 0;
    }
}

bool EntityShop::Update(Real eltime)
{
    // Time is scaled by mHeroSpeed, so an upgraded shop plays the seller's steps faster and
    // finishes each sale sooner.
    if (mHero != nullptr && mHero->mCurrent != nullptr) {
        const std::uint16_t reached = PersAnimationManager::AdvanceAnimation(
            mHero->mCurrent, mHero->mState, mHero->mOwner, mHero->mSkeleton, eltime * mHeroSpeed);
        // Reaching the last key frame is the clock of the sale. The time is reset first so that
        // the next animation starts from its beginning, and the call without a buyer only
        // continues what is under way.
        if (!mHero->mCurrent->mKeyFrames.empty() && reached == mHero->mCurrent->mKeyFrames.size() - 1) {
            mHero->mState->mTime = 0;
            GoTobb(nullptr, 0);
        }
    }
    mCells.Update(eltime);
    return true;
}

bool EntityShop::Upgrade()
{
    const bool result = Entity::Upgrade();
    StartEffect(NP_BUILDING_UPGRADE, mX - 25, mY);
    // The speed follows the level reached. Level 0 is not covered, as an upgrade cannot lead to
    // it.
    if (mUpgradeLevel >= 1 && mUpgradeLevel <= 4)
        mHeroSpeed = kSpeeds[mUpgradeLevel];
    return result;
}

// Raises the level first and takes it back when it passes the maximum: with maxLevel 2, a call at
// level 2 goes to 3, returns to 2 and gives false, with no effect or sound.
bool EntityShop::UpgradeLeftBox()
{
    ++mLeftBoxLevel;
    if (mLeftBoxLevel > mLeftBoxCost.maxLevel) {
        mLeftBoxLevel = mLeftBoxCost.maxLevel;
        return false;
    }
    StartEffect(NP_SHOP_STORE_UPGRADE, mX - 90, mY + 10);
    PlayGameSound("upgrade");
    UpdateEnabledCells();
    return true;
}

bool EntityShop::UpgradeRightBox()
{
    ++mRightBoxLevel;
    if (mRightBoxLevel > mRightBoxCost.maxLevel) {
        mRightBoxLevel = mRightBoxCost.maxLevel;
        return false;
    }
    StartEffect(NP_SHOP_STORE_UPGRADE, mX + 120, mY + 10);
    PlayGameSound("upgrade");
    UpdateEnabledCells();
    return true;
}

// Tests the left box, then the right one if bought, then the shop's own rectangle. The areas do
// not overlap: the left box ends at mX - 14 and the shop starts at mX - 13; the shop ends at mX +
// 127 and the right box starts at mX + 128. mHover becomes 2 or 3 for the boxes, the same numbers
// that mPressed carries into ChangeGui and OnGuiEvent.
bool EntityShop::OnHover(const Ravelin::Vector2& p)
{
    const Ravelin::Rect left(mX - 98, mY - 120, mX - 14, mY + 10);
    if (p.x >= left.left && p.x <= left.right && p.y >= left.top && p.y <= left.bottom) {
        mHover = 2;
        RequestHint("ShopBoxHint", left);
        return true;
    }
    const Ravelin::Rect right(mX + 128, mY - 120, mX + 212, mY + 10);
    if (mRightBoxCost.bought && Ravelin::PointInRect(p, right)) {
        mHover = 3;
        RequestHint("ShopBoxHint", right);
        return true;
    }
    if (Clickable::OnHover(p)) {
        RequestHint("ShopHint", mRect);
        return true;
    }
    return false;
}

bool EntityShop::OnClick()
{
    // A click counts only with the left button clicked, both input locks at zero and something
    // hovered. It is a lambda because the condition is evaluated twice, before and after the panel
    // refresh.
    auto clicked = [this] {
        Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
        return input != nullptr && input->LeftClicked() && gInputLockClick == 0 && gInputLockAll == 0 && mHover > -1;
    };
    if (!clicked())
        return false;
    ChangeGui();
    // The shop itself is the default selection; the part under the pointer replaces it only if the
    // click still holds after ChangeGui.
    mPressed = 1;
    if (clicked()) {
        PlayGameSound("Storehouse");
        mPressed = mHover;
        GameLog("SelButtonDown (%i)", mPressed);
        ChangeGui();
    }
    return true;
}

// Sets the upgrade button for one box. With maxLevel 2 and cost.level 1, level 0 shows its price,
// level 1 a disabled button with frame 1 and no text, and level 2 a disabled button with the
// symbol. The maximum is tested first because it can satisfy the second condition too.
void EntityShop::SetBoxButton(std::uint16_t level, const CostEntry& cost)
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    Ravelin::GuiButton* button = panel != nullptr ? CurrentPanelButton(*panel, "SHOP_UPGRADE") : nullptr;
    if (button == nullptr)
        return;
    button->SetAlpha(1);
    button->mDisabled = false;
    if (level == cost.maxLevel) {
        button->SetText(u"\u263A");
        button->mDisabled = true;
    } else if (level >= cost.level) {
        button->SetFrame(1);
        button->mDisabled = true;
        button->SetCaption("");
        button->SetText(u"");
    } else {
        const std::uint16_t price = cost.GetLevelValue(level);
        const std::string digits = std::to_string(price);
        // Decimal digits have the same codes in UTF-16, so widening them one by one is enough.
        button->SetText(std::u16string(digits.begin(), digits.end()));
        button->SetFrame(0);
        // Affordability is judged only at this moment, so the button has to be refreshed when the
        // money changes.
        button->mDisabled = std::int32_t(price) > _GetLevelTaskInfo()->GetMoney();
    }
}

// Fills the panel for the selected part: 1 is the shop, 2 the left box, 3 the right box. Any other
// mPressed leaves the panel untouched.
void EntityShop::ChangeGui()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (mPressed == 1) {
        GameLog(" EntityShop::ChangeGui() 3 Изменение _GetGamePanel().SetPanelParam = ");
        if (panel == nullptr)
            return;
        panel->SetPanelParam(ENTITY_SHOP);
        panel->mIconIndex = mUpgradeLevel + 54;
        panel->mUpgradeLevel = mUpgradeLevel;
        panel->mUpgradeCount = 5;
        panel->mSelected = nullptr;
        UpdateUpgradeButton(mCost.GetLevelValue(mUpgradeLevel), CurrentPanelButton(*panel, "SHOP_UPGRADE"));
    } else if (mPressed == 2 || mPressed == 3) {
        if (mPressed == 2)
            GameLog(" EntityShop::ChangeGui() 2 Изменение _GetGamePanel().SetPanelParam = ");
        if (panel == nullptr)
            return;
        const bool left = mPressed == 2;
        const std::uint16_t level = left ? mLeftBoxLevel : mRightBoxLevel;
        // The panel is switched before SetBoxButton runs, because that looks the button up in the
        // current panel.
        panel->SetCurrent(PanelShopStore);
        panel->mIconIndex = level + 9;
        panel->mUpgradeLevel = level;
        panel->mUpgradeCount = 3;
        panel->mSelected = nullptr;
        SetBoxButton(level, left ? mLeftBoxCost : mRightBoxCost);
    }
}

void EntityShop::OnGuiEvent()
{
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr || clicked->mName != "SHOP_UPGRADE")
        return;
    LevelTaskInfo* info = _GetLevelTaskInfo();
    // Whole-game scripts read what each upgrade raised.
    if (mPressed == 1) {
        // The price is taken at the present level before Upgrade raises it, and the upgrade is
        // attempted only if AddMoney accepts the charge. The box branches below work the same way.
        if (info->AddMoney(-std::int32_t(mCost.GetLevelValue(mUpgradeLevel))) && Upgrade())
            GameLog("EntityShop: the shop upgraded to level %u", unsigned(mUpgradeLevel));
    } else if (mPressed == 2) {
        if (info->AddMoney(-std::int32_t(mLeftBoxCost.GetLevelValue(mLeftBoxLevel))) && UpgradeLeftBox())
            GameLog("EntityShop: the left box upgraded to level %u", unsigned(mLeftBoxLevel));
    } else if (mPressed == 3) {
        if (info->AddMoney(-std::int32_t(mRightBoxCost.GetLevelValue(mRightBoxLevel))) && UpgradeRightBox())
            GameLog("EntityShop: the right box upgraded to level %u", unsigned(mRightBoxLevel));
    }
    // Refreshes the level, price and button state even when the purchase was refused.
    ChangeGui();
}

// Tells whether one side has nothing available; kind 1 is the left side and any other value the
// right. While a sale is going on the answer is false whatever the cells hold.
bool EntityShop::IsEmpty(std::uint8_t kind, std::int32_t, std::int32_t)
{
    if (mBusy)
        return false;
    const bool left = kind == 1;
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n)
        if (IsLeftCell(n) == left && mCells.mCells[n].Available())
            return false;
    return true;
}

// Empties one random available cell on the given side. The result is true even when there was
// nothing to take, so it does not tell whether goods were lost.
bool EntityShop::Steal(std::uint8_t kind, std::int32_t, std::int32_t)
{
    const bool left = kind == 1;
    GameLog(left ? "StealLeftSide1" : "StealRightSide1");
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n)
        if (IsLeftCell(n) == left && mCells.mCells[n].Available())
            candidates.push_back(n);
    if (candidates.empty())
        return true;
    // The candidate list is known to be non-empty here, which the modulo needs. The cast to
    // unsigned keeps a negative random number from giving a negative index.
    StoreCell& cell = mCells.mCells[candidates[std::uint32_t(Ravelin::Rand()) % candidates.size()]];
    cell.mGoods = 0;
    // The stolen goods may have been reserved, so the reservation goes with them, and the buyers
    // are recalculated below to notice the loss.
    cell.mBuyer = 0;
    cell.mProgress = 0;
    cell.mDirection = 0;
    if (EntityManager* entities = LevelEntities())
        entities->StartStealing(cell.mX + 3, cell.mY + 17);
    if (PersManager* people = PersManager::getSingletonPtr())
        people->RecalcBuyersObj();
    PlayGameSound("Stealing");
    return true;
}

// Gives the cell where a visitor should stand. With mCellI = 10, the front is column 11; code 51
// gives column 8, or 9 if 8 has no ground; code 52 gives column 13, or 12 if 13 has none. A null
// out is accepted and simply answered with true.
bool EntityShop::GetAccessPoint(AccessPoint* out, std::uint8_t code)
{
    if (out == nullptr)
        return true;
    std::int32_t i = mCellI;
    // Columns or rows outside the field, and a level without a field, count as no ground, so the
    // nearer column is chosen.
    auto ground = [this](std::int32_t column) {
        if (column < 0 || column >= GameField::kColumns || mCellJ < 0 || mCellJ >= GameField::kRows)
            return false;
        Level* level = Level::getSingletonPtr();
        auto* field = level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
        return field != nullptr && field->GetGroundCode(column, mCellJ) != 0;
    };
    if (code == kShopFrontCode)
        i = mCellI + 1;
    else if (code == kThiefLeft)
        i = ground(mCellI - 2) ? mCellI - 2 : mCellI - 1;
    else if (code == kThiefRight)
        i = ground(mCellI + 3) ? mCellI + 3 : mCellI + 2;
    *out = AccessPoint { i, mCellJ, this };
    return true;
}

// Stricter than IsEmpty: a cell counts for a new buyer only if it is enabled, available and not
// yet reserved by someone else.
bool EntityShop::IsEmptyForBuyers() const
{
    for (const StoreCell& cell : mCells.mCells)
        if (cell.mEnabled && cell.Available() && cell.mBuyer == 0)
            return false;
    return true;
}

// Reserves cells for a buyer and records in mObjBuyCount how many there are. The meaning of the
// result depends on the case: for a buyer without a wish, true means at least one cell was
// reserved; for one who already has a wish, true means the full wanted count was reached.
bool EntityShop::UpdateDreamBuyers(std::uint16_t id, bool advance, Pers* buyer)
{
    if (buyer == nullptr)
        return false;
    const std::uint32_t count = std::uint32_t(mCells.mCells.size());
    const std::int32_t wanted = buyer->mWantedCount;
    // -1 means the buyer has no wish yet. The first free cell found decides it, and after that
    // only cells with the same goods are added.
    if (buyer->GetFrameIndexDream() == -1) {
        if (count == 0 || mIStartFindCellToBuyers >= count) {
            GameLog("ошибка в индексе при выборе товара для покупателя EntityShop::UpdateDreamBuyers");
            return false;
        }
        GameLog("---стартовый индекс mIStartFindCellToBuyers = %u ", mIStartFindCellToBuyers);
        std::uint32_t i = mIStartFindCellToBuyers;
        std::int32_t reserved = 0;
        // Goes round the grid once from the shared start index. For wanted = 2, start 3, free
        // cells 3 and 5 holding 84 and cell 4 holding 85: cell 3 sets the wish, 4 is passed over,
        // 5 completes the order, and the search stops with i = 5.
        do {
            StoreCell& cell = mCells.mCells[i];
            if (cell.mEnabled && cell.Available() && cell.mBuyer == 0) {
                if (reserved == 0) {
                    cell.mBuyer = id;
                    buyer->SetFrameIndexDream(cell.mGoods);
                    reserved = 1;
                    buyer->mObjBuyCount = 1;
                    if (wanted == 1)
                        break;
                } else if (std::int32_t(cell.mGoods) == buyer->GetFrameIndexDream()) {
                    cell.mBuyer = id;
                    ++reserved;
                    buyer->mObjBuyCount = std::uint16_t(reserved);
                    if (reserved == wanted)
                        break;
                }
            }
            i = (i + 1) % count;
        } while (i != mIStartFindCellToBuyers);
        // The next new buyer starts after the cell where this search ended, 6 in that example, so
        // choices spread over the grid. After a full round i is back at the start, so the start
        // moves on by one.
        if (advance)
            mIStartFindCellToBuyers = (i + 1) % count;
        return reserved > 0;
    }
    const std::int32_t wish = buyer->GetFrameIndexDream();
    std::int32_t n = 0;
    // Goods the seller already holds for this buyer have left their cells but still count towards
    // the order; without this the buyer would reserve replacements for them.
    if (mCurrentBuyerId == id && wish == std::int32_t(mGoodsInHand))
        n = std::int32_t(mCountInHand);
    for (const StoreCell& cell : mCells.mCells) {
        if (n >= wanted)
            break;
        if (cell.mBuyer == id && std::int32_t(cell.mGoods) == wish)
            ++n;
    }
    buyer->mObjBuyCount = std::uint16_t(n);
    if (n >= wanted)
        return true;
    // Tops the order up from unreserved cells with the same goods. Cells reserved in this loop are
    // kept even if the wanted count is not reached.
    for (StoreCell& cell : mCells.mCells) {
        if (std::int32_t(cell.mGoods) == wish && cell.mBuyer == 0) {
            cell.mBuyer = id;
            ++n;
            buyer->mObjBuyCount = std::uint16_t(n);
            if (n >= wanted)
                return true;
        }
    }
    return false;
}

// Renews the reservations of a buyer at the shop. It passes advance = false so that recalculating
// does not move the start index for new buyers. The result is false only for a null buyer; whether
// goods were found has to be read from the buyer's count.
bool EntityShop::RecalcStandBuyers(Pers* buyer, std::uint8_t id)
{
    GameLog("Перерасчет покупателей *pers=%i idBuyers = %u", buyer != nullptr ? 1 : 0, unsigned(id));
    if (buyer == nullptr) {
        GameLog("!!! Инвалидный указатель EntityShop::RecalcStandBuyers");
        return false;
    }
    UpdateDreamBuyers(id, false, buyer);
    GameLog("pers->GetObjBuyCount()=%u", unsigned(buyer->GetObjBuyCount()));
    if (buyer->GetObjBuyCount() == 0) {
        GameLog("+попадаем pers->GetObjBuyCount()==0 ");
        for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n) {
            StoreCell& cell = mCells.mCells[n];
            // Reached only when the buyer has nothing at all. Unlike the searches in
            // UpdateDreamBuyers, this one ignores cell.mBuyer, so it can take over a cell reserved
            // by somebody else.
            if (cell.Holds() && std::int32_t(cell.mGoods) == buyer->GetFrameIndexDream() && !cell.BeingEmptied()
                && cell.mEnabled) {
                cell.mBuyer = id;
                buyer->mObjBuyCount = 1;
                GameLog("Ппомечаем ячейку номер=%u для покупателя idBuyers = %u", n, unsigned(id));
                // The cell may have belonged to another buyer, whose count would now be too high,
                // so all buyers are recalculated.
                if (PersManager* people = PersManager::getSingletonPtr())
                    people->RecalcBuyersObj();
                GameLog("Перерасчет успешен !");
                return true;
            }
        }
    }
    GameLog("Перерасчет успешен ???");
    return true;
}

// Counts the cells on the left still to be collected for this buyer. Id 0 marks an unreserved cell
// and must not match, and cells already being emptied are left out so that goods are not counted
// twice.
std::uint32_t EntityShop::CountBuyerGoodsLeft(std::uint8_t id)
{
    std::uint32_t count = 0;
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n) {
        const StoreCell& cell = mCells.mCells[n];
        if (IsLeftCell(n) && cell.mBuyer == id && id != 0 && !cell.BeingEmptied()) {
            ++count;
            GameLog("shop left %i %u", std::int32_t(n), unsigned(id));
        }
    }
    return count;
}

std::uint32_t EntityShop::CountBuyerGoodsRight(std::uint8_t id)
{
    std::uint32_t count = 0;
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n) {
        const StoreCell& cell = mCells.mCells[n];
        if (!IsLeftCell(n) && cell.mBuyer == id && id != 0 && !cell.BeingEmptied()) {
            ++count;
            GameLog("shop right %i %u", std::int32_t(n), unsigned(id));
        }
    }
    return count;
}

// Returns 1 for left, 2 for right and 0 when nothing is left to collect. The fuller side goes
// first and a tie goes left: 2 and 2 give 1, 1 and 2 give 2.
std::uint32_t EntityShop::ChooseSide(std::uint8_t id)
{
    const std::uint32_t left = CountBuyerGoodsLeft(id);
    const std::uint32_t right = CountBuyerGoodsRight(id);
    GameLog("слева товара %u справатовара %u", left, right);
    if (left == 0 && right == 0)
        return 0;
    return left < right ? 2 : 1;
}

// Uses the same conditions as CountBuyerGoodsLeft but counts only the cells whose pick
// PickItemAnimatedByNum accepts, so the result can be lower than the count that sent the seller
// here.
std::uint32_t EntityShop::PickBuyerGoodsLeft(std::uint8_t id)
{
    GameLog("пытаемся товар забрае слева");
    std::uint32_t picked = 0;
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n) {
        const StoreCell& cell = mCells.mCells[n];
        if (IsLeftCell(n) && cell.mBuyer == id && id != 0 && !cell.BeingEmptied() && mCells.PickItemAnimatedByNum(n)) {
            ++picked;
            GameLog("товар забран слева c номером %i", std::int32_t(n));
        }
    }
    GameLog("Всего забрано товара слева %u", picked);
    return picked;
}

std::uint32_t EntityShop::PickBuyerGoodsRight(std::uint8_t id)
{
    GameLog("пытаемся товар забрае справа");
    std::uint32_t picked = 0;
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n) {
        const StoreCell& cell = mCells.mCells[n];
        if (!IsLeftCell(n) && cell.mBuyer == id && id != 0 && !cell.BeingEmptied() && mCells.PickItemAnimatedByNum(n)) {
            ++picked;
            GameLog("товар забран справа с номером %i", std::int32_t(n));
        }
    }
    GameLog("Всего забрано товар справа %u", picked);
    return picked;
}

// One step of the sale. Called with a buyer it registers the arrival; called with (nullptr, 0) at
// the end of an animation it carries on. An order of three with two on the left and one on the
// right plays "left", "left3", "right2", "right3", "drop", then idles. True is returned only in
// the step that tells the buyer the outcome.
bool EntityShop::GoTobb(Pers* buyer, std::uint8_t id)
{
    if (buyer != nullptr && mCurrentBuyer != nullptr)
        RAVELIN_REPORT_AT("Game.exe", "Source\\Entity\\EntityShop", 551, "EntityShop::GoTobb error pointer");
    mHeroPos = Ravelin::Vector2(mX + 42, mY - 30);
    if (buyer != nullptr) {
        mCurrentBuyer = buyer;
        RecalcStandBuyers(buyer, id);
    }
    const std::string& playing = PersAnimatedManager::NameOf(mHero);
    // These animations close a sale. The payment is booked when "drop" gives way to the next step,
    // not when it starts. Sell needs the goods and the count, so it runs before both are cleared;
    // after a refusal the hand is empty and nothing is sold.
    if (playing == "drop" || playing == "red1" || playing == "red2") {
        GameLog("НЕ работаем");
        mBusy = 0;
        if (mGoodsInHand != 0)
            Sell();
        mGoodsInHand = 0;
        mCurrentBuyer = nullptr;
        mCountInHand = 0;
        mCurrentBuyerId = kNoBuyer;
    }
    // Must follow the clean-up above, which frees mBusy. A new sale interrupts idling by going
    // back to state 0; calls from Update pass id 0 and so never start one.
    if (id != 0 && mBusy == 0) {
        GameLog("Начало продажи");
        mCurrentBuyerId = id;
        mSaleState = 0;
        mBusy = 1;
        mGoodsInHand = 0;
    }
    auto play = [this](const char* name) {
        if (mHero != nullptr)
            mHero->SetAnimation(name);
    };
    bool result = false;
    switch (mSaleState) {
    case 0: {
        GameLog("Перерасчет покупателей CENTER");
        // Stock can change between steps, for instance through theft, so reservations are renewed
        // each time before a side is chosen.
        RecalcStandBuyers(mCurrentBuyer, mCurrentBuyerId);
        GameLog("Обработка покупателя %i", std::int32_t(mCurrentBuyerId));
        const std::uint32_t side = ChooseSide(mCurrentBuyerId);
        if (side == 1) {
            // The "2" variants are for a seller who already carries goods from an earlier pick.
            play(mCountInHand > 0 ? "left2" : "left");
            mSaleState = 1;
        } else if (side == 2) {
            play(mCountInHand > 0 ? "right2" : "right");
            mSaleState = 2;
        } else if (side == 0 && mCountInHand > 0) {
            // Nothing more to collect and goods in hand: the buyer gets command 1 and the goods,
            // and takes on the seller's animation speed.
            play("drop");
            if (mCurrentBuyer != nullptr) {
                mCurrentBuyer->OnCommand(1);
                mCurrentBuyer->mCarriedGoods = mGoodsInHand;
                mCurrentBuyer->mAnimSpeed = mHeroSpeed;
            }
            mSaleState = 3;
            result = true;
        } else if (side == 0) {
            // Nothing was found on either side and the hand is empty, so the buyer gets command 2
            // and one of two refusal animations plays at random.
            if (mCurrentBuyer != nullptr)
                mCurrentBuyer->OnCommand(2);
            play((Ravelin::Rand() & 1) != 0 ? "red1" : "red2");
            mSaleState = 4;
            result = true;
        } else {
            GameLog("Ошибка обработки стороны");
        }
        break;
    }
    case 1:
    // The walk to the side has ended. The amount is added to what is already in hand, and state 0
    // then looks for more, so both sides can serve one order.
    case 2: {
        const bool left = mSaleState == 1;
        mCountInHand += left ? PickBuyerGoodsLeft(mCurrentBuyerId) : PickBuyerGoodsRight(mCurrentBuyerId);
        if (mCountInHand > 0) {
            play(left ? "left3" : "right3");
            if (mCurrentBuyer != nullptr) {
                mGoodsInHand = GoodsType(mCurrentBuyer->GetFrameIndexDream());
                GameLog(left ? "GGET L %i,%i" : "GGET R %i,%i", std::int32_t(mGoodsInHand), std::int32_t(mCountInHand));
            }
        } else {
            play(left ? "left4" : "right4");
        }
        mSaleState = 0;
        break;
    }
    // Idling runs in a ring: "idle0" here leads to state 6, states 6 to 13 play "idle1" to
    // "idle8", and state 14 plays "idle9" and returns to 5. mBusy does not change in these states,
    // so a new sale can begin at any point of the ring.
    case 3:
    case 4:
    case 5:
        play("idle0");
        mSaleState = 6;
        break;
    default:
        if (mSaleState >= 6 && mSaleState <= 13) {
            play(("idle" + std::to_string(mSaleState - 5)).c_str());
            ++mSaleState;
        } else if (mSaleState == 14) {
            play("idle9");
            mSaleState = 5;
        }
        break;
    }
    return result;
}

// Books the goods in hand: pays price times count, reports each unit to the level task, shows the
// sum above the shop and counts achievements. Three units at 50 add 150 and make three reports.
// Only the count is cleared; GoTobb clears the goods type.
void EntityShop::Sell()
{
    const GoodsType goods = mGoodsInHand;
    const std::uint32_t c = mCountInHand;
    TableCost* costs = TableCost::getSingletonPtr();
    const std::int32_t amount = (costs != nullptr ? std::int32_t(std::uint16_t(costs->GetSalePrice(goods))) : 0)
        * std::int32_t(c);
    LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    if (info != nullptr) {
        info->AddMoney(amount);
        for (std::uint32_t k = 0; k < c; ++k)
            info->Report(-1, goods);
    }
    if (Level* level = Level::getSingletonPtr())
        if (auto* labels = dynamic_cast<MoneyAnimation*>(level->Find("MoneyAnimation")))
            labels->Add(std::to_string(amount), 0, Ravelin::Vector2(mX + 65, mY - 50), 1, 1, 1, 1);
    PlayGameSound("Sale");
    std::int32_t achievement = -1;
    switch (goods) {
    case 84: achievement = 7; break;
    case 85: achievement = 8; break;
    case 86: achievement = 10; break;
    case 87: achievement = 3; break;
    case 88: achievement = 1; break;
    default: break;
    }
    if (achievement >= 0) {
        if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr()) {
            // The goods' own achievement advances by the number of units, while number 4 advances
            // by one per sale.
            achievements->AddProgress(std::uint32_t(achievement), std::int32_t(c));
            achievements->AddProgress(4, 1);
        }
        // Counts sales of the five listed goods, not units. Stopping at 100 makes achievement 13
        // advance only once while the counter stands there.
        if (gLevelSalesCount < 100) {
            ++gLevelSalesCount;
            if (gLevelSalesCount == 100)
                if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
                    achievements->AddProgress(13, 1);
        }
    }
    mCountInHand = 0;
}

// Puts the right goods into the seller's hand before drawing. The animation decides only whether
// something is held, by a bone frame above 0; which picture is shown, and how it is placed, comes
// from the correction table by animation name and icon.
void EntityShop::DrawHero()
{
    if (mHero == nullptr || mHero->mSkeleton == nullptr)
        return;
    Ravelin::Skeleton* skeleton = mHero->mSkeleton;
    if (mHandBone >= 0 && std::size_t(mHandBone) < skeleton->GetBoneCount()) {
        Ravelin::Bone* hand = skeleton->GetBone(std::uint16_t(mHandBone));
        if (hand->mFrame > 0) {
            // Picture 0 is the empty hand, so goods pictures are shifted by one.
            const std::int32_t icon = mGoodsInHand != 0 ? GoodsCodeToIndex(mGoodsInHand) + 1 : 0;
            const std::string name = mHero->GetAnimationName();
            if (const PersCorrection* c = mHeroCorrection != nullptr ? mHeroCorrection->Find(name, icon) : nullptr) {
                hand->mScaleX = c->sX;
                hand->mScaleY = c->sY;
                // The hero has no "drope"; the name is tested as the correction data expects.
                if (name != "drope") {
                    hand->mAngle = c->angle;
                    hand->mOffsetX = c->pX;
                    hand->mOffsetY = c->pY;
                    hand->Update(false);
                }
                hand->mFrame = Real(icon);
            }
        }
    }
    mHero->Draw();
}

// Painted from back to front: the back part, then the seller, then the shop, so he appears inside
// it. The doors on each side come before the box sprite that frames them.
void EntityShop::Draw()
{
    const bool right = mRightBoxCost.bought != 0;
    if (mUpgradeLevel > 0 && mBackOffsets.mUsed == 5)
        DrawFrame(mBack, mUpgradeLevel, mBackOffsets[std::min<unsigned>(mUpgradeLevel, 4)].x + mX,
            mBackOffsets[std::min<unsigned>(mUpgradeLevel, 4)].y + mY, false);
    DrawHero();
    // Returns a default cell when the grid is smaller than expected, so drawing never indexes past
    // its end.
    auto cell = [this](unsigned n) { return mCells.mCells.size() > n ? mCells.mCells[n] : StoreCell {}; };
    if (right) {
        mCells.DrawDoors(StoreDoorFilter::RightHalf);
        DrawFrame(mMainBox, mUpgradeLevel, mRightBoxOffset.x + mX, mRightBoxOffset.y + mY, Lit(3));
        // Cells 6 and 10 are the first right-hand cells of rows 1 and 2. A lock covers row 1 at
        // level 0 and row 2 up to level 1, matching the rows that UpdateEnabledCells leaves
        // closed. Cells 4 and 8 do the same for the left box.
        if (mRightBoxLevel == 0)
            DrawFrame(mLockDoor, 0, cell(6).mX - 10, cell(6).mY + 3, Lit(3));
        if (mRightBoxLevel <= 1)
            DrawFrame(mLockDoor, 0, cell(10).mX - 10, cell(10).mY + 3, Lit(3));
    } else {
        DrawFrame(mFoundation, 0, mX + 100, mY - 31, false);
    }
    if (mShopOffsets.mUsed == 5) {
        const Ravelin::Vector2& o = mShopOffsets[std::min<unsigned>(mUpgradeLevel, 4)];
        DrawFrame(mShop, mUpgradeLevel, o.x + mX, o.y + mY, Lit(1));
    }
    mCells.DrawDoors(StoreDoorFilter::LeftHalf);
    DrawFrame(mMainBox, mUpgradeLevel, mLeftBoxOffset.x + mX, mLeftBoxOffset.y + mY, Lit(2));
    mCells.DrawGoods(12, -22, 37, 6);
    if (mLeftBoxLevel == 0)
        DrawFrame(mLockDoor, 0, cell(4).mX - 10, cell(4).mY + 3, Lit(2));
    if (mLeftBoxLevel <= 1)
        DrawFrame(mLockDoor, 0, cell(8).mX - 10, cell(8).mY + 3, Lit(2));
}

// The order and widths here must match Load exactly. The upgrade level is not written, since Load
// derives it from the speed.
void EntityShop::Save(SaveWriter& file)
{
    file.WriteU16(mLeftBoxLevel);
    file.WriteU16(mRightBoxLevel);
    file.WriteI32(mSaleState);
    file.WriteU32(mCountInHand);
    file.WriteU8(mCurrentBuyerId);
    file.WriteU8(mBusy);
    file.WriteU8(mGoodsInHand);
    file.WriteF32(mHeroSpeed);
    file.WriteU32(mIStartFindCellToBuyers);
    mCells.Save(file);
    if (mHero != nullptr) {
        mHero->Save(file);
    } else {
        // Without a seller, an empty name and three numbers fill his place, because Load expects
        // his record there either way.
        file.WriteChars("", PersAnimatedManager::kNameSize);
        file.WriteF32(mHeroPos.x);
        file.WriteF32(mHeroPos.y);
        file.WriteF32(0);
    }
    // A pointer means nothing in a save, so the current buyer is written as the key under which
    // PersManager lists him, or -1 when there is none or he is not in the list.
    std::int32_t buyerId = -1;
    if (mCurrentBuyer != nullptr)
        if (PersManager* people = PersManager::getSingletonPtr())
            for (const auto& [id, buyer] : people->mBuyersPersList)
                if (buyer == mCurrentBuyer)
                    buyerId = id;
    file.WriteI32(buyerId);
}

// Reads the shop's own values into locals and assigns them only after the last check, so a
// rejected record leaves those fields as they were.
void EntityShop::Load(SaveReader& file)
{
    const std::uint16_t left = file.ReadU16();
    const std::uint16_t right = file.ReadU16();
    const std::int32_t state = file.ReadI32();
    const std::uint32_t inHand = file.ReadU32();
    const std::uint8_t buyerId = file.ReadU8();
    const std::uint8_t busy = file.ReadU8();
    const GoodsType goods = file.ReadU8();
    const Real speed = file.ReadF32();
    const std::uint32_t start = file.ReadU32();
    if (file.Failed())
        return;
    const std::int32_t level = LevelOfSpeed(speed);
    // The limits protect later code: start indexes the grid, state has to be one GoTobb handles (0
    // to 14), the hand cannot hold more than the grid has cells, and the speed has to be one of
    // the five in the table.
    const std::uint32_t cells = std::uint32_t(kColumns * kRows);
    if (left > mLeftBoxCost.maxLevel || right > mRightBoxCost.maxLevel || state < 0 || state > 14 || inHand > cells
        || start >= cells || level < 0) {
        file.Fail();
        return;
    }
    if (!file.Check(goods == 0 || IsGoods(goods), "Shop.goods in hand") || !file.Check(busy <= 1, "Shop.busy"))
        return;
    mCells.Load(file);
    if (file.Failed())
        return;
    if (mHero != nullptr) {
        mHero->Load(file);
    } else {
        // Steps over the seller's record so that the buyer id is read from the right place.
        file.Skip(PersAnimatedManager::kRecordSize);
    }
    const std::int32_t current = file.ReadI32();
    if (file.Failed())
        return;
    Pers* buyer = nullptr;
    if (current != -1)
        if (PersManager* people = PersManager::getSingletonPtr())
            buyer = people->FindBuyer(current);
    // A current buyer with no sale going on would trip the next buyer's arrival.
    if (busy == 0 && buyer != nullptr) {
        file.Fail();
        return;
    }
    mLeftBoxLevel = left;
    mRightBoxLevel = right;
    mSaleState = state;
    mCountInHand = inHand;
    mCurrentBuyerId = buyerId;
    mBusy = busy;
    mGoodsInHand = goods;
    mHeroSpeed = speed;
    mIStartFindCellToBuyers = start;
    mCurrentBuyer = buyer;
    mUpgradeLevel = std::uint16_t(level);
    // Needs both box levels in place, as it decides from them which cells are open.
    UpdateEnabledCells();
}
