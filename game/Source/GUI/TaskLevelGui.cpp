/*
 * Shows a level's goals, times, bonuses and visiting buyers before play, and holds the HUD's input
 * until OK is clicked. Update refreshes the labels from LevelTaskInfo, lets the base class move
 * the slide, then copies the panel's opacity to the sprites that Draw paints by hand. PortraitAt
 * is the single source of portrait positions, used by both Draw and the hover test, so picture and
 * hint area stay together. OnLoad must come before Init, which measures the portrait strip that
 * those positions depend on.
 */
#include "GUI/TaskLevelGui.h"

#include "App/InputManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiText.h"
#include "Gui/Text.h"
#include "Main/Main.h"
#include "Main/TextConvert.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/locale_manager.h"
#include "Util/FrameSequences.h"
#include "Util/HintManager.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kFile = "tasklevelgui.gui";
// A goal with this code asks for money: its target is an amount, and it gets no icon row.
constexpr GoodsType kMoneyCode = 125;
// The buyer kinds start here; portrait frames and hint names count from it.
constexpr unsigned kFirstBuyerKind = 139;

// A label that is absent from the panel, or is not a text element, is passed over, so the layout
// may leave labels out.
void SetLabel(SlideGuiContainer& container, const char* name, const std::u16string& text)
{
    if (auto* label = dynamic_cast<Ravelin::GuiText*>(container.GetElement(name)))
        label->mText = text;
}

void SetLabel(SlideGuiContainer& container, const char* name, const std::string& text)
{
    SetLabel(container, name, ConvertAnsiToWide(text));
}

// Pads to at least two digits: 7 gives "07" and 12 stays "12". Larger values keep all their
// digits.
std::string TwoDigits(std::uint32_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string MinutesSeconds(int minutes, int seconds)
{
    char buffer[kShortStringSize];
    FormatShortString(buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}

Ravelin::Vector2 Corner(const SlideGuiContainer& container)
{
    Ravelin::Vector2 corner;
    container.GetAlignedPos(corner);
    return corner;
}

} // namespace

TaskLevelGui::TaskLevelGui(GameGuiManager& manager)
    : SlideWindow(manager, "TaskWindowGui", kFile)
{
}

TaskLevelGui::~TaskLevelGui() = default;

void TaskLevelGui::OnLoad()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    goodsIcons = sprites.CreateAnimatedSpriteFromFile(kFile, "TaskItemSprites");
    portraits = sprites.CreateAnimatedSpriteFromFile("panel.gui", "PersPanelAnimSprite");
    saleMounts = sprites.CreateAnimatedSpriteFromFile(kFile, "SaleMounts");
    goodsText = std::make_unique<Ravelin::Text>("TextList", kFile);
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        moneyFont = fonts->GetFont("font04.fnt");
    levelCaption = mContainer->GetElement("TASKLEVEL_LEVEL_CAPTION");
    if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
        levelWord = locale->getStringByNameAsUtf16("Level");
}

void TaskLevelGui::Init()
{
    // The size comes from frame 0 and stands for all portraits. Without frames it stays 0, which
    // is why later divisions by it use at least 1.
    portraitWidth = portraitHeight = 0;
    if (portraits != nullptr && portraits->GetFrameCount() > 0) {
        const Ravelin::Rect frame = portraits->GetFrame(0);
        portraitWidth = std::uint32_t(frame.right - frame.left);
        portraitHeight = std::uint32_t(frame.bottom - frame.top);
    }
    if (mContainer != nullptr)
        mContainer->UpdateSlide(0);
    SetFading(0);
}

// Locks the HUD on opening and does nothing on closing. The matching unlock is in OnMessage, so a
// new way to close the window must unlock the HUD too.
void TaskLevelGui::OnEnable(bool on)
{
    if (!on)
        return;
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->LockInput();
}

// Covers the three sprites this window draws itself. The goods text is not among them and takes
// its alpha in Draw.
void TaskLevelGui::SetFading(float alpha)
{
    for (Ravelin::AnimatedSprite* sprite : { saleMounts, goodsIcons, portraits })
        if (sprite != nullptr)
            sprite->SetColour(1, 1, 1, alpha);
}

