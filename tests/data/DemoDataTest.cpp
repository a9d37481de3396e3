/*
 * Reads the demo media through a real file manager, Lua script and text table, and checks values
 * the data must hold. The config and string tests add the media folder as a search path and load
 * by bare name; the last test walks the folder on disk directly.
 */
#include "DataFixture.h"

#include "File/FileSysLocal.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"

#include <cstdlib>
#include <vector>

using namespace Ravelin;
using datatest::DataTest;

namespace {

std::filesystem::path SourceMedia()
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    return std::filesystem::path(source ? source : "..") / "media";
}

} // namespace

// The real demo data, read through the real managers.
using DemoData = DataTest;

TEST_F(DemoData, ConfigListsTheGeneratedDataFolderAndDefaultVolumes)
{
    mFiles->AddPath(SourceMedia().string());
    LuaScript script;
    // DoFile gives false when the script ran, the opposite sense to LocaleManager::Load.
    ASSERT_FALSE(script.DoFile("config.cfg"));

    std::vector<std::string> folders;
    LuaObject list = script.GetGlobal("FileSysLocal");
    ForEachValue(list, [&](LuaObject& folder) {
        std::string text;
        // A list entry that is not a string is skipped, so it shows up only as a missing folder in
        // the comparison.
        if (ReadString(folder, text))
            folders.push_back(text);
    });
    EXPECT_EQ(folders, std::vector<std::string>({ "build/media" }));

    LuaObject settings = script.GetGlobal("DefaultSettings");
    float music = 0, sound = 0;
    EXPECT_TRUE(ReadReal(settings, "Music", music));
    EXPECT_TRUE(ReadReal(settings, "Sound", sound));
    EXPECT_FLOAT_EQ(music, 0.7f);
    EXPECT_FLOAT_EQ(sound, 0.7f);
}

TEST_F(DemoData, StringsHoldTheGameNameAndCyrillicText)
{
    mFiles->AddPath(SourceMedia().string());
    LocaleManager locale;
    ASSERT_TRUE(locale.Load("strings.xml"));
    EXPECT_EQ(locale.getStringByNameAsUtf16("game_name"), u"Brindlewick");
    EXPECT_EQ(locale.getStringByNameAsUtf16("welcome"), u"Добро пожаловать на ферму!");
}

TEST_F(DemoData, FileNamesAreLowerCase)
{
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceMedia())) {
        const std::string name = entry.path().filename().string();
        // The walk visits folders as well as files, so folder names are held to the same rule.
        EXPECT_EQ(name, AsciiLower(name)) << entry.path();
        ++count;
    }
    // An empty media folder would pass the loop without checking a single name.
    EXPECT_GT(count, 0);
}
