/*
 * Holds a level's grid of ground and object codes together with its tile layers, background pieces
 * and fading water marks, and answers walking and climbing questions about the grid. FieldCodes
 * gives the codes their meaning. Two path finders each keep their own walk map, one for climbers
 * and one for walkers, which is rebuilt from the codes on the next search after its dirty flag is
 * set.
 */
#include "Game/GameField.h"

#include "Game/FieldCodes.h"
#include "Game/GameLog.h"

#include <algorithm>
#include <cstring>

GameField::GameField()
    : mLadderFinder(new PathFinder), mWalkFinder(new PathFinder), mAnimPieces("mAnimPieces")
{
    // All three layers exist from the start, so a field without tiles still draws.
    mTileLayers.resize(kTileLayers);
    for (unsigned layer = 0; layer < kTileLayers; ++layer)
        mTileLayers[layer].SetName("mTileLayers");
    // Code 0 is neither walkable ground nor an object, so a new field blocks everywhere until
    // codes are set.
    std::memset(mGroundCodes, 0, sizeof(mGroundCodes));
    std::memset(mObjectCodes, 0, sizeof(mObjectCodes));
}

GameField::~GameField()
{
    ReleaseTileSheet();
    ReleasePieceDrawables();
    delete mLadderFinder;
    delete mWalkFinder;
}

void GameField::Init()
{
    mRopeHoverCell = IJ(-1, -1);
    mRopeSelectedCell = IJ(-1, -1);
}

bool GameField::Update(Ravelin::Real eltime)
{
    UpdatePieceDrawables(eltime);
    // A mark starts at strength 1 and loses 0.5 per unit of `eltime`, so it lasts two units. It is
    // clamped at 0 and erased by the following Update. Erasing invalidates the iterator, so the
    // loop goes on from the one that erase returns.
    for (auto it = mDrawWaterGroundList.begin(); it != mDrawWaterGroundList.end();) {
        if (it->strength <= 0.0f) {
            GameLog(" i=mDrawWaterGroundList.erase(i); ");
            it = mDrawWaterGroundList.erase(it);
            continue;
        }
        it->strength = std::max(0.0f, it->strength - eltime * 0.5f);
        ++it;
    }
    return true;
}

void GameField::AddTile(unsigned layer, int column, int row, std::uint16_t frameCode)
{
    // Frame code 0 means no tile, so nothing is stored for it.
    if (layer >= kTileLayers || frameCode == 0)
        return;
    const float x = static_cast<float>(column) * gCellWidth + gFieldOriginX;
    mTileLayers[layer].push_back(SBackField{x, static_cast<float>(row) * gCellHeight + gFieldOriginY, frameCode});
    // The bottom row is repeated once more so the picture reaches the bottom edge.
    if (row == kRows - 1)
        mTileLayers[layer].push_back(SBackField{x, static_cast<float>(kRows) * gCellHeight + gFieldOriginY, frameCode});
}

void GameField::AddBackPiece(float x, float y, const std::string& name, std::uint8_t meshFlag, std::int32_t depth)
{
    SAnimPiece piece{x, y - 40.0f, name, meshFlag, depth, nullptr};
    // Pieces with the same name share one drawable, and the first one also fixes the depth: a name
    // added at depth 5 and again at depth 2 is stored at 5 both times. `mDistinctDrawables` lists
    // each created drawable once, however many pieces point to it.
    auto same = std::find_if(mAnimPieces.begin(), mAnimPieces.end(), [&](const SAnimPiece& p) { return p.name == name; });
    if (same != mAnimPieces.end()) {
        piece.drawable = same->drawable;
        piece.depth = same->depth;
    } else {
        piece.drawable = CreatePieceDrawable(name, meshFlag);
        if (piece.drawable != nullptr)
            mDistinctDrawables.push_back(DistinctDrawable{piece.drawable, meshFlag});
    }
    mAnimPieces.push_back(piece);
    // The sort is stable, so pieces of equal depth keep the order in which they were added.
    std::stable_sort(mAnimPieces.begin(), mAnimPieces.end(),
        [](const SAnimPiece& a, const SAnimPiece& b) { return a.depth < b.depth; });
}

// Only the code is stored and no dirty flag is set here, so a walk map that is already built keeps
// its old answer until its flag is set. The same holds for SetObjectCode. Writes outside the grid
// are ignored, and reads there give 0.
void GameField::SetGroundCode(int column, int row, std::uint16_t code)
{
    if (InField(column, row))
        mGroundCodes[Index(column, row)] = code;
}

std::uint16_t GameField::GetGroundCode(int column, int row) const
{
    return InField(column, row) ? mGroundCodes[Index(column, row)] : 0;
}

void GameField::SetObjectCode(int column, int row, std::uint16_t code)
{
    if (InField(column, row))
        mObjectCodes[Index(column, row)] = code;
}

