/*
 * Runs a garden bed with two planting spots: its purchase, upgrades, hired gardener, HUD panel,
 * drawing and save record. Update is the clock: it advances the dismissal, the animations and the
 * plants, and lets UpdateTask choose the gardener's next errand at intervals. UpdateTask asks
 * GetAccessPoint for a cell, and that call also leaves traces later steps depend on, such as
 * mHarvestIndex and the gardener's dream. The plants' mType, mSownType and mUnits are the shared
 * state that the errands, the drawing and the harvest all read. On the HUD side OnGuiEvent changes
 * the bed and ChangeGui then refills the panel from it. SetLocked has to run again whenever the
 * gardener or the upgrade stage changes, because it dresses only the current stage.
 */
#include "Entity/EntityGarden.h"

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/Plant.h"
#include "GUI/InputLocks.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Util/GameSound.h"
#include "Util/HintManager.h"
#include "Util/Highlight.h"

#include <cmath>
#include <string>
#include <vector>

using Ravelin::Real;

namespace {

// Goods codes from here to kWaterLast, both included, count as water, which GetAccessPoint never
// sends to the storehouse.
constexpr GoodsType kWaterFirst = 126;
constexpr GoodsType kWaterLast = 128;
// Besides sizing the bed, this is the largest mHarvestIndex a save may hold: a search that finds
// no ripe plant stops at 2.
constexpr std::uint8_t kPlantCount = 2;
// The stages rest on their last key until a crop grows.
constexpr Real kStageRestTime = 1200;
// Applies to the upgrade stage's meshes alone; the construction and the sign run at the plain
// elapsed time.
constexpr Real kStageSpeed = 1.4f;
// Keeps the strip from starting as a sliver: at 0.13 its source rectangle is already 39 pixels
// wide (271 to 310).
constexpr Real kDismissStripMin = 0.13f;

// Null when there is no level, when it has no such object, or when the object has another type, so
// callers check the result before use.
EntityManager* LevelEntities()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr;
}

GameField* LevelField()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
}

bool IsWater(GoodsType goods)
{
    return goods >= kWaterFirst && goods <= kWaterLast;
}

// A visible element takes clicks; a hidden one neither shows nor takes them.
void Show(Ravelin::GuiElement* element, bool shown)
{
    // A panel without the element is accepted, so callers can pass a failed lookup straight in.
    if (element == nullptr)
        return;
    element->mVisible = shown;
    element->mDisabled = !shown;
}

// Writes the same text for all three button looks. The button must not be null, unlike in Show.
void SetStateTexts(Ravelin::GuiButton* button, const std::u16string& text)
{
    for (int s = 0; s < 3; ++s)
        button->mTexts[s].text.mText = text;
}

// A text set earlier would be drawn over the caption, so it goes with the key.
void ClearCaptions(Ravelin::GuiButton* button)
{
    for (int s = 0; s < 3; ++s) {
        button->mTexts[s].text.mCaption.clear();
        button->mTexts[s].text.mText.clear();
    }
}

void StartInGameQueue(Ravelin::ParticleSystem* pattern)
{
    if (GameParticleManager* particles = GameParticleManager::getSingletonPtr())
        particles->AddParticleToDQ(pattern);
    else
        GameLog("! Error in GameParticleManager::AddParticleToDQ");
}

// Does nothing for a null sprite or once the sprite manager is gone, so the destructor can call it
// at shutdown without checks.
void DeleteSprite(Ravelin::AnimatedSprite* sprite)
{
    if (sprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(sprite);
}

HintManager* Hints()
{
    Main* owner = Main::getSingletonPtr();
    return owner != nullptr ? owner->mHintManager : nullptr;
}

} // namespace

EntityGarden::EntityGarden()
{
    mType = ENTITY_GARDEN;
    // -1 stands for no dismissal; from 0 the value is the progress, and Update finishes the
    // dismissal once it passes 1.
    mDismissTime = -1;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(ENTITY_GARDEN, mCost))
        GameLog("Don't find cost");
    if (EntityTaskManager* rows = EntityTaskManager::getSingletonPtr())
        rows->Register(this);
    // Each plant registers its record right after the bed's.
    for (std::uint8_t k = 0; k < kPlantCount; ++k)
        mPlants.push_back(new Plant());
    mHintArrow = new AniMeshContainer();
}

// Mesh containers and plants are deleted directly, while sprites and particle systems go back
// through their managers. mWorker is left alone here.
EntityGarden::~EntityGarden()
{
    for (int n = 0; n < mStageMeshes.mUsed; ++n)
        delete mStageMeshes.data[n];
    mStageMeshes.Clear();
    delete mBuildMeshes;
    mBuildMeshes = nullptr;
    DeleteAniMeshContainer(mHintArrow);
    for (int n = 0; n < mStageSprites.mUsed; ++n)
        DeleteSprite(mStageSprites.data[n]);
    mStageSprites.Clear();
    DeleteSprite(mBuySprite);
    mBuySprite = nullptr;
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        for (Ravelin::ParticleSystem* pattern : { mBuildingUpPS, mUpgradePS })
            if (pattern != nullptr)
                particles->DeleteParticleSystem(pattern);
    for (Plant* plant : mPlants)
        delete plant;
    mPlants.clear();
}

// Meshes and sprites are added in step, so one index serves both lists. File numbers start at 1
// and levels at 0: garden1.mesh and garden01 belong to level 0.
void EntityGarden::Load()
{
    LoadHintArrow(mHintArrow);
    Ravelin::ParticleManager& particles = Ravelin::ParticleManager::getSingleton();
    mBuildingUpPS = particles.CreateParticleSystem("BuildingUp.particle", "BuildingUp");
    mUpgradePS = particles.CreateParticleSystem("GardenUpgrade.particle", "GardenUpgrade");
    Ravelin::AnimatedSpriteReader sprites; // garden.lua, read once for all its sprites
    for (int n = 1; n <= kStages; ++n) {
        auto* stage = new AniMeshContainer();
        stage->Load(false, "garden" + std::to_string(n) + ".mesh");
        stage->SetTime(kStageRestTime);
        mStageMeshes.Add(stage);
        mStageSprites.Add(sprites.Create("garden.lua", "garden0" + std::to_string(n)));
    }
    mBuildMeshes = new AniMeshContainer();
    mBuildMeshes->Load(false, "garden1_up.mesh");
    mBuildMeshes->SetTime(0);
    for (Plant* plant : mPlants)
        plant->Load();
    mSignMeshes.Load(false, "s_table03.mesh");
    mBuySprite = sprites.Create("garden.lua", "BuyGarden");
    // The sprite's own position serves as an offset from the bed; Draw adds mX and mY to it.
    if (mBuySprite != nullptr)
        mBuyTextPos = Ravelin::Vector2(mBuySprite->mX, mBuySprite->mY);
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
    if (EntityManager* entities = LevelEntities())
        entities->AddOverlayEntity(this);
}

