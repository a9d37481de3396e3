#pragma once
#include "Util/Skeleton.h"
#include "Util/Types.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// A skeletal animation with its name. The set's copy holds the key frames; a user's copy holds
// only the play state (time, last key frame applied, the root's Z, mirrored).
class PersAnimation : public Ravelin::Animation {
public:
    std::string mName;
    float mTime = 0;
    std::uint16_t mFrameIndex = 0;
    float mRootZ = 0;
    std::uint8_t mMirrored = 0;
};

// The animations of one list file by name, and the skeleton they pose.
struct PersAnimationSet {
    std::map<std::string, std::unique_ptr<PersAnimation>> mAnimations;
    std::string mSkeletonTable;
    std::string mSkeletonFile;
};

// Loads each animation set once (by the caller's set id) and keeps the skeletons that users
// gave back, so a later user of the same set reuses one instead of building it again.
class PersAnimationManager : public Ravelin::Singleton<PersAnimationManager> {
public:
    PersAnimationManager() = default;
    ~PersAnimationManager() override;

    // A skeleton of the set for a new user; the list file is read only on the id's first use.
    Ravelin::Skeleton* AcquireInstance(std::int32_t id, const std::string& file);
    void ReleaseInstance(std::int32_t id, Ravelin::Skeleton* skeleton);
    Ravelin::Skeleton* TakePooledInstance(std::int32_t id);
    // A missing set or name is reported through the assertion reporter.
    bool Get(std::int32_t id, const std::string& name, PersAnimation*& out);
    // The same without the report: null when the set or the name is missing.
    PersAnimation* Find(std::int32_t id, const std::string& name) const;

    // Poses the skeleton at the play state's time + dt; returns the key frame reached.
    static std::uint16_t AdvanceAnimation(const PersAnimation* definition, PersAnimation* state,
        const Ravelin::Vector2* owner, Ravelin::Skeleton* skeleton, float dt);

    std::map<std::int32_t, std::unique_ptr<PersAnimationSet>> mSets;
    std::map<std::int32_t, Ravelin::SafeVector<Ravelin::Skeleton*>> mPool;

private:
    // Animations of the sets that read their file whole, by file and the skeleton's bone
    // names: sets of figures that share a skeleton share most of their files.
    std::map<std::string, const PersAnimation*> mReadWhole;

    PersAnimationSet* CreateSet(const std::string& file, std::int32_t id, Ravelin::Skeleton*& skeleton);
};

PersAnimationManager* _GetPersAnimationManager();
