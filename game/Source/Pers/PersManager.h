#pragma once
// Temporary character manager: the level child "PersManager" holding the level's characters
// (CreatePers) and the stand-in buyers by id. Every 5 s it sends the first buyer the shop can reserve goods for, at most the shop's
// level + 2 at once, lets the waiting ones step up to the counter one at a time, and updates
// and draws them. The thieves' manager and the buyers' queue places are kept as data: no thief
// is released and no buyer queues yet. It loads each character with the level and resets it
// in Init. It has no portraits or depth sorting, its teleport
// effect only logs, and its saved record is empty.
#include "Game/Blank.h"
#include "Game/SaveLoad.h"

#include <cstdint>
#include <map>
#include <vector>

class Pers;
class EntityShop;
class PersThiefManager;

class PersManager : public Blank, public Saveable {
public:
    // A place of the buyers' queue at the shop, front first.
    struct QueuePlace {
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::uint8_t flag = 0;
    };

    // Registers its record with the level's SaveLoadManager when one exists, then makes the
    // thieves' manager, which registers next.
    PersManager();
    ~PersManager() override;

    // The level child's load and the saved record's, side by side.
    using Saveable::Load;
    // Each character's own load (its sets, mark, bubble and effects), in creation order, the
    // buyers after the others; one already loaded by its maker is left as it is.
    void Load() override;
    // Tells the level's field which cells the characters in play stand on, and resets each
    // character.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // The thought bubbles of the active characters.
    void DrawDreams();

    // A character for a level-file code (5 the gardener, a building's type its worker, 139..152
    // a stand-in buyer with the next id, 136 a thief known to the thieves' manager), owned and
    // driven from now on; a code without a class gives a plain character that stays out of play.
    Pers* CreatePers(std::uint8_t code);
    // Another character in play stands on the cell (the asker itself does not count).
    bool IsPersAtIJ(const Pers* asker, std::int32_t i, std::int32_t j) const;
    // A walker rode a teleport from the first cell to the second: logged, nothing shown yet.
    void TeleportEffect(std::int32_t i1, std::int32_t j1, std::int32_t i2, std::int32_t j2);

    // Takes ownership; the buyer's id is its key.
    void AddBuyer(std::uint16_t id, Pers* buyer);
    // Every waiting buyer (in play, nothing carried, not at the counter) searches the shop again.
    void RecalcBuyersObj();
    void SendBuyersToShop();
    Pers* FindBuyer(std::int32_t id) const;
    std::uint32_t BuyersInPlay() const;

    PersThiefManager* GetThiefManager() const { return mThiefManager; }

    std::vector<Pers*> mPersList; // CreatePers's, in creation order (buyers are in mBuyersPersList)
    std::vector<QueuePlace> mQueuePlaces;
    PersThiefManager* mThiefManager = nullptr; // owned
    std::map<std::uint16_t, Pers*> mBuyersPersList;
    Ravelin::Real mBuyerTimer = 0;
    std::uint8_t mCounterBusy = 0; // a buyer is stepping up to or standing at the counter
    std::int32_t mBuyersOnField = 0;
};

// The level's character manager, or null outside a level.
PersManager* _GetPersManager();
// The level's shop, or null.
EntityShop* LevelShop();
