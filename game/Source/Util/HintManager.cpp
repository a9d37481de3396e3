/*
 * Loads hint windows from Lua files, decides which one is on screen and draws it beside an anchor
 * point. Code that wants a hint calls HintManager::Show in every frame; Update then counts the
 * hint's delay, makes it current, and drops it again once a frame passes without a request.
 * mRequested carries that request from Show to Update, and mPriority keeps weaker requests out. A
 * Hint holds its sprites and texts with positions relative to the window, so SetPosition must have
 * placed the window before Draw adds its position to them.
 */
#include "Util/HintManager.h"

#include "App/InputManager.h"
#include "Game/GameLog.h"
#include "Gui/Text.h"
#include "Log/Assert.h"
#include "Main/Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/DataLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using Ravelin::Real;
using Ravelin::Rect;
using Ravelin::Vector2;

namespace {

// Advanced by every image and text entry of every hint, named or not, in loading order.
int sEntryCounter = 0;

void ReportMissing(const std::string& hint, const char* what, const std::string& file)
{
    // An overlong message is cut to 511 characters instead of running past the buffer.
    char text[512];
    std::snprintf(text, sizeof text, "Hint %s: no %s in %s (Hint::Load)", hint.c_str(), what, file.c_str());
    RAVELIN_REPORT_AT("Game.exe", "Source\\Util\\HintManager", __LINE__, text);
}

bool HasStringType(const Ravelin::LuaObject& value)
{
    // Lua's lua_isstring also accepts numbers; comparing the type itself lets only real strings
    // through.
    return value.IsValid() && lua_type(value.GetState(), value.GetIndex()) == LUA_TSTRING;
}

// {a, b} read only as a table of two numbers; anything else gives zero.
Vector2 ReadPair(const Ravelin::LuaObject& table, const char* key)
{
    Ravelin::LuaStackGuard guard(table.GetState());
    Ravelin::LuaObject pair = table.GetField(key);
    float a = 0, b = 0;
    if (pair.IsTable() && pair.GetFloats2(a, b))
        return Vector2(a, b);
    return Vector2();
}

Real Width(const Rect& r) { return r.right - r.left; }
Real Height(const Rect& r) { return r.bottom - r.top; }

// The logical mouse position, as the level objects read it.
Vector2 LogicalMouse(const Ravelin::InputManager& input)
{
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));
    return input.mMousePos;
}

// Pieces tiled from `start` along one strip of the frame, each cut to the strip.
void TileStrip(Ravelin::Sprite* frame, const Rect& piece, const Rect& clip, Real x, Real y, int countX, int countY)
{
    // Tiles lie one piece apart, so a 16-wide piece with countX 3 starts at x, x + 16 and x + 32,
    // and the clip cuts what sticks out. A piece of zero size would put its tiles on one spot, so
    // Draw tests the sizes first.
    const Real w = Width(piece);
    const Real h = Height(piece);
    for (int j = 0; j < countY; ++j)
        for (int i = 0; i < countX; ++i)
            Ravelin::ClipAndDrawSprite(piece, clip, frame, x + Real(i) * w, y + Real(j) * h);
}

} // namespace

// Unnamed entries are called after the counter, so their names depend on what was loaded since the
// last reset.
void Hint::ResetEntryCounter() { sEntryCounter = 0; }

Hint::~Hint()
{
    // The sprites go back to the SpriteManager that made them; if it is already gone, the pointers
    // are merely dropped. The texts were allocated by Load and are deleted here either way.
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    for (auto& image : mImages)
        if (sprites != nullptr)
            sprites->DeleteSprite(image.second);
    mImages.clear();
    for (auto& text : mTexts)
        delete text.second;
    mTexts.clear();
    if (sprites != nullptr) {
        sprites->DeleteSprite(mCorners);
        sprites->DeleteSprite(mFrame);
    }
    mCorners = nullptr;
    mFrame = nullptr;
}

