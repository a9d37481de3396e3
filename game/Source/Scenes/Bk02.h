#pragma once
// The autumn orchard behind a level: drifting clouds over the picture, nothing else moves.
#include "Game/Blank.h"

namespace Ravelin {
class AnimatedSprite;
class Sprite;
} // namespace Ravelin

class Bk02 : public Blank {
public:
    Bk02() = default;
    ~Bk02() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real dt) override;
    void Draw() override;

    // Owned by SpriteManager, deleted through it.
    Ravelin::AnimatedSprite* mSky = nullptr;
    Ravelin::Sprite* mPicture = nullptr;
};
