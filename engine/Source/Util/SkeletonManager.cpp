#include "Util/SkeletonManager.h"

#include "Util/Skeleton.h"

#include <algorithm>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(SkeletonManager, "Ravelin.dll")

SkeletonManager::~SkeletonManager() { DeleteAll(); }

Skeleton* SkeletonManager::CreateSkeleton(const std::string& file, const std::string& table)
{
    // A file is read once; every later figure copies its bones. A read that failed or logged
    // anything is not kept, so each try reports again.
    const std::string key = file + '\n' + table;
    auto found = mParsed.find(key);
    std::shared_ptr<const SkeletonData> data;
    if (found != mParsed.end()) {
        data = found->second;
    } else {
        data = SkeletonData::Read(file, table);
        if (data && data->clean)
            mParsed.emplace(key, data);
    }
    auto* skeleton = new Skeleton(file, table, std::move(data));
    mSkeletons.push_back(skeleton);
    return skeleton;
}

void SkeletonManager::DeleteSkeleton(Skeleton* skeleton)
{
    if (!skeleton)
        return;
    auto it = std::find(mSkeletons.begin(), mSkeletons.end(), skeleton);
    if (it == mSkeletons.end())
        return;
    mSkeletons.erase(it);
    delete skeleton;
}

void SkeletonManager::DeleteAll()
{
    for (Skeleton* skeleton : mSkeletons)
        delete skeleton;
    mSkeletons.clear();
}

} // namespace Ravelin
