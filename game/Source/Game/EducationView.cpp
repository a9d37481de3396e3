/*
 * Answers the tutorial's questions about the running game and passes its hint and press requests
 * on. No answer is cached: each call starts from a singleton, follows pointers to the value it
 * wants and tests them on the way, so it can be made with no level loaded. A broken chain gives a
 * neutral answer, which is false, 0, -1 or GMT_NONE depending on the question. Level objects are
 * reached through LevelEntity and the hint calls go through Hints.
 */
#include "Game/EducationView.h"

#include "App/InputManager.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/StorehouseWindow.h"
#include "Gui/GuiManager.h"
#include "Main/Main.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Util/HintManager.h"

namespace {

// Looks the object up afresh on each call, because Game::StartLevel deletes the old level with its
// objects. Don't keep the returned pointer from one frame to the next.
Entity* LevelEntity(EntityType type)
{
    Level* level = Level::getSingletonPtr();
    if (level == nullptr || level->mEntities == nullptr)
        return nullptr;
    return level->mEntities->GetEntity(type);
}

HintManager* Hints()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->mHintManager : nullptr;
}

} // namespace

// The one shared view is built on the first call. It has no data members, so it stays valid across
// level changes and needs no reset.
LiveEducationView& LiveEducationView::Instance()
{
    static LiveEducationView view;
    return view;
}

bool LiveEducationView::HasEntity(EntityType type) const { return LevelEntity(type) != nullptr; }

bool LiveEducationView::IsSelected(EntityType type) const
{
    const Entity* entity = LevelEntity(type);
    // -1 is the unpressed value, so a pressed state of 0 already counts as selected.
    return entity != nullptr && entity->mPressed != -1;
}

std::int32_t LiveEducationView::GetTab(EntityType type) const
{
    const Entity* entity = LevelEntity(type);
    // 0 is also a possible tab number, so a caller that must tell a missing object from its first
    // tab asks HasEntity as well.
    return entity != nullptr ? entity->mTab : 0;
}

std::int32_t LiveEducationView::GetQueueLength(EntityType type) const
{
    const Entity* entity = LevelEntity(type);
    return entity != nullptr ? std::int32_t(entity->GetTaskCount()) : 0;
}

bool LiveEducationView::IsForSale(EntityType type) const
{
    Entity* entity = LevelEntity(type);
    // The object's class decides which flag is read. A null entity fails both casts, since
    // dynamic_cast of null gives null, and so falls through to false.
    if (const auto* garden = dynamic_cast<const EntityGarden*>(entity))
        return garden->mForSale != 0;
    if (const auto* building = dynamic_cast<const EntityBuilding*>(entity))
        return building->mNotBought != 0;
    return false;
}

bool LiveEducationView::IsGardenerActive() const
{
    const Entity* garden = LevelEntity(ENTITY_GARDEN);
    // A garden can have a worker that is not active, so having the pointer is not enough.
    return garden != nullptr && garden->mWorker != nullptr && garden->mWorker->mActive != 0;
}

bool LiveEducationView::HoldsGoods(EntityType type) const
{
    Entity* entity = LevelEntity(type);
    // Storehouse and shop each have their own cells, so each needs its own cast. Objects of other
    // classes hold no goods and answer false.
    if (auto* store = dynamic_cast<EntityStorehouse*>(entity))
        return !store->mCells.IsEmpty();
    if (auto* shop = dynamic_cast<EntityShop*>(entity))
        return !shop->mCells.IsEmpty();
    return false;
}

std::int32_t LiveEducationView::GetBuyersOnField() const
{
    const PersManager* people = PersManager::getSingletonPtr();
    return people != nullptr ? people->mBuyersOnField : 0;
}

bool LiveEducationView::FindIdleSleeper(Ravelin::Vector2* pos) const
{
    const PersManager* people = PersManager::getSingletonPtr();
    // Without a people manager `pos` is not written, so read it only after a true answer.
    return people != nullptr && people->FindIdleSleeper(pos);
}

std::int32_t LiveEducationView::GetThievesReleased() const
{
    const PersManager* people = PersManager::getSingletonPtr();
    // The thief manager is reached through the people manager, and either of the two may be null.
    const PersThiefManager* thieves = people != nullptr ? people->GetThiefManager() : nullptr;
    return thieves != nullptr ? thieves->mReleased : 0;
}

bool LiveEducationView::IsThiefInBush() const
{
    const PersManager* people = PersManager::getSingletonPtr();
    const PersThiefManager* thieves = people != nullptr ? people->GetThiefManager() : nullptr;
    return thieves != nullptr && thieves->IsThiefInBush();
}

