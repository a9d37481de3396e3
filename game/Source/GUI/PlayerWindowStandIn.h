#pragma once
// TEMPORARY stand-in for the player windows (8 player list, 9 new name, 10 delete) in one
// sliding window under id 8. It holds the player list the profile reads and writes, makes a
// player from the name typed into its entry, deletes the selected player and switches players.
// It has no first-run form, no length hint, no confirmation before deleting and no separate
// name or delete windows.
#include "GUI/GameGuiManager.h"
#include "Game/Blank.h"

#include <string>

namespace Ravelin {
class GuiEdit;
class GuiList;
class GuiText;
}
class SlideGuiContainer;

class PlayerWindowStandIn : public Blank, public PlayerListWindow {
public:
    explicit PlayerWindowStandIn(GameGuiManager& manager);

    // The panel of "standin_players.gui", registered with the GUI manager and disabled.
    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    Ravelin::GuiList* GetPlayerList() override { return mList; }

    // "Profiles_Create" and Enter: nothing for an empty or blank name, a refusal for a name in
    // the list, otherwise the player is made and the window closes.
    void Confirm();

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    Ravelin::GuiList* mList = nullptr;
    Ravelin::GuiEdit* mEdit = nullptr;
    Ravelin::GuiText* mHint = nullptr;
    bool mVisible = false;
    // A closing choice was made and the slide-out runs.
    bool mDecided = false;
    std::u16string mRejectedName;

private:
    void Close();

    GameGuiManager& mManager;
};
