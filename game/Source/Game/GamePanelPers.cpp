/*
 * Moves a queue of portraits round through five fixed places and draws four of them, the first
 * fading out while the last fades in. AddPers fills the queue and lays out the slots at the fourth
 * entry. Update looks for a hovered portrait every frame; once mRotating has been set from
 * outside, it also slides each slot towards the place ahead, then lets Rotate change the portraits
 * and clears the flag. Draw and IsPointOver read the slots as Update left them.
 */
#include "Game/GamePanelPers.h"

#include "App/InputManager.h"
#include "Game/GameLog.h"
#include "Log/Assert.h"
#include "Main/Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/HintManager.h"

#include <algorithm>
#include <string>

namespace {

// The place whose hint was asked for last (0: none yet).
int sHoverPlace = 0;

// Tied to the factor 2 in Update: 2 * 0.5 is 1, so the slide and the fade both finish just as the
// step ends. Changing this alone would make portraits stop short or overshoot.
constexpr Ravelin::Real kStepTime = 0.5f;
constexpr Ravelin::Real kHoverHalf = 18;

} // namespace

void GamePanelPers::ResetHoverPlace() { sHoverPlace = 0; }

int GamePanelPers::GetHoverPlace() { return sHoverPlace; }

GamePanelPers::~GamePanelPers()
{
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mSprite);
    mSprite = nullptr;
}

void GamePanelPers::Load()
{
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites == nullptr)
        return;
    sprites->DeleteSprite(mSprite);
    mSprite = sprites->CreateAnimatedSpriteFromFile("panel.gui", "PersPanelAnimSprite");
}

// mQueue and mSlots are left alone, so slots laid out earlier keep their portraits and positions
// until the next step.
void GamePanelPers::Reset()
{
    mRotating = false;
    mTime = 0;
    mStart = 0;
    mFade = 1;
    mPlaces = {
        { 86, 0, 1.5f, 1.5f },   // leaving
        { 86, 52, 1.0f, 1.0f },  // front
        { 49, 50, 0.8f, 0.8f },
        { 18, 48, 0.7f, 0.7f },
        { -10, 45, 0.5f, 0.5f }, // arriving
    };
}

void GamePanelPers::AddPers(std::uint8_t type)
{
    // Kind 139 becomes frame 0, kind 152 frame 13.
    mQueue.push_back(int(type) - 139);
    // Exactly four, not at least four: later entries only lengthen the queue and must not disturb
    // slots already laid out.
    if (mQueue.size() != 4)
        return;
    if (mPlaces.size() < 5)
        Reset();
    mSlots.clear();
    for (std::size_t j = 0; j < 4; ++j) {
        const Place& p = mPlaces[j + 1];
        mSlots.push_back(Slot { mQueue[j], p.x, p.y, p.scaleX, p.scaleY });
    }
}

// One step forward. Only the slots laid out by AddPers move, and an empty queue keeps its start,
// so a level short of buyers (already reported) divides by nothing.
void GamePanelPers::Rotate()
{
    if (mQueue.empty() || mPlaces.size() < 5)
        return;
    const int size = int(mQueue.size());
    mStart = (mStart + 1) % size;
    // The slide left slot 1 at place 1 showing the entry that slot 0 now takes over there, so the
    // swap does not show. With five entries and mStart 3 the slots hold entries 3, 4, 0 and 1.
    for (std::size_t j = 0; j < mSlots.size() && j < 4; ++j) {
        const Place& p = mPlaces[j + 1];
        mSlots[j] = Slot { mQueue[std::size_t((mStart + int(j)) % size)], p.x, p.y, p.scaleX, p.scaleY };
    }
}

