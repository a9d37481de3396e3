/*
 * Builds the main menu from Lua files, animates it and turns its button messages into screens and
 * windows. Load creates the pieces and leaves the button box disabled; Init starts the music and
 * enables the box. Each Update moves the picture by dt, reads the mouse, then handles a button
 * message, the rewards, the sparkle and the player link. Draw paints the result from back to
 * front. The clock, the mesh rest positions and the last two mouse positions are file-wide values,
 * so they outlive a single menu object.
 */
#include "Scenes/MainMenu.h"

#include "App/InputManager.h"
#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "GUI/GameGuiManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/ClipPlayer.h"
#include "Scenes/Leaves.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Random.h"

#include "platform/System.h"

#include <algorithm>
#include <cmath>

namespace {

using Ravelin::Real;
using Ravelin::Vector2;

constexpr Real kTwoPi = 6.2831855f;
constexpr Real kRestSpeed = 0.4f;

// The program-wide values of the menu.
Real gClock = 0;
// Load copies the mesh vertices here and UpdateGirl writes each vertex as rest plus offset. Adding
// to the live vertex instead would let the sway pile up from frame to frame.
Vector2 gRest[3][4][4]; // skirt, apron, body; column, row
Vector2 gMouse;
// UpdateMill moves this on to gMouse, so code that compares the two positions must run before that
// step.
Vector2 gPrevMouse;

// Sway tables by column c and row r.
constexpr Real kSkirtFreq[4][4] = { { 0, 1, 3, 4 }, { 0, 1, 3, 4 }, { 0, 1, 3, 4 }, { 0, 1, 3, 4 } };
// 1.1 times the skirt's frequencies, so the two cloths drift out of step. Row 0 has frequency and
// amplitude 0 and stays fixed.
constexpr Real kApronFreq[4][4] = { { 0, 1.1f, 3.3f, 4.4f }, { 0, 1.1f, 3.3f, 4.4f }, { 0, 1.1f, 3.3f, 4.4f },
    { 0, 1.1f, 3.3f, 4.4f } };
constexpr Real kClothAmp[4][4] = { { 0, 1.2f, 1.3f, 1.2f }, { 0, 1.2f, 1.4f, 1.4f }, { 0, 1.2f, 1.4f, 1.4f },
    { 0, 1.2f, 1.3f, 1.2f } };
// These drive y, not x. A vertex moves only where both tables are non-zero: column 3, row 1 has a
// frequency of 1 but an amplitude of 0, so it stays still.
constexpr Real kBodyFreq[4][4] = { { 0, 0, 0, 0 }, { 0, 1.5f, 0.4f, 0 }, { 0, 1.5f, 0.4f, 0 }, { 0, 1, 0, 0 } };
constexpr Real kBodyAmp[4][4] = { { 0, 0, 0, 0 }, { 0, 0.9f, 1.5f, 0 }, { 0, 0.9f, 1.5f, 0 }, { 0, 0, 0, 0 } };

// Mouse position in the coordinates the menu is laid out in. Without an input manager the last
// known position is kept; without a renderer the raw position is used unconverted.
Vector2 LogicalMouse()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr)
        return gMouse;
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    return input->mMousePos;
}

void PlaySound(const char* name)
{
    Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return;
    if (Ravelin::Sound* sound = sounds->Get(name))
        sound->Play(false);
}

GameGuiManager* Windows()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->GetGameGuiManager() : nullptr;
}

// A missing window manager counts as no window open, so the menu still reacts to the mouse.
bool NoWindowOpen()
{
    const GameGuiManager* windows = Windows();
    return windows == nullptr || windows->GetCurrentId() == GMT_NONE;
}

void OpenWindow(std::uint8_t id)
{
    if (GameGuiManager* windows = Windows())
        windows->SetCurrent(id);
}

// The edges belong to the box: (900, 520) and (1000, 620) are both inside.
bool InBranch(const Vector2& p) { return p.x >= 900 && p.x <= 1000 && p.y >= 520 && p.y <= 620; }

// A global that is not a table leaves the four values alone, so the caller sets its defaults
// beforehand.
void ReadGlobal4(const Ravelin::LuaScript& script, const char* name, float& a, float& b, float& c, float& d)
{
    Ravelin::LuaStackGuard guard(script.GetState());
    const Ravelin::LuaObject value = script.GetGlobal(name);
    if (value.IsTable())
        value.GetFloats4(a, b, c, d);
}

