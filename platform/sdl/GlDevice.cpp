#include "sdl/GlDevice.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// The GL entry points we use, loaded through SDL once a context exists.
#define BW_GL_FUNCTIONS(X)                                                                   \
    X(PFNGLGETSTRINGPROC, GetString)                                                         \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                     \
    X(PFNGLGETERRORPROC, GetError)                                                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                       \
    X(PFNGLCLEARPROC, Clear)                                                                 \
    X(PFNGLENABLEPROC, Enable)                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                             \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                         \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                       \
    X(PFNGLFINISHPROC, Finish)                                                               \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                               \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                 \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                 \
    X(PFNGLGETTEXIMAGEPROC, GetTexImage)                                                     \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                                     \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                               \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                                     \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                             \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                   \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                               \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                         \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                         \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)                               \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)

struct Gl {
#define BW_GL_MEMBER(type, name) type name = nullptr;
    BW_GL_FUNCTIONS(BW_GL_MEMBER)
#undef BW_GL_MEMBER

    bool Load(std::string& missing)
    {
#define BW_GL_LOAD(type, name)                                                               \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                        \
    if (!name) {                                                                             \
        missing = "gl" #name;                                                                \
        return false;                                                                        \
    }
        BW_GL_FUNCTIONS(BW_GL_LOAD)
#undef BW_GL_LOAD
        return true;
    }
};

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUV;
uniform vec2 uScale;   // 2 / projection size
uniform float uFlip;   // 1 into a texture, -1 into the window
out vec4 vColour;
out vec2 vUV;
void main()
{
    // (0, 0) is the top left of the picture. Textures are stored top row first, so there the
    // picture's top goes to NDC y = -1 (row 0); the window's rows count from the bottom.
    vec2 p = aPos.xy * uScale - 1.0;
    gl_Position = vec4(p.x, p.y * uFlip, 0.0, 1.0);
    vColour = aColour;
    vUV = aUV;
}
)";

// Compiled three times: with ALPHA_TEST for the blend that would change a pixel even at alpha 0
// (one minus source colour); without for the others, where a source alpha of 0 leaves the pixel
// as it was anyway; and with TEXTURE_ONLY for textured batches whose vertices are all opaque
// white, where the texel times 1.0 is the texel. A shader that can discard keeps a software
// rasteriser from its fast paths, and one that only samples is the cheapest it runs.
const char* kFragmentShader = R"(
in vec4 vColour;
in vec2 vUV;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 oColour;
void main()
{
#ifdef TEXTURE_ONLY
    oColour = texture(uTexture, vUV);
#else
    vec4 c = vColour;
    if (uTextured != 0)
        c *= texture(uTexture, vUV);
#ifdef ALPHA_TEST
    if (c.a < 0.5 / 255.0)
        discard;   // the alpha test: alpha 0 never blends
#endif
    oColour = c;
#endif
}
)";

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A quad is drawn as the triangles 0-1-2 and 2-3-0: it covers no pixel when both are flat.
// (Scaling to pixels would multiply both sides alike: it is left out, so it adds no rounding.)
bool CoversNothing(const Vertex* q)
{
    auto flat = [](const Vertex& a, const Vertex& b, const Vertex& c) {
        return (double(b.x) - a.x) * (double(c.y) - a.y) == (double(c.x) - a.x) * (double(b.y) - a.y);
    };
    return flat(q[0], q[1], q[2]) && flat(q[2], q[3], q[0]);
}

// Every quad shows its texture one texel a pixel, upright, its corners on whole pixels and
// whole texels: each pixel centre then falls on a texel centre, where linear sampling gives
// that texel alone. (sx, sy) take the projection's units to pixels. A texture coordinate is a
// float fraction of a size that need not be a power of two (24 / 336 is not exact), so "whole"
// allows 1/1024 of a pixel and of a texel: a pixel centre then lies within 1/512 of a texel
// from a texel centre, where linear sampling weighs the neighbour by under half a step of 255.
// (Float fractions miss by about 1/100 000.) A quad that covers nothing does not count.
bool TexelAligned(const Vertex* v, uint32_t count, double sx, double sy, int tw, int th)
{
    constexpr double kSlack = 1.0 / 1024.0;
    auto near = [](double a, double b) { return std::fabs(a - b) <= kSlack; };
    auto whole = [&](double x) { return near(x, std::nearbyint(x)); };
    for (uint32_t q = 0; q + 3 < count; q += 4) {
        if (CoversNothing(v + q))
            continue;
        for (int i = 0; i < 4; ++i) {
            const Vertex& a = v[q + i];
            const Vertex& b = v[q + (i + 1) % 4];
            const double ax = a.x * sx, ay = a.y * sy, au = double(a.u) * tw, av = double(a.v) * th;
            const double bx = b.x * sx, by = b.y * sy, bu = double(b.u) * tw, bv = double(b.v) * th;
            if (!whole(ax) || !whole(ay) || !whole(au) || !whole(av))
                return false;
            const bool alongX = near(ay, by) && near(av, bv) && near(std::fabs(bx - ax), std::fabs(bu - au));
            const bool alongY = near(ax, bx) && near(au, bu) && near(std::fabs(by - ay), std::fabs(bv - av));
            if (!alongX && !alongY)
                return false;
        }
    }
    return true;
}

class GlDevice;

enum ProgramKind { kTinted = 0, kAlphaTest = 1, kTextureOnly = 2, kProgramKinds = 3 };

constexpr uint32_t kRingVertices = 16 * kMaxBatchVertices;   // the vertex buffer's size

