/*
 * Builds a window from a Lua table, then passes input, updates and drawing on to its children.
 * LoadFromTable reads the background, frame and anchor before it sets the position, because the
 * position depends on the size, and makes the children last. AddGuiElement puts the same pointer
 * in three collections: mChildren owns it and sets input and update order, mDrawList sets drawing
 * order and mChildrenByName serves lookup. Code that removes a child has to keep all three in
 * step. mAbsPos holds the top-left corner, not the anchor that SetPosition is given.
 */
#include "Gui/GuiContainer.h"

#include <algorithm>

#include "File/FileSysLocal.h"
#include "Gui/GuiControlFactory.h"
#include "Gui/GuiRead.h"
#include "Log/Assert.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace Ravelin {

namespace {

} // namespace

GuiContainer::GuiContainer() = default;

GuiContainer::GuiContainer(const std::string& tableName, const std::string& fileName)
{
    mName = tableName;
    LuaScript script;
    script.DoFile(fileName);
    LuaObject table = script.GetGlobal(tableName);
    if (!table.IsTable()) {
        RV_ERROR(tableName + " not found: " + fileName + " (GuiManager::CreateContainer)");
        return;
    }
    // A report thrown part-way (the tests' hook) must not strand the children made so far.
    try {
        LoadFromTable(table);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the children have
        // to be deleted here.
        DeleteChildren();
        throw;
    }
}

GuiContainer::~GuiContainer()
{
    DeleteChildren();
}

// Only mChildren is walked for deletion; the other two hold the same pointers and are emptied so
// that none is left dangling.
void GuiContainer::DeleteChildren()
{
    for (GuiElement* child : mChildren)
        delete child;
    mChildren.clear();
    mDrawList.clear();
    mChildrenByName.clear();
}

void GuiContainer::LoadFromTable(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    std::string image;
    if (ReadString(table, "Image", image))
        mBackground = SpriteManager::getSingleton().CreateSprite(image);
    {
        LuaObject pos = table.GetField("Pos");
        if (pos.IsTable())
            pos.GetFloats2(mAbsPos.x, mAbsPos.y);
    }
    if (mBackground) {
        LuaObject src = table.GetField("SrcRect");
        Rect r;
        if (src.IsTable() && src.GetFloats4(r.left, r.top, r.right, r.bottom)) {
            mSrcRect = r;
            mBackground->SetSrcRect(mSrcRect);
        }
    }
    {
        // Has to follow SrcRect, since the nine pieces are cut from mSrcRect.
        LuaObject winEx = table.GetField("WinEx");
        if (winEx.IsTable()) {
            mFrameOn = true;
            {
                LuaObject size = winEx.GetField("WinSize");
                if (size.IsTable())
                    size.GetFloats2(mWinEx.frameSize.x, mWinEx.frameSize.y);
            }
            LuaObject corner = winEx.GetField("AngleScrSize");
            if (corner.IsTable() && corner.GetFloats2(mWinEx.cornerSize.x, mWinEx.cornerSize.y)) {
                ComputeFrameRects();
                DataLimits::FrameTiles tiles;
                // A cap is logged here, once per load; DrawFrame counts again on each draw and
                // ignores the result.
                if (CountFrameTiles(tiles))
                    DataLimits::LogClamped(LuaFileName(table.GetState()), mName + ".WinSize tiles",
                        static_cast<unsigned long long>(tiles.columns) * static_cast<unsigned long long>(tiles.centreRows));
            }
        }
    }
    mAlign = ReadAlign(table);
    // Pos was read as the anchor, so this turns it into the top-left corner once size and
    // alignment are known. A Pos of 400, 300 with a 200 by 100 frame centred both ways gives 300,
    // 250.
    SetPosition(mAbsPos);

    // Children in the table's traversal order, which is their input, update and draw order.
    ForEachTable(table, [this](LuaObject& child) {
        std::string type;
        if (!ReadString(child, "Type", type))
            return;
        type = AsciiLower(type);
        GuiControlMaker maker = FindGuiControl(type);
        if (!maker)
            return;
        GuiElement* control = maker(child, *this);
        if (control)
            AddGuiElement(control, type, this, control->mName);
    }, mName.c_str());
}

