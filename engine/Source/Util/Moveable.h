#pragma once
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

namespace Ravelin {

class LuaObject;

// Moves a point along a polyline of keys at a constant speed measured along the path.
class Moveable {
public:
    struct KeyFrame {
        Real x = 0;
        Real y = 0;
        Real distance = 0; // path length from the start to this key
    };

    SafeVector<KeyFrame> mKeys { "Moveable::mKeys" };
    Real mDistance = 0;   // distance travelled
    Real mVelocity = 100; // path units per second
    std::uint8_t mLoop = 0;

    // Appends a key, measuring its distance from the previous one.
    void AddKey(Real x, Real y);
    // Drops the keys; travel, velocity and loop stay.
    void Clear();
    // Re-measures every key after the first from the straight segments.
    void CalcDistances();

    void LoadData(LuaObject& table);
    void Load(const std::string& file, const std::string& table);

    // Advances and writes the point; false (out untouched) at a non-looping end or without keys.
    bool Update(Real dt, Vector2& out);

    // Copies keys exactly, with travel, velocity and loop.
    static void Copy(const Moveable& source, Moveable& destination);

    Vector2 GetValue(std::uint16_t index);
    Real GetKey(std::uint16_t index);
};

} // namespace Ravelin
