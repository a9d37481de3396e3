#pragma once
// TEMPORARY stand-in for the options window (id 5): two volume sliders that act at once and
// three check boxes (tutorial, full screen, decorative cursor) that act, with everything saved
// for the current player, on OK. It is drawn from the demonstration sheets, not the game's own
// art, and nothing opens it from a pause menu yet (it always closes to no window unless told).
#include "GUI/GameGuiManager.h"
#include "Game/Blank.h"

namespace Ravelin {
class GuiCheckBox;
class GuiSlider;
}
class SlideGuiContainer;

class OptionsStandIn : public Blank {
public:
    explicit OptionsStandIn(GameGuiManager& manager);

    // The panel of "standin_options.gui", registered with the GUI manager and disabled.
    void Load() override;
    // One update without time, then the tutorial box and the sliders from the current settings.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // Opening shows the current settings on the controls.
    void SetEnabled(bool enabled) override;

    SlideGuiContainer* mPanel = nullptr; // owned by the GUI manager
    Ravelin::GuiSlider* mMusic = nullptr;
    Ravelin::GuiSlider* mSound = nullptr;
    Ravelin::GuiCheckBox* mTutorial = nullptr;
    Ravelin::GuiCheckBox* mFullScreen = nullptr;
    Ravelin::GuiCheckBox* mPrettyCursor = nullptr;
    bool mShown = false;
    // On close, the pause menu (window 3) instead of no window.
    bool mReturnToMenu = false;
    // OK was taken and the slide-out runs.
    bool mDecided = false;

private:
    void TakeCurrentSettings();
    void ApplyAndSave();

    GameGuiManager& mManager;
};
