/*
 * Runs a production building from its buy sign to its finished goods: purchase, construction,
 * upgrades, hired worker, queued tasks, drawing, side panel and saving. Load reads meshes and
 * sprites and must come before Init, which places, mirrors and rests them. Update advances sale,
 * door, start gate and work, then lets UpdateTask send the worker to the door or the storehouse.
 * The door frame, mStartGate, mWorkLeft and mPendingProducts tie these steps together and decide
 * when raw goods are fetched and products taken. OnClick and OnGuiEvent change this state and
 * refresh the panel through ChangeGui.
 */
#include "Entity/EntityBuilding.h"

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/InputLocks.h"
#include "Game/GameLog.h"
#include "Game/GameParticleManager.h"
#include "Game/GamePanel.h"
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
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"
#include "Util/HintManager.h"
#include "Util/Highlight.h"

#include <algorithm>
#include <cmath>
#include <string>

using Ravelin::Real;

namespace {

// FindKind searches this table by type. A zero as the second raw good means that one kind is
// enough, since GetAccessPoint skips zeros. In the last row the two strings differ, so the name
// and the file stem cannot stand in for each other.
const EntityBuilding::Kind kKinds[] = {
    { 26, "Mill", "Mill", 1, { 88, 0 }, 16, 1, 25, 14, 4, { -168, -131 } },
    { 30, "Juicer", "Juicer", 2, { 84, 0 }, 25, 4, 24, 5, 0, { -149, -149 } },
    { 34, "TomatoB", "TomatoB", 3, { 85, 0 }, 31, 7, 23, 8, 1, { -164, -134 } },
    { 38, "Roaster", "Roaster", 4, { 114, 95 }, 37, 10, 30, 29, 40, { -164, -134 } },
    { 42, "Confectionery", "Confectionery", 5, { 110, 118 }, 28, 13, 31, 35, 42, { -154, -144 } },
    { 46, "Bakery", "Bakery", 6, { 110, 0 }, 34, 16, 26, 20, 26, { -154, -134 } },
    // OilB's offsets depend on the level as well: see GetOffsetForUpgradePS.
    { 50, "OilB", "OilB", 7, { 87, 0 }, 19, 19, 22, 11, 2, { -154, -134 } },
    { 54, "SandwichB", "SandwichB", 8, { 115, 104 }, 40, 22, 28, 32, 38, { -154, -139 } },
    { 58, "DoughB", "DoughB", 9, { 98, 113 }, 46, 25, 32, 26, 41, { -164, -144 } },
    { 62, "Packing", "Packing", 10, { 86, 0 }, 22, 28, 27, 17, 3, { -164, -139 } },
    { 66, "FriedPotatoes", "FriedPotatoesB", 11, { 101, 95 }, 43, 31, 29, 23, 39, { -169, -139 } },
};

// Offsets of the picture's origin from mX and mY. A mirrored building takes the x offset reflected
// and moved 128 to the left, the same 128 that Init takes off the mirrored click rectangle.
constexpr Real kPictureDx = -249;
constexpr Real kPictureDxMirrored = 121; // 249 - 128
constexpr Real kPictureDy = -174;
constexpr Real kFullGroupTime = 1200;    // past every group's last frame

Level* CurrentLevel() { return Level::getSingletonPtr(); }

// Null without a level, and also when the object found is of another class, because the cast is
// checked. Callers therefore test the result.
EntityManager* LevelEntities()
{
    Level* level = CurrentLevel();
    return level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr;
}

// Null when the level, its entity manager or the storehouse is absent. Fetching raw goods and
// hiring a worker both stop on it.
EntityStorehouse* LevelStorehouse()
{
    EntityManager* entities = LevelEntities();
    return entities != nullptr ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(ENTITY_STOREHOUSE)) : nullptr;
}

std::int32_t Money()
{
    LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    return info != nullptr ? info->GetMoney() : 0;
}

// Takes the price by adding it as a negative amount and passes on AddMoney's answer. False means
// that the purchase must not go on; without task info nothing can be bought.
bool Pay(std::int32_t price)
{
    LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    return info != nullptr && info->AddMoney(-price);
}

// Showing an element also enables it, so a caller that wants it visible but greyed out has to set
// mDisabled after this call, as the panel tabs do. A missing element is ignored.
void Show(Ravelin::GuiElement* element, bool shown)
{
    if (element == nullptr)
        return;
    element->mVisible = shown;
    element->mDisabled = !shown;
}

Ravelin::GuiButton* AsButton(Ravelin::GuiElement* element) { return dynamic_cast<Ravelin::GuiButton*>(element); }

// Sprites are destroyed through their manager. If the manager is already gone, the pointer is only
// cleared.
void DeleteSprite(Ravelin::NullSprite*& sprite)
{
    if (sprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(sprite);
    sprite = nullptr;
}

// A reference to a derived pointer cannot bind to NullSprite*&, so a base copy goes to
// DeleteSprite. That clears only the copy, hence the second assignment to the real pointer.
template <class T>
void DeleteTyped(T*& sprite)
{
    Ravelin::NullSprite* base = sprite;
    DeleteSprite(base);
    sprite = nullptr;
}

void DeleteGroup(AniMeshContainer*& group)
{
    delete group;
    group = nullptr;
}

} // namespace

EntityBuilding::EntityBuilding()
{
    // Created empty and filled by Load, which is why DrawOverlay also checks for a group without
    // meshes.
    mHintArrow = new AniMeshContainer();
}

// Stages and sprite lists hold plain pointers, so their contents are released by hand before the
// lists are cleared. The worker is not deleted here.
EntityBuilding::~EntityBuilding()
{
    for (BuildingStruct& stage : mStages) {
        DeleteGroup(stage.mMeshes);
        DeleteTyped(stage.mDoorSprite);
    }
    mStages.clear();
    DeleteGroup(mConstruction);
    for (int i = 0; i < mProgressBars.mUsed; ++i)
        DeleteTyped(mProgressBars.data[i]);
    mProgressBars.Clear();
    DeleteTyped(mProgressIcons);
    DeleteTyped(mBuySign);
    if (mCompletion != nullptr) {
        Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr();
        // The particle manager gets the first chance to delete the system. Only when it is gone or
        // answers false does the building delete the system itself, so it is not freed twice.
        if (particles == nullptr || !particles->DeleteParticleSystem(mCompletion))
            delete mCompletion;
        mCompletion = nullptr;
    }
    mWorkerBoard.Clear();
    for (Ravelin::AnimatedSprite*& sprite : mWorkingSprites)
        DeleteTyped(sprite);
    mWorkingSprites.clear();
    DeleteAniMeshContainer(mHintArrow);
}