// Derives the order limit, rectangle, plant cells and field tiles from the bed's position and
// level, so those must be set before the call. At level 0 the bed takes one order, at level 2
// three.
void EntityGarden::Init()
{
    mMaxTasks = static_cast<std::uint8_t>(mUpgradeLevel + 1);
    mTaskX = mX - 56;
    mTaskY = mY + 18;
    mRect = Ravelin::Rect(mX - 74, mY - 90, mX + 74, mY + 45);
    // The plants take the cell left of the bed's and the bed's own: a bed at column 5 has them in
    // columns 4 and 5.
    for (std::uint8_t k = 0; k < mPlants.size(); ++k) {
        Plant* plant = mPlants[k];
        plant->mCellI = mCellI - 1 + k;
        plant->mCellJ = mCellJ;
        plant->mX = Real(plant->mCellI) * gCellWidth + gFieldOriginX;
        plant->mY = Real(plant->mCellJ) * gCellHeight + gFieldOriginY;
    }
    // Has to follow the loop above, since it reads the plants' cells. This call also clears the
    // object codes there; the SetLocked calls below rewrite just the ground codes.
    MarkFieldTiles(false, true);
    if (GardenerActive()) {
        mWorker->SetIJ(mCellI, mCellJ);
        SetLocked(false);
    } else {
        SetLocked(true);
    }
    if (mBuildingUpPS != nullptr) {
        mBuildingUpPS->SetPosition(Ravelin::Vector2(mX - 64, mY + 20));
        if (!mBuildingUpPS->mEmitters.empty() && mBuildingUpPS->mEmitters[0] != nullptr) {
            mBuildingUpPS->mEmitters[0]->mRandPosX = 128;
            mBuildingUpPS->mEmitters[0]->mRandPosY = 0;
        }
    }
}

// Null while no stage is loaded for the level, which is why each caller tests the result.
AniMeshContainer* EntityGarden::CurrentStage() const
{
    return mUpgradeLevel < mStageMeshes.mUsed ? mStageMeshes.data[mUpgradeLevel] : nullptr;
}

// The worker object can exist before anybody is hired, so mInPlay decides. A true result also
// guarantees that mWorker is not null, and UpdateTask relies on that.
bool EntityGarden::GardenerActive() const
{
    return mWorker != nullptr && mWorker->mInPlay != 0;
}

// Dream 8 is the wish for water that UpdateTask sets when no well has any, and it does not keep
// him from other work. With another dream up, such as 7 or 33, GetAccessPoint refuses kinds 1 to
// 3.
bool EntityGarden::FreeMind() const
{
    if (mWorker == nullptr)
        return false;
    const std::int32_t dream = mWorker->GetFrameIndexDream();
    return dream == -1 || dream == 8;
}

// Each plant covers two rows of ground: its own cell gets the top frame and the cell below the
// bottom one. The soil variant goes with a locked bed, the other with a worked one. Plants outside
// the field are skipped.
void EntityGarden::MarkFieldTiles(bool soil, bool clearObjects)
{
    GameField* field = LevelField();
    if (field == nullptr)
        return;
    const std::uint16_t k = soil ? 0 : 1;
    for (const Plant* plant : mPlants) {
        const int c = plant->mCellI;
        const int r = plant->mCellJ;
        if (!GameField::InField(c, r))
            continue;
        if (clearObjects)
            field->SetObjectCode(c, r, 0);
        // On the field's last row there is no cell below, so just the top half is written.
        field->SetGroundCode(c, r, static_cast<std::uint16_t>(GameField::kOverlayFrameTop + k));
        if (r + 1 < GameField::kRows)
            field->SetGroundCode(c, r + 1, static_cast<std::uint16_t>(GameField::kOverlayFrameBottom + k));
    }
}

// Switches the bed between its worked and idle look by giving the first three meshes other frames
// of the stage's sprite. A locked bed, for example, shows frames 4, 3 and 5 on meshes 0, 1 and 2.
// Other stages keep their old frames, so call it again after an upgrade.
void EntityGarden::SetLocked(bool locked)
{
    mLocked = locked ? 1 : 0;
    // Tilled frames 1, 0, 2 while worked; the fallow 4, 3, 5 while idle.
    const std::uint16_t frames[2][3] = { { 1, 0, 2 }, { 4, 3, 5 } };
    const std::uint16_t* f = frames[locked ? 1 : 0];
    auto apply = [f](AniMeshContainer* container, Ravelin::AnimatedSprite* sprite) {
        if (container == nullptr || sprite == nullptr)
            return;
        // Bounds both sides: a container with fewer than three meshes, or a sprite without the
        // wanted frame, leaves the rest unchanged.
        for (std::size_t m = 0; m < 3 && m < container->GetMeshCount(); ++m)
            if (f[m] < sprite->GetFrameCount())
                container->SetMeshSrcRect(m, sprite->GetFrame(f[m]));
    };
    Ravelin::AnimatedSprite* current = mUpgradeLevel < mStageSprites.mUsed ? mStageSprites.data[mUpgradeLevel] : nullptr;
    apply(CurrentStage(), current);
    if (locked) {
        // The construction meshes belong to the first stage, so they take level 0's sprite
        // whatever the present level is.
        apply(mBuildMeshes, mStageSprites.mUsed > 0 ? mStageSprites.data[0] : nullptr);
        MarkFieldTiles(true, false);
    } else {
        mSignMeshes.SetTime(0);
        MarkFieldTiles(false, false);
    }
}

