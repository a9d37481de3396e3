#pragma once
// A marker object of the levels built in code: a picture on the field that shows its HUD
// sub-panel by its type and saves the plain entity record.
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
