#pragma once
// Temporary gardener: a figure of six still frames (gardener.lua) that walks the level's ladder paths cell by cell at its
// walk speed and, at the end of each walk, does what its bed sent it for (sows, waters,
// harvests, delivers to the storehouse, draws water at a well) after a fixed work time. It has
// no skeleton or animations, no hat, no refusal sound and no ground overlay; its record holds
// where it stands and what it carries, and a restored gardener stands still, not busy.
#include "Game/PathFinder.h"
#include "Pers/Pers.h"

#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Font;
class Sprite;
}
class EntityGarden;
class EntityWaterwell;

class PersRunGardener : public Pers {
public:
    // Pixels a second per unit of walk speed.
    static constexpr Ravelin::Real kPixelsPerSpeed = 40;
    // Walk speed by upgrade level.
    static constexpr Ravelin::Real kWalkSpeeds[3] = { 2.4f, 3.5f, 4.0f };
    // Fixed work times in place of the animations.
    static constexpr Ravelin::Real kShortWork = 0.5f;
    static constexpr Ravelin::Real kSowWork = 0.9f;
    static constexpr Ravelin::Real kDrawWater = 0.4f;
    // Bytes of the record.
    static constexpr std::size_t kRecordSize = 17;

    // Type 132 with the gardener's price entry; registers its record.
    PersRunGardener();
    ~PersRunGardener() override;

    void SetActive(bool on) override;
    bool ShowUpgradeEffect() override;
    // Walking, working, or on an errand of its bed.
    bool IsBusy() const override;
    // The mode is kept as the sowing flag. False, with nothing started, when no ladder path
    // leads there or it is the cell it stands on.
    bool GoTo(const AccessPoint& target, std::int32_t mode) override;
    bool Update(Ravelin::Real eltime) override;
    // The box around the drawn figure (feet in the middle of the cell), edges inside.
    bool OnHover(const Ravelin::Vector2& point) override;
    void Draw() override;
    // The dream frame as a number in a bubble over the head.
    void DrawDream() override;

    void Save(SaveWriter& file) override;
    // Nothing changes unless the whole record is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;

    bool Walking() const { return mStep < mPath.size(); }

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
    void FinishWork();
    void Stop();

    std::vector<IJ> mPath;
    std::size_t mStep = 0;
    // The figure of gardener.lua, loaded when first drawn.
    void LoadFigure();
    std::uint16_t FigureFrame() const;

    bool mFigureLoaded = false;
    Ravelin::AnimatedSprite* mFigure = nullptr; // the sprites are owned by SpriteManager
    Ravelin::AnimatedSprite* mBubble = nullptr;
    Ravelin::Sprite* mPlain = nullptr;
    Ravelin::Font* mFont = nullptr; // owned by the font manager
};
