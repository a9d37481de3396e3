/*
 * Sells ropes at the sites that carry a board and upgrades the connections already bought. Hover
 * and click pick a board or a connection, ChangeGui shows the choice on the panel, and OnGuiEvent
 * turns the panel's buttons into Buy or UpgradeConnection. A connection itself lives in the game
 * field: object codes mark its run of cells and ground codes are rewritten as it is bought or
 * raised. mTables holds just the sites still for sale, and mHover and mPressed count them from 1.
 * A saved record is checked in full before the field is touched.
 */
#include "Entity/EntityRope.h"

#include "Entity/EntityManager.h"
#include "GUI/InputLocks.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "App/InputManager.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/GameSound.h"
#include "Util/AniMeshContainer.h"
#include "Util/HintManager.h"
#include "Util/StringConv.h"
#include "Util/Highlight.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint8_t kRopeType = 1;


// A hint request for this frame; a name no hint file defines is passed over.
void ShowHint(const std::string& name, const Ravelin::Vector2& position)
{
    Main* owner = Main::getSingletonPtr();
    HintManager* hints = owner != nullptr ? owner->mHintManager : nullptr;
    if (hints != nullptr && hints->Find(name) != nullptr)
        hints->Show(name, 1, position);
}


// The cell under a point of the 1024 x 768 space, truncated toward zero.
IJ CellAt(const Ravelin::Vector2& point)
{
    // Truncation means a point less than one cell left of or above the origin still lands in cell
    // 0, not -1. Points further out give negative cells, which IsRopeCell turns down.
    return IJ(static_cast<std::int32_t>((point.x - gFieldOriginX) / gCellWidth),
        static_cast<std::int32_t>((point.y - gFieldOriginY) / gCellHeight));
}

bool IsRopeCell(const GameField& field, int column, int row)
{
    // The bounds test has to come first. Callers step one cell past the field on purpose, as
    // RunLength does at the last row, and Load passes cells straight from a save record.
    return GameField::InField(column, row) && field.GetObjectCode(column, row) == FieldCodes::kObjectRope;
}

// A connection top of the record with the ladder type of its top cell.
struct SavedTop {
    std::int32_t column, row, type;
};

std::int32_t Money()
{
    // Without task info the player counts as having no money, so ChangeGui disables a button with
    // any price above zero.
    LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    return info != nullptr ? info->GetMoney() : 0;
}

} // namespace

EntityRope::EntityRope()
{
    // The field is looked up here and kept, so it has to be in the level before this entity is
    // built.
    if (Level* level = Level::getSingletonPtr())
        mGameField = dynamic_cast<GameField*>(level->Find("GameField"));
    mRunningPS = new std::list<Ravelin::ParticleSystem*>();
}

EntityRope::~EntityRope()
{
    if (mTableSprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mTableSprite);
    DeleteParticleQueue(mRunningPS);
    if (mRopeUpPS != nullptr) {
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
            particles->DeleteParticleSystem(mRopeUpPS);
        else
            delete mRopeUpPS;
        mRopeUpPS = nullptr;
    }
    DeleteAniMeshContainer(mHintArrow);
}

void EntityRope::Load()
{
    if (mHintArrow == nullptr)
        mHintArrow = new AniMeshContainer();
    LoadHintArrow(mHintArrow);
    // The type is set before the cost lookup, which goes by mType.
    SetType(kRopeType);
    TableCost* costs = TableCost::getSingletonPtr();
    if (costs == nullptr || !costs->GetCost(mType, mCost))
        GameLog("Don't find cost");
    mTableSprite = Ravelin::SpriteManager::getSingleton().CreateSpriteFromFile("Rope.lua", "RopeTable");
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
    {
        // The inner block ends the script as soon as the names are copied into the members. A
        // global that is missing or is no string leaves its member as it was.
        Ravelin::LuaScript script;
        script.DoFile("Panel.gui");
        const std::pair<const char*, std::string*> names[] = {
            { "RopeNameText", &mRopeNameText },
            { "StairsNameText", &mStairsNameText },
            { "TeleportNameText", &mTeleportNameText },
        };
        for (const auto& [global, field] : names) {
            Ravelin::LuaObject value = script.GetGlobal(global);
            // Lua would take a number for a string; only a real string names a text.
            if (lua_type(value.GetState(), value.GetIndex()) == LUA_TSTRING)
                *field = value.GetString();
        }
    }
    Ravelin::ParticleManager& particles = Ravelin::ParticleManager::getSingleton();
    mRopeUpPS = particles.CreateParticleSystem("RopeUp.particle", "RopeUp");
}