void ReadGlobalReal(const Ravelin::LuaScript& script, const char* name, Real& out)
{
    Ravelin::LuaStackGuard guard(script.GetState());
    Ravelin::ReadReal(script.GetGlobal(name), out);
}

std::string ReadGlobalString(const Ravelin::LuaScript& script, const char* name)
{
    Ravelin::LuaStackGuard guard(script.GetState());
    std::string out;
    Ravelin::ReadString(script.GetGlobal(name), out);
    return out;
}

} // namespace

// The seed runs from 0 to 86399 on an ordinary clock; 01:02:03 gives 3600 + 120 + 3 = 3723.
MainMenu::MainMenu()
{
    const platform::TimeOfDay now = platform::LocalTime();
    Ravelin::SRand(std::uint32_t(now.hour * 3600 + now.minute * 60 + now.second));
}

// Only the three leaf groups, the butterflies and the reward records are released here. Sprites,
// meshes, the box and the particle system belong to their managers, and deleting them here would
// free them twice.
MainMenu::~MainMenu()
{
    GameLog("MainMenu::~MainMenu()");
    delete mBranch;
    delete mTree;
    delete mHairPap;
    FlyBody::ClearList(mButterflies);
    ClearShownRewards();
}

// The rest positions go too, so a menu that is already loaded needs Load again before its next
// Update, or the girl's meshes collapse toward the origin.
void MainMenu::ResetStatics()
{
    gClock = 0;
    for (auto& mesh : gRest)
        for (auto& column : mesh)
            for (Vector2& v : column)
                v = Vector2();
    gMouse = Vector2();
    gPrevMouse = Vector2();
}

Real MainMenu::GetClock() { return gClock; }

// Update replaces the current position through LogicalMouse; a value set here survives that only
// while there is no input manager. The previous position is used as given by the next Update.
void MainMenu::SetMouse(const Vector2& current, const Vector2& previous)
{
    gMouse = current;
    gPrevMouse = previous;
}

std::uint16_t MainMenu::BlinkFrame(Real t)
{
    // Tenths of a time unit, cut to 8 bits, then taken modulo 43. At t = 4.15 the count is 41,
    // which gives frame 2, with frame 1 on the counts either side. Counts run from 0 to 255, so
    // the rhythm restarts after 25.6 units; count 255 also leaves 40 and shows one lone
    // half-blink.
    const std::uint32_t n = std::uint32_t(std::int64_t(t * 10)) & 0xFFu;
    switch (n % 43) {
    case 40:
    case 42:
        return 1;
    case 41:
        return 2;
    default:
        return 0;
    }
}

std::uint16_t MainMenu::GustStrength(const Vector2& cur, const Vector2& prev)
{
    // A move of (8, -6) gives |2 + 2| = 4, while (4, 3) gives |1 - 1| = 0: right and down cancel,
    // right and up add. The fraction is dropped, so small moves can yield 0.
    const Real n = std::fabs((cur.x - prev.x) * 0.25f - (cur.y - prev.y) / 3);
    return std::uint16_t(std::uint32_t(n));
}

Real MainMenu::MillReturn(Real speed, Real dt)
{
    const Real d = kRestSpeed - speed;
    // An infinite or NaN speed is put back to the rest speed, since no step could bring it home.
    if (d == 0 || !std::isfinite(d))
        return std::isfinite(d) ? speed : kRestSpeed;
    // e^|d| grows fast: a step longer than the distance would overshoot, each time further.
    const Real step = std::min(std::exp(std::fabs(d)) * 0.1f * dt, std::fabs(d));
    // From 0.9 with dt 0.1, d is -0.5 and the step is e^0.5 x 0.1 x 0.1, about 0.0165, giving
    // about 0.8835. The further the wheel is from rest, the harder it is pulled.
    return speed + (d > 0 ? step : -step);
}

