// Draws the main menu's pictures: an evening farmhouse porch on a hill (the sky left open),
// slow clouds, hedge and grass edges, a girl in a straw hat cut into parts, a wind wheel, a
// running thief, apple and birch leaves, butterflies, the menu buttons and fifteen reward
// pictures (Rewards.cpp). All on the shared drawing layer, seeded, so every run writes the same
// bytes.
// Usage: make-menu-art <output folder>
#include "Draw.h"
#include "FieldShapes.h"
#include "Rewards.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Rgb;
using draw::Shade;

constexpr double kPi = 3.14159265358979323846;
const Colour kInk = Rgb(50, 32, 22);

// The hill's crest: a wide curve levelling off above the sky's lowest row (400), so no gap opens
// between the sky and the hill at the left edge.
double HillTop(double x) { return std::min(396.0, 300 + (x - 560) * (x - 560) / 2600); }

draw::Picture Background()
{
    draw::Picture pic(1024, 768);
    Painter p(pic);
    // A far ridge in the evening haze, then the hill of evening grass.
    draw::Hill(p, [](double x) { return std::min(396.0, 352 + 18 * std::sin(x * 0.012 + 1) + 10 * std::sin(x * 0.031)); }, -2, 1026, 770,
        Rgb(120, 118, 120), Rgb(96, 110, 84));
    draw::Hill(p, HillTop, -2, 1026, 770, Rgb(100, 134, 64), Rgb(36, 64, 32));
    draw::Grain(pic, 0, 300, 1024, 468, 0.03, 3);
    draw::GrassTufts(p, 0, 300, 1024, 468, 1800, Rgb(70, 110, 50), 4, [](double x, double y) { return y > HillTop(x) + 6; });
    const Colour flowers[] = { Rgb(250, 240, 200), Rgb(240, 170, 190), Rgb(250, 210, 110) };
    for (int k = 0; k < 260; ++k) {
        const double x = draw::Noise01(k, 0, 5) * 1024, y = draw::Noise01(k, 1, 5) * 768;
        if (y > HillTop(x) + 30)
            draw::Flower(p, x, y, 1 + (y - 300) / 200, flowers[k % 3]);
    }
    // The fence along the hill.
    const Colour fence = Rgb(190, 160, 120);
    for (double y : { 486.0, 514.0 })
        draw::Beam(p, 470, y, 560, 8, Shade(fence, -0.05));
    for (int x = 480; x < 1024; x += 34)
        draw::Post(p, x, 542, 9, 74, fence);
    // The wind wheel's pole, guyed.
    p.MoveTo(783, 200).LineTo(752, 470).MoveTo(783, 200).LineTo(814, 470).Stroke(Rgb(60, 50, 40, 160), 1.2);
    draw::Beam(p, 778, 150, 10, 322, Rgb(112, 92, 72));
    // The birch: a white trunk with dark marks and a few twigs; its leaves are drawn by the menu.
    p.MoveTo(725, 360).QuadTo(712, 345, 700, 332).MoveTo(726, 350).QuadTo(738, 335, 746, 322).MoveTo(725, 370).QuadTo(735, 352, 745, 338)
        .Stroke(Rgb(80, 70, 60), 1.4);
    p.MoveTo(721, 472).LineTo(722.5, 340).LineTo(727.5, 340).LineTo(729, 472).Close();
    p.FillStroke(draw::BandLight(721, 729, Rgb(238, 236, 226)), Rgb(90, 90, 84), 1);
    for (int y = 352; y < 470; y += 17)
        p.Ellipse(724 + (y % 3), y, 2.5, 1.2).Fill(Rgb(50, 50, 50));
    // The farmhouse: plank walls under a tiled roof, a chimney, a lit window.
    draw::Bricks(p, 318, 140, 26, 60, Rgb(150, 80, 60), 6, 1);
    p.Rect(318, 140, 26, 60).Stroke(kInk, 1.5, draw::Join::Miter);
    p.Rect(80, 250, 320, 310).Shadow(4, 4, 6, Rgb(0, 0, 0, 110));
    p.NewPath();
    draw::Planks(p, 80, 250, 320, 310, Rgb(152, 98, 62), 18, false, 2);
    p.Rect(80, 250, 320, 310).Fill(Paint::Linear(80, 250, 400, 560, { { 0, Rgb(255, 220, 160, 30) }, { 1, Rgb(0, 0, 0, 70) } }));
    p.Rect(80, 250, 320, 310).Stroke(kInk, 2, draw::Join::Miter);
    draw::TiledRoof(p, 58, 422, 256, 180, 300, 130, Rgb(124, 52, 42), 5);
    p.Circle(175, 360, 60).Fill(Paint::Radial(175, 360, 0, 175, 360, 60, { { 0, Rgb(255, 210, 120, 90) }, { 1, Rgb(255, 200, 110, 0) } }));
    draw::Window(p, 140, 320, 70, 80, Rgb(96, 60, 36), true);
    // The porch: a rail on posts, boards underfoot.
    for (int x = 70; x < 460; x += 60)
        draw::Beam(p, x, 420, 10, 122, Rgb(124, 82, 50));
    draw::Beam(p, 60, 412, 400, 12, Rgb(124, 82, 50));
    p.Rect(60, 540, 400, 40).Shadow(2, 4, 4, Rgb(0, 0, 0, 100));
    p.NewPath();
    draw::Planks(p, 60, 540, 400, 40, Rgb(172, 122, 72), 10, false, 7);
    p.Rect(60, 540, 400, 40).Stroke(kInk, 1.5, draw::Join::Miter);
    // The lantern on its post, glowing.
    p.Circle(443, 420, 40).Fill(Paint::Radial(443, 420, 0, 443, 420, 40, { { 0, Rgb(255, 230, 140, 150) }, { 1, Rgb(255, 210, 110, 0) } }));
    draw::Beam(p, 440, 430, 6, 110, Rgb(62, 42, 30));
    p.RoundRect(434, 408, 18, 24, 3).FillStroke(Paint::Radial(443, 420, 1, 443, 420, 12, { { 0, Rgb(255, 250, 200) }, { 1, Rgb(255, 200, 90) } }),
        Rgb(50, 36, 26), 2);
    p.Polygon({ { 431, 409 }, { 443, 401 }, { 455, 409 } }).FillStroke(Rgb(60, 44, 32), Rgb(40, 28, 20), 1);
    // The apple branch reaching in at the lower right, where the menu hangs its leaves.
    p.MoveTo(1030, 575).QuadTo(960, 566, 900, 548).Stroke(Rgb(70, 48, 32), 6);
    p.MoveTo(1030, 575).QuadTo(960, 566, 900, 548).Stroke(Rgb(104, 74, 50), 3.5);
    const double twigs[6][2] = { { 910, 540 }, { 940, 530 }, { 965, 560 }, { 990, 545 }, { 925, 590 }, { 975, 600 } };
    for (const auto& t : twigs) {
        const double bx = t[0] + 8, by = 548 + (t[0] - 900) * 0.2;
        p.MoveTo(bx, by).QuadTo((bx + t[0]) / 2 + 4, (by + t[1]) / 2, t[0], t[1]).Stroke(Rgb(90, 62, 40), 2);
    }
    for (const auto& a : { std::pair { 948.0, 574.0 }, std::pair { 1000.0, 580.0 } })
        p.Circle(a.first, a.second, 6).FillStroke(draw::RoundLight(a.first, a.second, 6, Rgb(200, 40, 30)), Rgb(90, 16, 12), 1);
    return pic;
}

