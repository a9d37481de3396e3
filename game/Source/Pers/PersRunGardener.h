#pragma once
// The gardener of a garden bed. The bed decides where he goes (UpdateTask every 0.3 s); he does
// the work at the end of each walk and work animation: sows what was ordered ("drip"), draws the
// oldest order at a water well ("getwater"), pours it on the bed ("setwater"), harvests a ripe
// plant unit by unit and carries each into the storehouse, complaining while it is full.
#include "Pers/PersRun.h"

#include <cstdint>

class EntityGarden;
class GameField;

class PersRunGardener : public PersRun {
public:
    static constexpr std::int32_t kSet = 132;
    static constexpr Ravelin::Real kWalkSpeeds[3] = { 2.4f, 3.5f, 4.0f };
    static constexpr Ravelin::Real kComplainInterval = 11.0f;
    static constexpr Ravelin::Real kIdleDelay = 0.025f;
    static constexpr Ravelin::Real kFullCan = 7.0f;
    // The record after the walker's.
    static constexpr std::size_t kRecordSize = 20;

    enum WorkState : std::uint8_t {
        WORK_NONE = 0,
        WORK_SOW = 1,
        WORK_GET_WATER = 2,
        WORK_POUR = 3,
        WORK_HARVEST = 4,
        WORK_COMPLAIN = 122,
    };

    // Type 132, its price entry and the level's field.
    PersRunGardener();
    ~PersRunGardener() override;

    bool OnClick() override;
    // The magic effect, the gardener's set, the walker's load, the hat bones and the carrying
    // placements.
    void Load() override;
    // The figure posed where the level placed him.
    void Reset() override;
    void SetActive(bool on) override;
    bool ShowUpgradeEffect() override;
    // The mode is kept: 1 marks a sowing walk.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    void PlayIdle(Ravelin::Real dt) override;
    bool EndAnimation() override;
    bool Update(Ravelin::Real dt) override;
    void Draw() override;
    void EndPathAnimation(std::int32_t i, std::int32_t j) override;

    void Save(SaveWriter& file) override;
    // Values a gardener never holds fail the reader, with nothing of his own applied.
    void Load(SaveReader& file) override;

    // The harvest animation for a crop and its water (1 to 3), the picture it carries and the
    // frame after which the crop is taken; any other crop is wheat.
    struct Harvest {
        const char* animation;
        std::uint16_t picture;
        std::int32_t frame;
        GoodsType crop;
    };
    static Harvest HarvestFor(GoodsType crop, std::uint8_t water);

    std::uint8_t mWorkState = WORK_NONE;
    std::int32_t mHarvestFrame = 0;
    std::uint16_t mPlantPicture = 0;
    std::uint8_t mJobGoods = 0;
    Ravelin::Real mWaterLevel = 0;
    Ravelin::ParticleSystem* mMagicEffect = nullptr; // owned through ParticleManager
    std::int32_t mHatBone1 = -1;
    std::int32_t mHatBone2 = -1;
    std::uint8_t mDrawTiles = 0;
    std::uint8_t mDrawPlant = 0;
    GameField* mGameField = nullptr;
    std::uint8_t mIdlePlaying = 0;
    std::uint8_t mSowOrder = 0;
    Ravelin::Real mComplainTimer = 0;

private:
    EntityGarden* Garden() const;
    // The frame of the animation playing; 0 without one.
    std::int32_t Frame() const;
    void AtGarden(EntityGarden& garden);
    void AtWell(Entity& well);
    void DrawSkeleton();

    bool mNoStoreLogged = false;
};
