#pragma once
// What the profile and the Game screen ask of the map screen: the map items that follow the
// reached level, the progress boards' block of the upgrades file, and a newly reached level. The map screen ("Map" of Main) implements
// it; a map without it has nothing to reset and writes no board block.
#include <cstdint>

class SaveReader;
class SaveWriter;

class MapProgress {
public:
    virtual ~MapProgress() = default;
    // Every map item back to its start state.
    virtual void ResetItems() = 0;
    // The items of every level up to the reached one opened.
    virtual void OpenReachedItems() = 0;
    virtual void SaveBoards(SaveWriter& file) = 0;
    // Null: the boards back to their start state. A file that ends right after the upgrade
    // table loads with the boards reset; false when the block is there but damaged.
    virtual bool LoadBoards(SaveReader* file) = 0;
    // A won level raised the reached level to `reached`: its map item opens and the progress
    // board follows the map settings.
    virtual void OnLevelReached(std::uint16_t reached) = 0;
};
