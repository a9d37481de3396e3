/*
 * Draws the level field in two passes. The first sends the three tile layers as ready-made batches
 * and fits the animated pieces between them by depth; the second draws the coded ground cells, the
 * lit ladder runs and the wet marks. Both use one tile sheet, so a helper that changes its blend
 * mode or colour sets it back when done. LoadGround replaces that sheet and sets the ground style
 * from which piece drawables take their file name, so it has to run before they are created.
 */
#include "Game/GameField.h"

#include "Game/FieldCodes.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Util/Highlight.h"

#include <algorithm>
#include <string>

namespace {

// Integers, so that the frame counts below come from whole-number division. They equal gCellWidth
// and gCellHeight, and must stay equal for neighbouring tiles to meet without gaps.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 24;
// A piece stands 105 pixels above the y it was given: 40 when stored, 65 more when drawn.
constexpr float kPieceDrawLift = 65.0f;

} // namespace

void GameField::LoadGround(std::uint8_t style)
{
    // Must come first: the pointer is overwritten below, and the old sheet could no longer be
    // deleted.
    ReleaseTileSheet();
    mGroundStyle = style;
    // File numbers start at 1, so style 0 loads obj1.jpg.
    mTileSheet = Ravelin::SpriteManager::getSingleton().CreateAnimatedSprite(
        "obj" + std::to_string(static_cast<int>(style) + 1) + ".jpg");
    // Whole 64 x 24 cells only: a picture that is not a multiple of the tile loses its
    // remainder, and one smaller than a tile (or missing) has no frames and draws nothing.
    const Ravelin::Rect& area = mTileSheet->GetSrcRect();
    const int width = std::max(0, Ravelin::TruncToInt(area.right - area.left));
    const int height = std::max(0, Ravelin::TruncToInt(area.bottom - area.top));
    // A 1000 x 100 picture gives 15 columns and 4 rows, so 60 frames cut from its top-left 960 x
    // 96 pixels. The caps keep the column and row counts within the 16 bits they are cast to.
    const int columns = std::min(width / kTileWidth, 0xFFFF);
    const int rows = std::min(height / kTileHeight, 0xFFFF);
    const int count = std::min(columns * rows, 0xFFFF);
    const Ravelin::Rect cells(area.left, area.top, area.left + static_cast<float>(columns * kTileWidth),
        area.top + static_cast<float>(rows * kTileHeight));
    mTileSheet->SetFramesGrid(static_cast<std::uint16_t>(columns), static_cast<std::uint16_t>(rows),
        static_cast<std::uint16_t>(count), cells);
    mTileSheet->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
}

void GameField::ReleaseTileSheet()
{
    // The pointer form allows for a manager that does not exist; then the sheet is only forgotten,
    // not deleted.
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites != nullptr && mTileSheet != nullptr)
        sprites->DeleteSprite(mTileSheet);
    mTileSheet = nullptr;
    mLayerQuadsReady = false; // a new sheet may come at the same address
}

void GameField::ReleasePieceDrawables()
{
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites != nullptr) {
        // Goes through the distinct list, not the pieces, so a drawable shared by several pieces
        // is deleted once. The pieces keep their old pointers and must not be drawn again until
        // they are replaced.
        for (const DistinctDrawable& d : mDistinctDrawables)
            sprites->DeleteSprite(d.drawable);
    }
    mDistinctDrawables.clear();
}

Ravelin::NullSprite* GameField::CreatePieceDrawable(const std::string& name, std::uint8_t meshFlag)
{
    const std::string file = "animbk" + std::to_string(static_cast<int>(mGroundStyle) + 1) + ".lua";
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    // The flag decides the concrete type made here. UpdatePieceDrawables and DrawPiece cast back
    // by the same test, so all three must treat a flag value alike.
    if (meshFlag == 1) {
        Ravelin::AnimatedMesh* mesh = sprites.CreateAnimatedMesh(file, name);
        mesh->mLoop = 1;
        return mesh;
    }
    return sprites.CreateAnimatedSpriteFromFile(file, name);
}

