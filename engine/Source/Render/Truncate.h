#pragma once
#include <climits>
#include <cmath>

namespace Ravelin {

// Truncation toward zero of a value that may come from data: clamped to the int range
// first, NaN giving 0, so no out-of-range conversion ever happens.
inline int TruncToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483520.0f)   // the largest float below 2^31
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace Ravelin
