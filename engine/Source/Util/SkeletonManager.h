#pragma once
#include "util/Singleton.h"

#include <list>
#include <map>
#include <memory>
#include <string>

namespace Ravelin {

class Skeleton;
struct SkeletonData;

// Owns every skeleton. Created last among the engine managers, deleted before SpriteManager
// so the bones can still give their sprites back.
class SkeletonManager : public Singleton<SkeletonManager> {
public:
    SkeletonManager() = default;
    ~SkeletonManager() override;

    static SkeletonManager& getSingleton();

    Skeleton* CreateSkeleton(const std::string& file, const std::string& table);
    // Unlinks and deletes one skeleton; a null or unknown pointer does nothing.
    void DeleteSkeleton(Skeleton* skeleton);
    void DeleteAll();
    std::size_t GetCount() const { return mSkeletons.size(); }
    // Drops the files read so far, for a caller that rewrites them (the fuzz targets).
    void ForgetFiles() { mParsed.clear(); }

private:
    std::list<Skeleton*> mSkeletons;
    std::map<std::string, std::shared_ptr<const SkeletonData>> mParsed;
};

} // namespace Ravelin
