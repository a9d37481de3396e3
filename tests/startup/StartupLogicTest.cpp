// The start-up's pure pieces: text conversions, the data folder, the search-folder list, the
// picture's composition, the logo timing and the loading screens' progress animation.
#include "Main/AppDataFolder.h"
#include "Main/FrameLayout.h"
#include "Main/GameApplication.h"
#include "Main/LoadingScreens.h"
#include "Main/LogoScreen.h"
#include "Main/TextConvert.h"
#include "Profile.h"
#include "Render/Sprite.h"
#include "Script/LuaScript.h"
#include "Util/Random.h"
#include "support/AssertCatcher.h"
#include "support/DrawHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

extern "C" {
#include <lauxlib.h>
}

using Ravelin::Real;

// Every row is converted in both directions, so the table can hold only text that survives the
// round trip. Malformed input, which does not come back as it was, has its own test below.
TEST(TextConvert, Utf8ToUtf16AndBack)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // The last row needs a surrogate pair: U+1F33B less 0x10000 is 0xF33B, whose upper ten bits
    // give 0xD83C and lower ten 0xDF3B. Its UTF-8 literal is split before the final b because a
    // hex escape takes in every hex digit that follows, and b is one.
    const Case cases[] = {
        { "empty", "", u"" },
        { "ascii", "Brindlewick", u"Brindlewick" },
        { "cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"\u041F\u0440\u0438\u0432\u0435\u0442" },
        { "outside the BMP", "a\xF0\x9F\x8C\xBB" "b", u"a\U0001F33Bb" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertAnsiToWide(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(ConvertWideToAnsi(c.utf16), c.utf8) << c.name;
    }
}

TEST(TextConvert, InvalidInputBecomesReplacementCharacters)
{
    // A stray continuation byte, a truncated sequence at the end, an overlong form.
    EXPECT_EQ(ConvertAnsiToWide("a\x80z"), u"a\uFFFDz");
    // 0xD0 announces a two-byte character, but the string ends there. The converter must put one
    // U+FFFD for it and not read past the end.
    EXPECT_EQ(ConvertAnsiToWide("ok\xD0"), u"ok\uFFFD");
    const std::u16string overlong = ConvertAnsiToWide("\xC0\xAF!");
    EXPECT_EQ(overlong.back(), u'!');
    // How many replacement characters the two overlong bytes give is left open. The check only
    // asks that nothing but U+FFFD stands before the final exclamation mark, so the bytes may not
    // decode to the slash they spell.
    EXPECT_EQ(overlong.find_first_not_of(u'\uFFFD'), overlong.size() - 1);
    // Lone surrogates of either kind, in the middle and at the end.
    const std::u16string loneHigh = { u'x', char16_t(0xD83C), u'y' };
    const std::u16string loneLow = { char16_t(0xDF3B), u'y' };
    const std::u16string highAtEnd = { u'x', char16_t(0xD83C) };
    // EF BF BD is U+FFFD in UTF-8. The y after the lone high surrogate must survive: a converter
    // that took it for the second half of a pair would lose it.
    EXPECT_EQ(ConvertWideToAnsi(loneHigh), "x\xEF\xBF\xBDy");
    EXPECT_EQ(ConvertWideToAnsi(loneLow), "\xEF\xBF\xBDy");
    EXPECT_EQ(ConvertWideToAnsi(highAtEnd), "x\xEF\xBF\xBD");
}

TEST(AppDataFolder, FollowsThePlatformAndFailsWithoutAHome)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied into strings because the pointers from getenv may stop being valid
    // once setenv or unsetenv changes the environment. An empty optional records that the variable
    // was not set at all, which differs from being set to an empty string.
    const std::optional<std::string> xdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> home = oldHome ? std::optional<std::string>(oldHome) : std::nullopt;

    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    std::string out;
    EXPECT_TRUE(GetAppDataFolder(out));
    EXPECT_EQ(out, "/tmp/xdg-data");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    // A marker value, to show that a failed call leaves the caller's string as it was.
    out = "kept";
    EXPECT_FALSE(GetAppDataFolder(out));
    EXPECT_EQ(out, "kept");

    // Later tests in the same process need the real environment back. Both variables are unset at
    // this point, so one that was missing at the start needs no action. The checks above are
    // EXPECTs, so a failure there still reaches these lines.
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home) setenv("HOME", home->c_str(), 1);
}