std::uint16_t GameField::GetObjectCode(int column, int row) const
{
    return InField(column, row) ? mObjectCodes[Index(column, row)] : 0;
}

int GameField::GetWalkType(int column, int row) const
{
    return InField(column, row) ? FieldCodes::WalkClass(mGroundCodes[Index(column, row)], mGroundStyle) : 0;
}

int GameField::GetLadderType(int column, int row) const
{
    return InField(column, row) ? FieldCodes::LadderType(mGroundCodes[Index(column, row)]) : 0;
}

// Uses the climbers' rule, so a rope cell off ladder ground is blocked here although FindPath may
// cross it. It reads the current codes and not a finder's stored map.
bool GameField::IsPassable(int column, int row) const
{
    return InField(column, row)
        && FieldCodes::CellPassable(GetWalkType(column, row), GetObjectCode(column, row), GetLadderType(column, row), true);
}

// A cell outside the grid has object code 0 and so passes this test; callers check the bounds
// themselves.
bool GameField::IsNotStoreCell(int column, int row) const
{
    const std::uint16_t code = GetObjectCode(column, row);
    return code != FieldCodes::kObjectShop && code != FieldCodes::kObjectStorehouse;
}

void GameField::RebuildWalkMap(PathFinder& finder, bool ladderMap)
{
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            finder.mWalkMap[Index(column, row)] = FieldCodes::CellPassable(
                GetWalkType(column, row), GetObjectCode(column, row), GetLadderType(column, row), ladderMap) ? 1 : 0;
        }
    }
}

// Appends the path to `out`, so the callers clear it first and a failed search leaves it empty.
// Both ends must lie in the grid before the finder is given them.
bool GameField::RunFinder(PathFinder& finder, std::vector<IJ>* out, const IJ& from, const IJ& to)
{
    if (!InField(from.i, from.j) || !InField(to.i, to.j))
        return false;
    finder.SetStart(from);
    finder.SetGoal(to);
    if (!finder.Search())
        return false;
    if (out != nullptr)
        out->insert(out->end(), finder.GetPath().begin(), finder.GetPath().end());
    return true;
}

// Rebuilding visits the whole grid, so it is put off until a search needs the map, and several
// code changes cost one rebuild.
PathFinder& GameField::LadderFinder()
{
    if (mLadderMapDirty) {
        mLadderMapDirty = 0;
        RebuildWalkMap(*mLadderFinder, true);
    }
    return *mLadderFinder;
}

bool GameField::FindLadderPath(std::vector<IJ>& out, const IJ& from, const IJ& to)
{
    out.clear();
    return RunFinder(LadderFinder(), &out, from, to);
}

// Searches like FindLadderPath but copies nothing; the size is read from the finder right after
// the search.
std::size_t GameField::LadderPathLength(const IJ& from, const IJ& to)
{
    PathFinder& finder = LadderFinder();
    return RunFinder(finder, nullptr, from, to) ? finder.GetPath().size() : 0;
}

bool GameField::FindPath(std::vector<IJ>& out, const IJ& from, const IJ& to)
{
    out.clear();
    if (mWalkMapDirty) {
        mWalkMapDirty = 0;
        RebuildWalkMap(*mWalkFinder, false);
        GameLog("ffff");
    }
    return RunFinder(*mWalkFinder, &out, from, to);
}

// Searches the row outward from the start column, trying right before left at each distance. With
// columns 5 and 6 taken, a start at 5 tries 5, then 6, and settles on 4. At distance 0 the left
// test can accept the start column itself even from 15 up, where the right test refuses it. `cell`
// changes only on success, and without an occupancy callback every column counts as free.
bool GameField::FindFreeCellNear(IJ& cell, const Pers* asker) const
{
    auto occupied = [&](int column) { return mOccupancy && mOccupancy(asker, column, cell.j); };
    for (int i = 0; i <= 26; ++i) {
        // The right-hand search stops before column 15.
        const int right = cell.i + i;
        if (IsNotStoreCell(right, cell.j) && right < 15 && !occupied(right)) {
            cell.i = right;
            return true;
        }
        const int left = cell.i - i;
        if (IsNotStoreCell(left, cell.j) && left >= 0 && !occupied(left)) {
            cell.i = left;
            return true;
        }
    }
    return false;
}

// Each call adds its own mark at full strength, even for a cell that already has one; Update fades
// and removes them.
void GameField::AddWaterGround(int column, int row)
{
    mDrawWaterGroundList.push_back(SWaterGround{static_cast<float>(column) * gCellWidth + gFieldOriginX,
        static_cast<float>(row) * gCellHeight + gFieldOriginY, 1.0f});
}

void GameField::Draw()
{
    // The counter is only read here: 0 selects the first pass and any other value the second.
    if (mDrawCounter == 0)
        DrawFirstPass();
    else
        DrawSecondPass();
}
