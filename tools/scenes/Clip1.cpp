// Clip 1, the intro: dawn over grandmother's cottage at the edge of Brindlewick, its chimney
// puffing in the morning gusts (scene_1.anim); the young farmer walking down the road with a
// lantern (scene_1.1.anim, the road, and scene_1.1.tobb.anim, the walker); the overgrown farm
// (scene_1.2.anim, played once).
#include "Figures.h"
#include "Scenes.h"

namespace scenes {

using namespace paint;
using namespace sheet;

namespace {

// The chimney's top; the clip puts the smoke 120 left of and 20 above the wind wheel's centre,
// so the wheel stands at kChimney + (120, 20). The small pot is at kChimney + (40, 30), the
// neighbour's chimney behind the ridge at kChimney + (440, 30).
constexpr float kChimneyX = 250, kChimneyY = 250;
// Lengths in seconds of scene_1.anim, scene_1.1.anim and scene_1.2.anim. The last key of a mesh
// stands at its file's length, so a longer clip needs just the number here, but the keys in
// between, such as the crow's at 5, 6 and 9, keep their times.
constexpr float kLength1 = 17, kLength11 = 13, kLength12 = 14;

// A wheel of `blades` painted sails about (cx, cy).
void Wheel(Layer& l, float cx, float cy, float r, int blades, Rgba a, Rgba b)
{
    // The sails alternate in colour, odd ones in a and even ones in b. With an even number of
    // blades, as in both calls (6 and 4), the first and the last sail differ too; an odd number
    // would put two of colour b side by side.
    for (int i = 0; i < blades; ++i) {
        const float ang = 2 * kPi * float(i) / float(blades);
        // A sail fills 55 percent of its step and leaves the rest open. With 6 blades the step is
        // 60 degrees, so a sail spans 33 degrees and the gap 27; with 4 blades it is 49.5 and
        // 40.5.
        const float ang2 = ang + 2 * kPi / float(blades) * 0.55f;
        l.Poly({ { cx, cy }, { cx + r * std::cos(ang), cy + r * std::sin(ang) }, { cx + r * std::cos(ang2), cy + r * std::sin(ang2) } },
            (i % 2) ? a : b);
    }
    // Drawn last, so the hub covers the point where the sails meet.
    l.Disc(cx, cy, r * 0.18f, C(90, 60, 40));
}

// Paints the parts from back to front and appends one mesh per block. The order of the blocks is
// both the drawing order and the mesh number: the sky is 0, the glow 5, the chimney to the small
// pot 6 to 10. The clip finds its moving parts by these numbers, so a new block must go after the
// small pot, or the numbers in the clip must change with it.
void Scene1(Output& out)
{
    AnimFile file { "scene_1.anim",
        "Dawn over grandmother's cottage: sky, sun, hills and fields; 5 the sunrise glow (the clip\n"
        "fades it in); 6 to 10 the chimney and the wind wheels, which the clip turns and wobbles\n"
        "from these key frames every frame.",
        {}, {} };
    // Collects the painted parts of this scene in one picture. It has to be saved after the last
    // Add, so Save stands at the end of the function.
    Sheet parts("scene_1_parts.png");
    bool ok = true;

    {
        Layer sky;
        sky.Gradient(0, 0, 1024, 470, C(58, 62, 120), C(250, 196, 150));
        // The multiples of 173 and 67, wrapped at 960 and 170, scatter the stars without a random
        // generator, so they fall on the same places in every run. Star 6 lands at x 40 + 1038 %
        // 960 = 118 and y 20 + 402 % 170 = 82. The stars stay above y 190, in the darker part of
        // the gradient.
        for (int i = 0; i < 18; ++i)
            sky.Disc(float(40 + (i * 173) % 960), float(20 + (i * 67) % 170), 1.6f, C(240, 236, 220));
        // Ground below the gradient, so that the whole 1024 x 768 picture is covered: it is saved
        // as a JPEG, which has no transparency.
        sky.Rect(0, 470, 1024, 768, C(120, 150, 110));
        MeshDef m = FullScreen("Sky", "scene_1_sky.jpg", sky, 2, out.dir, ok);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer sun;
        sun.Sun(860, 420, 44, C(255, 206, 110));
        MeshDef m = parts.Add("Sun", sun, 1);
        // Negative y is upwards: the sun starts at y 420, where the hills added after it cover it,
        // and climbs 190 to y 230.
        Drift(m, kLength1, 0, -190);
        file.meshes.push_back(m);
    }
    {
        Layer hills;
        // The farther, bluer range comes first, and the nearer one, set 50 lower, is painted over
        // its foot.
        hills.Hills(0, 1024, 360, 768, C(104, 122, 150), 22, 0.006f, 0.4f, 10, 0.017f, 1.0f);
        hills.Hills(0, 1024, 410, 768, C(96, 132, 120), 18, 0.009f, 2.0f, 8, 0.021f, 0.3f);
        MeshDef m = parts.Add("FarHills", hills, 2);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer field;
        field.Hills(0, 540, 610, 768, C(138, 112, 70), 10, 0.012f, 0.2f);
        // Furrows running up from the bottom edge. Their lower ends are 60 apart and their upper
        // ends 70, so the lines fan out slightly: the first goes from x -20 to 180, the last from
        // 280 to 530.
        for (int i = 0; i < 6; ++i)
            field.Line({ float(-20 + i * 60), 768 }, { float(180 + i * 70), 620 }, 5, C(112, 88, 54));
        MeshDef m = parts.Add("FieldLeft", field, 2);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer field;
        field.Hills(470, 1024, 630, 768, C(96, 150, 72), 8, 0.015f, 1.2f);
        field.Ellipse(900, 660, 60, 40, C(220, 184, 90));
        field.Ellipse(900, 640, 44, 34, C(232, 200, 104));
        // The post that carries the small wheel (mesh 8).
        field.Rect(597, 470, 603, 640, C(110, 78, 50));
        MeshDef m = parts.Add("FieldRight", field, 2);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer glow;
        // Has the same centre as the sun, but rises by 150 where the sun rises by 190, so it falls
        // 40 behind by the end of the clip.
        glow.Glow(860, 420, 330, 190, C(255, 190, 120, 170));
        MeshDef m = parts.Add("Glow", glow, 2);
        Drift(m, kLength1, 0, -150);
        file.meshes.push_back(m);
    }
    {
        Layer chimney;
        // The shaft reaches down to y 332 although the roof begins at 300. The cottage is added
        // later and hides this foot, so no gap shows where chimney and roof meet.
        chimney.Rect(kChimneyX - 18, kChimneyY - 2, kChimneyX + 18, 332, C(160, 82, 62));
        for (int row = 0; row < 4; ++row)
            chimney.Rect(kChimneyX - 18, kChimneyY + 12 + row * 18, kChimneyX + 18, kChimneyY + 14 + row * 18, C(130, 66, 50));
        MeshDef m = parts.Add("Chimney", chimney, 1);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer wheel;
        // Centred at (370, 270), the place the clip reckons from when it sets the smoke. Its pole
        // is painted with the cottage, so it stands still while this mesh turns.
        Wheel(wheel, kChimneyX + 120, kChimneyY + 20, 34, 6, C(236, 96, 80), C(250, 226, 120));
        MeshDef m = parts.Add("WindWheel", wheel, 1);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer wheel;
        // The centre (600, 470) is the top of the post in FieldRight, which spans x 597 to 603.
        // Move both together.
        Wheel(wheel, 600, 470, 22, 4, C(90, 140, 220), C(240, 240, 240));
        MeshDef m = parts.Add("PostWheel", wheel, 1);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer cap;
        // Sits over the chimney's top edge, from 6 above it to 6 below, and is 6 wider on either
        // side. It is a mesh of its own so that the clip can move it without the shaft.
        cap.Rect(kChimneyX - 24, kChimneyY - 8, kChimneyX + 24, kChimneyY + 4, C(90, 70, 64));
        MeshDef m = parts.Add("ChimneyCap", cap, 1);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer pot;
        // The pot's foot at y 304 goes 4 below the ridge of the roof, which is painted over it
        // later.
        pot.Rect(kChimneyX + 32, kChimneyY + 30, kChimneyX + 48, kChimneyY + 54, C(170, 100, 70));
        pot.Rect(kChimneyX + 29, kChimneyY + 28, kChimneyX + 51, kChimneyY + 33, C(120, 74, 56));
        MeshDef m = parts.Add("SmallPot", pot, 1);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer cottage;
        cottage.Rect(150, 378, 430, 560, C(236, 222, 188));
        cottage.Rect(150, 540, 430, 560, C(200, 184, 150));
        // The eaves at y 390 reach 32 beyond the walls on either side, and the roof's lower edge
        // covers the top of the walls, which start at 378.
        cottage.Poly({ { 118, 390 }, { 200, 300 }, { 380, 300 }, { 462, 390 } }, C(170, 126, 64));
        // Straw lines from eaves to ridge. The lower ends are 62 apart and the upper ones 40, so
        // the lines lean inwards with the roof's sides: the first goes from x 150 to 214, the last
        // from 398 back to 374.
        for (int i = 0; i < 5; ++i)
            cottage.Line({ float(150 + i * 62), 388 }, { float(214 + i * 40), 306 }, 3, C(146, 104, 50));
        cottage.Rect(268, 440, 314, 560, C(120, 80, 52));
        cottage.Disc(306, 500, 3, C(230, 200, 90));
        // Two equal windows, each built up as a dark frame, a lit pane set in by 4 and an upright
        // bar over its middle.
        for (float x : { 180.0f, 350.0f }) {
            cottage.Rect(x, 430, x + 50, 480, C(90, 70, 50));
            cottage.Rect(x + 4, 434, x + 46, 476, C(255, 214, 110));
            cottage.Rect(x + 23, 434, x + 27, 476, C(90, 70, 50));
        }
        cottage.Rect(kChimneyX + 118, kChimneyY + 40, kChimneyX + 122, 304, C(96, 70, 50)); // the wind wheel's pole
        MeshDef m = parts.Add("Cottage", cottage, 2);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        // The neighbour's farmhouse on the round hill: its roof over the crest, its chimney's top
        // at kChimney + (440, 30), where the clip puts the right puff of smoke.
        Layer ridge;
        // The chimney's top at (690, 280). The farmhouse is measured from this point, so it moves
        // as one with kChimneyX and kChimneyY; the hill below has its own fixed centre at x 690
        // and does not follow.
        const float nx = kChimneyX + 440, ny = kChimneyY + 30;
        ridge.Rect(nx - 52, ny + 34, nx + 30, ny + 80, C(226, 210, 180));
        ridge.Rect(nx - 40, ny + 44, nx - 26, ny + 58, C(255, 214, 110));
        ridge.Rect(nx + 6, ny + 44, nx + 20, ny + 58, C(255, 214, 110));
        ridge.Poly({ { nx - 62, ny + 38 }, { nx - 34, ny + 12 }, { nx + 14, ny + 12 }, { nx + 40, ny + 38 } }, C(150, 96, 60));
        ridge.Rect(nx - 8, ny, nx + 8, ny + 24, C(160, 82, 62));
        ridge.Rect(nx - 11, ny - 4, nx + 11, ny + 2, C(96, 72, 64));
        std::vector<Pt> pts;
        // A round hill with the farmhouse on its top at x 690.
        for (float x = 440; x <= 1024; x += 4) {
            // A bell curve about x 690, with 170 as its half width. At the centre d is 0 and the
            // crest is at 632 - 290 = 342; at x 520 or 860 d is 1 in size and the ground has
            // dropped to about 525.
            const float d = (x - 690) / 170;
            pts.push_back({ x, 632 - 290 * std::exp(-d * d) });
        }
        // Closes the outline along the bottom, right corner first. The points above ran from left
        // to right, so the other order would make the outline cross itself.
        pts.push_back({ 1024, 640 });
        pts.push_back({ 440, 640 });
        // Painted after the farmhouse so that the crest at y 342 hides the foot of its walls,
        // which go down to 360; this sets the house behind the hilltop.
        ridge.Poly(pts, C(116, 158, 96));
        MeshDef m = parts.Add("Ridge", ridge, 2);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer trees;
        trees.Tree(70, 565, 90, C(70, 120, 70), C(100, 70, 48));
        trees.Tree(510, 600, 70, C(84, 134, 74), C(100, 70, 48));
        trees.Tree(975, 590, 60, C(78, 126, 80), C(100, 70, 48));
        MeshDef m = parts.Add("Trees", trees, 2, 2, 3);
        Sway(m, kLength1, 4, 3.4f);
        file.meshes.push_back(m);
    }
    {
        Layer fence;
        for (float x = 440; x < 1024; x += 46)
            fence.Rect(x, 578, x + 8, 628, C(150, 110, 70));
        // The rails come after the pickets and so pass in front of them.
        fence.Rect(440, 590, 1024, 597, C(160, 120, 76));
        fence.Rect(440, 610, 1024, 617, C(160, 120, 76));
        MeshDef m = parts.Add("Fence", fence, 2);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer lane;
        // Starts at the doorstep: the upper edge lies at y 560, the foot of the cottage door, and
        // fits between the door's sides at x 268 and 314. From there it widens towards the right
        // edge.
        lane.Poly({ { 272, 560 }, { 312, 560 }, { 520, 660 }, { 1024, 690 }, { 1024, 744 }, { 500, 716 } }, C(206, 178, 130));
        MeshDef m = parts.Add("Lane", lane, 2);
        Still(m, kLength1);
        file.meshes.push_back(m);
    }
    {
        Layer birds;
        // A bird is two short strokes meeting in a low point. The four share one mesh, so the
        // flock keeps its spacing as it flies.
        for (int i = 0; i < 4; ++i) {
            const float x = float(90 + i * 34), y = float(170 + (i % 2) * 16);
            birds.Line({ x - 9, y - 5 }, { x, y }, 2.5f, C(50, 44, 60));
            birds.Line({ x, y }, { x + 9, y - 5 }, 2.5f, C(50, 44, 60));
        }
        MeshDef m = parts.Add("Birds", birds, 1);
        // A key holds a time, then a shift in x and y, then a scale in x and y; what is left out
        // means the painted place and size. The flock ends 430 to the right and 40 higher at nine
        // tenths of its size, as if flying away.
        Animate(m, { Key { 0 }, Key { 8, 200, -30 }, Key { kLength1, 430, -40, 0.9f, 0.9f } });
        file.meshes.push_back(m);
    }
    {
        Layer flowers;
        // The stems go 40 below the blossoms, to y 770 or lower, past the picture's bottom at 768,
        // so no cut end shows. The white flowers below do the same with stems of 30.
        for (int i = 0; i < 9; ++i) {
            const float x = float(30 + i * 52), y = float(730 + (i % 3) * 10);
            flowers.Line({ x, y + 40 }, { x + 2, y }, 3, C(70, 120, 60));
            flowers.Disc(x + 2, y, 8, (i % 2) ? C(250, 230, 110) : C(240, 140, 170));
        }
        for (int i = 0; i < 6; ++i) {
            const float x = float(640 + i * 66), y = float(740 + (i % 2) * 8);
            flowers.Line({ x, y + 30 }, { x, y }, 3, C(70, 120, 60));
            flowers.Disc(x, y, 7, C(250, 250, 240));
        }
        MeshDef m = parts.Add("Flowers", flowers, 2, 2, 2);
        Sway(m, kLength1, 3, 2.6f);
        file.meshes.push_back(m);
    }
    // Joined with the earlier result, so one failed picture keeps the whole run marked as failed
    // even when later scenes succeed.
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

// Has no full-screen picture of its own, so nothing here may cover the sky: whatever these parts
// leave clear shows the scene behind.
void Road(Output& out)
{
    AnimFile file { "scene_1.1.anim",
        "The road to Brindlewick: meadows, the road, a milestone and hedges, under the dawn sky of\n"
        "scene_1.anim, which stays drawn behind (the sky here is left clear).",
        {}, {} };
    Sheet parts("scene_1.1_parts.png");
    {
        Layer meadow;
        std::vector<Pt> pts;
        for (float x = 0; x <= 1024; x += 8) {
            // The skyline is a gentle wave about y 460. Left of x 600 a hill at about 215 rises
            // above it, its side falling by 1.4 per pixel from x 420 on. Taking the smaller y
            // keeps the higher of the two, and they cross near x 580, before the test at 600 ends
            // the hill, so there is no step. At x 592 the hill is at about 470 and the wave at
            // 456, and the wave wins.
            float y = 460 + 12 * std::sin(x * 0.01f);
            // The max keeps the falling term at zero left of x 420; without it the hill would go
            // on climbing to the left and fill the sky.
            if (x < 600)
                y = std::min(y, 215 + 20 * std::sin(x * 0.012f) + std::max(0.0f, (x - 420) * 1.4f));
            pts.push_back({ x, y });
        }
        // Runs down the right side and back along the bottom to close the shape in the order the
        // skyline was laid.
        pts.push_back({ 1024, 768 });
        pts.push_back({ 0, 768 });
        meadow.Poly(pts, C(112, 160, 84));
        meadow.Hills(0, 1024, 520, 768, C(100, 150, 76), 14, 0.008f, 0.7f);
        MeshDef m = parts.Add("Meadow", meadow, 2);
        Still(m, kLength11);
        file.meshes.push_back(m);
    }
    {
        Layer road;
        // The band contains y 620 over its full width, from 600 to 690 at the left and from 580 to
        // 660 at the right. The walker's feet are set at that height, so they stay on the road
        // wherever he is.
        road.Poly({ { 0, 600 }, { 1024, 580 }, { 1024, 660 }, { 0, 690 } }, C(200, 170, 120));
        for (int i = 0; i < 12; ++i)
            road.Ellipse(float(40 + i * 86), float(630 + (i % 3) * 12), 10, 4, C(176, 146, 100));
        MeshDef m = parts.Add("Road", road, 2);
        Still(m, kLength11);
        file.meshes.push_back(m);
    }
    {
        Layer hedge;
        // The clumps start 150 apart and are 170 wide, so neighbours overlap and the hedge has no
        // holes. The row begins at x -20 and ends beyond the right edge.
        for (int i = 0; i < 7; ++i)
            hedge.Cloud(float(i * 150 - 20), 520 + float(i % 2) * 10, 170, 80, (i % 2) ? C(70, 120, 64) : C(80, 132, 70));
        MeshDef m = parts.Add("Hedges", hedge, 2, 3, 2);
        Sway(m, kLength11, 3, 3.1f);
        file.meshes.push_back(m);
    }
    {
        Layer stone;
        stone.Poly({ { 200, 590 }, { 204, 530 }, { 222, 518 }, { 240, 530 }, { 244, 590 } }, C(170, 170, 160));
        stone.Poly({ { 208, 548 }, { 236, 548 }, { 236, 540 }, { 226, 532 }, { 226, 540 }, { 208, 540 } }, C(110, 110, 104));
        MeshDef m = parts.Add("Milestone", stone, 1);
        Still(m, kLength11);
        file.meshes.push_back(m);
    }
    {
        Layer grass;
        // Blades stand 40 apart and lean left and right in turn. Stepping by 37 and wrapping at 40
        // gives the 26 blades 26 different heights: their tips start at y 700, 737, 734 and 731.
        for (int i = 0; i < 26; ++i) {
            const float x = float(10 + i * 40);
            grass.Poly({ { x - 12, 768 }, { x + (i % 2 ? 6.0f : -6.0f), float(700 + (i * 37) % 40) }, { x + 12, 768 } },
                (i % 3) ? C(80, 130, 60) : C(96, 146, 70));
        }
        MeshDef m = parts.Add("Grass", grass, 2, 2, 2);
        Sway(m, kLength11, 5, 2.2f);
        file.meshes.push_back(m);
    }
    {
        Layer fly;
        fly.Ellipse(95, 500, 9, 6, C(250, 200, 80));
        fly.Ellipse(105, 500, 9, 6, C(250, 170, 60));
        fly.Rect(99, 494, 101, 507, C(60, 40, 30));
        MeshDef m = parts.Add("Butterfly", fly, 1);
        // The butterfly narrows to 0.6 of its width at 3 and 9 seconds and is back at full width
        // at 6 and at the end, which reads as folding and opening wings along a rising and falling
        // path.
        Animate(m, { Key { 0 }, Key { 3, 180, -60, 0.6f, 1 }, Key { 6, 360, 10 }, Key { 9, 560, -80, 0.6f, 1 },
                       Key { kLength11, 820, -20 } });
        file.meshes.push_back(m);
    }
    out.Save(parts);
    out.Write(file);
}

void Walker(Output& out)
{
    // Drawn at (x, 87), x from 0 down to -290: the feet stand on the road at y 620. The walker is
    // grandmother's grandchild, young, with a bundle on a stick over the shoulder and a lantern
    // held up ahead in the dawn; the clip's curl of smoke rises from the lantern's vent.
    AnimFile file { "scene_1.1.tobb.anim",
        "The young farmer walking to the left with a bundle and a lantern: 0 the body, 1 the legs'\n"
        "walk cycle (looped by the clip). Loaded with its images and drawn with the first.",
        { "scene_1.1.tobb.png" }, {} };
    // The name must match the picture listed in the file above, since the clip loads this sheet
    // through that list.
    Sheet parts("scene_1.1.tobb.png", 256);
    const Rgba skin = C(246, 210, 176), shirt = C(70, 130, 190), trousers = C(96, 84, 120), hair = C(150, 92, 50);
    const Rgba iron = C(60, 54, 50);
    {
        Layer body(1024, 768);
        // The order of painting matters from here on: the stick comes first so that the jacket
        // covers its lower end.
        body.Line({ 740, 330 }, { 690, 372 }, 6, C(120, 86, 52));                     // the stick over the shoulder
        body.Disc(744, 322, 22, C(220, 90, 80));                                       // the bundle
        body.Disc(736, 316, 7, C(250, 240, 230));
        body.Poly({ { 664, 320 }, { 706, 320 }, { 710, 440 }, { 660, 440 } }, shirt);   // the jacket
        body.Line({ 685, 322 }, { 685, 436 }, 2, Shade(shirt, -30));                   // its front edge
        body.Rect(658, 428, 712, 442, C(90, 60, 40));                                  // the belt
        body.Rect(680, 430, 688, 440, C(214, 180, 90));                                // its buckle
        body.Line({ 672, 334 }, { 634, 290 }, 11, shirt);                              // the arm held up ahead
        body.Disc(630, 285, 6.5f, skin);                                               // the hand
        // The lantern hanging from the hand by its ring: the roof with its vent (where the
        // clip's smoke curls up), the lit glass, the foot.
        body.Line({ 629, 288 }, { 628, 294 }, 2, iron);
        // The glow goes under the glass, with the same centre (628, 314), so the glass stays crisp
        // and the light shows round it.
        body.Glow(628, 314, 30, 30, C(255, 220, 120, 120));
        body.Poly({ { 618, 302 }, { 628, 294 }, { 638, 302 } }, iron);
        body.Rect(619, 302, 637, 326, C(255, 222, 130));
        body.Disc(628, 315, 4, C(255, 250, 220));
        body.Rect(617, 325, 639, 329, iron);
        // The neck overlaps the jacket's upper edge by 2, and the head painted next covers its
        // top, so the three join without a seam.
        body.Rect(683, 306, 693, 322, skin);                                           // the neck
        body.Disc(684, 292, 19, skin);                                                 // the head, seen from the left
        body.Disc(694, 293, 4.5f, Shade(skin, -10));                                   // the ear
        // Short hair over the crown and the back of the head, a fringe over the brow.
        body.Crescent(687, 287, 21, 678, 298, 20, hair);
        body.Ellipse(676, 276, 12, 6, hair);
        // The face: an eye with its brow, a rosy cheek, a nose and a smile.
        body.Disc(671, 290, 2.6f, C(50, 40, 40));
        body.Line({ 667, 283 }, { 675, 282 }, 1.6f, Shade(hair, -20));
        body.Disc(676, 299, 4.5f, C(240, 150, 140, 140));
        body.Disc(667, 295, 2.6f, Shade(skin, -12));
        // Uses the path calls of the shared drawing layer through P(), which is why the colour is
        // converted with Col(). The middle point lies about 3 below the ends, and that turns the
        // corners of the mouth up.
        body.P().MoveTo(669, 302).QuadTo(672.5, 305.5, 677, 302.5).Stroke(Col(C(150, 60, 50)), 1.6);
        MeshDef m = parts.Add("Farmer", body, 1);
        // Lasts 1 second, the same as the walk cycle below, so body and legs start over together
        // when the clip loops them.
        Still(m, 1);
        file.meshes.push_back(m);
    }
    {
        Layer legs(1024, 768);
        // The legs begin at y 440, 2 above the lower edge of the belt, so no gap opens between the
        // two meshes. The shoes end at 534, which the offset of 87 brings to 621, on the road.
        legs.Rect(668, 440, 686, 522, trousers);
        legs.Rect(692, 440, 710, 522, Shade(trousers, -16));
        legs.Ellipse(672, 526, 14, 8, C(60, 44, 36));
        legs.Ellipse(696, 526, 14, 8, C(50, 38, 32));
        // Divided into 3 points across and 2 down, numbered row by row: 0 to 2 along the hips, 3
        // to 5 along the feet. The loop below relies on this numbering.
        MeshDef m = parts.Add("Legs", legs, 1, 3, 2);
        // The bottom corners swing the feet: apart, together, apart, together, apart (one
        // stride of each leg; the two legs look alike from the side).
        const float swing[5] = { 14, 0, 14, 0, 14 };
        // The frames are built by hand because just two corners move. The hips and the middle of
        // the lower edge keep their place, so the legs open like a pair of compasses. The times
        // run 0, 0.25, 0.5, 0.75 and 1, and the first and last frames are alike, so the loop has
        // no jerk.
        for (int i = 0; i < 5; ++i) {
            Frame f = Pose(m, Key { 0.25f * float(i) }, Centre(m));
            // Point 3 is the lower left corner and point 5 the lower right one. Each moves 14
            // outwards, so the feet stand 28 wider apart than at rest.
            f.xy[3].x -= swing[i];
            f.xy[5].x += swing[i];
            m.frames.push_back(f);
        }
        file.meshes.push_back(m);
    }
    out.Save(parts);
    out.Write(file);
}

// Builds the neglected farm from back to front and adds the farm in bloom last, so that it hides
// everything before it once it is in place. Several measures are shared by the two farms, so a
// change to the old house or barn usually needs the same change in the bloom.
void OldFarm(Output& out)
{
    AnimFile file { "scene_1.2.anim",
        "Grandmother's farm, overgrown: the house, the barn, weeds and a fallen fence, the farmer at\n"
        "the gate; last the farm in bloom, which comes in at 8 s while the clip is black. Played once:\n"
        "every mesh has come to its end after 14 seconds.",
        {}, {} };
    Sheet parts("scene_1.2_parts.png");
    bool ok = true;
    {
        Layer back;
        back.Gradient(0, 0, 1024, 460, C(140, 180, 226), C(226, 232, 220));
        back.Hills(0, 1024, 400, 768, C(120, 150, 120), 20, 0.007f, 0.6f, 8, 0.02f, 1.4f);
        back.Hills(0, 1024, 470, 768, C(130, 150, 84), 10, 0.011f, 2.2f);
        MeshDef m = FullScreen("Backdrop", "scene_1.2_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength12);
        file.meshes.push_back(m);
    }
    {
        Layer clouds;
        clouds.Cloud(80, 60, 240, 90, C(250, 250, 250, 230));
        clouds.Cloud(560, 110, 200, 70, C(246, 246, 250, 220));
        MeshDef m = parts.Add("Clouds", clouds, 2);
        Drift(m, kLength12, 70, 0);
        file.meshes.push_back(m);
    }
    {
        Layer house;
        house.Rect(380, 330, 660, 520, C(200, 186, 160));
        // The ridge falls from y 250 at the left to 262 at the right, which makes the roof sag;
        // the mended one further down is level at 256.
        house.Poly({ { 350, 342 }, { 440, 250 }, { 620, 262 }, { 690, 342 } }, C(120, 96, 70));
        house.Poly({ { 470, 262 }, { 520, 258 }, { 500, 300 } }, C(80, 70, 60)); // a hole in the roof
        house.Rect(490, 410, 540, 520, C(96, 70, 50));
        for (float x : { 405.0f, 580.0f }) {
            house.Rect(x, 380, x + 50, 430, C(60, 56, 60));
            // Two crossed boards nail the window shut. They reach 4 past its sides so that they
            // seem fixed to the wall.
            house.Line({ x - 4, 384 }, { x + 54, 426 }, 6, C(150, 110, 70));
            house.Line({ x - 4, 426 }, { x + 54, 384 }, 6, C(150, 110, 70));
        }
        house.Cloud(360, 300, 120, 60, C(70, 120, 60)); // ivy on the corner
        MeshDef m = parts.Add("House", house, 2);
        Still(m, kLength12);
        file.meshes.push_back(m);
    }
    {
        Layer barn;
        barn.Rect(730, 380, 960, 540, C(160, 70, 56));
        barn.Poly({ { 716, 390 }, { 845, 300 }, { 974, 390 } }, C(110, 60, 50));
        barn.Poly({ { 800, 440 }, { 890, 440 }, { 890, 540 }, { 800, 540 } }, C(90, 50, 40));
        barn.Line({ 800, 440 }, { 890, 540 }, 6, C(190, 160, 120));
        barn.Line({ 890, 440 }, { 800, 540 }, 6, C(190, 160, 120));
        MeshDef m = parts.Add("Barn", barn, 2, 2, 2);
        // Shift and scale stay at rest; just the last value changes, to -3 at 7 seconds and back
        // to 0 at the end, so the barn finishes as it was painted.
        Animate(m, { Key { 0 }, Key { 7, 0, 0, 1, 1, 0, -3 }, Key { kLength12, 0, 0, 1, 1, 0, 0 } });
        file.meshes.push_back(m);
    }
    {
        Layer weeds;
        for (int i = 0; i < 30; ++i) {
            // The tops are spread over y 430 to 519 by wrapping multiples of 53 at 90, with no two
            // of the 30 alike. Weed 2 gets 430 + 106 % 90 = 446.
            const float x = float(20 + i * 34), top = float(430 + (i * 53) % 90);
            weeds.Poly({ { x - 14, 600 }, { x, top }, { x + 14, 600 } }, (i % 2) ? C(96, 130, 60) : C(120, 140, 64));
            if (i % 4 == 0)
                weeds.Disc(x, top + 6, 7, C(170, 120, 200));
        }
        MeshDef m = parts.Add("Weeds", weeds, 2, 3, 2);
        Sway(m, kLength12, 6, 3.5f);
        file.meshes.push_back(m);
    }
    {
        Layer fence;
        for (int i = 0; i < 8; ++i) {
            const float x = float(60 + i * 120);
            // Posts 1, 4 and 7 lean: the top moves 40 to the right and sinks by half of that, from
            // y 600 to 620, so a tilted post does not look longer.
            const float lean = (i % 3 == 1) ? 40.0f : 0.0f;
            fence.Line({ x, 680 }, { x + lean, 600 + lean * 0.5f }, 10, C(140, 104, 70));
        }
        // Two loose rails at different slants, with nothing between x 420 and 540, where the fence
        // has broken.
        fence.Line({ 60, 630 }, { 420, 650 }, 8, C(150, 112, 74));
        fence.Line({ 540, 690 }, { 900, 640 }, 8, C(150, 112, 74));
        MeshDef m = parts.Add("FallenFence", fence, 2);
        Still(m, kLength12);
        file.meshes.push_back(m);
    }
    {
        Layer crow;
        crow.Ellipse(424, 600, 14, 9, C(40, 36, 44));
        crow.Disc(436, 592, 7, C(40, 36, 44));
        crow.Poly({ { 442, 590 }, { 452, 593 }, { 442, 596 } }, C(220, 170, 60));
        crow.Poly({ { 412, 598 }, { 398, 592 }, { 410, 606 } }, C(30, 28, 34));
        MeshDef m = parts.Add("Crow", crow, 1);
        // The first two keys are alike, so the crow sits still for 5 seconds. It then hops up and
        // flies off, shrinking to half size; the last shift of 620 takes it from about x 424 to
        // 1044, out past the right edge.
        Animate(m, { Key { 0 }, Key { 5 }, Key { 6, 40, -80 }, Key { 9, 260, -340, 0.7f, 0.7f }, Key { kLength12, 620, -560, 0.5f, 0.5f } });
        file.meshes.push_back(m);
    }
    {
        Layer farmer;
        Look look;
        look.hat = true;
        // The bundle is painted into the same layer, so it moves and shrinks with the farmer.
        Person(farmer, 166, 740, 170, look);
        farmer.Disc(196, 622, 16, C(220, 90, 80)); // the bundle
        farmer.Disc(190, 616, 5, C(250, 240, 230));
        MeshDef m = parts.Add("Farmer", farmer, 1);
        // He walks 70 to the right and a little up the picture in 10 seconds, slightly smaller for
        // the distance, and then two equal keys hold him there.
        Animate(m, { Key { 0 }, Key { 10, 70, -12, 0.96f, 0.96f }, Key { kLength12, 70, -12, 0.96f, 0.96f } });
        file.meshes.push_back(m);
    }
    {
        Layer thistles;
        for (int i = 0; i < 7; ++i) {
            const float x = float(40 + i * 160);
            thistles.Line({ x, 768 }, { x + 6, 700 }, 5, C(80, 110, 60));
            thistles.Disc(x + 6, 696, 12, C(150, 90, 170));
            thistles.Star(x + 6, 708, 16, 6, 5, 0.3f, C(90, 120, 60));
        }
        MeshDef m = parts.Add("Thistles", thistles, 2, 2, 2);
        Sway(m, kLength12, 5, 2.8f, 1);
        file.meshes.push_back(m);
    }
    {
        // The farm as it will be, shown under the last caption: it waits below the screen and
        // takes its place at 8 s, while the picture has faded to black.
        Layer bloom;
        bloom.Gradient(0, 0, 1024, 470, C(110, 165, 232), C(214, 232, 246));
        bloom.Sun(880, 110, 42, C(255, 222, 120));
        bloom.Cloud(90, 70, 230, 86, C(252, 252, 252, 235));
        bloom.Cloud(520, 40, 190, 64, C(250, 250, 252, 225));
        // The hills have the same waves as those in the old backdrop, the far ones set 8 higher,
        // so the viewer sees the same land in fresher colours.
        bloom.Hills(0, 1024, 392, 768, C(112, 164, 116), 20, 0.007f, 0.6f, 8, 0.02f, 1.4f);
        bloom.Hills(0, 1024, 470, 768, C(122, 176, 78), 10, 0.011f, 2.2f);
        for (int i = 0; i < 5; ++i)
            bloom.Tree(float(40 + i * 230), float(452 + (i % 2) * 10), 46, C(72, 130, 70), C(100, 70, 48));
        // The mended house: a whole roof, open shutters, flower boxes and a smoking chimney.
        bloom.Rect(594, 232, 616, 290, C(160, 82, 62));
        bloom.Rect(590, 226, 620, 234, C(96, 72, 64));
        // Three puffs, each 26 higher, 8 further right and larger than the one before, the first
        // at (606, 210) and the last at (622, 158).
        for (int k = 0; k < 3; ++k)
            bloom.Glow(float(606 + k * 8), float(210 - k * 26), float(14 + k * 5), float(12 + k * 4), C(250, 250, 250, 150));
        // Walls, door and windows stand exactly where the old house has them, so that it is
        // recognised as the same building.
        bloom.Rect(380, 330, 660, 520, C(238, 226, 194));
        bloom.Poly({ { 350, 342 }, { 440, 256 }, { 600, 256 }, { 690, 342 } }, C(176, 84, 58));
        for (int k = 0; k < 6; ++k)
            bloom.Line({ float(372 + k * 52), 336 }, { float(444 + k * 31), 262 }, 2, C(140, 64, 44));
        bloom.Rect(490, 410, 540, 520, C(120, 80, 52));
        bloom.Disc(532, 468, 3, C(230, 200, 90));
        for (float x : { 405.0f, 580.0f }) {
            bloom.Rect(x - 16, 378, x, 432, C(90, 140, 90));
            bloom.Rect(x + 50, 378, x + 66, 432, C(90, 140, 90));
            bloom.Rect(x, 380, x + 50, 430, C(255, 220, 130));
            bloom.Rect(x + 23, 380, x + 27, 430, C(110, 84, 60));
            bloom.Rect(x - 4, 430, x + 54, 442, C(150, 100, 60));
            // The blossoms start at x + 2 and end at x + 48, inside the box, and sit 2 above its
            // upper edge so that they seem to grow out of it.
            for (int f = 0; f < 5; ++f)
                bloom.Disc(x + 2 + float(f) * 11.5f, 428, 5, (f % 2) ? C(240, 90, 110) : C(250, 210, 80));
        }
        // The barn, painted again.
        bloom.Rect(730, 380, 960, 540, C(190, 62, 50));
        bloom.Poly({ { 716, 390 }, { 845, 300 }, { 974, 390 } }, C(130, 56, 46));
        bloom.Rect(800, 440, 890, 540, C(150, 50, 40));
        bloom.Line({ 800, 440 }, { 890, 540 }, 6, C(245, 236, 220));
        bloom.Line({ 890, 440 }, { 800, 540 }, 6, C(245, 236, 220));
        bloom.Disc(845, 356, 14, C(245, 236, 220));
        // Rows of young crops in dark soil, wider towards the front.
        for (int r = 0; r < 5; ++r) {
            // The squared term makes the rows spread out as they come nearer: row 0 lies at y 566
            // to 580 and row 3 at 713 to 739, taller by 12. The right end of a row is 6 higher
            // than the left.
            const float y0 = 566 + float(r * r) * 9 + float(r) * 22, y1 = y0 + 14 + float(r) * 4;
            bloom.Poly({ { 0, y0 }, { 1024, y0 - 6 }, { 1024, y1 - 6 }, { 0, y1 } }, C(122, 86, 58));
            const float size = 5 + float(r) * 2.5f;
            // Larger plants are set further apart: 21 in row 0, where they have a radius of 5, and
            // 52.5 in row 3, where it is 12.5. Odd rows start 20 later so that the plants do not
            // line up. The term in x lifts them by about 6 across the width, in step with the
            // slope of the soil.
            for (float x = 18 + float(r % 2) * 20; x < 1024; x += size * 4.2f)
                bloom.Disc(x, (y0 + y1) / 2 - 2 - x * 0.006f, size, (r % 2) ? C(110, 180, 70) : C(90, 164, 64));
        }
        // The fence stands again.
        for (int i = 0; i < 9; ++i)
            bloom.Rect(float(36 + i * 120), 596, float(46 + i * 120), 664, C(176, 130, 84));
        bloom.Rect(0, 608, 1024, 616, C(186, 140, 92));
        bloom.Rect(0, 634, 1024, 642, C(186, 140, 92));
        // Sunflowers by the house and an apple tree at the gate.
        for (int i = 0; i < 4; ++i) {
            const float x = float(300 + i * 24), top = float(470 + (i % 2) * 14);
            bloom.Line({ x, 560 }, { x, top }, 3, C(70, 120, 50));
            bloom.Star(x, top, 11, 7, 10, 0.2f, C(250, 200, 40));
            bloom.Disc(x, top, 5, C(120, 76, 40));
        }
        FruitTree(bloom, 170, 580, 150, C(80, 146, 70), C(220, 50, 44), 9);
        Look farmer;
        farmer.hat = true;
        farmer.armsUp = true;
        Person(bloom, 250, 744, 150, farmer);
        MeshDef m = FullScreen("Bloom", "scene_1.2_bloom.jpg", bloom, 2, out.dir, ok);
        // Shifted down by 800, more than the height of 768, the picture is out of sight. The key
        // at 7.95 repeats the shift so that the move takes 0.05 seconds; without it the farm would
        // slide up slowly over the first 8 seconds.
        Animate(m, { Key { 0, 0, 800 }, Key { 7.95f, 0, 800 }, Key { 8 }, Key { kLength12 } });
        file.meshes.push_back(m);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

// The puff the intro's smoke, lantern and dust effects are made of: a white cloud of three round
// lumps, soft at the rim and a touch greyer below, tinted by the effects.
void Puff(Output& out)
{
    draw::Picture pic(64, 64);
    {
        // The painter lives in its own block, so it is gone before the picture is written below.
        draw::Painter p(pic);
        // Centre and radius of the lumps. They overlap into one cloud and stay at least 8 inside
        // the 64 x 64 picture, so the soft rims are not cut off.
        const double lumps[3][3] = { { 32, 36, 20 }, { 22, 28, 13 }, { 42, 27, 14 } };
        // The light starts up and to the left of each lump's centre, for the large one at (26, 29)
        // instead of (32, 36). The alpha falls from 255 to 235 at 0.6 and 150 at 0.85, then to 0
        // at the rim, which keeps the body dense and the edge soft.
        for (const auto& l : lumps)
            p.Circle(l[0], l[1], l[2]).Fill(draw::Paint::Radial(l[0] - l[2] * 0.3, l[1] - l[2] * 0.35, 0, l[0], l[1], l[2],
                { { 0, draw::Rgb(255, 255, 255) }, { 0.6, draw::Rgb(246, 246, 250, 235) }, { 0.85, draw::Rgb(232, 234, 242, 150) },
                    { 1, draw::Rgb(225, 228, 238, 0) } }));
    }
    // A failure is reported and noted in out.ok, but the run goes on and the scenes after it are
    // still made.
    if (!pic.WritePng(out.dir + "/scene_smoke.png")) {
        std::fprintf(stderr, "make_scenes: cannot write scene_smoke.png\n");
        out.ok = false;
    }
}

} // namespace

// Makes the puff picture and the four scenes of the intro. None of them uses a result of another,
// so they could run in a different order; failures are gathered in out.ok for the caller to check.
void Clip1(Output& out)
{
    Puff(out);
    Scene1(out);
    Road(out);
    Walker(out);
    OldFarm(out);
}

} // namespace scenes
