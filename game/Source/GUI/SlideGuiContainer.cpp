#include "GUI/SlideGuiContainer.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"

#include "Util/GameSound.h"
#include <cmath>

namespace {

constexpr float kBackdropAlpha = 0.4f;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;


} // namespace

SlideGuiContainer::SlideGuiContainer(const std::string& tableName, const std::string& fileName)
    : GuiContainer(tableName, fileName)
{
    // Home is the table's "Pos", the anchor the alignment works from.
    GetAlignedPos(mHomePos);
    mStartPos = Ravelin::Vector2(mHomePos.x - 100, mHomePos.y - 50);
    mEndPos = Ravelin::Vector2(mHomePos.x + 100, mHomePos.y - 50);
    mPosition = mHomePos;
    mBackdrop = Ravelin::SpriteManager::getSingleton().CreateSprite("empty");
    mBackdrop->SetColour(0, 0, 0, kBackdropAlpha);
}

void SlideGuiContainer::PlaceAt(const Ravelin::Vector2& position)
{
    mPosition = position;
    GuiContainer::SetPosition(position);
}

void SlideGuiContainer::Show()
{
    PlaceAt(mStartPos);
    mOpacity = 0;
    SetAlpha(0);
    mState = STATE_SHOWING;
    mVisible = true;
    SetDisabled(false); // also forgets every child's hover and press
    GuiContainer::Update();
    PlayGameSound("show_window");
}

void SlideGuiContainer::Hide()
{
    mState = STATE_HIDING;
    PlayGameSound("hide_window");
}

// Lands exactly on the target once it is no more than this step away, so a coordinate that
// arrives level with the target cannot make the panel step back and forth.
void SlideGuiContainer::MoveTowards(const Ravelin::Vector2& target, Ravelin::Real dt)
{
    const float step = dt * mSpeed;
    Ravelin::Vector2 way(target.x - mPosition.x, target.y - mPosition.y);
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    if (distance <= step) {
        mPosition = target;
        return;
    }
    way.Normalise();
    mPosition.x += way.x * step;
    mPosition.y += way.y * step;
}

void SlideGuiContainer::UpdateSlide(Ravelin::Real dt)
{
    if (mState == STATE_SHOWING) {
        mOpacity += mFadeRate * dt;
        if (mOpacity > 1)
            mOpacity = 1;
        MoveTowards(mHomePos, dt);
    } else if (mState == STATE_HIDING) {
        mOpacity -= 2 * mFadeRate * dt;
        if (mOpacity <= 0) {
            mOpacity = 0;
            SetAlpha(0);
            SetDisabled(true);
        }
        MoveTowards(mEndPos, dt);
    }
    SetAlpha(mOpacity);
    PlaceAt(mPosition);
}

void SlideGuiContainer::Draw()
{
    mBackdrop->SetColour(0, 0, 0, mOpacity * kBackdropAlpha);
    mBackdrop->DrawScale(0, 0, kScreenWidth, kScreenHeight);
    GuiContainer::Draw();
}
