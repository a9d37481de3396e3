#pragma once
// Temporary clip scene serving clips 1 to 6: the picture "standin_clip.jpg" tinted per clip and
// one caption "CLIP_STANDIN_<n>" that fades in from 0.5 s and out from 3.5 s; the picture fades
// to black from 4 s and the clip ends after 5 s. It has none of the clips' animated pictures,
// effects, several captions or time lines yet.
#include "Scenes/ClipScene.h"

namespace Ravelin {
class Sprite;
}

class ClipSceneStandIn : public ClipScene {
public:
    static constexpr Ravelin::Real kTextIn = 0.5f;
    static constexpr Ravelin::Real kTextOut = 3.5f;
    static constexpr Ravelin::Real kOverlayIn = 4.0f;
    static constexpr Ravelin::Real kEnd = 5.0f;

    explicit ClipSceneStandIn(int clipNumber);
    // Releases what is still held.
    ~ClipSceneStandIn() override;

    void Load() override;
    // Deletes the picture and the overlay.
    void Release() override;
    bool Update() override;
    void Draw() override;

    int GetClipNumber() const { return mClipNumber; }
    Ravelin::Sprite* GetPicture() const { return mPicture; }

private:
    int mClipNumber;
    Ravelin::Sprite* mPicture = nullptr; // owned by SpriteManager
};
