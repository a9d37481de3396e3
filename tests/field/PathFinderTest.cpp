/*
 * Checks the grid path search against fixed routes, failures and random maps. Route sets the start
 * and the goal, runs the search and copies the path out. Two independent searches act as judges: a
 * breadth-first one gives the true distance, and a slow rewrite of the same best-first search
 * gives the exact route, ties included. One finder serves many searches within a test, so state
 * left over from an earlier search would show up as a wrong result.
 */
#include "Game/PathFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <vector>

namespace {

// The tests open the whole grid first and then block single cells.
void OpenAll(PathFinder& finder)
{
    for (int c = 0; c < PathFinder::kColumns; ++c)
        for (int r = 0; r < PathFinder::kRows; ++r)
            finder.SetPassable(c, r, true);
}

// An empty result means failure. A start equal to the goal still gives one cell, so the two cannot
// be confused.
std::vector<IJ> Route(PathFinder& finder, IJ from, IJ to)
{
    finder.SetStart(from);
    finder.SetGoal(to);
    if (!finder.Search())
        return {};
    return std::vector<IJ>(finder.GetPath().begin(), finder.GetPath().end());
}

// Distance in moves, -1 when unreachable.
int BreadthFirst(const PathFinder& finder, IJ from, IJ to)
{
    if (!finder.IsPassable(from.i, from.j) || !finder.IsPassable(to.i, to.j))
        return -1;
    // Holds -1 for cells not reached yet, so it also serves as the visited set. Cell (i, j) sits
    // at i * 26 + j.
    std::vector<int> dist(PathFinder::kCells, -1);
    std::deque<IJ> queue{from};
    dist[from.i * PathFinder::kRows + from.j] = 0;
    while (!queue.empty()) {
        IJ cell = queue.front();
        queue.pop_front();
        if (cell == to)
            return dist[cell.i * PathFinder::kRows + cell.j];
        const IJ steps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const IJ& d : steps) {
            IJ n(cell.i + d.i, cell.j + d.j);
            // The passable test must come first: n may lie outside the grid, where the index into
            // dist would be invalid.
            if (!finder.IsPassable(n.i, n.j) || dist[n.i * PathFinder::kRows + n.j] >= 0)
                continue;
            dist[n.i * PathFinder::kRows + n.j] = dist[cell.i * PathFinder::kRows + cell.j] + 1;
            queue.push_back(n);
        }
    }
    return -1;
}

// The search written out with whole-list scans, as slow as it reads: the finder's own
// bookkeeping must make exactly the same choices.
std::vector<IJ> ReferenceRoute(const PathFinder& map, IJ from, IJ to)
{
    // The same cell can have several nodes, one for each cheaper way found to it. parent is an
    // index into nodes and -1 for the start.
    struct Node {
        int parent;
        IJ cell;
        float g;
        bool closed;
    };
    if (!map.IsPassable(from.i, from.j) || !map.IsPassable(to.i, to.j))
        return {};
    if (from == to)
        return {from};
    std::vector<Node> nodes;
    // Keyed by estimated total cost. Entries with equal keys keep their order of insertion, and
    // that is what settles ties.
    std::multimap<float, int> open;
    // The straight line is never longer than the number of moves: from (0, 0) to (2, 2) it is
    // about 2.83 against 4 moves. The estimate therefore cannot hide a shorter route.
    auto dist = [&](IJ c) {
        const float di = float(c.i - to.i), dj = float(c.j - to.j);
        return std::sqrt(dj * dj + di * di);
    };
    nodes.push_back({-1, from, 0.0f, false});
    open.insert({dist(from), 0});
    for (;;) {
        int current = -1;
        // Closed nodes stay in the list and are skipped here. The first open one has the lowest
        // cost and, among equals, is the oldest.
        for (auto& e : open)
            if (!nodes[e.second].closed) {
                current = e.second;
                break;
            }
        if (current < 0)
            return {};
        nodes[current].closed = true;
        const IJ c = nodes[current].cell;
        // Up, right, down, left. This order decides which of two equally good neighbours is
        // inserted first.
        const IJ next[4] = {{c.i, c.j - 1}, {c.i + 1, c.j}, {c.i, c.j + 1}, {c.i - 1, c.j}};
        for (const IJ& n : next) {
            if (!map.IsPassable(n.i, n.j))
                continue;
            const float g = nodes[current].g + 1.0f;
            const float f = dist(n) + g;
            bool rejected = false;
            for (auto& e : open)
                if (nodes[e.second].cell == n && e.first <= f)
                    rejected = true;
            if (rejected)
                continue;
            nodes.push_back({current, n, g, false});
            open.insert({f, int(nodes.size() - 1)});
        }
        // The goal counts as reached when it is taken from the list, not when it is first seen, so
        // its cost is final by then.
        if (c == to) {
            std::vector<IJ> back;
            for (int k = current;; k = nodes[k].parent) {
                back.push_back(nodes[k].cell);
                // Stops one node short of the start, which is then put in front of the reversed
                // list.
                if (nodes[k].parent < 0 || nodes[nodes[k].parent].cell == from)
                    break;
            }
            std::vector<IJ> path{from};
            path.insert(path.end(), back.rbegin(), back.rend());
            return path;
        }
    }
}

} // namespace

