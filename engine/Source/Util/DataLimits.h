#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The largest sizes a data file may ask for. Our data stays far below them; they are here so a
// typo in a file costs a log line rather than the game. A reader that needs more raises the
// number here, in one place.
namespace Ravelin::DataLimits {

// A data file read whole; anything larger is a bad file.
constexpr std::uint32_t kMaxFileBytes = 256u * 1024u * 1024u;
// Mesh vertex grid ("NumsCell"), each side.
constexpr std::uint16_t kMaxMeshCellsPerSide = 256;
// Particle pool of one emitter ("ParticlesQuota").
constexpr unsigned kMaxParticlesQuota = 10000;
// Particles of one effect, all its emitters together: emitters past it are left out.
constexpr unsigned kMaxParticlesPerEffect = 65536;
// Bytes of one text of strings.xml (UTF-8); a longer one is cut at a character.
constexpr std::size_t kMaxTextBytes = 16384;
// Frames cut from a sprite's frame grid (columns x rows).
constexpr std::uint16_t kMaxFrameGridCells = 4096;
// Edge tiles of a GUI frame ("WinSize" / tile size), each side.
constexpr int kMaxGuiFrameTiles = 4096;
// Centre tiles of a GUI frame, columns x rows: what one frame may draw.
constexpr int kMaxGuiFrameCentreTiles = 65536;
// Entries of any list read from a data file.
constexpr std::size_t kMaxListEntries = 65536;

// The tiles of a stretchable frame of width x height from tiles of tileWidth x tileHeight:
// along each edge one more than fit whole (the last is clipped), none where a tile has no
// size. Each edge is held to kMaxGuiFrameTiles, and the centre, columns x centreRows, to
// kMaxGuiFrameCentreTiles (its rows give way). True when a cap applied.
struct FrameTiles {
    int columns = 0;
    int rows = 0;
    int centreRows = 0;
};
bool FrameTileCounts(float width, float tileWidth, float height, float tileHeight, FrameTiles& out);

// Logs "<file>: <key> clamped to <n>".
void LogClamped(const std::string& file, const std::string& key, unsigned long long n);

} // namespace Ravelin::DataLimits
