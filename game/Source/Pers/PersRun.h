#pragma once
// The base of every character that walks the level's grid: a path of cells found on the
// ladder walk map, followed cell by cell by choosing the step's animation (run left or right,
// climb a rope or a ladder, ride a teleport), moved only by the animations' root motion. The
// end of a walk goes to EndPathAnimation; a click shows the path preview.
#include "Game/PathFinder.h"
#include "Pers/Pers.h"

#include <cstdint>

class PersRun : public Pers {
public:
    static constexpr Ravelin::Real kWalkSpeed = 2.4f;
    // How far the feet stand above the cell's top edge when the skeleton file does not say.
    static constexpr Ravelin::Real kDefaultOffsetUp = 12;
    // A figure's feet are at most this far from its cell's floor line.
    static constexpr Ravelin::Real kMaxOffsetUp = 96;
    // The record's fixed part after the base's: offset, three flags, two counts.
    static constexpr std::size_t kRecordSize = 15;

    PersRun();
    ~PersRun() override;

    // The base's, then the skeleton file's "OffsetUp".
    void Load() override;
    // The path preview of a click: a marker along the route and a burst at its end.
    void BuildPath() override;
    // As the base; then, on or off, the walk stops and the character stands.
    void SetActive(bool on) override;
    // The feet 35 pixels into the cell and mOffsetUp above its top edge.
    void SetIJ(std::int32_t i, std::int32_t j) override;
    void GetIJ(std::int32_t& i, std::int32_t& j) const override;
    bool IsBusy() const override { return mBusy != 0 || !mPath.empty(); }
    // "moveup" and "movedown" become the rope, ladder or teleport form of the ground; every
    // animation plays at the walk speed, climbs at their factors of it.
    void PlayAnimation(const std::string& name, std::uint8_t direction) override;
    // Walks to the target's cell; false, standing, when there is nothing to walk.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    // The base's, then the next step of the path.
    bool Update(Ravelin::Real dt) override;
    void Draw() override;
    // Called once when the walk's last cell is reached, with that cell.
    virtual void EndPathAnimation(std::int32_t, std::int32_t) {}

    // The base's record, then the offset, the flags and both paths; empty without a set.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    // An idle character on a shop or storehouse cell walks to the nearest free cell of its
    // row, once per walk.
    bool LeaveStoreCell();

    Ravelin::SafeVector<IJ> mPath { "PersRun::mPath" };               // [0] the next cell
    Ravelin::SafeVector<IJ> mPreviewPath { "PersRun::mPreviewPath" }; // the last preview
    Ravelin::Real mOffsetUp = 0;
    std::uint8_t mUseEndAnimation = 0;
    std::uint8_t mLeaveTried = 0;
    std::uint8_t mHoldPath = 0;

private:
    // The teleport: rides the shaft of rope cells up (step -1) or down (+1) at once.
    void Teleport(std::int32_t step);
};
