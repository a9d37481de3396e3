#include "Util/HintManager.h"

#include "Game/GameLog.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Log/Assert.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"

HintManager::~HintManager()
{
    for (auto& entry : mHints)
        delete entry.second;
    mHints.clear();
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mBox);
}

void HintManager::LoadAll() { Load("GameHint.lua"); }

void HintManager::Load(const std::string& fileName)
{
    Ravelin::LuaScript script;
    script.DoFile(fileName);
    Ravelin::LuaObject list = script.GetGlobal("HintList");
    Ravelin::ForEachValue(list, [&](Ravelin::LuaObject& value) {
        if (lua_type(value.GetState(), value.GetIndex()) != LUA_TSTRING)
            return;
        const std::string name = value.GetString();
        if (mHints.count(name) != 0)
            return;
        auto* hint = new Hint();
        hint->mName = name;
        Ravelin::LuaObject table = script.GetGlobal(name);
        Ravelin::LuaObject data = table.GetField("data");
        bool found = false;
        Ravelin::ForEachTable(data, [&](Ravelin::LuaObject& entry) {
            std::string type;
            if (found || !Ravelin::ReadString(entry, "dataType", type) || type != "text")
                return;
            found = Ravelin::ReadString(entry, "Caption", hint->mCaption);
        });
        mHints[name] = hint;
    });
    if (mBox == nullptr) {
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            mBox = sprites->CreateSprite("empty");
    }
}

Hint* HintManager::GetByName(const std::string& name)
{
    auto found = mHints.find(name);
    if (found == mHints.end()) {
        GAME_ERROR("Double name: " + name + " (HintManager::GetByName)");
        return nullptr;
    }
    return found->second;
}

Hint* HintManager::Find(const std::string& name) const
{
    auto found = mHints.find(name);
    return found != mHints.end() ? found->second : nullptr;
}

void HintManager::Show(const std::string& name, std::int32_t priority, const Ravelin::Vector2& position)
{
    Hint* hint = GetByName(name);
    if (hint == nullptr)
        return;
    if (mRequested != nullptr && priority < mRequestedPriority)
        return;
    mRequested = hint;
    mRequestedPriority = priority;
    hint->SetPosition(position.x, position.y);
}

void HintManager::Update(Ravelin::Real)
{
    mCurrent = mRequested;
    mRequested = nullptr;
    mRequestedPriority = 0;
}

void HintManager::HideCurrent()
{
    mCurrent = nullptr;
    mRequested = nullptr;
    mRequestedPriority = 0;
}

void HintManager::Draw()
{
    if (mCurrent == nullptr)
        return;
    Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr();
    Ravelin::Font* font = fonts != nullptr ? fonts->GetFont("font01.fnt") : nullptr;
    if (font == nullptr)
        return;
    std::u16string text;
    if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
        text = locale->getStringByNameAsUtf16(mCurrent->mCaption);
    if (text.empty())
        text.assign(mCurrent->mCaption.begin(), mCurrent->mCaption.end());
    Ravelin::Vector2 size;
    font->GetTextSize(text, size, 1, 1, 1, 1);
    const float w = size.x + 16;
    const float h = size.y + 12;
    // The box lies on the side of the anchor that faces the middle of the screen.
    const Ravelin::Vector2& a = mCurrent->mAnchor;
    const float left = a.x < 512 ? a.x + 6 : a.x - w - 6;
    const float top = a.y <= 384 ? a.y + 13 : a.y - h - 13;
    if (mBox != nullptr) {
        mBox->SetColour(0.1f, 0.08f, 0.05f, 0.85f);
        mBox->DrawScale(Ravelin::TruncToInt(left), Ravelin::TruncToInt(top), Ravelin::TruncToInt(w),
            Ravelin::TruncToInt(h));
    }
    font->DrawString(Ravelin::Vector2(left + 8, top + 6), text, 1, Ravelin::Colour(1, 1, 0.85f, 1));
}
