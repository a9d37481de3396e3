#include "GameHarness.h"

#include "Game/Game.h"
#include "Log/Assert.h"
#include "Main/GameEntry.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"
#include "headless/Headless.h"
#include "support/ProgramRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Frames the level plays once it is up, the map shows, and the longest wait for a screen.
constexpr int kLevelFrames = 90;
constexpr int kMapFrames = 20;
constexpr int kWaitFrames = 4000;

Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// The folder the target was started in, and the input the game is playing.
fs::path gStartFolder;
const Bytes* gCurrentInput = nullptr;

// The game's crash handler takes the fatal signals, so libFuzzer may not get to keep the input:
// it is written to game-crash-<pid> in the starting folder first.
[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "game harness: %s\n", why.c_str());
    if (gCurrentInput != nullptr && !gStartFolder.empty()) {
        const fs::path kept = gStartFolder / ("game-crash-" + std::to_string(::getpid()));
        WriteAll(kept, gCurrentInput->data(), gCurrentInput->size());
        std::fprintf(stderr, "game harness: the input is kept in %s\n", kept.c_str());
    }
    std::abort();
}

// A report from the game on a damaged file is a fault: it ends the run where libFuzzer keeps
// the input.
int AbortingHook(const char* module, const char* path, const std::string& message, long line)
{
    Fail(std::string("assertion report: ") + Ravelin::FormatAssertReport(module, path, message, line));
}

fs::path gScratch;
// At exit the game is held still at its next frame, so nothing runs while the process's
// objects go.
std::atomic<bool> gStopping { false };
std::atomic<bool> gStopped { false };

