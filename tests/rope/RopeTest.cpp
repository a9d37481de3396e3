// The rope inside a level: buying and upgrading connections through its panel, hover and
// clicks, the marks of walking paths, the save record and the drawing of its boards.
#include "entities/EntityHarness.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiText.h"
#include "Util/HintManager.h"
#include "Gui/Text.h"

#include "support/ProgramRun.h"

#include <cmath>
#include <limits>

using namespace entitytest;

namespace {

// Builds a level with a field, an entity manager and one rope, and a panel loaded from the real
// media files. A test lays out cells and sites, calls Start, then drives the rope through Buy,
// Upgrade, OnHover or OnClick and reads the results from the field, the money and the panel.
struct RopeTest : ::testing::Test {
    RopeTest() : h(true)
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        h.locale->Load("strings.xml");
        panel.Load();
        panel.SetEnabled(true);
        h.costs->FindCost(ENTITY_ROPE)->level = 3; // every step unlocked in the map shop
        field = new GameField();
        h.level->Add("GameField", field, true);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        h.level->mEntities = entities;
        rope = new EntityRope();
        rope->mType = ENTITY_ROPE;
        entities->Register(rope);
        h.level->AddClickable(rope);
        // Enough for one connection raised through every step: 120 + 300 + 450 + 700 = 1570.
        h.info->mMoney = 5000;
    }
    // This body runs before the members are destroyed, so the list lets go of the rope while the
    // level still exists.
    ~RopeTest() override { h.level->mClickables.clear(); }

    // Called once the cells and sites of a test are in place.
    void Start()
    {
        entities->Load();
        entities->Init();
    }
    // Rope cells of one column, top to last inclusive.
    void Run(int column, int top, int last)
    {
        for (int r = top; r <= last; ++r)
            field->SetObjectCode(column, r, 1);
    }
    // A site is a run of rope cells, code 66 on the ground of its top cell and a board in the
    // rope's list. A bought rope carries 66 too, in its last cell, so the code alone does not mean
    // for sale.
    void ForSale(int column, int top, int last)
    {
        Run(column, top, last);
        field->SetGroundCode(column, top, 66);
        rope->AddRopePoint(column, top);
    }
    // Skips cells that already hold an object. Called before ForSale, it leaves a 2 on the ground
    // under the later rope cells, except the top one, which gets 66.
    void Floor(int row)
    {
        for (int c = 0; c < GameField::kColumns; ++c)
            if (field->GetObjectCode(c, row) == 0)
                field->SetGroundCode(c, row, 2);
    }
    // end is included; callers often pass the cell below the run, where the end code goes.
    std::vector<std::uint16_t> Column(int column, int top, int end) const
    {
        std::vector<std::uint16_t> codes;
        for (int r = top; r <= end; ++r)
            codes.push_back(field->GetGroundCode(column, r));
        return codes;
    }
    // A snapshot of the whole field, compared before and after to show that no cell changed.
    std::vector<std::uint16_t> AllGround() const
    {
        std::vector<std::uint16_t> codes;
        for (int c = 0; c < GameField::kColumns; ++c)
            for (int r = 0; r < GameField::kRows; ++r)
                codes.push_back(field->GetGroundCode(c, r));
        return codes;
    }
    Ravelin::GuiElement* Element(const char* name) { return panel.mPanels[PanelRope]->GetElement(name); }
    // The cast is unchecked, so the name must belong to a button.
    Ravelin::GuiButton* Button(const char* name) { return static_cast<Ravelin::GuiButton*>(Element(name)); }
    // The text every state shows (the normal state's stands for all).
    std::u16string ButtonText(const char* name) { return Button(name)->mTexts[0].text.mText; }
    // Puts the element in as the current GUI message, lets the rope handle it and removes it so
    // that the next event does not see it again. No mouse press is involved, so the rope's own
    // checks have to refuse what is not allowed.
    void Click(const char* name)
    {
        h.gui->SetMessages(Element(name));
        rope->OnGuiEvent();
        h.gui->RemoveMessage();
    }
    // Boards are numbered from 1 and 0 means none, so site 1 is mTables[0].
    void Buy(int site)
    {
        rope->mPressed = site;
        Click("TABROPE_BUY");
    }
    // The cell to give is the top of the run, as a click on the rope would select it.
    void Upgrade(int column, int top)
    {
        field->mRopeSelectedCell = IJ(column, top);
        Click("ROPE_UPGRADE");
    }