bool EntityGarden::Update(Real eltime)
{
    // 1. The arrow over the hire button while the selected bed has nobody.
    if (mForSale == 0 && !GardenerActive() && mPressed == 1 && mHintArrow != nullptr)
        UpdateAniMeshContainer(mHintArrow, eltime);
    // 2.
    UpdateTask(eltime);
    // 3. The dismissal.
    if (mDismissTime > -1) {
        // Nothing is paid and nobody leaves until the progress passes 1, so up to then setting
        // mDismissTime back to -1 is enough to cancel.
        mDismissTime += kDismissSpeed * eltime;
        if (mDismissTime > 1)
            FinishDismissal();
    }
    // 4. The strip of a running dismissal, only in the bed that owns the HUD: another bed's
    // panel refresh would take the HUD over.
    UpdateDismissStrip();
    // 5.
    if (!GardenerActive())
        for (AniMeshContainer::Entity* sign : mSignMeshes.mMeshes)
            if (sign->mMesh != nullptr)
                sign->mMesh->Update(eltime);
    // 6. and 7.
    if (mBuilding != 0) {
        // Every mesh is updated before the flag is tested, so the construction lasts as long as
        // its longest mesh. Without meshes it ends on the first update.
        bool running = false;
        if (mBuildMeshes != nullptr)
            for (AniMeshContainer::Entity* mesh : mBuildMeshes->mMeshes)
                if (mesh->mMesh != nullptr && mesh->mMesh->Update(eltime))
                    running = true;
        if (!running)
            mBuilding = 0;
    } else if (AniMeshContainer* stage = CurrentStage()) {
        // A plant grows when it has a type, has been watered and is not ripe. The plants are
        // updated at the end of this method, so the stage reacts to a newly ripe one on the next
        // call.
        bool growing = false;
        for (const Plant* plant : mPlants)
            growing = growing || (plant->mType != 0 && plant->mUnits != 0 && !plant->IsRipe());
        // The loop flag is tested so that the restart happens once, as growth begins. Rewinding on
        // each update would hold the animation at its first key.
        if (growing && stage->mLoop == 0) {
            stage->SetTime(0);
            stage->SetLoop(1);
        } else if (!growing && stage->mLoop != 0) {
            stage->SetLoop(0); // the running cycle plays out
        }
        for (AniMeshContainer::Entity* mesh : stage->mMeshes)
            if (mesh->mMesh != nullptr)
                mesh->mMesh->Update(kStageSpeed * eltime);
    }
    // 8.
    for (Plant* plant : mPlants)
        plant->Update(eltime);
    return true;
}

// Runs once from Update when the progress passes 1: takes the gardener out of play, pays the
// refund and puts the bed into its idle look.
void EntityGarden::FinishDismissal()
{
    // A spot that has a type but no mSownType is marked as sown, because the watering step in
    // UpdateTask passes over spots without it. At most one spot is changed.
    for (Plant* plant : mPlants)
        if (plant->mType != 0 && plant->mSownType == 0) {
            plant->mSownType = plant->mType;
            break;
        }
    if (mWorker != nullptr)
        mWorker->SetActive(false);
    mSignMeshes.SetTime(0);
    // Half the hiring price in whole numbers, so a price of 75 gives back 37. The sale button in
    // ChangeGardenerTab shows the same figure.
    const std::int32_t refund = mWorker != nullptr ? std::int32_t(mWorker->mCost.GetLevelValue(0)) / 2 : 0;
    if (LevelTaskInfo* money = LevelTaskInfo::getSingletonPtr())
        money->AddMoney(refund);
    GameLog("EntityGarden: the gardener dismissed for %d", int(refund));
    SetLocked(true);
    // Without this reset Update would finish the dismissal again on its next call and pay a second
    // refund. UpdateDismissStrip, which runs next, also takes -1 as its sign to refresh the panel.
    mDismissTime = -1;
    const Ravelin::Vector2 at = mWorker != nullptr ? mWorker->mPos : Ravelin::Vector2(mX, mY);
    if (GameParticleManager* particles = GameParticleManager::getSingletonPtr())
        particles->AddParticleToDQ(NP_SALE_PERS_2, at);
    else
        GameLog("! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)");
    PlayGameSound("sale_character");
}

// Redraws the progress strip while this bed is the panel's selection and the gardener's tab is
// open; otherwise it leaves the HUD untouched.
void EntityGarden::UpdateDismissStrip()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr || panel->mCurrentPanel != PanelGardener || panel->mSelected != this
        || panel->mCurrentPanel >= panel->mPanels.size())
        return;
    Ravelin::GuiContainer* container = panel->mPanels[panel->mCurrentPanel];
    Ravelin::GuiElement* strip = container != nullptr ? container->GetElement("CHAR_CANCEL_PROGRESS") : nullptr;
    if (strip == nullptr || !strip->mVisible)
        return;
    // The strip is still visible although the dismissal has ended, so the panel is out of date and
    // ChangeGui rebuilds it.
    if (mDismissTime == -1) {
        ChangeGui();
        return;
    }
    // This raises the real progress and not just the picture, so a dismissal watched on the panel
    // skips its first 0.13.
    if (mDismissTime < kDismissStripMin)
        mDismissTime = kDismissStripMin;
    strip->mLocalPos = Ravelin::Vector2(470, 53);
    strip->SetPosition(container->mAbsPos);
    // The right edge stays at 310 while the left one moves out with the progress: at 0.5 it is 162
    // (162.5 truncated), at 1 it is 15.
    if (auto* image = dynamic_cast<Ravelin::GuiImage*>(strip))
        image->SetSrcRect(Ravelin::Rect(Real(Ravelin::TruncToInt(310 - 295 * mDismissTime)), 465, 310, 504));
}