// A big picture with alpha is often clear in one part and opaque in another (a backdrop over a
// sky): drawn one texel a pixel, its clear blocks change no pixel and its opaque ones need no
// blending, so such a quad is drawn as the pieces of those that are not clear.
constexpr int kBlock = 16;
constexpr int kMinSplitTexels = 128 * 128;   // smaller textures are drawn whole
constexpr uint32_t kMaxSplitQuads = 256;     // so is a batch of more quads than this
// Turning blending off and on again costs a software driver about what blending this many
// pixels does: fewer opaque pixels than this are blended with the rest.
constexpr double kMinUnblendedPixels = 16384;
enum BlockKind : uint8_t { kClearBlock = 0, kOpaqueBlock = 1, kMixedBlock = 2 };

void ClassifyBlocks(const uint32_t* argb, int w, int h, std::vector<uint8_t>& blocks, int& blocksW)
{
    blocksW = (w + kBlock - 1) / kBlock;
    const int blocksH = (h + kBlock - 1) / kBlock;
    // Bit 0: some texel is not clear; bit 1: some texel is not opaque.
    std::vector<uint8_t> seen(size_t(blocksW) * size_t(blocksH), 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = argb + size_t(y) * size_t(w);
        uint8_t* line = seen.data() + size_t(y / kBlock) * size_t(blocksW);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            line[x / kBlock] |= uint8_t((a != 0 ? 1 : 0) | (a != 0xFF ? 2 : 0));
        }
    }
    blocks.resize(seen.size());
    for (size_t i = 0; i < seen.size(); ++i)
        blocks[i] = seen[i] == 1 ? kOpaqueBlock : seen[i] == 2 ? kClearBlock : kMixedBlock;
}

// What textures share with their device, so either may go first.
struct Shared {
    std::mutex mutex;
    GlDevice* device = nullptr;
    Gl gl;
};

class GlTexture final : public DeviceTexture {
public:
    GlTexture(std::shared_ptr<Shared> shared, int w, int h, bool target)
        : DeviceTexture(w, h, target), mShared(std::move(shared)) {}
    ~GlTexture() override;

    std::shared_ptr<Shared> mShared;
    GLuint mTexture = 0;
    GLuint mFramebuffer = 0;   // render targets only
    // No texel has alpha below 255 (render targets read alpha 1), known when it is made.
    bool mOpaque = false;
    // For a large texture with some alpha, each kBlock x kBlock block of texels (the last ones
    // cut at the edges) as a BlockKind, rows top to bottom; empty otherwise.
    std::vector<uint8_t> mBlocks;
    int mBlocksW = 0;
};

class GlDevice final : public GraphicsDevice {
public:
    GlDevice(SDL_Window* window, bool ownWindow, GlDeviceOptions options)
        : mWindow(window), mOwnWindow(ownWindow), mOptions(options),
          mShared(std::make_shared<Shared>())
    {
    }
    ~GlDevice() override;

    bool Init(int w, int h, std::string& error);

    std::unique_ptr<DeviceTexture> CreateTexture(int width, int height,
                                                 const uint32_t* argb) override;
    std::unique_ptr<DeviceTexture> CreateRenderTarget(int width, int height) override;
    bool BindTarget(const DeviceTexture* target) override;
    void SetProjection(float width, float height) override;
    void Clear(uint32_t argb) override;
    void Draw(const DrawBatch& batch) override;
    PresentResult Present() override;
    DeviceState TestState() override { return DeviceState::Usable; }
    bool Reset(int backBufferWidth, int backBufferHeight) override;
    int BackBufferWidth() const override { return mBackW; }
    int BackBufferHeight() const override { return mBackH; }
    std::vector<uint32_t> ReadBackBuffer() override;
    void SetCursorImage(const DeviceTexture* image, int hotX, int hotY) override;
    void ReleaseContext() override { SDL_GL_MakeCurrent(mWindow, nullptr); }
    bool AcquireContext() override { return SDL_GL_MakeCurrent(mWindow, mContext) == 0; }
    AdapterInfo Adapter() const override { return mAdapter; }

    void TargetDestroyed(const GlTexture* t)
    {
        if (mTarget == t) {
            mTarget = nullptr;
            BindSurface();
        }
    }

private:
    const Gl& gl() const { return mShared->gl; }
    const GlTexture* Own(const DeviceTexture* t) const;
    bool MakeBackBuffer(int w, int h);
    void BindSurface();
    void ChooseBackBuffer();
    void ApplyUniforms();
    void SetBlending(bool on);
    void Submit(const Vertex* vertices, uint32_t count, Primitive primitive);
    bool DrawSplit(const Vertex* quads, uint32_t count, const GlTexture& tex, double sx, double sy);
    bool Link(ProgramKind kind, std::string& error);
    void ReadAdapter();
    GLuint Compile(GLenum type, const char* const* sources, int count, std::string& error);

    SDL_Window* mWindow;
    bool mOwnWindow;
    GlDeviceOptions mOptions;
    SDL_GLContext mContext = nullptr;
    std::shared_ptr<Shared> mShared;

