#include "LevelCommands.h"

#include "CharacterGallery.h"

#include "App/InputManager.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/Game.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"
#include "Main/StartupGlobals.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Render/RenderSystem.h"

#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// The level kept by `save`; nothing is written to disk.
std::vector<std::uint8_t> gKept;
bool gHaveKept = false;

// `watch-buyers`: the level it watches (none when off) and what it has logged, each once.
const Level* gWatchedLevel = nullptr;
bool gSleptLogged = false;
bool gMonsterLogged = false;
bool gFullLogged = false;

template <class T>
T* FindEntity(Level& level, std::uint8_t type)
{
    return level.mEntities != nullptr ? dynamic_cast<T*>(level.mEntities->GetEntity(type)) : nullptr;
}

bool ReadGoods(std::istringstream& words, GoodsType& goods, std::string& error)
{
    unsigned code = 0;
    if (!(words >> code) || code == 0 || code > 255) {
        error = "needs a goods code 1..255";
        return false;
    }
    goods = GoodsType(code);
    return true;
}

// The walking route from the cell given to the cell under the pointer, marked on the rope as a
// walker's new path is.
bool Route(Level& level, std::istringstream& words, std::string& error)
{
    IJ from;
    if (!(words >> from.i >> from.j)) {
        error = "needs the start cell, column and row";
        return false;
    }
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    auto* field = dynamic_cast<GameField*>(level.Find("GameField"));
    if (input == nullptr || field == nullptr) {
        error = "no field";
        return false;
    }
    Ravelin::Vector2 pointer = input->mMousePos;
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        pointer = renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    const IJ to(static_cast<std::int32_t>(pointer.x / gCellWidth),
        static_cast<std::int32_t>((pointer.y - gFieldOriginY) / gCellHeight));
    std::vector<IJ> route;
    const bool found = field->FindPath(route, from, to);
    MarkPathOnRope(route);
    unsigned marked = 0;
    if (auto* rope = FindEntity<EntityRope>(level, ENTITY_ROPE))
        for (const auto& board : rope->mTables)
            marked += board.marked != 0 ? 1u : 0u;
    GameLog("Command route: to (%d,%d) %s, %u cells, boards marked: %u", int(to.i), int(to.j),
        found ? "found" : "not found", unsigned(route.size()), marked);
    return true;
}

// Starts the level again and loads the kept save into it, as a restart and a saved game would.
bool Load(Level& level, std::string& error)
{
    Game* game = Game::getSingletonPtr();
    if (!gHaveKept || game == nullptr) {
        error = gHaveKept ? "no game" : "nothing kept";
        return false;
    }
    if (game->StartLevel(level.mTaskInfo->mLevelNumber) && game->GetPanel() != nullptr)
        game->GetPanel()->UnlockInput(); // a debug run has no task window
    Level* again = Level::getSingletonPtr();
    SaveReader file(gKept);
    const bool loaded = again != nullptr && again->mSaveLoad->LoadAll(file);
    GameLog("Command load: LoadAll %s", loaded ? "true" : "false");
    return true;
}

// Moves an entity of the level to a cell, as if the level had placed it there.
bool Move(Level& level, std::uint8_t type, std::istringstream& words, std::string& error)
{
    IJ to;
    Entity* entity = level.mEntities->GetEntity(type);
    if (!(words >> to.i >> to.j) || entity == nullptr || !GameField::InField(to.i, to.j)) {
        error = entity == nullptr ? "no such entity" : "needs a column and a row on the field";
        return false;
    }
    entity->mCellI = to.i;
    entity->mCellJ = to.j;
    entity->mX = Ravelin::Real(to.i) * gCellWidth + gFieldOriginX;
    entity->mY = Ravelin::Real(to.j) * gCellHeight + gFieldOriginY;
    GameLog("Command move: %u to (%d,%d)", unsigned(type), int(to.i), int(to.j));
    return true;
}

