/*
 * Runs a grid of goods cells that fill and empty over time, and draws their doors and icons.
 * Adding or picking only marks a cell by setting its goods, progress and direction; Update then
 * moves the progress and settles or clears the cell, and the draw methods read the same three
 * values. Goods on their way out still show but no longer count as available, so they can't be
 * picked twice. LoadSprites has to run before anything is drawn. Save and Load carry the cells in
 * one fixed field order.
 */
#include "Entity/StoreCellManager.h"

#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/SaveFile.h"
#include "Game/TableCost.h"
#include "Pers/PersManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Util/FrameSequences.h"
#include "Util/Random.h"

#include <cmath>

using Ravelin::Real;

// Place and enabled flag stay, because they belong to the grid and not to the goods. StealItem
// relies on this when it reads the position after clearing.
void StoreCell::Clear()
{
    mGoods = 0;
    mBuyer = 0;
    mProgress = 0;
    mDirection = 0;
}

StoreCellManager::StoreCellManager(std::int32_t columns, std::int32_t rows, Real fillTime, Real doorSwing)
    : mCells(""), mColumns(columns), mRows(rows), mFillTime(fillTime), mDoorSwing(doorSwing)
{
    // A zero or negative dimension gives an empty grid; cast to size_t, a negative product would
    // ask for a huge one.
    const std::int32_t count = columns > 0 && rows > 0 ? columns * rows : 0;
    mCells.resize(static_cast<std::size_t>(count));
}

StoreCellManager::~StoreCellManager()
{
    GameLog("StoreCellManager::~StoreCellManager()");
    // The sprite manager may already be gone at shutdown. It owns both sprites, so without it
    // there is nothing to delete here.
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        sprites->DeleteSprite(mDoor);
        sprites->DeleteSprite(mIcons);
    }
    mCells.clear();
}

void StoreCellManager::LoadSprites()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mDoor = sprites.CreateSpriteFromFile("StoreHouse.lua", "BackDoor");
    mIcons = sprites.CreateAnimatedSpriteFromFile("shop.lua", "ShopObj");
}

void StoreCellManager::Update(Real eltime)
{
    for (StoreCell& cell : mCells) {
        if (cell.mDirection == 0)
            continue;
        cell.mProgress += cell.mDirection * eltime;
        // Goods leave only here, once the progress drops below 0, and the buyer's reservation goes
        // with them. Progress is thus not negative after an update, which Load demands of a
        // record.
        if (cell.mProgress < 0) {
            cell.Clear();
        } else if (cell.mProgress > mFillTime) {
            cell.mDirection = 0;
            cell.mProgress = mFillTime;
        }
    }
}

bool StoreCellManager::IsFull() const
{
    // Locked cells don't count as room, and a cell being emptied isn't free until Update clears
    // it. A grid with no enabled cells is therefore full.
    for (const StoreCell& cell : mCells)
        if (cell.mEnabled && cell.Free())
            return false;
    return true;
}

bool StoreCellManager::IsEmpty() const
{
    // Goods on their way out don't count, so a store whose last item is being picked is already
    // empty.
    for (const StoreCell& cell : mCells)
        if (cell.mEnabled && cell.Available())
            return false;
    return true;
}

bool StoreCellManager::HasItem(GoodsType goods) const
{
    for (const StoreCell& cell : mCells)
        if (cell.Available() && cell.mGoods == goods)
            return true;
    return false;
}

StoreCellManager::GoodsCounts StoreCellManager::CountItems() const
{
    GoodsCounts counts;
    CountItems(counts);
    return counts;
}

