// The Lua side of the sprites: LoadData and the constructors that read a table.
#include "Render/NullSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

namespace Ravelin {

namespace {

// The exact Lua type: a number is not taken for a string, nor a numeric string for a number.
bool HasType(const LuaObject& value, int type)
{
    return value.IsValid() && lua_type(value.GetState(), value.GetIndex()) == type;
}

} // namespace

void NullSprite::LoadData(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!table.IsTable()) {
        InitVertices();
        return;
    }
    {
        LuaObject image = table.GetField("Image");
        if (HasType(image, LUA_TSTRING))
            LoadImage(image.GetString());
    }
    InitVertices();
    {
        LuaObject pos = table.GetField("Pos");
        float x = 0, y = 0;
        if (pos.IsTable() && pos.GetFloats2(x, y)) {
            mX = x;
            mY = y;
        }
    }
    {
        LuaObject rect = table.GetField("SrcRect");
        if (rect.IsTable()) {
            float l = 0, t = 0, r = 0, b = 0;
            if (rect.GetFloats4(l, t, r, b))
                SetSrcRect(Rect(l, t, r, b));
            else
                SetSrcRect(Rect(0, 0, 0, 0));
        }
    }
    {
        LuaObject colour = table.GetField("Colour");
        if (colour.IsTable()) {
            float r = 1, g = 1, b = 1, a = 1;
            if (colour.GetFloats4(r, g, b, a))
                SetColour(Colour(r, g, b, a));
            else
                SetColour(Colour(1, 1, 1, 1));
        }
    }
    {
        LuaObject blend = table.GetField("BlendMode");
        if (HasType(blend, LUA_TSTRING)) {
            const std::string mode = blend.GetString();
            mRenderData.mBlend = mode == "add" ? BLEND_ADD : mode == "alpha" ? BLEND_ALPHA : BLEND_INVSRCCOLOR;
        }
    }
    // A number or a numeric string, as every reader takes numbers.
    if (float mirror = 0; ReadReal(table, "MirrorH", mirror)) {
        mMirrorH = mirror > 0 ? 1 : 0;
        SetSrcRect(mSrcRect);
    }
    // A number or a numeric string, as every reader takes numbers.
    if (float mirror = 0; ReadReal(table, "MirrorV", mirror)) {
        mMirrorV = mirror > 0 ? 1 : 0;
        SetSrcRect(mSrcRect);
    }
}

Sprite::Sprite(const std::string& luaFile, const std::string& tableName)
{
    LuaScript script;
    script.DoFile(luaFile);
    LuaObject table = script.GetGlobal(tableName);
    if (table.IsTable())
        LoadData(table);
}

Sprite::Sprite(LuaObject& table)
{
    LoadData(table);
}

Sprite* SpriteManager::CreateSpriteFromFile(const std::string& luaFile, const std::string& tableName)
{
    return Adopt(new Sprite(luaFile, tableName));
}

Sprite* SpriteManager::CreateSpriteFromLua(LuaObject& table)
{
    return Adopt(new Sprite(table));
}

} // namespace Ravelin
