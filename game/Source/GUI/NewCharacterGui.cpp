/*
 * Loading reads one description per level from the map settings script into a list that keeps its
 * order, with null marking a level that introduces nobody. Show picks the entry by level index and
 * puts its text and picture rectangles on the panel, or switches to the tasks window for a null
 * entry. OpenFor makes the window current and then calls Show. Once the panel has slid out, the
 * tasks window follows.
 */
#include "GUI/NewCharacterGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <cmath>

namespace {

// Four numbers {left, top, right, bottom}; anything else leaves the rectangle as it is.
void ReadRect(const Ravelin::LuaObject& table, const char* key, Ravelin::Rect& out)
{
    Ravelin::LuaStackGuard guard(table.GetState());
    Ravelin::LuaObject value = table.GetField(key);
    // Reading goes into a separate rectangle, so a list that fails halfway cannot leave the
    // caller's rectangle half overwritten.
    Ravelin::Rect read;
    if (value.GetFloats4(read.left, read.top, read.right, read.bottom))
        out = read;
}

// The caller owns the returned object. Null means that the level has no table under this key.
NewCharacterDescription* ReadDescription(const Ravelin::LuaObject& level)
{
    Ravelin::LuaStackGuard guard(level.GetState());
    Ravelin::LuaObject entry = level.GetField("newCharacter");
    if (!entry.IsTable())
        return nullptr;
    auto* description = new NewCharacterDescription;
    {
        // Only a string is a key: Lua would turn a number into one.
        Ravelin::LuaStackGuard keyGuard(entry.GetState());
        Ravelin::LuaObject key = entry.GetField("description");
        if (key.IsValid() && lua_type(key.GetState(), key.GetIndex()) == LUA_TSTRING)
            description->description = key.GetString();
    }
    ReadRect(entry, "iconRect", description->iconRect);
    ReadRect(entry, "maxStuffRect", description->maxStuffRect);
    ReadRect(entry, "walkTypeRect", description->walkTypeRect);
    return description;
}

// Rounds each edge to a whole number, halves away from zero: 10.5 becomes 11 and 10.4 becomes 10.
Ravelin::Rect Rounded(const Ravelin::Rect& r)
{
    return Ravelin::Rect(std::round(r.left), std::round(r.top), std::round(r.right), std::round(r.bottom));
}

} // namespace

NewCharacterGui::NewCharacterGui(GameGuiManager& manager)
    : SlideWindow(manager, "NewCharacterGui", "newcharactergui.gui"), mDescriptions("descriptions")
{
}

NewCharacterGui::~NewCharacterGui()
{
    ClearDescriptions();
}

// Null entries need no test, as deleting null does nothing. The list is emptied afterwards because
// LoadDescriptions fills it again and would otherwise keep deleted pointers.
void NewCharacterGui::ClearDescriptions()
{
    for (NewCharacterDescription* description : mDescriptions)
        delete description;
    mDescriptions.clear();
}

void NewCharacterGui::OnLoad()
{
    LoadDescriptions("MapSettings.lua");
}

void NewCharacterGui::LoadDescriptions(const std::string& fileName)
{
    // The old entries go before the script is read, so a script without the table leaves an empty
    // list, and Show then ignores every index.
    ClearDescriptions();
    Ravelin::LuaScript script;
    script.DoFile(fileName, false);
    lua_State* state = script.GetState();
    Ravelin::LuaStackGuard guard(state);
    Ravelin::LuaObject list = script.GetGlobal("MapSettings");
    if (!list.IsTable())
        return;
    // Level entries as the map settings count them: by index until the first nil, an entry
    // that is not a table passed over, so entry i belongs to MapSettings::GetItem(i).
    for (int index = 1; std::size_t(index) <= Ravelin::DataLimits::kMaxListEntries; ++index) {
        const int type = Ravelin::EntryType(list, index);
        if (type == LUA_TNIL || type == LUA_TNONE)
            break;
        Ravelin::ReadEntryTable(list, index, [&](Ravelin::LuaObject& level) {
            // A null result is stored too: leaving it out would move all later levels one place
            // down and show them the wrong character.
            mDescriptions.push_back(ReadDescription(level));
        });
    }
}

void NewCharacterGui::Show(int levelIndex)
{
    if (levelIndex < 0 || std::size_t(levelIndex) >= mDescriptions.size())
        return;
    const NewCharacterDescription* description = mDescriptions[unsigned(levelIndex)];
    if (description == nullptr) {
        // The level brings nobody: its tasks window takes this one's place.
        mManager.SetCurrent(GMT_TASK_LEVEL);
        return;
    }
    if (mContainer == nullptr)
        return;
    if (auto* text = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement("NC_DESCRIPTION_TEXT"))) {
        // The text left from a level shown earlier is dropped along with its caption.
        text->mCaption = description->description;
        text->mText.clear();
    }
    auto image = [this](const char* name, const Ravelin::Rect& rect) {
        if (auto* element = dynamic_cast<Ravelin::GuiImage*>(mContainer->GetElement(name)))
            element->SetSrcRect(Rounded(rect));
    };
    image("NC_CHARACTER", description->iconRect);
    image("NC_MAXSTUFF", description->maxStuffRect);
    image("NC_WALK_TYPE", description->walkTypeRect);
}

void NewCharacterGui::OpenFor(GameGuiManager& windows, int levelIndex)
{
    // Show has to come after the switch to this window. For a level that brings nobody it switches
    // on to the tasks window, and in the opposite order this window would end up current with
    // nothing to announce.
    Blank* window = windows.Get(GMT_NEW_CHARACTER);
    windows.SetCurrent(window != nullptr ? GMT_NEW_CHARACTER : GMT_TASK_LEVEL);
    if (auto* characters = dynamic_cast<NewCharacterGui*>(window))
        characters->Show(levelIndex);
}

void NewCharacterGui::OnMessage(const std::string& name)
{
    if (name == "NC_OK_BUTTON")
        Choose();
}

void NewCharacterGui::OnSlidOut()
{
    mManager.SetCurrent(GMT_TASK_LEVEL);
}
