#pragma once
#include "Log/LogManager.h"

// The render code logs only when a log exists (tests may run without one).
#define RENDER_LOG(...)                                                              \
    do {                                                                             \
        if (::Ravelin::LogManager* renderLog_ = ::Ravelin::LogManager::getSingletonPtr()) \
            renderLog_->Log(__VA_ARGS__);                                            \
    } while (0)
