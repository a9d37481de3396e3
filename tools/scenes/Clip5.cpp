// Clip 5, the travelling fair (scene_5.anim, one picture of 25 meshes). The clip fades in its
// arrivals: the wagon and its horse (5, 19) from 3.2 s, the carousel with its lights and flag
// (14, 23, 24) from 11.3 s, the crowds (16, 20) from 13 s, the balloons and the kite (15, 21)
// from 14.5 s. Everything else stands from the start.
#include "Figures.h"
#include "Scenes.h"

namespace scenes {

namespace {

// Length in seconds handed to the motions below. The hand-written key lists end on it, and their
// last fixed times are 20 (the dog), 22 (the balloons) and 24 (the kite), so a value of 24 or less
// would break the rising order of the key times.
constexpr float kLength5 = 30;

// Builds the tent from eight upright wall strips up to 55% of h, and one roof wedge per strip
// running to a shared peak. For the big tent (cx 640, ground 500, w 300, h 240) the strips are
// 37.5 wide from x 490, the walls stop at y 368 and the peak is at y 260. The colour test is
// swapped between wall and roof, so a coloured strip meets a cream wedge.
void StripedTent(Layer& l, float cx, float ground, float w, float h, Rgba stripe)
{
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        const float a = cx - w / 2 + w * float(i) / float(n), b = cx - w / 2 + w * float(i + 1) / float(n);
        // The extra half pixel on the right edge overlaps the next strip, so no hairline shows
        // between neighbours; the next strip then paints over it.
        l.Rect(a, ground - h * 0.55f, b + 0.5f, ground, (i % 2) ? C(250, 246, 236) : stripe);
        l.Poly({ { cx, ground - h }, { a, ground - h * 0.55f }, { b + 0.5f, ground - h * 0.55f } }, (i % 2) ? stripe : C(250, 246, 236));
    }
    // The doorway goes on last because it covers the middle strips. At 0.4 of h it stays below the
    // walls' top at 0.55.
    l.Poly({ { cx - w * 0.1f, ground }, { cx, ground - h * 0.4f }, { cx + w * 0.1f, ground } }, C(60, 40, 40));
}

// Each block paints one layer, packs it into the parts sheet and gives the stored mesh its motion.
// The order of the blocks fixes the mesh numbers, counted from 0 with the meadow, so a block added
// before the wagon would shift 5, 14, 15 and the other numbers that the clip and the note in the
// file refer to.
void Fair(Output& out)
{
    AnimFile file { "scene_5.anim",
        "The travelling fair in the meadow below Brindlewick: backdrop, clouds, village, road and\n"
        "trees; the wagon (5) and its horse (19); tents, bunting, the farm's stall, the farmer, the\n"
        "balloon seller and the musicians; the carousel (14) with lights (23) and flag (24); balloons\n"
        "(15) and a kite (21); the crowds (16, 20); a dog, children and flowers.",
        {}, {} };
    Sheet parts("scene_5_parts.png");
    bool ok = true;
    // Returns the mesh as stored in the file, not a copy, so the motion set through it is what
    // gets written. Use the reference before the next add, because a growing list may move its
    // meshes.
    auto add = [&](const std::string& name, const Layer& l, int reduce, int cols, int rows) -> MeshDef& {
        file.meshes.push_back(parts.Add(name, l, reduce, cols, rows));
        return file.meshes.back();
    };
    {
        Layer back;
        back.Gradient(0, 0, 1024, 370, C(100, 170, 236), C(226, 240, 248));
        back.Hills(0, 1024, 300, 768, C(130, 170, 130), 26, 0.006f, 1.1f, 12, 0.017f, 0.4f);
        back.Hills(0, 1024, 400, 768, C(130, 190, 96), 10, 0.01f, 0.2f);
        // The backdrop has a picture of its own instead of a place in the parts sheet, so it
        // bypasses add and is pushed by hand once its motion is set. It must stay first to be mesh
        // 0.
        MeshDef m = FullScreen("Meadow", "scene_5_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength5);
        file.meshes.push_back(m);
    }
    {
        Layer clouds;
        clouds.Cloud(100, 50, 220, 80, C(255, 255, 255, 235));
        clouds.Cloud(600, 30, 260, 90, C(255, 255, 255, 225));
        Drift(add("Clouds", clouds, 2, 2, 2), kLength5, 90, 0);
    }
    {
        Layer village;
        // The houses are 44 wide at a pitch of 56. Their roofs overhang by 8%, about 3.5 a side,
        // which leaves some 5 pixels between roofs.
        for (int i = 0; i < 5; ++i)
            House(village, float(80 + i * 56), float(300 + (i % 2) * 6), 44, 30, C(236, 220, 190), C(180, 90, 70));
        village.Rect(384, 232, 404, 300, C(220, 210, 190));
        village.Poly({ { 380, 234 }, { 394, 200 }, { 408, 234 } }, C(120, 90, 120));
        Still(add("Village", village, 2, 2, 2), kLength5);
    }
    {
        Layer road;
        road.Poly({ { 0, 520 }, { 300, 500 }, { 620, 520 }, { 1024, 500 }, { 1024, 540 }, { 620, 560 }, { 300, 548 }, { 0, 572 } },
            C(210, 186, 140));
        Still(add("Road", road, 2, 2, 2), kLength5);
    }
    {
        Layer trees;
        for (int i = 0; i < 6; ++i)
            trees.Tree(float(40 + i * 190), 420, 60, C(80, 140, 80), C(100, 70, 48));
        Sway(add("Trees", trees, 2, 2, 3), kLength5, 3, 3.2f);
    }
    // The wagon rolls in along the road behind its horse and stops by the tents.
    const std::vector<Key> rollIn = { Key { 0, -620, 0 }, Key { 3.2f, -620, 0 }, Key { 10, 0, 0 }, Key { kLength5, 0, 0 } };
    {
        Layer wagon;
        wagon.Rect(300, 440, 480, 530, C(190, 60, 60));
        wagon.Poly({ { 290, 444 }, { 390, 404 }, { 490, 444 } }, C(250, 200, 70));
        wagon.Rect(360, 460, 420, 500, C(250, 230, 150));
        // The wheels reach up to y 516, above the body's lower edge at 530, so they are painted
        // after it. Wheel also clears the inside of its rim before adding spokes, which affects
        // whatever is already on the layer.
        Wheel(wagon, 330, 540, 24, C(240, 190, 60));
        Wheel(wagon, 450, 540, 24, C(240, 190, 60));
        Animate(add("Wagon", wagon, 2, 2, 2), rollIn);
    }
    {
        Layer tent;
        StripedTent(tent, 640, 500, 300, 240, C(220, 60, 60));
        tent.Rect(638, 240, 642, 262, C(90, 60, 40));
        Still(add("BigTent", tent, 2, 2, 2), kLength5);
    }
    {
        // The pennant is a mesh of its own so that it can sway while the tent and its pole stand
        // still. Its straight edge at x 642 is the right side of the pole.
        Layer pennant;
        pennant.Poly({ { 642, 236 }, { 690, 246 }, { 642, 256 } }, C(250, 210, 60));
        Sway(add("Pennant", pennant, 1, 2, 2), kLength5, 6, 1.2f);
    }
    {
        Layer tent;
        StripedTent(tent, 860, 490, 180, 160, C(70, 130, 210));
        Still(add("SmallTent", tent, 2, 2, 2), kLength5);
    }
    {
        Layer bunting;
        Bunting(bunting, 500, 960, 300, 50, 12);
        Sway(add("Bunting", bunting, 2, 4, 2), kLength5, 5, 2.2f);
    }
    {
        Layer stall;
        Stall(stall, 40, 640, 240, C(110, 170, 80));
        // 576 is the counter's top, the stall's ground 640 less the 64 used in Stall; move the two
        // together. A width of 220 gives nine heaps, 26 apart.
        Produce(stall, 50, 576, 220);
        Still(add("FarmStall", stall, 2, 2, 2), kLength5);
    }
    {
        Layer farmer;
        Look k;
        k.hat = true;
        Person(farmer, 160, 560, 120, k);
        Bob(add("Farmer", farmer, 2, 2, 2), kLength5, 3, 1.5f);
    }
    {
        Layer seller;
        Look k;
        k.coat = C(200, 120, 180);
        k.skirt = true;
        Person(seller, 340, 610, 110, k);
        // The stick starts by the seller's right hand, which Person puts near (359, 566) for this
        // height. Its upper end is where the balloon strings meet, although the balloons are a
        // separate mesh.
        seller.Line({ 357, 570 }, { 360, 470 }, 2, C(80, 80, 80));
        Still(add("BalloonSeller", seller, 2, 2, 2), kLength5);
    }
    {
        Layer band;
        Look a;
        a.coat = C(60, 60, 120);
        a.hat = true;
        Person(band, 560, 600, 100, a);
        band.Ellipse(580, 560, 16, 20, C(180, 100, 50)); // the fiddle
        Look b;
        b.coat = C(150, 50, 60);
        Person(band, 620, 604, 104, b);
        band.Ellipse(620, 566, 18, 14, C(230, 220, 200)); // the drum
        Bob(add("Musicians", band, 2, 2, 2), kLength5, 4, 0.5f);
    }
    {
        Layer carousel;
        carousel.Rect(800, 420, 808, 600, C(220, 200, 120));
        carousel.Ellipse(804, 600, 130, 20, C(180, 80, 100));
        // The four mounts stand 70 apart, and the odd ones are white and 20 higher. The head disc
        // uses the same test as the body, so the two stay together.
        for (int i = 0; i < 4; ++i) {
            const float x = float(700 + i * 70);
            carousel.Rect(x - 2, 430, x + 2, 590, C(230, 210, 140));
            carousel.Ellipse(x, float(540 - (i % 2) * 20), 22, 12, (i % 2) ? C(250, 250, 250) : C(160, 110, 80));
            carousel.Disc(x + 18, float(528 - (i % 2) * 20), 8, (i % 2) ? C(250, 250, 250) : C(160, 110, 80));
        }
        carousel.Poly({ { 660, 440 }, { 804, 360 }, { 948, 440 } }, C(230, 80, 110));
        for (int i = 0; i < 6; ++i)
            carousel.Ellipse(float(672 + i * 53), 442, 26, 10, (i % 2) ? C(250, 240, 200) : C(230, 80, 110));
        Bob(add("Carousel", carousel, 2, 2, 2), kLength5, 2, 0.8f);
    }
    {
        Layer balloons;
        static const Rgba kColours[4] = { C(240, 80, 80), C(250, 210, 60), C(90, 170, 230), C(140, 210, 100) };
        for (int i = 0; i < 4; ++i) {
            const float x = float(340 + i * 14 - 20), y = float(440 + (i % 2) * 14);
            // The string ends at y + 18, inside the balloon's half height of 20, so the balloon
            // painted next hides its end.
            balloons.Line({ 360, 472 }, { x, y + 18 }, 1.5f, C(80, 80, 80));
            balloons.Ellipse(x, y, 16, 20, kColours[i]);
        }
        // The key at 14.5 s repeats the resting pose. Without it the blend towards the 18 s key
        // would begin at 0.
        Animate(add("Balloons", balloons, 1, 2, 2),
            { Key { 0 }, Key { 14.5f }, Key { 18, 0, 0, 1, 1, 0, 6 }, Key { 22, 0, 0, 1, 1, 0, -6 }, Key { kLength5, 0, 0 } });
    }
    {
        Layer crowd;
        static const Rgba kCoats[5] = { C(200, 90, 90), C(90, 150, 200), C(220, 170, 70), C(140, 110, 170), C(90, 160, 100) };
        for (int i = 0; i < 5; ++i) {
            Look k;
            k.coat = kCoats[i];
            k.skirt = i % 2 == 1;
            k.basket = i == 2;
            Person(crowd, float(90 + i * 60), float(720 + (i % 2) * 14), 130, k);
        }
        Bob(add("CrowdLeft", crowd, 2, 2, 2), kLength5, 4, 1.1f);
    }
    {
        Layer dog;
        dog.Ellipse(470, 690, 26, 14, C(200, 160, 110));
        dog.Disc(496, 678, 11, C(200, 160, 110));
        dog.Rect(452, 700, 458, 716, C(180, 140, 96));
        dog.Rect(484, 700, 490, 716, C(180, 140, 96));
        // Negative y is up: between 2 s and 3 s the dog hops 20 pixels and lands 20 further right.
        // It ends 30 right of where it started, so the last pose differs from the first.
        Animate(add("Dog", dog, 1, 2, 2), { Key { 0 }, Key { 2, 120, 0 }, Key { 2.5f, 120, -20 }, Key { 3, 140, 0 }, Key { 8, -60, 0 },
                                              Key { 12, 80, 0 }, Key { 20, -40, 0 }, Key { kLength5, 30, 0 } });
    }
    {
        Layer kids;
        Look a;
        a.coat = C(250, 150, 60);
        a.armsUp = true;
        Person(kids, 420, 620, 70, a);
        Look b;
        b.coat = C(90, 200, 200);
        b.skirt = true;
        b.armsUp = true;
        Person(kids, 460, 626, 66, b);
        Bob(add("Children", kids, 2, 2, 2), kLength5, 10, 0.7f);
    }
    {
        Layer horse;
        horse.Ellipse(540, 500, 46, 24, C(140, 96, 60));
        horse.Poly({ { 570, 490 }, { 596, 450 }, { 614, 460 }, { 588, 504 } }, C(140, 96, 60));
        horse.Ellipse(610, 456, 14, 9, C(140, 96, 60));
        horse.Rect(504, 510, 514, 560, C(120, 80, 50));
        horse.Rect(564, 510, 574, 560, C(120, 80, 50));
        horse.Line({ 494, 496 }, { 480, 520 }, 6, C(90, 60, 40));
        // This strap bridges the gap between the wagon's side at x 480 and the horse's body, and
        // fits only while both meshes follow rollIn.
        horse.Line({ 480, 500 }, { 516, 500 }, 4, C(90, 60, 40));
        Animate(add("Horse", horse, 2, 2, 2), rollIn);
    }
    {
        Layer crowd;
        static const Rgba kCoats[4] = { C(230, 120, 60), C(70, 100, 170), C(180, 60, 90), C(120, 170, 90) };
        for (int i = 0; i < 4; ++i) {
            Look k;
            k.coat = kCoats[i];
            k.skirt = i % 2 == 0;
            k.hat = i == 3;
            Person(crowd, float(660 + i * 70), float(730 + (i % 2) * 10), 136, k);
        }
        // The last argument is a phase in radians. It starts this crowd about 1.9 pixels up (4
        // times sin 0.5) while the left crowd starts on the ground, and with the different period
        // the two do not bob in step.
        Bob(add("CrowdRight", crowd, 2, 2, 2), kLength5, 4, 1.3f, 0.5f);
    }
    {
        Layer kite;
        kite.Poly({ { 900, 120 }, { 926, 150 }, { 900, 196 }, { 874, 150 } }, C(240, 90, 90));
        kite.Line({ 900, 120 }, { 900, 196 }, 2, C(250, 230, 120));
        kite.Line({ 900, 196 }, { 880, 240 }, 2, C(80, 80, 80));
        Animate(add("Kite", kite, 1, 2, 2), { Key { 0 }, Key { 14.5f }, Key { 17, -40, -20, 1, 1, 0.15f }, Key { 20, 10, 10, 1, 1, -0.1f },
                                                Key { 24, -30, -30, 1, 1, 0.1f }, Key { kLength5, 0, 0 } });
    }
    {
        Layer flowers;
        for (int i = 0; i < 16; ++i) {
            const float x = float(20 + i * 66), y = float(748 + (i % 3) * 6);
            flowers.Line({ x, 768 }, { x, y }, 3, C(70, 130, 60));
            flowers.Disc(x, y, 7, (i % 3 == 0) ? C(250, 250, 240) : (i % 3 == 1) ? C(250, 200, 60) : C(240, 120, 160));
        }
        Sway(add("Flowers", flowers, 2, 2, 2), kLength5, 3, 2.4f);
    }
    {
        Layer lights;
        for (int i = 0; i < 7; ++i) {
            // The lights follow the roof's slopes: the middle one (i = 3) sits on the peak at y
            // 360, and the end ones at about 427. Dividing by 3.6 instead of 3 keeps the ends
            // above the eaves at 440.
            const float x = float(666 + i * 46), y = 440 - 80 * (1 - std::fabs(float(i) - 3) / 3.6f);
            lights.Glow(x, y, 16, 16, C(255, 240, 160, 220));
            lights.Disc(x, y, 4, C(255, 250, 210));
        }
        // Amplitude and period match the carousel's, so the lights stay on its roof as it bobs.
        Bob(add("CarouselLights", lights, 2, 2, 2), kLength5, 2, 0.8f);
    }
    {
        Layer flag;
        flag.Rect(802, 320, 806, 362, C(90, 60, 40));
        flag.Poly({ { 806, 320 }, { 846, 330 }, { 806, 342 } }, C(90, 170, 230));
        Sway(add("CarouselFlag", flag, 1, 2, 2), kLength5, 5, 1.0f);
    }
    // A failure reported earlier in out.ok is kept, because the result is combined and not
    // assigned. Saving and writing go ahead either way.
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

} // namespace

void Clip5(Output& out) { Fair(out); }

} // namespace scenes
