/*
 * Builds animated sprites from Lua tables, whether the caller has a file name, a script that has
 * already run or the table itself. The constructors all call InitVertices and then LoadData, which
 * reads the base sprite's fields, the scroll, the frames and finally one draw track.
 * AnimatedSpriteReader keeps its last script, so several sprites from one file can share a single
 * run.
 */
#include "Render/AnimatedSprite.h"

#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

namespace Ravelin {

AnimatedSprite* SpriteManager::CreateAnimatedSpriteFromFile(const std::string& file, const std::string& table)
{
    return Adopt(new AnimatedSprite(file, table));
}

AnimatedSpriteReader::AnimatedSpriteReader() = default;

AnimatedSpriteReader::~AnimatedSpriteReader() = default;

AnimatedSprite* AnimatedSpriteReader::Create(const std::string& file, const std::string& table)
{
    // The kept script is reused only for the same file and only after a clean run; a file that did
    // not run cleanly is run again for each sprite made from it.
    if (mScript == nullptr || !mScript->RanCleanly() || mFile != file) {
        // Drops the old script before the new one is built, so the reader never holds two at once.
        mScript.reset();
        mScript = std::make_unique<LuaScript>();
        mScript->DoFile(file, true);
        mFile = file;
    }
    return SpriteManager::getSingleton().Adopt(new AnimatedSprite(*mScript, table));
}

AnimatedSprite* SpriteManager::CreateAnimatedSpriteFromLua(LuaObject& table)
{
    return Adopt(new AnimatedSprite(table));
}

AnimatedSprite::AnimatedSprite(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.DoFile(file, true);
    Load(script, table);
}

AnimatedSprite::AnimatedSprite(const LuaScript& script, const std::string& table)
{
    Load(script, table);
}

void AnimatedSprite::Load(const LuaScript& script, const std::string& table)
{
    // Done before the table is looked up, so a sprite whose table is missing has still had its
    // vertices set up and otherwise keeps its defaults.
    InitVertices();
    LuaObject object = script.GetGlobal(table);
    if (object.IsTable())
        LoadData(object);
}

AnimatedSprite::AnimatedSprite(LuaObject& table)
{
    InitVertices();
    LoadData(table);
}

namespace {

// All or nothing: `out` is written only once all N numbers have been read, so a failed key leaves
// it unchanged. Lua entries count from 1, hence i + 1.
template <std::size_t N>
bool ReadKey(const LuaObject& entry, std::array<float, N>& out)
{
    std::array<float, N> values {};
    for (std::size_t i = 0; i < N; ++i) {
        if (!ReadEntry(entry, static_cast<int>(i + 1), values[i]))
            return false;
    }
    out = values;
    return true;
}

// The result only says whether the table exists, not whether it held a usable key, so LoadData
// tests the key vectors instead. `type` is null for a track that has no "Type" to read.
template <std::size_t N>
bool LoadTrack(const LuaObject& table, const char* key, std::vector<std::array<float, N>>& keys,
    std::array<float, N>& current, std::uint8_t* type)
{
    LuaObject track = table.GetField(key);
    if (!track.IsTable())
        return false;
    keys.clear();
    if (type) {
        LuaObject t = track.GetField("Type");
        if (t.IsNumber())
            *type = NumberToInteger<std::uint8_t>(t.GetDouble(), *type);
    }
    ForEachTable(track, [&keys](LuaObject& entry) {
        std::array<float, N> k;
        if (ReadKey(entry, k))
            keys.push_back(k);
    });
    // Starting on the first key gives DrawTrack something to draw before the first Update.
    if (!keys.empty())
        current = keys.front();
    return true;
}

} // namespace

void AnimatedSprite::LoadData(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    mTrackTime = 0;
    mTrackRate = 1;
    // Has to come before the frames, because the grid below is cut from mSrcRect as it stands by
    // then.
    NullSprite::LoadData(table);
    {
        LuaObject move = table.GetField("MoveUV");
        move.GetFloats2(mMoveU, mMoveV);
    }
    {
        LuaObject anim = table.GetField("Animation");
        if (anim.IsTable()) {
            mFramesCols = 1;
            mFramesRows = 1;
            {
                LuaObject loop = anim.GetField("Loop");
                // A number above 0 turns looping on, 0 or less turns it off, and anything that is
                // not a number leaves mLoop as it was.
                if (loop.IsNumber())
                    mLoop = loop.GetNumber() > 0 ? 1 : 0;
            }
            ReadReal(anim, "Speed", mSpeed);
            ReadInteger(anim, "FramesCols", mFramesCols);
            ReadInteger(anim, "FramesRows", mFramesRows);
            // The default count is one frame per cell, so 4 columns by 3 rows give 12 unless
            // "NumFrames" says otherwise. The product is taken in double because it may not fit 16
            // bits: 300 by 300 is 90000, above 65535.
            std::uint16_t count = NumberToInteger<std::uint16_t>(double(mFramesCols) * double(mFramesRows), 0);
            ReadInteger(anim, "NumFrames", count);
            // The grid is cut before anything else is known, so its size is checked here.
            if (count > DataLimits::kMaxFrameGridCells
                || std::size_t(mFramesCols) * mFramesRows > DataLimits::kMaxFrameGridCells) {
                // Only the count is lowered; columns and rows are passed on as read.
                count = std::min<std::uint16_t>(count, DataLimits::kMaxFrameGridCells);
                DataLimits::LogClamped(LuaFileName(table.GetState()), "NumFrames", DataLimits::kMaxFrameGridCells);
            }
            SetFramesGrid(mFramesCols, mFramesRows, count, mSrcRect);
            LuaObject list = anim.GetField("FramesList");
            if (list.IsTable()) {
                // An explicit list replaces the grid's frames altogether. An entry without four
                // numbers is skipped and the later ones move up: if the second of three is bad,
                // the third becomes frame 1.
                mFrames.clear();
                ForEachTable(list, [this](LuaObject& entry) {
                    Rect r;
                    if (entry.GetFloats4(r.left, r.top, r.right, r.bottom))
                        mFrames.push_back(r);
                }, "FramesList");
            }
        }
    }
    LoadTrack(table, "DrawEx", mDrawExKeys, mDrawEx, &mTrackType);
    // The next kind of track is read only if the one before it ended up with no keys, so a
    // "DrawEx" table without a complete key still lets "DrawScale" be tried.
    if (mDrawExKeys.empty()) {
        LoadTrack(table, "DrawScale", mDrawScaleKeys, mDrawScale, nullptr);
        if (mDrawScaleKeys.empty())
            LoadTrack(table, "DrawClip", mDrawClipKeys, mDrawClip, &mTrackType);
    }
}

} // namespace Ravelin
