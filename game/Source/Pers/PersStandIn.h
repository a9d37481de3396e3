#pragma once
// Temporary characters.
//
// PersStandInBuyer, a temporary buyer: a figure that walks the level's path at 3 cells/s from the first buyers'
// arrow to the shop, waits beside it, steps up when called, is served and walks on to the
// second arrow. It has no skeleton, no queue places, no portraits, no patience and no record.
#include "Game/PathFinder.h"
#include "Pers/Pers.h"

#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Sprite;
}

class PersStandInBuyer : public Pers {
public:
    PersStandInBuyer(std::uint16_t id, std::int32_t wanted);
    ~PersStandInBuyer() override;

    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void OnCommand(std::int32_t command) override;

    // Into play on the first arrow's cell, walking to the shop.
    void Enter();
    bool Walking() const { return mStep < mPath.size(); }
    bool AtCounter() const { return mInPlay && mState == State::Waiting; }

    enum class State { Outside, ToShop, Waiting, Served, Leaving };

    std::uint16_t mBuyerId;
    State mState = State::Outside;
    std::uint8_t mCalled = 0; // the manager lets it step up to the counter

private:
    void WalkTo(std::int32_t i, std::int32_t j);
    void ClearReservations();

    std::vector<std::pair<std::int32_t, std::int32_t>> mPath;
    std::size_t mStep = 0;
    Ravelin::Real mStepTime = 0;
    IJ mCell;
    Ravelin::Sprite* mFigure = nullptr; // owned by SpriteManager
};

// Temporary worker of a production building, standing in for both the boy and the fairy: a
// figure that walks the field's ladder route at 3 cells/s. At its building's door with the first
// raw goods it goes in (0.5 s in the doorway) and starts the product; at the storehouse it puts
// a carried product in (dreaming 7 while the storehouse is full) and, empty-handed while the
// building waits for an order, takes the order's raw goods and the order itself. The door
// command brings it out with the product. It has no skeleton, no animations, no flight and no
// upgrade effect or speed; its record holds where it stands and what it carries, and a restored
// worker stands still, not busy (inside when its building's product is under way).
class PersStandInWorker : public Pers {
public:
    static constexpr Ravelin::Real kDoorwayTime = 0.5f;
    // Bytes of the record.
    static constexpr std::size_t kRecordSize = 17;

    // A building type: boy or fairy by GetPersKind, with the class's price record; registers its
    // record, which stands after its building's.
    explicit PersStandInWorker(std::uint8_t buildingType);
    ~PersStandInWorker() override;

    // Also ends any walk or doorway passage: a worker sold on its way is hired again at rest.
    void SetActive(bool on) override;
    bool IsBusy() const override { return Walking() || mArrivePending || mAction != Action::None || mBusy != 0; }
    // Walks the ladder route to the point; false, with nothing started, when there is none.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    // 0: out of the building with its product, on to the storehouse.
    void OnCommand(std::int32_t command) override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void DrawDream() override;

    void Save(SaveWriter& file) override;
    // Nothing changes unless the whole record is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;

    bool Walking() const { return mStep < mPath.size(); }
    bool Indoors() const { return mIndoors != 0; }

    enum class Action { None, GoingIn, ComingOut };
    Action mAction = Action::None;
    Ravelin::Real mActionTime = 0;
    std::uint8_t mIndoors = 0;

private:
    void Arrive();
    void AtStorehouse();

    std::vector<IJ> mPath;
    std::size_t mStep = 0;
    Ravelin::Real mStepTime = 0;
    IJ mCell;
    Ravelin::Real mRetry = 0;
    bool mArrivePending = false;
    Ravelin::Sprite* mFigure = nullptr;          // owned by SpriteManager
    Ravelin::AnimatedSprite* mDream = nullptr;   // owned by SpriteManager
    bool mDreamLoaded = false;
};
