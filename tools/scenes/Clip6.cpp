// Clip 6, the harvest festival: evening falls over Brindlewick's square (scene_6.anim, 12 s;
// the clip cross-fades the sun into the sunset and the moon (11, 12, 13), the unlit lanterns
// into lit ones (14, 15) and the empty table through a half-laid one into a heaped one
// (17, 18, 19, with the empty baskets, 22)); the tables under the lanterns (scene_6.1.anim,
// 10 s); the dance (scene_6.2.anim, 6 s); the farm in bloom with the festival wheel, which the
// clip turns (scene_6.3.anim, 14 s, the wheel mesh 5).
#include "Figures.h"
#include "Scenes.h"

namespace scenes {

namespace {

// Seconds for the four animations, in the order they are written. The bonfires step their keys by
// 0.25 s and 0.2 s, so kLength6 and kLength62 should stay multiples of those steps, or the last
// key would fall short of the end.
constexpr float kLength6 = 12, kLength61 = 10, kLength62 = 6, kLength63 = 14;

// Coats shared by the figures of all four animations. Some loops index it directly up to 5 and
// others wrap with a written-out 6, so a change of size has to be carried into both kinds.
const Rgba kCoats[6] = { C(200, 90, 90), C(90, 150, 200), C(220, 170, 70), C(140, 110, 170), C(90, 160, 100), C(230, 120, 60) };

// Paints from far to near: sky, two lines of hills, then the paved ground from y 480, which covers
// the lower part of the hills.
Layer EveningSquare()
{
    Layer back;
    back.Gradient(0, 0, 1024, 360, C(90, 80, 150), C(250, 170, 110));
    back.Hills(0, 1024, 300, 768, C(120, 100, 110), 20, 0.007f, 0.3f, 10, 0.02f, 1.2f);
    back.Hills(0, 1024, 360, 768, C(150, 120, 70), 12, 0.01f, 1.7f);
    back.Rect(0, 480, 1024, 768, C(176, 150, 120));
    // Alternate rows of cobbles shift by half the 44 pitch. The divisor equals the row step, so y
    // / 28 grows by one per row: 490 gives 17 and an offset of 22, 518 gives 18 and an offset of
    // 0. Change the step and the divisor together.
    for (int y = 490; y < 768; y += 28)
        for (int x = (y / 28) % 2 * 22; x < 1024; x += 44)
            back.Ellipse(float(x), float(y), 18, 8, C(162, 138, 110));
    return back;
}

// Here top is the upper face of the board, the same value to hand to Produce so that the goods
// stand on it. The cloth hangs 6 past each end, and the legs reach top + 80, so a table at 560
// stands on y 640.
void Table(Layer& l, float x, float top, float w)
{
    l.Rect(x, top, x + w, top + 14, C(150, 104, 60));
    l.Rect(x - 6, top + 14, x + w + 6, top + 24, C(240, 236, 220));
    l.Rect(x + 10, top + 24, x + 20, top + 80, C(120, 84, 50));
    l.Rect(x + w - 20, top + 24, x + w - 10, top + 80, C(120, 84, 50));
}

// The alternatives that the clip fades between are written side by side as full meshes with
// motions of their own; nothing here hides one. Their numbers come from the order of the add
// calls, counted from 0 with the square, so a new mesh is least disruptive at the end, after the
// baskets at 22.
void Evening(Output& out)
{
    AnimFile file { "scene_6.anim",
        "Harvest festival evening in the square. 11 the sun, 12 the sunset and 13 the moon, 14 the\n"
        "unlit and 15 the lit lanterns, 17 the empty, 18 the half-laid and 19 the heaped table, 22\n"
        "the empty baskets: the clip cross-fades each row in turn.",
        {}, {} };
    Sheet parts("scene_6_parts.png");
    bool ok = true;
    // The returned reference points into the file's list, so set the motion before the next add,
    // which may move the meshes. The grid defaults to 2 by 2, and callers name another size where
    // they want one.
    auto add = [&](const std::string& name, const Layer& l, int reduce, int cols = 2, int rows = 2) -> MeshDef& {
        file.meshes.push_back(parts.Add(name, l, reduce, cols, rows));
        return file.meshes.back();
    };
    {
        MeshDef m = FullScreen("Square", "scene_6_back.jpg", EveningSquare(), 2, out.dir, ok);
        Still(m, kLength6);
        file.meshes.push_back(m);
    }
    {
        Layer clouds;
        clouds.Cloud(60, 70, 220, 70, C(250, 200, 190, 220));
        clouds.Cloud(520, 40, 200, 60, C(250, 210, 200, 210));
        Drift(add("Clouds", clouds, 2), kLength6, 50, 0);
    }
    {
        Layer houses;
        static const Rgba kRoofs[4] = { C(170, 80, 60), C(110, 90, 140), C(150, 100, 60), C(90, 110, 140) };
        // Heights repeat after three houses and roofs after four, so no two of the seven share
        // both. The pitch of 150 against a width of 126 leaves room for the roofs' overhang of
        // about 10 a side.
        for (int i = 0; i < 7; ++i)
            House(houses, float(-20 + i * 150), 480, 126, float(100 + (i % 3) * 16), C(230, 210, 180), kRoofs[i % 4], true);
        Still(add("Houses", houses, 2), kLength6);
    }
    {
        Layer mill;
        mill.Poly({ { 880, 300 }, { 900, 200 }, { 930, 200 }, { 950, 300 } }, C(220, 210, 190));
        // Four sails a quarter turn apart around the hub at (915, 210). The 0.4 radian start tilts
        // them off the upright cross.
        for (int i = 0; i < 4; ++i) {
            const float a = 0.4f + kPi * float(i) / 2;
            mill.Line({ 915, 210 }, { 915 + 70 * std::cos(a), 210 + 70 * std::sin(a) }, 8, C(150, 110, 70));
        }
        Still(add("Mill", mill, 2), kLength6);
    }
    {
        Layer trees;
        for (float x : { 60.0f, 980.0f })
            trees.Tree(x, 560, 110, C(220, 130, 50), C(100, 70, 48));
        Sway(add("AutumnTrees", trees, 2, 2, 3), kLength6, 4, 3.0f);
    }
    {
        Layer bales;
        for (float x : { 150.0f, 860.0f }) {
            bales.Ellipse(x, 600, 50, 30, C(220, 184, 90));
            bales.Ellipse(x + 40, 580, 40, 26, C(232, 200, 104));
        }
        Still(add("HayBales", bales, 2), kLength6);
    }
    {
        Layer bunting;
        Bunting(bunting, 0, 1024, 250, 60, 20);
        Sway(add("Bunting", bunting, 2, 4, 2), kLength6, 5, 2.3f);
    }
    {
        Layer fire;
        fire.Line({ 470, 640 }, { 560, 620 }, 10, C(100, 70, 40));
        fire.Line({ 470, 620 }, { 560, 640 }, 10, C(110, 76, 44));
        fire.Poly({ { 470, 630 }, { 492, 560 }, { 510, 600 }, { 520, 530 }, { 536, 594 }, { 552, 560 }, { 562, 630 } }, C(250, 140, 50));
        fire.Poly({ { 490, 630 }, { 506, 584 }, { 518, 606 }, { 528, 570 }, { 542, 630 } }, C(255, 220, 110));
        MeshDef& m = add("Bonfire", fire, 1, 2, 2);
        std::vector<Key> keys;
        // 12 / 0.25 gives 48 steps and so 49 keys, the last one exactly at 12 s. One value changes
        // sign on each key and the other is set on each third, so the flicker repeats after six
        // keys, 1.5 s. As 48 is a multiple of six, the last pose equals the first.
        for (int i = 0; i <= int(kLength6 / 0.25f); ++i)
            keys.push_back(Key { float(i) * 0.25f, 0, 0, 1, 1, 0, (i % 2) ? 4.0f : -4.0f, (i % 3) ? 0.0f : 6.0f });
        Animate(m, keys);
    }
    {
        Layer dancers;
        // Two each side of the bonfire (x 470 to 562), clear of its flames.
        const float xs[4] = { 330, 410, 620, 700 };
        for (int i = 0; i < 4; ++i) {
            Look k;
            k.coat = kCoats[i];
            k.skirt = i % 2 == 0;
            k.armsUp = true;
            // Raised arms reach about 28 to each side at this height, so the inner dancers end
            // near x 438 and 592, outside the fire.
            Person(dancers, xs[i], float(640 + (i % 2) * 8), 100, k);
        }
        Bob(add("Dancers", dancers, 2), kLength6, 8, 0.6f);
    }
    {
        Layer band;
        Look a;
        a.coat = C(60, 60, 120);
        a.hat = true;
        Person(band, 760, 620, 100, a);
        band.Ellipse(780, 580, 16, 20, C(180, 100, 50));
        Bob(add("Musicians", band, 2), kLength6, 4, 0.5f);
    }
    {
        Layer pumpkins;
        // The odd pumpkins are raised by 24, which makes a pile of three below and two above, the
        // upper ones centred over the gaps.
        for (int i = 0; i < 5; ++i) {
            const float x = float(260 + i * 34), y = float(690 - (i % 2) * 24);
            pumpkins.Ellipse(x, y, 22, 17, C(236, 130, 40));
            pumpkins.Rect(x - 2, y - 22, x + 2, y - 14, C(90, 120, 50));
        }
        Still(add("Pumpkins", pumpkins, 2), kLength6);
    }
    {
        Layer sun;
        sun.Sun(700, 120, 38, C(255, 220, 120));
        Drift(add("Sun", sun, 2), kLength6, 0, 40);
    }
    {
        Layer sunset;
        sunset.Glow(640, 236, 150, 60, C(255, 140, 80, 150));
        sunset.Sun(640, 228, 40, C(250, 120, 60));
        Drift(add("Sunset", sunset, 2), kLength6, 0, 14);
    }
    {
        Layer moon;
        moon.Glow(420, 110, 70, 70, C(240, 240, 220, 120));
        moon.Crescent(420, 110, 30, 434, 102, 26, C(250, 246, 220));
        // The stars are scattered by remainders and not by chance, so each run paints the same
        // sky; i = 7 gives x 40 + 1057 % 950 = 147. They share the moon's layer and therefore fade
        // and drift with it.
        for (int i = 0; i < 14; ++i)
            moon.Disc(float(40 + (i * 151) % 950), float(20 + (i * 53) % 150), 1.8f, C(250, 250, 230));
        Drift(add("Moon", moon, 2), kLength6, 10, -20);
    }
    // Both passes use the same line, lantern count and sway. The lit lanterns thus lie exactly
    // over the unlit ones at any moment, and the cross-fade shows no doubled outlines. The unlit
    // pass must come first to keep the numbers 14 and 15.
    for (int lit = 0; lit < 2; ++lit) {
        Layer lanterns;
        Lanterns(lanterns, 0, 1024, 330, 60, 12, lit == 1);
        Sway(add(lit ? "LitLanterns" : "Lanterns", lanterns, 2, 4, 2), kLength6, 3, 2.8f);
    }
    {
        Layer sheaf;
        sheaf.Rect(596, 360, 604, 640, C(150, 110, 60));
        static const Rgba kRibbons[4] = { C(230, 70, 70), C(250, 210, 60), C(80, 160, 220), C(110, 190, 90) };
        for (int i = 0; i < 4; ++i)
            sheaf.Line({ 600, 370 }, { float(560 + i * 27), 470 }, 3, kRibbons[i]);
        sheaf.Poly({ { 570, 376 }, { 600, 320 }, { 630, 376 } }, C(230, 190, 90));
        Sway(add("HarvestPole", sheaf, 2, 2, 3), kLength6, 3, 2.0f);
    }
    // The same table is painted three times, so that only the goods seem to change in the fade.
    // Produce starts at x 650 in both laden stages: width 130 gives five heaps and 280 gives
    // eleven, the first five in the same places. The loop order gives the numbers 17, 18 and 19.
    for (int stage = 0; stage < 3; ++stage) {
        Layer table;
        Table(table, 640, 560, 300);
        if (stage >= 1)
            Produce(table, 650, 560, stage == 1 ? 130 : 280);
        if (stage == 2) {
            table.Ellipse(700, 530, 22, 14, C(200, 140, 70)); // a loaf on top
            table.Ellipse(820, 530, 20, 16, C(236, 130, 40));
        }
        Still(add(stage == 0 ? "EmptyTable" : stage == 1 ? "LaidTable" : "HeapedTable", table, 2), kLength6);
    }
    {
        Layer folk;
        for (int i = 0; i < 6; ++i) {
            Look k;
            // Starting two colours along keeps each villager's coat different from that of the
            // dancer with the same index.
            k.coat = kCoats[(i + 2) % 6];
            k.skirt = i % 2 == 1;
            k.hat = i == 4;
            Person(folk, float(70 + i * 170), float(750 + (i % 2) * 10), 150, k);
        }
        Bob(add("Villagers", folk, 2), kLength6, 3, 1.2f);
    }
    {
        Layer kids;
        for (int i = 0; i < 2; ++i) {
            Look k;
            k.coat = kCoats[i + 3];
            k.armsUp = true;
            Person(kids, float(200 + i * 50), 700, 70, k);
            // Puts a small light at the child's raised left hand, which Person places 16.8 left of
            // the middle and at about y 629 for a height of 70. Another height would need new
            // offsets.
            kids.Ellipse(float(200 + i * 50) - 17, 620, 6, 8, C(255, 200, 90));
        }
        Bob(add("Children", kids, 2), kLength6, 10, 0.7f);
    }
    {
        Layer baskets;
        // Each basket is 16 higher than the last but 24 tall, so they overlap by 8 and read as a
        // stack.
        for (int i = 0; i < 3; ++i)
            baskets.Ellipse(960, float(620 - i * 16), 36, 12, C(180, 130, 70));
        Still(add("EmptyBaskets", baskets, 2), kLength6);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

// Unlike Evening, this sets the motion on a local mesh and then pushes it. A motion set after the
// push would change the local one and never reach the file.
void Feast(Output& out)
{
    AnimFile file { "scene_6.1.anim", "The festival tables under the lanterns, laden with the farm's goods.", {}, {} };
    Sheet parts("scene_6.1_parts.png");
    bool ok = true;
    {
        Layer back;
        back.Gradient(0, 0, 1024, 470, C(30, 30, 70), C(90, 60, 100));
        // The remainders keep the stars above y 260, in the sky. They are painted before the
        // houses, which cover those behind them.
        for (int i = 0; i < 30; ++i)
            back.Disc(float((i * 131) % 1024), float((i * 43) % 260), 1.6f, C(250, 250, 230));
        House(back, 60, 470, 300, 210, C(120, 100, 110), C(70, 50, 60), true);
        House(back, 650, 470, 320, 220, C(110, 100, 120), C(60, 50, 70), true);
        back.Rect(0, 470, 1024, 768, C(110, 90, 80));
        MeshDef m = FullScreen("NightSquare", "scene_6.1_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength61);
        file.meshes.push_back(m);
    }
    for (int row = 0; row < 2; ++row) {
        Layer lanterns;
        // The strings run from -20 to 1044, so their ends hang outside the 1024 wide picture.
        // Lanterns leaves both ends bare: the counts 10 and 12 give 9 and 11 lanterns. At mid-span
        // the far string hangs at y 170 and the near one at 270.
        Lanterns(lanterns, -20, 1044, float(90 + row * 120), float(80 - row * 20), 10 + row * 2, true);
        MeshDef m = parts.Add(row ? "LanternsNear" : "LanternsFar", lanterns, 2, 4, 2);
        // Different sway values for the two rows keep them from swinging together as one sheet.
        Sway(m, kLength61, float(4 + row * 3), 2.6f + float(row) * 0.5f);
        file.meshes.push_back(m);
    }
    {
        Layer guests;
        for (int i = 0; i < 6; ++i) {
            Look k;
            k.coat = kCoats[i];
            k.skirt = i % 2 == 1;
            k.hat = i == 2;
            k.armsUp = i == 3;
            Person(guests, float(170 + i * 136), 600, 150, k);
        }
        MeshDef m = parts.Add("Guests", guests, 2);
        Bob(m, kLength61, 4, 1.4f);
        file.meshes.push_back(m);
    }
    {
        Layer table;
        table.Rect(80, 560, 944, 580, C(150, 104, 60));
        table.Rect(70, 580, 954, 640, C(240, 236, 220));
        Produce(table, 100, 562, 820);
        // The cups use the guests' pitch of 136 and start 20 to the right of the first guest, so
        // each guest has one at the right hand. Change the spacing in both loops.
        for (int i = 0; i < 6; ++i)
            table.Rect(float(190 + i * 136), 530, float(204 + i * 136), 560, C(200, 200, 220));
        MeshDef m = parts.Add("Table", table, 2);
        Still(m, kLength61);
        file.meshes.push_back(m);
    }
    {
        Layer flies;
        // The lights are scattered by remainders over x 60 to 959 and y 300 to 499. They form one
        // mesh, so the swarm drifts as a whole.
        for (int i = 0; i < 12; ++i)
            flies.Glow(float(60 + (i * 83) % 900), float(300 + (i * 37) % 200), 8, 8, C(255, 250, 170, 230));
        MeshDef m = parts.Add("Fireflies", flies, 2);
        Animate(m, { Key { 0 }, Key { 3, 30, -20 }, Key { 6, -10, -40 }, Key { kLength61, 40, -30 } });
        file.meshes.push_back(m);
    }
    {
        Layer bench;
        bench.Rect(40, 690, 984, 712, C(130, 90, 56));
        bench.Rect(80, 712, 96, 768, C(110, 76, 46));
        bench.Rect(928, 712, 944, 768, C(110, 76, 46));
        MeshDef m = parts.Add("Bench", bench, 2);
        Still(m, kLength61);
        file.meshes.push_back(m);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

void Dance(Output& out)
{
    AnimFile file { "scene_6.2.anim", "Grandmother's old friends dancing round the bonfire.", {}, {} };
    Sheet parts("scene_6.2_parts.png");
    bool ok = true;
    {
        Layer back;
        back.Gradient(0, 0, 1024, 400, C(24, 26, 60), C(80, 50, 80));
        back.Hills(0, 1024, 380, 768, C(40, 40, 60), 16, 0.008f, 0.4f);
        back.Rect(0, 520, 1024, 768, C(90, 70, 60));
        back.Glow(512, 560, 420, 220, C(255, 160, 80, 140));
        MeshDef m = FullScreen("Night", "scene_6.2_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength62);
        file.meshes.push_back(m);
    }
    // Two couples each side of the fire, circling: they pass behind it and come round in front.
    for (int i = 0; i < 4; ++i) {
        Layer couple;
        Look a;
        a.coat = kCoats[i];
        a.skirt = true;
        a.hair = C(220, 220, 220);
        Look b;
        b.coat = kCoats[(i + 3) % 6];
        b.hair = C(200, 200, 200);
        b.hat = i % 2 == 0;
        Person(couple, 490, 640, 150, a);
        Person(couple, 534, 640, 156, b);
        MeshDef m = parts.Add("Couple" + std::to_string(i + 1), couple, 2);
        std::vector<Key> keys;
        // 24 steps of 15 degrees keep the linear blend close to a curve. Key 24 completes the turn
        // and matches key 0, so the dance can repeat without a jump.
        for (int k = 0; k <= 24; ++k) {
            const float t = kLength62 * float(k) / 24;
            // The quarter turn per couple spreads the four evenly round the circle. This angle
            // hides the Look of the same name from the enclosing block.
            const float a = 2 * kPi * (t / kLength62) + float(i) * kPi / 2;
            // Depth follows the height on the path: y grows downwards, so a sine of 1 is the near
            // side. Couple 2 starts there at offset (0, 40) and full size, while couple 4 starts
            // opposite at (0, -40) and 0.7 of it.
            const float depth = 0.85f + 0.15f * std::sin(a);
            keys.push_back(Key { t, 300 * std::cos(a), 40 * std::sin(a), depth, depth });
        }
        Animate(m, keys);
        file.meshes.push_back(m);
    }
    {
        Layer fire;
        fire.Line({ 450, 660 }, { 580, 630 }, 14, C(100, 70, 40));
        fire.Line({ 450, 630 }, { 580, 660 }, 14, C(110, 76, 44));
        fire.Poly({ { 450, 650 }, { 476, 540 }, { 500, 600 }, { 514, 500 }, { 534, 596 }, { 556, 540 }, { 578, 650 } }, C(250, 140, 50));
        fire.Poly({ { 476, 650 }, { 496, 580 }, { 512, 610 }, { 524, 560 }, { 546, 650 } }, C(255, 220, 110));
        MeshDef m = parts.Add("Bonfire", fire, 1);
        std::vector<Key> keys;
        // Keys 0.2 s apart over 6 s make 30 steps. The flicker pattern repeats after six keys, so
        // the last pose equals the first, as in the evening's fire.
        for (int i = 0; i <= int(kLength62 / 0.2f); ++i)
            keys.push_back(Key { float(i) * 0.2f, 0, 0, 1, 1, 0, (i % 2) ? 5.0f : -5.0f, (i % 3) ? 0.0f : 8.0f });
        Animate(m, keys);
        file.meshes.push_back(m);
    }
    {
        Layer fiddler;
        Look k;
        k.coat = C(60, 60, 120);
        k.hat = true;
        Person(fiddler, 900, 700, 160, k);
        fiddler.Ellipse(928, 630, 20, 26, C(180, 100, 50));
        MeshDef m = parts.Add("Fiddler", fiddler, 2, 2, 2);
        Sway(m, kLength62, 8, 0.8f);
        file.meshes.push_back(m);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

// The wheel has to remain the sixth mesh pushed, number 5, because the clip picks it out by that
// number. New meshes belong after it.
void Bloom(Output& out)
{
    AnimFile file { "scene_6.3.anim",
        "The farm in bloom with the whole village cheering; 5 the festival wheel, which the clip turns\n"
        "about its centre from these key frames every frame.",
        {}, {} };
    Sheet parts("scene_6.3_parts.png");
    bool ok = true;
    {
        Layer back;
        back.Gradient(0, 0, 1024, 380, C(110, 180, 240), C(240, 236, 220));
        back.Hills(0, 1024, 320, 768, C(120, 176, 110), 20, 0.007f, 0.5f);
        back.Hills(0, 1024, 420, 768, C(110, 180, 80), 12, 0.011f, 1.9f);
        // Rows of crops in bloom.
        for (int row = 0; row < 6; ++row)
            for (int i = 0; i < 30; ++i)
                back.Disc(float(i * 36 + (row % 2) * 18), float(470 + row * 36), float(6 + row),
                    (row % 3 == 0) ? C(250, 220, 80) : (row % 3 == 1) ? C(240, 130, 170) : C(250, 250, 240));
        MeshDef m = FullScreen("FarmInBloom", "scene_6.3_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength63);
        file.meshes.push_back(m);
    }
    {
        Layer house;
        House(house, 120, 440, 260, 160, C(246, 236, 210), C(190, 90, 60), true);
        for (int i = 0; i < 9; ++i)
            house.Disc(float(130 + i * 30), 444, 12, (i % 2) ? C(240, 90, 120) : C(250, 210, 70));
        MeshDef m = parts.Add("Farmhouse", house, 2);
        Still(m, kLength63);
        file.meshes.push_back(m);
    }
    {
        Layer trees;
        // The blossom is FruitTree's fruit in pale pink, ten discs to a tree.
        for (int i = 0; i < 3; ++i)
            FruitTree(trees, float(470 + i * 110), 440, 80, C(120, 180, 90), C(250, 220, 230), 10);
        MeshDef m = parts.Add("BloomingTrees", trees, 2, 2, 3);
        Sway(m, kLength63, 4, 3.0f);
        file.meshes.push_back(m);
    }
    {
        Layer crowd;
        for (int i = 0; i < 8; ++i) {
            Look k;
            k.coat = kCoats[i % 6];
            k.skirt = i % 2 == 1;
            k.hat = i % 3 == 0;
            k.armsUp = true;
            Person(crowd, float(70 + i * 110), float(740 + (i % 2) * 14), 160, k);
        }
        MeshDef m = parts.Add("Crowd", crowd, 2);
        Bob(m, kLength63, 10, 0.9f);
        file.meshes.push_back(m);
    }
    // Stand and wheel are separate meshes but share this centre, so the legs meet at the hub. The
    // stand keeps still while the wheel turns.
    constexpr float kWheelX = 860, kWheelY = 250, kWheelR = 120;
    {
        Layer stand;
        stand.Line({ kWheelX, kWheelY }, { kWheelX - 70, 470 }, 12, C(150, 110, 70));
        stand.Line({ kWheelX, kWheelY }, { kWheelX + 70, 470 }, 12, C(150, 110, 70));
        MeshDef m = parts.Add("WheelStand", stand, 2);
        Still(m, kLength63);
        file.meshes.push_back(m);
    }
    {
        Layer wheel;
        wheel.Disc(kWheelX, kWheelY, kWheelR, C(230, 80, 110));
        // Leaves a rim 8 wide out of the full disc. It has to come before the spokes and cars,
        // which it would otherwise clear, and it would also cut into the stand if both were on one
        // layer.
        Cut(wheel, kWheelX, kWheelY, kWheelR - 8);
        static const Rgba kCars[4] = { C(250, 210, 60), C(90, 170, 230), C(140, 210, 100), C(250, 140, 60) };
        for (int i = 0; i < 8; ++i) {
            const float a = kPi * float(i) / 4;
            // The cars sit at radius 116, the middle of the rim between 112 and 120. Eight places
            // with four colours give opposite cars the same one.
            const float x = kWheelX + (kWheelR - 4) * std::cos(a), y = kWheelY + (kWheelR - 4) * std::sin(a);
            wheel.Line({ kWheelX, kWheelY }, { x, y }, 5, C(250, 240, 220));
            wheel.Disc(x, y, 16, kCars[i % 4]);
            wheel.Disc(x, y, 8, C(250, 250, 240));
        }
        // The hub goes on last to cover the point where the spokes meet.
        wheel.Disc(kWheelX, kWheelY, 16, C(250, 210, 60));
        MeshDef m = parts.Add("FestivalWheel", wheel, 2);
        // These keys hold the wheel at rest; the turning is added by the clip.
        Still(m, kLength63);
        file.meshes.push_back(m);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

} // namespace

// Each call writes its own animation and parts sheet, and they share just the output object. A
// failed picture in one does not stop the next, but it leaves out.ok false to the end.
void Clip6(Output& out)
{
    Evening(out);
    Feast(out);
    Dance(out);
    Bloom(out);
}

} // namespace scenes
