#pragma once
#include <cstdint>

// What the tutorial asks of the storehouse window (window 0): the trading page it shows.
class StorehouseWindow {
public:
    virtual ~StorehouseWindow() = default;
    virtual std::uint8_t GetPage() const = 0;
};
