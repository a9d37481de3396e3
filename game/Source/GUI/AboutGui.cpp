/*
 * Shows a scrolled list of pictures, animations and texts inside a sliding window. OnLoad builds
 * the items and the two areas from the script, Update advances the items while the window is
 * visible, and Draw places them by the slider and cuts them to the view area. Items keep positions
 * relative to the panel, and Draw shifts them only for the length of one call. The OK button goes
 * through OnMessage to Choose, and OnSlidOut clears the manager's current window.
 */
#include "GUI/AboutGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/GameLog.h"
#include "Gui/GuiSlider.h"
#include "Gui/Text.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

namespace {

constexpr const char* kScript = "aboutgui.lua";

using Ravelin::Rect;

// Reads into a copy, so a missing table or a failed read leaves the caller's area, here the
// default from the header, as it was.
bool ReadArea(const Ravelin::LuaScript& script, const char* name, Rect& out)
{
    Ravelin::LuaObject table = script.GetGlobal(name);
    if (!table.IsTable())
        return false;
    Rect r = out;
    if (!table.GetFloats4(r.left, r.top, r.right, r.bottom))
        return false;
    out = r;
    return true;
}

// An unknown type gives null, which OnLoad logs and skips, so one bad entry doesn't cost the rest
// of the list.
std::unique_ptr<AboutItem> MakeItem(const std::string& type)
{
    if (type == "Sprite")
        return std::make_unique<SpriteItem>();
    if (type == "AnimatedSprite")
        return std::make_unique<AnimatedSpriteItem>();
    if (type == "Text")
        return std::make_unique<TextItem>();
    return nullptr;
}

} // namespace

// ---- the items ----

void SpriteItem::Draw(const Rect& clip)
{
    if (drawable == nullptr)
        return;
    // The source rectangle is kept and put back because the sprite is cut anew each frame; a cut
    // left in place would carry over into the next draw.
    const Rect saved = drawable->GetSrcRect();
    Ravelin::ClipAndDrawSprite(saved, clip, drawable, x, y);
    drawable->SetSrcRect(saved);
}

Ravelin::Colour SpriteItem::GetColour() const
{
    return drawable != nullptr ? drawable->mColour : Ravelin::Colour();
}

void SpriteItem::SetColour(const Ravelin::Colour& colour)
{
    if (drawable != nullptr)
        drawable->SetColour(colour);
}

void SpriteItem::LoadData(Ravelin::LuaObject& data)
{
    drawable = Ravelin::SpriteManager::getSingleton().CreateSpriteFromLua(data);
}

// False means there is no picture to advance; AboutGui::Update ignores the result.
bool AnimatedSpriteItem::Update(Ravelin::Real eltime)
{
    if (drawable == nullptr)
        return false;
    drawable->Update(eltime);
    return true;
}

void AnimatedSpriteItem::Draw(const Rect& clip)
{
    if (drawable == nullptr)
        return;
    const Rect saved = drawable->GetSrcRect();
    drawable->DrawFrameClip(drawable->mCurrentFrame, x, y, clip);
    drawable->SetSrcRect(saved);
}

Ravelin::Colour AnimatedSpriteItem::GetColour() const
{
    return drawable != nullptr ? drawable->mColour : Ravelin::Colour();
}

void AnimatedSpriteItem::SetColour(const Ravelin::Colour& colour)
{
    if (drawable != nullptr)
        drawable->SetColour(colour);
}

void AnimatedSpriteItem::LoadData(Ravelin::LuaObject& data)
{
    drawable = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromLua(data);
}

// Defined here because the header only declares Text, and delete needs the full type to run its
// destructor.
TextItem::~TextItem()
{
    delete drawable;
}

void TextItem::Draw(const Rect& clip)
{
    if (drawable == nullptr)
        return;
    // The area is always worked out from the stored one, so moves don't add up: a left edge of 10
    // with x at 300 draws at 310 and goes back to 10.
    drawable->mTextArea = Rect(area.left + x, area.top + y, area.right + x, area.bottom + y);
    const Rect oldClip = drawable->mClipRect;
    drawable->mClipRect = clip;
    drawable->Draw();
    drawable->mClipRect = oldClip;
    drawable->mTextArea = area;
}

Ravelin::Colour TextItem::GetColour() const
{
    return drawable != nullptr ? drawable->mColour : Ravelin::Colour();
}

void TextItem::SetColour(const Ravelin::Colour& colour)
{
    if (drawable != nullptr)
        drawable->SetColour(colour);
}

void TextItem::LoadData(Ravelin::LuaObject& data)
{
    if (drawable != nullptr) {
        GameLog(" ! ДВА РАЗА ВЫЗОВ new в void TextItem::LoadData(LuaObject &obj) ");
        delete drawable;
    }
    drawable = new Ravelin::Text();
    drawable->SetColour(Ravelin::Colour(1, 1, 1, 1));
    drawable->LoadData(data);
    // Taken after the data is read, as this is the unmoved area that Draw shifts and restores.
    area = drawable->mTextArea;
}

