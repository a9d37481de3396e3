/*
 * Runs the window shown after a won level: it works out the cup and the stars, reveals them step
 * by step, then books the result. OnLoad reads the resources and Init places the link, both before
 * the first opening. SetEnabled(true) fills in the level's numbers and restarts the show, which
 * Update drives from two clocks, mTime since opening and mStageTime since the star count ended. OK
 * first completes the show through ShowAll and then leaves through Leave; the achievements link is
 * the other way out. Both ways depend on mShownStars having reached its final value.
 */
#include "GUI/LevelStatistics.h"

#include "App/TimerManager.h"
#include "GUI/AchievementsTabs.h"
#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/AchievementSystem.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/Text.h"
#include "Main/Main.h"
#include "Main/TextConvert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Profile.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Scenes/ClipPlayer.h"
#include "Util/AniMeshContainer.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cstdio>

namespace {

// One script serves three uses: the window's layout, the font of the extra points and the place
// and font of the link.
constexpr const char* kScript = "levelstatistics.lua";
// Counted from 1 like mLevelNumber, so tables indexed from 0 take kFinalLevel - 1, which is 66.
constexpr std::uint16_t kFinalLevel = 67;
constexpr std::int32_t kFinalClipIndex = 5;
constexpr std::uint32_t kAchievementNewLevel = 6;

// Without a timer no time passes, so the effects advanced with it stand still.
float FrameTime()
{
    const Ravelin::TimerManager* timer = Ravelin::TimerManager::getSingletonPtr();
    return timer != nullptr ? timer->mDeltaTime : 0.0f;
}

// The effects are null when there is no particle manager, so callers need no check of their own.
void Advance(Ravelin::ParticleSystem* effect, float dt)
{
    if (effect != nullptr)
        effect->Update(dt);
}

// The position goes to the emitters as it is; the window's anchor is not added.
void DrawEffect(Ravelin::ParticleSystem* effect, float x, float y)
{
    if (effect == nullptr)
        return;
    for (Ravelin::BaseParticleSystem* emitter : effect->mEmitters)
        emitter->Draw(Ravelin::Vector2(x, y));
}

// New particles stop; those alive finish their lives.
void StopEmission(Ravelin::ParticleSystem* effect)
{
    if (effect == nullptr)
        return;
    // The emitter's life is cut to the time it has already run, within 0 and its old length. With
    // the effect at 3 s, an emitter that started at 1 s with a life of 5 s gets 2 s; one due to
    // start at 4 s gets 0 instead of -1.
    for (Ravelin::BaseParticleSystem* emitter : effect->mEmitters) {
        emitter->mLoop = 0;
        emitter->mSysLifeTime = std::max(0.0f, std::min(emitter->mSysLifeTime, effect->mTime - emitter->mStartTime));
    }
}

std::u16string Decimal(std::uint64_t value)
{
    // Decimal digits are plain ASCII, so copying them one by one gives valid UTF-16.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

// Turns LevelCup's verdict into the index used for mCups and mCupEffects. Any verdict other than
// gold or silver counts as the normal cup.
StatisticsCup StatisticsCupOf(float clock, unsigned goldMinutes, unsigned goldSeconds, unsigned silverMinutes,
                              unsigned silverSeconds)
{
    switch (LevelCup(clock, goldMinutes, goldSeconds, silverMinutes, silverSeconds)) {
    case LEVEL_PASS_GOLD:
        return STATISTICS_CUP_GOLD;
    case LEVEL_PASS_SILVER:
        return STATISTICS_CUP_SILVER;
    default:
        return STATISTICS_CUP_NORMAL;
    }
}

// Pads both parts to two digits and does not wrap long times: 4 and 11 give "04:11", 125 and 5
// give "125:05". Two 32-bit numbers need at most 22 bytes with the colon and the end mark, so the
// buffer holds them.
std::u16string StatisticsTimeText(std::uint32_t minutes, std::uint32_t seconds)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02u:%02u", unsigned(minutes), unsigned(seconds));
    const std::string text = buffer;
    return std::u16string(text.begin(), text.end());
}

LevelStatistics::LevelStatistics(GameGuiManager& manager)
    : SlideWindow(manager, "LevelStatisticsWindow", kScript)
{
}

// The cups and the extra text were created with new in OnLoad and belong to the window. The
// effects come from the particle manager and are not deleted here.
LevelStatistics::~LevelStatistics()
{
    for (AniMeshContainer* cup : mCups)
        delete cup;
    delete mExtraText;
}

void LevelStatistics::OnLoad()
{
    // mCup indexes this list, so the files must stay in the order of the StatisticsCup values:
    // normal, gold, silver.
    for (const char* file : { "normal_cup.ani", "gold_cup.ani", "silver_cup.ani" }) {
        auto* cup = new AniMeshContainer;
        cup->Load(true, file);
        mCups.push_back(cup);
    }
    Ravelin::LuaScript script;
    script.DoFile(kScript);
    mExtraText = new Ravelin::Text("ExtraPointsFont", kScript);
    mShowExtra = 0;

    // Each effect's file is named after its table. Without a particle manager (a window test)
    // the window has no effects.
    Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr();
    auto effect = [particles](const char* file, const char* table) -> Ravelin::ParticleSystem* {
        return particles != nullptr ? particles->CreateParticleSystem(file, table) : nullptr;
    };
    mTimeEffect = effect("statistics.particle", "Statistics");
    mBonusEffect = effect("statistics.particle", "Statistics");
    mBestTimeEffect = effect("statistics.particle", "Statistics");
    mAchievementsEffect = effect("statistics.particle", "Statistics");
    mTapeEffect = effect("tape.particle", "Tape");
    mExtraEffect = effect("extrapoints.particle", "ExtraPoints");
    mCupEffect = nullptr;
    // Same order as mCups, for the same index. Entries are added even when null, so that the
    // positions hold without a particle manager.
    mCupEffects.clear();
    mCupEffects.push_back(effect("normalcup.particle", "NormalCup"));
    mCupEffects.push_back(effect("goldcup.particle", "GoldCup"));
    mCupEffects.push_back(effect("silvercup.particle", "SilverCup"));

    // These elements appear one after another as the show runs, so they start hidden.
    for (const char* name : { "LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BONUS_TEXT",
             "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT",
             "LEV_STAT_ACHIEVEMENTS_TEXT", "LEV_STAT_STAR_ICON" })
        Show(name, false);

    lua_State* state = script.GetState();
    Ravelin::LuaStackGuard guard(state);
    Ravelin::LuaObject rect = script.GetGlobal("LinkRect");
    // Read into a local first, so a missing or incomplete LinkRect leaves mLinkRect untouched.
    Ravelin::Rect read;
    if (rect.GetFloats4(read.left, read.top, read.right, read.bottom))
        mLinkRect = read;
    Ravelin::LuaObject font = script.GetGlobal("LinkFontName");
    if (font.IsString())
        mLinkFontName = font.GetString();
}

// Needs the link rectangle and font name that OnLoad read from the script.
void LevelStatistics::Init()
{
    Ravelin::Colour normal(0.345f, 0.16862f, 0.0078f, 0), hover(0.545f, 0.36862f, 0.2078f, 0),
        pressed(0.388f, 0.4156f, 0.6313f, 1);
    mLink.SetColours(normal, hover, pressed);
    Ravelin::Vector2 anchor;
    if (mContainer != nullptr)
        mContainer->GetAlignedPos(anchor);
    // The script gives the rectangle relative to the window's anchor; the link keeps it in
    // absolute form. Draw works out its own from the anchor of the moment.
    mLink.mRect = Ravelin::Rect(anchor.x + mLinkRect.left, anchor.y + mLinkRect.top, anchor.x + mLinkRect.right,
                                anchor.y + mLinkRect.bottom);
    Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr();
    mLink.mFont = fonts != nullptr && !mLinkFontName.empty() ? fonts->GetFont(mLinkFontName) : nullptr;
    mLinkShown = 0;
    // Sample values shown until the window first opens.
    SetLevelNumber(11);
    SetLevelTime(4, 11);
    mCup = STATISTICS_CUP_GOLD;
    mCupEffect = mCupEffects.size() > STATISTICS_CUP_GOLD ? mCupEffects[STATISTICS_CUP_GOLD] : nullptr;
    // These samples agree with each other as SetBonus would leave them: 301 shown plus 50 extra
    // makes the target 351, and the rate is half the extra, 25.
    mShownStars = 301;
    SetBestTime(1, 15);
    mExtraLeft = 50;
    mTargetStars = 351;
    mExtraRate = 25;
}

// A name the layout does not have is passed over silently, so a misspelt one shows up only as an
// element that does not change.
void LevelStatistics::Show(const char* name, bool shown)
{
    if (mContainer != nullptr)
        if (Ravelin::GuiElement* element = mContainer->GetElement(name))
            element->mVisible = shown;
}

// An element that is missing or is not a GuiText is left alone.
void LevelStatistics::SetElementText(const char* name, const std::u16string& text)
{
    if (mContainer != nullptr)
        if (auto* label = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement(name)))
            label->mText = text;
}

