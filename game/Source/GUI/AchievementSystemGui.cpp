/*
 * Builds the achievements window from a Lua script and draws it as a scrolled list of clipped
 * tiles under three tabs. OnLoad makes one tile for each script entry with a numeric Id and puts
 * it in lists[0], which owns it; SelectTab fills the other two lists with pointers to the same
 * tiles, sorted by completion at that moment. Draw turns the slider value into a pixel offset and
 * draws just the few tiles that can reach the view. The tiles share their fonts, so each text draw
 * borrows one and puts it back. OK can also start the final clip.
 */
#include "GUI/AchievementSystemGui.h"

#include "App/InputManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiGeometry.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Gui/Text.h"
#include "Main/Main.h"
#include "Profile.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/ClipPlayer.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/GameSound.h"
#include "Main/TextConvert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kScript = "achievementgui.lua";
constexpr std::uint16_t kFinalLevel = 67;
// The profile keeps this number, while the call to ClipPlayer::Play uses 6 for the same ending, so
// the two are not interchangeable.
constexpr std::int32_t kFinalClipIndex = 5;
constexpr std::uint32_t kAchievementNewLevel = 6;
constexpr float kBarLength = 170;

using Ravelin::Rect;
using Ravelin::Sprite;
using Ravelin::Text;

// The sprite in its own colour with alpha `alpha`, cut to `clip`; its source rectangle (and
// with it its texture coordinates) is put back afterwards.
void DrawClipped(Sprite* sprite, float alpha, const Rect& clip, float x, float y)
{
    if (sprite == nullptr)
        return;
    const Ravelin::Colour c = sprite->mColour;
    sprite->SetColour(c.r, c.g, c.b, alpha);
    // The copy matters because the mounts and the quad are shared by the tiles: a cut left behind
    // by a tile at the view's edge would also shorten the next one. The new alpha, unlike the
    // rectangle, stays on the sprite.
    const Rect saved = sprite->GetSrcRect();
    Ravelin::ClipAndDrawSprite(saved, clip, sprite, x, y);
    sprite->SetSrcRect(saved);
}

// The text with its area moved by (x, y), alpha `alpha` and clip rectangle `clip`; area,
// colour and clip are put back afterwards.
void DrawText(Text* text, const std::u16string& line, float x, float y, float alpha, const Rect& clip)
{
    if (text == nullptr)
        return;
    // The fonts are shared, so the whole state is copied before it is changed. Without the restore
    // the offset would add up: a second tile would start from the area already moved for the
    // first.
    const Rect area = text->mTextArea;
    const Ravelin::Colour colour = text->mColour;
    const Rect oldClip = text->mClipRect;
    const std::u16string oldLine = text->mText;
    text->mTextArea = Rect(area.left + x, area.top + y, area.right + x, area.bottom + y);
    text->mColour.a = alpha;
    text->mClipRect = clip;
    text->mText = line;
    text->Draw();
    text->mTextArea = area;
    text->mColour = colour;
    text->mClipRect = oldClip;
    text->mText = oldLine;
}

// A caption key drawn as the text's caption.
void DrawKey(Text* text, const std::string& key, float x, float y, float alpha, const Rect& clip)
{
    if (text == nullptr)
        return;
    const std::string caption = text->mCaption;
    text->mCaption = key;
    // The line is empty because the words come from the caption here; DrawText puts the old text
    // back, and this function the old caption.
    DrawText(text, u"", x, y, alpha, clip);
    text->mCaption = caption;
}

// Whole thousands are cut, not rounded: 1000 stays "1000", 1001 and 1999 both give "1K", and 2500
// gives "2K".
std::string Number(std::uint32_t value)
{
    return value <= 1000 ? std::to_string(value) : std::to_string(value / 1000) + "K";
}

Text* MakeText(const char* table)
{
    return new Text(table, kScript);
}

