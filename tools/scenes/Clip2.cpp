// Clip 2, the first market day: the farmer's cart rolls into Brindlewick's square among the
// stalls (scene_2.anim, 12 s), then the farmer's own stall with neighbours queueing
// (scene_2.1.anim, 13 s).
#include "Figures.h"
#include "Scenes.h"

namespace scenes {

namespace {

// Paints two pictures out of layered meshes and writes each as an animation file with its own
// sheet of parts. Each block draws on a Layer of its own, turns it into a mesh, gives that mesh
// its motion and appends it to the file. Append order is drawing order, so a block's place decides
// what it covers. Motion is timed in seconds from the start of its own picture and runs to that
// picture's length constant, so a new length also stretches the last move of each mesh. The sheet
// and the file are written only once the last mesh is in.
constexpr float kLength2 = 12, kLength21 = 13;

// The cart, its two wheels and the farmer are separate meshes that travel as one only because they
// share cartDx and the span from 0 to 9 s. Change the distance or the timing for all of them
// together.
void Square(Output& out)
{
    AnimFile file { "scene_2.anim", "Market day in Brindlewick's square: the farmer's cart rolls in among the stalls.", {}, {} };
    Sheet parts("scene_2_parts.png");
    bool ok = true;
    {
        Layer back;
        back.Gradient(0, 0, 1024, 360, C(120, 180, 235), C(220, 236, 246));
        back.Hills(0, 1024, 330, 768, C(130, 176, 110), 16, 0.008f, 0.3f);
        static const Rgba kWalls[5] = { C(236, 214, 180), C(220, 190, 160), C(240, 230, 200), C(210, 200, 180), C(230, 200, 170) };
        static const Rgba kRoofs[5] = { C(180, 80, 60), C(110, 90, 140), C(160, 110, 60), C(90, 120, 150), C(190, 100, 70) };
        // Houses 130 wide stand 150 apart, which leaves gaps of 20. The roof index moves two
        // places per house while the wall index moves one, so the pairs vary: house 1 gets wall 1
        // and roof 2, house 3 gets wall 3 and roof 1.
        for (int i = 0; i < 7; ++i)
            House(back, float(-30 + i * 150), 470, 130, float(110 + (i % 3) * 20), kWalls[i % 5], kRoofs[(i * 2) % 5]);
        back.Rect(0, 470, 1024, 768, C(196, 184, 164));
        // The row step equals the divisor 26, so y / 26 grows by one per row and its parity flips:
        // y 480 gives 18 and starts at x 0, y 506 gives 19 and starts at x 20, half a cobble
        // along.
        for (int y = 480; y < 768; y += 26)
            for (int x = (y / 26) % 2 * 20; x < 1024; x += 40)
                back.Ellipse(float(x), float(y), 16, 8, C(182, 170, 150));
        MeshDef m = FullScreen("Square", "scene_2_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength2);
        file.meshes.push_back(m);
    }
    {
        Layer clouds;
        clouds.Cloud(60, 40, 200, 70, C(255, 255, 255, 235));
        clouds.Cloud(640, 80, 240, 80, C(255, 255, 255, 225));
        MeshDef m = parts.Add("Clouds", clouds, 2);
        Drift(m, kLength2, 60, 0);
        file.meshes.push_back(m);
    }
    {
        Layer bunting;
        Bunting(bunting, 0, 1024, 250, 70, 22);
        MeshDef m = parts.Add("Bunting", bunting, 2, 4, 2);
        Sway(m, kLength2, 6, 2.4f);
        file.meshes.push_back(m);
    }
    {
        Layer stalls;
        Stall(stalls, 60, 560, 220, C(220, 70, 70));
        // The goods are placed by the stall's own numbers: 10 in from its left edge, 20 narrower
        // and 64 above its base, here 560 - 64 = 496. Move a stall and its produce must move with
        // it.
        Produce(stalls, 70, 496, 200);
        Stall(stalls, 720, 570, 240, C(70, 140, 210));
        Produce(stalls, 730, 506, 220);
        MeshDef m = parts.Add("Stalls", stalls, 2);
        Still(m, kLength2);
        file.meshes.push_back(m);
    }
    {
        Layer sellers;
        Look a;
        a.coat = C(150, 90, 160);
        a.skirt = true;
        a.hair = C(90, 60, 40);
        Person(sellers, 170, 500, 110, a);
        Look b;
        b.coat = C(90, 140, 90);
        b.hat = true;
        Person(sellers, 840, 510, 110, b);
        MeshDef m = parts.Add("Sellers", sellers, 2, 2, 2);
        Bob(m, kLength2, 3, 1.6f);
        file.meshes.push_back(m);
    }
    // The cart with its donkey and the farmer, painted where they stop and rolled in from the
    // left; the wheels turn about their own centres on the way.
    const float cartDx = 520;
    {
        Layer cart;
        cart.Rect(160, 560, 380, 610, C(150, 104, 60));
        cart.Rect(154, 552, 386, 562, C(120, 84, 50));
        Produce(cart, 164, 556, 210);
        cart.Line({ 380, 596 }, { 450, 606 }, 6, C(120, 84, 50));
        cart.Ellipse(480, 590, 40, 24, C(150, 140, 130));
        cart.Rect(450, 600, 460, 650, C(130, 120, 110));
        cart.Rect(500, 600, 510, 650, C(130, 120, 110));
        cart.Poly({ { 510, 580 }, { 540, 556 }, { 556, 566 }, { 528, 596 } }, C(150, 140, 130));
        cart.Poly({ { 536, 556 }, { 534, 530 }, { 544, 552 } }, C(130, 120, 110));
        cart.Disc(547, 566, 2.5f, C(30, 30, 30));
        MeshDef m = parts.Add("Cart", cart, 2);
        // The donkey's nose is painted at x 556, so the shift of -520 starts it at 36, just inside
        // the left edge, with the cart still out of view. A key with only a time means the painted
        // place at full size.
        Animate(m, { Key { 0, -cartDx, 0 }, Key { 9 }, Key { kLength2 } });
        file.meshes.push_back(m);
    }
    // Each wheel needs a mesh of its own because it turns about its own centre while the cart only
    // slides.
    for (float cx : { 200.0f, 340.0f }) {
        Layer wheel;
        Wheel(wheel, cx, 622, 30, C(110, 76, 46));
        MeshDef m = parts.Add(cx < 300 ? "WheelBack" : "WheelFront", wheel, 1);
        std::vector<Key> keys;
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const float f = float(i) / float(steps);
            Key k { 9 * f, -cartDx * (1 - f), 0 };
            // Rolling without slipping turns a wheel by distance over radius, and 30 is the radius
            // passed to Wheel. The turn runs from -520 / 30, about -17.3 radians, up to 0 at the
            // stop, so a new radius must be changed in both places.
            k.turn = -cartDx * (1 - f) / 30;
            keys.push_back(k);
        }
        keys.push_back(Key { kLength2 });
        Animate(m, keys);
        file.meshes.push_back(m);
    }
    {
        Layer farmer;
        Look k;
        k.hat = true;
        Person(farmer, 290, 640, 120, k);
        MeshDef m = parts.Add("Farmer", farmer, 2);
        // Matches the cart's keys up to 9 s, then he steps off 40 to the right; the -6 at 10 s is
        // a small hop, as y grows downwards.
        Animate(m, { Key { 0, -cartDx, 0 }, Key { 9 }, Key { 10, 20, -6 }, Key { kLength2, 40, 0 } });
        file.meshes.push_back(m);
    }
    {
        Layer folk;
        Look a;
        a.coat = C(200, 120, 60);
        a.skirt = true;
        a.basket = true;
        Person(folk, 890, 700, 130, a);
        Look b;
        b.coat = C(70, 90, 150);
        b.basket = true;
        Person(folk, 960, 690, 126, b);
        MeshDef m = parts.Add("Neighbours", folk, 2);
        Bob(m, kLength2, 4, 0.9f, 0, -300);
        file.meshes.push_back(m);
    }
    {
        Layer pigeons;
        for (int i = 0; i < 3; ++i) {
            const float x = float(430 + i * 46), y = float(700 + (i % 2) * 12);
            pigeons.Ellipse(x, y, 14, 9, C(150, 150, 170));
            pigeons.Disc(x + 12, y - 8, 6, C(130, 130, 150));
            pigeons.Poly({ { x + 17, y - 9 }, { x + 23, y - 7 }, { x + 17, y - 5 } }, C(220, 170, 60));
        }
        MeshDef m = parts.Add("Pigeons", pigeons, 1, 2, 2);
        // All three birds share one mesh and so take off together at 8 s; shrinking to 0.6 while
        // moving up and right makes them seem to fly into the distance.
        Animate(m, { Key { 0 }, Key { 3, 0, 0, 1, 1, 0, 4 }, Key { 6, 0, 0, 1, 1, 0, -4 }, Key { 8 }, Key { 9.5f, 160, -220, 0.8f, 0.8f },
                       Key { kLength2, 520, -520, 0.6f, 0.6f } });
        file.meshes.push_back(m);
    }
    // A failure recorded earlier is kept, as this can turn out.ok false but never back to true.
    // The sheet and the file are saved either way.
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

void FarmStall(Output& out)
{
    AnimFile file { "scene_2.1.anim", "The farmer's stall on market day, with neighbours queueing for the first crops.", {}, {} };
    Sheet parts("scene_2.1_parts.png");
    bool ok = true;
    {
        Layer back;
        back.Gradient(0, 0, 1024, 360, C(130, 190, 240), C(226, 240, 248));
        back.Hills(0, 1024, 320, 768, C(140, 180, 120), 14, 0.009f, 0.5f);
        House(back, 40, 430, 260, 200, C(236, 214, 180), C(170, 80, 60));
        House(back, 700, 430, 300, 220, C(220, 200, 176), C(100, 110, 150));
        back.Rect(0, 430, 1024, 768, C(200, 188, 166));
        for (int y = 440; y < 768; y += 30)
            for (int x = (y / 30) % 2 * 24; x < 1024; x += 48)
                back.Ellipse(float(x), float(y), 20, 9, C(186, 174, 152));
        MeshDef m = FullScreen("Square", "scene_2.1_back.jpg", back, 2, out.dir, ok);
        Still(m, kLength21);
        file.meshes.push_back(m);
    }
    {
        Layer farmer;
        Look k;
        k.hat = true;
        // Appended before the stall, so the counter and the produce cover his lower half and he
        // seems to stand behind them.
        Person(farmer, 420, 560, 190, k);
        MeshDef m = parts.Add("Farmer", farmer, 2, 2, 2);
        Sway(m, kLength21, 8, 2.2f);
        file.meshes.push_back(m);
    }
    {
        Layer stall;
        Stall(stall, 230, 640, 400, C(110, 170, 80));
        Produce(stall, 240, 576, 380);
        stall.Rect(516, 408, 604, 452, C(250, 240, 210)); // the sign: an apple
        stall.Line({ 530, 450 }, { 530, 468 }, 3, C(90, 70, 50));
        stall.Line({ 590, 450 }, { 590, 468 }, 3, C(90, 70, 50));
        stall.Disc(560, 432, 14, C(210, 50, 40));
        stall.Rect(558, 412, 562, 420, C(90, 120, 50));
        MeshDef m = parts.Add("FarmStall", stall, 2);
        Still(m, kLength21);
        file.meshes.push_back(m);
    }
    {
        Layer coin;
        coin.Disc(560, 520, 12, C(250, 210, 80));
        coin.Disc(560, 520, 8, C(255, 230, 120));
        MeshDef m = parts.Add("Coin", coin, 1);
        // The coin flies in an arc from y 520 up to 470 and down to 540, ending 60 further left,
        // nearer the farmer. The keys from 8 to 9 s toss it again from where it landed.
        Animate(m, { Key { 0, 0, 60 }, Key { 4 }, Key { 4.5f, -20, -50 }, Key { 5, -60, 20, 0.8f, 0.8f }, Key { 8, -60, 20 }, Key { 8.5f, -20, -50 },
                       Key { 9, -60, 20, 0.8f, 0.8f }, Key { kLength21, -60, 20 } });
        file.meshes.push_back(m);
    }
    static const Rgba kCoats[4] = { C(200, 90, 90), C(90, 150, 200), C(220, 170, 70), C(140, 110, 170) };
    for (int i = 0; i < 4; ++i) {
        Layer person;
        Look k;
        k.coat = kCoats[i];
        k.skirt = i % 2 == 0;
        k.basket = true;
        k.hair = i == 2 ? C(220, 200, 150) : C(100, 70, 46);
        Person(person, float(700 + i * 90), float(690 + (i % 2) * 14), 170, k);
        MeshDef m = parts.Add("Neighbour" + std::to_string(i + 1), person, 2);
        // Neighbours set off 1.6 s apart and walk for 4 s, so the last starts at 4.8 s and arrives
        // at 8.8 s. The shift of 400 puts even the first, painted at 700, at 1100 and so beyond
        // the right edge. Afterwards the queue creeps forward, the first by 80 and the last by 20.
        const float start = float(i) * 1.6f;
        Animate(m, { Key { 0, 400, 0 }, Key { start, 400, 0 }, Key { start + 4, 0, 0 }, Key { kLength21, -20 * float(4 - i), 0 } });
        file.meshes.push_back(m);
    }
    {
        Layer front;
        // Drawn last, so the crates stand in front of the queue. The fifth begins at x 990 and is
        // cut off by the picture's edge.
        for (int i = 0; i < 5; ++i) {
            const float x = float(30 + i * 240);
            front.Rect(x, 700, x + 90, 768, C(150, 104, 60));
            front.Disc(x + 24, 696, 20, C(240, 120, 40));
            front.Disc(x + 62, 692, 24, C(250, 200, 60));
        }
        MeshDef m = parts.Add("Crates", front, 2);
        Still(m, kLength21);
        file.meshes.push_back(m);
    }
    out.ok = out.ok && ok;
    out.Save(parts);
    out.Write(file);
}

} // namespace

void Clip2(Output& out)
{
    Square(out);
    FarmStall(out);
}

} // namespace scenes
