#include "Game/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

PathFinder::PathFinder() : mBackPath("mBackPath"), mPath("mPath")
{
    std::memset(mWalkMap, 0, sizeof(mWalkMap));
    // A path visits a cell once at most; the pool takes its blocks for a search that lists
    // every cell twice now, so the searches of a level take no memory.
    mPath.reserve(kCells);
    mBackPath.reserve(kCells);
    for (int n = 0; n < 2 * kCells; ++n)
        mOpenList.emplace(0.0f, NewNode(Node { nullptr, 0, 0, 0, 0 }));
    Clear();
}

PathFinder::~PathFinder()
{
    Clear();
}

void PathFinder::Clear()
{
    for (auto& entry : mOpenList)
        mPool.deallocate(entry.second, sizeof(Node), alignof(Node));
    mOpenList.clear();
    mBackPath.clear();
    mCurrent = nullptr;
    std::fill(std::begin(mBestKey), std::end(mBestKey), std::numeric_limits<float>::infinity());
    mFirstOpen = mOpenList.end();
}

PathFinder::Node* PathFinder::NewNode(const Node& node)
{
    return new (mPool.allocate(sizeof(Node), alignof(Node))) Node(node);
}

void PathFinder::Insert(float key, Node* node)
{
    // A multimap inserts after the entries with an equal key: first come, first expanded.
    auto it = mOpenList.insert(OpenList::value_type(key, node));
    float& best = mBestKey[node->i * kRows + node->j];
    if (key < best)
        best = key;
    // Everything before the new entry that precedes the first open one is closed.
    if (mFirstOpen == mOpenList.end() || key < mFirstOpen->first)
        mFirstOpen = it;
}

void PathFinder::PushNeighbour(std::int32_t column, std::int32_t row)
{
    if (!IsPassable(column, row))
        return;
    const float g = mCurrent->g + 1.0f;
    const float di = static_cast<float>(column - mGoalI);
    const float dj = static_cast<float>(row - mGoalJ);
    const float h = std::sqrt(dj * dj + di * di);
    const float f = h + g;
    // Any entry of this cell, closed or not, that is already as good wins; worse ones stay.
    if (mBestKey[column * kRows + row] <= f)
        return;
    Insert(f, NewNode(Node { mCurrent, column, row, g, 0 }));
}

bool PathFinder::Search()
{
    Clear();
    mPath.clear();
    if (!IsPassable(mStartI, mStartJ) || !IsPassable(mGoalI, mGoalJ))
        return false;
    if (mStartI == mGoalI && mStartJ == mGoalJ) {
        mPath.push_back(IJ(mStartI, mStartJ));
        return true;
    }
    const float di = static_cast<float>(mStartI - mGoalI);
    const float dj = static_cast<float>(mStartJ - mGoalJ);
    Insert(std::sqrt(dj * dj + di * di), NewNode(Node { nullptr, mStartI, mStartJ, 0.0f, 0 }));

    for (;;) {
        // The first entry from the smallest key that is not closed.
        while (mFirstOpen != mOpenList.end() && mFirstOpen->second->closed)
            ++mFirstOpen;
        if (mFirstOpen == mOpenList.end())
            return false;
        Node* next = mFirstOpen->second;
        next->closed = 1;
        mCurrent = next;
        const std::int32_t i = mCurrent->i;
        const std::int32_t j = mCurrent->j;
        PushNeighbour(i, j - 1);
        PushNeighbour(i + 1, j);
        PushNeighbour(i, j + 1);
        PushNeighbour(i - 1, j);

        if (i == mGoalI && j == mGoalJ) {
            mBackPath.clear();
            for (const Node* node = mCurrent; node != nullptr; node = node->parent) {
                mBackPath.push_back(IJ(node->i, node->j));
                const Node* parent = node->parent;
                if (parent == nullptr || (parent->i == mStartI && parent->j == mStartJ))
                    break;
            }
            mPath.push_back(IJ(mStartI, mStartJ));
            for (auto it = mBackPath.rbegin(); it != mBackPath.rend(); ++it)
                mPath.push_back(*it);
            return true;
        }
    }
}
