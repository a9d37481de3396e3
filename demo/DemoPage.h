#pragma once
#include "Util/Types.h"

// One page of the demo program, drawn into the 1024x768 picture.
class DemoPage {
public:
    virtual ~DemoPage() = default;
    virtual void Load() = 0;
    // mouse is the pointer in logical units.
    virtual void Update(float elapsed, const Ravelin::Vector2& mouse) = 0;
    virtual void Draw() = 0;
    // Told when the page becomes the shown one and when it stops being it.
    virtual void SetShown(bool) {}
    // A page whose controls sound their own clicks; the program's tick stays quiet on it.
    virtual bool SoundsOwnClicks() const { return false; }
};

// "Tab: next page" in the demo font with its top-left corner at `position`, so every page names
// the key that leaves it. Draws nothing where no font manager runs (page tests).
void DrawNextPageHint(const Ravelin::Vector2& position);
