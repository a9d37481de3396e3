#pragma once
#include <cstdint>

// The one-byte kind of a level object: the key of EntityManager and the argument of
// GamePanel::SetPanelParam. A plant keeps its crop's goods code in the same byte.
using EntityType = std::uint8_t;

constexpr EntityType ENTITY_NONE = 0;
constexpr EntityType ENTITY_ROPE = 1;
constexpr EntityType ENTITY_BUYERS_ARROW_1 = 2;
constexpr EntityType ENTITY_BUYERS_ARROW_2 = 3;
constexpr EntityType ENTITY_GARDEN = 5;
constexpr EntityType ENTITY_STOREHOUSE = 10;
constexpr EntityType ENTITY_WATERWELL = 14;
constexpr EntityType ENTITY_SHOP = 17;
constexpr EntityType ENTITY_MILL = 26;
constexpr EntityType ENTITY_JUICER = 30;
constexpr EntityType ENTITY_TOMATOB = 34;
constexpr EntityType ENTITY_ROASTER = 38;
constexpr EntityType ENTITY_CONFECTIONERY = 42;
constexpr EntityType ENTITY_BAKERY = 46;
constexpr EntityType ENTITY_OILB = 50;
constexpr EntityType ENTITY_SANDWICHB = 54;
constexpr EntityType ENTITY_DOUGHB = 58;
constexpr EntityType ENTITY_PACKING = 62;
constexpr EntityType ENTITY_FRIEDPOTATOES = 66;
constexpr EntityType ENTITY_THIEF_START_SHELF = 155;

// The eleven production buildings: 26, 30, ... 66.
constexpr bool IsBuildingType(unsigned type)
{
    return type >= ENTITY_MILL && type <= ENTITY_FRIEDPOTATOES && (type - ENTITY_MILL) % 4 == 0;
}

// The entity kind an object-layer code of a level file stands for; 0 when it makes no entity.
// Garden beds 4..9 give 5; the four site codes of a building kind (25..28, ... 65..68) give the
// kind; rope, arrows, storehouse, well and shop keep their codes.
constexpr EntityType EntityTypeOfObjectCode(unsigned code)
{
    if (code >= 4 && code <= 9)
        return ENTITY_GARDEN;
    if (code >= 25 && code <= 68)
        return static_cast<EntityType>(26 + 4 * ((code - 25) / 4));
    switch (code) {
    case ENTITY_ROPE:
    case ENTITY_BUYERS_ARROW_1:
    case ENTITY_BUYERS_ARROW_2:
    case ENTITY_STOREHOUSE:
    case ENTITY_WATERWELL:
    case ENTITY_SHOP:
        return static_cast<EntityType>(code);
    default:
        return ENTITY_NONE;
    }
}
