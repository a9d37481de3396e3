#pragma once
// The sound manager's types as the game start-up names them, in one place.
#include "Sound/SoundManager.h"

using GameSoundManager = Ravelin::SoundManager;
using GameSound = Ravelin::Sound;
