#pragma once
#include "Util/Types.h"

#include <string>

class Clickable;

// What level objects and the level's account need of the running level. Each is a no-op (or
// null) when no level exists, as in tools and in tests of a single part.

// The object that took the level's last click, or null.
Clickable* LevelSelection();
// A white money label in the level child "MoneyAnimation", when the level has one.
void AddLevelMoneyLabel(const std::string& text, Ravelin::Real x, Ravelin::Real y);
