#pragma once
// The shared frame of the stand-in game windows: a sliding panel from standin_windows.gui that
// slides in on opening; a chosen button slides it out, and once that has ended the window
// closes, gives the HUD its input back and carries the choice out.
#include "Game/Blank.h"

#include <string>

class GameGuiManager;
class SlideGuiContainer;
namespace Ravelin {
class GuiText;
}

class StandInWindow : public Blank {
public:
    StandInWindow(GameGuiManager& manager, std::string table);

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // A button of the panel that decides; empty while none was chosen.
    const std::string& GetChoice() const { return mChoice; }

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    bool mVisible = false;

    // Filled in when the window opens.
    virtual void OnOpen() {}
    // Runs after the window has closed.
    virtual void Carry(const std::string& choice) = 0;

protected:
    // True for the buttons that decide.
    virtual bool IsChoice(const std::string& name) const = 0;
    void SetText(const char* element, const std::u16string& text);

    GameGuiManager& mManager;

private:
    std::string mTable;
    std::string mChoice;
};

// Text of a localised key followed by a plain ASCII value.
std::u16string StandInText(const char* key, const std::string& value = "");
