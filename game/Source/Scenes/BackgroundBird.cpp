#include "Scenes/BackgroundBird.h"

#include "Render/AnimatedSprite.h"
#include "Render/AnimatedSpriteTrack.h"

BackgroundBird::BackgroundBird(Ravelin::Real frameSpeed) : mFrameSpeed(frameSpeed)
{
    // What the path is before the file's own settings replace it.
    mPath.mVelocity = 100;
    mPath.mLoop = 0;
}

void BackgroundBird::Update(Ravelin::Real dt, std::size_t frameCount)
{
    mFrame += mFrameSpeed * dt;
    // Back to the first frame rather than wrapped by the count: the beat restarts cleanly.
    if (!(mFrame < Ravelin::Real(frameCount)))
        mFrame = 0;
    mPath.Update(dt, mPosition);
}

void BackgroundBird::Draw(Ravelin::AnimatedSprite& sprite) const
{
    if (sprite.GetFrameCount() == 0)
        return;
    // The sprite shows its last frame for any index past the end.
    sprite.DrawFrameEx(Ravelin::ClampToU16(mFrame), mPosition.x, mPosition.y, 0.5f, 0.5f, 0, 0, 0);
}

void LoadBackgroundBirds(const std::string& file, BackgroundBirdList& birds)
{
    static const char* const kPaths[2] = { "BirdPath1", "BirdPath2" };
    static const Ravelin::Real kSpeeds[2] = { 10, 11 };
    for (int i = 0; i < 2; ++i) {
        auto* bird = new BackgroundBird(kSpeeds[i]);
        bird->mPath.Load(file, kPaths[i]);
        birds.Add(bird);
    }
}

void UpdateBackgroundBirds(BackgroundBirdList& birds, const Ravelin::AnimatedSprite* sprite, Ravelin::Real dt)
{
    const std::size_t frames = sprite != nullptr ? sprite->GetFrameCount() : 0;
    for (int i = 0; i < birds.mUsed; ++i)
        if (birds.data[i] != nullptr)
            birds.data[i]->Update(dt, frames);
}

void DrawBackgroundBirds(const BackgroundBirdList& birds, Ravelin::AnimatedSprite* sprite, Ravelin::Real alpha)
{
    if (sprite == nullptr)
        return;
    sprite->SetColour(1, 1, 1, alpha);
    for (int i = 0; i < birds.mUsed; ++i)
        if (birds.data[i] != nullptr)
            birds.data[i]->Draw(*sprite);
}

void DeleteBackgroundBirds(BackgroundBirdList& birds)
{
    for (int i = 0; i < birds.mUsed; ++i)
        delete birds.data[i];
    birds.Clear();
}
