#pragma once
// Picture sheets and mesh files for the clips. Each painted layer is cut to its painted bounds,
// reduced into a sheet (PNG with alpha) and becomes one mesh of a .anim file: a grid of
// vertices over the layer's screen box, moved by key frames. Opaque full-screen layers go to
// their own JPEG instead.
#include "CanvasJpeg.h"
#include "Paint.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace sheet {

using paint::Layer;
using paint::Pt;

struct Box {
    int l = 0, t = 0, r = 0, b = 0;
    int W() const { return r - l; }
    int H() const { return b - t; }
};

struct Frame {
    float t = 0;
    std::vector<Pt> xy; // one per grid vertex, row after row
};

struct MeshDef {
    std::string name;
    std::string image;
    Box src;
    Box dst; // where the unmoved grid lies on the screen
    int cols = 2, rows = 2;
    std::vector<Frame> frames;
};

// One pose of a mesh: moved by (dx, dy), scaled by (sx, sy) and turned by `turn` about the
// pivot (the screen box's centre unless given); `sway` shifts the top row sideways, the rows
// below less, the bottom row not at all; `lift` raises the bottom row (a squash).
struct Key {
    float t = 0;
    float dx = 0, dy = 0;
    float sx = 1, sy = 1;
    float turn = 0;
    float sway = 0;
    float lift = 0;
};

inline float Lerp(float a, float b, float f) { return a + (b - a) * f; }

// Three decimals at most, no trailing zeros, never "-0".
inline std::string Num(double v)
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

class Sheet {
public:
    explicit Sheet(std::string file, int width = 1024) : mFile(std::move(file)), mImage(width, 2048) {}

    const std::string& File() const { return mFile; }

    // Cuts the painted part of the layer, reduced `reduce` times (1 or 2) and returns the mesh
    // over it with `cols` x `rows` vertices; no frames yet. An empty layer gives a 4 x 4 clear
    // cut at the top-left corner.
    MeshDef Add(const std::string& name, const Layer& layer, int reduce = 2, int cols = 2, int rows = 2)
    {
        const canvas::Image& img = layer.img;
        int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixels[std::size_t(y) * img.width + x].a != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        const int unit = paint::kFine * reduce;
        Box dst;
        if (x1 < 0) {
            dst = { 0, 0, 4 * reduce, 4 * reduce };
        } else {
            // One clear sheet pixel of margin inside the cut, so edges fade rather than stop.
            dst.l = std::max(0, (x0 / unit - 1)) * reduce;
            dst.t = std::max(0, (y0 / unit - 1)) * reduce;
            dst.r = std::min(layer.width, (x1 / unit + 2) * reduce);
            dst.b = std::min(layer.height, (y1 / unit + 2) * reduce);
        }
        int w = dst.W() / reduce, h = dst.H() / reduce;
        if (w + 2 > mImage.width) {
            // Wider than the sheet: the painting needs a larger reduction; the build fails.
            std::fprintf(stderr, "make_scenes: %s is too wide for %s\n", name.c_str(), mFile.c_str());
            mOverflow = true;
            w = mImage.width - 2;
        }
        if (mX + w + 2 > mImage.width) {
            mX = 0;
            mY += mRowH + 2;
            mRowH = 0;
        }
        Box src { mX + 1, mY + 1, mX + 1 + w, mY + 1 + h };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                long r = 0, g = 0, b = 0, a = 0;
                for (int fy = 0; fy < unit; ++fy)
                    for (int fx = 0; fx < unit; ++fx) {
                        const int px = (dst.l + x * reduce) * paint::kFine + fx;
                        const int py = (dst.t + y * reduce) * paint::kFine + fy;
                        if (px >= img.width || py >= img.height)
                            continue;
                        const canvas::Rgba& p = img.pixels[std::size_t(py) * img.width + px];
                        r += long(p.r) * p.a;
                        g += long(p.g) * p.a;
                        b += long(p.b) * p.a;
                        a += p.a;
                    }
                canvas::Rgba out {};
                if (a > 0)
                    out = canvas::Rgba { std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a),
                        std::uint8_t(a / (unit * unit)) };
                if (src.t + y < mImage.height)
                    mImage.At(src.l + x, src.t + y) = out;
            }
        mX += w + 2;
        mRowH = std::max(mRowH, h);
        MeshDef mesh;
        mesh.name = name;
        mesh.image = mFile;
        mesh.src = src;
        mesh.dst = dst;
        mesh.cols = cols;
        mesh.rows = rows;
        return mesh;
    }

    // The used height, rounded up to a power of two.
    bool Save(const std::string& dir) const
    {
        int used = mY + mRowH + 2, h = 64;
        while (h < used)
            h *= 2;
        if (used > mImage.height || mOverflow) {
            std::fprintf(stderr, "make_scenes: %s overflows its sheet\n", mFile.c_str());
            return false;
        }
        canvas::Image out(mImage.width, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < mImage.width; ++x)
                out.At(x, y) = mImage.pixels[std::size_t(y) * mImage.width + x];
        Bleed(out);
        return canvas::WritePng(dir + "/" + mFile, out);
    }

    // Clear pixels take the colour of a painted neighbour (alpha stays 0), so filtering at a
    // cut's edge blends towards the cut's own colour instead of black.
    static void Bleed(canvas::Image& img)
    {
        for (int pass = 0; pass < 3; ++pass) {
            const canvas::Image before = img;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    canvas::Rgba& p = img.At(x, y);
                    if (p.a != 0 || p.r != 0 || p.g != 0 || p.b != 0)
                        continue;
                    int r = 0, g = 0, b = 0, n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height)
                                continue;
                            const canvas::Rgba& q = before.pixels[std::size_t(ny) * img.width + nx];
                            if (q.a == 0 && q.r == 0 && q.g == 0 && q.b == 0)
                                continue;
                            r += q.r;
                            g += q.g;
                            b += q.b;
                            ++n;
                        }
                    if (n > 0)
                        p = canvas::Rgba { std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 0 };
                }
        }
    }

