#include "Game/GamePanel.h"

#include "App/InputManager.h"
#include "Entity/Clickable.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "Game/Game.h"
#include "Game/GameLog.h"
#include "Game/GamePanelPers.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/Assert.h"
#include "Main/Main.h"
#include "Main/TextConvert.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Profile.h"
#include "Render/RenderSystem.h"
#include "Script/locale_manager.h"
#include "Sound/SoundManager.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

const char* const kPanelNames[PanelCount] = {
    "PanelEmpty", "PanelGarden", "PanelWaterwell", "PanelBuilding", "PanelStorehouse", "PanelShop",
    "PanelShopStore", "PanelRope", "PanelGardener", "PanelWorker", "PanelBuyTableBuilding", "PanelBuyTableRope",
};

bool InRect(const Ravelin::Vector2& p, float left, float top, float right, float bottom)
{
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

std::u16string Localised(const char* key)
{
    if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
        return locale->getStringByNameAsUtf16(key);
    return ConvertAnsiToWide(key);
}

void PlayClick()
{
    Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return;
    if (Ravelin::Sound* sound = sounds->Get("click_button"))
        sound->Play(false);
}

} // namespace

const char* GamePanelName(std::uint16_t index)
{
    return index < PanelCount ? kPanelNames[index] : "";
}

GamePanel::GamePanel() : mPers(new GamePanelPers()) {}

GamePanel::~GamePanel()
{
    delete mPers;
    mPers = nullptr;
}

void GamePanel::Init() { mPers->Reset(); }

GamePanel* _GetGamePanel()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr)
        GAME_ERROR("GamePanel::mSingleton==NULL");
    return panel;
}

void GamePanel::Load()
{
    mPers->Load();
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    if (gui == nullptr)
        return;
    mBar = gui->CreateContainer("hud_standin.gui", "HudStandIn", gui);
    if (mBar == nullptr)
        return;
    mClock = dynamic_cast<Ravelin::GuiText*>(mBar->GetElement("HUD_CLOCK"));
    mMoney = dynamic_cast<Ravelin::GuiText*>(mBar->GetElement("HUD_MONEY"));
    mGoals = dynamic_cast<Ravelin::GuiText*>(mBar->GetElement("HUD_GOALS"));
    mPanelName = dynamic_cast<Ravelin::GuiText*>(mBar->GetElement("HUD_PANEL"));
    mBar->SetDisabled(true);
    mPanels.clear();
    for (std::uint16_t i = 0; i < PanelCount; ++i) {
        Ravelin::GuiContainer* panel = gui->CreateContainer("panel.gui", kPanelNames[i], gui);
        mPanels.push_back(panel);
        if (panel == nullptr)
            continue;
        if (auto* name = dynamic_cast<Ravelin::GuiText*>(panel->GetElement(std::string(kPanelNames[i]) + "_NAME")))
            name->mText = ConvertAnsiToWide(kPanelNames[i]);
    }
    ShowPanel(PanelCount);
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
}

void GamePanel::ShowPanel(std::uint16_t index)
{
    for (std::uint16_t i = 0; i < mPanels.size(); ++i) {
        Ravelin::GuiContainer* panel = mPanels[i];
        if (panel == nullptr)
            continue;
        panel->mVisible = i == index;
        panel->SetDisabled(i != index || !IsEnabled());
    }
    if (index != mShownPanel && index < mPanels.size() && mPanels[index] != nullptr)
        mPanels[index]->Update();
    mShownPanel = index;
}

void GamePanel::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (mBar != nullptr)
        mBar->SetDisabled(!enabled);
    if (enabled) {
        SetCurrent(PanelEmpty);
        ClearSelection();
    } else {
        ShowPanel(PanelCount);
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
    if (index == PanelEmpty)
        ClearSelection();
    mCurrentPanel = index;
    ShowPanel(index);
}

void GamePanel::SetPanelParam(std::uint16_t type)
{
    std::uint16_t panel = PanelEmpty;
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
    switch (mCurrentPanel) {
    case PanelEmpty:
        return false;
    case PanelGarden:
    case PanelBuilding:
    case PanelGardener:
    case PanelWorker:
        return InRect(point, 0, 635, 360, 675);
    default:
        return InRect(point, 0, 635, 188, 675);
    }
}

void GamePanel::LockInput()
{
    mInputLocked = true;
    ++mLockCalls;
}

void GamePanel::UnlockInput()
{
    mInputLocked = false;
    ++mUnlockCalls;
}

void GamePanel::ResetFirstPanel()
{
    ++mFirstPanelResets;
    mCurrentPanel = PanelEmpty;
    ClearSelection();
    if (mBar != nullptr)
        for (Ravelin::GuiElement* child : mBar->mChildren)
            child->ResetMouse();
    ShowPanel(PanelEmpty);
    if (!mPanels.empty() && mPanels[PanelEmpty] != nullptr)
        for (Ravelin::GuiElement* child : mPanels[PanelEmpty]->mChildren)
            child->ResetMouse();
}

