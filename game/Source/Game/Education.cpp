#include "Game/Education.h"

#include "Game/EducationView.h"
#include "Game/GameLog.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"
#include "Log/Assert.h"

#include <algorithm>
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <cmath>

namespace {

constexpr const char* kSource = "Source\\Game\\Education";

// Returned after a reported bad index when the report lets the game go on.
EducationEvent& SpareEvent()
{
    static EducationEvent spare;
    spare = EducationEvent();
    spare.startTime = -1;
    return spare;
}

// One event table; false when it has no usable "iGroup".
bool ReadEvent(const Ravelin::LuaObject& table, std::int32_t& group, EducationEvent& ev)
{
    {
        Ravelin::LuaStackGuard guard(table.GetState());
        Ravelin::LuaObject key = table.GetField("iGroup");
        if (!key.IsNumber() || std::isnan(key.GetDouble()))
            return false;
        group = Ravelin::NumberToInteger<std::int32_t>(std::round(key.GetDouble()), 0);
    }
    Ravelin::ReadInteger(table, "eventType", ev.eventType);
    {
        Ravelin::LuaStackGuard guard(table.GetState());
        Ravelin::LuaObject pos = table.GetField("hintPos");
        float x = 0, y = 0;
        if (pos.IsTable() && pos.GetFloats2(x, y))
            ev.hintPos = Ravelin::Vector2(x, y);
    }
    Ravelin::ReadString(table, "hintName", ev.hintName);
    Ravelin::ReadReal(table, "startTime", ev.startTime);
    Ravelin::ReadInteger(table, "lock", ev.lock);
    return true;
}

} // namespace

std::uint8_t gEducationWellLength = 255;

void ResetEducationWellLength() { gEducationWellLength = 255; }

Education::Education(const std::string& fileName) : mFileName(fileName), mView(&LiveEducationView::Instance()) {}

void Education::SetView(EducationView* view) { mView = view != nullptr ? view : &LiveEducationView::Instance(); }

void Education::Load()
{
    mView->LoadHints(mFileName);
    Ravelin::LuaScript script;
    // True only for a chunk that failed; a missing file is reported and leaves no table to read.
    mRan = !script.DoFile(mFileName);
    if (!mRan)
        return;
    lua_State* state = script.GetState();
    Ravelin::LuaStackGuard guard(state);
    Ravelin::LuaObject list = script.GetGlobal("Education");
    Ravelin::ForEachTable(
        list,
        [&](Ravelin::LuaObject& table) {
            std::int32_t group = 0;
            EducationEvent ev;
            if (!ReadEvent(table, group, ev)) {
                RAVELIN_REPORT_AT("Game.exe", kSource, 74, "Cannot Load iGroup (not found)");
                return;
            }
            // A locking step that no click can end would hold the level for good.
            if (ev.lock > 0 && ev.eventType != 0)
                GameLog("Education %s: step %s locks the input but no click ends it", mFileName.c_str(), ev.hintName.c_str());
            mGroups[group].events.push_back(ev);
        },
        "Education");
}

EducationEvent& Education::GetCurrentEvent()
{
    auto found = mGroups.find(mIGroup);
    if (found == mGroups.end()) {
        RAVELIN_REPORT_AT("Game.exe", kSource, 1009, "incorrect mIGroup in GetCurrentEvent()");
        return SpareEvent();
    }
    EducationGroup& g = found->second;
    if (g.mILocal < 0 || std::size_t(g.mILocal) >= g.events.size()) {
        RAVELIN_REPORT_AT("Game.exe", kSource, 1012, "incorrect mILocal in GetCurrentEvent()");
        return SpareEvent();
    }
    return g.events[unsigned(g.mILocal)];
}

void Education::NextTip()
{
    GameLog("Education::NextTip()");
    auto found = mGroups.find(mIGroup);
    if (found == mGroups.end()) {
        RAVELIN_REPORT_AT("Ravelin.dll", kSource, 982, "Education::DestroyCurrentEvent() Error with index");
        return;
    }
    EducationGroup& g = found->second;
    const std::int32_t size = std::int32_t(g.events.size());
    if (g.mILocal < size) {
        ++g.mILocal;
    } else {
        RAVELIN_REPORT_AT("Ravelin.dll", kSource, 982, "Education::DestroyCurrentEvent() Error with index");
        return;
    }
    if (g.mILocal == size) {
        g.done = true;
        g.mILocal = size - 1;
        SetInputLocks(0);
        g.events[unsigned(size - 1)].startTime = -1;
        HideHint();
    }
}

void Education::StartNow() { GetCurrentEvent().startTime = 0; }

void Education::StartNowLocked()
{
    StartNow();
    SetInputLocks(1);
}

void Education::HideHint()
{
    // A note hidden before it came on screen (a routine that hides it every frame while the
    // count-down asks again) is still the same request: only one that was seen is logged anew.
    if (!mShownName.empty() && mView->IsHintShown(mShownName))
        mShownName.clear();
    mView->HideHint();
}

