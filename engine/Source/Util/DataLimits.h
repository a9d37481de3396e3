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
// Frames cut from a sprite's frame grid (columns x rows).
constexpr std::uint16_t kMaxFrameGridCells = 4096;
// Edge tiles of a GUI frame ("WinSize" / tile size), each side.
constexpr int kMaxGuiFrameTiles = 4096;
// Entries of any list read from a data file.
constexpr std::size_t kMaxListEntries = 65536;

// Logs "<file>: <key> clamped to <n>".
void LogClamped(const std::string& file, const std::string& key, unsigned long long n);

} // namespace Ravelin::DataLimits
