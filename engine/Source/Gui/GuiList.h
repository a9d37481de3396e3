#pragma once
#include "Gui/GuiElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ravelin {

class Font;
class GuiButton;
class GuiContainer;
class GuiSlider;
class LuaObject;
class Sprite;

// One row of a list: its text and a number the caller attaches to it.
struct GuiListItem {
    std::u16string text;
    std::int32_t value = 0;
};

// A scrolling column of one-line texts ("list") with hover and selection highlights, two
// optional scroll buttons that repeat while held, an optional slider and the wheel. The
// buttons and the slider are elements of the list's container, placed after the list.
class GuiList : public GuiElement {
public:
    // Builds the list and adds it, then its "But_Top", "But_Bottom" and "Slider", to the
    // container. Returns the list, or null when the container refused it (a duplicate name).
    static GuiList* Create(LuaObject& table, GuiContainer& container);
    ~GuiList() override;

    void Update() override;
    void Draw() override;
    // A list keeps its colours.
    void SetColour(const Colour&) override {}
    void SetAlpha(float alpha) override;

    void AddItem(const std::u16string& text, std::int32_t value);
    bool GetItem(int index, GuiListItem& out) const;
    // An empty item when the selection names no item.
    GuiListItem GetSelectedItem() const;
    void SetSelected(int index);
    int FindItem(const std::u16string& text) const;
    // Also resets the selection and the scroll, whether or not the index named an item.
    void RemoveItem(int index);
    int GetCount() const { return int(mItems.size()); }
    void RefreshVisible();

    GuiButton* mUpButton = nullptr;   // owned by the container
    GuiButton* mDownButton = nullptr; // owned by the container
    GuiSlider* mSlider = nullptr;     // owned by the container
    Sprite* mBackground = nullptr;    // owned by SpriteManager; the highlights come from it too
    Font* mFont = nullptr;
    Rect mListRect; // relative to the absolute position
    Rect mSrcRect;
    Rect mHoverRect;
    Rect mSelectRect;
    std::vector<GuiListItem> mItems;
    std::vector<GuiListItem> mVisibleItems;
    Vector2 mRowSize;
    std::int32_t mScrollOffset = 0;
    std::int32_t mVisibleRows = 0;
    std::int32_t mSelected = 0;
    std::int32_t mHover = -1;
    float mRepeatDelay = 0.4f;
    // Starts high so the first hold steps at once; keeps what it had between holds.
    float mRepeatTimer = 1000;
    float mTextAlpha = 1;
    float mTextScale = 1;

private:
    explicit GuiList(LuaObject& table);
    // The furthest the list scrolls: the first row of the last page, 0 when all fit or no
    // row is shown.
    int MaxOffset() const;
    bool Overflows() const { return int(mItems.size()) > mVisibleRows; }
    void PlaceParts(GuiContainer& container);

    // The scroll buttons and the slider until the container takes them.
    std::unique_ptr<GuiButton> mNewUp;
    std::unique_ptr<GuiButton> mNewDown;
    std::unique_ptr<GuiSlider> mNewSlider;
};

} // namespace Ravelin
