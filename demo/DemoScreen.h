#pragma once
#include "DemoPage.h"
#include "Util/Types.h"

#include <memory>
#include <vector>

namespace Ravelin {
class Sprite;
class Texture;
}

// The demo program's frame: the current page drawn into the 1024x768 picture, which is then
// letterboxed into the back buffer (black margins, no borders).
class DemoScreen {
public:
    void AddPage(std::unique_ptr<DemoPage> page);
    // Makes the picture's render target and loads every page.
    void Load();
    void NextPage();
    std::size_t CurrentPage() const { return mCurrent; }
    bool CurrentPageSoundsOwnClicks() const { return mCurrent < mPages.size() && mPages[mCurrent]->SoundsOwnClicks(); }
    void Update(float elapsed, const Ravelin::Vector2& mouse);
    void Render();

    // Where the picture lands in the back buffer, in logical units: the letterbox offsets
    // of the renderer truncated to whole back-buffer pixels.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 1024;
        int height = 768;
    };
    static Placement PlacePicture(int backWidth, int backHeight, float offsetX, float offsetY);

private:
    void PresentPicture();

    std::vector<std::unique_ptr<DemoPage>> mPages;
    std::size_t mCurrent = 0;
    Ravelin::Texture* mTarget = nullptr;
    Ravelin::Sprite* mPicture = nullptr;
};
