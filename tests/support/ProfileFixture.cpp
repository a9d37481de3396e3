/*
 * Builds a player's save files by running the game's own profile code on a temporary Main, a
 * minimal map and a recording graphics device, and turns a command line into the specification for
 * such a run. ParseHomeOptions fills a HomeSpec, and WriteDataHome applies it in a fixed order:
 * board replay, level results, purchases, purchases taken back, then the save calls. Every price
 * code must have been accepted before the first save call is made. The work goes through
 * process-wide singletons and globals, so the objects are made on entry and taken down again
 * before the function returns.
 */
#include "support/ProfileFixture.h"

#include "File/FileSysManager.h"
#include "GUI/CompeteBoard.h"
#include "Game/AchievementSystem.h"
#include "Game/Blank.h"
#include "Game/GameInfo.h"
#include "Game/SaveFile.h"
#include "Game/TableCost.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Main/Main.h"
#include "Map/MapProgress.h"
#include "MapSettings.h"
#include "Profile.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/locale_manager.h"

#include "platform/Files.h"
#include "platform/SystemFacts.h"
#include "platform/System.h"
#include "support/DrawHarness.h"
#include "support/ProgramRun.h"
#include "support/RecordingDevice.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// The map as far as the profile asks it: its progress boards. Items and reached levels are
// the real map's business and change nothing in the files.
class HomeMap : public Blank, public MapProgress {
public:
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
    void ResetItems() override {}
    void OpenReachedItems() override {}
    void SaveBoards(SaveWriter& file) override { mBoards.Save(file); }
    bool LoadBoards(SaveReader* file) override
    {
        // A null reader counts as success and puts the boards in their starting state; with a real
        // reader the result is that of the board list's own load.
        if (file == nullptr) {
            mBoards.Reset();
            return true;
        }
        return mBoards.Load(*file);
    }
    void OnLevelReached(std::uint16_t) override {}

    // Public because WriteDataHome loads and replays the boards directly, while saving and loading
    // go through the two overrides above.
    ProgressBoardList mBoards;
};

// The engine pieces the boards' graphics need, each made only when missing.
struct Engine {
    Engine()
    {
        // Where a singleton exists already, the matching pointer here stays empty, and the
        // destructor then leaves that object alone.
        if (Ravelin::LogManager::getSingletonPtr() == nullptr)
            log = std::make_unique<Ravelin::LogManager>();
        if (Ravelin::FileSysManager::getSingletonPtr() == nullptr) {
            files = std::make_unique<Ravelin::FileSysManager>();
            files->AddPath((SourceDir() / "media").string());
            files->AddPath((BuildDir() / "media").string());
        }
        if (Ravelin::RenderSystem::getSingletonPtr() == nullptr) {
            platform::MachineFacts facts;
            // The renderer is given the addresses of device and display, which are members
            // declared before it and so outlive it. 1024 by 768 is also the default back buffer
            // size of RecordingDevice.
            renderer = std::make_unique<Ravelin::RenderSystem>(&device, &display, 1024, 768, true, &facts);
        }
        if (Ravelin::SpriteManager::getSingletonPtr() == nullptr)
            sprites = std::make_unique<Ravelin::SpriteManager>();
        if (Ravelin::LocaleManager::getSingletonPtr() == nullptr)
            locale = std::make_unique<Ravelin::LocaleManager>();
        if (Ravelin::FontManager::getSingletonPtr() == nullptr)
            fonts = std::make_unique<Ravelin::FontManager>();
        if (Ravelin::GuiManager::getSingletonPtr() == nullptr)
            gui = std::make_unique<Ravelin::GuiManager>();
    }
    ~Engine()
    {
        // The pieces go in the reverse order of their creation. Resetting an empty pointer does
        // nothing, so singletons that were there before this struct survive it.
        gui.reset();
        fonts.reset();
        locale.reset();
        sprites.reset();
        renderer.reset();
        files.reset();
        log.reset();
    }

