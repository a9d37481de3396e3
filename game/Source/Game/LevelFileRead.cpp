#include "Game/LevelFileRead.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"

#include <cstdio>

std::string LevelFileName(std::uint16_t number)
{
    char name[32];
    std::snprintf(name, sizeof name, "lev%02u.lev", unsigned(number));
    return name;
}

bool ReadLevelFile(std::uint16_t number, LevelFileData& out, std::string& error)
{
    const std::string name = LevelFileName(number);
    Ravelin::FileData file;
    Ravelin::FileSysManager* files = Ravelin::FileSysManager::getSingletonPtr();
    if (files == nullptr || !files->FindFileData(file, "rb", name)) {
        error = name + "file not found! (Level::Load)";
        return false;
    }
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data), file.size);
    LevelFile::ParseResult parsed = LevelFile::Parse(bytes);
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
