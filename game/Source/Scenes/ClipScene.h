#pragma once
// The base of a cut-scene clip, owned by the clip player: the scene clock, the caption shown
// and its fading colour, and what every scene draws last (the full-screen overlay that fades
// the picture to black, then the caption).
#include "Util/Types.h"

#include <string>
#include <vector>

namespace Ravelin {
class Sprite;
class Text;
}

class ClipScene {
public:
    // The caption area, font and layout: the global table "Text" of "clip_text.lua".
    ClipScene();
    virtual ~ClipScene();
    ClipScene(const ClipScene&) = delete;
    ClipScene& operator=(const ClipScene&) = delete;

    // On the main thread, inside ClipPlayer::Play.
    virtual void Load() {}
    // Every scene frees its own pictures, effects and overlay here.
    virtual void Release() = 0;
    // False ends the clip. Scenes take their step from the engine timer, not from the screen.
    virtual bool Update() { return true; }
    virtual void Draw() {}

    Ravelin::Text* mText = nullptr;
    std::vector<std::string> mTexts; // the scene's text keys
    int mTextIndex = -1;             // the index in mTexts of the text shown; -1 none
    Ravelin::Colour mTextColour { 1, 1, 1, 0 };
    Ravelin::Real mTime = 0;         // seconds since the scene started

    // The overlay's alpha, 0 when there is none.
    Ravelin::Real GetOverlayAlpha() const;

protected:
    // Adds the engine timer's step (its absolute value) to mTime and returns it.
    Ravelin::Real AdvanceClock();
    // Text k in: shown, its alpha rising by the step up to 1.
    void TextIn(int index, Ravelin::Real step);
    // The shown text's alpha falls by the step down to 0.
    void TextOut(Ravelin::Real step);
    // The 1024 x 768 untextured overlay, black and clear.
    void CreateOverlay();
    void ReleaseOverlay();
    // The overlay's alpha rises by the step up to 1.
    void OverlayIn(Ravelin::Real step);
    // The overlay's alpha falls by the step down to 0.
    void OverlayOut(Ravelin::Real step);
    // The overlay, then the caption in mTextColour over a dark outline: the key
    // mTexts[mTextIndex], or the given text instead for this draw only when it is not empty. An
    // empty key (a text the data did not name) shows no caption.
    void DrawOverlayAndText(const std::u16string& explicitText = {});

    Ravelin::Sprite* mOverlay = nullptr; // owned by SpriteManager
};
