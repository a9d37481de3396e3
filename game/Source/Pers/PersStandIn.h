#pragma once
// Temporary characters.
//
// PersStandInBuyer, a temporary buyer: a walker of its kind's figures (the set of its level
// code). Sent by the manager (command 0) it walks the level's ladder paths at factor 2 of the
// figures' pace from the first buyers' arrow to the shop, waits beside it, steps up when the
// counter is free (the manager's mCounterBusy, one buyer at a time), is served and walks on to
// the second arrow, where it leaves the field. It draws the goods it wants and how many of them
// the shop holds for it. It keeps the queue place it was given but does not use the queue
// places, and it has no idle stops, refusals or patience; its record is the walker's, then
// where it is on its way and whether it was called.
#include "Game/PathFinder.h"
#include "Pers/Pers.h"
#include "Pers/PersRun.h"

#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Font;
class Sprite;
}

class PersStandInBuyer : public PersRun {
public:
    static constexpr Ravelin::Real kWalkFactor = 2.0f;

    PersStandInBuyer(std::uint16_t id, std::int32_t wanted);
    ~PersStandInBuyer() override;

    // Its kind's set, then the walker's load; a code without figures has no set.
    void Load() override;
    // Stands.
    void Reset() override;
    bool Update(Ravelin::Real eltime) override;
    // 0: from where it stands to the shop's counter; 1 (served) and 2 (nothing for it): on to
    // the second arrow.
    void OnCommand(std::int32_t command) override;
    void EndPathAnimation(std::int32_t i, std::int32_t j) override;
    // The goods wanted (or carried) over its head and "reserved/wanted" under them.
    void DrawDream() override;

    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    bool Walking() const { return !mPath.empty(); }
    bool AtCounter() const { return mInPlay && mState == State::Waiting; }

    enum class State { Outside, ToShop, Waiting, Served, Leaving };

    std::uint16_t mBuyerId;
    State mState = State::Outside;
    std::uint8_t mCalled = 0;       // it holds the counter: stepping up or being served
    std::int32_t mQueuePlace = -1;  // the queue place the manager gave it as it was sent

private:
    // Walks there; where no walk leads it is put there and arrives at once.
    void WalkTo(std::int32_t i, std::int32_t j);
    void ClearReservations();

    Ravelin::Font* mFont = nullptr; // owned by the font manager
};

// Temporary boy of a production building: a walker of the boys' figures (set 133, and his
// building's own set from his first arrival on). At his building's door with the first raw goods
// he goes in (0.5 s in the doorway, standing) and starts the product; at the storehouse he puts
// a carried product in (dreaming 7 while the storehouse is full) and, empty-handed while the
// building waits for an order, takes the order's raw goods and the order itself. The door
// command brings him out with the product. He has no work animations and no flight; his record
// is the walker's, checked for what he may carry, and a restored boy stands still, not busy
// (inside when his building's product is under way).
class PersStandInWorker : public PersRun {
public:
    static constexpr Ravelin::Real kDoorwayTime = 0.5f;
    static constexpr std::int32_t kSet = 133;

    // A boy's building type, with the class's price record; registers its record, which
    // stands after its building's.
    explicit PersStandInWorker(std::uint8_t buildingType);
    ~PersStandInWorker() override;

    // The boys' set and his building's, then the walker's load.
    void Load() override;
    // Stands.
    void Reset() override;
    // Also ends any doorway passage: a worker sold on his way is hired again at rest.
    void SetActive(bool on) override;
    bool IsBusy() const override { return PersRun::IsBusy() || mArrivePending || mAction != Action::None; }
    // Walks the ladder route to the point; false, with nothing started, when there is none.
    // On the point already, he arrives in his next update.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    // 0: out of the building with its product, on to the storehouse.
    void OnCommand(std::int32_t command) override;
    bool Update(Ravelin::Real eltime) override;
    void EndPathAnimation(std::int32_t i, std::int32_t j) override;
    // Nothing while inside.
    void Draw() override;

    void Save(SaveWriter& file) override;
    // Nothing changes unless the whole record is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;

    bool Walking() const { return !mPath.empty(); }
    bool Indoors() const { return mIndoors != 0; }

    enum class Action { None, GoingIn, ComingOut };
    Action mAction = Action::None;
    Ravelin::Real mActionTime = 0;
    std::uint8_t mIndoors = 0;

private:
    void Arrive();
    void AtStorehouse();

    Ravelin::Real mRetry = 0;
    bool mArrivePending = false;
};
