// Draws the main menu's pictures: an evening farmhouse porch on a hill (the sky left open),
// slow clouds, hedge and grass edges, a girl in a straw hat cut into parts, a wind wheel, a
// running thief, apple and birch leaves, butterflies, the menu buttons and fifteen reward
// pictures (Rewards.cpp). Plain integer arithmetic and the seeded drawing layer, so every run
// writes the same bytes.
// Usage: make-menu-art <output folder>
#include "Canvas.h"
#include "Rewards.h"
#include "Shapes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using canvas::Image;
using canvas::Rgba;

Rgba Mix(Rgba a, Rgba b, int t, int n)
{
    auto m = [&](int x, int y) { return std::uint8_t(x + (y - x) * t / n); };
    return Rgba { m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a) };
}

void Line(Image& img, int x0, int y0, int x1, int y1, int r, Rgba c)
{
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int i = 0; i <= n; ++i)
        img.Disc(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, r, c);
}

Image Background()
{
    Image img(1024, 768, Rgba { 0, 0, 0, 0 });
    // The hill: a wide curve of evening grass, levelling off above the sky's lowest row (400)
    // so no gap opens between the sky and the hill at the left edge.
    for (int x = 0; x < 1024; ++x) {
        const int top = std::min(396, 300 + (x - 560) * (x - 560) / 2600);
        for (int y = top; y < 768; ++y)
            img.Set(x, y, Mix(Rgba { 92, 128, 60, 255 }, Rgba { 40, 70, 34, 255 }, y - top, 768 - top));
    }
    // The farmhouse and its porch.
    img.Fill(80, 250, 400, 560, Rgba { 150, 96, 60, 255 });
    for (int y = 250; y < 560; y += 18)
        img.Fill(80, y, 400, y + 2, Rgba { 110, 70, 44, 255 });
    for (int i = 0; i < 120; ++i)
        img.Fill(60 + i, 250 - i, 420 - i, 252 - i, Rgba { 120, 50, 40, 255 });
    img.Fill(140, 320, 210, 400, Rgba { 250, 210, 120, 255 });
    img.Outline(140, 320, 210, 400, 4, Rgba { 90, 56, 34, 255 });
    img.Fill(60, 540, 460, 580, Rgba { 170, 120, 70, 255 });
    for (int x = 70; x < 460; x += 60)
        img.Fill(x, 420, x + 10, 540, Rgba { 120, 80, 48, 255 });
    img.Fill(60, 412, 460, 424, Rgba { 120, 80, 48, 255 });
    // The lantern on its post, glowing.
    img.Fill(440, 430, 446, 540, Rgba { 60, 40, 30, 255 });
    img.Disc(443, 420, 22, Rgba { 255, 220, 120, 90 });
    img.Fill(434, 408, 452, 432, Rgba { 255, 220, 110, 255 });
    img.Outline(434, 408, 452, 432, 2, Rgba { 50, 36, 26, 255 });
    // The fence along the hill.
    for (int x = 480; x < 1024; x += 34)
        img.Fill(x, 470, x + 8, 540, Rgba { 190, 160, 120, 255 });
    img.Fill(470, 486, 1024, 494, Rgba { 180, 150, 110, 255 });
    img.Fill(470, 514, 1024, 522, Rgba { 180, 150, 110, 255 });
    // The wheel's pole.
    img.Fill(778, 150, 788, 470, Rgba { 110, 90, 70, 255 });
    // The birch: a white trunk with dark marks; its leaves are drawn by the menu.
    img.Fill(722, 340, 728, 470, Rgba { 235, 235, 225, 255 });
    for (int y = 350; y < 470; y += 17)
        img.Fill(722, y, 726, y + 3, Rgba { 50, 50, 50, 255 });
    return img;
}

// Two frames of sky, one above the other: the clouds have drifted in the second.
Image Sky()
{
    Image img(1024, 800, Rgba {});
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 400; ++y) {
            const Rgba c = Mix(Rgba { 70, 80, 150, 255 }, Rgba { 250, 170, 110, 255 }, y, 400);
            img.Fill(0, f * 400 + y, 1024, f * 400 + y + 1, c);
        }
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 6; ++k) {
            const int cx = (k * 190 + f * 24) % 1024, cy = 60 + k * 37 % 140;
            img.Ellipse(cx, f * 400 + cy, 70, 18, Rgba { 255, 225, 215, 200 });
            img.Ellipse(cx + 36, f * 400 + cy - 10, 40, 16, Rgba { 255, 235, 225, 210 });
        }
    return img;
}