TEST(SearchFolders, StringsUpToTheFirstNil)
{
    struct Case {
        const char* script;
        std::vector<std::string> folders;
    };
    // A value that is not a string is passed over, while the first nil ends the list. The number
    // 12 is skipped too, although Lua would readily turn it into a string. A global that is no
    // table, or was never set, gives an empty list.
    const Case cases[] = {
        { "FileSysLocal = { 'first', 12, 'second' }", { "first", "second" } },
        { "FileSysLocal = { 'first', nil, 'second' }", { "first" } },
        { "FileSysLocal = { {}, true, 'only' }", { "only" } },
        { "FileSysLocal = 'not a table'", {} },
        { "FileSysLocal = {}", {} },
        { "", {} },
    };
    for (const Case& c : cases) {
        Ravelin::LuaScript script;
        // luaL_dostring gives 0 when the chunk loads and runs. A typing error in a row therefore
        // stops the test here and is not mistaken for an empty list.
        ASSERT_EQ(luaL_dostring(script.GetState(), c.script), 0) << c.script;
        Ravelin::LuaObject list = script.GetGlobal("FileSysLocal");
        EXPECT_EQ(ReadSearchFolders(list), c.folders) << c.script;
    }
}

namespace {

FrameQuad Quad(FrameQuad::Kind kind, int x, int y, int w, int h, bool mirrored = false)
{
    return FrameQuad { kind, x, y, w, h, mirrored };
}

} // namespace

TEST(FrameLayout, LetterboxBordersAndCursor)
{
    using K = FrameQuad::Kind;
    struct Case {
        const char* name;
        FrameLayoutInput in;
        std::vector<FrameQuad> out;
    };
    // Left at its defaults, the input must describe a plain window: the picture alone over the
    // whole 1024 x 768 logical area.
    FrameLayoutInput window;
    // Back-buffer size first, then the width of the side bar and the height of the top bar in
    // back-buffer pixels. Here 1280 less two bars of 160 leaves a picture 960 wide by 720 high,
    // which is 4:3.
    FrameLayoutInput wide { 1280, 720, 160, 0, true, false, 0, 0 };
    FrameLayoutInput tall { 1280, 1024, 0, 32, true, false, 0, 0 };
    FrameLayoutInput fullHd { 1920, 1080, 240, 0, true, false, 0, 0 };
    FrameLayoutInput oddTall { 1000, 1000, 0, 125, true, false, 0, 0 };
    // A copy of the wide case with only the borders switched off, so the picture must keep the
    // place it has there.
    FrameLayoutInput logos = wide;
    logos.borders = false;
    FrameLayoutInput cursorWindow { 1024, 768, 0, 0, false, true, 512, 384 };
    FrameLayoutInput cursorWide { 1280, 720, 160, 0, true, true, 512, 384 };
    // Expected quads are in logical units, where the whole back buffer is 1024 x 768, so kx = 1024
    // / width and ky = 768 / height. The rows agree on borders of 170 pixels at the sides and 60
    // at the top: 170 * 0.8 = 136 and 60 * 0.75 = 45. The mirrored strip starts at the picture's
    // edge less its own size, 128 - 136 = -8, and the other one starts where the picture ends, 128
    // + 768 = 896.
    const Case cases[] = {
        { "window", window, { Quad(K::Picture, 0, 0, 1024, 768) } },
        // kx = 0.8: ox = 128; the left border 136 wide, mirrored left of the picture.
        { "1280x720",
          wide,
          { Quad(K::LeftBorder, -8, 0, 136, 768, true), Quad(K::LeftBorder, 896, 0, 136, 768),
            Quad(K::Picture, 128, 0, 768, 768) } },
        // ky = 0.75: oy = 24; the top border 45 high, mirrored above the picture.
        { "1280x1024",
          tall,
          { Quad(K::TopBorder, 0, -21, 1024, 45, true), Quad(K::TopBorder, 0, 744, 1024, 45),
            Quad(K::Picture, 0, 24, 1024, 720) } },
        // kx = 0.533: ox = 128, the border 90.67 wide truncated to 90; the mirrored strip ends at
        // the picture's edge (38 + 90 = 128), leaving the black band outside the border.
        { "1920x1080",
          fullHd,
          { Quad(K::LeftBorder, 38, 0, 90, 768, true), Quad(K::LeftBorder, 896, 0, 90, 768),
            Quad(K::Picture, 128, 0, 768, 768) } },
        // ky = 0.768: oy = 96, the border 46.08 high truncated to 46; mirrored strip 50..96.
        { "1000x1000",
          oddTall,
          { Quad(K::TopBorder, 0, 50, 1024, 46, true), Quad(K::TopBorder, 0, 672, 1024, 46),
            Quad(K::Picture, 0, 96, 1024, 576) } },
        { "no borders during the logos", logos, { Quad(K::Picture, 128, 0, 768, 768) } },
        { "cursor in a window", cursorWindow, { Quad(K::Picture, 0, 0, 1024, 768), Quad(K::Cursor, 512, 384, 64, 64) } },
        // 64 x 64 back-buffer pixels: 51 x 68 logical; X = 128 + 960 * 512 / 1280.
        { "cursor letterboxed",
          cursorWide,
          { Quad(K::LeftBorder, -8, 0, 136, 768, true), Quad(K::LeftBorder, 896, 0, 136, 768),
            Quad(K::Picture, 128, 0, 768, 768), Quad(K::Cursor, 512, 384, 51, 68) } },
    };
    for (const Case& c : cases) {
        const std::vector<FrameQuad> got = ComputeFrameLayout(c.in);
        // The loop below indexes the expected list by the size of the result, so a difference in
        // length has to stop the test first. Quads are compared by position, which makes their
        // order part of the contract: borders, picture, cursor.
        ASSERT_EQ(got.size(), c.out.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const FrameQuad& g = got[i];
            const FrameQuad& e = c.out[i];
            EXPECT_EQ(g, e) << c.name << " quad " << i << ": got " << g.kind << " " << g.x << "," << g.y << " " << g.width
                            << "x" << g.height << (g.mirrored ? " mirrored" : "");
        }
    }
}

