// Draws the level's characters as cut-out figures and writes everything their animation sets
// read: per kind a part sheet (PNG), a skeleton file, the list file with its "ObjList", and
// the key-frame animations (.anim). Also the hover ring under a character (mark.png), the
// fairies' wing sheets and files, the thief's cage, the path-preview and upgrade effects, the
// thought bubbles (chardream.png) and the HUD's buyer portraits (persportraits.png).
//
// Animations are built from a handful of poses per motion and written once per distinct
// content: figures of the same proportions share their files. The pictures are drawn in
// CharacterArt.cpp on the shared drawing layer; they and the text (printed with fixed
// precision) are the same bytes on every run.
#include "Buyers.h"
#include "CharacterArt.h"
#include "Draw.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Image = draw::Picture;

// Angles here are radians measured from a limb hanging straight down, so kPi is an arm pointing
// straight up and kPi - 0.3f is one raised to 0.3 short of that. The back arm uses the negated
// value to go up on the other side.
constexpr float kPi = 3.14159265f;

// Set by main before the first write; WriteText and WritePicture put it in front of every file
// name with a slash between.
std::string g_dir;
// Turns false on the first failed write or unknown motion and is not set back. The run goes on
// after a failure, so one run reports each file that could not be written, and main turns the flag
// into the exit code.
bool g_ok = true;

// A failure is reported and remembered in g_ok but not returned, so callers carry on as if the
// file existed. AnimStore, for one, still hands out the name of an animation whose write failed.
void WriteText(const std::string& name, const std::string& text)
{
    if (!draw::WriteFile(g_dir + "/" + name, text.data(), text.size())) {
        std::fprintf(stderr, "make_characters: cannot write %s\n", name.c_str());
        g_ok = false;
    }
}

void WritePicture(const std::string& name, const Image& image)
{
    if (!image.WritePng(g_dir + "/" + name)) {
        std::fprintf(stderr, "make_characters: cannot write %s\n", name.c_str());
        g_ok = false;
    }
}

// Three decimals at most, no trailing zeros, never "-0".
std::string Num(double v)
{
    // Rounding comes before printing so that a tiny negative such as -0.0004 becomes negative zero
    // here. That compares equal to 0 and is replaced by plain 0 in the next step, which keeps the
    // sign out of the text.
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == 0)
        r = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", r);
    std::string s = buf;
    // The format always prints a decimal point, so stripping zeros cannot eat into whole numbers:
    // 100 becomes "100.000", then "100.", and the dot goes last. 0.75 goes from "0.750" to "0.75".
    // Equal values give equal text, which AnimStore relies on when it compares animations.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// ---------------------------------------------------------------------------------------------
// Pictures

// Pictures made one by one into the frames of a part.
template <class... Pictures>
std::vector<Image> Frames(Pictures&&... pictures)
{
    // The fold below runs from left to right, so the order of the arguments is the order of the
    // frames; the head depends on it, with its open picture as frame 0 and the closed one as frame
    // 1. The pictures are moved from even when a named variable is passed, so hand in temporaries.
    std::vector<Image> frames;
    (frames.push_back(std::move(pictures)), ...);
    return frames;
}

// Parts laid side by side on one sheet; each part may hold several frames of one size.
struct Part {
    std::string name;
    // Must hold at least one picture, because the size of frames[0] stands for the whole part when
    // the sheet is laid out and when its sprite table is written.
    std::vector<Image> frames;
    // Zero until Sheet::Build places the part; a sprite table made before that would point at the
    // sheet's left edge.
    int x = 0; // on the sheet
};

// Add collects the parts, Build gives each its x and paints the sheet, and SpriteTable then writes
// the rectangles. The order matters, since SpriteTable reads the x that Build stored.
struct Sheet {
    std::vector<Part> parts;
    int Add(const std::string& name, std::vector<Image> frames)
    {
        parts.push_back(Part { name, std::move(frames), 0 });
        return int(parts.size()) - 1;
    }
    Image Build()
    {
        // The first pass only measures and places. A part takes its frame width times its frame
        // count plus two empty columns, so after a two-frame part 20 wide at x 0 the next one
        // starts at 42. The sheet is as high as its tallest part, and each part hangs from the top
        // edge.
        int w = 0, h = 0;
        for (Part& p : parts) {
            p.x = w;
            w += p.frames[0].Width() * int(p.frames.size()) + 2;
            h = std::max(h, p.frames[0].Height());
        }
        Image img(w, h);
        draw::Painter painter(img);
        for (const Part& p : parts)
            for (std::size_t f = 0; f < p.frames.size(); ++f)
                painter.DrawPicture(p.frames[f], p.x + int(f) * p.frames[0].Width(), 0);
        return img;
    }
    // The sprite table of a part: its rectangle and, for several frames, the frame grid.
    std::string SpriteTable(const std::string& image, const Part& p) const
    {
        // SrcRect is written as left, top, right, bottom and not as a size. A part at x 42 with
        // two frames of 20 x 30 gives { 42, 0, 82, 30 } and a grid of two columns; a single frame
        // gets no Animation entry.
        const int fw = p.frames[0].Width(), fh = p.frames[0].Height(), n = int(p.frames.size());
        std::string s = "spr_" + p.name + " = { Image = \"" + image + "\", SrcRect = { " + std::to_string(p.x) + ", 0, "
            + std::to_string(p.x + fw * n) + ", " + std::to_string(fh) + " }";
        if (n > 1)
            s += ", Animation = { FramesCols = " + std::to_string(n) + ", FramesRows = 1, NumFrames = " + std::to_string(n)
                + " }";
        return s + " }\n";
    }
    const Part& Get(const std::string& name) const
    {
        for (const Part& p : parts)
            if (p.name == name)
                return p;
        return parts.front();
    }
};

// ---------------------------------------------------------------------------------------------
// Skeletons and animation files

struct BoneSpec {
    std::string name;
    // An index into the same list of bones. The root has to be entry 0, because SkeletonText takes
    // the table's name from bones[0] and starts from the bones whose parent is 0.
    int parent; // -1 for the root
    std::string part; // sprite part, empty for none
    // The middle of the part's picture as seen from its joint, with y growing downwards: a limb
    // hanging from its joint has half its length here, and a head standing on the shoulders has a
    // negative value.
    float pivotX, pivotY;
    // Lower numbers belong to what is nearer the viewer: the front arm has 1 and the back arm 8.
    // The key builders repeat these values in every key, so a change here needs the same change in
    // HumanKeys, FairyKeys or the monster's keys.
    float z;
};

// The state of one bone at one moment. The defaults leave the bone at no offset, unturned and at
// full size, so the builders set just what differs; AnimText writes the fields in the order its
// heading line gives.
struct Key {
    float x = 0, y = 0, frame = 0, angle = 0, sx = 1, sy = 1, z = 0;
    int mirrorH = 0;
};

// One key frame: its duration and a key per bone.
struct Frame {
    // Seconds since the previous key, not since the start of the motion. AnimText writes 0 for the
    // first key whatever stands here.
    float duration;
    // One key per bone in the order of the skeleton's bone list. AnimText looks them up by bone
    // index without a check, so the list must not be shorter than that of the bones.
    std::vector<Key> keys;
};

// Builds the Lua text of a skeleton: the nested bone table, one sprite table per part, any extra
// sprite tables, and the offsets for feet and bubble. `rest` gives each bone its starting position
// by index, and `sheet` must already have been built so that the sprite rectangles are right.
// `table` has to match the SkeletonTable entry in the figure's list file.
std::string SkeletonText(const std::string& comment, const std::string& table, const std::string& file,
    const std::vector<BoneSpec>& bones, const std::vector<Key>& rest, const Sheet& sheet, const std::string& image,
    float headX, float headY, const std::string& moreSprites = "")
{
    std::string s = comment;
    // Writes one bone and then, by calling itself, its children two spaces deeper. Children are
    // found by scanning the whole list for this parent, so siblings come out in list order.
    std::function<void(int, int)> bone = [&](int i, int depth) {
        const std::string pad(std::size_t(depth) * 2, ' ');
        const BoneSpec& b = bones[std::size_t(i)];
        s += pad + "{ Name = \"" + b.name + "\", Pos = { " + Num(rest[std::size_t(i)].x) + ", "
            + Num(rest[std::size_t(i)].y) + " }, Rot = { " + Num(b.pivotX) + ", " + Num(b.pivotY) + " }, Z = " + Num(b.z);
        // Bones without a part, such as the hips and shoulders, get no sprite and serve as joints.
        // The sprite is looked up by name in `file`, so that file has to contain a table called
        // "spr_" plus the part's name.
        if (!b.part.empty())
            s += ", Sprite = { \"" + file + "\", \"spr_" + b.part + "\" }";
        // The first child found ends the bone's own fields with a comma and a line break; a bone
        // without children is closed on the same line instead. Both ways leave a trailing comma,
        // which Lua accepts in a table.
        bool children = false;
        for (std::size_t c = 0; c < bones.size(); ++c)
            if (bones[c].parent == i) {
                s += children ? "" : ",\n";
                children = true;
                bone(int(c), depth + 1);
            }
        s += children ? pad + "},\n" : " },\n";
    };
    // The root is the table itself (the loader reads only its name); its children follow as
    // array entries.
    s += table + " = { Name = \"" + bones[0].name + "\",\n";
    for (std::size_t c = 1; c < bones.size(); ++c)
        if (bones[c].parent == 0)
            bone(int(c), 1);
    s += "}\n\n";
    for (const Part& p : sheet.parts)
        s += sheet.SpriteTable(image, p);
    s += moreSprites;
    s += "\n-- Feet stand this far above the top edge of their cell; the thought bubble sits this far\n"
         "-- from the root.\n";
    s += "OffsetUp = 12\nOffsetCenterHeadX = " + Num(headX) + "\nOffsetCenterHeadY = " + Num(headY) + "\n";
    return s;
}