// Reads the arrow sprite, the window frame, the placement and the entries, then cuts the frame
// into pieces and places the window. Missing parts are reported and loading goes on; only a
// missing hint table ends it early, leaving a hint without frame, images or texts.
void Hint::Load(const std::string& fileName, const std::string& hintName)
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    Ravelin::LuaScript script;
    script.DoFile(fileName);
    lua_State* state = script.GetState();
    Ravelin::LuaStackGuard guard(state);

    {
        // Without this sprite Draw leaves the arrow out and draws the plain frame corner in its
        // place.
        Ravelin::LuaObject corners = script.GetGlobal("hintCorners");
        if (corners.IsTable())
            mCorners = sprites.CreateAnimatedSpriteFromLua(corners);
        else
            ReportMissing(hintName, "hintCorners", fileName);
    }

    Ravelin::LuaObject table = script.GetGlobal(hintName);
    if (!table.IsTable()) {
        ReportMissing(hintName, hintName.c_str(), fileName);
        return;
    }
    Ravelin::LuaObject data = table.GetField("data");

    {
        // The style may stand in the hint's own table or inside its data table; the hint's own one
        // wins.
        Ravelin::LuaObject style = table.GetField("windowStyle");
        if (!style.IsTable()) {
            Ravelin::LuaObject inData = data.GetField("windowStyle");
            if (inData.IsTable()) {
                mFrame = sprites.CreateSpriteFromLua(inData);
                mWinSize = ReadPair(inData, "WinSize");
                mCornerSize = ReadPair(inData, "AngleScrSize");
            }
        } else {
            mFrame = sprites.CreateSpriteFromLua(style);
            mWinSize = ReadPair(style, "WinSize");
            mCornerSize = ReadPair(style, "AngleScrSize");
        }
    }
    if (mFrame == nullptr)
        ReportMissing(hintName, "windowStyle", fileName);

    const Vector2 pos = ReadPair(table, "pos");
    if (std::int32_t corner = 0; Ravelin::ReadInteger(table, "cornerType", corner)) {
        if (corner < 0 || corner > 3) {
            GameLog("Hint %s: cornerType %d clamped to 0..3 (%s)", hintName.c_str(), int(corner), fileName.c_str());
            corner = std::clamp<std::int32_t>(corner, 0, 3);
        }
        // mFixedCorner stops SetPosition from choosing a corner by the anchor. A cornerType of 7
        // is logged and used as 3.
        mCorner = corner;
        mFixedCorner = true;
    }
    Ravelin::ReadInteger(table, "isClickable", mClickable);
    {
        Ravelin::LuaObject cornered = table.GetField("isCornered");
        if (cornered.IsNumber())
            mCornered = cornered.GetDouble() != 0;
    }

    if (data.IsTable()) {
        Ravelin::ReadReal(data, "delay", mDelay);
        Ravelin::ForEachTable(
            data,
            [&](Ravelin::LuaObject& entry) {
                std::string type;
                {
                    Ravelin::LuaObject typeValue = entry.GetField("dataType");
                    if (HasStringType(typeValue))
                        type = typeValue.GetString();
                }
                if (type != "image" && type != "text")
                    return;
                std::string name;
                {
                    Ravelin::LuaObject nameValue = entry.GetField("name");
                    if (nameValue.IsString())
                        name = nameValue.GetString();
                    else
                        name = std::to_string(sEntryCounter);
                }
                // Named entries count too: a named image at 0 followed by an unnamed text gives
                // that text the name "1".
                ++sEntryCounter;
                if (type == "image") {
                    if (mImages.count(name) == 0)
                        mImages[name] = sprites.CreateSpriteFromLua(entry);
                } else if (mTexts.count(name) == 0) {
                    auto* text = new Ravelin::Text();
                    text->LoadData(entry);
                    mTexts[name] = text;
                }
            },
            "data");
    }

    // The rounded sizes serve placement and the click box; Draw works with the unrounded mWinSize.
    mWinW = int(std::lround(mWinSize.x));
    mWinH = int(std::lround(mWinSize.y));
    // The whole rectangle is kept apart because Draw sets the sprite's source rectangle to one
    // piece after another.
    if (mFrame != nullptr)
        mFrameRect = mFrame->mSrcRect;
    const Real l = mFrameRect.left, t = mFrameRect.top, r = mFrameRect.right, b = mFrameRect.bottom;
    const Real cx = mCornerSize.x, cy = mCornerSize.y;
    // Pieces 0 to 3 are the top left, top right, bottom left and bottom right corners, 4 to 7 the
    // top, bottom, left and right edges, and 8 the centre. A 64 by 64 frame at the origin with 16
    // by 16 corners has the top edge (16, 0, 48, 16).
    mPieces[0] = Rect(l, t, l + cx, t + cy);
    mPieces[1] = Rect(r - cx, t, r, t + cy);
    mPieces[2] = Rect(l, b - cy, l + cx, b);
    mPieces[3] = Rect(r - cx, b - cy, r, b);
    mPieces[4] = Rect(l + cx, t, r - cx, t + cy);
    mPieces[5] = Rect(l + cx, b - cy, r - cx, b);
    mPieces[6] = Rect(l, t + cy, l + cx, b - cy);
    mPieces[7] = Rect(r - cx, t + cy, r, b - cy);
    mPieces[8] = Rect(l + cx, t + cy, r - cx, b - cy);
    // Draw computes the same counts each time; doing it here as well logs a clamped size once per
    // load, not with every drawing.
    if (Ravelin::DataLimits::FrameTiles tiles; Ravelin::DataLimits::FrameTileCounts(
            mWinSize.x, Width(mPieces[4]), mWinSize.y, Height(mPieces[6]), tiles))
        GameLog("Hint %s: WinSize tiles clamped to %d x %d (%s)", hintName.c_str(), tiles.columns,
            tiles.centreRows, fileName.c_str());
    SetPosition(pos.x, pos.y);
}

