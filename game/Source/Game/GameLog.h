#pragma once

// Game-side log line: goes to LogManager when one exists, otherwise nowhere. Game objects are
// also built in tools and tests that run without the engine's managers.
void GameLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