// Writes a line of key durations and then one line per bone with a key for each duration. The text
// depends on bone names and numbers alone, not on colours or pictures, which is what lets
// differently dressed figures share a file. The vertical mirror is written as 0 throughout.
std::string AnimText(const std::vector<BoneSpec>& bones, const std::vector<Frame>& frames)
{
    std::string s = "-- Per bone and key: { offset x, offset y, frame, angle, scale x, scale y, Z, mirror H, mirror V }\n";
    s += "TimeList = {";
    for (std::size_t k = 0; k < frames.size(); ++k)
        s += (k ? ", " : " ") + Num(k == 0 ? 0 : frames[k].duration);
    s += " }\n";
    for (std::size_t b = 0; b < bones.size(); ++b) {
        s += bones[b].name + " = {";
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const Key& key = frames[k].keys[b];
            s += (k ? ", { " : " { ") + Num(key.x) + ", " + Num(key.y) + ", " + Num(key.frame) + ", " + Num(key.angle)
                + ", " + Num(key.sx) + ", " + Num(key.sy) + ", " + Num(key.z) + ", " + std::to_string(key.mirrorH)
                + ", 0 }";
        }
        s += " }\n";
    }
    return s;
}

// Writes each distinct animation once; later users of the same content get the first file.
struct AnimStore {
    // From the full text of an animation to the file that holds it.
    std::map<std::string, std::string> byContent;
    // File names already given out, kept apart from the texts so that a second animation wanting
    // the same name is noticed.
    std::set<std::string> names;
    std::string Put(const std::string& preferred, const std::string& fallback, const std::string& text)
    {
        // Content is checked before names: if the same text was stored under another name, the
        // caller gets that file and nothing is written.
        auto found = byContent.find(text);
        if (found != byContent.end())
            return found->second;
        // New content takes the shared name if it is free, then the figure's own name, then that
        // name with _2, _3 and so on. Who gets the shared name therefore depends on which figure
        // is written first, and reordering the calls in main can rename files.
        std::string name = names.count(preferred + ".anim") ? fallback + ".anim" : preferred + ".anim";
        for (int n = 2; names.count(name); ++n)
            name = fallback + "_" + std::to_string(n) + ".anim";
        names.insert(name);
        byContent.emplace(text, name);
        WriteText(name, text);
        return name;
    }
};

// Shared by all figures, fairies and the monster for the whole run; files are shared between kinds
// only because of this.
AnimStore g_anims;

// ---------------------------------------------------------------------------------------------
// Walking figures: buyers, boys, the gardener and the thief.

using chars::Buyer;
using chars::BuyerFigures;
using chars::Dressed;
using chars::Hat;
using chars::kAdult;
using chars::kSmall;
using chars::kStout;
using chars::Look;
using chars::Rgba;
using chars::Rig;

// Everything WriteHuman needs to know of one figure. `rig` gives the proportions and so decides
// which animation files can be shared, while `look` affects only the pictures.
struct Human {
    std::string kind;     // file stem
    std::string title;    // for the list file's comment
    Rig rig;
    Look look;
    bool hats = false;    // the gardener's two hat bones
    bool bush = false;    // the thief's bush
    int goods = 28;       // pictures at the hand after the empty frame
};

// Leaves hats, bush and goods at their defaults; the gardener and the thief set theirs on the
// result before passing it to WriteHuman.
Human MakeHuman(const std::string& kind, const std::string& title, const Rig& rig, const Look& look)
{
    Human h;
    h.kind = kind;
    h.title = title;
    h.rig = rig;
    h.look = look;
    return h;
}

// Bone indices of a walking figure, in the skeleton's order.
struct HumanBones {
    // The hats and the bush stay at -1 on figures without them, and HumanKeys tests for that
    // before touching their keys. The hat bones sit before the front arm, so that arm is bone 8 on
    // most figures but 10 on the gardener; use these indices rather than fixed numbers.
    int root, hips, legB, legF, torso, shoulders, armB, head, hat1 = -1, hat2 = -1, armF, obj, bush = -1;
};

// Fills the empty list `bones` and returns the index of each. A parent is added before its
// children because its index is needed for them. The order also sets the order of the lines in the
// animation files.
HumanBones LayOut(const Human& h, std::vector<BoneSpec>& bones)
{
    const Rig& r = h.rig;
    HumanBones ix {};
    auto add = [&](const std::string& name, int parent, const std::string& part, float px, float py, float z) {
        bones.push_back(BoneSpec { name, parent, part, px, py, z });
        return int(bones.size()) - 1;
    };
    // The torso's picture reaches from 2 pixels above the shoulders to 3 below the hips, or down
    // three quarters of the leg for a dress, and its pivot is the middle of that span. With a
    // torso of 20 and no dress, -22 and 3 give -9.5, which rounds away from zero to -10.
    const float torsoTop = -r.torso - 2;
    const float torsoBottom = h.look.dress ? r.leg * 0.75f : 3;
    ix.root = add("root", -1, "", 0, 0, 0);
    ix.hips = add("hips", ix.root, "", 0, 0, 0);
    ix.legB = add("leg_back", ix.hips, "leg", 0, r.leg / 2, 7);
    ix.legF = add("leg_front", ix.hips, "leg", 0, r.leg / 2, 6);
    ix.torso = add("torso", ix.hips, "torso", 0, std::round((torsoTop + torsoBottom) / 2), 5);
    ix.shoulders = add("shoulders", ix.torso, "", 0, 0, 0);
    ix.armB = add("arm_back", ix.shoulders, "arm", 0, r.arm / 2, 8);
    ix.head = add("head", ix.shoulders, "head", 0, -(r.head + 12) / 2 + 1, 4);
    if (h.hats) {
        ix.hat1 = add("hat01", ix.head, "hat01", 0, -5, 2);
        ix.hat2 = add("hat02", ix.head, "hat02", 0, -5, 3);
    }
    ix.armF = add("arm_front", ix.shoulders, "arm", 0, r.arm / 2, 1);
    ix.obj = add("obj_right", ix.armF, "obj", 0, 0, 1.5f);
    if (h.bush)
        ix.bush = add("bush", ix.root, "bush", 0, -22, 0);
    return ix;
}

// What a walking figure does in one key.
struct Pose {
    // The default pose is a figure standing at rest, and WriteHuman uses it for the skeleton too.
    // Motions change single fields from there, so altering a default here changes every motion
    // that leaves the field alone.
    float rx = 0, ry = 0;
    float crouch = 0;
    float lean = 0; // negative leans forward (towards the facing)
    float head = 0;
    // Frame 0 is the head with open eyes and 1 the one with closed eyes, in the order WriteHuman
    // puts them on the sheet.
    float headFrame = 0;
    int headMirror = 0;
    float armB = 0.1f, armF = -0.08f; // positive swings forward
    float legB = 0, legF = 0;
    float objFrame = 0;
    float scale = 1;
    float hat1 = 0, hat2 = 0;
    // The bush's size, not a switch: at the default 0 it is scaled to nothing, so the thief's
    // motions outside the bush need not mention it.
    float bush = 0, bushAngle = 0;
};

// Arm angles while goods are held. At 1.0 an arm of 20 pixels puts the hand about 16.8 pixels
// ahead of the shoulder and 10.8 below it.
constexpr float kCarryFront = 1.0f;
constexpr float kCarryBack = 0.85f;

Pose Crouched(Pose p, float c, const Rig& r)
{
    p.crouch = c;
    // A leg tilted by this angle reaches exactly c less far down, so the front foot stays on the
    // ground as the hips sink. A leg of 20 and a crouch of 5 give acos(0.75), about 0.72, and the
    // back leg gets -0.43. The clamp keeps a crouch deeper than twice the leg inside the range of
    // acos; c must not be negative.
    const float a = std::acos(std::max(-1.0f, 1.0f - c / r.leg));
    // Overwrites any leg angles the pose had but keeps the rest, so a motion can crouch an
    // existing pose again at another depth, as InBush does for the peek.
    p.legF = a;
    p.legB = -a * 0.6f;
    return p;
}

// Where the hand of an arm at angle a is, from the shoulder.
void Hand(const Rig& r, float a, float& x, float& y)
{
    // Figures face left, so a forward swing, which is a positive angle, gives a negative x. Angle
    // 0 puts the hand straight below the shoulder.
    x = -r.arm * std::sin(a);
    y = r.arm * std::cos(a);
}

