/*
 * Polls the debug keys while a level demo is chosen, and lists the level's entities as text on
 * screen. UpdateLevelDemoKeys lets the demos' own handlers look at the keys first, then acts on B,
 * F5 and F9 itself. F5 fills gKeptSave through a SaveWriter, and F9 starts the level again and
 * reads those bytes back through a SaveReader, so F9 does nothing here until F5 has run. Outside a
 * demo both entry points return early.
 */
#include "Demo/Levels/LevelDemo.h"

#include "App/InputManager.h"
#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Game/Game.h"
#include "Game/GamePanel.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kKeyB = 'B';
constexpr int kKeyF5 = 116;
constexpr int kKeyF9 = 120;

// The save kept by F5; a debug run writes no files.
std::vector<std::uint8_t> gKeptSave;
bool gHaveKeptSave = false;
// A restart switches screens, after which the new level's screen runs again in the same frame
// with the same keys: one press restarts once.
bool gRestartTaken = false;

// True only when bit 0x80 is set now and was clear in the previous state, so a key held down does
// not repeat.
bool Pressed(const Ravelin::InputManager& input, int key)
{
    return (input.mKeys[key] & 0x80) != 0 && (input.mPrevKeys[key] & 0x80) == 0;
}

// Each char becomes one UTF-16 unit with no decoding, so the text has to be ASCII.
std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

bool UpdateLevelDemoKeys()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    Level* level = Level::getSingletonPtr();
    if (!IsLevelDemo() || input == nullptr || level == nullptr || level->mEntities == nullptr)
        return true;
    EntityManager& entities = *level->mEntities;
    UpdateStorehouseDemoKeys();
    UpdateRopeDemoKeys();
    UpdateShopDemoKeys();
    UpdateProductionDemoKeys();
    UpdateCharactersDemoKeys();
    if (Pressed(*input, kKeyB))
        if (auto* selected = dynamic_cast<Entity*>(level->GetSelected()))
            entities.AddBuildingUpPS(selected->mX, selected->mY);
    if (Pressed(*input, kKeyF5)) {
        SaveWriter file;
        level->mSaveLoad->SaveAll(file);
        // The bytes stay in gKeptSave after the writer is gone; another F5 replaces them.
        gKeptSave = file.Data();
        gHaveKeptSave = true;
        GameLog("Level demo: SaveAll kept %u bytes", unsigned(gKeptSave.size()));
    }
    if ((input->mKeys[kKeyF9] & 0x80) == 0)
        gRestartTaken = false;
    if (Pressed(*input, kKeyF9) && gHaveKeptSave && !gRestartTaken) {
        Game* game = Game::getSingletonPtr();
        if (game == nullptr)
            return true;
        // Set before StartLevel, so the latch already holds if the new level's screen calls this
        // function with F9 still down.
        gRestartTaken = true;
        if (game->StartLevel(level->mTaskInfo->mLevelNumber) && game->GetPanel() != nullptr)
            game->GetPanel()->UnlockInput(); // a debug run has no task window
        // The old level pointer must not be used past StartLevel, so the singleton is asked again.
        Level* again = Level::getSingletonPtr();
        SaveReader file(gKeptSave);
        const bool loaded = again != nullptr && again->mSaveLoad->LoadAll(file);
        GameLog("Level demo: LoadAll %s", loaded ? "true" : "false");
        // False whatever LoadAll returned, as the level the caller was running may be gone.
        return false;
    }
    return true;
}

void DrawLevelDemoList()
{
    Level* level = Level::getSingletonPtr();
    Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr();
    if (!IsLevelDemo() || level == nullptr || level->mEntities == nullptr || fonts == nullptr)
        return;
    Ravelin::Font* font = fonts->GetFont("font01.fnt");
    if (font == nullptr)
        return;
    DrawRopeDemoRoute();
    DrawCharactersDemo();
    std::vector<std::string> lines;
    const Clickable* selected = level->GetSelected();
    std::string selection = "selected: none";
    for (const auto& [type, entity] : level->mEntities->GetEntities()) {
        std::string queue;
        for (GoodsType code : entity->mTasks)
            queue += (queue.empty() ? "" : ",") + std::to_string(code);
        char line[128];
        // A long queue is cut at 127 characters rather than overrunning the buffer; a row reads
        // like "7 20 (5,12) 2 [84,86]".
        std::snprintf(line, sizeof line, "%d %u (%d,%d) %u [%s]", int(entity->mId), unsigned(type), int(entity->mCellI),
                      int(entity->mCellJ), unsigned(entity->mUpgradeLevel), queue.c_str());
        lines.emplace_back(line);
        if (selected == entity)
            selection = "selected: " + std::to_string(entity->mId);
    }
    // The selection can be a clickable that is not in the entity manager's list; it is then named
    // by its type.
    if (selected != nullptr && selection == "selected: none")
        selection = "selected: type " + std::to_string(selected->mType);
    lines.push_back(selection);
    if (const LevelDemoEntry* demo = CurrentLevelDemo(); demo != nullptr && demo->keys != nullptr)
        lines.emplace_back(demo->keys);
    // Below the HUD's portrait queue.
    Ravelin::Real y = 100;
    for (const std::string& line : lines) {
        font->DrawText(Ravelin::Rect(8, y, 400, y + 16), Widen(line), 0.7f, 0.7f, Ravelin::ALIGN_LEFT | Ravelin::ALIGN_TOP,
                       Ravelin::Colour(1, 1, 1, 1), 1, 1);
        y += 16;
    }
}
