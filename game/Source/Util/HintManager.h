#pragma once
// Hints: small framed windows with an arrow corner that point at something on the screen, and
// the manager that shows at most one of them. Callers request a hint by name in every frame in
// which they want it; the manager shows it after its delay and hides it in the first frame
// without a request.
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Sprite;
class Text;
}

class Hint {
public:
    Hint() = default;
    ~Hint();
    Hint(const Hint&) = delete;
    Hint& operator=(const Hint&) = delete;

    // Reads the hint of that name from a fresh run of the file, then places it at its "pos".
    // The frame, the arrow corner and the hint's own table are required: a missing one is
    // reported ("Hint %s: no %s in %s (Hint::Load)") and the hint draws nothing.
    void Load(const std::string& fileName, const std::string& hintName);
    // Anchors the hint at (x, y); the corner follows the anchor unless mFixedCorner is set.
    void SetPosition(Ravelin::Real x, Ravelin::Real y);
    // The anchor against the screen centre (512, 384): 3 left-top, 2 right-top, 1 left-bottom,
    // 0 right-bottom.
    std::int32_t ChooseCorner() const;
    // The text entry of that name shows `text` in place of its caption; other names do nothing.
    void SetDataText(const std::string& name, const std::u16string& text);
    // The image entry of that name gets that source rectangle; other names do nothing.
    void SetDataImageRect(const std::string& name, const Ravelin::Rect& rect);
    // The image entry of that name is drawn moved by `offset`; other names do nothing.
    void SetDataImageOffset(const std::string& name, const Ravelin::Vector2& offset);
    // The left button went down this frame inside ClickBox.
    bool IsClicked() const;
    // The WinSize rectangle beside the anchor on the corner's side, edges inside.
    Ravelin::Rect ClickBox() const;
    void Draw(const Ravelin::Colour& colour);
    // Where the arrow's point stands on the screen for the present anchor and corner.
    Ravelin::Vector2 ArrowTip() const;

    // Unnamed data entries take the decimal text of one counter that every image and text entry
    // of every hint advances; tests start it again from 0.
    static void ResetEntryCounter();

    std::map<std::string, Ravelin::Sprite*> mImages; // owned by SpriteManager
    std::map<std::string, Ravelin::Vector2> mImageOffsets;
    std::map<std::string, Ravelin::Text*> mTexts; // owned
    Ravelin::AnimatedSprite* mCorners = nullptr; // owned by SpriteManager; frame 0 is the arrow
    Ravelin::Sprite* mFrame = nullptr; // owned by SpriteManager
    Ravelin::Vector2 mAnchor;
    Ravelin::Vector2 mWindowPos;
    Ravelin::Vector2 mMapOffset;
    Ravelin::Rect mFrameRect;
    int mWinW = 0;
    int mWinH = 0;
    Ravelin::Real mDelay = 2.0f;
    std::int32_t mCorner = 3;
    Ravelin::Vector2 mWinSize;
    Ravelin::Vector2 mCornerSize;
    // Corners top-left, top-right, bottom-left, bottom-right; edges top, bottom, left, right;
    // the centre.
    Ravelin::Rect mPieces[9];
    bool mFixedCorner = false;
    // Where the arrow picture's top-left goes for the window's top-left `o`, and its mirroring.
    Ravelin::Vector2 ArrowPlace(const Ravelin::Vector2& o, bool& mirrorH, bool& mirrorV) const;
    bool mCornered = true;
    int mClickable = 0;
};

// One hint with its wait or appearance: while waiting the timer counts seconds towards the
// delay; once current it rises to 3 and is the fade value the draw reads.
struct HintRecord {
    Hint* mHint = nullptr;
    Ravelin::Real mTimer = 0;
    bool mWaiting = false;
};

class HintManager {
public:
    HintManager() = default;
    ~HintManager();
    HintManager(const HintManager&) = delete;
    HintManager& operator=(const HintManager&) = delete;

    // The game's hint files; run on the main loading thread.
    void LoadAll();
    // Every name of the file's HintList; the first definition of a name wins. With keepNames
    // the list's order becomes the portrait order (known names included).
    void Load(const std::string& fileName, bool keepNames = false);
    // A name no file defined is reported ("Double name: ...") and gives null.
    HintRecord* GetRecordByName(const std::string& name);
    Hint* GetByName(const std::string& name);
    // The hint of that name, or null without a report: for callers that build names.
    Hint* Find(const std::string& name) const;

    // A request for this frame, repeated every frame while the hint is wanted: the tutorial
    // asks at priority 2, everything else at 1.
    void Show(const std::string& name, std::int32_t priority, const Ravelin::Vector2& position);
    void Update(Ravelin::Real eltime);
    void HideCurrent()
    {
        if (mCurrent == nullptr)
            return;
        mCurrent->mWaiting = false;
        mCurrent->mTimer = 0;
        mPriority = 1;
        mCurrent = nullptr;
    }
    // What a restart of the screens leaves: nothing current, no request, priority 1.
    void ResetCurrent()
    {
        mCurrent = nullptr;
        mRequested = false;
        mPriority = 1;
    }
    void Clear();

    Hint* GetCurrent() const { return mCurrent != nullptr ? mCurrent->mHint : nullptr; }
    const HintRecord* GetCurrentRecord() const { return mCurrent; }
    // The hint of portrait n (BuyerType 139 + n), or null when there is none.
    Hint* GetPortraitHint(int n) const;
    // The colour Main draws the current hint in: (1, 1, 1, fade - 2) once the fade passes 1.
    static Ravelin::Colour FadeColour(Ravelin::Real fade);

    std::map<std::string, HintRecord> mHints;
    // Every record Show set waiting that may still be (name, record); Update drops the others.
    std::vector<std::pair<const std::string*, HintRecord*>> mWaitingRecords;
    HintRecord* mCurrent = nullptr;
    bool mRequested = false;
    Ravelin::SafeVector<std::string> mPortraitHints { "mPortraitHints" };
    std::int32_t mPriority = 1;
};