// Puts the show back to its start. It works on the cup of the previous result, because SetEnabled
// calls it before choosing the new one; SetEnabled therefore restarts the new cup's mesh and
// effect itself. The sound flags are cleared on closing, not here.
void LevelStatistics::Reset()
{
    mTime = mStageTime = 0;
    mAchievementsCount = 0;
    mFirstStageDone = mAllShown = 0;
    for (Ravelin::ParticleSystem* effect : { mTimeEffect, mBonusEffect, mTapeEffect, mCupEffect, mExtraEffect,
             mBestTimeEffect, mAchievementsEffect })
        if (effect != nullptr)
            effect->Restart();
    for (const char* name : { "LEV_STAT_NAME_TEXT", "LEV_STAT_LEVEL_NUM_TEXT", "LEV_STAT_BONUS_COUNT_TEXT",
             "LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_BONUS_TEXT",
             "LEV_STAT_STAR_ICON", "LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_ACHIEVEMENTS_TEXT", "LEV_STAT_BEST_TIME_TEXT" })
        Show(name, false);
    mShowExtra = 0;
    mLinkShown = 0;
    if (mCup < mCups.size() && mCups[mCup] != nullptr) {
        mCups[mCup]->SetTime(0);
        mCups[mCup]->Update(0);
    }
    mLevelTime.resize(2);
}

