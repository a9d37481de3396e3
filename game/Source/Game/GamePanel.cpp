/*
 * Runs the in-level bars: money, clock, medal target and goals at the top, and below them one
 * sub-panel at a time for the selected object. Load creates the containers and sprites and Init
 * prepares a level; after that Update refreshes the texts, reports finished goals and handles the
 * tabs, and Draw shows the outcome. Draw stays silent until the first Update after Init. Panel
 * changes go through SetCurrent, which records the index and lets ShowPanel enable that container
 * and disable the rest. UpdateInfo and DrawGoals each work out the goal positions, so their
 * numbers must change together.
 */
#include "Game/GamePanel.h"

#include "App/InputManager.h"
#include "Entity/Clickable.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"
#include "Game/AchievementSystem.h"
#include "Game/GamePanelPers.h"
#include "Game/GameParticleManager.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/Assert.h"
#include "Main/Main.h"
#include "Main/TextConvert.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// The position in this list is the panel index, and the text is also the container's name in
// panel.gui. A reordered entry would load the wrong container for its index.
const char* const kPanelNames[PanelCount] = {
    "PanelEmpty", "PanelGarden", "PanelWaterwell", "PanelBuilding", "PanelStorehouse", "PanelShop",
    "PanelShopStore", "PanelRope", "PanelGardener", "PanelWorker", "PanelBuyTableBuilding", "PanelBuyTableRope",
};

constexpr GoodsType kMoneyCode = 125;
constexpr std::uint32_t kAchievementLongLevel = 14;
// ShowPanel's index that names no sub-panel: the next real index counts as a change.
constexpr std::uint16_t kNoPanel = 200;

// The index last passed to ShowPanel.
std::uint16_t sShownPanel = 0;

bool InRect(const Ravelin::Vector2& p, float left, float top, float right, float bottom)
{
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

bool HasTabs(std::uint16_t panel)
{
    return panel == PanelGarden || panel == PanelBuilding || panel == PanelGardener || panel == PanelWorker;
}

// The container's children forget hover and press (SetDisabled does so either way).
void ResetChildren(Ravelin::GuiContainer& container, bool disabled)
{
    container.SetDisabled(disabled);
}

std::uint16_t ClampFrame(int frame, const Ravelin::AnimatedSprite& sprite)
{
    // For a sprite without frames, last is -1; raising it to 0 keeps the clamp's bounds in order
    // and gives frame 0. With 8 frames, a request for 12 gives 7.
    const int last = int(sprite.GetFrameCount()) - 1;
    return std::uint16_t(std::clamp(frame, 0, std::max(last, 0)));
}

Ravelin::AnimatedSprite* AnimatedFrom(Ravelin::SpriteManager* sprites, const char* file, const char* table)
{
    // Without a sprite manager the result is null, which is why the drawing code tests its sprites
    // before using them.
    return sprites != nullptr ? sprites->CreateAnimatedSpriteFromFile(file, table) : nullptr;
}

} // namespace

const char* GamePanelName(std::uint16_t index)
{
    return index < PanelCount ? kPanelNames[index] : "";
}

void FormatShortString(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Cut to the buffer: a long text never runs past it.
    const int written = std::vsnprintf(buffer, kShortStringSize, format, args);
    va_end(args);
    // After a formatting error the buffer's content cannot be relied on, so it becomes an empty
    // string. The caller's buffer must hold kShortStringSize characters.
    if (written < 0)
        buffer[0] = '\0';
}

std::int32_t HudClockSeconds(float clock)
{
    if (!std::isfinite(clock) || clock <= 0)
        return 0;
    // As a float this limit rounds up to 2147483648, one more than the integer can hold. The test
    // therefore has to include equality, so that only values that fit reach the cast.
    if (clock >= 2147483647.0f)
        return 2147483647;
    return static_cast<std::int32_t>(clock);
}

GamePanel::GamePanel()
{
    mPers = new GamePanelPers();
    mIconIndex = -1;
    mHoverTab = -1;
}

GamePanel::~GamePanel()
{
    delete mPers;
    mPers = nullptr;
}

GamePanel* _GetGamePanel()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr)
        GAME_ERROR("GamePanel::mSingleton==NULL");
    return panel;
}

Ravelin::GuiContainer* GamePanel::TopInfo() const
{
    return mTopPanels.empty() ? nullptr : mTopPanels[0];
}