// Turns one pose into a key for each bone. `count` must be the number of bones LayOut made, and
// `ix` the indices it returned for the same figure. Bones a pose does not mention keep the plain
// Key with the pose's scale.
std::vector<Key> HumanKeys(const Human& h, const HumanBones& ix, std::size_t count, const Pose& p, bool carry)
{
    const Rig& r = h.rig;
    std::vector<Key> k(count);
    for (Key& key : k) {
        key.sx = key.sy = p.scale;
    }
    k[std::size_t(ix.root)].x = p.rx;
    k[std::size_t(ix.root)].y = p.ry;
    // The root is at the feet, so the hips stand one leg length above it, less the crouch: a leg
    // of 20 crouching by 5 puts them at -15. Crouched picks leg angles to go with this.
    k[std::size_t(ix.hips)].y = -(r.leg - p.crouch);
    k[std::size_t(ix.legB)].angle = p.legB;
    k[std::size_t(ix.legB)].z = 7;
    k[std::size_t(ix.legF)].angle = p.legF;
    k[std::size_t(ix.legF)].z = 6;
    k[std::size_t(ix.torso)].angle = p.lean;
    k[std::size_t(ix.torso)].z = 5;
    k[std::size_t(ix.shoulders)].y = -r.torso;
    k[std::size_t(ix.shoulders)].angle = p.lean;
    k[std::size_t(ix.armB)].angle = p.armB;
    k[std::size_t(ix.armB)].z = 8;
    Key& head = k[std::size_t(ix.head)];
    // The head follows half of the body's lean, so it stays more upright than the torso when the
    // figure bends.
    head.angle = p.lean * 0.5f + p.head;
    head.frame = p.headFrame;
    head.mirrorH = p.headMirror;
    head.z = 4;
    // Both hat bones exist or neither does, so testing one is enough. The hats take the head's
    // angle and mirror to sit right on it, and keep separate depths so that hat 1 lies in front of
    // hat 2.
    if (ix.hat1 >= 0) {
        for (int hat : { ix.hat1, ix.hat2 }) {
            Key& key = k[std::size_t(hat)];
            key.x = 0;
            key.y = -(r.head - 2);
            key.angle = head.angle;
            key.mirrorH = p.headMirror;
        }
        k[std::size_t(ix.hat1)].frame = p.hat1;
        k[std::size_t(ix.hat1)].z = 2;
        k[std::size_t(ix.hat2)].frame = p.hat2;
        k[std::size_t(ix.hat2)].z = 3;
    }
    k[std::size_t(ix.armF)].angle = p.armF;
    k[std::size_t(ix.armF)].z = 1;
    Key& obj = k[std::size_t(ix.obj)];
    obj.frame = p.objFrame;
    obj.z = 1.5f;
    // Carried goods are moved to where the hand is and keep angle 0, so they stay upright whatever
    // the arm does. Otherwise the object sits one arm length below the shoulder and turns with the
    // arm, as a tool or a plucked plant does.
    if (carry) {
        Hand(r, p.armF, obj.x, obj.y);
    } else {
        obj.y = r.arm;
        obj.angle = p.armF;
    }
    if (ix.bush >= 0) {
        Key& bush = k[std::size_t(ix.bush)];
        bush.angle = p.bushAngle;
        // Set after the common scale, which it replaces for this bone; the pose's own scale is
        // multiplied in so that the bush would still follow a figure that changes size.
        bush.sx = bush.sy = p.bush * p.scale;
    }
    return k;
}

// A motion: durations (the first 0) and poses.
using Motion = std::vector<std::pair<float, Pose>>;

// Gives every pose the same spacing, with the first at 0, so the motion lasts step times one less
// than the number of poses: five poses at 0.3 take 1.2 s.
Motion Even(float step, const std::vector<Pose>& poses)
{
    Motion m;
    for (std::size_t i = 0; i < poses.size(); ++i)
        m.push_back({ i == 0 ? 0.0f : step, poses[i] });
    return m;
}

// The first pose must stay the default one, because WriteHuman takes the skeleton's rest position
// from a default pose and describes it as the first key of this motion. Ending on the pose it
// began with lets the motion repeat without a jump.
Motion Stand()
{
    Pose a, b;
    b.lean = 0.03f;
    b.armB = 0.14f;
    b.armF = -0.12f;
    b.ry = 0;
    return Even(0.6f, { a, b, a });
}

// One cell in 1.2 s: the root travels 64 pixels in four steps.
Motion Run(bool angry)
{
    std::vector<Pose> poses;
    // The fifth entry equals the first, so the stride closes after four steps. Legs swing against
    // each other and each arm against the leg of its own side; the angry form swings the arms half
    // as wide again, 0.6 instead of 0.4, and shakes the head.
    const float swing[5] = { 1, 0, -1, 0, 1 };
    for (int i = 0; i < 5; ++i) {
        Pose p;
        p.rx = 16.0f * i;
        p.ry = (i % 2) ? 2 : 0;
        p.legF = 0.45f * swing[i];
        p.legB = -0.45f * swing[i];
        p.armF = -0.4f * swing[i] * (angry ? 1.5f : 1);
        p.armB = 0.4f * swing[i] * (angry ? 1.5f : 1);
        p.lean = angry ? -0.15f : -0.05f;
        if (angry)
            p.head = 0.1f * swing[i];
        poses.push_back(p);
    }
    return Even(0.3f, poses);
}

// One row in 1.2 s: up 24 pixels or down 24.
Motion Climb(bool up, bool rope)
{
    std::vector<Pose> poses;
    for (int i = 0; i < 5; ++i) {
        Pose p;
        // Runs 0, 6, 12, 18, 24 for up and the same values negated for down. The limbs alternate
        // between odd and even keys, and as keys 0 and 4 are both even, one row joins the next.
        p.ry = (up ? 6.0f : -6.0f) * i;
        const bool odd = i % 2 != 0;
        if (rope) {
            p.armF = kPi - (odd ? 0.45f : 0.15f);
            p.armB = kPi - (odd ? 0.15f : 0.45f);
            p.legF = odd ? 0.35f : 0.1f;
            p.legB = odd ? 0.1f : 0.35f;
        } else {
            p.armF = kPi - (odd ? 0.7f : 0.25f);
            p.armB = kPi - (odd ? 0.25f : 0.7f);
            p.legF = odd ? 0.55f : 0.0f;
            p.legB = odd ? 0.0f : 0.55f;
        }
        poses.push_back(p);
    }
    return Even(0.3f, poses);
}

// Both arms go up, the back one on the far side through its negative angle, while the figure
// swells to 1.1 and returns to normal size by the last key.
Motion Magic()
{
    Pose a, b, c;
    b.armF = kPi - 0.5f;
    b.armB = -(kPi - 0.5f);
    b.scale = 1.1f;
    b.head = -0.15f;
    c.armF = kPi - 0.2f;
    c.armB = -(kPi - 0.2f);
    c.scale = 1.05f;
    return Even(0.3f, { a, b, c, b, a });
}

Motion House(bool in)
{
    std::vector<Pose> poses;
    for (int i = 0; i < 4; ++i) {
        Pose p;
        // t runs 0, 1/3, 2/3, 1 going in and backwards coming out. Going in, the scale falls from
        // 1 to 0.75, and coming out it starts at 0.75 and ends at 1, so the two motions meet at
        // the same size. The legs alternate by key number and not by t.
        const float t = in ? i / 3.0f : 1 - i / 3.0f;
        p.lean = -0.12f * t;
        p.scale = 1 - 0.25f * t;
        p.legF = (i % 2) ? 0.3f : -0.1f;
        p.legB = (i % 2) ? -0.3f : 0.1f;
        poses.push_back(p);
    }
    return Even(0.3f, poses);
}

Motion Idle(int which)
{
    Pose a, b, c;
    switch (which) {
    case 0: // impatient: hands on the hips, a tapping foot
        a.armF = -0.7f;
        a.armB = 0.7f;
        b = a;
        b.legF = 0.3f;
        b.head = 0.12f;
        c = a;
        c.head = -0.12f;
        return Even(0.25f, { a, b, c, b, a });
    case 1: // looks about
        b.head = 0.25f;
        c.head = -0.25f;
        // The mirror flips the head's picture, so the second look goes to the other side instead
        // of merely tilting the head.
        c.headMirror = 1;
        return Even(0.4f, { a, b, a, c, a });
    case 2: // stretches
        b.armF = kPi - 0.3f;
        b.armB = -(kPi - 0.3f);
        b.lean = 0.08f;
        b.head = 0.2f;
        return Even(0.4f, { a, b, b, a });
    default: // scratches the head
        b.armF = kPi - 0.9f;
        b.head = -0.1f;
        c = b;
        c.armF = kPi - 0.6f;
        return Even(0.2f, { a, b, c, b, c, a });
    }
}

// Ends on the carrying arm angles and holds them for two keys, so the arms already stand right
// when a carrying motion follows.
Motion Drope()
{
    Pose a, b, c;
    b.armF = 1.4f;
    b.armB = 1.2f;
    b.lean = -0.1f;
    c.armF = kCarryFront;
    c.armB = kCarryBack;
    return Even(0.3f, { a, b, b, c, c });
}

// Any number but 1 and 2 gives the last motion. The second one also serves as the gardener's
// "idle_st04".
Motion Turn(int which)
{
    Pose a, b, c;
    switch (which) {
    case 1: // a look back
        b.headMirror = 1;
        b.head = 0.05f;
        return Even(0.35f, { a, b, b, a });
    case 2: // shifts the weight
        b.lean = 0.06f;
        b.legF = 0.15f;
        c.lean = -0.06f;
        c.legB = -0.15f;
        return Even(0.3f, { a, b, a, c, a });
    default: // checks a pocket
        b.armF = -0.35f;
        b.head = 0.3f;
        return Even(0.3f, { a, b, b, a });
    }
}

Motion WalkIdle()
{
    Pose a, b, c;
    b.armF = kPi - 1.0f; // a hand over the eyes
    b.head = -0.1f;
    c = b;
    c.head = 0.15f;
    c.headMirror = 1;
    return Even(0.4f, { a, b, c, b, a });
}

// Shared by Sleep, Awake and DoesntAwake, which all start from it, so the game can go from one to
// the next without a jump. Change the sleeping pose here and not in the motions.
Pose SleepPose(const Rig& r)
{
    Pose p = Crouched(Pose {}, 5, r);
    p.lean = -0.25f;
    p.head = -0.45f;
    p.headFrame = 1;
    p.armF = 0.3f;
    p.armB = 0.25f;
    return p;
}

Motion Yawn()
{
    Pose a, b;
    b.armF = kPi - 0.4f;
    b.armB = -(kPi - 0.4f);
    b.head = 0.35f;
    b.headFrame = 1;
    b.lean = 0.1f;
    return Even(0.4f, { a, b, b, a });
}

