/*
 * Lets the player put stored goods on the shop's shelves (page 0) or buy goods into the storehouse
 * (page 1), working on copies of both cell lists until a commit changes the real ones. SetEnabled
 * takes the copies and counts the stored goods, and clicks on the rows then place marks in free
 * cells of a copy. Update refreshes the buttons, tests tabs and marks against the mouse position,
 * and leaves the GUI clicks to UpdateButtons. Turning away from a page with marks first raises a
 * question, whose answer commits or reverts them.
 */
#include "GUI/StoreHouseGUI.h"

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"
#include "Game/Education.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Util/GameSound.h"

#include <string>

using Ravelin::Rect;
using Ravelin::Vector2;

namespace {

constexpr const char* kFile = "storeshop.gui";
constexpr const char* kFile1 = "storeshop1.gui";

// All four edges count as inside. The storehouse marks are 65 wide and 72 apart, so a gap remains
// between neighbours and one point cannot hit two of them.
bool Inside(const Vector2& p, Ravelin::Real left, Ravelin::Real top, Ravelin::Real right, Ravelin::Real bottom)
{
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// These two tests hold for the window's copies, where CopyCells has set mEnabled to 0 on cells
// that were already filled. Goods with mEnabled 1 were therefore put there by the player in this
// window and can still be taken back. An empty cell with mEnabled 0 is no free place.
bool Marked(const StoreCell& cell) { return cell.mGoods != 0 && cell.mEnabled != 0; }
bool FreePlace(const StoreCell& cell) { return cell.mGoods == 0 && cell.mEnabled != 0; }

// Reads every entry of the global that is a table with two numbers at 1 and 2; anything else is
// skipped.
void ReadOffsets(Ravelin::LuaScript& script, const char* global, Ravelin::SafeVector<Vector2>& out)
{
    Ravelin::LuaObject list = script.GetGlobal(global);
    if (!list.IsTable())
        return;
    Ravelin::ForEachValue(list, [&out](Ravelin::LuaObject& entry) {
        if (!entry.IsTable())
            return;
        lua_State* state = entry.GetState();
        Ravelin::LuaStackGuard guard(state);
        // After the two pushes the first number lies at -2 and the second at -1.
        lua_rawgeti(state, entry.GetIndex(), 1);
        lua_rawgeti(state, entry.GetIndex(), 2);
        // Kept in the order visited. ShopCellPos picks an offset by its position in the list, so a
        // skipped entry would move the ones behind it to other cells.
        if (lua_type(state, -2) == LUA_TNUMBER && lua_type(state, -1) == LUA_TNUMBER)
            out.push_back(Vector2(Ravelin::Real(lua_tonumber(state, -2)), Ravelin::Real(lua_tonumber(state, -1))));
    }, global);
}

// One null test covers a missing panel, a missing element and an element that is not a button.
Ravelin::GuiButton* Button(Ravelin::GuiContainer* panel, std::string_view name)
{
    return panel != nullptr ? dynamic_cast<Ravelin::GuiButton*>(panel->GetElement(name)) : nullptr;
}

EducationManager* Tutorial()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->mTutorial : nullptr;
}

// The current step of the running tutorial, or null (no script, a group or step out of range).
const EducationEvent* CurrentTutorialEvent(const Education& education)
{
    auto found = education.mGroups.find(education.mIGroup);
    if (found == education.mGroups.end())
        return nullptr;
    const EducationGroup& g = found->second;
    if (g.mILocal < 0 || std::size_t(g.mILocal) >= g.events.size())
        return nullptr;
    return &g.events[std::size_t(g.mILocal)];
}

// Without level information the answer is 0, which matches neither 1 nor 21, so the tutorial tests
// below turn out false.
std::uint16_t LevelNumber()
{
    const LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    return info != nullptr ? info->mLevelNumber : 0;
}

} // namespace

StoreHouseGUI::StoreHouseGUI(GameGuiManager& manager) : mManager(manager) {}

StoreHouseGUI::~StoreHouseGUI()
{
    // The running copies belong to the lists; the templates to ParticleManager.
    for (auto* list : { mShopLeftGlows, mShopRightGlows, mStoreGlows }) {
        if (list == nullptr)
            continue;
        for (Ravelin::ParticleSystem* copy : *list)
            delete copy;
        delete list;
    }
}

void StoreHouseGUI::CopyCells(const StoreCellManager& cells, Ravelin::SafeVector<StoreCell>& copy)
{
    // Into the window's own list, whose room is kept.
    copy.assign(cells.mCells.begin(), cells.mCells.end());
    copy.SetName(cells.mCells.GetName());
    // Goods that were there before lose mEnabled in the copy, which sets them apart from the
    // player's marks. An empty cell with mEnabled 1 stays as it is and is a free place; a cell
    // with goods 5 and mEnabled 1 becomes goods 5 with mEnabled 0, neither free nor marked.
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (copy[i].mGoods != 0)
            copy[i].mEnabled = 0;
}

