#pragma once
// The level screen. Empty until levels can be played.
#include "Game/Blank.h"

class Game : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
};
