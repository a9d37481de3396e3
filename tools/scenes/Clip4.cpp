// Clip 4, thieves in the orchard by night: the orchard at dusk (scene_4.anim, 9 s), then the
// night (scene_4.1.anim, 26 s): two thieves (meshes 0 and 1, drawn first, so they creep under
// the orchard's thin moonlit floor) fill their sacks until the farmhouse window lights
// up (9, faded in by the clip) and they are gone; the farmer comes out with a lantern and the
// dog (10, faded in). The clip colours 9 and 10 only from their fades on, so their key frames
// fold them to nothing until then.
#include "Figures.h"
#include "Scenes.h"

namespace scenes {

namespace {

// Builds the orchard twice, first at dusk and then by night, each as a stack of meshes with a
// sheet of parts and an animation file. Meshes are drawn in the order they are appended, and the
// night picture relies on this to lay a half-transparent floor over the thieves. The clip also
// addresses some night meshes by number, so their order is part of what it depends on. Key times
// count from the start of each picture: the night begins 9 s into the clip, so clip time 18 s is
// key time 9 s.
constexpr float kLength4 = 9, kLength41 = 26;

// Works from back to front: sky, moon, farmhouse, two rows of trees, then grass. Only the sky is
// saved as an image of its own; the rest share the sheet.
void Dusk(Output& out)
{
    AnimFile file { "scene_4.anim", "The orchard at dusk, the trees heavy with apples.", {}, {} };
    Sheet parts("scene_4_parts.png");
    bool ok = true;
    {
        Layer back;
        back.Gradient(0, 0, 1024, 420, C(60, 60, 120), C(240, 150, 110));
        back.Hills(0, 1024, 380, 768, C(90, 90, 120), 20, 0.006f, 0.3f);
        back.Hills(0, 1024, 450, 768, C(70, 100, 70), 12, 0.01f, 1.3f);
        MeshDef m = FullScreen("DuskSky", "scene_4_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength4);
        file.meshes.push_back(m);
    }
    {
        Layer moon;
        moon.Crescent(180, 200, 34, 194, 192, 30, C(250, 244, 210));
        MeshDef m = parts.Add("Moon", moon, 1);
        Drift(m, kLength4, 10, -60);
        file.meshes.push_back(m);
    }
    {
        Layer house;
        House(house, 780, 520, 200, 130, C(200, 180, 150), C(120, 70, 60), true);
        MeshDef m = parts.Add("Farmhouse", house, 2);
        Still(m, kLength4);
        file.meshes.push_back(m);
    }
    // The back row has five trees from x 80 and the front row four from x 170, so the front trees
    // stand near the middle of the gaps behind them. The front row is also lower and taller, which
    // gives depth, and its different sway keeps the rows from moving in step.
    for (int row = 0; row < 2; ++row) {
        Layer trees;
        for (int i = 0; i < 5 - row; ++i) {
            const float x = float(80 + i * 170 + row * 90), ground = float(520 + row * 110);
            FruitTree(trees, x, ground, float(110 + row * 30), row ? C(56, 100, 56) : C(70, 110, 64), C(220, 50, 40), 9);
        }
        MeshDef m = parts.Add(row ? "FrontTrees" : "BackTrees", trees, 2, 2, 3);
        Sway(m, kLength4, float(3 + row * 2), 3.0f + float(row));
        file.meshes.push_back(m);
    }
    {
        Layer grass;
        grass.Hills(0, 1024, 700, 768, C(60, 90, 56), 8, 0.03f, 0.2f);
        for (int i = 0; i < 7; ++i)
            grass.Disc(float(90 + i * 140), float(720 + (i % 2) * 10), 9, C(220, 50, 40));
        MeshDef m = parts.Add("Grass", grass, 2);
        Still(m, kLength4);
        file.meshes.push_back(m);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

// Everything is measured up from the feet, to about 125 above them, so a thief is placed by one
// ground point. Later shapes cover earlier ones: the mask must follow the face and the eyes must
// follow the mask. A sack reaches 68 to the right of x.
void Thief(Layer& l, float x, float feet, bool sack)
{
    const Rgba cloak = C(40, 40, 56), cap = C(30, 30, 40);
    l.Poly({ { x - 22, feet - 90 }, { x + 22, feet - 90 }, { x + 30, feet }, { x - 30, feet } }, cloak);
    l.Disc(x, feet - 104, 18, C(60, 56, 70));
    l.Ellipse(x, feet - 116, 20, 9, cap);
    l.Rect(x - 14, feet - 108, x + 14, feet - 100, C(20, 20, 26)); // the mask
    l.Disc(x - 6, feet - 104, 2.5f, C(250, 240, 200));
    l.Disc(x + 6, feet - 104, 2.5f, C(250, 240, 200));
    if (sack) {
        l.Ellipse(x + 40, feet - 60, 28, 34, C(150, 120, 80));
        l.Disc(x + 34, feet - 92, 7, C(220, 50, 40));
        l.Disc(x + 46, feet - 94, 7, C(200, 40, 40));
    }
}

// Mesh numbers are simply positions in file.meshes, and the clip uses 0, 1, 9 and 10. A new mesh
// anywhere but at the end shifts the numbers after it. The sky is a part on the sheet here, not a
// full-screen image, so there is no image result to pass on to out.ok.
void Night(Output& out)
{
    AnimFile file { "scene_4.1.anim",
        "The orchard by night: 0 and 1 the thieves (the clip hides them after 20 s), 2 the sky, 3 the\n"
        "hills, 4 and 5 the trees, 6 the farmhouse, 7 the fence, 8 the grass; 9 the lit window and\n"
        "10 the farmer with lantern and dog, both faded in by the clip. The ground between the trees\n"
        "is a thin moonlit veil over the thieves.",
        {}, {} };
    Sheet parts("scene_4.1_parts.png");
    {
        Layer thief;
        Thief(thief, 420, 610, true);
        MeshDef m = parts.Add("Thief1", thief, 2, 2, 2);
        // He comes in from x 120 and reaches his painted place, 420, at 5 s. The clip hides the
        // thieves after its 20 s, which is 11 s here, but the keys still run to the picture's end.
        Animate(m, { Key { 0, -300, 0 }, Key { 5, 0, 0 }, Key { 6, 0, 0, 1, 1, 0, 0, 6 }, Key { 8, 0, 0 }, Key { 9, 0, 0, 1, 1, 0, 0, 6 },
                       Key { 11, 0, 0 }, Key { 12, -60, 0 }, Key { kLength41, -60, 0 } });
        file.meshes.push_back(m);
    }
    {
        Layer thief;
        Thief(thief, 600, 590, false);
        thief.Line({ 586, 500 }, { 560, 440 }, 6, C(40, 40, 56)); // reaching for the apples
        MeshDef m = parts.Add("Thief2", thief, 2, 2, 2);
        // Waits at x 900 until 4 s, then needs 4 s to reach 600. The two lifts of 8, at 9 and 11
        // s, are his reaches up to the tree.
        Animate(m, { Key { 0, 300, 0 }, Key { 4, 300, 0 }, Key { 8, 0, 0 }, Key { 9, 0, -8 }, Key { 10, 0, 0 }, Key { 11, 0, -8 },
                       Key { 12, 40, 0 }, Key { kLength41, 40, 0 } });
        file.meshes.push_back(m);
    }
    {
        Layer sky;
        sky.Gradient(0, 0, 1024, 330, C(14, 18, 46), C(40, 46, 90));
        // The multipliers scatter the stars without a random source, so each run paints the same
        // sky: star 8 lands at 1112 % 1024 = 88 and 568 % 300 = 268. The limit of 300 keeps their
        // centres above the sky's lower edge at 330.
        for (int i = 0; i < 40; ++i)
            sky.Disc(float((i * 139) % 1024), float((i * 71) % 300), (i % 3) ? 1.4f : 2.2f, C(240, 240, 220));
        sky.Crescent(820, 110, 40, 836, 100, 36, C(250, 246, 220));
        MeshDef m = parts.Add("NightSky", sky, 2);
        Still(m, kLength41);
        file.meshes.push_back(m);
    }
    {
        // Hills and floor share one mesh, which has to come after the thieves for the veil to dim
        // them. The floor's Rect, called through P(), takes a width and height, 420 + 348 = 768,
        // whereas the layer's own Rect takes two corners.
        Layer hills;
        hills.Hills(0, 1024, 320, 420, C(26, 34, 60), 24, 0.006f, 0.8f, 10, 0.02f, 1.5f);
        // The orchard's floor in the moonlight, thin enough that the thieves drawn under it
        // still show, as shadows among the trees.
        hills.P().Rect(0, 420, 1024, 348).Fill(draw::Paint::Linear(0, 420, 0, 768,
            { { 0, draw::Rgb(30, 52, 44, 150) }, { 1, draw::Rgb(16, 30, 24, 110) } }));
        MeshDef m = parts.Add("Hills", hills, 2);
        Still(m, kLength41);
        file.meshes.push_back(m);
    }
    for (int row = 0; row < 2; ++row) {
        Layer trees;
        // Two groves, the gap between them left for the thieves.
        for (float x : { 90.0f, 250.0f, 770.0f, 930.0f }) {
            // Comparing floats with == works here because x is copied straight from the same
            // literals in the list. The front row keeps only the outer trees, at 110 and 950 after
            // the shift of 20.
            if (row == 1 && (x == 250.0f || x == 770.0f))
                continue;
            FruitTree(trees, x + float(row * 20), float(560 + row * 100), float(120 + row * 40), row ? C(24, 50, 40) : C(30, 60, 48),
                C(150, 40, 40), 9);
        }
        if (row == 0)
            FruitTree(trees, 520, 420, 90, C(28, 56, 44), C(160, 40, 40), 7); // the tree the thieves pick
        MeshDef m = parts.Add(row ? "FrontTrees" : "BackTrees", trees, 2, 2, 3);
        Sway(m, kLength41, float(3 + row * 2), 3.4f + float(row));
        file.meshes.push_back(m);
    }
    {
        Layer house;
        // The last argument is true at dusk and false here, since the light comes later as a mesh
        // of its own. That mesh repeats the window positions as plain numbers, so moving the house
        // means moving them too.
        House(house, 860, 470, 170, 120, C(70, 64, 70), C(50, 36, 40), false);
        MeshDef m = parts.Add("Farmhouse", house, 2);
        Still(m, kLength41);
        file.meshes.push_back(m);
    }
    {
        Layer fence;
        for (float x = 0; x < 330; x += 40)
            fence.Rect(x, 640, x + 8, 690, C(60, 50, 46));
        fence.Rect(0, 652, 330, 658, C(66, 56, 50));
        fence.Rect(0, 672, 330, 678, C(66, 56, 50));
        MeshDef m = parts.Add("Fence", fence, 2);
        Still(m, kLength41);
        file.meshes.push_back(m);
    }
    {
        Layer grass;
        // Blades 24 wide at steps of 27 run from x 0 to 1053, past the right edge. The remainders
        // vary the lean between -6, 0 and 6 and the tip height between 690 and 739.
        for (int i = 0; i < 40; ++i) {
            const float x = float(i * 27);
            grass.Poly({ { x - 12, 768 }, { x + float((i % 3) - 1) * 6, float(690 + (i * 29) % 50) }, { x + 12, 768 } }, C(20, 40, 30));
        }
        MeshDef m = parts.Add("Grass", grass, 2, 2, 2);
        Sway(m, kLength41, 4, 2.6f);
        file.meshes.push_back(m);
    }
    {
        Layer light;
        light.Glow(887, 410, 200, 170, C(255, 210, 120, 150));
        light.Rect(884, 380, 915, 410, C(255, 214, 110));
        light.Rect(962, 380, 994, 410, C(255, 214, 110));
        // Two equal zero-size keys hold the mesh folded up to 8.9 s; with only the first, it would
        // grow slowly from 0 s on. It then opens within 0.1 s.
        MeshDef m = parts.Add("LitWindow", light, 2);
        // The clip colours it only from 18 s (9 s into this picture): folded away until then.
        Animate(m, { Key { 0, 0, 0, 0, 0 }, Key { 8.9f, 0, 0, 0, 0 }, Key { 9 }, Key { kLength41 } });
        file.meshes.push_back(m);
    }
    {
        Layer farmer;
        Look k;
        k.coat = C(110, 90, 70);
        k.hat = true;
        Person(farmer, 760, 640, 150, k);
        farmer.Glow(800, 560, 90, 90, C(255, 220, 120, 170));
        farmer.Rect(796, 548, 806, 572, C(255, 220, 120));
        farmer.Line({ 786, 590 }, { 800, 548 }, 3, C(60, 50, 40));
        // The dog.
        farmer.Ellipse(650, 620, 34, 18, C(150, 110, 70));
        farmer.Disc(618, 606, 14, C(150, 110, 70));
        farmer.Ellipse(608, 600, 6, 10, C(110, 80, 50));
        farmer.Rect(632, 628, 640, 650, C(140, 100, 64));
        farmer.Rect(664, 628, 672, 650, C(140, 100, 64));
        farmer.Line({ 684, 614 }, { 700, 596 }, 5, C(150, 110, 70));
        // The folded keys already carry the shift of 120, so the pair unfolds on the spot and does
        // not slide in. From 13 to 17 s they walk left, the farmer from x 880 by the farmhouse to
        // 760.
        MeshDef m = parts.Add("FarmerAndDog", farmer, 2, 2, 2);
        // Folded away until the clip starts its fade (22 s, 13 s into this picture).
        Animate(m, { Key { 0, 120, 0, 0, 0 }, Key { 12.9f, 120, 0, 0, 0 }, Key { 13, 120, 0 }, Key { 17, 0, 0 }, Key { 18, 0, 0, 1, 1, 0, 3 }, Key { 20, 0, 0, 1, 1, 0, -3 },
                       Key { kLength41, 0, 0 } });
        file.meshes.push_back(m);
    }
    out.Save(parts);
    out.Write(file);
}

} // namespace

// Dusk comes first, as it does in the clip; each call fills and saves its own sheet and file, and
// only out is shared.
void Clip4(Output& out)
{
    Dusk(out);
    Night(out);
}

} // namespace scenes