Motion Sleep(const Rig& r)
{
    Pose a = SleepPose(r), b = a;
    b.lean = -0.3f;
    b.head = -0.5f;
    return Even(0.8f, { a, b, a });
}

// Goes from the sleeping pose through a stretch to the default pose, where Stand begins.
Motion Awake(const Rig& r)
{
    Pose a = SleepPose(r), b, c;
    b.armF = kPi - 0.3f;
    b.armB = -(kPi - 0.3f);
    b.head = 0.3f;
    return Even(0.35f, { a, b, b, c });
}

// The eyes open for one key, then the figure is back in the sleeping pose, which it holds for an
// extra key.
Motion DoesntAwake(const Rig& r)
{
    Pose a = SleepPose(r), b = a;
    b.head = -0.1f;
    b.headFrame = 0;
    b.lean = -0.15f;
    return Even(0.3f, { a, b, a, a });
}

// Twenty-one keys of waving arms: the professor calls his monster.
Motion Conduct()
{
    std::vector<Pose> poses;
    for (int i = 0; i < 21; ++i) {
        Pose p;
        // The first and last keys stay in the default pose so the motion joins standing at both
        // ends. Between them the sine comes round about every seven keys, and the 21 keys take 2.4
        // s.
        if (i > 0 && i < 20) {
            const float w = std::sin(float(i) * 0.9f);
            p.armF = kPi - 0.6f + 0.5f * w;
            p.armB = -(kPi - 0.6f) + 0.4f * w;
            p.head = 0.15f * w;
            p.lean = 0.05f * w;
        }
        poses.push_back(p);
    }
    return Even(0.12f, poses);
}

// The gardener's work.
Motion Drip()
{
    std::vector<Pose> poses;
    for (int i = 0; i < 11; ++i) {
        Pose p;
        // Works out to 0, 1/3, 2/3, then 1 for keys 3 to 9, and 0 on the last key: a bend in
        // steps, a long hold, and straight up again.
        const float bend = (i == 0 || i == 10) ? 0 : (i < 3 ? i / 3.0f : 1);
        p.lean = -0.45f * bend;
        // The same on every key on purpose of the carrying form: WriteHuman leaves the arms alone
        // when the front arm does not move, so the carried version keeps this angle.
        p.armF = 0.7f;
        p.armB = 0.3f * bend;
        p.crouch = 0;
        p.head = -0.1f * bend;
        poses.push_back(p);
    }
    return Even(0.15f, poses);
}

Motion GetWater()
{
    Pose a, b, c, d;
    // The front arm stays at the carrying angle all through. WriteHuman therefore counts it as
    // steady and keeps the back arm's reaching movement in the carrying form as well.
    a.armF = b.armF = c.armF = d.armF = kCarryFront;
    b.lean = -0.35f;
    b.armB = 1.3f;
    c.lean = -0.2f;
    c.armB = 2.0f;
    d.armB = kCarryBack;
    return Even(0.25f, { a, b, c, b, c, d });
}

Motion SetWater()
{
    std::vector<Pose> poses;
    // Eight keys: 0.8 s after the fourth, time for the can to empty at the slowest pace.
    for (int i = 0; i < 8; ++i) {
        Pose p;
        p.armF = 1.5f;
        p.armB = 0.4f;
        p.lean = (i == 0 || i == 7) ? 0 : -0.12f;
        p.head = (i % 2) ? -0.12f : -0.05f;
        poses.push_back(p);
    }
    return Even(0.2f, poses);
}

// Twelve keys: down to the plant, a pull, and up with it; the plant shows from key 5 on.
Motion Harvest(const Rig& r, int picture)
{
    std::vector<Pose> poses;
    for (int i = 0; i < 12; ++i) {
        // Gives 0, 1/3, 2/3, then 1 for keys 3 to 7, then 0.75, 0.5, 0.25 and 0. The crouch is 8
        // times this, so at either end the legs are straight again.
        const float bend = i == 0 ? 0 : (i < 3 ? i / 3.0f : (i < 8 ? 1 : (11 - i) / 4.0f));
        Pose p = Crouched(Pose {}, 8 * bend, r);
        p.lean = -0.3f * bend;
        // Keys 5 to 7 lift the arm from 0.45 to 0.75, which is the pull; the plant's picture
        // appears with the first of them.
        p.armF = 0.45f + 0.3f * (i >= 5 && i < 8 ? 1 : 0);
        p.armB = 0.3f;
        p.objFrame = i >= 5 ? float(picture) : 0;
        poses.push_back(p);
    }
    return Even(0.12f, poses);
}

Motion IdleWat()
{
    Pose a, b, c;
    a.armF = -0.6f;
    a.armB = 0.7f;
    b = a;
    b.legF = 0.3f;
    b.head = -0.15f;
    c = a;
    c.head = 0.15f;
    return Even(0.25f, { a, b, c, b, a });
}

// `which` is 1 or 2, and both forms keep the arms in the carrying position while only the head and
// body move.
Motion IdleCrop(int which)
{
    Pose a, b;
    a.armF = kCarryFront;
    a.armB = kCarryBack;
    b = a;
    if (which == 1) {
        b.head = -0.3f;
        b.lean = -0.08f;
    } else {
        b.head = 0.2f;
        b.headMirror = 1;
    }
    return Even(0.4f, { a, b, b, a });
}

// The thief.
// Cage frames by cage level (each a click closer to shut), the cage's frame size, and the
// bag's frames (the landing sequence shows ten pictures).
constexpr int kCageFrames[3] = { 3, 2, 1 };
// The size of one cage frame. It goes both to CagePicture and into the rectangles WriteHuman
// writes for the thief, so the picture and the table change together.
constexpr int kCageW = 100;
constexpr int kCageH = 110;
constexpr int kBagFrames = 10;

Motion FirstRun()
{
    std::vector<Pose> poses;
    const float swing[5] = { 1, 0, -1, 0, 1 };
    for (int i = 0; i < 9; ++i) {
        Pose p;
        // The index wraps after four entries, which makes the stride repeat twice over the nine
        // keys. Keys 0 and 8 are then replaced by the default pose so that the run starts and ends
        // standing.
        p.legF = 0.55f * swing[i % 4];
        p.legB = -0.55f * swing[i % 4];
        p.armF = -0.5f * swing[i % 4];
        p.armB = 0.5f * swing[i % 4];
        p.lean = -0.2f;
        if (i == 0 || i == 8)
            p = Pose {};
        poses.push_back(p);
    }
    return Even(0.12f, poses);
}

// Both forms start and end crouched by 8 behind a full-size bush. Peeking lessens the crouch to 3,
// which raises the hips by 5 pixels; without it only the head moves.
Motion InBush(const Rig& r, bool peek)
{
    Pose a = Crouched(Pose {}, 8, r), b;
    a.bush = 1;
    a.lean = -0.5f;
    b = a;
    if (peek) {
        b = Crouched(b, 3, r);
        b.lean = -0.2f;
        b.head = 0.2f;
    } else {
        b.head = -0.2f;
    }
    return Even(0.4f, { a, b, b, a });
}

Motion Tremble(const Rig& r)
{
    std::vector<Pose> poses;
    for (int i = 0; i < 9; ++i) {
        Pose p = Crouched(Pose {}, 8, r);
        p.bush = 1;
        p.lean = -0.5f;
        // Swings by 0.12 to either side on alternate keys and is upright on the first and last.
        // The figure keeps the pose InBush starts with, so the two motions join.
        p.bushAngle = (i == 0 || i == 8) ? 0 : ((i % 2) ? 0.12f : -0.12f);
        poses.push_back(p);
    }
    return Even(0.1f, poses);
}

Motion StandShort()
{
    Pose a, b;
    b.head = 0.2f;
    return Even(0.25f, { a, b, a });
}

Motion Stealing(const Rig& r, bool garden)
{
    std::vector<Pose> poses;
    for (int i = 0; i < 7; ++i) {
        // The garden form crouches lower, by 9 instead of 4. The arms swap their two angles on
        // each key, and the first and last keys are reset to standing.
        Pose p = Crouched(Pose {}, garden ? 9.0f : 4.0f, r);
        p.lean = garden ? -0.4f : -0.2f;
        const bool odd = i % 2 != 0;
        p.armF = garden ? (odd ? 0.9f : 0.3f) : (odd ? 1.4f : 0.7f);
        p.armB = garden ? (odd ? 0.3f : 0.9f) : (odd ? 0.7f : 1.4f);
        if (i == 0 || i == 6)
            p = Pose {};
        poses.push_back(p);
    }
    return Even(0.25f, poses);
}

// True for names that begin with "move", which are the rope and ladder motions. WriteHuman asks so
// that a climbing figure with goods still moves its back arm.
bool IsClimb(const std::string& base) { return base.rfind("move", 0) == 0; }