// Splits the screen at (512, 384) and opens the window toward the middle: an anchor in the upper
// left quarter gives 3, which places the window below and to the right. On the line y = 384, an x
// of 512 or more gives 2, and a smaller x falls through to the final 3.
std::int32_t Hint::ChooseCorner() const
{
    const Real x = mAnchor.x, y = mAnchor.y;
    if (x < 512 && y < 384)
        return 3;
    if (x >= 512 && y <= 384)
        return 2;
    if (x < 512 && y > 384)
        return 1;
    if (x >= 512 && y >= 384)
        return 0;
    return 3;
}

// Stores the anchor, settles the corner and puts the window beside the anchor with a small gap. A
// 200 by 100 window anchored at (700, 500) gets corner 0 and, with no map offset, starts at (487,
// 387), above and to the left.
void Hint::SetPosition(Real x, Real y)
{
    mAnchor = Vector2(x, y);
    if (!mFixedCorner)
        mCorner = ChooseCorner();
    static const Vector2 kMapOffsets[4] = { Vector2(2, 0), Vector2(5, -5), Vector2(1, -2), Vector2(7, -2) };
    // A corner set by a caller may lie outside 0..3; it is placed as the nearest one.
    const int corner = std::clamp<std::int32_t>(mCorner, 0, 3);
    if (const Main* main = Main::getSingletonPtr(); main != nullptr && main->GetCurrent() == SCREEN_MAP)
        mMapOffset = kMapOffsets[corner];
    const Real w = Real(mWinW), h = Real(mWinH);
    const Real ox = mMapOffset.x, oy = mMapOffset.y;
    switch (corner) {
    case 0:
        mWindowPos = Vector2(x - w - 13 + ox, y - h - 13 + oy);
        break;
    case 1:
        mWindowPos = Vector2(x + 7 + ox, y - h - 7 + oy);
        break;
    case 2:
        mWindowPos = Vector2(x - w - 13 + ox, y + 13 + oy);
        break;
    default:
        mWindowPos = Vector2(x + 6 + ox, y + 13 + oy);
        break;
    }
}

void Hint::SetDataText(const std::string& name, const std::u16string& text)
{
    auto found = mTexts.find(name);
    if (found != mTexts.end())
        found->second->mText = text;
}

void Hint::SetDataImageRect(const std::string& name, const Rect& rect)
{
    auto found = mImages.find(name);
    if (found != mImages.end())
        found->second->SetSrcRect(rect);
}

void Hint::SetDataImageOffset(const std::string& name, const Vector2& offset)
{
    // The offset replaces any earlier one and is added at drawing time, so the image's own
    // position stays as loaded.
    if (mImages.count(name) != 0)
        mImageOffsets[name] = offset;
}

// The box touches the anchor itself, leaving out the gap and the map offset that SetPosition adds.
// For a 200 by 100 window anchored at (700, 500) with corner 0 it is (500, 400, 700, 500).
Rect Hint::ClickBox() const
{
    const Real x = mAnchor.x, y = mAnchor.y, w = Real(mWinW), h = Real(mWinH);
    switch (mCorner) {
    case 0:
        return Rect(x - w, y - h, x, y);
    case 1:
        return Rect(x, y - h, x + w, y);
    case 2:
        return Rect(x - w, y, x, y + h);
    default:
        return Rect(x, y, x + w, y + h);
    }
}

