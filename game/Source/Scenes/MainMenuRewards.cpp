// The rewards sub-menu of the main menu: the pictures earned with achievements, their one-time
// fade-in, the shine and select effects, the faint preview of a reward not yet earned, and the
// scene changes some rewards make when they first appear.
#include "Scenes/MainMenu.h"

#include "App/InputManager.h"
#include "Game/AchievementSystem.h"
#include "Game/GameLog.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace {

using Ravelin::Real;
using Ravelin::Vector2;

const char* const kRemovedLog = "Награда удалена из меню ! GetItemById == 0";

// Gives the mouse in the same logical coordinates as the hit rectangles. With no input manager it
// returns a point a billion units up and to the left, outside any ordinary rectangle, so nothing
// counts as hovered.
Vector2 MouseNow()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr)
        return Vector2(-1e9f, -1e9f);
    if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(input->mMousePos.x), int(input->mMousePos.y));
    return input->mMousePos;
}

// Edges count as inside, so a point on the border shared by two rectangles lies in both; the
// callers decide which of them wins.
bool InRect(const Ravelin::Rect& r, const Vector2& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The name gives the file, so "shine1" reads "shine1.particle". The emitters are switched off at
// once, which keeps the effect still until Restart. The system is registered with the particle
// manager, so it has to go through DeleteEffect, not a plain delete.
Ravelin::ParticleSystem* MakeEffect(const std::string& name)
{
    auto* system = new Ravelin::ParticleSystem(name + ".particle", name);
    for (Ravelin::BaseParticleSystem* e : system->mEmitters)
        e->mActive = 0;
    Ravelin::ParticleManager::getSingleton().AddParticleSystem(system);
    return system;
}

// Takes the pointer by reference and clears it, so a second call on the same field does nothing.
void DeleteEffect(Ravelin::ParticleSystem*& system)
{
    if (system != nullptr)
        Ravelin::ParticleManager::getSingleton().DeleteParticleSystem(system);
    system = nullptr;
}

// Rewinds the system's clock together with its emitters, because Advance hands that clock to each
// emitter and the two must start from the same zero.
void Restart(Ravelin::ParticleSystem* system)
{
    if (system == nullptr)
        return;
    system->mTime = 0;
    for (Ravelin::BaseParticleSystem* e : system->mEmitters) {
        e->Reset();
        e->mActive = 1;
    }
}

// Changes only the loop flag. It neither starts an effect nor clears mActive, so Restart is still
// needed to set one going.
void SetLoop(Ravelin::ParticleSystem* system, bool loop)
{
    if (system != nullptr)
        for (Ravelin::BaseParticleSystem* e : system->mEmitters)
            e->mLoop = loop ? 1 : 0;
}

bool Active(const Ravelin::ParticleSystem* system) { return system != nullptr && system->IsActive(); }

// The clock moves first, so the emitters see the time at the end of the step.
void Advance(Ravelin::ParticleSystem* system, Real dt)
{
    if (system == nullptr)
        return;
    system->mTime += dt;
    for (Ravelin::BaseParticleSystem* e : system->mEmitters)
        e->Update(dt, system->mTime);
}

void DrawEffect(Ravelin::ParticleSystem* system, const Vector2& offset)
{
    if (system != nullptr)
        for (Ravelin::BaseParticleSystem* e : system->mEmitters)
            e->Draw(offset);
}

// Null means either no achievement system or no such id; the callers treat both alike.
AchievementData* FindAchievement(std::uint32_t id)
{
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    return achievements != nullptr ? achievements->Find(id) : nullptr;
}

} // namespace

// previewTime drives the faint preview: it grows while the mouse is over the reward and runs back
// to 0 after it leaves. The first 2 s are a linear ramp up to alpha 0.4, so 1 s gives 0.2. After
// that a cosine swings the alpha between 0.2 and 0.4 about every 1.26 s, starting at 0.4 so that
// it joins the ramp without a jump.
void MainMenu::StepPreview(RewardItem& item, bool inside, bool anyHovered, Real dt)
{
    // A reward that already holds the hover keeps it; another one under the mouse has to wait
    // until the hover is released.
    if (inside && (!anyHovered || item.hovered)) {
        item.previewTime += dt;
        item.hovered = 1;
    } else {
        // Done once, on leaving. Alpha 0.3 becomes 0.3 * 2 / 0.4 = 1.5 s, so the fade-out starts
        // from what is on screen. Without this a hover of 10 s would go on pulsing for 8 s before
        // it began to fade.
        if (item.hovered) {
            // The point of the ramp that gives the alpha shown now.
            item.previewTime = item.previewAlpha * 2 / 0.4f;
            item.hovered = 0;
        }
        if (item.previewTime > 0)
            item.previewTime = std::max<Real>(0, item.previewTime - dt);
    }
    // At time 0 the alpha keeps its last value; DrawRewardsMenu tests the time as well, so that
    // leftover is not drawn.
    if (item.previewTime > 0) {
        if (item.previewTime < 2)
            item.previewAlpha = item.previewTime * 0.4f * 0.5f;
        else
            item.previewAlpha = (std::cos((item.previewTime - 2) * 5) * 0.25f + 0.75f) * 0.4f;
    }
}