    // Declared before panel, so it is built first and destroyed after it.
    Harness h;
    GamePanel panel;
    GameField* field = nullptr;
    EntityManager* entities = nullptr;
    EntityRope* rope = nullptr;
};

TEST(ConnectionCodes, ShortRunsLetTheLowerRowsWin)
{
    using namespace FieldCodes;
    const struct {
        int length;
        std::vector<ConnectionRole> roles;
    } cases[] = {
        { 1, { kConnectionLast, kConnectionEnd } },
        { 2, { kConnectionAboveLast, kConnectionLast, kConnectionEnd } },
        { 3, { kConnectionTop, kConnectionAboveLast, kConnectionLast, kConnectionEnd } },
        { 5, { kConnectionTop, kConnectionSecond, kConnectionFurther, kConnectionAboveLast, kConnectionLast,
                 kConnectionEnd } },
    };
    // The index goes up to the length itself, since the cell just below the run has a role too:
    // kConnectionEnd. In a run of one cell that cell is the last, not the top.
    for (const auto& c : cases)
        for (int i = 0; i <= c.length; ++i)
            EXPECT_EQ(ConnectionRoleAt(i, c.length), c.roles[std::size_t(i)]) << c.length << " cells, cell " << i;
    // Type 0 is a site for sale, which has a code for its top cell only. Types end at 4, and 5
    // must give 0 and not a code of some other kind.
    EXPECT_EQ(ConnectionCode(0, kConnectionTop), 66);
    EXPECT_EQ(ConnectionCode(0, kConnectionSecond), 0);
    EXPECT_EQ(ConnectionCode(4, kConnectionEnd), 161);
    EXPECT_EQ(ConnectionCode(5, kConnectionTop), 0);
    // Every code of a bought connection's climbable cells carries its ladder type.
    for (int type = 1; type <= 4; ++type)
        for (ConnectionRole role : { kConnectionTop, kConnectionSecond, kConnectionFurther, kConnectionAboveLast })
            EXPECT_EQ(LadderType(ConnectionCode(type, role)), type) << type << " " << role;
}

TEST_F(RopeTest, BuyingWritesTheRopeByRunLengthAndErasesTheSite)
{
    // Roles are settled from the bottom up: four cells give 72, 88, 56, 66 with 82 below, three
    // lose the 88, two lose the 72 as well, and one keeps just 66 and 82.
    const struct {
        int column, top, last;
        std::vector<std::uint16_t> codes; // top to the end cell
    } cases[] = {
        { 1, 5, 8, { 72, 88, 56, 66, 82 } },
        { 3, 5, 6, { 56, 66, 82 } },
        { 5, 5, 7, { 72, 56, 66, 82 } },
        { 7, 5, 5, { 66, 82 } }, // one cell: nothing is written above it
    };
    for (const auto& c : cases) {
        ForSale(c.column, c.top, c.last);
        // A floor cell right above the top shows whether the purchase writes one row too high.
        field->SetGroundCode(c.column, c.top - 1, 2);
    }
    Start();
    for (const auto& c : cases) {
        const std::size_t before = rope->mTables.size();
        Buy(1); // each purchase removes the first board
        EXPECT_EQ(Column(c.column, c.top - 1, c.last + 1)[0], 2) << "above column " << c.column;
        EXPECT_EQ(Column(c.column, c.top, c.last + 1), c.codes) << "column " << c.column;
        EXPECT_EQ(rope->mTables.size(), before - 1);
        EXPECT_EQ(rope->GetPressedPlace(), 0);
        // The new rope is selected straight away, so that the panel can offer its upgrade.
        EXPECT_EQ(field->mRopeSelectedCell, IJ(c.column, c.top));
        // The table the restore writes agrees with the purchase.
        Run(14, c.top, c.last);
        // WriteConnection is given only the top and the type, and takes the length from the rope
        // cells below.
        EntityRope::WriteConnection(*field, 14, c.top, 1);
        EXPECT_EQ(Column(14, c.top, c.last + 1), c.codes);
        // Column 14 is emptied for the next case. Rope cells left from a run of four would
        // lengthen the following run of two and change its codes.
        for (int r = 0; r < GameField::kRows; ++r) {
            field->SetObjectCode(14, r, 0);
            field->SetGroundCode(14, r, 0);
        }
    }
    // Four purchases at 120 each leave 4520.
    EXPECT_EQ(h.info->GetMoney(), 5000 - 4 * 120);
    EXPECT_EQ(rope->GetPlaceCount(), 0);
}