void StoreHouseGUI::Load()
{
    // Prepares one map node for each kind of goods that GoodsFromLevelFile gives for 1, 2, 3 and
    // so on until it returns 0. A kind that comes up twice gets one node. The nodes are taken out
    // of the temporary map with extract, which does not free them, and CountItems is handed this
    // stock whenever it fills mStoredGoods.
    if (mSpareGoods.empty()) {
        StoreCellManager::GoodsCounts made;
        for (int number = 1; GoodsFromLevelFile(number) != 0; ++number)
            made.emplace(GoodsFromLevelFile(number), 0);
        mSpareGoods.reserve(made.size());
        while (!made.empty())
            mSpareGoods.push_back(made.extract(made.begin()));
    }
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();

    // 1, 2. The dimming and the three panels, disabled until the window opens.
    mDimSprite = sprites.CreateSprite("empty");
    mDimSprite->SetColour(0, 0, 0, 0.6f);
    mStoreShop = gui.CreateContainer(kFile, "StoreShop", &gui);
    mSaleWin = gui.CreateContainer(kFile, "SaleWin", &gui);
    mBuyWin = gui.CreateContainer(kFile, "BuyWin", &gui);
    GAME_ASSERT(mStoreShop != nullptr && mSaleWin != nullptr && mBuyWin != nullptr,
        "StoreHouseGUI: a panel of storeshop.gui is missing");
    for (Ravelin::GuiContainer* panel : { mStoreShop, mSaleWin, mBuyWin })
        if (panel != nullptr)
            panel->SetDisabled(true);

    // 3. Pictures.
    auto sprite = [&sprites](const char* file, const std::string& table) { return sprites.CreateSpriteFromFile(file, table); };
    auto animated = [&sprites](const char* file, const std::string& table) {
        return sprites.CreateAnimatedSpriteFromFile(file, table);
    };
    mBoards.clear();
    mBoards.push_back(sprite(kFile, "BoardSale"));
    mBoards.push_back(sprite(kFile, "BoardBuy"));
    mLockBoxShop = sprite(kFile1, "LockBoxShop");
    mFoundationStoreShop = sprite(kFile1, "FoundationStoreShop");
    mStoreHouseDoors = animated(kFile1, "StoreHouseDoors");
    mLockBuyPage = sprite(kFile1, "LockBuyPage");
    mMoneyIcon = sprite(kFile, "StoreShopMoney");
    // The names count from 1 but the lists from 0, so upgrade level 0 uses ShopBoxLeft1 and level
    // 4 uses ShopBoxLeft5. ShopCellPos indexes the box lists with the shop's mUpgradeLevel, which
    // must stay within 0 to 4.
    for (int i = 1; i <= 5; ++i) {
        mShop.push_back(sprite(kFile1, "Shop" + std::to_string(i)));
        mShopBoxLeft.push_back(sprite(kFile1, "ShopBoxLeft" + std::to_string(i)));
        mShopBoxRight.push_back(sprite(kFile1, "ShopBoxRight" + std::to_string(i)));
    }
    for (int i = 1; i <= 4; ++i) {
        mStoreHouseUp.push_back(sprite(kFile1, "StoreHouseUp" + std::to_string(i)));
        mStoreHouseDown.push_back(sprite(kFile1, "StoreHouseDown" + std::to_string(i)));
    }
    mStoreHouseMain = sprite(kFile1, "StoreHouseMain");
    // The clickable cells of page 1 are measured from this point, so they follow the picture when
    // its position in the table changes.
    mStorePos = Vector2(mStoreHouseMain->mX, mStoreHouseMain->mY);
    mRowIcons = animated(kFile, "StoreShopObj");
    mStoreIcons = animated(kFile1, "StoreHouseListObj");
    mStoreIconsNew = animated(kFile1, "StoreHouseListObj1");
    mShopIcons = animated(kFile1, "ShopListObj");
    mShopIconsNew = animated(kFile1, "ShopListObj1");
    mShopMark = sprite(kFile1, "TempWindowShopSprite");
    mStoreMark = sprite(kFile1, "TempWindowStoreSprite");
    mConstWindowShop = sprite(kFile1, "ConstWindowShopSprite");
    mConstWindowStore = sprite(kFile1, "ConstWindowStoreSprite");

    // 4. The glows: two templates held by ParticleManager, copies in the window's lists.
    mShopLeftGlows = new std::list<Ravelin::ParticleSystem*>();
    mShopRightGlows = new std::list<Ravelin::ParticleSystem*>();
    mStoreGlows = new std::list<Ravelin::ParticleSystem*>();
    // Without a particle manager (a program without effects) the marks do not glow.
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr()) {
        mShopGlowTemplate = new Ravelin::ParticleSystem("selected01.particle", "selected01");
        particles->AddParticleSystem(mShopGlowTemplate);
        mStoreGlowTemplate = new Ravelin::ParticleSystem("selected02.particle", "selected02");
        particles->AddParticleSystem(mStoreGlowTemplate);
    }
    mShopGlow = mStoreGlow = nullptr;

    // 5, 6. Decoration and fonts.
    mShovel = sprite(kFile1, "ShovelStoreSprite");
    mStone = sprite(kFile1, "StoneStoreSprite");
    // The names run from FloverShop00 to FloverShop43, the first digit from 0 to 4 and the second
    // from 0 to 3, matching the array's indices.
    for (int l = 0; l < 5; ++l)
        for (int k = 0; k < 4; ++k)
            mFlowers[l][k] = sprite(kFile1, "FloverShop" + std::to_string(l) + std::to_string(k));
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr()) {
        mRowFont = fonts->GetFont("font04.fnt");
        mTotalFont = fonts->GetFont("font04.fnt");
    }

    // 7. The place offsets: the file runs twice in one state, one global read after each run.
    mBoxOffset.clear();
    mLockBoxOffset.clear();
    Ravelin::LuaScript script;
    script.DoFile(kFile1);
    ReadOffsets(script, "BoxOffset", mBoxOffset);
    script.DoFile(kFile1);
    ReadOffsets(script, "LockBoxOffset", mLockBoxOffset);

    // 8. The tabs' text areas as loaded.
    if (auto* title = dynamic_cast<Ravelin::GuiText*>(mStoreShop != nullptr ? mStoreShop->GetElement("TitleShop") : nullptr))
        mTitleShopRect = title->mRelativeArea;
    if (auto* title = dynamic_cast<Ravelin::GuiText*>(mStoreShop != nullptr ? mStoreShop->GetElement("TitleStorehouse") : nullptr))
        mTitleStorehouseRect = title->mRelativeArea;
}