// Cuts the source into four corners, four edges and a centre. A 64 by 64 source at 0, 0 with 16 by
// 16 corners gives a top edge of 16, 0, 48, 16 and a centre of 16, 16, 48, 48. Corners must stay
// under half the source size or the middle pieces have no area.
void GuiContainer::ComputeFrameRects()
{
    const float L = mSrcRect.left, T = mSrcRect.top, R = mSrcRect.right, B = mSrcRect.bottom;
    const float a = mWinEx.cornerSize.x, b = mWinEx.cornerSize.y;
    Rect* r = mWinEx.rects;
    r[WINEX_TOP_LEFT] = Rect(L, T, L + a, T + b);
    r[WINEX_TOP_RIGHT] = Rect(R - a, T, R, T + b);
    r[WINEX_BOTTOM_LEFT] = Rect(L, B - b, L + a, B);
    r[WINEX_BOTTOM_RIGHT] = Rect(R - a, B - b, R, B);
    r[WINEX_TOP] = Rect(L + a, T, R - a, T + b);
    r[WINEX_BOTTOM] = Rect(L + a, B - b, R - a, B);
    r[WINEX_LEFT] = Rect(L, T + b, L + a, B - b);
    r[WINEX_RIGHT] = Rect(R - a, T + b, R, B - b);
    r[WINEX_CENTRE] = Rect(L + a, T + b, R - a, B - b);
}

// Neither turns the frame on nor moves the container: mAbsPos stays the corner worked out for the
// old size. To hold the anchor, take GetAlignedPos before this call and give it to SetPosition
// after.
void GuiContainer::SetWinEx(const Vector2& frameSize, const Vector2& cornerSize)
{
    mWinEx.frameSize = frameSize;
    mWinEx.cornerSize = cornerSize;
    ComputeFrameRects();
}

Vector2 GuiContainer::GetSize() const
{
    if (mFrameOn)
        return mWinEx.frameSize;
    return Vector2(mSrcRect.right - mSrcRect.left, mSrcRect.bottom - mSrcRect.top);
}

// Centring wins if the centre and far-edge bits are both set; with neither, the position is the
// left or top edge itself.
void GuiContainer::SetPosition(const Vector2& position)
{
    const Vector2 size = GetSize();
    mAbsPos = position;
    if (mAlign & ALIGN_HCENTER)
        mAbsPos.x -= size.x * 0.5f;
    else if (mAlign & ALIGN_RIGHT)
        mAbsPos.x -= size.x;
    if (mAlign & ALIGN_VCENTER)
        mAbsPos.y -= size.y * 0.5f;
    else if (mAlign & ALIGN_BOTTOM)
        mAbsPos.y -= size.y;
}

Vector2 GuiContainer::GetAlignedPos(Vector2& out) const
{
    const Vector2 size = GetSize();
    out = mAbsPos;
    if (mAlign & ALIGN_HCENTER)
        out.x += size.x * 0.5f;
    else if (mAlign & ALIGN_RIGHT)
        out.x += size.x;
    if (mAlign & ALIGN_VCENTER)
        out.y += size.y * 0.5f;
    else if (mAlign & ALIGN_BOTTOM)
        out.y += size.y;
    return out;
}

bool GuiContainer::AddGuiElement(GuiElement* element, const std::string& type, GuiContainer* parent,
                                 const std::string& name)
{
    if (!element)
        return false;
    // Holds the element until it is stored, so the duplicate path deletes it, as does a report
    // that throws.
    std::unique_ptr<GuiElement> owned(element);
    if (!parent)
        parent = this;
    const std::string key = AsciiLower(name);
    if (parent->mChildrenByName.count(key) != 0) {
        RV_ERROR("Gui Element with the name " + key + " already exists. (GuiContainer::AddGuiElement)");
        return false;
    }
    element->mType = type;
    parent->mChildrenByName[key] = element;
    parent->mChildren.push_back(element);
    parent->mDrawList.push_back(element);
    owned.release();
    return true;
}

// Compares byte by byte with A to Z folded, as unsigned values so that bytes above 127 sort after
// ASCII. Ok and ok are equal, and ok comes before ok2 because the shorter name goes first on a
// tie.
bool AsciiCaseLess::operator()(std::string_view a, std::string_view b) const
{
    const auto lower = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (lower(a[i]) != lower(b[i]))
            return lower(a[i]) < lower(b[i]);
    return a.size() < b.size();
}

GuiElement* GuiContainer::GetElement(std::string_view name) const
{
    auto found = mChildrenByName.find(name);
    return found == mChildrenByName.end() ? nullptr : found->second;
}

GuiElement* GuiContainer::GetByIndex(std::uint16_t index) const
{
    if (index >= mChildren.size()) {
        RV_ERROR("index>size (GuiContainer::GetByIndex)");
        return nullptr;
    }
    return mChildren[index];
}

// ProcessInput stops while disabled, so without the reset a child hovered or held at that moment
// would stay so.
void GuiContainer::SetDisabled(bool disabled)
{
    mDisabled = disabled;
    for (GuiElement* child : mChildren)
        child->ResetMouse();
}