// Picks one errand per interval by trying the steps in order of priority. Most errands end with
// mBusy set and a return, and a busy gardener is left alone at the check below.
void EntityGarden::UpdateTask(Real eltime)
{
    mTaskTime += eltime;
    if (!(mTaskTime > kTaskInterval))
        return;
    // Reset before the checks, so a gardener found busy is looked at again only after another full
    // interval.
    mTaskTime = 0;
    Pers* gardener = mWorker;
    if (!GardenerActive() || gardener->IsBusy())
        return;
    AccessPoint pt;
    // 1. Just hired: first to the bed.
    if (gardener->mArrival != 0 && GetAccessPoint(&pt, 0)) {
        GameLog("EntityGarden::UpdateTask Нечего  GetFirstBuy");
        // A refused walk is no trouble if he already stands on the cell, so the dream is cleared
        // in that case; otherwise 33 shows that the place cannot be reached.
        if (gardener->GoTo(pt, 0)) {
            gardener->SetFrameIndexDream(-1);
            gardener->mBusy = 1;
        } else {
            gardener->SetFrameIndexDream(gardener->StandsAt(pt) ? -1 : 33);
            gardener->PlayIdle(eltime);
        }
        return;
    }
    // 2. A crop to deliver and room for it.
    if (GetAccessPoint(&pt, 4)) {
        GameLog("EntityGarden::UpdateTask относим на склад ");
        if (gardener->GoTo(pt, 0)) {
            gardener->SetFrameIndexDream(-1);
            gardener->mBusy = 1;
        } else {
            GameLog("EntityGarden::UpdateTask относим на склад1");
            gardener->SetFrameIndexDream(33);
            gardener->PlayIdle(eltime);
        }
        return;
    }
    // 3. A ripe plant.
    if (GetAccessPoint(&pt, 3)) {
        GameLog("EntityGarden::UpdateTask собираем урожай");
        // If he cannot get to the ripe plant, control falls through and the later steps still have
        // their chance.
        if (gardener->GoTo(pt, 0)) {
            gardener->mBusy = 1;
            return;
        }
    }
    // 4. An order and a free spot: sowing.
    if (GetTaskCount() != 0 && GetAccessPoint(&pt, 1) && gardener->GoTo(pt, 1)) {
        // Only the walk starts here; the order stays in the queue.
        gardener->mBusy = 1;
        GameLog("EntityGarden::UpdateTask САЖАЕМ");
        return;
    }
    // 5. Water for a sown plant.
    const std::int32_t dream = gardener->GetFrameIndexDream();
    // Dream 33 is accepted here though FreeMind rejects it, so a well that could not be reached is
    // tried again on later passes. Dream 7, a full storehouse, skips the watering.
    if (dream == -1 || dream == 8 || dream == 33) {
        for (Plant* plant : mPlants) {
            if (plant->mType == 0 || plant->mSownType == 0 || plant->mUnits != 0) {
                // A spot that needs no water also clears the dream. That is how an old 8 or 33
                // goes away once both plants are served, and FreeMind lets him sow and harvest
                // again.
                gardener->SetFrameIndexDream(-1);
                continue;
            }
            // False means that no well has water at all. The loop ends and he goes to the rest
            // cell with dream 8.
            if (!FindNearestWaterwell(plant->mCellI, plant->mCellJ, pt)) {
                gardener->SetFrameIndexDream(8);
                GameLog("EntityGarden::UpdateTask думаем о колодце");
                gardener->PlayIdle(eltime);
                break;
            }
            // A well has water but no path leads to it. The method returns here, so he is not sent
            // to the rest cell.
            if (pt.entity == nullptr) {
                gardener->SetFrameIndexDream(33);
                GameLog("EntityGarden::UpdateTask думаем о веревке %i,%i", int(pt.i), int(pt.j));
                gardener->GoTo(pt, 0);
                gardener->PlayIdle(eltime);
                return;
            }
            gardener->SetFrameIndexDream(-1);
            // When the walk is refused, the loop goes on to the next plant.
            if (gardener->GoTo(pt, 0)) {
                gardener->mBusy = 1;
                return;
            }
        }
    }
    // 6. Nothing to do: to the rest cell.
    GetAccessPoint(&pt, 0);
    GameLog("EntityGarden::UpdateTask Нечего не далаем");
    // Kind 0 always yields a cell, so pt is valid here. mBusy is cleared so that resting does not
    // count as an errand and real work can be chosen on a later pass.
    gardener->GoTo(pt, 0);
    gardener->mBusy = 0;
    gardener->PlayIdle(eltime);
}

// Answers where the gardener should go for an errand: 0 rest, 1 a free spot, 2 a dry plant, 3 a
// ripe plant, 4 the storehouse, 50 a planted spot or else rest. A null out discards the point, but
// the side effects remain: kind 2 may empty his hands, kind 3 moves mHarvestIndex and kind 4 sets
// the dream.
bool EntityGarden::GetAccessPoint(AccessPoint* out, std::uint8_t kind)
{
    AccessPoint scratch;
    AccessPoint& pt = out != nullptr ? *out : scratch;
    auto restCell = [this, &pt]() {
        std::int32_t i = mCellI + 1;
        // The plants stand at mCellI - 1 and mCellI, so both choices lie just outside them: for
        // column 5 they are 6 and 3. Side 0 rests on the right, side 1 on the left, and other
        // sides go left from column 8 on.
        if (mSide == 1 || (mSide != 0 && mCellI >= 8))
            i = mCellI - 2;
        pt = AccessPoint { i, mCellJ, this };
    };
    auto plantCell = [this, &pt](const Plant* plant) { pt = AccessPoint { plant->mCellI, plant->mCellJ, this }; };
    switch (kind) {
    case 0:
        restCell();
        return true;
    case 1:
        if (!FreeMind())
            return false;
        for (const Plant* plant : mPlants)
            if (plant->mType == 0) {
                plantCell(plant);
                return true;
            }
        return false;
    case 2:
        if (!FreeMind())
            return false;
        for (const Plant* plant : mPlants)
            if (plant->mType != 0 && plant->mUnits == 0) {
                plantCell(plant);
                return true;
            }
        // Nothing waits for the water: it is dropped.
        if (mWorker != nullptr)
            mWorker->mCarriedGoods = 0;
        // The point is filled with the rest cell even though the answer is false, so callers of
        // this kind can still use it.
        restCell();
        return false;
    case 3:
        if (!FreeMind())
            return false;
        // The member itself is the loop counter: it stays on the plant found, for GetRipePlant and
        // HarvestPlant to use. After a failed search it equals the plant count, which both of them
        // reject.
        for (mHarvestIndex = 0; mHarvestIndex < std::int32_t(mPlants.size()); ++mHarvestIndex) {
            const Plant* plant = mPlants[unsigned(mHarvestIndex)];
            if (plant->mType != 0 && plant->mUnits != 0 && plant->IsRipe()) {
                plantCell(plant);
                return true;
            }
        }
        return false;
    case 4: {
        GameLog("0 param==4");
        if (mWorker == nullptr)
            return false;
        const GoodsType carried = mWorker->mCarriedGoods;
        // Empty hands and water are no delivery, and the dream is left as it was.
        if (carried == 0 || IsWater(carried))
            return false;
        GameLog("param==4");
        EntityManager* entities = LevelEntities();
        auto* store = entities != nullptr ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(ENTITY_STOREHOUSE)) : nullptr;
        // No storehouse counts as a full one.
        if (store == nullptr || store->mCells.IsFull()) {
            // Dream 7 blocks more than the delivery. FreeMind then fails, so harvesting and sowing
            // are refused, UpdateTask skips the watering, and he waits at the rest cell until a
            // later pass finds room.
            mWorker->SetFrameIndexDream(7);
            return false;
        }
        mWorker->SetFrameIndexDream(0);
        GameLog("DFDSDSD");
        return store->GetAccessPoint(&pt, 0);
    }
    // Always succeeds. The cell is the one that IsEmpty and Steal compare with, unless nothing is
    // planted and the rest cell is given.
    case 50:
        for (const Plant* plant : mPlants)
            if (plant->mType != 0) {
                plantCell(plant);
                return true;
            }
        restCell();
        return true;
    default:
        return false;
    }
}