// Opening builds the window's state afresh from the real shop and storehouse, so marks left by an
// earlier opening do not survive. Both questions start shut whether the window opens or closes.
void StoreHouseGUI::SetEnabled(bool on)
{
    Blank::SetEnabled(on);
    if (mStoreShop != nullptr)
        mStoreShop->SetDisabled(!on);
    if (mBuyWin != nullptr)
        mBuyWin->SetDisabled(true);
    if (mSaleWin != nullptr)
        mSaleWin->SetDisabled(true);
    if (!on) {
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->SetPanelParam(0);
        return;
    }
    // A new opening, a new closing choice.
    mClosing = false;

    mWaitRelease = true;
    mPage = 0;
    // Comes after the page is reset, because the tabs, the banner and the panel's frame are all
    // chosen by mPage.
    LayoutTitles();
    mSaleTotal = mBuyTotal = 0;

    // Looked up again at each opening, so no pointer is carried over from an earlier level. A
    // missing level or entity manager leaves both null.
    mStorehouse = nullptr;
    mShopEntity = nullptr;
    Level* level = Level::getSingletonPtr();
    if (auto* entities = level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr) {
        mStorehouse = dynamic_cast<EntityStorehouse*>(entities->GetEntity(ENTITY_STOREHOUSE));
        mShopEntity = dynamic_cast<EntityShop*>(entities->GetEntity(ENTITY_SHOP));
    }
    // Only noted here. The next Update clears the flag and closes the window, so the window is not
    // closed from inside its own opening.
    mMissingEntities = mStorehouse == nullptr || mShopEntity == nullptr;
    if (mMissingEntities)
        GameLog("StoreHouseGUI: no shop or storehouse");
    // The shop's second counter (columns 2 and 3) stands once its box is bought.
    mShopLeftBox = mShopEntity != nullptr && mShopEntity->mRightBoxCost.bought != 0;

    mStoreCells.clear();
    mShopCells.clear();
    if (mStorehouse != nullptr) {
        mStorehouse->mCells.CountItems(mStoredGoods, &mSpareGoods);
        CopyCells(mStorehouse->mCells, mStoreCells);
    } else {
        // Without a storehouse the counts of an earlier opening must go too, or page 0 would still
        // offer their rows.
        mStoredGoods.clear();
    }
    if (mShopEntity != nullptr)
        CopyCells(mShopEntity->mCells, mShopCells);
    mHoverCell = -1;
    // Glows of an earlier opening end with it.
    mLastHoverCell = -1;
    mShopGlow = mStoreGlow = nullptr;
    mShopGlowList = nullptr;
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        for (auto* list : { mShopLeftGlows, mShopRightGlows, mStoreGlows })
            if (list != nullptr)
                particles->ClearList(*list);

    if (mStoreShop != nullptr) {
        // With nothing to buy, the lock shows and the second title fades to 0.2. Update makes the
        // same test of mBuyableGoods before it takes a press on that tab, so the picture and the
        // behaviour agree.
        if (Ravelin::GuiElement* lock = mStoreShop->GetElement("LockBuyPage"))
            lock->mVisible = mBuyableGoods.empty();
        if (Ravelin::GuiElement* title = mStoreShop->GetElement("TitleStorehouse"))
            title->SetColour(Ravelin::Colour(1, 1, 1, mBuyableGoods.empty() ? 0.2f : 1.0f));
        // Laid out once, then held until the opening click's button is released.
        mStoreShop->SetDisabled(false);
        RefreshRowButtons();
        mStoreShop->Update();
        mStoreShop->SetDisabled(true);
    }
}

void StoreHouseGUI::LayoutTitles()
{
    if (mStoreShop == nullptr)
        return;
    auto* shopTitle = dynamic_cast<Ravelin::GuiText*>(mStoreShop->GetElement("TitleShop"));
    auto* storeTitle = dynamic_cast<Ravelin::GuiText*>(mStoreShop->GetElement("TitleStorehouse"));
    auto* banner = dynamic_cast<Ravelin::GuiImage*>(mStoreShop->GetElement("title"));
    // Moves all four edges alike, so the text area keeps its size. It starts from the area saved
    // in Load and not from the current one, so turning the pages many times does not add the
    // offset up.
    auto moved = [this](const Rect& r) {
        return Rect(r.left + mTabPressOffset.x, r.top + mTabPressOffset.y, r.right + mTabPressOffset.x,
            r.bottom + mTabPressOffset.y);
    };
    // The tab of the other page sits a little lower, as if pressed in.
    const bool buyPage = mPage == 1;
    if (shopTitle != nullptr) {
        shopTitle->mRelativeArea = buyPage ? moved(mTitleShopRect) : mTitleShopRect;
        shopTitle->Update();
    }
    if (storeTitle != nullptr) {
        storeTitle->mRelativeArea = buyPage ? mTitleStorehouseRect : moved(mTitleStorehouseRect);
        storeTitle->Update();
    }
    // The page changes which part of the picture is shown. Both banner strips are 88 high, 681 to
    // 769 and 770 to 858, so the banner keeps its proportions.
    if (banner != nullptr)
        banner->SetSrcRect(buyPage ? Rect(0, 770, 1024, 858) : Rect(0, 681, 1024, 769));
    mStoreShop->mSrcRect = buyPage ? Rect(881, 926, 1024, 1024) : Rect(739, 926, 881, 1024);
    // The sizes passed are the panel's own: only the source area has changed.
    mStoreShop->SetWinEx(mStoreShop->mWinEx.frameSize, mStoreShop->mWinEx.cornerSize);
}

