// The options window's full-screen box against a running application on the headless backend:
// the display is reset only for a change, and the settings file keeps the mode the application
// ends up in, not the box.
#include "App/TimerManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/InputLocks.h"
#include "GUI/Options.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/CursorManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiManager.h"
#include "Main/GameApplication.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"

#include "headless/Headless.h"
#include "platform/Platform.h"
#include "platform/SystemFacts.h"
#include "support/DrawHarness.h"
#include "support/ProgramRun.h"
#include "support/RecordingDevice.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The managers Run would make, on the recording device, without a loop; full screen at first.
class TestGame : public GameApplication {
public:
    // Needs the backend installed and Configure called first, as SetUp does: the window handle is
    // taken from whatever platform::Get() returns at this moment.
    void Build(platform::GraphicsDevice* device, Ravelin::DisplayQuery* display)
    {
        mWindow = platform::Get().window;
        mTimerManager = new Ravelin::TimerManager();
        // The first two rows of the test's table count on starting in full screen: ticking the box
        // is then no change, and clearing it is a request for one.
        mWindowed = false;
        platform::MachineFacts facts;
        mRenderSystem = new Ravelin::RenderSystem(device, display, 1024, 768, false, &facts);
        mSpriteManager = new Ravelin::SpriteManager();
        mGuiManager = new Ravelin::GuiManager();
        mFontManager = new Ravelin::FontManager();
        mCursorManager = new Ravelin::CursorManager();
    }
};

// Joins a real Options window to a TestGame whose device records its resets. The game is published
// through gGameApplication before the window is made. A fresh scratch folder stands in for the
// user's data folder, so the settings written on OK can be read back without touching real ones.
struct OptionsDisplay : ::testing::Test {
    void SetUp() override
    {
        if (!fs::exists(testsupport::BuildDir() / "media/options_window.png"))
            GTEST_SKIP() << "the demo data is built by `make` into build/media";
        // Kept for TearDown, because relative paths resolve from the source folder from here on.
        work = fs::current_path();
        fs::current_path(testsupport::SourceDir());
        backend.Install();
        data = std::make_unique<testsupport::ScratchDir>("options-display");
        // The value is copied before setenv replaces it, since the pointer from getenv may not
        // survive that call. hadHome tells an unset variable from an empty one, which oldHome
        // alone could not.
        const char* old = std::getenv("XDG_DATA_HOME");
        oldHome = old != nullptr ? old : "";
        hadHome = old != nullptr;
        setenv("XDG_DATA_HOME", data->Path().c_str(), 1);
        // These globals outlive a test, so they are set to known values instead of trusting what
        // an earlier test left.
        SetInputLocks(0);
        gLoaderBusy.store(0);

        game = std::make_unique<TestGame>();
        game->Configure();
        game->Build(&device, &display);
        gGameApplication.store(game.get());
        profile = std::make_unique<Profile>();
        // Player 0 is declared loaded without being created, which is enough here for the settings
        // to be saved and read back.
        profile->mCurrentId = 0;
        gProfileLoaded.store(1);
        // The manager gets a maker for the options window alone, so the other windows and their
        // data are not needed.
        windows = std::make_unique<GameGuiManager>(
            GameWindowMakers { { GMT_OPTIONS, [](GameGuiManager& m) -> Blank* { return new Options(m); } } });
        windows->Load();
        windows->Init();
        options = dynamic_cast<Options*>(windows->Get(GMT_OPTIONS));
        // A fatal failure in SetUp keeps the test body from running, so the helpers use options
        // and its box without checking them again.
        ASSERT_NE(options, nullptr);
        ASSERT_NE(options->mFullScreen, nullptr);
        // Taken last, so resets made while setting up are not charged to the test.
        baseResets = device.resets.size();
    }
    // Goes backwards through SetUp: the windows and the profile go while the application still
    // exists, then the global pointer is cleared before the object behind it is destroyed.
    void TearDown() override
    {
        windows.reset();
        profile.reset();
        // gtest runs TearDown after a skipped SetUp too, and then no game was made.
        if (game != nullptr)
            gGameApplication.store(nullptr);
        game.reset();
        gProfileLoaded.store(0);
        gLoaderBusy.store(0);
        // OK applies the pretty cursor box as well as the full-screen one, so this global may have
        // changed.
        gPrettyCursor.store(1);
        SetInputLocks(0);
        if (hadHome)
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        backend.Uninstall();
        // Empty when SetUp skipped before storing the folder.
        if (!work.empty())
            fs::current_path(work);
    }
    // Opens the window, sets the box, presses OK and lets the window close.
    void Ok(bool fullScreen)
    {
        windows->SetCurrent(GMT_OPTIONS);
        // Set after the opening, because the window fills its controls in when it opens.
        options->mFullScreen->mChecked = fullScreen;
        Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
        // Naming the button as the front message stands for a click. Update(0) handles it without
        // moving time on, and the message is removed so that the updates below don't press OK
        // again.
        gui.SetMessages(options->mContainer->GetElement("OPT_OK_BUTTON"));
        options->Update(0);
        gui.RemoveMessage();
        // At most 200 steps of 0.05, ten seconds of window time, so a window that fails to close
        // ends in a failed assertion and not in an endless loop.
        for (int i = 0; i < 200 && windows->GetCurrentId() == GMT_OPTIONS; ++i)
            options->Update(0.05f);
        // ASSERT returns from this helper only; the calling test carries on with its own checks.
        ASSERT_EQ(windows->GetCurrentId(), GMT_NONE);
    }
    int SavedWindowed()
    {
        // 7 is neither 0 nor 1, so a load that leaves the field alone fails against both expected
        // values.
        profile->mWindowed = 7;
        profile->LoadSettings(false);
        return profile->mWindowed;
    }