// Tallies the cells by goods code, then brings the map into line with the tally. If counts has
// 84:2 and 85:1 while the cells hold three 84 and one 86, 84 becomes 3, the entry of 85 goes to
// spares, and 86 takes that entry over.
void StoreCellManager::CountItems(GoodsCounts& counts, std::vector<GoodsCounts::node_type>* spares) const
{
    std::int32_t tally[256] = {};
    for (const StoreCell& cell : mCells)
        if (cell.Available())
            ++tally[cell.mGoods];
    // The goods gone leave first, so the goods come give their entries a second life.
    for (auto it = counts.begin(); it != counts.end();) {
        if (tally[it->first] != 0) {
            it->second = tally[it->first];
            // Zeroed so that the second loop handles only goods the map doesn't have yet.
            tally[it->first] = 0;
            ++it;
        } else if (spares != nullptr && spares->size() < spares->capacity()) {
            // The iterator steps on before its node is taken out, since it couldn't be used to
            // move through the map afterwards.
            spares->push_back(counts.extract(it++));
        } else {
            it = counts.erase(it);
        }
    }
    for (unsigned goods = 0; goods < 256; ++goods) {
        if (tally[goods] == 0)
            continue;
        if (spares != nullptr && !spares->empty()) {
            GoodsCounts::node_type node = std::move(spares->back());
            spares->pop_back();
            // A key may be changed only while its node is outside the map; insert then sorts it
            // into its new place.
            node.key() = GoodsType(goods);
            node.mapped() = tally[goods];
            counts.insert(std::move(node));
        } else {
            counts.emplace(GoodsType(goods), tally[goods]);
        }
    }
}

bool StoreCellManager::AddItem(GoodsType goods)
{
    // Code 0 marks an empty cell, so storing it would report success and hold nothing.
    if (goods == 0)
        return false;
    for (StoreCell& cell : mCells) {
        if (cell.mEnabled && cell.Free()) {
            cell.mGoods = goods;
            // Full progress at rest is the state a finished filling ends in, so Update leaves the
            // cell alone and it draws as settled.
            cell.mProgress = mFillTime;
            cell.mDirection = 0;
            return true;
        }
    }
    return false;
}

bool StoreCellManager::AddItemAnimated(GoodsType goods)
{
    if (goods == 0)
        return false;
    for (StoreCell& cell : mCells) {
        if (cell.mEnabled && cell.Free()) {
            cell.mGoods = goods;
            cell.mProgress = 0;
            // The goods count as available from this moment, before the filling ends, and can be
            // picked or stolen meanwhile.
            cell.mDirection = 1;
            return true;
        }
    }
    return false;
}

// Takes the goods out at once, without animation. Goods already being emptied are passed over, so
// one unit isn't taken twice.
bool StoreCellManager::RemoveItem(GoodsType goods)
{
    if (goods == 0)
        return false;
    for (StoreCell& cell : mCells) {
        GameLog("step=%i id=%i", static_cast<int>(cell.mDirection), static_cast<int>(cell.mGoods));
        if (cell.Available() && cell.mGoods == goods) {
            cell.Clear();
            return true;
        }
    }
    return false;
}

// With a fill time of 2, a resting cell starts at 2 and takes two seconds to empty, while one
// caught filling at 0.5 takes half a second. The callers make sure the cell holds goods and isn't
// emptying yet.
void StoreCellManager::StartEmptying(StoreCell& cell)
{
    // A cell still filling turns round where it is, so it empties in the time it has filled.
    if (cell.mDirection == 0)
        cell.mProgress = mFillTime;
    cell.mDirection = -1;
}

bool StoreCellManager::PickItemAnimatedById(GoodsType goods)
{
    if (goods == 0) {
        GameLog("PickItemAnimatedById() нельзя забрать пустоту");
        return false;
    }
    for (std::uint32_t n = 0; n < mCells.size(); ++n) {
        StoreCell& cell = mCells[n];
        if (cell.Available() && cell.mGoods == goods) {
            StartEmptying(cell);
            GameLog("PickItemAnimatedById() объект будет забран после окончания анимации, %u", n);
            return true;
        }
    }
    return false;
}