void LevelStatistics::SetLevelNumber(std::uint32_t n)
{
    mLevelNumber = n;
    SetElementText("LEV_STAT_LEVEL_NUM_TEXT", Decimal(n));
}

void LevelStatistics::SetLevelTime(std::uint32_t minutes, std::uint32_t seconds)
{
    mLevelTime.resize(2);
    mLevelTime[0] = minutes;
    mLevelTime[1] = seconds;
    SetElementText("LEV_STAT_LEVEL_TIME_VALUE_TEXT", StatisticsTimeText(minutes, seconds));
}

void LevelStatistics::SetBestTime(std::uint8_t minutes, std::uint8_t seconds)
{
    mBestTime.resize(2);
    mBestTime[0] = minutes;
    mBestTime[1] = seconds;
    SetElementText("LEV_STAT_BEST_TIME_VALUE_TEXT", StatisticsTimeText(minutes, seconds));
}

// The link holds the name just for a while: SetAchievementsText replaces it in the same pass that
// first shows the link.
void LevelStatistics::SetBestName(const std::u16string& name)
{
    mBestName = name;
    SetElementText("LEV_STAT_NAME_TEXT", name);
    mLink.mText = name;
}

// mShownStars must already hold the level's normal stars. With 40 shown and an extra of 20, the
// target is 60 and the rate 10 per second. As the rate is half the extra, any bonus takes about
// two seconds to count.
void LevelStatistics::SetBonus(std::uint32_t extra)
{
    mExtraLeft = float(extra);
    // Held at 0 or above because converting a negative float to an unsigned number is undefined.
    mTargetStars = static_cast<std::uint32_t>(std::max(0.0f, mShownStars + float(extra)));
    mExtraRate = float(extra) * 0.5f;
}

