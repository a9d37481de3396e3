/*
 * Reads animation sets from Lua list files, lends out skeletons for them and computes poses. The
 * first request for a set id runs its list file and stores the key frames; later requests take a
 * skeleton from the pool or build one from the recorded names. Key frames are shared by the users
 * of a set, while time and mirroring live in a separate state object that the caller passes in.
 * Skeletons come back through the release call and wait in the pool, where the destructor deletes
 * those that remain.
 */
#include "Pers/PersAnimationManager.h"

#include "Game/GameLog.h"
#include "Log/Assert.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/SkeletonManager.h"

#include <algorithm>

namespace {

const char* const kSource = "Source\\Pers\\PersAnimationManager";

// t[index] as a string when it is one (numbers are not names or files).
bool RawString(lua_State* state, int table, int index, std::string& out)
{
    Ravelin::LuaStackGuard guard(state);
    if (!Ravelin::LuaCheckStack(state, 1, "PersAnimationManager"))
        return false;
    lua_rawgeti(state, table, index);
    if (lua_type(state, -1) != LUA_TSTRING)
        return false;
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    // The text is copied while its value is still on the Lua stack, because Lua may free the
    // string once nothing refers to it.
    out.assign(text, length);
    return true;
}

} // namespace

PersAnimationManager* _GetPersAnimationManager()
{
    PersAnimationManager* manager = PersAnimationManager::getSingletonPtr();
    // A missing manager is reported and null is still returned, so a caller that can run without
    // one has to test the result.
    if (manager == nullptr)
        RAVELIN_REPORT_AT("Game.exe", kSource, 20, "PersAnimationManager::mSingleton==NULL");
    return manager;
}

PersAnimationManager::~PersAnimationManager()
{
    for (auto& [id, set] : mSets) {
        GameLog("DEL ID %i", id);
        for (auto& [name, animation] : set->mAnimations)
            GameLog("del anim %s", name.c_str());
        set->mAnimations.clear();
    }
    mSets.clear();
    mReadWhole.clear();
    // Only skeletons that were handed back are in the pool and get deleted here. When the skeleton
    // manager is already gone, the pointers are just dropped.
    Ravelin::SkeletonManager* skeletons = Ravelin::SkeletonManager::getSingletonPtr();
    for (auto& [id, pool] : mPool)
        for (Ravelin::Skeleton* skeleton : pool)
            if (skeletons != nullptr)
                skeletons->DeleteSkeleton(skeleton);
    mPool.clear();
}

Ravelin::Skeleton* PersAnimationManager::AcquireInstance(std::int32_t id, const std::string& file)
{
    // The id alone decides whether a set is known. For a known id the file argument is only
    // logged, and the skeleton is built from the names the set recorded.
    auto found = mSets.find(id);
    if (found == mSets.end()) {
        GameLog("LOAD id %i,%s", id, file.c_str());
        Ravelin::Skeleton* skeleton = nullptr;
        CreateSet(file, id, skeleton);
        return skeleton;
    }
    GameLog("SKEL id %i,%s", id, file.c_str());
    if (Ravelin::Skeleton* pooled = TakePooledInstance(id))
        return pooled;
    return Ravelin::SkeletonManager::getSingleton().CreateSkeleton(
        found->second->mSkeletonFile, found->second->mSkeletonTable);
}

void PersAnimationManager::ReleaseInstance(std::int32_t id, Ravelin::Skeleton* skeleton)
{
    mPool[id].push_back(skeleton);
}

Ravelin::Skeleton* PersAnimationManager::TakePooledInstance(std::int32_t id)
{
    auto found = mPool.find(id);
    if (found == mPool.end() || found->second.empty())
        return nullptr;
    // The skeleton given back first is lent first, and it leaves the pool so that two users never
    // pose the same one.
    Ravelin::Skeleton* skeleton = found->second[0];
    found->second.erase(found->second.begin());
    return skeleton;
}