// ---- the window ----

AboutGui::AboutGui(GameGuiManager& manager)
    : SlideWindow(manager, "AboutGui", kScript)
{
}

AboutGui::~AboutGui() = default;

void AboutGui::OnLoad()
{
    // Loading again starts from an empty list, so items don't double, and a script that fails
    // leaves the view empty.
    items.clear();
    Ravelin::LuaScript script;
    if (script.DoFile(kScript)) {
        GameLog("%s has an error; the about view is empty", kScript);
        return;
    }
    Ravelin::LuaObject list = script.GetGlobal("AboutViewData");
    // Runs once per entry, in the order the items are later drawn, so later ones lie over earlier
    // ones.
    Ravelin::ForEachTable(list, [this](Ravelin::LuaObject& entry) {
        std::string type;
        {
            // Each guard closes with its block and puts the Lua stack back before the next field
            // is read. The type is copied into a std::string first, so it outlives the Lua value.
            Ravelin::LuaStackGuard guard(entry.GetState());
            Ravelin::LuaObject field = entry.GetField("Type");
            if (field.IsString())
                type = field.GetString();
        }
        std::unique_ptr<AboutItem> item = MakeItem(type);
        if (item == nullptr) {
            GameLog("%s: an item of type \"%s\" is skipped", kScript, type.c_str());
            return;
        }
        {
            Ravelin::LuaStackGuard guard(entry.GetState());
            Ravelin::LuaObject pos = entry.GetField("Pos");
            if (pos.IsTable()) {
                // Starts from the item's own position, which is 0, 0 for a new item and stays so
                // without a Pos table.
                float px = item->x, py = item->y;
                Ravelin::ReadEntry(pos, 1, px);
                Ravelin::ReadEntry(pos, 2, py);
                item->x = px;
                item->y = py;
            }
        }
        {
            Ravelin::LuaStackGuard guard(entry.GetState());
            Ravelin::LuaObject data = entry.GetField("Data");
            if (data.IsTable())
                item->LoadData(data);
        }
        // An item without a Data table is still kept; Draw passes over it because HasDrawable is
        // false.
        items.push_back(std::move(item));
    }, "AboutViewData");
    ReadArea(script, "ViewClipArea", viewClipArea);
    ReadArea(script, "ObjectsArea", objectsArea);
}

Ravelin::GuiSlider* AboutGui::GetSlider() const
{
    if (mContainer == nullptr)
        return nullptr;
    // The cast gives null when the element is of another kind; Draw then takes the scroll value as
    // 0 and shows the top of the list.
    return dynamic_cast<Ravelin::GuiSlider*>(mContainer->GetElement("ABOUT_SLIDER"));
}

void AboutGui::OnEnable(bool on)
{
    if (on)
        GameLog("AboutGui::SetEnabled"); // a mark for the whole-game scripts
}

void AboutGui::OnMessage(const std::string& name)
{
    if (name == "ABOUT_OK_BUTTON")
        Choose();
}

void AboutGui::OnSlidOut()
{
    mManager.SetCurrent(GMT_NONE);
}

bool AboutGui::Update(Ravelin::Real eltime)
{
    SlideWindow::Update(eltime);
    // Visibility is read after the base step, so a change made by that step counts at once. Hidden
    // animations stand still and go on from the same frame.
    if (mVisible)
        for (const std::unique_ptr<AboutItem>& item : items)
            item->Update(eltime);
    return true;
}

void AboutGui::Draw()
{
    if (!mVisible || mContainer == nullptr)
        return;
    mContainer->Draw();
    // Worked out at the first visible draw, after OnLoad has had its chance to set the area. Later
    // changes to objectsArea don't alter the range.
    if (mRange < 0)
        mRange = int(objectsArea.bottom - objectsArea.top);
    const Ravelin::GuiSlider* slider = GetSlider();
    const float v = slider != nullptr ? slider->GetValue() : 0.0f;
    Ravelin::Vector2 anchor;
    mContainer->GetAlignedPos(anchor);
    // With a range of 768, the slider at 0.5 and the panel at y 100, top is 100 - 384 = -284, so
    // an item at y 400 is drawn at 116.
    const float top = anchor.y - float(mRange) * v;
    const float alpha = mContainer->GetOpacity();
    for (const std::unique_ptr<AboutItem>& item : items) {
        if (!item->HasDrawable())
            continue;
        const float ox = item->x, oy = item->y;
        item->x = anchor.x + ox;
        item->y = top + oy;
        Ravelin::Colour colour = item->GetColour();
        // The items fade with the panel. This replaces an item's own alpha on each draw, so a
        // transparency given in the script doesn't last.
        colour.a = alpha;
        item->SetColour(colour);
        item->Draw(viewClipArea);
        // The relative place has to come back before the next frame, or the panel's offset would
        // be added again on every draw.
        item->x = ox;
        item->y = oy;
    }
}