// The label's mCaption is the key of the translated text, which is followed by a space and the
// count. Without the label or the locale manager the link shows the count alone after the space.
void LevelStatistics::SetAchievementsText(std::uint32_t count)
{
    mAchievementsCount = count;
    std::u16string caption;
    if (mContainer != nullptr)
        if (auto* label = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement("LEV_STAT_ACHIEVEMENTS_TEXT")))
            if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
                caption = locale->getStringByNameAsUtf16(label->mCaption);
    mLink.mText = caption + u" " + Decimal(count);
}

// Opening must go in this order: Reset, then the level's time and number, then the normal stars,
// the cup and the bonus, since SetBonus builds on the stars and the bonus depends on the cup.
// Closing just clears what the next opening expects to find cleared.
void LevelStatistics::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (mContainer != nullptr)
        mContainer->SetDisabled(!enabled);
    mLinkShown = 0;
    if (!enabled) {
        // Each flag lets its sound play once per opening. The manager disables the windows after
        // their Init, so the first opening finds them cleared too.
        mTimeSoundDone = mBestTimeSoundDone = mBonusSoundDone = mCupSoundDone = 0;
        mScoreSoundTimer = 0.5f;
        return;
    }
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->LockInput();
    Reset();
    if (mContainer != nullptr)
        mContainer->Show();
    mVisible = true;

    LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    const float clock = tasks != nullptr ? tasks->mElapsedTime : 0.0f;
    // The clock is judged whole, as the game books it: no wrap at the hour.
    const std::uint32_t t = LevelClockSeconds(clock);
    // A clock of 3725 whole seconds gives 62 and 5, shown as "62:05".
    const std::uint32_t m = t / 60, s = t % 60;
    SetLevelTime(m, s);
    const std::uint32_t level = tasks != nullptr ? tasks->mLevelNumber : 0;
    SetLevelNumber(level);

    // Levels count from 1 and the table from 0. Level 0, which also stands for no task info, fails
    // the first test before level - 1 could wrap round. Past this test tasks is not null, since
    // the level came from it.
    if (level >= 1 && level - 1 < gLevelStars.size()) {
        const LevelStar& stars = gLevelStars[level - 1];
        mShownStars = float(stars.normal);
        mCup = StatisticsCupOf(clock, tasks->mGoldMinutes, tasks->mGoldSeconds, tasks->mSilverMinutes,
                               tasks->mSilverSeconds);
        // A negative bonus in the table counts as none, and the normal cup earns no extra.
        SetBonus(mCup == STATISTICS_CUP_GOLD ? std::uint32_t(std::max(0, stars.gold))
                 : mCup == STATISTICS_CUP_SILVER ? std::uint32_t(std::max(0, stars.silver))
                                                 : 0u);
    } else {
        // A level without a bonus row earns nothing, whatever the last result was.
        mShownStars = 0;
        mCup = STATISTICS_CUP_NORMAL;
        SetBonus(0);
    }
    // The cup may differ from the one Reset worked on, so the effect and the mesh are picked and
    // rewound again.
    mCupEffect = mCup < mCupEffects.size() ? mCupEffects[mCup] : nullptr;
    if (mCupEffect != nullptr)
        mCupEffect->Restart();
    if (mCup < mCups.size() && mCups[mCup] != nullptr) {
        mCups[mCup]->SetTime(0);
        mCups[mCup]->Update(0);
    }

    // A level outside the best-time table has no record to keep or show.
    if (GameInfo* info = GameInfo::getSingletonPtr(); info != nullptr && level >= 1 && level - 1 < gTimeScoreTable.size()) {
        // The run is handed in before the record is read back, so a new record can appear in this
        // same window. The player's current name goes with it.
        info->SetBestTime(int(level) - 1, m, s, info->GetPlayerName());
        const TimeScoreItem best = info->GetBestTime(int(level) - 1);
        // SetBestTime takes bytes; without the limit 300 minutes would turn into 44.
        SetBestTime(std::uint8_t(std::min<std::uint32_t>(best.minutes, 255)),
                    std::uint8_t(std::min<std::uint32_t>(best.seconds, 255)));
        SetBestName(best.name);
    }
    // The usual jingle is left out when the achievement system has a new completion pending.
    const AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    if (achievements == nullptr || achievements->mNewCompletion == 0)
        PlayGameSound("level_complete");
}

