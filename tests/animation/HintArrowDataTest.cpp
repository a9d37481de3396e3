// The game's hint arrow (media/hintarrow.mesh): one mesh, so shaft and head never part, whose tip
// is the draw point in its rest frame and which, bobbing, stays within 80 pixels above the point
// (the map shop points it at a card's foot, and the card's title lies above that).
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every key frame of the mesh's animation: time, then the vertices' x, y in grid order.
std::vector<std::vector<double>> KeyFrames(lua_State* state, const char* mesh)
{
    std::vector<std::vector<double>> frames;
    lua_getglobal(state, mesh);
    lua_getfield(state, -1, "Animation");
    lua_getfield(state, -1, "FramesList");
    for (int i = 1; lua_rawgeti(state, -1, i), lua_istable(state, -1); ++i) {
        std::vector<double> frame;
        for (int k = 1; lua_rawgeti(state, -1, k), lua_isnumber(state, -1); ++k) {
            frame.push_back(lua_tonumber(state, -1));
            lua_pop(state, 1);
        }
        lua_pop(state, 2);
        frames.push_back(frame);
    }
    lua_pop(state, 4);
    return frames;
}

} // namespace

TEST(HintArrowData, OneMeshWithItsTipAtTheDrawPointThatStaysClearOfTheCardTitle)
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    lua_State* state = luaL_newstate();
    ASSERT_EQ(luaL_dofile(state, (std::string(source) + "/media/hintarrow.mesh").c_str()), 0) << lua_tostring(state, -1);
    lua_getglobal(state, "MeshList");
    ASSERT_TRUE(lua_istable(state, -1));
    EXPECT_EQ(lua_objlen(state, -1), 1u) << "the arrow is drawn in more than one piece";
    lua_pop(state, 1);
    const auto arrow = KeyFrames(state, "arrow"); // a 2 x 3 grid over the whole 64 x 96 arrow picture
    lua_close(state);
    ASSERT_GE(arrow.size(), 2u);
    for (std::size_t f = 0; f < arrow.size(); ++f) {
        ASSERT_EQ(arrow[f].size(), 13u) << "key " << f;
        const double left = arrow[f][9], right = arrow[f][11], bottom = arrow[f][10];
        double top = bottom;
        for (int k = 2; k <= 12; k += 2)
            top = std::min(top, arrow[f][k]);
        EXPECT_LE(bottom, 177) << "key " << f << ": the tip goes below the point it shows";
        EXPECT_GE(top, 177 - 80) << "key " << f << ": the arrow reaches up over the card's title";
        EXPECT_NEAR((left + right) / 2, 118, 0.5) << "key " << f << ": the tip leaves the point's column";
    }
    EXPECT_EQ(arrow.front()[10], 177) << "at rest the tip is the draw point";
}
