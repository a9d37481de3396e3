// Where the tutorial's hints point: in the levels built from their files, every step's arrow tip
// lies on the object, HUD button, tab or window part its text names; a step that names nothing
// on the screen draws no arrow; and a step that asks for a click leaves what it names uncovered.
#include "level/LevelWorld.h"

#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/GameGuiManager.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/Education.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Render/Sprite.h"
#include "Script/locale_manager.h"
#include "Util/HintManager.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using leveltest::LevelWorld;

// Chooses how a step is checked. Object and Flag go through the entity's OnHover, and Flag through
// its rectangle as well. Button, Tab, Money and Window are measured against the rectangle from
// TargetOf. Nothing and Placed are checked by whether the hint is cornered, with no tip position
// tested.
enum class Names {
    Nothing,   // a note about the level as a whole: no arrow
    Object,    // a level object of `entity`: its own hover test takes the tip
    Flag,      // the storehouse's flag, which opens its window
    Button,    // an element of the HUD sub-panel that `entity` shows (tab `tab`)
    Tab,       // tab `tab` of the selected object's HUD panel
    Money,     // the top bar's money
    Window,    // an element of the storehouse window (page `tab`)
    Placed,    // its routine places it on the moment's character (level 8's sleeper)
};

// One expected step. The fields after names have defaults, so a row gives just what its kind
// needs: a Money row stops after three values.
struct Aim {
    const char* file;
    const char* hint;
    Names names;
    EntityType entity = ENTITY_NONE;
    const char* element = "";
    std::int32_t tab = 0;
    // The text asks the player to click what it names.
    bool click = false;
};

// Rows of one file stand together, so its script is loaded once and its level started at most
// once. Those rows share the running level, and TargetOf sets the tab or page again for each row
// that depends on one.
const Aim kAims[] = {
    { "Education1.lua", "Edu1_0", Names::Nothing },
    { "Education1.lua", "Edu1_1", Names::Object, ENTITY_GARDEN, "", 0, true },
    { "Education1.lua", "Edu1_2", Names::Button, ENTITY_GARDEN, "GARDEN_TASK1", 0, true },
    { "Education1.lua", "Edu1_3", Names::Flag, ENTITY_STOREHOUSE, "", 0, true },
    { "Education1.lua", "Edu1_4", Names::Object, ENTITY_SHOP },
    { "Education1.lua", "Edu1_5", Names::Money },
    { "Education1.lua", "Edu1_6", Names::Window, ENTITY_NONE, "rows", 0 },
    { "Education1.lua", "Edu1_7", Names::Window, ENTITY_NONE, "1_one", 0, true },
    { "Education2.lua", "Edu2_0", Names::Object, ENTITY_GARDEN, "", 0, true },
    { "Education2.lua", "Edu2_1", Names::Button, ENTITY_GARDEN, "TABGARDEN_BUY", 0, true },
    { "Education2.lua", "Edu2_2", Names::Object, ENTITY_GARDEN, "", 0, true },
    { "Education2.lua", "Edu2_3", Names::Tab, ENTITY_GARDEN, "", 1, true },
    { "Education2.lua", "Edu2_4", Names::Button, ENTITY_GARDEN, "CHAR_BUY", 1, true },
    { "Education2.lua", "Edu2_5", Names::Money },
    { "Education2.lua", "Edu2_6", Names::Money },
    { "Education2.lua", "Edu2_7", Names::Button, ENTITY_GARDEN, "GARDEN_TASK1", 0, true },
    { "Education2.lua", "Edu2_8", Names::Object, ENTITY_WATERWELL, "", 0, true },
    { "Education2.lua", "Edu2_9", Names::Button, ENTITY_WATERWELL, "WAT_TASK1", 0, true },
    { "Education2.lua", "Edu2_10", Names::Object, ENTITY_WATERWELL },
    { "Education2.lua", "Edu2_11", Names::Nothing },
    { "Education3.lua", "Edu3_0", Names::Object, ENTITY_ROPE, "", 0, true },
    { "Education3.lua", "Edu3_1", Names::Button, ENTITY_ROPE, "TABROPE_BUY", 0, true },
    { "Education3.lua", "Edu3_2", Names::Object, ENTITY_ROPE },
    { "Education3.lua", "Edu3_3", Names::Nothing },
    { "Education4.lua", "Edu4_0", Names::Object, ENTITY_JUICER, "", 0, true },
    { "Education4.lua", "Edu4_1", Names::Button, ENTITY_JUICER, "TABBUILDING_BUY", 0, true },
    { "Education4.lua", "Edu4_2", Names::Button, ENTITY_JUICER, "BUILDING_TASK1", 0, true },
    { "Education4.lua", "Edu4_3", Names::Object, ENTITY_JUICER },
    { "Education8.lua", "Edu8_0", Names::Placed },
    { "Education21.lua", "Edu21_0", Names::Nothing },
    { "Education21.lua", "Edu21_1", Names::Flag, ENTITY_STOREHOUSE, "", 0, true },
    { "Education21.lua", "Edu21_2", Names::Window, ENTITY_NONE, "buytab", 0, true },
    { "Education21.lua", "Edu21_3", Names::Window, ENTITY_NONE, "1_one", 1, true },
};