void StopGame()
{
    gStopping.store(true);
    for (int i = 0; i < 200 && !gStopped.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::error_code ec;
    std::filesystem::remove_all(gScratch, ec);
}

class GameRun {
public:
    static GameRun& Get()
    {
        static GameRun* run = new GameRun(); // kept to the end: libFuzzer may exit from anywhere
        return *run;
    }

    void Play(GameFile file, const std::uint8_t* data, std::size_t size)
    {
        std::unique_lock<std::mutex> lock(mLock);
        mFile = file;
        mBytes.assign(data, data + size);
        mPending = true;
        mDone = false;
        mChanged.wait(lock, [this] { return mDone; });
    }

private:
    enum class Step { Boot, Idle, Starting, InLevel, Leaving, OnMap, Back };

    GameRun()
    {
        mScratch = fs::temp_directory_path() / ("brindlewick-fuzz-game-" + std::to_string(::getpid()));
        gScratch = mScratch;
        fs::remove_all(mScratch);
        mHome = mScratch / "data" / "brindlewick";
        fs::create_directories(mHome);
        fs::create_directories(mScratch / "build");
        fs::create_directories(mScratch / "media");
        // The source media one link each, so lev01.lev can be put in front of the built one.
        for (const auto& entry : fs::directory_iterator(testsupport::SourceDir() / "media"))
            fs::create_symlink(entry.path(), mScratch / "media" / entry.path().filename());
        fs::create_directory_symlink(testsupport::BuildDir() / "media", mScratch / "build" / "media");
        mLevelFile = mScratch / "media" / "lev01.lev";

        const fs::path home = testsupport::BuildDir() / "fuzz" / "game-home" / "brindlewick";
        if (fs::is_directory(home))
            for (const auto& entry : fs::directory_iterator(home))
                if (entry.is_regular_file())
                    mBaseline.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
        std::sort(mBaseline.begin(), mBaseline.end());
        if (mBaseline.empty())
            Fail("no saved game in " + home.string() + " (build the fuzz-corpus target)");
        std::atexit(&StopGame);

        // The game's search folders ("media", "build/media") are taken relative to the folder
        // it starts in, as its file manager is made; libFuzzer's own paths are relative to the
        // folder the target was started in, which is current again once the game runs.
        gStartFolder = fs::current_path();
        gCurrentInput = &mBytes;
        fs::current_path(mScratch);
        Ravelin::SetAssertHook(&AbortingHook);
        RestoreBaseline();
        std::thread([this] {
            headless::Options options;
            options.dataHome = (mScratch / "data").string();
            options.displayWidth = 1024;
            options.displayHeight = 768;
            options.draw = headless::Options::Draw::Shots;
            headless::Backend backend(options);
            backend.AddPumpListener([this] { OnPump(); });
            backend.Install();
            BrindlewickMain();
            Fail("the game ended");
        }).detach();
        std::unique_lock<std::mutex> lock(mLock);
        mChanged.wait(lock, [this] { return mRunning; });
        fs::current_path(gStartFolder);
    }

    void RestoreBaseline()
    {
        for (const auto& entry : fs::directory_iterator(mHome))
            fs::remove_all(entry.path());
        for (const auto& [name, bytes] : mBaseline)
            WriteAll(mHome / name, bytes.data(), bytes.size());
        std::error_code ec;
        fs::remove(mLevelFile, ec);
    }

    // The input put in place, on the game's thread while no loader runs.
    void PutInput()
    {
        RestoreBaseline();
        switch (mFile) {
        case GameFile::Level:
            WriteAll(mLevelFile, mBytes.data(), mBytes.size());
            fs::remove(mHome / "Save0_4.dat");
            break;
        case GameFile::LevelSave:
            WriteAll(mHome / "Save0_4.dat", mBytes.data(), mBytes.size());
            break;
        case GameFile::Profile:
            if (!mBytes.empty()) {
                const std::size_t index = std::uint8_t(mBytes[0] - '0') % mBaseline.size();
                WriteAll(mHome / mBaseline[index].first, mBytes.data() + 1, mBytes.size() - 1);
            }
            break;
        }
    }

    // Once a frame on the thread that runs the game, before its messages: the game is driven
    // the way its own windows drive it.
    void OnPump()
    {
        if (gStopping.load()) {
            gStopped.store(true);
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        if (mInPump || gIsLoading.load() != 0)
            return;
        Main* main = _GetMain();
        Profile* profile = Profile::getSingletonPtr();
        if (main == nullptr || profile == nullptr)
            return;
        if (!mRunning) {
            std::lock_guard<std::mutex> lock(mLock);
            mRunning = true;
            mChanged.notify_all();
        }
        mInPump = true;
        ++mFrames;
        const std::uint16_t screen = main->GetCurrent();
        switch (mStep) {
        case Step::Boot:
            // The main menu, with the saved player loaded.
            if (screen == SCREEN_MAINMENU && gProfileLoaded.load() == 1 && mFrames > 30)
                Go(Step::Idle);
            else if (mFrames > kWaitFrames)
                Fail("the main menu never came with the saved player");
            break;
        case Step::Idle: {
            std::lock_guard<std::mutex> lock(mLock);
            if (!mPending)
                break;
            mPending = false;
            PutInput();
            if (mFile == GameFile::Profile) {
                // As the main menu reads the profile when it shows.
                profile->LoadUsers(true);
                profile->LoadAll();
                main->SetCurrent(SCREEN_MAP);
                Go(Step::OnMap);
            } else {
                // As the continue-level window's OK, or the map's level button without a save.
                profile->mSelectedLevel = 0;
                profile->LoadLevel();
                Go(Step::Starting);
            }
            break;
        }
        case Step::Starting:
            if (screen == SCREEN_GAME)
                Go(Step::InLevel);
            else if (screen == SCREEN_MAP && mFrames > 10)
                Go(Step::OnMap); // the level would not build: the map says so
            else if (mFrames > kWaitFrames)
                Fail("the level neither started nor gave way to the map");
            break;
        case Step::InLevel:
            if (mFrames >= kLevelFrames) {
                // The pause menu's Map: the level in progress is saved, then left.
                profile->SaveLevel();
                if (Game* game = Game::getSingletonPtr())
                    game->ExitToMap();
                else
                    main->SetCurrent(SCREEN_MAP);
                Go(Step::Leaving);
            }
            break;
        case Step::Leaving:
            if (screen == SCREEN_MAP)
                Go(Step::OnMap);
            else if (mFrames > kWaitFrames)
                Fail("the level never gave way to the map");
            break;
        case Step::OnMap:
            if (mFrames >= kMapFrames) {
                main->SetCurrent(SCREEN_MAINMENU);
                Go(Step::Back);
            }
            break;
        case Step::Back:
            if (screen == SCREEN_MAINMENU && mFrames > 2) {
                Go(Step::Idle);
                std::lock_guard<std::mutex> lock(mLock);
                mDone = true;
                mChanged.notify_all();
            } else if (mFrames > kWaitFrames) {
                Fail("the map never gave way to the main menu");
            }
            break;
        }
        mInPump = false;
    }

    void Go(Step step)
    {
        mStep = step;
        mFrames = 0;
    }

    fs::path mScratch;
    fs::path mHome;
    fs::path mLevelFile;
    std::vector<std::pair<std::string, Bytes>> mBaseline;

    // Shared between libFuzzer's thread and the game's.
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mRunning = false; // the game's first frame has come
    bool mPending = false;
    bool mDone = false;
    GameFile mFile = GameFile::Level;
    Bytes mBytes;

    // The game's thread only.
    Step mStep = Step::Boot;
    int mFrames = 0;
    bool mInPump = false;
};

} // namespace

void PlayGameWith(GameFile file, const std::uint8_t* data, std::size_t size)
{
    GameRun::Get().Play(file, data, size);
}

} // namespace fuzz
