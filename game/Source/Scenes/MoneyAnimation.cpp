/*
 * Ages, draws and recycles the money labels. Add queues a label with a negative time; Update
 * advances it, picks its coin frame and alpha, and moves expired nodes to mSpare, where the next
 * Add finds them. Draw only reads what Update left in the labels. Load supplies the coin and the
 * font, and labels still age without them, while Draw skips whichever is absent.
 */
#include "Scenes/MoneyAnimation.h"

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/TextAlign.h"
#include "Main/TextConvert.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

#include <cmath>

using Ravelin::Real;

MoneyAnimation::~MoneyAnimation()
{
    DeleteMoneyLabels();
}

void MoneyAnimation::Load()
{
    // Level objects are also built in tools and tests without the drawing managers.
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        mSprite = sprites->CreateAnimatedSpriteFromFile("shop.lua", "MoneyAnimatedSprite");
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font02.fnt");
}

void MoneyAnimation::Add(const std::string& text, Real delay, Real x, Real y, const Ravelin::Colour& colour)
{
    // A node of an expired label comes back: its text keeps its room.
    if (mSpare.empty())
        mSpare.emplace_back();
    // Splicing moves the node without copying the label. Every field is then set again, because a
    // reused node still holds its last label's values.
    mLabels.splice(mLabels.end(), mSpare, mSpare.begin());
    MoneyLabel& label = mLabels.back();
    label.mPosition = Ravelin::Vector2(x, y);
    label.mText = text;
    label.mTime = -delay;
    label.mFrame = 0;
    label.mColour = colour;
}

// At 1 s the step is 15, so a coin of 8 frames shows frame 7. Alpha follows the share of life
// used: 0.15 gives 0.15 / 0.3 = 0.5, the middle stretch gives 1, and 0.85 gives 0.5 again.
bool MoneyAnimation::Update(Real eltime)
{
    const std::size_t frames = mSprite != nullptr ? mSprite->GetFrameCount() : 0;
    for (MoneyLabel& label : mLabels) {
        label.mTime += eltime;
        if (label.mTime < 0)
            continue;
        // A coin without frames stays on frame 0.
        const auto step = static_cast<std::uint32_t>(std::trunc(label.mTime * kFramesPerSecond));
        label.mFrame = frames > 0 ? static_cast<std::uint16_t>(step % frames) : 0;
        const Real p = label.mTime / kLifeTime;
        if (p < kFadeInEnd)
            label.mColour.a = p / kFadeInEnd;
        else if (p <= kFadeOutStart)
            label.mColour.a = 1;
        else
            label.mColour.a = (1 - p) / (1 - kFadeOutStart);
    }
    // Runs after the ageing because a label past its life has a negative alpha and must be gone
    // before Draw.
    RemoveExpired();
    return true;
}

void MoneyAnimation::RemoveExpired()
{
    // A label at exactly the life is drawn once more.
    for (auto it = mLabels.begin(); it != mLabels.end();) {
        // The iterator steps on before the splice; afterwards the node belongs to mSpare and would
        // lead into that list.
        const auto label = it++;
        if (label->mTime > kLifeTime)
            mSpare.splice(mSpare.end(), mLabels, label);
    }
}

void MoneyAnimation::Draw()
{
    for (const MoneyLabel& label : mLabels) {
        if (label.mTime < 0)
            continue;
        const Real x = label.mPosition.x;
        const Real y = label.mPosition.y - kRisePerSecond * label.mTime;
        Real width = 0;
        if (mSprite != nullptr) {
            mSprite->SetColour(1, 1, 1, label.mColour.a);
            const std::size_t frames = mSprite->GetFrameCount();
            if (frames > 0) {
                // Past the end the last frame stands in for the picture; the text keeps no gap.
                const std::size_t frame = label.mFrame < frames ? label.mFrame : frames - 1;
                mSprite->SetSrcRect(mSprite->mFrames[frame]);
                mSprite->Draw(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
            }
            if (label.mFrame < frames) {
                const Ravelin::Rect& r = mSprite->mFrames[label.mFrame];
                width = r.right - r.left;
            }
        }
        if (mFont != nullptr) {
            // The text starts at the coin's right edge, or at x itself when there is no coin.
            const Ravelin::Rect box(x + width, y, x + width + kTextWidth, y + kTextHeight);
            mFont->DrawText(box, ConvertAnsiToWide(label.mText), 1, 1, Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_TOP,
                            label.mColour, 0.9f, 0.7f);
            // Puts the font's picture back to white, so a fading label does not tint whatever uses
            // it next.
            if (Ravelin::Sprite* glyphs = mFont->GetImage())
                glyphs->SetColour(1, 1, 1, 1);
        }
        if (mSprite != nullptr)
            mSprite->SetColour(1, 1, 1, 1);
    }
}
