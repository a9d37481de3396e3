#pragma once
#include <cstdint>

// What the tutorial asks of the storehouse window (window 0): the trading page it shows and
// whether the player has marked goods on it.
class StorehouseWindow {
public:
    virtual ~StorehouseWindow() = default;
    virtual std::uint8_t GetPage() const = 0;
    // The shown page has goods marked: for the shelves on the sale page, for buying on the
    // buy page.
    virtual bool HasMarks() const = 0;
};