void GamePanel::Load()
{
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    // A repeated Load would otherwise append a second set behind the first, and the indices would
    // keep pointing at the old containers.
    mTopPanels.clear();
    mPanels.clear();
    if (gui != nullptr) {
        if (Ravelin::GuiContainer* top = gui->CreateContainer("panel.gui", "TopInfo", gui)) {
            mTopPanels.push_back(top);
            // Disabled until the first UnlockInput.
            ResetChildren(*top, true);
        }
        // A container that could not be created is still stored, as null. Skipping it would shift
        // every later panel to a wrong index.
        for (std::uint16_t i = 0; i < PanelCount; ++i)
            mPanels.push_back(gui->CreateContainer("panel.gui", kPanelNames[i], gui));
    }

    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    mIcons = AnimatedFrom(sprites, "mapshop.lua", "icons");
    mUpgradeDots = AnimatedFrom(sprites, "panel.gui", "UpgradeDots");
    mTaskTable = AnimatedFrom(sprites, "panel.gui", "TaskTable");
    mTaskTableObjList = AnimatedFrom(sprites, "panel.gui", "TaskTableObjList");
    mMedal = AnimatedFrom(sprites, "panel.gui", "Medal");
    mSprSelectedTab = sprites != nullptr ? sprites->CreateSpriteFromFile("panel.gui", "SprSelectedTab") : nullptr;
    mTopTaskPanel = AnimatedFrom(sprites, "panel.gui", "TopTaskPanel");
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font04.fnt"); // the goal numbers: bold, so they read at a glance
    mPers->Load();
    mClosingRod = AnimatedFrom(sprites, "panel.gui", "ClosingRod");
    mCheckSprite = AnimatedFrom(sprites, "panel.gui", "CheckSprite");

    SetEnabled(false);
}

void GamePanel::Init()
{
    mPers->Reset();
    // Disables all containers and makes the next real index count as a change, so that panel is
    // laid out again. mCurrentPanel keeps its value.
    ShowPanel(kNoPanel);
    // Holds Draw back until UpdateInfo has filled in the texts for the new level.
    mReady = false;
}

void GamePanel::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (enabled) {
        SetCurrent(PanelEmpty);
        ClearSelection();
    }
}

void GamePanel::ClearSelection()
{
    mSelected = nullptr;
    mUpgradeLevel = 0;
    mUpgradeCount = 0;
    mIconIndex = -1;
}

void GamePanel::SetCurrent(std::uint16_t index)
{
    if (index >= PanelCount) {
        GAME_ERROR("GamePanel::SetCurrent");
        return;
    }
    // Going to the empty panel drops the selected object and its dots and icon; changing between
    // two other panels keeps them.
    if (index == PanelEmpty)
        ClearSelection();
    mCurrentPanel = index;
    ShowPanel(index);
}

void GamePanel::ShowPanel(std::uint16_t index)
{
    for (std::uint16_t i = 0; i < mPanels.size(); ++i)
        if (Ravelin::GuiContainer* panel = mPanels[i])
            panel->SetDisabled(i != index);
    // Lays out a newly shown panel once, before it is first drawn. Showing the same index again
    // skips this, and kNoPanel lies past the end of the list, so it only disables.
    if (index != sShownPanel && index < mPanels.size() && mPanels[index] != nullptr)
        mPanels[index]->Update();
    sShownPanel = index;
}

void GamePanel::ResetFirstPanel()
{
    if (mCurrentPanel < mPanels.size() && mPanels[mCurrentPanel] != nullptr)
        mPanels[mCurrentPanel]->SetDisabled(true);
    // Forgetting the shown index makes SetCurrent lay out the empty panel even if it was already
    // the one on show.
    sShownPanel = kNoPanel;
    SetCurrent(PanelEmpty);
}

void GamePanel::SetPanelParam(std::uint16_t type)
{
    std::uint16_t panel = PanelEmpty;
    // Unlisted codes leave the empty panel. From 25 to 66 the codes run in steps of four: 25, 29
    // ... 65 open the buy table and 26, 30 ... 66 the building panel. So 29 gives the buy table,
    // 30 the building, and 27 neither.
    if (type == 1)
        panel = PanelRope;
    else if (type == 5 || type == 132)
        panel = PanelGarden;
    else if (type == 10)
        panel = PanelStorehouse;
    else if (type == 14)
        panel = PanelWaterwell;
    else if (type == 17)
        panel = PanelShop;
    else if (type >= 25 && type <= 65 && (type - 25) % 4 == 0)
        panel = PanelBuyTableBuilding;
    else if (type >= 26 && type <= 66 && (type - 26) % 4 == 0)
        panel = PanelBuilding;
    else if (type == 129)
        panel = PanelBuyTableRope;
    SetCurrent(panel);
    if (panel == PanelEmpty)
        ClearSelection();
}