Real MainMenu::MillPush(const Vector2& cur, const Vector2& prev, const Vector2& centre, Real dt)
{
    // Each axis acts like a push on the rim: down on the left or rightward below the centre adds,
    // the opposite sides subtract. Left of and below the centre, a move of (3, 4) with dt 0.1 adds
    // 0.4 + 0.3 = 0.7. A mouse level with the centre on one axis gets nothing from that axis.
    Real change = 0;
    if (cur.x < centre.x)
        change += dt * (cur.y - prev.y);
    else if (cur.x > centre.x)
        change -= dt * (cur.y - prev.y);
    if (cur.y > centre.y)
        change += dt * (cur.x - prev.x);
    else if (cur.y < centre.y)
        change -= dt * (cur.x - prev.x);
    return change;
}

void MainMenu::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mSky = sprites.CreateAnimatedSpriteFromFile("menu_background.lua", "Sky");
    mBackground = sprites.CreateSpriteFromFile("menu_background.lua", "Background");
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mMenuBox = gui.CreateContainer("menu_button.lua", "MenuBox", &gui);
    mBranch = new Leaves();
    mBranch->LoadFile("Branch", "menu_leaves.lua");
    mTree = new Leaves();
    mTree->LoadFile("Tree", "menu_leaves.lua");
    mSkirt = sprites.CreateMeshFromFile("menu_girl.lua", "Skirt");
    mApron = sprites.CreateMeshFromFile("menu_girl.lua", "Apron");
    mBody = sprites.CreateMeshFromFile("menu_girl.lua", "Body");
    // The order must match the first index of gRest: 0 skirt, 1 apron, 2 body. UpdateGirl relies
    // on it. The copy has to be taken before the first UpdateGirl moves the vertices.
    Ravelin::Mesh* meshes[3] = { mSkirt, mApron, mBody };
    for (int m = 0; m < 3; ++m)
        if (meshes[m] != nullptr)
            for (std::uint16_t c = 0; c < 4; ++c)
                for (std::uint16_t r = 0; r < 4; ++r)
                    if (const Ravelin::Vertex* v = meshes[m]->GetVertex(c, r))
                        gRest[m][c][r] = Vector2(v->x, v->y);
    mHead = sprites.CreateSpriteFromFile("menu_girl.lua", "Head");
    mHairPap = new Leaves();
    mHairPap->LoadFile("HairPap", "menu_girl.lua");
    mTail1 = sprites.CreateAnimatedSpriteFromFile("menu_girl.lua", "Tail1");
    mTail2 = sprites.CreateAnimatedSpriteFromFile("menu_girl.lua", "Tail2");
    mFlower = sprites.CreateSpriteFromFile("menu_girl.lua", "Flower");
    mEyes = sprites.CreateAnimatedSpriteFromFile("menu_girl.lua", "Eyes");
    mMill = sprites.CreateSpriteFromFile("menu_animated_object.lua", "Mill");
    mThief.Load(false, "menu_thief.mesh");
    // All four calls fill the same list, which Update, Draw and the destructor then treat as one.
    FlyBody::LoadList(mButterflies, "menu_fly.lua", "Butterfly1", "Path1", 0.4f);
    FlyBody::LoadList(mButterflies, "menu_fly.lua", "Butterfly2", "Path2", 0.6f);
    FlyBody::LoadList(mButterflies, "menu_fly.lua", "Butterfly3", "Path3", 0.6f);
    FlyBody::LoadList(mButterflies, "menu_fly.lua", "Butterfly4", "Path4", 1.0f);
    const char* hides[4] = { "LeftHide", "RightHide", "BottomLeftHide", "BottomRightHide" };
    for (int i = 0; i < 4; ++i)
        mHides[i] = sprites.CreateSpriteFromFile("menu_background.lua", hides[i]);
    LoadRewardsMenu();
    mPlaySparkle = new Ravelin::ParticleSystem("menu_button_game.particle", "menu_Button_game");
    Ravelin::ParticleManager::getSingleton().AddParticleSystem(mPlaySparkle);
    mSparkleTime = 0;
    mSparkleDelay = 5;
    // The emitters start switched off; UpdateSparkle switches them on when the first delay has run
    // out.
    for (Ravelin::BaseParticleSystem* e : mPlaySparkle->mEmitters)
        e->mActive = 0;
    std::string font;
    {
        Ravelin::LuaScript script;
        script.DoFile("menu_button.lua");
        Ravelin::Rect& r = mUserLink.mRect;
        // Cleared first, so a script without UserLinkRect leaves an empty rectangle instead of an
        // old one.
        r = Ravelin::Rect();
        ReadGlobal4(script, "UserLinkRect", r.left, r.top, r.right, r.bottom);
        // White is the fallback for each colour the script does not give.
        Ravelin::Colour colours[3] = { { 1, 1, 1, 1 }, { 1, 1, 1, 1 }, { 1, 1, 1, 1 } };
        const char* keys[3] = { "UserLinkNormalColour", "UserLinkHoverColour", "UserLinkPressedColour" };
        for (int i = 0; i < 3; ++i)
            ReadGlobal4(script, keys[i], colours[i].r, colours[i].g, colours[i].b, colours[i].a);
        mUserLink.SetColours(colours[0], colours[1], colours[2]);
        const std::string caption = ReadGlobalString(script, "UserLinkCaption");
        if (!caption.empty())
            if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
                mUserLink.mText = locale->getStringByNameAsUtf16(caption);
        ReadGlobalReal(script, "UserLinkSizeW", mUserLink.mSizeW);
        ReadGlobalReal(script, "UserLinkSizeH", mUserLink.mSizeH);
        ReadGlobalReal(script, "UserLinkSRatio", mUserLink.mSRatio);
        ReadGlobalReal(script, "UserLinkHRatio", mUserLink.mHRatio);
        font = ReadGlobalString(script, "UserLinkFontName");
        if (!font.empty())
            if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
                mUserLink.mFont = fonts->GetFont(font);
    }
    // This element is hidden, but its caption still serves Draw as the key of the greeting text.
    if (mMenuBox != nullptr)
        if (Ravelin::GuiElement* hello = mMenuBox->GetElement("MAINMENU_HELLO_TEXT"))
            hello->mVisible = false;
    // Measured only now because the width depends on the caption, font, sizes and ratios read
    // above. A width that is not positive becomes 0 before the unsigned conversion.
    if (!font.empty() && mUserLink.mFont != nullptr) {
        Vector2 size;
        mUserLink.mFont->GetTextSize(mUserLink.mText, size, mUserLink.mSRatio, mUserLink.mHRatio, mUserLink.mSizeW,
            mUserLink.mSizeH);
        mUserLink.mUnderlineLength = size.x > 0 ? std::uint32_t(size.x) : 0;
    }
    if (mMenuBox != nullptr) {
        // Updated once and then disabled, so the buttons stay off until Init, or the first Update
        // with no window open, enables them.
        mMenuBox->Update();
        mMenuBox->SetDisabled(true);
    }
    if (Profile* profile = Profile::getSingletonPtr()) {
        profile->LoadUsers(true);
        profile->LoadAll();
    }
}