private:
    std::string mFile;
    canvas::Image mImage;
    int mX = 0, mY = 0, mRowH = 0;
    bool mOverflow = false;
};

// An opaque full-screen layer reduced `reduce` times into a JPEG of its own; the mesh covers
// the screen.
inline MeshDef FullScreen(const std::string& name, const std::string& file, const Layer& layer, int reduce,
    const std::string& dir, bool& ok, int cols = 2, int rows = 2)
{
    const int w = layer.width / reduce, h = layer.height / reduce, unit = paint::kFine * reduce;
    canvas::Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            long r = 0, g = 0, b = 0;
            for (int fy = 0; fy < unit; ++fy)
                for (int fx = 0; fx < unit; ++fx) {
                    const canvas::Rgba& p = layer.img.pixels[std::size_t(y * unit + fy) * layer.img.width + x * unit + fx];
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            const long n = long(unit) * unit;
            out.At(x, y) = canvas::Rgba { std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 255 };
        }
    if (!canvas::WriteJpeg(dir + "/" + file, out, 88)) {
        std::fprintf(stderr, "make_scenes: cannot write %s\n", file.c_str());
        ok = false;
    }
    MeshDef mesh;
    mesh.name = name;
    mesh.image = file;
    mesh.src = { 0, 0, w, h };
    mesh.dst = { 0, 0, layer.width, layer.height };
    mesh.cols = cols;
    mesh.rows = rows;
    return mesh;
}

// The grid over the mesh's screen box in the pose of the key.
inline Frame Pose(const MeshDef& m, const Key& k, Pt pivot)
{
    Frame f;
    f.t = k.t;
    const float c = std::cos(k.turn), s = std::sin(k.turn);
    for (int r = 0; r < m.rows; ++r)
        for (int col = 0; col < m.cols; ++col) {
            const float fr = float(r) / float(m.rows - 1);
            float x = float(m.dst.l) + float(m.dst.W()) * float(col) / float(m.cols - 1);
            float y = float(m.dst.t) + float(m.dst.H()) * fr;
            x += k.sway * (1 - fr);
            y -= k.lift * fr;
            float px = (x - pivot.x) * k.sx, py = (y - pivot.y) * k.sy;
            const float rx = px * c - py * s, ry = py * c + px * s;
            f.xy.push_back({ pivot.x + rx + k.dx, pivot.y + ry + k.dy });
        }
    return f;
}

