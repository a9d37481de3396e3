#pragma once
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

namespace Ravelin {
class AnimatedSprite;
}

// A decoration showing one animated sprite at 7 frames per second: endlessly when the sprite
// loops, otherwise one play at a time with a random pause and a random mirror per play.
class AnimatedObject {
public:
    static constexpr Ravelin::Real kFramesPerSecond = 7;
    // The longest pause a table may ask for (a day), so the arithmetic stays in range.
    static constexpr Ravelin::Real kMaxPause = 86400;

    AnimatedObject* Init(Ravelin::AnimatedSprite* sprite, Ravelin::Real x, Ravelin::Real y, Ravelin::Real pause,
        Ravelin::Real scale, std::uint8_t visible, Ravelin::Real alpha);
    bool Update(Ravelin::Real eltime);
    void Draw();
    // Starts a play of a non-looping object.
    void Restart();

    // What the list operations do to one object.
    void Show();
    void Hide();

    bool Loops() const;

    Ravelin::Real mX = 0;
    Ravelin::Real mY = 0;
    Ravelin::AnimatedSprite* mSprite = nullptr; // owned by SpriteManager
    std::uint32_t mPause = 0;                    // whole seconds
    Ravelin::Real mScale = 1;
    Ravelin::Real mAlpha = 1;
    Ravelin::Real mTime = 0;
    std::uint16_t mFrame = 0;
    Ravelin::Real mNextStart = 0;
    std::uint8_t mPlaying = 0;
    std::uint8_t mVisible = 0;
    std::uint8_t mOrientation = 1; // 1 unmirrored, 0 mirrored

private:
    // The step count since the play started, modulo 256.
    std::uint32_t Steps() const;
    // pause + rand() % pause, in seconds.
    Ravelin::Real NextPause() const;
};

using AnimatedObjectList = Ravelin::SafeVector<AnimatedObject*>;

// Appends one object per entry table of the global table; false when the table is missing.
bool LoadAnimatedObjects(const std::string& file, const std::string& table, AnimatedObjectList& list);
// Objects 0, 1 and 2 only (the world map's three), and only with at least three objects.
void ShowAnimatedObjects(AnimatedObjectList& list);
void HideAnimatedObjects(AnimatedObjectList& list);
void HideAnimatedObject(std::size_t index, AnimatedObjectList& list);
void DeleteAnimatedObjects(AnimatedObjectList& list);
