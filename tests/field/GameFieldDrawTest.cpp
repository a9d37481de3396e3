/*
 * Draws a game field into a recording harness and checks the resulting quads for position, texture
 * coordinates, colour, blend and order. Pass 0 gives the tile layers with the back pieces between
 * them; pass 1 gives the ground codes, the lit ladder run and the fading marks. DrawPass sets the
 * field's draw counter before a single Draw, while one test lets a container's draw list do it.
 * The expected numbers rest on cells of 64 by 24 pixels whose first row starts at y 40, and on
 * 1-based codes, so code n shows frame n - 1.
 */
#include "FieldDrawHarness.h"
#include "Game/BlankContainer.h"
#include "Game/GameField.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

using fieldtest::Quad;

namespace {

constexpr float kSheetW = 1024.0f;
constexpr float kSheetH = 336.0f;

// Top-left texture coordinate of a 0-based frame of the full sheet.
std::pair<float, float> FrameUV(unsigned frame)
{
    // The sheet has 16 frames per row, so frame 17 is column 1 of row 1: (64 / 1024, 24 / 336).
    // The arithmetic on the frame is integral and only the pixel offset is turned into a float.
    return {float(frame % 16 * 64) / kSheetW, float(frame / 16 * 24) / kSheetH};
}

// Size alone would not rule out a piece of 64 by 24, so the width of the texture is compared as
// well.
bool IsTile(const Quad& q) { return q.w == 64 && q.h == 24 && q.textureWidth == 1024; }

class FieldDraw : public ::testing::Test {
protected:
    // The pass is chosen by the draw counter, as a container's draw list sets it.
    std::vector<Quad> DrawPass(GameField& field, std::uint16_t pass)
    {
        // The counter has to be set before each Draw, because it decides which of the two passes
        // the field emits.
        h.Begin();
        field.mDrawCounter = pass;
        field.Draw();
        h.End();
        return h.Quads();
    }
    fieldtest::Harness h;
};

} // namespace

TEST_F(FieldDraw, TileSheetIsCutIntoWholeTiles)
{
    GameField full;
    full.LoadGround(0);
    ASSERT_NE(full.GetTileSheet(), nullptr);
    // 1024 / 64 = 16 columns and 336 / 24 = 14 rows make 224 frames.
    EXPECT_EQ(full.GetTileSheet()->GetFrameCount(), 224u);
    EXPECT_EQ(full.GetTileSheet()->GetFrame(17), Ravelin::Rect(64, 24, 128, 48));

    // 100 x 50 keeps one column of two rows; the remainder is never shown.
    GameField odd;
    odd.LoadGround(1);
    EXPECT_EQ(odd.GetGroundStyle(), 1);
    ASSERT_EQ(odd.GetTileSheet()->GetFrameCount(), 2u);
    EXPECT_EQ(odd.GetTileSheet()->GetFrame(1), Ravelin::Rect(0, 24, 64, 48));
}

TEST_F(FieldDraw, FirstPassDrawsLayersWithPiecesBetweenThem)
{
    GameField field;
    field.LoadGround(0);
    // The arguments are layer, column, row and 1-based frame. One tile per layer is enough to see
    // where the pieces fall between the layers.
    field.AddTile(0, 0, 0, 1);
    field.AddTile(1, 1, 0, 2);
    field.AddTile(2, 2, 25, 3); // drawn again at y 664
    // Added out of order, with depths that are never drawn among them.
    field.AddBackPiece(200, 300, "p2", 0, 2);
    // Depths -1 and 5 must leave no quad, while depths 0 to 3 each have a place: 0 after the first
    // layer, 1 after the second, 2 and 3 after the third.
    field.AddBackPiece(210, 300, "pneg", 0, -1);
    field.AddBackPiece(220, 300, "p0", 0, 0);
    field.AddBackPiece(230, 300, "p5", 0, 5);
    field.AddBackPiece(240, 300, "p1", 0, 1);
    field.AddBackPiece(250, 300, "p3", 0, 3);

    const std::vector<Quad> quads = DrawPass(field, 0);
    // What was drawn, in order: tiles by their frame, pieces by their size.
    std::vector<std::string> order;
    // A piece is recognised by its width, which is 10 plus the digit in its name: a quad 12 wide
    // becomes "piece2".
    for (const Quad& q : quads)
        order.push_back(IsTile(q) ? "tile@" + std::to_string(int(q.y)) : "piece" + std::to_string(int(q.w) - 10));
    EXPECT_EQ(order, (std::vector<std::string>{"tile@40", "piece0", "tile@40", "piece1", "tile@640", "tile@664",
                         "piece2", "piece3"}));
    // Pieces stand 105 pixels above their given y.
    EXPECT_EQ(quads[1].x, 220);
    EXPECT_EQ(quads[1].y, 195);
    EXPECT_EQ(quads[5].x, 128); // the repeated bottom row, same column
    for (const Quad& q : quads)
        EXPECT_EQ(q.blend, platform::Blend::Alpha);
    // The layer 1 tile was added with frame 2, which is frame 1 when counted from 0.
    EXPECT_EQ(std::make_pair(quads[2].u, quads[2].v), FrameUV(1));
}

