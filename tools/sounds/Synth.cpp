#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundtools {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

// Our own generator, so the output never depends on a C library's rand.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : mState(seed * 2654435761u + 1u) {}
    uint32_t Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }
    // -1..1
    double Noise() { return (Next() & 0xffff) / 32767.5 - 1.0; }
    int Below(int n) { return int(Next() % uint32_t(n)); }

private:
    uint32_t mState;
};

double MidiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

enum class Voice { Pluck, Bass, Pad, Hat, Kick };

// A stereo canvas whose ends meet: writes past the end wrap to the start.
struct Canvas {
    explicit Canvas(size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
    std::vector<double> left, right;

    void Add(size_t frame, double value, double pan)
    {
        const size_t i = frame % left.size();
        left[i] += value * (pan <= 0 ? 1.0 : 1.0 - pan);
        right[i] += value * (pan >= 0 ? 1.0 : 1.0 + pan);
    }
};

// One note; every voice ends on an exact zero after its release.
void AddNote(Canvas& canvas, size_t start, double seconds, double midi, double velocity, Voice voice, double pan, Lcg& rng)
{
    const double hz = MidiToHz(midi);
    double release = 0.12;
    if (voice == Voice::Pad)
        release = 0.4;
    if (voice == Voice::Hat)
        seconds = 0.05, release = 0.02;
    if (voice == Voice::Kick)
        seconds = 0.25, release = 0.05;
    const size_t total = size_t((seconds + release) * kRate);
    double phase = 0.0;
    double previous = 0.0;
    for (size_t n = 0; n < total; ++n) {
        const double t = double(n) / kRate;
        double env = 1.0;
        if (t > seconds)
            env = std::max(0.0, 1.0 - (t - seconds) / release);
        double v = 0.0;
        switch (voice) {
        case Voice::Pluck:
            env *= std::min(1.0, t / 0.004) * std::exp(-t * 3.5);
            v = std::sin(2 * kPi * hz * t) + 0.35 * std::sin(4 * kPi * hz * t) + 0.12 * std::sin(6 * kPi * hz * t);
            break;
        case Voice::Bass:
            env *= std::min(1.0, t / 0.006) * std::exp(-t * 1.8);
            for (int h = 1; h <= 5; ++h)
                v += std::sin(2 * kPi * hz * h * t) / (h * h);
            break;
        case Voice::Pad:
            env *= std::min(1.0, t / 0.25);
            v = 0.5 * std::sin(2 * kPi * hz * t) + 0.5 * std::sin(2 * kPi * hz * 1.004 * t)
                + 0.2 * std::sin(4 * kPi * hz * 0.998 * t);
            break;
        case Voice::Hat: {
            const double x = rng.Noise();
            v = (x - previous) * 0.5 * std::exp(-t * 70.0);
            previous = x;
            break;
        }
        case Voice::Kick:
            phase += 2 * kPi * (45.0 + 90.0 * std::exp(-t * 28.0)) / kRate;
            v = std::sin(phase) * std::exp(-t * 9.0);
            break;
        }
        canvas.Add(start + n, v * env * velocity, pan);
    }
}

Pcm ToPcm(const std::vector<double>& left, const std::vector<double>* right, double peakLevel)
{
    double peak = 1e-9;
    for (double v : left)
        peak = std::max(peak, std::fabs(v));
    if (right)
        for (double v : *right)
            peak = std::max(peak, std::fabs(v));
    const double scale = peakLevel * 32767.0 / peak;
    Pcm pcm;
    pcm.channels = right ? 2 : 1;
    pcm.rate = kRate;
    pcm.samples.reserve(left.size() * size_t(pcm.channels));
    for (size_t i = 0; i < left.size(); ++i) {
        pcm.samples.push_back(int16_t(std::lround(left[i] * scale)));
        if (right)
            pcm.samples.push_back(int16_t(std::lround((*right)[i] * scale)));
    }
    return pcm;
}

struct Song {
    double bpm;
    int beatsPerBar;
    int root;                  // midi note of the key
    bool minor;
    std::vector<int> chords;   // scale degree per bar, 0-based
    uint32_t seed;
    double density;            // chance of a melody note on each eighth
    bool drums;
};

int ScaleNote(const Song& song, int degree)
{
    static const int major[7] = { 0, 2, 4, 5, 7, 9, 11 };
    static const int minor[7] = { 0, 2, 3, 5, 7, 8, 10 };
    const int* scale = song.minor ? minor : major;
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int step = degree - octave * 7;
    return song.root + octave * 12 + scale[step];
}

Pcm RenderSong(const Song& song)
{
    // Beat lengths are whole frames for every tempo used here, so the bars tile exactly.
    const size_t beat = size_t(std::lround(60.0 / song.bpm * kRate));
    const size_t bar = beat * size_t(song.beatsPerBar);
    const size_t frames = bar * song.chords.size();
    const double beatSeconds = double(beat) / kRate;
    Canvas canvas(frames);
    Lcg rng(song.seed);

    int lastDegree = 7;
    for (size_t b = 0; b < song.chords.size(); ++b) {
        const int chord = song.chords[b];
        const size_t barStart = b * bar;
        // Pad: the triad held for the bar.
        for (int k = 0; k < 3; ++k)
            AddNote(canvas, barStart, beatSeconds * song.beatsPerBar - 0.3, ScaleNote(song, chord + 2 * k) + 0.0,
                0.10, Voice::Pad, k == 0 ? -0.3 : (k == 1 ? 0.0 : 0.3), rng);
        // Bass on the strong beats.
        for (int beatIndex = 0; beatIndex < song.beatsPerBar; beatIndex += (song.beatsPerBar == 3 ? 3 : 2)) {
            AddNote(canvas, barStart + size_t(beatIndex) * beat, beatSeconds * 1.5, ScaleNote(song, chord) - 24, 0.45,
                Voice::Bass, 0.0, rng);
        }
        if (song.beatsPerBar == 3) {
            AddNote(canvas, barStart + beat, beatSeconds * 0.8, ScaleNote(song, chord + 4) - 12, 0.18, Voice::Pluck, -0.2, rng);
            AddNote(canvas, barStart + 2 * beat, beatSeconds * 0.8, ScaleNote(song, chord + 2) - 12, 0.18, Voice::Pluck, -0.2, rng);
        }
        if (song.drums) {
            for (int beatIndex = 0; beatIndex < song.beatsPerBar; ++beatIndex) {
                if (beatIndex % 2 == 0)
                    AddNote(canvas, barStart + size_t(beatIndex) * beat, 0, 60, 0.5, Voice::Kick, 0.0, rng);
                AddNote(canvas, barStart + size_t(beatIndex) * beat + beat / 2, 0, 60, 0.25, Voice::Hat, 0.25, rng);
            }
        }
        // Melody on eighths: chord tones with passing steps, moving mostly by small intervals.
        for (int eighth = 0; eighth < song.beatsPerBar * 2; ++eighth) {
            const bool strong = eighth % 2 == 0;
            if (!strong && (rng.Below(1000) >= int(song.density * 1000)))
                continue;
            int degree;
            if (strong) {
                const int tones[3] = { chord, chord + 2, chord + 4 };
                int best = tones[0] + 7;
                for (int t : tones)
                    for (int o = 0; o <= 14; o += 7)
                        if (std::abs(t + o - lastDegree) < std::abs(best - lastDegree))
                            best = t + o;
                degree = best + (rng.Below(4) == 0 ? 2 : 0);
            } else {
                degree = lastDegree + (rng.Below(2) == 0 ? 1 : -1);
            }
            degree = std::clamp(degree, 3, 13);
            lastDegree = degree;
            const double length = beatSeconds * (strong && rng.Below(3) == 0 ? 0.9 : 0.42);
            AddNote(canvas, barStart + size_t(eighth) * beat / 2, length, ScaleNote(song, degree), 0.32, Voice::Pluck,
                0.15, rng);
        }
    }
    return ToPcm(canvas.left, &canvas.right, 0.7);
}

} // namespace

