#pragma once
#include "DemoPage.h"
#include "Game/BlankContainer.h"
#include "Game/PathFinder.h"
#include "Util/Types.h"

#include <cstdint>
#include <vector>

class GameField;
namespace Ravelin {
class Sprite;
}

// A test page in the demo program's frame (the game field is no engine drawing, so the demo
// program does not carry it): a field built in code with every kind of cell, drawn in its
// two passes by a container that lists it twice. The pointer's cell is the rope hover cell,
// two clicks give a walk path and a ladder path, a key drops a watered mark, another cycles
// the four ground styles.
class FieldPage : public DemoPage {
public:
    // Keys the page answers (virtual-key codes).
    static constexpr int kStyleKey = 'G';
    static constexpr int kMarkKey = 'W';
    // Path colours, 0xAARRGGBB: walkers in yellow, climbers in cyan.
    static constexpr std::uint32_t kWalkColour = 0xFFFFE040u;
    static constexpr std::uint32_t kLadderColour = 0xFF40E0FFu;

    FieldPage() = default;
    FieldPage(const FieldPage&) = delete;
    FieldPage& operator=(const FieldPage&) = delete;

    // Builds the field for ground style 0.
    void Load() override;
    // Takes the page's keys and the left click from the input manager when there is one.
    void Update(float elapsed, const Ravelin::Vector2& mouse) override;
    // The page with its key labels.
    void Draw() override;
    // True when the page used the key.
    bool OnKey(int virtualKey);
    // A left click at a logical point: the first picks the start, the second the goal and
    // finds both paths; the next one starts again.
    void OnClick(const Ravelin::Vector2& point);
    // Draws into the scene that is open.
    void DrawPage();

    // Cell under a logical point, (-1, -1) outside the field.
    static IJ CellAt(const Ravelin::Vector2& point);

    GameField* GetField() const { return mField; }
    std::uint8_t GetStyle() const { return mStyle; }
    const std::vector<IJ>& GetWalkPath() const { return mWalkPath; }
    const std::vector<IJ>& GetLadderPath() const { return mLadderPath; }
    // The pieces of the generated piece files, by name.
    static constexpr const char* kSpritePieces[2] = {"bird", "lantern"};
    static constexpr const char* kMeshPieces[2] = {"banner", "pond"};

private:
    void BuildField();
    void DrawRoute(const std::vector<IJ>& path, std::uint32_t colour, float offset);

    BlankContainer mContainer;
    Ravelin::Sprite* mKeys = nullptr;
    GameField* mField = nullptr;
    std::uint8_t mStyle = 0;
    IJ mMouseCell{-1, -1};
    IJ mFrom{-1, -1};
    IJ mTo{-1, -1};
    std::vector<IJ> mWalkPath;
    std::vector<IJ> mLadderPath;
};
