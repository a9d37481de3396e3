#pragma once
// Ogg Vorbis encoding of synthesised sound, shared by the demo-data generator and the tests'
// fixtures. Output depends only on the samples, the quality and the serial number.
#include <cstdint>
#include <vector>

namespace soundtools {

constexpr int kDefaultSerial = 0x0b21d1e;
constexpr float kDefaultQuality = 0.4f;

// pcm: interleaved signed 16-bit samples, channels 1 or 2. An empty pcm gives a valid stream
// with no samples. Returns an empty vector if the encoder refuses the settings.
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& pcm, int channels, int rate,
    float quality = kDefaultQuality, int serial = kDefaultSerial);

} // namespace soundtools
