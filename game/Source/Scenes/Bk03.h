#pragma once
// The river valley behind a level: drifting clouds, a river and a pond flowing under the
// picture, the turning wheel of the water-wheel house, two birds and the animals by the water.
#include "Game/Blank.h"
#include "Scenes/BackgroundBird.h"
#include "Util/AnimatedObject.h"

namespace Ravelin {
class AnimatedSprite;
class Mesh;
class Sprite;
} // namespace Ravelin

class Bk03 : public Blank {
public:
    Bk03() = default;
    ~Bk03() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real dt) override;
    void Draw() override;

    // Owned by SpriteManager, deleted through it.
    Ravelin::AnimatedSprite* mSky = nullptr;
    Ravelin::AnimatedSprite* mBirdSprite = nullptr;
    Ravelin::Sprite* mPicture = nullptr;
    Ravelin::Mesh* mWheel = nullptr;
    Ravelin::Mesh* mRiver = nullptr;
    Ravelin::Mesh* mPond = nullptr;
    BackgroundBirdList mBirds;
    AnimatedObjectList mAnimals; // owned
};