TEST_F(RopeTest, ABoughtRopeIsClimbedByTheNextLadderSearch)
{
    Floor(5);
    Floor(8);
    ForSale(3, 5, 8);
    Start();
    std::vector<IJ> path;
    // The run stands between the floors but has no ladder codes yet, so no path is found. Even
    // this failed search brings the ladder map up to date and clears its flag.
    EXPECT_FALSE(field->FindLadderPath(path, IJ(0, 8), IJ(0, 5)));
    EXPECT_FALSE(field->IsLadderMapDirty());
    Buy(1);
    // Without the flag the next search would go on with the map made before the purchase.
    EXPECT_TRUE(field->IsLadderMapDirty());
    ASSERT_TRUE(field->FindLadderPath(path, IJ(0, 8), IJ(0, 5)));
    // Row 6 lies between the two floors, so the path must really pass along the rope.
    EXPECT_NE(std::find(path.begin(), path.end(), IJ(3, 6)), path.end());
}

TEST_F(RopeTest, ARopeDownToTheLastRowLosesItsSiteAndWritesNothingOutside)
{
    ForSale(2, 22, 25);
    Start();
    // The end cell would be row 26, below the field. The next column is kept for comparison, to
    // show that the code did not land there.
    const std::vector<std::uint16_t> others = Column(3, 0, 25);
    Buy(1);
    EXPECT_EQ(Column(2, 22, 25), (std::vector<std::uint16_t>{ 72, 88, 56, 66 }));
    EXPECT_EQ(field->GetGroundCode(2, 26), 0);
    EXPECT_EQ(Column(3, 0, 25), others);
    EXPECT_EQ(rope->GetPlaceCount(), 0);
}

TEST_F(RopeTest, ARefusedOrMisdirectedPurchaseChangesNothing)
{
    ForSale(2, 5, 8);
    Start();
    const std::vector<std::uint16_t> before = AllGround();
    // One less than the price of 120.
    h.info->mMoney = 119;
    Buy(1);
    rope->mPressed = 2; // no such board
    // With money enough again, only the missing second board can stop the purchase.
    h.info->mMoney = 5000;
    Click("TABROPE_BUY");
    EXPECT_EQ(AllGround(), before);
    EXPECT_EQ(rope->GetPlaceCount(), 1);
    EXPECT_EQ(h.info->GetMoney(), 5000);
}

TEST_F(RopeTest, UpgradesRewriteTheColumnStepByStep)
{
    ForSale(4, 5, 8);
    Run(9, 5, 8); // the same run, written straight from the table
    Start();
    Buy(1);
    // Each upgrade lowers every code by one: the top goes 71, 70, 69 and the end cell 163, 162,
    // 161. The names differ less than the types, as types 2 and 3 are both Stairs.
    const struct {
        std::vector<std::uint16_t> codes;
        std::int32_t price;
        const char16_t* name;
    } steps[] = {
        { { 71, 87, 103, 147, 163 }, 300, u"Stairs" },
        { { 70, 86, 102, 146, 162 }, 450, u"Stairs" },
        { { 69, 85, 101, 145, 161 }, 700, u"Teleport" },
    };
    // The game's particle manager has no effect templates here: each cell logs it, and the
    // upgrade is done all the same.
    const std::string noEffect =
        "! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)";
    auto noEffectLines = [&] {
        return std::count_if(h.logLines.lines.begin(), h.logLines.lines.end(),
            [&](const std::string& line) { return line.find(noEffect) != std::string::npos; });
    };
    std::int32_t money = h.info->GetMoney();
    int type = 1;
    for (const auto& step : steps) {
        const auto logged = noEffectLines();
        Upgrade(4, 5);
        ++type;
        // One effect for each of the rope cells in rows 5 to 8; the end cell below gets none.
        EXPECT_EQ(noEffectLines() - logged, 4) << "type " << type;
        EXPECT_EQ(Column(4, 5, 9), step.codes) << "type " << type;
        // After the purchase 4880 is left, then 4580, 4130 and 3430.
        money -= step.price;
        EXPECT_EQ(h.info->GetMoney(), money);
        // Column 9 goes through the same types without purchase or payment, so both ways of
        // writing must agree at each step.
        EntityRope::WriteConnection(*field, 9, 5, type);
        EXPECT_EQ(Column(9, 5, 9), step.codes) << "the table for type " << type;
        EXPECT_EQ(static_cast<Ravelin::GuiText*>(Element("ROPE_GARDEN_TEXT"))->mText, step.name);
    }
    // A teleport is the last kind: the button smiles and nothing more is paid.
    EXPECT_EQ(ButtonText("ROPE_UPGRADE"), u"\u263A");
    EXPECT_TRUE(Button("ROPE_UPGRADE")->mDisabled);
    // The click is delivered although the button is disabled, so the refusal has to come from the
    // rope itself.
    Upgrade(4, 5);
    EXPECT_EQ(h.info->GetMoney(), money);
    EXPECT_EQ(Column(4, 5, 9), steps[2].codes);
}

