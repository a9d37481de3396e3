#pragma once
// A shop with the game's own data and pictures, outside a level: the entity harness plus the
// skeletons, the animation sets and the achievements; and a buyer that records the shop's
// commands.
#include "Entity/EntityShop.h"
#include "Game/AchievementSystem.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Util/SkeletonManager.h"

#include "entities/EntityHarness.h"
#include "support/ProgramRun.h"

#include <filesystem>
#include <memory>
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
    ShopWorld()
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
    }
    ~ShopWorld()
    {
        shop.reset();
        achievements.reset();
        animations.reset();
        skeletons.reset();
    }
    // A shop at (400, 500) in the given cell, loaded and initialised, right box bought or not.
    EntityShop& Build(bool rightBought = false, std::int32_t column = 6)
    {
        shop = std::make_unique<EntityShop>();
        shop->mX = kX;
        shop->mY = kY;
        shop->mCellI = column;
        shop->mCellJ = 20;
        shop->mRightBoxCost.bought = rightBought ? 1 : 0;
        shop->Load();
        shop->Init();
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
};

} // namespace shoptest
