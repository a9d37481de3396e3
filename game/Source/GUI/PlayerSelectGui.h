#pragma once
// Window 8, the player list. Its "PROFILES_LIST" is where the player list lives while the game
// runs (text = the name, value = the id, selection = the current player): the profile fills it
// from Users.dat and writes Users.dat from it, and the name and delete windows change it
// through this window. OK switches to the selected player; Create and Delete lead to windows
// 9 and 10.
#include "GUI/GameGuiManager.h"
#include "GUI/SlideWindow.h"

class PlayerSelectGui : public SlideWindow, public PlayerListWindow {
public:
    explicit PlayerSelectGui(GameGuiManager& manager);

    // Nothing to do before the window opens.
    void Init() override {}

    // Null when the panel has no list.
    Ravelin::GuiList* GetPlayerList() override;

    bool mCreateChosen = false;
    bool mDeleteChosen = false;

protected:
    void OnEnable(bool on) override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;
};