    RecordingDevice device;
    FixedDisplay display;
    std::unique_ptr<Ravelin::LogManager> log;
    std::unique_ptr<Ravelin::FileSysManager> files;
    std::unique_ptr<Ravelin::RenderSystem> renderer;
    std::unique_ptr<Ravelin::SpriteManager> sprites;
    std::unique_ptr<Ravelin::LocaleManager> locale;
    std::unique_ptr<Ravelin::FontManager> fonts;
    std::unique_ptr<Ravelin::GuiManager> gui;
};

// The map shows a board change to its end (leaves, swaps, cross-fade) before the next win.
void SettleBoard(ProgressBoardList& boards)
{
    ProgressBoard* board = boards.GetCurrentBoard();
    CompeteBoard* race = boards.GetRace();
    // Only the race board is stepped here; with another board current there is nothing to wait
    // for. The null test on board also covers a null race, since two null pointers would compare
    // equal.
    if (board == nullptr || board != race)
        return;
    // Two settled frames in a row are needed. An unsettled frame sets the count back to 0, so a
    // single calm frame between two steps of a change does not end the wait.
    int quiet = 0;
    // The limit is 3600 updates, which is 60 seconds of board time at 1/60 second each, so a board
    // that never settles cannot hang the run.
    for (int frame = 0; frame < 60 * 60 && quiet < 2; ++frame) {
        race->Update(1.0f / 60.0f);
        const bool settled = !race->SwapRunning() && race->mStageChanging == 0 && race->mPendingEvent == -1;
        quiet = settled ? quiet + 1 : 0;
    }
}

void ReplayBoards(ProgressBoardList& boards, GameInfo& info, const MapSettings& settings, int wins)
{
    // The boards and the advance counter start from their reset state, so the outcome does not
    // depend on an earlier replay in the same process. The wins are then played one by one, since
    // each advance builds on what the one before it left; 0 wins keeps the reset state.
    boards.Reset();
    CompeteBoard::ResetAdvanceCounter();
    for (int r = 1; r <= wins; ++r) {
        info.mReachedLevel = std::uint16_t(r);
        boards.Advance(r, settings.mProgressStartLevel, settings.mProgressSwapLevel);
        SettleBoard(boards);
    }
}