Real MainMenu::RewardAlpha(const RewardRecord& record, bool shown)
{
    // A fade of no length has nothing to ramp: drawn whole.
    if (shown || record.item == nullptr || !(record.item->effectTime > 0))
        return 1;
    // With effectTime 2, a fadeTime of 0.5 gives alpha 0.25.
    return std::clamp<Real>(record.fadeTime / record.item->effectTime, 0, 1);
}

// Frees the records only. The items they point to belong to mRewardItems and stay loaded, effects
// included.
void MainMenu::ClearShownRewards()
{
    for (RewardRecord* record : mShownRewards)
        delete record;
    mShownRewards.clear();
}

// Reads the sprite and the reward table from the same Lua file and gives each reward three idle
// effects of its own. It has to run before BuildShownRewards, which looks up every completed
// achievement in mRewardItems.
void MainMenu::LoadRewardsMenu()
{
    mRewardsSprite = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromFile("menu_rewards.lua", "Rewards");
    Ravelin::LuaScript script;
    script.DoFile("menu_rewards.lua");
    Ravelin::LuaStackGuard guard(script.GetState());
    Ravelin::LuaObject items = script.GetGlobal("items");
    if (!items.IsTable())
        return;
    // NFrame, Pos, TimeEffect and HitRect carry over from the entry before.
    RewardItem carried;
    Ravelin::ForEachTable(
        items,
        [&](Ravelin::LuaObject& entry) {
            float key = 0;
            {
                Ravelin::LuaStackGuard keyGuard(entry.GetState());
                Ravelin::LuaObject k = entry.GetField("Key");
                // An entry without a numeric key is dropped before it can alter the carried
                // values.
                if (!k.IsNumber())
                    return;
                key = k.GetNumber();
            }
            RewardItem item = carried;
            item.add = item.select = item.shine = nullptr;
            item.previewTime = item.previewAlpha = 0;
            item.hovered = 0;
            Ravelin::ReadInteger(entry, "NFrame", item.frame);
            {
                Ravelin::LuaStackGuard g(entry.GetState());
                entry.GetField("Pos").GetFloats2(item.pos.x, item.pos.y);
            }
            Ravelin::ReadReal(entry, "TimeEffect", item.effectTime);
            {
                Ravelin::LuaStackGuard g(entry.GetState());
                Ravelin::LuaObject rect = entry.GetField("HitRect");
                // An entry without a HitRect table silently keeps the rectangle of the one before;
                // only a table that does not yield four numbers is logged.
                if (rect.IsTable()
                    && !rect.GetFloats4(item.hitRect.left, item.hitRect.top, item.hitRect.right, item.hitRect.bottom))
                    GameLog("Отсутствует рект награды в menu_rewars.lua таблица ");
            }
            // Copied before the effects are made, so the next entry inherits layout values but no
            // pointers to this entry's particle systems. If one entry sets NFrame 3 and the next
            // leaves it out, the next also uses 3.
            carried = item;
            std::string add = "menu_small_add", select = "menu_small_select", shine = "shine1";
            Ravelin::ReadString(entry, "particleNameAdd", add);
            Ravelin::ReadString(entry, "particleNameSelect", select);
            Ravelin::ReadString(entry, "particleNameShine", shine);
            item.add = MakeEffect(add);
            item.select = MakeEffect(select);
            item.shine = MakeEffect(shine);
            // Fits the shine to the hit rectangle: it starts along the bottom edge, spread over
            // the full width. The speed is a quarter of the height per second for a life of 4 s,
            // so in a rectangle 200 high a particle moves at 50 and covers 200.
            if (Ravelin::BaseParticleSystem* e = item.shine->GetBaseParticleSystem(0)) {
                const Ravelin::Rect& r = item.hitRect;
                e->mPosX = r.left;
                e->mPosY = r.bottom;
                e->mRandPosX = r.right - r.left;
                e->mRandPosY = 0;
                e->mLifeTime = 4;
                e->mVelocity = (r.bottom - r.top) * 0.25f;
            }
            const std::uint32_t id = Ravelin::NumberToInteger<std::uint32_t>(double(key), 0);
            // The first entry with an id wins. A later one is discarded, though its layout values
            // have already been carried on to the entry after it.
            if (!mRewardItems.emplace(id, item).second) {
                // A duplicate's effects would otherwise stay in the manager's list for good.
                DeleteEffect(item.add);
                DeleteEffect(item.select);
                DeleteEffect(item.shine);
            }
        },
        "items");
}

