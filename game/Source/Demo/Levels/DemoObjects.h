#pragma once
// The objects of the levels built in code: a stall that sells on a click and a store that only
// takes the selection. Each shows its HUD sub-panel by its type and saves the plain entity
// record.
#include "Entity/Entity.h"

#include <string>

namespace Ravelin {
class Sprite;
}

class DemoObject : public Entity {
public:
    // The picture is drawn at the top-left corner of the hit rectangle.
    DemoObject(std::uint8_t type, std::string image, const Ravelin::Rect& rect);
    ~DemoObject() override;

    using Entity::Load;
    void Load() override;
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override;

    void ChangeGui() override;
    void OnGuiEvent() override {}

    Ravelin::Vector2 Centre() const;
    // The entity's cell and its pixel position.
    void Place(int column, int row);

private:
    std::string mImage;
    Ravelin::Sprite* mSprite = nullptr; // owned by SpriteManager
};

// Type 17. A click it takes sells one item: the first goal of goods still open goes down by
// one, the money rises by 25 with a label, and a sparkle plays at its centre.
class DemoStall : public DemoObject {
public:
    static constexpr std::int32_t kPrice = 25;

    explicit DemoStall(const Ravelin::Rect& rect);
    bool OnClick() override;
};

// Type 10: sorted after every other clickable, so it loses where it overlaps one.
class DemoStore : public DemoObject {
public:
    explicit DemoStore(const Ravelin::Rect& rect);
};