// Adds mShownStars to the money, so it may run only after the count has ended. Its callers see to
// that: OK reaches Leave after the first stage or after ShowAll, and the link does not show before
// one of them.
void LevelStatistics::BookAndExit()
{
    if (GameInfo* info = GameInfo::getSingletonPtr())
        info->SetMoney(std::int32_t(std::min<std::int64_t>(std::int64_t(info->GetMoney()) + std::int64_t(mShownStars),
                                                           0x7fffffff)));
    if (Game* game = Game::getSingletonPtr()) {
        game->OpenNextLevel();
        game->ExitToMap();
    }
}

// There are two ways out. Winning level 67 while the profile's last clip is below 5 leads to the
// film screen; once it is 5 or more, that level leaves for the map like the others. The result is
// false either way, which Update passes on.
bool LevelStatistics::Leave()
{
    Profile* profile = Profile::getSingletonPtr();
    LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    const std::uint16_t level = tasks != nullptr ? tasks->mLevelNumber : std::uint16_t(mLevelNumber);
    if (level == kFinalLevel && profile != nullptr && profile->mLastClip < kFinalClipIndex) {
        // Booked here because this way out does not go through BookAndExit.
        if (GameInfo* info = GameInfo::getSingletonPtr(); info != nullptr && tasks != nullptr)
            info->SetLevelPass(static_cast<LevelPassType>(LevelCup(tasks->mElapsedTime, tasks->mGoldMinutes,
                                   tasks->mGoldSeconds, tasks->mSilverMinutes, tasks->mSilverSeconds)),
                               kFinalLevel - 1);
        if (ClipPlayer* clips = ClipPlayer::getSingletonPtr()) {
            clips->mNextLevel = -1;
            clips->Play(6);
        }
        profile->SetLastClip(kFinalClipIndex);
        if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
            achievements->AddProgress(kAchievementNewLevel, 1);
        mManager.SetCurrent(GMT_NONE);
        if (Main* main = Main::getSingletonPtr())
            main->SetCurrent(SCREEN_SCRIPTMOVIEW);
        // The won level must not be offered to continue.
        profile->SaveAllWithoutLevel();
        return false;
    }
    // Closing disables the window but leaves mShownStars as it is, so the booking that follows
    // still has the total.
    mManager.SetCurrent(GMT_NONE);
    BookAndExit();
    if (profile != nullptr) {
        // The profile counts levels from 0, so level 12 is stored as 11. Saving comes last, when
        // the money and this choice are in place.
        profile->mSelectedLevel = int(level) - 1;
        profile->SaveAllWithoutLevel();
    }
    return false;
}

