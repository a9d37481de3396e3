#pragma once
#include "Gui/GuiElement.h"
#include "Gui/TextAlign.h"
#include "Util/DataLimits.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ravelin {

// Orders the lower-cased child names and finds one by a name in any case, without making a
// lower-cased copy of it.
struct AsciiCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class LuaObject;
class Sprite;

// The nine rectangles of the stretchable frame, in WinExRects order.
enum WinExPart {
    WINEX_TOP_LEFT = 0,
    WINEX_TOP_RIGHT,
    WINEX_BOTTOM_LEFT,
    WINEX_BOTTOM_RIGHT,
    WINEX_TOP,
    WINEX_BOTTOM,
    WINEX_LEFT,
    WINEX_RIGHT,
    WINEX_CENTRE,
};

// An element that owns named children, places them relative to itself, passes them the mouse
// and draws them, over an optional background or stretchable ("WinEx") frame.
class GuiContainer : public GuiElement {
public:
    // An empty container, for the manager and for containers game code builds itself.
    GuiContainer();
    // Built from the global table of that name in a .gui file.
    GuiContainer(const std::string& tableName, const std::string& fileName);
    ~GuiContainer() override;

    // Positions the container by its anchor; the local position is not used.
    void SetPosition(const Vector2& position) override;
    void ProcessInput() override;
    void Update() override;
    void Draw() override;
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;

    // Stores the element in `parent` under its lower-cased name; the parent owns it from now
    // on (on a duplicate name the element is deleted after the report). False on a duplicate.
    bool AddGuiElement(GuiElement* element, const std::string& type, GuiContainer* parent, const std::string& name);
    GuiElement* GetElement(std::string_view name) const;
    GuiElement* GetByIndex(std::uint16_t index) const;
    void SetDisabled(bool disabled);
    // Recomputes the nine frame rectangles from the current source rectangle.
    void SetWinEx(const Vector2& frameSize, const Vector2& cornerSize);
    // The anchor point: the inverse of SetPosition.
    Vector2 GetAlignedPos(Vector2& out) const;
    float GetAlpha() const { return mAlpha; }

    // The width and height alignment works with: the frame's when it is on.
    Vector2 GetSize() const;

    std::map<std::string, GuiElement*, AsciiCaseLess> mChildrenByName;
    std::vector<GuiElement*> mChildren;
    std::vector<GuiElement*> mDrawList;
    Sprite* mBackground = nullptr; // owned by SpriteManager
    Rect mSrcRect;
    bool mFrameOn = false;
    WinExRects mWinEx {};
    TextAlign mAlign = 0;

protected:
    void DeleteChildren();
    void ComputeFrameRects();
    void DrawFrame();
    // The frame's tile counts, capped (DataLimits::FrameTileCounts); true when a cap applied.
    bool CountFrameTiles(DataLimits::FrameTiles& out) const;
    void LoadFromTable(LuaObject& table);

    float mAlpha = 1;
};

} // namespace Ravelin