// The buyers on their way: the sleeper asleep and the professor's monster are logged once each,
// and the shopkeeper serves nobody until every queue place holds a waiting buyer.
void WatchBuyers(Level& level)
{
    auto* shop = FindEntity<EntityShop>(level, ENTITY_SHOP);
    PersManager* people = PersManager::getSingletonPtr();
    if (shop == nullptr || people == nullptr)
        return;
    int waiting = 0;
    for (const auto& [id, pers] : people->mBuyersPersList) {
        auto* buyer = dynamic_cast<PersRunBuyer*>(pers);
        if (buyer == nullptr || !buyer->mInPlay)
            continue;
        if (buyer->mLevelCode == BUYER_SLEEPER && buyer->Playing() == "sleep" && !gSleptLogged) {
            gSleptLogged = true;
            GameLog("Watch: the sleeper sleeps");
        }
        if (buyer->PlaysExtra() && !gMonsterLogged) {
            gMonsterLogged = true;
            GameLog("Watch: the professor calls his monster");
        }
        IJ cell;
        buyer->GetIJ(cell.i, cell.j);
        if (buyer->mQueuePlace >= 0 && buyer->mPath.empty()
            && cell == people->GetQueuePlace(std::uint16_t(buyer->mQueuePlace)))
            ++waiting;
    }
    if (gFullLogged)
        return;
    shop->mBusy = 1;
    if (waiting >= int(people->mQueue.size()) && waiting > 0) {
        gFullLogged = true;
        shop->mBusy = 0;
        GameLog("Watch: the queue is full");
    }
}

// While a loading thread builds a level (the main thread pumps messages meanwhile), the level
// and its managers are that thread's: the watches and the commands wait until it is done.
bool Loading()
{
    return gIsLoading.load() != 0;
}

} // namespace

void UpdateLevelWatches()
{
    if (Loading())
        return;
    Level* level = Level::getSingletonPtr();
    if (gWatchedLevel != nullptr && level == gWatchedLevel && level->mEntities != nullptr)
        WatchBuyers(*level);
}