// The result points into the constant table, so it stays valid for the whole run and is not
// released. It is null for a type without a row; Load keeps that null in mKind, and drawing and
// hovering give up on it.
const EntityBuilding::Kind* EntityBuilding::FindKind(std::uint8_t type)
{
    for (const Kind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

std::string EntityBuilding::GetName(std::uint8_t type)
{
    if (const Kind* kind = FindKind(type))
        return kind->name;
    GameLog("Name not found ! (EntitiBuilding.cpp)");
    return "";
}

// The level is the one reached by the upgrade, so level 0 is refused for OilB. OilB uses its table
// row at level 1 and other values from level 2: on side 0 that is -154, then -164. An undecided
// side (255) is above 1 and yields a zero offset with a log line.
Ravelin::Vector2 EntityBuilding::GetOffsetForUpgradePS(std::uint8_t type, std::uint16_t level, std::uint8_t side)
{
    const Kind* kind = FindKind(type);
    if (kind == nullptr || side > 1 || (type == ENTITY_OILB && level == 0)) {
        GameLog("! Error in EntityBuilding::GetOffseForUpgradePS()");
        return Ravelin::Vector2(0, 0);
    }
    if (type == ENTITY_OILB && level >= 2)
        return Ravelin::Vector2(side == 0 ? -164.0f : -129.0f, 0);
    return Ravelin::Vector2(kind->upgradeX[side], 0);
}

// A worker object can exist without being hired: hiring and selling only switch its active flag
// and leave the pointer in place.
bool EntityBuilding::IsHired() const { return mWorker != nullptr && mWorker->IsActive(); }

bool EntityBuilding::IsBoy() const { return GetPersKind(mType) == 1; }

// Only an empty list is checked here. The upgrade level must be below the number of stages, which
// the upgrade button and the saved record's loader both verify before they let a level stand.
EntityBuilding::BuildingStruct* EntityBuilding::CurrentStage()
{
    if (mStages.empty())
        return nullptr;
    return &mStages[mUpgradeLevel];
}

Ravelin::Vector2 EntityBuilding::PictureOrigin() const
{
    return Ravelin::Vector2(mX + (mSide == 1 ? kPictureDxMirrored : kPictureDx), mY + kPictureDy);
}

// The cell in front of the door. Mirroring moves it three cells to the left: a building at column
// 12 on side 1 has its door at column 9. The row stays the same.
AccessPoint EntityBuilding::DoorPoint()
{
    return AccessPoint{ mSide == 1 ? mCellI - 3 : mCellI, mCellJ, this };
}

// The price is the worker's level 0 cost whatever level he has reached, so the refund of a sale
// does not grow with his upgrades. It is 0 without a worker.
std::int32_t EntityBuilding::WorkerPrice() const
{
    return mWorker != nullptr ? mWorker->mCost.GetLevelValue(0) : 0;
}

// The first mesh speaks for the whole group. Saving and upgrading use this one time to put another
// group at the same point with SetTime; an empty group gives 0.
Real EntityBuilding::GroupTime(AniMeshContainer* group)
{
    if (group == nullptr || group->GetMeshCount() == 0)
        return 0;
    AniMeshContainer::Entity* first = group->GetMesh(0);
    return first != nullptr && first->mMesh != nullptr ? first->mMesh->mTime : 0;
}

// Builds one stage for each of the three upgrade levels, plus the construction group, from files
// that share the stem. Earlier stages are released first, so a second call does not leak them.
void EntityBuilding::LoadStages(const std::string& stem)
{
    for (BuildingStruct& stage : mStages) {
        DeleteGroup(stage.mMeshes);
        DeleteTyped(stage.mDoorSprite);
    }
    mStages.clear();
    DeleteGroup(mConstruction);
    mConstruction = new AniMeshContainer();
    mConstruction->Load(true, stem + "_up.building");
    mConstruction->SetTime(0);

    // The groups are loaded with the kind's script closed: one Lua state open at a time.
    std::vector<AniMeshContainer*> groups;
    for (int n = 1; n <= 3; ++n) {
        auto* group = new AniMeshContainer();
        group->Load(true, stem + std::to_string(n) + ".building");
        group->SetTime(0);
        groups.push_back(group);
    }

    Ravelin::LuaScript script;
    script.DoFile(stem + ".lua", true);
    for (int n = 1; n <= 3; ++n) {
        BuildingStruct stage;
        // Ownership moves from the local list to the stage. File number n belongs to upgrade level
        // n - 1, which is also its index in mStages.
        stage.mMeshes = groups[std::size_t(n - 1)];
        {
            // One rectangle serves the three stages, so each pass reads the same global. Its
            // values are distances from mX and mY to the left, top, right and bottom, which Init
            // turns into the click area.
            Ravelin::LuaObject rect = script.GetGlobal("OffHRect");
            if (rect.IsTable()) {
                Real values[4] = { mOffHRect[0], mOffHRect[1], mOffHRect[2], mOffHRect[3] };
                bool ok = true;
                // The read stands to the left of &&, so a failed entry does not short-circuit the
                // reading of those after it; only the flag remembers the failure.
                for (int k = 0; k < 4; ++k)
                    ok = Ravelin::ReadEntry(rect, k + 1, values[k]) && ok;
                // The values read are kept either way.
                std::copy(values, values + 4, mOffHRect);
                if (!ok)
                    GameLog("%s", ("Error " + stem + "OffHRect").c_str());
            }
        }
        {
            Ravelin::LuaObject back = script.GetGlobal("BackIndex" + std::to_string(n));
            if (back.IsNumber())
                stage.mBackIndex = Ravelin::NumberToInteger<std::uint8_t>(back.GetDouble(), 0);
        }
        {
            // Five x offsets, one for each door frame from 0 to 4. Draw picks them by the
            // truncated door frame.
            Ravelin::LuaObject offsets = script.GetGlobal("DoorOff" + std::to_string(n));
            if (offsets.IsTable()) {
                bool ok = true;
                for (int k = 0; k < 5; ++k)
                    ok = Ravelin::ReadEntry(offsets, k + 1, stage.mDoorOffsets[std::size_t(k)]) && ok;
                if (!ok)
                    GameLog("%s", ("Error " + stem + "DoorOff" + std::to_string(n)).c_str());
            }
        }
        {
            Ravelin::LuaObject door = script.GetGlobal("Door" + std::to_string(n));
            stage.mDoorSprite = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromLua(door);
        }
        // The first mesh named Door is the closed door. Draw hides it while the animated door
        // sprite is shown and takes the sprite's position from its grid; without such a mesh the
        // index keeps its initial value.
        for (std::size_t m = 0; m < stage.mMeshes->GetMeshCount(); ++m)
            if (stage.mMeshes->GetMesh(m)->mName == "Door") {
                stage.mDoorMeshIndex = std::int32_t(m);
                break;
            }
        mStages.push_back(stage);
    }
}

// Fetches the resources and the table row for mType, so the type must be set before this call. An
// unknown type is logged and leaves the building without stages, a state in which Update does
// nothing.
void EntityBuilding::Load()
{
    LoadHintArrow(mHintArrow);
    Ravelin::ParticleManager& particles = Ravelin::ParticleManager::getSingleton();
    mCompletion = particles.CreateParticleSystem("BuildingCompleted.particle", "BuildingCompleted");
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mProgressBars.Add(sprites.CreateSpriteFromFile("GuiBuilding.lua", "Progressbar"));
    mProgressBars.Add(sprites.CreateSpriteFromFile("GuiBuilding.lua", "Progressbar1"));
    // The filling is cut from its own picture.
    if (mProgressBars.data[1] != nullptr)
        mFillRect = mProgressBars.data[1]->GetSrcRect();
    mProgressIcons = sprites.CreateAnimatedSpriteFromFile("GuiBuilding.lua", "IconsProgressList");
    mBuySign = sprites.CreateAnimatedSpriteFromFile("BuyBuilding.lua", "BuyBuilding");
    // The position written in the sprite's script is kept as an offset, because Draw adds it to
    // the building's own mX and mY.
    if (mBuySign != nullptr)
        mBuySignOffset = Ravelin::Vector2(mBuySign->mX, mBuySign->mY);
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
    mKind = FindKind(mType);
    if (mKind == nullptr) {
        GameLog("Неучтенный параметр в EntityBuilding::Load()");
    } else {
        LoadStages(mKind->stem);
        mProductIndex = mKind->productIndex;
        // These kinds show their work by putting sprite frames on a mesh, with one sprite per
        // upgrade level, in level order. The Mill and the Juicer move texture coordinates instead
        // and need no sprites.
        if (mType == ENTITY_ROASTER || mType == ENTITY_BAKERY || mType == ENTITY_OILB) {
            const std::string file = std::string(mKind->stem) + ".lua";
            Ravelin::AnimatedSpriteReader working;
            for (const char* name : { "Working1", "Working2", "Working3" })
                mWorkingSprites.push_back(working.Create(file, name));
        }
        mWorkerBoard.Load(true, IsBoy() ? "s_table01.mesh" : "s_table02.mesh");
    }
    if (EntityManager* entities = LevelEntities())
        entities->AddOverlayEntity(this);
}

// Sets the queue length that belongs to the level: 3 at level 1 and 5 at level 2. Level 0 is left
// to Init, which sets 1. The level is not checked against the stages.
void EntityBuilding::SetCurrentUpgrade(std::uint16_t level)
{
    mUpgradeLevel = level;
    if (level == 1)
        mMaxTasks = 3;
    else if (level == 2)
        mMaxTasks = 5;
    GameLog("SetCurrentUpgrade %i", int(level));
}

// Entity::Init is deliberately not called here, as it would reset the upgrade level to 0 and lose
// one given through SetCurrentUpgrade. The meshes and mOffHRect from Load are needed, so Load has
// to run first.
void EntityBuilding::Init()
{
    if (mUpgradeLevel == 0)
        mMaxTasks = 1;
    mTaskX = mX - 120;
    mTaskY = mY + 18;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(mType, mCost))
        GameLog("Don't find cost");
    // The flag keeps the building from being registered twice with the task manager if Init runs
    // again.
    if (!mRowRegistered)
        if (EntityTaskManager* rows = EntityTaskManager::getSingletonPtr()) {
            rows->Register(this);
            mRowRegistered = true;
        }
    // A side that was set earlier is kept. Otherwise columns up to 8 give side 0 and columns from
    // 9 give side 1. This must be settled before the mirroring and the rectangle below.
    if (mSide == kSideUndecided)
        mSide = mCellI > 8 ? 1 : 0;
    const Real left = mOffHRect[0], top = mOffHRect[1], right = mOffHRect[2], bottom = mOffHRect[3];
    if (mSide == 1) {
        for (BuildingStruct& stage : mStages) {
            stage.mMeshes->MirrorFrames();
            if (stage.mDoorSprite != nullptr)
                stage.mDoorSprite->mMirrorH = 1;
        }
        if (mConstruction != nullptr)
            mConstruction->MirrorFrames();
        // Left and right change places and the whole moves 128 to the left. With mX 500, left 100
        // and right 50, the plain rectangle spans 400 to 550 and the mirrored one 322 to 472, both
        // 150 wide.
        mRect = Ravelin::Rect(mX - right - 128, mY - top, mX + left - 128, mY + bottom);
        mPanelX = mRect.right - 40;
    } else {
        mRect = Ravelin::Rect(mX - left, mY - top, mX + right, mY + bottom);
        mPanelX = mRect.left;
    }
    mPanelY = mY - std::fabs(bottom - top) / 2 - 90;
    // A time past the end with looping off leaves the groups at rest, so a placed building does
    // not play its animation on arrival.
    for (BuildingStruct& stage : mStages) {
        stage.mMeshes->SetTime(kFullGroupTime);
        stage.mMeshes->SetLoop(0);
    }
    if (mConstruction != nullptr) {
        mConstruction->SetTime(kFullGroupTime);
        mConstruction->SetLoop(0);
    }
    // The clickable area of the buy sign. It does not depend on the side, and OnHover uses it in
    // place of mRect until the building is bought.
    mBoardRect = Ravelin::Rect(mX - 160, mY - 103, mX + 40, mY + 45);
    const Real width = mProgressBars.mUsed > 0 && mProgressBars.data[0] != nullptr
        ? mProgressBars.data[0]->GetSrcRect().right - mProgressBars.data[0]->GetSrcRect().left
        : 0;
    // Keeps the progress panel on the screen. A left edge of -5 becomes 10; a panel 60 wide at 980
    // would end at 1040, so it moves to 954.
    if (mPanelX < 0)
        mPanelX = 10;
    if (mPanelX + width > 1014)
        mPanelX = 1014 - width;
    if (mCompletion != nullptr) {
        mCompletion->SetPosition(Ravelin::Vector2(mPanelX + 23, mPanelY + 21));
        mCompletion->Stop();
    }
    // A negative speed closes the door. Update also takes exactly -8 as the sign that the door may
    // be turned to opening, so the value must match there.
    mDoorSpeed = -8;
    // A worker who is already hired starts at the door, whose column depends on the side decided
    // above.
    if (IsHired())
        mWorker->SetIJ(DoorPoint().i, mCellJ);
    mWorkingClock = 0;
}

// Code 0 asks for the door and always succeeds; out may be null then. Code 1 asks where the worker
// should fetch raw goods, and its answer also changes his dream picture, so it is more than a
// query. Other codes get false.
bool EntityBuilding::GetAccessPoint(AccessPoint* out, std::uint8_t code)
{
    if (code == 0) {
        if (out != nullptr)
            *out = DoorPoint();
        return true;
    }
    if (code != 1 || mWorker == nullptr)
        return false;
    const bool handsEmpty = mWorker->mCarriedGoods == 0;
    // Fetching needs a queued task, a fully open door, no products waiting and empty hands. If one
    // of these fails, the worker has something else to do first or nothing to fetch for.
    if (GetTaskCount() != 0 && mDoorFrame == 4 && mPendingProducts == -1 && handsEmpty) {
        EntityStorehouse* store = LevelStorehouse();
        if (store == nullptr) {
            // Once per building: the question comes every 0.3 s.
            if (!mNoStoreLogged)
                GameLog("EntityBuilding: no storehouse to fetch raw goods from");
            mNoStoreLogged = true;
            return false;
        }
        // The raw goods must all be in store before he sets out. The loop does not stop at a gap,
        // so the last missing one is remembered, though only whether one is missing matters
        // afterwards.
        bool present = mKind != nullptr;
        GoodsType missing = 0;
        if (mKind != nullptr)
            for (GoodsType raw : mKind->raw)
                if (raw != 0 && !store->mCells.HasItem(raw)) {
                    present = false;
                    missing = raw;
                }
        if (present) {
            store->GetAccessPoint(out, 0);
            mWorker->SetFrameIndexDream(-1);
            return true;
        }
        if (missing != 0 && mPendingProducts == -1)
            mWorker->SetFrameIndexDream(mKind->dreamFrame);
        return false;
    }
    // With no task and nothing in hand there is nothing to wish for, so an old picture of missing
    // goods is cleared.
    if (GetTaskCount() == 0 && handsEmpty) {
        mWorker->SetFrameIndexDream(-1);
        return false;
    }
    return false;
}

// The code is read before the base class removes the task, since the index would then mean another
// one. When a task ends without a refund while the building is idle, its product becomes the batch
// to be made.
bool EntityBuilding::RemoveTask(std::uint8_t index, bool refund)
{
    const GoodsType code = GetTask(index);
    const bool handsEmpty = mWorker == nullptr || mWorker->mCarriedGoods == 0;
    // A refund leaves pending products as they were: it may not wipe the worker's take.
    if (!refund && code != 0 && mPendingProducts == -1 && mStartGate == 0 && handsEmpty) {
        // The distance from the building's first product gives 0, 1 or 2. UpdateTask lowers this
        // number at each take, so variant 2 goes 2, 1, 0, -1 and is fetched in three takes,
        // variant 0 in one. A code outside the range changes nothing.
        const std::int32_t variant = std::int32_t(code) - std::int32_t(BuildingProduct(mType));
        if (variant >= 0 && variant <= 2)
            mPendingProducts = variant;
    }
    GameLog(" GGG %i", int(mPendingProducts));
    return EntityTask::RemoveTask(index, refund);
}

// Decides the worker's next errand, in a fixed order: reach the door after arrival, take a
// product, fetch raw goods, carry goods home, wait at the door. The first that applies ends the
// call, except that goods in hand with no way to the door fall through to waiting.
void EntityBuilding::UpdateTask(Real dt)
{
    mWorkerTimer += dt;
    if (!(mWorkerTimer > kWorkerDecision))
        return;
    // The timer restarts from zero and drops the surplus, so a long frame leads to one decision
    // and not to several.
    mWorkerTimer = 0;
    if (!IsHired() || mWorker->IsBusy())
        return;
    Pers& worker = *mWorker;
    const AccessPoint door = DoorPoint();
    if (worker.mArrival != 0) {
        GameLog("EntityBuilding:: GetFirstBuy (бежим к зданию)");
        GameLog("EntityBuilding:: Нечего  GetFirstBuy");
        // GoTo is false both for a worker who is there already and for one who cannot get there.
        // StandsAt separates the two, and only the second gets dream frame 33.
        if (worker.GoTo(door, 0)) {
            GameLog("EntityBuilding:: GOOO");
            worker.SetFrameIndexDream(-1);
            worker.mBusy = 1;
        } else {
            GameLog("EntityBuilding:: DREAM");
            // One who starts at the door has arrived; his standing still ends in the magic.
            worker.SetFrameIndexDream(worker.StandsAt(door) ? -1 : 33);
            worker.PlayIdle(dt);
        }
        return;
    }
    std::int32_t i = 0, j = 0;
    worker.GetIJ(i, j);
    // He takes a product only with the gate fully up, the door fully open, empty hands and his
    // cell equal to the door cell. The exact comparisons work because Update clamps both values.
    if (mStartGate == 1 && mDoorFrame == 4 && worker.mCarriedGoods == 0 && i == door.i && j == door.j) {
        GameLog("EntityBuilding:: бежим в дом");
        worker.OnCommand(0);
        --mPendingProducts;
        // That was the last take of the batch. The gate starts to close, which fades the progress
        // panel, and -1 lets GetAccessPoint send him for raw goods again.
        if (mPendingProducts < 0) {
            mStartGateSpeed = -1;
            if (mCompletion != nullptr)
                mCompletion->Stop();
            mPendingProducts = -1;
        }
        return;
    }
    AccessPoint store;
    if (GetAccessPoint(&store, 1)) {
        GameLog("EntityBuilding:: проверяем ест ли задание и че нить на склад");
        if (worker.GoTo(store, IsBoy() ? 0 : 1)) {
            worker.mBusy = 1;
        } else {
            worker.SetFrameIndexDream(worker.StandsAt(store) ? -1 : 33);
            worker.PlayIdle(dt);
        }
        return;
    }
    if (worker.mCarriedGoods != 0) {
        GameLog("EntityBuilding:: со склада бежим к зданию");
        // Marked busy only when he carries something other than the building's first product; with
        // that product he stays open to a new decision on the way.
        if (worker.GoTo(door, 2)) {
            if (worker.mCarriedGoods != BuildingProduct(mType))
                worker.mBusy = 1;
            return;
        }
    }
    GameLog("EntityBuilding:: Нечего не далаем (бежим к зданию)");
    // Waiting is no errand, so the busy mark is cleared and the next decision can redirect him
    // while he is still walking.
    if (worker.GoTo(door, 0))
        worker.mBusy = 0;
    worker.PlayIdle(dt);
}

void EntityBuilding::UpdateSale(Real dt)
{
    // -1 means that no sale is running. The sale button starts the countdown at 0, the cancel
    // button writes -1 back, and passing 1 completes the sale, so until then the worker stays
    // hired.
    if (!(mSaleCountdown > -1))
        return;
    mSaleCountdown += kSaleRate * dt;
    bool finished = false;
    if (mSaleCountdown > 1) {
        finished = true;
        if (mWorker != nullptr) {
            mWorker->SetActive(false);
            // Half the hiring price in whole numbers: a price of 501 pays back 250. The sale
            // button shows the same sum.
            const std::int32_t refund = WorkerPrice() / 2;
            if (LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr())
                info->AddMoney(refund);
            GameLog("EntityBuilding: the worker of building %u sold for %d", unsigned(mType), int(refund));
        }
        // With the worker gone nobody is inside, the vacancy board plays from its start and the
        // door begins to close.
        mWorkerInside = 0;
        mWorkerBoard.SetTime(0);
        mDoorSpeed = -8;
        mSaleCountdown = -1;
        // The manager logs a kind it does not hold itself.
        const Ravelin::Vector2 at = mWorker != nullptr ? mWorker->mPos : Ravelin::Vector2(mX, mY);
        if (GameParticleManager* effects = GameParticleManager::getSingletonPtr())
            effects->AddParticleToDQ(NP_SALE_PERS, at);
        else
            GameLog("! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 "
                    "particlePosition)");
        PlayGameSound("sale_character");
    }
    GamePanel* panel = GamePanel::getSingletonPtr();
    // Only the owner's worker tab: another building's sale leaves the panel alone.
    if (panel == nullptr || panel->mCurrentPanel != PanelWorker || panel->mSelected != this)
        return;
    Ravelin::GuiElement* progress = Control("CHAR_CANCEL_PROGRESS");
    if (progress != nullptr && progress->mVisible) {
        // The countdown is already -1 and the worker inactive here, so ChangeGui replaces the sale
        // controls with the hire button.
        if (finished) {
            ChangeGui();
        } else {
            // The countdown itself is raised to at least 0.13 while the bar shows, so the bar
            // starts with a visible width. The left edge of its source is 271 at 0.13 (310 -
            // 38.35, cut) and 15 at 1, so it widens from 39 to 295.
            mSaleCountdown = std::max(mSaleCountdown, 0.13f);
            progress->mLocalPos = Ravelin::Vector2(470, 53);
            if (panel->mCurrentPanel < panel->mPanels.size() && panel->mPanels[panel->mCurrentPanel] != nullptr)
                progress->SetPosition(panel->mPanels[panel->mCurrentPanel]->mAbsPos);
            if (auto* image = dynamic_cast<Ravelin::GuiImage*>(progress))
                image->SetSrcRect(Ravelin::Rect(Real(Ravelin::TruncToInt(310 - mSaleCountdown * 295)), 465, 310, 504));
        }
    }
    Level* level = CurrentLevel();
    // When the sale ends with this building selected, the selection is dropped in both the panel
    // and the level. Clearing only one would leave the other pointing at the building.
    if (finished && level != nullptr && level->GetSelected() == this) {
        panel->mIconIndex = -1;
        panel->mSelected = nullptr;
        panel->mUpgradeLevel = 0;
        panel->mUpgradeCount = 0;
        panel->SetCurrent(PanelEmpty);
        level->SetSelected(nullptr);
        mPressed = -1;
    }
}

// Puts a frame of the level's working sprite on one mesh of the current stage. Frame 0 is the
// resting look, used whenever the building does not work.
void EntityBuilding::SetWorkingFrame(bool working)
{
    if (mWorkingSprites.size() <= mUpgradeLevel)
        return;
    Ravelin::AnimatedSprite* sprite = mWorkingSprites[mUpgradeLevel];
    BuildingStruct* stage = CurrentStage();
    if (sprite == nullptr || stage == nullptr || sprite->GetFrameCount() == 0)
        return;
    // The mesh is found by its position in the stage's group, which differs by kind and level. A
    // change to the order of meshes in a building file needs a change here.
    std::size_t mesh = 0;
    if (mType == ENTITY_ROASTER)
        mesh = 3;
    else if (mType == ENTITY_BAKERY)
        mesh = mUpgradeLevel < 2 ? 2 : 0;
    else
        mesh = mUpgradeLevel == 1 ? 6 : 7;
    if (mesh >= stage->mMeshes->GetMeshCount())
        return; // no mesh for the effect: skipped
    std::size_t frame = 0;
    const std::size_t count = sprite->GetFrameCount();
    // With fewer than two frames there is nothing to cycle through: frame 0.
    if (working && count >= 2) {
        const auto clock = std::size_t(Ravelin::TruncToInt(mWorkingClock));
        // With 5 frames and the clock at 6, the usual case gives 6 % 4 + 1 = 3, cycling through 1
        // to 4 and leaving out the resting frame. OilB at level 2 gives 2, cycling through 0 to 3.
        if (mType == ENTITY_OILB && mUpgradeLevel == 2)
            frame = clock % (count - 1);
        else
            frame = clock % (count - 1) + 1;
    }
    if (mType == ENTITY_ROASTER && working)
        GameLog("time=%f size=%u current=%u", double(mWorkingClock), unsigned(count), unsigned(frame));
    stage->mMeshes->SetMeshSrcRect(mesh, sprite->GetFrame(std::uint16_t(frame)));
}

// Gives the working building its motion. The kinds not named here have no effect of their own
// beyond the stage animation.
void EntityBuilding::UpdateWorkingEffect(Real dt)
{
    BuildingStruct* stage = CurrentStage();
    if (stage == nullptr)
        return;
    const bool working = mWorkLeft > 0;
    if (mType == ENTITY_MILL && working) {
        // The turning mesh sits at another index in each stage: 8, 7 and 6 for levels 0, 1 and 2.
        const std::size_t mesh = mUpgradeLevel == 0 ? 8 : mUpgradeLevel == 1 ? 7 : 6;
        if (AniMeshContainer::Entity* wheel = stage->mMeshes->GetMesh(mesh))
            if (wheel->mMesh != nullptr)
                RotateMeshUV(wheel->mMesh, dt, 1.5f, 0.5f, 0.5f);
    } else if (mType == ENTITY_JUICER && working) {
        if (stage->mMeshes->GetMeshCount() >= 5)
            if (AniMeshContainer::Entity* juice = stage->mMeshes->GetMesh(4))
                if (juice->mMesh != nullptr)
                    for (std::uint16_t r = 0; r < 2; ++r)
                        for (std::uint16_t c = 0; c < 2; ++c)
                            juice->mMesh->OffsetVertexUV(r, c, 0, dt * 0.5f);
    } else if (mType == ENTITY_ROASTER || mType == ENTITY_BAKERY || mType == ENTITY_OILB) {
        // Seven frames a second. The clock stands still between batches and goes on from there.
        if (working)
            mWorkingClock += 7 * dt;
        // Also called when idle, because the frame of the last working moment would otherwise stay
        // on the mesh.
        SetWorkingFrame(working);
    }
}

// One step of the building. Door and gate are brought up to date before UpdateTask, whose
// decisions rest on them, and the result is true in each case.
bool EntityBuilding::Update(Real eltime)
{
    // A type outside the table has no stages: nothing to run.
    if (mStages.empty())
        return true;
    if (!mNotBought && !IsHired() && mPressed == 1)
        UpdateAniMeshContainer(mHintArrow, eltime);
    // The sale comes first, so a worker sold in this step is no longer hired when the door, the
    // board and UpdateTask ask.
    UpdateSale(eltime);
    // The clamp makes the end positions exactly 0 and 4, which other methods test for equality. At
    // a speed of 8 the door opens in half a second.
    mDoorFrame = std::clamp(mDoorFrame + mDoorSpeed * eltime, 0.0f, 4.0f);

    BuildingStruct* stage = CurrentStage();
    // Above 1 the gate is set back to 1 but keeps its speed, so while the speed is positive it
    // passes 1 again in the next step and the work goes on. Below 0 it stops at 0 and the speed is
    // cleared.
    mStartGate += mStartGateSpeed * eltime;
    if (mStartGate < 0) {
        mStartGate = 0;
        mStartGateSpeed = 0;
    } else if (mStartGate > 1) {
        mStartGate = 1;
        // Work left at exactly 100 with the loop off marks the start of a batch. This has to be
        // tested before the subtraction below, after which the value is no longer 100.
        if (stage->mMeshes->mLoop == 0 && mWorkLeft == 100) {
            GameLog("SetLOOP");
            stage->mMeshes->SetLoop(1);
        }
        // A batch of 100 takes 25 seconds at level 0, 12.5 at level 1 and 6.25 at level 2.
        const Real rate = mUpgradeLevel == 0 ? 4.0f : mUpgradeLevel == 1 ? 8.0f : 16.0f;
        mWorkLeft -= eltime * rate;
        if (mWorkLeft < 0) {
            mWorkLeft = 0;
            // The loop flag makes the sound and the particles come once per batch: it is cleared
            // here, while the work stays at 0 in later steps.
            if (stage->mMeshes->mLoop != 0) {
                GameLog("LOOP");
                stage->mMeshes->SetLoop(0);
                PlayGameSound("building_finish_work");
                if (mCompletion != nullptr)
                    mCompletion->Restart();
            }
        }
    }
    if (mCompletion != nullptr)
        mCompletion->Update(eltime);

    // While construction plays, the door is held at 0 after the clamp above, so Draw shows no door
    // sprite and UpdateTask sees a closed door. A missing construction group ends the phase at
    // once.
    if (mConstructing) {
        const bool running = mConstruction != nullptr && mConstruction->Update(eltime);
        mDoorFrame = 0;
        if (!running)
            mConstructing = 0;
    } else {
        const Real speed = mUpgradeLevel == 0 ? 0.8f : mUpgradeLevel == 1 ? 1.0f : 1.2f;
        const bool running = stage->mMeshes->Update(eltime * speed);
        // The door opens only after the stage animation has run out, no work is left and a worker
        // is hired. Since opening sets the speed to 8, the condition holds once for each closing.
        if (!running && mWorkLeft == 0 && IsHired() && mDoorSpeed == -8)
            mDoorSpeed = 8;
    }
    if (!IsHired())
        mWorkerBoard.Update(eltime);
    UpdateTask(eltime);
    UpdateWorkingEffect(eltime);
    return true;
}

// Draws either the buy sign or the building. Shapes under the pointer are drawn a second time with
// additive blending, and the sprite's blend mode and colour are put back afterwards, as later
// draws use the same sprite.
void EntityBuilding::Draw()
{
    // A type outside the table draws nothing.
    if (mKind == nullptr || (mStages.empty() && !mNotBought))
        return;
    const bool lit = Highlighted();
    if (mNotBought) {
        if (mBuySign == nullptr)
            return;
        const Ravelin::Vector2 p(mX + mBuySignOffset.x, mY + mBuySignOffset.y);
        const int px = Ravelin::TruncToInt(p.x), py = Ravelin::TruncToInt(p.y);
        mBuySign->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        mBuySign->DrawFrame(0, px, py);
        if (lit) {
            mBuySign->mRenderData.mBlend = Ravelin::BLEND_ADD;
            SetHighlightColour(mBuySign, true);
            mBuySign->DrawFrame(0, px, py);
            SetHighlightColour(mBuySign, false);
            mBuySign->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        }
        mBuySign->DrawFrame(mProductIndex, Ravelin::TruncToInt(p.x + 60), Ravelin::TruncToInt(p.y + 20));
        if (mFont != nullptr) {
            const Ravelin::Rect area(Real(Ravelin::TruncToInt(p.x + 69)), Real(Ravelin::TruncToInt(p.y + 60)),
                Real(Ravelin::TruncToInt(p.x + 125)), Real(Ravelin::TruncToInt(p.y + 82)));
            const Ravelin::Colour colour = lit ? Ravelin::Colour(0.5f, 0.5f, 0.5f, 1) : Ravelin::Colour(1, 1, 1, 1);
            mFont->DrawText(area, Digits(PurchasePrice()), 1, 1, Ravelin::TextAlign(12), colour, 0.7f, 1);
        }
        return;
    }
    // The groups carry two pictures: 0 for a staffed building and 1 for one without a worker.
    const std::uint16_t image = IsHired() ? 0 : 1;
    BuildingStruct* stage = CurrentStage();
    // The closed door is part of the stage and is hidden as soon as the door moves, when the
    // sprite below takes its place. Both at once would overlap.
    if (stage->mDoorMeshIndex >= 0)
        if (AniMeshContainer::Entity* door = stage->mMeshes->GetMesh(std::size_t(stage->mDoorMeshIndex)))
            door->mVisible = mDoorFrame == 0 ? 1 : 0;
    const Ravelin::Vector2 origin = PictureOrigin();
    const int ox = Ravelin::TruncToInt(origin.x), oy = Ravelin::TruncToInt(origin.y);
    if (mConstructing) {
        if (mConstruction != nullptr)
            mConstruction->Draw(image, ox, oy, lit);
    } else {
        stage->mMeshes->DrawFirst(image, ox, oy, lit, stage->mBackIndex);
        // With the worker inside, the front meshes and the progress panel are left out here and
        // appear only through a separate call of DrawFront.
        if (!mWorkerInside)
            DrawFront();
    }
    if (mDoorFrame > 0 && stage->mDoorSprite != nullptr && stage->mDoorSprite->GetFrameCount() > 0) {
        const auto f = std::uint16_t(std::clamp(Ravelin::TruncToInt(mDoorFrame), 0, 4));
        Real meshX = 0, meshY = 0;
        if (stage->mDoorMeshIndex >= 0)
            if (AniMeshContainer::Entity* door = stage->mMeshes->GetMesh(std::size_t(stage->mDoorMeshIndex)))
                if (door->mMesh != nullptr && door->mMesh->GetGrid() != nullptr) {
                    meshX = door->mMesh->GetGrid()[0].x;
                    meshY = door->mMesh->GetGrid()[0].y;
                }
        const Real offset = stage->mDoorOffsets[f];
        Ravelin::Vector2 at(origin.x + meshX + offset, origin.y + meshY);
        // In the mirror the offset runs the other way and is measured to the sprite's right edge.
        // With a mesh at 100, an offset of 10 and a frame 40 wide, the door starts at 110 plain
        // and at 50 mirrored.
        if (mSide == 1) {
            const Ravelin::Rect frame = stage->mDoorSprite->GetFrame(f);
            at.x = origin.x + meshX - offset - (frame.right - frame.left);
        }
        // The door borrows the stage's picture for the current hiring state so that the two match,
        // and falls back on its own texture when the group has no such picture.
        Ravelin::Texture* texture
            = image < stage->mMeshes->GetImageCount() ? stage->mMeshes->mImages[image] : stage->mDoorSprite->GetTexture();
        stage->mDoorSprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        stage->mDoorSprite->DrawFrameTexture(at, f, texture);
        if (lit) {
            stage->mDoorSprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
            SetHighlightColour(stage->mDoorSprite, true);
            stage->mDoorSprite->DrawFrameTexture(at, f, texture);
            SetHighlightColour(stage->mDoorSprite, false);
            stage->mDoorSprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        }
    }
    if (!IsHired())
        mWorkerBoard.Draw(0, Ravelin::TruncToInt(mX - 99), Ravelin::TruncToInt(mY - 70), false);
}

// Draws the meshes from mBackIndex on, the rest of what Draw began with DrawFirst, and then the
// progress panel over them.
void EntityBuilding::DrawFront()
{
    BuildingStruct* stage = CurrentStage();
    if (stage == nullptr || mNotBought)
        return;
    const Ravelin::Vector2 origin = PictureOrigin();
    if (!mConstructing)
        stage->mMeshes->DrawFrom(IsHired() ? 0 : 1, Ravelin::TruncToInt(origin.x), Ravelin::TruncToInt(origin.y),
            Highlighted(), stage->mBackIndex);
    DrawProgressPanel();
}

// Visible from the first opening of the gate until the batch has been taken. mStartGate serves as
// the opacity, so the panel fades with the gate.
void EntityBuilding::DrawProgressPanel()
{
    if (mStartGate == 0 || mPendingProducts < 0 || mKind == nullptr)
        return;
    const int px = Ravelin::TruncToInt(mPanelX), py = Ravelin::TruncToInt(mPanelY);
    if (mProgressBars.mUsed > 0 && mProgressBars.data[0] != nullptr) {
        mProgressBars.data[0]->SetColour(1, 1, 1, mStartGate);
        mProgressBars.data[0]->Draw(px, py);
    }
    if (mProgressBars.mUsed > 1 && mProgressBars.data[1] != nullptr) {
        Ravelin::Sprite* fill = mProgressBars.data[1];
        Ravelin::Rect source = mFillRect;
        // The top of the source and the drawing position move down by the same amount, so the
        // lower edge stays put and the filling rises. With 30 left and a picture from 0 to 100,
        // rows 30 to 100 are drawn 61 below the panel's top. mFillRect keeps the full picture, as
        // SetSrcRect overwrites the sprite's own.
        source.top += mWorkLeft;
        // A top moved past the bottom leaves nothing to draw.
        if (source.top < source.bottom) {
            fill->SetSrcRect(source);
            fill->SetColour(1, 1, 1, mStartGate);
            fill->Draw(Ravelin::TruncToInt(mPanelX + 9), Ravelin::TruncToInt(mPanelY + 31 + mWorkLeft));
        }
    }
    if (mCompletion != nullptr)
        for (Ravelin::BaseParticleSystem* emitter : mCompletion->mEmitters)
            emitter->Draw(Ravelin::Vector2(0, 0));
    if (mProgressIcons != nullptr && mProgressIcons->GetFrameCount() > 0) {
        const auto last = std::int32_t(mProgressIcons->GetFrameCount() - 1);
        mProgressIcons->SetColour(1, 1, 1, mStartGate);
        // The upper icon follows the number still to be taken, so it changes with each take. Both
        // indices are held to the last frame, in case the list is shorter than the table expects.
        const auto top = std::uint16_t(std::min<std::int32_t>(mKind->progressA + mPendingProducts, last));
        const auto bottom = std::uint16_t(std::min<std::int32_t>(mKind->progressB, last));
        mProgressIcons->DrawFrame(top, px + 8, py + 7);
        mProgressIcons->DrawFrame(bottom, px + 8, py + 129);
    }
}

// The arrow appears for a selected building that is bought but has no worker. Its place on the
// screen depends on the open tab and not on the building.
void EntityBuilding::DrawOverlay()
{
    if (mNotBought || IsHired() || mPressed != 1 || mHintArrow == nullptr || mHintArrow->GetMeshCount() == 0)
        return;
    DrawAniMeshContainerAt(mHintArrow, mTab == 0 ? Ravelin::Vector2(239, 624) : Ravelin::Vector2(580, 662));
}

// An unbought building is tested against the board's rectangle, a bought one through Clickable.
// The result tells whether the point hits and does not depend on a hint being available.
bool EntityBuilding::OnHover(const Ravelin::Vector2& point)
{
    if (mKind == nullptr || (mStages.empty() && !mNotBought))
        return false;
    Main* owner = Main::getSingletonPtr();
    HintManager* hints = owner != nullptr ? owner->mHintManager : nullptr;
    if (mNotBought) {
        if (point.x < mBoardRect.left || point.x > mBoardRect.right || point.y < mBoardRect.top
            || point.y > mBoardRect.bottom)
            return false;
        // Clickable::OnHover is bypassed on this path, so the hover mark that OnClick asks for has
        // to be set here.
        mHover = 1;
        if (hints != nullptr)
            hints->Show("BuyTable" + GetName(mType) + "Hint", 1,
                Ravelin::Vector2((mBoardRect.left + mBoardRect.right) / 2, (mBoardRect.top + mBoardRect.bottom) / 2 - 30));
        return true;
    }
    if (!Clickable::OnHover(point))
        return false;
    if (hints != nullptr) {
        // The level is part of the name: a Mill at level 1 looks for MillHint1.
        const std::string name = GetName(mType) + "Hint" + std::to_string(mUpgradeLevel);
        if (Hint* hint = hints->GetByName(name)) {
            const Ravelin::Vector2 c((mRect.left + mRect.right) / 2, (mRect.top + mRect.bottom) / 2);
            hint->SetPosition(c.x, c.y);
            hint->mFixedCorner = true;
            hint->mCorner = hint->ChooseCorner();
            const Real w = mRect.right - mRect.left;
            // The corner is chosen at the centre of the building, then the hint moves towards the
            // side that corner calls for, to 30 inside the edge: 70 from the centre for a width of
            // 200. The corner stays fixed until the hint has been shown.
            const Real x = hint->mCorner == 0 || hint->mCorner == 2 ? c.x - (w / 2 - 30) : c.x + (w / 2 - 30);
            hint->SetPosition(x, c.y);
            hints->Show(name, 1, Ravelin::Vector2(x, c.y));
            hint->mFixedCorner = false;
        }
    }
    return true;
}

bool EntityBuilding::OnClick()
{
    // The default's conditions; the panel is filled once, for the tab chosen below.
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr || !input->LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0 || mHover <= -1)
        return false;
    PlayGameSound(mNotBought ? "Board" : "Building");
    // A tab value of 3 asks for the worker's tab; other values lead to the building's tab. It must
    // be settled before ChangeGui, which accepts only 0 and 1.
    mTab = mTab == 3 ? 1 : 0;
    ChangeGui();
    mPressed = 1;
    // The worker is marked as pressed together with his building.
    if (mWorker != nullptr)
        mWorker->mPressed = 1;
    return true;
}

