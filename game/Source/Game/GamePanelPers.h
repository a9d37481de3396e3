#pragma once
// The queue of coming buyers in the top-left corner of the HUD: the next buyer's portrait large
// in front, two behind it, and a fourth that fades in while the queue steps forward. The queue
// is the level's buyer kinds in the file's order, used round and round; the character manager
// sends a buyer of the front kind (mQueue[mStart] + 139) and then sets mRotating. Hovering one
// of the three visible portraits asks for that kind's hint.
#include "Util/Types.h"

#include <cstdint>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
}

class GamePanelPers {
public:
    // A drawn portrait: its frame (buyer kind − 139) and where it stands now.
    struct Slot {
        int portrait = 0;
        Ravelin::Real x = 0;
        Ravelin::Real y = 0;
        Ravelin::Real scaleX = 1;
        Ravelin::Real scaleY = 1;
    };
    // A resting place: 0 leaving, 1 front, 2 and 3 behind, 4 arriving.
    struct Place {
        Ravelin::Real x = 0;
        Ravelin::Real y = 0;
        Ravelin::Real scaleX = 1;
        Ravelin::Real scaleY = 1;
    };

    GamePanelPers() = default;
    ~GamePanelPers();
    GamePanelPers(const GamePanelPers&) = delete;
    GamePanelPers& operator=(const GamePanelPers&) = delete;

    // "PersPanelAnimSprite" of panel.gui.
    void Load();
    // At rest on the first entry, with the five places.
    void Reset();
    // Appends a buyer kind (139 .. 152); the four slots are laid out once the fourth arrives.
    void AddPers(std::uint8_t type);
    void Update(Ravelin::Real eltime);
    void Draw();
    // The point (1024x768 space) lies on a portrait as drawn now (the front three and the one
    // arriving): the queue takes hover and clicks there, not what stands under it.
    bool IsPointOver(const Ravelin::Vector2& point) const;

    // The place whose hint was asked for last is kept across panels, as the mouse is; tests
    // start from none.
    static void ResetHoverPlace();
    static int GetHoverPlace();

    Ravelin::AnimatedSprite* mSprite = nullptr; // owned by this queue, made by SpriteManager
    std::vector<int> mQueue;                    // portrait indices in the level file's order
    std::vector<Slot> mSlots;                   // the four drawn portraits
    std::vector<Place> mPlaces;                 // the five resting places
    bool mRotating = false;
    Ravelin::Real mTime = 0;
    int mStart = 0; // index in mQueue of the front portrait
    Ravelin::Real mFade = 1;

private:
    void Rotate();
    void Hover();
};