// The texts follow the level every frame: a level continued from its save is built after the
// window has opened.
void TaskLevelGui::ShowTexts()
{
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    if (mContainer == nullptr || tasks == nullptr)
        return;
    const unsigned level = tasks->mLevelNumber;
    // Made in the label's own text, whose room it keeps: it is set every frame.
    if (auto* caption = dynamic_cast<Ravelin::GuiText*>(levelCaption)) {
        caption->mText.assign(levelWord);
        caption->mText += ConvertAnsiToWide(std::to_string(level));
    }
    SetLabel(*mContainer, "TASKLEVEL_GOLD_TIME", MinutesSeconds(tasks->mGoldMinutes, tasks->mGoldSeconds));
    SetLabel(*mContainer, "TASKLEVEL_SILVER_TIME", MinutesSeconds(tasks->mSilverMinutes, tasks->mSilverSeconds));

    // A level number without a row in the bonus or best-time table shows empty texts.
    std::string normal, gold, silver;
    // Levels count from 1 and the table from 0, so level 3 reads entry 2. The test against 1 comes
    // first because level 0 minus 1 would wrap, the number being unsigned.
    if (level >= 1 && level <= gLevelStars.size()) {
        const LevelStar& star = gLevelStars[level - 1];
        normal = std::to_string(star.normal);
        gold = "+" + std::to_string(star.gold);
        silver = "+" + std::to_string(star.silver);
    }
    SetLabel(*mContainer, "TASKLEVEL_BONUS_OK", normal);
    SetLabel(*mContainer, "TASKLEVEL_BONUS_GOLD", gold);
    SetLabel(*mContainer, "TASKLEVEL_BONUS_SILVER", silver);

    std::string best;
    std::u16string holder;
    const GameInfo* info = GameInfo::getSingletonPtr();
    // The best times are guarded on their own, because this table may differ in length from the
    // bonus table.
    if (info != nullptr && level >= 1 && level <= gTimeScoreTable.size()) {
        const TimeScoreItem record = info->GetBestTime(int(level) - 1);
        best = TwoDigits(record.minutes) + ":" + TwoDigits(record.seconds);
        holder = record.name;
    }
    SetLabel(*mContainer, "TASKLEVEL_BEST_TIME", best);
    SetLabel(*mContainer, "TASKLEVEL_BEST_TIME_USERNAME", holder);
}

// Returns the top left corner and the drawn width. The size is relative to nothing but the strip,
// while left and top include the given corner.
TaskLevelGui::PortraitCell TaskLevelGui::PortraitAt(const Ravelin::Vector2& corner, std::size_t i, std::size_t n) const
{
    const float w = float(portraitWidth), h = float(portraitHeight);
    if (n <= 4) {
        const float step = w + 10;
        // With portraits 50 wide the step is 60, so three of them start at 218 - 1 * 60 = 158 and
        // continue at 218 and 278, measured from the corner. The test for n > 0 keeps the unsigned
        // n - 1 from wrapping.
        const int first = int(corner.x + 218 - float(n > 0 ? n - 1 : 0) * 0.5f * step);
        return { float(first + int(i) * int(step)), corner.y + 432, w };
    }
    // The buyers' box (corner x + 103 .. 363, 4 px spare each side) and the larger of a one-row
    // and a two-row layout in it.
    const float stripW = 252, stripH = h + 4, centreX = corner.x + 233;
    // The scale at which the given number of rows just fits, limited by width or height, whichever
    // is tighter. The 10 and 4 taken off are the gaps after the last portrait and the last row.
    const auto scaleFor = [&](std::size_t rows) {
        // Division rounded up: 5 portraits in 2 rows need 3 per row.
        const std::size_t perRow = (n + rows - 1) / rows;
        return std::min((stripW) / (float(perRow) * (w + 10) - 10), stripH / (float(rows) * (h + 4) - 4));
    };
    // For 50 by 50 portraits, 5 of them fit at about 0.87 in one row and 0.52 in two, so one row
    // wins. With 12 it is about 0.35 against 0.52, so two rows win. A tie stays with one row.
    const std::size_t rows = scaleFor(2) > scaleFor(1) ? 2 : 1;
    // Portraits are shrunk but not enlarged, even if the box has room to spare.
    const float scale = std::min(1.0f, scaleFor(rows));
    const std::size_t perRow = (n + rows - 1) / rows;
    // The last row takes what is left: 13 portraits in 2 rows make 7 and 6. The count is needed to
    // centre a shorter row by itself.
    const std::size_t row = i / perRow, inRow = row + 1 < rows ? perRow : n - perRow * (rows - 1);
    const float size = w * scale, step = (w + 10) * scale;
    const float top = corner.y + 430 + (stripH - (float(rows) * (h + 4) - 4) * scale) * 0.5f;
    const float left = centreX - (float(inRow) * step - 10 * scale) * 0.5f + float(i % perRow) * step;
    // Whole pixels for the position, while the size may stay fractional.
    return { std::floor(left), std::floor(top + float(row) * (h + 4) * scale), size };
}

