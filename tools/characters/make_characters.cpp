// Draws the level's characters as cut-out figures and writes everything their animation sets
// read: per kind a part sheet (PNG), a skeleton file, the list file with its "ObjList", and
// the key-frame animations (.anim). Also the hover ring under a character (mark.png), the
// fairies' wing sheets and files, the thief's cage, the path-preview and upgrade effects, the
// thought bubbles (chardream.png) and the HUD's buyer portraits (persportraits.png).
//
// Animations are built from a handful of poses per motion and written once per distinct
// content: figures of the same proportions share their files. Pictures use integer
// arithmetic and the text is printed with fixed precision, so every run writes the same bytes.
#include "Canvas.h"
#include "GoodsArt.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using canvas::Image;
using canvas::Rgba;

constexpr float kPi = 3.14159265f;

std::string g_dir;
bool g_ok = true;

void WriteText(const std::string& name, const std::string& text)
{
    if (!canvas::WriteFile(g_dir + "/" + name, text.data(), text.size())) {
        std::fprintf(stderr, "make_characters: cannot write %s\n", name.c_str());
        g_ok = false;
    }
}

void WritePicture(const std::string& name, const Image& image)
{
    if (!canvas::WritePng(g_dir + "/" + name, image)) {
        std::fprintf(stderr, "make_characters: cannot write %s\n", name.c_str());
        g_ok = false;
    }
}

// Three decimals at most, no trailing zeros, never "-0".
std::string Num(double v)
{
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == 0)
        r = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// ---------------------------------------------------------------------------------------------
// Pictures

Rgba Shade(Rgba c, int d)
{
    auto clamp = [](int v) { return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return Rgba { clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a };
}

Rgba Alpha(Rgba c, int a) { return Rgba { c.r, c.g, c.b, std::uint8_t(a) }; }

// An axis-aligned ellipse with radii rx, ry (in pixels) around (cx, cy).
// A rectangle with its corners cut by r pixels.
void Rounded(Image& img, int x0, int y0, int x1, int y1, int r, Rgba c)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int dx = x < x0 + r ? x0 + r - x : (x >= x1 - r ? x - (x1 - r - 1) : 0);
            const int dy = y < y0 + r ? y0 + r - y : (y >= y1 - r ? y - (y1 - r - 1) : 0);
            if (dx * dx + dy * dy <= r * r)
                img.Set(x, y, c);
        }
}

// Copies src into dst at (x, y), skipping transparent pixels.
void Blit(Image& dst, const Image& src, int x, int y)
{
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const Rgba p = src.pixels[std::size_t(j) * src.width + i];
            if (p.a != 0)
                dst.Set(x + i, y + j, p);
        }
}

// A dark outline one pixel outside every opaque pixel, so the parts read against any ground.
Image Outlined(const Image& src)
{
    Image out(src.width, src.height);
    const Rgba ink { 40, 30, 25, 255 };
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const Rgba p = src.pixels[std::size_t(y) * src.width + x];
            if (p.a != 0) {
                out.At(x, y) = p;
                continue;
            }
            bool edge = false;
            for (int d = 0; d < 4 && !edge; ++d) {
                const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
                if (nx >= 0 && ny >= 0 && nx < src.width && ny < src.height
                    && src.pixels[std::size_t(ny) * src.width + nx].a > 128)
                    edge = true;
            }
            if (edge)
                out.At(x, y) = ink;
        }
    return out;
}

// Parts laid side by side on one sheet; each part may hold several frames of one size.
struct Part {
    std::string name;
    std::vector<Image> frames;
    int x = 0; // on the sheet
};

struct Sheet {
    std::vector<Part> parts;
    int Add(const std::string& name, std::vector<Image> frames)
    {
        parts.push_back(Part { name, std::move(frames), 0 });
        return int(parts.size()) - 1;
    }
    Image Build()
    {
        int w = 0, h = 0;
        for (Part& p : parts) {
            p.x = w;
            w += p.frames[0].width * int(p.frames.size()) + 2;
            h = std::max(h, p.frames[0].height);
        }
        Image img(w, h);
        for (const Part& p : parts)
            for (std::size_t f = 0; f < p.frames.size(); ++f)
                Blit(img, p.frames[f], p.x + int(f) * p.frames[0].width, 0);
        return img;
    }
    // The sprite table of a part: its rectangle and, for several frames, the frame grid.
    std::string SpriteTable(const std::string& image, const Part& p) const
    {
        const int fw = p.frames[0].width, fh = p.frames[0].height, n = int(p.frames.size());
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
    int parent; // -1 for the root
    std::string part; // sprite part, empty for none
    float pivotX, pivotY;
    float z;
};

struct Key {
    float x = 0, y = 0, frame = 0, angle = 0, sx = 1, sy = 1, z = 0;
    int mirrorH = 0;
};

// One key frame: its duration and a key per bone.
struct Frame {
    float duration;
    std::vector<Key> keys;
};

std::string SkeletonText(const std::string& comment, const std::string& table, const std::string& file,
    const std::vector<BoneSpec>& bones, const std::vector<Key>& rest, const Sheet& sheet, const std::string& image,
    float headX, float headY, const std::string& moreSprites = "")
{
    std::string s = comment;
    std::function<void(int, int)> bone = [&](int i, int depth) {
        const std::string pad(std::size_t(depth) * 2, ' ');
        const BoneSpec& b = bones[std::size_t(i)];
        s += pad + "{ Name = \"" + b.name + "\", Pos = { " + Num(rest[std::size_t(i)].x) + ", "
            + Num(rest[std::size_t(i)].y) + " }, Rot = { " + Num(b.pivotX) + ", " + Num(b.pivotY) + " }, Z = " + Num(b.z);
        if (!b.part.empty())
            s += ", Sprite = { \"" + file + "\", \"spr_" + b.part + "\" }";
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
    std::map<std::string, std::string> byContent;
    std::set<std::string> names;
    std::string Put(const std::string& preferred, const std::string& fallback, const std::string& text)
    {
        auto found = byContent.find(text);
        if (found != byContent.end())
            return found->second;
        std::string name = names.count(preferred + ".anim") ? fallback + ".anim" : preferred + ".anim";
        for (int n = 2; names.count(name); ++n)
            name = fallback + "_" + std::to_string(n) + ".anim";
        names.insert(name);
        byContent.emplace(text, name);
        WriteText(name, text);
        return name;
    }
};

AnimStore g_anims;

// ---------------------------------------------------------------------------------------------
// Walking figures: buyers, boys, the gardener and the thief.

// Lengths that the key offsets depend on; figures with equal lengths share animations.
struct Rig {
    std::string name;
    float leg, torso, arm, head;
};

const Rig kAdult { "adult", 22, 24, 19, 18 };
const Rig kStout { "stout", 18, 24, 17, 18 };
const Rig kSmall { "small", 16, 18, 15, 16 };

enum class Hat { None, Cap, Crown, TopHat, NightCap, Feather, Tiara, Bun, Chef, Straw, Band, Curls };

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
};

struct Human {
    std::string kind;     // file stem
    std::string title;    // for the list file's comment
    Rig rig;
    Look look;
    bool hats = false;    // the gardener's two hat bones
    bool bush = false;    // the thief's bush
    int goods = 28;       // pictures at the hand after the empty frame
};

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
    int root, hips, legB, legF, torso, shoulders, armB, head, hat1 = -1, hat2 = -1, armF, obj, bush = -1;
};

