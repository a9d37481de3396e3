#pragma once
// The pictures of the level's characters, drawn on the shared drawing layer: the parts of the
// walking figures (head, torso, arm, leg, the gardener's hats, the thief's bush), the goods in a
// hand, the fairies, the professor's monster, the thief's cage and bag, the bubble digits, the
// hint finger, the hover ring, the thought bubbles and the HUD's portraits.
//
// Every picture keeps the size and the joint points its skeleton gives it: a part is drawn in
// the box the sheet reserves for it, with its joint where the bone holds it. Figures face left
// (the game mirrors them to walk right); light falls from the upper left.
#include "Draw.h"

#include <cstdint>
#include <vector>

namespace chars {

// Colour as the figure tables give it (0..255 a channel).
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
draw::Colour C(Rgba c);

enum class Hat { None, Cap, Crown, TopHat, NightCap, Feather, Tiara, Bun, Chef, Straw, Band, Curls, Mask };

struct Look {
    Rgba skin { 236, 196, 160, 255 };
    Rgba hair { 90, 60, 30, 255 };
    Rgba shirt, trousers;
    Rgba shoes { 60, 40, 30, 255 };
    int torsoWidth = 16;
    bool dress = false;
    Hat hat = Hat::None;
    Rgba hatColour { 0, 0, 0, 255 };
    bool beard = false;
    Rgba beardColour { 120, 90, 60, 255 };
    bool stripes = false; // a striped jersey
};

// The lengths of a walking figure's limbs, in pixels.
struct Lengths {
    float leg, torso, arm, head;
};

// The parts of a walking figure, each the size its bone expects.
draw::Picture HeadPicture(const Look& look, const Lengths& body, bool closed);
draw::Picture TorsoPicture(const Look& look, const Lengths& body);
draw::Picture ArmPicture(const Look& look, const Lengths& body);
draw::Picture LegPicture(const Look& look, const Lengths& body);
// The gardener's hats: which 1 (plain, worn, new with a ribbon), 2 (none, a flower).
std::vector<draw::Picture> GardenerHat(int which);
// 60 x 48, wide and tall enough to hide a crouching figure.
draw::Picture BushPicture();

// The goods in a hand: frame 0 empty, frame k the goods of index k - 1 (the water orders as
// cans, money as a coin).
std::vector<draw::Picture> GoodsFrames(int count);
// The gardener's hand: 1-5 seed bags, 6-20 plants in three sizes, then three cans filled 0-8.
std::vector<draw::Picture> GardenerObjFrames();

// The thief's cage: per cage level a row of `frames[level]` frames of w x h (the bars in front),
// and below it the same count of shadows behind.
draw::Picture CagePicture(const int frames[3], int w, int h);
// A money sack in `frames` frames of 60 x 64: in the air, a squash on landing, a bounce, at rest.
draw::Picture BagPicture(int frames);

// The fairies' parts: head 20 x 20, dress 18 x 24, arm or leg 6 x 14, and a row of three wing
// flaps of 36 x 28 per dress colour.
draw::Picture FairyHead(Rgba hair);
draw::Picture FairyBody(Rgba dress);
draw::Picture FairyLimb(bool arm);
draw::Picture WingSheet(const std::vector<Rgba>& dresses);

// The professor's monster: belly 46 x 34, jaw 26 x 10, eye 12 x 12.
draw::Picture MonsterBelly();
draw::Picture MonsterJaw();
draw::Picture MonsterEye();

// 160 x 32: a buyer's bubble digits, two rows of five 32 x 16 frames drawn at one point on the
// bubble's lower right: the top row a tag with the cells reserved (0..4), the bottom row "/"
// and the items wanted beside it, so together they read "reserved/wanted" on the tag.
draw::Picture BubbleDigits();
// 144 x 40: six 24 x 40 frames of a hand pointing down, tapping.
draw::Picture FingerSheet();
// 78 x 45: the hover ring under a character.
draw::Picture Mark();
// The figure's head and shoulders as a portrait shows them: centred on x 27, from y 3 down to the
// shoulders' cut at y 58 (the portrait's plate is 56 x 56; scale for other sizes).
void DrawBust(draw::Painter& p, const Look& look, const Lengths& body);
// One 56 x 56 portrait: the figure's head and shoulders on a round plate.
draw::Picture Portrait(const Look& look, const Lengths& body, Rgba plate);
// chardream.png: 38 bubbles of 64 x 56 in an 8 x 5 sheet, frame by frame:
//   0-5, 9-21: a buyer's wish, one goods each (0 carrot, 1 tomato, 2 potato, 3 wheat, 4 flour,
//     5 loaf, 9 cake, 10 dough, 11 egg, 12 sugar, 13 fried potatoes, 14 tomato sauce,
//     15 sunflower, 16 juice, 17 roasted nuts, 18 oil, 19 packed potatoes, 20 sandwich, 21 nuts),
//     left of the middle, the bubble's lobe at its lower right under the digits' tag;
//   6: an angry buyer leaving; 7: the storehouse is full; 8: a bed wants water no well has;
//   22-32: the raw goods a production worker waits for (oil press 22, tomato 23, juicer 24,
//     mill 25, bakery 26, packing 27, sandwich 28, fried potatoes 29, roaster 30,
//     confectionery 31, dough 32);
//   33: nothing reachable to do; 34: the princess's idle heart; 35-37: the refusals of climb
//     limits 1, 2 and 3, crossed out (a rope, a rope ladder, a ladder with a rope).
draw::Picture DreamBubbles();

} // namespace chars