bool RunLevelCommand(const std::string& command, std::string& error)
{
    if (Loading()) {
        error = "a level is still loading";
        return false;
    }
    Level* level = Level::getSingletonPtr();
    if (level == nullptr || level->mEntities == nullptr) {
        error = "no level is running";
        return false;
    }
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    if (IsGalleryCommand(verb))
        return RunGalleryCommand(command, error);
    GoodsType goods = 0;
    if (verb == "save") {
        SaveWriter file;
        level->mSaveLoad->SaveAll(file);
        gKept = file.Data();
        gHaveKept = true;
        GameLog("Command save: %u bytes kept", unsigned(gKept.size()));
        return true;
    }
    if (verb == "load")
        return Load(*level, error);
    if (verb == "route")
        return Route(*level, words, error);
    if (verb == "store" || verb == "stock" || verb == "take" || verb == "bring") {
        auto* store = FindEntity<EntityStorehouse>(*level, ENTITY_STOREHOUSE);
        if (store == nullptr) {
            error = "no storehouse";
            return false;
        }
        if (verb == "store" || verb == "stock") {
            // `store` as a gardener brings a crop: into the first free cell, rising in behind its
            // door; `stock` there at once, as goods the level started with.
            if (!ReadGoods(words, goods, error))
                return false;
            const bool stored = verb == "store" ? store->mCells.AddItemAnimated(goods) : store->mCells.AddItem(goods);
            GameLog("Command %s %u: %s", verb.c_str(), unsigned(goods), stored ? "stored" : "no room");
            return true;
        }
        if (verb == "bring") {
            // The selected building's raw goods, as the gardens and the storehouse window bring them.
            auto* building = dynamic_cast<EntityBuilding*>(level->GetSelected());
            if (building == nullptr || building->GetKind() == nullptr) {
                error = "no building is selected";
                return false;
            }
            for (GoodsType raw : building->GetKind()->raw)
                if (raw != 0)
                    GameLog("Command bring %u: %s", unsigned(raw), store->mCells.AddItemAnimated(raw) ? "stored" : "no room");
            return true;
        }
        // As a worker takes goods: the first the storehouse holds.
        const auto held = store->mCells.CountItems();
        if (held.empty()) {
            error = "the storehouse is empty";
            return false;
        }
        GameLog("Command take %u: %s", unsigned(held.begin()->first),
            store->mCells.PickItemAnimatedById(held.begin()->first) ? "taken" : "refused");
        return true;
    }
    if (verb == "shop") {
        // As the storehouse window sends goods to the shop.
        auto* shop = FindEntity<EntityShop>(*level, ENTITY_SHOP);
        if (shop == nullptr) {
            error = "no shop";
            return false;
        }
        if (!ReadGoods(words, goods, error))
            return false;
        GameLog("Command shop %u: %s", unsigned(goods), shop->mCells.AddItem(goods) ? "placed" : "no room");
        if (PersManager* people = PersManager::getSingletonPtr())
            people->RecalcBuyersObj();
        return true;
    }
    if (verb == "move-entrance")
        return Move(*level, ENTITY_BUYERS_ARROW_1, words, error);
    if (verb == "watch-buyers") {
        gWatchedLevel = level;
        gSleptLogged = gMonsterLogged = gFullLogged = false;
        GameLog("Command watch-buyers");
        return true;
    }
    if (verb == "shop-levels") {
        // The shop's own level and its boxes' (each box's open rows), as upgrades bought in play.
        auto* shop = FindEntity<EntityShop>(*level, ENTITY_SHOP);
        int own = 0, left = 0, right = 0;
        if (shop == nullptr || !(words >> own >> left >> right) || own < 0 || left < 0 || right < 0
            || left > int(shop->mLeftBoxCost.maxLevel) || right > int(shop->mRightBoxCost.maxLevel) || own > 4) {
            error = shop == nullptr ? "no shop" : "needs the shop's level 0..4 and each box's within its last";
            return false;
        }
        shop->mUpgradeLevel = std::uint16_t(own);
        shop->mLeftBoxLevel = std::uint16_t(left);
        shop->mRightBoxLevel = std::uint16_t(right);
        shop->UpdateEnabledCells();
        GameLog("Command shop-levels: %d %d %d", own, left, right);
        return true;
    }
    if (verb == "level-number") {
        // The number the running level counts as (a debug run plays its file as level 1), for
        // the rules that change with it.
        int number = 0;
        if (!(words >> number) || number < 1 || number > 67) {
            error = "needs a level number 1..67";
            return false;
        }
        level->mTaskInfo->mLevelNumber = std::uint16_t(number);
        GameLog("Command level-number: %d", number);
        return true;
    }
    if (verb == "wants") {
        // How many goods each buyer asks for, in turn, in the order the level made them.
        std::vector<int> wanted;
        for (int count = 0; words >> count;)
            wanted.push_back(count);
        PersManager* people = PersManager::getSingletonPtr();
        if (wanted.empty() || !words.eof() || people == nullptr) {
            error = people == nullptr ? "no people" : "needs counts 1..4";
            return false;
        }
        for (int count : wanted)
            if (count < 1 || count > 4) {
                error = "needs counts 1..4";
                return false;
            }
        std::size_t n = 0;
        for (const auto& [id, buyer] : people->mBuyersPersList)
            buyer->mWantedCount = wanted[n++ % wanted.size()];
        GameLog("Command wants: %u buyers", unsigned(n));
        return true;
    }
    if (verb == "portraits") {
        // The step a sent buyer starts.
        GamePanel* panel = GamePanel::getSingletonPtr();
        if (panel == nullptr) {
            error = "no HUD";
            return false;
        }
        panel->mPers->mRotating = true;
        GameLog("Command portraits: the queue steps on");
        return true;
    }
    error = "unknown command";
    return false;
}
