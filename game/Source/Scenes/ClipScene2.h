#pragma once
// The first market day, before level 3: two pictures one after the other, three captions.
#include "Scenes/ClipScene.h"
#include "Scenes/ClipSceneParts.h"

class ClipScene2 : public ClipScene {
public:
    static constexpr Ravelin::Real kEnd = 26;

    ClipScene2() = default;
    ~ClipScene2() override;

    void Load() override;
    void Release() override;
    bool Update() override;
    void Draw() override;

    ClipPicture mMarket;  // "scene_2.anim"
    ClipPicture mMarket1; // "scene_2.1.anim"
};