TEST_F(RopeTest, AnUpgradeTheMapShopHasNotUnlockedIsRefused)
{
    Run(4, 5, 8);
    EntityRope::WriteConnection(*field, 4, 5, 1);
    Start();
    // Set in the rope's own cost record after Start, not in the shop's as the fixture does.
    rope->mCost.level = 0;
    field->mRopeSelectedCell = IJ(4, 5);
    rope->ChangeGui();
    EXPECT_TRUE(Button("ROPE_UPGRADE")->mVisible);
    EXPECT_TRUE(Button("ROPE_UPGRADE")->mDisabled);
    // A locked step shows a button without a price, whereas a step that is merely too dear keeps
    // its price of 300.
    EXPECT_TRUE(ButtonText("ROPE_UPGRADE").empty());
    EXPECT_TRUE(h.Logged("EntityRope::ChangeGui() = 0"));
    EXPECT_FALSE(Button("TABROPE_BUY")->mVisible);
    Upgrade(4, 5);
    EXPECT_EQ(h.info->GetMoney(), 5000);
    EXPECT_EQ(field->GetGroundCode(4, 5), 72);

    rope->mCost.level = 3;
    rope->ChangeGui();
    EXPECT_TRUE(h.Logged("EntityRope::ChangeGui() = 1"));
    EXPECT_EQ(ButtonText("ROPE_UPGRADE"), u"300");
    EXPECT_FALSE(Button("ROPE_UPGRADE")->mDisabled);
    // One short of 300: the step is unlocked, so money alone disables the button here.
    h.info->mMoney = 299;
    rope->ChangeGui();
    EXPECT_TRUE(Button("ROPE_UPGRADE")->mDisabled);
}

TEST_F(RopeTest, AnUpgradeWithoutARealConnectionOnlyRefreshesThePanel)
{
    ForSale(2, 5, 8);
    Run(6, 5, 8);
    EntityRope::WriteConnection(*field, 6, 5, 1);
    Start();
    const std::vector<std::uint16_t> before = AllGround();
    // In turn: nothing selected, an empty cell, a site still for sale, and a row below the field
    // in a column that does hold a rope.
    for (IJ cell : { IJ(-1, -1), IJ(0, 0), IJ(2, 5), IJ(6, 30) }) {
        Upgrade(cell.i, cell.j);
        EXPECT_EQ(h.info->GetMoney(), 5000) << cell.i << "," << cell.j;
    }
    EXPECT_EQ(AllGround(), before);
}

TEST_F(RopeTest, ThePanelNamesTheKindAndOffersABoardsPurchase)
{
    const char16_t* names[] = { u"Rope", u"Stairs", u"Stairs", u"Teleport" };
    // Type 1 stands in column 2 and type 4 in column 8, which leaves column 12 free for the site.
    for (int type = 1; type <= 4; ++type) {
        Run(type * 2, 5, 8);
        EntityRope::WriteConnection(*field, type * 2, 5, type);
    }
    ForSale(12, 5, 8);
    Start();
    for (int type = 1; type <= 4; ++type) {
        field->mRopeSelectedCell = IJ(type * 2, 5);
        rope->ChangeGui();
        EXPECT_EQ(panel.mCurrentPanel, PanelRope);
        EXPECT_EQ(panel.mUpgradeLevel, type - 1);
        // The icons of the four kinds follow one another, from 62 for a rope to 65 for a teleport.
        EXPECT_EQ(panel.mIconIndex, type - 1 + 62);
        EXPECT_EQ(static_cast<Ravelin::GuiText*>(Element("ROPE_GARDEN_TEXT"))->mText, names[type - 1]);
    }
    // The selected connection is cleared first, so that the panel turns from upgrading to the
    // pressed board.
    field->mRopeSelectedCell = IJ(-1, -1);
    rope->mPressed = 1;
    rope->ChangeGui();
    EXPECT_TRUE(Button("TABROPE_BUY")->mVisible);
    EXPECT_FALSE(Button("TABROPE_BUY")->mDisabled);
    EXPECT_EQ(ButtonText("TABROPE_BUY"), u"120");
    EXPECT_FALSE(Button("ROPE_UPGRADE")->mVisible);
    h.info->mMoney = 119;
    rope->ChangeGui();
    EXPECT_TRUE(Button("TABROPE_BUY")->mDisabled);
}

