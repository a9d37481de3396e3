/*
 * Moves a point along a polyline whose keys carry their cumulative path distance. AddKey and the
 * loaders fill mKeys, and Update adds velocity times dt to mDistance, finds the two keys around it
 * and interpolates between them. Because the search compares distances, they must not decrease
 * from key to key.
 */
#include "Util/Moveable.h"

#include "Log/Assert.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <cmath>

namespace Ravelin {

namespace {
Real SegmentLength(const Moveable::KeyFrame& from, Real x, Real y)
{
    Real dx = x - from.x;
    Real dy = y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

void Moveable::AddKey(Real x, Real y)
{
    KeyFrame key;
    key.x = x;
    key.y = y;
    // Keys (0,0), (3,4) and (3,10) get the distances 0, 5 and 11.
    key.distance = mKeys.empty() ? Real(0) : mKeys.back().distance + SegmentLength(mKeys.back(), x, y);
    mKeys.push_back(key);
}

void Moveable::Clear() { mKeys.clear(); }

void Moveable::CalcDistances()
{
    // Runs front to back because each distance builds on the one just measured. The first key
    // keeps its own, and lengths given by a List3 are overwritten.
    for (size_t i = 1; i < mKeys.size(); ++i) {
        KeyFrame& prev = mKeys.std::vector<KeyFrame>::operator[](i - 1);
        KeyFrame& key = mKeys.std::vector<KeyFrame>::operator[](i);
        key.distance = prev.distance + SegmentLength(prev, key.x, key.y);
    }
}

void Moveable::LoadData(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    ReadReal(table, "Velocity", mVelocity);
    {
        // Only the number 1 turns looping on; another number turns it off, and a missing or
        // non-numeric value keeps the current setting.
        LuaObject loop = table.GetField("Loop");
        if (loop.IsNumber())
            mLoop = loop.GetNumber() == 1 ? 1 : 0;
    }
    // List2 wins when both lists are present. Replacing the keys does not reset mDistance, so the
    // travel so far carries over to the new path.
    LuaObject list2 = table.GetField("List2");
    if (list2.IsTable()) {
        Clear();
        ForEachTable(list2, [this](LuaObject& entry) {
            float x = 0, y = 0;
            if (entry.GetFloats2(x, y))
                AddKey(x, y);
        });
        return;
    }
    LuaObject list3 = table.GetField("List3");
    if (list3.IsTable()) {
        Clear();
        // The third number is the length of the segment leading to the key, not measured.
        ForEachTable(list3, [this](LuaObject& entry) {
            KeyFrame key;
            float length = 0;
            if (!entry.GetFloats3(key.x, key.y, length))
                return;
            // Lengths 0, 50 and 30 give distances 0, 50 and 80. A length greater than the drawn
            // segment makes the point cross it more slowly.
            key.distance = (mKeys.empty() ? Real(0) : mKeys.back().distance) + length;
            mKeys.push_back(key);
        });
    }
}

void Moveable::Load(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.DoFile(file, true);
    LuaObject object = script.GetGlobal(table);
    if (object.IsTable())
        LoadData(object);
}

bool Moveable::Update(Real dt, Vector2& out)
{
    if (mKeys.empty())
        return false;
    mDistance += mVelocity * dt;

    const size_t count = mKeys.size();
    // Ends as the last key at or before mDistance, so among keys of equal distance the latest
    // wins; it stays 0 when none has been reached.
    size_t b = 0;
    for (size_t i = 0; i < count; ++i) {
        if (mKeys.std::vector<KeyFrame>::operator[](i).distance <= mDistance)
            b = i;
    }
    const KeyFrame& last = mKeys.back();
    if (last.distance <= mDistance) {
        if (!mLoop) {
            mDistance = last.distance;
            return false;
        }
        // The frame that reaches the end still shows the last key; the overshoot is dropped.
        mDistance = 0;
        // With b on the last key, e equals b below, t becomes 0 and the point is exactly that key.
        b = count - 1;
    }
    size_t e = b + 1 < count ? b + 1 : b;
    const KeyFrame& kb = mKeys.std::vector<KeyFrame>::operator[](b);
    const KeyFrame& ke = mKeys.std::vector<KeyFrame>::operator[](e);
    // With keys at 0, 5 and 11 and mDistance 8, the segment is 6 and t is 0.5, halfway from (3,4)
    // to (3,10): (3,7).
    Real segment = ke.distance - kb.distance;
    if (segment == 0)
        segment = 1;
    // Before the first key's distance t is negative: the first segment runs backwards.
    Real t = (b == e) ? Real(0) : (mDistance - kb.distance) / segment;
    out.x = kb.x + (ke.x - kb.x) * t;
    out.y = kb.y + (ke.y - kb.y) * t;
    return true;
}

void Moveable::Copy(const Moveable& source, Moveable& destination)
{
    // Assigning a vector from its own iterators is undefined, so copying onto itself stops here.
    if (&source == &destination)
        return;
    destination.mKeys.assign(source.mKeys.begin(), source.mKeys.end());
    destination.mDistance = source.mDistance;
    destination.mVelocity = source.mVelocity;
    destination.mLoop = source.mLoop;
}

Vector2 Moveable::GetValue(std::uint16_t index)
{
    RV_ASSERT(index <= mKeys.size(), "index>size (Moveable::GetValue)");
    const KeyFrame& key = mKeys[index];
    return Vector2(key.x, key.y);
}

Real Moveable::GetKey(std::uint16_t index)
{
    RV_ASSERT(index <= mKeys.size(), "index>size (Moveable::GetKey)");
    return mKeys[index].distance;
}

} // namespace Ravelin