bool ParseInt(const std::string& text, int& out)
{
    // The whole text has to be a number: from_chars skips no leading spaces and reports a value
    // too large for int as an error, and the test of stop refuses trailing text. For "12a" the
    // result is false although out already holds 12, so callers must not use out after a failure.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

bool WriteDataHome(const fs::path& home, const HomeSpec& spec, std::string& error)
{
    // Both refusals come before a folder is made or a global is set, so a refused call changes
    // nothing but error.
    if (Main::getSingletonPtr() != nullptr || Profile::getSingletonPtr() != nullptr) {
        error = "a Main or a Profile exists already";
        return false;
    }
    if (spec.reached < 0 || spec.reached > kMaxReachedLevel) {
        error = "reached level " + std::to_string(spec.reached) + " is outside 0..66";
        return false;
    }
    std::error_code ec;
    // An absolute path keeps the data folder independent of later changes of the working
    // directory.
    const fs::path folder = fs::absolute(home, ec);
    if (ec || !platform::MakeFolders((folder / "brindlewick").string(), error))
        return false;

    // Declared outside the inner block, so that profile and main are destroyed while the engine
    // pieces still exist.
    Engine engine;
    platform::SetUserDataFolder(folder.string());
    bool ok = true;
    {
        auto main = std::make_unique<Main>(GameWindowMakers {});
        auto* map = new HomeMap();
        main->Add("Map", map, true);
        map->mBoards.Load();
        auto profile = std::make_unique<Profile>();
        GameInfo& info = *main->mGameInfo;
        TableCost& costs = *main->mTableCost;

        // The player is set up by hand instead of being loaded. Id 0 is the current one and 1 the
        // next free one, which must agree with the users list written further down.
        gProfileLoaded.store(1);
        profile->mCurrentId = 0;
        profile->mNextId = 1;
        profile->mCurrentName = spec.name;
        // The same flag goes to the profile and to the tutorial object, so the two agree; a value
        // other than 0 becomes 1.
        profile->mTutorial = std::uint8_t(spec.tutorial != 0);
        main->mTutorial->mEnabled = std::uint8_t(spec.tutorial != 0);

        MapSettings settings;
        settings.Load();
        ReplayBoards(map->mBoards, info, settings, spec.boardWins < 0 ? spec.reached : spec.boardWins);

        // This must follow the replay, which leaves its own last win in the field. With reached 20
        // and boardWins 5 the field holds 5 at this point and has to become 20.
        info.mReachedLevel = std::uint16_t(spec.reached);
        info.SetMoney(spec.purse);
        info.mLevelPass.assign(kLevelCount, LEVEL_PASS_NONE);
        for (int i = 0; i < kLevelCount; ++i) {
            // A listed result comes first, even for a level that is not reached; after the list,
            // levels below reached get the cup and the rest -1. With results 0 and 1, reached 4
            // and cup 2, the levels become 0, 1, 2, 2 and then -1. The clamp keeps the cast to
            // LevelPassType within the enum's range.
            int result = std::size_t(i) < spec.results.size() ? spec.results[std::size_t(i)] : (i < spec.reached ? spec.cup : -1);
            result = std::clamp(result, int(LEVEL_PASS_NONE), int(LEVEL_PASS_GOLD));
            info.mLevelPass[unsigned(i)] = static_cast<LevelPassType>(result);
        }
        profile->mLastClip = spec.lastClip;
        gMapLevelClicked.store(spec.mapLevelClicked < 0 ? std::uint8_t(spec.reached > 0) : std::uint8_t(spec.mapLevelClicked != 0));

        // The table is filled first, because the purchases below look up their entries in it.
        costs.Fill();
        auto buy = [&](int code, int level) {
            // The range is tested before the cast, since 256 cut to 8 bits would look up code 0.
            CostEntry* entry = code >= 0 && code <= 255 ? costs.FindCost(std::uint8_t(code)) : nullptr;
            if (entry == nullptr) {
                error = "no price entry " + std::to_string(code);
                return false;
            }
            entry->bought = 1;
            // A purchase can raise a level but not lower it, and it stops at the entry's maximum.
            // For an entry at level 2 with maximum 5, asking for 1 keeps 2 and asking for 9 gives
            // 5.
            entry->level = std::uint16_t(std::clamp(std::max(level, int(entry->level)), 0, int(entry->maxLevel)));
            return true;
        };
        // The loop includes the level with index reached, which is the next one to play, and the
        // test against Count() ends it when the settings have no such level. Once a purchase
        // fails, the short circuit on ok skips the others, so error keeps the reason of the first
        // failure.
        if (spec.requirements)
            for (int level = 0; level <= spec.reached && std::uint32_t(level) < settings.Count(); ++level)
                for (const MapShopUpgrade& need : settings.GetItem(std::uint32_t(level)).shopItems)
                    ok = ok && buy(need.id, need.upgrade);
        // As purchases never lower a level, a smaller level in `bought` leaves these entries at
        // their maximum; only `unbought` can bring them down.
        if (spec.buyAll)
            for (const auto& [code, entry] : costs.GetEntries())
                ok = ok && buy(code, entry.maxLevel);
        for (const auto& [code, level] : spec.bought)
            ok = ok && buy(code, level);
        // Taking back comes last, so a code named here ends unbought at level 0 even if an earlier
        // step bought it.
        for (int code : spec.unbought) {
            CostEntry* entry = code >= 0 && code <= 255 ? costs.FindCost(std::uint8_t(code)) : nullptr;
            if (entry == nullptr) {
                error = "no price entry " + std::to_string(code);
                ok = false;
                break;
            }
            entry->bought = 0;
            entry->level = 0;
        }

        if (ok) {
            // The list is built new and not read from the folder, so players from an earlier run
            // do not stay in it.
            Profile::UsersFile users;
            users.nextId = 1;
            users.selected = 0;
            users.users.push_back(ProfileUser { spec.name, 0 });
            SaveWriter file;
            Profile::WriteUsers(file, users);
            ok = file.WriteFile(profile->GetUsersFileName(), error);
        }
        if (ok) {
            // These four calls hand no result to this function; the file check further down is
            // what turns a missing file into a failure.
            profile->SaveSettings();
            profile->SaveTableCost();
            profile->SaveBestTimes();
            profile->SaveGameInfo();
            if (!spec.achievements.empty() || !spec.progress.empty()) {
                AchievementSystem& achievements = *main->mAchievements;
                // The records are loaded before the loops, which look up every id and refuse one
                // that is not found.
                achievements.LoadData();
                for (const auto& [id, amount] : spec.progress) {
                    if (achievements.Find(std::uint32_t(id)) == nullptr) {
                        error = "no achievement " + std::to_string(id);
                        ok = false;
                        break;
                    }
                    achievements.AddProgress(std::uint32_t(id), amount);
                }
                for (int id : spec.achievements) {
                    if (!ok)
                        break;
                    AchievementData* data = achievements.Find(std::uint32_t(id));
                    if (data == nullptr) {
                        error = "no achievement " + std::to_string(id);
                        ok = false;
                        break;
                    }
                    // The amount is the achievement's goal, kept between 1 and the largest signed
                    // 32-bit value before the cast. A goal of 0 adds 1, a goal of 50 adds 50, and
                    // 3000000000 adds 2147483647 where a plain cast would turn negative.
                    achievements.AddProgress(std::uint32_t(id), std::int32_t(std::min<std::uint32_t>(
                        std::max<std::uint32_t>(data->mMaxProgress, 1), std::numeric_limits<std::int32_t>::max())));
                    // The flags are cleared after the progress is added, so the achievement is
                    // saved as neither rewarded nor shown, whatever that call did to them.
                    data->mFlags &= ~(AchievementData::kRewarded | AchievementData::kMenuShown);
                }
                ok = ok && achievements.Save(profile->GetFileName(2, 0), error);
            }
        }
        if (ok) {
            // This tests that the files are present and does not look at their content.
            for (int slot : { 1, 3, 5 })
                if (!fs::exists(profile->GetFileName(slot, 0))) {
                    error = "Save0_" + std::to_string(slot) + ".dat was not written";
                    ok = false;
                }
        }
        // Failures above set ok instead of returning, so this teardown runs for them too. The
        // profile goes before the Main that was created ahead of it.
        gProfileLoaded.store(0);
        gMapLevelClicked.store(0);
        profile.reset();
        main.reset();
    }
    platform::SetUserDataFolder(std::string());
    // The counter is static and outlives this call, so the wins replayed here must not carry over
    // to the next user of the boards.
    CompeteBoard::ResetAdvanceCounter();
    return ok;
}

bool ParseHomeOptions(const std::vector<std::string>& args, fs::path& home, HomeSpec& spec, std::string& error)
{
    // Only home is cleared. The specification keeps the caller's values for options that are not
    // given, and after a failure it holds whatever was read up to that point.
    home.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // These two take no value, so they are handled before the code below takes the next
        // argument as one.
        if (option == "--requirements" || option == "--buy-all") {
            (option == "--requirements" ? spec.requirements : spec.buyAll) = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is taken as the value even if it begins with a dash, which is what
        // lets "--last-clip -1" work.
        const std::string& value = args[++i];
        int number = 0;
        // The value is tried as a number before the option is known; a failure matters only to the
        // options that call needNumber.
        const bool isNumber = ParseInt(value, number);
        auto needNumber = [&](int lowest, int highest) {
            if (!isNumber || number < lowest || number > highest) {
                error = option + " " + value + ": not a number in " + std::to_string(lowest) + ".." + std::to_string(highest);
                return false;
            }
            return true;
        };
        if (option == "--home") {
            home = value;
        } else if (option == "--name") {
            spec.name = std::u16string(value.begin(), value.end());
        } else if (option == "--reached") {
            if (!needNumber(0, kMaxReachedLevel))
                return false;
            spec.reached = number;
        } else if (option == "--results") {
            // A repeated --results replaces the earlier list, unlike --buy, which adds to it.
            spec.results.clear();
            std::size_t start = 0;
            // The test includes start == size so that an empty last entry is seen and refused. For
            // "2,1" the entries start at 0 and 2, and start then becomes 4, past the size of 3.
            // For "2," the second entry starts at 2, is empty and fails, and an empty value fails
            // in the same way.
            while (start <= value.size()) {
                const std::size_t comma = std::min(value.find(',', start), value.size());
                int result = 0;
                if (!ParseInt(value.substr(start, comma - start), result) || result < -1 || result > 2) {
                    error = "--results " + value + ": every entry is -1, 0, 1 or 2";
                    return false;
                }
                spec.results.push_back(result);
                start = comma + 1;
            }
        } else if (option == "--cup") {
            if (!needNumber(0, 2))
                return false;
            spec.cup = number;
        } else if (option == "--purse") {
            if (!needNumber(0, std::numeric_limits<int>::max()))
                return false;
            spec.purse = number;
        } else if (option == "--last-clip") {
            if (!needNumber(-1, Profile::kClipCount - 1))
                return false;
            spec.lastClip = number;
        } else if (option == "--clicked") {
            if (!needNumber(0, 1))
                return false;
            spec.mapLevelClicked = number;
        } else if (option == "--buy") {
            // Without a colon the whole value is the code and the level stays 0, so the purchase
            // keeps the level the entry already has. The code's range is not tested here;
            // WriteDataHome reports a code that has no price entry.
            const std::size_t colon = value.find(':');
            int code = 0, level = 0;
            if (!ParseInt(value.substr(0, colon), code)
                || (colon != std::string::npos && !ParseInt(value.substr(colon + 1), level))) {
                error = "--buy " + value + ": CODE or CODE:LEVEL";
                return false;
            }
            spec.bought.emplace_back(code, level);
        } else if (option == "--unbuy") {
            if (!needNumber(0, 255))
                return false;
            spec.unbought.push_back(number);
        } else if (option == "--board-wins") {
            if (!needNumber(0, kMaxReachedLevel))
                return false;
            spec.boardWins = number;
        } else if (option == "--achievements") {
            // The list is split as for --results. Whether an id exists is known only in
            // WriteDataHome, once the achievements are loaded.
            spec.achievements.clear();
            std::size_t start = 0;
            while (start <= value.size()) {
                const std::size_t comma = std::min(value.find(',', start), value.size());
                int id = 0;
                if (!ParseInt(value.substr(start, comma - start), id) || id < 0) {
                    error = "--achievements " + value + ": every entry is an achievement id";
                    return false;
                }
                spec.achievements.push_back(id);
                start = comma + 1;
            }
        } else if (option == "--progress") {
            const std::size_t colon = value.find(':');
            int id = 0, amount = 0;
            if (colon == std::string::npos || !ParseInt(value.substr(0, colon), id) || id < 0
                || !ParseInt(value.substr(colon + 1), amount) || amount < 0) {
                error = "--progress " + value + ": ID:N, both whole numbers";
                return false;
            }
            spec.progress.emplace_back(id, amount);
        } else if (option == "--tutorial") {
            if (!needNumber(0, 1))
                return false;
            spec.tutorial = number;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    // Tested after the loop, so --home may stand anywhere among the options; an empty value for it
    // also ends here.
    if (home.empty()) {
        error = "--home DIR is required";
        return false;
    }
    return true;
}

} // namespace testsupport
