// Writes the start-up's demo pictures into the folder given on the command line: the four cards
// shown before the menu (the engine, the team, the tagline and the title), the border pair, the
// cursor and the loading screens' pictures. Drawn on the shared drawing layer with the light
// from the upper left; every run writes the same bytes.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "Draw.h"
#include "Lettering.h"
#include "Shapes.h"

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;

constexpr double kPi = 3.14159265358979323846;

std::string gFolder;
bool gOk = true;

void Save(const std::string& name, const Picture& picture)
{
    const std::string path = gFolder + "/" + name;
    const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    if (!(jpeg ? picture.WriteJpeg(path, 92) : picture.WritePng(path))) {
        std::fprintf(stderr, "make-startup-images: cannot write %s\n", path.c_str());
        gOk = false;
    }
}

Paint Vertical(double y0, double y1, Colour top, Colour bottom)
{
    return Paint::Linear(0, y0, 0, y1, { { 0, top }, { 1, bottom } });
}

const Colour kCream = Rgb(255, 244, 214);
const Colour kInk = Rgb(48, 28, 14);

// The cream lettering with a warm lower half that every card uses.
Paint Letters(double baseline, double cap)
{
    return Paint::Linear(0, baseline - cap, 0, baseline, { { 0, Rgb(255, 252, 236) }, { 1, Rgb(250, 214, 140) } });
}

// Rolling hills: a band from y (at the left) waving with `amp`, filled down to `bottom`.
void Hill(Painter& p, double width, double y, double amp, double waves, double phase, double bottom, Colour c)
{
    p.MoveTo(0, bottom);
    for (int x = 0; x <= int(width); x += 8)
        p.LineTo(x, y + amp * std::sin(x / width * waves * 2 * kPi + phase));
    p.LineTo(width, bottom).Close();
    p.FillStroke(Vertical(y - amp, bottom, Shade(c, 0.15), Shade(c, -0.35)), draw::Rim(c), 1.5);
}

// A small farmhouse: walls, a red roof, a lit window and a chimney, standing on (x, groundY).
void Farmhouse(Painter& p, double x, double groundY, double s)
{
    const Colour wall = Rgb(226, 196, 150), roof = Rgb(178, 62, 46);
    p.Rect(x + 68 * s, groundY - 92 * s, 12 * s, 26 * s).FillStroke(draw::BandLight(x + 68 * s, x + 80 * s, Rgb(150, 90, 70)), draw::Rim(Rgb(150, 90, 70)), 1.2);
    p.Rect(x, groundY - 50 * s, 90 * s, 50 * s).FillStroke(draw::BoxLight(x, groundY - 50 * s, 90 * s, 50 * s, wall), draw::Rim(wall), 1.5);
    p.Polygon({ { x - 8 * s, groundY - 48 * s }, { x + 45 * s, groundY - 88 * s }, { x + 98 * s, groundY - 48 * s } });
    p.FillStroke(draw::BoxLight(x - 8 * s, groundY - 88 * s, 106 * s, 40 * s, roof), draw::Rim(roof), 1.5);
    p.Rect(x + 14 * s, groundY - 38 * s, 18 * s, 16 * s).FillStroke(Rgb(255, 220, 120), draw::Rim(wall), 1.5);
    p.Rect(x + 54 * s, groundY - 34 * s, 18 * s, 34 * s).FillStroke(draw::BandLight(x + 54 * s, x + 72 * s, Rgb(130, 84, 50)), draw::Rim(Rgb(130, 84, 50)), 1.5);
}

// A soft vignette round the edges of a full-screen card.
void Vignette(Painter& p, double w, double h)
{
    p.Rect(0, 0, w, h).Fill(Paint::Radial(w / 2, h / 2, h * 0.45, w / 2, h / 2, w * 0.75,
                                          { { 0, Rgb(0, 0, 0, 0) }, { 1, Rgb(0, 0, 0, 120) } }));
}

