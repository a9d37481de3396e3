// Every level of the set as a player meets it: each object's picture and hover area lie in the
// play area between the HUD's top and bottom bars, the field's animated pieces stand where they
// can be seen, and no connection (ladder, rope, stairs, teleport) takes a click meant for an
// object drawn in front of it. Pictures are measured by drawing each object alone on the
// headless rasteriser; hover areas by asking each object's own hover test over a grid of
// points, so the checks follow the objects' code rather than restating it.
#include "LevelWorld.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Game/GameField.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Pers/PersRun.h"
#include "Game/Level.h"
#include "Game/LevelFileRead.h"
#include "Game/LevelLoadParts.h"
#include "Util/HintManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using leveltest::LevelWorld;

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
constexpr int kLevels = 67;

// A pixel rectangle, right and bottom exclusive.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

    bool Empty() const { return right <= left || bottom <= top; }
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    void Add(const Box& b)
    {
        if (!b.Empty()) {
            Add(b.left, b.top);
            Add(b.right - 1, b.bottom - 1);
        }
    }
    std::string Text() const
    {
        if (Empty())
            return "[empty]";
        std::ostringstream out;
        out << "[x " << left << ".." << right << ", y " << top << ".." << bottom << ")";
        return out.str();
    }
};

// The play area: below the top bar, above the bottom bar, read from the HUD itself.
struct PlayArea {
    int top = 0;
    int bottom = kScreenH;

    static PlayArea Of(GamePanel& panel)
    {
        PlayArea area;
        if (!panel.mTopPanels.empty() && panel.mTopPanels[0] != nullptr) {
            const Ravelin::GuiContainer& bar = *panel.mTopPanels[0];
            area.top = int(bar.mAbsPos.y + bar.GetSize().y);
        }
        // The bottom bar takes the clicks the level does not see; with no sub-panel shown it is
        // the bar alone.
        const std::uint16_t shown = panel.mCurrentPanel;
        panel.mCurrentPanel = PanelEmpty;
        while (area.bottom > 0 && panel.IsPointOver(Ravelin::Vector2(kScreenW / 2.0f, float(area.bottom - 1))))
            --area.bottom;
        panel.mCurrentPanel = shown;
        return area;
    }
    bool Holds(const Box& b) const { return b.top >= top && b.bottom <= bottom; }
    std::string Text() const { return "the play area y " + std::to_string(top) + ".." + std::to_string(bottom); }
};

// The points hover areas are sampled at: a 4-pixel grid with both sides of each bar's edge, so
// an area that reaches under a bar shows a point there.
struct Grid {
    std::vector<int> xs, ys;

    explicit Grid(const PlayArea& area)
    {
        for (int x = 0; x < kScreenW; x += 4)
            xs.push_back(x);
        xs.push_back(kScreenW - 1);
        for (int y = 0; y < kScreenH; y += 4)
            ys.push_back(y);
        for (int y : { area.top - 1, area.top, area.bottom - 1, area.bottom, kScreenH - 1 })
            ys.push_back(y);
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    }
    std::size_t Size() const { return xs.size() * ys.size(); }
};

// One object's hover area on the grid: which points it answers, and which of them belong to a
// connection's column (the rope entity answers for its for-sale boards as well).
struct HoverArea {
    std::vector<bool> hit;
    std::vector<bool> column;
    Box box;
};

std::string CellText(const Entity& e) { return "(" + std::to_string(e.mCellI) + ", " + std::to_string(e.mCellJ) + ")"; }

std::string NameOf(const Entity& e)
{
    switch (e.mType) {
    case ENTITY_ROPE:
        return "the connections";
    case ENTITY_BUYERS_ARROW_1:
        return "the entrance arrow " + CellText(e);
    case ENTITY_BUYERS_ARROW_2:
        return "the exit arrow " + CellText(e);
    case ENTITY_GARDEN:
        return "the bed " + CellText(e);
    case ENTITY_STOREHOUSE:
        return "the storehouse " + CellText(e);
    case ENTITY_WATERWELL:
        return "the well " + CellText(e);
    case ENTITY_SHOP:
        return "the shop " + CellText(e);
    case ENTITY_THIEF_START_SHELF:
        return "a thief's start " + CellText(e);
    default:
        if (IsBuildingType(e.mType))
            return "the building " + EntityBuilding::GetName(e.mType) + " " + CellText(e);
        return "object type " + std::to_string(e.mType) + " " + CellText(e);
    }
}

