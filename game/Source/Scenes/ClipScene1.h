#pragma once
// The intro: dawn over the cottage with its puffing chimney, the young farmer walking down the
// road, then the overgrown farm; the clip ends when the farm's picture has run out.
#include "Scenes/ClipScene.h"
#include "Scenes/ClipSceneParts.h"

class ClipScene1 : public ClipScene {
public:
    // Where the walking picture starts and where it stops, and its speed in pixels a second.
    static constexpr Ravelin::Real kWalkerStartX = 0;
    static constexpr Ravelin::Real kWalkerEndX = -290;
    static constexpr Ravelin::Real kWalkerY = 87;
    static constexpr Ravelin::Real kWalkerSpeed = 30;

    ClipScene1() = default;
    // Releases what is still held.
    ~ClipScene1() override;

    void Load() override;
    void Release() override;
    bool Update() override;
    void Draw() override;

    ClipPicture mWalker;   // "scene_1.1.tobb.anim", with its images; mesh 1 loops
    ClipPicture mCottage;  // "scene_1.anim"
    ClipPicture mRoad;     // "scene_1.1.anim"
    ClipPicture mFarm;     // "scene_1.2.anim"
    ClipEffect mSmoke;     // "smoke": the chimney and its two puffs
    ClipEffect mTobbSmoke; // "tobb_smoke": the walker's pipe
    ClipEffect mDust;      // "dust": the road
    Ravelin::Vector2 mSmokePlace;
    Ravelin::Vector2 mWalkerPos { kWalkerStartX, kWalkerY };
    Ravelin::Real mGlowFade = 0; // the alpha of mesh 5 of the cottage picture, the sunrise glow

private:
    // The chimney's frame while the cottage is on: puffs, smoke place, turns and wobble.
    void Chimney(Ravelin::Real step);
    // Meshes [first, end) of the cottage picture, each whole at (0, 0), skipping `except`.
    void DrawCottage(std::size_t first, std::size_t end, std::size_t except) const;
};