TEST_F(FieldDraw, SharedPiecesKeepTheFirstDepthAndAdvanceOncePerUpdate)
{
    GameField field;
    field.LoadGround(0);
    field.AddBackPiece(100, 200, "anim", 0, 1);
    field.AddBackPiece(300, 400, "anim", 0, 3); // takes depth 1 and the same drawable
    field.AddBackPiece(0, 100, "p0", 0, 2);
    const auto& pieces = field.GetPieces();
    ASSERT_EQ(pieces.size(), 3u);
    // Sharing goes by name: the second "anim" gets a position of its own but neither a drawable
    // nor a depth of its own.
    EXPECT_EQ(pieces[0].drawable, pieces[1].drawable);
    EXPECT_EQ(pieces[1].depth, 1);
    EXPECT_EQ(pieces[1].x, 300);
    // The stored y is already 40 less than the given 400. Drawing takes off another 65, which
    // gives the 295 checked below.
    EXPECT_EQ(pieces[1].y, 360);
    EXPECT_EQ(pieces[2].name, "p0");
    EXPECT_EQ(h.sprites->GetList().size(), 3u); // sheet, anim, p0

    auto* anim = static_cast<Ravelin::AnimatedSprite*>(pieces[0].drawable);
    // Two pieces hold this sprite. Advancing it once per piece would bring it to 3 instead of 1.5.
    field.Update(1.5f);
    EXPECT_FLOAT_EQ(anim->mFramePos, 1.5f); // not 3: the shared sprite runs at its own rate
    EXPECT_EQ(anim->mCurrentFrame, 1);

    // Drawn once per piece, each the current 16 x 16 frame.
    std::vector<Quad> quads = DrawPass(field, 0);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].w, 16);
    EXPECT_EQ(quads[0].x, 100);
    EXPECT_EQ(quads[0].y, 95);
    EXPECT_EQ(quads[1].x, 300);
    EXPECT_EQ(quads[1].y, 295);
    // Frame 1 starts a quarter of the way across its texture, so the quad follows the sprite's
    // current frame and not its first one.
    EXPECT_EQ(quads[0].u, 0.25f);
}

TEST_F(FieldDraw, MeshPiecesLoopAndDrawTheirWholeGrid)
{
    GameField field;
    field.LoadGround(0);
    // The fourth argument selects the kind of drawable: 1 gives a mesh, 0 a sprite. The cast below
    // depends on it.
    field.AddBackPiece(500, 200, "flag", 1, 0);
    auto* mesh = static_cast<Ravelin::AnimatedMesh*>(field.GetPieces()[0].drawable);
    EXPECT_EQ(mesh->mLoop, 1);
    field.Update(0.5f);
    std::vector<Quad> quads = DrawPass(field, 0);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 500);
    EXPECT_EQ(quads[0].y, 95);
    EXPECT_EQ(quads[1].x, 520);
    EXPECT_FLOAT_EQ(quads[1].y, 97); // halfway between 0 and 4
    // The time would now be 0.5 + 0.75 = 1.25. Because the mesh loops, it wraps to below 1 instead
    // of stopping at the end.
    field.Update(0.75f);             // past the last frame: starts again
    EXPECT_LT(mesh->mTime, 1.0f);
}

