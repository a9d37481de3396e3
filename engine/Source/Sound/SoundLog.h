#pragma once
#include "Log/LogManager.h"

// Sound code also runs where no log exists yet (tests, early start-up): then lines are dropped.
#define SOUND_LOG(...)                                                               \
    do {                                                                             \
        if (::Ravelin::LogManager* soundLog_ = ::Ravelin::LogManager::getSingletonPtr()) \
            soundLog_->Log(__VA_ARGS__);                                             \
    } while (0)