bool EntityRope::Update(Ravelin::Real eltime)
{
    UpdateAniMeshContainer(mHintArrow, eltime);
    if (mRunningPS != nullptr)
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
            particles->UpdateList(*mRunningPS);
    return true;
}

void EntityRope::Draw()
{
    const std::u16string price = Digits(BuyPrice());
    for (std::size_t k = 0; k < mTables.size(); ++k) {
        const RopeTable& site = mTables[k];
        const auto index = static_cast<std::int32_t>(k + 1);
        const bool lit = mHover == index || mPressed == index;
        // A file without the board's table gives a sprite without a picture: no board then.
        if (mTableSprite != nullptr && mTableSprite->GetTexture() != nullptr) {
            const int x = Ravelin::TruncToInt(site.x);
            const int y = Ravelin::TruncToInt(site.y);
            mTableSprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
            mTableSprite->Draw(x, y);
            // A lit board is drawn a second time, added onto the first, which brightens it. All
            // boards share this one sprite, so the highlight and the blend mode are put back
            // before the next board.
            if (lit) {
                mTableSprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
                SetHighlightColour(mTableSprite, true);
                mTableSprite->Draw(x, y);
                SetHighlightColour(mTableSprite, false);
                mTableSprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
            }
        }
        if (mFont != nullptr) {
            // The price is centred in a strip low on the board: for a board at (128, 200) the box
            // runs from x 128 to 198 and from y 234 to 256.
            const Ravelin::Colour colour = lit ? Ravelin::Colour(0.5f, 0.5f, 0.5f, 1) : Ravelin::Colour(1, 1, 1, 1);
            mFont->DrawText(Ravelin::Rect(site.x, site.y + 34, site.x + 70, site.y + 56), price, 1, 1,
                Ravelin::ALIGN_VCENTER | Ravelin::ALIGN_HCENTER, colour, 0.7f, 1);
        }
    }
    if (mRunningPS != nullptr)
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
            particles->DrawList(*mRunningPS);
    // The arrows have a loop of their own so that they lie over every board and effect, not just
    // over their own board.
    for (std::size_t k = 0; k < mTables.size(); ++k)
        if (mTables[k].marked != 0)
            DrawAniMeshContainerAt(mHintArrow, Ravelin::Vector2(mTables[k].x + 2, mTables[k].y + 3));
}

// OnHover writes only when it hits something and never clears an old hit. This has to run before
// the pointer is tested again, or a click would act on whatever was hovered last.
void EntityRope::ResetHover()
{
    mHover = -1;
    if (mGameField != nullptr)
        mGameField->mRopeHoverCell = IJ(-1, -1);
}

// Dropping the selection also takes the arrows off the boards: a mark set by MarkRopePoint lasts
// until this call.
void EntityRope::ResetPressed()
{
    mPressed = -1;
    if (mGameField != nullptr)
        mGameField->mRopeSelectedCell = IJ(-1, -1);
    for (std::size_t k = 0; k < mTables.size(); ++k)
        mTables[k].marked = 0;
}

