/*
 * Runs a plain storehouse panel whose buttons act on the level's cells at once, with no step to
 * confirm or undo. Update takes the clicked element from the GUI manager and compares its name:
 * taking moves one item to the shop, buying pays for the next crop and stores it, OK hands control
 * back to the window manager. After a take or buy click, ShowGoods rebuilds the list from the
 * storehouse itself, so the panel keeps no copy that could go stale. Load must run before the
 * panel can show anything.
 */
#include "GUI/StorehouseStandIn.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Pers/PersManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include <string>

namespace {

void PlayClick()
{
    if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
        if (Ravelin::Sound* sound = sounds->Get("click_button"))
            sound->Play(false);
}

// Looks the entity up on each call instead of keeping a pointer, which could outlive its level.
// Gives null when the level, its entity manager or the storehouse is absent, and callers must test
// for that.
EntityStorehouse* LevelStorehouse()
{
    Level* level = Level::getSingletonPtr();
    auto* entities = level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr;
    return entities != nullptr ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(ENTITY_STOREHOUSE)) : nullptr;
}

} // namespace

bool StorehouseStandIn::TakeToShop(StoreCellManager& store, StoreCellManager* shop)
{
    const auto goods = store.CountItems();
    // The shop gets the item before the storehouse loses it, so a refusal by the shop leaves both
    // unchanged. A null shop skips AddItem altogether.
    if (goods.empty() || (shop != nullptr && !shop->AddItem(goods.begin()->first)))
        return false;
    store.RemoveItem(goods.begin()->first);
    return true;
}

StorehouseStandIn::StorehouseStandIn(GameGuiManager& manager) : mManager(manager) {}

void StorehouseStandIn::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mPanel = gui.CreateContainer("storehouse_standin.gui", "StorehouseStandIn", &gui);
    if (mPanel != nullptr) {
        mPanel->SetDisabled(true);
        mList = dynamic_cast<Ravelin::GuiText*>(mPanel->GetElement("SH_LIST"));
    }
    mDim = Ravelin::SpriteManager::getSingleton().CreateSprite("empty");
    mDim->SetColour(0, 0, 0, 0.6f);
}

// Each opening starts again on page 0 with a fresh list. The crop cycle is not reset, so the next
// purchase goes on where the last one stopped.
void StorehouseStandIn::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (mPanel != nullptr)
        mPanel->SetDisabled(!enabled);
    if (enabled) {
        GameLog("StorehouseStandIn open");
        mPage = 0;
        ShowGoods();
    } else if (GamePanel* panel = GamePanel::getSingletonPtr()) {
        panel->SetPanelParam(0);
    }
}

bool StorehouseStandIn::Update(Ravelin::Real)
{
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr)
        return true;
    EntityStorehouse* store = LevelStorehouse();
    if (clicked->mName == "SH_TAKE") {
        PlayClick();
        if (store != nullptr) {
            // Waiting buyers look again at the shop's shelves.
            EntityShop* shop = LevelShop();
            if (TakeToShop(store->mCells, shop != nullptr ? &shop->mCells : nullptr) && shop != nullptr)
                if (PersManager* characters = PersManager::getSingletonPtr())
                    characters->RecalcBuyersObj();
        }
        ShowGoods();
    } else if (clicked->mName == "SH_BUY") {
        PlayClick();
        // Set by the click itself, so the page becomes 1 even when the purchase below fails.
        mPage = 1;
        LevelTaskInfo* account = LevelTaskInfo::getSingletonPtr();
        TableCost* costs = TableCost::getSingletonPtr();
        // The order matters: AddMoney changes the account, so it comes last, after the test for
        // room. Otherwise a full storehouse would still cost the price.
        if (store != nullptr && account != nullptr && costs != nullptr && !store->mCells.IsFull()
            && account->AddMoney(-costs->GetStorePrice(NextCrop()))) {
            store->mCells.AddItem(NextCrop());
            // Advances after AddItem, since NextCrop reads this counter, and only on a paid
            // purchase. It runs 0 to 4, so crop 88 is followed by 84.
            mNextCrop = std::uint8_t((mNextCrop + 1) % 5);
        }
        ShowGoods();
    } else if (clicked->mName == "SH_OK") {
        PlayClick();
        mManager.SetCurrent(GMT_NONE);
    }
    return true;
}

void StorehouseStandIn::ShowGoods()
{
    if (mList == nullptr)
        return;
    std::string text;
    // Three 84s and one 86 give "84 x3  86 x1". An empty storehouse shows "-", while a level
    // without one leaves the list blank.
    if (EntityStorehouse* store = LevelStorehouse()) {
        for (const auto& [goods, count] : store->mCells.CountItems())
            text += (text.empty() ? "" : "  ") + std::to_string(goods) + " x" + std::to_string(count);
        if (text.empty())
            text = "-";
    }
    mList->mText.assign(text.begin(), text.end());
}

void StorehouseStandIn::Draw()
{
    if (mDim != nullptr)
        mDim->DrawScale(0, 0, 1024, 768);
    if (mPanel != nullptr)
        mPanel->Draw();
}
