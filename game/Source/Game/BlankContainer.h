#pragma once
#include "Game/Blank.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A named list of Blank children with an update order and a separate draw list. The container
// owns every child given to Add and deletes each exactly once.
class BlankContainer {
public:
    BlankContainer() = default;
    virtual ~BlankContainer();
    BlankContainer(const BlankContainer&) = delete;
    BlankContainer& operator=(const BlankContainer&) = delete;

    // A name already taken keeps its first child; the second child is still updated and owned.
    virtual void Add(const std::string& name, Blank* child, bool draw);
    virtual void AddToDrawList(Blank* child);
    virtual Blank* Find(const std::string& name);
    virtual Blank* Get(std::uint16_t index);
    // Takes the child out of both lists and every name entry, then deletes it if owned.
    virtual void Remove(Blank* child);
    virtual void Remove(const std::string& name);
    // Puts the new child in place of the one registered under the name, in the map and in both
    // lists. The old child is handed back to the caller, who deletes it afterwards. A null new
    // child leaves empty slots that a later Replace of the same name fills; list walks skip
    // them. Empty slots are not told apart, so detach one name at a time.
    virtual void Replace(const std::string& name, Blank* child);
    virtual std::uint32_t Count();
    virtual void LoadAll();
    virtual void InitAll();
    virtual bool UpdateList(Ravelin::Real eltime);
    virtual void DrawList();

    const Ravelin::SafeVector<Blank*>& GetDrawList() const { return mDrawList; }

protected:
    Ravelin::SafeVector<Blank*> mChildren;
    std::map<std::string, Blank*> mNames;
    Ravelin::SafeVector<Blank*> mDrawList;

private:
    void Detach(Blank* child);
    bool Disown(Blank* child);

    std::vector<Blank*> mOwned; // distinct children, in the order they were first given
};