// The motion of a base name (without a carrying suffix) for a walking figure.
Motion HumanMotion(const Human& h, const std::string& base)
{
    const Rig& r = h.rig;
    if (base == "stand")
        return Stand();
    if (base == "run")
        return Run(false);
    if (base == "run2")
        return Run(true);
    if (base == "moveup_rope")
        return Climb(true, true);
    if (base == "moveup_ladder")
        return Climb(true, false);
    if (base == "movedown_rope")
        return Climb(false, true);
    if (base == "movedown_ladder")
        return Climb(false, false);
    if (base == "magic")
        return Magic();
    if (base == "in_house")
        return House(true);
    if (base == "out_house")
        return House(false);
    if (base == "idle_p")
        return Idle(0);
    if (base == "idle1" || base == "idle_st01")
        return Idle(1);
    if (base == "idle2" || base == "idle_st02")
        return Idle(2);
    if (base == "idle3" || base == "idle_st03")
        return Idle(3);
    if (base == "idle_st04")
        return Turn(2);
    if (base == "drope")
        return Drope();
    if (base == "turn1")
        return Turn(1);
    if (base == "turn2")
        return Turn(2);
    if (base == "turn3")
        return Turn(3);
    if (base == "walk_idle")
        return WalkIdle();
    if (base == "extra")
        return h.kind == "professor" ? Conduct() : Yawn();
    if (base == "sleep")
        return Sleep(r);
    if (base == "awake")
        return Awake(r);
    if (base == "doesnt_awake")
        return DoesntAwake(r);
    if (base == "drip")
        return Drip();
    if (base == "getwater")
        return GetWater();
    if (base == "setwater")
        return SetWater();
    if (base == "idle_wat")
        return IdleWat();
    // The order fixes the picture numbers: 6 + 3c + (w - 1) gives carrot 6 to 8, tomato 9 to 11,
    // sunflower 12 to 14, potatoes 15 to 17 and wheat 18 to 20. It has to follow the frames of
    // GardenerObjFrames; the order in WriteGardener affects only the list file.
    static const char* const crops[5] = { "carrot", "tomato", "sunflower", "potatoes", "wheat" };
    for (int c = 0; c < 5; ++c) {
        const std::string crop = crops[c];
        for (int w = 1; w <= 3; ++w)
            if (base == crop + "0" + std::to_string(w))
                return Harvest(r, 6 + 3 * c + (w - 1));
        for (int w = 1; w <= 2; ++w)
            if (base == "idle_" + crop + "0" + std::to_string(w))
                return IdleCrop(w);
    }
    if (base == "firstrun")
        return FirstRun();
    if (base == "bush")
        return InBush(r, false);
    if (base == "bush1")
        return InBush(r, true);
    if (base == "tremble")
        return Tremble(r);
    if (base == "standshort")
        return StandShort();
    if (base == "stealing")
        return Stealing(r, false);
    if (base == "stealing1")
        return Stealing(r, true);
    // An unknown name makes the run end with exit code 1, but a standing motion is returned so
    // that the remaining files are still made and other mistakes show up in the same run.
    std::fprintf(stderr, "make_characters: no motion for %s\n", base.c_str());
    g_ok = false;
    return Stand();
}


// An animation of a set: its name, the motion it plays and whether goods are carried.
struct Anim {
    // The name the list file and the animation file carry, with any suffix.
    std::string name;
    // What HumanMotion looks up. It has to be kept apart from the name because a suffix can form
    // an existing one: a buyer's "run2" is the angry run, while a boy's "run2" is "run" with the
    // suffix "2".
    std::string base;
    bool carry;
};

std::vector<Anim> Plain(const std::vector<std::string>& names)
{
    std::vector<Anim> out;
    for (const std::string& n : names)
        out.push_back(Anim { n, n, false });
    return out;
}

// The suffix is added to the name alone; the base stays as it was, so "stand" with "1" becomes
// "stand1" and still plays the standing motion, now with goods.
std::vector<Anim> Carried(const std::vector<std::string>& names, const std::string& suffix)
{
    std::vector<Anim> out;
    for (const std::string& n : names)
        out.push_back(Anim { n + suffix, n, true });
    return out;
}