// The fading is set after the slide has moved, so the sprites get the same opacity as the panel in
// this frame.
bool TaskLevelGui::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    ShowTexts();
    SlideWindow::Update(eltime);
    SetFading(mContainer->GetOpacity());
    // Slid out this frame: the window has closed itself.
    if (!mVisible)
        return true;
    RequestPortraitHint();
    return true;
}

// The HUD accepts input again as soon as OK is clicked, while the panel may still be sliding out.
void TaskLevelGui::OnMessage(const std::string& name)
{
    if (name != "TASKLEVEL_OK_BUTTON")
        return;
    Choose();
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->UnlockInput();
}

void TaskLevelGui::OnSlidOut()
{
    mManager.SetCurrent(GMT_NONE);
}

void TaskLevelGui::RequestPortraitHint()
{
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    Main* main = Main::getSingletonPtr();
    HintManager* hints = main != nullptr ? main->mHintManager : nullptr;
    if (tasks == nullptr || input == nullptr || hints == nullptr)
        return;
    // Brought into the same logical coordinates as the panel's corner. Without a render system the
    // raw position is used as it is.
    Ravelin::Vector2 mouse = input->mMousePos;
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        mouse = renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    const Ravelin::Vector2 a = Corner(*mContainer);
    auto inside = [&mouse](float left, float top, float right, float bottom) {
        return mouse.x >= left && mouse.x <= right && mouse.y >= top && mouse.y <= bottom;
    };
    const std::size_t n = tasks->mBuyerTypes.size();
    // Shrunk portraits (more than four kinds) fill the whole buyers' box, two rows of them down to
    // its bottom, so the hover band reaches as far.
    const float bandBottom = n > 4 ? a.y + 430 + float(portraitHeight) + 4 : a.y + 473;
    if (inside(a.x + 43, a.y + 133, a.x + 215, a.y + 393) || inside(a.x + 235, a.y + 136, a.x + 422, a.y + 396)
        || !inside(a.x + 103, a.y + 433, a.x + 363, bandBottom))
        return;
    // Goes through the cells in drawing order and ends at the first one under the mouse, so at
    // most one hint is requested per call.
    for (std::size_t i = 0; i < n; ++i) {
        const PortraitCell cell = PortraitAt(a, i, n);
        // The cell's upper three rows belong to the strip's frame (the full-size cell from y + 435).
        const float y0 = cell.top + 3 * cell.size / float(std::max(1u, portraitHeight));
        if (!inside(cell.left, y0, cell.left + cell.size, cell.top + cell.size))
            continue;
        // Unsigned, so a kind below the first buyer kind wraps past the list and asks nothing.
        const unsigned index = unsigned(tasks->mBuyerTypes[i]) - kFirstBuyerKind;
        // Kind 141 gives entry 2. A kind without an entry shows nothing.
        if (index < hints->mPortraitHints.size())
            hints->Show(hints->mPortraitHints[index], 1,
                Ravelin::Vector2(std::floor(cell.left + cell.size / 2 - 4), std::floor(y0 + cell.size / 2)));
        return;
    }
}

