#pragma once
// A shop with the game's own data and pictures: the entity harness plus the skeletons, the
// animation sets and the achievements, outside a level or inside one that holds the entity
// manager (the shop registered there), the characters, the money labels and the HUD panel; and
// a buyer that records the shop's commands.
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/AchievementSystem.h"
#include "Game/GamePanel.h"
#include "Scenes/MoneyAnimation.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersManager.h"
#include "Util/SkeletonManager.h"

#include "entities/EntityHarness.h"
#include "support/ProgramRun.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shoptest {

constexpr float kX = 400;
constexpr float kY = 500;

struct Buyer : Pers {
    Buyer(std::int32_t wanted, std::int32_t wish = -1)
    {
        mWantedCount = wanted;
        mDreamFrame = wish;
        mInPlay = 1;
        mArrival = 0; // waiting, as a buyer in play is
    }
    void OnCommand(std::int32_t command) override { commands.push_back(command); }
    std::vector<std::int32_t> commands;
};

inline void CopyShopData(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    const fs::path media = testsupport::SourceDir() / "media";
    for (const auto& entry : fs::directory_iterator(media)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("tobby", 0) == 0 || name == "tobbanilist.lua" || name == "shop.lua" || name == "storehouse.lua"
            || name == "shopstoreupgrade.particle" || name == "buildingupgrade.particle")
            fs::copy_file(entry.path(), dir / name, fs::copy_options::overwrite_existing);
    }
    for (const char* name : { "shop.png", "shop_back.png", "shop_box.png", "shop_lockdoor.png", "shop_foundation.png",
             "tobby.png", "tobby_obj.png", "shopobj.png", "backdoor.png" })
        fs::copy_file(testsupport::BuildDir() / "media" / name, dir / name, fs::copy_options::overwrite_existing);
}

struct ShopWorld {
    explicit ShopWorld(bool inLevel = false) : h(inLevel)
    {
        CopyShopData(h.dir);
        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        animations = std::make_unique<PersAnimationManager>();
        achievements = std::make_unique<AchievementSystem>();
        for (std::uint32_t id : { 1u, 3u, 4u, 7u, 8u, 10u, 13u }) {
            AchievementData data;
            data.mMaxProgress = 100000;
            achievements->AddDefinition(id, data);
        }
        if (inLevel) {
            // The effects, the dust and the panel come from the game's data.
            h.files->AddPath((testsupport::SourceDir() / "media").string());
            h.files->AddPath((testsupport::BuildDir() / "media").string());
            h.gameParticles->Load();
            entities = new EntityManager();
            h.level->Add("EntityManager", entities, true);
            h.level->mEntities = entities;
            entities->Load();
            people = new PersManager();
            h.level->Add("PersManager", people, true);
            h.level->mPers = people;
            labels = new MoneyAnimation();
            h.level->Add("MoneyAnimation", labels, true);
            panel = std::make_unique<GamePanel>();
            panel->Load();
            panel->SetEnabled(true);
        }
    }
    ~ShopWorld()
    {
        // In a level the entity manager owns the shop and deletes it with the level, while the
        // animation sets it gives its hero back to still exist.
        if (entities != nullptr)
            (void)shop.release();
        h.gui->mMessages.clear();
        h.level.reset();
        panel.reset();
        shop.reset();
        achievements.reset();
        animations.reset();
        skeletons.reset();
    }
    // A shop at (400, 500) in the given cell, loaded and initialised, right box bought or not.
    // In a level there is one shop, registered with the entity manager.
    EntityShop& Build(bool rightBought = false, std::int32_t column = 6)
    {
        if (entities != nullptr && shop != nullptr) {
            ADD_FAILURE() << "one shop per level";
            return *shop;
        }
        shop = std::make_unique<EntityShop>();
        shop->mX = kX;
        shop->mY = kY;
        shop->mCellI = column;
        shop->mCellJ = 20;
        shop->mRightBoxCost.bought = rightBought ? 1 : 0;
        shop->Load();
        shop->Init();
        if (entities != nullptr)
            entities->Register(shop.get());
        return *shop;
    }
    // Puts goods into a cell at rest.
    void Put(std::uint32_t n, GoodsType goods, std::uint16_t buyer = 0)
    {
        StoreCell& cell = shop->mCells.mCells[n];
        cell.mGoods = goods;
        cell.mBuyer = buyer;
        cell.mDirection = 0;
        cell.mProgress = 0;
    }

    entitytest::Harness h;
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
    std::unique_ptr<PersAnimationManager> animations;
    std::unique_ptr<AchievementSystem> achievements;
    std::unique_ptr<EntityShop> shop;
    // Level children, owned by the level.
    EntityManager* entities = nullptr;
    PersManager* people = nullptr;
    MoneyAnimation* labels = nullptr;
    std::unique_ptr<GamePanel> panel;
};

// Runs the hero of that shop to the end of each animation until he idles again; the names he
// played. The buyer (or null) arrives first.
inline std::vector<std::string> Serve(EntityShop& shop, Pers* buyer, std::uint8_t id)
{
    std::vector<std::string> played;
    shop.GoTobb(buyer, id);
    played.push_back(shop.mHero->GetAnimationName());
    for (int step = 0; step < 12 && played.back().rfind("idle", 0) != 0; ++step) {
        shop.mCells.Update(1.0f); // the picked cells finish emptying
        shop.GoTobb(nullptr, 0);
        played.push_back(shop.mHero->GetAnimationName());
    }
    return played;
}
inline std::vector<std::string> Serve(ShopWorld& w, Pers* buyer, std::uint8_t id) { return Serve(*w.shop, buyer, id); }

} // namespace shoptest