void MainMenu::Init()
{
    // Also called on the loading thread (the profile's achievement load): the sound manager
    // takes its own lock.
    Main* main = Main::getSingletonPtr();
    GameSoundManager* sounds = GameSoundManager::getSingletonPtr();
    if (main != nullptr && sounds != nullptr) {
        GameSound* music = sounds->Get("MainMenu");
        // Music that is already current plays on without a restart when the menu is entered again.
        // With no menu track the old music is still stopped.
        if (main->mCurrentMusic != music || music == nullptr) {
            sounds->StopMusic();
            main->mCurrentMusic = music;
            if (music != nullptr)
                music->Play(true);
        }
    }
    if (mMenuBox != nullptr)
        mMenuBox->SetDisabled(false);
    mThiefTime = 0;
    // The achievement check below runs only when the shown rewards were built.
    if (!BuildShownRewards())
        return;
    GameInfo* info = GameInfo::getSingletonPtr();
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    // An empty pass list has to leave here; the loop below would find nothing short of gold in it
    // and grant the progress.
    if (info == nullptr || achievements == nullptr || info->mLevelPass.empty())
        return;
    // A single level with any pass other than gold ends the check, so progress on achievement 12
    // needs gold throughout.
    for (LevelPassType pass : info->mLevelPass)
        if (pass != LEVEL_PASS_GOLD)
            return;
    achievements->AddProgress(12, 1);
}