void TaskLevelGui::Draw()
{
    if (mContainer == nullptr)
        return;
    // Once the panel has faded out, it is disabled here, ahead of the test for mVisible, which
    // would otherwise leave the function first.
    if (IsHiding() && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        return;
    }
    if (!mVisible)
        return;
    mContainer->Draw();
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    if (tasks == nullptr)
        return;
    const Ravelin::Vector2 a = Corner(*mContainer);
    const float alpha = mContainer->GetOpacity();

    // The first goal decides the board; a level without goals shows the goods board, empty.
    const bool money = !tasks->mTasks.empty() && tasks->mTasks[0]->code == kMoneyCode;
    if (Ravelin::GuiElement* caption = mContainer->GetElement("TASKLEVEL_GETMONEY_TASK_CAPTION"))
        caption->mVisible = money;
    // The mount goes down before the goals so that icons and counts lie on top of it.
    if (saleMounts != nullptr)
        saleMounts->DrawFrame(money ? 0 : 1, int(a.x + 43), int(a.y + 133));

    const int x = int(a.x + 70 + 15);
    // The y kept here is the bottom of a row's text, 60 below its icon. On the goods board the
    // first row has y 147 + 5 + 60 = 212 from the corner, so its icon is at 152 and the next one
    // at 191.
    int y = int(a.y + 147 + (money ? -5 : 5)) + 60;
    for (unsigned i = 0; i < tasks->mTasks.size(); ++i) {
        const LevelTaskInfo::Obj* goal = tasks->mTasks[i];
        // A money goal is skipped before y advances, so it leaves no gap among the goods rows.
        // Goods listed beside a money goal are still drawn.
        if (goal->code == kMoneyCode)
            continue;
        // An unknown code (index -1) turns into the last frame.
        if (goodsIcons != nullptr)
            goodsIcons->DrawFrame(std::uint16_t(GoodsCodeToIndex(goal->code)), x, y - 60);
        if (goodsText != nullptr) {
            // Set on each pass because SetFading does not reach this text; without it the counts
            // would not fade with the icons.
            goodsText->mColour.a = alpha;
            goodsText->mTextArea = Ravelin::Rect(float(x + 45), float(y - 55), float(x + 125), float(y));
            goodsText->mText = ConvertAnsiToWide("x " + std::to_string(goal->target));
            goodsText->Draw();
        }
        y += 39;
    }

    // The flag is true only if there is a first goal, so reading mTasks[0] needs no further test.
    if (money && moneyFont != nullptr)
        moneyFont->DrawString(Ravelin::Vector2(a.x + 125, a.y + 367),
                              ConvertAnsiToWide(std::to_string(tasks->mTasks[0]->target)), 0.9f,
                              Ravelin::Colour(1, 1, 1, 1));

    if (portraits == nullptr)
        return;
    const std::size_t n = tasks->mBuyerTypes.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The same call as in RequestPortraitHint, with the same corner and count; placing
        // portraits differently here would part them from their hints.
        const PortraitCell cell = PortraitAt(a, i, n);
        const std::uint16_t frame = std::uint16_t(tasks->mBuyerTypes[i] - kFirstBuyerKind);
        // Up to four portraits are drawn unscaled from their top left corner. More are drawn
        // scaled and placed by the middle of the cell, hence the added half size.
        if (n <= 4)
            portraits->DrawFrame(frame, int(cell.left), int(cell.top));
        else {
            // Recovers the scale from the cell's width: a 26 px cell for a 52 px portrait gives
            // 0.5.
            const float scale = cell.size / float(std::max(1u, portraitWidth));
            portraits->DrawFrameEx(frame, cell.left + cell.size * 0.5f, cell.top + cell.size * 0.5f, scale, scale, 0, 0, 0);
        }
    }
}