PersAnimationSet* PersAnimationManager::CreateSet(const std::string& file, std::int32_t id, Ravelin::Skeleton*& skeleton)
{
    Ravelin::LuaScript script;
    script.DoFile(file);
    lua_State* state = script.GetState();
    auto set = std::make_unique<PersAnimationSet>();
    {
        Ravelin::LuaObject value = script.GetGlobal("SkeletonFile");
        if (lua_type(state, value.GetIndex()) != LUA_TSTRING)
            RAVELIN_REPORT_AT("Ravelin.dll", kSource, 225,
                "Not found SkeletonFile in " + file + " (PersAnimatedManager::PersAnimatedManager)");
        else
            set->mSkeletonFile = value.GetString();
    }
    {
        Ravelin::LuaObject value = script.GetGlobal("SkeletonTable");
        if (lua_type(state, value.GetIndex()) != LUA_TSTRING)
            RAVELIN_REPORT_AT("Ravelin.dll", kSource, 233,
                "Not found SkeletonTable in " + file + " (PersAnimatedManager::PersAnimatedManager)");
        else
            set->mSkeletonTable = value.GetString();
    }
    skeleton = TakePooledInstance(id);
    if (skeleton == nullptr)
        skeleton = Ravelin::SkeletonManager::getSingleton().CreateSkeleton(set->mSkeletonFile, set->mSkeletonTable);
    {
        Ravelin::LuaObject list = script.GetGlobal("List");
        if (!list.IsTable()) {
            RAVELIN_REPORT_AT("Ravelin.dll", kSource, 238,
                file + " not found: List (PersAnimatedManager::PersAnimatedManager)");
        } else if (Ravelin::LuaCheckStack(state, 2, "PersAnimationManager::CreateSet")) {
            // The key joins the file name with the bone names, since key frames are loaded against
            // a skeleton: file f with bones root and head gives f, root and head on separate
            // lines. The same file on other bones is therefore read again.
            std::string bones;
            if (skeleton != nullptr)
                for (const Ravelin::Bone* bone : skeleton->mBoneList)
                    bones += '\n' + bone->mName;
            const int table = list.GetIndex();
            lua_pushnil(state);
            while (lua_next(state, table) != 0) {
                const int entry = lua_gettop(state);
                std::string name, animationFile;
                // Entries without two real strings are passed over, and of two entries with the
                // same name the first one met is kept.
                if (lua_type(state, entry) == LUA_TTABLE && RawString(state, entry, 1, name)
                    && RawString(state, entry, 2, animationFile) && set->mAnimations.count(name) == 0) {
                    auto animation = std::make_unique<PersAnimation>();
                    const std::string key = animationFile + bones;
                    auto read = mReadWhole.find(key);
                    // The pointer found here belongs to an animation of a stored set. Sets stay
                    // until the destructor, so it remains valid for later copies.
                    if (read != mReadWhole.end())
                        animation->CopyKeyFrames(*read->second);
                    else if (animation->Load(animationFile, skeleton))
                        mReadWhole.emplace(key, animation.get());
                    // The animation is registered even if its file failed to load. Lookups then
                    // find it, and only the reuse map leaves it out.
                    animation->mName = name;
                    GameLog("loa anim %s", name.c_str());
                    set->mAnimations.emplace(name, std::move(animation));
                }
                // Drops the value but leaves the key on top, which lua_next needs to find the
                // following entry.
                lua_settop(state, entry - 1);
            }
        }
    }
    PersAnimationSet* raw = set.get();
    // The set is stored even when its list was missing, so the next request for this id does not
    // run the file again.
    mSets[id] = std::move(set);
    return raw;
}

PersAnimation* PersAnimationManager::Find(std::int32_t id, const std::string& name) const
{
    auto set = mSets.find(id);
    if (set == mSets.end())
        return nullptr;
    auto animation = set->second->mAnimations.find(name);
    return animation == set->second->mAnimations.end() ? nullptr : animation->second.get();
}

bool PersAnimationManager::Get(std::int32_t id, const std::string& name, PersAnimation*& out)
{
    out = Find(id, name);
    if (out == nullptr) {
        RAVELIN_REPORT_AT("Game.exe", kSource, 301, "Don't find animation " + name + " (PersAnimationManager::Get())");
        return false;
    }
    return true;
}

