/*
 * Loads, sways and draws a group of images that share one sprite. Load fills the sprite, the
 * source rectangles, the leaves and the base wind from a Lua table. AddWind raises a target wind,
 * and Update lets that target sink back while the actual wind chases it and turns the leaves. Draw
 * uses the angles Update left behind and shows nothing until a sprite is loaded.
 */
#include "Scenes/Leaves.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <algorithm>
#include <cmath>

namespace {

using Ravelin::Real;

// `value` moved toward `target` by `step`; a step may pass the target (the clamp after it
// holds the range).
Real Approach(Real value, Real target, Real step)
{
    return value < target ? value + step : value - step;
}

} // namespace

Leaves::~Leaves()
{
    // The manager is fetched by pointer, so a group that outlives it skips the delete.
    if (mSprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mSprite);
}

void Leaves::SetColour(float r, float g, float b, float a)
{
    for (Leaf& leaf : mLeaves)
        leaf.tint = Ravelin::Colour(r, g, b, a);
}

void Leaves::LoadFile(const std::string& tableName, const std::string& luaFile)
{
    Ravelin::LuaScript script;
    script.DoFile(luaFile);
    Ravelin::LuaStackGuard guard(script.GetState());
    Ravelin::LuaObject table = script.GetGlobal(tableName);
    if (table.IsTable())
        Load(table);
}

void Leaves::Load(Ravelin::LuaObject& table)
{
    // A repeated Load drops the earlier sprite first. The two lists below are replaced only when
    // the table holds them; otherwise the old entries stay.
    if (mSprite != nullptr)
        Ravelin::SpriteManager::getSingleton().DeleteSprite(mSprite);
    mSprite = Ravelin::SpriteManager::getSingleton().CreateSpriteFromLua(table);
    Real velocity = 0.05f;
    Ravelin::ReadReal(table, "Velocity", velocity);
    // A negative base would turn the wind's range [base, 5 x base] inside out.
    mBaseWind = std::max<Real>(0, velocity);
    mWind = mBaseWind;
    mTargetWind = mBaseWind;
    {
        Ravelin::LuaStackGuard guard(table.GetState());
        Ravelin::LuaObject list = table.GetField("SrcRectList");
        if (list.IsTable()) {
            mSrcRects.clear();
            Ravelin::ForEachTable(
                list,
                [&](Ravelin::LuaObject& entry) {
                    ScrParamStruct s;
                    if (entry.GetFloats6(s.left, s.top, s.right, s.bottom, s.cx, s.cy))
                        mSrcRects.push_back(s);
                },
                "SrcRectList");
        }
    }
    {
        Ravelin::LuaStackGuard guard(table.GetState());
        Ravelin::LuaObject list = table.GetField("LeavesList");
        if (list.IsTable()) {
            mLeaves.clear();
            Ravelin::ForEachTable(
                list,
                [&](Ravelin::LuaObject& entry) {
                    Leaf leaf;
                    float rect = 0;
                    if (!entry.GetFloats9(leaf.x, leaf.y, leaf.baseAngle, leaf.scale, rect, leaf.colour.r,
                            leaf.colour.g, leaf.colour.b, leaf.colour.a))
                        return;
                    // The index arrives as a float among the nine numbers of the entry; Draw uses
                    // it to pick from mSrcRects.
                    leaf.rect = Ravelin::NumberToInteger<int>(double(rect), 0);
                    leaf.angle = leaf.baseAngle;
                    mLeaves.push_back(leaf);
                },
                "LeavesList");
        }
    }
}

void Leaves::AddWind(std::uint16_t n)
{
    // With a base of 0.05 the cap is 0.25: n = 1 gives 0.15, n = 3 gives 0.35, cut to 0.25. Only
    // the target jumps here; Update brings mWind up to it.
    mTargetWind += Real(n) * 0.1f;
    mTargetWind = std::min(mTargetWind, 5 * mBaseWind);
}

void Leaves::Update(Real dt)
{
    const Real cap = 5 * mBaseWind;
    // The target sinks by 0.1 per unit of dt and mWind follows at 0.2, so a gust builds faster
    // than it dies.
    if (mTargetWind != mBaseWind)
        mTargetWind = Approach(mTargetWind, mBaseWind, 0.1f * dt);
    mTargetWind = std::clamp(mTargetWind, mBaseWind, cap);
    if (mWind != mTargetWind)
        mWind = Approach(mWind, mTargetWind, 0.2f * dt);
    mWind = std::clamp(mWind, mBaseWind, cap);
    for (Leaf& leaf : mLeaves) {
        // At a wind of 0.05 the phase grows by 1 per unit of dt, at 0.25 by 5. The absolute sine
        // keeps the angle between baseAngle and baseAngle + kSwing.
        leaf.phase += dt * mWind * 20;
        leaf.angle = std::fabs(std::sin(leaf.phase + leaf.baseAngle)) * kSwing + leaf.baseAngle;
    }
}

void Leaves::Draw()
{
    if (mSprite == nullptr)
        return;
    for (const Leaf& leaf : mLeaves) {
        mSprite->SetColour(leaf.colour.r * leaf.tint.r, leaf.colour.g * leaf.tint.g, leaf.colour.b * leaf.tint.b,
            leaf.colour.a * leaf.tint.a);
        const ScrParamStruct& s = mSrcRects[std::size_t(leaf.rect)];
        mSprite->SetSrcRect(int(s.left), int(s.top), int(s.right), int(s.bottom));
        mSprite->DrawEx(leaf.x, leaf.y, leaf.scale, leaf.scale, leaf.angle, s.cx, s.cy);
    }
}