// The view and tab areas are tested in logical coordinates, so the mouse is converted before any
// hit test. With no renderer the raw position is used as it is.
Ravelin::Vector2 LogicalMouse(const Ravelin::InputManager& input)
{
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));
    return input.mMousePos;
}

// All or nothing: the four numbers go into a local copy first, so a missing global or a table that
// fails to read leaves `out` with the value it had.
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

} // namespace

// ---- AchievementItem ----

std::string AchievementItem::ProgressText(std::uint32_t progress, std::uint32_t maximum)
{
    return Number(progress) + "/" + Number(maximum);
}

// The share is taken in float, so 25 of 100 gives 0.25 * 170 = 42.5 pixels. The first test handles
// both the division by zero and progress beyond the maximum, which keeps the result between 0 and
// 170.
float AchievementItem::BarWidth(std::uint32_t progress, std::uint32_t maximum)
{
    if (maximum == 0 || progress >= maximum)
        return kBarLength;
    return float(progress) / float(maximum) * kBarLength;
}

// Copies the shared sprite pointers into the tile, so the window must have created them before it
// reads its entries. An image that is absent stays null, which DrawClipped accepts.
void AchievementItem::LoadData(Ravelin::LuaObject& item, const AchievementTileSprites& shared)
{
    sprites = shared;
    Ravelin::SpriteManager& manager = Ravelin::SpriteManager::getSingleton();
    {
        Ravelin::LuaStackGuard guard(item.GetState());
        Ravelin::LuaObject image = item.GetField("Image");
        if (image.IsTable()) {
            Ravelin::LuaObject enabled = image.GetField("Enabled");
            if (enabled.IsTable())
                enabledImage = manager.CreateSpriteFromLua(enabled);
            Ravelin::LuaObject disabled = image.GetField("Disabled");
            if (disabled.IsTable())
                disabledImage = manager.CreateSpriteFromLua(disabled);
        }
    }
    Ravelin::LuaStackGuard guard(item.GetState());
    // A value that is not a number leaves useProgress at its default of 1, so a script has to
    // write 0 to hide the bar.
    Ravelin::LuaObject field = item.GetField("useProgress");
    if (field.IsNumber())
        useProgress = field.GetDouble() == 0 ? 0 : 1;
}

// Draw asks for the data on every frame, so the flag keeps one unknown id from filling the log.
// OnEnable clears it through ResetLog, which gives one line per opening of the window.
AchievementData* AchievementItem::GetDataSource()
{
    if (mData == nullptr && !mMissingLogged) {
        GameLog("AchievementItem::GetDataSource() mData == NULL ");
        mMissingLogged = true;
    }
    return mData;
}

