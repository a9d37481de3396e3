// The pictures of the production buildings are drawn in the generators' own order of kinds
// (tools/buildings/BuildingKinds.h): the HUD's icon sheet from frame 16 on, and the for-sale
// board's and the order buttons' frames by the kinds' order. The game picks those frames from
// its own table of kinds, so both orders must agree or a mill shows a juicer's icon.
#include "BuildingKinds.h"

#include "Entity/EntityBuilding.h"
#include "Util/FrameSequences.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The game's kind whose file stem is `stem` (in any case), or null.
const EntityBuilding::Kind* GameKind(const std::string& stem)
{
    for (int type = 0; type < 256; ++type)
        if (const EntityBuilding::Kind* kind = EntityBuilding::FindKind(std::uint8_t(type)))
            if (Lower(kind->stem) == stem)
                return kind;
    return nullptr;
}

int ProductOf(const std::string& stem)
{
    for (const buildings::KindName& name : buildings::kKindNames)
        if (stem == name.stem)
            return name.product;
    return 0;
}

} // namespace

TEST(HudIcons, BuildingIconOrderIsTheGamesIconBases)
{
    for (int k = 0; k < 11; ++k) {
        const std::string stem = buildings::kHudIconOrder[k];
        SCOPED_TRACE(stem);
        const EntityBuilding::Kind* kind = GameKind(stem);
        ASSERT_NE(kind, nullptr) << "the game has no building of this stem";
        EXPECT_EQ(kind->iconBase, buildings::kHudIconFirst + 3 * k);
        EXPECT_EQ(GoodsType(ProductOf(stem)), BuildingProduct(kind->type)) << "the icon shows another product";
    }
}

TEST(HudIcons, BuildingPicturesFollowTheGamesKinds)
{
    int kinds = 0;
    for (int type = 0; type < 256; ++type)
        kinds += EntityBuilding::FindKind(std::uint8_t(type)) != nullptr ? 1 : 0;
    ASSERT_EQ(kinds, 11);
    for (int k = 0; k < 11; ++k) {
        const buildings::KindName& name = buildings::kKindNames[k];
        SCOPED_TRACE(name.stem);
        const EntityBuilding::Kind* kind = GameKind(name.stem);
        ASSERT_NE(kind, nullptr);
        // The for-sale board's product frame and the order buttons' frames go by this order.
        EXPECT_EQ(kind->productIndex, k + 1);
        EXPECT_EQ(kind->taskFrameBase, 1 + 3 * k);
        EXPECT_EQ(GoodsType(name.product), BuildingProduct(kind->type));
    }
}
