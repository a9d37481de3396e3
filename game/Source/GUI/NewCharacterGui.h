#pragma once
// Window 14: announces the buyer kind a level brings for the first time (its picture, a
// description, how much it carries and how it walks), then hands over to the level tasks
// window. A level that brings nobody opens the tasks window at once.
#include "Game/Blank.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

class GameGuiManager;
class SlideGuiContainer;

// One "newCharacter" entry of MapSettings.lua. A rectangle that is absent or not four numbers
// stays zero.
struct NewCharacterDescription {
    std::string description; // text key; empty when absent
    Ravelin::Rect iconRect;
    Ravelin::Rect walkTypeRect;
    Ravelin::Rect maxStuffRect;
};

class NewCharacterGui : public Blank {
public:
    explicit NewCharacterGui(GameGuiManager& manager);
    ~NewCharacterGui() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // Fills the window for the level (0-based), or opens the tasks window when the level
    // brings nobody. An index outside the entries does nothing.
    void Show(int levelIndex);

    // The level entries of MapSettings.lua read as MapSettings reads them; the file's name.
    void LoadDescriptions(const std::string& fileName);

    SlideGuiContainer* mContainer = nullptr; // owned by the GUI manager
    // One entry per level, null for a level without "newCharacter"; owned.
    Ravelin::SafeVector<NewCharacterDescription*> mDescriptions;
    bool mVisible = false;

private:
    void ClearDescriptions();

    GameGuiManager& mManager;
};
