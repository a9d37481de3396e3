#pragma once
// Temporary level background: the level child "Background", one picture
// (standin_bk<type + 1>.jpg) at (0, 0), loaded on the level loading thread. It has none of
// the animated backgrounds' pieces.
#include "Game/Blank.h"

#include <cstdint>
#include <string>

namespace Ravelin {
class Sprite;
}

class LevelBackgroundStandIn : public Blank {
public:
    explicit LevelBackgroundStandIn(std::uint8_t type);
    ~LevelBackgroundStandIn() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override;

    const std::string& GetImageName() const { return mImage; }

private:
    std::string mImage;
    Ravelin::Sprite* mSprite = nullptr; // owned by SpriteManager
};
