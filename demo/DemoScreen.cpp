/*
 * Keeps a list of pages and an index to the shown one, and passes updates and drawing to that page
 * alone. Rendering normally takes two scenes: the page into an off-screen texture, then that
 * texture as one sprite into the back buffer. Pages have to be added before Load, which loads just
 * those present.
 */
#include "DemoScreen.h"

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"

using namespace Ravelin;

void DemoScreen::AddPage(std::unique_ptr<DemoPage> page)
{
    mPages.push_back(std::move(page));
}

void DemoScreen::Load()
{
    mTarget = TextureManager::getSingleton().CreateRenderTexture("demo_picture");
    mPicture = SpriteManager::getSingleton().CreateSprite("empty");
    if (mTarget != nullptr)
        mPicture->SetTexture(mTarget);
    for (auto& page : mPages)
        page->Load();
    // Comes after all loading, so at most one page ends up shown, whatever state a page's own Load
    // left.
    for (std::size_t i = 0; i < mPages.size(); ++i)
        mPages[i]->SetShown(i == mCurrent);
}

void DemoScreen::NextPage()
{
    if (mPages.empty())
        return;
    if (mCurrent < mPages.size())
        mPages[mCurrent]->SetShown(false);
    // Wraps to the start: with four pages, index 3 gives 0. A single page is hidden and shown
    // again.
    mCurrent = (mCurrent + 1) % mPages.size();
    mPages[mCurrent]->SetShown(true);
}

void DemoScreen::Update(float elapsed, const Vector2& mouse)
{
    if (mCurrent < mPages.size())
        mPages[mCurrent]->Update(elapsed, mouse);
}

DemoScreen::Placement DemoScreen::PlacePicture(int backWidth, int backHeight, float offsetX, float offsetY)
{
    Placement p;
    // Guards the divisions below; a back buffer without size gets the full 1024x768 placement.
    if (backWidth <= 0 || backHeight <= 0)
        return p;
    const float kx = 1024.0f / float(backWidth);
    const float ky = 768.0f / float(backHeight);
    // A 1280x720 back buffer with offset 160 gives kx 0.8 and ox 128, so x is 128 and the width
    // 1024 - 256 = 768.
    const float ox = float(int(offsetX)) * kx;
    const float oy = float(int(offsetY)) * ky;
    p.x = int(ox);
    p.y = int(oy);
    p.width = int(1024 - 2 * ox);
    p.height = int(768 - 2 * oy);
    return p;
}

void DemoScreen::PresentPicture()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    const Placement p = PlacePicture(renderer.GetBackBufferWidth(), renderer.GetBackBufferHeight(),
                                     renderer.GetOffsetX(), renderer.GetOffsetY());
    renderer.BeginScene(nullptr);
    mPicture->DrawScale(p.x, p.y, p.width, p.height);
    renderer.EndScene();
}

void DemoScreen::Render()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    DemoPage* page = mCurrent < mPages.size() ? mPages[mCurrent].get() : nullptr;
    if (mTarget == nullptr) {
        // No picture target: the page goes straight into the back buffer, unscaled.
        renderer.BeginScene(nullptr);
        if (page != nullptr)
            page->Draw();
        renderer.EndScene();
        return;
    }
    // This scene has to end before PresentPicture, whose sprite reads the texture being drawn
    // here.
    renderer.BeginScene(mTarget);
    if (page != nullptr)
        page->Draw();
    renderer.EndScene();
    PresentPicture();
}

void DrawNextPageHint(const Vector2& position)
{
    FontManager* fonts = FontManager::getSingletonPtr();
    if (fonts == nullptr)
        return;
    fonts->GetFont("font01.fnt")->DrawString(position, u"Tab: next page", 1.0f, Colour(1, 1, 1, 1));
}