TEST_F(RopeTest, HoverFindsTheTopOfABoughtRunAndTheFirstOfOverlappingBoards)
{
    Run(6, 5, 8);
    EntityRope::WriteConnection(*field, 6, 5, 2);
    ForSale(2, 5, 8);
    ForSale(3, 5, 8); // its board overlaps the first one's right edge
    Start();
    for (int row = 5; row <= 8; ++row) {
        // Cleared each time, so that every row has to find the top by itself and cannot pass on
        // the previous row's answer.
        rope->ResetHover();
        // Columns are 64 wide and rows 24 high, starting at y = 40: row 5 begins at 160. Any row
        // of the run must report its top, (6, 5).
        EXPECT_TRUE(rope->OnHover(Ravelin::Vector2(6 * 64 + 10, Ravelin::Real(row * 24 + 40 + 5)))) << row;
        EXPECT_EQ(field->mRopeHoverCell, IJ(6, 5));
        // A bought run is told by its cell, while mHover holds a board's number only when a board
        // is hit.
        EXPECT_EQ(rope->mHover, -1);
    }
    // Below the boards, an unbought run does not answer.
    rope->ResetHover();
    // The board ends at y = 98 + 90 = 188 and this point is at 213, on the run but below its
    // board.
    EXPECT_FALSE(rope->OnHover(Ravelin::Vector2(2 * 64 + 10, 7 * 24 + 40 + 5)));
    EXPECT_EQ(field->mRopeHoverCell, IJ(-1, -1));
    // The boards' edges count; where the two overlap the first wins, and so does its click.
    EXPECT_TRUE(rope->OnHover(Ravelin::Vector2(128 + 74, 98 + 90)));
    EXPECT_EQ(rope->mHover, 1);
    rope->ResetHover();
    EXPECT_TRUE(rope->OnHover(Ravelin::Vector2(200, 120)));
    EXPECT_EQ(rope->mHover, 1);
    h.Press(200, 120);
    EXPECT_TRUE(rope->OnClick());
    EXPECT_EQ(rope->GetPressedPlace(), 1);
    rope->ResetHover();
    // One pixel past the first board's right edge at 202, so the second answers.
    EXPECT_TRUE(rope->OnHover(Ravelin::Vector2(203, 120)));
    EXPECT_EQ(rope->mHover, 2);
}

TEST_F(RopeTest, AClickSelectsABoughtRunUnlessEverythingIsLocked)
{
    Run(6, 5, 8);
    EntityRope::WriteConnection(*field, 6, 5, 1);
    Start();
    const Ravelin::Vector2 cell(6 * 64 + 10, 7 * 24 + 40 + 5);
    h.Press(int(cell.x), int(cell.y));
    SetInputLocks(1);
    gInputLockAll = 0; // the rope asks only the level-wide lock
    ASSERT_TRUE(rope->OnHover(cell));
    EXPECT_TRUE(rope->OnClick());
    EXPECT_EQ(field->mRopeSelectedCell, IJ(6, 5));
    // -1 says that a connection was clicked and no board; board numbers start at 1.
    EXPECT_EQ(rope->GetPressedPlace(), -1);
    EXPECT_TRUE(Button("ROPE_UPGRADE")->mVisible);
    rope->ResetPressed();
    gInputLockAll = 1;
    EXPECT_FALSE(rope->OnClick());
    SetInputLocks(0);
    h.Mouse(int(cell.x), int(cell.y), true, true); // held, not pressed this frame
    EXPECT_FALSE(rope->OnClick());
    // ResetPressed cleared the selection above, and neither refused click may set it again.
    EXPECT_EQ(field->mRopeSelectedCell, IJ(-1, -1));
}

