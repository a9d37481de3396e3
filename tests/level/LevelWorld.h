#pragma once
// The whole engine on the headless backend with the demo data, Main with the Game screen
// loaded and a stand-in Map: what starting a level needs, loading thread and screen included.
#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "GUI/InputLocks.h"
#include "Gui/FontManager.h"
#include "Game/Game.h"
#include "Game/Level.h"
#include "Log/LogManager.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Profile.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "Util/SkeletonManager.h"

#include "headless/Headless.h"
#include "platform/NullAudio.h"
#include "platform/Platform.h"
#include "support/DrawHarness.h"
#include "support/ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace leveltest {

class EmptyScreen : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
};

struct LevelWorld {
    static headless::Options Fast(headless::Options::Draw draw = headless::Options::Draw::All)
    {
        headless::Options options;
        options.step = 0.05;
        options.draw = draw;
        return options;
    }

    // With a music list unless `music` is false; the windows are given by `windows`; drawn
    // into `device` when one is given, else into the headless backend's. Files in `ownMedia`,
    // when given, are found before the demo data's of the same name. With Draw::Shots the
    // headless device rasterises nothing.
    explicit LevelWorld(bool music = true, const GameWindowMakers& windows = {},
                        platform::GraphicsDevice* device = nullptr, const std::filesystem::path& ownMedia = {},
                        headless::Options::Draw draw = headless::Options::Draw::All)
        : backend(Fast(draw))
    {
        backend.Install();
        log.mLogWindow = &lines;
        if (!ownMedia.empty())
            files.AddPath(ownMedia.string());
        files.AddPath((testsupport::SourceDir() / "media").string());
        files.AddPath((testsupport::BuildDir() / "media").string());
        renderer = std::make_unique<Ravelin::RenderSystem>(device != nullptr ? device : platform::Get().graphics,
                                                           &display, 1024, 768, true);
        sprites = std::make_unique<Ravelin::SpriteManager>();
        // The tutorials' hints carry texts; a test that makes its own font manager makes it first.
        if (Ravelin::FontManager::getSingletonPtr() == nullptr)
            fonts = std::make_unique<Ravelin::FontManager>();
        timer = std::make_unique<Ravelin::TimerManager>();
        input = std::make_unique<Ravelin::InputManager>(nullptr);
        particles = std::make_unique<Ravelin::ParticleManager>();
        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        audio = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(audio.get(), false);
        if (music)
            sounds->LoadScript("audiolist1", "audiolist1.audio");
        SetInputLocks(0);
        main = std::make_unique<Main>(windows);
        game = new Game();
        main->Add("Game", game, true);
        main->Add("Map", new EmptyScreen(), true);
        main->Add("MainMenu", new EmptyScreen(), true);
        game->Load();
        main->GetGameGuiManager()->Init();
        main->SetCurrent(SCREEN_MAINMENU);
    }
    ~LevelWorld()
    {
        main.reset();
        sounds.reset();
        skeletons.reset();
        particles.reset();
        input.reset();
        timer.reset();
        fonts.reset();
        sprites.reset();
        renderer.reset();
        log.mLogWindow = nullptr;
        backend.Uninstall();
        SetInputLocks(0);
    }
    int Count(const std::string& text) const
    {
        return int(std::count(lines.lines.begin(), lines.lines.end(), text));
    }
    bool Logged(const std::string& text) const { return Count(text) > 0; }
    // The game's level replaced by a new, empty one, as Game::StartLevel makes it before Load.
    Level& FreshLevel()
    {
        Level* old = game->mLevel;
        game->Replace("Level", nullptr);
        game->mLevel = nullptr;
        delete old;
        game->mLevel = new Level();
        game->Replace("Level", game->mLevel);
        return *game->mLevel;
    }

    headless::Backend backend;
    Ravelin::LogDialog lines;
    Ravelin::LogManager log;
    Ravelin::FileSysManager files;
    testsupport::FixedDisplay display;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
    std::unique_ptr<Ravelin::SpriteManager> sprites;
    std::unique_ptr<Ravelin::FontManager> fonts;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::InputManager> input;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
    std::unique_ptr<platform::NullAudioDevice> audio;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    Profile profile;
    std::unique_ptr<Main> main;
    Game* game = nullptr;
};

} // namespace leveltest