void GameField::UpdatePieceDrawables(Ravelin::Real eltime)
{
    for (const DistinctDrawable& d : mDistinctDrawables) {
        if (d.meshFlag == 1)
            static_cast<Ravelin::AnimatedMesh*>(d.drawable)->Update(eltime);
        else
            static_cast<Ravelin::AnimatedSprite*>(d.drawable)->Update(eltime);
    }
}

void GameField::DrawPiece(const SAnimPiece& piece)
{
    if (piece.drawable == nullptr)
        return;
    // A piece given at y = 200 is stored at 160 and drawn at 95.
    const int x = Ravelin::TruncToInt(piece.x);
    const int y = Ravelin::TruncToInt(piece.y - kPieceDrawLift);
    if (piece.meshFlag == 1) {
        static_cast<Ravelin::AnimatedMesh*>(piece.drawable)->DrawAll(x, y);
        return;
    }
    auto* sprite = static_cast<Ravelin::AnimatedSprite*>(piece.drawable);
    // A piece whose table was missing has nothing to show.
    const Ravelin::Rect& src = sprite->GetSrcRect();
    if (src.right <= src.left || src.bottom <= src.top)
        return;
    sprite->Draw(x, y);
}

void GameField::DrawTile(unsigned frame, float x, float y)
{
    // A sheet without frames draws nothing; frames past its end show the last one.
    if (mTileSheet == nullptr || mTileSheet->GetFrameCount() == 0)
        return;
    // Capped before the cast: frame 65536 would otherwise wrap to 0 and show the first tile
    // instead of the last.
    mTileSheet->DrawFrame(static_cast<std::uint16_t>(std::min(frame, 0xFFFFu)), Ravelin::TruncToInt(x),
        Ravelin::TruncToInt(y));
}

// Moves the shared cursor forward only, so mAnimPieces must be sorted by rising depth and calls
// must ask for rising depths. With depths -1, 0, 0, 2, asking for 0 skips one piece and draws two,
// asking for 1 draws nothing, and asking for 2 draws the last.
void GameField::DrawPiecesOfDepth(std::int32_t depth)
{
    // Lower depths left behind (negative ones) are never drawn and must not hold up the rest.
    while (mPieceCursor < mAnimPieces.size() && mAnimPieces[mPieceCursor].depth < depth)
        ++mPieceCursor;
    while (mPieceCursor < mAnimPieces.size() && mAnimPieces[mPieceCursor].depth == depth) {
        DrawPiece(mAnimPieces[mPieceCursor]);
        ++mPieceCursor;
    }
}

void GameField::PrepareLayerQuads()
{
    LayerQuadsKey key;
    if (mTileSheet != nullptr) {
        const Ravelin::RenderData& data = mTileSheet->mRenderData;
        key.sheet = mTileSheet;
        key.texture = data.mTexture;
        key.frames = mTileSheet->GetFrameCount();
        for (unsigned i = 0; i < 4 && i < data.mVertexCount; ++i)
            key.colours[i] = data.mVertexData[i].colour;
        key.mirrorH = mTileSheet->mMirrorH;
        key.mirrorV = mTileSheet->mMirrorV;
    }
    // Layers enter the key by size alone. A change that keeps a layer's tile count goes unnoticed
    // unless mLayerQuadsReady is cleared as well.
    for (unsigned layer = 0; layer < kTileLayers; ++layer)
        key.tiles[layer] = mTileLayers[layer].size();
    if (mLayerQuadsReady && key == mLayerQuadsKey)
        return;
    mLayerQuadsReady = true;
    mLayerQuadsKey = key;
    for (unsigned layer = 0; layer < kTileLayers; ++layer) {
        std::vector<Ravelin::Vertex>& quads = mLayerQuads[layer];
        // Emptied before the sheet is checked, so an unusable sheet leaves an empty batch rather
        // than the previous one's quads.
        quads.clear();
        // As DrawTile: a sheet without frames draws nothing; frames past its end show the last.
        if (mTileSheet == nullptr || mTileSheet->GetFrameCount() == 0 || mTileSheet->mRenderData.mVertexCount < 4)
            continue;
        for (const SBackField& tile : mTileLayers[layer]) {
            const unsigned frame = static_cast<unsigned>(tile.frame) - 1;
            mTileSheet->PlaceFrame(static_cast<std::uint16_t>(std::min(frame, 0xFFFFu)), Ravelin::TruncToInt(tile.x),
                Ravelin::TruncToInt(tile.y));
            // PlaceFrame reuses the sheet's own four vertices, so they are copied out before the
            // next tile overwrites them.
            quads.insert(quads.end(), mTileSheet->mRenderData.mVertexData, mTileSheet->mRenderData.mVertexData + 4);
        }
    }
}

