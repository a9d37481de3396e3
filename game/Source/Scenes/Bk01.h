#pragma once
// The spring meadow behind a level: drifting clouds, a river bend flowing under the picture,
// two birds and the three turning sails of the mills on the hill.
#include "Game/Blank.h"
#include "Scenes/BackgroundBird.h"

namespace Ravelin {
class AnimatedSprite;
class Mesh;
class Sprite;
} // namespace Ravelin

class Bk01 : public Blank {
public:
    Bk01() = default;
    ~Bk01() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real dt) override;
    void Draw() override;

    // Owned by SpriteManager, deleted through it.
    Ravelin::AnimatedSprite* mSky = nullptr;
    Ravelin::AnimatedSprite* mBirdSprite = nullptr;
    Ravelin::Sprite* mPicture = nullptr;
    Ravelin::Mesh* mWater = nullptr;
    Ravelin::Mesh* mMills[3] = {}; // A, B and C
    BackgroundBirdList mBirds;
};
