#pragma once
// Temporary gardener: a walker of the gardener's figures (set 132) that, at the end of each
// walk, does what its bed sent it for (sows, waters, harvests, delivers to the storehouse, draws
// water at a well) after a fixed work time, standing. It has no work animations, no hat, no
// refusal sound and no ground overlay. Its record is the walker's, checked for what a gardener
// may carry and its level; a restored gardener stands still, not busy.
#include "Pers/PersRun.h"

class EntityGarden;
class EntityWaterwell;

class PersRunGardener : public PersRun {
public:
    static constexpr std::int32_t kSet = 132;
    // Walk speed by upgrade level.
    static constexpr Ravelin::Real kWalkSpeeds[3] = { 2.4f, 3.5f, 4.0f };
    // Fixed work times in place of the animations.
    static constexpr Ravelin::Real kShortWork = 0.5f;
    static constexpr Ravelin::Real kSowWork = 0.9f;
    static constexpr Ravelin::Real kDrawWater = 0.4f;

    // Type 132 with the gardener's price entry; registers its record.
    PersRunGardener();
    ~PersRunGardener() override;

    // The gardener's set, then the walker's load.
    void Load() override;
    // Stands.
    void Reset() override;
    void SetActive(bool on) override;
    bool ShowUpgradeEffect() override;
    // Walking, working, or on an errand of its bed.
    bool IsBusy() const override;
    // The mode is kept as the sowing flag. False, with nothing started, when no ladder path
    // leads there or it is the cell it stands on.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    bool Update(Ravelin::Real eltime) override;
    // The errand's end at the walk's last cell.
    void EndPathAnimation(std::int32_t i, std::int32_t j) override;

    // The walker's record; a gardener carrying what it never could, or above its last level,
    // fails the reader.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    bool Walking() const { return !mPath.empty(); }

    enum class Work { None, Free, Harvest, Sow, DrawWater };
    Work mWork = Work::None;
    Ravelin::Real mWorkTime = 0;
    std::uint8_t mSowing = 0;
    GoodsType mWater = 0;                 // the order being drawn
    EntityWaterwell* mWell = nullptr;     // where it is drawn

private:
    EntityGarden* Bed() const;
    void Arrive();
    void ArriveAtBed(EntityGarden& bed);
    void ArriveAtWell(EntityWaterwell& well);
    void StartWork(Work kind, Ravelin::Real time);
    void FinishWork();
    void Stop();
};