void GuiContainer::ProcessInput()
{
    if (mDisabled)
        return;
    bool childPressed = false;
    // While a press begun on the container itself is held, the children are not checked, so
    // dragging across them presses none.
    if (!mPressed) {
        // The first pressed child owns the mouse; the later ones neither hover nor click.
        for (GuiElement* child : mChildren) {
            if (childPressed) {
                child->ResetMouse();
                continue;
            }
            child->CheckMouse();
            if (child->mPressed)
                childPressed = true;
        }
    }
    // In the frame of release the child has already cleared mPressed, so the container is checked
    // too, but its own mPressed is false and no second click is sent.
    if (!childPressed)
        CheckMouse();
}

void GuiContainer::Update()
{
    if (mDisabled)
        return;
    for (GuiElement* child : mChildren) {
        // Children follow a moved container only here; while it is disabled they keep their old
        // places, though Draw still shows them.
        child->SetPosition(mAbsPos);
        child->Update();
    }
}

bool GuiContainer::CountFrameTiles(DataLimits::FrameTiles& out) const
{
    const Rect* r = mWinEx.rects;
    return DataLimits::FrameTileCounts(mWinEx.frameSize.x, r[WINEX_TOP].right - r[WINEX_TOP].left,
        mWinEx.frameSize.y, r[WINEX_LEFT].bottom - r[WINEX_LEFT].top, out);
}

// Needs a background, which Draw checks. The corners go down once, then the edges and centre
// repeat from the inner edge of the top-left corner.
void GuiContainer::DrawFrame()
{
    Sprite* s = mBackground;
    const Rect* r = mWinEx.rects;
    const float x = mAbsPos.x, y = mAbsPos.y;
    const float W = mWinEx.frameSize.x, H = mWinEx.frameSize.y;
    const float a = mWinEx.cornerSize.x, b = mWinEx.cornerSize.y;

    s->SetSrcRect(r[WINEX_TOP_LEFT]);
    s->Draw(TruncToInt(x), TruncToInt(y));
    s->SetSrcRect(r[WINEX_TOP_RIGHT]);
    s->Draw(TruncToInt(x + W - a), TruncToInt(y));
    s->SetSrcRect(r[WINEX_BOTTOM_LEFT]);
    s->Draw(TruncToInt(x), TruncToInt(y + H - b));
    s->SetSrcRect(r[WINEX_BOTTOM_RIGHT]);
    s->Draw(TruncToInt(x + W - a), TruncToInt(y + H - b));

    const float tw = r[WINEX_TOP].right - r[WINEX_TOP].left;
    const float th = r[WINEX_LEFT].bottom - r[WINEX_LEFT].top;
    DataLimits::FrameTiles tiles;
    CountFrameTiles(tiles);
    const int columns = tiles.columns;
    const int rows = tiles.rows;

    // Stops short of the right corners: in a 100 wide frame with 16 wide corners and 32 wide
    // tiles, the tile at 80 is cut at 84.
    const Rect horizontalClip(x, y, x + W - a, y + H);
    for (int i = 0; i < columns; ++i) {
        ClipAndDrawSprite(r[WINEX_TOP], horizontalClip, s, x + a + float(i) * tw, y);
        ClipAndDrawSprite(r[WINEX_BOTTOM], horizontalClip, s, x + a + float(i) * tw, y + H - b);
    }
    const Rect verticalClip(x, y, x + W, y + H - b);
    for (int j = 0; j < rows; ++j) {
        ClipAndDrawSprite(r[WINEX_LEFT], verticalClip, s, x, y + b + float(j) * th);
        ClipAndDrawSprite(r[WINEX_RIGHT], verticalClip, s, x + W - a, y + b + float(j) * th);
    }
    const Rect centreClip(x, y, x + W - a, y + H - b);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < tiles.centreRows; ++j)
            ClipAndDrawSprite(r[WINEX_CENTRE], centreClip, s, x + a + float(i) * tw, y + b + float(j) * th);
}

void GuiContainer::Draw()
{
    if (mBackground) {
        if (mFrameOn) {
            DrawFrame();
        } else {
            // Set anew for each draw, because DrawFrame leaves the sprite on one of its pieces and
            // mFrameOn can be changed from outside.
            mBackground->SetSrcRect(mSrcRect);
            mBackground->Draw(TruncToInt(mAbsPos.x), TruncToInt(mAbsPos.y));
        }
    }
    for (GuiElement* element : mDrawList)
        element->Draw();
}

void GuiContainer::SetColour(const Colour& colour)
{
    if (mBackground)
        mBackground->SetColour(colour);
    for (GuiElement* child : mChildren)
        child->SetColour(colour);
}

// GetAlpha returns the value last given here; SetColour does not update it.
void GuiContainer::SetAlpha(float alpha)
{
    mAlpha = alpha;
    if (mBackground) {
        const Colour& c = mBackground->mColour;
        mBackground->SetColour(c.r, c.g, c.b, alpha);
    }
    for (GuiElement* child : mChildren)
        child->SetAlpha(alpha);
}

} // namespace Ravelin
