// The storehouse window's drawing: the panel, the page's board, the shelves or the rack with
// their goods and marks, the rows and the total, the questions and the tutorial's dimming.
#include "GUI/StoreHouseGUI.h"

#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/TableCost.h"
#include "Gui/Font.h"
#include "Gui/GuiContainer.h"
#include "Gui/TextAlign.h"
#include "Log/Assert.h"
#include "Particle/ParticleManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/Sprite.h"
#include "Util/FrameSequences.h"

#include <algorithm>
#include <cmath>
#include <string>

using Ravelin::Rect;
using Ravelin::Vector2;

namespace {

constexpr Ravelin::TextAlign kRowAlign = Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_VCENTER;
const Rect kTotalRect(714, 530, 842, 587);

// Rounds to the nearest whole pixel, halves away from zero. A plain cast would cut toward zero
// instead and shift fractional positions by up to a pixel.
int Px(Ravelin::Real v) { return int(std::lround(v)); }

// A sprite at the place it was loaded with.
void DrawAtOwn(Ravelin::Sprite* sprite)
{
    if (sprite != nullptr)
        sprite->Draw(Px(sprite->mX), Px(sprite->mY));
}

void DrawAt(Ravelin::Sprite* sprite, Ravelin::Real x, Ravelin::Real y)
{
    if (sprite != nullptr)
        sprite->Draw(Px(x), Px(y));
}

// The goods' icon: its index clamped to the last frame; nothing without frames or an index.
void DrawIcon(Ravelin::AnimatedSprite* icons, GoodsType code, Ravelin::Real x, Ravelin::Real y)
{
    const int index = GoodsCodeToIndex(code);
    // A strip without frames must leave here: the frame count minus 1 below is unsigned, so a
    // count of 0 would wrap to a huge limit.
    if (icons == nullptr || index < 0 || icons->GetFrameCount() == 0)
        return;
    const std::size_t frame = std::min<std::size_t>(std::size_t(index), icons->GetFrameCount() - 1);
    icons->DrawFrame(std::uint16_t(frame), Px(x), Px(y));
}

// A hovered mark: drawn, then once more added on top at half strength.
void DrawHoveredIcon(Ravelin::AnimatedSprite* icons, GoodsType code, Ravelin::Real x, Ravelin::Real y)
{
    DrawIcon(icons, code, x, y);
    // DrawIcon makes its own null test, but the lines below write to the strip directly and need
    // this one.
    if (icons == nullptr)
        return;
    icons->mRenderData.mBlend = Ravelin::BLEND_ADD;
    icons->SetColour(1, 1, 1, 0.5f);
    DrawIcon(icons, code, x, y);
    // Blend and colour belong to the strip, which also draws the other icons. Without putting them
    // back, the icons that follow would stay additive and half transparent.
    icons->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    icons->SetColour(1, 1, 1, 1);
}

// Widens the text byte by byte, which is right for plain ASCII only. The callers pass digits, some
// with a leading "x"; translated text would need a real conversion.
void DrawRowText(Ravelin::Font* font, const Rect& rect, const std::string& text)
{
    if (font != nullptr)
        font->DrawLineEx(rect, std::u16string(text.begin(), text.end()), 1, 1, 0.85f, 0.85f,
            Ravelin::Colour(1, 1, 1, 1), kRowAlign);
}

} // namespace

// Draws from back to front: the shop behind, the page's board, the page's contents, then the open
// questions. Moving a step changes what covers what.
void StoreHouseGUI::Draw()
{
    if (mStoreShop != nullptr)
        mStoreShop->Draw();
    // The page number doubles as the board's index, so a page beyond the list is drawn without a
    // board.
    if (mPage < mBoards.size())
        DrawAtOwn(mBoards[mPage]);
    // A page whose entity the level lacks has nothing to show.
    if (mPage == 0 && mShopEntity != nullptr)
        DrawBuy();
    else if (mPage == 1 && mStorehouse != nullptr)
        DrawSale();
    // The dimming is drawn anew ahead of each open question, so it covers the page but not that
    // question. If both were open, the second dimming would also darken the first question.
    for (Ravelin::GuiContainer* question : { mBuyWin, mSaleWin }) {
        if (question == nullptr || question->mDisabled)
            continue;
        if (mDimSprite != nullptr)
            mDimSprite->DrawScale(0, 0, 1024, 768);
        question->Draw();
    }
    // Last, so the tutorial's hint, drawn after the windows, stands out.
    if (mDimSprite != nullptr && TutorialDims())
        mDimSprite->DrawScale(0, 0, 1024, 768);
}