// Two frames of sky, one above the other: the clouds have drifted in the second.
draw::Picture Sky()
{
    draw::Picture pic(1024, 800);
    Painter p(pic);
    for (int f = 0; f < 2; ++f) {
        auto keep = p.Saved();
        p.ClipRect(0, f * 400, 1024, 400);
        p.Translate(0, f * 400);
        p.Rect(0, 0, 1024, 400).Fill(Paint::Linear(0, 0, 0, 400, { { 0, Rgb(52, 62, 132) }, { 0.55, Rgb(150, 104, 130) }, { 1, Rgb(246, 164, 100) } }));
        // The low sun behind the hill.
        p.Circle(640, 392, 90).Fill(Paint::Radial(640, 392, 0, 640, 392, 90, { { 0, Rgb(255, 236, 170, 230) }, { 0.3, Rgb(255, 200, 120, 140) },
                                                                                { 1, Rgb(255, 180, 100, 0) } }));
        for (int k = 0; k < 6; ++k) {
            const double cx = (k * 190 + f * 24) % 1024, cy = 60 + k * 37 % 140;
            for (int copy = -1; copy <= 1; ++copy) {
                const double x = cx + copy * 1024;
                p.NewPath();
                p.Ellipse(x, cy, 72, 16);
                p.Circle(x - 26, cy - 8, 18).Circle(x + 6, cy - 14, 24).Circle(x + 40, cy - 8, 18);
                p.Fill(Paint::Linear(0, cy - 38, 0, cy + 16, { { 0, Rgb(255, 226, 214, 230) }, { 0.6, Rgb(236, 190, 190, 215) },
                                                                { 1, Rgb(170, 130, 150, 200) } }));
            }
        }
    }
    return pic;
}