std::vector<Anim> Join(std::initializer_list<std::vector<Anim>> parts)
{
    std::vector<Anim> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Writes a figure's part sheet, skeleton, animations and list file. The bones, the pictures and
// every key come from the same rig, so parts meet at their joints. Each name in `anims` must have
// its base known to HumanMotion.
void WriteHuman(const Human& h, const std::string& listName, const std::vector<Anim>& anims)
{
    std::vector<BoneSpec> bones;
    const HumanBones ix = LayOut(h, bones);

    Sheet sheet;
    const chars::Lengths body { h.rig.leg, h.rig.torso, h.rig.arm, h.rig.head };
    sheet.Add("head", Frames(chars::HeadPicture(h.look, body, false), chars::HeadPicture(h.look, body, true)));
    sheet.Add("torso", Frames(chars::TorsoPicture(h.look, body)));
    sheet.Add("arm", Frames(chars::ArmPicture(h.look, body)));
    sheet.Add("leg", Frames(chars::LegPicture(h.look, body)));
    if (h.hats) {
        sheet.Add("hat01", chars::GardenerHat(1));
        sheet.Add("hat02", chars::GardenerHat(2));
    }
    if (h.bush)
        sheet.Add("bush", Frames(chars::BushPicture()));
    Sheet goods;
    // More than 28 goods selects the gardener's own pictures; the exact number beyond that is not
    // used to draw them. All other figures share one goods sheet.
    const std::string goodsImage = h.goods > 28 ? "gardener_obj.png" : "char_goods.png";
    goods.Add("obj", h.goods > 28 ? chars::GardenerObjFrames() : chars::GoodsFrames(h.goods));
    // Remembers over all calls which goods sheets have been written, so each goes to disk once,
    // with the first figure that uses it. That works as long as every figure using char_goods.png
    // has the same number of goods.
    static std::set<std::string> goodsWritten;
    if (goodsWritten.insert(goodsImage).second)
        WritePicture(goodsImage, goods.Build());
    else
        goods.Build();

    const std::string image = h.kind + "_parts.png";
    // Building the sheet here also places the parts, and the skeleton text below needs those
    // places for its sprite rectangles.
    WritePicture(image, sheet.Build());

    // The skeleton at rest is the first key of "stand".
    const std::vector<Key> rest = HumanKeys(h, ix, bones.size(), Pose {}, false);
    const std::string skeletonFile = h.kind + "_skeleton.lua";
    // The bubble's height is 38 pixels below the top of the figure as added up from the feet: leg
    // 20, torso 20 and head 16 give -56 + 38 = -18. The goods' sprite table is appended because
    // the hand bone looks for "spr_obj" in this same file.
    const std::string skeleton = SkeletonText("-- " + h.title + ": a cut-out figure standing on its root (the feet). "
                                           "\"obj_right\" is the hand\n-- that shows what it carries (frame 0 empty).\n",
        h.kind, skeletonFile, bones, rest, sheet, image, 0, -(h.rig.leg + h.rig.torso + h.rig.head) + 38,
        goods.SpriteTable(goodsImage, goods.parts[0]));
    WriteText(skeletonFile, skeleton);

    std::string list = "-- " + h.title + ": the skeleton and the animations. \"ObjList\" places carried goods in the hand\n"
                       "-- (key: goods index + 1).\n";
    list += "SkeletonFile = \"" + skeletonFile + "\"\nSkeletonTable = \"" + h.kind + "\"\nList = {\n";
    // Collected while the animations are listed but written after them, because the Lua function
    // InHand has to be defined before ObjList calls it.
    std::string hands;
    for (const Anim& anim : anims) {
        const std::string& name = anim.name;
        const bool carry = anim.carry;
        const std::string& base = anim.base;
        Motion motion = HumanMotion(h, base);
        // Stays true only if every key has the front arm at the angle of the first key. The values
        // are compared exactly, which works since steady motions set the same constant each time.
        bool steady = true;
        for (const auto& [d, p] : motion)
            steady = steady && p.armF == motion.front().second.armF;
        // Carrying, the front arm holds the goods still; a motion whose front arm already
        // holds still (pouring, sowing) keeps its own.
        if (carry && !steady) {
            // Changes the poses in place, so the keys made next and the hand position worked out
            // below both see the carrying angles. Climbing motions keep their back arm, which goes
            // on gripping the rope or ladder.
            for (auto& [d, p] : motion) {
                p.armF = kCarryFront;
                if (!IsClimb(base))
                    p.armB = kCarryBack;
            }
        }
        std::vector<Frame> frames;
        for (const auto& [d, p] : motion)
            frames.push_back(Frame { d, HumanKeys(h, ix, bones.size(), p, carry) });
        const std::string text = AnimText(bones, frames);
        // The shared name is made from the proportions and not from the kind. Hats and a bush add
        // bones and therefore other text, so they get names of their own; the kind's name is the
        // fallback when the same rig already has different keys under this name.
        const std::string file = g_anims.Put(h.rig.name + (h.hats ? "_hat" : "") + (h.bush ? "_bush" : "") + "_" + name,
            h.kind + "_" + name, text);
        list += "  { \"" + name + "\", \"" + file + "\" },\n";
        // Carried goods sit in the hand; the gardener's tools and seeds come from the keys.
        if (carry) {
            // One position is enough for the whole animation, since a carrying motion has its
            // front arm at a single angle by now. An arm of 20 at the carrying angle gives -16.829
            // and 10.806. It matches the offset HumanKeys put into the keys.
            float x = 0, y = 0;
            Hand(h.rig, motion.front().second.armF, x, y);
            hands += "  InHand(\"" + name + "\", " + Num(x) + ", " + Num(y) + "),\n";
        }
    }
    list += "}\n\n";
    // The gardener places only the harvested plants (6 to 20); the others every goods picture.
    const std::string firstId = h.hats ? "6" : "1";
    const std::string lastId = h.hats ? "20" : std::to_string(h.goods);
    // Lua's loop includes both ends, so every goods number in the range gets an entry with the
    // same hand position. The key is the number of the hand's frame, in which 0 is the empty one.
    list += "local function InHand(name, x, y)\n  local data = {}\n  for id = " + firstId + ", " + lastId
        + " do\n    data[id] = { id = id, angle = 0, sX = 1, sY = 1, pX = x, pY = y }\n  end\n"
          "  return { name = name, data = data }\nend\n\n";
    list += "ObjList = {\n" + hands + "}\n";
    if (h.bush) {
        // The cage closing over a caught thief, by cage level: bars in front, a shadow behind.
        list += "\n-- The cage around the thief, one pair per cage level; each frame is a click closer to shut.\n";
        for (int level = 0; level < 3; ++level) {
            const int n = kCageFrames[level];
            // Each level takes two rows of 110 pixels, so the levels start at 0, 220 and 440, with
            // the shadows 110 below the bars. The second level, for example, has its bars from 220
            // to 330 and its shadows from 330 to 440, both 200 wide for two frames.
            const int y = level * 2 * kCageH;
            const std::string frames = std::to_string(n);
            const std::string w = std::to_string(n * kCageW);
            list += "Cell" + std::to_string(level + 1) + " = { Image = \"thief_cage.png\", SrcRect = { 0, "
                + std::to_string(y) + ", " + w + ", " + std::to_string(y + kCageH) + " }, Animation = { FramesCols = "
                + frames + ", FramesRows = 1, NumFrames = " + frames + " } }\n";
            list += "BackCell" + std::to_string(level + 1) + " = { Image = \"thief_cage.png\", SrcRect = { 0, "
                + std::to_string(y + kCageH) + ", " + w + ", " + std::to_string(y + 2 * kCageH)
                + " }, Animation = { FramesCols = " + frames + ", FramesRows = 1, NumFrames = " + frames + " } }\n";
        }
        list += "\n-- The bag a caught thief drops: thrown, landing with a bounce, settling.\n";
        list += "ThiefBag = { Image = \"thief_bag.png\", SrcRect = { 0, 0, " + std::to_string(kBagFrames * 60)
            + ", 64 }, Animation = { FramesCols = " + std::to_string(kBagFrames) + ", FramesRows = 1, NumFrames = "
            + std::to_string(kBagFrames) + " } }\n";
    }
    WriteText(listName, list);
}


// ---------------------------------------------------------------------------------------------
// Fairies

struct FairyPose {
    float rx = 0, ry = 0;
    float tilt = 0;
    float head = 0;
    float armB = 0.3f, armF = -0.2f;
    float legB = 0.1f, legF = -0.1f;
    float scale = 1;
};

struct Fairy {
    std::string kind;
    std::string title;
    Rgba dress;
    Rgba hair;
    // The number of keys for going into and coming out of a building. Both need at least 3,
    // because the motions divide by the number less two.
    int inKeys, outKeys;
};

// Bones: body (the root, at the waist, where the wings sit), the dress on it, the legs, and the
// shoulders carrying the head and the arms.
std::vector<BoneSpec> FairyBones()
{
    // FairyKeys fills its keys by fixed numbers in this order, 0 for the body to 7 for the front
    // arm. Adding or moving a bone means renumbering there and changing its count of eight.
    return {
        { "body", -1, "", 0, 0, 0 },
        { "dress", 0, "dress", 0, -2, 3 },
        { "leg_back", 0, "leg", 0, 6, 5 },
        { "leg_front", 0, "leg", 0, 6, 4 },
        { "shoulders", 0, "", 0, 0, 0 },
        { "arm_back", 4, "arm", 0, 6, 6 },
        { "head", 4, "head", 0, -9, 2 },
        { "arm_front", 4, "arm", 0, 6, 1 },
    };
}

// The tilt goes to the body, the dress and the shoulders alike, and by half to the head, while
// arms and legs have their own angles. The offsets and depths repeat what the skeleton needs, with
// the shoulders 10 above the waist and the legs 8 below.
std::vector<Key> FairyKeys(const FairyPose& p)
{
    std::vector<Key> k(8);
    for (Key& key : k)
        key.sx = key.sy = p.scale;
    k[0].x = p.rx;
    k[0].y = p.ry;
    k[0].angle = p.tilt;
    k[1].angle = p.tilt;
    k[1].z = 3;
    k[2].y = 8;
    k[2].angle = p.legB;
    k[2].z = 5;
    k[3].y = 8;
    k[3].angle = p.legF;
    k[3].z = 4;
    k[4].y = -10;
    k[4].angle = p.tilt;
    k[5].angle = p.armB;
    k[5].z = 6;
    k[6].angle = p.tilt * 0.5f + p.head;
    k[6].z = 2;
    k[7].angle = p.armF;
    k[7].z = 1;
    return k;
}

using FairyMotion = std::vector<std::pair<float, FairyPose>>;

FairyMotion EvenF(float step, const std::vector<FairyPose>& poses)
{
    FairyMotion m;
    for (std::size_t i = 0; i < poses.size(); ++i)
        m.push_back({ i == 0 ? 0.0f : step, poses[i] });
    return m;
}

FairyMotion FairyFly()
{
    FairyPose a, b, c;
    a.tilt = b.tilt = c.tilt = -0.25f;
    a.legB = b.legB = c.legB = -0.5f;
    a.legF = b.legF = c.legF = -0.35f;
    b.ry = 2;
    b.armF = -0.5f;
    b.armB = 0.1f;
    c.ry = -1;
    a.rx = a.ry = 0;
    // Repeats the first pose so that the flight loops; with three steps of 0.25 one round takes
    // 0.75 s.
    FairyPose end = a;
    return EvenF(0.25f, { a, b, c, end });
}

FairyMotion FairyMagic()
{
    FairyPose a, b, c;
    b.armF = kPi - 0.4f;
    b.armB = -(kPi - 0.4f);
    b.scale = 1.15f;
    c.armF = kPi - 0.1f;
    c.armB = -(kPi - 0.1f);
    c.tilt = 0.2f;
    return EvenF(0.25f, { a, b, c, b, a });
}

// Into the building: towards the door, smaller, gone on the last key (back on the root).
FairyMotion FairyIn(int keys)
{
    std::vector<FairyPose> poses;
    for (int i = 0; i < keys; ++i) {
        FairyPose p;
        if (i == keys - 1) {
            p.scale = 0;
        } else {
            // The last key is set aside for scale 0, so t has to reach 1 one key earlier, hence
            // the minus two. With 13 keys, key 11 stands at (18, -4) with scale 0.2, and key 12 is
            // gone and back on the root.
            const float t = float(i) / float(keys - 2);
            p.rx = 18 * t;
            p.ry = -4 * t;
            p.scale = 1 - 0.8f * t;
            p.tilt = -0.3f * t;
        }
        poses.push_back(p);
    }
    return EvenF(0.1f, poses);
}

// Out of the building: from nothing at the door back to full size on the root.
FairyMotion FairyOut(int keys)
{
    std::vector<FairyPose> poses;
    for (int i = 0; i < keys; ++i) {
        FairyPose p;
        if (i == 0) {
            p.scale = 0;
        } else {
            // The reverse of FairyIn: key 0 is invisible, key 1 starts at the door with t = 1 and
            // scale 0.2, and the last key reaches t = 0, full size on the root. With 15 keys, key
            // 14 gives 1 - 13/13 = 0.
            const float t = 1 - float(i - 1) / float(keys - 2);
            p.rx = 18 * t;
            p.ry = -4 * t;
            p.scale = 1 - 0.8f * t;
            p.tilt = 0.2f * t;
        }
        poses.push_back(p);
    }
    return EvenF(0.1f, poses);
}

// `which` makes three strengths of the same motion: a head shake of 0.2, 0.4 or 0.6 when cross,
// otherwise an arm raised to 0.3, 0.6 or 0.9 short of straight up.
FairyMotion FairyIdle(bool cross, int which)
{
    FairyPose a, b, c;
    if (cross) { // arms folded, head shaking
        a.armF = b.armF = c.armF = 1.6f;
        a.armB = b.armB = c.armB = 1.3f;
        b.head = 0.2f * which;
        c.head = -0.2f;
        b.legF = 0.4f;
    } else {
        b.armF = kPi - 0.3f * which;
        b.tilt = 0.1f * which;
        c.head = 0.15f;
        c.legB = 0.4f;
    }
    return EvenF(0.3f, { a, b, c, b, a });
}


// `row` is the fairy's line in the shared wing sheet and has to be her place in the list of
// dresses given to WingSheet; otherwise she would fly with another's wings.
void WriteFairy(const Fairy& f, int row)
{
    const std::vector<BoneSpec> bones = FairyBones();
    Sheet sheet;
    sheet.Add("dress", Frames(chars::FairyBody(f.dress)));
    sheet.Add("head", Frames(chars::FairyHead(f.hair)));
    sheet.Add("arm", Frames(chars::FairyLimb(true)));
    sheet.Add("leg", Frames(chars::FairyLimb(false)));
    const std::string image = f.kind + "_parts.png";
    WritePicture(image, sheet.Build());
    const std::string skeletonFile = f.kind + "_skeleton.lua";
    WriteText(skeletonFile,
        SkeletonText("-- " + f.title + ": a flying cut-out figure; \"body\" is the root, where the wings sit.\n", f.kind,
            skeletonFile, bones, FairyKeys(FairyPose {}), sheet, image, 0, -14));

    std::vector<std::pair<std::string, FairyMotion>> motions = {
        { "run", FairyFly() },
        { "magic", FairyMagic() },
        { "in_fairy", FairyIn(f.inKeys) },
        { "out_fairy", FairyOut(f.outKeys) },
    };
    for (int which = 1; which <= 3; ++which) {
        motions.push_back({ "idle_fairy1" + std::to_string(which), FairyIdle(false, which) });
        motions.push_back({ "idle_fairy2" + std::to_string(which), FairyIdle(true, which) });
    }
    std::string list = "-- " + f.title + ": the skeleton and the animations; the \"1\" and \"2\" forms carry goods.\n";
    list += "SkeletonFile = \"" + skeletonFile + "\"\nSkeletonTable = \"" + f.kind + "\"\nList = {\n";
    for (const auto& [name, motion] : motions)
        for (const char* suffix : { "", "1", "2" }) {
            std::vector<Frame> frames;
            // Taken by copy, unlike in WriteHuman, since the same motion is gone through once per
            // suffix and the plain arms must survive the carrying forms.
            for (auto [d, p] : motion) {
                if (*suffix != '\0') { // both arms round the goods
                    p.armF = 1.25f;
                    p.armB = 1.05f;
                }
                frames.push_back(Frame { d, FairyKeys(p) });
            }
            const std::string full = name + suffix;
            // Forms "1" and "2" have equal keys, so both end up with the file written for "1".
            // Fairies share files too: the first one has 13 keys going in and takes the common
            // name, the dough maker's 11 keys need a file of her own, and the fried potatoes'
            // fairy, also with 11, is given that one.
            const std::string file = g_anims.Put("fairy_" + full, f.kind + "_" + full, AnimText(bones, frames));
            list += "  { \"" + full + "\", \"" + file + "\" },\n";
        }
    list += "}\n";
    WriteText(f.kind + "_list.lua", list);
    // A row holds three flaps of 36 x 28, hence the width of 108; row 2 covers y 56 to 84.
    WriteText(f.kind + "_wings.lua",
        "-- " + f.title + ": three flaps of the wings, drawn at the body.\nWings = { Image = \"fairy_wings.png\", "
            "SrcRect = { 0, " + std::to_string(row * 28) + ", 108, " + std::to_string(row * 28 + 28)
            + " }, Animation = { FramesCols = 3, FramesRows = 1, NumFrames = 3 } }\n");
}

// ---------------------------------------------------------------------------------------------
// The professor's monster

void WriteMonster()
{
    const std::vector<BoneSpec> bones = {
        { "root", -1, "", 0, 0, 0 },
        { "belly", 0, "belly", 0, -16, 3 },
        { "jaw", 0, "jaw", -6, 0, 2 },
        { "eye", 0, "eye", 0, 0, 1 },
    };
    Sheet sheet;
    {
        sheet.Add("belly", Frames(chars::MonsterBelly()));
        sheet.Add("jaw", Frames(chars::MonsterJaw()));
        sheet.Add("eye", Frames(chars::MonsterEye()));
    }
    WritePicture("monster_parts.png", sheet.Build());
    // `open` is the jaw's angle and `squash` the belly's height. The numbers 0 to 3 follow the
    // order of the bones above. The resting skeleton uses a closed jaw and no squash.
    auto keys = [](float open, float squash) {
        std::vector<Key> k(4);
        k[1].sy = squash;
        // What the belly loses in height it gains in width: 0.9 high goes with 1.1 wide.
        k[1].sx = 2 - squash;
        k[1].z = 3;
        k[2].x = -12;
        k[2].y = -8;
        k[2].angle = open;
        k[2].z = 2;
        k[3].x = -10;
        // The eye comes down with the belly, from -26 to -23.4 at a squash of 0.9, so it does not
        // float above it.
        k[3].y = -26 * squash;
        k[3].z = 1;
        return k;
    };
    WriteText("monster_skeleton.lua",
        SkeletonText("-- The professor's monster, a round thing with a jaw.\n", "monster", "monster_skeleton.lua", bones,
            keys(0, 1), sheet, "monster_parts.png", 0, -40));
    std::vector<Frame> frames;
    // The odd keys hold the wide openings and are also the squashed ones, so each bite presses the
    // belly down. First and last are closed, which lets the motion repeat after 1.2 s.
    const float open[7] = { 0, 0.5f, 0, 0.6f, 0.1f, 0.5f, 0 };
    for (int i = 0; i < 7; ++i)
        frames.push_back(Frame { i == 0 ? 0.0f : 0.2f, keys(open[i], (i % 2) ? 0.9f : 1.0f) });
    const std::string file = g_anims.Put("monster_eat", "monster_eat", AnimText(bones, frames));
    WriteText("monsterlist.lua",
        "-- The professor's monster: its skeleton and its one animation.\nSkeletonFile = \"monster_skeleton.lua\"\n"
        "SkeletonTable = \"monster\"\nList = {\n  { \"eat_monster\", \""
            + file + "\" },\n}\n");
}

// ---------------------------------------------------------------------------------------------
// The buyers' bubble digits and the hint finger


void WriteBuyerMarks()
{
    WritePicture("dreamnum.png", chars::BubbleDigits());
    WritePicture("characterfinger.png", chars::FingerSheet());
}

// ---------------------------------------------------------------------------------------------
// The hover ring and the effects


const char* const kCharPath = R"(-- The path preview's marker: one emitter that runs along the keys the walker gives it and
-- leaves a trail of glowing dots. It never loops; times are tenths of a second, "LifeTime"
-- hundredths.
char_path = {
  {
    Sprite = { Image = "particle_dot.png", Pos = { 0, 0 }, BlendMode = "add" },
    PartSysLifeTime = 30,
    ParticlesQuota = 90,
    PerSecond = 90,
    RandPos = { 3, 3 },
    LifeTime = 70, RandLifeTime = 20,
    Direction = 180, RandDirection = 63,
    Velocity = 6, RandVelocity = 2,
    SizeList = { { 50, 50, 0 }, { 15, 15, 100 } },
    ColourList = { { 1, 1, 0.7, 0.9, 0 }, { 1, 0.8, 0.3, 0, 100 } },
  },
}
)";

