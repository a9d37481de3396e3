/*
 * Formats one printf-style line into a fixed 4096-byte buffer, cutting longer text, and passes it
 * to the log manager.
 */
#include "Game/GameLog.h"

#include "Log/LogManager.h"

#include <cstdarg>
#include <cstdio>

void GameLog(const char* format, ...)
{
    Ravelin::LogManager* log = Ravelin::LogManager::getSingletonPtr();
    if (log == nullptr)
        return;
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Passed as an argument, so percent signs in the finished text are not read as formats.
    if (n >= 0)
        log->Log("%s", buffer); // the manager's kept line: no allocation per line
}
