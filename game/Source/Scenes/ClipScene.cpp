#include "Scenes/ClipScene.h"

#include "App/TimerManager.h"
#include "Gui/Text.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The caption's outline: eight copies about two pixels out, each this dark.
constexpr std::pair<Ravelin::Real, Ravelin::Real> kOutline[] = { { -2, -1 }, { -1, -2 }, { 1, -2 }, { 2, -1 },
                                                                 { 2, 1 }, { 1, 2 }, { -1, 2 }, { -2, 1 } };
constexpr Ravelin::Real kOutlineAlpha = 0.7f;

} // namespace

ClipScene::ClipScene()
    : mText(new Ravelin::Text("Text", "clip_text.lua"))
{
}

ClipScene::~ClipScene()
{
    delete mText;
}

Ravelin::Real ClipScene::AdvanceClock()
{
    // Scenes run on the engine's frame time: the screen's step is 0 while a window is open.
    const Ravelin::TimerManager* timer = Ravelin::TimerManager::getSingletonPtr();
    const Ravelin::Real step = timer != nullptr ? std::fabs(timer->mDeltaTime) : 0;
    mTime += step;
    return step;
}

void ClipScene::TextIn(int index, Ravelin::Real step)
{
    mTextIndex = index;
    mTextColour.a = std::min<Ravelin::Real>(1, mTextColour.a + step);
}

void ClipScene::TextOut(Ravelin::Real step)
{
    mTextColour.a = std::max<Ravelin::Real>(0, mTextColour.a - step);
}

void ClipScene::CreateOverlay()
{
    ReleaseOverlay();
    mOverlay = Ravelin::SpriteManager::getSingleton().CreateSprite("empty");
    if (mOverlay != nullptr) {
        mOverlay->SetSrcRect(0, 0, 1024, 768);
        mOverlay->SetColour(0, 0, 0, 0);
    }
}

void ClipScene::ReleaseOverlay()
{
    if (mOverlay == nullptr)
        return;
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mOverlay);
    mOverlay = nullptr;
}

void ClipScene::OverlayIn(Ravelin::Real step)
{
    if (mOverlay == nullptr)
        return;
    Ravelin::Colour colour = mOverlay->mColour;
    colour.a = std::min<Ravelin::Real>(1, colour.a + step);
    mOverlay->SetColour(colour);
}

void ClipScene::OverlayOut(Ravelin::Real step)
{
    if (mOverlay == nullptr)
        return;
    Ravelin::Colour colour = mOverlay->mColour;
    colour.a = std::max<Ravelin::Real>(0, colour.a - step);
    mOverlay->SetColour(colour);
}

Ravelin::Real ClipScene::GetOverlayAlpha() const
{
    return mOverlay != nullptr ? mOverlay->mColour.a : 0;
}

void ClipScene::DrawOverlayAndText(const std::u16string& explicitText)
{
    if (mOverlay != nullptr)
        mOverlay->Draw(0, 0);
    if (mText == nullptr || mTextIndex < 0 || std::size_t(mTextIndex) >= mTexts.size())
        return;
    const std::string& key = mTexts[std::size_t(mTextIndex)];
    if (key.empty())
        return;
    // The caption is a key of the localised text table.
    mText->mCaption = key;
    mText->mText = explicitText;
    // A dark outline first, the caption moved a little in each of eight directions, so the
    // caption reads over the palest picture; it fades with the caption.
    const Ravelin::Rect area = mText->mTextArea;
    mText->SetColour(0, 0, 0, mTextColour.a * kOutlineAlpha);
    for (const auto& [dx, dy] : kOutline) {
        mText->mTextArea = Ravelin::Rect { area.left + dx, area.top + dy, area.right + dx, area.bottom + dy };
        mText->Draw();
    }
    mText->mTextArea = area;
    mText->SetColour(mTextColour);
    mText->Draw();
    mText->mText.clear();
}
