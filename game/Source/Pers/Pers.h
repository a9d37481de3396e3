#pragma once
// Temporary character base: only what the shop and the stand-in buyers use of a character (the
// wish, the reserved count, the carried goods, the animation speed, the recount lock, whether it
// is in play and its reactions). It has no skeleton, tasks, dreams, record or path preview yet.
#include "Entity/Clickable.h"
#include "Game/SaveLoad.h"
#include "Game/TableCost.h"
#include "Util/Types.h"

#include <cstdint>

class Pers : public Clickable, public Saveable {
public:
    ~Pers() override = default;

    void ChangeGui() override {}
    void OnGuiEvent() override {}

    virtual bool Update(Ravelin::Real) { return true; }
    virtual void Draw() {}
    // The shop's reactions: 1 catches the goods thrown, 2 leaves refused.
    virtual void OnCommand(std::int32_t) {}

    void SetFrameIndexDream(std::int32_t goods) { mFrameIndexDream = goods; }
    std::int32_t GetFrameIndexDream() const { return mFrameIndexDream; }
    std::uint16_t GetObjBuyCount() const { return mObjBuyCount; }

    Ravelin::Vector2 mPos;
    std::int32_t mFrameIndexDream = -1; // the goods wanted, -1 nothing yet
    std::uint16_t mObjBuyCount = 0;     // shop cells reserved for it
    std::int32_t mWantedCount = 1;      // how many items it buys
    GoodsType mCarriedGoods = 0;
    Ravelin::Real mAnimSpeed = 1;
    std::uint8_t mArrival = 0; // set while at the counter: the recount leaves it alone
    std::uint8_t mInPlay = 0;
};