bool StoreCellManager::PickItemAnimatedByNum(std::uint32_t n)
{
    // Bounded by the cells actually held: a loaded grid may hold none.
    const auto held = static_cast<std::uint32_t>(mCells.size());
    if (n >= held) {
        GameLog("PickItemAnimatedByNum() Выход за предела массива %u>=%u ", n, held);
        return false;
    }
    StoreCell& cell = mCells[n];
    if (!cell.Holds()) {
        GameLog("PickItemAnimatedById() нельзя забрать пустоту");
        return false;
    }
    // A second pick of the same cell is refused, so a caller counting successes gets each item
    // once.
    if (cell.BeingEmptied())
        return false;
    StartEmptying(cell);
    GameLog("PickItemAnimatedByNum() объект будет забран после окончания анимации, %u", n);
    return true;
}

bool StoreCellManager::StealItem(Ravelin::Vector2& position)
{
    // Also guards the modulo below: a store that isn't empty has at least one available cell, so
    // candidates is not 0.
    if (IsEmpty())
        return false;
    std::uint32_t candidates = 0;
    for (const StoreCell& cell : mCells)
        if (cell.Available())
            ++candidates;
    std::uint32_t pick = static_cast<std::uint32_t>(Ravelin::Rand()) % candidates;
    for (StoreCell& cell : mCells) {
        if (!cell.Available())
            continue;
        // Counts down over available cells only. With three candidates and a pick of 1, the first
        // is skipped and the second robbed, so each candidate has its turn in the draw.
        if (pick-- == 0) {
            cell.Clear();
            position = Ravelin::Vector2(cell.mX, cell.mY);
            return true;
        }
    }
    return false;
}

// Draws one door per enabled cell, still when at rest and swinging otherwise. The column check up
// front also keeps the modulo below from dividing by zero.
void StoreCellManager::DrawDoors(StoreDoorFilter filter)
{
    if (mDoor == nullptr || mColumns <= 0)
        return;
    for (std::uint32_t n = 0; n < mCells.size(); ++n) {
        const StoreCell& cell = mCells[n];
        if (!cell.mEnabled)
            continue;
        const std::int32_t column = static_cast<std::int32_t>(n) % mColumns;
        if ((filter == StoreDoorFilter::LeftHalf && column >= 2) || (filter == StoreDoorFilter::RightHalf && column < 2))
            continue;
        if (cell.mDirection == 0) {
            mDoor->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
            mDoor->DrawEx(cell.mX, cell.mY, 1, 1, 0, 0, 20);
            continue;
        }
        // The door swings open and shut once over the animation, widest half-way.
        const Real v = mFillTime == 0 ? 0 : 2 * mDoorSwing * cell.mProgress / mFillTime;
        // Folds the rising value back at the half-way point. With a fill time of 2 and a swing of
        // 0.5, progress 0.5 gives v 0.25 and h 0.25, progress 1 gives h 0.5, and progress 1.5
        // gives v 0.75 and again h 0.25.
        const Real h = v <= mDoorSwing ? v : 2 * mDoorSwing - v;
        mDoor->DrawEx(cell.mX, cell.mY - 20 * h, 1, 1 - h, Real(0.2) * h, 0, 20);
    }
}

void StoreCellManager::DrawGoods(Real left, Real top, Real right, Real bottom)
{
    if (mIcons == nullptr || mIcons->GetFrameCount() == 0)
        return;
    for (const StoreCell& cell : mCells) {
        if (!cell.Holds())
            continue;
        const Real x = cell.mX - 20;
        const Real y = cell.mY + 25;
        // A code without an icon (-1) wraps to the largest index and so shows the last frame.
        const auto frame = static_cast<std::uint16_t>(GoodsCodeToIndex(cell.mGoods));
        // The four bounds are offsets from the icon's base point, so the window stays with the
        // cell while the icon moves inside it.
        const Ravelin::Rect clip(x + left, y + top, x + right, y + bottom);
        if (cell.mDirection == 0) {
            mIcons->DrawFrameClip(frame, x, y - 20, clip);
        } else if (mFillTime != 0) {
            // The icon rises 20 pixels as the progress goes from 0 to the fill time and sinks
            // again on emptying. At full progress it meets the resting position above, so it
            // doesn't jump when the animation ends.
            mIcons->DrawFrameClip(frame, x, y - 20 * cell.mProgress / mFillTime, clip);
        }
    }
}