// ---- logo screen

namespace {

// Puts a LogoScreen into its running state by hand, without Load or picture files. The screen
// holds bare pointers to sprites owned here. The sprites are declared first so that they are
// destroyed last and outlive the screen.
struct LogoFixture {
    std::vector<std::unique_ptr<Ravelin::Sprite>> sprites;
    LogoScreen screen;
    explicit LogoFixture(int logos)
    {
        for (int i = 0; i < logos; ++i) {
            sprites.push_back(std::make_unique<Ravelin::Sprite>());
            screen.mLogos.push_back(sprites.back().get());
        }
        // With no logos the current index is -1 and the running flag has to be cleared as well,
        // since no step will come to the end of a logo and clear it.
        screen.mCurrent = logos > 0 ? 0 : -1;
        if (logos == 0)
            screen.mRunning = 0;
    }
    // Runs whole frames of dt until the total reaches seconds.
    void Run(Real seconds, Real dt = 0.05f)
    {
        // Half a frame is added so that rounding in the summed time cannot add or drop a step: 1.0
        // s at 0.05 s is 20 steps even if the sum lands just below 1. The result of Step is
        // ignored, so the loop goes on after the logos end.
        for (Real t = 0; t + dt / 2 < seconds; t += dt)
            screen.Step(dt, false);
    }
};

} // namespace

