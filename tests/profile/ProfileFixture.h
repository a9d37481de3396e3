#pragma once
// A game around the profile: Main with a player window whose list is real, windows 1, 7 and
// 14 recording what is done to them, the Game screen, a map with progress boards, and a
// data folder of the test's own (XDG_DATA_HOME) that the files go to.
#include "widgets/WidgetHarness.h"

#include "GUI/GameGuiManager.h"
#include "Game/AchievementSystem.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/SaveFile.h"
#include "Game/SaveLoad.h"
#include "Gui/GuiList.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Map/MapProgress.h"
#include "Particle/ParticleManager.h"
#include "Profile.h"
#include "Util/SkeletonManager.h"

#include "support/ProgramRun.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace profiletest {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Window 8 with nothing but its list.
class PlayerWindow : public Blank, public PlayerListWindow {
public:
    explicit PlayerWindow(widgettest::Widgets& widgets) : mWidgets(widgets) {}
    void Load() override
    {
        Ravelin::GuiContainer* panel = mWidgets.Load(
            "Panel = { { Type = 'list', Name = 'PROFILES_LIST', Image = 'ui.tga', Pos = { 0, 0 },"
            " SrcRect = { 0, 0, 100, 120 }, ListRect = { 10, 10, 90, 110 }, Hover = { 0, 120, 80, 140 },"
            " Select = { 0, 140, 80, 160 }, Font = 'test.fnt' } }\n");
        mList = panel != nullptr ? dynamic_cast<Ravelin::GuiList*>(panel->GetElement("PROFILES_LIST")) : nullptr;
    }
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
    Ravelin::GuiList* GetPlayerList() override { return mList; }

    Ravelin::GuiList* mList = nullptr;

private:
    widgettest::Widgets& mWidgets;
};

// The map's side of the profile: its boards' block is one byte, 0 or 1; anything else is
// refused, and a file that ends before the block loads with the boards reset.
class BoardMap : public Blank, public MapProgress {
public:
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
    void ResetItems() override { mOpenedUpTo = -1; }
    void OpenReachedItems() override { mOpenedUpTo = _GetGameInfo()->GetReachedLevel(); }
    void SaveBoards(SaveWriter& file) override { file.WriteU8(mBoard); }
    bool LoadBoards(SaveReader* file) override
    {
        mBoard = 0;
        if (file == nullptr || file->Remaining() == 0)
            return true;
        const std::uint8_t board = file->ReadU8();
        if (file->Failed() || board > 1)
            return false;
        mBoard = board;
        return true;
    }

    void OnLevelReached(std::uint16_t reached) override { mReached.push_back(reached); }

    int mOpenedUpTo = -1;
    std::uint8_t mBoard = 0;
    std::vector<std::uint16_t> mReached;
};

struct ProfileFixture : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<widgettest::Widgets>();
        // A level's entity manager makes its effects when the level loads.
        particles = std::make_unique<Ravelin::ParticleManager>();
        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        h->Write("config.cfg", "DefaultSettings = { Music = 0.5, Sound = 0.25 }\n");
        // Starting a level shows the level loading screen and builds the level's field.
        h->files->AddPath((testsupport::SourceDir() / "media").string());
        h->files->AddPath((testsupport::BuildDir() / "media").string());
        home = h->dir / "data";
        folder = home / "brindlewick";
        const char* old = std::getenv("XDG_DATA_HOME");
        hadHome = old != nullptr;
        oldHome = hadHome ? old : "";
        setenv("XDG_DATA_HOME", home.c_str(), 1);

        GameWindowMakers makers = testsupport::RecordingMakers({ 1, 7, 14 }, journal);
        makers[GMT_PLAYER_SELECT] = [this](GameGuiManager&) -> Blank* { return players = new PlayerWindow(*h); };
        main = std::make_unique<Main>(makers);
        game = new Game();
        map = new BoardMap();
        main->Add("Game", game, true);
        main->Add("Map", map, true);
        main->Add("MainMenu", new testsupport::RecordingWindow(102, journal), true);
        main->Add("ScriptMoview", new testsupport::RecordingWindow(103, journal), true);
        main->GetGameGuiManager()->Load();
        main->SetCurrent(SCREEN_MAINMENU);
        ASSERT_NE(players->mList, nullptr);
        AchievementData goal;
        goal.mMaxProgress = 10;
        main->mAchievements->AddDefinition(1, goal);
        main->mAchievements->AddDefinition(4, goal);

        gProfileLoaded.store(0);
        gMapLevelClicked.store(0);
        gIsLoading.store(0);
        gPrettyCursor.store(1);
        gLevelSalesCount = 0;
        profile = std::make_unique<Profile>();
        journal.clear();
    }
    void TearDown() override
    {
        profile.reset();
        main.reset();
        skeletons.reset();
        particles.reset();
        h.reset();
        if (hadHome)
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        gProfileLoaded.store(0);
        gIsLoading.store(0);
        gPrettyCursor.store(1);
    }

    Ravelin::GuiList& List() { return *players->mList; }
    fs::path File(const std::string& name) const { return folder / name; }
    fs::path PlayerFile(std::int32_t id, int slot) const
    {
        return folder / ("Save" + std::to_string(id) + "_" + std::to_string(slot) + ".dat");
    }
    // As the player window does it: (name, next id) appended and selected, then made.
    void CreatePlayer(const std::u16string& name)
    {
        List().AddItem(name, profile->mNextId);
        List().SetSelected(List().GetCount() - 1);
        profile->CreateProfile();
    }
    // Every name in the save folder, sorted.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    int Logged(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : h->logLines.lines)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::unique_ptr<widgettest::Widgets> h;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
    std::vector<std::string> journal;
    std::unique_ptr<Main> main;
    std::unique_ptr<Profile> profile;
    PlayerWindow* players = nullptr; // owned by the window manager
    Game* game = nullptr;            // owned by main
    BoardMap* map = nullptr;         // owned by main
    fs::path home;
    fs::path folder;
    bool hadHome = false;
    std::string oldHome;
};

} // namespace profiletest