// Skirt and apron sway sideways and the body moves up and down, each vertex on its own sine of
// gClock. Skirt column 1, row 2 has frequency 3 and amplitude 1.4: at clock 0.5 it stands 1.4 x
// sin(1.5), about 1.4, right of its rest position. A mesh that failed to load is skipped.
void MainMenu::UpdateGirl()
{
    Ravelin::Mesh* cloth[2] = { mSkirt, mApron };
    for (int m = 0; m < 2; ++m) {
        if (cloth[m] == nullptr)
            continue;
        const auto& freq = m == 0 ? kSkirtFreq : kApronFreq;
        for (std::uint16_t c = 0; c < 4; ++c)
            for (std::uint16_t r = 0; r < 4; ++r)
                if (Ravelin::Vertex* v = cloth[m]->GetVertex(c, r)) {
                    v->x = gRest[m][c][r].x + kClothAmp[c][r] * std::sin(freq[c][r] * gClock);
                    v->y = gRest[m][c][r].y;
                }
    }
    if (mBody != nullptr)
        for (std::uint16_t c = 0; c < 4; ++c)
            for (std::uint16_t r = 0; r < 4; ++r)
                if (Ravelin::Vertex* v = mBody->GetVertex(c, r)) {
                    v->x = gRest[2][c][r].x;
                    v->y = gRest[2][c][r].y + kBodyAmp[c][r] * std::sin(kBodyFreq[c][r] * gClock);
                }
}

void MainMenu::UpdateMill(Real dt, bool noWindow)
{
    // An open window stops the mouse from pushing, but the wheel still turns and returns to its
    // rest speed below.
    if (mMill != nullptr && noWindow) {
        const Ravelin::Rect& src = mMill->GetSrcRect();
        // Half the height across, half the width down: the box is the source crossed.
        const Real hw = (src.bottom - src.top) / 2;
        // A source 40 wide and 100 high gives a box reaching 50 to each side and 20 up and down
        // from the sprite's position.
        const Real hh = (src.right - src.left) / 2;
        const Vector2 centre(mMill->mX, mMill->mY);
        auto inside = [&](const Vector2& p) {
            return p.x >= centre.x - hw && p.x <= centre.x + hw && p.y >= centre.y - hh && p.y <= centre.y + hh;
        };
        // Both positions must lie inside, so a mouse jumping in from elsewhere gives no sudden
        // kick.
        if (inside(gMouse) && inside(gPrevMouse))
            mMillSpeed += MillPush(gMouse, gPrevMouse, centre, dt);
    }
    // Stored even with a window open, so the first move after it closes is measured from the last
    // frame and not from where the mouse was before.
    gPrevMouse = gMouse;
    mMillSpeed = MillReturn(mMillSpeed, dt);
    // The remainder drops whole turns, which look the same, and keeps the angle from growing until
    // floats lose precision.
    mMillAngle = std::fmod(mMillAngle - mMillSpeed * dt, kTwoPi);
}

void MainMenu::UpdateSparkle(Real dt)
{
    if (mPlaySparkle == nullptr)
        return;
    if (!mPlaySparkle->IsActive()) {
        mSparkleTime += dt;
        // The first wait is 5; later ones are whole numbers from 5 to 14 for a non-negative draw.
        // The wait counts only while the effect is inactive, so it is a pause between bursts.
        if (mSparkleTime > mSparkleDelay) {
            mSparkleTime = 0;
            mSparkleDelay = Real(Ravelin::Rand() % 10 + 5);
            mPlaySparkle->mTime = 0;
            for (Ravelin::BaseParticleSystem* e : mPlaySparkle->mEmitters) {
                // Time and emitters are reset before activation so that each burst starts from the
                // beginning; the same frame then already advances it by dt.
                e->Reset();
                e->mActive = 1;
            }
        }
    }
    mPlaySparkle->mTime += dt;
    for (Ravelin::BaseParticleSystem* e : mPlaySparkle->mEmitters)
        e->Update(dt, mPlaySparkle->mTime);
}

