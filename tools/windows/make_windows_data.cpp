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

#include "Canvas.h"

namespace {


using canvas::Image;
using canvas::Rgba;
using canvas::WriteFile;
using canvas::WritePng;




// A warm wooden rim with a parchment centre; corners carry a rivet.
Image MakeFrame()
{
    Image img(64, 64);
    const Rgba centre { 236, 222, 184, 255 }, rim { 122, 78, 40, 255 }, dark { 70, 42, 20, 255 },
        light { 196, 150, 92, 255 };
    img.Fill(0, 0, 64, 64, centre);
    img.Fill(0, 0, 64, 16, rim);
    img.Fill(0, 48, 64, 64, rim);
    img.Fill(0, 0, 16, 64, rim);
    img.Fill(48, 0, 64, 64, rim);
    // Wood grain along the edges: a light line every 4 pixels.
    for (int i = 2; i < 16; i += 4) {
        img.Fill(16, i, 48, i + 1, light);
        img.Fill(16, 63 - i, 48, 64 - i, light);
        img.Fill(i, 16, i + 1, 48, light);
        img.Fill(63 - i, 16, 64 - i, 48, light);
    }
    img.Outline(0, 0, 64, 64, 1, dark);
    img.Outline(15, 15, 49, 49, 1, dark);
    for (int cx : { 8, 56 })
        for (int cy : { 8, 56 }) {
            img.Fill(cx - 3, cy - 3, cx + 3, cy + 3, dark);
            img.Fill(cx - 2, cy - 2, cx + 1, cy + 1, light);
        }
    for (int cx : { 0, 63 })
        for (int cy : { 0, 63 })
            img.Set(cx, cy, Rgba {});
    return img;
}

// The game windows' frame: a darker, painted rim with a gold inner line and leaf-green corner
// studs around a pale straw centre, so game windows read apart from the demonstration panel.
Image MakeGameFrame()
{
    Image img(64, 64);
    const Rgba centre { 244, 234, 204, 255 }, rim { 64, 92, 58, 255 }, dark { 30, 44, 26, 255 },
        gold { 214, 176, 84, 255 }, leaf { 132, 178, 92, 255 }, shade { 226, 212, 176, 255 };
    img.Fill(0, 0, 64, 64, centre);
    // A faint weave in the centre: every fourth row a shade darker.
    for (int y = 16; y < 48; y += 4)
        img.Fill(16, y, 48, y + 1, shade);
    img.Fill(0, 0, 64, 16, rim);
    img.Fill(0, 48, 64, 64, rim);
    img.Fill(0, 0, 16, 64, rim);
    img.Fill(48, 0, 64, 64, rim);
    img.Outline(0, 0, 64, 64, 1, dark);
    img.Outline(12, 12, 52, 52, 2, gold);
    img.Outline(15, 15, 49, 49, 1, dark);
    for (int cx : { 6, 57 })
        for (int cy : { 6, 57 }) {
            img.Fill(cx - 3, cy - 3, cx + 4, cy + 4, dark);
            img.Fill(cx - 2, cy - 2, cx + 3, cy + 3, leaf);
        }
    for (int cx : { 0, 63 })
        for (int cy : { 0, 63 })
            img.Set(cx, cy, Rgba {});
    return img;
}

Image MakeButtons()
{
    Image img(128, 160);
    const Rgba faces[4] = { { 86, 140, 60, 255 }, { 116, 176, 80, 255 }, { 56, 100, 40, 255 }, { 120, 120, 110, 255 } };
    const Rgba rims[4] = { { 210, 240, 180, 255 }, { 255, 255, 230, 255 }, { 30, 60, 20, 255 }, { 160, 160, 150, 255 } };
    for (int i = 0; i < 4; ++i) {
        img.Fill(0, i * 40, 128, i * 40 + 40, faces[i]);
        img.Outline(0, i * 40, 128, i * 40 + 40, 2, rims[i]);
        // A soft highlight across the upper third.
        for (int x = 4; x < 124; ++x)
            for (int y = i * 40 + 4; y < i * 40 + 14; ++y) {
                Rgba c = faces[i];
                c.r = std::uint8_t(std::min(255, c.r + 30));
                c.g = std::uint8_t(std::min(255, c.g + 30));
                c.b = std::uint8_t(std::min(255, c.b + 30));
                img.Set(x, y, c);
            }
    }
    return img;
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
    return WriteFile(path, ogg.data(), ogg.size());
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
    ok &= WritePng(dir + "/window_frame.png", MakeFrame());
    ok &= WritePng(dir + "/window_buttons.png", MakeButtons());
    ok &= WritePng(dir + "/game_window_frame.png", MakeGameFrame());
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
