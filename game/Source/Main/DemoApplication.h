#pragma once
#include "App/Application.h"

// The executable's application until the game's own start-up exists: it finds the demo data,
// loads the game's sound list, loops the menu music from the second frame on and ticks on
// every left click.
class DemoApplication : public Ravelin::Application {
public:
    void Configure() override;
    bool Init() override;
    bool Update() override;

private:
    int mFrames = 0;
    float mMusicVolume = 0.7f;
    float mSoundVolume = 0.7f;
};
