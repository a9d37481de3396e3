#pragma once
#include "util/Singleton.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace Ravelin {

class LuaObject;
class LuaScript;
class NullSprite;
class Sprite;
class AnimatedSprite;
class Mesh;
class AnimatedMesh;

// The one owner of every drawable; callers keep plain pointers.
class SpriteManager : public Singleton<SpriteManager> {
public:
    SpriteManager() = default;
    ~SpriteManager() override;

    static SpriteManager& getSingleton();

    // "empty" gives an untextured sprite.
    Sprite* CreateSprite(const std::string& imageName);
    // (Lua file, global table); a missing table gives a default sprite.
    Sprite* CreateSpriteFromFile(const std::string& luaFile, const std::string& tableName);
    Sprite* CreateSpriteFromLua(LuaObject& table);

    // Animated sprites and meshes; a missing table gives a default object that draws nothing.
    AnimatedSprite* CreateAnimatedSprite(const std::string& imageName);
    AnimatedSprite* CreateAnimatedSpriteFromFile(const std::string& file, const std::string& table);
    AnimatedSprite* CreateAnimatedSpriteFromLua(LuaObject& table);
    Mesh* CreateMesh(const std::string& imageName, std::uint16_t width, std::uint16_t height);
    Mesh* CreateMeshFromFile(const std::string& file, const std::string& table);
    AnimatedMesh* CreateAnimatedMesh(const std::string& file, const std::string& table);

    // Deletes the sprite when it is in the list; anything else (null, unknown, already
    // deleted) changes nothing.
    void DeleteSprite(NullSprite* sprite);
    void DeleteAll();

    const std::list<NullSprite*>& GetList() const { return mList; }

private:
    template <class T>
    T* Adopt(T* sprite)
    {
        mList.push_back(sprite);
        return sprite;
    }

    std::list<NullSprite*> mList;

    friend class AnimatedSpriteReader;
};

// Makes animated sprites from data files' tables as CreateAnimatedSpriteFromFile does, for a
// loader that makes several from one file in a row: a file that ran cleanly serves the
// sprites that follow from it, while after a run that logged anything each sprite runs its
// file again, as it would alone. One reader serves one loader's batch, on one thread.
class AnimatedSpriteReader {
public:
    AnimatedSpriteReader();
    ~AnimatedSpriteReader();
    AnimatedSpriteReader(const AnimatedSpriteReader&) = delete;
    AnimatedSpriteReader& operator=(const AnimatedSpriteReader&) = delete;

    AnimatedSprite* Create(const std::string& file, const std::string& table);

private:
    std::unique_ptr<LuaScript> mScript;
    std::string mFile;
};

} // namespace Ravelin