// Paints from back to front: mount, badge, texts, bar, prize. An unfinished achievement then gets
// the quad, its disabled image and the disabled mount on top, so these also cover the texts;
// moving them earlier would change the look.
void AchievementItem::Draw(float a, const AchievementTileFonts& fonts, const Rect& clip)
{
    AchievementData* data = GetDataSource();
    if (data == nullptr) {
        // Nothing to show but the empty mount.
        DrawClipped(sprites.disabledMount, a, clip, x, y);
        return;
    }
    const bool complete = data->IsComplete();
    DrawClipped(sprites.enabledMount, a, clip, x, y);
    if (complete && enabledImage != nullptr) {
        // The badge takes the mount's colour, so both fade together.
        if (sprites.enabledMount != nullptr)
            enabledImage->SetColour(sprites.enabledMount->mColour);
        DrawClipped(enabledImage, a, clip, x + 20, y + 12);
    }
    DrawKey(fonts.header, data->GetHeader(), x, y, a, clip);
    DrawKey(fonts.description, data->GetDescription(), x, y, a, clip);
    if (useProgress != 0) {
        // A missing progress font falls back to the header font; if that is missing too, DrawText
        // does nothing.
        Text* font = fonts.progress != nullptr ? fonts.progress : fonts.header;
        DrawText(font, ConvertAnsiToWide(ProgressText(data->mProgress, data->mMaxProgress)), x, y, a, clip);
        if (Sprite* bar = sprites.progressSprite) {
            const Rect saved = bar->GetSrcRect();
            // The source rectangle is shortened from the right, so the picture is cut and not
            // squeezed. With 25 of 100 it runs from saved.left to saved.left + 42.5.
            bar->SetSrcRect(Rect(saved.left, saved.top, saved.left + BarWidth(data->mProgress, data->mMaxProgress),
                                 saved.bottom));
            bar->SetColour(1, 1, 1, a);
            if (Sprite* back = sprites.backProgressSprite) {
                // Takes the colour just given to the bar, so the bar's SetColour has to come first
                // for both to share the tile's alpha.
                back->SetColour(bar->mColour);
                const Rect backRect = back->GetSrcRect();
                Ravelin::ClipAndDrawSprite(backRect, clip, back, x + 295, y + 99);
                back->SetSrcRect(backRect);
            }
            // Progress 0 makes a rectangle of no width, which is not drawn; the background alone
            // shows then.
            if (bar->GetSrcRect().right > bar->GetSrcRect().left)
                Ravelin::ClipAndDrawSprite(bar->GetSrcRect(), clip, bar, x + 295, y + 99);
            bar->SetSrcRect(saved);
        }
    }
    DrawText(fonts.prize, ConvertAnsiToWide(std::to_string(data->mPrize)), x, y, a, clip);
    if (!complete) {
        DrawClipped(sprites.disabledQuad, a, clip, x + 10, y + 6);
        DrawClipped(disabledImage, a, clip, x + 20, y + 12);
        DrawClipped(sprites.disabledMount, a, clip, x, y);
    }
}

// ---- AchievementSystemGui ----

AchievementSystemGui::AchievementSystemGui(GameGuiManager& manager)
    : SlideWindow(manager, "AchievementGui", kScript)
{
    // Sized here and not in OnLoad, so the remembered positions survive a reload, which clears the
    // lists and the bookmarks.
    sliderPos.resize(kTabCount, 0.0f);
}

AchievementSystemGui::~AchievementSystemGui()
{
    DeleteAll();
}

// Only lists[0] is walked for deletion, because the other lists hold pointers to the same tiles
// and would delete them twice. Sprites are left alone, as SpriteManager owns them. The containers
// and font pointers end up empty, so a second call, as from OnLoad and later the destructor, finds
// nothing to free.
void AchievementSystemGui::DeleteAll()
{
    if (!lists.empty()) {
        for (AchievementItem* item : lists[0])
            delete item;
    }
    lists.clear();
    for (BookMark& mark : bookMarks) {
        delete mark.font;
        delete mark.empty;
    }
    bookMarks.clear();
    delete fonts.header;
    delete fonts.description;
    delete fonts.progress;
    delete fonts.prize;
    fonts = {};
}

