#include "Game/GameField.h"

// The field's drawables come with the sprite classes; until then it draws nothing.

void GameField::LoadGround(std::uint8_t style)
{
    mGroundStyle = style;
}

Ravelin::NullSprite* GameField::CreatePieceDrawable(const std::string&, std::uint8_t)
{
    return nullptr;
}

void GameField::UpdatePieceDrawables(Ravelin::Real) {}
void GameField::DrawPiece(const SAnimPiece&) {}
void GameField::DrawTile(unsigned, float, float) {}
void GameField::DrawLadderRun(const IJ&) {}
void GameField::DrawFirstPass() {}
void GameField::DrawSecondPass() {}
void GameField::DrawTileOverlay(int, int) {}
void GameField::ReleaseTileSheet() {}
