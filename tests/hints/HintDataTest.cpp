// The game's own hint files: every hint loads with its frame and arrow, its texts are in
// strings.xml and fit their areas, and the buyers' hints stand in kind order with their heads.
#include "HintFixture.h"

#include "Gui/Font.h"
#include "Gui/Text.h"
#include "Map/MapHints.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

// Loads the real media instead of files made up by the test, so a broken hint, string or picture
// fails here. It is rebuilt for each test.
class GameHints : public ::testing::Test {
protected:
    GameHints()
    {
        // Both folders have to be known before the first load, since strings and hints are found
        // through these paths.
        f.files->AddPath((testsupport::SourceDir() / "media").string());
        f.files->AddPath((testsupport::BuildDir() / "media").string());
        f.locale->Load("strings.xml");
        // In scope while the hints load, so an assert raised there arrives as an exception.
        testsupport::AssertCatcher catcher;
        hints.LoadAll();
    }
    hinttest::Fixture f;
    // Declared after the fixture and so destroyed before it, while the managers it was loaded with
    // still exist.
    HintManager hints;
};

TEST_F(GameHints, EveryHintHasItsFrameArrowAndTextsThatFit)
{
    ASSERT_GE(hints.mHints.size(), 56u + 14u);
    for (const auto& [name, record] : hints.mHints) {
        const Hint& hint = *record.mHint;
        // ASSERT and not EXPECT, because the next line goes through the pointer.
        ASSERT_NE(hint.mFrame, nullptr) << name;
        EXPECT_NE(hint.mFrame->GetTexture(), nullptr) << name;
        ASSERT_NE(hint.mCorners, nullptr) << name;
        EXPECT_NE(hint.mCorners->GetTexture(), nullptr) << name;
        EXPECT_GT(hint.mWinW, 0) << name;
        EXPECT_FLOAT_EQ(hint.mDelay, 2.0f) << name;
        ASSERT_FALSE(hint.mTexts.empty()) << name;
        for (const auto& [entry, text] : hint.mTexts) {
            ASSERT_NE(text->mFont, nullptr) << name << " " << entry;
            // The texts that may appear in this area, first the caption's own. An empty result
            // means the string is missing or blank.
            std::vector<std::u16string> shown = { f.locale->getStringByNameAsUtf16(text->mCaption) };
            ASSERT_FALSE(shown[0].empty()) << name << " " << text->mCaption;
            // The map and the shop write a count of missing stars over this line's caption.
            if (entry == "starsMissing")
                shown.push_back(MapHints::StarsMissingText(999999));
            const Ravelin::Rect& area = text->mTextArea;
            for (const std::u16string& words : shown) {
                // Breaks the words at the width of the area, as drawing would at natural size.
                const auto lines = text->mFont->LayOutLines(words, area.right - area.left, 1, 1, 1, 1);
                // Height needed is lines times line height: three lines of 20 need an area at
                // least 60 high.
                EXPECT_LE(float(lines.size()) * text->mFont->GetLineHeight(), area.bottom - area.top)
                    << name << ": " << entry << " needs " << lines.size() << " lines";
            }
            // Text areas are relative to the hint's window, so their right and bottom edges are
            // compared with its size directly.
            EXPECT_LE(area.right, float(hint.mWinW)) << name;
            EXPECT_LE(area.bottom, float(hint.mWinH)) << name;
        }
    }
    // A picture that fails to load is logged, so the log is searched as well, after all hints are
    // in.
    EXPECT_FALSE(f.LoggedPart("LoadImage is NULL"));
}

TEST_F(GameHints, TheBuyersHintsStandInKindOrderWithTheirHeads)
{
    ASSERT_EQ(hints.mPortraitHints.size(), 14u);
    // The position in this list is the buyer's kind, the number GetPortraitHint takes. Reordering
    // either side would show the wrong buyer's hint.
    const char* const names[14] = { "PEASANT", "GIRL", "PRINCE", "SLEEPER", "GENERAL", "SMELLY", "PROFESSOR", "MUSICIAN",
        "FATB", "PRINCESS", "SMELLY2", "FAT", "COUNTESS", "GRANDMA" };
    for (int n = 0; n < 14; ++n) {
        const Hint* hint = hints.GetPortraitHint(n);
        ASSERT_NE(hint, nullptr) << n;
        ASSERT_EQ(hint->mImages.count("portrait"), 1u) << n;
        // The heads stand side by side in one strip, 56 x 56 each. Kind 3 is cut from x 168 to
        // 224.
        EXPECT_EQ(hint->mImages.at("portrait")->mSrcRect, Ravelin::Rect(56.0f * n, 0, 56.0f * n + 56, 56)) << n;
        EXPECT_EQ(hint->mTexts.at("name")->mCaption, std::string("BUYER_") + names[n] + "_NAME");
        EXPECT_EQ(hint->mTexts.at("text")->mCaption, std::string("BUYER_") + names[n] + "_HINT");
    }
    // One past the last kind gives null, not an assert, so callers have to check the result.
    EXPECT_EQ(hints.GetPortraitHint(14), nullptr);
}

} // namespace
