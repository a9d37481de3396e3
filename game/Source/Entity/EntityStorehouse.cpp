/*
 * Runs a goods store whose open rows, roof, lock doors and price all follow mUpgradeLevel. Load
 * creates the sprites and places the cells, then Init picks the side, mirrors the pillar and opens
 * the first row. A saved record has to be read after Init, because Init puts the level back to 0.
 * Update leaves the step time and the full mark for Draw, which moves the flag and shows the arrow
 * from them. OnHover marks the flag with mHover 2, and OnClick branches on that: the flag opens
 * the window, the building fills the HUD panel, whose buttons come back through OnGuiEvent.
 */
#include "Entity/EntityStorehouse.h"

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/StorehouseFlag.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main/Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/GameSound.h"
#include "Util/AniMeshContainer.h"
#include "Util/HintManager.h"
#include "Util/Highlight.h"

#include <algorithm>

using Ravelin::Real;

namespace {

// The entity type doubles as the key under which the cost table is asked for the upgrade prices.
constexpr std::uint8_t kStorehouseCost = ENTITY_STOREHOUSE;
constexpr std::uint8_t kThiefFromTheSide = 50;


// Places the hint at the centre of the rectangle: the unmirrored body, mX .. mX + 120 by mY - 140
// .. mY + 20, gives (mX + 60, mY - 60).
void RequestHint(const char* name, const Ravelin::Rect& r)
{
    Main* main = Main::getSingletonPtr();
    if (main != nullptr && main->mHintManager != nullptr)
        main->mHintManager->Show(name, 1, Ravelin::Vector2((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

void OpenStorehouseWindow()
{
    if (Main* main = Main::getSingletonPtr())
        if (GameGuiManager* windows = main->GetGameGuiManager())
            windows->SetCurrent(GMT_STOREHOUSE);
}

// The level's entity manager; none outside a level (tests of the storehouse alone).
EntityManager* LevelEntities()
{
    if (Level* level = Level::getSingletonPtr())
        return dynamic_cast<EntityManager*>(level->Find("EntityManager"));
    return nullptr;
}

void ClearLevelSelection()
{
    if (Level* level = Level::getSingletonPtr())
        level->SetSelected(nullptr);
}

void StartUpgradeEffect(Real x, Real y)
{
    if (GameParticleManager* effects = GameParticleManager::getSingletonPtr())
        effects->AddParticleToDQ(NP_STOREHOUSE_UPGRADE, Ravelin::Vector2(x, y));
}

// The named button of the HUD's current sub-panel, or null.
Ravelin::GuiButton* CurrentPanelButton(GamePanel& panel, const char* name)
{
    if (panel.mCurrentPanel >= panel.mPanels.size() || panel.mPanels[panel.mCurrentPanel] == nullptr)
        return nullptr;
    return dynamic_cast<Ravelin::GuiButton*>(panel.mPanels[panel.mCurrentPanel]->GetElement(name));
}

void DrawSprite(Ravelin::Sprite* sprite, Real x, Real y, bool highlight)
{
    // Drawing before Load, or without the sprite, is a no-op. The highlight is a second, additive
    // pass over the plain one, and the tint is taken off afterwards so that the next plain draw
    // does not inherit it.
    if (sprite == nullptr)
        return;
    sprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    sprite->Draw(Ravelin::TruncToInt(x), Ravelin::TruncToInt(y));
    if (highlight) {
        sprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
        SetHighlightColour(sprite, true);
        sprite->Draw(Ravelin::TruncToInt(x), Ravelin::TruncToInt(y));
        SetHighlightColour(sprite, false);
    }
}

void DrawFrameIn(Ravelin::AnimatedSprite* sprite, std::int32_t blend, std::uint16_t frame, Real x, Real y)
{
    if (sprite == nullptr)
        return;
    // The blend is set on every call, because a lit draw leaves the sprite in additive mode. The
    // lock door, for one, is drawn several times in a frame with the same sprite.
    sprite->mRenderData.mBlend = blend;
    const bool lit = blend == Ravelin::BLEND_ADD;
    if (lit)
        SetHighlightColour(sprite, true);
    sprite->DrawFrame(frame, Ravelin::TruncToInt(x), Ravelin::TruncToInt(y));
    if (lit)
        SetHighlightColour(sprite, false);
}

void DrawFrame(Ravelin::AnimatedSprite* sprite, std::uint16_t frame, Real x, Real y, bool highlight)
{
    DrawFrameIn(sprite, Ravelin::BLEND_ALPHA, frame, x, y);
    if (highlight)
        DrawFrameIn(sprite, Ravelin::BLEND_ADD, frame, x, y);
}

} // namespace

EntityStorehouse::EntityStorehouse() : mCells(kColumns, kRows, 0.5f, 0.25f)
{
    mType = ENTITY_STOREHOUSE;
    TableCost* costs = TableCost::getSingletonPtr();
    if (costs == nullptr || !costs->GetCost(kStorehouseCost, mCost))
        GameLog("Don't find cost");
    mHintArrow = new AniMeshContainer();
}

EntityStorehouse::~EntityStorehouse()
{
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        // The casts give the list one element type, since the building is a Sprite and the others
        // are AnimatedSprites. If the sprite manager is already gone, the sprites are left alone.
        for (Ravelin::NullSprite* sprite :
            { static_cast<Ravelin::NullSprite*>(mStorehouse), static_cast<Ravelin::NullSprite*>(mFoundation),
                static_cast<Ravelin::NullSprite*>(mRoof), static_cast<Ravelin::NullSprite*>(mPillar),
                static_cast<Ravelin::NullSprite*>(mFlag), static_cast<Ravelin::NullSprite*>(mLockDoor) })
            sprites->DeleteSprite(sprite);
    }
    mCells.mCells.clear();
    DeleteAniMeshContainer(mHintArrow);
}

void EntityStorehouse::Load()
{
    LoadHintArrow(mHintArrow);
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mStorehouse = sprites.CreateSpriteFromFile("Storehouse.lua", "Storehouse");
    {
        Ravelin::AnimatedSpriteReader parts;
        mFoundation = parts.Create("StoreHouse.lua", "Foundation");
        mRoof = parts.Create("StoreHouse.lua", "Roof");
        mPillar = parts.Create("StoreHouse.lua", "Pillar");
        mFlag = parts.Create("StoreHouse.lua", "Flag");
        mLockDoor = parts.Create("StoreHouse.lua", "LockDoor");
    }
    mCells.LoadSprites();
    // Cells run row by row from the top left. Cell 7 is column 1, row 2, so it lands at (mX +
    // 60.5, mY - 68). The lock doors in Draw use the same 33 step, so a new row height must change
    // in both places.
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n) {
        StoreCell& cell = mCells.mCells[n];
        cell.mX = mX + 26 + 34.5f * Real(n % kColumns);
        cell.mY = mY - 134 + 33 * Real(n / kColumns);
        cell.mProgress = 0;
    }
    if (EntityManager* entities = LevelEntities())
        entities->AddOverlayEntity(this);
}

void EntityStorehouse::Init()
{
    mUpgradeLevel = 0;
    // A side of 0 or 1 set beforehand is kept; any other value is replaced by the half of the
    // field the building stands on, with column 8 the first of the right half.
    if (mSide != 0 && mSide != 1)
        mSide = mCellI >= 8 ? 1 : 0;
    if (mSide == 0) {
        mMirrored = 0;
        mFlagRect = Ravelin::Rect(mX + 120, mY - 151, mX + 195, mY - 75);
        mRect = Ravelin::Rect(mX, mY - 140, mX + 120, mY + 20);
    } else {
        mMirrored = 1;
        // The pillar exists only after Load, so an Init that ran first would leave it unmirrored.
        if (mPillar != nullptr) {
            mPillar->mMirrorH = 1;
            mPillar->SetSrcRect(mPillar->mSrcRect);
        }
        mFlagRect = Ravelin::Rect(mX - 70, mY - 151, mX + 5, mY - 75);
        mRect = Ravelin::Rect(mX + 5, mY - 140, mX + 120, mY + 20);
    }
    UpdateEnabledCells();
}

void EntityStorehouse::UpdateEnabledCells()
{
    // Level 1 opens (1 + 1) x 3 = 6 cells, 0 to 5; level 3 opens all twelve. This must run after
    // each change of mUpgradeLevel, or the cells and the drawn lock doors disagree.
    const std::uint32_t open = (std::uint32_t(mUpgradeLevel) + 1) * kColumns;
    for (std::uint32_t n = 0; n < mCells.mCells.size(); ++n)
        mCells.mCells[n].mEnabled = n < open ? 1 : 0;
}

bool EntityStorehouse::Update(Real eltime)
{
    mLastStep = eltime;
    // Worked out afresh on each step, so the arrow goes as soon as a cell is freed. The arrow's
    // animation advances only while the store is full.
    mFull = 0;
    if (mCells.IsFull()) {
        UpdateAniMeshContainer(mHintArrow, eltime);
        mFull = 1;
    }
    mCells.Update(eltime);
    return true;
}

bool EntityStorehouse::Upgrade()
{
    // The base class decides whether the upgrade happens. On a refusal neither the effect nor the
    // cells change.
    if (!Entity::Upgrade())
        return false;
    StartUpgradeEffect(mX - 5, mY + 20);
    UpdateEnabledCells();
    return true;
}

bool EntityStorehouse::IsEmpty(std::uint8_t, std::int32_t, std::int32_t) { return mCells.IsEmpty(); }

bool EntityStorehouse::Steal(std::uint8_t, std::int32_t, std::int32_t)
{
    Ravelin::Vector2 robbed;
    // StealItem fills in the spot of the robbed cell, from which the stealing effect is started
    // with a small offset. The result is true even when there was nothing to take, so callers
    // can't read success from it.
    if (mCells.StealItem(robbed)) {
        if (EntityManager* entities = LevelEntities())
            entities->StartStealing(robbed.x + 3, robbed.y + 17);
        PlayGameSound("Stealing");
    }
    return true;
}

bool EntityStorehouse::GetAccessPoint(AccessPoint* out, std::uint8_t code)
{
    if (out == nullptr)
        return true;
    std::int32_t i = mCellI;
    // A thief with this code stands beside the building, on the side where the flag is: column 2
    // sends him to column 4, while a mirrored building in column 9 sends him to column 8. Any
    // other code gets the building's own cell.
    if (code == kThiefFromTheSide)
        i = mMirrored ? mCellI - 1 : mCellI + 2;
    *out = AccessPoint { i, mCellJ, this };
    return true;
}

bool EntityStorehouse::OnHover(const Ravelin::Vector2& point)
{
    // The flag is tested before the building because the two rectangles share an edge, at mX + 120
    // or, mirrored, at mX + 5. Both tests include their borders, so on that edge the flag wins.
    const Ravelin::Rect& f = mFlagRect;
    if (point.x >= f.left && point.x <= f.right && point.y >= f.top && point.y <= f.bottom) {
        RequestHint("FlagHint", f);
        mHover = 2;
        return true;
    }
    if (Clickable::OnHover(point)) {
        RequestHint("StorehouseHint", mRect);
        return true;
    }
    return false;
}

bool EntityStorehouse::OnClick()
{
    if (mHover == 2) {
        PlayGameSound("click_button");
        OpenStorehouseWindow();
        return false;
    }
    Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr || !input->LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0 || mHover <= -1)
        return false;
    ChangeGui();
    mPressed = 1;
    ChangeGui();
    PlayGameSound("Storehouse");
    return true;
}

void EntityStorehouse::ChangeGui()
{
    GameLog(" EntityStorehouse::ChangeGui() Изменение _GetGamePanel().SetPanelParam = ");
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr)
        return;
    // The sub-panel is chosen first, since CurrentPanelButton below searches only the panel that
    // is current at that moment.
    panel->SetPanelParam(ENTITY_STOREHOUSE);
    panel->mSelected = nullptr;
    panel->mUpgradeLevel = mUpgradeLevel;
    panel->mUpgradeCount = 4;
    panel->mIconIndex = mUpgradeLevel + 12;
    UpdateUpgradeButton(mCost.GetLevelValue(mUpgradeLevel), CurrentPanelButton(*panel, "STOREHOUSE_UPGRADE"));
}