struct Survey {
    explicit Survey(LevelWorld& world_) : world(world_)
    {
        // Replays: no tutorial marks or arrows on the field.
        GameInfo::getSingleton().SetReachedLevel(kLevels);
        // The objects' hover tests ask for their hints by name.
        world.main->mHintManager->Load("gamehint.lua");
        area = PlayArea::Of(*world.game->GetPanel());
        world.renderer->BeginScene(nullptr);
        world.renderer->EndScene();
        empty = platform::Get().graphics->ReadBackBuffer();
    }

    Level& Load(int number)
    {
        struct NoProgress : LevelLoadProgress {
            void DrawProgress(Ravelin::Real) override {}
        } progress;
        Level& level = world.FreshLevel();
        LevelFileData data;
        std::string error;
        EXPECT_TRUE(ReadLevelFile(std::uint16_t(number), data, error)) << error;
        BuildLevelFromFile(level, std::uint16_t(number), data);
        LevelLoadSequence(level, progress);
        level.Prepare();
        level.Update(1.0f / 60);
        for (Clickable* c : level.GetClickables()) {
            c->ResetHover();
            c->ResetPressed();
        }
        return level;
    }

    // What a drawing call puts on the screen, as the box of the pixels it changed.
    template <typename DrawFn> Box Drawn(DrawFn draw)
    {
        world.renderer->BeginScene(nullptr);
        draw();
        world.renderer->EndScene();
        const std::vector<std::uint32_t> pixels = platform::Get().graphics->ReadBackBuffer();
        Box box;
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) {
                const std::size_t at = std::size_t(y) * kScreenW + std::size_t(x);
                if (pixels[at] != empty[at])
                    box.Add(x, y);
            }
        return box;
    }

    // An entity draws in the entity manager's passes: a bed its ground in the first and its
    // sign in the second, every other kind once.
    Box Picture(Entity& e)
    {
        return Drawn([&] {
            if (e.mType == ENTITY_GARDEN) {
                e.mDrawCounter = 0;
                e.Draw();
                e.mDrawCounter = 1;
            }
            e.Draw();
        });
    }

    HoverArea Hover(Entity& e, const Grid& grid)
    {
        HoverArea area;
        area.hit.assign(grid.Size(), false);
        area.column.assign(grid.Size(), false);
        if (!e.IsActive())
            return area;
        std::size_t k = 0;
        for (int y : grid.ys)
            for (int x : grid.xs) {
                e.ResetHover();
                if (e.OnHover(Ravelin::Vector2(float(x), float(y)))) {
                    area.hit[k] = true;
                    // The rope marks a board it is over in its own hover state, a column cell
                    // in the field's.
                    area.column[k] = e.mType == ENTITY_ROPE && e.mHover <= 0;
                    area.box.Add(x, y);
                }
                ++k;
            }
        e.ResetHover();
        return area;
    }

    LevelWorld& world;
    PlayArea area;
    std::vector<std::uint32_t> empty;
};

// The connection column a point of the field lies in, as text.
std::string ColumnText(GameField& field, int x, int y)
{
    const int column = x / int(gCellWidth);
    int row = (y - int(gFieldOriginY)) / int(gCellHeight);
    int top = row, bottom = row;
    while (top > 0 && field.GetLadderType(column, top - 1) != 0)
        --top;
    while (bottom + 1 < GameField::kRows && field.GetLadderType(column, bottom + 1) != 0)
        ++bottom;
    return "the connection in column " + std::to_string(column) + " (rows " + std::to_string(top) + ".."
        + std::to_string(bottom) + ")";
}