bool Hint::IsClicked() const
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr || !input->LeftClicked())
        return false;
    const Vector2 mouse = LogicalMouse(*input);
    const Rect box = ClickBox();
    return mouse.x >= box.left && mouse.x <= box.right && mouse.y >= box.top && mouse.y <= box.bottom;
}

// Gives the arrow's top left for a window drawn at o. The picture fits corner 1 as it is; the
// other corners flip it. The flags are set to true but never to false, so callers must pass them
// in as false.
Vector2 Hint::ArrowPlace(const Vector2& o, bool& mirrorH, bool& mirrorV) const
{
    const Real w = mWinSize.x, h = mWinSize.y, cx = mCornerSize.x, cy = mCornerSize.y;
    switch (mCorner) {
    case 0:
        mirrorH = true;
        return Vector2(o.x + w - cx - 3, o.y + h - cy - 2);
    case 1:
        return Vector2(o.x - 21, o.y + h - cy - 2);
    case 2:
        mirrorH = mirrorV = true;
        return Vector2(o.x + w - cx - 3, o.y - 28);
    default:
        mirrorV = true;
        return Vector2(o.x - 21, o.y - 28);
    }
}

Vector2 Hint::ArrowTip() const
{
    // The arrow picture's point as drawn: (14, 21) of its unmirrored frame, mirrored with it.
    constexpr Real kPointX = 14, kPointY = 21;
    const Vector2 o(mWindowPos.x + (mFrame != nullptr ? mFrame->mX : 0), mWindowPos.y + (mFrame != nullptr ? mFrame->mY : 0));
    bool mirrorH = false, mirrorV = false;
    const Vector2 at = ArrowPlace(o, mirrorH, mirrorV);
    Real fw = 36, fh = 42;
    if (mCorners != nullptr && !mCorners->mFrames.empty()) {
        const Rect& frame = mCorners->mFrames.front();
        fw = frame.right - frame.left;
        fh = frame.bottom - frame.top;
    }
    // Columns and rows count from 0, so mirroring a 36 by 42 frame turns column 14 into 36 - 1 -
    // 14 = 21 and row 21 into 20.
    return Vector2(at.x + (mirrorH ? fw - 1 - kPointX : kPointX), at.y + (mirrorV ? fh - 1 - kPointY : kPointY));
}

