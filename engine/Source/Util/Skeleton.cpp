/*
 * Builds jointed figures from Lua files and loads the keyframes that pose them. SkeletonData::Read
 * flattens nested tables into a list with parent indices, and the Skeleton constructor turns that
 * list into linked bones with sprites, places them from the root down and sorts them for drawing.
 * mBoneList owns the bones, while mDrawList and mChildren only point at them. Animation::Load
 * follows the order of mBoneList when it appends frames, so a keyframe's frames are matched to
 * bones by position, not by name.
 */
#include "Util/Skeleton.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/AnimatedSpriteTrack.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "util/StableSort.h"

#include <algorithm>
#include <cmath>

namespace Ravelin {

// ---- Bone ----

Bone::~Bone()
{
    if (mSprite) {
        // Without a sprite manager the pointer is only dropped.
        if (SpriteManager* sprites = SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mSprite);
        mSprite = nullptr;
    }
}

// Places a bone at its parent's position plus its own offset, scaled, mirrored and then rotated.
// Only the position is inherited: angle, scale and mirroring are the bone's own. With the parent
// at (100,50), offset (10,0), scale 2 and a quarter turn, ex is 20 and the bone lands on (100,70).
// A bone without a parent keeps the position it was given. Children come last because they read
// the mX and mY set here.
void Bone::Update(bool recursive)
{
    if (mParent) {
        Real ex = mScaleX * mOffsetX;
        Real ey = mScaleY * mOffsetY;
        if (mMirrorH)
            ex = -ex;
        if (mMirrorV)
            ey = -ey;
        const Real c = std::cos(mAngle);
        const Real s = std::sin(mAngle);
        mX = mParent->mX + (c * ex - s * ey);
        mY = mParent->mY + (s * ex + c * ey);
    }
    if (recursive) {
        for (auto& child : mChildren)
            child.second->Update(true);
    }
}

void Bone::Draw()
{
    if (!mSprite)
        return;
    mSprite->mMirrorH = mMirrorH;
    mSprite->SetSrcRect(mSprite->mSrcRect);
    mSprite->mMirrorV = mMirrorV;
    mSprite->SetSrcRect(mSprite->mSrcRect);
    // The pivot is scaled and flipped like the offset in Update, so a mirrored picture still turns
    // about the same point of itself.
    Real cx = mPivotX * mScaleX;
    Real cy = mPivotY * mScaleY;
    if (mMirrorH)
        cx = -cx;
    if (mMirrorV)
        cy = -cy;
    if (!mSprite->mFrames.empty())
        mSprite->DrawFrameEx(ClampToU16(mFrame), mX, mY, mScaleX, mScaleY, mAngle, cx, cy);
    else
        mSprite->DrawEx(mX, mY, mScaleX, mScaleY, mAngle, cx, cy);
}

// ---- Skeleton ----

namespace {

// The bones under one table, each after its parent, as LoadBone walks them.
void ReadBones(const LuaObject& table, int parent, std::vector<SkeletonData::BoneData>& bones)
{
    // Walks depth first and records parents as indices. Under a root at 0, bone A holding A1 and
    // followed by B becomes A at 1 with parent 0, A1 at 2 with parent 1, and B at 3 with parent 0.
    ForEachTable(table, [parent, &bones](LuaObject& entry) {
        SkeletonData::BoneData bone;
        // An unnamed table ("Pos", "Sprite", ...) is not a bone, and nothing inside it is either.
        if (!ReadString(entry, "Name", bone.name))
            return;
        {
            LuaObject sprite = entry.GetField("Sprite");
            if (sprite.IsTable()) {
                // The type is tested first so that a number is not taken for a name. Kind 2 has
                // both strings, kind 1 only the first; a second string without a first counts as
                // no sprite.
                const bool firstString = EntryType(sprite, 1) == LUA_TSTRING && ReadEntry(sprite, 1, bone.sprite);
                const bool secondString
                    = EntryType(sprite, 2) == LUA_TSTRING && ReadEntry(sprite, 2, bone.spriteTable);
                bone.spriteKind = firstString ? (secondString ? 2 : 1) : 0;
            }
        }
        {
            LuaObject pos = entry.GetField("Pos");
            pos.GetFloats2(bone.offsetX, bone.offsetY);
        }
        {
            LuaObject rot = entry.GetField("Rot");
            rot.GetFloats2(bone.pivotX, bone.pivotY);
        }
        ReadReal(entry, "Z", bone.z);
        bone.parent = parent;
        bones.push_back(std::move(bone));
        // The bone is pushed before its children so that its index is known. The recursion may
        // reallocate the vector, so an index is passed on and not a reference.
        ReadBones(entry, int(bones.size()) - 1, bones);
    });
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Read(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.DoFile(file, true);
    LuaObject root = script.GetGlobal(table);
    if (!root.IsTable()) {
        RV_ERROR(file + " not found: " + table + " (Skeleton::Skeleton)");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    BoneData rootBone;
    if (!ReadString(root, "Name", rootBone.name)) {
        RV_ERROR("error create: " + table + " (Skeleton::Skeleton)");
        return nullptr;
    }
    data->bones.push_back(std::move(rootBone));
    ReadBones(root, 0, data->bones);
    // The file's own numbers (a figure's offsets), as a global read of each would give them.
    lua_State* state = script.GetState();
    if (state != nullptr && LuaCheckStack(state, 2, "SkeletonData::Read")) {
        const int top = lua_gettop(state);
        // A nil key starts the walk. Each round then holds a key and a value on the stack, the two
        // slots asked for above.
        lua_pushnil(state);
        while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
            // The key's type is checked before lua_tostring, which would convert a numeric key in
            // place and confuse lua_next. lua_isnumber also accepts strings that read as numbers,
            // so a global "12" is stored as 12.
            if (lua_type(state, -2) == LUA_TSTRING && lua_isnumber(state, -1))
                data->numbers.emplace(lua_tostring(state, -2), static_cast<Real>(lua_tonumber(state, -1)));
            // Drops the value and leaves the key, from which lua_next continues.
            lua_pop(state, 1);
        }
        lua_settop(state, top);
    }
    return data;
}

Skeleton::Skeleton(const std::string& file, const std::string& table)
    : Skeleton(file, table, SkeletonData::Read(file, table))
{
}

Skeleton::Skeleton(const std::string& file, const std::string& table, std::shared_ptr<const SkeletonData> data)
    : mFileName(file), mTableName(table), mData(std::move(data))
{
    // Without data the skeleton stays empty: no root and no bones in either list.
    if (!mData || mData->bones.empty())
        return;
    mRoot = new Bone(mData->bones[0].name);
    mDrawList.push_back(mRoot);
    mBoneList.push_back(mRoot);
    // Entry 0 has just been made as the root, so the rest starts at 1, and bones whose parent is 0
    // hang on mRoot.
    AddBones(mData->bones, 1, mRoot);
    mRoot->Update(true);
    SortDrawList();
}

Skeleton::~Skeleton()
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("Skeleton::~Skeleton()");
    // Deleting goes through this list and not the tree, because a bone refused by its parent's
    // mChildren is found only in the lists.
    for (Bone* bone : mBoneList)
        delete bone;
    mBoneList.clear();
    mDrawList.clear();
    mRoot = nullptr;
}

// Adds the bones of a table under an existing bone, which must not be null if the table holds any.
// They get no position and no place in the draw order until Update and SortDrawList run.
void Skeleton::LoadBone(const LuaObject& table, Bone* parent)
{
    std::vector<SkeletonData::BoneData> bones;
    ReadBones(table, -1, bones);
    AddBones(bones, 0, parent);
}

void Skeleton::AddBones(const std::vector<SkeletonData::BoneData>& bones, std::size_t first, Bone* outer)
{
    // Made in list order, so the sprites are created in the order the file names them.
    std::vector<Bone*> made(bones.size(), nullptr);
    // A figure's bones mostly take their sprites from one file.
    AnimatedSpriteReader spriteFiles;
    for (std::size_t n = first; n < bones.size(); ++n) {
        const SkeletonData::BoneData& data = bones[n];
        Bone* bone = new Bone(data.name);
        if (data.spriteKind == 2)
            bone->mSprite = spriteFiles.Create(data.sprite, data.spriteTable);
        else if (data.spriteKind == 1)
            bone->mSprite = SpriteManager::getSingleton().CreateAnimatedSprite(data.sprite);
        bone->mOffsetX = data.offsetX;
        bone->mOffsetY = data.offsetY;
        bone->mPivotX = data.pivotX;
        bone->mPivotY = data.pivotY;
        bone->mZ = data.z;
        // An index below first, or -1, means the parent lies outside this batch and is outer.
        // Otherwise the parent was made earlier in the loop, since the list puts it before its
        // children.
        Bone* parent = data.parent >= 0 && std::size_t(data.parent) >= first ? made[std::size_t(data.parent)] : outer;
        bone->mParent = parent;
        parent->mChildren.emplace(bone->mName, bone); // a second child of the same name stays out
        mDrawList.push_back(bone);
        // Also done for a bone whose name was already taken, so it is still drawn and deleted,
        // though a recursive Update does not reach it.
        mBoneList.push_back(bone);
        made[n] = bone;
    }
}

// Looks up a numeric global of the figure's file, from the numbers kept at load when there are
// any. On false, out is unchanged.
bool Skeleton::ReadFileNumber(const std::string& global, Real& out) const
{
    if (mData) {
        auto found = mData->numbers.find(global);
        if (found == mData->numbers.end())
            return false;
        out = found->second;
        return true;
    }
    // A file that gave no bones was not kept: it is read again, as a loader would.
    LuaScript script;
    script.DoFile(mFileName, false);
    LuaObject value = script.GetGlobal(global);
    if (!value.IsNumber())
        return false;
    out = value.GetNumber();
    return true;
}

Bone* Skeleton::GetBone(std::uint16_t index)
{
    if (index >= mBoneList.size()) {
        RV_ERROR("Index out of bounds (Skeleton::GetBone)");
        return nullptr;
    }
    return mBoneList[index];
}

Bone* Skeleton::GetDrawBone(std::uint16_t index)
{
    if (index >= mDrawList.size()) {
        RV_ERROR("Index out of bounds (Skeleton::GetDrawBone)");
        return nullptr;
    }
    return mDrawList[index];
}

void Skeleton::SortDrawList()
{
    // Larger mZ comes first: 3, 1, 2 becomes 3, 2, 1. Stability keeps bones of equal depth in
    // their present order, so repeated sorting does not swap them.
    StableSortInPlace(mDrawList.begin(), mDrawList.end(), [](const Bone* a, const Bone* b) { return a->mZ > b->mZ; });
}

// ---- Animation ----

Animation::~Animation() { Clear(); }

void Animation::Clear() { mKeyFrames.clear(); }

namespace {
Real NumberOrZero(const LuaObject& table, int i)
{
    float value = 0;
    // An absent or unreadable entry counts as 0, scales included.
    return ReadEntry(table, i, value) ? value : Real(0);
}
} // namespace

void Animation::CopyKeyFrames(const Animation& from)
{
    // The keyframes are cleared before the copy, so from must be another animation. Each one is
    // duplicated, and the two then share nothing.
    Clear();
    for (const auto& key : from.mKeyFrames)
        mKeyFrames.push_back(std::make_unique<_KeyFrame>(*key));
}

bool Animation::Load(const std::string& file, Skeleton* skeleton)
{
    Clear();
    LuaScript script;
    // A failed run does not stop the load: whatever tables the script did set are still read, and
    // only the result turns false.
    const bool failed = script.DoFile(file, false);
    {
        LuaObject times = script.GetGlobal("TimeList");
        ForEachValue(times, [this](LuaObject& value) {
            if (!value.IsNumber())
                return;
            auto key = std::make_unique<_KeyFrame>();
            key->mTime = value.GetNumber();
            mKeyFrames.push_back(std::move(key));
        });
    }
    bool whole = !failed && !mKeyFrames.empty();
    // Without a skeleton just the times are loaded, since the bone names are what select the frame
    // tables.
    if (!skeleton)
        return whole;
    for (Bone* bone : skeleton->mBoneList) {
        LuaObject frames = script.GetGlobal(bone->mName);
        if (!frames.IsTable()) {
            if (LogManager* log = LogManager::getSingletonPtr())
                log->Log("Error load Frame: %s", bone->mName.c_str());
            // One missing bone makes the result false, but the remaining bones are still loaded.
            whole = false;
            continue;
        }
        std::size_t n = 0;
        ForEachTable(frames, [this, &n](LuaObject& entry) {
            // The nth entry belongs to the nth time; with 3 times, a fourth entry is ignored.
            if (n >= mKeyFrames.size())
                return;
            BoneFrame f;
            f.mOffsetX = NumberOrZero(entry, 1);
            f.mOffsetY = NumberOrZero(entry, 2);
            f.mFrame = NumberOrZero(entry, 3);
            f.mAngle = NumberOrZero(entry, 4);
            f.mScaleX = NumberOrZero(entry, 5);
            f.mScaleY = NumberOrZero(entry, 6);
            f.mZ = NumberOrZero(entry, 7);
            f.mMirrorH = NumberOrZero(entry, 8) != 0 ? 1 : 0;
            f.mMirrorV = NumberOrZero(entry, 9) != 0 ? 1 : 0;
            mKeyFrames[static_cast<unsigned>(n)]->mFrames.push_back(f);
            ++n;
        });
    }
    return whole;
}

} // namespace Ravelin