// Rebuilds the list of earned rewards in the order of the achievement list, which then sets both
// the order of the fade-ins and which picture lies on top. With no achievement system the list is
// empty and the result is still true.
bool MainMenu::BuildShownRewards()
{
    ClearShownRewards();
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    if (achievements == nullptr)
        return true;
    for (const auto& [id, data] : achievements->GetAchievements()) {
        if (data == nullptr || !data->IsComplete())
            continue;
        auto found = mRewardItems.find(id);
        // A completed achievement with no menu entry stops the build; the records made so far stay
        // in the list.
        if (found == mRewardItems.end()) {
            GameLog("ОШИБКА КЛЮЧЕЙ !!!");
            return false;
        }
        auto* record = new RewardRecord();
        record->id = id;
        // Points into mRewardItems, so an item must not be erased while a record refers to it.
        record->item = &found->second;
        mShownRewards.push_back(record);
    }
    return true;
}

// Applies the lasting change a reward makes to the menu scene; UpdateRewardsMenu calls it as the
// reward's fade-in ends. Ids without a case change nothing.
void MainMenu::ChangeScene(std::uint32_t id)
{
    auto land = [&](std::size_t body, Real x, Real y, Real z) {
        if (body >= mButterflies.mBodies.size())
            return;
        FlyBody* b = mButterflies.mBodies[body];
        // A position the body already has is not added twice, so repeating a reward's change
        // leaves its points as they were. Only x and y are compared.
        if (b != nullptr && !b->HasPoint(x, y))
            b->mPoints.push_back(Vector3(x, y, z));
    };
    switch (id) {
    case 2:
        mThiefStopWhenDone = 1;
        mThiefTime = 0;
        break;
    case 3:
        land(2, 651, 614, 1.3f);
        break;
    case 4:
        land(2, 853, 413, 1.3f);
        break;
    case 5:
        land(2, 689, 395, 0.8f);
        break;
    case 6:
        land(1, 436, 254, 0.8f);
        land(1, 531, 287, 0.8f);
        break;
    case 14:
        land(1, 579, 402, 0.82f);
        break;
    default:
        break;
    }
}

