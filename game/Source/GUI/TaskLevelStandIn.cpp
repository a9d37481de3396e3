/*
 * Shows a level's goals and its gold and silver times in a sliding panel. SetEnabled opens it by
 * locking the HUD and starting the slide-in; Update then refreshes the texts, moves the slide and
 * waits for OK, while Draw paints the panel and the goal rows over it. OK starts the slide-out and
 * unlocks the HUD, and a later Update closes the window once the opacity has run out. Load has to
 * come first, since the panel is left alone while mContainer is null.
 */
#include "GUI/TaskLevelStandIn.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "GUI/StandInWindow.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Main/TextConvert.h"
#include "Render/AnimatedSprite.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"

#include <algorithm>

namespace {

constexpr int kMaxGoalRows = 6;

// A null element, or one that is not a GuiText, fails the cast and the text is dropped without a
// report.
void SetLabel(SlideGuiContainer& container, const char* name, const std::u16string& text)
{
    if (auto* label = dynamic_cast<Ravelin::GuiText*>(container.GetElement(name)))
        label->mText = text;
}

} // namespace

TaskLevelStandIn::TaskLevelStandIn(GameGuiManager& manager)
    : mManager(manager)
{
}

void TaskLevelStandIn::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer("StandInTaskLevel", "standin_windows.gui");
    gui.AddContainer(mContainer, &gui);
    mContainer->SetDisabled(true);
    mVisible = false;
}

void TaskLevelStandIn::Init()
{
    if (mContainer != nullptr)
        mContainer->UpdateSlide(0);
}

// The level may be built after the window opened (a level continued from its save), so the
// texts follow the level every frame.
void TaskLevelStandIn::ShowTexts()
{
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    if (mContainer == nullptr || tasks == nullptr)
        return;
    char buffer[kShortStringSize];
    FormatShortString(buffer, "%u", unsigned(tasks->mLevelNumber));
    SetLabel(*mContainer, "STANDIN_TASK_LEVEL", StandInText("STANDIN_TASK_LEVEL", buffer));
    // Both parts are padded to two digits, so 3 minutes 5 seconds gives "03:05".
    FormatShortString(buffer, "%02d:%02d", int(tasks->mGoldMinutes), int(tasks->mGoldSeconds));
    SetLabel(*mContainer, "STANDIN_TASK_GOLD", StandInText("STANDIN_TASK_GOLD", buffer));
    FormatShortString(buffer, "%02d:%02d", int(tasks->mSilverMinutes), int(tasks->mSilverSeconds));
    SetLabel(*mContainer, "STANDIN_TASK_SILVER", StandInText("STANDIN_TASK_SILVER", buffer));
}

bool TaskLevelStandIn::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    ShowTexts();
    mContainer->UpdateSlide(eltime);
    // The hiding state is tested along with the opacity, so a panel still transparent at the start
    // of its slide-in is not taken for a closed one.
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mVisible = false;
        mManager.SetCurrent(GMT_NONE);
        return true;
    }
    mVisible = true;
    // Keeps a second OK during the slide-out from replaying the sound and unlocking the HUD again.
    if (mDecided)
        return true;
    Ravelin::GuiElement* clicked = Ravelin::GuiManager::getSingleton().GetMessage();
    if (clicked != nullptr && clicked->mName == "STANDIN_TASK_OK") {
        PlayGameSound("click_button");
        mDecided = true;
        mContainer->Hide();
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->UnlockInput();
    }
    return true;
}

void TaskLevelStandIn::Draw()
{
    if (!mVisible || mContainer == nullptr)
        return;
    mContainer->Draw();
    // The goals, one row each: the HUD's goal icon and the count.
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    const GamePanel* panel = GamePanel::getSingletonPtr();
    Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr();
    Ravelin::Font* font = fonts != nullptr ? fonts->GetFont("font01.fnt") : nullptr;
    // A null panel or font costs just the icons or the counts, but without tasks there are no rows
    // at all.
    if (tasks == nullptr)
        return;
    Ravelin::Vector2 corner;
    mContainer->GetAlignedPos(corner);
    const float alpha = mContainer->GetOpacity();
    // Goals past the sixth are not drawn: eight tasks give six rows.
    const unsigned rows = std::min<unsigned>(tasks->mTasks.size(), kMaxGoalRows);
    char buffer[kShortStringSize];
    for (unsigned i = 0; i < rows; ++i) {
        const LevelTaskInfo::Obj* goal = tasks->mTasks[i];
        const int x = int(corner.x) + 110;
        // Rows start 80 below the panel's corner and are 34 apart, so the third (i = 2) sits at
        // corner.y + 148. The corner is read anew in each Draw, which keeps the rows on the panel
        // as it moves.
        const int y = int(corner.y) + 80 + 34 * int(i);
        Ravelin::AnimatedSprite* icons = panel != nullptr ? panel->mTaskTableObjList : nullptr;
        const int index = GoodsCodeToIndex(goal->code);
        // A goal whose code gives a negative index keeps its row and count, without an icon.
        if (icons != nullptr && index >= 0) {
            icons->SetColour(1, 1, 1, alpha);
            icons->DrawFrame(std::uint16_t(index), x, y);
            // The sprite is the HUD panel's, so full colour is put back; otherwise this window's
            // fading alpha would stay set on it.
            icons->SetColour(1, 1, 1, 1);
        }
        if (font != nullptr) {
            FormatShortString(buffer, "x %d", int(goal->target));
            font->DrawText(Ravelin::Rect(float(x + 40), float(y), float(x + 160), float(y + 30)),
                           ConvertAnsiToWide(buffer), 1, 1, Ravelin::ALIGN_LEFT | Ravelin::ALIGN_VCENTER,
                           Ravelin::Colour(0.25f, 0.18f, 0.1f, alpha), 1, 1);
        }
    }
}

void TaskLevelStandIn::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    // The matching unlock is in Update's OK branch, not in the disabling path below.
    if (enabled)
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->LockInput();
    if (mContainer == nullptr)
        return;
    if (enabled) {
        // Left set from the last opening, this would make Update ignore the new OK.
        mDecided = false;
        mContainer->SetDisabled(false);
        mContainer->Show();
        mVisible = true;
    } else {
        // Disabling hides the panel at once, without a slide-out.
        mContainer->SetDisabled(true);
        mVisible = false;
    }
}