bool EntityRope::OnHover(const Ravelin::Vector2& point)
{
    if (mGameField == nullptr)
        return false;
    // Boards are tried before ropes, so a board wins where it covers one. The box edges count as
    // inside, and where two boards meet the earlier in the list is taken.
    for (std::size_t k = 0; k < mTables.size(); ++k) {
        const RopeTable& site = mTables[k];
        const Ravelin::Rect box(site.x, site.y, site.x + kBoardWidth, site.y + kBoardHeight);
        if (point.x >= box.left && point.x <= box.right && point.y >= box.top && point.y <= box.bottom) {
            mHover = static_cast<std::int32_t>(k + 1);
            ShowHint("BuyTableRopeHint",
                Ravelin::Vector2((box.left + box.right) / 2 + 15, (box.top + box.bottom) / 2 + 10));
            return true;
        }
    }
    const IJ cell = CellAt(point);
    if (!IsRopeCell(*mGameField, cell.i, cell.j))
        return false;
    // A connection is known by its top cell, so the search climbs to it from wherever the pointer
    // is. With a rope in rows 5 to 9 and the pointer over row 8, it passes 7 and 6 and stops at 5.
    int top = cell.j;
    while (top - 1 >= 0 && IsRopeCell(*mGameField, cell.i, top - 1))
        --top;
    // Type 0 is a rope not bought yet; it doesn't react to the pointer itself, only its board
    // does.
    const int type = mGameField->GetLadderType(cell.i, top);
    if (type == 0)
        return false;
    mGameField->mRopeHoverCell = IJ(cell.i, top);
    // The hint is placed at the middle of the top cell, with cells 64 wide and 24 high and the
    // rows starting at y 40. Column 3, row 5 gives (224, 172).
    ShowHint("RopeHint" + std::to_string(type),
        Ravelin::Vector2(Ravelin::Real(cell.i * 64 + 32), Ravelin::Real(top * 24 + 40 + 12)));
    return true;
}

bool EntityRope::OnClick()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (mGameField == nullptr || input == nullptr)
        return false;
    // Unlike the other kinds' click handlers, the rope asks only the level-wide lock.
    const bool pressEdge = (input->mLeftButton & 0x80) != 0 && (input->mPrevLeftButton & 0x80) == 0;
    // The press counts only in the update where bit 0x80 goes from clear to set, so a button held
    // down doesn't click again.
    if (!pressEdge || gInputLockAll != 0)
        return false;
    if (mHover > 0) {
        PlayGameSound("Board");
        mPressed = mHover;
        ChangeGui();
        return true;
    }
    // ChangeGui looks at mPressed first. A board pressed earlier has to be released through
    // ResetPressed before this point, or the panel would go on offering that board instead of the
    // connection.
    if (mGameField->mRopeHoverCell.i > -1) {
        PlayGameSound("Rope");
        mGameField->mRopeSelectedCell = mGameField->mRopeHoverCell;
        ChangeGui();
        return true;
    }
    return false;
}