bool GamePanel::IsPointOver(const Ravelin::Vector2& point) const
{
    if (InRect(point, 0, 675, 1026, 770))
        return true;
    if (mCurrentPanel == PanelEmpty)
        return false;
    // The strip above the bar is 360 pixels wide where a panel has two tabs and 188 where it has
    // one. These edges match the tab rectangles in UpdateTabs.
    if (HasTabs(mCurrentPanel))
        return InRect(point, 0, 635, 360, 675);
    return InRect(point, 0, 635, 188, 675);
}

bool GamePanel::IsOverPortraits(const Ravelin::Vector2& point) const
{
    return mPers != nullptr && mPers->IsPointOver(point);
}

void GamePanel::LockInput()
{
    if (mCurrentPanel < mPanels.size() && mPanels[mCurrentPanel] != nullptr)
        mPanels[mCurrentPanel]->SetDisabled(true);
    if (Ravelin::GuiContainer* top = TopInfo()) {
        // Laid out once, so the bar behind the window shows its elements in place.
        top->SetDisabled(false);
        top->Update();
        ResetChildren(*top, true);
    }
}

void GamePanel::UnlockInput()
{
    // Only the current panel is enabled again; the others must stay disabled, as ShowPanel left
    // them.
    if (mCurrentPanel < mPanels.size() && mPanels[mCurrentPanel] != nullptr)
        mPanels[mCurrentPanel]->SetDisabled(false);
    if (Ravelin::GuiContainer* top = TopInfo())
        ResetChildren(*top, false);
}

bool GamePanel::Update(Ravelin::Real eltime)
{
    UpdateInfo(eltime);
    mPers->Update(eltime);
    UpdateTabs();
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    // The menu button answers whatever the locks say: a lock disables the bar anyway.
    if (clicked != nullptr && clicked->mName == "GAMEPANELMENU") {
        PlayGameSound("click_button");
        if (Main* main = Main::getSingletonPtr())
            if (GameGuiManager* windows = main->GetGameGuiManager())
                windows->SetCurrent(GMT_GAME_MENU);
    }
    return true;
}

// The two tabs over the panels of a bed or a building (the object's, then its character's).
void GamePanel::UpdateTabs()
{
    // Worked out afresh on each update, because Draw lights whichever tab is stored here.
    // Resetting it before the early returns keeps an old highlight from staying on screen.
    mHoverTab = -1;
    if (mSelected == nullptr || !HasTabs(mCurrentPanel))
        return;
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr)
        return;
    const Ravelin::Vector2 mouse = Ravelin::GuiMousePosition();
    // Both tabs include x = 188; the order of the tests gives that column to the first.
    if (InRect(mouse, 0, 635, 188, 675))
        mHoverTab = 0;
    else if (InRect(mouse, 188, 635, 360, 675))
        mHoverTab = 1;
    // The input locks block the click only, so a tab still lights up under the mouse while they
    // are set.
    if (mHoverTab < 0 || !input->LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0)
        return;
    // The tab is stored first, so that ChangeGui already runs with the new choice.
    mSelected->mTab = mHoverTab;
    mSelected->ChangeGui();
    PlayGameSound("click_button");
}

