#pragma once
// The hover highlight: an object's picture drawn once more with additive blending, at this
// strength, so the object brightens within its own shape and its colours still read instead of
// washing out to white.
constexpr float kHighlightStrength = 0.5f;

// Sets the sprite's colour for the highlight pass (on) or back to plain white (off).
template <class Sprite>
void SetHighlightColour(Sprite* sprite, bool on)
{
    sprite->SetColour(1.0f, 1.0f, 1.0f, on ? kHighlightStrength : 1.0f);
}