// Hedge edges: left, right, bottom-left and bottom-right strips in one sheet (512 x 256, cells
// 128 wide; the side strips use the outer 64 px, the bottom strips the lowest 56 rows). Each hedge
// fills its screen edge and ends in round leafy bumps inside its cell, never at the cell's border.
draw::Picture Hides()
{
    draw::Picture pic(512, 256);
    Painter p(pic);
    const Colour leaf = Rgb(74, 136, 52);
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
            p.Circle(at(b), cellY + b.y, b.r).Fill(Shade(leaf, -0.45));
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
draw::Picture Girl()
{
    draw::Picture pic(512, 256);
    Painter p(pic);
    const Colour skin = Rgb(244, 204, 170), hair = Rgb(176, 112, 52), blue = Rgb(70, 100, 176), red = Rgb(196, 62, 60);
    {
        // Skirt (0, 0, 128, 128): a blue bell with folds and a hem.
        auto s = p.Saved();
        p.ClipRect(0, 0, 128, 128);
        p.MoveTo(42, 0).LineTo(86, 0).QuadTo(104, 60, 122, 124).QuadTo(64, 130, 6, 124).QuadTo(24, 60, 42, 0).Close();
        p.FillStroke(draw::BandLight(6, 122, blue), draw::Rim(blue), 2);
        for (double x : { 34.0, 52.0, 76.0, 94.0 })
            p.MoveTo(64 + (x - 64) * 0.35, 4).QuadTo(x, 70, 64 + (x - 64) * 1.8, 124).Stroke(draw::WithAlpha(Shade(blue, -0.4), 0.6), 1.5);
        p.MoveTo(8, 118).QuadTo(64, 126, 120, 118).Stroke(Rgb(240, 236, 220), 3);
    }
    {
        // Apron (128, 0, 96, 112).
        auto s = p.Saved();
        p.ClipRect(128, 0, 96, 112);
        const Colour white = Rgb(242, 240, 228);
        p.MoveTo(154, 2).LineTo(198, 2).QuadTo(206, 60, 212, 106).QuadTo(176, 112, 140, 106).QuadTo(146, 60, 154, 2).Close();
        p.FillStroke(draw::BandLight(140, 212, white), Rgb(150, 146, 130), 1.5);
        p.RoundRect(164, 44, 24, 20, 4).FillStroke(Shade(white, -0.05), Rgb(150, 146, 130), 1);
        for (int k = 0; k < 9; ++k) // the lace hem
            p.Circle(144 + k * 8, 106, 3.5).FillStroke(white, Rgb(170, 166, 150), 0.8);
    }
    {
        // Body (224, 0, 96, 128): a red blouse with puffed sleeves, the arms down at the sides.
        auto s = p.Saved();
        p.ClipRect(224, 0, 96, 128);
        for (int side = -1; side <= 1; side += 2) {
            const double x = 272 + side * 34;
            p.MoveTo(x, 30).QuadTo(x + side * 6, 70, x + side * 2, 110).Stroke(draw::Rim(skin), 11);
            p.MoveTo(x, 30).QuadTo(x + side * 6, 70, x + side * 2, 110).Stroke(skin, 9);
            p.Circle(x + side * 2, 112, 6).FillStroke(draw::RoundLight(x + side * 2, 112, 6, skin), draw::Rim(skin), 1);
        }
        p.MoveTo(248, 20).QuadTo(272, 6, 296, 20).LineTo(300, 128).LineTo(244, 128).Close();
        p.FillStroke(draw::BandLight(244, 300, red), draw::Rim(red), 2);
        for (int side = -1; side <= 1; side += 2)
            p.Ellipse(272 + side * 32, 30, 13, 15).FillStroke(draw::RoundLight(272 + side * 32, 30, 14, red), draw::Rim(red), 1.5);
        p.MoveTo(262, 14).QuadTo(272, 24, 282, 14).Stroke(Rgb(240, 236, 220), 3); // the collar
        for (int k = 0; k < 3; ++k)
            p.Circle(272, 40 + k * 18, 2).Fill(Rgb(240, 220, 120));
    }
    {
        // Head (320, 0, 96, 112): face, fringe and a straw hat; the eyes are their own frames.
        auto s = p.Saved();
        p.ClipRect(320, 0, 96, 112);
        const double cx = 368, cy = 64;
        for (int side = -1; side <= 1; side += 2)
            p.Ellipse(cx + side * 29, cy + 4, 5, 7).FillStroke(skin, draw::Rim(skin), 1);
        p.Circle(cx, cy, 30).FillStroke(draw::RoundLight(cx, cy, 30, skin), draw::Rim(skin), 1.5);
        for (int side = -1; side <= 1; side += 2)
            p.Ellipse(cx + side * 17, cy + 12, 6, 4).Fill(Rgb(240, 130, 130, 110)); // cheeks
        p.MoveTo(cx - 1, cy + 6).QuadTo(cx + 3, cy + 11, cx - 1, cy + 13).Stroke(draw::Rim(skin), 1.2); // the nose
        p.MoveTo(cx - 9, cy + 20).QuadTo(cx, cy + 27, cx + 9, cy + 20).Stroke(Rgb(170, 70, 70), 2.2);
        p.MoveTo(cx - 29, cy - 6).QuadTo(cx - 20, cy - 30, cx, cy - 28).QuadTo(cx + 20, cy - 30, cx + 29, cy - 6)
            .QuadTo(cx + 14, cy - 18, cx, cy - 16).QuadTo(cx - 14, cy - 18, cx - 29, cy - 6).Close();
        p.FillStroke(draw::BandLight(cx - 29, cx + 29, hair), draw::Rim(hair), 1.2);
        const Colour straw = Rgb(228, 194, 104);
        p.Ellipse(cx, 40, 47, 11).FillStroke(draw::BandLight(cx - 47, cx + 47, straw), draw::Rim(straw), 1.5);
        p.MoveTo(cx - 25, 40).QuadTo(cx - 26, 8, cx, 8).QuadTo(cx + 26, 8, cx + 25, 40).Close();
        p.FillStroke(draw::RoundLight(cx - 6, 20, 28, straw), draw::Rim(straw), 1.5);
        p.MoveTo(cx - 25, 34).QuadTo(cx, 38, cx + 25, 34).LineTo(cx + 25, 39).QuadTo(cx, 43, cx - 25, 39).Close();
        p.FillStroke(Rgb(180, 60, 60), Rgb(100, 30, 30), 1);
        for (int k = 0; k < 6; ++k) // the straw's weave
            p.MoveTo(cx - 20 + k * 8, 12 + (k % 2) * 2).LineTo(cx - 22 + k * 8.5, 32).Stroke(draw::WithAlpha(draw::Rim(straw), 0.35), 0.8);
    }
    {
        // Bow (416, 0, 48, 32).
        auto s = p.Saved();
        p.ClipRect(416, 0, 48, 32);
        const Colour pink = Rgb(222, 64, 112);
        for (int side = -1; side <= 1; side += 2) {
            p.MoveTo(440, 16).QuadTo(440 + side * 10, 2, 440 + side * 22, 6).QuadTo(440 + side * 24, 16, 440 + side * 22, 26)
                .QuadTo(440 + side * 10, 30, 440, 16).Close();
            p.FillStroke(draw::RoundLight(440 + side * 12, 12, 12, pink), draw::Rim(pink), 1.2);
        }
        p.Circle(440, 16, 5).FillStroke(draw::RoundLight(440, 16, 5, Shade(pink, -0.15)), draw::Rim(pink), 1);
    }
    // Braids (0, 128, 32, 96) and (32, 128, 32, 96).
    for (int b = 0; b < 2; ++b) {
        auto s = p.Saved();
        p.ClipRect(b * 32, 128, 32, 96);
        for (int k = 0; k < 5; ++k) {
            const double x = b * 32 + 16, y = 138 + k * 14;
            p.Ellipse(x, y, 8 - k * 0.4, 8).FillStroke(draw::RoundLight(x, y, 8, hair), draw::Rim(hair), 1);
            p.MoveTo(x - 6, y - 3).QuadTo(x, y + 2, x + 6, y - 3).Stroke(draw::WithAlpha(draw::Rim(hair), 0.5), 0.8);
        }
        p.RoundRect(b * 32 + 10, 206, 12, 5, 2).FillStroke(Rgb(222, 64, 112), Rgb(120, 30, 60), 0.8);
        p.MoveTo(b * 32 + 16, 211).LineTo(b * 32 + 12, 221).MoveTo(b * 32 + 16, 211).LineTo(b * 32 + 20, 221).Stroke(hair, 2.5);
    }
    {
        // Flower (64, 128, 32, 32).
        auto s = p.Saved();
        p.ClipRect(64, 128, 32, 32);
        draw::Flower(p, 80, 144, 13, Rgb(250, 236, 110));
        p.Circle(80, 144, 4).FillStroke(draw::RoundLight(80, 144, 4, Rgb(230, 140, 40)), Rgb(120, 60, 20), 0.8);
    }
    // Eyes (96, 128, 48 x 3 frames of 16): open, half, closed.
    for (int f = 0; f < 3; ++f) {
        auto s = p.Saved();
        p.ClipRect(96 + f * 48, 128, 48, 16);
        for (int e = 0; e < 2; ++e) {
            const double cx = 96 + f * 48 + 12 + e * 24, cy = 136;
            if (f == 0) {
                p.Ellipse(cx, cy, 4, 5).FillStroke(Rgb(60, 44, 70), Rgb(30, 20, 30), 0.8);
                p.Circle(cx - 1.3, cy - 1.8, 1.3).Fill(Rgb(255, 255, 255));
            } else if (f == 1) {
                p.MoveTo(cx - 4.5, cy).QuadTo(cx, cy + 5, cx + 4.5, cy).Close().Fill(Rgb(60, 44, 70));
                p.MoveTo(cx - 5, cy).LineTo(cx + 5, cy).Stroke(Rgb(150, 90, 70), 1.6);
            } else {
                p.MoveTo(cx - 5, cy + 1).QuadTo(cx, cy + 4, cx + 5, cy + 1).Stroke(Rgb(110, 66, 56), 1.6);
            }
        }
    }
    return pic;
}

// The wind wheel: four sails on spars round a hub, drawn centred on its 128 x 128 picture.
draw::Picture Mill()
{
    draw::Picture pic(128, 128);
    Painter p(pic);
    for (int s = 0; s < 4; ++s) {
        auto keep = p.Saved();
        p.Translate(64, 64);
        p.Rotate(s * kPi / 2);
        // A sail: a trailing cloth in red and white boards beside its spar.
        p.Polygon({ { -2, -10 }, { -16, -14 }, { -17, -58 }, { -2, -60 } });
        p.Shadow(1, 1.5, 1.5, Rgb(0, 0, 0, 80));
        {
            auto cloth = p.Saved();
            p.Clip();
            for (int k = 0; k < 6; ++k)
                p.Rect(-18, -60 + k * 8.4, 17, 8.4).Fill(k % 2 ? Rgb(240, 236, 222) : Rgb(204, 80, 60));
            p.Rect(-18, -60, 17, 52).Fill(Paint::Linear(-18, 0, -1, 0, { { 0, Rgb(255, 255, 255, 40) }, { 1, Rgb(0, 0, 0, 50) } }));
        }
        p.Polygon({ { -2, -10 }, { -16, -14 }, { -17, -58 }, { -2, -60 } }).Stroke(Rgb(70, 40, 30), 1.2);
        draw::Beam(p, -2.5, -62, 5, 54, Rgb(120, 84, 54));
    }
    p.Circle(64, 64, 9).FillStroke(draw::RoundLight(64, 64, 9, Rgb(100, 76, 54)), Rgb(40, 28, 20), 1.5);
    p.Circle(64, 64, 3).Fill(Rgb(40, 28, 20));
    return pic;
}

// The thief in a flat cap and a striped jumper with a sack over his shoulder.
draw::Picture Thief()
{
    draw::Picture pic(64, 96);
    Painter p(pic);
    const Colour skin = Rgb(230, 190, 160), coat = Rgb(92, 62, 92), trousers = Rgb(60, 52, 72);
    p.MoveTo(26, 62).LineTo(15, 90).Stroke(Rgb(30, 24, 34), 8); // the legs running
    p.MoveTo(38, 62).LineTo(49, 90).Stroke(Rgb(30, 24, 34), 8);
    p.MoveTo(26, 62).LineTo(15, 90).Stroke(trousers, 6);
    p.MoveTo(38, 62).LineTo(49, 90).Stroke(trousers, 6);
    p.Ellipse(13, 92, 6, 3).FillStroke(Rgb(50, 36, 28), Rgb(20, 14, 10), 1);
    p.Ellipse(52, 92, 6, 3).FillStroke(Rgb(50, 36, 28), Rgb(20, 14, 10), 1);
    p.RoundRect(21, 27, 22, 38, 6).FillStroke(draw::BandLight(21, 43, coat), draw::Rim(coat), 1.5);
    for (int k = 0; k < 3; ++k)
        p.MoveTo(22, 36 + k * 9).LineTo(42, 36 + k * 9).Stroke(Rgb(60, 40, 60), 2);
    p.MoveTo(40, 32).LineTo(50, 48).Stroke(draw::Rim(coat), 6); // an arm swinging
    p.MoveTo(40, 32).LineTo(50, 48).Stroke(coat, 4);
    p.Circle(51, 50, 3.5).FillStroke(skin, draw::Rim(skin), 1);
    p.Ellipse(32, 16, 10, 11).FillStroke(draw::RoundLight(32, 16, 11, skin), draw::Rim(skin), 1.2);
    p.Circle(36, 15, 1.4).Fill(Rgb(30, 20, 20));
    p.MoveTo(33, 21).LineTo(38, 20).Stroke(Rgb(120, 60, 50), 1.2);
    p.MoveTo(20, 10).QuadTo(30, -1, 44, 7).LineTo(53, 9).LineTo(44, 11).LineTo(21, 11).Close();
    p.FillStroke(draw::RoundLight(30, 4, 12, Rgb(74, 74, 84)), Rgb(30, 30, 36), 1.2);
    // The sack over his shoulder, its neck in his hand.
    p.MoveTo(24, 30).QuadTo(2, 24, 3, 42).QuadTo(6, 54, 20, 48).QuadTo(28, 40, 24, 30).Close();
    p.FillStroke(draw::RoundLight(10, 36, 14, Rgb(186, 156, 104)), Rgb(100, 80, 50), 1.2);
    p.MoveTo(22, 31).LineTo(27, 27).Stroke(Rgb(120, 96, 60), 2);
    return pic;
}

// Apple leaves (three cut-outs), a birch leaf and a catkin on one sheet; each leaf's stalk ends
// at its cut-out's pivot (16, 30), the birch leaf's at (16, 28).
draw::Picture LeavesSheet()
{
    draw::Picture pic(128, 64);
    Painter p(pic);
    const auto leaf = [&](double x, double base, double len, double width, Colour c) {
        const double tip = base - len;
        p.MoveTo(x, base - 6).QuadTo(x - width, base - len * 0.5, x, tip).QuadTo(x + width, base - len * 0.5, x, base - 6).Close();
        p.FillStroke(Paint::Linear(x - width, 0, x + width, 0, { { 0, Shade(c, 0.2) }, { 1, Shade(c, -0.2) } }), draw::Rim(c), 0.9);
        p.MoveTo(x, base - 6).LineTo(x, tip + 3).Stroke(Shade(c, -0.3), 0.8);
        for (int k = 1; k < 4; ++k) {
            const double y = base - 6 - (len - 6) * k / 4.0;
            p.MoveTo(x, y).LineTo(x - width * 0.45, y - 3).MoveTo(x, y).LineTo(x + width * 0.45, y - 3).Stroke(draw::WithAlpha(Shade(c, -0.3), 0.6), 0.6);
        }
        p.MoveTo(x, base).LineTo(x, base - 7).Stroke(Rgb(100, 70, 40), 1.6); // the stalk
    };
    for (int i = 0; i < 3; ++i)
        leaf(16 + i * 32, 30, 28, 8, Rgb(60 + i * 20, 140 + i * 20, 50));
    leaf(112, 28, 22, 10, Rgb(170, 200, 70));
    for (int k = 0; k < 8; ++k) // the catkin
        p.Ellipse(8 + k * 14, 44, 7, 4).FillStroke(draw::RoundLight(8 + k * 14, 44, 7, Rgb(214, 204, 150)), Rgb(120, 110, 70), 0.7);
    return pic;
}

// Butterflies: four colours by rows, four wing frames (spread, half, closed, half).
draw::Picture Butterflies()
{
    draw::Picture pic(128, 128);
    Painter p(pic);
    const Colour colours[4] = { Rgb(250, 200, 60), Rgb(120, 160, 250), Rgb(250, 120, 160), Rgb(250, 250, 250) };
    const double spread[4] = { 1.0, 0.55, 0.12, 0.55 };
    for (int r = 0; r < 4; ++r)
        for (int f = 0; f < 4; ++f) {
            auto keep = p.Saved();
            p.ClipRect(f * 32, r * 32, 32, 32);
            const double cx = f * 32 + 16, cy = r * 32 + 16, s = spread[f];
            const Colour c = colours[r], rim = Shade(c, -0.6);
            for (int side = -1; side <= 1; side += 2) {
                p.Ellipse(cx + side * (2 + 6 * s), cy - 4, 1.5 + 6 * s, 7).FillStroke(draw::RoundLight(cx + side * 6 * s, cy - 6, 7, c), rim, 0.8);
                p.Ellipse(cx + side * (2 + 4 * s), cy + 4, 1.2 + 4 * s, 4.5).FillStroke(draw::RoundLight(cx + side * 4 * s, cy + 3, 5, Shade(c, -0.1)), rim, 0.8);
                if (s > 0.5)
                    p.Circle(cx + side * (2 + 6 * s), cy - 5, 1.6).Fill(Shade(c, -0.45));
            }
            p.RoundRect(cx - 1.1, cy - 8, 2.2, 16, 1.1).Fill(Rgb(50, 40, 40));
            p.MoveTo(cx, cy - 8).LineTo(cx - 3, cy - 12).MoveTo(cx, cy - 8).LineTo(cx + 3, cy - 12).Stroke(Rgb(50, 40, 40), 0.7);
        }
    return pic;
}

// A button's four states (normal, over, pressed, disabled) 160 x 40 each, one under the other:
// an opaque painted board with a dark rim, so nothing behind shows through it.
draw::Picture Buttons()
{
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
        draw::Picture image;
    } outs[] = { { "menu_background", Background() }, { "menu_sky", Sky() },
        { "menu_girl", Girl() }, { "menu_mill", Mill() }, { "menu_thief", Thief() }, { "menu_leaves", LeavesSheet() },
        { "menu_fly", Butterflies() } };
    if (!Hides().WritePng(dir + "/menu_hides.png") || !Buttons().WritePng(dir + "/menu_buttons.png")) {
        std::fprintf(stderr, "make-menu-art: cannot write the hedges or the buttons\n");
        return 1;
    }
    for (const Out& o : outs)
        if (!o.image.WritePng(dir + "/" + o.name + ".png")) {
            std::fprintf(stderr, "make-menu-art: cannot write %s\n", o.name);
            return 1;
        }
    if (!RewardsSheet().WritePng(dir + "/menu_rewards.png")) {
        std::fprintf(stderr, "make-menu-art: cannot write menu_rewards\n");
        return 1;
    }
    return 0;
}