// Brings the rope panel in line with the current choice: a pressed board shows the buy button
// alone, anything else the upgrade button alone. It reads mPressed, the selected cell, the money
// and the costs afresh, so every action that changes one of them ends by calling it.
void EntityRope::ChangeGui()
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr)
        return;
    const IJ selected = mGameField != nullptr ? mGameField->mRopeSelectedCell : IJ(-1, -1);
    const int type = mGameField != nullptr ? mGameField->GetLadderType(selected.i, selected.j) : 0;
    // Ladder types start at 1 and panel levels at 0, so type 3 is shown as level 2 with icon 64.
    // With no bought connection selected the panel falls back to level 0.
    const int shown = type > 0 ? type - 1 : 0;
    panel->SetPanelParam(mType);
    panel->mUpgradeLevel = shown;
    panel->mSelected = nullptr;
    panel->mUpgradeCount = 4;
    panel->mIconIndex = shown + 62;

    if (panel->mCurrentPanel >= panel->mPanels.size())
        return;
    Ravelin::GuiContainer* container = panel->mPanels[panel->mCurrentPanel];
    if (container == nullptr)
        return;
    // An element that is missing or of another kind comes back null from the cast, so each of the
    // three is tested separately and the others still work.
    auto* buy = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("TABROPE_BUY"));
    auto* upgrade = dynamic_cast<Ravelin::GuiButton*>(container->GetElement("ROPE_UPGRADE"));
    auto* name = dynamic_cast<Ravelin::GuiText*>(container->GetElement("ROPE_GARDEN_TEXT"));

    if (name != nullptr) {
        const std::string* key = nullptr;
        switch (shown) {
        case 0: key = &mRopeNameText; break;
        case 1:
        case 2: key = &mStairsNameText; break;
        case 3: key = &mTeleportNameText; break;
        default: GameLog("! Ошибка индекса апгрейда EntityRope::ChangeGui()"); break;
        }
        if (key != nullptr) {
            const Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr();
            name->mText = locale != nullptr ? locale->getStringByNameAsUtf16(*key) : std::u16string();
        }
    }

    const std::int32_t money = Money();
    if (!mTables.empty() && mPressed >= 1) {
        if (buy != nullptr) {
            buy->mVisible = true;
            buy->mDisabled = false;
            buy->SetText(Digits(BuyPrice()));
            // Having exactly the price is enough: at a price of 100 the button is disabled with 99
            // and enabled with 100.
            buy->mDisabled = std::int32_t(BuyPrice()) > money;
        }
        if (upgrade != nullptr) {
            upgrade->mVisible = false;
            upgrade->mDisabled = true;
        }
        return;
    }
    if (buy != nullptr) {
        buy->mVisible = false;
        buy->mDisabled = true;
    }
    if (upgrade == nullptr)
        return;
    upgrade->mVisible = true;
    upgrade->mDisabled = false;
    upgrade->SetAlpha(1);
    const std::uint16_t price = mCost.GetLevelValue(static_cast<std::uint16_t>(shown + 1));
    // The order of the tests matters: when level equals maxLevel, a finished connection meets both
    // of the first two, and the first gives it the sign instead of an empty button. With level 2
    // and maxLevel 3, types 1 and 2 show a price, type 3 an empty disabled button and type 4 the
    // sign.
    if (shown == mCost.maxLevel) {
        upgrade->SetText(u"\u263A");
        upgrade->mDisabled = true;
    } else if (shown >= mCost.level) {
        GameLog("EntityRope::ChangeGui() = 0");
        upgrade->mDisabled = true;
        upgrade->SetFrame(1);
        // An explicit text is drawn over the caption, so a price shown before goes too.
        upgrade->SetCaption("");
        upgrade->SetText(u"");
    } else {
        GameLog("EntityRope::ChangeGui() = 1");
        upgrade->SetText(Digits(price));
        upgrade->SetFrame(0);
        upgrade->mDisabled = std::int32_t(price) > money;
    }
}

void EntityRope::OnGuiEvent()
{
    // A click that reached the sub-panel as a window opened waits for the window.
    if (gInputLockClick != 0 || gInputLockAll != 0)
        return;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr)
        return;
    if (clicked->mName == "ROPE_UPGRADE")
        UpgradeConnection();
    else if (clicked->mName == "TABROPE_BUY")
        Buy();
}

