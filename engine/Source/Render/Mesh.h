#pragma once
#include "Render/NullSprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {

class LuaObject;

// A textured grid of columns x rows vertices drawn cell by cell as quads. Game code may move
// the grid's vertices and texture coordinates directly; the counts change only by BuildGrid.
class Mesh : public NullSprite {
public:
    Mesh(const std::string& image, std::uint16_t width, std::uint16_t height);
    Mesh(const std::string& file, const std::string& table);
    ~Mesh() override;

    // Colour every grid vertex; the colour fields are not stored.
    void SetColour(const Colour& colour) override;
    void SetColour(float r, float g, float b, float a) override;
    using NullSprite::SetSrcRect;

    void LoadData(LuaObject& table);
    // Rebuilds the grid from the cell size and source rectangle; counts below 2 become 2.
    void BuildGrid();
    void BuildGrid(std::uint16_t columns, std::uint16_t rows);
    void SetGridSrcRect(int left, int top, int right, int bottom);
    void OffsetVertexUV(std::uint16_t row, std::uint16_t column, float du, float dv);
    // One quad per cell, at most cellColumns x cellRows cells, moved by (x, y).
    void Draw(int x, int y, std::uint16_t cellColumns, std::uint16_t cellRows);
    // The whole grid.
    void DrawAll(int x, int y);

    bool HasGrid() const { return !mGrid.empty(); }
    std::uint16_t GetColumns() const { return mColumns; }
    std::uint16_t GetRows() const { return mRows; }
    std::size_t GetVertexCount() const { return mGrid.size(); }
    // Column j, row i; null outside the grid.
    Vertex* GetVertex(std::uint16_t column, std::uint16_t row);
    Vertex* GetGrid() { return mGrid.empty() ? nullptr : mGrid.data(); }

    float mCellWidth = 0;
    float mCellHeight = 0;

protected:
    Mesh();

private:
    std::vector<Vertex> mGrid; // row after row
    std::uint16_t mColumns = 0;
    std::uint16_t mRows = 0;
};

} // namespace Ravelin