// Edges count as inside, so a tip exactly on the border passes.
bool Inside(const Ravelin::Rect& r, const Ravelin::Vector2& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Edges count here too: rectangles that merely touch, one ending at x 300 and the other starting
// there, are taken as meeting.
bool Meets(const Ravelin::Rect& a, const Ravelin::Rect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::string Show(const Ravelin::Rect& r)
{
    return "(" + std::to_string(int(r.left)) + ", " + std::to_string(int(r.top)) + ") - (" + std::to_string(int(r.right))
        + ", " + std::to_string(int(r.bottom)) + ")";
}

// Both kinds of area are relative to the element, so its absolute position is added. An element at
// (100, 40) with the hit rectangle (0, 0) - (50, 20) gives (100, 40) - (150, 60).
Ravelin::Rect ElementRect(const Ravelin::GuiElement& e)
{
    // A label covers its text area; anything else its hit rectangle.
    if (const auto* text = dynamic_cast<const Ravelin::GuiText*>(&e))
        return Ravelin::Rect(e.mAbsPos.x + text->mRelativeArea.left, e.mAbsPos.y + text->mRelativeArea.top,
                             e.mAbsPos.x + text->mRelativeArea.right, e.mAbsPos.y + text->mRelativeArea.bottom);
    return Ravelin::Rect(e.mAbsPos.x + e.mHitRect.left, e.mAbsPos.y + e.mHitRect.top, e.mAbsPos.x + e.mHitRect.right,
                         e.mAbsPos.y + e.mHitRect.bottom);
}

std::int32_t LevelOf(const std::string& file)
{
    // Nine characters of "Education" come before the number and four of ".lua" after it.
    // "Education21.lua" has 15 characters, so 15 - 13 = 2 are taken from index 9, giving 21. A
    // name without a number there makes stoi throw.
    return std::stoi(file.substr(9, file.size() - 13));
}

struct ArrowWorld {
    ArrowWorld()
        : world(false, { { GMT_STOREHOUSE, [](GameGuiManager& m) -> Blank* { return new StoreHouseGUI(m); } } })
    {
        texts.Load("strings.xml");
        world.main->mHintManager->LoadAll();
    }
    // The script's steps by hint name, its hints loaded.
    std::map<std::string, EducationEvent> Steps(const std::string& file)
    {
        Education script(file);
        testsupport::AssertCatcher catcher;
        script.Load();
        // Groups are flattened into one map, so if two steps share a hint name the one visited
        // later is kept.
        std::map<std::string, EducationEvent> steps;
        for (const auto& [key, g] : script.mGroups)
            for (const EducationEvent& ev : g.events)
                steps[ev.hintName] = ev;
        return steps;
    }
    // Brings the named HUD panel or storehouse page up, then returns the screen rectangle of the
    // part. This changes the entity's tab and the current window. Object and Flag never come here;
    // the test handles them itself.
    Ravelin::Rect TargetOf(const Aim& aim, Level& level, std::string& why)
    {
        GamePanel& panel = *world.game->GetPanel();
        Entity* entity = aim.entity != ENTITY_NONE ? level.mEntities->GetEntity(aim.entity) : nullptr;
        switch (aim.names) {
        case Names::Button: {
            if (entity == nullptr)
                break;
            // The tab is set before ChangeGui, and the current panel is read after it. The panel
            // is then updated before any element position is taken from it.
            entity->mTab = aim.tab;
            entity->ChangeGui();
            Ravelin::GuiContainer* shown = panel.mPanels[panel.mCurrentPanel];
            shown->Update();
            if (Ravelin::GuiElement* e = shown->GetElement(aim.element))
                return ElementRect(*e);
            why = "the panel shows no " + std::string(aim.element);
            break;
        }
        case Names::Tab:
            // The tabs have fixed screen areas that share the edge at x 188. Tab 1, as in Edu2_3,
            // gives x 188 to 360; any tab other than 0 gets that same area.
            return aim.tab == 0 ? Ravelin::Rect(0, 635, 188, 675) : Ravelin::Rect(188, 635, 360, 675);
        case Names::Money:
            if (Ravelin::GuiElement* money = panel.mTopPanels[0]->GetElement("Money_Text"))
                return ElementRect(*money);
            break;
        case Names::Window: {
            auto* window = dynamic_cast<StoreHouseGUI*>(world.main->GetGameGuiManager()->Get(GMT_STOREHOUSE));
            if (window == nullptr)
                break;
            // The window is kept between rows, so it is loaded just the first time.
            if (window->mStoreShop == nullptr)
                window->Load();
            world.main->GetGameGuiManager()->SetCurrent(GMT_STOREHOUSE);
            window->mPage = std::uint8_t(aim.tab);
            // Run with the wanted page already set and no time passing, before element positions
            // are read.
            window->Update(0);
            const std::string name = aim.element;
            // This area is fixed too, so it needs no element lookup.
            if (name == "buytab")
                return Ravelin::Rect(520, 14, 1005, 86);
            Ravelin::GuiElement* one = window->mStoreShop->GetElement("1_one");
            if (one == nullptr)
                break;
            // The rows: the board's column left of their buttons, from the first row down.
            const Ravelin::Rect button = ElementRect(*one);
            // With the button's left edge at 800 and its top at 150, the rows would span (40, 150)
            // - (800, 705).
            if (name == "rows")
                return Ravelin::Rect(40, button.top, button.left, 705);
            return button;
        }
        default:
            break;
        }
        // Reached when nothing was found. The reason is filled in for a missing panel element
        // alone; other failures leave it empty.
        return Ravelin::Rect();
    }

    // Made first: the HUD and the windows build their containers in it.
    Ravelin::GuiManager gui;
    LevelWorld world;
    Ravelin::LocaleManager texts;
};

TEST(TutorialArrows, EveryStepPointsAtWhatItNames)
{
    ArrowWorld w;
    std::int32_t built = 0;
    std::map<std::string, EducationEvent> steps;
    std::string file;
    for (const Aim& aim : kAims) {
        SCOPED_TRACE(aim.hint);
        // The steps are replaced when the file changes, so the step reference taken below is good
        // for the current row.
        if (aim.file != file) {
            file = aim.file;
            steps = w.Steps(file);
        }
        // Must come before the lookup by index, which would quietly insert an empty step for a
        // missing name.
        ASSERT_EQ(steps.count(aim.hint), 1u) << "the script has this step";
        const EducationEvent& step = steps[aim.hint];
        Hint* hint = w.world.main->mHintManager->Find(aim.hint);
        ASSERT_NE(hint, nullptr);
        // These rows end before any level is started, so level 8, whose single row is Placed, is
        // never built here.
        if (aim.names == Names::Nothing || aim.names == Names::Placed) {
            EXPECT_EQ(hint->mCornered, aim.names == Names::Placed) << "a note about nothing on the screen draws no arrow";
            continue;
        }
        EXPECT_TRUE(hint->mCornered) << "it points";
        const std::int32_t level = LevelOf(file);
        // built starts at 0, which no row's level equals, so the first row that points at
        // something starts its level.
        if (level != built) {
            ASSERT_TRUE(w.world.game->StartLevel(std::uint16_t(level)));
            built = level;
        }
        Level& on = *w.world.game->GetLevel();
        // An earlier row may have left the storehouse window current. Window rows bring it back in
        // TargetOf.
        w.world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
        // The script's position goes in before the tip and the window position are read from the
        // hint.
        hint->SetPosition(step.hintPos.x, step.hintPos.y);
        const Ravelin::Vector2 tip = hint->ArrowTip();
        Ravelin::Rect target;
        if (aim.names == Names::Object || aim.names == Names::Flag) {
            Entity* entity = on.mEntities->GetEntity(aim.entity);
            ASSERT_NE(entity, nullptr);
            // The object's own hover test decides, not its rectangle; the rectangle serves the
            // message and the covering check below.
            EXPECT_TRUE(entity->OnHover(tip)) << "the tip (" << tip.x << ", " << tip.y << ") is off the object " << int(aim.entity)
                                              << " at " << Show(entity->mRect);
            target = entity->mRect;
            if (aim.names == Names::Flag) {
                // A flag row must pass both tests, and its target narrows to the flag, so the hint
                // may lie over the rest of the storehouse. The reference cast throws if the entity
                // is of another type.
                target = dynamic_cast<EntityStorehouse&>(*entity).mFlagRect;
                EXPECT_TRUE(Inside(target, tip)) << "the tip (" << tip.x << ", " << tip.y << ") is off the flag at " << Show(target);
            }
        } else {
            std::string why;
            target = w.TargetOf(aim, on, why);
            EXPECT_TRUE(Inside(target, tip)) << "the tip (" << tip.x << ", " << tip.y << ") is off " << aim.element << " at "
                                             << Show(target) << " " << why;
        }
        if (!aim.click)
            continue;
        // The window as drawn: the arrow alone may reach onto what it points at.
        const Ravelin::Vector2 at(hint->mWindowPos.x + hint->mFrame->mX, hint->mWindowPos.y + hint->mFrame->mY);
        // With its corner at (100, 50) and a size of 200 by 80, the hint fills (100, 50) - (300,
        // 130); a target starting at y 130 within that width already counts as covered.
        const Ravelin::Rect drawn(at.x, at.y, at.x + hint->mWinSize.x, at.y + hint->mWinSize.y);
        EXPECT_FALSE(Meets(drawn, target)) << "the hint at " << Show(drawn) << " covers " << Show(target)
                                           << ", which it asks the player to click; its arrow's tip (" << tip.x << ", "
                                           << tip.y << "), corner " << hint->mCorner;
    }
}

} // namespace