// Card 1: the engine. A gear with a sprouting seedling in its hub on deep slate blue.
void EngineCard()
{
    Picture pic(1024, 768);
    Painter p(pic);
    p.Rect(0, 0, 1024, 768).Fill(Paint::Radial(420, 260, 40, 512, 384, 700, { { 0, Rgb(52, 78, 112) }, { 1, Rgb(12, 20, 36) } }));
    const double cx = 512, cy = 320, r = 120;
    std::vector<std::pair<double, double>> gear;
    for (int i = 0; i < 48; ++i) {
        const double a = i * 2 * kPi / 48;
        const double rr = (i / 2) % 2 == 0 ? r : r * 0.84;
        gear.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    const Colour steel = Rgb(176, 188, 204);
    p.Polygon(gear);
    p.Shadow(6, 8, 10, Rgb(0, 0, 0, 140));
    p.FillStroke(draw::RoundLight(cx, cy, r, steel), draw::Rim(steel), 3);
    p.Circle(cx, cy, r * 0.58).FillStroke(draw::RoundLight(cx, cy, r * 0.6, Rgb(40, 60, 90)), Rgb(20, 30, 46), 3);
    // The seedling: a stem and two leaves.
    const Colour leaf = Rgb(110, 190, 80);
    p.MoveTo(cx, cy + 50).QuadTo(cx - 4, cy + 10, cx, cy - 22).Stroke(Rgb(60, 120, 40), 8);
    p.MoveTo(cx, cy - 18).CurveTo(cx - 20, cy - 50, cx - 58, cy - 40, cx - 62, cy - 30).CurveTo(cx - 40, cy - 8, cx - 14, cy - 6, cx, cy - 18).Close();
    p.FillStroke(draw::RoundLight(cx - 30, cy - 28, 30, leaf), draw::Rim(leaf), 2);
    p.MoveTo(cx, cy - 22).CurveTo(cx + 18, cy - 62, cx + 56, cy - 60, cx + 66, cy - 50).CurveTo(cx + 44, cy - 22, cx + 16, cy - 14, cx, cy - 22).Close();
    p.FillStroke(draw::RoundLight(cx + 34, cy - 40, 32, leaf), draw::Rim(leaf), 2);
    p.MoveTo(cx - 50, cy + 52).QuadTo(cx, cy + 40, cx + 50, cy + 52).Stroke(Rgb(120, 84, 50), 6);
    lettering::Centred(p, "Ravelin", cx, 560, 64, 0.16, Letters(560, 64), kInk, 4);
    lettering::Centred(p, "a garden-grown 2D engine", cx, 630, 26, 0.13, Paint(Rgb(220, 232, 246)), Rgb(10, 16, 30), 3);
    Vignette(p, 1024, 768);
    Save("logo1.jpg", pic);
}

// Card 2: the team. A watering can pouring over three sprouts at dusk.
void TeamCard()
{
    Picture pic(1024, 768);
    Painter p(pic);
    p.Rect(0, 0, 1024, 768).Fill(Vertical(0, 768, Rgb(70, 40, 70), Rgb(230, 130, 80)));
    p.Circle(512, 470, 150).Fill(Paint::Radial(512, 470, 20, 512, 470, 150, { { 0, Rgb(255, 230, 150) }, { 1, Rgb(255, 180, 90, 0) } }));
    Hill(p, 1024, 470, 10, 1.5, 0.5, 768, Rgb(80, 70, 50));
    for (int row = 0; row < 6; ++row) {
        const double y = 500 + row * 42;
        p.MoveTo(0, y).LineTo(1024, y).Stroke(Rgb(50, 40, 30, 120), 3);
    }
    // Three sprouts.
    const Colour leaf = Rgb(120, 200, 80);
    for (int i = 0; i < 3; ++i) {
        const double x = 420 + i * 90, y = 480;
        p.MoveTo(x, y).LineTo(x, y - 30).Stroke(Rgb(60, 120, 40), 5);
        p.Ellipse(x - 12, y - 34, 13, 6).FillStroke(draw::RoundLight(x - 12, y - 34, 13, leaf), draw::Rim(leaf), 1.5);
        p.Ellipse(x + 12, y - 38, 13, 6).FillStroke(draw::RoundLight(x + 12, y - 38, 13, leaf), draw::Rim(leaf), 1.5);
    }
    // The can, tilted, with water drops falling.
    {
        auto keep = p.Saved();
        p.Translate(640, 300);
        p.Rotate(-0.35);
        const Colour tin = Rgb(90, 150, 170);
        p.MoveTo(-40, -20).LineTo(-110, -70).LineTo(-104, -80).LineTo(-30, -40).Close();
        p.FillStroke(draw::BandLight(-110, -30, tin), draw::Rim(tin), 2.5);
        p.RoundRect(-50, -50, 110, 90, 14);
        p.Shadow(5, 6, 8, Rgb(0, 0, 0, 110));
        p.FillStroke(draw::BoxLight(-50, -50, 110, 90, tin), draw::Rim(tin), 3);
        p.MoveTo(-20, -50).CurveTo(-20, -100, 40, -100, 40, -50).Stroke(draw::Rim(tin), 12);
        p.MoveTo(-20, -50).CurveTo(-20, -100, 40, -100, 40, -50).Stroke(Shade(tin, 0.2), 7);
    }
    for (int i = 0; i < 6; ++i)
        draw::Drop(p, 510 + (i % 3) * 18 - i * 3, 300 + i * 26, 6);
    lettering::Centred(p, "The Brindlewick Team", 512, 130, 54, 0.15, Letters(130, 54), kInk, 4);
    lettering::Centred(p, "presents", 512, 190, 30, 0.13, Paint(kCream), kInk, 3);
    Vignette(p, 1024, 768);
    Save("logo2.jpg", pic);
}

// Card 3: the tagline over a morning field of rows, a basket of the valley's crops in front.
void TaglineCard()
{
    Picture pic(1024, 768);
    Painter p(pic);
    draw::Sky(p, 0, 0, 1024, 520, Rgb(90, 150, 220), Rgb(250, 220, 170), true, 3);
    p.Circle(130, 300, 60).Fill(Paint::Radial(130, 300, 10, 130, 300, 110, { { 0, Rgb(255, 250, 210) }, { 0.5, Rgb(255, 230, 140, 200) }, { 1, Rgb(255, 220, 120, 0) } }));
    Hill(p, 1024, 420, 26, 1.2, 1.0, 768, Rgb(120, 170, 90));
    Hill(p, 1024, 480, 14, 2.0, 2.5, 768, Rgb(100, 150, 60));
    // Field rows running towards the viewer.
    for (int i = -8; i <= 8; ++i)
        p.MoveTo(512 + i * 40, 500).LineTo(512 + i * 170, 768).Stroke(Rgb(110, 80, 40, 150), 10);
    Farmhouse(p, 780, 470, 1.0);
    // The basket.
    const Colour wicker = Rgb(190, 140, 80);
    const int goods[5] = { 84, 85, 86, 87, 88 };
    for (int i = 0; i < 5; ++i)
        draw::Goods(p, goods[i], 430 + i * 40, 560 - (i % 2) * 12, 70);
    p.MoveTo(400, 570).LineTo(624, 570).LineTo(600, 650).LineTo(424, 650).Close();
    p.Shadow(5, 6, 8, Rgb(0, 0, 0, 120));
    p.FillStroke(draw::BoxLight(400, 570, 224, 80, wicker), draw::Rim(wicker), 3);
    for (int k = 0; k < 4; ++k)
        p.MoveTo(404 + k * 2, 588 + k * 18).LineTo(620 - k * 2, 588 + k * 18).Stroke(Shade(wicker, -0.3), 2);
    lettering::Centred(p, "Sow it, grow it, sell it", 512, 140, 48, 0.15, Letters(140, 48), kInk, 4);
    lettering::Centred(p, "before the buyers go home", 512, 200, 32, 0.14, Paint(kCream), kInk, 3);
    Vignette(p, 1024, 768);
    Save("logo3.jpg", pic);
}

// A wooden sign board with its posts, the board's rectangle given.
void SignBoard(Painter& p, double x, double y, double w, double h)
{
    const Colour wood = Rgb(150, 100, 58);
    for (int side = 0; side < 2; ++side)
        draw::Beam(p, x + 40 + side * (w - 100), y + h - 10, 20, 170, Shade(wood, -0.1));
    p.RoundRect(x, y, w, h, 14);
    p.Shadow(6, 8, 12, Rgb(0, 0, 0, 140));
    p.NewPath();
    draw::Planks(p, x, y, w, h, wood, h / 3, false, 7);
}

// Card 4: the title. The valley at golden hour, the farmhouse, and the name on a board.
void TitleCard()
{
    Picture pic(1024, 768);
    Painter p(pic);
    draw::Sky(p, 0, 0, 1024, 560, Rgb(70, 120, 200), Rgb(255, 200, 140), true, 11);
    p.Circle(150, 120, 70).Fill(Paint::Radial(150, 120, 10, 150, 120, 130, { { 0, Rgb(255, 250, 220) }, { 0.45, Rgb(255, 230, 150, 210) }, { 1, Rgb(255, 220, 130, 0) } }));
    Hill(p, 1024, 430, 30, 1.0, 2.0, 768, Rgb(110, 160, 90));
    Farmhouse(p, 120, 470, 1.4);
    draw::Foliage(p, 300, 420, 60, 70, Rgb(70, 140, 60), 5);
    draw::Foliage(p, 880, 440, 70, 60, Rgb(80, 150, 60), 9);
    Hill(p, 1024, 540, 20, 1.6, 0.3, 768, Rgb(120, 180, 70));
    for (int i = 0; i < 9; ++i)
        p.MoveTo(0, 590 + i * 22).QuadTo(512, 560 + i * 26, 1024, 600 + i * 22).Stroke(Rgb(90, 140, 50, 110), 5);
    SignBoard(p, 192, 180, 640, 170);
    lettering::Centred(p, "Brindlewick", 512, 300, 92, 0.17, Letters(300, 92), kInk, 5);
    // Crops at the foot of the board.
    const int goods[5] = { 84, 85, 86, 87, 88 };
    for (int i = 0; i < 5; ++i)
        draw::Goods(p, goods[i], 330 + i * 90, 680, 80);
    Vignette(p, 1024, 768);
    Save("logo4.jpg", pic);
}

// The border pair: a hedge with fence posts, lighter towards the picture, so the mirrored copy
// on the other side is plain to see.
void MakeBorders()
{
    {
        Picture top(1024, 60);
        Painter p(top);
        p.Rect(0, 0, 1024, 60).Fill(Vertical(0, 60, Rgb(24, 52, 24), Rgb(60, 110, 50)));
        for (int x = -20; x < 1044; x += 46)
            draw::Foliage(p, x + (x * 7) % 13, 30, 36, 26, Rgb(60, 120, 50), x + 100);
        for (int x = 16; x < 1024; x += 64)
            draw::Beam(p, x, 36, 10, 24, Rgb(140, 100, 60));
        Save("topborder.jpg", top);
    }
    Picture left(170, 768);
    Painter p(left);
    p.Rect(0, 0, 170, 768).Fill(Paint::Linear(0, 0, 170, 0, { { 0, Rgb(24, 52, 24) }, { 1, Rgb(60, 110, 50) } }));
    for (int y = -20; y < 788; y += 46)
        draw::Foliage(p, 80 + (y * 11) % 30, y, 70, 34, Rgb(60, 120, 50), y + 300);
    for (int y = 24; y < 768; y += 96)
        draw::Beam(p, 120, y, 50, 12, Rgb(140, 100, 60));
    Save("leftborder.jpg", left);
}

// A leaf-green pointer with its tip at the top-left corner (the hot spot 0, 0). The shape lies
// 1.5 px in from the picture's edges and its outline has round joins, so the whole outline, the
// sharp tip's too, stays inside the picture.
void MakeCursor()
{
    Picture pic(64, 64);
    Painter p(pic);
    const Colour leaf = Rgb(120, 200, 70);
    p.Polygon({ { 1.5, 1.5 }, { 1.5, 40 }, { 11.5, 31 }, { 19.5, 48 }, { 27.5, 44 }, { 19.5, 28 }, { 33, 28 } });
    p.Shadow(2, 3, 2.5, Rgb(0, 0, 0, 110));
    p.FillStroke(Paint::Linear(1, 1, 30, 40, { { 0, Shade(leaf, 0.45) }, { 0.5, leaf }, { 1, Shade(leaf, -0.35) } }), Rgb(30, 56, 18), 2, draw::Join::Round);
    // The leaf's vein.
    p.MoveTo(4.5, 4.5).QuadTo(10.5, 16, 14.5, 26).Stroke(Rgb(60, 120, 40, 200), 1.2);
    Save("cursor.png", pic);
}

// The main loading screen: the farm at evening, the name on a board, a wooden frame for the bar.
void MakeMainLoad()
{
    {
        Picture bg(1024, 768);
        Painter p(bg);
        draw::Sky(p, 0, 0, 1024, 520, Rgb(40, 60, 120), Rgb(240, 170, 110), true, 21);
        p.Circle(180, 380, 80).Fill(Paint::Radial(180, 380, 10, 180, 380, 140, { { 0, Rgb(255, 230, 170) }, { 0.4, Rgb(255, 200, 120, 200) }, { 1, Rgb(255, 180, 100, 0) } }));
        Hill(p, 1024, 400, 24, 1.3, 0.7, 768, Rgb(90, 120, 80));
        Farmhouse(p, 830, 430, 1.4);
        draw::Foliage(p, 780, 400, 40, 46, Rgb(60, 110, 50), 4);
        Hill(p, 1024, 490, 16, 1.8, 2.2, 768, Rgb(100, 140, 60));
        for (int i = 0; i < 8; ++i)
            p.MoveTo(0, 540 + i * 28).QuadTo(512, 520 + i * 30, 1024, 548 + i * 28).Stroke(Rgb(70, 100, 40, 110), 6);
        SignBoard(p, 232, 120, 560, 150);
        lettering::Centred(p, "Brindlewick", 512, 228, 80, 0.17, Letters(228, 80), kInk, 5);
        // The dark groove the bar grows along, inside the frame.
        p.RoundRect(190, 598, 624, 44, 6).Fill(Vertical(598, 642, Rgb(30, 20, 12), Rgb(70, 50, 30)));
        p.Rect(262, 666, 500, 44).Fill(Paint::Linear(262, 0, 762, 0, { { 0, Rgb(20, 16, 10, 0) }, { 0.2, Rgb(20, 16, 10, 150) }, { 0.8, Rgb(20, 16, 10, 150) }, { 1, Rgb(20, 16, 10, 0) } }));
        lettering::Centred(p, "Preparing the valley", 512, 698, 24, 0.14, Paint(kCream), kInk, 3);
        Save("main_load_bg.jpg", bg);
    }
    {
        // 620 x 40: a green shoot of a bar whose right-hand part is shown as it grows.
        Picture bar(620, 40);
        Painter p(bar);
        const Colour green = Rgb(90, 190, 70);
        p.RoundRect(1, 2, 618, 36, 8).FillStroke(Vertical(2, 38, Shade(green, 0.35), Shade(green, -0.35)), draw::Rim(green), 2);
        p.RoundRect(8, 6, 604, 10, 5).Fill(Rgb(255, 255, 255, 80));
        for (int x = 30; x < 620; x += 60)
            p.Ellipse(x, 28, 8, 3).Fill(Rgb(40, 110, 30, 120));
        Save("main_load_bar.png", bar);
    }
    // The frame around the bar: wood with a clear inside.
    Picture panel(640, 60);
    Painter p(panel);
    const Colour wood = Rgb(150, 100, 58);
    p.RoundRect(1, 1, 638, 58, 12).RoundRect(10, 10, 620, 40, 4);
    cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_EVEN_ODD);
    p.FillStroke(draw::BoxLight(0, 0, 640, 60, wood), draw::Rim(wood), 2);
    for (int k = 0; k < 4; ++k)
        p.MoveTo(20 + k * 150, 4).QuadTo(80 + k * 150, 7, 140 + k * 150, 4).Stroke(Shade(wood, -0.25), 1.2);
    Save("main_load_panel.png", panel);
}

