#include "FieldPage.h"

#include "App/InputManager.h"
#include "Game/GameField.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include <cmath>

namespace {

// Floors (walk class 1) on these rows, joined by the ladder columns below.
constexpr int kFloorRows[] = {5, 12, 19, 25};

struct Ladder {
    int column;
    int firstRow;
    int lastRow;
    std::uint16_t codes[5]; // repeated down the run
};
// One column per ladder type: rope, the two ladder kinds and the teleport shaft.
constexpr Ladder kLadders[] = {
    {2, 6, 11, {40, 56, 88, 104, 120}},
    {10, 6, 11, {70, 86, 102, 118, 86}},
    {6, 13, 18, {71, 87, 103, 119, 87}},
    {13, 13, 24, {69, 85, 101, 161, 85}},
};

} // namespace

void FieldPage::Load()
{
    mKeys = Ravelin::SpriteManager::getSingleton().CreateSprite("field_keys.png");
    BuildField();
}

void FieldPage::BuildField()
{
    if (mField != nullptr)
        mContainer.Remove("GameField");
    mField = new GameField;
    GameField& f = *mField;
    f.LoadGround(mStyle);

    // Ground picture: soil everywhere in layer 0, a stone path here and there in layer 1,
    // the front edge along the bottom in layer 2.
    for (int c = 0; c < GameField::kColumns; ++c) {
        for (int r = 0; r < GameField::kRows; ++r) {
            f.AddTile(0, c, r, static_cast<std::uint16_t>(9 + (c * 7 + r * 3) % 6));
            if ((c + 2 * r) % 9 == 0)
                f.AddTile(1, c, r, 97);
        }
        f.AddTile(2, c, 24, 98);
        f.AddTile(2, c, 25, 114);
    }

    // Floors, the style's own floor tiles on the second row.
    const std::uint16_t styleFloor = mStyle == 0 ? 180 : (mStyle == 2 ? 212 : 196);
    for (int row : kFloorRows)
        for (int c = 0; c < GameField::kColumns; ++c)
            f.SetGroundCode(c, row, static_cast<std::uint16_t>((row == 12 ? styleFloor : 2) + c % 5));
    // A platform edge at the end of the top floor.
    f.SetGroundCode(15, 5, 34);

    for (const Ladder& l : kLadders) {
        for (int r = l.firstRow; r <= l.lastRow; ++r) {
            f.SetGroundCode(l.column, r, l.codes[(r - l.firstRow) % 5]);
            f.SetObjectCode(l.column, r, 1);
        }
    }
    // A rope column that climbers cannot use at row 22: a rope cell on plain ground.
    for (int r = 20; r <= 24; ++r) {
        f.SetGroundCode(4, r, r == 22 ? 0 : 72);
        f.SetObjectCode(4, r, 1);
    }
    // Shop and storehouse cells on the floors.
    f.SetObjectCode(8, 5, 17);
    f.SetObjectCode(9, 5, 17);
    f.SetObjectCode(11, 19, 10);
    f.SetObjectCode(12, 19, 10);
    // A walled-off ledge: no way there.
    for (int c = 12; c <= 15; ++c)
        f.SetGroundCode(c, 2, 3);

    // Pieces at every drawn depth; the second bird shares the first one's sprite and depth.
    f.AddBackPiece(80, 200, kSpritePieces[0], 0, 0);
    f.AddBackPiece(420, 380, kSpritePieces[1], 0, 1);
    f.AddBackPiece(600, 360, kMeshPieces[0], 1, 2);
    f.AddBackPiece(300, 760, kMeshPieces[1], 1, 3);
    f.AddBackPiece(860, 260, kSpritePieces[0], 0, 3);

    mContainer.Add("GameField", mField, true);
    mContainer.AddToDrawList(mField);
    mField->Init();
    if (mFrom.i >= 0 && mTo.i >= 0) {
        mField->FindPath(mWalkPath, mFrom, mTo);
        mField->FindLadderPath(mLadderPath, mFrom, mTo);
    }
}

IJ FieldPage::CellAt(const Ravelin::Vector2& point)
{
    const float x = (point.x - gFieldOriginX) / gCellWidth;
    const float y = (point.y - gFieldOriginY) / gCellHeight;
    if (!(x >= 0.0f) || !(y >= 0.0f))
        return IJ(-1, -1);
    const IJ cell(static_cast<int>(x), static_cast<int>(y));
    return GameField::InField(cell.i, cell.j) ? cell : IJ(-1, -1);
}

void FieldPage::Update(float elapsed, const Ravelin::Vector2& mouse)
{
    mMouseCell = CellAt(mouse);
    if (const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr()) {
        for (int key : {kStyleKey, kMarkKey})
            if ((input->mKeys[key] & 0x80) != 0 && (input->mPrevKeys[key] & 0x80) == 0)
                OnKey(key);
        if (input->LeftClicked())
            OnClick(mouse);
    }
    mField->mRopeHoverCell = mMouseCell;
    mContainer.UpdateList(elapsed);
}

bool FieldPage::OnKey(int virtualKey)
{
    if (virtualKey == kStyleKey) {
        mStyle = static_cast<std::uint8_t>((mStyle + 1) % 4);
        BuildField();
        return true;
    }
    if (virtualKey == kMarkKey) {
        if (mMouseCell.i >= 0)
            mField->AddWaterGround(mMouseCell.i, mMouseCell.j);
        return true;
    }
    return false;
}

void FieldPage::OnClick(const Ravelin::Vector2& point)
{
    const IJ cell = CellAt(point);
    if (cell.i < 0)
        return;
    if (mFrom.i < 0 || mTo.i >= 0) {
        mFrom = cell;
        mTo = IJ(-1, -1);
        mWalkPath.clear();
        mLadderPath.clear();
        mField->mRopeSelectedCell = cell;
        return;
    }
    mTo = cell;
    mField->FindPath(mWalkPath, mFrom, mTo);
    mField->FindLadderPath(mLadderPath, mFrom, mTo);
}

void FieldPage::DrawRoute(const std::vector<IJ>& path, std::uint32_t colour, float offset)
{
    Ravelin::RenderSystem& renderer = Ravelin::RenderSystem::getSingleton();
    auto centre = [&](const IJ& c) {
        return Ravelin::Vector2(static_cast<float>(c.i) * gCellWidth + gFieldOriginX + gCellWidth * 0.5f + offset,
            static_cast<float>(c.j) * gCellHeight + gFieldOriginY + gCellHeight * 0.5f + offset);
    };
    for (std::size_t k = 1; k < path.size(); ++k) {
        const Ravelin::Vector2 a = centre(path[k - 1]);
        const Ravelin::Vector2 b = centre(path[k]);
        renderer.AddLine(colour, a.x, a.y, b.x, b.y);
    }
}

void FieldPage::DrawPage()
{
    mContainer.DrawList();
    DrawRoute(mWalkPath, kWalkColour, -3.0f);
    DrawRoute(mLadderPath, kLadderColour, 3.0f);
}

void FieldPage::Draw()
{
    DrawPage();
    if (mKeys != nullptr)
        mKeys->Draw(8, 696);
}
