#pragma once
// Temporary: the hints as the level objects use them for now. It reads only the names of
// gamehint.lua's "HintList" and the Caption of each hint's first text entry; it has no delay,
// no fade, no frame image, no portrait or map hints, keeps the corner without drawing an arrow
// at it, and draws the text in a plain dark box beside the anchor.
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <string>

namespace Ravelin {
class Sprite;
}

class Hint {
public:
    // Stores the anchor and, unless the corner is held fixed, takes the corner it faces.
    void SetPosition(Ravelin::Real x, Ravelin::Real y)
    {
        mAnchor = Ravelin::Vector2(x, y);
        if (mCornerFixed == 0)
            mCorner = ChooseCorner();
    }
    // The anchor against the screen centre: 3 left-top, 2 right-top, 1 left-bottom, 0 right-bottom.
    std::int32_t ChooseCorner() const
    {
        const bool left = mAnchor.x < 512;
        const bool top = mAnchor.y < 384;
        return top ? (left ? 3 : 2) : (left ? 1 : 0);
    }

    std::string mName;
    std::string mCaption; // text key of the first text entry
    Ravelin::Vector2 mAnchor;
    std::int32_t mCorner = 0;
    std::uint8_t mCornerFixed = 0;
};

class HintManager {
public:
    HintManager() = default;
    ~HintManager();
    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

    // The game's hint file; run on the main loading thread.
    void LoadAll();
    void Load(const std::string& fileName);
    // A name no file defined is an assertion failure.
    Hint* GetByName(const std::string& name);

    // A request for this frame, repeated every frame while the hint is wanted; of one frame's
    // requests the one of the highest priority (the latest of equals) is kept.
    void Show(const std::string& name, std::int32_t priority, const Ravelin::Vector2& position);
    // Shows the last frame's request, or nothing when there was none.
    void Update(Ravelin::Real eltime);
    void HideCurrent();
    void Draw();

    Hint* GetCurrent() const { return mCurrent; }
    // The hint of that name, or null without a report: for callers that build names.
    Hint* Find(const std::string& name) const;

    // The portraits' hint names, name n for buyer kind 139 + n; empty until the character hints load.
    Ravelin::SafeVector<std::string> mPortraitHints { "mPortraitHints" };

private:
    std::map<std::string, Hint*> mHints;
    Hint* mCurrent = nullptr;
    Hint* mRequested = nullptr;
    std::int32_t mRequestedPriority = 0;
    Ravelin::Sprite* mBox = nullptr; // owned by SpriteManager
};