void EntityStorehouse::OnGuiEvent()
{
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr)
        return;
    if (clicked->mName == "STOREHOUSE_SHOP") {
        PlayGameSound("click_button");
        ClearLevelSelection();
        OpenStorehouseWindow();
    } else if (clicked->mName == "STOREHOUSE_UPGRADE") {
        // Paid only for an upgrade that will be taken, so a refusal never keeps the money.
        if (!CanUpgrade())
            return;
        // The price is read at the level before the upgrade, and AddMoney refuses when it can't be
        // paid. Upgrading first would charge the price of the next level.
        if (!_GetLevelTaskInfo()->AddMoney(-std::int32_t(mCost.GetLevelValue(mUpgradeLevel))))
            return;
        Upgrade();
        // Shows the new level, icon and next price, which the panel can't know until Upgrade is
        // done.
        ChangeGui();
    }
}

void EntityStorehouse::Save(SaveWriter& file) { mCells.Save(file); }

void EntityStorehouse::Load(SaveReader& file)
{
    mCells.Load(file);
    if (file.Failed())
        return;
    // The record keeps no level: the open rows it holds give it back, so lids, prices and the
    // next upgrade agree with the goods on the shelves.
    std::int32_t open = 0;
    for (const StoreCell& cell : mCells.mCells)
        if (cell.mEnabled)
            ++open;
    // Six open cells give 6 / 3 - 1 = level 1. A record with none open gives -1, which is held at
    // 0, and a partly open row is dropped: 7 cells also mean level 1, and UpdateEnabledCells then
    // locks the seventh.
    const std::int32_t level = std::clamp(open / kColumns - 1, 0, std::int32_t(mCost.maxLevel));
    mUpgradeLevel = std::uint16_t(level);
    UpdateEnabledCells();
}

