#pragma once
// The main menu (screen 2): a living picture (sky, a farmhouse porch, a girl whose skirt,
// apron and body move and whose eyes blink, a wind wheel the mouse can spin, leaves the mouse
// can gust, butterflies, a thief running past now and then), the five buttons, the greeting
// link of the current player, a sparkle on Play and the rewards the player has earned.
#include "Game/Blank.h"
#include "GUI/TextButton.h"
#include "Scenes/FlyBody.h"
#include "Util/AniMeshContainer.h"
#include "Util/Types.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
class GuiContainer;
class Mesh;
class ParticleSystem;
class Sprite;
} // namespace Ravelin

class Leaves;

// One reward picture of the menu's scene, by achievement id.
struct RewardItem {
    Ravelin::Vector2 pos;
    Ravelin::ParticleSystem* add = nullptr; // the three effects are owned by ParticleManager
    Ravelin::ParticleSystem* select = nullptr;
    Ravelin::ParticleSystem* shine = nullptr;
    int frame = 0;
    Ravelin::Real effectTime = 1.5707964f;
    Ravelin::Real previewTime = 0;
    Ravelin::Real previewAlpha = 0;
    std::uint8_t hovered = 0;
    Ravelin::Rect hitRect;
};

// One earned reward while the menu is shown.
struct RewardRecord {
    std::uint32_t id = 0;
    RewardItem* item = nullptr;
    Ravelin::Real fadeTime = 0;
    std::uint8_t started = 0;
};

class MainMenu : public Blank {
public:
    using Real = Ravelin::Real;

    // Seeds the random generator from the seconds of the local day.
    MainMenu();
    ~MainMenu() override;

    void Load() override;
    void Init() override;
    bool Update(Real dt) override;
    void Draw() override;

    // The rewards sub-menu.
    void LoadRewardsMenu();
    bool BuildShownRewards();
    void UpdateRewardsMenu(Real dt);
    void DrawRewardsMenu();

    // The program-wide values back to program start (for tests).
    static void ResetStatics();
    static Real GetClock();
    static void SetMouse(const Ravelin::Vector2& current, const Ravelin::Vector2& previous);

    // The blink frame at menu time t: 0 open, 1 half, 2 closed.
    static std::uint16_t BlinkFrame(Real t);
    // The gust strength of a mouse move over the branch.
    static std::uint16_t GustStrength(const Ravelin::Vector2& cur, const Ravelin::Vector2& prev);
    // One return-to-rest step of the wheel's speed toward 0.4 rad/s; never past it.
    static Real MillReturn(Real speed, Real dt);
    // The speed change of a mouse move inside the wheel's box around `centre`.
    static Real MillPush(const Ravelin::Vector2& cur, const Ravelin::Vector2& prev, const Ravelin::Vector2& centre,
        Real dt);
    // One step of a preview's hover timer and alpha.
    static void StepPreview(RewardItem& item, bool inside, bool anyHovered, Real dt);
    // The alpha of an earned reward's picture: whole once shown, else its fade's share.
    static Real RewardAlpha(const RewardRecord& record, bool shown);

    Ravelin::Sprite* mBackground = nullptr; // sprites, animated sprites and meshes: SpriteManager's
    Ravelin::AnimatedSprite* mSky = nullptr;
    Ravelin::GuiContainer* mMenuBox = nullptr; // owned by the GUI manager
    Leaves* mBranch = nullptr;
    Leaves* mTree = nullptr;
    Ravelin::Sprite* mHides[4] = { nullptr, nullptr, nullptr, nullptr };
    Ravelin::Mesh* mSkirt = nullptr;
    Ravelin::Mesh* mApron = nullptr;
    Ravelin::Sprite* mHead = nullptr;
    Leaves* mHairPap = nullptr;
    Ravelin::AnimatedSprite* mTail1 = nullptr;
    Ravelin::AnimatedSprite* mTail2 = nullptr;
    Ravelin::Sprite* mFlower = nullptr;
    Ravelin::Mesh* mBody = nullptr;
    Ravelin::AnimatedSprite* mEyes = nullptr;
    Ravelin::Sprite* mMill = nullptr;
    Real mMillAngle = 0;
    Real mMillSpeed = 0.4f;
    AniMeshContainer mThief;
    std::uint8_t mThiefActive = 1;
    std::uint8_t mThiefStopWhenDone = 0;
    Real mThiefTime = 0;
    FlyBodyList mButterflies;
    std::uint16_t mEyeFrame = 0;
    Ravelin::AnimatedSprite* mRewardsSprite = nullptr;
    std::map<std::uint32_t, RewardItem> mRewardItems;
    std::vector<RewardRecord*> mShownRewards;
    Ravelin::ParticleSystem* mPlaySparkle = nullptr; // owned by ParticleManager
    Real mSparkleTime = 0;
    Real mSparkleDelay = 5;
    TextButton mUserLink;

private:
    void UpdateGirl();
    void UpdateMill(Real dt, bool noWindow);
    void UpdateSparkle(Real dt);
    void ChangeScene(std::uint32_t id);
    void ClearShownRewards();
};