// Draws one counter at a time, each with its box, its locks and then its goods, so that goods lie
// over their box. The shop's own sprite goes between the two counters: over the right one, under
// the left one. The rows, flowers and total follow on top.
void StoreHouseGUI::DrawBuy()
{
    const std::uint16_t level = mShopEntity->mUpgradeLevel;
    const std::int32_t cols = mShopEntity->mCells.mColumns;
    Ravelin::Sprite* right = mShopBoxRight[level];
    const Vector2 r(right->mX, right->mY);
    DrawAtOwn(right);

    // The places of one counter: columns [first, first + 2) standing at `origin`.
    auto counter = [&](const Vector2& origin, std::int32_t first, std::list<Ravelin::ParticleSystem*>* glows) {
        // One flag per counter: the glows are drawn a single time, at the first marked cell, after
        // its mark and before its icon. A counter without marks shows no glow.
        bool glowsDrawn = false;
        for (std::size_t i = 0; i < mShopCells.size(); ++i) {
            // Cells are stored row by row. With 4 columns, cell 7 is column 3 of row 1, which the
            // left counter (first = 2) takes and the right one (first = 0) skips.
            const std::int32_t c = std::int32_t(i) % cols, row = std::int32_t(i) / cols;
            if (c < first || c >= first + 2)
                continue;
            const StoreCell& cell = mShopCells[i];
            // Each counter numbers its own places from 0. With 4 columns, cell 7 in the counter
            // starting at column 2 gets (4 - 2) * 1 + 3 - 2 = 3.
            const Vector2& offset = mBoxOffset[std::size_t((cols - 2) * row + c - first)];
            const Vector2 p(origin.x + offset.x, origin.y + offset.y);
            const bool marked = cell.mEnabled != 0 && cell.mGoods != 0;
            if (marked) {
                DrawAt(mShopMark, p.x, p.y + 5);
                if (!glowsDrawn && glows != nullptr) {
                    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
                        particles->DrawList(*glows);
                    glowsDrawn = true;
                }
            }
            // Tested after the mark, so a marked cell whose code has no index still shows its mark
            // and glow, just without an icon.
            if (cell.mGoods == 0 || GoodsCodeToIndex(cell.mGoods) < 0)
                continue;
            if (!marked)
                DrawIcon(mShopIcons, cell.mGoods, p.x, p.y);
            else if (mHoverCell == std::int32_t(i))
                DrawHoveredIcon(mShopIconsNew, cell.mGoods, p.x + 5, p.y + 5);
            else
                DrawIcon(mShopIconsNew, cell.mGoods, p.x + 5, p.y + 5);
        }
    };
    // Covers the places not yet opened, numbered from opened + 1 up to and including maximum: 1
    // opened of 3 puts locks at offsets 2 and 3, and opened equal to maximum puts none. The 32-bit
    // counter lets the loop end even for the largest 16-bit maximum.
    auto locks = [this](const Vector2& origin, std::uint16_t opened, std::uint16_t maximum) {
        for (std::uint32_t k = std::uint32_t(opened) + 1; k <= maximum; ++k)
            DrawAt(mLockBoxShop, origin.x + mLockBoxOffset[k].x, origin.y + mLockBoxOffset[k].y);
    };

    // The sides are crossed: the box drawn on the right takes the entity's left box level and
    // limit, the one on the left takes the right box's. Keep each pair together when changing
    // either.
    locks(r, mShopEntity->mLeftBoxLevel, mShopEntity->mLeftBoxCost.maxLevel);
    counter(r, 0, mShopRightGlows);
    DrawAtOwn(mShop[level]);
    // Without the left box its foundation is drawn instead, and the cells in columns 2 and 3 are
    // not shown at all.
    if (mShopLeftBox) {
        Ravelin::Sprite* left = mShopBoxLeft[level];
        const Vector2 b(left->mX, left->mY);
        DrawAtOwn(left);
        locks(b, mShopEntity->mRightBoxLevel, mShopEntity->mRightBoxCost.maxLevel);
        counter(b, 2, mShopLeftGlows);
    } else {
        DrawAtOwn(mFoundationStoreShop);
    }

    const TableCost* costs = TableCost::getSingletonPtr();
    int n = 0;
    // Rows stand 44 px apart: the first icon is at y 168, the third at 168 + 88 = 256. The price
    // shown is for one piece, not multiplied by the count, and reads 0 without a cost table.
    for (const auto& [code, count] : mStoredGoods) {
        const Ravelin::Real dy = Ravelin::Real(44 * n++);
        DrawIcon(mRowIcons, code, 69, 168 + dy);
        DrawRowText(mRowFont, Rect(90, 175 + dy, 200, 206 + dy), "x" + std::to_string(count));
        DrawAt(mMoneyIcon, 180, 168 + dy);
        DrawRowText(mRowFont, Rect(221, 174 + dy, 321, 205 + dy), std::to_string(costs != nullptr ? costs->GetSalePrice(code) : 0));
    }

    // Leaves after the report, so at such a level neither the flowers nor the total is drawn. The
    // flower list below is indexed by this level.
    if (level >= 5) {
        RAVELIN_REPORT_AT("Game.exe", "Source\\GUI\\StoreHouseGUI", 1732, "Level upgrade >=5 (StoreHouseGUI::DrawBuy)");
        return;
    }
    for (Ravelin::Sprite* flower : mFlowers[level])
        DrawAtOwn(flower);
    DrawRowText(mTotalFont, kTotalRect, std::to_string(mSaleTotal));
}