void EntityStorehouse::Draw()
{
    const bool lit = Hovered();
    mCells.DrawDoors(StoreDoorFilter::All);
    // The order is the depth: an unmirrored flag goes behind the building, a mirrored one in front
    // of it. Either way DrawFlag runs once per Draw, which matters because it also advances the
    // wave.
    if (!mMirrored)
        DrawFlag();
    DrawSprite(mStorehouse, mX, mY - 132, lit);
    DrawFrame(mRoof, mUpgradeLevel, mX - 6, mY - 147, lit);
    DrawFrame(mFoundation, mUpgradeLevel, mX - 3, mY + 1, lit);
    if (mMirrored)
        DrawFlag();
    mCells.DrawGoods(7, -20, 37, 6);
    // Covers the rows still locked. Level 1 draws doors over rows 2 and 3, at mY - 68 and mY - 35;
    // level 3 draws none.
    for (std::int32_t row = mUpgradeLevel + 1; row <= 3; ++row)
        DrawFrame(mLockDoor, mUpgradeLevel, mX + 3, mY - 134 + 33 * Real(row), lit);
}

void EntityStorehouse::DrawFlag()
{
    StorehouseFlagWave& wave = StorehouseFlagWave::Shared();
    const std::size_t frames = mFlag != nullptr ? mFlag->GetFrameCount() : 0;
    wave.Advance(mLastStep, frames);
    // Unmirrored, the pillar stands at mX + 107 and the flag at mX + 132; mirrored, they are at mX
    // - 70 and mX - 65. mFlagRect in Init has to cover the same flag spot, or hovering misses it.
    const Real p = PillarOffset();
    const Real f = FlagShift();
    const std::uint16_t frame = wave.DrawnFrame(frames);
    DrawFrameIn(mPillar, Ravelin::BLEND_ALPHA, 0, mX + p, mY - 158);
    DrawFrameIn(mFlag, Ravelin::BLEND_ALPHA, frame, mX + p + 25 + f, mY - 146);
    if (mHover == 2) {
        // Lit as a pair, both over the plain pair.
        DrawFrameIn(mPillar, Ravelin::BLEND_ADD, 0, mX + p, mY - 158);
        DrawFrameIn(mFlag, Ravelin::BLEND_ADD, frame, mX + p + 25 + f, mY - 146);
    }
    if (mFull)
        DrawAniMeshContainerAt(mHintArrow, Ravelin::Vector2(mX + p + 25 + f, mY - 146));
}
