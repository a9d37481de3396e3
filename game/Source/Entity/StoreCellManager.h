#pragma once
#include "Game/TableCost.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Sprite;
}
class SaveReader;
class SaveWriter;

// One goods place of the storehouse or the shop. It holds goods while mGoods is not 0, is being
// emptied while mDirection is below 0 (the goods stay until the animation ends) and is free when
// it holds nothing and is not being emptied.
struct StoreCell {
    GoodsType mGoods = 0;
    Ravelin::Real mX = 0;
    Ravelin::Real mY = 0;
    Ravelin::Real mProgress = 0;  // seconds of filling done, 0 .. fill time
    Ravelin::Real mDirection = 0; // +1 filling, -1 emptying, 0 at rest
    std::uint8_t mEnabled = 1;    // 0: the row is still locked
    std::uint16_t mBuyer = 0;     // the buyer these goods are kept for, 0 none

    bool Holds() const { return mGoods != 0; }
    bool BeingEmptied() const { return mDirection < 0; }
    bool Free() const { return mGoods == 0 && mDirection >= 0; }
    // Goods that can still be taken out: held and not already on their way out.
    bool Available() const { return Holds() && !BeingEmptied(); }
    // Empty at once: nothing held, no reservation, at rest.
    void Clear();
};

// Which doors DrawDoors draws: every cell, or one half of a four-column grid.
enum class StoreDoorFilter { All, LeftHalf, RightHalf };

// A fixed grid of goods cells, row after row (cell n: column n mod columns, row n div columns).
// Index order is the search order of every operation.
class StoreCellManager {
public:
    StoreCellManager(std::int32_t columns, std::int32_t rows, Ravelin::Real fillTime, Ravelin::Real doorSwing);
    ~StoreCellManager();
    StoreCellManager(const StoreCellManager&) = delete;
    StoreCellManager& operator=(const StoreCellManager&) = delete;

    // The door ("BackDoor" of StoreHouse.lua) and the goods icons ("ShopObj" of shop.lua).
    void LoadSprites();
    void Update(Ravelin::Real eltime);

    bool IsFull() const;
    bool IsEmpty() const;
    bool HasItem(GoodsType goods) const;
    using GoodsCounts = std::map<GoodsType, std::int32_t>;
    GoodsCounts CountItems() const;
    // The same into `counts`, whose entries for goods still there are kept. With `spares`, the
    // entries of goods gone are put there (while it has room) and goods new to `counts` take
    // their entries from there, so a recount of a store whose goods change takes no memory.
    void CountItems(GoodsCounts& counts, std::vector<GoodsCounts::node_type>* spares = nullptr) const;

    bool AddItem(GoodsType goods);
    bool AddItemAnimated(GoodsType goods);
    bool RemoveItem(GoodsType goods);
    bool PickItemAnimatedById(GoodsType goods);
    bool PickItemAnimatedByNum(std::uint32_t n);
    // A thief takes one item at random; `position` gets the robbed cell's place.
    bool StealItem(Ravelin::Vector2& position);

    void DrawDoors(StoreDoorFilter filter);
    void DrawGoods(Ravelin::Real left, Ravelin::Real top, Ravelin::Real right, Ravelin::Real bottom);

    void Save(SaveWriter& file) const;
    // Replaces the cells with the record's. A record that cannot belong to this grid (other
    // dimensions, a cell count that is neither 0 nor the grid's, values no cell can take) fails
    // the reader and leaves the cells as they were; the caller drops the save.
    void Load(SaveReader& file);

    // Bytes of one cell in the record.
    static constexpr std::size_t kCellRecordSize = 20;

    Ravelin::SafeVector<StoreCell> mCells;
    Ravelin::Sprite* mDoor = nullptr;          // owned by SpriteManager
    Ravelin::AnimatedSprite* mIcons = nullptr; // owned by SpriteManager
    std::int32_t mColumns;
    std::int32_t mRows;
    Ravelin::Real mFillTime;
    Ravelin::Real mDoorSwing;

private:
    void StartEmptying(StoreCell& cell);
};