// Asked by RefreshOkCancel and RefreshRowButtons, so while a note holds, OK, Cancel and the row
// buttons are disabled together. The tabs and the marks, which Update tests by mouse position, do
// not ask it.
bool StoreHouseGUI::TutorialHoldsButtons() const
{
    const EducationManager* tutorial = Tutorial();
    if (tutorial == nullptr || !tutorial->IsRunning())
        return false;
    const std::uint16_t level = LevelNumber();
    if (level != 1 && level != 21)
        return false;
    // Only a note the player reads and clicks through holds them; a step that asks for goods
    // to be marked leaves the buttons to the player, and the marks end it.
    const EducationEvent* event = CurrentTutorialEvent(*tutorial->mEducation);
    if (event == nullptr || event->eventType != 0)
        return false;
    // On level 1 the step's own startTime decides, and -1 does not hold the buttons. On level 21
    // the tutorial manager is asked for an active event instead.
    return level == 1 ? event->startTime != -1 : tutorial->HasActiveEvent();
}

// Narrower than TutorialHoldsButtons: true only in group 1 while that group is at its step 0,
// whatever the step's type. Level 21 needs an active event as well.
bool StoreHouseGUI::TutorialDims() const
{
    const EducationManager* tutorial = Tutorial();
    if (tutorial == nullptr || !tutorial->IsRunning())
        return false;
    const std::uint16_t level = LevelNumber();
    if (level != 1 && level != 21)
        return false;
    const Education& education = *tutorial->mEducation;
    if (education.mIGroup != 1)
        return false;
    auto found = education.mGroups.find(1);
    if (found == education.mGroups.end() || found->second.mILocal != 0)
        return false;
    return level == 1 || tutorial->HasActiveEvent();
}

// Columns 0 and 1 are placed from the right box and later ones from the left box, and both
// counters share one list of offsets. With 4 columns, index 5 is row 1, column 1 and takes offset
// 2 * 1 + 1 = 3 from the right box; index 6 is row 1, column 2 and takes offset 2 * 1 + 0 = 2 from
// the left box. Without a shop, kColumns and upgrade level 0 stand in.
Vector2 StoreHouseGUI::ShopCellPos(std::int32_t index) const
{
    const std::int32_t cols = mShopEntity != nullptr ? mShopEntity->mCells.mColumns : EntityShop::kColumns;
    const std::int32_t r = index / cols, c = index % cols;
    const std::size_t level = mShopEntity != nullptr ? mShopEntity->mUpgradeLevel : 0;
    const Ravelin::Sprite* box = c >= 2 ? mShopBoxLeft[level] : mShopBoxRight[level];
    const Vector2& offset = mBoxOffset[std::size_t((cols - 2) * r + (c >= 2 ? c - 2 : c))];
    return Vector2(box->mX + offset.x, box->mY + offset.y);
}

// ---- the per-frame update -------------------------------------------------------------------

