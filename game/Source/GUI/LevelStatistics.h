#pragma once
// Window 2: the result of a won level. On opening it judges the level once (the cup, the
// bonus stars and a new best time) and then reveals it step by step: the level time after
// 1 s, the bonus after 2 s, the cup after 3 s with its sparkle after 4 s, the extra stars of a
// silver or gold cup counted up from 5.2 s, then the best time and, when achievements were
// completed during the level, a link to them. OK during the reveal shows everything at once;
// OK after it books the level and returns to the map (after the last level: the final clip).
#include "GUI/SlideWindow.h"
#include "GUI/TextButton.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

class AniMeshContainer;
namespace Ravelin {
class ParticleSystem;
class Text;
}

// The cups in the order of the window's meshes and effects (not LevelPassType's order).
enum StatisticsCup : std::uint32_t {
    STATISTICS_CUP_NORMAL = 0,
    STATISTICS_CUP_GOLD = 1,
    STATISTICS_CUP_SILVER = 2,
};

// The level's cup by the one judgement the game books it with (LevelCup).
StatisticsCup StatisticsCupOf(float clock, unsigned goldMinutes, unsigned goldSeconds, unsigned silverMinutes,
                              unsigned silverSeconds);
// "mm:ss" with at least two digits each; minutes of 100 and more keep every digit.
std::u16string StatisticsTimeText(std::uint32_t minutes, std::uint32_t seconds);

class LevelStatistics : public SlideWindow {
public:
    explicit LevelStatistics(GameGuiManager& manager);
    ~LevelStatistics() override;

    void Init() override;
    // The reveal, OK and the link; false after it switched screens.
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    void Reset();
    void SetLevelNumber(std::uint32_t n);
    void SetLevelTime(std::uint32_t minutes, std::uint32_t seconds);
    void SetBestTime(std::uint8_t minutes, std::uint8_t seconds);
    void SetBestName(const std::u16string& name);
    void SetBonus(std::uint32_t extra);
    void SetAchievementsText(std::uint32_t count);
    void ShowAll();

    // Registered with the particle manager, which owns them.
    Ravelin::ParticleSystem* mTimeEffect = nullptr;
    Ravelin::ParticleSystem* mBonusEffect = nullptr;
    Ravelin::ParticleSystem* mTapeEffect = nullptr;
    Ravelin::ParticleSystem* mCupEffect = nullptr;
    Ravelin::ParticleSystem* mExtraEffect = nullptr;
    Ravelin::ParticleSystem* mBestTimeEffect = nullptr;
    Ravelin::ParticleSystem* mAchievementsEffect = nullptr;
    std::uint8_t mTimeSoundDone = 0;
    std::uint8_t mBestTimeSoundDone = 0;
    std::uint8_t mBonusSoundDone = 0;
    std::uint8_t mCupSoundDone = 0;
    float mScoreSoundTimer = 0.5f;
    Ravelin::SafeVector<AniMeshContainer*> mCups { "cups" }; // owned
    std::uint8_t mShowExtra = 0;
    Ravelin::Text* mExtraText = nullptr; // owned
    Ravelin::SafeVector<Ravelin::ParticleSystem*> mCupEffects { "cupEffects" };
    Ravelin::Rect mLinkRect;
    std::string mLinkFontName;
    Ravelin::SafeVector<std::uint32_t> mLevelTime { "levelTime" };
    std::uint32_t mLevelNumber = 0;
    float mShownStars = 0;
    std::uint32_t mTargetStars = 0;
    std::uint32_t mAchievementsCount = 0;
    float mExtraLeft = 0;
    float mExtraRate = 0;
    Ravelin::SafeVector<std::uint8_t> mBestTime { "bestTime" };
    std::uint32_t mCup = STATISTICS_CUP_NORMAL;
    std::u16string mBestName;
    float mTime = 0;
    float mStageTime = 0;
    std::uint8_t mFirstStageDone = 0;
    std::uint8_t mAllShown = 0;
    TextButton mLink;
    std::uint8_t mLinkShown = 0;

protected:
    // The cups, the effects, the extra stars' text and the link's place (after the panel).
    void OnLoad() override;
    // The window reads its own messages in Update.
    void OnMessage(const std::string&) override {}
    void OnSlidOut() override {}

private:
    // Shows or hides a named element of the panel; an absent one is skipped.
    void Show(const char* name, bool shown = true);
    void SetElementText(const char* name, const std::u16string& text);
    // Both OK flows; false, as the window has switched screens.
    bool Leave();
    // Credits the stars shown, books the level and leaves for the map.
    void BookAndExit();
};
