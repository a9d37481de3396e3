// Writes the window images and sounds into the folder given as the only argument:
// window_frame.png (a 64 x 64 nine-slice sheet with 16 x 16 corners),
// window_buttons.png (four 128 x 40 looks: normal, over, pressed, disabled),
// game_window_frame.png (the game windows' 64 x 64 nine-slice sheet, 16 x 16 corners),
// show_window.ogg (a short rising swish) and hide_window.ogg (a shorter falling one), and the
// pictures of the options and level tasks windows (OptionsTasksArt.h), of the player windows
// and of the reward pop-ups (PlayerWindowsArt.h), and of the achievements and about windows
// (AchievementAboutArt.h).
#include "AchievementAboutArt.h"
#include "OggEncoder.h"
#include "OptionsTasksArt.h"
#include "PlayerWindowsArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "WindowArt.h"

namespace {

using windowart::Painter;
using windowart::Picture;
using windowart::Rgb;

// The demonstration panel's frame: a warm wooden rim round a parchment centre, a rivet in each
// corner.
Picture MakeFrame()
{
    return windowart::FrameSheet(64, 16, 16, windowart::kWood, windowart::kParchment, windowart::kWoodLight,
        Rgb(200, 160, 70), 3);
}

// The game windows' frame: a painted green rim with a gold line inside and leaf-green studs round
// a pale straw centre, so game windows read apart from the demonstration panel.
Picture MakeGameFrame()
{
    return windowart::FrameSheet(64, 16, 16, Rgb(64, 92, 58), Rgb(244, 234, 204), Rgb(214, 176, 84),
        Rgb(132, 178, 92), 5);
}

// The window buttons: four 128 x 40 looks (normal, over, pressed, disabled), painted green boards
// a little inside their cells (so they keep a gap from a frame beside them), dark enough for white
// captions.
Picture MakeButtons()
{
    Picture pic(128, 160);
    Painter p(pic);
    const draw::Colour faces[4] = { Rgb(40, 82, 30), Rgb(50, 96, 36), Rgb(34, 68, 24), Rgb(34, 34, 32) };
    for (int i = 0; i < 4; ++i)
        windowart::Plate(p, 2, i * 40 + 2, 124, 36, 8, faces[i], i == 1 ? Rgb(240, 250, 210) : draw::Rim(faces[i]), i != 2);
    return pic;
}

// Our own generator, so the output never depends on a C library's rand.
struct Lcg {
    std::uint32_t state;
    double Noise()
    {
        state = state * 1664525u + 1013904223u;
        return double((state >> 8) & 0xffff) / 32767.5 - 1.0;
    }
};

// Noise through a one-pole low-pass whose corner sweeps from `fromHz` to `toHz`, under a short
// attack and a smooth decay to an exact zero; a faint tone follows the sweep.
std::vector<std::int16_t> MakeSwish(double seconds, double fromHz, double toHz, std::uint32_t seed)
{
    constexpr int kRate = 44100;
    constexpr double kPi = 3.14159265358979323846;
    const int frames = int(seconds * kRate);
    std::vector<std::int16_t> pcm(std::size_t(frames), 0);
    Lcg rng { seed };
    double low = 0, phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / double(frames);
        const double corner = fromHz * std::pow(toHz / fromHz, t);
        const double k = 1.0 - std::exp(-2.0 * kPi * corner / kRate);
        low += k * (rng.Noise() - low);
        phase += 2.0 * kPi * corner * 0.5 / kRate;
        const double attack = std::min(1.0, t / 0.08);
        const double decay = std::sin(kPi * 0.5 * (1.0 - t));
        const double value = (low * 1.6 + 0.12 * std::sin(phase)) * attack * decay * decay;
        pcm[std::size_t(i)] = std::int16_t(std::lround(std::max(-1.0, std::min(1.0, value)) * 20000.0));
    }
    pcm.back() = 0;
    return pcm;
}

bool WriteOgg(const std::string& path, const std::vector<std::int16_t>& pcm)
{
    const std::vector<std::uint8_t> ogg = soundtools::EncodeOgg(pcm, 1, 44100, 0.5f);
    if (ogg.empty()) {
        std::fprintf(stderr, "make-windows-data: cannot encode %s\n", path.c_str());
        return false;
    }
    return draw::WriteFile(path, ogg.data(), ogg.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-windows-data OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    ok &= MakeFrame().WritePng(dir + "/window_frame.png");
    ok &= MakeButtons().WritePng(dir + "/window_buttons.png");
    ok &= MakeGameFrame().WritePng(dir + "/game_window_frame.png");
    ok &= WriteOgg(dir + "/show_window.ogg", MakeSwish(0.25, 400.0, 3200.0, 7));
    ok &= WriteOgg(dir + "/hide_window.ogg", MakeSwish(0.2, 3000.0, 350.0, 11));
    ok &= windowart::WriteOptionsArt(dir);
    ok &= windowart::WriteTaskLevelArt(dir);
    ok &= windowart::WritePlayerWindowsArt(dir);
    ok &= windowart::WriteRewardArt(dir);
    ok &= windowart::WriteAchievementArt(dir);
    ok &= windowart::WriteAboutArt(dir);
    return ok ? 0 : 1;
}
