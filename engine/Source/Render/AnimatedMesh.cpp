/*
 * Reads key frames for a mesh from a Lua table and moves the grid's vertices between them as time
 * passes. Construction loads the grid first and the frames second, because each frame is measured
 * against the grid's vertex count. From then on Update advances mTime, picks two neighbouring
 * frames and writes the blended positions into the grid.
 */
#include "Render/AnimatedMesh.h"

#include "Log/LogManager.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

namespace Ravelin {

AnimatedMesh* SpriteManager::CreateAnimatedMesh(const std::string& file, const std::string& table)
{
    return Adopt(new AnimatedMesh(file, table));
}

AnimatedMesh::AnimatedMesh(const std::string& file, const std::string& table)
{
    // The grid and the frames come from the same table. A clean run serves both; after one
    // that logged anything the file is run again, in a new script, for the frames.
    {
        LuaScript script;
        script.DoFile(file, true);
        LuaObject object = script.GetGlobal(table);
        if (object.IsTable())
            Mesh::LoadData(object);
        if (script.RanCleanly()) {
            if (object.IsTable())
                LoadData(object);
            return;
        }
    }
    LuaScript script;
    script.DoFile(file, true);
    LuaObject object = script.GetGlobal(table);
    if (object.IsTable())
        LoadData(object);
}

AnimatedMesh::~AnimatedMesh() = default;

void AnimatedMesh::LoadData(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    LuaObject anim = table.GetField("Animation");
    if (!anim.IsTable())
        return;
    LuaObject list = anim.GetField("FramesList");
    if (!list.IsTable())
        return;
    mFrames.clear();
    const std::size_t expected = GetVertexCount();
    float previousTime = 0; // a first frame without a time starts at 0
    unsigned index = 0;
    ForEachTable(list, [&](LuaObject& entry) {
        Frame frame;
        float time = 0;
        frame.time = ReadEntry(entry, 1, time) ? time : previousTime;
        previousTime = frame.time;
        for (std::size_t k = 0; k < expected; ++k) {
            // Entry 1 holds the time, so the pair for vertex k starts at 2 + 2k: vertex 0 reads
            // entries 2 and 3, vertex 1 reads 4 and 5.
            const int xi = int(2 + 2 * k);
            float x = 0, y = 0;
            if (ReadEntry(entry, xi, x) && ReadEntry(entry, xi + 1, y))
                frame.positions.emplace_back(x, y);
        }
        // A short frame is logged but still stored, so the frames after it keep their index.
        // Update leaves the grid as it is whenever either frame it picked has the wrong count.
        if (frame.positions.size() != expected) {
            if (LogManager* log = LogManager::getSingletonPtr())
                log->Log("AnimatedMesh frame %u: expected %u pairs, read %u", index, unsigned(expected),
                    unsigned(frame.positions.size()));
        }
        mFrames.push_back(std::move(frame));
        ++index;
    }, "FramesList");
}

bool AnimatedMesh::Update(float dt)
{
    if (mFrames.empty())
        return true;
    mTime += dt;
    // A single frame, or a last frame at or before 0, cannot loop without spinning forever.
    const bool loop = mLoop != 0 && mFrames.size() > 1 && mFrames.back().time > 0;
    std::size_t b = 0, e = 0;
    // The second pass runs only when a looping mesh has reached its last frame: time goes back to
    // 0, the overshoot is dropped and the frames are searched again. Since looping needs a last
    // time above 0, that search cannot end on the last frame.
    for (int pass = 0; pass < 2; ++pass) {
        b = 0;
        for (std::size_t i = 0; i < mFrames.size(); ++i) {
            // There is no early exit, so among frames with equal times the last one wins.
            if (mFrames[i].time <= mTime)
                b = i;
        }
        e = b + 1 < mFrames.size() ? b + 1 : b;
        if (e != b || !loop)
            break;
        mTime = 0;
    }
    const std::size_t n = GetVertexCount();
    Vertex* grid = GetGrid();
    const Frame& fb = mFrames[b];
    const Frame& fe = mFrames[e];
    if (!grid || fb.positions.size() != n || fe.positions.size() != n)
        return true;
    {
        // Between frames at 0.5 and 1.0 with mTime at 0.75, f is 0.25 / 0.5 = 0.5. On the last
        // frame b and e are the same, so span is 0 and is made 1 to avoid a division by zero; the
        // positions then differ by 0 and f has no effect.
        float span = fe.time - fb.time;
        if (span == 0)
            span = 1;
        const float f = (mTime - fb.time) / span;
        for (std::size_t k = 0; k < n; ++k) {
            grid[k].x = fb.positions[k].x + (fe.positions[k].x - fb.positions[k].x) * f;
            grid[k].y = fb.positions[k].y + (fe.positions[k].y - fb.positions[k].y) * f;
        }
    }
    return e != b;
}

} // namespace Ravelin