Pcm MakeClick()
{
    // A sharp tick with a short wooden ring after it, long enough that quick clicks overlap.
    Lcg rng(7);
    const size_t frames = size_t(0.3 * kRate);
    std::vector<double> out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        const double fadeOut = std::min(1.0, double(frames - 1 - n) / (0.02 * kRate));
        const double tick = std::sin(2 * kPi * 1900.0 * t) * std::exp(-t * 140.0) + 0.35 * rng.Noise() * std::exp(-t * 400.0);
        const double ring = 0.25 * (std::sin(2 * kPi * 1180.0 * t) + 0.5 * std::sin(2 * kPi * 2950.0 * t)) * std::exp(-t * 16.0);
        out[n] = (tick + ring) * std::min(1.0, t / 0.0005) * fadeOut;
    }
    return ToPcm(out, nullptr, 0.8);
}

// The rope's effects: a knock on the price board, a creak of a bought rope, and the hammering
// of a purchase.
Pcm MakeBoard()
{
    Lcg rng(43);
    Canvas canvas(size_t(0.3 * kRate));
    AddNote(canvas, 0, 0.12, 55, 0.9, Voice::Kick, 0.0, rng);
    AddNote(canvas, size_t(0.09 * kRate), 0.12, 62, 0.6, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeRope()
{
    Lcg rng(47);
    Canvas canvas(size_t(0.4 * kRate));
    AddNote(canvas, 0, 0.3, 50, 0.5, Voice::Pad, 0.0, rng);
    AddNote(canvas, size_t(0.05 * kRate), 0.2, 57, 0.3, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeConstruction()
{
    Lcg rng(53);
    Canvas canvas(size_t(0.7 * kRate));
    for (int i = 0; i < 3; ++i) {
        AddNote(canvas, size_t(i) * size_t(0.18 * kRate), 0.1, 48, 1.0, Voice::Kick, 0.0, rng);
        AddNote(canvas, size_t(i) * size_t(0.18 * kRate), 0.05, 90, 0.4, Voice::Hat, 0.0, rng);
    }
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeUpgrade()
{
    Lcg rng(11);
    Canvas canvas(size_t(0.75 * kRate));
    const int notes[5] = { 72, 76, 79, 84, 88 };
    for (int i = 0; i < 5; ++i)
        AddNote(canvas, size_t(i) * size_t(0.075 * kRate), i == 4 ? 0.3 : 0.16, notes[i], 1.0, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

// A reward card lands: a bright chime of three plucked notes over one held low note.
Pcm MakeAddReward()
{
    Lcg rng(41);
    Canvas canvas(size_t(0.9 * kRate));
    AddNote(canvas, 0, 0.6, 60, 0.5, Voice::Pluck, 0.0, rng);
    const int notes[3] = { 79, 84, 91 };
    for (int i = 0; i < 3; ++i)
        AddNote(canvas, size_t(i) * size_t(0.06 * kRate), 0.3, notes[i], 0.9, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

// The reward's description opens: a soft falling pair of notes.
Pcm MakeShowRewardWindow()
{
    Lcg rng(43);
    Canvas canvas(size_t(0.6 * kRate));
    AddNote(canvas, 0, 0.2, 81, 0.7, Voice::Pluck, 0.0, rng);
    AddNote(canvas, size_t(0.12 * kRate), 0.35, 76, 0.7, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.7);
}

Pcm MakeStorehouse()
{
    // Two dull knocks on a wooden door: a low body tone under a short burst of noise.
    Lcg rng(23);
    const size_t frames = size_t(0.45 * kRate);
    std::vector<double> out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        double v = 0;
        for (double start : { 0.0, 0.16 }) {
            const double u = t - start;
            if (u < 0)
                continue;
            const double body = std::sin(2 * kPi * 190.0 * u) * std::exp(-u * 30.0)
                + 0.5 * std::sin(2 * kPi * 410.0 * u) * std::exp(-u * 45.0);
            v += (body + 0.4 * rng.Noise() * std::exp(-u * 220.0)) * std::min(1.0, u / 0.001);
        }
        const double fadeOut = std::min(1.0, double(frames - 1 - n) / (0.02 * kRate));
        out[n] = 0.7 * v * fadeOut;
    }
    return ToPcm(out, nullptr, 0.8);
}

Pcm MakeStealing()
{
    // A swish: noise through a resonance that sweeps upwards, swelling and dying away.
    Lcg rng(31);
    const size_t frames = size_t(0.35 * kRate);
    std::vector<double> out(frames);
    double low = 0, band = 0;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        const double f = 2 * std::sin(kPi * (500.0 + 5000.0 * t / 0.35) / kRate);
        const double input = rng.Noise();
        low += f * band;
        const double high = input - low - 0.3 * band;
        band += f * high;
        const double envelope = std::sin(kPi * t / 0.35);
        out[n] = 0.9 * band * envelope * envelope;
    }
    return ToPcm(out, nullptr, 0.8);
}

Pcm MakeSale()
{
    // Two bright bell notes a fifth apart, the second ringing longer: coins changing hands.
    const size_t frames = size_t(0.5 * kRate);
    std::vector<double> out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        double v = std::sin(2 * kPi * 1318.5 * t) * std::exp(-t * 14);
        if (t >= 0.09) {
            const double u = t - 0.09;
            v += std::sin(2 * kPi * 1975.5 * u) * std::exp(-u * 8) + 0.3 * std::sin(2 * kPi * 3951.0 * u) * std::exp(-u * 16);
        }
        out[n] = 0.45 * v;
    }
    return ToPcm(out, nullptr, 0.8);
}

// ---- The production buildings' sounds.

Pcm MakeBuilding()
{
    // A hollow knock on a wooden wall and a short creak of its door.
    Lcg rng(61);
    Canvas canvas(size_t(0.35 * kRate));
    AddNote(canvas, 0, 0.1, 52, 0.8, Voice::Kick, 0.0, rng);
    AddNote(canvas, size_t(0.06 * kRate), 0.15, 64, 0.35, Voice::Pad, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

// A voice-like "yes": two quick vowel tones rising, buzzier for the boy, airier for the fairy.
Pcm VoiceOk(double base, double brightness)
{
    const size_t frames = size_t(0.32 * kRate);
    std::vector<double> out(frames);
    double phase = 0;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        const double hz = base * (t < 0.12 ? 1.0 : 1.26) * (1.0 + 0.02 * std::sin(2 * kPi * 6 * t));
        phase += 2 * kPi * hz / kRate;
        double v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(h * phase) * std::pow(brightness, h - 1) / h;
        const double gap = (t > 0.11 && t < 0.14) ? 0.3 : 1.0;
        const double env = std::min(1.0, t / 0.01) * std::min(1.0, double(frames - 1 - n) / (0.05 * kRate));
        out[n] = v * env * gap;
    }
    return ToPcm(out, nullptr, 0.7);
}

Pcm MakeBoyOk() { return VoiceOk(330.0, 0.8); }

Pcm MakeFairyOk() { return VoiceOk(660.0, 0.45); }

// A voice-like "no": two falling vowel tones, buzzier and higher for the boy.
Pcm VoiceNo(double base, double brightness)
{
    const size_t frames = size_t(0.4 * kRate);
    std::vector<double> out(frames);
    double phase = 0;
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / kRate;
        const double hz = base * (t < 0.16 ? 1.0 : 0.8 - 0.25 * (t - 0.16)) * (1.0 + 0.015 * std::sin(2 * kPi * 5 * t));
        phase += 2 * kPi * hz / kRate;
        double v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(h * phase) * std::pow(brightness, h - 1) / h;
        const double gap = (t > 0.15 && t < 0.19) ? 0.25 : 1.0;
        const double env = std::min(1.0, t / 0.012) * std::min(1.0, double(frames - 1 - n) / (0.08 * kRate));
        out[n] = v * env * gap;
    }
    return ToPcm(out, nullptr, 0.7);
}

Pcm MakeBoyNo() { return VoiceNo(300.0, 0.8); }

Pcm MakeGardenerNo() { return VoiceNo(190.0, 0.7); }

Pcm MakePersMagic()
{
    // A quick glitter of high chimes climbing over a soft swell: somebody appears out of nowhere.
    Lcg rng(73);
    Canvas canvas(size_t(0.9 * kRate));
    const int notes[7] = { 84, 88, 91, 96, 91, 96, 100 };
    for (int i = 0; i < 7; ++i)
        AddNote(canvas, size_t(i) * size_t(0.05 * kRate), 0.3, notes[i], 0.5, Voice::Pluck, 0.0, rng);
    AddNote(canvas, 0, 0.6, 72, 0.3, Voice::Pad, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeAddingGoods()
{
    // A sack set down on boards and a little tick of the tally.
    Lcg rng(79);
    Canvas canvas(size_t(0.35 * kRate));
    AddNote(canvas, 0, 0.12, 45, 0.8, Voice::Kick, 0.0, rng);
    AddNote(canvas, size_t(0.14 * kRate), 0.08, 93, 0.35, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeBuyCharacter()
{
    // A bright rising arpeggio: somebody new has come to work.
    Lcg rng(67);
    Canvas canvas(size_t(0.6 * kRate));
    const int notes[4] = { 67, 71, 74, 79 };
    for (int i = 0; i < 4; ++i)
        AddNote(canvas, size_t(i) * size_t(0.07 * kRate), i == 3 ? 0.25 : 0.12, notes[i], 0.9, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeSaleCharacter()
{
    // The same notes falling, with a coin's ring at the end: the worker leaves, money comes back.
    Lcg rng(71);
    Canvas canvas(size_t(0.7 * kRate));
    const int notes[4] = { 79, 74, 71, 67 };
    for (int i = 0; i < 4; ++i)
        AddNote(canvas, size_t(i) * size_t(0.07 * kRate), 0.12, notes[i], 0.8, Voice::Pluck, 0.0, rng);
    AddNote(canvas, size_t(0.32 * kRate), 0.2, 96, 0.5, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeBuildingFinishWork()
{
    // A little bell chord: the product is ready.
    Lcg rng(73);
    Canvas canvas(size_t(0.9 * kRate));
    AddNote(canvas, 0, 0.5, 84, 0.8, Voice::Pluck, 0.0, rng);
    AddNote(canvas, size_t(0.05 * kRate), 0.5, 88, 0.6, Voice::Pluck, 0.0, rng);
    AddNote(canvas, size_t(0.1 * kRate), 0.6, 91, 0.6, Voice::Pluck, 0.0, rng);
    return ToPcm(canvas.left, nullptr, 0.8);
}

Pcm MakeMusic(int index)
{
    static const Song songs[4] = {
        // The menu: 120 bpm, 8 bars of 4 = 16 s, C major.
        { 120, 4, 60, false, { 0, 5, 3, 4, 0, 5, 1, 4 }, 3, 0.45, false },
        // Track 1: 100 bpm, 12 bars = 28.8 s, G major, with drums.
        { 100, 4, 67, false, { 0, 3, 4, 0, 5, 3, 1, 4, 0, 3, 4, 0 }, 17, 0.55, true },
        // Track 2: 140 bpm, 16 bars = 27.4 s, A minor, with drums.
        { 140, 4, 57, true, { 0, 5, 2, 6, 0, 5, 3, 4, 0, 5, 2, 6, 3, 4, 0, 4 }, 29, 0.7, true },
        // Track 3: 90 bpm waltz, 13 bars of 3 = 26 s, F major.
        { 90, 3, 65, false, { 0, 0, 3, 4, 5, 1, 4, 0, 3, 3, 1, 4, 4 }, 41, 0.35, false },
    };
    return RenderSong(songs[std::clamp(index, 0, 3)]);
}

Pcm MakeTestSignal(size_t frames, int channels, int rate, uint32_t seed)
{
    Lcg rng(seed);
    Pcm pcm;
    pcm.channels = channels;
    pcm.rate = rate;
    pcm.samples.reserve(frames * size_t(channels));
    for (size_t n = 0; n < frames; ++n) {
        const double t = double(n) / rate;
        for (int c = 0; c < channels; ++c) {
            const double v = 0.3 * std::sin(2 * kPi * (440.0 + 110.0 * c) * t) + 0.2 * std::sin(2 * kPi * 1234.0 * t)
                + 0.05 * rng.Noise();
            pcm.samples.push_back(int16_t(std::lround(v * 32767.0)));
        }
    }
    return pcm;
}

} // namespace soundtools