TEST(PathFinder, OpenFieldRoutesFollowTheTieOrder)
{
    PathFinder finder;
    OpenAll(finder);
    // (1, 0) and (0, 1) both cost 1 + 2.24. Right is inserted before down, so the route leaves
    // through (1, 0).
    EXPECT_EQ(Route(finder, {0, 0}, {2, 2}), (std::vector<IJ>{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}));
    EXPECT_EQ(Route(finder, {3, 3}, {0, 0}),
        (std::vector<IJ>{{3, 3}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}, {0, 0}}));
    // A neighbour of the start: start then goal, nothing in between.
    EXPECT_EQ(Route(finder, {5, 5}, {5, 6}), (std::vector<IJ>{{5, 5}, {5, 6}}));
}

TEST(PathFinder, StartEqualToGoal)
{
    PathFinder finder;
    OpenAll(finder);
    EXPECT_EQ(Route(finder, {4, 7}, {4, 7}), (std::vector<IJ>{{4, 7}}));
    finder.SetPassable(4, 7, false);
    // Being at the goal already does not help when that cell is blocked.
    EXPECT_TRUE(Route(finder, {4, 7}, {4, 7}).empty());
    EXPECT_TRUE(finder.GetPath().empty());
}

TEST(PathFinder, FailuresLeaveAnEmptyPath)
{
    PathFinder finder;
    OpenAll(finder);
    // A successful search comes first so that the finder holds a path, which the failure below
    // then has to clear.
    ASSERT_FALSE(Route(finder, {0, 0}, {15, 25}).empty());

    // Goal walled in: fails once every reachable cell is closed.
    finder.SetPassable(9, 9, false);
    finder.SetPassable(11, 9, false);
    finder.SetPassable(10, 8, false);
    finder.SetPassable(10, 10, false);
    EXPECT_TRUE(Route(finder, {0, 0}, {10, 9}).empty());
    EXPECT_TRUE(finder.GetPath().empty());
    // Every reachable cell had an entry: 416 cells less the wall and the goal.
    EXPECT_GE(finder.OpenListSize(), static_cast<std::size_t>(PathFinder::kCells - 5));

    // Blocked start or goal, and cells outside the field, including negative ones.
    EXPECT_TRUE(Route(finder, {10, 8}, {0, 0}).empty());
    EXPECT_TRUE(Route(finder, {0, 0}, {10, 8}).empty());
    EXPECT_TRUE(Route(finder, {-1, 0}, {0, 0}).empty());
    EXPECT_TRUE(Route(finder, {0, 0}, {16, 0}).empty());
    EXPECT_TRUE(Route(finder, {0, 0}, {0, 26}).empty());
    EXPECT_TRUE(Route(finder, {0, -1}, {0, 0}).empty());

    // The finder stays usable after failures.
    EXPECT_EQ(Route(finder, {0, 0}, {0, 2}), (std::vector<IJ>{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(PathFinder, AgreesWithBreadthFirstSearchOnRandomMaps)
{
    // The fixed seed repeats the same maps from run to run, so the round number in a failure is
    // enough to find it again.
    std::mt19937 rng(20261218u);
    PathFinder finder;
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        // Densities from open to mostly blocked, so both outcomes are common.
        const int blockedPercent = 10 + round % 5 * 10;
        for (int c = 0; c < PathFinder::kColumns; ++c)
            for (int r = 0; r < PathFinder::kRows; ++r)
                finder.SetPassable(c, r, static_cast<int>(rng() % 100) >= blockedPercent);
        IJ from(static_cast<int>(rng() % 16), static_cast<int>(rng() % 26));
        IJ to(static_cast<int>(rng() % 16), static_cast<int>(rng() % 26));
        // Opened after the random fill, so a failure means that the two are cut off and not that
        // an end is blocked.
        finder.SetPassable(from.i, from.j, true);
        finder.SetPassable(to.i, to.j, true);

        const int distance = BreadthFirst(finder, from, to);
        const std::vector<IJ> path = Route(finder, from, to);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(!path.empty(), distance >= 0);
        if (path.empty())
            continue;
        ++found;
        // Several shortest routes often exist. Equality with the slow search pins down which one
        // is chosen, and the next check that it really is shortest.
        ASSERT_EQ(path, ReferenceRoute(finder, from, to));
        ASSERT_EQ(static_cast<int>(path.size()) - 1, distance);
        ASSERT_EQ(path.front(), from);
        ASSERT_EQ(path.back(), to);
        for (std::size_t k = 1; k < path.size(); ++k) {
            const int step = std::abs(path[k].i - path[k - 1].i) + std::abs(path[k].j - path[k - 1].j);
            ASSERT_EQ(step, 1) << "at step " << k;
            ASSERT_TRUE(finder.IsPassable(path[k].i, path[k].j));
        }
    }
    // Both outcomes were exercised.
    EXPECT_GT(found, 50);
    EXPECT_LT(found, 390);
}