// The order counts: old objects go first, then the shared sprites are created, since each tile
// copies their pointers, and the lists are sized before the entry callback pushes into lists[0].
void AchievementSystemGui::OnLoad()
{
    DeleteAll();
    Ravelin::SpriteManager& manager = Ravelin::SpriteManager::getSingleton();
    sprites.progressSprite = manager.CreateSpriteFromFile(kScript, "ProgressSprite");
    sprites.backProgressSprite = manager.CreateSpriteFromFile(kScript, "BackProgressSprite");
    sprites.enabledMount = manager.CreateSpriteFromFile(kScript, "EnabledItemMount");
    sprites.disabledMount = manager.CreateSpriteFromFile(kScript, "DisabledItemMount");
    sprites.disabledQuad = manager.CreateSpriteFromFile(kScript, "DisabledItemQuad");
    static const char* const kMarks[kTabCount][2] = { { "FullPreviewMark", "FullPreviewFont" },
        { "EnabledPreviewMark", "EnabledPreviewFont" }, { "DisabledPreviewMark", "DisabledPreviewFont" } };
    bookMarks.resize(kTabCount);
    for (std::uint32_t i = 0; i < kTabCount; ++i) {
        bookMarks[i].mark = manager.CreateSpriteFromFile(kScript, kMarks[i][0]);
        bookMarks[i].font = MakeText(kMarks[i][1]);
    }
    fonts.header = MakeText("ItemHeaderFont");
    fonts.description = MakeText("ItemDescriptionFont");
    fonts.progress = MakeText("ItemProgressFont");
    fonts.prize = MakeText("ItemPrizeFont");

    Ravelin::LuaScript script;
    // A script error does not stop the loading. The globals set before the error can still be
    // read, and each later step copes with one that is absent.
    if (script.DoFile(kScript))
        GameLog("%s has an error; the tiles read before it are shown", kScript);
    lists.resize(kTabCount);
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    Ravelin::LuaObject data = script.GetGlobal("AchievementsData");
    Ravelin::ForEachTable(data, [&](Ravelin::LuaObject& entry) {
        auto* item = new AchievementItem();
        item->LoadData(entry, sprites);
        double id = 0;
        {
            Ravelin::LuaStackGuard guard(entry.GetState());
            Ravelin::LuaObject field = entry.GetField("Id");
            if (!field.IsNumber()) {
                delete item; // not an achievement: not listed
                return;
            }
            id = field.GetDouble();
        }
        // A number that cannot be converted becomes -1 and fails the range test, as does one above
        // 32 bits. Such a tile is still listed but keeps a null mData, so it draws as an empty
        // mount.
        const std::int64_t whole = Ravelin::NumberToInteger<std::int64_t>(id, -1);
        // A borrowed pointer: the tile never frees it, and it is good only as long as
        // AchievementSystem keeps that entry in place.
        if (achievements != nullptr && whole >= 0 && whole <= 0xffffffffLL)
            item->mData = achievements->Find(std::uint32_t(whole));
        lists[0].push_back(item);
    }, "AchievementsData");

    // A tab may name a line for its view while it lists no tile ("EnabledEmptyFont": nothing
    // completed yet), so an empty tab does not look like a fault.
    static const char* const kEmpty[kTabCount] = { "FullEmptyFont", "EnabledEmptyFont", "DisabledEmptyFont" };
    for (std::uint32_t i = 0; i < kTabCount; ++i)
        if (script.GetGlobal(kEmpty[i]).IsTable())
            bookMarks[i].empty = MakeText(kEmpty[i]);
    ReadArea(script, "ViewClipArea", viewClipArea);
    tabAreas.resize(kTabCount);
    static const char* const kAreas[kTabCount] = { "FullPreviewArea", "EnabledPreviewArea", "DisabledPreviewArea" };
    for (std::uint32_t i = 0; i < kTabCount; ++i)
        ReadArea(script, kAreas[i], tabAreas[i]);
}

// Looked up by name on each call, so no pointer to the slider has to be kept in step with the
// container. An element of that name but of another type also gives null.
Ravelin::GuiSlider* AchievementSystemGui::GetSlider() const
{
    if (mContainer == nullptr)
        return nullptr;
    return dynamic_cast<Ravelin::GuiSlider*>(mContainer->GetElement("ACHIEV_SLIDER"));
}

void AchievementSystemGui::OnEnable(bool on)
{
    if (!on)
        return;
    GameLog("AchievementSystemGui::SetEnabled"); // a mark for the whole-game scripts
    if (!lists.empty())
        for (AchievementItem* item : lists[0])
            item->ResetLog();
    // What was completed since the last opening moves to its tab now.
    SelectTab(currentTab);
}