// Unlike the shop's two counters, the rack is a single regular grid, so cell positions are
// computed from mStorePos in steps of 72 px instead of being read from an offset table.
void StoreHouseGUI::DrawSale()
{
    const std::uint16_t level = mStorehouse->mUpgradeLevel;
    const std::uint16_t maximum = mStorehouse->mCost.maxLevel;
    const Vector2 s = mStorePos;
    const std::int32_t cols = mStorehouse->mCells.mColumns;

    DrawAt(mStoreHouseMain, s.x, s.y);
    DrawAtOwn(mStoreHouseDown[level]);
    DrawAtOwn(mStoreHouseUp[level]);

    const TableCost* costs = TableCost::getSingletonPtr();
    int n = 0;
    // Same row layout as in DrawBuy, but priced with GetStorePrice where that page uses
    // GetSalePrice. A change to the row positions belongs in both.
    for (const auto& [code, count] : mBuyableGoods) {
        const Ravelin::Real dy = Ravelin::Real(44 * n++);
        DrawIcon(mRowIcons, code, 69, 168 + dy);
        DrawRowText(mRowFont, Rect(90, 175 + dy, 200, 206 + dy), "x" + std::to_string(count));
        DrawAt(mMoneyIcon, 180, 168 + dy);
        DrawRowText(mRowFont, Rect(221, 174 + dy, 321, 205 + dy), std::to_string(costs != nullptr ? costs->GetStorePrice(code) : 0));
    }

    if (mStoreHouseDoors != nullptr && mStoreHouseDoors->GetFrameCount() != 0) {
        const std::size_t frame = std::min<std::size_t>(level, mStoreHouseDoors->GetFrameCount() - 1);
        // Rows 0 to level are open and each later one gets a door, up to and including maximum.
        // With level 1 and maximum 3, doors stand on rows 2 and 3, at s.y + 157 and s.y + 229.
        for (std::uint32_t row = std::uint32_t(level) + 1; row <= maximum; ++row)
            mStoreHouseDoors->DrawFrame(std::uint16_t(frame), Px(s.x + 2), Px(s.y + 13 + 72.0f * Ravelin::Real(row)));
    }

    // Drawn ahead of all the cells, so here the glows lie under every mark and icon.
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr(); particles != nullptr && mStoreGlows != nullptr)
        particles->DrawList(*mStoreGlows);

    for (std::size_t i = 0; i < mStoreCells.size(); ++i) {
        const StoreCell& cell = mStoreCells[i];
        // With 6 columns, cell 8 is column 2 of row 1 and lands at s.x + 17 + 144 and s.y + 14 +
        // 72. The division must stay an integer one to give whole rows.
        const Ravelin::Real x = s.x + 17 + 72.0f * Ravelin::Real(std::int32_t(i) % cols);
        const Ravelin::Real y = s.y + 14 + 72.0f * Ravelin::Real(std::int32_t(i) / cols);
        const bool marked = cell.mEnabled != 0 && cell.mGoods != 0;
        if (marked)
            DrawAt(mStoreMark, x - 5, y);
        if (cell.mGoods == 0)
            continue;
        // A marked icon comes from the other strip and moves 5 px left together with its mark, so
        // the two stay aligned.
        if (!marked)
            DrawIcon(mStoreIcons, cell.mGoods, x, y);
        else if (mHoverCell == std::int32_t(i))
            DrawHoveredIcon(mStoreIconsNew, cell.mGoods, x - 5, y);
        else
            DrawIcon(mStoreIconsNew, cell.mGoods, x - 5, y);
    }

    DrawAtOwn(mShovel);
    DrawAtOwn(mStone);
    DrawRowText(mTotalFont, kTotalRect, std::to_string(mBuyTotal));
}
