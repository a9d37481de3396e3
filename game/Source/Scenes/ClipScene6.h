#pragma once
// The harvest festival, the final clip: four pictures, the first with three cross-fading
// groups, the last with the turning carousel, and a closing thank-you naming the player.
#include "Scenes/ClipScene.h"
#include "Scenes/ClipSceneParts.h"

#include <vector>

class ClipScene6 : public ClipScene {
public:
    static constexpr Ravelin::Real kEnd = 43;
    // The caption composed with the player's name.
    static constexpr int kThanksText = 5;

    ClipScene6() = default;
    ~ClipScene6() override;

    void Load() override;
    void Release() override;
    bool Update() override;
    void Draw() override;

    // The localised "scene_6_5", the player's name and the localised "scene_6_6", joined.
    static std::u16string ThanksText();

    ClipPicture mFestival;  // "scene_6.anim"
    ClipPicture mFestival1; // "scene_6.1.anim"
    ClipPicture mFestival2; // "scene_6.2.anim"
    ClipPicture mFestival3; // "scene_6.3.anim"
    // The cross-fading colours of meshes 11 to 13, 14 and 15, and 17 to 19 (and 22).
    std::vector<Ravelin::Colour> mColours1;
    std::vector<Ravelin::Colour> mColours2;
    std::vector<Ravelin::Colour> mColours3;

private:
    void CrossFade(Ravelin::Real step);
    void ColourCrossFades() const;
};