// Looks only in the panel that is currently open, so the same name can give null while another
// panel is shown. Callers have to check.
Ravelin::GuiElement* EntityBuilding::Control(const char* name) const
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr || panel->mCurrentPanel >= panel->mPanels.size())
        return nullptr;
    Ravelin::GuiContainer* container = panel->mPanels[panel->mCurrentPanel];
    return container != nullptr ? container->GetElement(name) : nullptr;
}

// Selects the panel for the open tab, tells it which building it shows and fills it. It is called
// after each change that the buttons depend on, and rebuilds them from the current state.
void EntityBuilding::ChangeGui()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr || (mTab != 0 && mTab != 1))
        return;
    if (mTab == 0) {
        panel->SetPanelParam(mType);
        panel->mIconIndex = (mKind != nullptr ? mKind->iconBase : 0) + mUpgradeLevel;
        panel->mUpgradeCount = 3;
        panel->mUpgradeLevel = mUpgradeLevel;
        panel->mSelected = this;
    } else {
        panel->SetCurrent(PanelWorker);
        const std::uint8_t kind = GetPersKind(mType);
        const int level = mWorker != nullptr ? mWorker->mUpgradeLevel : 0;
        // The icons lie in groups of three, one per level: a worker of kind 2 at level 1 gets 6 +
        // 1 = 7.
        panel->mIconIndex = (kind == 1 ? 3 : kind == 2 ? 6 : 0) + level;
        panel->mUpgradeCount = 3;
        panel->mUpgradeLevel = level;
        panel->mSelected = this;
    }
    // Looked up only now, because the calls above decide which panel is current.
    Ravelin::GuiContainer* container
        = panel->mCurrentPanel < panel->mPanels.size() ? panel->mPanels[panel->mCurrentPanel] : nullptr;
    if (container == nullptr)
        return;
    if (mTab == 0)
        ChangeBuildingTab(container);
    else
        ChangeWorkerTab(container);
}

