#include "Demo/Levels/DemoObjects.h"

#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/MoneyAnimation.h"

#include <cmath>

DemoObject::DemoObject(std::uint8_t type, std::string image, const Ravelin::Rect& rect)
    : mImage(std::move(image))
{
    mType = type;
    mRect = rect;
}

DemoObject::~DemoObject()
{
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

DemoStall::DemoStall(const Ravelin::Rect& rect)
    : DemoObject(17, "standin_stall.png", rect)
{
}

bool DemoStall::OnClick()
{
    if (!Clickable::OnClick())
        return false;
    // The money's change refreshes the selected object's panel: the stall is that object from
    // this click on, not the one selected before it.
    Level* level = Level::getSingletonPtr();
    if (level != nullptr)
        level->SetSelected(this);
    if (LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr()) {
        for (const LevelTaskInfo::Obj* goal : tasks->mTasks)
            if (goal->code != GOODS_MONEY && goal->remaining > 0) {
                tasks->Report(-1, goal->code);
                break;
            }
        tasks->AddMoney(kPrice);
    }
    if (level != nullptr)
        if (auto* labels = dynamic_cast<MoneyAnimation*>(level->Find("MoneyAnimation")))
            labels->Add(std::to_string(kPrice), 0, Ravelin::Vector2(Centre().x - 12, mRect.top - 8), 1, 1, 0.4f, 1);
    if (GameParticleManager* particles = GameParticleManager::getSingletonPtr())
        particles->AddParticleToDQ(NP_SALE_PERS, Centre());
    return true;
}

DemoStore::DemoStore(const Ravelin::Rect& rect)
    : DemoObject(10, "standin_store.png", rect)
{
}