bool StoreHouseGUI::Update(Ravelin::Real)
{
    if (mMissingEntities) {
        // Cleared before SetCurrent, so the window is closed once and not again on a later update.
        mMissingEntities = false;
        mManager.SetCurrent(GMT_NONE);
        return true;
    }
    // Done each frame and not just after a click, because the tutorial's step and the player's
    // money can change while the window is open.
    RefreshOkCancel();
    RefreshRowButtons();
    mHoverCell = -1;

    const Ravelin::InputManager& input = Ravelin::InputManager::getSingleton();
    const bool held = input.mLeftButton != 0, heldBefore = input.mPrevLeftButton != 0;
    // True only in the frame in which the button goes down, so dragging the held button across
    // several marks takes back no more than the one first pressed.
    const bool press = held && !heldBefore;
    const Vector2 mouse = Ravelin::GuiMousePosition();

    // The press that opened the window acts only after its release. A window opened by a
    // button's release has no press left to wait for, so its first click counts.
    if (mWaitRelease && !held) {
        if (mStoreShop != nullptr)
            mStoreShop->SetDisabled(false);
        mWaitRelease = false;
        // The click lock set at the opening guards the same press, and it is over once the
        // button is up. The Game screen frees the lock only at a release, which has already
        // passed when a button's release opened the window: the player's next press on a tab
        // or a mark would be swallowed.
        gInputLockClick = 0;
    }

    // Tabs, hit directly, also while a question shows.
    if (press && gInputLockClick == 0 && !mClosing) {
        // A press on the tab of the page already open also ends in ChangePage, which then merely
        // lays the same page out again and leaves its marks alone.
        if (Inside(mouse, 20, 14, 505, 86)) {
            // With purchases still marked the page does not turn yet. The question opens, the main
            // panel is disabled beneath it, and UpdateButtons turns the page once the question is
            // answered.
            if (mPage == 1 && HasMarkedStoreCells()) {
                if (mBuyWin != nullptr)
                    mBuyWin->SetDisabled(false);
                if (mStoreShop != nullptr)
                    mStoreShop->SetDisabled(true);
            } else {
                PlayGameSound("click_button");
                ChangePage(0);
            }
        } else if (!mBuyableGoods.empty() && Inside(mouse, 520, 14, 1005, 86)) {
            // The mirror of the other tab: goods marked for sale raise the sale question before
            // the buying page opens.
            if (mPage == 0 && HasMarkedShopCells()) {
                if (mSaleWin != nullptr)
                    mSaleWin->SetDisabled(false);
                if (mStoreShop != nullptr)
                    mStoreShop->SetDisabled(true);
            } else {
                PlayGameSound("click_button");
                ChangePage(1);
            }
        }
    }

    // The marks of the current page: hovered ones glow, a press takes one back.
    if (mPage == 1 && mStorehouse != nullptr) {
        const std::int32_t cols = mStorehouse->mCells.mColumns;
        for (std::size_t i = 0; i < mStoreCells.size(); ++i) {
            StoreCell& cell = mStoreCells[i];
            if (!Marked(cell))
                continue;
            // The index is split into column and row. With 5 columns, cell 7 is column 2, row 1,
            // so x is mStorePos.x + 17 + 144 and y is mStorePos.y + 14 + 72.
            const Ravelin::Real x = mStorePos.x + 17 + 72.0f * Ravelin::Real(std::int32_t(i) % cols);
            const Ravelin::Real y = mStorePos.y + 14 + 72.0f * Ravelin::Real(std::int32_t(i) / cols);
            if (!Inside(mouse, x, y, x + 65, y + 65))
                continue;
            mHoverCell = std::int32_t(i);
            // A new copy starts only while none is remembered, so resting on a mark does not start
            // one every frame. The template is moved first, so that the copy begins at this cell.
            if (mStoreGlow == nullptr && mStoreGlowTemplate != nullptr && mStoreGlows != nullptr) {
                mStoreGlowTemplate->SetPosition(Vector2(x + 30, y + 30));
                mStoreGlow = Ravelin::ParticleManager::getSingleton().StartParticleSystem(*mStoreGlows, mStoreGlowTemplate);
            }
            if (press && gInputLockClick == 0 && !mClosing) {
                // mEnabled stays 1, which makes the cell a free place again. No money is handed
                // back, because none is taken before CommitBuy.
                cell.mGoods = 0;
                PlayGameSound("Product_pick");
                RecountBuyTotal();
                RefreshRowButtons();
            }
        }
    } else if (mPage == 0 && mShopEntity != nullptr) {
        const std::int32_t cols = mShopEntity->mCells.mColumns;
        for (std::size_t i = 0; i < mShopCells.size(); ++i) {
            StoreCell& cell = mShopCells[i];
            const std::int32_t c = std::int32_t(i) % cols;
            // An unbuilt second counter has no places to hover or take back.
            if (!Marked(cell) || (c >= 2 && !mShopLeftBox))
                continue;
            const Vector2 p = ShopCellPos(std::int32_t(i));
            if (!Inside(mouse, p.x + 10, p.y + 10, p.x + 50, p.y + 50))
                continue;
            mHoverCell = std::int32_t(i);
            if (mShopGlow == nullptr && mShopGlowTemplate != nullptr && mShopLeftGlows != nullptr) {
                mShopGlowTemplate->SetPosition(Vector2(p.x + 30, p.y + 30));
                // The list is remembered with the glow, so that StopGlows and the check after the
                // update look for the copy in the list that holds it.
                mShopGlowList = c >= 2 ? mShopLeftGlows : mShopRightGlows;
                mShopGlow = Ravelin::ParticleManager::getSingleton().StartParticleSystem(*mShopGlowList, mShopGlowTemplate);
            }
            if (press && gInputLockClick == 0 && !mClosing) {
                // Counted back while the cell still names the goods. If the last piece had been
                // placed, its entry was erased, and the [] operator makes it again from 0, which
                // brings the row back.
                ++mStoredGoods[cell.mGoods];
                cell.mGoods = 0;
                PlayGameSound("Product_pick");
                RecountSaleTotal();
                RefreshRowButtons();
            }
        }
    }

    // Any change of cell, also to or from none (-1), lets go of the running glow. The next frame
    // spent on the same mark starts one there.
    if (mLastHoverCell != mHoverCell)
        StopGlows();
    mLastHoverCell = mHoverCell;

    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
        for (auto* list : { mShopLeftGlows, mShopRightGlows, mStoreGlows })
            if (list != nullptr)
                particles->UpdateList(*list);
    // A copy the update finished is gone; forget it so the next hover starts a new one.
    if (mShopGlow != nullptr && (mShopGlowList == nullptr || !Ravelin::ParticleManager::Contains(*mShopGlowList, mShopGlow)))
        mShopGlow = nullptr;
    if (mStoreGlow != nullptr && (mStoreGlows == nullptr || !Ravelin::ParticleManager::Contains(*mStoreGlows, mStoreGlow)))
        mStoreGlow = nullptr;

    // Comes last because OK and Cancel close the window from inside it, and nothing here works on
    // the window's state afterwards.
    UpdateButtons();
    return true;
}

// The copy is stopped but stays in its list, where UpdateList carries it on until it has finished;
// only the pointer is dropped. Contains is asked first, so a copy that has already left its list
// is not touched.
void StoreHouseGUI::StopGlows()
{
    if (mShopGlow != nullptr && mShopGlowList != nullptr && Ravelin::ParticleManager::Contains(*mShopGlowList, mShopGlow))
        mShopGlow->Stop();
    if (mStoreGlow != nullptr && mStoreGlows != nullptr && Ravelin::ParticleManager::Contains(*mStoreGlows, mStoreGlow))
        mStoreGlow->Stop();
    mShopGlow = nullptr;
    mStoreGlow = nullptr;
}

// mPage is set first because both calls read it. Marks are not looked at here: whoever turns to
// the other page has already committed or reverted them, or found none.
void StoreHouseGUI::ChangePage(std::uint8_t page)
{
    mPage = page;
    LayoutTitles();
    RefreshRowButtons();
}

void StoreHouseGUI::RefreshOkCancel()
{
    Ravelin::GuiButton* ok = Button(mStoreShop, "StoreShop_OK");
    Ravelin::GuiButton* cancel = Button(mStoreShop, "StoreShop_Cancel");
    const bool hold = TutorialHoldsButtons();
    // OK needs at least one mark on the open page, while Cancel works without any. A tutorial note
    // stops both.
    if (ok != nullptr)
        ok->mDisabled = hold || !(mPage == 1 ? HasMarkedStoreCells() : HasMarkedShopCells());
    else
        GameLog("Ошибка обращения к элементу кнопки OK");
    if (cancel != nullptr)
        cancel->mDisabled = hold;
    else
        GameLog("Ошибка обращения к элементу кнопки Cancel");
}

