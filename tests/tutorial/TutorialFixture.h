/*
 * Lets a tutorial script run without a real level behind it. MakeScript turns a list of Step
 * values into the groups and events of an Education object and connects it to a FakeView. The
 * script's questions about the level are answered from fields the test sets, and its hint calls
 * are written into the same object for the test to read back. The view is passed by address, so a
 * test should keep it alive for as long as the script runs.
 */
#pragma once
// A tutorial script built in the test, a view of the level that the test sets by hand, and a
// record of every hint request, hide and load the script makes.
#include "Game/Education.h"
#include "Game/EducationView.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tutorialtest {

// With no fields set, every entity exists, because missing lists the exceptions, while nothing is
// selected, for sale or holding goods.
struct FakeView : EducationView {
    bool HasEntity(EntityType type) const override { return missing.count(type) == 0; }
    bool IsSelected(EntityType type) const override { return selected.count(type) != 0; }
    std::int32_t GetTab(EntityType type) const override { return Get(tab, type); }
    std::int32_t GetQueueLength(EntityType type) const override { return Get(queue, type); }
    bool IsForSale(EntityType type) const override { return forSale.count(type) != 0; }
    bool IsGardenerActive() const override { return gardener; }
    bool HoldsGoods(EntityType type) const override { return goods.count(type) != 0; }
    std::int32_t GetBuyersOnField() const override { return buyers; }
    // The position is written only when a sleeper is set and pos is not null. Otherwise the
    // caller's vector keeps its old value.
    bool FindIdleSleeper(Ravelin::Vector2* pos) const override
    {
        if (sleeper && pos != nullptr)
            *pos = sleeperPos;
        return sleeper;
    }
    std::int32_t GetThievesReleased() const override { return released; }
    bool IsThiefInBush() const override { return inBush; }
    // Only the cell at column 11, row 4 can hold a ladder. Any other cell answers 0, whatever the
    // field says.
    std::int32_t GetLadderType(int column, int row) const override { return column == 11 && row == 4 ? ladder : 0; }
    std::int32_t GetRopePressedPlace() const override { return ropePressed; }
    std::int32_t GetRopePlaceCount() const override { return ropePlaces; }
    std::int32_t GetMoney() const override { return money; }
    std::int32_t GetLevelNumber() const override { return level; }
    std::uint8_t GetCurrentWindow() const override { return window; }
    std::uint8_t GetStorehousePage() const override { return page; }
    bool StorehouseHasMarks() const override { return marks; }

    void LoadHints(const std::string& file) override { hintFiles.push_back(file); }
    void ShowHint(const std::string& name, const Ravelin::Vector2& pos) override
    {
        // Names pile up in call order, repeats included, but only the position of the latest hint
        // is kept.
        shown.push_back(name);
        lastPos = pos;
    }
    void HideHint() override { ++hides; }
    bool IsHintClicked(const std::string& name) override { return name == clicked; }
    // The name is ignored: one flag answers for every hint, and it starts as true.
    bool IsHintShown(const std::string&) const override { return onScreen; }
    // Setting clicked is enough to count as a press, so a test need not set pressed as well.
    bool IsPressed() const override { return pressed || !clicked.empty(); }
    // Only counts the call. The press itself stays on until the test clears pressed and clicked.
    void TakePress() override { ++taken; }

    // A type with no entry reads as 0. The lookup uses find because operator[] would insert and
    // cannot be called on a const map.
    static std::int32_t Get(const std::map<EntityType, std::int32_t>& m, EntityType type)
    {
        auto found = m.find(type);
        return found != m.end() ? found->second : 0;
    }

    std::set<EntityType> missing, selected, forSale, goods;
    std::map<EntityType, std::int32_t> tab, queue;
    bool gardener = false;
    std::int32_t buyers = 0;
    bool sleeper = false;
    Ravelin::Vector2 sleeperPos;
    std::int32_t released = 0;
    bool inBush = false;
    std::int32_t ladder = 0;
    std::int32_t ropePressed = -1;
    std::int32_t ropePlaces = 1;
    std::int32_t money = 0;
    std::int32_t level = 1;
    std::uint8_t window = GMT_NONE;
    std::uint8_t page = 0;
    bool marks = false;

    std::vector<std::string> hintFiles;
    std::vector<std::string> shown;
    Ravelin::Vector2 lastPos;
    int hides = 0;
    std::string clicked;
    bool onScreen = true;
    bool pressed = false;
    int taken = 0;
};

// One step as the tests write it: group, type, start time, lock.
struct Step {
    std::int32_t group;
    std::int32_t type;
    float start;
    std::int32_t lock;
};

// A script of those steps, named "g<group>_<index>", already past its load.
inline std::unique_ptr<Education> MakeScript(FakeView& view, const std::vector<Step>& steps)
{
    auto script = std::make_unique<Education>("test.lua");
    script->SetView(&view);
    for (const Step& s : steps) {
        EducationGroup& g = script->mGroups[s.group];
        EducationEvent ev;
        ev.eventType = s.type;
        ev.startTime = s.start;
        ev.lock = s.lock;
        // The size is read before the push, so it is the new event's own index: the first two
        // steps of group 2 become "g2_0" and "g2_1".
        ev.hintName = "g" + std::to_string(s.group) + "_" + std::to_string(g.events.size());
        // The position encodes the group and index too. The second step of group 2 sits at (20,
        // 1), so lastPos alone tells which hint came last.
        ev.hintPos = Ravelin::Vector2(float(10 * s.group), float(g.events.size()));
        g.events.push_back(ev);
    }
    return script;
}

// A group whose n steps all wait for a trigger (type 1, no count-down).
inline std::vector<Step> TriggerSteps(std::int32_t group, int n)
{
    std::vector<Step> steps;
    for (int i = 0; i < n; ++i)
        steps.push_back({ group, 1, -1, 0 });
    return steps;
}

// The locks as the tests read them: all three equal, or -1.
inline int Locks()
{
    // Comparing both others with gInputLockAll is enough, since two values equal to a third are
    // equal to each other.
    if (gInputLockAll != gInputLockClick || gInputLockAll != gInputLockLevel)
        return -1;
    return gInputLockAll;
}

} // namespace tutorialtest