// Hedge edges: left, right, bottom-left and bottom-right strips in one sheet (512 x 256, cells
// 128 wide; the side strips use the outer 64 px, the bottom strips the lowest 56 rows). Each hedge
// fills its screen edge and ends in round leafy bumps inside its cell, never at the cell's border.
draw::Picture Hides()
{
    using draw::Rgb;
    draw::Picture pic(512, 256);
    draw::Painter p(pic);
    const draw::Colour leaf = Rgb(74, 136, 52);
    // One hedge: bumps of radius r at (x, y) in the cell's own frame, `mirror` flipping x in
    // the cell of width w; a dark mass first, leafy clumps over it.
    struct Bump {
        double x, y, r;
    };
    const auto hedge = [&](double cellX, double cellY, double w, double h, bool mirror, const std::vector<Bump>& bumps, int seed) {
        auto s = p.Saved();
        p.ClipRect(cellX, cellY, w, h);
        const auto at = [&](const Bump& b) { return cellX + (mirror ? w - b.x : b.x); };
        for (const Bump& b : bumps)
            p.Circle(at(b), cellY + b.y, b.r).Fill(draw::Shade(leaf, -0.45));
        int k = 0;
        for (const Bump& b : bumps)
            draw::Foliage(p, at(b) + (mirror ? 2 : -2), cellY + b.y - 1, b.r * 0.95, b.r * 0.95, leaf, seed + k++);
    };
    std::vector<Bump> side;
    for (int k = 0; k < 11; ++k) // down the screen edge, bulging in and out
        side.push_back({ 14.0 + (k % 3) * 5, 30.0 + k * 22, 22.0 + (k * 7 % 5) });
    side.push_back({ 8, 250, 30 });
    hedge(0, 0, 64, 256, false, side, 10);
    hedge(128, 0, 64, 256, true, side, 30);
    // Along the bottom: tall where it meets the side hedge, lower towards the middle.
    const std::vector<Bump> bottom = { { 10, 40, 34 }, { 40, 36, 28 }, { 66, 44, 22 }, { 88, 50, 18 }, { 108, 54, 14 } };
    hedge(256, 200, 128, 56, false, bottom, 50);
    hedge(384, 200, 128, 56, true, bottom, 70);
    return pic;
}

// The girl's parts: skirt, apron, body, head with straw hat, bow, braids, flower, three eyes.
Image Girl()
{
    Image img(512, 256, Rgba {});
    // Skirt (0, 0, 128, 128): a blue bell.
    for (int y = 0; y < 128; ++y)
        img.Fill(40 - y / 4, y, 88 + y / 4, y + 1, Rgba { 70, 100, 170, 255 });
    // Apron (128, 0, 96, 112).
    for (int y = 0; y < 112; ++y)
        img.Fill(150 - y / 8, y, 202 + y / 8, y + 1, Rgba { 240, 240, 225, 255 });
    // Body (224, 0, 96, 128): a red blouse.
    img.Fill(244, 20, 300, 128, Rgba { 190, 60, 60, 255 });
    img.Ellipse(272, 24, 28, 20, Rgba { 190, 60, 60, 255 });
    // Head (320, 0, 96, 112): face and a straw hat.
    img.Disc(368, 64, 30, Rgba { 240, 200, 165, 255 });
    img.Ellipse(368, 40, 48, 12, Rgba { 225, 190, 100, 255 });
    img.Ellipse(368, 28, 26, 18, Rgba { 225, 190, 100, 255 });
    img.Fill(344, 34, 392, 40, Rgba { 170, 60, 60, 255 });
    Line(img, 356, 84, 380, 84, 1, Rgba { 170, 80, 70, 255 });
    // Bow (416, 0, 48, 32).
    img.Ellipse(428, 16, 12, 10, Rgba { 220, 60, 110, 255 });
    img.Ellipse(452, 16, 12, 10, Rgba { 220, 60, 110, 255 });
    img.Disc(440, 16, 5, Rgba { 180, 40, 80, 255 });
    // Braids (0, 128, 32, 96) and (32, 128, 32, 96).
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 6; ++k)
            img.Ellipse(b * 32 + 16, 136 + k * 15, 9, 8, Rgba { 170, 110, 50, 255 });
    // Flower (64, 128, 32, 32).
    for (int k = 0; k < 5; ++k)
        img.Disc(80 + (k - 2) * 4, 144 + (k % 2) * 6 - 3, 6, Rgba { 250, 240, 120, 255 });
    img.Disc(80, 144, 4, Rgba { 230, 140, 40, 255 });
    // Eyes (96, 128, 48 x 3 frames of 16): open, half, closed.
    for (int f = 0; f < 3; ++f) {
        const int x0 = 96 + f * 48;
        for (int e = 0; e < 2; ++e) {
            const int cx = x0 + 12 + e * 24;
            if (f == 0)
                img.Disc(cx, 136, 4, Rgba { 50, 40, 60, 255 });
            else if (f == 1)
                img.Fill(cx - 4, 136, cx + 5, 140, Rgba { 50, 40, 60, 255 });
            else
                img.Fill(cx - 4, 138, cx + 5, 140, Rgba { 120, 70, 60, 255 });
        }
    }
    return img;
}

// The wind wheel: four sails round a hub, drawn centred on its 128 x 128 picture.
Image Mill()
{
    Image img(128, 128, Rgba {});
    for (int s = 0; s < 4; ++s) {
        const int dx[4] = { 0, 1, 0, -1 }, dy[4] = { -1, 0, 1, 0 };
        for (int k = 8; k < 60; ++k)
            for (int w = -8; w <= 8; ++w)
                img.Set(64 + dx[s] * k - dy[s] * w / 2 + dy[s] * 6, 64 + dy[s] * k + dx[s] * w / 2 - dx[s] * 6,
                    (k / 8 + w / 4) % 2 ? Rgba { 240, 235, 220, 255 } : Rgba { 200, 80, 60, 255 });
    }
    img.Disc(64, 64, 9, Rgba { 90, 70, 50, 255 });
    return img;
}

