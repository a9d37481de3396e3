#pragma once
// Window 5, the options window: the music and effect volume sliders act at once; the tutorial,
// full-screen and decorative-cursor boxes act when OK is pressed, which also saves the current
// player's settings. It closes to the pause menu when that opened it, else to no window.
#include "GUI/SlideWindow.h"

namespace Ravelin {
class GuiCheckBox;
class GuiSlider;
}

class Options : public SlideWindow {
public:
    explicit Options(GameGuiManager& manager);

    // One update without time, then the tutorial box and the sliders from the current settings.
    void Init() override;
    // The sliders apply a changed value before the window reads its message.
    bool Update(Ravelin::Real eltime) override;

    // The controls of the panel; each may be absent.
    Ravelin::GuiSlider* mMusic = nullptr;
    Ravelin::GuiSlider* mSound = nullptr;
    Ravelin::GuiCheckBox* mTutorial = nullptr;
    Ravelin::GuiCheckBox* mFullScreen = nullptr;
    Ravelin::GuiCheckBox* mPrettyCursor = nullptr;

    // On close, the pause menu (window 3) instead of no window. The pause menu sets it right
    // after opening this window; every opening clears it first.
    static inline bool mReturnToMenu = false;

protected:
    void OnLoad() override;
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;

private:
    void TakeCurrentSettings();
    void ApplySliders();
    void ApplyAndSave();
};
