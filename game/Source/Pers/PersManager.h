#pragma once
// Temporary character manager: the level child "PersManager" with no characters. It draws
// nothing in its passes and has no thought bubbles; hiring, buyers, thieves and the queue
// places come with the characters.
#include "Game/Blank.h"

class PersManager : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
    // The thought bubbles of the active characters.
    void DrawDreams() {}
};
