#pragma once
// The frame every sliding game window is built on: one panel from a .gui table, slid in when
// the window opens and slid out once a button has been chosen; the choice is carried out only
// when the slide-out has ended. From the moment the slide-out starts the window reads no more
// GUI messages, so one opening makes one choice.
#include "Game/Blank.h"

#include <string>

class GameGuiManager;
class SlideGuiContainer;

class SlideWindow : public Blank {
public:
    // The panel is table `table` of the .gui file `file`, made in Load.
    SlideWindow(GameGuiManager& manager, std::string table, std::string file);

    // The panel, registered with the GUI manager as a top-level container and disabled; then
    // the window's own loading.
    void Load() override;
    // One update without time.
    void Init() override;
    // The slide; once the slide-out has ended the panel is disabled and the window carries
    // out its choice, otherwise the front GUI message goes to the window while it is not
    // hiding. Always true.
    bool Update(Ravelin::Real eltime) override;
    // The panel (its backdrop first) while the window is shown.
    void Draw() override;
    // The window's own resets first; then the panel enabled and slid in, or disabled.
    void SetEnabled(bool on) override;

    // The slide-out has started (and the window takes no more messages).
    bool IsHiding() const;

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    bool mVisible = false;

protected:
    // Window-specific loading, after the panel exists.
    virtual void OnLoad() {}
    // Window-specific resets, before the panel is enabled or disabled.
    virtual void OnEnable(bool /*on*/) {}
    // A clicked element's name, while the window is shown and not hiding.
    virtual void OnMessage(const std::string& name) = 0;
    // The slide-out has ended and the panel is disabled: open the next window.
    virtual void OnSlidOut() = 0;

    // "click_button", then the slide-out.
    void Choose();
    // The slide-out alone ("hide_window" comes with it).
    void StartHide();

    GameGuiManager& mManager;

private:
    std::string mTable;
    std::string mFile;
};