// Runs one frame and returns false only when Play has moved on to another screen. The clock moves
// first because the girl and the blink are computed from it, and the mouse is read before the
// branch and the wheel use it.
bool MainMenu::Update(Real dt)
{
    bool noWindow = NoWindowOpen();
    if (noWindow && mMenuBox != nullptr && mMenuBox->mDisabled)
        mMenuBox->SetDisabled(false);
    gClock += dt;
    UpdateGirl();
    mEyeFrame = BlinkFrame(gClock);
    if (mSky != nullptr)
        mSky->Update(dt);
    if (mThiefActive) {
        mThiefTime += dt;
        // After 10 units the run starts again from time 0, whether or not the previous one had
        // finished.
        if (mThiefTime > 10) {
            mThief.SetTime(0);
            mThiefTime = 0;
        }
        // The thief's Update stands first in the condition so that it runs every frame; behind the
        // flag it would be skipped whenever the flag is 0.
        if (!mThief.Update(dt) && mThiefStopWhenDone)
            mThiefActive = 0;
    }
    gMouse = LogicalMouse();
    // Must come before UpdateMill, which overwrites gPrevMouse and would make every move zero. The
    // mouse has to have moved, and both positions must be over the branch.
    if (InBranch(gMouse) && InBranch(gPrevMouse) && (gMouse.x != gPrevMouse.x || gMouse.y != gPrevMouse.y) && noWindow
        && mBranch != nullptr)
        mBranch->AddWind(GustStrength(gMouse, gPrevMouse));
    for (Leaves* group : { mBranch, mTree, mHairPap })
        if (group != nullptr)
            group->Update(dt);
    UpdateMill(dt, noWindow);
    // Set before the bodies are updated so that they see this frame's window state.
    mButterflies.mInteractive = noWindow ? 1 : 0;
    for (std::size_t i = 0; i < mButterflies.mBodies.size(); ++i) {
        FlyBody* body = mButterflies.mBodies[i];
        const int before = body->mState;
        body->Update(dt);
        // Where a butterfly settles is otherwise only seen in the picture.
        if (body->mState == FlyBody::SITTING && before != FlyBody::SITTING)
            GameLog("MainMenu: butterfly %u sits on (%d, %d)", unsigned(i), int(body->mPos.x), int(body->mPos.y));
    }

    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* message = gui != nullptr ? gui->GetMessage() : nullptr;
    // The box is disabled while a window is open; a message queued before it opened is ignored too.
    if (message != nullptr && noWindow) {
        // Maps the button name to the window it opens. Play is handled apart because it changes
        // the screen instead.
        static const std::pair<const char*, std::uint8_t> kWindows[] = { { "MAINMENU_ABOUT", GMT_ABOUT },
            { "MAINMENU_OPTIONS", GMT_OPTIONS }, { "MAINMENU_ACHIEVEMENTS", GMT_ACHIEVEMENTS },
            { "MAINMENU_EXIT", GMT_EXIT } };
        if (message->mName == "MAINMENU_PLAY") {
            PlaySound("click_button");
            if (mMenuBox != nullptr)
                mMenuBox->SetDisabled(true);
            Main* main = Main::getSingletonPtr();
            Profile* profile = Profile::getSingletonPtr();
            // A negative mLastClip marks a player who has seen no clip. It is set to 0 before the
            // intro starts, so the next Play goes to the map.
            if (profile != nullptr && profile->mLastClip < 0) {
                // A new player sees the intro first; it starts level 1 when it ends.
                profile->SetLastClip(0);
                if (ClipPlayer* clips = ClipPlayer::getSingletonPtr())
                    clips->Play(1);
                if (main != nullptr)
                    main->SetCurrent(SCREEN_SCRIPTMOVIEW);
            } else if (main != nullptr) {
                main->SetCurrent(SCREEN_MAP);
            }
            return false;
        }
        for (const auto& [name, id] : kWindows)
            if (message->mName == name) {
                PlaySound("click_button");
                if (mMenuBox != nullptr)
                    mMenuBox->SetDisabled(true);
                OpenWindow(id);
                // Leaves early: rewards, sparkle and player link are skipped for this frame, so
                // the link cannot replace the window just requested.
                return true;
            }
    }
    UpdateRewardsMenu(dt);
    UpdateSparkle(dt);
    // Asked again instead of reusing the value from the top of the frame, so a window opened in
    // between counts.
    noWindow = NoWindowOpen();
    if (noWindow && mUserLink.IsClicked()) {
        PlaySound("click_button");
        if (mMenuBox != nullptr)
            mMenuBox->SetDisabled(true);
        OpenWindow(GMT_PLAYER_SELECT);
    } else if (gProfileLoaded.load() == 0) {
        if (mMenuBox != nullptr)
            mMenuBox->SetDisabled(true);
        // The name form; a window set without one asks through the player window.
        GameGuiManager* windows = Windows();
        // A window that is already open is left alone; otherwise the form would be set again each
        // frame.
        if (noWindow && windows != nullptr)
            windows->SetCurrent(windows->Get(GMT_TYPE_NAME) != nullptr ? GMT_TYPE_NAME : GMT_PLAYER_SELECT);
    }
    return true;
}