HumanBones LayOut(const Human& h, std::vector<BoneSpec>& bones)
{
    const Rig& r = h.rig;
    HumanBones ix {};
    auto add = [&](const std::string& name, int parent, const std::string& part, float px, float py, float z) {
        bones.push_back(BoneSpec { name, parent, part, px, py, z });
        return int(bones.size()) - 1;
    };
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
    float rx = 0, ry = 0;
    float crouch = 0;
    float lean = 0; // negative leans forward (towards the facing)
    float head = 0;
    float headFrame = 0;
    int headMirror = 0;
    float armB = 0.1f, armF = -0.08f; // positive swings forward
    float legB = 0, legF = 0;
    float objFrame = 0;
    float scale = 1;
    float hat1 = 0, hat2 = 0;
    float bush = 0, bushAngle = 0;
};

constexpr float kCarryFront = 1.0f;
constexpr float kCarryBack = 0.85f;

Pose Crouched(Pose p, float c, const Rig& r)
{
    p.crouch = c;
    const float a = std::acos(std::max(-1.0f, 1.0f - c / r.leg));
    p.legF = a;
    p.legB = -a * 0.6f;
    return p;
}

// Where the hand of an arm at angle a is, from the shoulder.
void Hand(const Rig& r, float a, float& x, float& y)
{
    x = -r.arm * std::sin(a);
    y = r.arm * std::cos(a);
}

std::vector<Key> HumanKeys(const Human& h, const HumanBones& ix, std::size_t count, const Pose& p, bool carry)
{
    const Rig& r = h.rig;
    std::vector<Key> k(count);
    for (Key& key : k) {
        key.sx = key.sy = p.scale;
    }
    k[std::size_t(ix.root)].x = p.rx;
    k[std::size_t(ix.root)].y = p.ry;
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
    head.angle = p.lean * 0.5f + p.head;
    head.frame = p.headFrame;
    head.mirrorH = p.headMirror;
    head.z = 4;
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
    if (carry) {
        Hand(r, p.armF, obj.x, obj.y);
    } else {
        obj.y = r.arm;
        obj.angle = p.armF;
    }
    if (ix.bush >= 0) {
        Key& bush = k[std::size_t(ix.bush)];
        bush.angle = p.bushAngle;
        bush.sx = bush.sy = p.bush * p.scale;
    }
    return k;
}

// A motion: durations (the first 0) and poses.
using Motion = std::vector<std::pair<float, Pose>>;

Motion Even(float step, const std::vector<Pose>& poses)
{
    Motion m;
    for (std::size_t i = 0; i < poses.size(); ++i)
        m.push_back({ i == 0 ? 0.0f : step, poses[i] });
    return m;
}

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

Motion Awake(const Rig& r)
{
    Pose a = SleepPose(r), b, c;
    b.armF = kPi - 0.3f;
    b.armB = -(kPi - 0.3f);
    b.head = 0.3f;
    return Even(0.35f, { a, b, b, c });
}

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
        const float bend = (i == 0 || i == 10) ? 0 : (i < 3 ? i / 3.0f : 1);
        p.lean = -0.45f * bend;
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
        const float bend = i == 0 ? 0 : (i < 3 ? i / 3.0f : (i < 8 ? 1 : (11 - i) / 4.0f));
        Pose p = Crouched(Pose {}, 8 * bend, r);
        p.lean = -0.3f * bend;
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
constexpr int kCageW = 100;
constexpr int kCageH = 110;
constexpr int kBagFrames = 10;

