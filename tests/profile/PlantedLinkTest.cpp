// Nothing planted in the data folder is written through: a symbolic or hard link at a
// temporary's name, at a log's or at a report's is replaced, never followed; a data folder
// others may write to is made private before anything is read from it.
#include "profile/ProfileFixture.h"

#include "Log/LogManager.h"
#include "platform/Files.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace profiletest;

namespace {

using PlantedLinks = ProfileFixture;

struct Outside {
    fs::path path;
    Bytes bytes { 'k', 'e', 'e', 'p' };

    explicit Outside(const fs::path& at) : path(at)
    {
        WriteBytes(path, bytes);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
            | fs::perms::others_read);
    }
    void ExpectUnchanged(const std::string& what) const
    {
        EXPECT_EQ(ReadBytes(path), bytes) << what;
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
            << what;
    }
};

} // namespace

TEST_F(PlantedLinks, ALinkAtEachTemporaryNameIsReplacedAndItsTargetKept)
{
    CreatePlayer(u"Ann");
    profile->SaveSettings();
    profile->SaveAll();
    // Every file a save writes, each with a symbolic link at its temporary's name: the options'
    // OK, the list of players, and the whole profile.
    const std::vector<std::string> names = FolderNames();
    ASSERT_GE(names.size(), 4u);
    std::vector<std::unique_ptr<Outside>> outside;
    for (const std::string& name : names) {
        outside.push_back(std::make_unique<Outside>(h->dir / ("outside-" + name)));
        fs::create_symlink(outside.back()->path, folder / (name + ".tmp"));
    }
    profile->mMusicVolume = 0.1f;
    profile->SaveSettings();
    profile->SaveUsers();
    profile->SaveAll();
    for (std::size_t i = 0; i < names.size(); ++i) {
        outside[i]->ExpectUnchanged(names[i]);
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / (names[i] + ".tmp")))) << names[i];
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / names[i]))) << names[i];
    }
    EXPECT_TRUE(profile->LoadSettings(false));
    EXPECT_FLOAT_EQ(profile->mMusicVolume, 0.1f);
}

TEST_F(PlantedLinks, NewFilesNeverWriteThroughWhatStandsAtTheirName)
{
    fs::create_directories(folder);
    const Outside target(h->dir / "outside.txt");
    const fs::path name = folder / "planted";
    // A symbolic link, a dangling one, and a hard link to a file elsewhere.
    const struct {
        const char* what;
        void (*plant)(const fs::path& target, const fs::path& at);
    } plants[] = {
        { "symbolic link", [](const fs::path& t, const fs::path& at) { fs::create_symlink(t, at); } },
        { "dangling link", [](const fs::path& t, const fs::path& at) { fs::create_symlink(t.string() + "-none", at); } },
        { "hard link", [](const fs::path& t, const fs::path& at) { fs::create_hard_link(t, at); } },
    };
    for (const auto& plant : plants) {
        SCOPED_TRACE(plant.what);
        // The three writers: a replaced save, a log or report file, the log manager's stream.
        for (int writer = 0; writer < 3; ++writer) {
            fs::remove(name);
            plant.plant(target.path, name);
            std::string error;
            if (writer == 0) {
                const fs::path save = folder / "save.dat";
                fs::remove(fs::path(save.string() + ".tmp"));
                plant.plant(target.path, save.string() + ".tmp");
                ASSERT_TRUE(platform::ReplaceFile(save.string(), Bytes { 1, 2 }, error)) << error;
                EXPECT_EQ(ReadBytes(save), (Bytes { 1, 2 }));
            } else if (writer == 1) {
                platform::OutputFile file;
                ASSERT_TRUE(file.Create(name.string()));
                EXPECT_TRUE(file.Write("report\n"));
            } else {
                ASSERT_TRUE(h->log->OpenStream("planted", name.string()));
            }
            target.ExpectUnchanged(plant.what + std::string(", writer ") + std::to_string(writer));
            EXPECT_FALSE(fs::exists(fs::path(target.path.string() + "-none")));
            if (writer != 0) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
            }
        }
    }
    // A folder at the name is not taken away.
    fs::remove(name);
    fs::create_directories(name / "inside");
    platform::OutputFile file;
    EXPECT_FALSE(file.Create(name.string()));
    EXPECT_TRUE(fs::exists(name / "inside"));
}

TEST_F(PlantedLinks, ADataFolderOthersMayWriteToIsMadePrivateAndLogged)
{
    const struct {
        fs::perms mode;
        fs::perms after;
        bool logged;
    } cases[] = {
        { fs::perms::all, fs::perms::owner_all, true },
        { fs::perms::owner_all | fs::perms::group_all, fs::perms::owner_all, true },
        { fs::perms::owner_all | fs::perms::others_write | fs::perms::others_exec, fs::perms::owner_all, true },
        // Readable by others is the user's choice; only writable is a risk.
        { fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, fs::perms::owner_all
            | fs::perms::group_read | fs::perms::group_exec, false },
    };
    for (const auto& c : cases) {
        fs::create_directories(folder);
        fs::permissions(folder, c.mode);
        const int before = Logged("made private (0700)");
        profile->LoadUsers(false);
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, c.after) << int(c.mode);
        EXPECT_EQ(Logged("made private (0700)") - before, c.logged ? 1 : 0) << int(c.mode);
    }
    // Made by the game: 0700 whatever the umask lets through.
    fs::remove_all(folder);
    const mode_t old = umask(0);
    CreatePlayer(u"Ann");
    umask(old);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}
