#pragma once
#include "Game/Blank.h"
#include "Game/PathFinder.h"
#include "Render/RenderData.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
class NullSprite;
} // namespace Ravelin
class Pers;

// Field geometry: cell (column, row) has its top-left corner at
// (column * gCellWidth + gFieldOriginX, row * gCellHeight + gFieldOriginY).
inline constexpr float gCellWidth = 64.0f;
inline constexpr float gCellHeight = 24.0f;
inline constexpr float gFieldOriginX = 0.0f;
inline constexpr float gFieldOriginY = 40.0f;

// The level's grid of 16 x 26 cells: ground and object codes, the three tile layers of the
// ground picture with animated pieces between them, the walk maps with their path finders,
// and the watered-ground marks. It stands twice in the level's draw list and draws one pass
// per entry.
class GameField : public Blank {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 26;
    static constexpr int kCells = kColumns * kRows;
    static constexpr unsigned kTileLayers = 3;
    // Frames of the tile sheet used by the field itself (0-based).
    static constexpr unsigned kOverlayFrameTop = 97;
    static constexpr unsigned kOverlayFrameBottom = 113;
    static constexpr unsigned kWetFrame = 99;

    struct SBackField {
        float x;
        float y;
        std::uint16_t frame; // 1-based code into the tile sheet
    };
    struct SAnimPiece {
        float x;
        float y; // stored as given - 40
        std::string name;
        std::uint8_t meshFlag; // 1 animated mesh, else animated sprite
        std::int32_t depth;
        Ravelin::NullSprite* drawable; // owned by SpriteManager, shared by same-named pieces
    };
    struct SWaterGround {
        float x;
        float y;
        float strength;
    };
    // "Does another active character stand on this cell?" The level wires it to the
    // character manager; without one every cell counts as free.
    using OccupancyQuery = std::function<bool(const Pers* asker, int column, int row)>;

    GameField();
    ~GameField() override;

    void Load() override {}
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    void LoadGround(std::uint8_t style);
    void AddTile(unsigned layer, int column, int row, std::uint16_t frameCode);
    void AddBackPiece(float x, float y, const std::string& name, std::uint8_t meshFlag, std::int32_t depth);

    void SetGroundCode(int column, int row, std::uint16_t code);
    std::uint16_t GetGroundCode(int column, int row) const;
    void SetObjectCode(int column, int row, std::uint16_t code);
    std::uint16_t GetObjectCode(int column, int row) const;
    int GetWalkType(int column, int row) const;
    int GetLadderType(int column, int row) const;
    // A cell a walker may stand on or pass, ladders and ropes included; false outside the field.
    bool IsPassable(int column, int row) const;
    bool IsNotStoreCell(int column, int row) const;
    static bool InField(int column, int row) { return column >= 0 && column < kColumns && row >= 0 && row < kRows; }
    // A point within the field's pixels, widened by `margin` on every side (false for NaN).
    static bool InFieldPixels(float x, float y, float margin)
    {
        return x >= gFieldOriginX - margin && x <= gFieldOriginX + kColumns * gCellWidth + margin
            && y >= gFieldOriginY - margin && y <= gFieldOriginY + kRows * gCellHeight + margin;
    }

    bool FindLadderPath(std::vector<IJ>& out, const IJ& from, const IJ& to);
    // The size FindLadderPath's path would have (0 without one), the path not copied.
    std::size_t LadderPathLength(const IJ& from, const IJ& to);
    bool FindPath(std::vector<IJ>& out, const IJ& from, const IJ& to);
    bool FindFreeCellNear(IJ& cell, const Pers* asker) const;
    void SetOccupancyQuery(OccupancyQuery query) { mOccupancy = std::move(query); }

    // Whoever rewrites ladder cells (the rope purchase) marks the ladder map for a rebuild.
    void SetLadderMapDirty() { mLadderMapDirty = 1; }
    bool IsLadderMapDirty() const { return mLadderMapDirty != 0; }
    bool IsWalkMapDirty() const { return mWalkMapDirty != 0; }

    void AddWaterGround(int column, int row);
    void DrawTileOverlay(int column, int row);

    std::uint8_t GetGroundStyle() const { return mGroundStyle; }
    Ravelin::AnimatedSprite* GetTileSheet() const { return mTileSheet; }
    const std::vector<Ravelin::SafeVector<SBackField>>& GetTileLayers() const { return mTileLayers; }
    const Ravelin::SafeVector<SAnimPiece>& GetPieces() const { return mAnimPieces; }
    // One of the pieces, where the field's first pass draws it.
    void DrawPiece(const SAnimPiece& piece);
    const std::vector<SWaterGround>& GetWaterGround() const { return mDrawWaterGroundList; }
    const PathFinder& GetLadderFinder() const { return *mLadderFinder; }
    const PathFinder& GetWalkFinder() const { return *mWalkFinder; }

    // Written by the rope entity; (-1, -1) = none. The ladder run below each is lit.
    IJ mRopeHoverCell{-1, -1};
    IJ mRopeSelectedCell{-1, -1};

private:
    static int Index(int column, int row) { return column * kRows + row; }
    void RebuildWalkMap(PathFinder& finder, bool ladderMap);
    // The path goes to `out` when it is given.
    bool RunFinder(PathFinder& finder, std::vector<IJ>* out, const IJ& from, const IJ& to);
    PathFinder& LadderFinder();

    // Drawing helpers (GameFieldDraw.cpp).
    Ravelin::NullSprite* CreatePieceDrawable(const std::string& name, std::uint8_t meshFlag);
    void UpdatePieceDrawables(Ravelin::Real eltime);
    void DrawTile(unsigned frame, float x, float y);
    void DrawLadderRun(const IJ& cell);
    void DrawPiecesOfDepth(std::int32_t depth);
    void DrawFirstPass();
    void DrawSecondPass();
    // The tile layers' quads as DrawTile would place them, made again only when the layers,
    // the sheet or the sheet's colour or mirroring have changed since.
    void PrepareLayerQuads();
    void ReleaseTileSheet();
    void ReleasePieceDrawables();

    PathFinder* mLadderFinder;
    PathFinder* mWalkFinder;
    std::vector<Ravelin::SafeVector<SBackField>> mTileLayers;
    std::uint16_t mGroundCodes[kCells];
    std::uint16_t mObjectCodes[kCells];
    Ravelin::AnimatedSprite* mTileSheet = nullptr;
    std::uint8_t mLadderMapDirty = 1;
    std::uint8_t mWalkMapDirty = 1;
    std::vector<SWaterGround> mDrawWaterGroundList; // in the order made; its room is kept
    Ravelin::SafeVector<SAnimPiece> mAnimPieces;
    unsigned mPieceCursor = 0;
    std::uint8_t mGroundStyle = 0;
    // Each drawable once, so pieces sharing one do not speed it up.
    struct DistinctDrawable {
        Ravelin::NullSprite* drawable;
        std::uint8_t meshFlag;
    };
    std::vector<DistinctDrawable> mDistinctDrawables;
    OccupancyQuery mOccupancy;
    struct LayerQuadsKey {
        const Ravelin::AnimatedSprite* sheet = nullptr;
        const void* texture = nullptr;
        std::uint32_t frames = 0;
        std::uint32_t colours[4] {};
        std::uint8_t mirrorH = 0, mirrorV = 0;
        std::size_t tiles[kTileLayers] {};
        bool operator==(const LayerQuadsKey&) const = default;
    };
    bool mLayerQuadsReady = false;
    LayerQuadsKey mLayerQuadsKey;
    std::vector<Ravelin::Vertex> mLayerQuads[kTileLayers];
};