Motion FirstRun()
{
    std::vector<Pose> poses;
    const float swing[5] = { 1, 0, -1, 0, 1 };
    for (int i = 0; i < 9; ++i) {
        Pose p;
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
    std::fprintf(stderr, "make_characters: no motion for %s\n", base.c_str());
    g_ok = false;
    return Stand();
}

// --- pictures of a walking figure ---

Image HeadPicture(const Human& h, bool closed)
{
    const Rig& r = h.rig;
    const Look& l = h.look;
    const int w = 24, hh = int(r.head) + 12;
    Image img(w, hh);
    const int rad = int(r.head) / 2;
    const int cx = 12, cy = hh - rad - 1;
    img.Ellipse(cx, cy, rad, rad, l.skin);
    // hair at the back of the head (the figure faces left)
    for (int y = cy - rad; y <= cy; ++y)
        for (int x = cx; x <= cx + rad; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad && (x - cx) + (cy - y) > rad / 2)
                img.Set(x, y, l.hair);
    img.Ellipse(cx, cy - rad + 1, rad - 1, 2, l.hair);
    img.Set(cx - rad - 1, cy + 1, l.skin); // the nose
    img.Set(cx - rad - 1, cy, l.skin);
    const Rgba eye { 30, 30, 30, 255 };
    if (closed)
        img.Fill(cx - rad + 2, cy - 1, cx - rad + 5, cy, eye);
    else
        img.Fill(cx - rad + 3, cy - 2, cx - rad + 5, cy, eye);
    img.Fill(cx - rad + 2, cy + 3, cx - rad + 5, cy + 4, Rgba { 150, 70, 60, 255 });
    if (l.beard)
        img.Ellipse(cx - 1, cy + rad - 2, rad - 2, 3, l.beardColour);
    const int top = cy - rad;
    const Rgba hc = l.hatColour;
    switch (l.hat) {
    case Hat::None:
        break;
    case Hat::Cap:
        img.Fill(cx - rad, top - 2, cx + rad, top + 2, hc);
        img.Fill(cx - rad - 4, top + 1, cx - rad + 2, top + 3, Shade(hc, -30));
        break;
    case Hat::Crown:
        img.Fill(cx - rad + 1, top - 3, cx + rad - 1, top + 1, hc);
        for (int k = 0; k < 3; ++k)
            img.Fill(cx - rad + 1 + k * (rad - 1), top - 7, cx - rad + 3 + k * (rad - 1), top - 3, hc);
        img.Set(cx, top - 1, Rgba { 200, 30, 40, 255 });
        break;
    case Hat::TopHat:
        img.Fill(cx - rad - 2, top, cx + rad + 2, top + 2, hc);
        img.Fill(cx - rad + 2, top - 9, cx + rad - 2, top, hc);
        img.Fill(cx - rad + 2, top - 3, cx + rad - 2, top - 1, Rgba { 170, 40, 40, 255 });
        break;
    case Hat::NightCap:
        for (int y = 0; y < 8; ++y)
            img.Fill(cx - rad + y, top - 8 + y + 2, cx + rad, top - 8 + y + 3, hc);
        img.Disc(cx + rad + 1, top - 4, 2, Rgba { 250, 250, 250, 255 });
        break;
    case Hat::Feather:
        img.Fill(cx - rad - 1, top - 2, cx + rad + 1, top + 2, hc);
        for (int k = 0; k < 8; ++k)
            img.Set(cx + 2 + k / 2, top - 3 - k, Rgba { 240, 80, 60, 255 });
        break;
    case Hat::Tiara:
        img.Fill(cx - rad + 2, top - 1, cx + rad - 2, top + 1, hc);
        img.Fill(cx - 1, top - 4, cx + 1, top - 1, hc);
        break;
    case Hat::Bun:
        img.Disc(cx + rad - 2, top, 4, l.hair);
        break;
    case Hat::Chef:
        img.Fill(cx - rad + 1, top - 2, cx + rad - 1, top + 2, hc);
        img.Ellipse(cx, top - 5, rad, 4, hc);
        break;
    case Hat::Straw:
        img.Fill(cx - rad - 4, top, cx + rad + 4, top + 2, hc);
        img.Ellipse(cx, top - 1, rad - 2, 3, hc);
        break;
    case Hat::Band:
        img.Fill(cx - rad, top + 3, cx + rad, top + 5, hc);
        break;
    case Hat::Curls:
        for (int k = 0; k < 4; ++k)
            img.Disc(cx - rad + 2 + k * 4, top, 3, l.hair);
        img.Disc(cx, top - 4, 4, l.hair);
        break;
    }
    return Outlined(img);
}

Image TorsoPicture(const Human& h)
{
    const Rig& r = h.rig;
    const Look& l = h.look;
    const int top = int(-r.torso - 2);
    const int bottom = l.dress ? int(r.leg * 0.75f) : 3;
    int height = bottom - top;
    height += height % 2;
    const int w = l.torsoWidth + 2;
    Image img(w, height);
    if (l.dress) {
        // widens from the chest down to the hem
        for (int y = 1; y < height - 1; ++y) {
            const int half = (l.torsoWidth / 2 - 2) + (y * 4) / height;
            img.Fill(w / 2 - half, y, w / 2 + half, y + 1, y < height / 3 ? l.shirt : Shade(l.shirt, -15));
        }
    } else {
        Rounded(img, 1, 1, w - 1, height - 4, 3, l.shirt);
        img.Fill(2, height - 6, w - 2, height - 1, l.trousers);
    }
    img.Fill(w / 2 - 1, 3, w / 2 + 1, height / 2, Shade(l.shirt, 30)); // buttons or a seam
    return Outlined(img);
}

Image ArmPicture(const Human& h)
{
    const int len = int(h.rig.arm) + 4;
    Image img(8, len);
    Rounded(img, 1, 0, 7, len - 5, 2, Shade(h.look.shirt, -20));
    img.Disc(4, len - 4, 3, h.look.skin);
    return Outlined(img);
}

Image LegPicture(const Human& h)
{
    const int len = int(h.rig.leg) + 2;
    Image img(14, len + (len % 2));
    img.Fill(4, 0, 10, len - 3, h.look.dress ? h.look.skin : h.look.trousers);
    img.Fill(1, len - 4, 10, len - 1, h.look.shoes); // the toe points forward (left)
    return Outlined(img);
}

// Hat pictures of the gardener: hat01 (plain, worn, new with a ribbon), hat02 (none, a flower).
std::vector<Image> GardenerHat(int which)
{
    std::vector<Image> frames;
    const int n = which == 1 ? 3 : 2;
    for (int f = 0; f < n; ++f) {
        Image img(28, 12);
        if (which == 1) {
            const Rgba straw = f == 1 ? Rgba { 190, 160, 80, 255 } : Rgba { 225, 195, 110, 255 };
            img.Fill(1, 8, 27, 11, straw);
            img.Ellipse(14, 6, 8, 4, straw);
            img.Fill(6, 7, 22, 9, f == 2 ? Rgba { 230, 60, 70, 255 } : Rgba { 120, 80, 40, 255 });
        } else if (f == 1) {
            img.Disc(20, 5, 3, Rgba { 250, 220, 60, 255 });
            img.Disc(20, 5, 1, Rgba { 220, 100, 30, 255 });
        }
        frames.push_back(Outlined(img));
    }
    return frames;
}

// 60 x 48, wide and tall enough to hide a crouching figure.
Image BushPicture()
{
    Image img(60, 48);
    const Rgba leaf { 60, 140, 60, 255 };
    img.Ellipse(30, 31, 28, 15, Shade(leaf, -20));
    img.Ellipse(16, 24, 14, 13, leaf);
    img.Ellipse(42, 22, 15, 14, Shade(leaf, 15));
    img.Ellipse(29, 15, 12, 12, Shade(leaf, 30));
    for (int k = 0; k < 12; ++k)
        img.Set(6 + (k * 37) % 48, 10 + (k * 13) % 30, Shade(leaf, 60));
    return Outlined(img);
}

// A watering can of one of three colours, filled to level 0..8.
void Can(Image& img, int can, int level)
{
    const Rgba tin = can == 0 ? Rgba { 150, 160, 170, 255 }
                              : (can == 1 ? Rgba { 90, 140, 200, 255 } : Rgba { 200, 110, 60, 255 });
    img.Fill(5, 6, 15, 18, tin);
    img.Fill(1, 7, 5, 9, tin); // the spout
    img.Fill(6, 17 - level * 10 / 8, 14, 17, Rgba { 70, 130, 230, 255 });
}

// The goods code of each goods index (the order of the goods pictures), 0 for none.
const int kGoodsCodes[28] = { 84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122,
    126, 127, 128, 0, 0, 0, 0, 0, 125 };

// Carried goods: frame 0 empty, frame k the goods of index k - 1, drawn as everywhere else;
// the water orders are cans, money a coin.
std::vector<Image> GoodsFrames(int count)
{
    std::vector<Image> frames;
    frames.emplace_back(20, 20);
    for (int k = 0; k < count; ++k) {
        Image img(20, 20);
        const int code = k < 28 ? kGoodsCodes[k] : 0;
        if (code >= 126 && code <= 128) {
            Can(img, code - 126, 8);
        } else if (code == 125) {
            img.Disc(10, 10, 7, Rgba { 240, 200, 60, 255 });
            img.Fill(9, 6, 11, 15, Rgba { 200, 150, 30, 255 });
        } else if (code != 0) {
            canvas::DrawGoods(img, 10, 10, 8, code);
        }
        frames.push_back(Outlined(img));
    }
    return frames;
}

// The gardener's hand: 1-5 seed bags (carrot, tomato, potatoes, sunflower, wheat), 6-20 plants
// (carrot, tomato, sunflower, potatoes, wheat, three sizes each), then three cans filled 0-8
// (21-29, 30-38, 39-47; 47 is never shown, so it is left out).
std::vector<Image> GardenerObjFrames()
{
    std::vector<Image> frames;
    frames.emplace_back(20, 20);
    const Rgba seed[5] = { { 240, 130, 30, 255 }, { 220, 40, 40, 255 }, { 170, 130, 80, 255 }, { 245, 205, 40, 255 },
        { 220, 190, 90, 255 } };
    for (int k = 0; k < 5; ++k) {
        Image img(20, 20);
        Rounded(img, 4, 4, 16, 18, 2, Rgba { 200, 180, 140, 255 });
        img.Disc(10, 11, 3, seed[k]);
        frames.push_back(Outlined(img));
    }
    const int plants[5] = { 84, 85, 87, 86, 88 }; // carrot, tomato, sunflower, potatoes, wheat
    for (int c = 0; c < 5; ++c)
        for (int s = 0; s < 3; ++s) {
            Image img(20, 20);
            canvas::DrawGoods(img, 10, 11, 6 + s, plants[c]);
            frames.push_back(Outlined(img));
        }
    for (int can = 0; can < 3; ++can)
        for (int level = 0; level < 9; ++level) {
            Image img(20, 20);
            Can(img, can, level);
            frames.push_back(Outlined(img));
        }
    frames.pop_back(); // 47 frames: 0..46
    return frames;
}

// An animation of a set: its name, the motion it plays and whether goods are carried.
struct Anim {
    std::string name;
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

void WriteHuman(const Human& h, const std::string& listName, const std::vector<Anim>& anims)
{
    std::vector<BoneSpec> bones;
    const HumanBones ix = LayOut(h, bones);

    Sheet sheet;
    sheet.Add("head", { HeadPicture(h, false), HeadPicture(h, true) });
    sheet.Add("torso", { TorsoPicture(h) });
    sheet.Add("arm", { ArmPicture(h) });
    sheet.Add("leg", { LegPicture(h) });
    if (h.hats) {
        sheet.Add("hat01", GardenerHat(1));
        sheet.Add("hat02", GardenerHat(2));
    }
    if (h.bush)
        sheet.Add("bush", { BushPicture() });
    Sheet goods;
    const std::string goodsImage = h.goods > 28 ? "gardener_obj.png" : "char_goods.png";
    goods.Add("obj", h.goods > 28 ? GardenerObjFrames() : GoodsFrames(h.goods));
    static std::set<std::string> goodsWritten;
    if (goodsWritten.insert(goodsImage).second)
        WritePicture(goodsImage, goods.Build());
    else
        goods.Build();

    const std::string image = h.kind + "_parts.png";
    WritePicture(image, sheet.Build());

    // The skeleton at rest is the first key of "stand".
    const std::vector<Key> rest = HumanKeys(h, ix, bones.size(), Pose {}, false);
    const std::string skeletonFile = h.kind + "_skeleton.lua";
    const std::string skeleton = SkeletonText("-- " + h.title + ": a cut-out figure standing on its root (the feet). "
                                           "\"obj_right\" is the hand\n-- that shows what it carries (frame 0 empty).\n",
        h.kind, skeletonFile, bones, rest, sheet, image, 0, -(h.rig.leg + h.rig.torso + h.rig.head) + 38,
        goods.SpriteTable(goodsImage, goods.parts[0]));
    WriteText(skeletonFile, skeleton);

    std::string list = "-- " + h.title + ": the skeleton and the animations. \"ObjList\" places carried goods in the hand\n"
                       "-- (key: goods index + 1).\n";
    list += "SkeletonFile = \"" + skeletonFile + "\"\nSkeletonTable = \"" + h.kind + "\"\nList = {\n";
    std::string hands;
    for (const Anim& anim : anims) {
        const std::string& name = anim.name;
        const bool carry = anim.carry;
        const std::string& base = anim.base;
        Motion motion = HumanMotion(h, base);
        bool steady = true;
        for (const auto& [d, p] : motion)
            steady = steady && p.armF == motion.front().second.armF;
        // Carrying, the front arm holds the goods still; a motion whose front arm already
        // holds still (pouring, sowing) keeps its own.
        if (carry && !steady) {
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
        const std::string file = g_anims.Put(h.rig.name + (h.hats ? "_hat" : "") + (h.bush ? "_bush" : "") + "_" + name,
            h.kind + "_" + name, text);
        list += "  { \"" + name + "\", \"" + file + "\" },\n";
        // Carried goods sit in the hand; the gardener's tools and seeds come from the keys.
        if (carry) {
            float x = 0, y = 0;
            Hand(h.rig, motion.front().second.armF, x, y);
            hands += "  InHand(\"" + name + "\", " + Num(x) + ", " + Num(y) + "),\n";
        }
    }
    list += "}\n\n";
    // The gardener places only the harvested plants (6 to 20); the others every goods picture.
    const std::string firstId = h.hats ? "6" : "1";
    const std::string lastId = h.hats ? "20" : std::to_string(h.goods);
    list += "local function InHand(name, x, y)\n  local data = {}\n  for id = " + firstId + ", " + lastId
        + " do\n    data[id] = { id = id, angle = 0, sX = 1, sY = 1, pX = x, pY = y }\n  end\n"
          "  return { name = name, data = data }\nend\n\n";
    list += "ObjList = {\n" + hands + "}\n";
    if (h.bush) {
        // The cage closing over a caught thief, by cage level: bars in front, a shadow behind.
        list += "\n-- The cage around the thief, one pair per cage level; each frame is a click closer to shut.\n";
        for (int level = 0; level < 3; ++level) {
            const int n = kCageFrames[level];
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

Image CagePicture()
{
    Image img(3 * kCageW, 6 * kCageH);
    const Rgba iron { 90, 90, 100, 255 };
    const Rgba rivet { 150, 150, 165, 255 };
    for (int level = 0; level < 3; ++level) {
        const int n = kCageFrames[level];
        for (int f = 0; f < n; ++f) {
            const int x0 = f * kCageW, y0 = level * 2 * kCageH;
            // Frame 0 is the open cage (nothing shows); bars slide in from both sides frame by frame.
            if (f == 0)
                continue;
            const int reach = (f * (kCageW / 2 - 4)) / n;
            img.Fill(x0 + 2, y0 + 2, x0 + kCageW - 2, y0 + 8, iron);
            img.Fill(x0 + 2, y0 + kCageH - 8, x0 + kCageW - 2, y0 + kCageH - 2, iron);
            for (int b = 2; b <= 2 + reach; b += 8) {
                img.Fill(x0 + b, y0 + 2, x0 + b + 3, y0 + kCageH - 2, iron);
                img.Fill(x0 + kCageW - 3 - b, y0 + 2, x0 + kCageW - b, y0 + kCageH - 2, iron);
                img.Fill(x0 + b, y0 + 4, x0 + b + 3, y0 + 6, rivet);
                img.Fill(x0 + kCageW - 3 - b, y0 + 4, x0 + kCageW - b, y0 + 6, rivet);
            }
            const int a = 40 + (f * 120) / n;
            img.Fill(x0 + 6, y0 + kCageH + 10, x0 + kCageW - 6, y0 + 2 * kCageH - 6, Rgba { 30, 25, 30, std::uint8_t(a) });
        }
    }
    return img;
}

// A money sack: the first frames in the air, then a squash on landing, a bounce and the rest.
Image BagPicture()
{
    Image img(kBagFrames * 60, 64);
    const Rgba cloth { 170, 130, 70, 255 };
    const Rgba tie { 110, 70, 30, 255 };
    const Rgba coin { 240, 200, 60, 255 };
    const int squash[kBagFrames] = { 0, 0, 0, 6, 10, 4, -3, 2, 0, 0 };
    for (int f = 0; f < kBagFrames; ++f) {
        const int x0 = f * 60;
        const int rx = 20 + squash[f] / 2, ry = 18 - squash[f] / 2;
        const int cy = 64 - 4 - ry;
        img.Ellipse(x0 + 30, cy, rx, ry, cloth);
        img.Ellipse(x0 + 30, cy - ry - 2, 7, 4, tie);
        img.Fill(x0 + 26, cy - ry - 9, x0 + 34, cy - ry - 4, cloth);
        // The coin sign on the sack.
        img.Ellipse(x0 + 30, cy + 2, 6, 6, coin);
        img.Fill(x0 + 29, cy - 2, x0 + 31, cy + 6, tie);
    }
    return img;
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
    int inKeys, outKeys;
};

// Bones: body (the root, at the waist, where the wings sit), the dress on it, the legs, and the
// shoulders carrying the head and the arms.
std::vector<BoneSpec> FairyBones()
{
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

Image FairyHead(const Fairy& f)
{
    Image img(20, 20);
    img.Ellipse(10, 11, 7, 7, Rgba { 245, 210, 185, 255 });
    img.Ellipse(12, 6, 6, 3, f.hair);
    img.Fill(11, 7, 17, 13, f.hair);
    img.Fill(5, 9, 7, 11, Rgba { 40, 40, 60, 255 });
    img.Set(4, 14, Rgba { 200, 90, 90, 255 });
    img.Set(5, 14, Rgba { 200, 90, 90, 255 });
    return Outlined(img);
}

Image FairyBody(const Fairy& f)
{
    Image img(18, 24);
    for (int y = 1; y < 23; ++y) {
        const int half = 3 + (y * 5) / 22;
        img.Fill(9 - half, y, 9 + half, y + 1, y < 8 ? f.dress : Shade(f.dress, -20 + (y % 4) * 6));
    }
    return Outlined(img);
}

Image FairyLimb(bool arm)
{
    Image img(6, 14);
    img.Fill(2, 1, 4, 13, Rgba { 245, 210, 185, 255 });
    if (!arm)
        img.Fill(1, 11, 4, 13, Rgba { 120, 80, 150, 255 });
    return Outlined(img);
}

// Three flap frames of 36 x 28 per row, one row per fairy.
Image WingSheet(const std::vector<Fairy>& fairies)
{
    Image img(3 * 36, 28 * int(fairies.size()));
    for (std::size_t row = 0; row < fairies.size(); ++row) {
        const Rgba tint = Alpha(Shade(fairies[row].dress, 80), 170);
        for (int f = 0; f < 3; ++f) {
            const int x0 = f * 36, y0 = int(row) * 28;
            const int upper = 12 - f * 4, lower = 7 - f * 2;
            img.Ellipse(x0 + 18, y0 + 10, 16, upper, tint);
            img.Ellipse(x0 + 18, y0 + 21, 10, lower, Alpha(Shade(tint, -20), 150));
        }
    }
    return img;
}

void WriteFairy(const Fairy& f, int row)
{
    const std::vector<BoneSpec> bones = FairyBones();
    Sheet sheet;
    sheet.Add("dress", { FairyBody(f) });
    sheet.Add("head", { FairyHead(f) });
    sheet.Add("arm", { FairyLimb(true) });
    sheet.Add("leg", { FairyLimb(false) });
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
            for (auto [d, p] : motion) {
                if (*suffix != '\0') { // both arms round the goods
                    p.armF = 1.25f;
                    p.armB = 1.05f;
                }
                frames.push_back(Frame { d, FairyKeys(p) });
            }
            const std::string full = name + suffix;
            const std::string file = g_anims.Put("fairy_" + full, f.kind + "_" + full, AnimText(bones, frames));
            list += "  { \"" + full + "\", \"" + file + "\" },\n";
        }
    list += "}\n";
    WriteText(f.kind + "_list.lua", list);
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
        Image belly(46, 34);
        belly.Ellipse(23, 18, 21, 15, Rgba { 120, 80, 160, 255 });
        belly.Ellipse(26, 22, 12, 8, Rgba { 170, 130, 200, 255 });
        sheet.Add("belly", { Outlined(belly) });
        Image jaw(26, 10);
        jaw.Fill(1, 1, 25, 8, Rgba { 100, 60, 140, 255 });
        for (int t = 0; t < 5; ++t)
            jaw.Fill(3 + t * 5, 1, 5 + t * 5, 4, Rgba { 250, 250, 240, 255 });
        sheet.Add("jaw", { Outlined(jaw) });
        Image eye(12, 12);
        eye.Disc(6, 6, 5, Rgba { 250, 250, 240, 255 });
        eye.Disc(5, 6, 2, Rgba { 20, 20, 20, 255 });
        sheet.Add("eye", { Outlined(eye) });
    }
    WritePicture("monster_parts.png", sheet.Build());
    auto keys = [](float open, float squash) {
        std::vector<Key> k(4);
        k[1].sy = squash;
        k[1].sx = 2 - squash;
        k[1].z = 3;
        k[2].x = -12;
        k[2].y = -8;
        k[2].angle = open;
        k[2].z = 2;
        k[3].x = -10;
        k[3].y = -26 * squash;
        k[3].z = 1;
        return k;
    };
    WriteText("monster_skeleton.lua",
        SkeletonText("-- The professor's monster, a round thing with a jaw.\n", "monster", "monster_skeleton.lua", bones,
            keys(0, 1), sheet, "monster_parts.png", 0, -40));
    std::vector<Frame> frames;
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

// 160 x 32: two rows of five 32 x 16 frames, both rows drawn at one point beside the bubble's
// lower right. The top row (the cells reserved) is a white tag with an outline, like the bubble
// it hangs on, with the digit 0..4 at its left; the bottom row (the items wanted) "/" and the
// digit beside it, drawn over the tag, so both read "reserved/wanted" on a white ground.
draw::Picture BubbleDigits()
{
    // Each digit as strokes in a 6 x 10 box.
    static const std::vector<std::vector<std::pair<double, double>>> kDigits[5] = {
        { { { 3, 0 }, { 0.3, 2 }, { 0, 5 }, { 0.3, 8 }, { 3, 10 }, { 5.7, 8 }, { 6, 5 }, { 5.7, 2 }, { 3, 0 } } },
        { { { 1, 2 }, { 3.5, 0 }, { 3.5, 10 } }, { { 1, 10 }, { 6, 10 } } },
        { { { 0.3, 2 }, { 3, 0 }, { 5.7, 2 }, { 5.3, 4.5 }, { 0, 10 }, { 6, 10 } } },
        { { { 0.3, 1 }, { 3, 0 }, { 5.6, 1.6 }, { 5, 4.2 }, { 2.5, 5 }, { 5.2, 5.8 }, { 6, 8.4 }, { 3, 10 }, { 0.2, 9 } } },
        { { { 4.5, 10 }, { 4.5, 0 }, { 0, 7 }, { 6, 7 } } },
    };
    const draw::Colour ink = draw::Rgb(60, 40, 30);
    draw::Picture pic(160, 32);
    draw::Painter p(pic);
    auto digit = [&](int d, double x, double y) {
        for (const auto& stroke : kDigits[d]) {
            p.MoveTo(x + stroke[0].first, y + stroke[0].second);
            for (std::size_t k = 1; k < stroke.size(); ++k)
                p.LineTo(x + stroke[k].first, y + stroke[k].second);
            p.Stroke(ink, 1.8);
        }
    };
    for (int d = 0; d < 5; ++d) {
        const double x0 = d * 32;
        {
            auto keep = p.Saved();
            p.ClipRect(x0, 0, 32, 16); // the tag's shadow stays in its own frame
            p.RoundRect(x0 + 1, 1, 30, 14, 6).Shadow(0.6, 0.8, 1.2, draw::Rgb(0, 0, 0, 70));
            p.RoundRect(x0 + 1, 1, 30, 14, 6).FillStroke(draw::Rgb(255, 255, 255, 245), draw::Rgb(50, 34, 20), 1.2);
            digit(d, x0 + 5, 3);
        }
        p.MoveTo(x0 + 17.5, 16 + 3).LineTo(x0 + 14, 16 + 13).Stroke(ink, 1.6);
        digit(d, x0 + 20, 16 + 3);
    }
    return pic;
}

// 144 x 40: six 24 x 40 frames of a hand pointing down, tapping: down and back up.
Image FingerSheet()
{
    Image img(144, 40);
    const Rgba skin { 250, 215, 180, 255 };
    const Rgba edge { 120, 80, 60, 255 };
    const int drop[6] = { 0, 2, 5, 8, 5, 2 };
    for (int f = 0; f < 6; ++f) {
        const int x = f * 24, y = drop[f];
        img.Fill(x + 5, y + 2, x + 19, y + 16, edge);      // the fist
        img.Fill(x + 6, y + 3, x + 18, y + 15, skin);
        img.Fill(x + 9, y + 15, x + 15, y + 31, edge);     // the finger
        img.Fill(x + 10, y + 15, x + 14, y + 30, skin);
        img.Fill(x + 10, y + 27, x + 14, y + 29, Rgba { 255, 235, 220, 255 }); // the nail
    }
    return img;
}

void WriteBuyerMarks()
{
    if (!BubbleDigits().WritePng(g_dir + "/dreamnum.png")) {
        std::fprintf(stderr, "make_characters: cannot write dreamnum.png\n");
        g_ok = false;
    }
    WritePicture("characterfinger.png", FingerSheet());
}

// ---------------------------------------------------------------------------------------------
// The hover ring and the effects

// 78 x 45: an elliptic ring, brightest in its middle.
Image Mark()
{
    Image img(78, 45);
    const long cx2 = 77, cy2 = 44; // twice the centre
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 78; ++x) {
            // (2x - cx2)^2 / 77^2 + (2y - cy2)^2 / 44^2, in thousandths
            const long dx = 2 * x - cx2, dy = 2 * y - cy2;
            const long d = (dx * dx * 1000) / (77 * 77) + (dy * dy * 1000) / (44 * 44);
            if (d < 560 || d > 1000)
                continue;
            const long mid = 780, span = 220;
            const long off = d > mid ? d - mid : mid - d;
            const int a = int(230 - (off * 230) / span);
            if (a > 0)
                img.Set(x, y, Rgba { 255, 230, 120, std::uint8_t(a) });
        }
    return img;
}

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

Look Dressed(Rgba shirt, Rgba trousers, Hat hat = Hat::None, Rgba hatColour = {}, int width = 16)
{
    Look l;
    l.shirt = shirt;
    l.trousers = trousers;
    l.hat = hat;
    l.hatColour = hatColour;
    l.torsoWidth = width;
    return l;
}

struct Buyer {
    std::string kind;
    std::string title;
    Rig rig;
    Look look;
    std::vector<std::string> own;
};

// The thirteen buyer figures; the second smelly kind (149) walks as the first.
std::vector<Buyer> BuyerFigures()
{
    auto gown = [](Look l) {
        l.dress = true;
        return l;
    };
    auto bearded = [](Look l, Rgba c) {
        l.beard = true;
        l.beardColour = c;
        return l;
    };
    auto haired = [](Look l, Rgba c) {
        l.hair = c;
        return l;
    };
    const Rgba gold { 240, 200, 60, 255 };
    return {
        { "peasant", "The peasant", kAdult,
            bearded(Dressed({ 130, 150, 70, 255 }, { 70, 90, 150, 255 }, Hat::Straw, { 220, 190, 110, 255 }),
                { 130, 90, 50, 255 }),
            {} },
        { "girl", "The girl", kSmall,
            haired(gown(Dressed({ 240, 130, 170, 255 }, {}, Hat::Band, { 250, 250, 250, 255 }, 14)), { 240, 200, 80, 255 }),
            {} },
        { "prince", "The prince", kAdult, Dressed({ 130, 60, 170, 255 }, { 240, 240, 240, 255 }, Hat::Crown, gold), {} },
        { "sleeper", "The sleeper", kAdult,
            gown(Dressed({ 170, 200, 240, 255 }, {}, Hat::NightCap, { 90, 120, 200, 255 })),
            { "walk_idle", "extra", "sleep", "awake", "doesnt_awake" } },
        { "general", "The general", kAdult,
            bearded(Dressed({ 200, 40, 40, 255 }, { 40, 50, 90, 255 }, Hat::Cap, { 40, 90, 50, 255 }), { 80, 60, 40, 255 }),
            {} },
        { "smelly", "The smelly one", kAdult,
            haired(Dressed({ 120, 130, 60, 255 }, { 100, 80, 50, 255 }, Hat::Curls), { 50, 40, 30, 255 }), {} },
        { "professor", "The professor", kAdult,
            bearded(Dressed({ 60, 60, 80, 255 }, { 50, 50, 60, 255 }, Hat::TopHat, { 30, 30, 40, 255 }),
                { 235, 235, 235, 255 }),
            { "walk_idle", "extra" } },
        { "musician", "The musician", kAdult,
            Dressed({ 240, 140, 40, 255 }, { 90, 60, 120, 255 }, Hat::Feather, { 60, 120, 60, 255 }), { "walk_idle" } },
        { "fatB", "The big one", kStout, Dressed({ 150, 70, 150, 255 }, { 70, 70, 70, 255 }, Hat::None, {}, 24),
            { "walk_idle" } },
        { "princess", "The princess", kAdult,
            haired(gown(Dressed({ 220, 170, 240, 255 }, {}, Hat::Tiara, gold)), { 230, 190, 70, 255 }), { "walk_idle" } },
        { "fat", "The fat one", kStout, Dressed({ 200, 80, 60, 255 }, { 80, 60, 40, 255 }, Hat::Cap, { 60, 60, 160, 255 }, 24),
            { "walk_idle" } },
        { "countess", "The countess", kAdult,
            haired(gown(Dressed({ 150, 30, 50, 255 }, {}, Hat::Bun)), { 60, 30, 20, 255 }), {} },
        { "grandma", "The grandmother", kSmall,
            haired(gown(Dressed({ 140, 140, 150, 255 }, {}, Hat::Bun, {}, 16)), { 230, 230, 230, 255 }), {} },
    };
}

void WriteBuyers()
{
    const std::vector<Buyer> buyers = BuyerFigures();
    const std::vector<Anim> common = Join({ Plain(kWalk), Carried(kWalk, "1"),
        Plain({ "run2", "drope", "idle1", "turn1", "turn2", "turn3" }), Carried({ "drope" }, "1") });
    for (const Buyer& b : buyers) {
        const std::string stem = b.kind == "fatB" ? "fatb" : b.kind;
        WriteHuman(MakeHuman(stem, b.title, b.rig, b.look), stem + "list.lua", Join({ common, Plain(b.own) }));
    }
}

// The HUD's portrait queue: 14 frames of 56 x 56 side by side, frame n the buyer kind 139 + n
// (peasant .. grandma), each the figure's head twice its size over its shoulders on a round
// plate; the second smelly kind has its own plate colour.
Image PortraitSheet()
{
    constexpr int kSize = 56;
    const std::vector<Buyer> figures = BuyerFigures();
    // Kinds 139 .. 152 by their figure; 149 is the smelly figure again.
    const int figureOf[14] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 10, 11, 12 };
    Image sheet(kSize * 14, kSize);
    for (int n = 0; n < 14; ++n) {
        const Buyer& b = figures[std::size_t(figureOf[n])];
        const Human h = MakeHuman(b.kind, b.title, b.rig, b.look);
        Image cell(kSize, kSize);
        const Rgba rim { 70, 50, 30, 255 };
        const Rgba plate = n == 10 ? Rgba { 190, 205, 150, 255 } : Rgba { 236, 218, 170, 255 };
        cell.Disc(27, 27, 27, rim);
        cell.Disc(27, 27, 25, plate);
        Image figure(kSize, kSize);
        // Shoulders in the shirt's colour, then the head picture at one and a half times its
        // size (nearest pixel), its chin on them.
        figure.Ellipse(27, 53, 18, 10, b.look.shirt);
        figure.Ellipse(27, 45, 4, 3, b.look.skin);
        const Image head = HeadPicture(h, false);
        const int w = head.width * 3 / 2, hh = head.height * 3 / 2;
        const int left = 27 - w / 2, top = 48 - hh;
        for (int y = 0; y < hh; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba p = head.pixels[std::size_t(y * 2 / 3) * head.width + std::size_t(x * 2 / 3)];
                if (p.a != 0)
                    figure.Set(left + x, top + y, p);
            }
        const Image outlined = Outlined(figure);
        // Only what lies on the plate shows.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgba p = outlined.pixels[std::size_t(y) * kSize + x];
                if (p.a != 0 && (x - 27) * (x - 27) + (y - 27) * (y - 27) <= 25 * 25)
                    cell.At(x, y) = p;
            }
        Blit(sheet, cell, n * kSize, 0);
    }
    return sheet;
}

// ---------------------------------------------------------------------------------------------
// Thought bubbles

// chardream.png: 38 bubbles of 64 x 56 in an 8 x 5 sheet, frame by frame:
//   0-5, 9-21: a buyer's wish, one goods each (0 carrot, 1 tomato, 2 potato, 3 wheat, 4 flour,
//     5 loaf, 9 cake, 10 dough, 11 egg, 12 sugar, 13 fried potatoes, 14 tomato sauce,
//     15 sunflower, 16 juice, 17 roasted nuts, 18 oil, 19 packed potatoes, 20 sandwich, 21 nuts),
//     left of the middle for the digits drawn over it;
//   6: an angry buyer leaving; 7: the storehouse is full; 8: a bed wants water no well has;
//   22-32: the raw goods a production worker waits for (oil press 22, tomato 23, juicer 24,
//     mill 25, bakery 26, packing 27, sandwich 28, fried potatoes 29, roaster 30,
//     confectionery 31, dough 32);
//   33: nothing reachable to do; 34: the princess's idle heart; 35-37: the refusals of climb
//     limits 1, 2 and 3, crossed out (a rope, a rope ladder, a ladder with a rope).
Image DreamBubbles()
{
    const Rgba ink { 50, 34, 20, 255 };
    const Rgba red { 210, 30, 30, 255 };
    const Rgba white { 255, 255, 255, 240 };
    Image img(512, 280);
    auto bubble = [&](int f) {
        const int x0 = (f % 8) * 64, y0 = (f / 8) * 56;
        canvas::FillEllipse(img, x0 + 32, y0 + 22, 28, 20, ink);
        canvas::FillEllipse(img, x0 + 32, y0 + 22, 26, 18, white);
        img.Disc(x0 + 14, y0 + 46, 4, white);
        img.Disc(x0 + 8, y0 + 52, 2, white);
        return std::pair<int, int>(x0 + 32, y0 + 22);
    };
    auto cross = [&](int cx, int cy, int r) {
        for (int d = -r; d <= r; ++d) {
            img.Fill(cx + d - 1, cy + d, cx + d + 1, cy + d + 1, red);
            img.Fill(cx + d - 1, cy - d, cx + d + 1, cy - d + 1, red);
        }
    };
    // A buyer's wish stands left of the middle: the bubble's digits (reserved / wanted) are
    // drawn over its right part.
    static const int kBuyerWants[][2] = { { 0, 84 }, { 1, 85 }, { 2, 86 }, { 15, 87 }, { 3, 88 }, { 16, 89 },
        { 14, 92 }, { 18, 95 }, { 4, 98 }, { 19, 101 }, { 5, 104 }, { 13, 107 }, { 10, 110 }, { 11, 113 },
        { 21, 114 }, { 17, 115 }, { 12, 118 }, { 20, 119 }, { 9, 122 } };
    for (const auto& want : kBuyerWants) {
        auto [cx, cy] = bubble(want[0]);
        canvas::DrawGoods(img, cx - 6, cy, 12, want[1]);
    }
    {
        auto [cx, cy] = bubble(6); // the angry scribble of a buyer leaving
        for (int k = 0; k < 5; ++k)
            for (int d = -6; d <= 6; ++d)
                img.Fill(cx - 14 + k * 6 + d / 2, cy + d, cx - 11 + k * 6 + d / 2, cy + d + 1, Rgba { 200, 30, 30, 255 });
    }
    {
        auto [cx, cy] = bubble(7); // a box with a cross: no room left
        img.Fill(cx - 12, cy - 10, cx + 12, cy + 10, Shade(Rgba { 150, 100, 56, 255 }, 10));
        img.Outline(cx - 12, cy - 10, cx + 12, cy + 10, 2, ink);
        cross(cx, cy, 8);
    }
    {
        auto [cx, cy] = bubble(8); // a drop of water
        const Rgba water { 60, 130, 220, 255 };
        img.Disc(cx, cy + 4, 8, water);
        for (int k = 0; k < 10; ++k)
            img.Fill(cx - k * 8 / 10, cy - 12 + k, cx + k * 8 / 10 + 1, cy - 11 + k, water);
        img.Disc(cx - 3, cy + 3, 2, Rgba { 200, 230, 255, 255 });
    }
    struct Want {
        int frame;
        int a, b; // b 0 for one good
    };
    static const Want kWants[11] = {
        { 22, 87, 0 }, { 23, 85, 0 }, { 24, 84, 0 }, { 25, 88, 0 }, { 26, 110, 0 }, { 27, 86, 0 },
        { 28, 115, 104 }, { 29, 101, 95 }, { 30, 114, 95 }, { 31, 110, 118 }, { 32, 98, 113 },
    };
    for (const Want& w : kWants) {
        auto [cx, cy] = bubble(w.frame);
        if (w.b == 0) {
            canvas::DrawGoods(img, cx, cy, 12, w.a);
        } else {
            canvas::DrawGoods(img, cx - 11, cy, 9, w.a);
            canvas::DrawGoods(img, cx + 11, cy, 9, w.b);
        }
    }
    {
        auto [cx, cy] = bubble(33); // a question mark
        img.Fill(cx - 6, cy - 12, cx + 6, cy - 8, ink);
        img.Fill(cx + 4, cy - 10, cx + 8, cy - 1, ink);
        img.Fill(cx - 1, cy - 3, cx + 6, cy + 1, ink);
        img.Fill(cx - 1, cy - 1, cx + 3, cy + 5, ink);
        img.Fill(cx - 1, cy + 8, cx + 3, cy + 12, ink);
    }
    {
        auto [cx, cy] = bubble(34); // the princess's idle heart
        const Rgba heart { 220, 40, 80, 255 };
        img.Disc(cx - 5, cy - 3, 6, heart);
        img.Disc(cx + 5, cy - 3, 6, heart);
        for (int d = 0; d < 10; ++d)
            img.Fill(cx - 10 + d, cy + d - 2, cx + 10 - d, cy + d - 1, heart);
    }
    // The refusals, crossed out: a rope (35), a rope ladder (36), a ladder with a rope (37).
    for (int f = 35; f <= 37; ++f) {
        auto [cx, cy] = bubble(f);
        const Rgba rope { 170, 120, 60, 255 };
        const Rgba wood = Shade(Rgba { 150, 100, 56, 255 }, -10);
        if (f == 35) {
            img.Fill(cx - 2, cy - 14, cx + 2, cy + 14, rope);
        } else {
            img.Fill(cx - 9, cy - 14, cx - 6, cy + 14, wood);
            img.Fill(cx + 6, cy - 14, cx + 9, cy + 14, wood);
            for (int r = -10; r <= 10; r += 7)
                img.Fill(cx - 6, cy + r, cx + 6, cy + r + 2, wood);
            if (f == 37)
                img.Fill(cx - 1, cy - 14, cx + 1, cy + 14, rope);
        }
        for (int d = -12; d <= 12; ++d) {
            img.Fill(cx + d - 1, cy + d, cx + d + 2, cy + d + 2, red);
            img.Fill(cx + d - 1, cy - d, cx + d + 2, cy - d + 2, red);
        }
    }
    return img;
}

void WriteBoys()
{
    struct Boy {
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
    for (const Boy& b : boys) {
        const Human h = MakeHuman("boy_" + b.building, "The " + b.building + " boy", kSmall,
            Dressed(b.shirt, { 90, 80, 70, 255 }, b.hat, b.hatColour, 14));
        WriteHuman(h, "boy_" + b.building + "_list.lua", anims);
    }
}

void WriteGardener()
{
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
    h.hats = true;
    h.goods = 46;
    WriteHuman(h, "gardenerlist.lua", Join({ Plain(base), Carried(base, "1") }));
}

void WriteThief()
{
    std::vector<std::string> names = kWalk;
    for (const char* n : { "firstrun", "bush", "bush1", "tremble", "standshort", "stealing", "stealing1" })
        names.push_back(n);
    Look l = Dressed({ 50, 50, 60, 255 }, { 40, 40, 45, 255 }, Hat::Band, { 20, 20, 20, 255 });
    l.hair = { 30, 30, 30, 255 };
    Human h = MakeHuman("thief", "The thief", kAdult, l);
    h.bush = true;
    WriteHuman(h, "thieflist.lua", Plain(names));
    WritePicture("thief_cage.png", CagePicture());
    WritePicture("thief_bag.png", BagPicture());
}

void WriteFairies()
{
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
    WritePicture("fairy_wings.png", WingSheet(fairies));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_characters OUTPUT_DIR\n");
        return 2;
    }
    g_dir = argv[1];
    WriteBuyers();
    WritePicture("persportraits.png", PortraitSheet());
    WritePicture("chardream.png", DreamBubbles());
    WriteMonster();
    WriteBuyerMarks();
    WriteBoys();
    WriteGardener();
    WriteThief();
    WriteFairies();
    WritePicture("mark.png", Mark());
    WriteText("char_path.particle", kCharPath);
    WriteText("char_endpath.particle", kCharEndPath);
    WriteText("upgradeuppersps.particle", kUpgradeUp);
    WriteText("char_magic.particle", kCharMagic);
    return g_ok ? 0 : 1;
}