// Raises the selected connection by one type where it stands. Payment is the last check, so a
// refusal leaves the field as it was and merely refreshes the panel. After it come the codes of
// the run, the piece at its lower end and, for a new teleport, the opened floors, in that order.
void EntityRope::UpgradeConnection()
{
    if (mGameField == nullptr)
        return;
    const int c = mGameField->mRopeSelectedCell.i;
    const int r0 = mGameField->mRopeSelectedCell.j;
    // With nothing selected the cell is (-1, -1); the rope test then fails first and the type
    // counts as 0, which the next check turns away.
    const int type = IsRopeCell(*mGameField, c, r0) ? mGameField->GetLadderType(c, r0) : 0;
    // Only a bought connection below the teleport is raised, and only as far as the map shop allows.
    if (type < 1 || type > 3 || type - 1 >= mCost.level) {
        ChangeGui();
        return;
    }
    // This is the entry ChangeGui showed: it asks for shown + 1, which for a bought connection is
    // its present type. Going from type 2 to 3 costs entry 2, and both places have to keep to
    // that.
    const auto price = mCost.GetLevelValue(static_cast<std::uint16_t>(type));
    LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    if (info == nullptr || !info->AddMoney(-std::int32_t(price))) {
        ChangeGui();
        return;
    }
    PlayGameSound("upgrade");
    GameParticleManager* effects = GameParticleManager::getSingletonPtr();
    int row = r0;
    for (; row < GameField::kRows && IsRopeCell(*mGameField, c, row); ++row) {
        // Only the low byte of the code is kept, and one less is written back. In cells of type 1
        // the codes 40, 56 and 120 are first brought together as 104, so each of them ends as 103,
        // while a 72 becomes 71 and an 88 becomes 87.
        std::uint16_t g = mGameField->GetGroundCode(c, row) & 0xFF;
        if (mGameField->GetLadderType(c, row) == 1 && (g == 40 || g == 56 || g == 120))
            g = 104;
        mGameField->SetGroundCode(c, row, static_cast<std::uint16_t>(g - 1));
        const Ravelin::Vector2 at(Ravelin::Real(c * 64 + 10), Ravelin::Real(row * 24 + 40));
        // Without the effect's template the manager logs it; the upgrade goes on regardless.
        if (effects != nullptr)
            effects->AddParticleToDQ(NP_ROPE_UPGRADE, at);
        else
            GameLog("! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)");
    }
    // The loop stops on the first row that is not part of the run, so e is the cell just below the
    // connection, where its end piece goes.
    const int e = row;
    // The type is asked for again because the codes have changed since; the cases are the new
    // type, not the one paid from.
    switch (mGameField->GetLadderType(c, r0)) {
    case 2:
        mGameField->SetGroundCode(c, e, 163);
        if (e - 1 >= r0)
            mGameField->SetGroundCode(c, e - 1, 147);
        break;
    case 3: mGameField->SetGroundCode(c, e, 162); break;
    case 4: mGameField->SetGroundCode(c, e, 161); break;
    default: break;
    }
    // Opening the floors takes the rope code off the two ends of the run, so it has to wait until
    // the loop and the end pieces, which go by the full run, are done.
    if (mGameField->GetLadderType(c, r0) == 4)
        OpenTeleportFloors(*mGameField, c, r0);
    GameLog("EntityRope: the connection at (%d, %d) upgraded to type %d", c, r0, mGameField->GetLadderType(c, r0));
    ChangeGui();
}