    // Indexed by ProgramKind.
    struct Program {
        GLuint id = 0;
        GLint scale = -1, textured = -1, flip = -1;
    } mPrograms[kProgramKinds];
    int mProgram = -1;   // the one in use
    GLuint mVao = 0, mVbo = 0, mIbo = 0;
    uint32_t mRingNext = 0;   // the first vertex of the buffer no draw has used since it was made
    GLuint mSamplers[2][2] = {};   // [filter][clamp]
    // The back buffer is drawn straight into the window's framebuffer when that has its size;
    // otherwise into this texture, which the present scales into the window.
    GLuint mBackTexture = 0, mBackFramebuffer = 0;
    int mBackW = 0, mBackH = 0;
    bool mDirect = false;
    const GlTexture* mTarget = nullptr;
    float mProjW = 0, mProjH = 0;
    Address mAddress = Address::Wrap;
    bool mBlending = true;
    int mMaxTexture = 0;
    AdapterInfo mAdapter;
    double mNextFrame = 0;

    // A quad being split, and the pieces: opaque ones, then those that blend.
    struct SplitQuad {
        double x0, x1, y0, y1;   // pixel edges
        double uAtX0, vAtY0;     // texel edges there
        int dirX, dirY;
        uint32_t source;         // which quad of the batch
        bool right[4], bottom[4];   // where each corner is
    };
    std::vector<SplitQuad> mSplitQuads;
    // A run of blocks of one kind, in texels, still growing down the rows.
    struct OpenPiece {
        double ta, tb, ra, rb;
        bool unblended, grown;
    };
    std::vector<OpenPiece> mOpenPieces;
    std::vector<Vertex> mOpaquePieces, mBlendPieces;

    int mCursorW = 0, mCursorH = 0, mCursorHotX = 0, mCursorHotY = 0;
    std::vector<uint32_t> mCursorPixels;
};

GlTexture::~GlTexture()
{
    std::lock_guard<std::mutex> lock(mShared->mutex);
    if (!mShared->device)
        return;   // the context went with the device, and everything in it
    mShared->device->TargetDestroyed(this);
    const Gl& gl = mShared->gl;
    if (mFramebuffer)
        gl.DeleteFramebuffers(1, &mFramebuffer);
    if (mTexture)
        gl.DeleteTextures(1, &mTexture);
}

GlDevice::~GlDevice()
{
    {
        std::lock_guard<std::mutex> lock(mShared->mutex);
        mShared->device = nullptr;
    }
    // The window may be gone already (the application destroys it before its managers);
    // deleting the context needs only the context.
    if (mContext)
        SDL_GL_DeleteContext(mContext);
    if (mOwnWindow) {
        SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

GLuint GlDevice::Compile(GLenum type, const char* const* sources, int count, std::string& error)
{
    GLuint s = gl().CreateShader(type);
    gl().ShaderSource(s, count, sources, nullptr);
    gl().CompileShader(s);
    GLint ok = 0;
    gl().GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl().GetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = std::string("shader: ") + log;
        gl().DeleteShader(s);
        return 0;
    }
    return s;
}

bool GlDevice::Link(ProgramKind kind, std::string& error)
{
    const char* vertex[] = { kVertexShader };
    const char* defines[kProgramKinds] = { "", "#define ALPHA_TEST 1\n", "#define TEXTURE_ONLY 1\n" };
    const char* fragment[] = { "#version 330 core\n", defines[kind], kFragmentShader };
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, 1, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, 3, error) : 0;
    if (!vs || !fs)
        return false;
    Program& p = mPrograms[kind];
    p.id = gl().CreateProgram();
    gl().AttachShader(p.id, vs);
    gl().AttachShader(p.id, fs);
    gl().LinkProgram(p.id);
    gl().DeleteShader(vs);
    gl().DeleteShader(fs);
    GLint linked = 0;
    gl().GetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl().GetProgramInfoLog(p.id, sizeof log - 1, nullptr, log);
        error = std::string("shader link: ") + log;
        return false;
    }
    gl().UseProgram(p.id);
    p.scale = gl().GetUniformLocation(p.id, "uScale");
    p.textured = gl().GetUniformLocation(p.id, "uTextured");
    p.flip = gl().GetUniformLocation(p.id, "uFlip");
    gl().Uniform1i(gl().GetUniformLocation(p.id, "uTexture"), 0);
    return true;
}

bool GlDevice::Init(int w, int h, std::string& error)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        error = SDL_GetError();
        return false;
    }
    std::string missing;
    if (!mShared->gl.Load(missing)) {
        error = "missing GL function " + missing;
        return false;
    }
    GLint major = 0, minor = 0;
    gl().GetIntegerv(GL_MAJOR_VERSION, &major);
    gl().GetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        error = "OpenGL 3.3 is not available";
        return false;
    }
    // Swaps wait for the retrace where the driver can; Present measures whether they do.
    SDL_GL_SetSwapInterval(1);

    if (!Link(kTinted, error) || !Link(kAlphaTest, error) || !Link(kTextureOnly, error))
        return false;
    mProgram = kTinted;
    gl().UseProgram(mPrograms[kTinted].id);

    // One dynamic vertex buffer that batches fill in turn, and the static 1000-quad index pattern.
    gl().GenVertexArrays(1, &mVao);
    gl().BindVertexArray(mVao);
    gl().GenBuffers(1, &mVbo);
    gl().BindBuffer(GL_ARRAY_BUFFER, mVbo);
    gl().BufferData(GL_ARRAY_BUFFER, kRingVertices * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
    mRingNext = 0;
    gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<void*>(offsetof(Vertex, x)));
    // 0xAARRGGBB little-endian is B, G, R, A in memory: the BGRA attribute size reads it.
    gl().VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                             reinterpret_cast<void*>(offsetof(Vertex, colour)));
    gl().VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<void*>(offsetof(Vertex, u)));
    for (GLuint i = 0; i < 3; ++i)
        gl().EnableVertexAttribArray(i);
    std::vector<uint16_t> indices;
    indices.reserve(kQuadPatternQuads * 6);
    for (uint32_t k = 0; k < kQuadPatternQuads; ++k)
        for (uint32_t i : { 0u, 1u, 2u, 2u, 3u, 0u })
            indices.push_back(uint16_t(4 * k + i));
    gl().GenBuffers(1, &mIbo);
    gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                    indices.data(), GL_STATIC_DRAW);

    // No mipmaps anywhere, so the minification filters must be the non-mipmap ones.
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 2; ++c) {
            GLuint& s = mSamplers[f][c];
            gl().GenSamplers(1, &s);
            GLint filter = f ? GL_LINEAR : GL_NEAREST;
            GLint wrap = c ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            gl().SamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
            gl().SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
            gl().SamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
            gl().SamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
        }
    gl().ActiveTexture(GL_TEXTURE0);

    gl().Disable(GL_CULL_FACE);
    gl().Disable(GL_DEPTH_TEST);
    gl().Disable(GL_SCISSOR_TEST);
    gl().Enable(GL_BLEND);
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl().PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl().GetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTexture);
    ReadAdapter();

    if (!MakeBackBuffer(w, h)) {
        error = "cannot create the back buffer";
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mShared->mutex);
        mShared->device = this;
    }
    if (gl().GetError() != GL_NO_ERROR) {
        error = "GL error during set-up";
        return false;
    }
    return true;
}

