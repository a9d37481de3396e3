#pragma once
// Temporary entity manager: the level child "EntityManager". It owns the level's demo objects,
// loads, initialises and updates them, and draws them all in its first pass. It has no ids,
// no lookup by type, no overlay list (DrawOverlays draws nothing) and no other passes.
#include "Game/Blank.h"

#include <vector>

class EntityManagerStandIn : public Blank {
public:
    EntityManagerStandIn() = default;
    ~EntityManagerStandIn() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    // Pass 0 (the first entry in the level's draw list) draws every object.
    void Draw() override;
    void DrawOverlays() {}

    // Takes ownership.
    void Add(Blank* object) { mObjects.push_back(object); }
    const std::vector<Blank*>& GetObjects() const { return mObjects; }

private:
    std::vector<Blank*> mObjects;
};