// The level loading screen: a meadow with a low hedge behind a picket fence; the helpers of the
// farm stand on the grass. Figures stand with their feet on the pictures' bottom edges.
void MakeLevelLoad()
{
    {
        Picture bg(1024, 768);
        Painter p(bg);
        draw::Sky(p, 0, 0, 1024, 520, Rgb(80, 150, 225), Rgb(215, 235, 250), true, 31);
        p.Circle(130, 110, 56).Fill(Paint::Radial(130, 110, 10, 130, 110, 110, { { 0, Rgb(255, 252, 220) }, { 0.45, Rgb(255, 235, 150, 220) }, { 1, Rgb(255, 225, 130, 0) } }));
        Hill(p, 1024, 400, 30, 1.1, 1.8, 768, Rgb(130, 180, 110));
        Farmhouse(p, 850, 440, 1.0);
        Hill(p, 1024, 470, 12, 2.2, 0.4, 768, Rgb(110, 170, 70));
        for (int i = 0; i < 10; ++i)
            p.MoveTo(0, 560 + i * 22).QuadTo(512, 548 + i * 22, 1024, 562 + i * 22).Stroke(Rgb(80, 140, 50, 90), 5);
        Save("level_load_bg.jpg", bg);
    }
    {
        // 1024 x 120 at y 470: a low hedge row in the distance. The children stand behind it
        // (it is drawn over them), so it is dense from its top at about 76 down to its bottom
        // edge and hides their feet: their pictures keep the feet above that.
        Picture far(1024, 120);
        Painter p(far);
        const Colour hedge = Rgb(70, 130, 60);
        p.Rect(0, 96, 1024, 24).Fill(Vertical(96, 120, Shade(hedge, -0.2), Shade(hedge, -0.35)));
        for (int x = -10; x < 1040; x += 30)
            draw::Foliage(p, x, 100 + (x * 13) % 6, 26, 22, hedge, x + 700);
        for (int x = 5; x < 1040; x += 30)
            draw::Foliage(p, x, 110 + (x * 7) % 5, 24, 14, Shade(hedge, -0.1), x + 900);
        Save("level_load_bgfence.png", far);
    }
    {
        // 1024 x 100 at y 540: a picket fence, posts every 60 px with two rails.
        Picture fence(1024, 100);
        Painter p(fence);
        const Colour wood = Rgb(196, 150, 96);
        for (int rail = 0; rail < 2; ++rail)
            draw::Beam(p, 0, 30 + rail * 40, 1024, 12, Shade(wood, -0.08));
        for (int x = 10; x < 1024; x += 60) {
            p.Polygon({ { x + 0.0, 12 }, { x + 7.0, 2 }, { x + 14.0, 12 }, { x + 14.0, 99 }, { x + 0.0, 99 } });
            p.FillStroke(draw::BandLight(x, x + 14, wood), draw::Rim(wood), 1.5);
        }
        Save("level_load_fence.png", fence);
    }
    {
        // 1024 x 140 at y 628: the near meadow with a wavy grass edge and flowers.
        Picture ground(1024, 140);
        Painter p(ground);
        const Colour grass = Rgb(100, 170, 60);
        p.MoveTo(0, 140);
        for (int x = 0; x <= 1024; x += 8)
            p.LineTo(x, 8 + 4 * std::sin(x * 0.05) + 3 * std::sin(x * 0.013));
        p.LineTo(1024, 140).Close();
        p.FillStroke(Vertical(0, 140, Shade(grass, 0.15), Shade(grass, -0.3)), draw::Rim(grass), 2);
        for (int i = 0; i < 160; ++i) {
            const double x = draw::Noise01(i, 1, 5) * 1024, y = 24 + draw::Noise01(i, 2, 5) * 110;
            p.MoveTo(x, y).QuadTo(x + 2, y - 6, x + 5 * (draw::Noise01(i, 3, 5) - 0.5), y - 12).Stroke(Rgb(60, 120, 40, 170), 2);
        }
        const Colour petals[3] = { Rgb(250, 250, 240), Rgb(250, 210, 70), Rgb(240, 120, 160) };
        for (int i = 0; i < 40; ++i) {
            const double x = draw::Noise01(i, 4, 6) * 1000 + 12, y = 40 + draw::Noise01(i, 5, 6) * 90;
            for (int k = 0; k < 5; ++k)
                p.Circle(x + 4 * std::cos(k * 1.2566), y + 4 * std::sin(k * 1.2566), 2.8).FillStroke(petals[i % 3], draw::Rim(petals[i % 3]), 0.6);
            p.Circle(x, y, 2).Fill(Rgb(230, 150, 40));
        }
        Save("level_load_ground.png", ground);
    }
    {
        // 80 x 120: the garden fairy on gossamer wings (the scene shows her in the air).
        Picture pic(80, 120);
        Painter p(pic);
        for (int side = -1; side <= 1; side += 2) {
            p.Ellipse(40 + side * 20, 40, 18, 26).FillStroke(Rgb(200, 230, 255, 150), Rgb(120, 150, 210, 220), 1.5);
            p.Ellipse(40 + side * 16, 66, 12, 16).FillStroke(Rgb(220, 210, 255, 150), Rgb(130, 120, 210, 220), 1.5);
        }
        draw::FigureLook look;
        look.hair = Rgb(240, 200, 90);
        look.shirt = Rgb(230, 130, 200);
        look.legs = Rgb(200, 110, 210);
        look.skirt = true;
        draw::Figure(p, 40, 116, 100, look);
        draw::ShineSpot(p, 62, 20, 5, 5);
        p.MoveTo(54, 62).LineTo(66, 22).Stroke(Rgb(120, 80, 40), 2);
        Save("level_load_fairy.png", pic);
    }
    {
        // 100 x 180: the gardener in a straw hat and green overalls, with a hoe.
        Picture pic(100, 180);
        Painter p(pic);
        p.MoveTo(82, 176).LineTo(82, 24).Stroke(Rgb(70, 44, 24), 5);
        p.MoveTo(82, 24).LineTo(82, 20).Stroke(Rgb(130, 90, 50), 4);
        p.RoundRect(70, 16, 24, 8, 2).FillStroke(Rgb(150, 155, 165), Rgb(60, 62, 70), 1.2);
        draw::FigureLook look;
        look.shirt = Rgb(70, 140, 70);
        look.legs = Rgb(70, 90, 140);
        look.hair = Rgb(120, 110, 100);
        look.hat = true;
        draw::Figure(p, 46, 176, 160, look);
        Save("level_load_gardener.png", pic);
    }
    // 80 x 150 each: the girl in a red dress with braids, the boy in a blue shirt. They stand
    // in the distance behind the hedge row, so they are drawn smaller, feet at 100: the hedge
    // covers from 76 (y 546 on the screen) and the boy is shown 15 px higher in one scene.
    draw::FigureLook girl;
    girl.shirt = Rgb(220, 80, 90);
    girl.legs = Rgb(200, 60, 80);
    girl.hair = Rgb(170, 100, 40);
    girl.skirt = true;
    draw::FigureLook boy;
    boy.shirt = Rgb(60, 100, 210);
    boy.legs = Rgb(110, 80, 50);
    boy.hair = Rgb(70, 45, 25);
    for (const auto& [name, look] : { std::pair { "level_load_girl.png", girl }, std::pair { "level_load_boy.png", boy } }) {
        Picture pic(80, 150);
        Painter p(pic);
        draw::Figure(p, 40, 100, 98, look);
        Save(name, pic);
    }
    // The closing animations' picture: four petals, one per 64 x 64 cell.
    Picture petals(128, 128);
    Painter p(petals);
    const Colour kPetal[4] = { Rgb(250, 130, 160), Rgb(250, 220, 90), Rgb(150, 200, 250), Rgb(200, 150, 250) };
    for (int i = 0; i < 4; ++i) {
        const double cx = 32 + (i % 2) * 64, cy = 32 + (i / 2) * 64;
        p.MoveTo(cx, cy + 26).CurveTo(cx - 30, cy + 4, cx - 18, cy - 26, cx, cy - 22).CurveTo(cx + 18, cy - 26, cx + 30, cy + 4, cx, cy + 26).Close();
        p.FillStroke(draw::RoundLight(cx, cy, 26, kPetal[i]), draw::Rim(kPetal[i]), 1.5);
        p.MoveTo(cx, cy + 22).QuadTo(cx - 3, cy, cx, cy - 16).Stroke(draw::WithAlpha(Shade(kPetal[i], -0.3), 0.6), 1.2);
    }
    Save("loading_petals.png", petals);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-startup-images <folder>\n");
        return 2;
    }
    gFolder = argv[1];
    EngineCard();
    TeamCard();
    TaglineCard();
    TitleCard();
    MakeBorders();
    MakeCursor();
    MakeMainLoad();
    MakeLevelLoad();
    return gOk ? 0 : 1;
}