// The show by mTime: the level's time after 1 s, the bonus after 2, the cup after 3, its effect
// after 4, the extra points after 4.3 and the counting after 5.2. Then mStageTime takes over: the
// best time after 0.5 s and the achievements link after 1.5. The tests are thresholds, not
// moments, so a long frame can pass several at once without losing a step. False is returned when
// the player leaves.
bool LevelStatistics::Update(Ravelin::Real eltime)
{
    const AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    const std::int32_t completed = achievements != nullptr ? achievements->mCompletedSinceReset : 0;

    if (mLinkShown != 0 && completed > 0 && mLink.IsClicked()) {
        // The link leaves the level too, so the stars are booked before the achievements open.
        BookAndExit();
        mManager.SetCurrent(GMT_ACHIEVEMENTS);
        if (auto* tabs = dynamic_cast<AchievementsTabs*>(mManager.Get(GMT_ACHIEVEMENTS)))
            tabs->SelectTab(1);
        // Left like OK: the won level is booked, not offered to continue.
        if (Profile* profile = Profile::getSingletonPtr()) {
            profile->mSelectedLevel = int(mLevelNumber) - 1;
            profile->SaveAllWithoutLevel();
        }
        return false;
    }

    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    // The slide out has ended once the window is hiding and fully transparent; it is closed then,
    // not earlier, so that the fade can be seen.
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mVisible = false;
        mManager.SetCurrent(GMT_NONE);
        return true;
    }
    mVisible = true;
    Show("LEV_STAT_LEVEL_NUM_TEXT");

    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    // The message may come from any window. Comparing the element itself, not just its name, keeps
    // a button of the same name elsewhere from counting.
    if (clicked != nullptr && clicked->mName == "LEV_STAT_OK_BUTTON" && mContainer->GetElement(clicked->mName) == clicked) {
        PlayGameSound("click_button");
        // A click during the show completes it, and the next one leaves. Once the count has ended
        // a single click leaves, even if the best time is not on screen yet.
        if (mFirstStageDone == 0 && mAllShown == 0)
            ShowAll();
        else
            return Leave();
    }

    mTime += eltime;
    // Stands before the return for mAllShown, so the cup's effect goes on after ShowAll while the
    // timed steps below stop.
    if (mTime > 4)
        Advance(mCupEffect, FrameTime());
    if (mAllShown != 0)
        return true;
    if (mFirstStageDone != 0)
        mStageTime += eltime;
    if (mStageTime > 1.5f && completed > 0) {
        if (mLinkShown == 0)
            PlayGameSound("show_text");
        mLinkShown = 1;
        Advance(mAchievementsEffect, FrameTime());
        // Written again in each such frame, so the number follows further completions.
        SetAchievementsText(std::uint32_t(completed));
    }
    // The full extra stands on screen for about 0.9 s before it starts to run down.
    if (double(mTime) > 4.3 && mCup != STATISTICS_CUP_NORMAL)
        mShowExtra = 1;
    if (mTime > 5.2f) {
        if (mCup == STATISTICS_CUP_NORMAL) {
            // Without a bonus there is nothing to count, so the second stage starts at once.
            mFirstStageDone = 1;
        } else if (float(mTargetStars) > mShownStars) {
            // What leaves the extra joins the stars, so their sum stays at the target. At 10 per
            // second a frame of 0.02 s moves 0.2.
            const float step = mExtraRate * eltime;
            mExtraLeft -= step;
            mShownStars += step;
            Advance(mExtraEffect, eltime);
            mScoreSoundTimer -= eltime;
            // Sounds about every half second while the count runs, not once per frame.
            if (mScoreSoundTimer < 0) {
                PlayGameSound("add_score");
                mScoreSoundTimer = 0.5f;
            }
        } else {
            mShowExtra = 0;
            // The last step can overshoot, say from 59.9 to 60.1, so the stars are set to the
            // exact target of 60. A gold or silver cup with a bonus of 0 comes straight here.
            mShownStars = float(mTargetStars);
            mFirstStageDone = 1;
        }
    }
    if (mStageTime > 0.5f) {
        Show("LEV_STAT_BEST_TIME_TEXT");
        Show("LEV_STAT_BEST_TIME_VALUE_TEXT");
        Advance(mBestTimeEffect, eltime);
        Show("LEV_STAT_NAME_TEXT");
        if (mBestTimeSoundDone == 0) {
            PlayGameSound("show_text");
            mBestTimeSoundDone = 1;
        }
    }
    if (mTime > 3) {
        if (mCup < mCups.size() && mCups[mCup] != nullptr)
            mCups[mCup]->Update(eltime);
        Advance(mTapeEffect, eltime);
        if (mCupSoundDone == 0) {
            PlayGameSound("show_cup");
            mCupSoundDone = 1;
        }
    }
    if (mTime > 2) {
        Show("LEV_STAT_BONUS_TEXT");
        Show("LEV_STAT_BONUS_COUNT_TEXT");
        Show("LEV_STAT_STAR_ICON");
        if (mBonusSoundDone == 0) {
            PlayGameSound("show_text");
            mBonusSoundDone = 1;
        }
        Advance(mBonusEffect, eltime);
    }
    if (mTime > 1) {
        if (mTimeSoundDone == 0) {
            PlayGameSound("show_text");
            mTimeSoundDone = 1;
        }
        Show("LEV_STAT_LEVEL_TIME_TEXT");
        Show("LEV_STAT_LEVEL_TIME_VALUE_TEXT");
        Advance(mTimeEffect, FrameTime());
    }
    return true;
}