    fs::path work;
    headless::Backend backend;
    testsupport::RecordingDevice device;
    testsupport::FixedDisplay display;
    // Not reset in TearDown: the folder lasts until the fixture is destroyed, after the profile
    // and the game that use it are gone.
    std::unique_ptr<testsupport::ScratchDir> data;
    std::unique_ptr<TestGame> game;
    std::unique_ptr<Profile> profile;
    std::unique_ptr<GameGuiManager> windows;
    Options* options = nullptr;
    std::size_t baseResets = 0;
    std::string oldHome;
    bool hadHome = false;
};

} // namespace

TEST_F(OptionsDisplay, OnlyAChangeResetsAndTheSavedModeIsTheApplications)
{
    struct Case {
        const char* what;
        bool box;         // full screen ticked
        bool loaderBusy;  // a loader holds the device
        // Running total since SetUp, not this row's own count: "back to full screen" expects 2,
        // one reset for going to a window and one for returning.
        std::size_t resets;
        bool windowed;    // the application's mode afterwards, and the saved one
    };
    // The order matters, as each row starts in the mode the one before it left. The second row
    // tells the box from the application: the box is cleared, the change is refused, and full
    // screen must be what is saved.
    const Case cases[] = {
        { "unchanged", true, false, 0, false },
        { "refused while a loader is busy", false, true, 0, false },
        { "to a window", false, false, 1, true },
        { "unchanged in a window", false, false, 1, true },
        { "back to full screen", true, false, 2, false },
    };
    for (const Case& c : cases) {
        gLoaderBusy.store(c.loaderBusy ? 1 : 0);
        Ok(c.box);
        // Cleared before the checks, so the flag covers the OK and the closing and nothing else.
        gLoaderBusy.store(0);
        EXPECT_EQ(device.resets.size() - baseResets, c.resets) << c.what;
        EXPECT_EQ(game->IsWindowed(), c.windowed) << c.what;
        EXPECT_EQ(SavedWindowed(), c.windowed ? 1 : 0) << c.what;
    }
}
