#include "GUI/NewCharacterGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/GameSound.h"

#include <cmath>

namespace {

// Four numbers {left, top, right, bottom}; anything else leaves the rectangle as it is.
void ReadRect(const Ravelin::LuaObject& table, const char* key, Ravelin::Rect& out)
{
    Ravelin::LuaStackGuard guard(table.GetState());
    Ravelin::LuaObject value = table.GetField(key);
    Ravelin::Rect read;
    if (value.GetFloats4(read.left, read.top, read.right, read.bottom))
        out = read;
}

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

Ravelin::Rect Rounded(const Ravelin::Rect& r)
{
    return Ravelin::Rect(std::round(r.left), std::round(r.top), std::round(r.right), std::round(r.bottom));
}

} // namespace

NewCharacterGui::NewCharacterGui(GameGuiManager& manager)
    : mDescriptions("descriptions"), mManager(manager)
{
}

NewCharacterGui::~NewCharacterGui()
{
    ClearDescriptions();
}

void NewCharacterGui::ClearDescriptions()
{
    for (NewCharacterDescription* description : mDescriptions)
        delete description;
    mDescriptions.clear();
}

void NewCharacterGui::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer("NewCharacterGui", "newcharactergui.gui");
    gui.AddContainer(mContainer, &gui);
    mContainer->SetDisabled(true);
    mVisible = false;
    LoadDescriptions("MapSettings.lua");
}

void NewCharacterGui::LoadDescriptions(const std::string& fileName)
{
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
            mDescriptions.push_back(ReadDescription(level));
        });
    }
}

void NewCharacterGui::Init()
{
    Update(0);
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

void NewCharacterGui::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (mContainer == nullptr)
        return;
    mContainer->SetDisabled(!enabled);
    if (enabled) {
        mContainer->Show();
        mVisible = true;
    }
}

bool NewCharacterGui::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mManager.SetCurrent(GMT_TASK_LEVEL);
        return true;
    }
    mVisible = true;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked != nullptr && mContainer->GetElement(clicked->mName) == clicked && clicked->mName == "NC_OK_BUTTON") {
        PlayGameSound("click_button");
        mContainer->Hide();
    }
    return true;
}

void NewCharacterGui::Draw()
{
    if (mVisible && mContainer != nullptr)
        mContainer->Draw();
}
