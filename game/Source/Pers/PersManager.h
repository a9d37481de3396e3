#pragma once
// Temporary character manager: the level child "PersManager" holding the level's characters
// (CreatePers) and the stand-in buyers by id. Every 5 s it sends the first buyer the shop can reserve goods for, at most the shop's
// level + 2 at once, lets the waiting ones step up to the counter one at a time, and updates
// and draws them. It has no thieves, queue places, portraits or depth sorting yet, and its
// teleport effect only logs.
#include "Game/Blank.h"

#include <cstdint>
#include <map>
#include <vector>

class Pers;
class EntityShop;

class PersManager : public Blank {
public:
    PersManager() = default;
    ~PersManager() override;

    void Load() override {}
    // Tells the level's field which cells the characters in play stand on.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // The thought bubbles of the active characters.
    void DrawDreams();

    // A character for a level-file code (5 the gardener, a building's type its worker), owned
    // and driven from now on; a code without a class gives a plain character that stays out
    // of play.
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

    std::vector<Pers*> mPersList; // CreatePers's, in creation order
    std::map<std::uint16_t, Pers*> mBuyersPersList;
    Ravelin::Real mBuyerTimer = 0;
    std::uint8_t mCounterBusy = 0; // a buyer is stepping up to or standing at the counter
};

// The level's character manager, or null outside a level.
PersManager* _GetPersManager();
// The level's shop, or null.
EntityShop* LevelShop();