// Has three outcomes: false when no well has water; true with a null entity when such wells exist
// but none can be reached; true with the entity set for the nearest one. UpdateTask treats each
// differently.
bool EntityGarden::FindNearestWaterwell(std::int32_t i, std::int32_t j, AccessPoint& out)
{
    out = AccessPoint { i, j, nullptr };
    // Serves both as the mark for nothing reached yet and as a limit: a path of 500 or more is not
    // accepted.
    std::size_t best = 500;
    EntityManager* entities = LevelEntities();
    GameField* field = LevelField();
    if (entities == nullptr || field == nullptr)
        return false;
    bool found = false;
    auto [first, last] = entities->GetEntities().equal_range(ENTITY_WATERWELL);
    for (auto it = first; it != last; ++it) {
        Entity* well = it->second;
        // A well's task count is its stock of water here, so an empty well is passed over before
        // any path is measured.
        if (static_cast<std::uint8_t>(well->GetTaskCount()) == 0)
            continue;
        found = true;
        // A length of 0 is taken as no path. Such a well is noted only until a reachable one turns
        // up: lengths 0, 12, 0, 7 end with the last well. Equal lengths keep the earlier one.
        const std::size_t n = field->LadderPathLength(IJ(i, j), IJ(well->mCellI, well->mCellJ));
        if (n == 0 && best == 500)
            out = AccessPoint { well->mCellI, well->mCellJ, nullptr };
        else if (n > 0 && n < best) {
            best = n;
            out = AccessPoint { well->mCellI, well->mCellJ, well };
        }
    }
    return found;
}

// Waters one plant per call, the first dry one. This is the same test and order as kind 2 of
// GetAccessPoint, so it matches the cell given there as long as the plants have not changed since.
void EntityGarden::WaterPlant(std::uint8_t units)
{
    for (Plant* plant : mPlants)
        if (plant->mType != 0 && plant->mUnits == 0) {
            plant->mUnits = units;
            return;
        }
}

// Hands out each typed spot once: setting mSownType keeps the next call from returning the same
// plant. Null means that no spot is left to take.
Plant* EntityGarden::TakePlantToPick()
{
    for (Plant* plant : mPlants)
        if (plant->mType != 0 && plant->mSownType == 0) {
            plant->mSownType = plant->mType;
            return plant;
        }
    return nullptr;
}

// Reports the plant that the last kind 3 search stopped at. Ripeness is tested again because the
// plant may have changed while the gardener walked, for instance through Steal. An index out of
// range leaves units unwritten, while an unripe plant still sets it and returns 0.
GoodsType EntityGarden::GetRipePlant(std::uint8_t& units)
{
    if (mHarvestIndex < 0 || mHarvestIndex >= std::int32_t(mPlants.size()))
        return 0;
    const Plant* plant = mPlants[unsigned(mHarvestIndex)];
    units = plant->mUnits;
    if (plant->mType != 0 && plant->mUnits != 0 && plant->IsRipe())
        return plant->mType;
    return 0;
}

// Repeats the checks of GetRipePlant, so a stale index or a spot emptied in the meantime changes
// nothing.
void EntityGarden::HarvestPlant()
{
    if (mHarvestIndex < 0 || mHarvestIndex >= std::int32_t(mPlants.size()))
        return;
    Plant* plant = mPlants[unsigned(mHarvestIndex)];
    if (plant->mType != 0 && plant->mUnits != 0 && plant->IsRipe())
        plant->Harvest();
}

// Claims the HUD for this bed and refills the open tab: 0 the bed, 1 the gardener. With another
// tab value neither the selection nor the controls are changed.
void EntityGarden::ChangeGui()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr)
        return;
    if (mTab == 0) {
        panel->SetPanelParam(ENTITY_GARDEN);
        panel->mIconIndex = 49;
        panel->mUpgradeCount = 5;
        panel->mUpgradeLevel = mUpgradeLevel;
        panel->mSelected = this;
    } else if (mTab == 1) {
        panel->SetCurrent(PanelGardener);
        const int level = mWorker != nullptr ? mWorker->mUpgradeLevel : 0;
        panel->mIconIndex = level;
        panel->mUpgradeCount = 3;
        panel->mUpgradeLevel = level;
        panel->mSelected = this;
    }
    // Read after the calls above, because they choose which panel is current.
    Ravelin::GuiContainer* container
        = panel->mCurrentPanel < panel->mPanels.size() ? panel->mPanels[panel->mCurrentPanel] : nullptr;
    if (container == nullptr)
        return;
    if (mTab == 0)
        ChangeGardenTab(container);
    else if (mTab == 1)
        ChangeGardenerTab(container);
}

