// The level result window's effects: the fanfare of a won level, the chime of a revealed text,
// the tick of a counted star and the ring of the cup. Mono, 44100 Hz.
#include "ShapedRender.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace soundtools {
namespace {

constexpr double kPi = kShapedPi;

double Bell(double t, double start, double hz, double decay)
{
    if (t < start)
        return 0;
    const double u = t - start;
    return (std::sin(2 * kPi * hz * u) + 0.3 * std::sin(2 * kPi * hz * 2 * u) + 0.15 * std::sin(2 * kPi * hz * 3 * u))
        * std::exp(-u * decay) * std::min(1.0, u / 0.004);
}

} // namespace

Pcm MakeLevelComplete()
{
    // A rising major arpeggio that ends on a held chord.
    return Render(1.4, 201, [](double t, Noise&) {
        return Bell(t, 0, 523.25, 4) + Bell(t, 0.12, 659.25, 4) + Bell(t, 0.24, 783.99, 3.5)
            + Bell(t, 0.40, 1046.5, 2.5) + 0.6 * Bell(t, 0.40, 783.99, 2.5) + 0.5 * Bell(t, 0.40, 659.25, 2.5);
    });
}

Pcm MakeShowText()
{
    // A soft two-note chime.
    return Render(0.35, 203, [](double t, Noise&) { return Bell(t, 0, 1318.5, 12) + 0.7 * Bell(t, 0.06, 1760, 14); });
}

Pcm MakeAddScore()
{
    // A short bright tick with a breath of noise.
    return Render(0.09, 205, [](double t, Noise& n) {
        return Bell(t, 0, 2349.3, 45) + 0.2 * n.Next() * std::exp(-t * 200);
    });
}

Pcm MakeShowCup()
{
    // A struck metal cup: inharmonic partials that ring out, under a low swell.
    return Render(1.1, 207, [](double t, Noise&) {
        return Bell(t, 0, 880, 3.5) + 0.5 * Bell(t, 0, 1371, 5) + 0.35 * Bell(t, 0, 2211, 7)
            + 0.3 * std::sin(2 * kPi * 220 * t) * std::sin(kPi * std::min(1.0, t / 1.1));
    });
}

} // namespace soundtools