// Turns the pressed site into a rope of type 1. The field already holds the run's object codes, so
// buying writes just the ground codes, then removes the board and selects the new rope.
void EntityRope::Buy()
{
    if (mGameField == nullptr || mTables.empty() || mPressed < 1)
        return;
    // mPressed counts from 1, so board 3 is entry 2. The bound is tested because the list may have
    // become shorter since the press.
    const std::size_t k = static_cast<std::size_t>(mPressed - 1);
    if (k >= mTables.size())
        return;
    LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    if (info == nullptr || !info->AddMoney(-std::int32_t(BuyPrice())))
        return;
    PlayGameSound("ConstructionOf");
    // The cell is worked out from the board's position while the entry still exists; it is erased
    // further down.
    const IJ cell = SiteCell(mTables[k]);
    const int c = cell.i;
    const int r = cell.j;
    mGameField->mRopeSelectedCell = cell;
    // With the press dropped and the new cell selected, the ChangeGui call at the end shows the
    // upgrade button in place of the buy button.
    mPressed = 0;
    Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr();
    int row = r;
    for (; row < GameField::kRows && mGameField->GetObjectCode(c, row) == FieldCodes::kObjectRope; ++row) {
        // For a run of five rows the loop writes 72, 88, 40, 40, 40. The end pieces then make it
        // 72, 88, 40, 56, 66, with 82 in the row below.
        mGameField->SetGroundCode(c, row, row == r ? 72 : row == r + 1 ? 88 : 40);
        if (mRopeUpPS != nullptr && particles != nullptr && mRunningPS != nullptr) {
            // One template serves the whole run: it is moved to each row in turn, and the running
            // list gets a copy started from there.
            mRopeUpPS->SetPosition(Ravelin::Vector2(Ravelin::Real(c * 64 + 32), Ravelin::Real(row * 24 + 40)));
            particles->StartParticleSystem(*mRunningPS, mRopeUpPS);
        }
    }
    // The end pieces, never above the run (a damaged site may have no run at all); a rope down
    // to the last row has its end outside the field, which the field ignores.
    const int e = row;
    // End pieces win over top pieces on a short run: two rows end as 56 and 66, with nothing left
    // of the 72 and 88.
    if (e - 1 >= r)
        mGameField->SetGroundCode(c, e - 1, 66);
    mGameField->SetGroundCode(c, e, 82);
    if (e - 2 >= r)
        mGameField->SetGroundCode(c, e - 2, 56);
    // Boards after this one move down a place, so a number taken before the erase may now mean
    // another board.
    mTables.erase(mTables.begin() + static_cast<std::ptrdiff_t>(k));
    mGameField->SetLadderMapDirty();
    ChangeGui();
}

// Writes the entity part, then the sites at 9 bytes each (one byte and two floats), then the tops
// at 12 bytes each (three integers). Load reads the same order and passes these sizes to
// ReadCount, so a field added here has to be added there too.
void EntityRope::Save(SaveWriter& file)
{
    Entity::Save(file);
    file.WriteI32(static_cast<std::int32_t>(mTables.size()));
    for (std::size_t k = 0; k < mTables.size(); ++k) {
        file.WriteU8(mTables[k].marked);
        file.WriteF32(mTables[k].x);
        file.WriteF32(mTables[k].y);
    }
    // A top is a rope cell with no rope above it and rope below, so a run in rows 3 to 7 gives row
    // 3 alone and a single cell gives nothing. Runs still for sale are written as well, with type
    // 0.
    std::vector<SavedTop> tops;
    if (mGameField != nullptr)
        for (int c = 0; c < GameField::kColumns; ++c)
            for (int r = 0; r < GameField::kRows; ++r)
                if (IsRopeCell(*mGameField, c, r) && (r == 0 || !IsRopeCell(*mGameField, c, r - 1))
                    && IsRopeCell(*mGameField, c, r + 1))
                    tops.push_back(SavedTop{ c, r, mGameField->GetLadderType(c, r) });
    file.WriteI32(static_cast<std::int32_t>(tops.size()));
    for (const SavedTop& top : tops) {
        file.WriteI32(top.column);
        file.WriteI32(top.row);
        file.WriteI32(top.type);
    }
}

