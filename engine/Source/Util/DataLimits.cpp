/*
 * Works out capped tile counts for GUI frames and logs values that were cut to a limit.
 */
#include "Util/DataLimits.h"

#include "Log/LogManager.h"
#include "Render/Truncate.h"

#include <algorithm>
#include <climits>

namespace Ravelin::DataLimits {

namespace {

int EdgeTiles(float size, float tile)
{
    // A size of 100 with tiles of 32 gives 3 + 1 = 4. Holding the quotient to INT_MAX - 1 keeps
    // the added one from overflowing.
    return tile > 0 ? std::max(std::min(TruncToInt(size / tile), INT_MAX - 1) + 1, 0) : 0;
}

} // namespace

bool FrameTileCounts(float width, float tileWidth, float height, float tileHeight, FrameTiles& out)
{
    const int columns = EdgeTiles(width, tileWidth);
    const int rows = EdgeTiles(height, tileHeight);
    out.columns = std::min(columns, kMaxGuiFrameTiles);
    out.rows = std::min(rows, kMaxGuiFrameTiles);
    // With 4096 columns, 65536 / 4096 leaves 16 centre rows. Zero columns would divide by zero.
    out.centreRows = out.columns > 0 ? std::min(out.rows, kMaxGuiFrameCentreTiles / out.columns) : out.rows;
    return out.columns != columns || out.centreRows != rows;
}

void LogClamped(const std::string& file, const std::string& key, unsigned long long n)
{
    if (LogManager* log = LogManager::getSingletonPtr())
        log->Log("%s: %s clamped to %llu", file.c_str(), key.c_str(), n);
}

} // namespace Ravelin::DataLimits
