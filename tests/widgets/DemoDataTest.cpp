// The GUI page's widget data: the name entry's caret is its font's caret bar, and the
// container builds with every control the page looks for.
#include "WidgetHarness.h"

#include "Gui/GuiCheckBox.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiGeometry.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Script/LuaScript.h"

#include <cstdlib>
#include <filesystem>

using namespace Ravelin;
using widgettest::Widgets;

namespace {

// Only an unset variable gives the fallback; one set to nothing is used as it is. The fallbacks
// are relative, so they depend on the folder the test is started from.
std::filesystem::path EnvDir(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

Rect GlobalRect(const std::filesystem::path& file, const char* name)
{
    LuaScript script;
    // DoFile returns true on failure, hence the negated check.
    EXPECT_FALSE(script.DoFile(file.string())) << file;
    LuaObject value = script.GetGlobal(name);
    Rect r;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
    // failure the caller still gets a rectangle, so its own checks run on.
    EXPECT_TRUE(value.IsTable() && value.GetFloats4(r.left, r.top, r.right, r.bottom)) << file << " " << name;
    return r;
}

// The demo's own data folders, searched as the program searches them.
struct DemoWidgets : Widgets {
    DemoWidgets()
    {
        // Both folders are added before strings.xml is loaded, so the load can search them.
        files->AddPath((EnvDir("BRINDLEWICK_SOURCE_DIR", "../..") / "media").string());
        files->AddPath((EnvDir("BRINDLEWICK_BUILD_DIR", "..") / "media").string());
        locale->Load("strings.xml");
    }
};

} // namespace

TEST(WidgetDemoData, TheNameEntrysCaretIsItsFontsCaretBar)
{
    DemoWidgets w;
    GuiContainer* c = w.gui->CreateContainer("guidemo.gui", "GuiDemoWidgets", w.gui.get());
    // The cast gives null for a missing element and for one of another type, so the assert below
    // covers both.
    auto* edit = dynamic_cast<GuiEdit*>(c->GetElement("GUIDEMO_NAME_EDIT"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->mFont, nullptr);
    EXPECT_EQ(edit->mMaxChars, 12);
    const std::string fontName = "font02.fnt";
    // The same pointer is expected, not just an equal font: a second request must return the font
    // already loaded.
    EXPECT_EQ(edit->mFont, w.fonts->GetFont(fontName));
    // Read straight from the font's script, without the GUI, so the expected value does not come
    // from the code under test.
    const Rect fontCaret = GlobalRect(EnvDir("BRINDLEWICK_BUILD_DIR", "..") / "media" / fontName, "CursorRect");
    EXPECT_EQ(edit->mCursorRect, fontCaret);
    // Two unset rectangles would also compare equal, so this makes sure that there is a caret bar
    // at all.
    EXPECT_TRUE(RectIsSet(fontCaret));
}

TEST(WidgetDemoData, TheWidgetsContainerHasItsControls)
{
    DemoWidgets w;
    GuiContainer* c = w.gui->CreateContainer("guidemo.gui", "GuiDemoWidgets", w.gui.get());
    auto* list = dynamic_cast<GuiList*>(c->GetElement("GUIDEMO_LIST"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mVisibleRows, 5);
    EXPECT_NE(list->mUpButton, nullptr);
    EXPECT_NE(list->mDownButton, nullptr);
    ASSERT_NE(list->mSlider, nullptr);
    // The list scrolls vertically, unlike the music slider checked below.
    EXPECT_FALSE(list->mSlider->mHorizontal);
    auto* music = dynamic_cast<GuiSlider*>(c->GetElement("GUIDEMO_MUSIC_SLIDER"));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->mHorizontal);
    EXPECT_NE(dynamic_cast<GuiCheckBox*>(c->GetElement("GUIDEMO_MUTE_CHECK")), nullptr);
    EXPECT_NE(c->GetElement("GUIDEMO_SPEAKER"), nullptr);
    for (const char* label : { "GUIDEMO_SELECTED_LABEL", "GUIDEMO_MUSIC_LABEL", "GUIDEMO_HELLO_LABEL" })
        EXPECT_NE(dynamic_cast<GuiText*>(c->GetElement(label)), nullptr) << label;
    // Checked last, so it covers messages logged while the container was built and during the
    // lookups above.
    EXPECT_FALSE(w.LoggedPart("not found"));
}