void GamePanelPers::Hover()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr || mPlaces.size() < 5)
        return;
    Ravelin::Vector2 mouse = input->mMousePos;
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        mouse = renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    Main* main = Main::getSingletonPtr();
    HintManager* hints = main != nullptr ? main->mHintManager : nullptr;
    // The squares are centred on the resting places, not the moving slots, and are not scaled.
    // Place 2 covers x 31 to 67 and place 3 x 0 to 36.
    for (int place = 1; place <= 3; ++place) {
        const Place& p = mPlaces[std::size_t(place)];
        if (mouse.x < p.x - kHoverHalf || mouse.x > p.x + kHoverHalf || mouse.y < p.y - kHoverHalf
            || mouse.y > p.y + kHoverHalf)
            continue;
        // Hides the old hint only when the place changes. Leaving the portraits does not reset the
        // remembered place, so coming back to the same one hides nothing.
        if (place != sHoverPlace) {
            GameLog("!!! GamePanelPers::Update(Real eltime)");
            if (hints != nullptr)
                hints->HideCurrent();
        }
        const std::size_t slot = std::size_t(place - 1);
        if (hints != nullptr && slot < mSlots.size()) {
            const int portrait = mSlots[slot].portrait;
            if (portrait >= 0 && std::size_t(portrait) < hints->mPortraitHints.size())
                hints->Show(hints->mPortraitHints[unsigned(portrait)], 1, Ravelin::Vector2(p.x + 15, p.y + 15));
        }
        sHoverPlace = place;
        // The squares of places 2 and 3 overlap: the one nearer the front wins, or each frame
        // would hide the other's hint and none would ever show.
        break;
    }
}

void GamePanelPers::Update(Ravelin::Real eltime)
{
    if (mQueue.size() < 4)
        RAVELIN_REPORT_AT("Game.exe", "Source\\Game\\GamePanelPers", 112, "queue's size is less than 4!.");
    Hover();
    if (!mRotating)
        return;
    mTime += eltime;
    mFade = std::max(Ravelin::Real(0), mFade - 2 * eltime);
    // Time beyond the step is dropped, so a long frame advances the queue by one entry at most.
    if (mTime > kStepTime) {
        Rotate();
        mTime = 0;
        mRotating = false;
        mFade = 1;
        return;
    }
    if (mPlaces.size() < 5)
        return;
    // Runs from 0 at the own place to 1 at the one ahead. At mTime 0.25 it is 0.5, and the front
    // slot stands at y 26 with scale 1.25, halfway between places 1 and 0.
    const Ravelin::Real h = 2 * mTime;
    for (std::size_t j = 0; j < mSlots.size() && j < 4; ++j) {
        const Place& to = mPlaces[j];
        const Place& from = mPlaces[j + 1];
        Slot& s = mSlots[j];
        s.x = h * to.x + (1 - h) * from.x;
        s.y = h * to.y + (1 - h) * from.y;
        s.scaleX = h * to.scaleX + (1 - h) * from.scaleX;
        s.scaleY = h * to.scaleY + (1 - h) * from.scaleY;
    }
}

bool GamePanelPers::IsPointOver(const Ravelin::Vector2& point) const
{
    if (mSprite == nullptr || mSprite->GetFrameCount() == 0)
        return false;
    const Ravelin::Rect& frame = mSprite->mFrames.front();
    // The radius comes from the first frame's width alone: a frame 60 wide at scale 0.8 gives 24.
    const Ravelin::Real half = (frame.right - frame.left) / 2;
    // The arriving slot is invisible at rest; it counts only while it fades in.
    const std::size_t drawn = mRotating ? 4 : 3;
    for (std::size_t j = 0; j < mSlots.size() && j < drawn; ++j) {
        const Slot& s = mSlots[j];
        // Each portrait is a round plate centred on its place.
        const Ravelin::Real r = half * s.scaleX, dx = point.x - s.x, dy = point.y - s.y;
        if (dx * dx + dy * dy <= r * r)
            return true;
    }
    return false;
}

void GamePanelPers::Draw()
{
    if (mSprite == nullptr || mSprite->GetFrameCount() == 0)
        return;
    auto draw = [this](std::size_t j) {
        if (j >= mSlots.size())
            return;
        const Slot& s = mSlots[j];
        const int last = int(mSprite->GetFrameCount()) - 1;
        // A portrait outside the sprite's frames shows the nearest valid one. The frame count
        // check above keeps the upper bound from falling below 0, which std::clamp requires.
        const int frame = std::clamp(s.portrait, 0, last);
        mSprite->DrawFrameEx(std::uint16_t(frame), s.x, s.y, s.scaleX, s.scaleY, 0, 0, 0);
    };
    draw(1);
    draw(2);
    // The sprite is shared by all four slots, so its colour is saved here and put back after the
    // two fading draws. At rest mFade is 1: slot 0 is drawn in full and slot 3 with alpha 0.
    const Ravelin::Colour kept = mSprite->mColour;
    mSprite->SetColour(mFade, mFade, mFade, mFade);
    draw(0);
    mSprite->SetColour(kept.r, kept.g, kept.b, 1 - mFade);
    draw(3);
    mSprite->SetColour(kept);
}