void EntityBuilding::ChangeBuildingTab(Ravelin::GuiContainer* panel)
{
    const std::int32_t money = Money();
    const char* const tasks[3] = { "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3" };
    auto* buy = AsButton(panel->GetElement("TABBUILDING_BUY"));
    auto* upgrade = AsButton(panel->GetElement("BUILDING_UPGRADE"));
    if (mNotBought) {
        Show(upgrade, false);
        Show(buy, true);
        if (buy != nullptr) {
            buy->SetText(Digits(PurchasePrice()));
            buy->mDisabled = PurchasePrice() > money;
        }
        for (const char* name : tasks)
            Show(panel->GetElement(name), false);
        return;
    }
    Show(upgrade, true);
    Show(buy, false);
    for (const char* name : tasks)
        Show(panel->GetElement(name), true);
    // The next level is held to the last price in the list: with three prices and level 2 it stays
    // 2 and not 3. An empty list gives index 0.
    const std::uint16_t next = std::uint16_t(std::min<int>(mUpgradeLevel + 1, std::max<int>(int(mCost.prices.size()) - 1, 0)));
    UpdateUpgradeButton(mCost.GetLevelValue(next), upgrade);
    const GoodsType first = BuildingProduct(mType);
    for (int k = 0; k < 3; ++k) {
        auto* button = AsButton(panel->GetElement(tasks[k]));
        if (button == nullptr)
            continue;
        const std::int32_t cost = TaskCost(GoodsType(first + k));
        button->mDisabled = false;
        button->SetAlpha(1);
        Ravelin::GuiButton::AnimatedDecoration& disabled = button->mAnimated[Ravelin::GuiButton::LOOK_DISABLED];
        // Each level unlocks one more task, so level 1 offers the first two. An unlocked task
        // still needs a hired worker and enough money for its button to work.
        if (k <= mUpgradeLevel) {
            button->SetFrame(std::uint16_t((mKind != nullptr ? mKind->taskFrameBase : 0) + k));
            disabled.offset = Ravelin::Vector2(15, 5);
            button->SetText(Digits(cost));
            if (IsHired()) {
                button->mDisabled = cost > money;
            } else {
                button->mDisabled = true;
                button->SetAlpha(0.7f);
            }
        } else {
            button->mDisabled = true;
            button->SetFrame(0);
            disabled.offset = Ravelin::Vector2(1, 0);
            // An explicit text is drawn over the caption, so a price shown before goes too.
            button->SetCaption("");
            button->SetText(u"");
        }
    }
}

