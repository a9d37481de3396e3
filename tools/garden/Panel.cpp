// The garden's side-panel pictures: the order, hire and dismissal icons, the dismissal's
// progress strip and its frame and the narrow order buttons.
#include "GardenArt.h"
#include "Pen.h"

namespace garden {

namespace {

void Padlock(Pen p)
{
    Pen::Frame f = p.Paint();
    draw::Padlock(f.d, 15, 15, 26);
}

// The crop orders and the water orders show the shared drawing of their goods: the crops
// 84..88 and one to three drops (126..128).
void GoodsIcon(Pen p, int code)
{
    Pen::Frame f = p.Paint();
    draw::Goods(f.d, code, 15, 15, 28);
}

void Hat(Pen p, double cx, double cy)
{
    p.Ellipse(cx, cy + 3, 11, 3, Rgba { 236, 200, 90, 255 });
    p.Ellipse(cx, cy - 1, 6, 5, Rgba { 226, 186, 70, 255 });
    p.Box(cx - 6, cy, cx + 6, cy + 2, Rgba { 200, 70, 50, 255 });
}

void GardenerIcon(Pen p, int which)
{
    switch (which) {
    case 0: // hire: a hat and a plus
        Hat(p, 12, 12);
        p.Box(19, 19, 29, 23, Rgba { 60, 170, 60, 255 });
        p.Box(22, 16, 26, 26, Rgba { 60, 170, 60, 255 });
        break;
    case 1: // upgrade: an arrow up
        p.Tri(15, 3, 4, 15, 26, 15, Rgba { 80, 190, 70, 255 });
        p.Box(10, 15, 20, 27, Rgba { 80, 190, 70, 255 });
        break;
    case 2:
        Padlock(p);
        return;
    case 3: // dismiss: a hat leaving, a coin back
        Hat(p, 11, 10);
        p.Disc(21, 21, 7, Rgba { 240, 196, 50, 255 });
        p.Disc(21, 21, 4.5, Rgba { 252, 220, 90, 255 });
        break;
    default: // cancel: a cross
        p.Line(7, 7, 23, 23, 4, Rgba { 210, 50, 40, 255 });
        p.Line(23, 7, 7, 23, 4, Rgba { 210, 50, 40, 255 });
        break;
    }
    p.Ink();
}

} // namespace

// 512 x 512. Rows of 30 x 30 icons: y 0 the crop orders (padlock, five crops), y 30 the water
// orders (padlock, one to three drops), y 60 the gardener's buttons (hire, upgrade, locked,
// dismiss, cancel). The dismissal's panel at (0, 300)-(320, 364), its frame at
// (0, 400)-(301, 443), and its strip at (15, 465)-(310, 504), which the bed shows from the right.
draw::Picture PanelSheet()
{
    draw::Picture img(512, 512);
    Padlock(Pen { img, 0, 0, 30, 30 });
    for (int c = 0; c < 5; ++c)
        GoodsIcon(Pen { img, 30 + c * 30, 0, 30, 30 }, 84 + c);
    Padlock(Pen { img, 0, 30, 30, 30 });
    for (int d = 1; d <= 3; ++d)
        GoodsIcon(Pen { img, d * 30, 30, 30, 30 }, 125 + d);
    for (int k = 0; k < 5; ++k)
        GardenerIcon(Pen { img, k * 30, 60, 30, 30 }, k);
    Pen panel { img, 0, 300, 320, 64 };
    panel.Box(0, 0, 320, 64, Rgba { 60, 44, 30, 230 });
    panel.Box(3, 3, 317, 61, Rgba { 96, 72, 48, 230 });
    panel.Ink();
    Pen frame { img, 0, 400, 301, 43 };
    frame.Box(0, 0, 301, 43, Rgba { 120, 86, 40, 255 });
    frame.Clear(3, 2, 298, 41);
    frame.Box(1, 1, 300, 2, Rgba { 230, 196, 110, 255 });
    frame.Ink();
    // The strip: a lit green bar with slanted bands.
    Pen strip { img, 15, 465, 295, 39 };
    Pen::Frame f = strip.Paint();
    f.d.Rect(0, 0, 295, 39).Fill(draw::Paint::Linear(0, 0, 0, 39, { { 0, draw::Rgb(110, 200, 90) }, { 0.3, draw::Rgb(130, 230, 100) },
                                                                  { 1, draw::Rgb(70, 150, 60) } }));
    for (double x = -20; x < 300; x += 24)
        f.d.Polygon({ { x, 39 }, { x + 3, 39 }, { x + 22.5, 0 }, { x + 19.5, 0 } }).Fill(draw::Rgb(40, 100, 30, 90));
    f.d.Rect(0, 0, 295, 5).Fill(draw::Rgb(255, 255, 255, 50));
    return img;
}

// The narrow order buttons, 88 x 40: normal, over, pressed, disabled from the top.
draw::Picture ButtonSheet()
{
    draw::Picture img(88, 160);
    // Deep enough for the white prices (and the disabled grey) beside the icons.
    const Rgba faces[4] = { { 52, 96, 36, 255 }, { 62, 110, 42, 255 }, { 42, 78, 28, 255 }, { 48, 48, 44, 255 } };
    for (int k = 0; k < 4; ++k) {
        Pen b { img, 0, k * 40, 88, 40 };
        b.Box(0, 0, 88, 40, Shade(faces[k], -50));
        b.Box(2, 2, 86, 38, faces[k]);
        b.Box(2, 2, 86, 5, Shade(faces[k], k == 2 ? -20 : 35));
        b.Box(2, 35, 86, 38, Shade(faces[k], -25));
    }
    return img;
}

} // namespace garden
