/*
 * Reaches the running level's selection and money labels by fetching the level singleton on each
 * call, so no level pointer is kept here between calls.
 */
#include "Entity/LevelLinks.h"

#include "Entity/Clickable.h"
#include "Game/Level.h"
#include "Scenes/MoneyAnimation.h"

Clickable* LevelSelection()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? level->GetSelected() : nullptr;
}

void AddLevelMoneyLabel(const std::string& text, Ravelin::Real x, Ravelin::Real y)
{
    Level* level = Level::getSingletonPtr();
    if (level == nullptr)
        return;
    if (auto* labels = dynamic_cast<MoneyAnimation*>(level->Find("MoneyAnimation")))
        labels->Add(text, 0, x, y, Ravelin::Colour(1, 1, 1, 1));
}
