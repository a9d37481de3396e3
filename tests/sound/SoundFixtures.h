#pragma once
// Fixtures for the sound tests: Ogg files made by our own encoder, a scratch folder, a log
// that keeps its lines, and helpers to mix on the headless device.
#include "OggEncoder.h"
#include "Synth.h"

#include "Log/LogManager.h"
#include "Sound/SoundOGG.h"
#include "platform/NullAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <string>
#include <vector>

namespace soundtest {

// One folder per test process (CTest runs the tests of this program side by side), removed
// when the process ends.
inline std::filesystem::path ScratchDir()
{
    struct Dir {
        Dir()
        {
            std::random_device rd;
            path = std::filesystem::current_path() / ("sound-fixtures-" + std::to_string(rd()) + std::to_string(rd()));
            std::filesystem::create_directories(path);
        }
        ~Dir()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Dir dir;
    return dir.path;
}

inline std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const auto path = ScratchDir() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

inline const std::vector<uint8_t>& OggBytes(size_t frames, int channels, int rate = 44100, uint32_t seed = 1)
{
    static std::map<std::tuple<size_t, int, int, uint32_t>, std::vector<uint8_t>> cache;
    auto key = std::make_tuple(frames, channels, rate, seed);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const soundtools::Pcm pcm = soundtools::MakeTestSignal(frames, channels, rate, seed);
        it = cache.emplace(key, soundtools::EncodeOgg(pcm.samples, channels, rate)).first;
    }
    return it->second;
}

// An Ogg file of a test signal with that many frames; the path is the file name to open.
inline std::string OggFile(size_t frames, int channels, int rate = 44100, uint32_t seed = 1)
{
    const std::string name = "sig_" + std::to_string(frames) + "_" + std::to_string(channels) + "_"
        + std::to_string(rate) + "_" + std::to_string(seed) + ".ogg";
    const auto path = ScratchDir() / name;
    if (!std::filesystem::exists(path))
        WriteBytes(name, OggBytes(frames, channels, rate, seed));
    return path.string();
}

// The whole decoded PCM of a file, as the decoder gives it, as 16-bit samples.
inline std::vector<int16_t> DecodeAll(const std::string& file)
{
    Ravelin::SoundOGG ogg;
    if (!ogg.Open(file))
        return {};
    std::vector<int16_t> pcm(ogg.GetPCMSize() / 2);
    ogg.Read(pcm.data(), ogg.GetPCMSize(), false);
    return pcm;
}

// Mono or stereo samples as the mixer's stereo output (mono feeds both sides).
inline std::vector<int16_t> AsStereo(const std::vector<int16_t>& pcm, int channels)
{
    if (channels == 2)
        return pcm;
    std::vector<int16_t> out;
    out.reserve(pcm.size() * 2);
    for (int16_t s : pcm) {
        out.push_back(s);
        out.push_back(s);
    }
    return out;
}

inline void Append(std::vector<int16_t>& to, const std::vector<int16_t>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

inline bool AllZero(const int16_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

// Removes the program-wide file search for its lifetime (an application brings its own).
class FileSearchSetAside {
public:
    FileSearchSetAside();
    ~FileSearchSetAside();
    FileSearchSetAside(const FileSearchSetAside&) = delete;
    FileSearchSetAside& operator=(const FileSearchSetAside&) = delete;
};

// Keeps every log line for the test's lifetime.
class CapturedLog {
public:
    CapturedLog()
    {
        mLog = std::make_unique<Ravelin::LogManager>();
        mLog->mLogWindow = &mDialog;
    }
    ~CapturedLog() { mLog->mLogWindow = nullptr; }
    bool Contains(const std::string& text) const
    {
        for (const auto& line : mDialog.lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    const std::vector<std::string>& Lines() const { return mDialog.lines; }

private:
    Ravelin::LogDialog mDialog;
    std::unique_ptr<Ravelin::LogManager> mLog;
};

} // namespace soundtest