void GlDevice::ReadAdapter()
{
    auto str = [&](GLenum e) {
        const GLubyte* s = gl().GetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    mAdapter.vendor = str(GL_VENDOR);
    mAdapter.renderer = str(GL_RENDERER);
    mAdapter.version = str(GL_VERSION);
    mAdapter.maxTextureWidth = mAdapter.maxTextureHeight = mMaxTexture;

    if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        gl().GetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
        if (gl().GetError() == GL_NO_ERROR && kb > 0) {
            mAdapter.videoMemoryKnown = true;
            mAdapter.videoMemoryBytes = uint64_t(kb) * 1024u;
        }
    }
    // Mesa's drivers on X11 answer GLX_MESA_query_renderer; elsewhere the call is not made.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool mesa = mAdapter.version.find("Mesa") != std::string::npos;
    if (mesa && driver && std::strcmp(driver, "x11") == 0) {
        using Query = int (*)(int attribute, unsigned int* value);
        auto query = reinterpret_cast<Query>(
            SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
        if (query) {
            // Software renderers answer ~0 for the PCI ids: that is "not given".
            unsigned int v[3] = {};
            if (query(0x8183 /* VENDOR_ID */, v) && v[0] != 0xFFFFFFFFu)
                mAdapter.vendorId = v[0];
            v[0] = 0;
            if (query(0x8184 /* DEVICE_ID */, v) && v[0] != 0xFFFFFFFFu)
                mAdapter.deviceId = v[0];
            v[0] = v[1] = v[2] = 0;
            if (query(0x8185 /* VERSION */, v)) {
                mAdapter.driverProduct = uint16_t(v[0]);
                mAdapter.driverVersion = uint16_t(v[1]);
                mAdapter.driverSubVersion = uint16_t(v[2]);
            }
            unsigned int mb = 0;
            if (!mAdapter.videoMemoryKnown && query(0x8187 /* VIDEO_MEMORY */, &mb) && mb) {
                mAdapter.videoMemoryKnown = true;
                mAdapter.videoMemoryBytes = uint64_t(mb) * 1024u * 1024u;
            }
        }
    }
    gl().GetError();
}

bool GlDevice::MakeBackBuffer(int w, int h)
{
    if (w <= 0 || h <= 0 || w > mMaxTexture || h > mMaxTexture)
        return false;
    if (mBackFramebuffer)
        gl().DeleteFramebuffers(1, &mBackFramebuffer);
    if (mBackTexture)
        gl().DeleteTextures(1, &mBackTexture);
    mBackFramebuffer = mBackTexture = 0;
    gl().GenTextures(1, &mBackTexture);
    gl().BindTexture(GL_TEXTURE_2D, mBackTexture);
    // As a render target's: no alpha, in the window's byte order.
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl().GenFramebuffers(1, &mBackFramebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, mBackFramebuffer);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mBackTexture,
                              0);
    if (gl().CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    mBackW = w;
    mBackH = h;
    mTarget = nullptr;
    mProjW = float(w);
    mProjH = float(h);
    mAddress = Address::Wrap;
    gl().ClearColor(0, 0, 0, 1);
    gl().Clear(GL_COLOR_BUFFER_BIT);
    ChooseBackBuffer();
    BindSurface();
    gl().Clear(GL_COLOR_BUFFER_BIT);
    return true;
}

void GlDevice::ChooseBackBuffer()
{
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(mWindow, &dw, &dh);
    mDirect = dw == mBackW && dh == mBackH;
}

const GlTexture* GlDevice::Own(const DeviceTexture* t) const
{
    auto* g = dynamic_cast<const GlTexture*>(t);
    return g && g->mShared == mShared ? g : nullptr;
}

void GlDevice::BindSurface()
{
    const GLuint back = mDirect ? 0 : mBackFramebuffer;
    gl().BindFramebuffer(GL_FRAMEBUFFER, mTarget ? mTarget->mFramebuffer : back);
    int w = mTarget ? mTarget->Width() : mBackW, h = mTarget ? mTarget->Height() : mBackH;
    gl().Viewport(0, 0, w, h);
}

void GlDevice::ApplyUniforms()
{
    const Program& p = mPrograms[mProgram];
    gl().Uniform1f(p.flip, !mTarget && mDirect ? -1.0f : 1.0f);
    float w = (mProjW > 0 && std::isfinite(mProjW)) ? mProjW
                                                    : float(mTarget ? mTarget->Width() : mBackW);
    float h = (mProjH > 0 && std::isfinite(mProjH)) ? mProjH
                                                    : float(mTarget ? mTarget->Height() : mBackH);
    gl().Uniform2f(p.scale, 2.0f / w, 2.0f / h);
}

std::unique_ptr<DeviceTexture> GlDevice::CreateTexture(int width, int height,
                                                       const uint32_t* argb)
{
    if (width <= 0 || height <= 0 || width > mMaxTexture || height > mMaxTexture)
        return nullptr;
    gl().GetError();
    auto t = std::make_unique<GlTexture>(mShared, width, height, false);
    std::vector<uint32_t> zeros;
    if (!argb) {
        zeros.assign(size_t(width) * size_t(height), 0);
        argb = zeros.data();
    }
    gl().GenTextures(1, &t->mTexture);
    gl().BindTexture(GL_TEXTURE_2D, t->mTexture);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Packed 0xAARRGGBB words: BGRA with the reversed 8888 type reads them on any byte order.
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    if (gl().GetError() != GL_NO_ERROR)
        return nullptr;
    const uint32_t* end = argb + size_t(width) * size_t(height);
    t->mOpaque = std::all_of(argb, end, [](uint32_t p) { return p >> 24 == 0xFF; });
    if (!t->mOpaque && width * height >= kMinSplitTexels)
        ClassifyBlocks(argb, width, height, t->mBlocks, t->mBlocksW);
    return t;
}

std::unique_ptr<DeviceTexture> GlDevice::CreateRenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0 || width > mMaxTexture || height > mMaxTexture)
        return nullptr;
    gl().GetError();
    auto t = std::make_unique<GlTexture>(mShared, width, height, true);
    t->mOpaque = true;
    gl().GenTextures(1, &t->mTexture);
    gl().BindTexture(GL_TEXTURE_2D, t->mTexture);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The back buffer's format has no alpha, so sampling a target reads alpha 1. Described as
    // BGRA, a driver may store it in the window's own byte order, which a software driver's
    // fast paths read and write.
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                    nullptr);
    gl().GenFramebuffers(1, &t->mFramebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, t->mFramebuffer);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->mTexture,
                              0);
    bool ok = gl().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        gl().Viewport(0, 0, width, height);
        gl().ClearColor(0, 0, 0, 1);
        gl().Clear(GL_COLOR_BUFFER_BIT);
    }
    BindSurface();
    if (!ok || gl().GetError() != GL_NO_ERROR)
        return nullptr;
    return t;
}