// Reads sites and tops into local lists and checks each entry against the field the level has
// already built. The boards and the field are changed only after the whole record has passed.
void EntityRope::Load(SaveReader& file)
{
    // The entity part is applied as it is read; a bad rope part puts it back, so nothing of the
    // record is half-restored.
    const std::uint8_t active = mActive;
    const decltype(mTasks) tasks = mTasks;
    const std::uint8_t maxTasks = mMaxTasks;
    const std::uint16_t level = mUpgradeLevel;
    const std::uint8_t side = mSide;
    const std::uint8_t inside = mWorkerInside;
    // Its destructor runs on every way out of Load and acts only if the file has failed. It refers
    // to the local copy of the tasks, so it has to be declared after that copy in order to be
    // destroyed before it.
    struct Undo {
        EntityRope& rope;
        SaveReader& file;
        std::uint8_t active, maxTasks;
        const decltype(EntityTask::mTasks)& tasks;
        std::uint16_t level;
        std::uint8_t side, inside;
        ~Undo()
        {
            if (!file.Failed())
                return;
            rope.mActive = active;
            rope.mTasks = tasks;
            rope.mMaxTasks = maxTasks;
            rope.mUpgradeLevel = level;
            rope.mSide = side;
            rope.mWorkerInside = inside;
        }
    } undo { *this, file, active, maxTasks, tasks, level, side, inside };
    Entity::Load(file);
    if (file.Failed())
        return;
    const std::uint32_t n = file.ReadCount(9);
    std::vector<RopeTable> sites;
    bool sound = !file.Failed();
    for (std::uint32_t k = 0; sound && k < n; ++k) {
        RopeTable site;
        site.marked = file.ReadU8();
        site.x = file.ReadF32();
        site.y = file.ReadF32();
        if (file.Failed())
            return;
        // A NaN or an infinity has no integer to be converted to, so it never reaches SiteCell;
        // (-1, -1) stands in and fails the rope test.
        const IJ cell = std::isfinite(site.x) && std::isfinite(site.y) ? SiteCell(site) : IJ(-1, -1);
        sound = mGameField != nullptr && IsRopeCell(*mGameField, cell.i, cell.j);
        if (!sound)
            GameLog("Level save: rope site %u at (%g, %g) lies on no rope cell", unsigned(k), double(site.x),
                double(site.y));
        sites.push_back(site);
    }
    std::vector<SavedTop> tops;
    const std::uint32_t m = sound ? file.ReadCount(12) : 0;
    for (std::uint32_t k = 0; sound && !file.Failed() && k < m; ++k) {
        SavedTop top;
        top.column = file.ReadI32();
        top.row = file.ReadI32();
        top.type = file.ReadI32();
        if (file.Failed())
            return;
        sound = IsRopeCell(*mGameField, top.column, top.row) && top.type >= 0 && top.type <= 4;
        if (!sound)
            GameLog("Level save: rope top (%d, %d) of type %d", int(top.column), int(top.row), int(top.type));
        tops.push_back(top);
    }
    if (!sound || file.Failed()) {
        // A record that reads well but doesn't fit the level is made a failure of the file, which
        // also sets off the undo of the entity part.
        file.Fail();
        return;
    }
    // The sites are replaced before the tops are gone through, because IsRopeTile below must ask
    // the saved list whether a run is still for sale.
    mTables.clear();
    for (const RopeTable& site : sites)
        mTables.push_back(site);
    bool changed = false;
    for (const SavedTop& top : tops) {
        // Stairs the level file made, raised to a teleport in play: its floor rows were opened,
        // so the saved top is the shaft's first cell and the level's run starts a row above.
        if (top.type == 4 && IsRopeCell(*mGameField, top.column, top.row - 1)
            && mGameField->GetLadderType(top.column, top.row - 1) != 4) {
            // Say the level's run is rows 4 to 9 and the saved top is 5: the codes are written
            // from row 4, then rows 4 and 9 are opened again. Writing comes first because it
            // measures the full run. The call stands left of the || so that it still runs when
            // changed is already true.
            changed = WriteConnection(*mGameField, top.column, top.row - 1, 4) || changed;
            changed = OpenTeleportFloors(*mGameField, top.column, top.row - 1) || changed;
            continue;
        }
        // The level file made it as saved, or it is still for sale: nothing to restore.
        if (top.type == 0 || mGameField->GetLadderType(top.column, top.row) == top.type
            || IsRopeTile(top.column, top.row))
            continue;
        changed = WriteConnection(*mGameField, top.column, top.row, top.type) || changed;
    }
    if (changed)
        mGameField->SetLadderMapDirty();
}

