// The mixer's cost: 16 voices (12 effects, 4 music rings) mixed in callback-sized blocks.
// Reported as CPU time per second of audio, and against the same voices all at 44100 Hz,
// where no voice needs resampling.
#include "platform/Audio.h"
#include "platform/NullAudio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kBlock = 1024;   // frames per SDL callback

// `device` is declared before `buffers`, so the buffers are destroyed while their device still
// exists.
struct Voices {
    std::unique_ptr<platform::NullAudioDevice> device = platform::NullAudioDevice::Create();
    std::vector<std::unique_ptr<platform::AudioBuffer>> buffers;
};

std::unique_ptr<platform::AudioBuffer> Make(platform::NullAudioDevice& dev, uint16_t channels, uint32_t frames,
    platform::BufferKind kind)
{
    platform::PcmFormat f;
    f.channels = channels;
    auto b = dev.CreateBuffer(f, frames * f.BlockAlign(), kind);
    std::vector<int16_t> s(size_t(frames) * channels);
    // The peak of 8000 fits easily in 16 bits. In stereo the index runs over interleaved samples,
    // so left and right get neighbouring points of the same wave.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(8000.0 * std::sin(double(i) * 0.031));
    b->Write(0, s.data(), uint32_t(s.size() * 2));
    return b;
}

Voices MakeVoices(bool resampled)
{
    Voices v;
    const uint32_t rates[] = { 22050, 32000, 44100, 48000, 11025, 30000 };
    for (int i = 0; i < 12; ++i) {
        // Voices 0, 3, 6 and 9 are stereo and the other eight mono. Lengths run from 20000 to
        // 31000 frames, so no two effects are equally long.
        auto b = Make(*v.device, uint16_t(i % 3 == 0 ? 2 : 1), 20000 + 1000 * uint32_t(i), platform::BufferKind::Static);
        // The added i * 7 keeps even the 44100 entries off the mix rate: voice 2 gets 44114 and
        // voice 8 gets 44156, so all twelve effects need resampling.
        if (resampled)
            b->SetFrequency(rates[i % 6] + uint32_t(i) * 7);
        b->SetPan(-6000 + 1000 * i);
        b->SetVolume(-300 * (i % 4));
        b->Play(true);
        v.buffers.push_back(std::move(b));
    }
    for (int i = 0; i < 4; ++i) {
        // 131072 bytes at 4 bytes per 16-bit stereo frame make 32768 frames.
        auto b = Make(*v.device, 2, 131072 / 4, platform::BufferKind::Stream);
        b->Play(true);
        v.buffers.push_back(std::move(b));
    }
    return v;
}

double SecondsFor(Voices& v, int blocks)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < blocks; ++i)
        benchmark::DoNotOptimize(v.device->Mix(kBlock));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Mix16Voices(benchmark::State& state)
{
    const bool resampled = state.range(0) != 0;
    Voices v = MakeVoices(resampled);
    int64_t blocks = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.device->Mix(kBlock));
        ++blocks;
    }
    // Blocks become seconds of sound: at 44100 Hz, 100 blocks are 102400 frames, about 2.3 s. The
    // inverted rate then gives time spent divided by this.
    const double audioSeconds = double(blocks) * kBlock / platform::kMixRate;
    // Time per second of sound: well below 1 keeps up with the card.
    state.counters["cpu_per_audio_s"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Runs after the timed loop, so it does not affect the main figure. The second set differs
    // only in skipping SetFrequency; a result of 1.5 means resampling makes the mix take half as
    // long again.
    if (resampled) {
        Voices plain = MakeVoices(false);
        const int n = 2000;
        const double mixed = SecondsFor(v, n);
        const double unity = SecondsFor(plain, n);
        state.counters["vs_44100Hz"] = mixed / unity;
    }
}
BENCHMARK(BM_Mix16Voices)->Arg(1)->Arg(0)->ArgName("resampled");

} // namespace
