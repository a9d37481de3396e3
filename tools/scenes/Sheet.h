#pragma once
// Picture sheets and mesh files for the clips. Each painted layer is cut to its painted bounds,
// reduced into a sheet (PNG with alpha) and becomes one mesh of a .anim file: a grid of
// vertices over the layer's screen box, moved by key frames. Opaque full-screen layers go to
// their own JPEG instead.
#include "Layer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Straight RGBA pixels, row after row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Pixels(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// A sum of `n` samples as a byte, dithered by a fixed pattern so smooth runs of colour keep no
// steps when they are reduced to 8 bits.
inline std::uint8_t Dithered(double sum, double n, int x, int y, int channel)
{
    const double v = sum / n + draw::Noise01(x, y, 17 + channel) - 0.5;
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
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
        const std::vector<std::uint8_t> img = layer.Pixels();
        const int iw = layer.FineWidth(), ih = layer.FineHeight();
        int x0 = iw, y0 = ih, x1 = -1, y1 = -1;
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
                if (img[(std::size_t(y) * iw + x) * 4 + 3] != 0) {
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
                        if (px >= iw || py >= ih)
                            continue;
                        const std::uint8_t* p = &img[(std::size_t(py) * iw + px) * 4];
                        r += long(p[0]) * p[3];
                        g += long(p[1]) * p[3];
                        b += long(p[2]) * p[3];
                        a += p[3];
                    }
                if (a == 0 || src.t + y >= mImage.height)
                    continue;
                std::uint8_t* out = mImage.At(src.l + x, src.t + y);
                out[0] = Dithered(double(r), double(a), src.l + x, src.t + y, 0);
                out[1] = Dithered(double(g), double(a), src.l + x, src.t + y, 1);
                out[2] = Dithered(double(b), double(a), src.l + x, src.t + y, 2);
                out[3] = std::uint8_t(std::lround(double(a) / (unit * unit)));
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
        Pixels out(mImage.width, h);
        std::copy_n(mImage.rgba.begin(), out.rgba.size(), out.rgba.begin());
        Bleed(out);
        return WritePng(dir + "/" + mFile, out);
    }

    // Clear pixels take the colour of a painted neighbour (alpha stays 0), so filtering at a
    // cut's edge blends towards the cut's own colour instead of black.
    static void Bleed(Pixels& img)
    {
        auto blank = [](const std::uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0; };
        for (int pass = 0; pass < 3; ++pass) {
            const Pixels before = img;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    std::uint8_t* p = img.At(x, y);
                    if (!blank(p))
                        continue;
                    int r = 0, g = 0, b = 0, n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height)
                                continue;
                            const std::uint8_t* q = before.At(nx, ny);
                            if (blank(q))
                                continue;
                            r += q[0];
                            g += q[1];
                            b += q[2];
                            ++n;
                        }
                    if (n > 0) {
                        p[0] = std::uint8_t(r / n);
                        p[1] = std::uint8_t(g / n);
                        p[2] = std::uint8_t(b / n);
                    }
                }
        }
    }

    // The straight RGBA as it is (the drawing layer's own writer keeps no colour under alpha 0).
    static bool WritePng(const std::string& path, const Pixels& img)
    {
        std::vector<std::uint8_t> png;
        auto append = [](void* context, void* bytes, int size) {
            auto* to = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* b = static_cast<const std::uint8_t*>(bytes);
            to->insert(to->end(), b, b + size);
        };
        if (!stbi_write_png_to_func(append, &png, img.width, img.height, 4, img.rgba.data(), img.width * 4))
            return false;
        return draw::WriteFile(path, png.data(), png.size());
    }

private:
    std::string mFile;
    Pixels mImage;
    int mX = 0, mY = 0, mRowH = 0;
    bool mOverflow = false;
};

// An opaque full-screen layer reduced `reduce` times into a JPEG of its own; the mesh covers
// the screen.
inline MeshDef FullScreen(const std::string& name, const std::string& file, const Layer& layer, int reduce,
    const std::string& dir, bool& ok, int cols = 2, int rows = 2)
{
    const int w = layer.width / reduce, h = layer.height / reduce, unit = paint::kFine * reduce;
    const std::vector<std::uint8_t> img = layer.Pixels();
    const int iw = layer.FineWidth();
    draw::Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            long r = 0, g = 0, b = 0;
            for (int fy = 0; fy < unit; ++fy)
                for (int fx = 0; fx < unit; ++fx) {
                    const std::uint8_t* p = &img[(std::size_t(y * unit + fy) * iw + x * unit + fx) * 4];
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            const double n = double(unit) * unit;
            out.Set(x, y, draw::Rgb(Dithered(double(r), n, x, y, 0), Dithered(double(g), n, x, y, 1),
                              Dithered(double(b), n, x, y, 2)));
        }
    if (!out.WriteJpeg(dir + "/" + file, 92)) {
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