// A site keeps only the board's position, kBoardAbove over the top cell, and no cell numbers.
// Column 3, row 5 gives x 192 and y 160 - kBoardAbove. SiteCell adds the same offset back to find
// the cell, so the two have to change together.
void EntityRope::AddRopePoint(std::int32_t column, std::int32_t row)
{
    RopeTable site;
    site.x = Ravelin::Real(column * 64);
    site.y = Ravelin::Real(row * 24 + 40 - kBoardAbove);
    mTables.push_back(site);
}

IJ EntityRope::SiteCell(const RopeTable& site)
{
    return CellAt(Ravelin::Vector2(site.x, site.y + kBoardAbove));
}

// Only the top cell of a site matches; any other cell, a bought rope's included, is passed over
// without effect.
void EntityRope::MarkRopePoint(std::int32_t column, std::int32_t row)
{
    for (std::size_t k = 0; k < mTables.size(); ++k) {
        const IJ cell = SiteCell(mTables[k]);
        if (cell.i == column && cell.j == row)
            mTables[k].marked = 1;
    }
}

bool EntityRope::IsRopeTile(std::int32_t column, std::int32_t row) const
{
    for (std::size_t k = 0; k < mTables.size(); ++k) {
        const IJ cell = SiteCell(mTables[k]);
        if (cell.i == column && cell.j == row)
            return true;
    }
    return false;
}

// Counts downward from the given cell, so a start in the middle gives just the rest of the run and
// a start off the rope gives 0. The field's edge ends the count too.
int EntityRope::RunLength(const GameField& field, int column, int top)
{
    int length = 0;
    while (IsRopeCell(field, column, top + length))
        ++length;
    return length;
}

// Takes the rope code off the first and last cell, so a run in rows 4 to 9 keeps 5 to 8. Under
// four rows nothing is opened, which leaves a shaft of two cells at the least. The result tells
// whether the field was changed.
bool EntityRope::OpenTeleportFloors(GameField& field, int column, int top)
{
    const int length = RunLength(field, column, top);
    if (length < 4)
        return false;
    field.SetObjectCode(column, top, 0);
    field.SetObjectCode(column, top + length - 1, 0);
    return true;
}

bool EntityRope::WriteConnection(GameField& field, int column, int top, int ladderType)
{
    if (ladderType < 1 || ladderType > 4)
        return false;
    const int length = RunLength(field, column, top);
    bool changed = false;
    // The loop runs one step past the run on purpose, for the end piece below it: a run of five
    // rows writes six cells, or five if the last lies outside the field.
    for (int index = 0; index <= length; ++index) {
        const int row = top + index;
        if (!GameField::InField(column, row))
            break;
        const std::uint16_t code = FieldCodes::ConnectionCode(ladderType, FieldCodes::ConnectionRoleAt(index, length));
        if (field.GetGroundCode(column, row) != code) {
            field.SetGroundCode(column, row, code);
            changed = true;
        }
    }
    return changed;
}

// Marks the boards of unbought ropes that a path would use. Each step between rows offers its
// upper cell, and MarkRopePoint keeps just those that are a site's top: for (3, 5), (3, 6), (3, 7)
// and a site at (3, 5), the first step marks it and the second finds nothing.
void MarkPathOnRope(const std::vector<IJ>& path)
{
    Level* level = Level::getSingletonPtr();
    Entity* entity = level != nullptr && level->mEntities != nullptr ? level->mEntities->GetEntity(ENTITY_ROPE) : nullptr;
    auto* rope = dynamic_cast<EntityRope*>(entity);
    if (rope == nullptr)
        return;
    // Comparing k + 1 with the size, not k with size - 1, keeps an empty path from wrapping round
    // to a huge count.
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        if (path[k].j == path[k + 1].j)
            continue;
        const IJ& upper = path[k].j < path[k + 1].j ? path[k] : path[k + 1];
        rope->MarkRopePoint(upper.i, upper.j);
    }
}