// Later calls cover earlier ones, so the order of the blocks is the depth of the picture. Pieces
// that failed to load are skipped one by one.
void MainMenu::Draw()
{
    if (mMenuBox != nullptr) {
        std::u16string greeting;
        // The greeting is rebuilt every frame from the translated text plus the player's name, so
        // a changed name or language shows at once. The element's own name is the key when the
        // hidden text is not found.
        auto* hello = dynamic_cast<Ravelin::GuiText*>(mMenuBox->GetElement("MAINMENU_HELLO_TEXT"));
        if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
            greeting = locale->getStringByNameAsUtf16(hello != nullptr ? hello->mCaption : "MAINMENU_HELLO_TEXT");
        if (GameInfo* info = GameInfo::getSingletonPtr())
            greeting += info->GetPlayerName();
        if (auto* user = dynamic_cast<Ravelin::GuiText*>(mMenuBox->GetElement("MAINMENU_HELLO_USER_TEXT")))
            user->mText = greeting;
    }
    for (Ravelin::Sprite* s : { static_cast<Ravelin::Sprite*>(mSky), mBackground,
             static_cast<Ravelin::Sprite*>(mTail1), static_cast<Ravelin::Sprite*>(mTail2) })
        if (s != nullptr)
            s->Draw(int(s->mX), int(s->mY));
    for (Ravelin::Mesh* m : { mSkirt, mApron })
        if (m != nullptr)
            m->DrawAll(int(m->mX), int(m->mY));
    if (mHead != nullptr)
        mHead->Draw(int(mHead->mX), int(mHead->mY));
    // The frame is held to the last one available: with two frames, blink frame 2 shows frame 1.
    // The count is checked first because 0 - 1 would wrap to a huge unsigned value.
    if (mEyes != nullptr && mEyes->GetFrameCount() > 0)
        mEyes->DrawFrame(std::uint16_t(std::min<std::size_t>(mEyeFrame, mEyes->GetFrameCount() - 1)), int(mEyes->mX),
            int(mEyes->mY));
    if (mBody != nullptr)
        mBody->DrawAll(int(mBody->mX), int(mBody->mY));
    if (mHairPap != nullptr)
        mHairPap->Draw();
    if (mFlower != nullptr)
        mFlower->Draw(int(mFlower->mX), int(mFlower->mY));
    // The position is cut to whole units like that of the other pieces; only the angle varies
    // smoothly.
    if (mMill != nullptr)
        mMill->DrawEx(Real(int(mMill->mX)), Real(int(mMill->mY)), 1, 1, mMillAngle, 0, 0);
    if (mThiefActive)
        mThief.Draw(0, 452, 37, false);
    DrawRewardsMenu();
    if (mBranch != nullptr)
        mBranch->Draw();
    if (mTree != nullptr) {
        mTree->SetColour(1, 1, 1, 1);
        mTree->Draw();
    }
    mUserLink.Draw();
    FlyBody::Draw(mButterflies);
    // Drawn after the butterflies so that these pictures cover them where they overlap.
    for (Ravelin::Sprite* hide : mHides)
        if (hide != nullptr)
            hide->Draw(int(hide->mX), int(hide->mY));
    if (mMenuBox != nullptr)
        mMenuBox->Draw();
    // Last of all, so the sparkle lies on top of the buttons.
    if (mPlaySparkle != nullptr)
        for (Ravelin::BaseParticleSystem* e : mPlaySparkle->mEmitters)
            e->Draw(Vector2(0, 0));
}
