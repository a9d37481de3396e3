// The shipped tutorial scripts: their groups and steps keep the rules the running tutorial
// needs, and every hint they name loads with its frame, a short delay and a text that exists.
#include "TutorialFixture.h"

#include "hints/HintFixture.h"

#include "Gui/Font.h"
#include "Gui/Text.h"
#include "Render/Sprite.h"
#include "support/AssertCatcher.h"
#include "support/ProgramRun.h"
#include "Map/MapHints.h"
#include "Util/HintManager.h"

#include <gtest/gtest.h>

namespace {

// The fake level with a real hint manager behind it.
struct LoadingView : tutorialtest::FakeView {
    explicit LoadingView(HintManager& manager) : hints(manager) {}
    void LoadHints(const std::string& file) override
    {
        FakeView::LoadHints(file);
        hints.Load(file, false);
    }
    HintManager& hints;
};

class ShippedScripts : public ::testing::Test {
protected:
    ShippedScripts()
    {
        f.files->AddPath((testsupport::SourceDir() / "media").string());
        f.files->AddPath((testsupport::BuildDir() / "media").string());
        f.locale->Load("strings.xml");
    }
    std::unique_ptr<Education> Load(const std::string& file)
    {
        auto script = std::make_unique<Education>(file);
        script->SetView(&view);
        testsupport::AssertCatcher catcher;
        script->Load();
        return script;
    }
    hinttest::Fixture f;
    HintManager hints;
    LoadingView view { hints };
};

TEST_F(ShippedScripts, GroupsAndStepsKeepTheRules)
{
    struct Script {
        const char* file;
        bool groupOne;
        // Groups whose steps no routine drives: each runs by its own count-down and clicks.
        std::vector<std::int32_t> untriggered;
    };
    const Script scripts[] = {
        { "Education1.lua", true, {} },
        { "Education2.lua", false, {} },
        { "Education3.lua", true, {} },
        { "Education4.lua", false, {} },
        { "Education8.lua", false, {} },
        { "Education21.lua", true, { 0 } },
        { "Educationshop.lua", false, { 0 } },
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.file);
        auto script = Load(s.file);
        EXPECT_TRUE(script->IsRunnable());
        EXPECT_EQ(script->mGroups.count(1) != 0, s.groupOne);
        EXPECT_EQ(script->mGroups.size(), s.groupOne ? 2u : 1u);
        for (const auto& [key, g] : script->mGroups)
            for (const EducationEvent& ev : g.events) {
                SCOPED_TRACE(ev.hintName);
                if (ev.lock > 0) {
                    EXPECT_EQ(ev.eventType, 0) << "a locking step must end by a click";
                }
                if (std::find(s.untriggered.begin(), s.untriggered.end(), key) != s.untriggered.end()) {
                    EXPECT_EQ(ev.eventType, 0);
                    EXPECT_GE(ev.startTime, 0.0f);
                }
                EXPECT_NE(hints.Find(ev.hintName), nullptr) << "named in the script's own HintList";
            }
    }
    // The storehouse window's dimming ends only past index 0 of group 1.
    EXPECT_GE(Load("Education1.lua")->mGroups[1].events.size(), 2u);
    EXPECT_GE(Load("Education21.lua")->mGroups[1].events.size(), 2u);
    // Level 2's routine reads steps 0 to 10 and ends on a closing tip.
    EXPECT_EQ(Load("Education2.lua")->mGroups[0].events.size(), 12u);
}

TEST_F(ShippedScripts, TheirHintsShowAtPriorityTwoWithATextThatFits)
{
    for (const char* file : { "Education1.lua", "Education2.lua", "Education3.lua", "Education4.lua", "Education8.lua",
             "Education21.lua", "Educationshop.lua" })
        Load(file);
    ASSERT_FALSE(hints.mHints.empty());
    for (const auto& [name, record] : hints.mHints) {
        SCOPED_TRACE(name);
        const Hint& hint = *record.mHint;
        ASSERT_NE(hint.mFrame, nullptr);
        EXPECT_NE(hint.mFrame->GetTexture(), nullptr);
        ASSERT_NE(hint.mCorners, nullptr);
        // A priority-2 request starts its wait at 1.1 s: a longer delay never passes.
        EXPECT_LT(hint.mDelay, 1.1f);
        // The tip's text, and on a tip about what the next level needs the line the shop fills
        // with the stars still missing.
        ASSERT_EQ(hint.mTexts.count("text"), 1u);
        EXPECT_EQ(hint.mTexts.size(), 1u + hint.mTexts.count("starsMissing"));
        std::string upper = name;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(hint.mTexts.at("text")->mCaption, upper);
        for (const auto& [entry, text] : hint.mTexts) {
            std::vector<std::u16string> shown = { f.locale->getStringByNameAsUtf16(text->mCaption) };
            ASSERT_FALSE(shown[0].empty()) << text->mCaption;
            if (entry == "starsMissing")
                shown.push_back(MapHints::StarsMissingText(999999));
            ASSERT_NE(text->mFont, nullptr);
            const Ravelin::Rect& area = text->mTextArea;
            for (const std::u16string& words : shown) {
                const auto lines = text->mFont->LayOutLines(words, area.right - area.left, 1, 1, 1, 1);
                EXPECT_LE(float(lines.size()) * text->mFont->GetLineHeight(), area.bottom - area.top)
                    << entry << " needs " << lines.size() << " lines";
            }
            EXPECT_LE(area.bottom, float(hint.mWinH)) << entry;
        }
    }
    EXPECT_FALSE(f.LoggedPart("LoadImage is NULL"));
}

} // namespace
