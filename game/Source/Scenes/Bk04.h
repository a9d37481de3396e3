#pragma once
// The lakeside behind a level: drifting clouds, a long winding river flowing under the picture
// and two birds.
#include "Game/Blank.h"
#include "Scenes/BackgroundBird.h"

namespace Ravelin {
class AnimatedSprite;
class Mesh;
class Sprite;
} // namespace Ravelin

class Bk04 : public Blank {
public:
    Bk04() = default;
    ~Bk04() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real dt) override;
    void Draw() override;

    // Owned by SpriteManager, deleted through it.
    Ravelin::AnimatedSprite* mSky = nullptr;
    Ravelin::AnimatedSprite* mBirdSprite = nullptr;
    Ravelin::Sprite* mPicture = nullptr;
    Ravelin::Mesh* mRiver = nullptr;
    BackgroundBirdList mBirds;
};
