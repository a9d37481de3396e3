/*
 * Loads a level by number into checked data: the bytes come from a debug run's own file or from
 * the file manager, are parsed, then checked. Both sources end as one byte span, so parsing does
 * not depend on where they came from. `out` is written only after both steps pass; a failure
 * leaves it as it was and fills `error`.
 */
#include "Game/LevelFileRead.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Game/DebugRun.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

std::string LevelFileName(std::uint16_t number)
{
    char name[32];
    // The width pads but does not cut: 7 gives lev07.lev, 123 gives lev123.lev.
    std::snprintf(name, sizeof name, "lev%02u.lev", unsigned(number));
    return name;
}

bool ReadLevelFile(std::uint16_t number, LevelFileData& out, std::string& error)
{
    // A debug run plays its own file from disk in place of the numbered one.
    const std::string debugFile = DebugLevelFile();
    const std::string name = debugFile.empty() ? LevelFileName(number) : debugFile;
    // `bytes` only points into `file` or `own`, so both are declared outside the branches to
    // outlive the parse.
    Ravelin::FileData file;
    std::vector<std::uint8_t> own;
    std::span<const std::uint8_t> bytes;
    if (!debugFile.empty()) {
        std::ifstream in(debugFile, std::ios::binary);
        if (!in) {
            error = name + "file not found! (Level::Load)";
            return false;
        }
        own.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = name + ": cannot be read (Level::Load)";
            return false;
        }
        bytes = own;
    } else {
        Ravelin::FileSysManager* files = Ravelin::FileSysManager::getSingletonPtr();
        if (files == nullptr || !files->FindFileData(file, "rb", name)) {
            error = name + "file not found! (Level::Load)";
            return false;
        }
        bytes = std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(file.data), file.size);
    }
    LevelFile::ParseResult parsed = LevelFile::Parse(bytes);
    // The check needs parsed data, so it runs only when the parse gave no error.
    std::optional<LevelFile::Error> refused;
    if (const LevelFile::Error* e = std::get_if<LevelFile::Error>(&parsed))
        refused = *e;
    else
        refused = LevelFile::Check(std::get<LevelFileData>(parsed));
    if (refused) {
        error = name + ": " + refused->text + " (byte " + std::to_string(refused->offset) + ")";
        return false;
    }
    out = std::move(std::get<LevelFileData>(parsed));
    return true;
}