// Also called for the tab already open, by OnEnable and on each frame a button is held on it. The
// value is then stored and given straight back: 0.4 is saved into sliderPos and set again as 0.4,
// so the list does not jump.
void AchievementSystemGui::SelectTab(std::uint32_t tab)
{
    Ravelin::GuiSlider* slider = GetSlider();
    if (slider == nullptr)
        return;
    if (tab >= kTabCount || lists.size() < kTabCount) {
        GameLog("AchievementSystemGui::SelectTab %u: no such tab", unsigned(tab));
        return;
    }
    // Must run before currentTab changes, or the old tab's position would be stored under the new
    // tab.
    sliderPos[currentTab] = slider->GetValue();
    currentTab = tab;
    // The list is rebuilt before its length decides the slider, so a tab's first selection
    // keeps its place as well as a later one.
    if (tab != 0) {
        Ravelin::SafeVector<AchievementItem*>& list = lists[tab];
        list.clear();
        for (AchievementItem* item : lists[0]) {
            // A tile without data counts as not completed, so it appears under tab 2 and never
            // under tab 1.
            const bool complete = item->mData != nullptr && item->mData->IsComplete();
            if (complete == (tab == 1))
                list.push_back(item);
        }
    }
    // Three tiles take 3 * 128 = 384 pixels and fit into the 414 of the view, so there is nothing
    // to scroll. Four take 512 and need the slider.
    slider->SetValue(lists[tab].size() > 3 ? sliderPos[tab] : 0.0f);
}

void AchievementSystemGui::OnMessage(const std::string& name)
{
    if (name != "ACHIEV_OK_BUTTON")
        return;
    Choose();
    PlayFinalClipIfDue();
}

void AchievementSystemGui::PlayFinalClipIfDue()
{
    // Only a level won at 67 or beyond plays the ending: before any level there is no level to
    // ask, and a level 67 left unfinished has no result yet.
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    // Each of these can be absent, and without all three the ending cannot be judged, so the
    // window just closes as usual.
    Profile* profile = Profile::getSingletonPtr();
    const GameInfo* info = GameInfo::getSingletonPtr();
    if (tasks == nullptr || profile == nullptr || info == nullptr)
        return;
    if (tasks->mLevelNumber < kFinalLevel || profile->mLastClip >= kFinalClipIndex)
        return;
    // Results are indexed from 0, so level 67 is entry 66.
    if (info->GetLevelPass(kFinalLevel - 1) < LEVEL_PASS_NORMAL)
        return;
    if (ClipPlayer* clips = ClipPlayer::getSingletonPtr()) {
        clips->mNextLevel = -1;
        clips->Play(6);
    }
    // Stored for the mLastClip test above, which keeps a later OK from starting the ending again.
    profile->SetLastClip(kFinalClipIndex);
    if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
        achievements->AddProgress(kAchievementNewLevel, 1);
    mManager.SetCurrent(GMT_NONE);
    if (Main* main = Main::getSingletonPtr())
        main->SetCurrent(SCREEN_SCRIPTMOVIEW);
}

void AchievementSystemGui::OnSlidOut()
{
    mManager.SetCurrent(GMT_NONE);
}

// The base update comes first because it may close the window; the tests after it keep the wheel
// and the tabs from acting on a closed one.
bool AchievementSystemGui::Update(Ravelin::Real eltime)
{
    SlideWindow::Update(eltime);
    if (!mVisible || !IsEnabled())
        return true; // slid out, or closed by OK's ending
    Ravelin::GuiSlider* slider = GetSlider();
    Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (slider == nullptr || input == nullptr)
        return true;
    const Ravelin::Vector2 mouse = LogicalMouse(*input);
    // A positive wheel value moves towards the top: 120 lowers the slider by 0.12. The pointer has
    // to be inside the view.
    if (input->mWheel != 0 && Ravelin::PointInRect(mouse, viewClipArea))
        slider->SetValue(slider->GetValue() - input->mWheel / 1000.0f);
    if (input->mLeftButton != 0) {
        // The button's state is tested and not its press, so this repeats while it is held. The
        // first matching area wins if two overlap.
        for (std::uint32_t i = 0; i < tabAreas.size(); ++i)
            if (Ravelin::PointInRect(mouse, tabAreas[i])) {
                SelectTab(i);
                break;
            }
    }
    return true;
}

