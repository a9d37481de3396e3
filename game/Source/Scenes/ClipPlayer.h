#pragma once
// Screen 3, "ScriptMoview": plays one of the six cut-scene clips with a skip button over it and,
// when the clip ends or is skipped, goes on: level 1 after the intro, the stored level after a
// story clip, otherwise the main menu.
#include "Game/Blank.h"
#include "util/Singleton.h"

#include <functional>

class ClipScene;
namespace Ravelin {
class GuiContainer;
}

class ClipPlayer : public Blank, public Ravelin::Singleton<ClipPlayer> {
public:
    static constexpr int kFirstClip = 1;
    static constexpr int kLastClip = 6;

    // Enabled, no clip, no scene, no GUI, no next level.
    ClipPlayer() = default;
    // Deletes the scene; the GUI stays with the GUI manager.
    ~ClipPlayer() override;

    // The skip GUI: table "clip_gui" of "clip_gui.lua", disabled (main loading thread).
    void Load() override;
    void Init() override {}
    // The skip button, then the scene's own end; the step is not used. Always true.
    bool Update(Ravelin::Real eltime) override;
    // The scene, then the skip button over it.
    void Draw() override;
    // The GUI follows the screen's enabled flag.
    void SetEnabled(bool on) override;

    // Starts clip n (1 to 6); callers set mNextLevel first where needed and then make screen 3
    // current. Any other n logs and starts nothing.
    void Play(int clipNumber);
    // Ends the clip and goes on; nothing without a scene.
    void EndClip();

    int mClipNumber = 0;
    // The level to start when a clip other than 1 ends; -1 none.
    int mNextLevel = -1;
    ClipScene* mScene = nullptr;           // owned
    Ravelin::GuiContainer* mGui = nullptr; // owned by the GUI manager

    // Tests only: builds the scene of a clip in place of the clip's own scene.
    std::function<ClipScene*(int)> mSceneMaker;
};
