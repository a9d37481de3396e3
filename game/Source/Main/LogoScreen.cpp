/*
 * Plays up to four logos one after another on a clock that restarts for each. Load keeps the
 * pictures that were found. Step moves the clock, the alpha and the index, and Draw shows the
 * current logo until mRunning drops to 0.
 */
#include "Main/LogoScreen.h"

#include "App/InputManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include <algorithm>

void LogoScreen::Load()
{
    static const char* const kNames[] = { "logo1.jpg", "logo2.jpg", "logo3.jpg", "logo4.jpg" };
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    for (const char* name : kNames) {
        Ravelin::Sprite* sprite = sprites.CreateSprite(name);
        // A missing picture leaves an empty sprite with the manager; it is not shown.
        if (sprite != nullptr && sprite->GetTexture() != nullptr)
            mLogos.push_back(sprite);
    }
    if (!mLogos.empty())
        mCurrent = 0;
    else
        mRunning = 0;
}

bool LogoScreen::Update(Ravelin::Real eltime)
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    return Step(eltime, input != nullptr && input->LeftClicked());
}

bool LogoScreen::Step(Ravelin::Real eltime, bool clicked)
{
    const int count = int(mLogos.size());
    if (clicked) {
        ++mCurrent;
        mTime = 0;
        mAlpha = 0;
        // A click on the last logo stops the show, but this call still returns true.
        if (mCurrent == count)
            mRunning = 0;
    }
    mTime += eltime;
    // Per logo: dark for 1 s, fade in from 1 s and full at 2 s, hold until 3 s, fade out until 4
    // s, then the next logo.
    if (mTime >= 1 && mTime < 3)
        mAlpha = std::min(mAlpha + eltime, Ravelin::Real(1));
    if (mTime > 3 && mTime < 4)
        mAlpha = std::max(mAlpha - eltime, Ravelin::Real(0));
    if (mTime > 4) {
        ++mCurrent;
        mTime = 0;
        if (mCurrent >= count) {
            mRunning = 0;
            return false;
        }
    }
    if (mCurrent >= 0 && mCurrent < count && mRunning != 0)
        mLogos[std::size_t(mCurrent)]->SetColour(1, 1, 1, mAlpha);
    return true;
}

void LogoScreen::Draw()
{
    if (mCurrent >= 0 && mCurrent < int(mLogos.size()) && mRunning != 0)
        mLogos[std::size_t(mCurrent)]->Draw(0, 0);
}