bool GlDevice::BindTarget(const DeviceTexture* target)
{
    if (!target) {
        mTarget = nullptr;
        BindSurface();
        return true;
    }
    const GlTexture* t = Own(target);
    if (!t || !t->IsRenderTarget() || !t->mFramebuffer)
        return false;
    mTarget = t;
    BindSurface();
    return true;
}

void GlDevice::SetProjection(float width, float height)
{
    mProjW = width;
    mProjH = height;
}

void GlDevice::Clear(uint32_t argb)
{
    gl().ClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                    float(argb & 0xFF) / 255.0f, 1.0f);
    gl().Clear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::Draw(const DrawBatch& batch)
{
    if (!batch.vertices || batch.vertexCount == 0)
        return;
    const GlTexture* tex = nullptr;
    if (batch.texture) {
        tex = Own(batch.texture);
        if (!tex)
            return;
    }
    if (batch.address != Address::Keep)
        mAddress = batch.address;
    uint32_t count = std::min(batch.vertexCount, kMaxBatchVertices);
    count -= count % (batch.primitive == Primitive::Lines ? 2u : 4u);
    if (count == 0)
        return;

    bool white = true, solid = true;
    for (const Vertex* v = batch.vertices; v != batch.vertices + count; ++v) {
        white = white && v->colour == 0xFFFFFFFFu;
        solid = solid && v->colour >> 24 == 0xFF;
    }
    const ProgramKind program = batch.blend == Blend::InvSrcColour ? kAlphaTest : tex && white ? kTextureOnly : kTinted;
    if (program != mProgram) {
        mProgram = program;
        gl().UseProgram(mPrograms[program].id);
    }
    ApplyUniforms();
    gl().Uniform1i(mPrograms[program].textured, tex ? 1 : 0);
    gl().BindTexture(GL_TEXTURE_2D, tex ? tex->mTexture : 0);
    // Linear sampling of texel-aligned quads reads four texels for the weight of one: point
    // sampling gives the same picture for a quarter of a software driver's reads.
    // (sx, sy) take the projection's units to the surface's pixels.
    const int surfaceW = mTarget ? mTarget->Width() : mBackW, surfaceH = mTarget ? mTarget->Height() : mBackH;
    const double sx = surfaceW / ((mProjW > 0 && std::isfinite(mProjW)) ? double(mProjW) : surfaceW);
    const double sy = surfaceH / ((mProjH > 0 && std::isfinite(mProjH)) ? double(mProjH) : surfaceH);
    const bool aligned = tex && batch.primitive == Primitive::Quads
        && TexelAligned(batch.vertices, count, sx, sy, tex->Width(), tex->Height());
    const bool linear = batch.filter == Filter::Linear && !aligned;
    // Those samples fall on texel centres: inside the texture they read the same texels wrapped
    // or clamped, and a software driver copies clamped rows without wrapping each coordinate.
    // A render target scaled into the back buffer is a picture being shown, not a pattern: its
    // edge texels have nothing beyond them, and wrapping would blend the opposite edge in.
    const bool shown = tex && tex->IsRenderTarget() && !mTarget;
    const bool clamp = mAddress == Address::Clamp
        || ((aligned || shown) && std::all_of(batch.vertices, batch.vertices + count, [](const Vertex& v) {
               return v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1;
           }));
    gl().BindSampler(0, mSamplers[linear ? 1 : 0][clamp ? 1 : 0]);
    GLenum dst = batch.blend == Blend::InvSrcColour ? GL_ONE_MINUS_SRC_COLOR
        : batch.blend == Blend::Additive           ? GL_ONE
                                                   : GL_ONE_MINUS_SRC_ALPHA;
    gl().BlendFunc(GL_SRC_ALPHA, dst);
    // Alpha 255 over the alpha blend gives the source colour exactly: with blending off the
    // pixels stay the same and a software driver need not read the target.
    const bool opaque = batch.blend == Blend::Alpha && (!tex || tex->mOpaque) && solid;
    if (aligned && count <= 4 * kMaxSplitQuads && batch.blend == Blend::Alpha && !tex->mBlocks.empty()
        && DrawSplit(batch.vertices, count, *tex, sx, sy))
        return;
    SetBlending(!opaque);
    Submit(batch.vertices, count, batch.primitive);
}

