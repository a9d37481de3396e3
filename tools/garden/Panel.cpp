// The garden's side-panel pictures: the order, hire and dismissal icons, the dismissal's
// progress strip and its frame and the narrow order buttons.
#include "GardenArt.h"
#include "Paint.h"
#include "PixelText.h"

namespace garden {

namespace {

const Rgba kInk { 40, 30, 20, 255 };

void Padlock(Pen p)
{
    p.Box(6, 14, 24, 27, Rgba { 220, 180, 40, 255 });
    p.Line(10, 14, 10, 8, 2.5, Rgba { 190, 190, 196, 255 });
    p.Line(20, 14, 20, 8, 2.5, Rgba { 190, 190, 196, 255 });
    p.Line(10, 8, 20, 8, 2.5, Rgba { 190, 190, 196, 255 });
    p.Box(14, 18, 16, 23, kInk);
    p.Ink();
}

void CropIcon(Pen p, int crop)
{
    switch (crop) {
    case 0: // carrot
        p.Tri(9, 11, 21, 11, 15, 28, Rgba { 238, 122, 28, 255 });
        for (int k = -1; k <= 1; ++k)
            p.Leaf(15, 11, 15 + k * 6, 2, 4, Rgba { 74, 150, 52, 255 });
        break;
    case 1: // tomato
        p.Disc(15, 17, 10, Rgba { 220, 40, 30, 255 });
        p.Disc(11, 13, 2.5, Rgba { 250, 120, 100, 255 });
        for (int k = 0; k < 5; ++k)
            p.Leaf(15, 8, 15 + std::cos(k * 1.2566) * 6, 8 + std::sin(k * 1.2566) * 3, 3, Rgba { 60, 140, 50, 255 });
        break;
    case 2: // potato
        p.Ellipse(15, 16, 11, 8, Rgba { 196, 150, 92, 255 });
        for (int k = 0; k < 4; ++k)
            p.Disc(9 + k * 4, 13 + (k % 2) * 5, 0.9, Rgba { 120, 84, 46, 255 });
        break;
    case 3: // sunflower
        for (int k = 0; k < 12; ++k)
            p.Leaf(15, 15, 15 + std::cos(k * kPi / 6) * 13, 15 + std::sin(k * kPi / 6) * 13, 4, Rgba { 250, 200, 30, 255 });
        p.Disc(15, 15, 5.5, Rgba { 110, 66, 28, 255 });
        break;
    default: // wheat
        p.Line(15, 28, 15, 4, 1.5, Rgba { 200, 160, 60, 255 });
        for (int g = 0; g < 5; ++g) {
            p.Ellipse(12.5, 6 + g * 3.5, 2, 3, Rgba { 236, 196, 80, 255 });
            p.Ellipse(17.5, 7 + g * 3.5, 2, 3, Rgba { 226, 186, 70, 255 });
        }
        break;
    }
    p.Ink();
}

void PailIcon(Pen p, int drops)
{
    p.Tri(6, 12, 24, 12, 22, 27, Rgba { 150, 156, 166, 255 });
    p.Tri(6, 12, 22, 27, 8, 27, Rgba { 150, 156, 166, 255 });
    p.Ellipse(15, 12, 9, 2, Rgba { 70, 140, 220, 255 });
    p.Line(6, 12, 15, 4, 1, kInk);
    p.Line(24, 12, 15, 4, 1, kInk);
    for (int d = 0; d < drops; ++d) {
        const double x = 9 + d * 6 + (3 - drops) * 3;
        p.Disc(x, 20, 2, Rgba { 70, 140, 220, 255 });
        p.Tri(x - 2, 20, x + 2, 20, x, 15.5, Rgba { 70, 140, 220, 255 });
    }
    p.Ink();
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
Image PanelSheet()
{
    Image img(512, 512);
    Padlock(Pen { img, 0, 0, 30, 30 });
    for (int c = 0; c < 5; ++c)
        CropIcon(Pen { img, 30 + c * 30, 0, 30, 30 }, c);
    Padlock(Pen { img, 0, 30, 30, 30 });
    for (int d = 1; d <= 3; ++d)
        PailIcon(Pen { img, d * 30, 30, 30, 30 }, d);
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
    Pen strip { img, 15, 465, 295, 39 };
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 295; ++x) {
            const double shade = 1 - std::abs(y - 12) / 30.0;
            Rgba c { Byte(70 + 60 * shade), Byte(150 + 80 * shade), Byte(60 + 40 * shade), 255 };
            if ((x + y / 2) % 24 < 3)
                c = Shade(c, -30);
            strip.Put(x, y, c);
        }
    return img;
}

// The narrow order buttons, 88 x 40: normal, over, pressed, disabled from the top.
Image ButtonSheet()
{
    Image img(88, 160);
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
