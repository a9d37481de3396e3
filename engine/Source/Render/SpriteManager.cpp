#include "Render/SpriteManager.h"

#include "Render/Sprite.h"

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(SpriteManager, "Ravelin.dll")

SpriteManager::~SpriteManager()
{
    DeleteAll();
}

Sprite* SpriteManager::CreateSprite(const std::string& imageName)
{
    return Adopt(new Sprite(imageName));
}

void SpriteManager::DeleteSprite(NullSprite* sprite)
{
    if (sprite == nullptr)
        return;
    for (auto it = mList.begin(); it != mList.end(); ++it) {
        if (*it == sprite) {
            mList.erase(it);
            delete sprite;
            return;
        }
    }
}

void SpriteManager::DeleteAll()
{
    // Emptied before the deletes, so a destructor that looks at the list sees no dead entries.
    std::list<NullSprite*> sprites;
    sprites.swap(mList);
    for (NullSprite* sprite : sprites)
        delete sprite;
}

} // namespace Ravelin