void GamePanel::UpdateInfo(Ravelin::Real eltime)
{
    LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    Ravelin::GuiContainer* top = TopInfo();
    char buffer[kShortStringSize];

    if (tasks != nullptr && !tasks->mTasks.empty()) {
        // A money goal in first place is wider, so the goals after it move 80 pixels right. The
        // second goal then has x = 97 and base = 177, and its particles appear at 232; without
        // money first they appear at 152.
        const int moneyGap = tasks->mTasks[0]->code == kMoneyCode ? 80 : 0;
        for (unsigned i = 0; i < tasks->mTasks.size(); ++i) {
            const LevelTaskInfo::Obj* goal = tasks->mTasks[i];
            // A goal without a flag is never celebrated.
            if (goal->remaining != 0 || i >= mGoalPending.size() || !mGoalPending[i])
                continue;
            const int x = 10 + 87 * int(i);
            const bool money = goal->code == kMoneyCode;
            const int base = money ? x - 4 : x + moneyGap;
            PlayGameSound("complete_one_goods");
            if (GameParticleManager* particles = GameParticleManager::getSingletonPtr())
                particles->AddParticleToDQ(NP_COMPLETE_ONE_GOODS,
                                           Ravelin::Vector2(float(money ? base + 100 : base + 55), 18.0f));
            // Cleared after the effect, so a goal that stays at 0 remaining is celebrated once and
            // not on every update.
            mGoalPending[i] = false;
        }
    }

    if (top != nullptr) {
        // The cast gives null both for a missing element and for one of another type, so a changed
        // layout merely loses its text.
        if (auto* money = dynamic_cast<Ravelin::GuiText*>(top->GetElement("Money_Text"))) {
            FormatShortString(buffer, "%u", unsigned(tasks != nullptr ? tasks->mMoney : 0));
            money->mText = ConvertAnsiToWide(buffer);
        }
    }

    // The clock shows the minutes of the hour; the medal and the target time judge the whole
    // level time, as the recorded cup does.
    const std::int32_t whole = HudClockSeconds(tasks != nullptr ? tasks->mElapsedTime : 0.0f);
    // At 3725 seconds the clock shows 02:05, as 62 minutes wrap to 2, while the medal tests below
    // still compare the full 3725.
    const int minutes = int((whole / 60) % 60);
    const int seconds = int(whole % 60);
    if (top != nullptr)
        if (auto* clock = dynamic_cast<Ravelin::GuiText*>(top->GetElement("Time_Text"))) {
            FormatShortString(buffer, "%02d:%02d", minutes, seconds);
            clock->mText = ConvertAnsiToWide(buffer);
        }

    // Kept outside the top bar's checks, so the thieves get the time even when that container is
    // missing.
    if (PersManager* pers = _GetPersManager())
        if (PersThiefManager* thieves = pers->GetThiefManager())
            thieves->UpdateStart(minutes, seconds, eltime);

    if (minutes >= 30 && seconds != 0)
        if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
            achievements->AddProgress(kAchievementLongLevel, 1);

    auto* target = top != nullptr ? dynamic_cast<Ravelin::GuiText*>(top->GetElement("BonuseTime_Text")) : nullptr;
    if (target != nullptr && tasks != nullptr) {
        // The added second makes the target itself count: with gold at 3:20 the limit is 201, so
        // 200 seconds still shows gold and 201 moves on to silver. Past both limits the text is
        // empty and the third medal frame is used.
        const std::int32_t gold = 60 * tasks->mGoldMinutes + tasks->mGoldSeconds + 1;
        const std::int32_t silver = 60 * tasks->mSilverMinutes + tasks->mSilverSeconds + 1;
        int frame = 2;
        if (whole < gold) {
            FormatShortString(buffer, "%02d:%02d", int(tasks->mGoldMinutes), int(tasks->mGoldSeconds));
            target->SetColour(Ravelin::Colour(0.68f, 0.23f, 0.0f, 1.0f));
            frame = 0;
        } else if (whole < silver) {
            FormatShortString(buffer, "%02d:%02d", int(tasks->mSilverMinutes), int(tasks->mSilverSeconds));
            target->SetColour(Ravelin::Colour(0.23f, 0.23f, 0.23f, 1.0f));
            frame = 1;
        } else {
            buffer[0] = '\0';
        }
        target->mText = ConvertAnsiToWide(buffer);
        auto* medal = dynamic_cast<Ravelin::GuiImage*>(top->GetElement("Medal"));
        if (medal != nullptr && mMedal != nullptr && mMedal->GetFrameCount() > 0)
            medal->SetSrcRect(mMedal->GetFrame(ClampFrame(frame, *mMedal)));
    }

    mReady = true;
}

