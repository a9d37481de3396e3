/*
 * Gives a marker its picture: Load asks SpriteManager for the sprite, Draw shows it once its
 * texture exists, and the destructor hands it back.
 */
#include "Demo/Levels/DemoObjects.h"

#include "Game/GamePanel.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

DemoObject::DemoObject(std::uint8_t type, std::string image, const Ravelin::Rect& rect)
    : mImage(std::move(image))
{
    mType = type;
    mRect = rect;
}

DemoObject::~DemoObject()
{
    // With the manager already gone there is nothing to hand the sprite back to.
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mSprite);
    mSprite = nullptr;
}

void DemoObject::Load()
{
    if (mSprite == nullptr)
        mSprite = Ravelin::SpriteManager::getSingleton().CreateSprite(mImage);
}

void DemoObject::Draw()
{
    if (mSprite != nullptr && mSprite->GetTexture() != nullptr)
        mSprite->Draw(int(mRect.left), int(mRect.top));
}

void DemoObject::ChangeGui()
{
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->SetPanelParam(mType);
}

// Moves the entity's cell and position only; mRect, which Draw and Centre use, stays where the
// constructor put it.
void DemoObject::Place(int column, int row)
{
    mCellI = column;
    mCellJ = row;
    mX = Ravelin::Real(column * 64);
    mY = Ravelin::Real(row * 24 + 40);
}

Ravelin::Vector2 DemoObject::Centre() const
{
    return Ravelin::Vector2((mRect.left + mRect.right) / 2, (mRect.top + mRect.bottom) / 2);
}
