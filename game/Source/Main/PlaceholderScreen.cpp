/*
 * Reads two picture names from a Lua table and draws the background with the banner on top,
 * leaving out a picture whose name stayed empty.
 */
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
    std::string banner;
    {
        // The script closes at the end of this block; the names outlive it as copies.
        Ravelin::LuaScript script;
        script.DoFile("placeholder.lua");
        Ravelin::LuaObject table = script.GetGlobal(mTable);
        if (table.IsTable()) {
            Ravelin::ReadString(table, "Background", background);
            Ravelin::ReadString(table, "Banner", banner);
        }
    }
    if (!background.empty())
        mBackground = sprites.CreateSprite(background);
    if (!banner.empty())
        mBanner = sprites.CreateSprite(banner);
}

void PlaceholderScreen::Draw()
{
    if (mBackground != nullptr)
        mBackground->Draw(0, 0);
    if (mBanner != nullptr) {
        const Ravelin::Rect& r = mBanner->GetSrcRect();
        // Centred on x = 512: a banner 400 wide starts at 312.
        mBanner->Draw(int(512 - (r.right - r.left) / 2), 80);
    }
}
