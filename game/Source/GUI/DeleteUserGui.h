#pragma once
// Window 10, the question before the selected player is deleted. With fewer than two players
// the warning form shows instead (its OK is "DELETE_USER_OK_WARNING"); its OK still asks the
// profile, which keeps the last player. Either way the window returns to the player list.
#include "GUI/SlideWindow.h"

class DeleteUserGui : public SlideWindow {
public:
    explicit DeleteUserGui(GameGuiManager& manager);

    // Both forms' slides advanced by 0.
    void Init() override;

    // "_WARNING" while the warning form is in use, else empty.
    const char* Suffix() const;

    SlideGuiContainer* mNormalForm = nullptr;  // owned by the GUI manager
    SlideGuiContainer* mWarningForm = nullptr; // owned by the GUI manager
    // A button was chosen.
    bool mDecided = false;

protected:
    void OnLoad() override;
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;
};
