// The rule that finds the data, wherever the program is started from.
#include "platform/DataRoot.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(DataRoot, VariableThenInstalledPrefixThenBuildTree)
{
    const testsupport::ScratchDir dir("data-root");
    const fs::path prefix = dir.Path() / "prefix";
    const fs::path share = prefix / "share/games/brindlewick";
    const fs::path bare = dir.Path() / "bare";
    const fs::path build = dir.Path() / "build/data-root";
    fs::create_directories(share);
    fs::create_directories(prefix / "games");
    fs::create_directories(bare / "games");
    fs::create_directories(build);
    const std::string installed = (prefix / "games/brindlewick").string();
    const std::string elsewhere = (bare / "games/brindlewick").string();

    struct Case {
        const char* what;
        const char* variable;
        std::string executable;
        std::string buildRoot;
        std::string expected;
    };
    const std::string variable = (dir.Path() / "chosen").string();
    const Case cases[] = {
        { "the variable wins over an installed prefix", variable.c_str(), installed, build.string(), variable },
        { "an empty variable counts as unset", "", installed, build.string(), share.string() },
        { "installed: <exe>/../share/games/brindlewick", nullptr, installed, build.string(), share.string() },
        { "a prefix without the data falls back to the build tree", nullptr, elsewhere, build.string(), build.string() },
        { "no executable path: the build tree", nullptr, "", build.string(), build.string() },
        { "nothing found: empty, the current folder decides", nullptr, elsewhere, (dir.Path() / "gone").string(), "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ChooseDataRoot(c.variable, c.executable, c.buildRoot), c.expected) << c.what;

    // A relative variable is made absolute against the current folder.
    EXPECT_EQ(platform::ChooseDataRoot("/", "", ""), "/");
    EXPECT_TRUE(fs::path(platform::ChooseDataRoot(".", "", "")).is_absolute());
}

TEST(DataRoot, TheBuildTreeRootHoldsSourcesAndGeneratedData)
{
    // Test programs are built in the build tree and are not installed, so the rule gives them
    // its data root (unless the variable is set): media/ with config.cfg, build/media with
    // the generated pictures.
    const fs::path root = platform::DataRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_TRUE(fs::is_regular_file(root / "media/config.cfg")) << root;
    EXPECT_TRUE(fs::is_directory(root / "build/media")) << root;
}
