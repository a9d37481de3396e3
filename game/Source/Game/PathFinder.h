#pragma once
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <memory_resource>

// A cell of the level field: column i (0..15), row j (0..25).
struct IJ {
    std::int32_t i = 0;
    std::int32_t j = 0;

    IJ() = default;
    IJ(std::int32_t column, std::int32_t row) : i(column), j(row) {}
    bool operator==(const IJ&) const = default;
};

// A* over the 16 x 26 field with four-way moves. The open list, its tie order and the
// duplicate rule decide which of several shortest routes a character walks, so they are
// kept exactly as they are: a multimap that inserts after equal keys, no closed set. Its
// entries and the search nodes come from a pool the finder keeps, so a search after the first
// few takes no memory from the heap.
class PathFinder {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 26;
    static constexpr int kCells = kColumns * kRows;

    PathFinder();
    ~PathFinder();
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // Runs the search on the current walk map, start and goal; on failure the path is empty.
    bool Search();
    // Frees every search node and empties the open list and the back path.
    void Clear();

    // Walk map, index column * 26 + row; non-zero is passable.
    std::uint8_t mWalkMap[kCells];
    std::int32_t mStartI = 0;
    std::int32_t mStartJ = 0;
    std::int32_t mGoalI = 0;
    std::int32_t mGoalJ = 0;

    void SetStart(const IJ& cell) { mStartI = cell.i; mStartJ = cell.j; }
    void SetGoal(const IJ& cell) { mGoalI = cell.i; mGoalJ = cell.j; }
    void SetPassable(int column, int row, bool passable)
    {
        if (InField(column, row))
            mWalkMap[column * kRows + row] = passable ? 1 : 0;
    }
    bool IsPassable(int column, int row) const { return InField(column, row) && mWalkMap[column * kRows + row] != 0; }
    static bool InField(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }

    // Start first, goal last; valid after a successful search.
    const Ravelin::SafeVector<IJ>& GetPath() const { return mPath; }
    // Entries of the open list, closed or not (for tests and the benchmark).
    std::size_t OpenListSize() const { return mOpenList.size(); }

private:
    struct Node {
        Node* parent;
        std::int32_t i;
        std::int32_t j;
        float g;
        std::uint8_t closed;
    };
    using OpenList = std::pmr::multimap<float, Node*>;

    void PushNeighbour(std::int32_t column, std::int32_t row);
    void Insert(float key, Node* node);
    Node* NewNode(const Node& node);

    std::pmr::unsynchronized_pool_resource mPool;

    Ravelin::SafeVector<IJ> mBackPath;
    OpenList mOpenList { &mPool };
    Node* mCurrent = nullptr;
    Ravelin::SafeVector<IJ> mPath;
    // Bookkeeping that answers the two list scans without walking the list: the smallest
    // key any entry of a cell holds, and the first entry that may still be open (every entry
    // before it is closed). The choices are the same as walking the whole list.
    float mBestKey[kCells];
    OpenList::iterator mFirstOpen;
};
