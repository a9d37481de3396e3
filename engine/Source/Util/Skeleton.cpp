#include "Util/Skeleton.h"

#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/AnimatedSpriteTrack.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <algorithm>
#include <cmath>

namespace Ravelin {

// ---- Bone ----

Bone::~Bone()
{
    if (mSprite) {
        if (SpriteManager* sprites = SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mSprite);
        mSprite = nullptr;
    }
}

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

Skeleton::Skeleton(const std::string& file, const std::string& table) : mFileName(file), mTableName(table)
{
    LuaScript script;
    script.DoFile(file, true);
    LuaObject root = script.GetGlobal(table);
    if (!root.IsTable()) {
        RV_ERROR(file + " not found: " + table + " (Skeleton::Skeleton)");
        return;
    }
    std::string rootName;
    if (!ReadString(root, "Name", rootName)) {
        RV_ERROR("error create: " + table + " (Skeleton::Skeleton)");
        return;
    }
    mRoot = new Bone(rootName);
    mDrawList.push_back(mRoot);
    mBoneList.push_back(mRoot);
    LoadBone(root, mRoot);
    mRoot->Update(true);
    SortDrawList();
}

Skeleton::~Skeleton()
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("Skeleton::~Skeleton()");
    for (Bone* bone : mBoneList)
        delete bone;
    mBoneList.clear();
    mDrawList.clear();
    mRoot = nullptr;
}

void Skeleton::LoadBone(const LuaObject& table, Bone* parent)
{
    ForEachTable(table, [this, parent](LuaObject& entry) {
        std::string name;
        // An unnamed table ("Pos", "Sprite", ...) is not a bone, and nothing inside it is either.
        if (!ReadString(entry, "Name", name))
            return;
        Bone* bone = new Bone(name);
        {
            LuaObject sprite = entry.GetField("Sprite");
            if (sprite.IsTable()) {
                std::string first, second;
                const bool firstString = EntryType(sprite, 1) == LUA_TSTRING && ReadEntry(sprite, 1, first);
                const bool secondString = EntryType(sprite, 2) == LUA_TSTRING && ReadEntry(sprite, 2, second);
                if (firstString && secondString)
                    bone->mSprite = SpriteManager::getSingleton().CreateAnimatedSpriteFromFile(first, second);
                else if (firstString)
                    bone->mSprite = SpriteManager::getSingleton().CreateAnimatedSprite(first);
            }
        }
        {
            LuaObject pos = entry.GetField("Pos");
            pos.GetFloats2(bone->mOffsetX, bone->mOffsetY);
        }
        {
            LuaObject rot = entry.GetField("Rot");
            rot.GetFloats2(bone->mPivotX, bone->mPivotY);
        }
        ReadReal(entry, "Z", bone->mZ);
        bone->mParent = parent;
        parent->mChildren.emplace(bone->mName, bone); // a second child of the same name stays out
        mDrawList.push_back(bone);
        mBoneList.push_back(bone);
        LoadBone(entry, bone);
    });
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
    std::stable_sort(mDrawList.begin(), mDrawList.end(), [](const Bone* a, const Bone* b) { return a->mZ > b->mZ; });
}

// ---- Animation ----

Animation::~Animation() { Clear(); }

void Animation::Clear() { mKeyFrames.clear(); }

namespace {
Real NumberOrZero(const LuaObject& table, int i)
{
    float value = 0;
    return ReadEntry(table, i, value) ? value : Real(0);
}
} // namespace

void Animation::Load(const std::string& file, Skeleton* skeleton)
{
    Clear();
    LuaScript script;
    script.DoFile(file, false);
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
    if (!skeleton)
        return;
    for (Bone* bone : skeleton->mBoneList) {
        LuaObject frames = script.GetGlobal(bone->mName);
        if (!frames.IsTable()) {
            if (LogManager* log = LogManager::getSingletonPtr())
                log->Log("Error load Frame: %s", bone->mName.c_str());
            continue;
        }
        std::size_t n = 0;
        ForEachTable(frames, [this, &n](LuaObject& entry) {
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
}

} // namespace Ravelin
