#include "Main/FrameLayout.h"

namespace {

// Truncation toward zero, as every position and size here is.
int Trunc(float v) { return int(v); }

} // namespace

std::vector<FrameQuad> ComputeFrameLayout(const FrameLayoutInput& in)
{
    std::vector<FrameQuad> out;
    ComputeFrameLayout(in, out);
    return out;
}

void ComputeFrameLayout(const FrameLayoutInput& in, std::vector<FrameQuad>& out)
{
    out.clear();
    const float W = float(in.backBufferWidth);
    const float H = float(in.backBufferHeight);
    const float kx = 1024.0f / W;
    const float ky = 768.0f / H;
    const float px = float(Trunc(in.letterboxX));
    const float py = float(Trunc(in.letterboxY));
    const float ox = px * kx;
    const float oy = py * ky;
    const int pictureW = Trunc(1024 - 2 * ox);
    const int pictureH = Trunc(768 - 2 * oy);

    // The mirrored strip is placed back from the picture's truncated edge by its truncated
    // size, so it ends exactly where the picture starts: truncating the difference as a whole
    // could leave a seam of a pixel or two (1920 x 1080: 128 - 90.67).
    if (in.borders) {
        if (oy > 0) {
            const int h = Trunc(60 * ky);
            out.push_back({ FrameQuad::TopBorder, 0, Trunc(oy) - h, 1024, h, true });
            out.push_back({ FrameQuad::TopBorder, 0, Trunc(oy + float(pictureH)), 1024, h, false });
        } else if (ox > 0) {
            const int w = Trunc(170 * kx);
            out.push_back({ FrameQuad::LeftBorder, Trunc(ox) - w, 0, w, 768, true });
            out.push_back({ FrameQuad::LeftBorder, Trunc(ox + float(pictureW)), 0, w, 768, false });
        }
    }
    out.push_back({ FrameQuad::Picture, Trunc(ox), Trunc(oy), pictureW, pictureH, false });
    if (in.cursor) {
        const float x = ox + (W - 2 * px) * in.mouseX / W;
        const float y = oy + (H - 2 * py) * in.mouseY / H;
        out.push_back({ FrameQuad::Cursor, Trunc(x), Trunc(y), Trunc(64 * kx), Trunc(64 * ky), false });
    }
}
