/*
 * Passes the level's load, init, update and draw calls on to a list of owned objects in the order
 * they were added; load and init reach every object, while update and draw skip the disabled ones.
 */
#include "Entity/EntityManagerStandIn.h"

EntityManagerStandIn::~EntityManagerStandIn()
{
    for (Blank* object : mObjects)
        delete object;
    mObjects.clear();
}

void EntityManagerStandIn::Load()
{
    for (Blank* object : mObjects)
        object->Load();
}

void EntityManagerStandIn::Init()
{
    for (Blank* object : mObjects)
        object->Init();
}

bool EntityManagerStandIn::Update(Ravelin::Real eltime)
{
    for (Blank* object : mObjects)
        if (object->IsEnabled())
            object->Update(eltime);
    return true;
}

void EntityManagerStandIn::Draw()
{
    if (GetDrawCounter() != 0)
        return;
    for (Blank* object : mObjects)
        if (object->IsEnabled())
            object->Draw();
}
