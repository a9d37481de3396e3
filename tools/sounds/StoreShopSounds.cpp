// The storehouse window's effects: goods put on a shelf or bought (a wooden knock with a short
// rising chime) and a mark taken back (the knock with a falling chime). Mono, 44100 Hz.
#include "ShapedRender.h"

#include <algorithm>
#include <cmath>

namespace soundtools {
namespace {

constexpr double kPi = kShapedPi;

double Knock(double t, Noise& n)
{
    return (0.7 * std::sin(2 * kPi * 180 * t) + 0.3 * n.Next()) * std::exp(-t * 70);
}

double Chime(double t, double start, double hz)
{
    if (t < start)
        return 0;
    const double u = t - start;
    return std::sin(2 * kPi * hz * u) * std::exp(-u * 16) * std::min(1.0, u / 0.003);
}

} // namespace

Pcm MakeProductPut()
{
    return Render(0.3, 131, [](double t, Noise& n) {
        return Knock(t, n) + 0.45 * Chime(t, 0.03, 880) + 0.35 * Chime(t, 0.09, 1320);
    });
}

Pcm MakeProductPick()
{
    return Render(0.3, 137, [](double t, Noise& n) {
        return Knock(t, n) + 0.45 * Chime(t, 0.03, 1320) + 0.35 * Chime(t, 0.09, 880);
    });
}

} // namespace soundtools