bool GamePanel::Update(Ravelin::Real eltime)
{
    // The thieves' schedule runs on the clock shown: minutes of the hour and seconds.
    if (const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr())
        if (PersManager* pers = _GetPersManager())
            if (PersThiefManager* thieves = pers->GetThiefManager()) {
                const float t = tasks->mElapsedTime;
                const long whole = std::isfinite(t) && t > 0 ? long(t) : 0;
                thieves->UpdateStart(int((whole / 60) % 60), int(whole % 60), eltime);
            }
    mPers->Update(eltime);
    HandleTabs();
    const bool stay = HandleButton();
    ShowValues();
    return stay;
}

// The two tabs over the panels of a bed or a building (the object's, then its character's): a
// press on one shows that tab of the selected object's panel.
void GamePanel::HandleTabs()
{
    if (mSelected == nullptr
        || (mCurrentPanel != PanelGarden && mCurrentPanel != PanelBuilding && mCurrentPanel != PanelGardener
            && mCurrentPanel != PanelWorker))
        return;
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr || !input->LeftClicked() || gInputLockClick != 0)
        return;
    Ravelin::Vector2 mouse = input->mMousePos;
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        mouse = renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    if (mouse.y < 635 || mouse.y > 675 || mouse.x < 0 || mouse.x > 360)
        return;
    mSelected->mTab = mouse.x < 188 ? 0 : 1;
    mSelected->ChangeGui();
    PlayClick();
}

// The bar's buttons; false once one of them switched screens.
bool GamePanel::HandleButton()
{
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr || mBar == nullptr || mBar->GetElement(clicked->mName) != clicked)
        return true;
    if (gInputLockClick != 0 || gInputLockAll != 0)
        return true;
    Main* main = Main::getSingletonPtr();
    Game* game = Game::getSingletonPtr();
    LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    if (clicked->mName == "HUD_PAUSE") {
        PlayClick();
        if (main != nullptr && main->GetGameGuiManager() != nullptr)
            main->GetGameGuiManager()->SetCurrent(GMT_GAME_MENU);
    } else if (clicked->mName == "HUD_RESTART" && game != nullptr && tasks != nullptr) {
        PlayClick();
        // The new level's screen runs again in this frame with the same click queued: the
        // click is taken here, so it restarts once.
        gui->RemoveMessage();
        // The level and this frame's state are replaced: nothing more may run this frame.
        game->StartLevel(tasks->mLevelNumber);
        return false;
    } else if (clicked->mName == "HUD_MAP" && game != nullptr) {
        PlayClick();
        gui->RemoveMessage();
        if (Profile* profile = Profile::getSingletonPtr())
            profile->SaveLevel();
        game->ExitToMap();
        return false;
    }
    return true;
}

void GamePanel::ShowValues()
{
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    char buffer[64];
    if (mClock != nullptr) {
        const float t = tasks != nullptr ? tasks->mElapsedTime : 0.0f;
        const long seconds = std::isfinite(t) && t > 0 ? long(t) : 0;
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld", seconds / 60, seconds % 60);
        mClock->mText = ConvertAnsiToWide(buffer);
    }
    if (mMoney != nullptr) {
        std::snprintf(buffer, sizeof buffer, "%d", tasks != nullptr ? int(tasks->mMoney) : 0);
        mMoney->mText = Localised("HUD_MONEY") + ConvertAnsiToWide(buffer);
    }
    if (mGoals != nullptr) {
        std::string goals;
        if (tasks != nullptr)
            for (std::size_t i = 0; i < tasks->mTasks.size(); ++i) {
                const LevelTaskInfo::Obj* goal = tasks->mTasks[static_cast<unsigned>(i)];
                std::snprintf(buffer, sizeof buffer, "%s%d/%d (%d)", goals.empty() ? "" : "  ", int(goal->remaining),
                              int(goal->target), int(goal->code));
                goals += buffer;
            }
        mGoals->mText = ConvertAnsiToWide(goals);
    }
    if (mPanelName != nullptr)
        mPanelName->mText = ConvertAnsiToWide(GamePanelName(mCurrentPanel));
}

void GamePanel::Draw()
{
    if (mBar != nullptr && mBar->mVisible)
        mBar->Draw();
    mPers->Draw();
    if (mCurrentPanel < mPanels.size() && mPanels[mCurrentPanel] != nullptr)
        mPanels[mCurrentPanel]->Draw();
    if (mFont != nullptr) {
        const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
        char line[96];
        std::snprintf(line, sizeof line, "panel %u icon %d level %d/%d money %d", unsigned(mCurrentPanel), mIconIndex,
                      mUpgradeLevel, mUpgradeCount, tasks != nullptr ? int(tasks->mMoney) : 0);
        mFont->DrawText(Ravelin::Rect(430, 752, 1020, 768), ConvertAnsiToWide(line), 1, 1, Ravelin::ALIGN_LEFT | Ravelin::ALIGN_VCENTER,
                        Ravelin::Colour(1, 1, 1, 1), 1, 1);
    }
}
