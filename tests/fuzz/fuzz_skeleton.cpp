// A skeleton (.lua bone tree) and its animation (.anim): the input is tried as both, with each
// of its tables as the skeleton.
#include "FuzzWorld.h"

#include "Util/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::IsDataScript(data, size))
        return 0;
    fuzz::World& w = fuzz::GetWorld();
    fuzz::WriteInput("fuzz.anim", data, size);
    fuzz::WriteInput("fuzz.lua", data, size);
    for (const std::string& table : fuzz::TableNames("fuzz.lua")) {
        fuzz::Guarded([&] {
            Ravelin::Skeleton* skeleton = w.skeletons->CreateSkeleton("fuzz.lua", table);
            Ravelin::Animation animation;
            animation.Load("fuzz.anim", skeleton);
            w.Begin();
            skeleton->SortDrawList();
            if (skeleton->mRoot) {
                skeleton->mRoot->Update(true);
                skeleton->mRoot->Draw();
            }
            w.End();
            w.skeletons->DeleteSkeleton(skeleton);
        });
    }
    return 0;
}