void StoreHouseGUI::RefreshRowButtons()
{
    // One row stands for one kind of goods, in the ascending order of the map, and rows past this
    // count are hidden below.
    const std::size_t count = mPage == 1 ? mBuyableGoods.size() : mStoredGoods.size();
    const bool hold = TutorialHoldsButtons();
    const LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    const TableCost* costs = TableCost::getSingletonPtr();
    for (int n = 1; n <= kRowButtons; ++n) {
        Ravelin::GuiButton* one = Button(mStoreShop, std::to_string(n) + "_one");
        Ravelin::GuiButton* all = Button(mStoreShop, std::to_string(n) + "_all");
        if (one == nullptr || all == nullptr)
            continue;
        // Taken once, on the first call, before page 1 can have moved the button. This one value
        // serves all the rows, so their "_one" buttons must share the same x in the table.
        if (!mRowHomeKnown && n == 1) {
            mRowHomeX = one->mLocalPos.x;
            mRowHomeKnown = true;
        }
        // The absolute position is shifted by the same distance as the local one, so the button
        // moves at once without waiting for a new layout.
        auto moveTo = [one](Ravelin::Real x) {
            one->mAbsPos.x += x - one->mLocalPos.x;
            one->mLocalPos.x = x;
        };
        if (std::size_t(n) > count) {
            one->mVisible = all->mVisible = false;
            one->mDisabled = all->mDisabled = true;
        } else if (mPage == 0) {
            one->mVisible = all->mVisible = true;
            one->mDisabled = all->mDisabled = false;
            // Takes back the shift of page 1: with a home x of 100, page 1 puts the button at 140
            // and this returns it to 100. A button already at home is left there, so repeated
            // calls do not push it further.
            if (one->mLocalPos.x != mRowHomeX)
                moveTo(one->mLocalPos.x - 40);
            if (!HasFreeShopCell())
                one->mDisabled = all->mDisabled = true;
        } else {
            one->mVisible = true;
            one->mDisabled = false;
            // Moved only from its home position, so the refresh of every frame does not add
            // another 40.
            if (one->mLocalPos.x == mRowHomeX)
                moveTo(mRowHomeX + 40);
            // Goods are bought one at a time, so the second button of the row is out of use on
            // this page.
            all->mVisible = false;
            all->mDisabled = true;
            if (!HasFreeStoreCell())
                one->mDisabled = true;
            GoodsType code = 0;
            if (info != nullptr && costs != nullptr && GetBuyableKind(n - 1, code)) {
                // Compared as unsigned 32-bit amounts, as the money is kept.
                const std::uint32_t need = std::uint32_t(mBuyTotal) + std::uint32_t(costs->GetStorePrice(code));
                if (std::uint32_t(info->mMoney) < need)
                    one->mDisabled = true;
            }
        }
        // Comes last so that a tutorial note overrides whatever the page has allowed.
        if (hold)
            one->mDisabled = all->mDisabled = true;
    }
}

void StoreHouseGUI::UpdateButtons()
{
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    // After OK or Cancel the closing choice is made; nothing else may act before the window shuts.
    if (clicked == nullptr || mClosing)
        return;
    const std::string& name = clicked->mName;
    // Shared by both questions: the question closes, the main panel takes clicks again, and the
    // page turns to the tab whose press raised the question, 1 after the sale and 0 after the
    // purchase.
    auto backToShop = [this](Ravelin::GuiContainer* question, std::uint8_t page) {
        if (question != nullptr)
            question->SetDisabled(true);
        if (mStoreShop != nullptr)
            mStoreShop->SetDisabled(false);
        ChangePage(page);
    };
    if (name == "SaleOK" || name == "SaleCancel") {
        PlayGameSound("click_button");
        if (name == "SaleOK")
            CommitSale();
        else
            RevertSale();
        mSaleTotal = 0;
        backToShop(mSaleWin, 1);
    } else if (name == "BuyOK" || name == "BuyCancel") {
        PlayGameSound("click_button");
        if (name == "BuyOK")
            CommitBuy();
        else
            RevertBuy();
        mBuyTotal = 0;
        backToShop(mBuyWin, 0);
    } else if (name == "StoreShop_OK") {
        PlayGameSound("click_button");
        mClosing = true;
        // Committing the open page is enough. The other one holds no marks, since a page with
        // marks is left only through its question, and either answer clears them.
        if (mPage == 1)
            CommitBuy();
        else
            CommitSale();
        mManager.SetCurrent(GMT_NONE);
        // No buyer under way: the next level update sends one at once.
        if (PersManager* people = PersManager::getSingletonPtr(); people != nullptr && people->mBuyersOnField == 0)
            people->mBuyerTimer = 10;
        return;
    } else if (name == "StoreShop_Cancel") {
        PlayGameSound("click_button");
        mClosing = true;
        if (mPage == 1)
            RevertBuy();
        else
            RevertSale();
        mManager.SetCurrent(GMT_NONE);
        return;
    }

    const std::size_t count = mPage == 1 ? mBuyableGoods.size() : mStoredGoods.size();
    // Button names count from 1 and the kinds from 0, hence the n - 1 below. Only rows that exist
    // are compared, so the name of a row that has gone does nothing.
    for (std::size_t n = 1; n <= count && n <= std::size_t(kRowButtons); ++n) {
        if (name == std::to_string(n) + "_one") {
            if (mPage == 1)
                BuyOne(int(n) - 1);
            else
                PutOneOnSale(int(n) - 1);
            PlayGameSound("Product_put");
            return;
        }
        if (name == std::to_string(n) + "_all") {
            if (mPage == 0)
                PutAllOnSale(int(n) - 1);
            PlayGameSound("Product_put");
            return;
        }
    }
}

// ---- the page operations -------------------------------------------------------------------

