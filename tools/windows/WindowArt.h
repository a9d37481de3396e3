// The game windows' shared look: the parchment and wood palette, the wooden panel round a
// parchment centre and the recessed board drawn into it.
#pragma once

#include "Canvas.h"
#include "GoodsArt.h"

namespace windowart {

inline const canvas::Rgba kParchment { 236, 222, 184, 255 };
inline const canvas::Rgba kParchmentDeep { 222, 202, 158, 255 };
inline const canvas::Rgba kWood { 122, 78, 40, 255 };
inline const canvas::Rgba kWoodDark { 70, 42, 20, 255 };
inline const canvas::Rgba kWoodLight { 196, 150, 92, 255 };
inline const canvas::Rgba kGold { 236, 186, 48, 255 };

// A window: a wooden rim with grain round a parchment centre and transparent corner pixels;
// riveted, also a faint warm vignette inside the rim and a rivet in each corner.
inline canvas::Image Panel(int w, int h, int rim, bool riveted)
{
    canvas::Image img(w, h, kParchment);
    img.Fill(0, 0, w, rim, kWood);
    img.Fill(0, h - rim, w, h, kWood);
    img.Fill(0, 0, rim, h, kWood);
    img.Fill(w - rim, 0, w, h, kWood);
    for (int i = 2; i < rim; i += 4) {
        img.Fill(rim, i, w - rim, i + 1, kWoodLight);
        img.Fill(rim, h - 1 - i, w - rim, h - i, kWoodLight);
        img.Fill(i, rim, i + 1, h - rim, kWoodLight);
        img.Fill(w - 1 - i, rim, w - i, h - rim, kWoodLight);
    }
    img.Outline(0, 0, w, h, 1, kWoodDark);
    img.Outline(rim - 1, rim - 1, w - rim + 1, h - rim + 1, 1, kWoodDark);
    if (riveted) {
        for (int k = 0; k < 6; ++k)
            img.Outline(rim + k, rim + k, w - rim - k, h - rim - k, 1, canvas::GoodsShade(kParchment, -12 + 2 * k));
        const int c = rim / 2;
        for (int cx : { c, w - 1 - c })
            for (int cy : { c, h - 1 - c }) {
                img.Fill(cx - 3, cy - 3, cx + 4, cy + 4, kWoodDark);
                img.Fill(cx - 2, cy - 2, cx + 2, cy + 2, kWoodLight);
            }
    }
    for (int cx : { 0, w - 1 })
        for (int cy : { 0, h - 1 })
            img.Set(cx, cy, canvas::Rgba {});
    return img;
}

// A recessed board: deeper parchment, a dark edge above and left, a light one below and right.
inline void Inset(canvas::Image& img, int x0, int y0, int x1, int y1)
{
    img.Fill(x0, y0, x1, y1, kParchmentDeep);
    img.Fill(x0, y0, x1, y0 + 2, canvas::GoodsShade(kWood, 10));
    img.Fill(x0, y0, x0 + 2, y1, canvas::GoodsShade(kWood, 10));
    img.Fill(x0, y1 - 1, x1, y1, kWoodLight);
    img.Fill(x1 - 1, y0, x1, y1, kWoodLight);
}

} // namespace windowart
