#pragma once
// Temporary character manager: the level child "PersManager" holding only stand-in buyers by
// id. Every 5 s it sends the first buyer the shop can reserve goods for, at most the shop's
// level + 2 at once, lets the waiting ones step up to the counter one at a time, and updates
// and draws them. It has no workers, gardeners, thieves, queue places, portraits, thought
// bubbles, teleport effects or depth sorting yet.
#include "Game/Blank.h"

#include <cstdint>
#include <map>

class Pers;
class EntityShop;

class PersManager : public Blank {
public:
    PersManager() = default;
    ~PersManager() override;

    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // The thought bubbles of the active characters.
    void DrawDreams() {}

    // Takes ownership; the buyer's id is its key.
    void AddBuyer(std::uint16_t id, Pers* buyer);
    // Every waiting buyer (in play, nothing carried, not at the counter) searches the shop again.
    void RecalcBuyersObj();
    void SendBuyersToShop();
    Pers* FindBuyer(std::int32_t id) const;
    std::uint32_t BuyersInPlay() const;

    std::map<std::uint16_t, Pers*> mBuyersPersList;
    Ravelin::Real mBuyerTimer = 0;
    std::uint8_t mCounterBusy = 0; // a buyer is stepping up to or standing at the counter
};

// The level's character manager, or null outside a level.
PersManager* _GetPersManager();
// The level's shop, or null.
EntityShop* LevelShop();
