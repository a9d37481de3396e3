// The thieves' and the fairy's effects: the cage's clank, a thief running in, the bush's
// rustle, the catch, the coins of a bag and the fairy's refusal. Mono, 44100 Hz.
#include "ShapedRender.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace soundtools {
namespace {

constexpr double kPi = kShapedPi;

double Ping(double t, double start, double hz, double decay)
{
    if (t < start)
        return 0;
    const double u = t - start;
    return (std::sin(2 * kPi * hz * u) + 0.4 * std::sin(2 * kPi * hz * 2.76 * u)) * std::exp(-u * decay)
        * std::min(1.0, u / 0.002);
}

} // namespace

Pcm MakeCage()
{
    // Iron bars struck: two inharmonic rings and a click of noise.
    return Render(0.35, 101, [](double t, Noise& n) {
        return Ping(t, 0, 410, 14) + 0.6 * Ping(t, 0, 1130, 20) + 0.5 * n.Next() * std::exp(-t * 120);
    });
}

Pcm MakeStartThief()
{
    // Quick tiptoe steps: four muffled taps.
    double low = 0;
    return Render(0.5, 103, [&low](double t, Noise& n) {
        low += 0.25 * (n.Next() - low);
        double taps = 0;
        for (int k = 0; k < 4; ++k) {
            const double start = k * 0.11;
            if (t >= start)
                taps += std::exp(-(t - start) * 60);
        }
        return low * taps;
    });
}

Pcm MakeRustleThief()
{
    // Leaves shaken hard: noise in quick swells.
    double low = 0;
    return Render(0.5, 107, [&low](double t, Noise& n) {
        low += 0.3 * (n.Next() - low);
        return low * std::pow(std::sin(kPi * std::fmod(t * 12, 1.0)), 2) * std::exp(-t * 2);
    });
}

Pcm MakeCatchThief()
{
    // The cage slams and a puff: a low thud, a clank and a falling whistle.
    return Render(0.6, 109, [](double t, Noise& n) {
        const double thud = std::sin(2 * kPi * 90 * t) * std::exp(-t * 12);
        const double whistle = t > 0.1 ? 0.4 * std::sin(2 * kPi * (1400 - 900 * (t - 0.1)) * (t - 0.1)) * std::exp(-(t - 0.1) * 6) : 0;
        return thud + 0.7 * Ping(t, 0.02, 520, 12) + whistle + 0.3 * n.Next() * std::exp(-t * 40);
    });
}

Pcm MakeMoney()
{
    // Coins: three bright chimes.
    return Render(0.45, 113, [](double t, Noise&) {
        return Ping(t, 0, 2093, 16) + Ping(t, 0.07, 2637, 16) + Ping(t, 0.14, 3136, 14);
    });
}

Pcm MakeFairyNo()
{
    // A little falling "uh-uh".
    return Render(0.45, 127, [](double t, Noise&) {
        const double first = t < 0.18 ? std::sin(2 * kPi * 880 * t) * std::sin(kPi * t / 0.18) : 0;
        const double u = t - 0.22;
        const double second = u > 0 && u < 0.2 ? std::sin(2 * kPi * 660 * u) * std::sin(kPi * u / 0.2) : 0;
        return first + second;
    });
}

} // namespace soundtools