// Shows one of three states: no worker, a sale in progress, or a hired worker who can be upgraded
// or sold. The visible cancel bar is also what UpdateSale looks for before it draws progress.
void EntityBuilding::ChangeWorkerTab(Ravelin::GuiContainer* panel)
{
    const std::int32_t money = Money();
    const char* const cancel[4]
        = { "CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL" };
    auto* buy = AsButton(panel->GetElement("CHAR_BUY"));
    auto* upgrade = AsButton(panel->GetElement("CHAR_UPGRADE"));
    auto* sale = AsButton(panel->GetElement("CHAR_SALE"));
    if (!IsHired()) {
        Show(upgrade, false);
        Show(sale, false);
        for (const char* name : cancel)
            Show(panel->GetElement(name), false);
        Show(buy, true);
        if (buy != nullptr) {
            buy->SetText(Digits(WorkerPrice()));
            buy->SetFrame(GetPersKind(mType) == 1 ? 1 : 2);
            buy->mDisabled = WorkerPrice() > money;
        }
        return;
    }
    Show(buy, false);
    if (mSaleCountdown > -1) {
        Show(upgrade, false);
        Show(sale, false);
        for (const char* name : cancel)
            Show(panel->GetElement(name), true);
        return;
    }
    Show(upgrade, true);
    Show(sale, true);
    for (const char* name : cancel)
        Show(panel->GetElement(name), false);
    if (sale != nullptr)
        sale->SetText(Digits(WorkerPrice() / 2));
    if (upgrade != nullptr) {
        const CostEntry& cost = mWorker->mCost;
        // The highest level is tested first, since a worker there may also have reached the
        // unlocked limit, and the second branch would then show him as locked.
        if (mWorker->mUpgradeLevel == cost.maxLevel) {
            upgrade->SetText(u"\u263A");
            upgrade->mDisabled = true;
        } else if (mWorker->mUpgradeLevel >= cost.level) {
            upgrade->mDisabled = true;
            upgrade->SetFrame(1);
            upgrade->SetCaption("");
            upgrade->SetText(u"");
        } else {
            const std::uint16_t price = mWorker->GetNextUpgradeCost();
            upgrade->SetText(Digits(price));
            upgrade->SetFrame(0);
            upgrade->mDisabled = std::int32_t(price) > money;
        }
    }
}