void Hint::Draw(const Ravelin::Colour& colour)
{
    if (mFrame != nullptr) {
        // The sprite's own position is an offset inside the window; it is put back at the end so
        // that one drawing cannot shift the next.
        const Real savedX = mFrame->mX, savedY = mFrame->mY;
        const Vector2 o(mWindowPos.x + savedX, mWindowPos.y + savedY);
        const Real w = mWinSize.x, h = mWinSize.y, cx = mCornerSize.x, cy = mCornerSize.y;
        mFrame->SetColour(colour);
        if (mCorners != nullptr) {
            mCorners->SetColour(colour);
            mCorners->mMirrorH = 0;
            mCorners->mMirrorV = 0;
        }

        // The corners; the one on the anchor's side is the arrow when the hint has one.
        const Vector2 at[4] = { o, Vector2(o.x + w - cx, o.y), Vector2(o.x, o.y + h - cy),
            Vector2(o.x + w - cx, o.y + h - cy) };
        // The frame corner nearest the anchor lies opposite the window's direction: corner 0 puts
        // the window above and to the left, so its bottom right piece, 3, meets the anchor. A
        // corner outside 0 to 3 gives -1, and the four plain corners are drawn without an arrow.
        const int anchorPiece = mCorner == 0 ? 3 : mCorner == 1 ? 2 : mCorner == 2 ? 1 : mCorner == 3 ? 0 : -1;
        for (int i = 0; i < 4; ++i) {
            if (i == anchorPiece && mCornered && mCorners != nullptr)
                continue;
            mFrame->SetSrcRect(mPieces[i]);
            mFrame->Draw(Ravelin::TruncToInt(at[i].x), Ravelin::TruncToInt(at[i].y));
        }
        if (anchorPiece >= 0 && mCornered && mCorners != nullptr) {
            bool mirrorH = false, mirrorV = false;
            const Vector2 arrow = ArrowPlace(o, mirrorH, mirrorV);
            mCorners->mMirrorH = mirrorH ? 1 : 0;
            mCorners->mMirrorV = mirrorV ? 1 : 0;
            mCorners->DrawFrame(0, Ravelin::TruncToInt(arrow.x), Ravelin::TruncToInt(arrow.y));
        }

        // Edges and centre, tiled and cut to their strips. A piece without width or height
        // cannot be tiled and is left out.
        const Rect& top = mPieces[4];
        const Rect& left = mPieces[6];
        const bool across = Width(top) > 0;
        const bool down = Height(left) > 0;
        Ravelin::DataLimits::FrameTiles tiles;
        Ravelin::DataLimits::FrameTileCounts(w, Width(top), h, Height(left), tiles);
        const int nx = tiles.columns;
        const int ny = tiles.rows;
        if (across && Height(top) > 0) {
            TileStrip(mFrame, mPieces[4], Rect(o.x + cx, o.y, o.x + w - cx, o.y + cy), o.x + cx, o.y, nx, 1);
        }
        if (across && Height(mPieces[5]) > 0) {
            TileStrip(mFrame, mPieces[5], Rect(o.x + cx, o.y + h - cy, o.x + w - cx, o.y + h), o.x + cx, o.y + h - cy,
                nx, 1);
        }
        if (down && Width(left) > 0) {
            TileStrip(mFrame, mPieces[6], Rect(o.x, o.y + cy, o.x + cx, o.y + h - cy), o.x, o.y + cy, 1, ny);
        }
        if (down && Width(mPieces[7]) > 0) {
            TileStrip(mFrame, mPieces[7], Rect(o.x + w - cx, o.y + cy, o.x + w, o.y + h - cy), o.x + w - cx,
                o.y + cy, 1, ny);
        }
        if (across && down) {
            TileStrip(mFrame, mPieces[8], Rect(o.x + cx, o.y + cy, o.x + w - cx, o.y + h - cy), o.x + cx, o.y + cy,
                nx, tiles.centreRows);
        }
        mFrame->mX = savedX;
        mFrame->mY = savedY;
    }

    for (auto& [name, image] : mImages) {
        const Real savedX = image->mX, savedY = image->mY;
        Vector2 p(mWindowPos.x + savedX, mWindowPos.y + savedY);
        if (auto offset = mImageOffsets.find(name); offset != mImageOffsets.end()) {
            p.x += offset->second.x;
            p.y += offset->second.y;
        }
        image->SetColour(colour);
        image->Draw(Ravelin::TruncToInt(p.x), Ravelin::TruncToInt(p.y));
        image->mX = savedX;
        image->mY = savedY;
    }

    for (auto& [name, text] : mTexts) {
        const Rect savedArea = text->mTextArea;
        const Ravelin::Colour own = text->mColour;
        // A text keeps its own red, green and blue and takes just the alpha, so it fades with the
        // window.
        text->SetColour(own.r, own.g, own.b, colour.a);
        // Moved for this one drawing and restored after it, or the window position would be added
        // again each time.
        text->mTextArea = Rect(savedArea.left + mWindowPos.x, savedArea.top + mWindowPos.y,
            savedArea.right + mWindowPos.x, savedArea.bottom + mWindowPos.y);
        text->Draw();
        text->mTextArea = savedArea;
    }
}

HintManager::~HintManager() { Clear(); }

void HintManager::LoadAll()
{
    // The order decides which file wins when a name is listed twice, since Load skips names it
    // already has. CharacterHint.lua alone supplies the portrait names.
    Load("GameHint.lua", false);
    Load("CharacterHint.lua", true);
    Load("MapHint.lua", false);
}

void HintManager::Load(const std::string& fileName, bool keepNames)
{
    if (keepNames)
        mPortraitHints.clear();
    Ravelin::LuaScript script;
    script.DoFile(fileName);
    Ravelin::LuaObject list = script.GetGlobal("HintList");
    Ravelin::ForEachValue(
        list,
        [&](Ravelin::LuaObject& value) {
            if (!HasStringType(value))
                return;
            const std::string name = value.GetString();
            if (mHints.count(name) == 0) {
                // Entered before loading, so a report that stops the load leaves nothing behind.
                HintRecord& record = mHints[name];
                record.mHint = new Hint();
                record.mHint->Load(fileName, name);
            }
            if (keepNames)
                mPortraitHints.push_back(name);
        },
        "HintList");
}

// Reports an unknown name, unlike Find, which stays silent; use Find where a missing hint is
// normal.
HintRecord* HintManager::GetRecordByName(const std::string& name)
{
    auto found = mHints.find(name);
    if (found == mHints.end()) {
        RAVELIN_REPORT_AT("Game.exe", "Source\\Util\\HintManager", 133, "Double name: " + name + " (HintManager::GetByName)");
        return nullptr;
    }
    return &found->second;
}