void StoreHouseGUI::PutOneOnSale(int n)
{
    PlayGameSound("click_button");
    GoodsType code = 0;
    // The kind is settled before anything changes, because erasing an entry below gives the later
    // rows new numbers.
    if (!GetStoredKind(n, code))
        return;
    for (std::size_t i = 0; i < mShopCells.size(); ++i) {
        StoreCell& cell = mShopCells[i];
        // The first free cell is taken. Columns 2 and up are passed over until the second counter
        // stands, just as HasFreeShopCell does when it decides whether the row buttons work.
        if (!FreePlace(cell) || (std::int32_t(i) % mShopEntity->mCells.mColumns >= 2 && !mShopLeftBox))
            continue;
        cell.mProgress = 0;
        cell.mGoods = code;
        cell.mEnabled = 1;
        // The last piece removes the entry instead of leaving a 0, because rows are made from map
        // entries. With one piece of kind 3 and four of kind 7, placing the 3 ends its row and
        // kind 7 becomes row 1.
        if (mStoredGoods[code] < 2)
            mStoredGoods.erase(code);
        else
            --mStoredGoods[code];
        break;
    }
    RecountSaleTotal();
    RefreshRowButtons();
}

bool StoreHouseGUI::PutAllOnSale(int n)
{
    GoodsType code = 0;
    // False means that there is no such row. True does not promise that anything was placed: with
    // no free cell the loop simply finds nothing.
    if (!GetStoredKind(n, code))
        return false;
    for (std::size_t i = 0; i < mShopCells.size(); ++i) {
        StoreCell& cell = mShopCells[i];
        if (!FreePlace(cell) || (std::int32_t(i) % mShopEntity->mCells.mColumns >= 2 && !mShopLeftBox))
            continue;
        // Looked up afresh for each cell, because the entry is erased with its last piece and its
        // absence ends the loop. Five pieces and three free cells give three marks and leave a
        // count of 2; two pieces and three cells leave one cell free.
        auto found = mStoredGoods.find(code);
        if (found == mStoredGoods.end())
            break;
        cell.mProgress = 0;
        cell.mGoods = code;
        cell.mEnabled = 1;
        if (found->second < 2)
            mStoredGoods.erase(found);
        else
            --found->second;
    }
    RecountSaleTotal();
    RefreshRowButtons();
    return true;
}

void StoreHouseGUI::BuyOne(int n)
{
    PlayGameSound("click_button");
    GoodsType code = 0;
    // Money is not checked here. RefreshRowButtons disables the row's button when the next piece
    // would cost more than the player has.
    if (!GetBuyableKind(n, code))
        return;
    // At most one cell is marked, and with no free cell the total stays as it was. No count goes
    // down, unlike on the sale page, so the same kind can be bought again.
    for (std::size_t i = 0; i < mStoreCells.size(); ++i) {
        StoreCell& cell = mStoreCells[i];
        if (!FreePlace(cell))
            continue;
        cell.mProgress = 0;
        cell.mGoods = code;
        cell.mEnabled = 1;
        break;
    }
    RecountBuyTotal();
    RefreshRowButtons();
}

// Added up anew from the marks instead of being adjusted, so it is right after placing, taking
// back and committing alike. Marks with sale prices of 5, 5 and 8 give 18; without a price table
// the total is 0.
void StoreHouseGUI::RecountSaleTotal()
{
    const TableCost* costs = TableCost::getSingletonPtr();
    mSaleTotal = 0;
    for (std::size_t i = 0; i < mShopCells.size(); ++i)
        if (Marked(mShopCells[i]) && costs != nullptr)
            mSaleTotal += costs->GetSalePrice(mShopCells[i].mGoods);
}

// Goods already in the storehouse have mEnabled 0 in the copy and do not count, so the total
// covers just the purchases still to be paid. The row buttons rely on it to judge what is
// affordable.
void StoreHouseGUI::RecountBuyTotal()
{
    const TableCost* costs = TableCost::getSingletonPtr();
    mBuyTotal = 0;
    for (std::size_t i = 0; i < mStoreCells.size(); ++i)
        if (Marked(mStoreCells[i]) && costs != nullptr)
            mBuyTotal += costs->GetStorePrice(mStoreCells[i].mGoods);
}

// Copying the real cells again wipes the remaining marks, and counting them again brings the rows
// in line. Goods that could not be moved thus show up as stored once more.
void StoreHouseGUI::RebuildStoreCopy()
{
    if (mStorehouse == nullptr)
        return;
    CopyCells(mStorehouse->mCells, mStoreCells);
    mStorehouse->mCells.CountItems(mStoredGoods, &mSpareGoods);
}

// The row counts are left alone here, since they are taken from the storehouse and not from the
// shop.
void StoreHouseGUI::RebuildShopCopy()
{
    if (mShopEntity != nullptr)
        CopyCells(mShopEntity->mCells, mShopCells);
}

// A mark says which goods go to the shop, not where: AddItem is given no cell, so the goods may
// end up in another place than the one shown. The result is false if even one mark could not be
// carried out.
bool StoreHouseGUI::CommitSale()
{
    if (mStorehouse == nullptr || mShopEntity == nullptr)
        return false;
    bool all = true;
    int moved = 0;
    for (std::size_t i = 0; i < mShopCells.size(); ++i) {
        StoreCell& cell = mShopCells[i];
        if (!Marked(cell))
            continue;
        // The shop's room is known before the goods leave the storehouse, so none are lost.
        if (!mShopEntity->mCells.IsFull() && mStorehouse->mCells.RemoveItem(cell.mGoods)) {
            if (mShopEntity->mCells.AddItem(cell.mGoods)) {
                cell.mGoods = 0;
                cell.mEnabled = 0;
                RecountSaleTotal();
                ++moved;
                continue;
            }
            // Cannot happen after IsFull; put the goods back rather than lose them.
            mStorehouse->mCells.AddItem(cell.mGoods);
        }
        // Reached when the shop is full or the storehouse no longer has the goods. The loop goes
        // on with the other marks, and the rebuild below drops this one.
        all = false;
    }
    if (moved > 0 || !all)
        GameLog("StoreHouseGUI: %d put on the shelves%s", moved, all ? "" : ", some stay in the storehouse");
    // Both sides are read again because goods have left one and entered the other.
    RebuildShopCopy();
    RebuildStoreCopy();
    // Buyers waiting at the shop look at its shelves again.
    if (PersManager* people = PersManager::getSingletonPtr())
        people->RecalcBuyersObj();
    return all;
}

