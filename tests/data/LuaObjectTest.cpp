/*
 * Checks how Lua values are read from C++: a handle stands for one slot of the Lua stack, and the
 * readers turn a field or an array entry into a C++ type or leave the caller's variable as it was.
 * Most tests run a piece of Lua source in the fixture's state, take handles to the globals it
 * defined, and compare both the values and the height of the stack. All handles of a test share
 * that one stack, so the order in which they are made and destroyed decides what remains on it;
 * inner scopes are there to measure this.
 */
#include "support/AssertCatcher.h"

#include "Script/LuaScript.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

using namespace Ravelin;

namespace {

// A script with the given source already run; the handles read what it defined.
class LuaData : public ::testing::Test {
protected:
    // A failing chunk leaves its message on top of the stack, which is what gets printed. The
    // fatal assertion returns from this helper alone, so the calling test still goes on.
    void Run(const char* source) { ASSERT_EQ(luaL_dostring(L, source), 0) << lua_tostring(L, -1); }
    LuaScript mScript;
    // Must stay declared after mScript: members are initialised in order of declaration, and this
    // one is taken from it.
    lua_State* L = mScript.GetState();
};

} // namespace

TEST_F(LuaData, GetFloatsIsAllOrNothing)
{
    // Word and Digits differ in the third entry alone: '3' converts to a number, 'three' does not.
    Run("Word = { 1, 2, 'three', 4 }  Digits = { 1, 2, '3', 4 }  Short = { 1, 2, 3 }"
        "Nine = { 1, 2, 3, 4, 5, 6, 7, 8, 9 }");
    const int top = lua_gettop(L);
    {
        float a = -1, b = -1, c = -1, d = -1;
        LuaObject word = LuaGetGlobal(L, "Word");
        // Entries 1 and 2 would convert, but the third fails, so even a and b must keep their -1.
        EXPECT_FALSE(word.GetFloats4(a, b, c, d));
        EXPECT_EQ(std::vector<float>({ a, b, c, d }), std::vector<float>({ -1, -1, -1, -1 }));

        LuaObject digits = LuaGetGlobal(L, "Digits");
        EXPECT_TRUE(digits.GetFloats4(a, b, c, d));
        EXPECT_EQ(std::vector<float>({ a, b, c, d }), std::vector<float>({ 1, 2, 3, 4 }));

        float x = -1, y = -1, z = -1, w = -1;
        LuaObject shortList = LuaGetGlobal(L, "Short");
        // The fourth entry is nil, so reading four fails and x stays -1, while three or two can
        // still be read from the same list.
        EXPECT_FALSE(shortList.GetFloats4(x, y, z, w));
        EXPECT_EQ(x, -1);
        EXPECT_TRUE(shortList.GetFloats3(x, y, z));
        EXPECT_TRUE(shortList.GetFloats2(x, y));

        float v[9] = {};
        LuaObject nine = LuaGetGlobal(L, "Nine");
        EXPECT_TRUE(nine.GetFloats9(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
        EXPECT_EQ(v[8], 9);
        EXPECT_TRUE(nine.GetFloats6(v[0], v[1], v[2], v[3], v[4], v[5]));
        EXPECT_TRUE(nine.GetFloats5(v[0], v[1], v[2], v[3], v[4]));
        // This is the newest handle, so its slot is the top again only if the reads popped all
        // they pushed.
        EXPECT_EQ(lua_gettop(L), nine.GetIndex());
    }
    EXPECT_EQ(lua_gettop(L), top + 1);   // the first handle's value stays, the rest are dropped
}

TEST_F(LuaData, GetFieldIsRawAndCaseSensitive)
{
    // Both metatables answer for any missing key, T with 'meta' and _G with a table. A lookup that
    // honoured __index would therefore never give the nil expected below.
    Run("T = setmetatable({ Name = 'x' }, { __index = function() return 'meta' end })"
        "setmetatable(_G, { __index = function() return {} end })");
    LuaObject t = LuaGetGlobal(L, "T");
    ASSERT_TRUE(t.IsTable());
    {
        LuaObject name = t.GetField("Name");
        EXPECT_EQ(name.GetString(), "x");
        LuaObject lower = t.GetField("name");
        EXPECT_TRUE(lower.IsNil());
        LuaObject other = t.GetField("Other");
        EXPECT_TRUE(other.IsNil());
        // Globals are read raw too.
        LuaObject missing = LuaGetGlobal(L, "Missing");
        EXPECT_TRUE(missing.IsNil());
    }
    // The first handle of the scope keeps its value; everything after it is dropped.
    EXPECT_EQ(lua_gettop(L), t.GetIndex() + 1);
}

TEST_F(LuaData, ReadingFromValuesThatAreNotTables)
{
    Run("N = 5  S = 'text'  T = { Inner = 3 }");
    for (const char* global : { "N", "S", "Nil" }) {
        SCOPED_TRACE(global);
        const int top = lua_gettop(L);
        {
            LuaObject value = LuaGetGlobal(L, global);
            EXPECT_FALSE(value.IsTable());
            // Plain Lua raises an error on indexing a number or nil. Here the result is a nil
            // handle, which can itself be asked for a field, so callers may chain lookups without
            // checking each step.
            LuaObject field = value.GetField("Inner");
            EXPECT_TRUE(field.IsNil());
            LuaObject deeper = field.GetField("More");
            EXPECT_TRUE(deeper.IsNil());
            float a = -1, b = -1, c = -1, d = -1;
            EXPECT_FALSE(value.GetFloats4(a, b, c, d));
            EXPECT_EQ(a, -1);
        }
        // The scope leaves its first handle's value behind, so the stack is cut back by hand
        // before the next round.
        lua_settop(L, top);
    }
    // A number where a sub-table belongs.
    LuaObject t = LuaGetGlobal(L, "T");
    LuaObject inner = t.GetField("Inner");
    LuaObject below = inner.GetField("X");
    EXPECT_TRUE(below.IsNil());
}

TEST_F(LuaData, ManyLiveHandlesGrowTheStackAndUnwindIt)
{
    // Lua guarantees a C caller only 20 free slots (LUA_MINSTACK), so holding 200 fields at once
    // works only if the stack is grown on the way.
    Run("Big = {} for i = 1, 200 do Big['F' .. i] = { i } end");
    const int base = lua_gettop(L);
    {
    LuaObject big = LuaGetGlobal(L, "Big");
    {
        // Without a reserve the vector reallocates as it fills and destroys the old handles. Those
        // must not cut the stack beneath the ones that replaced them.
        std::vector<LuaObject> fields;
        for (int i = 1; i <= 200; ++i) {
            fields.push_back(big.GetField("F" + std::to_string(i)));
        }
        float sum = 0;
        for (const LuaObject& field : fields) {
            ASSERT_TRUE(field.IsTable());
            // Pushes entry 1 of the field above all live handles; the pop below keeps the height
            // unchanged for the check after the loop.
            lua_rawgeti(L, field.GetIndex(), 1);
            sum += static_cast<float>(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
        EXPECT_EQ(sum, 200 * 201 / 2);
        EXPECT_EQ(lua_gettop(L), big.GetIndex() + 200);
    }
    // Only the scope's first handle keeps its value; the other 199 are gone.
    EXPECT_EQ(lua_gettop(L), big.GetIndex() + 1);
    }
    EXPECT_EQ(lua_gettop(L), base + 1);
}

TEST_F(LuaData, MovedFromHandleLeavesTheStackAlone)
{
    EXPECT_FALSE(LuaObject::FromTop(L).IsValid());   // an empty stack has no top value
    lua_pushnumber(L, 1);
    // Held by pointer so that the moved-from handle can be destroyed at a chosen moment, after
    // another value was pushed. If it still acted on slot 1, the reset would drop the 2 and leave
    // a height of 1.
    auto first = std::make_unique<LuaObject>(LuaObject::FromTop(L));
    LuaObject owner(std::move(*first));
    lua_pushnumber(L, 2);
    first.reset();
    EXPECT_EQ(lua_gettop(L), 2);
    EXPECT_TRUE(owner.IsNumber());

    // A handle above the top does not raise it.
    {
        // Slot 5 lies beyond the height of 2. Setting the top to 5 on destruction would pad the
        // stack with nils.
        LuaObject above(L, 5);
    }
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(LuaData, ReadersKeepTheDefaultOnTheWrongType)
{
    Run("R = { n = 3.9, neg = -3.9, big = 1e300, small = -1e300, nan = 0/0, word = 'x', numstr = '12',"
        "      yes = true, one = 1, zero = 0, half = 0.5, sub = {}, s = 'text', num = 5 }");
    LuaObject r = LuaGetGlobal(L, "R");
    const int top = lua_gettop(L);

    struct IntCase { const char* key; bool taken; int value; };
    // Fractions are cut toward zero (3.9 gives 3, -3.9 gives -3) and huge values stop at the
    // limits of int. NaN has no nearest integer, so it is refused like a wrong type, and 77 shows
    // that the default survived.
    for (const IntCase& c : std::vector<IntCase>{ { "n", true, 3 }, { "neg", true, -3 }, { "big", true, INT_MAX },
             { "small", true, INT_MIN }, { "nan", false, 77 }, { "word", false, 77 }, { "numstr", true, 12 },
             { "yes", false, 77 }, { "sub", false, 77 }, { "absent", false, 77 } }) {
        SCOPED_TRACE(c.key);
        int value = 77;
        EXPECT_EQ(ReadInteger(r, c.key, value), c.taken);
        EXPECT_EQ(value, c.value);
    }
    std::uint32_t unsignedValue = 9;
    // The lower limit depends on the target type: -3.9 is accepted but ends at 0 instead of
    // wrapping round to a large unsigned value.
    EXPECT_TRUE(ReadInteger(r, "neg", unsignedValue));
    EXPECT_EQ(unsignedValue, 0u);

    struct FlagCase { const char* key; bool taken; bool value; };
    // Flags are numbers here: a Lua boolean is refused, even true. 0.5 is accepted but reads as
    // false.
    for (const FlagCase& c : std::vector<FlagCase>{ { "yes", false, false }, { "one", true, true },
             { "zero", true, false }, { "half", true, false }, { "word", false, false } }) {
        SCOPED_TRACE(c.key);
        bool value = false;
        EXPECT_EQ(ReadFlag(r, c.key, value), c.taken);
        EXPECT_EQ(value, c.value);
    }

    struct StringCase { const char* key; bool taken; const char* value; };
    // A number is accepted as text, so 5 gives "5"; tables, booleans and absent keys keep the
    // default.
    for (const StringCase& c : std::vector<StringCase>{ { "s", true, "text" }, { "num", true, "5" },
             { "sub", false, "default" }, { "yes", false, "default" }, { "absent", false, "default" } }) {
        SCOPED_TRACE(c.key);
        std::string value = "default";
        EXPECT_EQ(ReadString(r, c.key, value), c.taken);
        EXPECT_EQ(value, c.value);
    }

    float real = -1;
    EXPECT_FALSE(ReadReal(r, "word", real));
    EXPECT_EQ(real, -1);
    EXPECT_TRUE(ReadReal(r, "numstr", real));
    EXPECT_EQ(real, 12);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaData, NumberToIntegerTruncatesAndClamps)
{
    EXPECT_EQ(NumberToInteger<int>(-2.7, 0), -2);
    EXPECT_EQ(NumberToInteger<int>(2.7, 0), 2);
    EXPECT_EQ(NumberToInteger<unsigned char>(300.0, 0), 255);
    // 1e19 is above the 64-bit maximum of about 9.22e18. Converting such a double directly is
    // undefined in C++, so the limit has to be applied before the cast.
    EXPECT_EQ(NumberToInteger<std::int64_t>(1e19, 0), INT64_MAX);
    EXPECT_EQ(NumberToInteger<std::uint32_t>(4294967295.0, 0), 4294967295u);
    // The second argument is the result for NaN.
    EXPECT_EQ(NumberToInteger<int>(std::numeric_limits<double>::quiet_NaN(), 5), 5);
}

TEST_F(LuaData, ListsAreWalkedInArrayOrderSkippingNonTables)
{
    Run("List = { { 1 }, 5, 'x', { 2 }, true, { 3 } }  Keyed = { a = { 1 } }");
    LuaObject list = LuaGetGlobal(L, "List");
    const int top = lua_gettop(L);
    std::vector<float> seen;
    ForEachTable(list, [&](LuaObject& entry) {
        // Left on the stack on purpose: the walk drops whatever a visitor leaves.
        lua_pushnumber(L, 99);
        // The entry's index still has to find the table although 99 now lies above it.
        lua_rawgeti(L, entry.GetIndex(), 1);
        seen.push_back(static_cast<float>(lua_tonumber(L, -1)));
    });
    EXPECT_EQ(seen, std::vector<float>({ 1, 2, 3 }));
    EXPECT_EQ(lua_gettop(L), top);

    int values = 0;
    ForEachValue(list, [&](LuaObject&) { ++values; });
    EXPECT_EQ(values, 6);

    LuaObject notList = LuaGetGlobal(L, "Nothing");
    // The global is nil, so the visitor must not run and the count stays at the 6 from the list.
    ForEachValue(notList, [&](LuaObject&) { ++values; });
    EXPECT_EQ(values, 6);
}

TEST_F(LuaData, ArrayEntriesAreReadConvertedAndPopped)
{
    Run("Row = { 1.5, '2', 'word', { 7 }, nil, 6 }  NotRow = 5");
    LuaObject row = LuaGetGlobal(L, "Row");
    LuaObject notRow = LuaGetGlobal(L, "NotRow");
    const int top = lua_gettop(L);
    struct Case {
        int index;
        bool number, text;
        double value;
        const char* string;
        int type;
    };
    // Entry 5 is a hole before the 6, and 9 is past the end; both read as nil. The -1 and "-" are
    // the starting values, expected back wherever a read is refused.
    const Case cases[] = {
        { 1, true, true, 1.5, "1.5", LUA_TNUMBER },
        { 2, true, true, 2, "2", LUA_TSTRING }, // a numeric string is a number too
        { 3, false, true, -1, "word", LUA_TSTRING },
        { 4, false, false, -1, "-", LUA_TTABLE },
        { 5, false, false, -1, "-", LUA_TNIL },
        { 9, false, false, -1, "-", LUA_TNIL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        double value = -1;
        std::string text = "-";
        EXPECT_EQ(ReadEntry(row, c.index, value), c.number);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(ReadEntry(row, c.index, text), c.text);
        EXPECT_EQ(text, c.string);
        // Asked after the text read on purpose: lua_tolstring turns a number into a string in
        // place, so entry 1 stays LUA_TNUMBER only if a copy on the stack was converted.
        EXPECT_EQ(EntryType(row, c.index), c.type);
        EXPECT_EQ(lua_gettop(L), top);
    }
    double inner = 0;
    EXPECT_TRUE(ReadEntryTable(row, 4, [&](LuaObject& entry) { ReadEntry(entry, 1, inner); }));
    EXPECT_EQ(inner, 7);
    // Entry 1 is a number, so the visitor must not be called at all.
    EXPECT_FALSE(ReadEntryTable(row, 1, [&](LuaObject&) { ADD_FAILURE(); }));
    float number = -1;
    EXPECT_FALSE(ReadEntry(notRow, 1, number));
    EXPECT_EQ(number, -1);
    // LUA_TNONE tells a value that is no table from a table without that entry, which gives
    // LUA_TNIL.
    EXPECT_EQ(EntryType(notRow, 1), LUA_TNONE);
    EXPECT_EQ(lua_gettop(L), top);
}
