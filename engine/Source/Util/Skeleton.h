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

class Skeleton {
public:
    Skeleton(const std::string& file, const std::string& table);
    virtual ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    void LoadBone(const LuaObject& table, Bone* parent);
    Bone* GetBone(std::uint16_t index);
    Bone* GetDrawBone(std::uint16_t index);
    std::size_t GetBoneCount() const { return mBoneList.size(); }
    // Largest Z first; equal Z keeps bone-list order so pictures repeat.
    void SortDrawList();

    Bone* mRoot = nullptr;
    SafeVector<Bone*> mDrawList { "Skeleton::mDrawList" };
    SafeVector<Bone*> mBoneList { "Skeleton::mBoneList" }; // owns the bones
    std::string mFileName;
    std::string mTableName;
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

    // A missing file only logs; the animation then stays empty.
    void Load(const std::string& file, Skeleton* skeleton);
    void Clear();

    SafeVector<std::unique_ptr<_KeyFrame>> mKeyFrames { "Animation::mKeyFrames" };
};

} // namespace Ravelin