std::uint16_t PersAnimationManager::AdvanceAnimation(const PersAnimation* definition, PersAnimation* state,
    const Ravelin::Vector2* owner, Ravelin::Skeleton* skeleton, float dt)
{
    if (definition == nullptr || state == nullptr || skeleton == nullptr || definition->mKeyFrames.empty())
        return 0;
    state->mTime += dt;
    const auto& frames = definition->mKeyFrames;
    const std::size_t count = frames.size();
    std::size_t b = 0;
    float base = 0;
    float end = 0;
    // Key frame times are durations, summed to find the last frame whose end has passed. With
    // times 0, 0.5 and 0.5 and a play time of 0.75, the sums are 0, 0.5 and 1.0, so b is 1, base
    // is 0.5 and f below becomes 0.25 / 0.5 = 0.5.
    for (std::size_t k = 0; k < count; ++k) {
        end += frames[k]->mTime;
        if (end <= state->mTime) {
            b = k;
            base = end;
        } else {
            break;
        }
    }
    // On the last key frame next equals b, so both ends of the blend are the same and f has no
    // effect. A duration of 0 is replaced by 1 to avoid dividing by zero.
    const std::size_t next = b + 1 < count ? b + 1 : b;
    const float span = frames[next]->mTime != 0 ? frames[next]->mTime : 1.0f;
    const float f = (state->mTime - base) / span;
    const std::size_t bones = skeleton->GetBoneCount();
    // Key frames made for another number of bones would be indexed out of range, so the pose is
    // left alone; the play time has already advanced.
    if (frames[b]->mFrames.size() != bones || frames[next]->mFrames.size() != bones)
        return 0;
    const bool mirrored = state->mMirrored != 0;
    for (std::size_t j = 0; j < bones; ++j) {
        const Ravelin::Animation::BoneFrame& k0 = frames[b]->mFrames[j];
        const Ravelin::Animation::BoneFrame& k1 = frames[next]->mFrames[j];
        Ravelin::Bone* bone = skeleton->GetBone(std::uint16_t(j));
        float angle = k0.mAngle + (k1.mAngle - k0.mAngle) * f;
        bone->mAngle = mirrored ? -angle : angle;
        const float ox = k0.mOffsetX + (k1.mOffsetX - k0.mOffsetX) * f;
        const float oy = k0.mOffsetY + (k1.mOffsetY - k0.mOffsetY) * f;
        bone->mScaleX = k0.mScaleX + (k1.mScaleX - k0.mScaleX) * f;
        bone->mScaleY = k0.mScaleY + (k1.mScaleY - k0.mScaleY) * f;
        // Bone 0 is the root and is placed from the owner, the other bones by their own offsets.
        // With the owner at x 100 and an offset of 20, the root stands at 80, or at 120 when
        // mirrored.
        if (j == 0) {
            const float px = owner != nullptr ? owner->x : 0;
            const float py = owner != nullptr ? owner->y : 0;
            bone->mX = mirrored ? px + ox : px - ox;
            bone->mY = py - oy;
            state->mRootZ = k0.mZ;
        } else {
            bone->mOffsetX = ox;
            bone->mOffsetY = oy;
        }
        // Mirroring flips the key frame's own flag, so a picture already mirrored there turns
        // back. Flags, picture and Z are taken from the earlier key frame without blending.
        bone->mMirrorH = (k0.mMirrorH != 0) != mirrored ? 1 : 0;
        bone->mMirrorV = k0.mMirrorV;
        bone->mFrame = k0.mFrame;
        bone->mZ = k0.mZ;
        bone->Update(false);
    }
    // Within one animation Z changes only with the key frame, so the draw list is not sorted on
    // the updates in between.
    if (b != state->mFrameIndex) {
        skeleton->SortDrawList();
        state->mFrameIndex = std::uint16_t(b);
    }
    return std::uint16_t(b);
}
