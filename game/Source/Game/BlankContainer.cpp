/*
 * Keeps game objects in an update order, a name map and a draw list, and records apart from them,
 * in mOwned, which ones it must delete. Children come in through Add; LoadAll, InitAll and
 * UpdateList then walk them in update order, while DrawList follows its own list. Null slots may
 * stand in these lists and the walks pass over them. An object given only to AddToDrawList is
 * drawn but not deleted here.
 */
#include "Game/BlankContainer.h"

#include <algorithm>

BlankContainer::~BlankContainer()
{
    // Named children go first, in name order; children added under a taken name follow.
    std::vector<Blank*> order;
    for (const auto& [name, child] : mNames)
        if (child != nullptr && std::find(order.begin(), order.end(), child) == order.end())
            order.push_back(child);
    for (Blank* child : mOwned)
        if (std::find(order.begin(), order.end(), child) == order.end())
            order.push_back(child);
    for (Blank* child : order) {
        // A sibling's destructor that looks this child up finds nothing rather than a dead object.
        Detach(child);
        // A child's destructor may have removed a sibling that is still in order; Disown then
        // returns false for it, so it is not deleted twice.
        if (Disown(child))
            delete child;
    }
    mNames.clear();
    mDrawList.clear();
    mChildren.clear();
}

void BlankContainer::Add(const std::string& name, Blank* child, bool draw)
{
    mNames.emplace(name, child);
    // Null goes in too and holds its place. A child added twice stands here twice and is updated
    // twice a frame, but mOwned lists it once.
    mChildren.push_back(child);
    if (child != nullptr && std::find(mOwned.begin(), mOwned.end(), child) == mOwned.end())
        mOwned.push_back(child);
    if (draw)
        AddToDrawList(child);
}

void BlankContainer::AddToDrawList(Blank* child)
{
    mDrawList.push_back(child);
}

Blank* BlankContainer::Find(const std::string& name)
{
    auto it = mNames.find(name);
    return it == mNames.end() ? nullptr : it->second;
}

Blank* BlankContainer::Get(std::uint16_t index)
{
    if (index >= mChildren.size())
        return nullptr;
    return mChildren[index];
}

void BlankContainer::Detach(Blank* child)
{
    std::erase(mChildren, child);
    std::erase(mDrawList, child);
    std::erase_if(mNames, [child](const auto& entry) { return entry.second == child; });
}

bool BlankContainer::Disown(Blank* child)
{
    auto it = std::find(mOwned.begin(), mOwned.end(), child);
    if (it == mOwned.end())
        return false;
    mOwned.erase(it);
    return true;
}

void BlankContainer::Remove(Blank* child)
{
    if (child == nullptr)
        return;
    // Detached before the delete, so the child's own destructor no longer finds it by name or
    // index.
    Detach(child);
    if (Disown(child))
        delete child;
}

void BlankContainer::Remove(const std::string& name)
{
    auto it = mNames.find(name);
    if (it == mNames.end())
        return;
    Blank* child = it->second;
    mNames.erase(it);
    if (child != nullptr)
        Remove(child);
}

void BlankContainer::Replace(const std::string& name, Blank* child)
{
    auto it = mNames.find(name);
    if (it == mNames.end())
        return; // an unregistered name has no old child, and null entries are empty slots
    Blank* old = it->second;
    if (old == child)
        return;
    // A child may be registered under several names, and all of them move to the new one. A null
    // entry fills this name alone, since other null names wait for other children.
    if (old != nullptr) {
        for (auto& entry : mNames)
            if (entry.second == old)
                entry.second = child;
        Disown(old);
    } else {
        it->second = child;
    }
    // The new child inherits the position: with A, B in the list, replacing A by null and then by
    // C gives C, B.
    std::replace(mChildren.begin(), mChildren.end(), old, child);
    std::replace(mDrawList.begin(), mDrawList.end(), old, child);
    if (child != nullptr && std::find(mOwned.begin(), mOwned.end(), child) == mOwned.end())
        mOwned.push_back(child);
}

std::uint32_t BlankContainer::Count()
{
    return static_cast<std::uint32_t>(mChildren.size());
}

void BlankContainer::LoadAll()
{
    // The size is read again on each pass, so a child that another child's Load appends is loaded
    // in the same walk.
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (Blank* child = mChildren[static_cast<unsigned>(i)])
            child->Load();
}

void BlankContainer::InitAll()
{
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        if (Blank* child = mChildren[static_cast<unsigned>(i)])
            child->Init();
}

bool BlankContainer::UpdateList(Ravelin::Real eltime)
{
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        Blank* child = mChildren[static_cast<unsigned>(i)];
        // Stops at the first false without touching another child, because the switch of screens
        // may have changed what the list holds.
        if (child != nullptr && child->IsEnabled() && !child->Update(eltime))
            return false;
    }
    return true;
}

void BlankContainer::DrawList()
{
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        Blank* child = mChildren[static_cast<unsigned>(i)];
        if (child != nullptr && child->IsEnabled())
            child->mDrawCounter = 0;
    }
    // An object drawn without being a child still starts its passes at 0.
    for (std::size_t i = 0; i < mDrawList.size(); ++i) {
        Blank* entry = mDrawList[static_cast<unsigned>(i)];
        if (entry != nullptr && entry->IsEnabled())
            entry->mDrawCounter = 0;
    }
    for (std::size_t i = 0; i < mDrawList.size(); ++i) {
        Blank* entry = mDrawList[static_cast<unsigned>(i)];
        if (entry != nullptr && entry->IsEnabled()) {
            entry->Draw();
            // Raised after Draw, so an object listed three times sees 0, 1 and 2 in its three
            // passes.
            ++entry->mDrawCounter;
        }
    }
}
