#pragma once
// Temporary buyer: a figure that walks the level's path at 3 cells/s from the first buyers'
// arrow to the shop, waits beside it, steps up when called, is served and walks on to the
// second arrow. It has no skeleton, no queue places, no portraits, no patience and no record.
#include "Game/PathFinder.h"
#include "Pers/Pers.h"

#include <vector>

namespace Ravelin {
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
