#pragma once
// The travelling fair, before level 48: one picture whose parts fade in one group after the
// other, three captions.
#include "Scenes/ClipScene3.h"

class ClipScene5 : public SinglePictureClipScene {
public:
    static constexpr Ravelin::Real kEnd = 29;

    ClipScene5() = default;

    // "scene_5.anim"; the fading meshes start clear.
    void Load() override;
    bool Update() override;
    void Draw() override;

    // The groups' alphas, from 3.2 s, 11.3 s, 13 s and 14.5 s.
    Ravelin::Real mFades[4] = { 0, 0, 0, 0 };

private:
    void ColourFades() const;
};