// A bed for sale offers just the buy button; a bought one offers the upgrade and five crop
// buttons.
void EntityGarden::ChangeGardenTab(Ravelin::GuiContainer* container)
{
    const std::int32_t money = _GetLevelTaskInfo()->GetMoney();
    auto* buy = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("TABGARDEN_BUY"));
    auto* upgrade = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("GARDEN_UPGRADE"));
    Ravelin::GuiButton* tasks[5] = {};
    for (int k = 0; k < 5; ++k)
        tasks[k] = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("GARDEN_TASK" + std::to_string(k + 1)));
    if (mForSale != 0) {
        Show(upgrade, false);
        if (buy != nullptr) {
            Show(buy, true);
            const std::int32_t price = mCost.GetLevelValue(0);
            SetStateTexts(buy, Digits(price));
            // Must come after Show, which enables the button. Having exactly the price is enough
            // to buy.
            buy->mDisabled = price > money;
        }
        for (Ravelin::GuiButton* task : tasks)
            Show(task, false);
        return;
    }
    Show(buy, false);
    Show(upgrade, upgrade != nullptr);
    UpdateUpgradeButton(mCost.GetLevelValue(std::uint16_t(mUpgradeLevel + 1)), upgrade);
    const bool working = GardenerActive();
    // Button k needs upgrade level k. At level 2 the first three show frames 1 to 3 with their
    // prices, and the last two show frame 0, disabled and without text.
    for (int k = 0; k < 5; ++k) {
        Ravelin::GuiButton* button = tasks[k];
        if (button == nullptr)
            continue;
        button->mDisabled = false;
        button->mVisible = true;
        button->SetAlpha(1);
        const std::int32_t cost = TaskCost(static_cast<GoodsType>(GOODS_CARROT + k));
        Ravelin::GuiButton::AnimatedDecoration& disabled = button->mAnimated[Ravelin::GuiButton::LOOK_DISABLED];
        if (k > mUpgradeLevel) {
            button->mDisabled = true;
            button->SetFrame(0);
            disabled.offset = Ravelin::Vector2(1, 0);
            ClearCaptions(button);
            continue;
        }
        button->SetFrame(static_cast<std::uint16_t>(k + 1));
        disabled.offset = Ravelin::Vector2(15, 5);
        SetStateTexts(button, Digits(cost));
        // Without a gardener the prices stay readable, but the buttons are dimmed and take no
        // orders.
        if (working) {
            button->mDisabled = cost > money;
        } else {
            button->mDisabled = true;
            button->SetAlpha(0.7f);
        }
    }
}

// Shows one of three sets of controls: hiring while nobody is in play, the cancel group while a
// dismissal runs, or upgrade and sale otherwise. Each branch hides the other sets, since the panel
// keeps its state between refreshes.
void EntityGarden::ChangeGardenerTab(Ravelin::GuiContainer* container)
{
    const std::int32_t money = _GetLevelTaskInfo()->GetMoney();
    auto* hire = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("CHAR_BUY"));
    auto* upgrade = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("CHAR_UPGRADE"));
    auto* sale = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("CHAR_SALE"));
    const char* const cancelNames[4]
        = { "CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL" };
    Ravelin::GuiElement* cancel[4];
    for (int n = 0; n < 4; ++n)
        cancel[n] = container->GetElement(cancelNames[n]);
    const std::int32_t hirePrice = mWorker != nullptr ? std::int32_t(mWorker->mCost.GetLevelValue(0)) : 0;
    if (!GardenerActive()) {
        Show(upgrade, false);
        Show(sale, false);
        for (Ravelin::GuiElement* element : cancel)
            Show(element, false);
        if (hire != nullptr) {
            Show(hire, true);
            SetStateTexts(hire, Digits(hirePrice));
            hire->SetFrame(0);
            hire->mDisabled = hirePrice > money;
        }
        return;
    }
    Show(hire, false);
    if (mDismissTime > -1) {
        Show(upgrade, false);
        Show(sale, false);
        for (Ravelin::GuiElement* element : cancel)
            Show(element, true);
        return;
    }
    Show(upgrade, true);
    Show(sale, true);
    for (Ravelin::GuiElement* element : cancel)
        Show(element, false);
    if (sale != nullptr) {
        SetStateTexts(sale, Digits(hirePrice / 2));
        // Dismissing is offered from level number 3 on.
        sale->mDisabled = _GetLevelTaskInfo()->mLevelNumber < 3;
    }
    if (upgrade != nullptr) {
        const CostEntry& cost = mWorker->mCost;
        // The final limit is tested first, as a gardener at maxLevel may also have reached
        // cost.level. With level 1 and maxLevel 2, a gardener at 1 gets an empty disabled button
        // and one at 2 gets the sign.
        if (mWorker->mUpgradeLevel >= cost.maxLevel) {
            upgrade->SetFrame(0);
            upgrade->SetText(u"\u263A");
            upgrade->mDisabled = true;
        } else if (mWorker->mUpgradeLevel >= cost.level) {
            upgrade->mDisabled = true;
            upgrade->SetFrame(1);
            upgrade->SetCaption("");
            upgrade->SetText(u"");
        } else {
            const std::int32_t price = mWorker->GetNextUpgradeCost();
            upgrade->SetText(Digits(price));
            upgrade->SetFrame(0);
            upgrade->mDisabled = price > money;
        }
    }
}

