// Compiles the level sources media/levels/lev01.txt .. lev67.txt into the binary level files
// lev01.lev .. lev67.lev, or only checks the sources given:
//
//   make_levels [--mapsettings FILE] SOURCE_DIR OUT_DIR
//   make_levels [--mapsettings FILE] --check FILE...
//   make_levels [--mapsettings FILE] --out OUT_DIR FILE...   (each FILE's .lev in OUT_DIR)
//
// A source at fault stops everything with "file:line: message" and exit code 1; no level file
// is written unless every source compiles. The map settings default to ../mapsettings.lua beside
// the sources' folder.
#include "LevelSource.h"

#include "Game/GameInfo.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: make_levels [--mapsettings FILE] SOURCE_DIR OUT_DIR\n"
                         "       make_levels [--mapsettings FILE] --check FILE...\n"
                         "       make_levels [--mapsettings FILE] --out OUT_DIR FILE...\n");
    return 2;
}

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string mapSettings;
    bool check = false;
    std::string outDir;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--mapsettings" && i + 1 < args.size())
            mapSettings = args[++i];
        else if (args[i] == "--check")
            check = true;
        else if (args[i] == "--out" && i + 1 < args.size())
            outDir = args[++i];
        else
            rest.push_back(args[i]);
    }
    const bool listed = check || !outDir.empty();
    if ((check && !outDir.empty()) || (listed && rest.empty()) || (!listed && rest.size() != 2))
        return Usage();
    if (!listed)
        outDir = rest[1];

    std::vector<fs::path> sources;
    if (listed) {
        sources.assign(rest.begin(), rest.end());
    } else {
        for (int level = 1; level <= kLevelCount; ++level) {
            char name[16];
            std::snprintf(name, sizeof name, "lev%02d.txt", level);
            sources.push_back(fs::path(rest[0]) / name);
        }
    }
    if (mapSettings.empty())
        mapSettings = (fs::absolute(sources.front()).parent_path().parent_path() / "mapsettings.lua").string();

    LevelSource::MapNeeds needs;
    std::string error;
    if (!LevelSource::LoadMapNeeds(mapSettings, needs, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    std::vector<std::vector<std::uint8_t>> files;
    for (const fs::path& source : sources) {
        LevelFile::Data data;
        LevelSource::Diagnostic diagnostic;
        if (!LevelSource::Compile(source.string(), needs, data, diagnostic)) {
            std::fprintf(stderr, "%s\n", diagnostic.Text().c_str());
            return 1;
        }
        files.push_back(LevelFile::Write(data));
    }
    if (check)
        return 0;

    fs::create_directories(outDir);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        fs::path out = fs::path(outDir) / sources[i].filename().replace_extension(".lev");
        if (!WriteFile(out, files[i])) {
            std::fprintf(stderr, "%s: cannot write\n", out.string().c_str());
            return 1;
        }
    }
    return 0;
}
