// The buyers' voices: a click's questioning "hm?" and a refusal's grumble, in four voices (young
// and old, male and female: the pitch and the rhythm differ), the musician's short tune and the
// professor's bubbling call. Mono, 44100 Hz.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundtools {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

struct Noise {
    uint32_t state;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return ((state >> 8) & 0xffff) / 32767.5 - 1.0;
    }
};

// Pitch, brightness, syllable length and tremble of a voice.
struct Voice {
    double hz;
    double bright;
    double syllable;
    double wobble;
};

Voice VoiceOf(BuyerVoice voice)
{
    switch (voice) {
    case BuyerVoice::YoungMale: return { 210, 0.75, 0.09, 0.01 };
    case BuyerVoice::OldMale: return { 125, 0.7, 0.15, 0.05 };
    case BuyerVoice::YoungFemale: return { 390, 0.5, 0.08, 0.01 };
    case BuyerVoice::OldFemale: return { 290, 0.55, 0.14, 0.06 };
    }
    return { 200, 0.6, 0.1, 0.02 };
}

// Syllables of a voice: each (start, length, pitch ratio at its start, at its end).
struct Syllable {
    double start, length, from, to;
};

Pcm Speak(const Voice& v, const std::vector<Syllable>& syllables, double seconds, uint32_t seed)
{
    const size_t frames = size_t(seconds * kRate);
    std::vector<double> out(frames);
    Noise noise { seed };
    double phase = 0, peak = 1e-9;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        double env = 0, ratio = 1;
        for (const Syllable& s : syllables)
            if (t >= s.start && t < s.start + s.length) {
                const double u = (t - s.start) / s.length;
                env = std::sin(kPi * u);
                ratio = s.from + (s.to - s.from) * u;
            }
        const double hz = v.hz * ratio * (1.0 + v.wobble * std::sin(2 * kPi * 7 * t));
        phase += 2 * kPi * hz / kRate;
        double s = 0;
        for (int h = 1; h <= 7; ++h)
            s += std::sin(h * phase) * std::pow(v.bright, h - 1) / h;
        out[n] = (s + 0.05 * noise.Next()) * env;
        peak = std::max(peak, std::fabs(out[n]));
    }
    Pcm pcm;
    for (double x : out)
        pcm.samples.push_back(int16_t(std::lround(x / peak * 0.75 * 32767.0)));
    return pcm;
}

} // namespace

Pcm MakeBuyerClick(BuyerVoice voice)
{
    // "Hm-hm?": two short syllables, the second rising.
    const Voice v = VoiceOf(voice);
    const double s = v.syllable;
    return Speak(v, { { 0.01, s, 1.0, 1.0 }, { 0.02 + s * 1.3, s * 1.4, 1.0, 1.35 } }, 0.05 + s * 3, 141 + unsigned(voice));
}

Pcm MakeBuyerGrumble(BuyerVoice voice)
{
    // "Hmph, mm-mm": a falling grumble of three syllables, slower for the old voices.
    const Voice v = VoiceOf(voice);
    const double s = v.syllable * 1.5;
    return Speak(v,
        { { 0.01, s, 1.1, 0.8 }, { 0.03 + s * 1.2, s * 0.8, 0.9, 0.85 }, { 0.05 + s * 2.2, s * 1.3, 0.85, 0.65 } },
        0.1 + s * 3.6, 151 + unsigned(voice));
}

Pcm MakeMusicianExtra()
{
    // A little lute phrase: plucked notes up a scale and back to the tonic.
    const double notes[] = { 392.0, 440.0, 493.9, 587.3, 493.9, 392.0 };
    const double step = 0.16;
    const size_t frames = size_t((step * 6 + 0.5) * kRate);
    std::vector<double> out(frames);
    double peak = 1e-9;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        double s = 0;
        for (int k = 0; k < 6; ++k) {
            const double u = t - k * step;
            if (u < 0)
                continue;
            const double hz = notes[k];
            s += (std::sin(2 * kPi * hz * u) + 0.4 * std::sin(4 * kPi * hz * u) + 0.15 * std::sin(6 * kPi * hz * u))
                * std::exp(-u * 6) * std::min(1.0, u / 0.003);
        }
        out[n] = s;
        peak = std::max(peak, std::fabs(s));
    }
    Pcm pcm;
    for (size_t n = 0; n < frames; ++n) {
        const double fade = std::min(1.0, double(frames - 1 - n) / (0.02 * kRate));
        pcm.samples.push_back(int16_t(std::lround(out[n] / peak * fade * 0.75 * 32767.0)));
    }
    return pcm;
}

Pcm MakeProfessorExtra()
{
    // A bubbling call: a wavering "hoo-oo" over quick rising blips of a brew.
    const size_t frames = size_t(0.9 * kRate);
    std::vector<double> out(frames);
    Noise noise { 163 };
    double phase = 0, peak = 1e-9, low = 0;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        const double hz = 160 * (1.0 + 0.25 * std::sin(2 * kPi * 3 * t)) * (t < 0.45 ? 1.0 : 1.2);
        phase += 2 * kPi * hz / kRate;
        const double call = (std::sin(phase) + 0.3 * std::sin(2 * phase)) * std::sin(kPi * std::min(1.0, t / 0.9));
        const double u = std::fmod(t, 0.07);
        const double blip = std::sin(2 * kPi * (500 + 4000 * u) * u) * std::exp(-u * 60);
        low += 0.05 * (noise.Next() - low);
        out[n] = call + 0.5 * blip + 0.5 * low;
        peak = std::max(peak, std::fabs(out[n]));
    }
    Pcm pcm;
    for (size_t n = 0; n < frames; ++n) {
        const double fade = std::min({ 1.0, double(n) / (0.005 * kRate), double(frames - 1 - n) / (0.02 * kRate) });
        pcm.samples.push_back(int16_t(std::lround(out[n] / peak * fade * 0.75 * 32767.0)));
    }
    return pcm;
}

} // namespace soundtools