void GameField::DrawFirstPass()
{
    mPieceCursor = 0;
    // The blend mode is not part of the quads' key, so it is set on each pass, whether or not the
    // quads are rebuilt.
    if (mTileSheet != nullptr)
        mTileSheet->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    PrepareLayerQuads();
    Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr();
    for (unsigned layer = 0; layer < kTileLayers; ++layer) {
        const std::vector<Ravelin::Vertex>& quads = mLayerQuads[layer];
        if (renderer != nullptr && mTileSheet != nullptr && !quads.empty())
            renderer->AddQuads(mTileSheet->mRenderData, quads.data(), std::uint32_t(quads.size() / 4));
        DrawPiecesOfDepth(static_cast<std::int32_t>(layer));
    }
    // Depth 3 lies above all three layers; pieces deeper than that are not reached.
    DrawPiecesOfDepth(3);
}

void GameField::DrawLadderRun(const IJ& cell)
{
    if (cell.i < 0 || mTileSheet == nullptr)
        return;
    mTileSheet->mRenderData.mBlend = Ravelin::BLEND_ADD;
    SetHighlightColour(mTileSheet, true);
    // The run starts at the given cell and goes down to the first cell without a ladder type or to
    // the bottom row. A ladder cell without a highlight code is left unlit but does not end the
    // run.
    for (int row = cell.j; row < kRows && GetLadderType(cell.i, row) != 0; ++row) {
        const std::uint16_t code = FieldCodes::HighlightCode(GetGroundCode(cell.i, row));
        if (code != 0)
            DrawTile(code - 1u, static_cast<float>(cell.i) * gCellWidth + gFieldOriginX,
                static_cast<float>(row) * gCellHeight + gFieldOriginY);
    }
    SetHighlightColour(mTileSheet, false);
    mTileSheet->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
}

void GameField::DrawSecondPass()
{
    // Column by column matches the storage order of Index, so the codes are read straight through
    // the array.
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const std::uint16_t code = mGroundCodes[Index(column, row)];
            if (code != 0)
                DrawTile(code - 1u, static_cast<float>(column) * gCellWidth + gFieldOriginX,
                    static_cast<float>(row) * gCellHeight + gFieldOriginY);
        }
    }
    DrawLadderRun(mRopeHoverCell);
    DrawLadderRun(mRopeSelectedCell);
    if (mTileSheet == nullptr || mDrawWaterGroundList.empty())
        return;
    for (const SWaterGround& mark : mDrawWaterGroundList) {
        mTileSheet->SetColour(1.0f, 1.0f, 1.0f, mark.strength);
        DrawTile(kWetFrame, mark.x, mark.y);
    }
    // A strength left in the sheet would fade later tiles, and as the colour is part of the layer
    // key it would also force the quads to be rebuilt.
    mTileSheet->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void GameField::DrawTileOverlay(int column, int row)
{
    if (mTileSheet == nullptr)
        return;
    mTileSheet->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    mTileSheet->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    const float x = static_cast<float>(column) * gCellWidth + gFieldOriginX;
    DrawTile(kOverlayFrameTop, x, static_cast<float>(row) * gCellHeight + gFieldOriginY);
    // The second frame sits one cell lower: for row 5 the two are drawn at y = 160 and y = 184.
    DrawTile(kOverlayFrameBottom, x, static_cast<float>(row + 1) * gCellHeight + gFieldOriginY);
}