// Acts on the clicked control by its name. AddMoney with a negative amount both tests and takes
// the payment, so each purchase makes it the last condition and changes nothing when it fails.
void EntityGarden::OnGuiEvent()
{
    // A click that reached the sub-panel as a window opened waits for the window.
    if (gInputLockClick != 0 || gInputLockAll != 0)
        return;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr)
        return;
    const std::string& name = clicked->mName;
    LevelTaskInfo* money = _GetLevelTaskInfo();
    if (name == "GARDEN_UPGRADE") {
        // A level the map has not unlocked is not paid for: Upgrade would refuse it after.
        const std::int32_t price = mCost.GetLevelValue(std::uint16_t(mUpgradeLevel + 1));
        if (!CanUpgrade() || !money->AddMoney(-price))
            return;
        // Raises the level, so the order limit and the look are worked out after it and not
        // before.
        Upgrade();
        mMaxTasks = static_cast<std::uint8_t>(mUpgradeLevel + 1);
        // The new stage shows the bed's present look.
        SetLocked(mLocked != 0);
        if (mUpgradePS != nullptr)
            mUpgradePS->SetPosition(Ravelin::Vector2(mX - 74, mY - 30));
        StartInGameQueue(mUpgradePS);
        ChangeGui();
    } else if (name.size() == 12 && name.compare(0, 11, "GARDEN_TASK") == 0 && name[11] >= '1' && name[11] <= '5') {
        // The last character picks the crop: GARDEN_TASK3 gives GOODS_CARROT + 2, the same mapping
        // ChangeGardenTab uses for the prices.
        if (AddTask(static_cast<GoodsType>(GOODS_CARROT + (name[11] - '1')))) {
            PlayGameSound("click_button");
            // The gardener answers only when this order is the sole one in the queue.
            if (GetTaskCount() == 1)
                PlayGameSound("gardener_ok");
        }
        ChangeGui();
    } else if (name == "CHAR_UPGRADE") {
        if (mWorker == nullptr || mWorker->mUpgradeLevel >= mWorker->mCost.level
            || mWorker->mUpgradeLevel >= mWorker->mCost.maxLevel)
            return;
        if (!money->AddMoney(-std::int32_t(mWorker->GetNextUpgradeCost())))
            return;
        mWorker->ShowUpgradeEffect();
        ChangeGui();
    } else if (name == "CHAR_SALE") {
        // Only starts the progress; Update carries it on and FinishDismissal does the rest.
        mDismissTime = 0;
        PlayGameSound("click_button");
        ChangeGui();
    } else if (name == "CHAR_BUY") {
        if (mWorker == nullptr)
            return;
        // Where the new gardener comes from: without a storehouse nobody is hired or paid.
        EntityManager* entities = LevelEntities();
        Entity* store = entities != nullptr ? entities->GetEntity(ENTITY_STOREHOUSE) : nullptr;
        if (store == nullptr || !money->AddMoney(-std::int32_t(mWorker->mCost.GetLevelValue(0))))
            return;
        // He starts at the storehouse's cell, and UpdateTask's first step then walks him to the
        // bed.
        mWorker->SetIJ(store->mCellI, store->mCellJ);
        mWorker->SetActive(true);
        SetLocked(false);
        PlayGameSound("buy_character");
        GameLog("EntityGarden: a gardener hired");
        ChangeGui();
    } else if (name == "TABGARDEN_BUY") {
        if (mForSale == 0 || !money->AddMoney(-std::int32_t(mCost.GetLevelValue(0))))
            return;
        PlayGameSound("ConstructionOf");
        // Cleared before ChangeGui, which would otherwise show the buy button again.
        mForSale = 0;
        mBuilding = 1;
        if (mBuildMeshes != nullptr)
            mBuildMeshes->SetTime(0);
        mSignMeshes.SetTime(0);
        StartInGameQueue(mBuildingUpPS);
        ChangeGui();
    } else if (name == "CHAR_CANCEL_CHARACTER") {
        mDismissTime = -1;
        PlayGameSound("click_button");
        ChangeGui();
    }
}

// A bed for sale reacts anywhere inside mRect, edges included, while a bought one leaves the test
// to Clickable.
bool EntityGarden::OnHover(const Ravelin::Vector2& point)
{
    HintManager* hints = Hints();
    const Ravelin::Vector2 centre((mRect.left + mRect.right) / 2, (mRect.top + mRect.bottom) / 2);
    if (mForSale != 0) {
        if (point.x < mRect.left || point.x > mRect.right || point.y < mRect.top || point.y > mRect.bottom)
            return false;
        mHover = 1;
        if (hints != nullptr && hints->Find("BuyTableGardenHint") != nullptr)
            hints->Show("BuyTableGardenHint", 1, centre);
        return true;
    }
    if (!Clickable::OnHover(point))
        return false;
    if (hints != nullptr)
        ShowGardenHint(*hints);
    return true;
}

// Places the hint at the bed's centre to let it choose a corner, then moves it sideways and shows
// it there.
void EntityGarden::ShowGardenHint(HintManager& hints) const
{
    // A hint file without the bed's hint shows nothing.
    Hint* hint = hints.Find("GardenHint");
    if (hint == nullptr)
        return;
    const Ravelin::Vector2 centre((mRect.left + mRect.right) / 2, (mRect.top + mRect.bottom) / 2);
    // The corner is the one the centre faces and stays so while the hint moves aside.
    hint->mFixedCorner = true;
    hint->SetPosition(centre.x, centre.y);
    const std::int32_t corner = hint->ChooseCorner();
    hint->mCorner = corner;
    // Init makes the rectangle 148 wide, so the shift is 74 - 30 = 44: to the left for corners 0
    // and 2, to the right for the others.
    const Real shift = (mRect.right - mRect.left) / 2 - 30;
    const Real x = corner == 0 || corner == 2 ? centre.x - shift : centre.x + shift;
    hint->SetPosition(x, centre.y);
    hints.Show("GardenHint", 1, Ravelin::Vector2(x, centre.y));
    hint->mFixedCorner = false;
}

bool EntityGarden::OnClick()
{
    if (!Ravelin::InputManager::getSingleton().LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0
        || mHover <= -1)
        return false;
    PlayGameSound(mForSale != 0 ? "Board" : "Garden");
    // A value of 3 opens the gardener's tab for this click and becomes 1, so the next click
    // returns to the bed's tab. It must be settled before ChangeGui reads it.
    mTab = mTab == 3 ? 1 : 0;
    ChangeGui();
    mPressed = 1;
    if (mWorker != nullptr)
        mWorker->mPressed = 1;
    return true;
}