std::int32_t LiveEducationView::GetLadderType(int column, int row) const
{
    Level* level = Level::getSingletonPtr();
    // The field is found by its name among the level's children, and the cast turns a missing
    // child into null. The fallback 0 is the same value the field gives for a cell without a
    // ladder or outside the grid.
    const auto* field = level != nullptr ? dynamic_cast<const GameField*>(level->Find("GameField")) : nullptr;
    return field != nullptr ? field->GetLadderType(column, row) : 0;
}

std::int32_t LiveEducationView::GetRopePressedPlace() const
{
    const auto* rope = dynamic_cast<const EntityRope*>(LevelEntity(ENTITY_ROPE));
    // The fallback is -1 and not 0, because 0 already means a rope that was just bought.
    return rope != nullptr ? rope->GetPressedPlace() : -1;
}

std::int32_t LiveEducationView::GetRopePlaceCount() const
{
    const auto* rope = dynamic_cast<const EntityRope*>(LevelEntity(ENTITY_ROPE));
    return rope != nullptr ? rope->GetPlaceCount() : 0;
}

std::int32_t LiveEducationView::GetMoney() const
{
    const LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    return info != nullptr ? info->GetMoney() : 0;
}

std::int32_t LiveEducationView::GetLevelNumber() const
{
    const LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    return info != nullptr ? info->mLevelNumber : 0;
}

std::uint8_t LiveEducationView::GetCurrentWindow() const
{
    Main* main = Main::getSingletonPtr();
    const GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    // The fallback must be GMT_NONE: id 0 is the storehouse window, so 0 would claim that it is
    // open.
    return windows != nullptr ? windows->GetCurrentId() : std::uint8_t(GMT_NONE);
}

std::uint8_t LiveEducationView::GetStorehousePage() const
{
    Main* main = Main::getSingletonPtr();
    const GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    // The window is fetched by id whether or not it is the open one. A caller that cares about
    // that checks GetCurrentWindow too, as page 0 is also the answer when there is no window.
    const auto* storehouse = windows != nullptr ? dynamic_cast<const StorehouseWindow*>(windows->Get(GMT_STOREHOUSE)) : nullptr;
    return storehouse != nullptr ? storehouse->GetPage() : 0;
}

bool LiveEducationView::StorehouseHasMarks() const
{
    Main* main = Main::getSingletonPtr();
    const GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    const auto* storehouse = windows != nullptr ? dynamic_cast<const StorehouseWindow*>(windows->Get(GMT_STOREHOUSE)) : nullptr;
    return storehouse != nullptr && storehouse->HasMarks();
}

void LiveEducationView::LoadHints(const std::string& file)
{
    if (HintManager* hints = Hints())
        hints->Load(file, false);
}

void LiveEducationView::ShowHint(const std::string& name, const Ravelin::Vector2& pos)
{
    if (HintManager* hints = Hints())
        hints->Show(name, 2, pos);
}

void LiveEducationView::HideHint()
{
    if (HintManager* hints = Hints())
        hints->HideCurrent();
}

bool LiveEducationView::IsHintClicked(const std::string& name)
{
    HintManager* hints = Hints();
    const Hint* hint = hints != nullptr ? hints->GetByName(name) : nullptr;
    return hint != nullptr && hint->IsClicked();
}

bool LiveEducationView::IsHintShown(const std::string& name) const
{
    HintManager* hints = Hints();
    const HintRecord* current = hints != nullptr ? hints->GetCurrentRecord() : nullptr;
    // The null test on `mHint` matters: if Find gave null for an unknown name, two nulls would
    // otherwise compare equal. `hints` needs no test here, since `current` can only be set when it
    // exists. The alpha test leaves out a record that is current but still invisible.
    return current != nullptr && current->mHint != nullptr && current->mHint == hints->Find(name)
        && HintManager::FadeColour(current->mTimer).a > 0;
}

bool LiveEducationView::IsPressed() const
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    return input != nullptr && input->LeftClicked();
}

// A press is held in two places, the input manager and the GUI containers, and both must drop it.
// Clearing the input manager alone would leave a container ready to act on the release. The two
// steps are tested separately, so a missing manager does not stop the other step.
void LiveEducationView::TakePress()
{
    if (Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr())
        input->SwallowLeftPress();
    // The containers saw the press before the tutorial did.
    if (Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr())
        gui->ForgetPress();
}
