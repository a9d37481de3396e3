#pragma once
// The spring flood and the new rope bridge, before level 10: one picture whose flooded parts
// fade out while the bridge fades in.
#include "Scenes/ClipScene.h"
#include "Scenes/ClipSceneParts.h"

// The scenes made of a single picture share their release.
class SinglePictureClipScene : public ClipScene {
public:
    ~SinglePictureClipScene() override;
    // Deletes the picture and the overlay.
    void Release() override;

    ClipPicture mPicture;

protected:
    // The picture is on and advances while 0 < t < 33, and goes off from 33 s.
    void AdvancePicture(Ravelin::Real t, Ravelin::Real step);
};

class ClipScene3 : public SinglePictureClipScene {
public:
    static constexpr Ravelin::Real kEnd = 26;

    ClipScene3() = default;

    // "scene_3.anim"
    void Load() override;
    bool Update() override;
    void Draw() override;

    Ravelin::Real mFadeIn = 0;  // mesh 5, the bridge
    Ravelin::Real mFadeOut = 1; // meshes 0 to 4, 8 and 9, the flood
};