// The goods return only to the window's counts. The real storehouse still holds them, since
// nothing leaves it before CommitSale.
void StoreHouseGUI::RevertSale()
{
    PlayGameSound("click_button");
    for (std::size_t i = 0; i < mShopCells.size(); ++i) {
        StoreCell& cell = mShopCells[i];
        if (!Marked(cell))
            continue;
        // Done before the cell is cleared, while it still names the kind. It also makes the entry
        // again if the last piece had been marked.
        ++mStoredGoods[cell.mGoods];
        cell.mGoods = 0;
        RecountSaleTotal();
    }
    RefreshRowButtons();
}

bool StoreHouseGUI::CommitBuy()
{
    if (mStorehouse == nullptr)
        return false;
    const TableCost* costs = TableCost::getSingletonPtr();
    StoreCellManager& real = mStorehouse->mCells;
    bool all = true;
    std::int32_t paid = 0;
    int placed = 0;
    for (std::size_t i = 0; i < mStoreCells.size(); ++i) {
        StoreCell& cell = mStoreCells[i];
        if (!Marked(cell))
            continue;
        StoreCell* target = nullptr;
        // The search starts from the beginning for each purchase and ignores where the mark stood.
        // A cell filled in an earlier round has goods by now, so two purchases cannot land in the
        // same one.
        for (std::size_t k = 0; k < real.mCells.size() && target == nullptr; ++k) {
            StoreCell& candidate = real.mCells[k];
            // Stricter than the test for a free place in the copy: an empty cell with a negative
            // mDirection is refused here. A mark can therefore be left without a cell, and then it
            // is not paid for.
            if (candidate.mEnabled != 0 && candidate.mGoods == 0 && candidate.mDirection >= 0)
                target = &candidate;
        }
        if (target == nullptr) {
            all = false;
            continue;
        }
        target->mDirection = 0;
        target->mGoods = cell.mGoods;
        target->mProgress = real.mFillTime;
        // Added up as the goods are placed and not taken from mBuyTotal. Three marks at 20 each
        // with only two cells to be found cost 40.
        if (costs != nullptr)
            paid += costs->GetStorePrice(cell.mGoods);
        ++placed;
        cell.mGoods = 0;
        RecountBuyTotal();
    }
    // What was placed is paid, whether or not every purchase found a cell.
    if (placed > 0) {
        LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
        if (info == nullptr || !info->AddMoney(-paid))
            GameLog("StoreHouseGUI: %d cannot be paid", int(paid));
        else
            GameLog("StoreHouseGUI: %d bought for %d, money %d", placed, int(paid), int(info->GetMoney()));
    }
    // Drops the marks that found no cell and counts what was bought, so the purchases appear at
    // once in the rows of the sale page.
    RebuildStoreCopy();
    return all;
}

// Clearing the marks is enough, as no money has been taken. The row buttons are not refreshed here
// because the callers go on either to turn the page, which does it, or to close the window.
void StoreHouseGUI::RevertBuy()
{
    PlayGameSound("click_button");
    for (std::size_t i = 0; i < mStoreCells.size(); ++i) {
        if (!Marked(mStoreCells[i]))
            continue;
        mStoreCells[i].mGoods = 0;
        RecountBuyTotal();
    }
}

// Applies the same rule as PutOneOnSale and PutAllOnSale, so an enabled row button finds a place.
// Cells of a second counter that is not built do not count as room.
bool StoreHouseGUI::HasFreeShopCell() const
{
    const std::int32_t cols = mShopEntity != nullptr ? mShopEntity->mCells.mColumns : EntityShop::kColumns;
    for (std::size_t i = 0; i < mShopCells.size(); ++i)
        if (FreePlace(mShopCells[i]) && (std::int32_t(i) % cols < 2 || mShopLeftBox))
            return true;
    return false;
}

// Looks at the copy, so purchases already marked use up room before they are paid.
bool StoreHouseGUI::HasFreeStoreCell() const
{
    for (std::size_t i = 0; i < mStoreCells.size(); ++i)
        if (FreePlace(mStoreCells[i]))
            return true;
    return false;
}

// The second counter needs no test here, because marks are placed only in columns that can be
// used. The answer enables OK on page 0 and decides whether leaving that page raises the sale
// question.
bool StoreHouseGUI::HasMarkedShopCells() const
{
    for (std::size_t i = 0; i < mShopCells.size(); ++i)
        if (Marked(mShopCells[i]))
            return true;
    return false;
}

// Does the same for page 1: without a purchase marked, OK stays disabled and the page turns
// without a question.
bool StoreHouseGUI::HasMarkedStoreCells() const
{
    for (std::size_t i = 0; i < mStoreCells.size(); ++i)
        if (Marked(mStoreCells[i]))
            return true;
    return false;
}

namespace {

// Turns a row, counted from 0, into a kind by walking the map in ascending key order: with the
// keys 3, 7 and 9, n = 1 gives 7. Outside the range it returns false and leaves code as it was; a
// negative n is refused before the cast could turn it into a huge number.
bool NthKey(const std::map<GoodsType, std::int32_t>& goods, int n, GoodsType& code)
{
    if (n < 0 || std::size_t(n) >= goods.size())
        return false;
    auto it = goods.begin();
    std::advance(it, n);
    code = it->first;
    return true;
}

} // namespace

// A row keeps no link to its kind, so the number is good only until the map next changes.
bool StoreHouseGUI::GetStoredKind(int n, GoodsType& code) const { return NthKey(mStoredGoods, n, code); }
bool StoreHouseGUI::GetBuyableKind(int n, GoodsType& code) const { return NthKey(mBuyableGoods, n, code); }