// Jumps to the end of the show. Setting mAllShown makes Update skip the timed steps, so whatever
// they would still have done has to be done here, above all bringing the stars to their target
// before they are booked.
void LevelStatistics::ShowAll()
{
    mAllShown = 1;
    Show("LEV_STAT_LEVEL_TIME_VALUE_TEXT");
    Show("LEV_STAT_BONUS_COUNT_TEXT");
    // One step of 100 s replaces the frame steps, which the cup no longer gets.
    if (mCup < mCups.size() && mCups[mCup] != nullptr)
        mCups[mCup]->Update(100);
    Show("LEV_STAT_NAME_TEXT");
    if (mCup != STATISTICS_CUP_NORMAL)
        mShownStars = float(mTargetStars);
    mShowExtra = 0;
    for (const char* name : { "LEV_STAT_BONUS_TEXT", "LEV_STAT_STAR_ICON", "LEV_STAT_LEVEL_TIME_TEXT",
             "LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT" })
        Show(name);
    const AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    // A negative count is raised to 0 first, as it would become a huge unsigned number.
    SetAchievementsText(std::uint32_t(std::max(0, achievements != nullptr ? achievements->mCompletedSinceReset : 0)));
    if (mAchievementsCount > 0)
        mLinkShown = 1;
    Show("LEV_STAT_LEVEL_NUM_TEXT");
    // mCupEffect is left out on purpose of the list: Update keeps advancing it.
    for (Ravelin::ParticleSystem* effect : { mTimeEffect, mBonusEffect, mTapeEffect, mExtraEffect, mBestTimeEffect,
             mAchievementsEffect })
        StopEmission(effect);
}

void LevelStatistics::Draw()
{
    if (!mVisible || mContainer == nullptr)
        return;
    Ravelin::Vector2 anchor;
    mContainer->GetAlignedPos(anchor);
    const float alpha = mContainer->GetOpacity();
    mContainer->Draw();
    // The fraction is cut off, so 45.7 stars read as 45 while counting.
    if (const Ravelin::GuiElement* count = mContainer->GetElement("LEV_STAT_BONUS_COUNT_TEXT"); count != nullptr && count->mVisible)
        SetElementText("LEV_STAT_BONUS_COUNT_TEXT", Decimal(std::uint64_t(std::max(0.0f, mShownStars))));
    DrawEffect(mTimeEffect, 115, 78);
    DrawEffect(mBonusEffect, 115, 125);
    DrawEffect(mAchievementsEffect, 115, 380);
    if (mCup < mCups.size() && mCups[mCup] != nullptr)
        mCups[mCup]->Draw(0, int(anchor.x - 55), int(anchor.y - 85), false);
    DrawEffect(mCupEffect, 73, 60);
    if (mShowExtra != 0 && mExtraText != nullptr) {
        mExtraText->mText = u"+" + Decimal(std::uint64_t(std::max(0.0f, mExtraLeft)));
        // The last counting step can take the extra to 0 or below; the number is then not drawn.
        if (mExtraLeft > 0)
            mExtraText->Draw();
        DrawEffect(mExtraEffect, 0, 0);
    }
    // Without its rectangle or font from the script the link is not drawn.
    if (mLinkShown != 0 && mLink.mFont != nullptr && !(mLinkRect == Ravelin::Rect())) {
        const Ravelin::Rect rect(anchor.x + mLinkRect.left, anchor.y + mLinkRect.top, anchor.x + mLinkRect.right,
                                 anchor.y + mLinkRect.bottom);
        // The state picks one of the three colours set in Init, and the clamp keeps it within
        // them. The alpha given there has no effect, because the window's opacity replaces it and
        // the link fades with the window.
        Ravelin::Colour colour = mLink.mColours[unsigned(std::clamp(mLink.mState, 0, 2))];
        colour.a = alpha;
        const std::u16string text = mLink.GetText();
        mLink.mFont->DrawLineEx(rect, text, 0.8f, 1, 1, 1, colour, Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_VCENTER);
    }
    // One effect serves two rows 20 apart: it is advanced once and drawn twice.
    DrawEffect(mBestTimeEffect, 135, 327);
    DrawEffect(mBestTimeEffect, 135, 347);
}
