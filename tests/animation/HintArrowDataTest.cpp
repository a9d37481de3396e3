// The game's hint arrow (media/hintarrow.mesh): its second mesh, the upper part of the shaft,
// stands on the arrow's own shaft in every key frame, as wide as the shaft and overlapping its top
// edge, so the two read as one arrow while it bobs.
#include <gtest/gtest.h>
#include <lua.hpp>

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

TEST(HintArrowData, TheUpperShaftStandsOnTheArrowsShaftInEveryKeyFrame)
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    lua_State* state = luaL_newstate();
    ASSERT_EQ(luaL_dofile(state, (std::string(source) + "/media/hintarrow.mesh").c_str()), 0) << lua_tostring(state, -1);
    const auto arrow = KeyFrames(state, "arrow"); // a 2 x 3 grid over the whole 64 x 96 arrow picture
    const auto tail = KeyFrames(state, "tail");   // a 2 x 2 grid over the shaft's columns 20..44
    lua_close(state);
    ASSERT_EQ(arrow.size(), tail.size());
    for (std::size_t f = 0; f < arrow.size(); ++f) {
        ASSERT_EQ(arrow[f].size(), 13u);
        ASSERT_EQ(tail[f].size(), 9u);
        EXPECT_EQ(arrow[f][0], tail[f][0]) << "key " << f;
        const double left = arrow[f][1], right = arrow[f][3], top = arrow[f][2], bottom = arrow[f][10];
        const double sx = (right - left) / 64, sy = (bottom - top) / 96;
        // The shaft spans the picture's columns 20..44 and starts at its row 4.
        EXPECT_NEAR(tail[f][1], left + 20 * sx, 0.5) << "key " << f;
        EXPECT_NEAR(tail[f][3], left + 44 * sx, 0.5) << "key " << f;
        const double shaftTop = top + 4 * sy, tailBottom = tail[f][6];
        EXPECT_GE(tailBottom, shaftTop + 2 * sy) << "key " << f << ": the shaft's top edge shows between them";
        EXPECT_LE(tailBottom, shaftTop + 52 * sy) << "key " << f;
        EXPECT_LT(tail[f][2], shaftTop) << "key " << f;
    }
}