bool Education::Update(Ravelin::Real eltime)
{
    if (mActive == 0)
        return true;
    CheckTriggers();
    EducationEvent& ev = GetCurrentEvent();
    if (gInputLockAll != 0) {
        const std::uint8_t window = mView->GetCurrentWindow();
        const std::int32_t level = mView->GetLevelNumber();
        const bool storehouseStep = window == GMT_STOREHOUSE && (level == 1 || level == 21) && mIGroup == 1;
        const bool ownLock = window == GMT_NONE && ev.lock > 0;
        if (!storehouseStep && !ownLock) {
            HideHint();
            return true;
        }
    }
    if (ev.startTime != -1) {
        ev.startTime -= eltime;
        if (ev.startTime < 0) {
            ev.startTime = 0;
            if (ev.hintName != mShownName) {
                mShownName = ev.hintName;
                GameLog("Education shows %s", ev.hintName.c_str());
            }
            // Whether the note was on screen before this frame's request: the player cannot
            // aim at a note that is still appearing.
            const bool onScreen = mView->IsHintShown(ev.hintName);
            mView->ShowHint(ev.hintName, ev.hintPos);
            if (ev.lock > 0)
                SetInputLocks(1);
            if (!onScreen) {
                // The level is locked and the note cannot take it yet: the press is dropped
                // whole, so no button under it acts at its release either.
                if (ev.lock > 0 && mView->IsPressed()) {
                    GameLog("Education: a click as %s appeared was ignored", ev.hintName.c_str());
                    mView->TakePress();
                }
            } else if (ev.eventType == 0 && mView->IsHintClicked(ev.hintName)) {
                // The note's click is its own, whatever its lock: nothing under it sees it.
                mView->TakePress();
                if (ev.lock > 0)
                    SetInputLocks(0);
                NextTip();
            }
        }
    }
    return true;
}

void Education::Save(SaveWriter& file)
{
    for (const auto& [key, g] : mGroups)
        for (const EducationEvent& ev : g.events) {
            file.WriteI32(ev.eventType);
            file.WriteF32(ev.hintPos.x);
            file.WriteF32(ev.hintPos.y);
            file.WriteF32(ev.startTime);
            file.WriteI32(ev.lock);
        }
    for (const auto& [key, g] : mGroups) {
        file.WriteI32(g.mILocal);
        file.WriteU8(g.done ? 1 : 0);
    }
    file.WriteI32(mIGroup);
    file.WriteU8(mReserved1);
    file.WriteU8(mActive);
    file.WriteU8(mReserved2);
}

void Education::Load(SaveReader& file)
{
    // Read whole into a copy, applied only when every value fits this script.
    auto groups = mGroups;
    bool sound = true;
    for (auto& [key, g] : groups)
        for (EducationEvent& ev : g.events) {
            ev.eventType = file.ReadI32();
            ev.hintPos.x = file.ReadF32();
            ev.hintPos.y = file.ReadF32();
            ev.startTime = file.ReadF32();
            ev.lock = file.ReadI32();
            sound = sound && std::isfinite(ev.hintPos.x) && std::isfinite(ev.hintPos.y) && std::isfinite(ev.startTime);
        }
    for (auto& [key, g] : groups) {
        g.mILocal = file.ReadI32();
        g.done = file.ReadU8() != 0;
        const std::int32_t last = std::max<std::int32_t>(std::int32_t(g.events.size()) - 1, 0);
        sound = sound && g.mILocal >= 0 && g.mILocal <= last;
    }
    const std::int32_t group = file.ReadI32();
    const std::uint8_t reserved1 = file.ReadU8();
    const std::uint8_t active = file.ReadU8();
    const std::uint8_t reserved2 = file.ReadU8();
    sound = sound && groups.count(group) != 0;
    if (file.Failed())
        return;
    if (!sound) {
        GameLog("Education %s: the saved record does not fit the script", mFileName.c_str());
        file.Fail();
        return;
    }
    mGroups = std::move(groups);
    mIGroup = group;
    mReserved1 = reserved1;
    mActive = active;
    mReserved2 = reserved2;
}

EducationManager::~EducationManager() { Clear(); }

void EducationManager::Start(const std::string& file, std::int32_t screen, bool running)
{
    mScreen = screen;
    delete mEducation;
    mEducation = nullptr;
    mEducation = new Education(file);
    mEducation->SetView(mView);
    mEducation->mScreen = screen;
    // Only a level's script belongs to a level save, and only while there is a level.
    if (screen == 0)
        if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
            saves->Register(mEducation);
    mEducation->Init();
    mEducation->Load();
    if (mEducation->IsRunnable()) {
        mEducation->mActive = running ? 1 : 0;
    } else {
        GameLog("Education %s: no group 0; not run", file.c_str());
        mEducation->mActive = 0;
    }
    if (!running)
        mEducation->HideHint();
}

void EducationManager::Clear()
{
    delete mEducation;
    mEducation = nullptr;
}

bool EducationManager::IsRunning() const { return mEducation != nullptr && mEducation->mActive != 0 && mEnabled != 0; }

bool EducationManager::HasActiveEvent() const
{
    if (!IsRunning())
        return false;
    auto found = mEducation->mGroups.find(mEducation->mIGroup);
    if (found == mEducation->mGroups.end())
        return false;
    const EducationGroup& g = found->second;
    if (g.mILocal < 0 || std::size_t(g.mILocal) >= g.events.size())
        return false;
    return g.events[unsigned(g.mILocal)].startTime >= 0;
}
