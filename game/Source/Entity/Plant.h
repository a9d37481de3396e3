#pragma once
#include "Entity/Entity.h"
#include "util/Array.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
}

// One planting spot of a garden bed. The type byte holds the crop (goods 84 carrot, 85 tomato,
// 86 potatoes, 87 sunflower, 88 wheat; 0 empty; anything else grows and draws as wheat). A crop
// carries up to three units that grow frame by frame along the shared frame sequences, ripen
// and are harvested one at a time. The bed owns its two plants and drives them; a plant is not
// in the EntityManager and is never clicked, but keeps a save record of its own.
class Plant : public Entity {
public:
    static constexpr std::uint8_t kCarrot = 84;
    static constexpr std::uint8_t kTomato = 85;
    static constexpr std::uint8_t kPotatoes = 86;
    static constexpr std::uint8_t kSunflower = 87;
    static constexpr std::uint8_t kWheat = 88;

    // The pictures of mSprites, in this order.
    enum SpriteIndex {
        CarrotCenter,
        CarrotRight,
        CarrotLeft,
        Tomato,
        PotatoesCenter,
        PotatoesRight,
        PotatoesLeft,
        PotatoesD,
        SunflowerM,
        SunflowerF1,
        SunflowerF3,
        SunflowerF2,
        WheatCenter,
        WheatRight,
        WheatLeft,
        kSpriteCount
    };
    static const char* const kSpriteNames[kSpriteCount];

    // Seed pictures stay while this runs down after watering (at 1.5 a second).
    static constexpr Ravelin::Real kSeedDelay = 4.0f;
    // Frame positions a second.
    static constexpr Ravelin::Real kGrowthSpeed = 7.0f;
    // Bytes of the own part of the record.
    static constexpr std::size_t kRecordSize = 39;

    Plant() = default;
    ~Plant() override;

    using Entity::Load;
    // The 15 crop pictures of Plants.lua, the seeds of Seeds.lua and three growth positions of
    // each kind.
    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    // The crop; nothing while the seeds still show or the spot is empty.
    void Draw() override;

    void ChangeGui() override {}
    void OnGuiEvent() override {}
    // Starts a crop (0 empties the spot and forgets the seeds): no units, nothing drawn yet.
    void SetType(std::uint8_t crop) override;

    // Every unit left is at its end (tomato and sunflower: ripe state). True with no units for
    // the carrot, potatoes and wheat: callers look at the units first.
    bool IsRipe() const;
    // Takes one unit; nothing when none is left. The spot empties at once for carrots and
    // potatoes, after withering for the tomato and the sunflower, after the cut for wheat.
    void Harvest();
    // The seeds while they are in the ground and not yet faded.
    void DrawSeeds();

    // The entity record, then the plant's own fields.
    void Save(SaveWriter& file) override;
    // Nothing changes unless the whole record is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;
    // The plant's own fields alone, as the bed's record holds them too. Reading checks units,
    // state and floats first and applies nothing on a bad record (the reader then fails).
    void Serialize(SaveWriter& file);
    bool Serialize(SaveReader& file);

    Ravelin::Array<Ravelin::AnimatedSprite*> mSprites; // owned by SpriteManager
    Ravelin::AnimatedSprite* mSeedSprite = nullptr;    // owned by SpriteManager
    std::uint8_t mSownType = 0;
    std::uint8_t mUnits = 0;
    Ravelin::Array<Ravelin::Real> mGrowth;  // per unit; the bush or stem uses element 0
    Ravelin::Array<Ravelin::Real> mGrowthB; // per unit: potato tubers, sunflower heads
    Ravelin::Real mSeedDelay = 0;
    Ravelin::Real mSwayPhase = 0;
    Ravelin::Real mWobble = 0;
    // Tomato and sunflower: 0 growing, 1 ripe, 2 withering. Wheat: 4 growing, s = 1..3 while
    // unit s - 1 is cut.
    std::uint8_t mState = 0;

protected:
    // The type byte of a record is the crop, any value.
    bool AcceptsSavedType(std::uint8_t) const override { return true; }

private:
    void DrawCarrots();
    void DrawPotatoes();
    void DrawWheat();
    void DrawTomato();
    void DrawSunflower();
    void DrawUnit(int sprite, int frame, Ravelin::Real dx, Ravelin::Real dy);
    Ravelin::Real SwayAngle() const;
    int UnitCount() const;
};