TEST_F(FieldDraw, MissingPieceTableDrawsNothing)
{
    testsupport::AssertCatcher catcher;
    GameField field;
    field.LoadGround(0);
    // The piece file for style 0 exists but has no such entry. Unlike an absent file, that must
    // not raise an assertion, for sprites or for meshes.
    field.AddBackPiece(0, 100, "nosuchtable", 0, 0);
    field.AddBackPiece(0, 100, "nosuchmesh", 1, 1);
    field.Update(0.1f);
    EXPECT_TRUE(DrawPass(field, 0).empty());
}

TEST_F(FieldDraw, MissingPieceFileIsAnAssertion)
{
    testsupport::AssertCatcher catcher;
    GameField field;
    field.LoadGround(1); // animbk2.lua does not exist
    EXPECT_THROW(field.AddBackPiece(0, 100, "p0", 0, 0), testsupport::AssertionRaised);
}

TEST_F(FieldDraw, SecondPassDrawsGroundColumnByColumn)
{
    GameField field;
    field.LoadGround(0);
    // The cells are set out of drawing order on purpose. The quads must come out by column and
    // then by row: (0,1), (0,5), (1,0), (15,25).
    field.SetGroundCode(1, 0, 3);
    field.SetGroundCode(0, 5, 2);
    field.SetGroundCode(0, 1, 98);
    // Code 500 would be frame 499 of a sheet that has 224, so it is held at frame 223.
    field.SetGroundCode(15, 25, 500); // past the sheet: its last frame
    const std::vector<Quad> quads = DrawPass(field, 1);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(std::make_pair(quads[0].x, quads[0].y), std::make_pair(0.0f, 64.0f));
    EXPECT_EQ(std::make_pair(quads[0].u, quads[0].v), FrameUV(97));
    EXPECT_EQ(std::make_pair(quads[1].x, quads[1].y), std::make_pair(0.0f, 160.0f));
    EXPECT_EQ(std::make_pair(quads[2].x, quads[2].y), std::make_pair(64.0f, 40.0f));
    EXPECT_EQ(std::make_pair(quads[3].x, quads[3].y), std::make_pair(960.0f, 640.0f));
    EXPECT_EQ(std::make_pair(quads[3].u, quads[3].v), FrameUV(223));
}

