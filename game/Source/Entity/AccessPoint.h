#pragma once
#include <cstdint>

class Entity;

// Where a character stands to use an entity: a grid column and row, and the entity served.
struct AccessPoint {
    std::int32_t i = 0;
    std::int32_t j = 0;
    Entity* entity = nullptr;
};