// The life time of 30 equals that of char_path above, and the two should change together. The
// star's rectangle of 128 x 32 in four columns makes frames of 32 x 32.
const char* const kCharEndPath = R"(-- The end of the path preview: a ring of sparks at the target cell. It lasts as long as the
-- marker's trail, so it starts once per preview. Times are tenths of a second.
char_endpath = {
  {
    Sprite = { Image = "particle_star.png", Pos = { 0, 0 }, SrcRect = { 0, 0, 128, 32 }, BlendMode = "add",
      Animation = { FramesCols = 4, FramesRows = 1, Speed = 8, Loop = 1 } },
    PartSysLifeTime = 30,
    ParticlesQuota = 40,
    PerSecond = 14,
    RandPos = { 20, 4 },
    LifeTime = 80, RandLifeTime = 30,
    Direction = 180, RandDirection = 10,
    Velocity = 30, RandVelocity = 2,
    SizeList = { { 40, 40, 0 }, { 30, 30, 100 }, { 5, 5, 200 } },
    ColourList = { { 1, 1, 0.6, 1, 0 }, { 1, 0.7, 0.3, 0, 100 } },
  },
}
)";

// Two emitters in one table: stars at the feet for 0.6 s, and dots centred 30 pixels higher that
// go on until 1 s.
const char* const kCharMagic = R"(-- A worker or gardener appearing at his home by magic: a burst of sparkles from the feet up,
-- then a few slow glints. Times are tenths of a second, "LifeTime" hundredths.
char_magic = {
  {
    Sprite = { Image = "particle_star.png", Pos = { 0, 0 }, SrcRect = { 0, 0, 128, 32 }, BlendMode = "add",
      Animation = { FramesCols = 4, FramesRows = 1, Speed = 10, Loop = 1 } },
    PartSysLifeTime = 6,
    ParticlesQuota = 70,
    PerSecond = 110,
    RandPos = { 18, 10 },
    LifeTime = 90, RandLifeTime = 30,
    Direction = 180, RandDirection = 60,
    Velocity = 90, RandVelocity = 4,
    Gravity = 40,
    SizeList = { { 44, 44, 0 }, { 30, 30, 90 }, { 6, 6, 180 } },
    ColourList = { { 1, 1, 0.8, 1, 0 }, { 0.7, 0.9, 1, 0.9, 80 }, { 0.8, 0.6, 1, 0, 180 } },
  },
  {
    Sprite = { Image = "particle_dot.png", Pos = { 0, -30 }, BlendMode = "add" },
    PartSysLifeTime = 10,
    ParticlesQuota = 24,
    PerSecond = 24,
    RandPos = { 26, 34 },
    LifeTime = 70, RandLifeTime = 20,
    Direction = 180, RandDirection = 180,
    Velocity = 12, RandVelocity = 2,
    SizeList = { { 16, 16, 0 }, { 22, 22, 50 }, { 4, 4, 100 } },
    ColourList = { { 1, 1, 1, 0, 0 }, { 1, 1, 0.7, 1, 40 }, { 1, 0.9, 0.6, 0, 100 } },
  },
}
)";

// main writes this to a file named in lower case, while the table inside keeps its mixed case, so
// the two names are not interchangeable.
const char* const kUpgradeUp = R"(-- A worker's upgrade: stars swirl up around the figure for a moment. Times are tenths of a
-- second, "LifeTime" hundredths.
UpgradeUpPersPS = {
  {
    Sprite = { Image = "particle_star.png", Pos = { 0, 0 }, SrcRect = { 0, 0, 128, 32 }, BlendMode = "add",
      Animation = { FramesCols = 4, FramesRows = 1, Speed = 8, Loop = 1 } },
    PartSysLifeTime = 12,
    ParticlesQuota = 60,
    PerSecond = 50,
    RandPos = { 26, 6 },
    LifeTime = 100, RandLifeTime = 30,
    Direction = 180, RandDirection = 8,
    Velocity = 70, RandVelocity = 2,
    Gravity = -30,
    SizeList = { { 50, 50, 0 }, { 35, 35, 100 }, { 8, 8, 200 } },
    ColourList = { { 0.7, 1, 0.6, 1, 0 }, { 1, 1, 0.5, 0.8, 100 }, { 1, 0.8, 0.2, 0, 200 } },
  },
  {
    Sprite = { Image = "particle_dot.png", Pos = { 0, -30 }, BlendMode = "add" },
    PartSysLifeTime = 8,
    ParticlesQuota = 30,
    PerSecond = 40,
    RandPos = { 30, 30 },
    LifeTime = 50, RandLifeTime = 20,
    Direction = 180, RandDirection = 63,
    Velocity = 20, RandVelocity = 2,
    SizeList = { { 60, 60, 0 }, { 10, 10, 100 } },
    ColourList = { { 1, 1, 0.8, 0.8, 0 }, { 0.6, 1, 0.6, 0, 100 } },
  },
}
)";

