#pragma once
// One bird of a level background: a point flying along a key-frame path while its wings beat
// through the frames of the bird sprite its background shares between its birds.
#include "Util/Moveable.h"
#include "Util/Types.h"
#include "util/Array.h"

#include <string>

namespace Ravelin {
class AnimatedSprite;
}

class BackgroundBird {
public:
    explicit BackgroundBird(Ravelin::Real frameSpeed);

    // The wing beat, then the flight. A frame that reaches the count starts again at 0, so a
    // sprite without frames keeps frame 0 (and draws nothing).
    void Update(Ravelin::Real dt, std::size_t frameCount);
    // Half size, centred on the position; the sprite's colour is set by the caller.
    void Draw(Ravelin::AnimatedSprite& sprite) const;

    Ravelin::Moveable mPath;
    Ravelin::Vector2 mPosition { 0, 0 };
    Ravelin::Real mFrameSpeed = 10; // frames per second
    Ravelin::Real mFrame = 0;
};

using BackgroundBirdList = Ravelin::Array<BackgroundBird*>;

// The two birds of a birds file: "BirdPath1" beating at 10 frames a second, "BirdPath2" at 11.
// A path table missing from the file leaves that bird without keys, so it never moves.
void LoadBackgroundBirds(const std::string& file, BackgroundBirdList& birds);
void UpdateBackgroundBirds(BackgroundBirdList& birds, const Ravelin::AnimatedSprite* sprite, Ravelin::Real dt);
// Every bird with the sprite's colour set to (1, 1, 1, alpha) first.
void DrawBackgroundBirds(const BackgroundBirdList& birds, Ravelin::AnimatedSprite* sprite, Ravelin::Real alpha);
void DeleteBackgroundBirds(BackgroundBirdList& birds);