void GlDevice::SetBlending(bool on)
{
    if (on == mBlending)
        return;
    mBlending = on;
    if (on)
        gl().Enable(GL_BLEND);
    else
        gl().Disable(GL_BLEND);
}

void GlDevice::Submit(const Vertex* vertices, uint32_t count, Primitive primitive)
{
    // Each batch goes where no earlier draw read, so none need wait for one before it; a full buffer
    // is orphaned and filled again from the start. (Orphaning for every batch cost a software
    // driver a fresh allocation each time, more than drawing most batches.)
    gl().BindBuffer(GL_ARRAY_BUFFER, mVbo);
    if (mRingNext + count > kRingVertices) {
        gl().BufferData(GL_ARRAY_BUFFER, kRingVertices * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
        mRingNext = 0;
    }
    gl().BufferSubData(GL_ARRAY_BUFFER, GLintptr(mRingNext * sizeof(Vertex)), GLsizeiptr(count * sizeof(Vertex)), vertices);
    if (primitive == Primitive::Lines)
        gl().DrawArrays(GL_LINES, GLint(mRingNext), GLsizei(count));
    else
        gl().DrawElementsBaseVertex(GL_TRIANGLES, GLsizei(count / 4 * 6), GL_UNSIGNED_SHORT, nullptr, GLint(mRingNext));
    mRingNext += count;
}

// Texel-aligned quads, each of one colour, drawn as the pieces of their texture's blocks that
// are not clear. The pieces meet on whole pixels and whole texels, so every pixel is drawn from
// the texel it had. Where no two quads overlap, runs of opaque blocks of an opaque colour are
// drawn with blending off and the rest blended after them (when there are enough of them to
// pay for the switch); where some overlap, every piece is blended, in the quads' order. The
// program, texture, sampler and blend function are set. False when the batch is not one this
// can split, or its pieces would not fit one batch (it is then drawn whole).
bool GlDevice::DrawSplit(const Vertex* quads, uint32_t count, const GlTexture& tex, double sx, double sy)
{
    const int tw = tex.Width(), th = tex.Height();
    const uint32_t n = count / 4;
    if (n == 0 || n > kMaxSplitQuads)
        return false;
    std::vector<SplitQuad>& q = mSplitQuads;
    q.resize(n);
    uint32_t drawn = 0;
    for (uint32_t k = 0; k < n; ++k) {
        const Vertex* c = quads + 4 * k;
        if (CoversNothing(c))
            continue;
        for (int i = 1; i < 4; ++i)
            if (c[i].colour != c[0].colour)
                return false;
        // Corners in pixels and texels; along x only u changes, along y only v.
        double px[4], py[4], tu[4], tv[4];
        for (int i = 0; i < 4; ++i) {
            px[i] = std::nearbyint(c[i].x * sx);
            py[i] = std::nearbyint(c[i].y * sy);
            tu[i] = std::nearbyint(double(c[i].u) * tw);
            tv[i] = std::nearbyint(double(c[i].v) * th);
        }
        int left = 0, right = 0, top = 0, bottom = 0;
        for (int i = 1; i < 4; ++i) {
            if (px[i] < px[left]) left = i;
            if (px[i] > px[right]) right = i;
            if (py[i] < py[top]) top = i;
            if (py[i] > py[bottom]) bottom = i;
        }
        SplitQuad& d = q[drawn];
        d.x0 = px[left];
        d.x1 = px[right];
        d.y0 = py[top];
        d.y1 = py[bottom];
        if (d.x1 <= d.x0 || d.y1 <= d.y0)
            return false;
        d.source = k;
        d.uAtX0 = tu[left];
        d.vAtY0 = tv[top];
        d.dirX = tu[right] > d.uAtX0 ? 1 : -1;
        d.dirY = tv[bottom] > d.vAtY0 ? 1 : -1;
        const double uLo = std::min(d.uAtX0, tu[right]), uHi = std::max(d.uAtX0, tu[right]);
        const double vLo = std::min(d.vAtY0, tv[bottom]), vHi = std::max(d.vAtY0, tv[bottom]);
        if (uLo < 0 || vLo < 0 || uHi > tw || vHi > th)
            return false;   // wraps: the blocks do not say what it shows
        // Pieces are rectangles: so must the quad be, each corner one of its box's four.
        int corners = 0;
        for (int i = 0; i < 4; ++i) {
            d.right[i] = px[i] == d.x1;
            d.bottom[i] = py[i] == d.y1;
            if ((!d.right[i] && px[i] != d.x0) || (!d.bottom[i] && py[i] != d.y0))
                return false;
            corners |= 1 << (2 * d.right[i] + d.bottom[i]);
        }
        if (corners != 0xF)
            return false;
        ++drawn;
    }
    bool apart = true;
    for (uint32_t a = 0; a < drawn && apart; ++a)
        for (uint32_t b = a + 1; b < drawn && apart; ++b)
            apart = q[a].x1 <= q[b].x0 || q[b].x1 <= q[a].x0 || q[a].y1 <= q[b].y0 || q[b].y1 <= q[a].y0;

    mOpaquePieces.clear();
    mBlendPieces.clear();
    double opaquePixels = 0;
    for (uint32_t k = 0; k < drawn; ++k) {
        const SplitQuad& d = q[k];
        const Vertex& first = quads[4 * d.source];
        // Texel edge t lies on pixel edge x0 + dirX * (t - uAtX0).
        auto pixelX = [&](double t) { return d.x0 + d.dirX * (t - d.uAtX0); };
        auto pixelY = [&](double t) { return d.y0 + d.dirY * (t - d.vAtY0); };
        // False when the pieces would not fit one batch.
        auto piece = [&](std::vector<Vertex>& out, double ta, double tb, double ra, double rb) {
            if (out.size() + 4 > kMaxBatchVertices)
                return false;
            const double xa = std::min(pixelX(ta), pixelX(tb)), xb = std::max(pixelX(ta), pixelX(tb));
            const double ya = std::min(pixelY(ra), pixelY(rb)), yb = std::max(pixelY(ra), pixelY(rb));
            // Each corner where the quad's own corner of that side was, so the winding stays.
            for (int i = 0; i < 4; ++i) {
                const double x = d.right[i] ? xb : xa, y = d.bottom[i] ? yb : ya;
                Vertex v = first;
                v.x = float(x / sx);
                v.y = float(y / sy);
                v.u = float((d.uAtX0 + d.dirX * (x - d.x0)) / tw);
                v.v = float((d.vAtY0 + d.dirY * (y - d.y0)) / th);
                out.push_back(v);
            }
            return true;
        };
        const double uLo = std::min(d.uAtX0, d.uAtX0 + d.dirX * (d.x1 - d.x0)), uHi = uLo + (d.x1 - d.x0);
        const double vLo = std::min(d.vAtY0, d.vAtY0 + d.dirY * (d.y1 - d.y0)), vHi = vLo + (d.y1 - d.y0);
        const bool opaqueColour = first.colour >> 24 == 0xFF;
        const int firstRow = int(vLo) / kBlock, lastRow = (int(vHi) - 1) / kBlock;
        const int firstCol = int(uLo) / kBlock, lastCol = (int(uHi) - 1) / kBlock;
        // A run that the next row has again, the same columns drawn the same way, grows down
        // into it: fewer and larger pieces cost a software driver less than many thin strips.
        std::vector<OpenPiece>& open = mOpenPieces;
        open.clear();
        auto emit = [&](const OpenPiece& o) {
            if (!piece(o.unblended ? mOpaquePieces : mBlendPieces, o.ta, o.tb, o.ra, o.rb))
                return false;
            if (o.unblended)
                opaquePixels += (o.tb - o.ta) * (o.rb - o.ra);
            return true;
        };
        for (int r = firstRow; r <= lastRow; ++r) {
            const double ra = std::max(vLo, double(r * kBlock)), rb = std::min(vHi, double((r + 1) * kBlock));
            const uint8_t* line = tex.mBlocks.data() + size_t(r) * size_t(tex.mBlocksW);
            for (OpenPiece& o : open)
                o.grown = false;
            const size_t wasOpen = open.size();
            // Each block goes nowhere (clear), unblended or blended; a run is of one of those.
            auto where = [&](uint8_t kind) {
                return kind == kClearBlock ? 0 : apart && opaqueColour && kind == kOpaqueBlock ? 1 : 2;
            };
            for (int c = firstCol; c <= lastCol;) {
                const int to = where(line[c]);
                int end = c + 1;
                while (end <= lastCol && where(line[end]) == to)
                    ++end;
                if (to != 0) {
                    const double ta = std::max(uLo, double(c * kBlock)), tb = std::min(uHi, double(end * kBlock));
                    const bool unblended = to == 1;
                    const auto last = open.begin() + std::ptrdiff_t(wasOpen);
                    auto same = std::find_if(open.begin(), last, [&](const OpenPiece& o) {
                        return o.ta == ta && o.tb == tb && o.unblended == unblended && o.rb == ra;
                    });
                    if (same != last) {
                        same->rb = rb;
                        same->grown = true;
                    } else {
                        open.push_back({ ta, tb, ra, rb, unblended, true });
                    }
                }
                c = end;
            }
            // Runs this row did not carry on are done.
            size_t kept = 0;
            for (size_t i = 0; i < open.size(); ++i) {
                if (open[i].grown)
                    open[kept++] = open[i];
                else if (!emit(open[i]))
                    return false;
            }
            open.resize(kept);
        }
        for (const OpenPiece& o : open)
            if (!emit(o))
                return false;
    }
    if (!mBlendPieces.empty() && opaquePixels < kMinUnblendedPixels) {
        // The quads are apart, so the pieces may go in any order.
        mBlendPieces.insert(mBlendPieces.end(), mOpaquePieces.begin(), mOpaquePieces.end());
        mOpaquePieces.clear();
    }
    if (mOpaquePieces.size() > kMaxBatchVertices || mBlendPieces.size() > kMaxBatchVertices)
        return false;
    if (!mOpaquePieces.empty()) {
        SetBlending(false);
        Submit(mOpaquePieces.data(), uint32_t(mOpaquePieces.size()), Primitive::Quads);
    }
    if (!mBlendPieces.empty()) {
        SetBlending(true);
        Submit(mBlendPieces.data(), uint32_t(mBlendPieces.size()), Primitive::Quads);
    }
    return true;
}

PresentResult GlDevice::Present()
{
    if (!mDirect) {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(mWindow, &dw, &dh);
        // The texture is stored top row first; the window wants bottom row first.
        gl().BindFramebuffer(GL_READ_FRAMEBUFFER, mBackFramebuffer);
        gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl().Viewport(0, 0, dw, dh);
        gl().BlitFramebuffer(0, 0, mBackW, mBackH, 0, dh, dw, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    SDL_GL_SwapWindow(mWindow);
    // The window may have been resized meanwhile: the next frame draws where it fits.
    ChooseBackBuffer();
    BindSurface();
    if (mOptions.pacing) {
        // A swap that waited for the retrace arrives on schedule and sleeps nothing; where
        // swaps do not wait (no vsync, Xvfb) this holds the loop to 60 Hz.
        const double period = 1.0 / 60.0;
        double now = SteadySeconds();
        if (mNextFrame > now) {
            std::this_thread::sleep_for(std::chrono::duration<double>(mNextFrame - now));
            now = mNextFrame;
        }
        // On time: the schedule moves on by one period; late by a period or more: it restarts.
        mNextFrame = now - mNextFrame < period ? mNextFrame + period : now + period;
    }
    return PresentResult::Ok;
}

bool GlDevice::Reset(int backBufferWidth, int backBufferHeight)
{
    if (backBufferWidth <= 0 || backBufferHeight <= 0 || backBufferWidth > mMaxTexture
        || backBufferHeight > mMaxTexture)
        return false;
    mCursorW = mCursorH = mCursorHotX = mCursorHotY = 0;
    mCursorPixels.clear();
    return MakeBackBuffer(backBufferWidth, backBufferHeight);
}

std::vector<uint32_t> GlDevice::ReadBackBuffer()
{
    std::vector<uint32_t> px(size_t(mBackW) * size_t(mBackH));
    gl().BindFramebuffer(GL_READ_FRAMEBUFFER, mDirect ? 0 : mBackFramebuffer);
    gl().ReadPixels(0, 0, mBackW, mBackH, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    BindSurface();
    if (mDirect) {
        // The window's rows count from the bottom.
        for (int top = 0, bottom = mBackH - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(px.begin() + std::ptrdiff_t(top) * mBackW, px.begin() + std::ptrdiff_t(top + 1) * mBackW,
                             px.begin() + std::ptrdiff_t(bottom) * mBackW);
    }
    for (uint32_t& p : px)
        p |= 0xFF000000u;
    return px;
}

void GlDevice::SetCursorImage(const DeviceTexture* image, int hotX, int hotY)
{
    const GlTexture* t = image ? Own(image) : nullptr;
    mCursorPixels.clear();
    mCursorW = mCursorH = mCursorHotX = mCursorHotY = 0;
    if (!t)
        return;
    mCursorPixels.resize(size_t(t->Width()) * size_t(t->Height()));
    gl().BindTexture(GL_TEXTURE_2D, t->mTexture);
    gl().GetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     mCursorPixels.data());
    mCursorW = t->Width();
    mCursorH = t->Height();
    mCursorHotX = hotX;
    mCursorHotY = hotY;
}

} // namespace

void LimitSoftwareGlThreads()
{
    const unsigned processors = std::thread::hardware_concurrency();
    const unsigned threads = processors == 0 ? kSoftwareGlThreads : std::min(processors, kSoftwareGlThreads);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

void RequestGlPixelFormat()
{
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<GraphicsDevice> CreateGlDevice(SDL_Window* window, int backBufferWidth,
                                               int backBufferHeight, std::string& error,
                                               GlDeviceOptions options)
{
    if (!window) {
        error = "no window";
        return nullptr;
    }
    auto device = std::make_unique<GlDevice>(window, false, options);
    if (!device->Init(backBufferWidth, backBufferHeight, error))
        return nullptr;
    return device;
}

std::unique_ptr<GraphicsDevice> CreateGlDeviceWithOwnWindow(int backBufferWidth,
                                                            int backBufferHeight,
                                                            std::string& error,
                                                            GlDeviceOptions options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    RequestGlPixelFormat();
    SDL_Window* window = SDL_CreateWindow("Brindlewick", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, backBufferWidth,
                                          backBufferHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The device owns the window from here, so a failed set-up cleans up through it.
    auto device = std::make_unique<GlDevice>(window, true, options);
    if (!device->Init(backBufferWidth, backBufferHeight, error))
        return nullptr;
    return device;
}

} // namespace platform
