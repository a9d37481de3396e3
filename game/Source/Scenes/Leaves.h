#pragma once
// A group of small images cut from one sprite (leaves, a bow) that each sway to one side of
// their rest angle, all driven by one wind value. The wind has a base strength from the data,
// can be gusted by the owner and decays back to the base.
#include "Render/NullSprite.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {
class LuaObject;
class Sprite;
} // namespace Ravelin

class Leaves : public Ravelin::NullSprite {
public:
    using Real = Ravelin::Real;

    // One cut-out of the image and the rotation centre handed to the draw.
    struct ScrParamStruct {
        Real left = 0, top = 0, right = 0, bottom = 0;
        Real cx = 0, cy = 0;
    };

    struct Leaf {
        Real x = 0, y = 0;
        Ravelin::Colour colour;
        Ravelin::Colour tint { 1, 1, 1, 1 };
        int rect = 0;
        Real baseAngle = 0;
        Real scale = 1;
        Real phase = 0;
        Real angle = 0;
    };

    // How far a leaf swings from its rest angle, radians.
    static constexpr Real kSwing = 0.0490625f;

    Leaves() = default;
    ~Leaves() override;

    // Only the tint: every leaf's own colour stays.
    void SetColour(float r, float g, float b, float a) override;
    using Ravelin::NullSprite::SetColour;

    // A fresh Lua state runs the file; the global table, when present, is read by Load.
    void LoadFile(const std::string& tableName, const std::string& luaFile);
    void Load(Ravelin::LuaObject& table);
    // A gust of strength n.
    void AddWind(std::uint16_t n);
    void Update(Real dt);
    void Draw();

    Ravelin::Sprite* mSprite = nullptr; // owned by SpriteManager
    std::vector<Leaf> mLeaves;
    Ravelin::SafeVector<ScrParamStruct> mSrcRects { "Leaves::mSrcRects" };
    Real mBaseWind = 0.05f;
    Real mWind = 0.05f;
    Real mTargetWind = 0.05f;
};
