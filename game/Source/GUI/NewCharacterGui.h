#pragma once
// Window 14: announces the buyer kind a level brings for the first time (its picture, a
// description, how much it carries and how it walks), then hands over to the level tasks
// window. A level that brings nobody opens the tasks window at once.
#include "GUI/SlideWindow.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

// One "newCharacter" entry of MapSettings.lua. A rectangle that is absent or not four numbers
// stays zero.
struct NewCharacterDescription {
    std::string description; // text key; empty when absent
    Ravelin::Rect iconRect;
    Ravelin::Rect walkTypeRect;
    Ravelin::Rect maxStuffRect;
};

class NewCharacterGui : public SlideWindow {
public:
    explicit NewCharacterGui(GameGuiManager& manager);
    ~NewCharacterGui() override;

    // Fills the window for the level (0-based), or opens the tasks window when the level
    // brings nobody. An index outside the entries does nothing.
    void Show(int levelIndex);
    // What comes first at a level's start, however it was reached: this window for the level
    // (0-based), which hands over to the tasks window, or the tasks window where there is no
    // such window.
    static void OpenFor(GameGuiManager& windows, int levelIndex);

    // The level entries of MapSettings.lua read as MapSettings reads them; the file's name.
    void LoadDescriptions(const std::string& fileName);

    // One entry per level, null for a level without "newCharacter"; owned.
    Ravelin::SafeVector<NewCharacterDescription*> mDescriptions;

protected:
    // The descriptions of MapSettings.lua.
    void OnLoad() override;
    void OnMessage(const std::string& name) override;
    void OnSlidOut() override;

private:
    void ClearDescriptions();
};