TEST(LogoScreen, FadesInByTwoSecondsAndOutByFour)
{
    LogoFixture f(2);
    f.Run(1.0f);
    EXPECT_NEAR(f.screen.mAlpha, 0.0f, 0.051f);
    f.Run(1.0f);
    EXPECT_NEAR(f.screen.mAlpha, 1.0f, 0.051f);
    EXPECT_FLOAT_EQ(f.sprites[0]->mColour.a, f.screen.mAlpha);
    f.Run(1.0f);
    EXPECT_FLOAT_EQ(f.screen.mAlpha, 1.0f);
    f.Run(1.0f);
    EXPECT_NEAR(f.screen.mAlpha, 0.0f, 0.051f);
    // At 4 s the first logo is still the current one, though faded out. The change comes within
    // the next two frames.
    EXPECT_EQ(f.screen.mCurrent, 0);
    f.Run(0.1f);
    EXPECT_EQ(f.screen.mCurrent, 1);
    EXPECT_TRUE(f.screen.IsRunning());
}

TEST(LogoScreen, ClickDuringTheLastFadeInEndsAtOnce)
{
    LogoFixture f(2);
    f.screen.Step(0.1f, true);
    EXPECT_EQ(f.screen.mCurrent, 1);
    f.Run(1.5f);
    EXPECT_GT(f.screen.mAlpha, 0.0f);
    // The result of Step does not say whether logos remain. A click that ends the last logo gives
    // true, while the last logo running out of time gives false, as the next test shows. Ask
    // IsRunning for that.
    EXPECT_TRUE(f.screen.Step(0.016f, true));
    EXPECT_FALSE(f.screen.IsRunning());
}

TEST(LogoScreen, LongStallSkipsToTheNextLogoInOneUpdate)
{
    LogoFixture f(3);
    EXPECT_TRUE(f.screen.Step(5.0f, false));
    EXPECT_EQ(f.screen.mCurrent, 1);
    // The new logo starts from zero. What the 5 s stall had beyond the first logo's length is
    // dropped, so one long frame cannot skip two logos.
    EXPECT_FLOAT_EQ(f.screen.mTime, 0.0f);
    LogoFixture last(1);
    EXPECT_FALSE(last.screen.Step(5.0f, false));
    EXPECT_FALSE(last.screen.IsRunning());
}

TEST(LogoScreen, NoLogosIsOverAtOnce)
{
    LogoFixture f(0);
    EXPECT_FALSE(f.screen.IsRunning());
    // Stepping a screen that is already over must be harmless, and it gives true.
    EXPECT_TRUE(f.screen.Step(0.016f, false));
}

TEST(LogoScreen, LoadsThePicturesThatExistInTheirOrder)
{
    {
        // Only the second and fourth logo exist: those two are shown, the second first.
        testsupport::DrawHarness harness("logos");
        // The two sizes differ so that the source rectangles checked below tell which file became
        // which logo: a right edge of 16 is logo2, one of 8 is logo4.
        harness.WriteImage("logo2.jpg", 16, 8);
        harness.WriteImage("logo4.jpg", 8, 16);
        LogoScreen screen;
        screen.Load();
        ASSERT_EQ(screen.mLogos.size(), 2u);
        EXPECT_EQ(screen.mCurrent, 0);
        EXPECT_TRUE(screen.IsRunning());
        ASSERT_NE(screen.mLogos[0]->GetTexture(), nullptr);
        EXPECT_FLOAT_EQ(screen.mLogos[0]->GetSrcRect().right, 16.0f);
        EXPECT_FLOAT_EQ(screen.mLogos[1]->GetSrcRect().right, 8.0f);
        // 4.5 s is longer than a logo lasts, so each of these steps finishes exactly one.
        EXPECT_TRUE(screen.Step(4.5f, false));
        EXPECT_EQ(screen.mCurrent, 1);
        EXPECT_FALSE(screen.Step(4.5f, false));
        EXPECT_FALSE(screen.IsRunning());
    }

    // None at all: over at once.
    testsupport::DrawHarness empty("no-logos");
    LogoScreen none;
    none.Load();
    EXPECT_TRUE(none.mLogos.empty());
    EXPECT_FALSE(none.IsRunning());
}

TEST(ProfileAccess, WithoutAProfileTheAccessorReports)
{
    // The check below needs a process without a live Profile, so an instance left over from
    // another test has to stop this one here.
    ASSERT_EQ(Profile::getSingletonPtr(), nullptr);
    EXPECT_ASSERT_MESSAGE(Profile::getSingleton(), "The singleton has not yet been created.");
    Profile profile;
    EXPECT_EQ(&Profile::getSingleton(), &profile);
}

