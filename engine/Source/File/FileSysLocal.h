#pragma once
#include "File/FileData.h"
#include "Util/StringConv.h"

#include <map>
#include <string>

namespace Ravelin {

// Access to the local folders: opening one file whole, and an index of folder contents.
class FileSysLocal {
public:
    virtual const char* GetTypeName() const;
    // Reads the regular file at path whole into out. Anything that cannot be opened, sized or
    // read completely is "not there": false, no message. An empty file, or one larger than
    // DataLimits::kMaxFileBytes, is found but logged as a bad file and given back empty.
    virtual bool Open(const std::string& path, const char* mode, FileData& out);
    // Adds every file of the folder (not its sub-folders) as lower-case name -> folder;
    // a name already indexed keeps its first folder.
    virtual void DirGetFiles(const std::string& folder);
    // Folder + "/" + name for an indexed name, else logged and empty.
    virtual std::string Find(const std::string& name);
    virtual ~FileSysLocal() = default;

    const std::map<std::string, std::string>& GetIndex() const { return mFiles; }

private:
    std::map<std::string, std::string> mFiles;
};

} // namespace Ravelin