// Draws in two passes chosen by mDrawCounter, which is not advanced here. Pass 0 paints the
// construction, or the stage with its plants; pass 1 paints the sale board or the sign, then the
// seeds.
void EntityGarden::Draw()
{
    const bool lit = Highlighted();
    const int x = Ravelin::TruncToInt(mX);
    const int y = Ravelin::TruncToInt(mY);
    if (mDrawCounter == 0) {
        if (mForSale != 0)
            return;
        if (mBuilding != 0) {
            if (mBuildMeshes != nullptr)
                mBuildMeshes->Draw(0, Ravelin::TruncToInt(mX - 185), Ravelin::TruncToInt(mY - 175), lit);
            return;
        }
        if (AniMeshContainer* stage = CurrentStage())
            stage->Draw(0, Ravelin::TruncToInt(mX - 185), Ravelin::TruncToInt(mY - 175), lit);
        for (Plant* plant : mPlants)
            plant->Draw();
        return;
    }
    if (mDrawCounter != 1)
        return;
    if (mForSale != 0) {
        if (mBuySprite != nullptr) {
            const int bx = Ravelin::TruncToInt(mBuyTextPos.x + mX);
            const int by = Ravelin::TruncToInt(mBuyTextPos.y + mY);
            mBuySprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
            mBuySprite->DrawFrame(0, bx, by);
            // The highlight is the same frame drawn again with additive blending. Colour and blend
            // are put back at once, because frame 1 below uses the same sprite.
            if (lit) {
                mBuySprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
                SetHighlightColour(mBuySprite, true);
                mBuySprite->DrawFrame(0, bx, by);
                SetHighlightColour(mBuySprite, false);
                mBuySprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
            }
            mBuySprite->DrawFrame(1, bx + 57, by + 25);
            if (mFont != nullptr)
                mFont->DrawText(Ravelin::Rect(Real(bx + 66), Real(by + 60), Real(bx + 122), Real(by + 82)),
                    Digits(mCost.GetLevelValue(0)), 1, 1, Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_VCENTER,
                    lit ? Ravelin::Colour(0.5f, 0.5f, 0.5f, 1) : Ravelin::Colour(1, 1, 1, 1), 0.7f, 1);
        }
    } else if (!GardenerActive()) {
        mSignMeshes.Draw(0, x - 35, y - 70, false);
    }
    for (Plant* plant : mPlants)
        plant->DrawSeeds();
}

// Uses the conditions under which Update animates the arrow. The two points depend on the open tab
// and not on where the bed stands.
void EntityGarden::DrawOverlay()
{
    if (mForSale != 0 || GardenerActive() || mPressed != 1 || mHintArrow == nullptr || mHintArrow->GetMeshCount() == 0)
        return;
    DrawAniMeshContainerAt(mHintArrow, mTab == 0 ? Ravelin::Vector2(239, 624) : Ravelin::Vector2(580, 662));
}

// A cell that belongs to neither plant also counts as empty.
bool EntityGarden::IsEmpty(std::uint8_t, std::int32_t i, std::int32_t j)
{
    for (const Plant* plant : mPlants)
        if (plant->mType != 0 && plant->mCellI == i && plant->mCellJ == j)
            return false;
    return true;
}

// Setting the type to 0 frees the spot, so kind 1 of GetAccessPoint can offer it for sowing again.
// False means that nothing was planted at the cell.
bool EntityGarden::Steal(std::uint8_t, std::int32_t i, std::int32_t j)
{
    for (Plant* plant : mPlants)
        if (plant->mType != 0 && plant->mCellI == i && plant->mCellJ == j) {
            PlayGameSound("Stealing");
            plant->SetType(0);
            return true;
        }
    return false;
}

// The order and widths of these fields must match Load exactly: the base record, the bed's fields,
// then both plants.
void EntityGarden::Save(SaveWriter& file)
{
    Entity::Save(file);
    file.WriteF32(mTaskTime);
    file.WriteU8(mForSale);
    file.WriteF32(mDismissTime);
    file.WriteU8(mBuilding);
    file.WriteU8(mLocked);
    file.WriteI32(mHarvestIndex);
    const AniMeshContainer* stage = CurrentStage();
    file.WriteU8(stage != nullptr ? stage->mLoop : 0);
    for (Plant* plant : mPlants)
        plant->Save(file);
}

// Reads the bed's fields into locals and assigns them only after the plants have loaded too, so a
// damaged record does not leave the bed half changed.
void EntityGarden::Load(SaveReader& file)
{
    // Taken before Entity::Load overwrites the base fields, so that the failures found further
    // down can put them back.
    const RecordState before = KeepRecordState();
    Entity::Load(file);
    if (file.Failed())
        return;
    const Real taskTime = file.ReadF32();
    const std::uint8_t forSale = file.ReadU8();
    const Real dismissTime = file.ReadF32();
    const std::uint8_t building = file.ReadU8();
    const std::uint8_t locked = file.ReadU8();
    const std::int32_t harvestIndex = file.ReadI32();
    const std::uint8_t loop = file.ReadU8();
    // Values are judged only if the reading itself succeeded. A dismissal time of -1 is valid, as
    // is a harvest index equal to the plant count, which a fruitless search leaves behind.
    if (!file.Failed()
        && (!savecheck::InRange(taskTime, -savecheck::kMaxSeconds, savecheck::kMaxSeconds) || forSale > 1
            || !savecheck::InRange(dismissTime, -1, savecheck::kMaxSeconds) || building > 1
            || locked > 1 || harvestIndex < 0 || harvestIndex > kPlantCount || loop > 1)) {
        GameLog("Level save: garden %d for sale %u, dismissal %f, building %u, locked %u, harvest %d, loop %u",
            static_cast<int>(mId), unsigned(forSale), double(dismissTime), unsigned(building), unsigned(locked),
            static_cast<int>(harvestIndex), unsigned(loop));
        file.Fail();
    }
    if (file.Failed()) {
        RestoreRecordState(before);
        return;
    }
    // The plants as they stand, so that a damaged second record takes the first one back too;
    // the bed's own fields follow only when both were sound.
    std::vector<std::vector<std::uint8_t>> kept;
    // Each plant is saved to memory in its own record format, so the undo below can simply load it
    // again.
    for (Plant* plant : mPlants) {
        SaveWriter copy;
        plant->Save(copy);
        kept.push_back(copy.Data());
    }
    for (Plant* plant : mPlants) {
        plant->Load(file);
        if (file.Failed()) {
            // Restores both plants, whichever record failed; one that was not reached yet just
            // gets its own values back.
            for (std::size_t k = 0; k < kept.size(); ++k) {
                SaveReader copy(kept[k]);
                mPlants[unsigned(k)]->Load(copy);
            }
            RestoreRecordState(before);
            return;
        }
    }
    mTaskTime = taskTime;
    mForSale = forSale;
    mDismissTime = dismissTime;
    mBuilding = building;
    mHarvestIndex = harvestIndex;
    if (AniMeshContainer* stage = CurrentStage()) {
        stage->SetLoop(loop);
        stage->SetTime(0);
    }
    // Goes through SetLocked instead of setting the field, so the stage's frames and the field
    // tiles match the loaded state.
    SetLocked(locked != 0);
}