void AchievementSystemGui::Draw()
{
    if (!mVisible || mContainer == nullptr)
        return;
    if (auto* value = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement("ACHIEV_ACHIEVEMENTS_VALUE_TEXT"))) {
        // Summed in 64 bits, so many large prizes do not overflow. The text is set before the
        // container draws, so the sum is current in the same frame.
        std::int64_t sum = 0;
        if (!lists.empty())
            for (AchievementItem* item : lists[0])
                if (item->mData != nullptr && item->mData->IsComplete())
                    sum += item->mData->mPrize;
        value->mText = ConvertAnsiToWide(std::to_string(sum));
    }
    mContainer->Draw();

    Ravelin::Vector2 anchor;
    mContainer->GetAlignedPos(anchor);
    const float alpha = mContainer->GetOpacity();
    if (currentTab < bookMarks.size()) {
        if (Sprite* mark = bookMarks[currentTab].mark) {
            const Ravelin::Colour c = mark->mColour;
            mark->SetColour(c.r, c.g, c.b, alpha);
            mark->Draw(int(anchor.x + 30), int(anchor.y + 74));
        }
    }
    // A text drawn with its area moved by the anchor (and lifted), its alpha given; both restored.
    const auto drawMoved = [&anchor](Text& text, float lift, float a) {
        const Rect area = text.mTextArea;
        const Ravelin::Colour colour = text.mColour;
        text.mTextArea = Rect(area.left + anchor.x, area.top + anchor.y - lift, area.right + anchor.x,
                              area.bottom + anchor.y - lift);
        text.mColour.a = a;
        text.Draw();
        text.mTextArea = area;
        text.mColour = colour;
    };
    for (std::uint32_t i = 0; i < bookMarks.size(); ++i)
        if (Text* font = bookMarks[i].font)
            drawMoved(*font, i == currentTab ? 2.0f : 0.0f, i == currentTab ? alpha : std::min(alpha, 0.5f));

    if (currentTab >= lists.size())
        return;
    Ravelin::SafeVector<AchievementItem*>& list = lists[currentTab];
    const std::size_t n = list.size();
    // The distance the list can travel: ten tiles give 1280 - 414 = 866 pixels, so slider value 1
    // puts the last tile's bottom edge at the view's bottom. It is used for four tiles or more,
    // where the difference is positive.
    const float range = std::fabs(float(n) * kTileHeight - kViewHeight);
    const Ravelin::GuiSlider* slider = GetSlider();
    const float value = slider != nullptr ? slider->GetValue() : 0.0f;
    float top = anchor.y + 125;
    if (n >= 4)
        top -= value * range;
    // The number of tiles wholly above the view. With ten tiles and the slider at 0.5 the list has
    // moved 433 pixels, and 433 / 128 gives first = 3.
    const std::size_t first = std::size_t(std::floor(std::fabs(anchor.y + 125 - top) / kTileHeight));
    // Five tiles are needed to cover every offset: with 127 pixels of the first one hidden, four
    // would reach only 512 - 127 = 385 of the 414 pixels, and five reach 513.
    for (std::size_t i = first; i < first + 5 && i < n; ++i) {
        AchievementItem* item = list[unsigned(i)];
        // The position is written anew on each draw, because the same tile object sits at a
        // different place in another tab's list.
        item->x = anchor.x + 65;
        item->y = top + float(i) * kTileHeight;
        item->Draw(alpha, fonts, viewClipArea);
    }
    if (n == 0 && currentTab < bookMarks.size() && bookMarks[currentTab].empty != nullptr)
        drawMoved(*bookMarks[currentTab].empty, 0, alpha);
}
