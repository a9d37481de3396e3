#include "Main/PlaceholderScreen.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

PlaceholderScreen::~PlaceholderScreen()
{
    // The sprites stay with the sprite manager, which may already be gone at shutdown.
}

void PlaceholderScreen::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    std::string background;
    std::string caption;
    {
        Ravelin::LuaScript script;
        script.DoFile("placeholder.lua");
        Ravelin::LuaObject table = script.GetGlobal(mTable);
        if (table.IsTable()) {
            Ravelin::ReadString(table, "Background", background);
            Ravelin::ReadString(table, "Caption", caption);
        }
    }
    if (!background.empty())
        mBackground = sprites.CreateSprite(background);
    if (!caption.empty())
        mCaption = sprites.CreateSprite(caption);
}

void PlaceholderScreen::Draw()
{
    if (mBackground != nullptr)
        mBackground->Draw(0, 0);
    if (mCaption != nullptr) {
        const Ravelin::Rect& r = mCaption->GetSrcRect();
        mCaption->Draw(int(512 - (r.right - r.left) / 2), 80);
    }
}