TEST_F(RopeTest, WalkingPathsMarkTheBoardsOfTheRopesTheyWouldClimb)
{
    Floor(5);
    Floor(12);
    ForSale(4, 5, 12);
    Start();
    std::vector<IJ> path;
    // The rope is the only way between the floors in rows 5 and 12, so a path from one to the
    // other has to use it.
    const struct {
        IJ from, to;
        bool marks;
    } cases[] = {
        { IJ(0, 5), IJ(8, 12), true },   // down the rope
        { IJ(8, 12), IJ(0, 5), true },   // up it
        { IJ(0, 12), IJ(8, 12), false }, // along the lower floor
    };
    for (const auto& c : cases) {
        rope->ResetPressed();
        // FindPath goes through a rope that is still for sale; that is what lets a path point out
        // a board worth buying.
        ASSERT_TRUE(field->FindPath(path, c.from, c.to));
        MarkPathOnRope(path);
        EXPECT_EQ(rope->mTables[0].marked, c.marks ? 1 : 0) << c.from.i << "," << c.from.j;
    }
    // Two cells written by hand, ending at the top, are enough to mark the board.
    MarkPathOnRope({ IJ(4, 6), IJ(4, 5) });
    EXPECT_EQ(rope->mTables[0].marked, 1);
    rope->ResetPressed();
    EXPECT_EQ(rope->mTables[0].marked, 0);
    // Only a site's top cell counts here, not the rope cells below it or the column beside it.
    EXPECT_TRUE(rope->IsRopeTile(4, 5));
    EXPECT_FALSE(rope->IsRopeTile(4, 6));
    EXPECT_FALSE(rope->IsRopeTile(5, 5));
}

TEST_F(RopeTest, TheRecordHoldsTheSitesAndEveryConnectionTop)
{
    ForSale(4, 5, 8);
    Run(9, 5, 8);
    EntityRope::WriteConnection(*field, 9, 5, 2);
    Run(11, 3, 3); // a single cell is no connection
    Start();
    rope->mTables[0].marked = 1;
    SaveWriter file;
    rope->Save(file);
    SaveWriter entity;
    // The entity part is saved separately so that its length can be taken off the front of the
    // rope's record.
    rope->Entity::Save(entity);
    // One site with its mark, x = 4 * 64 = 256 and y = 98, then two tops as column, row and type.
    // The site is listed among the tops with type 0, and the single cell in column 11 is left out.
    SaveWriter expected;
    expected.WriteI32(1);
    expected.WriteU8(1);
    expected.WriteF32(256);
    expected.WriteF32(98);
    expected.WriteI32(2);
    for (std::int32_t v : { 4, 5, 0, 9, 5, 2 })
        expected.WriteI32(v);
    // 4 + 1 + 4 + 4 bytes for the site part, then 4 + 6 * 4 for the tops, make 41.
    ASSERT_EQ(file.Data().size(), entity.Data().size() + 41);
    EXPECT_EQ(std::vector<std::uint8_t>(file.Data().begin() + std::ptrdiff_t(entity.Data().size()), file.Data().end()),
        expected.Data());
}

TEST_F(RopeTest, ARestoredLevelHasTheGroundOfTheOneThatWasPlayed)
{
    auto build = [&] {
        for (int c = 0; c < GameField::kColumns; ++c)
            for (int r = 0; r < GameField::kRows; ++r) {
                field->SetGroundCode(c, r, r == 5 || r == 9 ? 2 : 0);
                field->SetObjectCode(c, r, 0);
            }
        rope->mTables.clear();
        ForSale(2, 5, 9);
        ForSale(6, 5, 9);
        ForSale(10, 5, 9);
    };
    build();
    Start();
    Buy(1);           // column 2: a rope
    Buy(1);           // column 6 ...
    Upgrade(6, 5);    // ... raised to stairs
    Upgrade(6, 5);    // ... and stairs again (type 3)
    const std::vector<std::uint16_t> played = AllGround();
    SaveWriter file;
    rope->Save(file);

    // The level is laid out anew with all three sites for sale; Load alone has to bring back what
    // was played.
    build();
    std::vector<IJ> path;
    field->FindLadderPath(path, IJ(0, 9), IJ(0, 5)); // clears the ladder map's flag
    SaveReader reader(file.Data());
    rope->Load(reader);
    ASSERT_FALSE(reader.Failed());
    EXPECT_EQ(AllGround(), played);
    ASSERT_EQ(rope->GetPlaceCount(), 1);
    // Columns 2 and 6 come back as connections, so the one board left is that of column 10.
    EXPECT_EQ(EntityRope::SiteCell(rope->mTables[0]), IJ(10, 5));
    // The search above made the map from the fresh layout, so Load must flag it again or the
    // restored connections could not be climbed.
    EXPECT_TRUE(field->IsLadderMapDirty());
}