// ---- progress animation

namespace {

// A timer that moves by a fixed step at each present, and a record of what was drawn.
class FakeHost : public ProgressHost {
public:
    // The step is the time that passes at each present. With no real clock involved, the frame
    // counts in the tests are exact.
    explicit FakeHost(Real step) : mStep(step) {}
    void RestartTimer() override
    {
        mTotal = 0;
        mFrame = 0;
        ++restarts;
    }
    void TickTimer(Real& frameTime, Real& totalTime) override
    {
        // Both times come from the last present, so the first tick after a restart reads zero for
        // each and the first picture is drawn at the starting value.
        frameTime = mFrame;
        totalTime = mTotal;
    }
    void BeginFrame() override { ++beginFrames; }
    void BeginScene() override { ++scenes; }
    bool DrawPicture(Real v, Real frameTime, bool closing) override
    {
        // The value is recorded for every picture, but closing time gathers only while the caller
        // says it is closing. The result is true as long as the closing animation wants more
        // frames. With the default length of 0 it is false at once.
        values.push_back(v);
        if (closing)
            closingTime += frameTime;
        return closing && closingTime < closingLength;
    }
    void PresentFrame() override
    {
        // Time moves only here, so a loop that drew without presenting would never see its step
        // come to an end.
        ++presents;
        mFrame = mStep;
        mTotal += mStep;
    }
    void Log(const char* text) override { logs.push_back(text); }

    std::vector<Real> values;
    std::vector<std::string> logs;
    int restarts = 0;
    int beginFrames = 0;
    int scenes = 0;
    int presents = 0;
    Real closingTime = 0;
    Real closingLength = 0;

private:
    Real mStep;
    Real mTotal = 0;
    Real mFrame = 0;
};

} // namespace

// A progress of 0 marks the start of a load: the timer restarts, a render frame is begun and both
// ends of the animation go to 0, but no picture is drawn. The non-zero starting state is there to
// show that it is cleared.
TEST(ProgressFrames, ZeroDrawsNothingAndResets)
{
    ProgressState state { 0.3f, 0.6f };
    FakeHost host(0.05f);
    EXPECT_TRUE(RunProgressFrames(state, 0.0f, host, false));
    EXPECT_EQ(host.presents, 0);
    EXPECT_EQ(host.restarts, 1);
    EXPECT_EQ(host.beginFrames, 1);
    EXPECT_FLOAT_EQ(state.start, 0.0f);
    EXPECT_FLOAT_EQ(state.target, 0.0f);
    // Below 0 is 0.
    EXPECT_TRUE(RunProgressFrames(state, -2.0f, host, true));
    // The count runs over both calls, so neither the plain 0 nor the negative value has presented
    // a frame.
    EXPECT_EQ(host.presents, 0);
}

TEST(ProgressFrames, EachStepTakesTwoTenthsOfASecond)
{
    struct Case {
        const char* name;
        Real from;
        Real p;
        std::vector<Real> values;
    };
    // Frames fall at 0, 0.05, 0.1, 0.15 and 0.2 s, and both ends are drawn, which makes five. From
    // 0 to 0.5 the second frame shows 0.5 * 0.05 / 0.2 = 0.125. A value that does not change still
    // takes the full five frames.
    const Case cases[] = {
        { "0 to 0.5", 0.0f, 0.5f, { 0.0f, 0.125f, 0.25f, 0.375f, 0.5f } },
        { "unchanged value", 0.5f, 0.5f, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f } },
        { "above 1 counts as 1", 0.5f, 7.0f, { 0.5f, 0.625f, 0.75f, 0.875f, 1.0f } },
    };
    for (const Case& c : cases) {
        // The previous target is where the bar stands now. The call moves it into start, as the
        // last check in the loop confirms, and aims at the new value.
        ProgressState state { 0.0f, c.from };
        FakeHost host(0.05f);
        EXPECT_FALSE(RunProgressFrames(state, c.p, host, false));
        ASSERT_EQ(host.values.size(), c.values.size()) << c.name;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(host.values[i], c.values[i], 1e-5f) << c.name << " frame " << i;
        EXPECT_EQ(host.presents, int(c.values.size()));
        EXPECT_EQ(host.beginFrames, 1) << "the main screen begins one render frame";
        EXPECT_FLOAT_EQ(state.start, c.from);
    }
}

