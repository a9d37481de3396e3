#pragma once
// Temporary characters: the fairies of the production buildings.
#include "Game/PathFinder.h"
#include "Pers/Pers.h"
#include "Pers/PersRun.h"

#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Sprite;
}

// Temporary fairy of a production building: the fairies' figures (set 134, and her building's
// set) playing their "run" forms, moved by her own walk along the field's ladder route at
// 3 cells/s. At her building's door with the first raw goods she goes in (0.5 s in the
// doorway) and starts the product; at the storehouse she puts a carried product in (dreaming 7
// while the storehouse is full) and, empty-handed while the building waits for an order, takes
// the order's raw goods and the order itself. The door command brings her out with the
// product. She has no work animations, no flight and no upgrade speed; her record is the
// character's, checked for what she may carry, and a restored fairy stands still, not busy
// (inside when her building's product is under way).
class PersStandInFairy : public Pers {
public:
    static constexpr Ravelin::Real kDoorwayTime = 0.5f;
    static constexpr std::int32_t kSet = 134;

    // A fairy's building type, with the class's price record; registers its record, which
    // stands after its building's.
    explicit PersStandInFairy(std::uint8_t buildingType);
    ~PersStandInFairy() override;

    // The fairies' set and her building's, then the character's load.
    void Load() override;

    // Also ends any walk or doorway passage: a worker sold on its way is hired again at rest.
    void SetActive(bool on) override;
    bool IsBusy() const override { return Walking() || mArrivePending || mAction != Action::None || mBusy != 0; }
    // Walks the ladder route to the point; false, with nothing started, when there is none.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    // 0: out of the building with its product, on to the storehouse.
    void OnCommand(std::int32_t command) override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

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
    Ravelin::Sprite* mFigure = nullptr;          // owned by SpriteManager, drawn without a set
};