void GamePanel::Draw()
{
    if (!mReady)
        return;
    if (mCurrentPanel >= PanelCount) {
        GAME_ERROR(" GamePanel::Draw");
        return;
    }
    // Later draws cover earlier ones: containers first, then the icon, goals and portraits, and
    // last the tab highlight and upgrade dots.
    for (Ravelin::GuiContainer* top : mTopPanels)
        if (top != nullptr)
            top->Draw();
    if (mCurrentPanel < mPanels.size() && mPanels[mCurrentPanel] != nullptr)
        mPanels[mCurrentPanel]->Draw();
    // An index of -1 means no icon.
    if (mIconIndex >= 0 && mIcons != nullptr)
        mIcons->DrawFrame(ClampFrame(mIconIndex, *mIcons), 42, 684);
    DrawGoals();
    mPers->Draw();
    if (mSprSelectedTab != nullptr && mSprSelectedTab->GetTexture() != nullptr) {
        if (mHoverTab == 0)
            mSprSelectedTab->Draw(-3, 635);
        else if (mHoverTab == 1)
            mSprSelectedTab->Draw(170, 635);
    }
    DrawDots();
}

void GamePanel::DrawGoals()
{
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    if (tasks == nullptr || tasks->mTasks.empty())
        return;
    const bool moneyFirst = tasks->mTasks[0]->code == kMoneyCode;
    const int moneyGap = moneyFirst ? 80 : 0;
    if (moneyFirst && mClosingRod != nullptr)
        mClosingRod->DrawFrame(0, int(mClosingRod->mX), int(mClosingRod->mY));
    const Ravelin::Colour targetColour(0.42f, 0.14f, 0.01f, 1.0f);
    const Ravelin::Colour reachedColour(0.55f, 0.17f, 0.0f, 1.0f); // dark enough on the light bar
    char buffer[kShortStringSize];
    for (unsigned i = 0; i < tasks->mTasks.size(); ++i) {
        const LevelTaskInfo::Obj* goal = tasks->mTasks[i];
        const int x = 10 + 87 * int(i);
        const bool money = goal->code == kMoneyCode;
        const int index = GoodsCodeToIndex(goal->code);
        if (index >= 0 && mTaskTableObjList != nullptr)
            mTaskTableObjList->DrawFrame(ClampFrame(index, *mTaskTableObjList), money ? x + 9 : x + 9 + moneyGap, 4);
        const int base = money ? x - 4 : x + moneyGap;
        // A finished goal shows the check mark in place of its numbers; its picture has already
        // been drawn above.
        if (goal->remaining == 0) {
            if (mCheckSprite != nullptr)
                mCheckSprite->DrawFrame(0, money ? base + 85 : base + 40, 4);
            continue;
        }
        if (mFont == nullptr)
            continue;
        // The target is right-aligned and the reached amount left-aligned against a shared edge,
        // so the two join into one text whatever their lengths. With target 20 and 15 remaining it
        // reads 20/5.
        const Ravelin::Rect targetRect = money ? Ravelin::Rect(float(base + 40), 4, float(base + 100), 28)
                                               : Ravelin::Rect(float(base + 22), 4, float(base + 52), 28);
        const Ravelin::Rect reachedRect = money ? Ravelin::Rect(float(base + 100), 4, float(base + 160), 28)
                                                : Ravelin::Rect(float(base + 52), 4, float(base + 82), 28);
        FormatShortString(buffer, "%d", int(goal->target));
        mFont->DrawText(targetRect, ConvertAnsiToWide(buffer), 0.7f, 0.7f, Ravelin::ALIGN_RIGHT | Ravelin::ALIGN_VCENTER,
                        targetColour, 1, 1);
        FormatShortString(buffer, "/%d", int(goal->target - goal->remaining));
        mFont->DrawText(reachedRect, ConvertAnsiToWide(buffer), 0.7f, 0.7f, Ravelin::ALIGN_LEFT | Ravelin::ALIGN_VCENTER,
                        reachedColour, 1, 1);
    }
}

void GamePanel::DrawDots()
{
    if (mCurrentPanel == PanelEmpty || mUpgradeDots == nullptr || mUpgradeCount <= 0)
        return;
    // Moves shorter columns down: three dots start at y = 705, four at 692, other counts at 685,
    // each 15 pixels below the last. The level counts from 0, so with four dots and level 1 the
    // upper two use frame 0 and the lower two frame 1.
    const int offset = mUpgradeCount == 3 ? 20 : (mUpgradeCount == 4 ? 7 : 0);
    for (int i = 0; i < mUpgradeCount; ++i) {
        // The level + 1 filled dots stack from the bottom.
        const std::uint16_t frame = i < mUpgradeCount - mUpgradeLevel - 1 ? 0 : 1;
        mUpgradeDots->DrawFrame(ClampFrame(frame, *mUpgradeDots), 167, 685 + offset + 15 * i);
    }
}
