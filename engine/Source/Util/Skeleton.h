#pragma once
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ravelin {

class AnimatedSprite;
class LuaObject;

// One joint of a cut-out figure, carrying an animated sprite.
class Bone {
public:
    Bone() = default;
    explicit Bone(std::string name) : mName(std::move(name)) {}
    virtual ~Bone();
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    // Position from the parent's, with this bone's own (absolute) angle; children follow by name.
    void Update(bool recursive);
    void Draw();

    Bone* mParent = nullptr;
    std::map<std::string, Bone*> mChildren; // not owning
    std::string mName;
    AnimatedSprite* mSprite = nullptr;      // released through SpriteManager
    Real mX = 0, mY = 0;                    // on screen
    Real mOffsetX = 0, mOffsetY = 0;        // joint relative to the parent, before scale/mirror/turn
    Real mPivotX = 0, mPivotY = 0;          // sprite centre relative to the joint
    Real mScaleX = 1, mScaleY = 1;
    Real mAngle = 0;
    Real mFrame = 0;
    Real mZ = 0;                            // larger is further back
    std::uint8_t mMirrorV = 0;
    std::uint8_t mMirrorH = 0;
    std::uint8_t mVisible = 1;              // for game code; the engine never clears it
};

// What a skeleton file holds, read once for every figure made from it: the bones in load
// order, each after its parent (bones[0] is the root, which has only its name), and the file's
// top-level numbers.
struct SkeletonData {
    struct BoneData {
        std::string name;
        int parent = -1;             // index into bones; -1: the bone the list is loaded under
        std::string sprite;          // the sprite's image, or its file when spriteKind is 2
        std::string spriteTable;
        std::uint8_t spriteKind = 0; // 0 none, 1 an image, 2 a file and its table
        Real offsetX = 0, offsetY = 0;
        Real pivotX = 0, pivotY = 0;
        Real z = 0;
    };
    // Runs the file; a missing file or a table without a root name is reported as the
    // skeleton's own load reports it, and gives null.
    static std::shared_ptr<const SkeletonData> Read(const std::string& file, const std::string& table);

    std::vector<BoneData> bones;
    std::map<std::string, Real> numbers;
    // The file ran to its end and logged nothing: only such a read may stand in for reading the
    // file again, since a failing file reports itself at every read.
    bool clean = false;
};

class Skeleton {
public:
    Skeleton(const std::string& file, const std::string& table);
    // From a file read before; null data makes an empty skeleton (the read was reported).
    Skeleton(const std::string& file, const std::string& table, std::shared_ptr<const SkeletonData> data);
    virtual ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    void LoadBone(const LuaObject& table, Bone* parent);
    Bone* GetBone(std::uint16_t index);
    Bone* GetDrawBone(std::uint16_t index);
    std::size_t GetBoneCount() const { return mBoneList.size(); }
    // Largest Z first; equal Z keeps bone-list order so pictures repeat.
    void SortDrawList();
    // A number the skeleton's file defines at its top level (a number or a numeric string).
    bool ReadFileNumber(const std::string& global, Real& out) const;

    Bone* mRoot = nullptr;
    SafeVector<Bone*> mDrawList { "Skeleton::mDrawList" };
    SafeVector<Bone*> mBoneList { "Skeleton::mBoneList" }; // owns the bones
    std::string mFileName;
    std::string mTableName;

private:
    void AddBones(const std::vector<SkeletonData::BoneData>& bones, std::size_t first, Bone* outer);

    std::shared_ptr<const SkeletonData> mData;
};

// Key frames of a skeletal animation (.anim): nine numbers per bone per key.
class Animation {
public:
    struct BoneFrame {
        std::uint8_t mMirrorV = 0;
        std::uint8_t mMirrorH = 0;
        Real mScaleX = 0, mScaleY = 0;
        Real mOffsetX = 0, mOffsetY = 0;
        Real mFrame = 0;
        Real mAngle = 0;
        Real mZ = 0;
    };
    struct _KeyFrame {
        Real mTime = 0;
        std::vector<BoneFrame> mFrames; // bone-list order as loaded
        std::string mName;
    };

    Animation() = default;
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // A missing file only logs; the animation then stays empty. True when the file ran and
    // gave key frames and every bone's frames, so that nothing was logged: a copy of the
    // frames then stands for another load of the same file with the same bones.
    bool Load(const std::string& file, Skeleton* skeleton);
    // The key frames of another animation, as its load gave them.
    void CopyKeyFrames(const Animation& from);
    void Clear();

    SafeVector<std::unique_ptr<_KeyFrame>> mKeyFrames { "Animation::mKeyFrames" };
};

} // namespace Ravelin
