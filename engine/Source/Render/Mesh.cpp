/*
 * Builds a grid of vertices from a size or a Lua table and draws it as one quad per cell.
 * BuildGrid lays out positions, colours and texture coordinates from the cell size and source
 * rectangle; SetGridSrcRect then rewrites the texture coordinates alone. Draw copies each cell's
 * corners into the render data and shifts the copies, so the grid keeps its own coordinates.
 * Colours, source rectangles and vertex edits have to follow BuildGrid, which starts every vertex
 * afresh.
 */
#include "Render/Mesh.h"

#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

namespace Ravelin {

Mesh* SpriteManager::CreateMesh(const std::string& imageName, std::uint16_t width, std::uint16_t height)
{
    return Adopt(new Mesh(imageName, width, height));
}

Mesh* SpriteManager::CreateMeshFromFile(const std::string& file, const std::string& table)
{
    return Adopt(new Mesh(file, table));
}

Mesh::Mesh() = default;

Mesh::Mesh(const std::string& image, std::uint16_t width, std::uint16_t height)
{
    mColumns = 2;
    mRows = 2;
    LoadImage(image);
    // Two vertices a side leave one gap, so the single cell takes the full size: 64 x 32 gives one
    // quad with its far corner at (64, 32).
    mCellWidth = float(width / (mColumns - 1));
    mCellHeight = float(height / (mRows - 1));
    BuildGrid();
}

Mesh::Mesh(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.DoFile(file, true);
    LuaObject object = script.GetGlobal(table);
    // When the global is not a table the grid stays empty, and Draw and SetGridSrcRect return at
    // once.
    if (object.IsTable())
        LoadData(object);
}

Mesh::~Mesh() = default;

void Mesh::SetColour(const Colour& colour)
{
    const std::uint32_t packed = colour.GetARGB();
    // Only vertices that exist now are coloured; a later BuildGrid turns them white again.
    for (Vertex& v : mGrid)
        v.colour = packed;
}

void Mesh::SetColour(float r, float g, float b, float a) { SetColour(Colour(r, g, b, a)); }

void Mesh::LoadData(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    std::string image;
    if (ReadString(table, "Image", image))
        LoadImage(image);
    {
        LuaObject pos = table.GetField("Pos");
        pos.GetFloats2(mX, mY);
    }
    mColumns = 2;
    mRows = 2;
    {
        LuaObject cells = table.GetField("NumsCell");
        float c = 0, r = 0;
        if (cells.GetFloats2(c, r)) {
            // These numbers count vertices, not quads: 5 and 4 make 20 vertices and 4 x 3 quads.
            // Values under 2 are raised to 2.
            mColumns = std::max<std::uint16_t>(2, NumberToInteger<std::uint16_t>(c, 0));
            mRows = std::max<std::uint16_t>(2, NumberToInteger<std::uint16_t>(r, 0));
            constexpr std::uint16_t cap = DataLimits::kMaxMeshCellsPerSide;
            if (mColumns > cap || mRows > cap) {
                // Lowered before the mesh size is divided and the grid allocated, so both use the
                // capped counts.
                mColumns = std::min(mColumns, cap);
                mRows = std::min(mRows, cap);
                DataLimits::LogClamped(LuaFileName(table.GetState()), "NumsCell", cap);
            }
        }
    }
    // Without "MeshSize" every vertex sits at the origin.
    mCellWidth = 0;
    mCellHeight = 0;
    {
        LuaObject size = table.GetField("MeshSize");
        float w = 0, h = 0;
        if (size.GetFloats2(w, h)) {
            // Divided by the vertex count, where the constructor divides by the gaps: a width of
            // 100 with 5 columns gives steps of 20, and the last column sits at 80.
            mCellWidth = w / float(mColumns);
            mCellHeight = h / float(mRows);
        }
    }
    BuildGrid();
    {
        // Read after BuildGrid, because SetGridSrcRect ignores an empty grid and a rebuild would
        // overwrite its coordinates.
        LuaObject src = table.GetField("SrcRect");
        float l = 0, t = 0, r = 0, b = 0;
        if (src.GetFloats4(l, t, r, b))
            SetGridSrcRect(TruncToInt(l), TruncToInt(t), TruncToInt(r), TruncToInt(b));
    }
}

// The cell size is kept, so more columns widen the mesh instead of dividing it more finely.
void Mesh::BuildGrid(std::uint16_t columns, std::uint16_t rows)
{
    mColumns = columns;
    mRows = rows;
    BuildGrid();
}

void Mesh::BuildGrid()
{
    // At least two vertices a side are needed for one cell, and SetGridSrcRect divides by the
    // count less one.
    if (mColumns < 2)
        mColumns = 2;
    if (mRows < 2)
        mRows = 2;
    float w = mSrcRect.right - mSrcRect.left;
    float h = mSrcRect.bottom - mSrcRect.top;
    // An empty source rectangle would otherwise divide by zero below.
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    // Replaces every vertex, so pointers from GetVertex or GetGrid must not be kept across a
    // rebuild.
    mGrid.assign(std::size_t(mColumns) * mRows, Vertex());
    for (std::uint16_t i = 0; i < mRows; ++i) {
        for (std::uint16_t j = 0; j < mColumns; ++j) {
            Vertex& v = mGrid[j + std::size_t(i) * mColumns];
            v.x = float(j) * mCellWidth;
            v.y = float(i) * mCellHeight;
            v.z = 0.5f;
            v.colour = 0xFFFFFFFFu;
            // Scaled by the source rectangle's width, not the texture's: with a rectangle from 0
            // to 64 and cells of 16, column 2 gets 0.5.
            v.u = (float(j) * mCellWidth + mSrcRect.left) / w;
            v.v = (float(i) * mCellHeight + mSrcRect.top) / h;
        }
    }
}

void Mesh::SetGridSrcRect(int left, int top, int right, int bottom)
{
    if (mGrid.empty())
        return;
    mSrcRect = Rect(float(left), float(top), float(right), float(bottom));
    // Spreads the rectangle over the whole grid whatever the cell size. From 0 to 64 with 5
    // columns the step is 16, so on a texture 128 wide the last column gets u = 0.5.
    const float stepU = float(right - left) / float(mColumns - 1);
    const float stepV = float(bottom - top) / float(mRows - 1);
    for (std::uint16_t i = 0; i < mRows; ++i) {
        for (std::uint16_t j = 0; j < mColumns; ++j) {
            Vertex& v = mGrid[j + std::size_t(i) * mColumns];
            v.u = (float(left) + stepU * float(j)) / float(mTextureWidth);
            v.v = (float(top) + stepV * float(i)) / float(mTextureHeight);
        }
    }
}

Vertex* Mesh::GetVertex(std::uint16_t column, std::uint16_t row)
{
    if (mGrid.empty() || column >= mColumns || row >= mRows)
        return nullptr;
    return &mGrid[column + std::size_t(row) * mColumns];
}

void Mesh::OffsetVertexUV(std::uint16_t row, std::uint16_t column, float du, float dv)
{
    // The row comes first in this method but second in GetVertex, hence the swap. Offsets add up
    // over calls, and a position outside the grid is ignored.
    if (Vertex* v = GetVertex(column, row)) {
        v->u += du;
        v->v += dv;
    }
}

void Mesh::Draw(int x, int y, std::uint16_t cellColumns, std::uint16_t cellRows)
{
    if (mGrid.empty())
        return;
    RenderSystem* renderer = RenderSystem::getSingletonPtr();
    if (!renderer)
        return;
    // Each quad also needs the vertices to its right and below, so 5 columns allow at most 4
    // quads; more would index past the row.
    if (cellColumns > mColumns - 1)
        cellColumns = std::uint16_t(mColumns - 1);
    if (cellRows > mRows - 1)
        cellRows = std::uint16_t(mRows - 1);
    // The same four vertices are refilled for each cell before being handed to the renderer.
    Vertex* quad = mRenderData.mVertexData;
    const float ox = float(x);
    const float oy = float(y);
    for (std::uint16_t i = 0; i < cellRows; ++i) {
        for (std::uint16_t j = 0; j < cellColumns; ++j) {
            // Top-left, top-right, bottom-right, bottom-left.
            const Vertex* corners[4] = {
                &mGrid[j + std::size_t(i) * mColumns],
                &mGrid[j + 1 + std::size_t(i) * mColumns],
                &mGrid[j + 1 + std::size_t(i + 1) * mColumns],
                &mGrid[j + std::size_t(i + 1) * mColumns],
            };
            for (int k = 0; k < 4; ++k) {
                quad[k] = *corners[k];
                quad[k].x += ox;
                quad[k].y += oy;
            }
            renderer->AddRenderData(&mRenderData);
        }
    }
}

// The oversized counts are cut to the grid's own by Draw.
void Mesh::DrawAll(int x, int y) { Draw(x, y, 0xFFFF, 0xFFFF); }

} // namespace Ravelin