// Stairs raised to a teleport in play take the level files' teleport layout (no rope cell on
// either floor row, so riders land on the floors), and a restored level lays them out the same.
TEST_F(RopeTest, StairsRaisedToATeleportOpenTheirFloorRowsAndAreRestoredSo)
{
    auto build = [&] {
        for (int c = 0; c < GameField::kColumns; ++c)
            for (int r = 0; r < GameField::kRows; ++r) {
                field->SetGroundCode(c, r, r == 5 || r == 9 ? 2 : 0);
                field->SetObjectCode(c, r, 0);
            }
        rope->mTables.clear();
        ForSale(6, 5, 9);
        ForSale(10, 5, 9);
    };
    // Rows 4 to 10 take in one cell on either side of the run, to show that nothing spills over.
    auto objects = [&] {
        std::vector<std::uint16_t> codes;
        for (int r = 4; r <= 10; ++r)
            codes.push_back(field->GetObjectCode(6, r));
        return codes;
    };
    build();
    Start();
    Buy(1);
    Upgrade(6, 5);
    Upgrade(6, 5);
    EXPECT_EQ(objects(), (std::vector<std::uint16_t> { 0, 1, 1, 1, 1, 1, 0 })) << "stairs keep their floor rows";
    Upgrade(6, 5);
    EXPECT_EQ(Column(6, 5, 10), (std::vector<std::uint16_t> { 69, 85, 101, 101, 145, 161 }));
    // The rope cells of floor rows 5 and 9 are gone while their ground codes stay, so the
    // connection still reaches from 5 to 9 on the ground but has objects only in rows 6 to 8.
    EXPECT_EQ(objects(), (std::vector<std::uint16_t> { 0, 0, 1, 1, 1, 0, 0 }));
    // Still selected and lit from the floor row; a further upgrade is refused.
    EXPECT_EQ(field->GetLadderType(6, 5), 4);
    EXPECT_EQ(ButtonText("ROPE_UPGRADE"), u"\u263A");
    const std::int32_t money = h.info->GetMoney();
    Upgrade(6, 5);
    EXPECT_EQ(h.info->GetMoney(), money);
    // The shaft is hovered from its first cell, as a level file's teleport is.
    EXPECT_FALSE(rope->OnHover(Ravelin::Vector2(6 * 64 + 32, 5 * 24 + 40 + 12)));
    EXPECT_TRUE(rope->OnHover(Ravelin::Vector2(6 * 64 + 32, 7 * 24 + 40 + 12)));
    EXPECT_EQ(field->mRopeHoverCell, IJ(6, 6));
    const std::vector<std::uint16_t> played = AllGround();
    const std::vector<std::uint16_t> playedObjects = objects();
    SaveWriter file;
    rope->Save(file);

    build();
    SaveReader reader(file.Data());
    rope->Load(reader);
    ASSERT_FALSE(reader.Failed());
    EXPECT_EQ(AllGround(), played);
    EXPECT_EQ(objects(), playedObjects);
    EXPECT_EQ(field->GetObjectCode(10, 5), 1) << "the site for sale keeps its top";
    // Saving the restored level must give the same bytes, so the shortened shaft may not be
    // recorded with a different top or type.
    SaveWriter again;
    rope->Save(again);
    EXPECT_EQ(again.Data(), file.Data());
}

