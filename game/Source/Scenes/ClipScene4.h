#pragma once
// Thieves in the orchard by night, before level 22: two pictures, five captions, two parts of
// the second picture fading in.
#include "Scenes/ClipScene.h"
#include "Scenes/ClipSceneParts.h"

class ClipScene4 : public ClipScene {
public:
    static constexpr Ravelin::Real kEnd = 35;

    ClipScene4() = default;
    ~ClipScene4() override;

    void Load() override;
    void Release() override;
    bool Update() override;
    void Draw() override;

    ClipPicture mOrchard;  // "scene_4.anim"
    ClipPicture mOrchard1; // "scene_4.1.anim"
    Ravelin::Real mFadeA = 0; // mesh 9 of the second picture
    Ravelin::Real mFadeB = 0; // mesh 10 of the second picture
};