// Acts on the button just clicked, by its name. Refused actions return early and leave the panel
// as it is; those carried out end in ChangeGui.
void EntityBuilding::OnGuiEvent()
{
    if (gInputLockClick != 0 || gInputLockAll != 0)
        return;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr)
        return;
    const std::string& name = clicked->mName;
    if (name == "TABBUILDING_BUY") {
        // The payment stands last in the condition, so a click on a building already owned costs
        // nothing.
        if (!mNotBought || !Pay(PurchasePrice()))
            return;
        PlayGameSound("ConstructionOf");
        mNotBought = 0;
        mConstructing = 1;
        // Init left this group past its end, so without going back to 0 the construction would be
        // over in the first step.
        if (mConstruction != nullptr)
            mConstruction->SetTime(0);
        mWorkerBoard.SetTime(0);
        if (EntityManager* entities = LevelEntities())
            entities->AddBuildingUpPS(mX, mY);
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->SetPanelParam(mType);
    } else if (name == "BUILDING_UPGRADE") {
        // Refusals have to come before the payment, since nothing below gives money back. The
        // level must also have a stage, as CurrentStage would otherwise index past the list.
        if (mNotBought || !CanUpgrade() || std::size_t(mUpgradeLevel) + 1 >= mStages.size())
            return;
        const std::uint16_t next
            = std::uint16_t(std::min<int>(mUpgradeLevel + 1, std::max<int>(int(mCost.prices.size()) - 1, 0)));
        if (!Pay(mCost.GetLevelValue(next)))
            return;
        // Loop and time are read before Upgrade, because CurrentStage follows the level. Handing
        // them on lets a running batch continue its animation in the new stage, which Init left at
        // rest.
        BuildingStruct* before = CurrentStage();
        const std::uint8_t loop = before->mMeshes->mLoop;
        const Real time = GroupTime(before->mMeshes);
        if (!Upgrade())
            return;
        mMaxTasks = mUpgradeLevel == 1 ? 3 : 5;
        const Ravelin::Vector2 offset = GetOffsetForUpgradePS(mType, mUpgradeLevel, mSide);
        if (EntityManager* entities = LevelEntities())
            entities->AddUpgradePS(mX + offset.x, mY + offset.y);
        BuildingStruct* after = CurrentStage();
        after->mMeshes->SetLoop(loop);
        after->mMeshes->SetTime(time);
        GameLog("EntityBuilding: building %u upgraded to level %u", unsigned(mType), unsigned(mUpgradeLevel));
    } else if (name == "BUILDING_TASK1" || name == "BUILDING_TASK2" || name == "BUILDING_TASK3") {
        if (mNotBought)
            return;
        // The last character of the name gives the task: BUILDING_TASK3 leads to 2, the third
        // product.
        const int k = name.back() - '1';
        if (AddTask(GoodsType(BuildingProduct(mType) + k))) {
            PlayGameSound("click_button");
            // A count of 1 after adding means that the queue was empty, so the worker answers only
            // the first order.
            if (GetTaskCount() == 1)
                PlayGameSound(IsBoy() ? "boy_ok" : "fairy_ok");
        }
    } else if (name == "CHAR_BUY") {
        if (mWorker == nullptr || IsHired())
            return;
        // The storehouse is looked up before the payment, because the new worker starts on its
        // cell and could not be placed without it.
        EntityStorehouse* store = LevelStorehouse();
        if (store == nullptr) {
            GameLog("EntityBuilding: no storehouse to place the worker on");
            return;
        }
        if (!Pay(WorkerPrice()))
            return;
        mWorker->SetIJ(store->mCellI, store->mCellJ);
        mWorker->SetActive(true);
        PlayGameSound("buy_character");
        GameLog("EntityBuilding: the worker of building %u hired", unsigned(mType));
    } else if (name == "CHAR_UPGRADE") {
        if (!IsHired() || mWorker->mUpgradeLevel >= mWorker->mCost.level
            || mWorker->mUpgradeLevel >= mWorker->mCost.maxLevel)
            return;
        if (!Pay(mWorker->GetNextUpgradeCost()))
            return;
        mWorker->ShowUpgradeEffect();
    } else if (name == "CHAR_SALE") {
        if (!IsHired())
            return;
        PlayGameSound("click_button");
        // This only starts the countdown. UpdateSale dismisses the worker and pays the refund, so
        // the sale can be cancelled until then.
        mSaleCountdown = 0;
    } else if (name == "CHAR_CANCEL_CHARACTER") {
        PlayGameSound("click_button");
        mSaleCountdown = -1;
    } else {
        return;
    }
    ChangeGui();
}