// The order of the steps matters. The fade-in may set kMenuShown, and the select and shine steps
// test that flag afterwards, so a reward can get both effects in the very frame its fade ends. An
// achievement that cannot be found ends the update at that point.
void MainMenu::UpdateRewardsMenu(Real dt)
{
    const Vector2 mouse = MouseNow();
    // 1. Previews of rewards not yet shown.
    bool anyHovered = false;
    // Taken before any item is stepped, so each preview is judged against the hover state left by
    // the previous frame.
    for (const auto& entry : mRewardItems)
        anyHovered = anyHovered || entry.second.hovered != 0;
    for (auto& [id, item] : mRewardItems) {
        AchievementData* data = FindAchievement(id);
        if (data == nullptr) {
            GameLog("%s", kRemovedLog);
            return;
        }
        if ((data->mFlags & AchievementData::kMenuShown) == 0)
            StepPreview(item, InRect(item.hitRect, mouse), anyHovered, dt);
    }
    // 2. One fade-in at a time.
    for (RewardRecord* record : mShownRewards) {
        AchievementData* data = FindAchievement(record->id);
        if (data == nullptr) {
            GameLog("%s", kRemovedLog);
            return;
        }
        if ((data->mFlags & AchievementData::kMenuShown) != 0)
            continue;
        RewardItem& item = *record->item;
        record->fadeTime += dt;
        // The comparison is strict: with effectTime 2 and steps of 0.5 the fourth step reaches 2
        // and still fades, and the fifth ends it. The loop then continues, so the next waiting
        // reward starts in the same frame.
        if (item.effectTime < record->fadeTime) {
            record->fadeTime = item.effectTime;
            SetLoop(item.add, false);
            data->mFlags |= AchievementData::kMenuShown;
            ChangeScene(record->id);
            continue;
        }
        // The started flag lets the burst and the sound play once per record, even if the effect
        // runs out before the fade does.
        if (!Active(item.add) && !record->started) {
            record->started = 1;
            Restart(item.add);
            if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
                if (Ravelin::Sound* sound = sounds->Get("show_reward_menu"))
                    sound->Play(false);
        }
        if (Active(item.add))
            SetLoop(item.add, false);
        // Only the first reward still fading is advanced; those after it wait with their fadeTime
        // untouched.
        break;
    }
    // 3. The select effect of the last earned reward under the mouse.
    bool taken = false;
    // Goes backwards because DrawRewardsMenu paints in list order: where rectangles overlap, the
    // picture on top gets the effect and the rest have their loop turned off.
    for (auto it = mShownRewards.rbegin(); it != mShownRewards.rend(); ++it) {
        RewardRecord* record = *it;
        AchievementData* data = FindAchievement(record->id);
        if (data == nullptr) {
            GameLog("%s", kRemovedLog);
            return;
        }
        if ((data->mFlags & AchievementData::kMenuShown) == 0)
            continue;
        RewardItem& item = *record->item;
        if (taken) {
            SetLoop(item.select, false);
        } else if (InRect(item.hitRect, mouse)) {
            // Restarted only when idle; doing it on every hovered frame would hold the effect at
            // its beginning.
            if (!Active(item.select))
                Restart(item.select);
            SetLoop(item.select, true);
            taken = true;
        } else {
            SetLoop(item.select, false);
        }
    }
    // 4. Shine on the earned rewards.
    for (RewardRecord* record : mShownRewards) {
        AchievementData* data = FindAchievement(record->id);
        if (data == nullptr) {
            GameLog("%s", kRemovedLog);
            return;
        }
        // Starting the shine again whenever it has run out keeps it going for as long as the menu
        // is updated.
        if ((data->mFlags & AchievementData::kMenuShown) != 0 && !Active(record->item->shine))
            Restart(record->item->shine);
    }
    // 5. Every effect advances.
    for (RewardRecord* record : mShownRewards) {
        // Comes after the restarts, so an effect started in this frame already moves by dt.
        Advance(record->item->add, dt);
        Advance(record->item->select, dt);
        Advance(record->item->shine, dt);
    }
}

// Paints the previews first and the earned rewards over them. All share one sprite, so its colour
// goes back to white after each picture and no alpha leaks into the next.
void MainMenu::DrawRewardsMenu()
{
    Ravelin::AnimatedSprite* sprite = mRewardsSprite;
    if (sprite != nullptr && sprite->GetFrameCount() > 0)
        for (const auto& [id, item] : mRewardItems) {
            if (!(item.previewAlpha > 0 && item.previewTime > 0))
                continue;
            sprite->SetColour(1, 1, 1, item.previewAlpha);
            // Previews clamp the frame: with 10 frames, -1 becomes 0 and 12 becomes 9. Earned
            // rewards below leave the picture out instead.
            const std::size_t frame = std::min<std::size_t>(std::size_t(std::max(0, item.frame)), sprite->GetFrameCount() - 1);
            sprite->DrawFrame(std::uint16_t(frame), int(item.pos.x), int(item.pos.y));
            sprite->SetColour(1, 1, 1, 1);
        }
    for (RewardRecord* record : mShownRewards) {
        AchievementData* data = FindAchievement(record->id);
        if (data == nullptr) {
            GameLog("%s", kRemovedLog);
            return;
        }
        const RewardItem& item = *record->item;
        const Real alpha = RewardAlpha(*record, (data->mFlags & AchievementData::kMenuShown) != 0);
        Ravelin::Rect r;
        const bool hasFrame = sprite != nullptr && item.frame >= 0 && std::size_t(item.frame) < sprite->GetFrameCount();
        if (hasFrame)
            r = sprite->mFrames[std::size_t(item.frame)];
        // Drawn before the picture and so beneath it, centred on it: at x 100 with a frame 60 wide
        // the effect goes to 130. The select and shine effects come later, on top.
        DrawEffect(item.add,
            Vector2(item.pos.x + (r.right - r.left) * 0.5f, item.pos.y + (r.bottom - r.top) * 0.5f));
        if (hasFrame) {
            const Ravelin::Colour c = sprite->mColour;
            sprite->SetColour(c.r, c.g, c.b, alpha);
            sprite->DrawFrame(std::uint16_t(item.frame), int(item.pos.x), int(item.pos.y));
            sprite->SetColour(1, 1, 1, 1);
        }
        DrawEffect(item.select, Vector2(0, 0));
        // No offset, since loading already placed the shine's emitter at the hit rectangle.
        DrawEffect(item.shine, Vector2(0, 0));
    }
}