TEST(LevelRectangles, NothingUnderTheHudAndNoConnectionTakesAnObjectsClick)
{
    // The GUI manager comes first: the Game screen loads the HUD's bars through it.
    struct World {
        Ravelin::GuiManager gui;
        LevelWorld level { false };
    } world;
    Survey survey(world.level);
    const PlayArea& area = survey.area;
    ASSERT_GT(area.top, 0) << "the HUD's top bar was measured";
    ASSERT_LT(area.bottom, kScreenH) << "the HUD's bottom bar was measured";
    const Grid grid(area);

    for (int number = 1; number <= kLevels; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        Level& level = survey.Load(number);
        auto* field = dynamic_cast<GameField*>(level.Find("GameField"));
        ASSERT_NE(field, nullptr);

        // Pictures and hover areas in the play area; only the level's clickables have the
        // latter.
        const std::set<const Clickable*> clickables(level.GetClickables().begin(), level.GetClickables().end());
        std::map<const Clickable*, HoverArea> hovers;
        for (const auto& [type, entity] : level.mEntities->GetEntities()) {
            const Box picture = survey.Picture(*entity);
            EXPECT_TRUE(picture.Empty() || area.Holds(picture))
                << "level " << number << ": the picture of " << NameOf(*entity) << " " << picture.Text()
                << " reaches under the HUD, outside " << area.Text();
            if (clickables.count(entity) == 0)
                continue;
            HoverArea hover = survey.Hover(*entity, grid);
            Box outside;
            std::size_t k = 0;
            for (int y : grid.ys)
                for (int x : grid.xs) {
                    if (hover.hit[k] && (y < area.top || y >= area.bottom))
                        outside.Add(x, y);
                    ++k;
                }
            EXPECT_TRUE(outside.Empty()) << "level " << number << ": the hover area of " << NameOf(*entity) << " "
                                         << hover.box.Text() << " reaches under the HUD at " << outside.Text()
                                         << ", outside " << area.Text();
            hovers.emplace(entity, std::move(hover));
        }

        // The field's animated pieces: on the screen and clear of the bars.
        for (const GameField::SAnimPiece& piece : field->GetPieces()) {
            const Box picture = survey.Drawn([&] { field->DrawPiece(piece); });
            EXPECT_FALSE(picture.Empty()) << "level " << number << ": the piece \"" << piece.name << "\" at ("
                                          << piece.x << ", " << piece.y + gFieldOriginY << ") shows nothing";
            EXPECT_TRUE(picture.Empty() || area.Holds(picture))
                << "level " << number << ": the piece \"" << piece.name << "\" at (" << piece.x << ", "
                << piece.y + gFieldOriginY << ") draws at " << picture.Text() << ", under the HUD outside "
                << area.Text();
            // A pond lies on the grass behind the floor it stands on: the people walking there
            // pass in front of it, their feet below its water, not through it.
            if (piece.name == "pond" && !picture.Empty()) {
                const int column = (picture.left + picture.right) / 2 / int(gCellWidth);
                int row = std::max(0, int((float(picture.top) - gFieldOriginY) / gCellHeight));
                while (row < GameField::kRows && field->GetGroundCode(column, row) == 0)
                    ++row;
                const float feet = float(row) * gCellHeight + gFieldOriginY - PersRun::kDefaultOffsetUp;
                EXPECT_LE(float(picture.bottom), feet)
                    << "level " << number << ": the pond " << picture.Text() << " reaches below the feet (y " << feet
                    << ") of those who walk on row " << row;
            }
        }

        // Clicks on a connection's column where another object's hover area lies too: the
        // object, drawn in front of the field's tiles, must take them.
        const Entity* rope = level.mEntities->GetEntity(ENTITY_ROPE);
        ASSERT_NE(rope, nullptr);
        const HoverArea& ropeArea = hovers.at(rope);
        std::vector<const Entity*> order;
        for (Clickable* c : level.GetClickables())
            if (const auto* e = dynamic_cast<const Entity*>(c); e != nullptr && hovers.count(e) != 0)
                order.push_back(e);
        std::map<const Entity*, std::pair<Box, int>> stolen;
        std::size_t k = 0;
        for (int y : grid.ys)
            for (int x : grid.xs) {
                if (ropeArea.column[k]) {
                    const Entity* first = nullptr;
                    const Entity* other = nullptr;
                    for (const Entity* e : order)
                        if (hovers.at(e).hit[k]) {
                            if (first == nullptr)
                                first = e;
                            if (e != rope && other == nullptr)
                                other = e;
                        }
                    if (first == rope && other != nullptr) {
                        stolen[other].first.Add(x, y);
                        ++stolen[other].second;
                    }
                }
                ++k;
            }
        for (const auto& [entity, where] : stolen) {
            std::size_t all = std::size_t(std::count(hovers.at(entity).hit.begin(), hovers.at(entity).hit.end(), true));
            ADD_FAILURE() << "level " << number << ": " << ColumnText(*field, where.first.left, where.first.top)
                          << " takes the clicks on " << where.first.Text() << ", " << (100 * where.second / std::max<std::size_t>(all, 1))
                          << " % of the hover area " << hovers.at(entity).box.Text() << " of " << NameOf(*entity)
                          << ", which is drawn in front of it";
        }
    }
}

} // namespace