// The field order and widths must match Load, and one cell must stay kCellRecordSize bytes: 1 + 2
// + 4 + 1 + 4 + 4 + 4 = 20.
void StoreCellManager::Save(SaveWriter& file) const
{
    file.WriteI32(mColumns);
    file.WriteI32(mRows);
    file.WriteI32(static_cast<std::int32_t>(mCells.size()));
    for (const StoreCell& cell : mCells) {
        file.WriteU8(cell.mGoods);
        file.WriteU16(cell.mBuyer);
        file.WriteF32(cell.mProgress);
        file.WriteU8(cell.mEnabled);
        file.WriteF32(cell.mX);
        file.WriteF32(cell.mY);
        file.WriteF32(cell.mDirection);
    }
}

void StoreCellManager::Load(SaveReader& file)
{
    const std::int32_t columns = file.ReadI32();
    const std::int32_t rows = file.ReadI32();
    const std::int32_t n = file.ReadI32();
    if (file.Failed())
        return;
    // The cell count is checked against the bytes left before any cell is read, so a wrong count
    // can't start a long loop or a large allocation.
    if (columns != mColumns || rows != mRows || (n > 0 && n != mColumns * mRows)
        || (n > 0 && static_cast<std::size_t>(n) * kCellRecordSize > file.Remaining())) {
        GameLog("StoreCellManager::Load: a grid of %i x %i with %i cells does not fit", columns, rows, n);
        file.Fail();
        return;
    }
    // Cells are gathered aside and moved in only after the last one passes, so a failure half-way
    // leaves the present grid untouched.
    Ravelin::SafeVector<StoreCell> cells(mCells.GetName());
    for (std::int32_t k = 0; k < n; ++k) {
        StoreCell cell;
        cell.mGoods = file.ReadU8();
        cell.mBuyer = file.ReadU16();
        cell.mProgress = file.ReadF32();
        cell.mEnabled = file.ReadU8();
        cell.mX = file.ReadF32();
        cell.mY = file.ReadF32();
        cell.mDirection = file.ReadF32();
        const bool finite = std::isfinite(cell.mProgress) && std::isfinite(cell.mX) && std::isfinite(cell.mY);
        // Only these three exact values occur in play, and the comparison also turns away a NaN.
        const bool direction = cell.mDirection == 0 || cell.mDirection == 1 || cell.mDirection == -1;
        const bool progress = cell.mProgress >= 0 && cell.mProgress <= mFillTime;
        if (file.Failed() || !finite || !direction || !progress) {
            GameLog("StoreCellManager::Load: cell %i is damaged", k);
            file.Fail();
            return;
        }
        if (!file.Check(cell.mGoods == 0 || IsGoods(cell.mGoods), "StoreCell.goods")
            || !file.Check(cell.mEnabled <= 1, "StoreCell.enabled")
            || !file.Check(GameField::InFieldPixels(cell.mX, cell.mY, 4 * gCellWidth), "StoreCell.position"))
            return;
        // Goods kept for a buyer are kept for one of the level's buyers.
        const PersManager* people = PersManager::getSingletonPtr();
        // The buyer is looked up only when a PersManager exists, so the buyers must be loaded
        // before this record for their reservations to be found.
        if (cell.mBuyer != 0 && people != nullptr && !file.Check(people->FindBuyer(cell.mBuyer) != nullptr, "StoreCell.buyer"))
            return;
        cells.push_back(cell);
    }
    mCells = std::move(cells);
}