// The thief in a flat cap with a sack over his shoulder.
Image Thief()
{
    Image img(64, 96, Rgba {});
    img.Ellipse(32, 16, 11, 12, Rgba { 230, 190, 160, 255 });
    img.Fill(18, 2, 46, 9, Rgba { 70, 70, 80, 255 });
    img.Fill(30, 6, 52, 10, Rgba { 60, 60, 70, 255 });
    img.Fill(22, 28, 42, 62, Rgba { 90, 60, 90, 255 });
    Line(img, 26, 62, 16, 92, 4, Rgba { 60, 50, 70, 255 });
    Line(img, 38, 62, 48, 92, 4, Rgba { 60, 50, 70, 255 });
    img.Ellipse(14, 34, 12, 14, Rgba { 180, 150, 100, 255 });
    return img;
}

// Apple leaves (three cut-outs), a birch leaf and a catkin on one sheet.
Image LeavesSheet()
{
    Image img(128, 64, Rgba {});
    for (int i = 0; i < 3; ++i)
        img.Ellipse(16 + i * 32, 16, 7, 14, Rgba { std::uint8_t(60 + i * 20), std::uint8_t(140 + i * 20), 50, 255 });
    img.Ellipse(112, 16, 10, 12, Rgba { 170, 200, 70, 255 });
    for (int k = 0; k < 4; ++k)
        img.Fill(8 + k * 30, 16, 10 + k * 30, 32, Rgba { 100, 70, 40, 255 });
    img.Fill(0, 40, 128, 48, Rgba { 230, 230, 220, 255 });
    return img;
}

// Butterflies: four colours by rows, four wing frames (spread, half, closed, half).
Image Butterflies()
{
    Image img(128, 128, Rgba {});
    const Rgba colours[4] = { { 250, 200, 60, 255 }, { 120, 160, 250, 255 }, { 250, 120, 160, 255 }, { 250, 250, 250, 255 } };
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < 4; ++f) {
            const int cx = f * 32 + 16, cy = r * 32 + 16;
            const int spread[4] = { 12, 7, 2, 7 };
            img.Ellipse(cx - spread[f] / 2 - 3, cy - 3, std::max(2, spread[f] / 2 + 2), 7, colours[r]);
            img.Ellipse(cx + spread[f] / 2 + 3, cy - 3, std::max(2, spread[f] / 2 + 2), 7, colours[r]);
            img.Fill(cx - 1, cy - 8, cx + 1, cy + 8, Rgba { 50, 40, 40, 255 });
        }
    return img;
}

// A button's four states (normal, over, pressed, disabled) 160 x 40 each, one under the other:
// an opaque painted board with a dark rim, so nothing behind shows through it.
draw::Picture Buttons()
{
    using draw::Rgb;
    draw::Picture pic(160, 160);
    draw::Painter p(pic);
    const draw::Colour fills[4] = { Rgb(132, 86, 46), Rgb(156, 106, 58), Rgb(108, 70, 38), Rgb(96, 88, 80) };
    for (int s = 0; s < 4; ++s) {
        const double y = s * 40 + 2;
        p.RoundRect(4, y, 152, 36, 6).Shadow(1, 1.5, 2, Rgb(0, 0, 0, 90));
        p.RoundRect(4, y, 152, 36, 6);
        p.FillStroke(draw::Paint::Linear(0, y, 0, y + 36, { { 0, draw::Shade(fills[s], 0.14) }, { 0.5, fills[s] }, { 1, draw::Shade(fills[s], -0.2) } }),
            Rgb(70, 42, 22), 2.5);
        p.RoundRect(8, y + 3, 144, 10, 4).Fill(draw::WithAlpha(Rgb(255, 255, 255), 0.1));
    }
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-menu-art <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Out {
        const char* name;
        Image image;
    } outs[] = { { "menu_background", Background() }, { "menu_sky", Sky() },
        { "menu_girl", Girl() }, { "menu_mill", Mill() }, { "menu_thief", Thief() }, { "menu_leaves", LeavesSheet() },
        { "menu_fly", Butterflies() } };
    if (!Hides().WritePng(dir + "/menu_hides.png") || !Buttons().WritePng(dir + "/menu_buttons.png")) {
        std::fprintf(stderr, "make-menu-art: cannot write the hedges or the buttons\n");
        return 1;
    }
    for (const Out& o : outs)
        if (!canvas::WritePng(dir + "/" + o.name + ".png", o.image)) {
            std::fprintf(stderr, "make-menu-art: cannot write %s\n", o.name);
            return 1;
        }
    if (!RewardsSheet().WritePng(dir + "/menu_rewards.png")) {
        std::fprintf(stderr, "make-menu-art: cannot write menu_rewards\n");
        return 1;
    }
    return 0;
}