TEST(ProgressFrames, ClosingAnimationRunsToItsEndAndIsCapped)
{
    {
        ProgressState state { 0.0f, 0.9f };
        FakeHost host(0.05f);
        host.closingLength = 0.5f;
        // The frame at 0.2 s already counts as closing. It and the nine after it add 0.05 s each,
        // and the tenth brings the closing time to 0.5 s, which ends the run.
        RunProgressFrames(state, 1.0f, host, true);
        // Four frames to reach 0.2 s, then frames while the animation runs, all at 1.
        EXPECT_EQ(host.presents, 4 + 10);
        EXPECT_EQ(host.beginFrames, host.presents) << "the level screen begins every frame";
        EXPECT_FLOAT_EQ(host.values.back(), 1.0f);
        EXPECT_TRUE(host.logs.empty());
    }
    {
        ProgressState state { 0.0f, 0.9f };
        FakeHost host(0.5f);
        // An animation that would in effect never finish, so only the time limit can end the loop.
        host.closingLength = 1e9f;
        RunProgressFrames(state, 1.0f, host, true);
        // The frame drawn at 10 s after the 1.0 call is the last.
        EXPECT_EQ(host.presents, 21);
        // Frames at 0, 0.5 and so on up to 10 s make 21. Cutting the animation short leaves one
        // log line, whereas the run above that ended by itself left none.
        ASSERT_EQ(host.logs.size(), 1u);
    }
}

TEST(MainLoadingScreen, BarShowsTheRightHandPartOfItsImage)
{
    const Ravelin::Rect loaded(0, 0, 620, 40);
    struct Case {
        Real v;
        Real left;
    };
    // The left edge is 620 - 610 * v: 620 gives an empty strip at 0, 315 half-way and 10 when
    // full, so the first 10 columns of the image never show. The other three edges stay put.
    for (const Case& c : { Case { 0.0f, 620.0f }, Case { 0.5f, 315.0f }, Case { 1.0f, 10.0f } }) {
        const Ravelin::Rect r = ProgressBarSource(loaded, c.v);
        EXPECT_FLOAT_EQ(r.left, c.left) << c.v;
        EXPECT_FLOAT_EQ(r.right, 620.0f);
        EXPECT_FLOAT_EQ(r.top, 0.0f);
        EXPECT_FLOAT_EQ(r.bottom, 40.0f);
    }
}

TEST(LevelLoadingScreen, ThreeScenesEachOnceThenAReset)
{
    // Several seeds, because the order of the scenes is random while the rule that none repeats
    // within a cycle must hold for any order.
    for (std::uint32_t seed : { 1u, 7u, 12345u }) {
        Ravelin::SRand(seed);
        // An empty list is the state before the first load. ChooseLoadingVariant has to bring it
        // to three entries by itself.
        gLoadingVariantsShown.clear();
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t v = ChooseLoadingVariant();
            EXPECT_LT(v, 3u);
            EXPECT_EQ(gLoadingVariant, v);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), 3u) << seed;
        EXPECT_EQ(gLoadingVariantsShown, std::vector<bool>({ true, true, true }));
        const std::uint32_t fourth = ChooseLoadingVariant();
        // The fourth choice is random, so the expected flags are built from its result. It may
        // equal the third, since the rule against repeats holds only within a cycle.
        std::vector<bool> only(3, false);
        only[fourth] = true;
        EXPECT_EQ(gLoadingVariantsShown, only) << "the fourth load starts a new cycle";
    }
}

