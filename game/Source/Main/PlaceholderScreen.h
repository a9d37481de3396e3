#pragma once
// Stands in for the map and the main menu until they exist: a background and a banner from
// "placeholder.lua", table by screen name, loaded on the main loading thread.
#include "Game/Blank.h"

#include <string>

namespace Ravelin {
class Sprite;
}

class PlaceholderScreen : public Blank {
public:
    explicit PlaceholderScreen(std::string table) : mTable(std::move(table)) {}
    ~PlaceholderScreen() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override;

    const std::string& GetTable() const { return mTable; }

private:
    std::string mTable;
    Ravelin::Sprite* mBackground = nullptr; // owned by SpriteManager
    Ravelin::Sprite* mBanner = nullptr;
};
