#pragma once
// The worker boy of a mill, juicer, tomato building, bakery, oil press or packing house. His
// building decides where he goes (UpdateTask every 0.3 s); he carries out each errand at the
// end of his walks and animations: he appears at his building by magic the first time, fetches
// its ingredient from the storehouse, goes in behind the door, comes out with the product and
// stores it, complaining while the storehouse is full.
#include "Pers/PersRun.h"

#include <cstdint>

class EntityBuilding;

class PersRunBoy : public PersRun {
public:
    static constexpr std::int32_t kSet = 133;
    static constexpr Ravelin::Real kWalkSpeeds[3] = { 3.0f, 4.2f, 6.0f };
    static constexpr Ravelin::Real kComplainInterval = 10.5f;
    static constexpr Ravelin::Real kIdleDelay = 0.025f;
    // The record after the walker's: the complaint timer.
    static constexpr std::size_t kRecordSize = 4;

    // The level-file code is his building's type.
    explicit PersRunBoy(std::uint8_t code);
    ~PersRunBoy() override;

    // The magic effect, the boys' set and his building's (with its carrying placements), then
    // the walker's load.
    void Load() override;
    // The figure posed where the level placed him.
    void Reset() override;
    void SetActive(bool on) override;
    bool ShowUpgradeEffect() override;
    // "2" for the mill's flour, "1" for any other goods carried.
    const char* AnimSuffix(const std::string& name) const override;
    // 0: out of the building's door.
    void OnCommand(std::int32_t order) override;
    void PlayIdle(Ravelin::Real dt) override;
    bool EndAnimation() override;
    bool Update(Ravelin::Real dt) override;
    void Draw() override;
    void EndPathAnimation(std::int32_t i, std::int32_t j) override;

    void Save(SaveWriter& file) override;
    // A timer that is not a finite count of seconds fails the reader.
    void Load(SaveReader& file) override;

    // The list file of a boy's building, or null for any other code.
    static const char* ListFile(std::uint8_t code);

    Ravelin::ParticleSystem* mMagicEffect = nullptr; // owned through ParticleManager
    Ravelin::Real mComplainTimer = 0;

private:
    EntityBuilding* Home() const;
    // The way the building's door faces; kKeepDirection for a side that is neither.
    std::uint8_t DoorDirection() const;
    // Walks to the storehouse's access cell; false, standing and free, when there is none.
    bool GoToStorehouse();
    void AtStorehouse();

    bool mNoStoreLogged = false;
};