TEST_F(FieldDraw, LadderRunIsLitDownToTheFirstCellWithoutALadder)
{
    GameField field;
    field.LoadGround(0);
    // Code 2 in row 13 ends the run, so the 69 below it in row 14 is drawn normally but never lit.
    const std::uint16_t column[] = {69, 40, 161, 2, 69}; // rows 10..14
    for (int k = 0; k < 5; ++k)
        field.SetGroundCode(3, 10 + k, column[k]);
    field.mRopeHoverCell = IJ(3, 10);
    field.mRopeSelectedCell = IJ(-1, 12); // no column: nothing
    // The mark starts at strength 1 and loses half of it in the one second of Update, which gives
    // the alpha of 0x80 checked below.
    field.AddWaterGround(0, 0);
    field.Update(1.0f);

    const std::vector<Quad> quads = DrawPass(field, 1);
    // Five ground codes, three lit ladder cells and one mark. The selected cell with column -1
    // adds nothing.
    ASSERT_EQ(quads.size(), 5u + 3 + 1);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(quads[k].blend, platform::Blend::Alpha);
    // The lit run: 69 -> 133, 40 unchanged, 161 -> 209, stopping at the floor.
    const unsigned lit[] = {132, 39, 208};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(quads[5 + k].blend, platform::Blend::Additive);
        EXPECT_EQ(quads[5 + k].y, 40.0f + 24 * (10 + k));
        EXPECT_EQ(std::make_pair(quads[5 + k].u, quads[5 + k].v), FrameUV(lit[k]));
    }
    // Then alpha again: the mark, at half strength.
    const Quad& mark = quads[8];
    EXPECT_EQ(mark.blend, platform::Blend::Alpha);
    EXPECT_EQ(std::make_pair(mark.u, mark.v), FrameUV(99));
    EXPECT_EQ(mark.colour, 0x80FFFFFFu);

    // The colour is white again for whatever draws next.
    h.Begin();
    // Drawing the mark changed the colour to half alpha. If it were left so, this overlay would
    // come out half transparent too.
    field.DrawTileOverlay(2, 7);
    h.End();
    const std::vector<Quad> overlay = h.Quads();
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_EQ(overlay[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(std::make_pair(overlay[0].x, overlay[0].y), std::make_pair(128.0f, 208.0f));
    EXPECT_EQ(std::make_pair(overlay[0].u, overlay[0].v), FrameUV(97));
    EXPECT_EQ(std::make_pair(overlay[1].x, overlay[1].y), std::make_pair(128.0f, 232.0f));
    // The overlay is two cells high, and its lower half lies one sheet row further on: 97 + 16 =
    // 113.
    EXPECT_EQ(std::make_pair(overlay[1].u, overlay[1].v), FrameUV(113));
}

TEST_F(FieldDraw, TwoEntriesInADrawListDrawBothPasses)
{
    BlankContainer level;
    auto* field = new GameField;
    field->LoadGround(0);
    field->AddTile(0, 4, 4, 1);
    field->SetGroundCode(0, 0, 2);
    level.Add("GameField", field, true);
    level.AddToDrawList(field);
    h.Begin();
    // No pass is set by hand here. A single call must give the layer tile of pass 0 first and the
    // ground code of pass 1 after it.
    level.DrawList();
    h.End();
    const std::vector<Quad> quads = h.Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(std::make_pair(quads[0].x, quads[0].y), std::make_pair(256.0f, 136.0f)); // layer tile
    EXPECT_EQ(std::make_pair(quads[1].x, quads[1].y), std::make_pair(0.0f, 40.0f));    // ground code
}

TEST_F(FieldDraw, SheetsWithoutFramesAndEmptyFieldsDrawNothing)
{
    testsupport::AssertCatcher catcher; // any report would throw
    // Both styles yield a sheet object with no frames. Clamping to a last frame has nothing to
    // clamp to here, so each way of drawing must stop before it picks one.
    for (std::uint8_t style : {2, 3}) {
        SCOPED_TRACE(int(style));
        GameField field;
        field.LoadGround(style);
        EXPECT_EQ(field.GetTileSheet()->GetFrameCount(), 0u);
        field.AddTile(0, 0, 0, 1);
        field.SetGroundCode(0, 0, 69);
        field.mRopeHoverCell = IJ(0, 0);
        field.AddWaterGround(0, 0);
        EXPECT_TRUE(DrawPass(field, 0).empty());
        EXPECT_TRUE(DrawPass(field, 1).empty());
        h.Begin();
        field.DrawTileOverlay(0, 0);
        h.End();
        EXPECT_TRUE(h.Quads().empty());
    }
    // Style 3 asks for picture 4, since file numbers run one ahead of the 0-based style.
    EXPECT_GE(h.Logged("obj4.jpg"), 1); // the missing picture was logged

    GameField bare; // no sheet, no tiles
    EXPECT_TRUE(DrawPass(bare, 0).empty());
    EXPECT_TRUE(DrawPass(bare, 1).empty());
    bare.DrawTileOverlay(0, 0);
}

TEST_F(FieldDraw, SmallSheetsClampToTheirLastFrame)
{
    GameField field;
    field.LoadGround(1); // two frames
    h.Begin();
    field.DrawTileOverlay(0, 0);
    h.End();
    const std::vector<Quad> quads = h.Quads();
    ASSERT_EQ(quads.size(), 2u);
    // The overlay wants frames 97 and 113, but the sheet ends at frame 1, whose top edge is at 24
    // of 50 pixels. Both halves therefore show that frame.
    EXPECT_FLOAT_EQ(quads[0].v, 24.0f / 50.0f);
    EXPECT_FLOAT_EQ(quads[1].v, 24.0f / 50.0f);
}

TEST_F(FieldDraw, TheFieldGivesBackItsDrawables)
{
    {
        GameField field;
        field.LoadGround(0);
        field.AddBackPiece(0, 0, "p0", 0, 0);
        field.AddBackPiece(0, 0, "p0", 0, 0);
        field.AddBackPiece(0, 0, "flag", 1, 0);
        field.LoadGround(0); // a second sheet replaces the first
        // The three are the current sheet, the one "p0" that two pieces share, and the mesh. A
        // sheet kept from the first load would make four.
        EXPECT_EQ(h.sprites->GetList().size(), 3u);
    }
    // The inner block has destroyed the field by now, so an entry still listed would be a drawable
    // it failed to release.
    EXPECT_TRUE(h.sprites->GetList().empty());
}