// ---------------------------------------------------------------------------------------------
// The kinds

const std::vector<std::string> kWalk = { "stand", "run", "moveup_rope", "moveup_ladder", "movedown_rope",
    "movedown_ladder" };

void WriteBuyers()
{
    const std::vector<Buyer> buyers = BuyerFigures();
    const std::vector<Anim> common = Join({ Plain(kWalk), Carried(kWalk, "1"),
        Plain({ "run2", "drope", "idle1", "turn1", "turn2", "turn3" }), Carried({ "drope" }, "1") });
    for (const Buyer& b : buyers) {
        // Lower-cases the one kind with a capital letter, since the stem goes into all of the
        // figure's file names and into the table name in its skeleton. HumanMotion also sees the
        // stem as the kind.
        const std::string stem = b.kind == "fatB" ? "fatb" : b.kind;
        WriteHuman(MakeHuman(stem, b.title, b.rig, b.look), stem + "list.lua", Join({ common, Plain(b.own) }));
    }
}

// The HUD's portrait queue: 14 frames of 56 x 56 side by side, frame n the buyer kind 139 + n
// (peasant .. grandma), each the figure's head at one and a half times its size over its
// shoulders on a round plate; the second smelly kind has its own plate colour.
Image PortraitSheet()
{
    // Has to equal the size of the picture Portrait returns. It is both the step from one frame to
    // the next and the height of the sheet.
    constexpr int kSize = 56;
    // The position in this list is the frame number, so inserting or moving a kind shifts the
    // portraits after it.
    const std::vector<chars::BuyerKind> kinds = chars::BuyerKinds();
    Image sheet(kSize * int(kinds.size()), kSize);
    draw::Painter painter(sheet);
    for (std::size_t n = 0; n < kinds.size(); ++n)
        painter.DrawPicture(chars::Portrait(kinds[n].look, kinds[n].body, kinds[n].plate), int(n) * kSize, 0);
    return sheet;
}

// ---------------------------------------------------------------------------------------------
// Thought bubbles


void WriteBoys()
{
    struct Boy {
        // Becomes part of the file names: "miller" gives boy_miller_parts.png,
        // boy_miller_skeleton.lua and boy_miller_list.lua.
        std::string building;
        Rgba shirt;
        Hat hat;
        Rgba hatColour;
    };
    const std::vector<Boy> boys = {
        { "normal", { 90, 150, 210, 255 }, Hat::Cap, { 200, 60, 50, 255 } },
        { "miller", { 235, 235, 225, 255 }, Hat::Chef, { 245, 245, 240, 255 } },
        { "juicer", { 250, 160, 40, 255 }, Hat::Cap, { 80, 160, 60, 255 } },
        { "tomat", { 220, 50, 50, 255 }, Hat::Band, { 60, 150, 60, 255 } },
        { "baker", { 245, 230, 200, 255 }, Hat::Chef, { 250, 250, 250, 255 } },
        { "sunflower", { 250, 210, 50, 255 }, Hat::Straw, { 200, 170, 90, 255 } },
        { "packer", { 150, 110, 70, 255 }, Hat::Cap, { 110, 80, 50, 255 } },
    };
    std::vector<std::string> base = kWalk;
    for (const char* n : { "magic", "in_house", "out_house", "idle_p", "idle1", "idle2", "idle3" })
        base.push_back(n);
    // The plain names, then the "1" (goods) and "2" (the mill's flour) forms of each.
    const std::vector<Anim> anims = Join({ Plain(base), Carried(base, "1"), Carried(base, "2") });
    // The boys differ in clothes but have the same proportions and motions, so after the first boy
    // the others find every animation stored already and add only their sheet, skeleton and list.
    // The "2" names lead to the files of the "1" names, as their keys are the same.
    for (const Boy& b : boys) {
        const Human h = MakeHuman("boy_" + b.building, "The " + b.building + " boy", kSmall,
            Dressed(b.shirt, { 90, 80, 70, 255 }, b.hat, b.hatColour, 14));
        WriteHuman(h, "boy_" + b.building + "_list.lua", anims);
    }
}

void WriteGardener()
{
    // A copy of the shared walking names that is then extended. Each name added must be one
    // HumanMotion knows, and each is listed twice below, plain and with goods.
    std::vector<std::string> base = kWalk;
    for (const char* n : { "magic", "drip", "getwater", "setwater" })
        base.push_back(n);
    for (const char* crop : { "carrot", "tomato", "potatoes", "sunflower", "wheat" })
        for (int w = 1; w <= 3; ++w)
            base.push_back(std::string(crop) + "0" + std::to_string(w));
    for (int n = 1; n <= 4; ++n)
        base.push_back("idle_st0" + std::to_string(n));
    base.push_back("idle_wat");
    for (const char* crop : { "carrot", "tomato", "potatoes", "sunflower", "wheat" })
        for (int n = 1; n <= 2; ++n)
            base.push_back("idle_" + std::string(crop) + "0" + std::to_string(n));
    Human h = MakeHuman("gardener", "The gardener", kAdult, Dressed({ 80, 150, 80, 255 }, { 90, 110, 160, 255 }));
    // Adds the two hat bones and, in the list file, limits the goods placed in the hand to numbers
    // 6 to 20.
    h.hats = true;
    // Any number above 28 makes WriteHuman take the gardener's object pictures instead of the
    // common goods.
    h.goods = 46;
    WriteHuman(h, "gardenerlist.lua", Join({ Plain(base), Carried(base, "1") }));
}

void WriteThief()
{
    std::vector<std::string> names = kWalk;
    for (const char* n : { "firstrun", "bush", "bush1", "tremble", "standshort", "stealing", "stealing1" })
        names.push_back(n);
    Look l = Dressed({ 50, 50, 60, 255 }, { 40, 40, 45, 255 }, Hat::Mask, { 28, 28, 34, 255 });
    l.hair = { 30, 30, 30, 255 };
    l.stripes = true;
    Human h = MakeHuman("thief", "The thief", kAdult, l);
    // Adds the bush bone and makes WriteHuman append the cage and bag tables to the list file.
    // Those tables name the two pictures written below, so both must be made with the same
    // constants.
    h.bush = true;
    // All of the names are plain, so the thief's ObjList comes out empty.
    WriteHuman(h, "thieflist.lua", Plain(names));
    WritePicture("thief_cage.png", chars::CagePicture(kCageFrames, kCageW, kCageH));
    WritePicture("thief_bag.png", chars::BagPicture(kBagFrames));
}

void WriteFairies()
{
    // The last two numbers are the keys for going in and coming out, at 0.1 s a step: 13 keys last
    // 1.2 s. The order of the list is the order of the rows in the wing sheet.
    const std::vector<Fairy> fairies = {
        { "fairy_normal", "The fairy", { 120, 200, 240, 255 }, { 240, 210, 90, 255 }, 13, 15 },
        { "fairy_roaster", "The roaster's fairy", { 200, 120, 60, 255 }, { 120, 60, 30, 255 }, 13, 10 },
        { "fairy_confectionery", "The confectionery's fairy", { 250, 150, 200, 255 }, { 200, 90, 140, 255 }, 13, 15 },
        { "fairy_sandwich", "The sandwich maker's fairy", { 150, 210, 110, 255 }, { 230, 180, 80, 255 }, 13, 14 },
        { "fairy_dough", "The dough maker's fairy", { 240, 230, 200, 255 }, { 150, 110, 70, 255 }, 11, 10 },
        { "fairy_friedpotatoes", "The fried potatoes' fairy", { 250, 200, 60, 255 }, { 180, 70, 40, 255 }, 11, 10 },
    };
    for (std::size_t i = 0; i < fairies.size(); ++i)
        WriteFairy(fairies[i], int(i));
    // Built from the same list in the same order as the row numbers passed to WriteFairy, which
    // keeps each dress colour on its fairy's row.
    std::vector<Rgba> dresses;
    for (const Fairy& f : fairies)
        dresses.push_back(f.dress);
    WritePicture("fairy_wings.png", chars::WingSheet(dresses));
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is accepted, the output folder. A wrong call returns 2, apart from the
    // 1 that stands for a failure while writing.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_characters OUTPUT_DIR\n");
        return 2;
    }
    g_dir = argv[1];
    // The figures share one store of animations, and whoever comes first takes the common file
    // names. Buyers before boys, gardener and thief is therefore part of the output; another order
    // can give other names.
    WriteBuyers();
    WritePicture("persportraits.png", PortraitSheet());
    WritePicture("chardream.png", chars::DreamBubbles());
    WriteMonster();
    WriteBuyerMarks();
    WriteBoys();
    WriteGardener();
    WriteThief();
    WriteFairies();
    WritePicture("mark.png", chars::Mark());
    WriteText("char_path.particle", kCharPath);
    WriteText("char_endpath.particle", kCharEndPath);
    WriteText("upgradeuppersps.particle", kUpgradeUp);
    WriteText("char_magic.particle", kCharMagic);
    // Looks at everything written above: one failed file or unknown motion gives 1, although the
    // other files are there.
    return g_ok ? 0 : 1;
}
