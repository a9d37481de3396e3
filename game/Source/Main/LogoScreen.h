#pragma once
// Up to four full-screen logos before the main load, each fading in and out; a click skips
// to the next one.
#include "Game/Blank.h"

#include <vector>

namespace Ravelin {
class Sprite;
}

class LogoScreen : public Blank {
public:
    LogoScreen() = default;
    ~LogoScreen() override = default;

    // "logo1.jpg" .. "logo4.jpg"; a missing picture is skipped.
    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // The logic of Update with the click given: tests drive it without an input manager.
    bool Step(Ravelin::Real eltime, bool clicked);
    bool IsRunning() const { return mRunning != 0; }

    std::vector<Ravelin::Sprite*> mLogos; // owned by SpriteManager
    int mCurrent = -1;
    Ravelin::Real mTime = 0;
    Ravelin::Real mAlpha = 0;
    std::uint8_t mRunning = 1;
};