inline Pt Centre(const MeshDef& m) { return { float(m.dst.l + m.dst.r) / 2, float(m.dst.t + m.dst.b) / 2 }; }

// Key frames from the keys (in time order), about the box's centre or the given pivot.
inline void Animate(MeshDef& m, const std::vector<Key>& keys) { m.frames.clear(); for (const Key& k : keys) m.frames.push_back(Pose(m, k, Centre(m))); }
inline void AnimateAbout(MeshDef& m, const std::vector<Key>& keys, Pt pivot)
{
    m.frames.clear();
    for (const Key& k : keys)
        m.frames.push_back(Pose(m, k, pivot));
}

// Keeps still for `length` seconds: two equal frames.
inline void Still(MeshDef& m, float length) { Animate(m, { Key { 0 }, Key { length } }); }

// Moves by (dx, dy) over `length` seconds.
inline void Drift(MeshDef& m, float length, float dx, float dy, float scale = 1)
{
    Animate(m, { Key { 0 }, Key { length, dx, dy, scale, scale } });
}

// Swings its top row by ±amp with the period, from t 0 to `length` (a whole number of periods
// is not needed: the last frame is where the swing stands at `length`).
inline void Sway(MeshDef& m, float length, float amp, float period, float phase = 0)
{
    std::vector<Key> keys;
    const int steps = std::max(2, int(length / (period / 4)) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float t = length * float(i) / float(steps);
        Key k { t };
        k.sway = amp * std::sin(2 * paint::kPi * t / period + phase);
        keys.push_back(k);
    }
    Animate(m, keys);
}

struct AnimFile {
    std::string name;
    std::string comment;
    std::vector<std::string> images; // "ImageList", when the file is loaded with its images
    std::vector<MeshDef> meshes;
};

inline std::string Text(const AnimFile& file)
{
    std::string out;
    std::size_t at = 0;
    while (at < file.comment.size()) {
        std::size_t end = file.comment.find('\n', at);
        if (end == std::string::npos)
            end = file.comment.size();
        out += "-- " + file.comment.substr(at, end - at) + "\n";
        at = end + 1;
    }
    out += "-- Written by make_scenes; the same build always writes the same text.\n";
    out += "MeshList = {";
    for (std::size_t i = 0; i < file.meshes.size(); ++i)
        out += std::string(i ? ", " : " ") + "\"" + file.meshes[i].name + "\"";
    out += " }\n";
    if (!file.images.empty()) {
        out += "ImageList = {";
        for (std::size_t i = 0; i < file.images.size(); ++i)
            out += std::string(i ? ", " : " ") + "\"" + file.images[i] + "\"";
        out += " }\n";
    }
    for (const MeshDef& m : file.meshes) {
        out += "\n" + m.name + " = {\n";
        out += "  Image = \"" + m.image + "\",\n";
        out += "  NumsCell = { " + std::to_string(m.cols) + ", " + std::to_string(m.rows) + " },\n";
        out += "  MeshSize = { " + std::to_string(m.dst.W()) + ", " + std::to_string(m.dst.H()) + " },\n";
        out += "  SrcRect = { " + std::to_string(m.src.l) + ", " + std::to_string(m.src.t) + ", " + std::to_string(m.src.r)
            + ", " + std::to_string(m.src.b) + " },\n";
        out += "  Animation = { FramesList = {\n";
        for (const Frame& f : m.frames) {
            out += "    { " + Num(f.t);
            for (const Pt& p : f.xy)
                out += ", " + Num(p.x) + "," + Num(p.y);
            out += " },\n";
        }
        out += "  } },\n}\n";
    }
    return out;
}

} // namespace sheet
