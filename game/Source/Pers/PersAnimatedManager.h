#pragma once
#include "Util/Types.h"

#include <cstdint>
#include <string>

namespace Ravelin {
class Skeleton;
}
class PersAnimation;
class SaveReader;
class SaveWriter;

// One character's use of an animation set: its skeleton instance, the animation playing and
// its play state. The owner's position is where the root bone stands.
class PersAnimatedManager {
public:
    PersAnimatedManager(std::int32_t setId, Ravelin::Vector2* owner, const std::string& file);
    ~PersAnimatedManager();
    PersAnimatedManager(const PersAnimatedManager&) = delete;
    PersAnimatedManager& operator=(const PersAnimatedManager&) = delete;

    // The playing animation's name, empty when none plays; valid until the next SetAnimation.
    const std::string& GetAnimationName() const;
    // The same for a manager that may be null (empty then).
    static const std::string& NameOf(const PersAnimatedManager* animated);
    // False when that animation already plays (its time is kept).
    bool SetAnimation(const std::string& name);
    // True when the animation reached its last key frame: the root motion is committed along
    // the direction's axis and the time starts again.
    bool Update(float dt, std::uint8_t direction);
    void Draw();

    // 62 bytes: the name in 50, owner x, owner y, play time.
    void Save(SaveWriter& file) const;
    // An empty name gives no animation; a name the set lacks fails the reader.
    void Load(SaveReader& file);

    static constexpr std::size_t kRecordSize = 62;
    static constexpr std::size_t kNameSize = 50;

    Ravelin::Skeleton* mSkeleton = nullptr;
    Ravelin::Vector2* mOwner = nullptr;
    PersAnimation* mCurrent = nullptr; // the set's
    PersAnimation* mState = nullptr;   // owned
    std::uint8_t mMirrored = 0;
    std::int32_t mSetId = 0;
};
