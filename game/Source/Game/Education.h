#pragma once
// The tutorial: one script of hint steps (Education) and the manager that holds the running one.
// A step names a hint, its anchor, a count-down and whether it locks the input; the per-level
// trigger routines watch the level through an EducationView and move the steps on.
#include "Game/Blank.h"
#include "Game/SaveLoad.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <string>

class EducationView;

struct EducationEvent {
    // 0: the step ends when its hint is clicked; else only a trigger ends it.
    std::int32_t eventType = 0;
    Ravelin::Vector2 hintPos;
    std::string hintName;
    // Seconds until the hint is requested; -1: no count-down, a trigger starts the step.
    Ravelin::Real startTime = 0;
    // Above 0: the input is locked while the hint is requested.
    std::int32_t lock = 0;
};

struct EducationGroup {
    bool IsDone() const { return done || events.empty(); }

    Ravelin::SafeVector<EducationEvent> events { "EducationGroup::events" };
    std::int32_t mILocal = 0;
    bool done = false;
};

// Group keys in the order of their unsigned values (a negative key sorts last).
struct EducationKeyOrder {
    bool operator()(std::int32_t a, std::int32_t b) const { return std::uint32_t(a) < std::uint32_t(b); }
};

// The water well's queue length as the level-2 triggers saw it last; 255 at first, never reset
// by the game.
extern std::uint8_t gEducationWellLength;
void ResetEducationWellLength();

class Education : public Blank, public Saveable {
public:
    explicit Education(const std::string& fileName);
    ~Education() override = default;

    // The file's hints, then its "Education" table of events.
    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override {}

    // The record of every event, every group's place, the current group and the flags.
    void Save(SaveWriter& file) override;
    // Into the groups loaded from the same script; a record that does not fit them fails the reader.
    void Load(SaveReader& file) override;

    // True when the file ran and has a group 0 (a script without one must not run).
    bool IsRunnable() const { return mRan && mGroups.count(0) != 0; }

    EducationEvent& GetCurrentEvent();
    void NextTip();
    void StartNow();
    void StartNowLocked();
    void HideHint();
    void CheckTriggers();

    // The game's view unless a test sets its own; never null.
    void SetView(EducationView* view);
    EducationView& View() const { return *mView; }

    std::map<std::int32_t, EducationGroup, EducationKeyOrder> mGroups;
    std::int32_t mIGroup = 0;
    std::string mFileName;
    std::uint8_t mReserved1 = 0;
    std::uint8_t mActive = 1;
    std::uint8_t mReserved2 = 0;
    // Set by the script screen the manager runs it on: 1 (the map) keeps only the window rule.
    std::int32_t mScreen = 0;

private:
    // The routines' common gate on group g: false when it is done or empty, or when the input is
    // locked by g's own current step.
    bool Gate(EducationGroup& g) const;

    void AppointmentTipsIndexLevel1();
    void AppointmentTipsIndexLevel1Storehouse();
    void AppointmentTipsIndexLevel2();
    void AppointmentTipsIndexLevel3();
    void AppointmentTipsIndexLevel3Thief();
    void AppointmentTipsIndexLevel4();
    void AppointmentTipsIndexLevel8();
    void AppointmentTipsIndexLevel21();
    void AppointmentTipsIndexLevel21Storehouse();

    EducationView* mView = nullptr;
    bool mRan = false;
    // The hint last requested since it was last hidden from the screen, so each new request is
    // logged once.
    std::string mShownName;
};

// The running tutorial, owned by Main.
class EducationManager {
public:
    ~EducationManager();

    // Replaces the running script with a fresh one of that file on that screen; it runs when
    // `running` is set and the file has a group 0. Only a level's script (screen 0) joins the
    // level's save.
    void Start(const std::string& file, std::int32_t screen, bool running);
    // Deletes the running script.
    void Clear();
    // A script runs, is switched on, and its current step counts down or shows.
    bool HasActiveEvent() const;
    // A script runs and is switched on.
    bool IsRunning() const;

    Education* mEducation = nullptr; // owned
    std::int32_t mScreen = 0;
    std::uint8_t mEnabled = 1;
    // What new scripts see; null: the running game.
    EducationView* mView = nullptr;
};