Hint* HintManager::GetByName(const std::string& name)
{
    HintRecord* record = GetRecordByName(name);
    return record != nullptr ? record->mHint : nullptr;
}

Hint* HintManager::Find(const std::string& name) const
{
    auto found = mHints.find(name);
    return found != mHints.end() ? found->second.mHint : nullptr;
}

Hint* HintManager::GetPortraitHint(int n) const
{
    if (n < 0 || std::size_t(n) >= mPortraitHints.size())
        return nullptr;
    // The list holds names, not pointers, so after Clear the lookup gives null rather than a
    // deleted hint.
    return Find(mPortraitHints[unsigned(n)]);
}

void HintManager::Show(const std::string& name, std::int32_t priority, const Vector2& position)
{
    HintRecord* record = GetRecordByName(name);
    // An unknown name was reported; there is nothing to show.
    if (record == nullptr)
        return;
    // If this hint is already current, or a higher priority is held, the call merely keeps the
    // request alive and the position is not updated. Equal priority passes this test and can
    // replace the current hint.
    if (record == mCurrent || mPriority > priority) {
        mRequested = true;
        return;
    }
    mPriority = priority;
    // Replacing another hint starts the new one's delay from zero. With none current the timer is
    // left alone, so calling Show in each frame lets the delay add up.
    if (mCurrent != nullptr) {
        mCurrent->mWaiting = false;
        mCurrent->mTimer = 0;
        if (priority != 2)
            record->mTimer = 0;
        mCurrent = nullptr;
    }
    // This head start lets a hint with a delay below 1.1 seconds pass its delay check the first
    // time Update reaches it.
    if (priority == 2)
        record->mTimer = 1.1f;
    record->mHint->SetPosition(position.x, position.y);
    record->mWaiting = true;
    // Show is repeated while a hint is wanted, so a record already listed is not added again. The
    // new entry points at the map's own key and record, so Clear must empty the map and this list
    // together.
    if (std::none_of(mWaitingRecords.begin(), mWaitingRecords.end(),
                     [record](const auto& entry) { return entry.second == record; }))
        mWaitingRecords.emplace_back(&mHints.find(name)->first, record);
    mRequested = true;
}

void HintManager::Update(Real eltime)
{
    if (!mRequested) {
        HideCurrent();
        // A request that never became current must not hold its priority: the next frame
        // without any request frees it as hiding a current hint does.
        mPriority = 1;
    }
    if (mCurrent != nullptr) {
        // From a delay of 0.5 the timer reaches its cap of 3 in a quarter of a second, and there
        // FadeColour gives full alpha.
        mCurrent->mTimer = std::min(mCurrent->mTimer + 10 * eltime, Real(3));
        mRequested = false;
        return;
    }
    // Only the records Show set waiting can be waiting; they are served in name order.
    mWaitingRecords.erase(std::remove_if(mWaitingRecords.begin(), mWaitingRecords.end(),
                                         [](const auto& entry) { return !entry.second->mWaiting; }),
                          mWaitingRecords.end());
    std::sort(mWaitingRecords.begin(), mWaitingRecords.end(),
              [](const auto& a, const auto& b) { return *a.first < *b.first; });
    for (const auto& entry : mWaitingRecords) {
        HintRecord& record = *entry.second;
        if (!mRequested) {
            record.mWaiting = false;
            record.mTimer = 0;
            return;
        }
        record.mTimer += eltime;
        // With a delay of 0.5 and steps of 0.2, the third Update passes it and the timer goes back
        // to 0.5. Returning with mRequested still set carries the new hint through the next Update
        // without a fresh request.
        if (record.mHint->mDelay < record.mTimer) {
            record.mTimer = record.mHint->mDelay;
            mCurrent = &record;
            return;
        }
    }
    mRequested = false;
}

// The waiting list and mCurrent point into mHints, so they are dropped with it. The portrait names
// stay until Load replaces them.
void HintManager::Clear()
{
    for (auto& entry : mHints)
        delete entry.second.mHint;
    mHints.clear();
    mWaitingRecords.clear();
    mCurrent = nullptr;
    mRequested = false;
    mPriority = 1;
}

// Takes a timer value: 3 gives alpha 1, 2.5 gives 0.5, and 1 or less gives 0.
Ravelin::Colour HintManager::FadeColour(Real fade) { return Ravelin::Colour(1, 1, 1, fade > 1 ? fade - 2 : 0); }
