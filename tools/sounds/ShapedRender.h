#pragma once
// Rendering a shaped effect from a function of time: deterministic noise of our own, a short
// fade at both ends and the result scaled to the level. Shared by the effect files.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundtools {

constexpr double kShapedPi = 3.14159265358979323846;
constexpr int kShapedRate = 44100;

struct Noise {
    uint32_t state;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return ((state >> 8) & 0xffff) / 32767.5 - 1.0;
    }
};

// Renders seconds of f(t, noise) with a short fade at both ends and scales it to the level.
inline Pcm Render(double seconds, uint32_t seed, const std::function<double(double, Noise&)>& f)
{
    const size_t frames = size_t(seconds * kShapedRate);
    std::vector<double> out(frames);
    Noise noise { seed * 2654435761u + 1u };
    double peak = 1e-9;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kShapedRate;
        const double fade = std::min({ 1.0, t / 0.002, double(frames - 1 - n) / (0.01 * kShapedRate) });
        out[n] = f(t, noise) * fade;
        peak = std::max(peak, std::fabs(out[n]));
    }
    Pcm pcm;
    pcm.samples.reserve(frames);
    for (double v : out)
        pcm.samples.push_back(int16_t(std::lround(v / peak * 0.8 * 32767.0)));
    return pcm;
}

} // namespace soundtools
