#pragma once
#include "Util/Types.h"

namespace Ravelin {
class Sprite;
class Texture;
}

// The sprite demonstration page: drawn into the 1024x768 picture, which is then letterboxed
// into the back buffer.
class DemoScreen {
public:
    // Loads the sprites of "sprites.lua" and makes the picture's render target.
    void Load();
    // Advances the spinning sprite; mouse is the pointer in logical units.
    void Update(float elapsed, const Ravelin::Vector2& mouse);
    // Draws the page into the picture and the picture into the back buffer.
    void Render();

    // Where the picture lands in the back buffer, in logical units: the letterbox offsets
    // of the renderer truncated to whole back-buffer pixels.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 1024;
        int height = 768;
    };
    static Placement PlacePicture(int backWidth, int backHeight, float offsetX, float offsetY);

private:
    void DrawPage();
    void PresentPicture();

    Ravelin::Texture* mTarget = nullptr;
    Ravelin::Sprite* mPicture = nullptr;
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
