#pragma once
// The level's character manager, the level child "PersManager": it makes every character of the
// level from its level-file code and owns it, loads, resets, updates, sorts and draws them, keeps
// the buyers by a running id and the places of the buyers' queue at the shop, sends a waiting
// buyer to the shop every five seconds when the shop has goods for one, runs the teleport
// effect and saves its own small record with the level. It owns the thieves' schedule.
#include "Game/Blank.h"
#include "Game/PathFinder.h"
#include "Game/SaveLoad.h"
#include "Util/Types.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace Ravelin {
class ParticleSystem;
}
class Pers;
class EntityShop;
class PersThiefManager;

class PersManager : public Blank, public Saveable, public Ravelin::Singleton<PersManager> {
public:
    // A place of the buyers' queue at the shop, front first.
    struct BuyersQue {
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::uint8_t taken = 0; // a buyer holds the place
    };

    // The record: timer, buyers on the field, counter flag, place count, then the places.
    static constexpr std::size_t kRecordHeaderSize = 13;
    static constexpr std::size_t kRecordPlaceSize = 9;
    // GetQueuePlace's index for the last place.
    static constexpr std::uint16_t kLastQueuePlace = 999;
    static constexpr Ravelin::Real kBuyerInterval = 5.0f;

    // Registers its record with the level's SaveLoadManager, before any character exists,
    // then makes the thieves' manager, which registers next.
    PersManager();
    // Deletes every character once, the thieves' manager, the teleport template and its
    // running copies.
    ~PersManager() override;

    // The level child's load and the saved record's, side by side.
    using Saveable::Load;
    // The teleport template, then each character's own load in list order; one its maker
    // loaded already is left as it is.
    void Load() override;
    // Wires the field's occupancy query to IsPersAtIJ and resets every character.
    void Init() override;
    // The buyer timer (strictly above 5 s sends, and it restarts at 0), the characters in play,
    // the drawing order and the teleport copies. Always true.
    bool Update(Ravelin::Real eltime) override;
    // By the draw counter: 0 the gardeners in play, 1 the other characters in play and the
    // teleport copies, later nothing.
    void Draw() override;

    void Save(SaveWriter& file) override;
    // A count past the bytes left, a negative buyer count, a counter byte other than 0 or 1 or
    // a timer that is not finite fails the reader and changes nothing.
    void Load(SaveReader& file) override;

    // A character for a level-file code, appended to mPersList and owned from now on: 5 the
    // gardener, a building's type its worker, 136 a thief handed to the thieves' manager, any
    // other code a buyer of that kind, out of play, with the next id from 1.
    Pers* CreatePers(std::uint8_t code);
    // Another character in play (not the excluded one) stands on the cell.
    bool IsPersAtIJ(const Pers* excluded, std::int32_t column, std::int32_t row) const;
    // Sorts mPersList into drawing order: door users, workers, the others, walking thieves,
    // fairies at large; each group from the top of the screen down. Stable.
    void SortPers();
    // Sends the first waiting buyer of the front portrait's kind that the shop can reserve
    // goods for, when the shop has goods for buyers and room on the field.
    void SendBuyersToShop();
    // Every waiting buyer in play (nothing carried, not counted yet) asks the shop again.
    void RecalcBuyersObj();
    // The first sleeper in play idling ("walk_idle"); its position when `pos` is given.
    bool FindIdleSleeper(Ravelin::Vector2* pos) const;
    // The place's cell; kLastQueuePlace is the last place; (-1, -1) outside the queue.
    IJ GetQueuePlace(std::uint16_t index) const;
    // An index outside the queue is ignored.
    void SetQueuePlaceTaken(std::int32_t index, std::uint8_t taken);
    // A copy of the teleport effect at each of the two cells.
    void TeleportEffect(std::int32_t fromColumn, std::int32_t fromRow, std::int32_t toColumn, std::int32_t toRow);

    // The buyer of that id, or null (the shop's record refers to its current buyer by id).
    Pers* FindBuyer(std::int32_t id) const;
    // A buyer made elsewhere (the demos' figures, test buyers): owned from now on, appended to
    // mPersList and entered under the id, which the next CreatePers buyer follows. A buyer
    // already under that id is replaced and deleted.
    void AddBuyer(std::uint16_t id, Pers* buyer);

    PersThiefManager* GetThiefManager() const { return mThiefManager; }

    std::vector<Pers*> mPersList;                     // owned; creation order until the first sort
    PersThiefManager* mThiefManager = nullptr;        // owned
    std::map<std::uint16_t, Pers*> mBuyersPersList;   // the buyers of mPersList, by id
    std::uint16_t mBuyerIdCounter = 0;                // the last id given
    Ravelin::Real mBuyerTimer = 0;                    // since the last attempt to send a buyer
    std::int32_t mBuyersOnField = 0;                  // sent and not yet back at an arrow
    Ravelin::SafeVector<BuyersQue> mQueue { "mQueue" };
    std::uint8_t mCounterBusy = 0;                    // a buyer is on its way to or at the counter
    std::list<Ravelin::ParticleSystem*> mTeleportEffects; // running copies, owned
    Ravelin::ParticleSystem* mTeleportTemplate = nullptr; // "TeleportingPS", owned by ParticleManager
};

// The level's character manager; before one exists the assertion reporter is told
// "PersManager::mSingleton==NULL" and the result is null.
PersManager* _GetPersManager();
// The level's shop, or null.
EntityShop* LevelShop();
