#include "Util/SkeletonManager.h"

#include "Util/Skeleton.h"

#include <algorithm>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(SkeletonManager, "Ravelin.dll")

SkeletonManager::~SkeletonManager() { DeleteAll(); }

Skeleton* SkeletonManager::CreateSkeleton(const std::string& file, const std::string& table)
{
    auto* skeleton = new Skeleton(file, table);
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