TEST_F(RopeTest, ADamagedRecordFailsTheReaderAndChangesNothing)
{
    ForSale(4, 5, 8);
    Run(9, 5, 8);
    Start();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case spoils one value of a record that is otherwise valid: site 256, 98 is cell (4, 5)
    // and top (9, 5) begins the second run. In x, 320 is one column too far.
    const struct {
        const char* what;
        std::int32_t n;
        float x, y;
        std::int32_t column, row, type;
    } cases[] = {
        { "a million sites", 1000000, 256, 98, 9, 5, 1 },
        { "a site off the field", 1, -500, 98, 9, 5, 1 },
        { "a site beside the rope", 1, 320, 98, 9, 5, 1 },
        { "a site at no number", 1, nan, 98, 9, 5, 1 },
        { "a top of type 7", 1, 256, 98, 9, 5, 7 },
        { "a top off the rope", 1, 256, 98, 9, 4, 1 },
    };
    const std::vector<std::uint16_t> before = AllGround();
    for (const auto& c : cases) {
        SaveWriter file;
        rope->Entity::Save(file);
        file.WriteI32(c.n);
        file.WriteU8(0);
        file.WriteF32(c.x);
        file.WriteF32(c.y);
        file.WriteI32(1);
        file.WriteI32(c.column);
        file.WriteI32(c.row);
        file.WriteI32(c.type);
        std::vector<std::uint8_t> bytes = file.Data();
        bytes[0] = 0; // the entity part would make it inactive
        SaveReader reader(bytes);
        rope->Load(reader);
        EXPECT_TRUE(reader.Failed()) << c.what;
        // The spoilt value comes after the entity part, yet that part must not be applied either:
        // nothing changes until the whole record has passed.
        EXPECT_EQ(rope->mActive, 1) << c.what;
        EXPECT_EQ(rope->GetPlaceCount(), 1) << c.what;
        EXPECT_EQ(EntityRope::SiteCell(rope->mTables[0]), IJ(4, 5)) << c.what;
        EXPECT_EQ(AllGround(), before) << c.what;
    }

    // Through the level's records: loading stops at the rope.
    SaveWriter all;
    h.saves->SaveAll(all);
    std::vector<std::uint8_t> bytes = all.Data();
    SaveWriter entity;
    rope->Entity::Save(entity);
    SaveWriter good;
    rope->Save(good);
    // The rope's record is found within the level's by its own bytes, so the test does not depend
    // on what is saved before it.
    const auto at = std::search(bytes.begin(), bytes.end(), good.Data().begin(), good.Data().end());
    ASSERT_NE(at, bytes.end());
    const std::size_t siteCount = std::size_t(at - bytes.begin()) + entity.Data().size();
    // The count is little-endian, so 1 turns into 01 00 0F 00.
    bytes[siteCount + 2] = 0x0F; // the site count becomes 983041
    SaveReader reader(bytes);
    EXPECT_FALSE(h.saves->LoadAll(reader));
    EXPECT_TRUE(h.Logged("Level save record"));
}

TEST_F(RopeTest, BoardsPricesAndArrowsAreDrawnWhereTheyStand)
{
    ForSale(2, 5, 8);
    ForSale(8, 5, 8);
    Start();
    // Counts the board pictures by size, place and blend. Columns 2 and 8 start at x = 128 and
    // 512, which keeps glyphs and arrows out of the count.
    auto boards = [&](platform::Blend blend) {
        int n = 0;
        for (const Quad& q : DrawnQuads(h.device))
            if (q.w == 74 && q.h == 90 && q.blend == blend && q.y == 98 && (q.x == 128 || q.x == 512))
                ++n;
        return n;
    };
    auto draw = [&] {
        h.device.batches.clear();
        h.Begin();
        rope->Draw();
        h.End();
    };
    draw();
    EXPECT_EQ(boards(platform::Blend::Alpha), 2);
    EXPECT_EQ(boards(platform::Blend::Additive), 0);
    // The price's glyphs lie inside the strip of each board.
    int glyphs = 0;
    // The strip runs from 34 to 56 pixels below the board's top edge; the price 120 needs at least
    // three glyphs there.
    for (const Quad& q : DrawnQuads(h.device))
        if (q.w < 40 && q.x >= 128 && q.x + q.w <= 128 + 70 && q.y >= 98 + 34 && q.y + q.h <= 98 + 56)
            ++glyphs;
    EXPECT_GE(glyphs, 3);
    const std::size_t plain = DrawnQuads(h.device).size();

    // The hovered board gets one additional additive picture, here the second board's.
    rope->mHover = 2;
    draw();
    EXPECT_EQ(boards(platform::Blend::Additive), 1);
    // Hover is taken away again so that from here on only the arrows change the number of quads.
    rope->mHover = -1;

    rope->MarkRopePoint(8, 5);
    draw();
    const std::size_t marked = DrawnQuads(h.device).size();
    EXPECT_GT(marked, plain);
    rope->MarkRopePoint(2, 5);
    draw();
    // The second mark must add as many quads as the first did.
    EXPECT_EQ(DrawnQuads(h.device).size() - marked, marked - plain) << "one arrow per marked board";
}

TEST_F(RopeTest, EveryHintTheRopeAsksForIsDefined)
{
    HintManager hints;
    hints.Load("gamehint.lua");
    for (const char* name : { "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4" }) {
        ASSERT_NE(hints.Find(name), nullptr) << name;
        // A hint's caption is a name to be looked up, so the check goes on to the text the locale
        // has for it.
        EXPECT_FALSE(h.locale->getStringByNameAsUtf16(hints.Find(name)->mTexts.at("text")->mCaption).empty()) << name;
    }
    EXPECT_EQ(hints.Find("RopeHint5"), nullptr); // looked up without a report
}

} // namespace
