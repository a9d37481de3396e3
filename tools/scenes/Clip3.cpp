// Clip 3, the spring flood and the new rope bridge (scene_3.anim, one picture of 10 meshes):
// the clip fades out the storm (meshes 0 to 4, 8 and 9) and fades in the calm river with the
// new bridge (mesh 5, folded to nothing by its key frames until it starts to fade in); the
// banks (6) and the villagers (7) stay.
#include "Figures.h"
#include "Scenes.h"

namespace scenes {

namespace {

constexpr float kLength3 = 26;

// The valley both backdrops share; `storm` darkens it and floods the river.
Layer Valley(bool storm)
{
    Layer l;
    if (storm)
        l.Gradient(0, 0, 1024, 380, C(70, 76, 92), C(130, 130, 130));
    else
        l.Gradient(0, 0, 1024, 380, C(110, 176, 236), C(232, 240, 236));
    l.Hills(0, 1024, 330, 768, storm ? C(80, 96, 90) : C(120, 170, 120), 24, 0.007f, 0.9f, 10, 0.02f, 0.2f);
    l.Hills(0, 1024, 390, 768, storm ? C(90, 110, 80) : C(130, 180, 96), 12, 0.012f, 2.0f);
    // The river from the far end of the valley to the front.
    const Rgba water = storm ? C(130, 104, 70) : C(90, 160, 210);
    const float spread = storm ? 60.0f : 0.0f;
    l.Poly({ { 480 - spread * 0.3f, 400 }, { 560 + spread * 0.3f, 400 }, { 900 + spread, 768 }, { 140 - spread, 768 } }, water);
    if (!storm) {
        for (int i = 0; i < 6; ++i)
            l.Rect(float(420 + i * 24 - i * 12), float(520 + i * 40), float(470 + i * 30 + i * 10), float(524 + i * 40), C(150, 200, 230));
        // The new rope bridge: two posts each side, the deck hanging between the ropes.
        for (float x : { 250.0f, 780.0f }) {
            l.Rect(x - 8, 400, x, 492, C(120, 84, 50));
            l.Rect(x + 10, 396, x + 18, 488, C(120, 84, 50));
        }
        std::vector<Pt> deck, rope;
        for (int i = 0; i <= 24; ++i) {
            const float f = float(i) / 24;
            deck.push_back({ 250 + 530 * f, 486 + 46 * 4 * f * (1 - f) });
            rope.push_back({ 254 + 530 * f, 404 + 40 * 4 * f * (1 - f) });
        }
        for (int i = 0; i < 24; ++i) {
            l.Line(deck[i], deck[i + 1], 8, C(170, 126, 76));
            l.Line(rope[i], rope[i + 1], 3, C(110, 80, 50));
            if (i % 2 == 0)
                l.Line(rope[i], deck[i], 2, C(110, 80, 50));
        }
    }
    return l;
}

void Flood(Output& out)
{
    AnimFile file { "scene_3.anim",
        "The spring flood: 0 the flooded valley, 1 the broken bridge, 2 driftwood, 3 the waves and 4\n"
        "lightning fade out; 5 the calm river with the new rope bridge fades in; 6 the banks and 7 the\n"
        "villagers stay; 8 the storm clouds and 9 the rain fade out.",
        {}, {} };
    Sheet parts("scene_3_parts.png");
    bool ok = true;
    {
        MeshDef m = FullScreen("FloodedValley", "scene_3_flood.jpg", Valley(true), 2, out.dir, ok);
        Still(m, kLength3);
        file.meshes.push_back(m);
    }
    {
        Layer broken;
        broken.Rect(242, 400, 250, 480, C(90, 70, 50));
        broken.Line({ 250, 476 }, { 340, 530 }, 8, C(120, 90, 60));
        broken.Rect(782, 420, 790, 490, C(90, 70, 50));
        broken.Line({ 782, 486 }, { 720, 560 }, 8, C(120, 90, 60));
        MeshDef m = parts.Add("BrokenBridge", broken, 2);
        Animate(m, { Key { 0 }, Key { 3, 0, 0, 1, 1, 0, 4 }, Key { 6, 0, 0, 1, 1, 0, -3 }, Key { kLength3 } });
        file.meshes.push_back(m);
    }
    {
        Layer wood;
        wood.Line({ 470, 470 }, { 530, 462 }, 10, C(110, 80, 50));
        wood.Line({ 560, 520 }, { 600, 530 }, 9, C(100, 74, 46));
        wood.Cloud(430, 560, 60, 30, C(80, 110, 60));
        MeshDef m = parts.Add("Driftwood", wood, 2);
        Animate(m, { Key { 0 }, Key { 10, 260, 200, 1.5f, 1.5f }, Key { kLength3, 400, 320, 1.8f, 1.8f } });
        file.meshes.push_back(m);
    }
    {
        Layer waves;
        for (int row = 0; row < 6; ++row)
            for (int i = 0; i < 4 + row; ++i) {
                const float y = float(440 + row * 55), x = float(470 - row * 60 + i * (100 + row * 10));
                const float r = float(16 + row * 4);
                waves.Crescent(x, y, r, x, y + r * 0.35f, r, C(220, 210, 190, 220));
            }
        MeshDef m = parts.Add("Waves", waves, 2, 3, 2);
        Sway(m, kLength3, 14, 1.4f);
        file.meshes.push_back(m);
    }
    {
        Layer bolt;
        bolt.Poly({ { 700, 60 }, { 730, 60 }, { 700, 150 }, { 740, 150 }, { 660, 300 }, { 690, 180 }, { 650, 180 } }, C(255, 250, 200));
        MeshDef m = parts.Add("Lightning", bolt, 2);
        // Flashes: shrunk to nothing between strikes.
        std::vector<Key> keys;
        for (float t : { 0.0f, 1.9f, 2.0f, 2.2f, 2.3f, 4.4f, 4.5f, 4.6f, 4.7f }) {
            const bool on = (t > 1.95f && t < 2.25f) || (t > 4.45f && t < 4.65f);
            keys.push_back(Key { t, 0, 0, on ? 1.0f : 0.0f, on ? 1.0f : 0.0f });
        }
        keys.push_back(Key { kLength3, 0, 0, 0, 0 });
        Animate(m, keys);
        file.meshes.push_back(m);
    }
    {
        MeshDef m = FullScreen("NewBridge", "scene_3_bridge.jpg", Valley(false), 2, out.dir, ok);
        // The clip colours it only once it fades in (8.5 s): folded away until then, it does
        // not cover the storm.
        Animate(m, { Key { 0, 0, 0, 0, 0 }, Key { 8.45f, 0, 0, 0, 0 }, Key { 8.5f }, Key { kLength3 } });
        file.meshes.push_back(m);
    }
    {
        Layer banks;
        banks.Poly({ { 0, 470 }, { 120, 480 }, { 250, 560 }, { 300, 768 }, { 0, 768 } }, C(100, 140, 70));
        banks.Poly({ { 1024, 480 }, { 900, 490 }, { 760, 580 }, { 740, 768 }, { 1024, 768 } }, C(96, 136, 68));
        banks.Tree(60, 500, 110, C(70, 120, 64), C(96, 68, 46));
        banks.Tree(960, 510, 120, C(76, 126, 70), C(96, 68, 46));
        for (int i = 0; i < 8; ++i)
            banks.Ellipse(float(20 + i * 36), float(740 - i * 10), 20, 8, C(130, 130, 120));
        MeshDef m = parts.Add("Banks", banks, 2, 2, 3);
        Sway(m, kLength3, 3, 3.6f);
        file.meshes.push_back(m);
    }
    {
        Layer folk;
        Look a;
        a.coat = C(180, 80, 70);
        a.hat = true;
        Person(folk, 130, 700, 140, a);
        Look b;
        b.coat = C(80, 120, 170);
        b.skirt = true;
        Person(folk, 200, 720, 130, b);
        Look c;
        c.coat = C(120, 150, 80);
        Person(folk, 860, 700, 140, c);
        folk.Line({ 880, 640 }, { 930, 600 }, 5, C(150, 110, 60)); // a coil of rope on the shoulder
        folk.Disc(930, 600, 16, C(170, 130, 80));
        folk.Disc(930, 600, 9, C(96, 136, 68));
        MeshDef m = parts.Add("Villagers", folk, 2);
        Bob(m, kLength3, 3, 1.8f);
        file.meshes.push_back(m);
    }
    {
        Layer clouds;
        for (int i = 0; i < 7; ++i)
            clouds.Cloud(float(-60 + i * 160), float(-30 + (i % 2) * 40), 260, 150, (i % 2) ? C(70, 72, 84) : C(86, 88, 100));
        MeshDef m = parts.Add("StormClouds", clouds, 2);
        Drift(m, kLength3, -80, -40);
        file.meshes.push_back(m);
    }
    {
        Layer rain;
        for (int i = 0; i < 140; ++i) {
            const float x = float((i * 97) % 1100) - 40, y = float((i * 61) % 700);
            rain.Line({ x, y }, { x - 8, y + 34 }, 2, C(200, 210, 230, 150));
        }
        MeshDef m = parts.Add("Rain", rain, 2);
        // Falls and comes back every 0.5 s: the streaks stand half a period apart.
        std::vector<Key> keys;
        for (int i = 0; i <= int(kLength3 / 0.5f); ++i) {
            keys.push_back(Key { float(i) * 0.5f });
            keys.push_back(Key { float(i) * 0.5f + 0.49f, -6, 30 });
        }
        Animate(m, keys);
        file.meshes.push_back(m);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

} // namespace

void Clip3(Output& out) { Flood(out); }

} // namespace scenes