TEST(LevelLoadingScreen, EachSceneDrawsItsOwnFiguresInOrder)
{
    // Every picture has a size of its own, so each drawn quad names its sprite.
    testsupport::DrawHarness h("level-scenes");
    struct Picture {
        const char* table;
        int w, h, x, y;
    };
    // Table name, width, height and position. The widths of Fence and Ground are even, so their
    // halves at progress 0.5 are whole numbers: 51 and 52.
    const Picture pictures[] = { { "Background", 100, 10, 0, 0 },     { "BackgroundFence", 101, 11, 0, 470 },
                                 { "Fence", 102, 12, 0, 540 },        { "Ground", 104, 13, 0, 628 },
                                 { "Fairy", 20, 21, 600, 300 },       { "Gardener", 22, 23, 720, 450 },
                                 { "Girl", 24, 25, 300, 480 },        { "Boy", 26, 27, 420, 480 } };
    std::string script;
    for (const Picture& p : pictures) {
        const std::string image = std::string(p.table) + ".png";
        h.WriteImage(image, p.w, p.h);
        // Adds one table per picture, for example Fence = { Image = "Fence.png", Pos = { 0, 540 }
        // }.
        script += std::string(p.table) + " = { Image = \"" + image + "\", Pos = { " + std::to_string(p.x) + ", " +
                  std::to_string(p.y) + " } }\n";
    }
    h.Write("level_load.lua", script);
    for (int i = 1; i <= 6; ++i)
        h.Write("loading_" + std::to_string(i) + ".lua", "MeshList = { }\nImageList = { }\n");

    struct Drawn {
        int x, y, w, h;
        bool operator==(const Drawn&) const = default;
    };
    // Sets the scene directly instead of going through the random choice, draws it at half
    // progress and gives back each quad as a rectangle in drawing order.
    auto draw = [&](LevelLoadingScreen& screen, std::uint32_t variant) {
        gLoadingVariant = variant;
        h.Begin();
        screen.DrawPicture(0.5f, 0.0f, false);
        h.End();
        std::vector<Drawn> out;
        for (const auto& q : h.Quads()) {
            // The rectangle is the bounding box of the quad's vertices, so the result does not
            // depend on the corner at which a quad starts.
            float x0 = q[0].x, y0 = q[0].y, x1 = q[0].x, y1 = q[0].y;
            for (const platform::Vertex& v : q) {
                x0 = std::min(x0, v.x);
                y0 = std::min(y0, v.y);
                x1 = std::max(x1, v.x);
                y1 = std::max(y1, v.y);
            }
            out.push_back({ int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1 - x0)), int(std::lround(y1 - y0)) });
        }
        return out;
    };
    const Drawn background { 0, 0, 100, 10 }, backFence { 0, 470, 101, 11 };
    // Half-way: the fence and the ground show their left halves.
    const Drawn fence { 0, 540, 51, 12 }, ground { 0, 628, 52, 13 };
    const Drawn fairy { 600, 300, 20, 21 }, boy { 420, 480, 26, 27 };
    const Drawn girl { 300, 480, 24, 25 }, gardener { 720, 450, 22, 23 };

    // One screen serves all the draws below, so a change that one scene made to a shared sprite
    // would show up in the next.
    LevelLoadingScreen screen;
    // In the first scene the fairy and the boy stand apart; the others keep their places.
    EXPECT_EQ(draw(screen, 0), (std::vector<Drawn> { background, { 680, 250, 20, 21 }, { 340, 465, 26, 27 }, backFence,
                                                    fence, ground }));
    // The fairy and the boy are back at their loaded places straight after the first scene drew
    // them elsewhere.
    EXPECT_EQ(draw(screen, 1), (std::vector<Drawn> { background, fairy, girl, boy, backFence, fence, ground }));
    // The girl is missing here and the gardener comes between the fence and the ground, so the
    // ground is drawn over him.
    EXPECT_EQ(draw(screen, 2), (std::vector<Drawn> { background, fairy, boy, backFence, fence, gardener, ground }));
    // Element 1 is the fairy. Her shift is 80 to the right and 50 up from (600, 300). Were it
    // added to the last position instead, a second draw of this scene could put her at (760, 200).
    EXPECT_EQ(draw(screen, 0)[1], (Drawn { 680, 250, 20, 21 })) << "moved from the loaded place, not again";
}
