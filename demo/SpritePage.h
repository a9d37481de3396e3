#pragma once
#include "DemoPage.h"

namespace Ravelin {
class Sprite;
}

// The sprites of "sprites.lua": plain, stretched, spinning, mirrored, clipped, additive, the
// alpha-cut badge over the backdrop, the shade over the left half and the pointer's marker.
class SpritePage : public DemoPage {
public:
    void Load() override;
    void Update(float elapsed, const Ravelin::Vector2& mouse) override;
    void Draw() override;

private:
    Ravelin::Sprite* mBackdrop = nullptr;
    Ravelin::Sprite* mPlain = nullptr;
    Ravelin::Sprite* mStretched = nullptr;
    Ravelin::Sprite* mSpinning = nullptr;
    Ravelin::Sprite* mMirroredH = nullptr;
    Ravelin::Sprite* mMirroredV = nullptr;
    Ravelin::Sprite* mAtlasPart = nullptr;
    Ravelin::Sprite* mAdditive = nullptr;
    Ravelin::Sprite* mBadge = nullptr;
    Ravelin::Sprite* mShade = nullptr;
    Ravelin::Sprite* mMarker = nullptr;
    // Drawing moves a sprite's position fields, so the moving ones keep their places here.
    Ravelin::Vector2 mAtlasHome;
    Ravelin::Vector2 mAdditiveHome;
    float mAngle = 0;
    float mClock = 0;
    Ravelin::Vector2 mMouse;
};