// Writes the building's own values after the entity part. Load reads them back by position, so
// order and widths must change in both methods together.
void EntityBuilding::Save(SaveWriter& file)
{
    Entity::Save(file);
    file.WriteF32(mStartGate);
    file.WriteF32(mStartGateSpeed);
    file.WriteF32(mWorkLeft);
    file.WriteU8(mNotBought);
    file.WriteF32(mDoorFrame);
    file.WriteF32(mDoorSpeed);
    file.WriteF32(mWorkerTimer);
    file.WriteU8(mConstructing);
    file.WriteF32(mSaleCountdown);
    file.WriteF32(mWorkingClock);
    file.WriteI32(mPendingProducts);
    file.WriteF32(GroupTime(mConstruction));
    BuildingStruct* stage = CurrentStage();
    // Only the current stage is stored. The upgrade level in the entity part tells Load which
    // stage the time and the loop belong to.
    file.WriteF32(stage != nullptr ? GroupTime(stage->mMeshes) : 0.0f);
    file.WriteU8(stage != nullptr ? stage->mMeshes->mLoop : 0);
}

// Reads everything into locals, checks it, and only then changes the building, so a damaged record
// leaves no mixture of old and new values.
void EntityBuilding::Load(SaveReader& file)
{
    // Must be taken before Entity::Load, which applies its part at once. If the building's part
    // then proves bad, this copy brings the entity part back.
    const RecordState before = KeepRecordState();
    Entity::Load(file);
    if (file.Failed())
        return;
    const Real gate = file.ReadF32();
    const Real gateSpeed = file.ReadF32();
    const Real workLeft = file.ReadF32();
    const std::uint8_t notBought = file.ReadU8();
    const Real doorFrame = file.ReadF32();
    const Real doorSpeed = file.ReadF32();
    const Real workerTimer = file.ReadF32();
    const std::uint8_t constructing = file.ReadU8();
    const Real sale = file.ReadF32();
    const Real workingClock = file.ReadF32();
    const std::int32_t pending = file.ReadI32();
    const Real constructionTime = file.ReadF32();
    const Real stageTime = file.ReadF32();
    const std::uint8_t loop = file.ReadU8();
    if (!file.Failed()) {
        // Clocks, frames and speeds: finite, and no larger than a day of play could make them.
        bool finite = true;
        for (Real value : { gate, gateSpeed, workLeft, doorFrame, doorSpeed, workerTimer, sale, workingClock,
                 constructionTime, stageTime })
            finite = finite && savecheck::InRange(value, -savecheck::kMaxSeconds, savecheck::kMaxSeconds);
        // mUpgradeLevel already holds the loaded value here. It is checked because CurrentStage
        // uses it as an index without a test; pending products must lie between -1 for none and 2
        // for the third variant.
        const bool levelFits = mUpgradeLevel <= 2 && (mStages.empty() || mUpgradeLevel < mStages.size());
        if (!finite || !levelFits || pending < -1 || pending > 2) {
            GameLog("Level save: building %d at level %u with %d pending", static_cast<int>(mId),
                unsigned(mUpgradeLevel), int(pending));
            file.Fail();
        }
    }
    if (file.Failed()) {
        RestoreRecordState(before);
        return;
    }
    mStartGate = gate;
    mStartGateSpeed = gateSpeed;
    mWorkLeft = workLeft;
    mNotBought = notBought;
    mDoorFrame = doorFrame;
    mDoorSpeed = doorSpeed;
    mWorkerTimer = workerTimer;
    mConstructing = constructing;
    mSaleCountdown = sale;
    mWorkingClock = workingClock;
    mPendingProducts = pending;
    if (mConstruction != nullptr)
        mConstruction->SetTime(constructionTime);
    // The current stage is already the one of the loaded level, so its animation continues where
    // it was saved.
    if (BuildingStruct* stage = CurrentStage()) {
        stage->mMeshes->SetTime(stageTime);
        stage->mMeshes->SetLoop(loop);
    }
}
