// The garden's effects: the bed's rustle, the gardener's cheerful "all right", hiring and
// dismissing a gardener, the well's splash and the pour of an ordered pail. Mono, 44100 Hz.
#include "ShapedRender.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace soundtools {
namespace {

constexpr double kPi = kShapedPi;
constexpr int kRate = kShapedRate;

double Tone(double t, double start, double hz, double decay)
{
    if (t < start)
        return 0;
    const double u = t - start;
    return (std::sin(2 * kPi * hz * u) + 0.3 * std::sin(4 * kPi * hz * u)) * std::exp(-u * decay) * std::min(1.0, u / 0.004);
}

} // namespace

Pcm MakeGarden()
{
    // Leaves rustling: noise through a soft low-pass, in three quick swells.
    double low = 0;
    return Render(0.4, 61, [&low](double t, Noise& n) {
        low += 0.18 * (n.Next() - low);
        const double swell = std::pow(std::sin(kPi * std::fmod(t * 7.5, 1.0)), 2) * std::exp(-t * 4);
        return low * swell + 0.25 * Tone(t, 0, 520, 30);
    });
}

Pcm MakeGardenerOk()
{
    // Two rising plucked notes: "all right!".
    return Render(0.45, 67, [](double t, Noise&) { return Tone(t, 0, 659.3, 9) + Tone(t, 0.12, 880.0, 7); });
}

Pcm MakeWaterWell()
{
    // A plop into deep water: a falling tone with a splash of noise, then a creak of the winch.
    double band = 0, low = 0;
    return Render(0.55, 79, [&band, &low](double t, Noise& n) {
        const double plop = std::sin(2 * kPi * (300 + 500 * std::exp(-t * 25)) * t) * std::exp(-t * 14);
        const double f = 2 * std::sin(kPi * 1800.0 / kRate);
        low += f * band;
        band += f * (n.Next() - low - 0.4 * band);
        const double splash = band * std::exp(-t * 18);
        const double creak = t > 0.3 ? 0.3 * std::sin(2 * kPi * 140 * t) * std::sin(2 * kPi * 23 * t) * std::exp(-(t - 0.3) * 9) : 0;
        return plop + 0.6 * splash + creak;
    });
}

Pcm MakeWaterWellTask()
{
    // Water poured into a pail: bubbling noise with quick rising blips.
    double low = 0;
    return Render(0.6, 83, [&low](double t, Noise& n) {
        low += 0.3 * (n.Next() - low);
        double blips = 0;
        for (int k = 0; k < 6; ++k) {
            const double start = 0.05 + k * 0.08;
            if (t >= start)
                blips += std::sin(2 * kPi * (600 + 90 * k + 2500 * (t - start)) * (t - start)) * std::exp(-(t - start) * 45);
        }
        return 0.5 * low * std::sin(kPi * std::min(1.0, t / 0.6)) + 0.7 * blips;
    });
}

} // namespace soundtools
